/*
 * Edits settings text in place, with text_ as the single copy of the content and marks_ as a
 * sorted list of byte offsets into it, the top bit telling headings from keys. Index builds the
 * marks; a lookup walks them from the headings Occurrences returns, and ParseAt takes a line apart
 * again whenever its pieces are needed. Changes take one of two routes: ReplaceInLine swaps bytes
 * inside a line and shifts later marks, while SpliceLines swaps whole lines, indexes the new ones
 * and drops the cached occurrences_. Offsets, Line records and mark positions taken before a
 * splice must not be used after it.
 */
#include "IniFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace corvalen {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// '\r' is no blank here, so a stray one inside a line counts as content.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view s, std::size_t i, std::size_t end) {
    while (i < end && IsBlank(s[i])) ++i;
    return i;
}

std::size_t TrimEnd(std::string_view s, std::size_t begin, std::size_t end) {
    while (end > begin && IsBlank(s[end - 1])) --end;
    return end;
}

}  // namespace

std::string EscapedName(std::string_view name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        // A plain char may be signed; without the cast, a byte from 0x80 up would give a negative
        // index into hex. A space, 0x20, becomes "%20". '%' is escaped too, and a name made of
        // plain bytes only comes back unchanged, which Set uses to see whether there is a second
        // spelling.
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

bool StorableValue(std::string_view value) {
    // Blanks at the end are allowed, because a value is read up to contentEnd without trimming.
    return value.find_first_of("\r\n") == std::string_view::npos && (value.empty() || !IsBlank(value.front()));
}

// begin must be the start of a line. A line that fits no form keeps the default kind Other and so
// gets no mark.
IniFile::Line IniFile::ParseAt(std::size_t begin) const {
    const std::string_view s = text_;
    Line line;
    line.begin = begin;
    const std::size_t nl = s.find('\n', begin);
    line.end = nl == std::string_view::npos ? s.size() : nl + 1;
    std::size_t end = nl == std::string_view::npos ? s.size() : nl;
    // Takes off one '\r' only, also on a last line without '\n'. In "[A]\r\r\n" one '\r' stays in
    // the content, so that line does not end in ']'.
    if (end > begin && s[end - 1] == '\r') --end;
    line.contentEnd = end;
    // The byte order mark is skipped for parsing only; line.begin stays 0, so the mark still
    // belongs to the first line's range.
    std::size_t first = begin == 0 && s.starts_with(kByteOrderMark) ? kByteOrderMark.size() : begin;
    first = SkipBlanks(s, first, end);
    const std::size_t last = TrimEnd(s, first, end);
    if (first == last) {
        line.kind = Kind::Blank;
    } else if (s[first] == ';' || s[first] == '#') {
        line.kind = Kind::Comment;
    } else if (s[first] == '[') {
        // A line that starts with '[' but does not end in ']' is Other even if it holds a '=', so
        // "[a=b" is not a key.
        if (s[last - 1] == ']' && last - first >= 2) {
            line.kind = Kind::Section;
            line.nameBegin = SkipBlanks(s, first + 1, last - 1);
            line.nameSize = TrimEnd(s, line.nameBegin, last - 1) - line.nameBegin;
        }
    } else if (const std::size_t eq = s.substr(first, end - first).find('='); eq != std::string_view::npos) {
        const std::size_t nameEnd = TrimEnd(s, first, first + eq);
        if (nameEnd > first) {
            line.kind = Kind::Key;
            line.nameBegin = first;
            line.nameSize = nameEnd - first;
            line.valueBegin = SkipBlanks(s, first + eq + 1, end);
        }
    }
    return line;
}

// from must be a line start. Marks are appended in text order, which the binary searches over
// marks_ depend on.
void IniFile::Index(std::size_t from, std::size_t to, std::vector<std::uint32_t>& marks) const {
    const char* const s = text_.data();
    std::size_t at = from;
    while (at < to) {
        if (s[at] == '\n') {  // an empty line, the most common in a hand-grown file
            ++at;
            continue;
        }
        // Offset 0 is left to ParseAt, which knows about the byte order mark.
        if (at != 0 && (s[at] == '[' || s[at] == ';' || s[at] == '#')) {
            // A heading or a comment from its first byte on: only its end matters.
            const char* nl = static_cast<const char*>(std::memchr(s + at, '\n', text_.size() - at));
            const std::size_t next = nl == nullptr ? text_.size() : static_cast<std::size_t>(nl - s) + 1;
            if (s[at] == '[') {
                std::size_t end = nl == nullptr ? text_.size() : next - 1;
                if (end > at && s[end - 1] == '\r') --end;
                end = TrimEnd(text_, at, end);
                // This shortcut has to agree with ParseAt on what a heading is, or marks_ would
                // list lines that NameIs reads differently.
                if (end - at >= 2 && s[end - 1] == ']') marks.push_back(static_cast<std::uint32_t>(at) | kHeading);
            }
            at = next;
            continue;
        }
        const Line line = ParseAt(at);
        if (line.kind == Kind::Section) marks.push_back(static_cast<std::uint32_t>(at) | kHeading);
        if (line.kind == Kind::Key) marks.push_back(static_cast<std::uint32_t>(at));
        at = line.end;
    }
}

IniFile::IniFile(std::string text) : text_(std::move(text)) {
    // Room for every mark at once: each heading or key line holds a '[' or a
    // '=' and takes three bytes at least.
    const auto count = [&](char c) { return static_cast<std::size_t>(std::count(text_.begin(), text_.end(), c)); };
    // The + 1 covers a last line without a line end: "a=" is two bytes long, yet needs one mark.
    marks_.reserve(std::min(count('[') + count('='), text_.size() / 3 + 1));
    Index(0, text_.size(), marks_);
    const std::size_t nl = text_.find('\n');
    // The first line end decides the style for inserted lines; existing lines keep their own.
    if (nl != std::string::npos && nl > 0 && text_[nl - 1] == '\r') newline_ = "\r\n";
}

// The line's own mark is not past begin and stays put; only later marks move. Putting "5" in place
// of "10" gives a delta of 0xFFFFFFFF, which takes a mark from 40 to 39. No mark comes or goes, so
// the positions in occurrences_ stay right and the cache is kept.
void IniFile::ReplaceInLine(std::size_t begin, std::size_t end, std::string_view with) {
    text_.replace(begin, end - begin, with);
    const auto delta = static_cast<std::uint32_t>(with.size() - (end - begin));  // modulo 2^32
    const auto later = std::upper_bound(marks_.begin(), marks_.end(), begin,
                                        [](std::size_t at, std::uint32_t mark) { return at < Offset(mark); });
    for (auto it = later; it != marks_.end(); ++it) *it = Shifted(*it, delta);
}

void IniFile::SpliceLines(std::size_t begin, std::size_t end, std::string_view with) {
    occurrences_.clear();  // the marks' places change
    text_.replace(begin, end - begin, with);
    const auto byOffset = [](std::uint32_t mark, std::size_t at) { return Offset(mark) < at; };
    // begin, end and the marks are all offsets in the old text here. Marks before begin stay,
    // those in [begin, end) are dropped, and those from end on are shifted.
    const auto first = std::lower_bound(marks_.begin(), marks_.end(), begin, byOffset);
    const auto last = std::lower_bound(first, marks_.end(), end, byOffset);
    const auto delta = static_cast<std::uint32_t>(with.size() - (end - begin));
    for (auto it = last; it != marks_.end(); ++it) *it = Shifted(*it, delta);
    std::vector<std::uint32_t> added;
    // Runs on the text as already replaced. For a pure insertion begin equals end and nothing is
    // erased: four bytes put in at 10 move a mark from 10 to 14, and the new line's mark goes in
    // before it at 10.
    Index(begin, begin + with.size(), added);
    const auto at = marks_.erase(first, last);
    marks_.insert(at, added.begin(), added.end());
}

bool IniFile::NameIs(std::uint32_t mark, std::string_view name) const {
    const std::size_t at = Offset(mark);
    const bool heading = (mark & kHeading) != 0;
    // Where the name starts at the line's first byte (or the one after '['),
    // its first bytes tell most names apart without reading the line.
    if (at != 0 && (!heading || text_[at] == '[')) {
        const std::size_t begin = heading ? at + 1 : at;
        // A mismatch is final, but a match is not: "Volume" also fits the start of "VolumeMax", so
        // the full parse below decides. A blank after '[' also needs that parse.
        if (begin < text_.size() && !IsBlank(text_[begin]) && text_.compare(begin, name.size(), name) != 0) return false;
    }
    return Name(ParseAt(at)) == name;
}

const std::vector<std::uint32_t>& IniFile::Occurrences(std::string_view section) const {
    for (const auto& [name, found] : occurrences_)
        if (name == section) return found;
    // A full cache is emptied as a whole. A section that is not there is remembered too, with an
    // empty list, so asking again costs no new scan.
    if (occurrences_.size() == kNamesKept) occurrences_.clear();
    std::vector<std::uint32_t> found;
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if ((marks_[i] & kHeading) != 0 && NameIs(marks_[i], section)) found.push_back(static_cast<std::uint32_t>(i));
    occurrences_.emplace_back(std::string(section), std::move(found));
    return occurrences_.back().second;
}

// The search does not stop at the first hit, so the last match in the text wins. Keys before the
// first heading are out of reach, as each walk starts behind a heading.
std::optional<std::size_t> IniFile::FindLine(std::string_view section, std::string_view key) const {
    std::optional<std::size_t> found;
    for (const std::uint32_t heading : Occurrences(section))
        for (std::size_t i = heading + 1; i < marks_.size() && (marks_[i] & kHeading) == 0; ++i)
            if (NameIs(marks_[i], key)) found = Offset(marks_[i]);
    return found;
}

std::optional<std::string_view> IniFile::Find(std::string_view section, std::string_view key) const {
    auto found = FindLine(section, key);
    // Both names are escaped together; a line with only one of the two escaped is not looked for.
    if (!found) found = FindLine(EscapedName(section), EscapedName(key));
    if (!found) return std::nullopt;
    return Value(ParseAt(*found));
}

bool IniFile::Remove(std::string_view section, std::string_view key) {
    if (!FindLine(section, key)) return false;
    // Cuts are gathered first and made afterwards, because a splice shifts offsets and clears the
    // list this loop is walking.
    std::vector<std::pair<std::size_t, std::size_t>> cuts;  // byte ranges, in order
    for (const std::uint32_t i : Occurrences(section)) {
        const Line heading = ParseAt(Offset(marks_[i]));
        std::size_t j = i + 1;
        while (j < marks_.size() && (marks_[j] & kHeading) == 0) ++j;
        const std::size_t occurrenceEnd = j < marks_.size() ? Offset(marks_[j]) : text_.size();
        const std::size_t firstCut = cuts.size();
        for (std::size_t k = i + 1; k < j; ++k) {
            if (!NameIs(marks_[k], key)) continue;
            const Line line = ParseAt(Offset(marks_[k]));
            cuts.emplace_back(line.begin, line.end);
        }
        // An occurrence that did not hold the key is left alone, even when it is already empty.
        if (cuts.size() == firstCut) continue;
        // An occurrence that lost its last line but blanks loses its heading too.
        bool empty = true;
        std::size_t cut = firstCut;
        // Goes through the lines after the heading as if the cuts were already made; a comment,
        // another key or an unreadable line ends it and keeps the heading.
        for (std::size_t at = heading.end; at < occurrenceEnd && empty;) {
            if (cut < cuts.size() && cuts[cut].first == at) {
                at = cuts[cut++].second;
                continue;
            }
            const Line line = ParseAt(at);
            empty = line.kind == Kind::Blank;
            at = line.end;
        }
        if (empty) {
            // One cut from the heading to the next heading replaces the single ones. In
            // "[A]\nk=1\n\n[B]\n", removing k cuts bytes 0 to 9 and leaves "[B]\n".
            cuts.resize(firstCut);
            cuts.emplace_back(heading.begin, occurrenceEnd);
        }
    }
    // From last to first, so that the offsets of the cuts still to come stay valid.
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) SpliceLines(it->first, it->second, {});
    return true;
}

void IniFile::InsertLines(std::size_t at, const std::vector<std::string>& lines) {
    std::string with;
    for (const std::string& line : lines) with += line + newline_;
    if (at > 0 && text_[at - 1] != '\n') {
        // The last line, without a line end, gets one and is read again:
        // "[A]\r" is a heading, "[A]\r\r\n" is not.
        const std::size_t nl = text_.rfind('\n', at - 1);
        const std::size_t lastLine = nl == std::string::npos ? 0 : nl + 1;
        std::string last = text_.substr(lastLine, at - lastLine);
        last += newline_;
        SpliceLines(lastLine, at, last + with);
        return;
    }
    if (at == 0 && text_.starts_with(kByteOrderMark)) {
        // A byte order mark stays at the start of the text: the first line is
        // made again behind the new ones.
        const Line first = ParseAt(0);
        std::string moved(kByteOrderMark);
        moved += with;
        moved.append(text_, kByteOrderMark.size(), first.end - kByteOrderMark.size());
        SpliceLines(0, first.end, moved);
        return;
    }
    SpliceLines(at, at, with);
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string oldSection = EscapedName(section);
    const std::string oldKey = EscapedName(key);
    bool changed = false;
    // Done before the lookup below, since it can move every offset after it. When neither name
    // changes by escaping it must be skipped, or it would delete the very line to be updated.
    if (oldSection != section || oldKey != key) changed = Remove(oldSection, oldKey);

    if (const auto found = FindLine(section, key)) {
        const Line line = ParseAt(*found);
        if (Value(line) == value) return changed;
        // Blanks around the '=' and the line end survive: "k = 1" becomes "k = 2".
        ReplaceInLine(line.valueBegin, line.contentEnd, value);
        return true;
    }
    std::string entry(key);
    entry += '=';
    entry += value;
    // After the last key of the section's last occurrence.
    if (const auto& occurrences = Occurrences(section); !occurrences.empty()) {
        // Starts at the heading itself, so a section without keys gets the entry directly below
        // it. Comments and blank lines after the last key stay behind the new line.
        std::size_t last = occurrences.back();
        while (last + 1 < marks_.size() && (marks_[last + 1] & kHeading) == 0) ++last;
        InsertLines(ParseAt(Offset(marks_[last])).end, {entry});
        return true;
    }
    std::string heading(1, '[');
    heading += section;
    heading += ']';
    // A new section takes the place of its escaped spelling, else goes last.
    if (oldSection != section) {
        // The escaped section is still here only if Remove left something in it. The new section
        // goes before its first heading, with an empty line between them.
        if (const auto& occurrences = Occurrences(oldSection); !occurrences.empty()) {
            InsertLines(Offset(marks_[occurrences.front()]), {heading, entry, ""});
            return true;
        }
    }
    std::vector<std::string> lines;
    if (!text_.empty()) {
        // Finds the start of the last line, not counting a final '\n'. For "a=1\n" that is 0, a
        // key, so an empty line is put before the new heading; for "a=1\n\n" it is 4, already
        // blank, and none is added.
        const std::size_t ownEnd = text_.back() == '\n' ? text_.size() - 1 : text_.size();
        const std::size_t nl = ownEnd == 0 ? std::string::npos : text_.rfind('\n', ownEnd - 1);
        const std::size_t lastLine = nl == std::string::npos ? 0 : nl + 1;
        if (ParseAt(lastLine).kind != Kind::Blank) lines.emplace_back();
    }
    lines.push_back(heading);
    lines.push_back(entry);
    InsertLines(text_.size(), lines);
    return true;
}

}  // namespace corvalen
