/*
 * Edits settings text in place while leaving the user's layout alone. The text is held as a list
 * of lines that keep their own line ends; Parse classifies a line and records where its name and
 * value lie, and Text joins the lines again. Find and Set look for the plain spelling of a section
 * and key, but also know the percent-escaped one: Find falls back to it, and Set replaces it with
 * the plain one. Any step that changes a line's text must parse it again, or its offsets go stale.
 */
#include "shell/IniFile.h"

#include <utility>

namespace corvalen {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view s, std::size_t i, std::size_t end) {
    while (i < end && IsBlank(s[i])) ++i;
    return i;
}

// The result is not below begin, so the unsigned subtractions that compute name sizes cannot wrap.
std::size_t TrimEnd(std::string_view s, std::size_t begin, std::size_t end) {
    while (end > begin && IsBlank(s[end - 1])) --end;
    return end;
}

}  // namespace

// A space (0x20) gives "%20", high digit first. The percent sign is escaped as well, so escaping a
// name twice gives a different name.
std::string EscapedName(std::string_view name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside hex.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
            c == '.') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A line break would split the entry, and a leading blank would be lost because Parse skips blanks
// after the equals sign. Trailing blanks and an empty value are accepted.
bool StorableValue(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos && (value.empty() || !IsBlank(value.front()));
}

// Stores offsets instead of views, so a Line can be moved within or between vectors. For "a =
// 5\r\n" the name is at 0 with size 1, valueBegin is 4 and contentEnd is 5.
IniFile::Line IniFile::Parse(std::string text, bool first) {
    Line line;
    line.text = std::move(text);
    const std::string_view s = line.text;
    std::size_t end = s.size();
    if (end > 0 && s[end - 1] == '\n') --end;
    if (end > 0 && s[end - 1] == '\r') --end;
    line.contentEnd = end;
    std::size_t begin = first && s.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    begin = SkipBlanks(s, begin, end);
    const std::size_t last = TrimEnd(s, begin, end);
    if (begin == last) {
        line.kind = Kind::Blank;
    } else if (s[begin] == ';' || s[begin] == '#') {
        line.kind = Kind::Comment;
    } else if (s[begin] == '[') {
        // Text after the bracket, as in "[A] x", means the line is not a heading. In "[ A ]" the
        // inner blanks are trimmed and the name is "A".
        if (s[last - 1] == ']' && last - begin >= 2) {
            line.kind = Kind::Section;
            line.nameBegin = SkipBlanks(s, begin + 1, last - 1);
            line.nameSize = TrimEnd(s, line.nameBegin, last - 1) - line.nameBegin;
        }
    } else if (const std::size_t eq = s.find('=', begin); eq < end) {
        const std::size_t nameEnd = TrimEnd(s, begin, eq);
        if (nameEnd > begin) {
            line.kind = Kind::Key;
            line.nameBegin = begin;
            line.nameSize = nameEnd - begin;
            line.valueBegin = SkipBlanks(s, eq + 1, end);
        }
    }
    return line;
}

IniFile::IniFile(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        const std::size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
        // The emptiness test runs before the push, so just the first line may carry a byte order
        // mark.
        lines_.push_back(Parse(std::string(text.substr(at, next - at)), lines_.empty()));
        at = next;
    }
    if (!lines_.empty() && lines_.front().text.ends_with("\r\n")) newline_ = "\r\n";
}

bool IniFile::IsSection(std::size_t i, std::string_view name) const {
    return lines_[i].kind == Kind::Section && lines_[i].Name() == name;
}

// Repeated headings count as one section and the last matching key wins. Keys above the first
// heading are not found, and names must match exactly.
std::optional<std::size_t> IniFile::FindLine(std::string_view section, std::string_view key) const {
    std::optional<std::size_t> found;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section)
            inSection = line.Name() == section;
        else if (inSection && line.kind == Kind::Key && line.Name() == key)
            found = i;
    }
    return found;
}

// The view refers to stored text, so copy it before the next Set or Remove.
std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
    auto found = FindLine(section, key);
    if (!found) found = FindLine(EscapedName(section), EscapedName(key));
    if (!found) return std::nullopt;
    return lines_[*found].Value();
}

// Takes out every duplicate of the key in every occurrence of the section, so no earlier value
// comes back into effect.
void IniFile::Remove(std::string_view section, std::string_view key) {
    if (!FindLine(section, key)) return;
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    constexpr std::size_t none = std::string::npos;
    std::size_t header = none;  // in kept: the heading of an occurrence of the section
    bool removed = false;
    // An occurrence that lost its last line but blanks loses its heading too.
    auto endOccurrence = [&] {
        if (header != none && removed) {
            bool empty = true;
            for (std::size_t i = header + 1; i < kept.size(); ++i) empty = empty && kept[i].kind == Kind::Blank;
            if (empty) kept.resize(header);
        }
        header = none;
        removed = false;
    };
    for (Line& line : lines_) {
        if (line.kind == Kind::Section) {
            endOccurrence();
            // This is the index the heading gets when it is pushed below.
            if (line.Name() == section) header = kept.size();
        } else if (header != none && line.kind == Kind::Key && line.Name() == key) {
            removed = true;
            continue;
        }
        kept.push_back(std::move(line));
    }
    // The last occurrence has no following heading to close it.
    endOccurrence();
    lines_ = std::move(kept);
}

void IniFile::Insert(std::size_t at, std::vector<std::string> texts) {
    if (texts.empty()) return;
    if (at > 0 && !lines_[at - 1].text.ends_with('\n')) {
        // A last line without a line end would otherwise run into the inserted text.
        lines_[at - 1].text += newline_;
        lines_[at - 1] = Parse(std::move(lines_[at - 1].text), at == 1);
    }
    // A byte order mark stays at the start of the text.
    if (at == 0 && !lines_.empty() && lines_.front().text.starts_with(kByteOrderMark)) {
        texts.front().insert(0, kByteOrderMark);
        lines_.front() = Parse(lines_.front().text.substr(kByteOrderMark.size()), false);
    }
    std::vector<Line> parsed;
    for (std::string& t : texts) parsed.push_back(Parse(std::move(t) + newline_, at == 0 && parsed.empty()));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), parsed.begin(), parsed.end());
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string oldSection = EscapedName(section);
    const std::string oldKey = EscapedName(key);
    // The escaped entry goes first, so a changed name does not leave two values behind. Names that
    // need no escaping skip this, and their entry keeps its place.
    if (oldSection != section || oldKey != key) Remove(oldSection, oldKey);

    if (const auto found = FindLine(section, key)) {
        Line& line = lines_[*found];
        // Swaps just the value: "a = 5\r\n" set to 7 keeps "a = " and "\r\n", so spacing and line
        // end survive.
        std::string text = line.text.substr(0, line.valueBegin);
        text += value;
        text += line.text.substr(line.contentEnd);
        line = Parse(std::move(text), *found == 0);
        return;
    }
    std::string entry(key);
    entry += '=';
    entry += value;
    // After the last key of the section's last occurrence.
    constexpr std::size_t none = std::string::npos;
    std::size_t after = none;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section) {
            inSection = IsSection(i, section);
            // Starts at the heading, so a section without keys gets its entry directly below it.
            if (inSection) after = i;
        } else if (inSection && lines_[i].kind == Kind::Key) {
            after = i;
        }
    }
    if (after != none) {
        Insert(after + 1, {entry});
        return;
    }
    std::string heading(1, '[');
    heading += section;
    heading += ']';
    // A new section takes the place of its escaped spelling, else goes last.
    if (oldSection != section) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (IsSection(i, oldSection)) {
                // Other keys may remain under the escaped heading, where Find still reaches them;
                // the empty text becomes a blank line between the two sections.
                Insert(i, {heading, entry, ""});
                return;
            }
        }
    }
    std::vector<std::string> texts;
    // Separates the new section from what precedes it, unless a blank line is already there or the
    // file is empty.
    if (!lines_.empty() && lines_.back().kind != Kind::Blank) texts.emplace_back();
    texts.push_back(heading);
    texts.push_back(entry);
    Insert(lines_.size(), std::move(texts));
}

std::string IniFile::Text() const {
    std::size_t size = 0;
    for (const Line& line : lines_) size += line.text.size();
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) out += line.text;
    return out;
}

}  // namespace corvalen
