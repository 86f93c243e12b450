// The text of the settings file: "[Section]" lines and "key=value" lines whose
// value is the rest of the line, taken as it stands (no quotes, escapes or
// comments inside a value). Lines starting with ';' or '#' are comments.
// Setting a key changes its own line only; every other line of the text, one
// it cannot make sense of included, stays byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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
    explicit IniFile(std::string_view text = {});

    // The value of a key in a section; the last one where a name is repeated.
    // The name as spelt is read first; the escaped spelling only where that is
    // missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Sets a key of a section (the value must be storable): on the line it is
    // read from, or on a new line after the section's last key, or in a new
    // section. The key's escaped spelling is removed, and with its last key the
    // escaped section's heading.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    enum class Kind { Blank, Comment, Section, Key, Other };
    struct Line {
        std::string text;  // with its line end
        Kind kind = Kind::Other;
        std::size_t nameBegin = 0, nameSize = 0;  // the section's or the key's name
        std::size_t valueBegin = 0;               // a key's value, to the content's end
        std::size_t contentEnd = 0;               // before "\r\n" or "\n"
        std::string_view Name() const { return std::string_view(text).substr(nameBegin, nameSize); }
        std::string_view Value() const {
            return std::string_view(text).substr(valueBegin, contentEnd - valueBegin);
        }
    };
    static Line Parse(std::string text, bool first);

    std::optional<std::size_t> FindLine(std::string_view section, std::string_view key) const;
    // Removes the key's lines from every occurrence of the section.
    void Remove(std::string_view section, std::string_view key);
    void Insert(std::size_t at, std::vector<std::string> texts);
    bool IsSection(std::size_t i, std::string_view name) const;

    std::vector<Line> lines_;
    std::string newline_ = "\n";  // "\r\n" in a file written that way
};

}  // namespace corvalen
