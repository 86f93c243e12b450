// The text of the settings file: "[Section]" lines and "key=value" lines whose
// value is the rest of the line, taken as it stands (no quotes, escapes or
// comments inside a value). Lines starting with ';' or '#' are comments.
// Setting a key changes its own line only; every other line of the text, one
// it cannot make sense of included, stays byte for byte.
//
// The text is held as it is, in one string, with the start of each heading and
// key line beside it: a hand-grown file of a million empty or comment lines
// costs its own size and nothing per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvalen {

// A name as the file's previous writer spelt it: every byte but letters,
// digits, '_', '-' and '.' as %XX, so "Easy Golf" was "Easy%20Golf".
std::string EscapedName(std::string_view name);

// True for a value that reads back as it was written: no line break in it and
// no blank at its start (blanks after the '=' are not part of the value).
bool StorableValue(std::string_view value);

class IniFile {
public:
    // Takes the text (of less than 2 GiB; the store reads at most 64 MiB).
    explicit IniFile(std::string text = {});

    // The value of a key in a section; the last one where a name is repeated.
    // The name as spelt is read first; the escaped spelling only where that is
    // missing. The view lasts until the next Set.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Sets a key of a section (the value must be storable): on the line it is
    // read from, or on a new line after the section's last key, or in a new
    // section. The key's escaped spelling is removed, and with its last key the
    // escaped section's heading. True when the text changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    std::string_view Text() const { return text_; }

private:
    enum class Kind { Blank, Comment, Section, Key, Other };
    struct Line {
        std::size_t begin = 0, end = 0;  // end: after its line end
        std::size_t contentEnd = 0;      // before "\r\n" or "\n"
        Kind kind = Kind::Other;
        std::size_t nameBegin = 0, nameSize = 0;  // the section's or the key's name
        std::size_t valueBegin = 0;               // a key's value, to contentEnd
    };
    Line ParseAt(std::size_t begin) const;
    std::string_view Name(const Line& line) const { return std::string_view(text_).substr(line.nameBegin, line.nameSize); }
    std::string_view Value(const Line& line) const {
        return std::string_view(text_).substr(line.valueBegin, line.contentEnd - line.valueBegin);
    }

    // Adds the marks of the heading and key lines that start in [from, to).
    void Index(std::size_t from, std::size_t to, std::vector<std::uint32_t>& marks) const;
    // Replaces the lines in [begin, end) by `with` (whole lines, or text that
    // ends the line before begin) and marks its lines.
    void SpliceLines(std::size_t begin, std::size_t end, std::string_view with);
    // Replaces bytes inside one line, its line end not included.
    void ReplaceInLine(std::size_t begin, std::size_t end, std::string_view with);

    // True when the line at a mark has this name.
    bool NameIs(std::uint32_t mark, std::string_view name) const;
    // The places in marks_ of the section's headings. Kept for the last few
    // names asked for, until lines come or go; valid until the next call.
    const std::vector<std::uint32_t>& Occurrences(std::string_view section) const;
    // The start of the last line of the key in the section.
    std::optional<std::size_t> FindLine(std::string_view section, std::string_view key) const;
    // Removes the key's lines from every occurrence of the section. True when any was there.
    bool Remove(std::string_view section, std::string_view key);
    // Inserts lines at a line start or at the end of the text.
    void InsertLines(std::size_t at, const std::vector<std::string>& lines);

    static constexpr std::uint32_t kHeading = 0x80000000u;  // on the mark of a heading line
    static std::size_t Offset(std::uint32_t mark) { return mark & ~kHeading; }
    // A mark moved by delta bytes (modulo 2^32, so that a negative one works).
    static std::uint32_t Shifted(std::uint32_t mark, std::uint32_t delta) {
        return ((mark + delta) & ~kHeading) | (mark & kHeading);
    }

    std::string text_;
    std::vector<std::uint32_t> marks_;  // the start of every heading and key line, in order
    std::string newline_ = "\n";        // "\r\n" in a file written that way
    static constexpr std::size_t kNamesKept = 8;
    mutable std::vector<std::pair<std::string, std::vector<std::uint32_t>>> occurrences_;
};

}  // namespace corvalen
