/*
 * Turns a command string into an action on a device. Split cuts the string into words,
 * ParseMusicCommand matches them against the grammar, and Send looks up the alias and calls the
 * device. Aliases are lower-cased before they reach the map, so "Song" and "SONG" name the same
 * device. An alias is in the map from a successful open until its close, even if the song fails
 * while loading.
 */
#include "MusicCommand.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace corvalen {
namespace {

// quoted is kept because a quoted word can serve only as the path: verbs, keywords and aliases
// must be unquoted.
struct Word {
    std::string text;
    bool quoted = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Changes only A to Z, whatever the locale, so the bytes of a UTF-8 alias stay intact.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

// Splits into words; nullopt for an unclosed quote, a quote inside a word, or
// a closing quote not followed by a blank.
std::optional<std::vector<Word>> Split(std::string_view s) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        // Blanks at the end add no word, and an empty string gives an empty list rather than
        // nullopt.
        if (i == s.size()) return words;
        if (s[i] == '"') {
            const std::size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            if (close + 1 < s.size() && !IsBlank(s[close + 1])) return std::nullopt;
            // For "a b" with i = 0 the closing quote is at 4, so 4 - 0 - 1 = 3 characters are
            // taken. Two adjacent quotes give an empty word, which still counts as one.
            words.push_back({std::string(s.substr(i + 1, close - i - 1)), true});
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < s.size() && !IsBlank(s[i])) {
                if (s[i] == '"') return std::nullopt;
                ++i;
            }
            words.push_back({std::string(s.substr(start, i - start)), false});
        }
    }
}

bool IsKeyword(const Word& w, std::string_view keyword) { return !w.quoted && Lower(w.text) == keyword; }

// An alias is one plain, non-empty word.
bool IsAlias(const Word& w) { return !w.quoted && !w.text.empty(); }

}  // namespace

std::optional<ParsedMusicCommand> ParseMusicCommand(std::string_view command) {
    // A NUL would cut the path short where it meets the file system.
    if (command.find('\0') != std::string_view::npos) return std::nullopt;
    const auto split = Split(command);
    if (!split || split->size() < 2) return std::nullopt;
    const std::vector<Word>& w = *split;
    if (w[0].quoted) return std::nullopt;
    const std::string verb = Lower(w[0].text);
    ParsedMusicCommand parsed;

    if (verb == "open") {
        // Six words exactly: open, the path, type, sequencer, alias, the name. An unquoted path
        // with a blank makes seven and is refused. The path keeps its case; only the alias is
        // lower-cased.
        if (w.size() != 6 || !IsKeyword(w[2], "type") || !IsKeyword(w[3], "sequencer") ||
            !IsKeyword(w[4], "alias") || !IsAlias(w[5]))
            return std::nullopt;
        parsed.verb = MusicVerb::Open;
        parsed.alias = Lower(w[5].text);
        parsed.arguments = {w[1].text};
        return parsed;
    }

    if (!IsAlias(w[1])) return std::nullopt;
    parsed.alias = Lower(w[1].text);
    if (verb == "play") {
        parsed.verb = MusicVerb::Play;
        if (w.size() == 2) return parsed;
        if (w.size() == 4 && IsKeyword(w[2], "from") && IsKeyword(w[3], "0")) {
            // Play has arguments only in this form, and Send takes their presence as the order to
            // rewind.
            parsed.arguments = {"from", "0"};
            return parsed;
        }
        return std::nullopt;
    }
    if (verb == "stop" || verb == "close") {
        if (w.size() != 2) return std::nullopt;
        parsed.verb = verb == "stop" ? MusicVerb::Stop : MusicVerb::Close;
        return parsed;
    }
    if (verb == "status") {
        if (w.size() != 3 || !IsKeyword(w[2], "mode")) return std::nullopt;
        parsed.verb = MusicVerb::Status;
        parsed.arguments = {"mode"};
        return parsed;
    }
    return std::nullopt;
}

std::string QuotedOpenCommand(std::string_view path, std::string_view alias) {
    if (path.find('"') != std::string_view::npos || path.find('\0') != std::string_view::npos) return {};
    // A blank would split the alias into two words when the command is parsed again.
    if (alias.empty() || std::any_of(alias.begin(), alias.end(), [](char c) { return c == '"' || c == '\0' || IsBlank(c); }))
        return {};
    std::string command = "open \"";
    command += path;
    command += "\" type sequencer alias ";
    command += alias;
    return command;
}

std::string ShortPath(const std::string& path) {
    if (path.empty()) return {};
    // With an error code, exists reports a failed lookup as false instead of throwing, so such a
    // path gives an empty result.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(path), ec) ? path : std::string();
}

MusicCommands::MusicCommands(DeviceFactory factory) : factory_(std::move(factory)) {}

MusicCommands::~MusicCommands() {
    // Closes every device before the map destroys any of them.
    for (auto& [alias, device] : devices_) device->Close();
}

bool MusicCommands::IsOpen(std::string_view alias) const { return devices_.find(Lower(alias)) != devices_.end(); }

MusicReply MusicCommands::Send(std::string_view command) {
    MusicReply reply;
    const auto parsed = ParseMusicCommand(command);
    if (!parsed) {
        reply.error = "unrecognized command";
        return reply;
    }

    if (parsed->verb == MusicVerb::Open) {
        // Checked before the factory runs, so a second open under the same alias leaves the first
        // device as it was.
        if (devices_.count(parsed->alias) != 0) {
            reply.error = "alias already open";
            return reply;
        }
        const std::string& path = parsed->arguments[0];
        std::unique_ptr<SequencerDevice> device = path.empty() || !factory_ ? nullptr : factory_();
        // On failure the new device is destroyed on return without entering the map, so the alias
        // stays free for another try.
        if (!device || !device->Open(path)) {
            reply.error = "cannot open the file";
            return reply;
        }
        devices_.emplace(parsed->alias, std::move(device));
        reply.ok = true;
        return reply;
    }

    const auto found = devices_.find(parsed->alias);
    if (found == devices_.end()) {
        reply.error = "device not open";
        return reply;
    }
    SequencerDevice& device = *found->second;
    switch (parsed->verb) {
        case MusicVerb::Play:
            reply.ok = device.Play(!parsed->arguments.empty());
            if (!reply.ok) reply.error = "cannot play";
            break;
        case MusicVerb::Stop:
            device.Stop();
            reply.ok = true;
            break;
        case MusicVerb::Close:
            device.Close();
            // Destroys the device and invalidates both found and the device reference, so neither
            // may be used after this.
            devices_.erase(found);
            reply.ok = true;
            break;
        case MusicVerb::Status:
            switch (device.Mode()) {
                case SequencerMode::NotReady:
                    reply.text = "not ready";
                    break;
                case SequencerMode::Playing:
                    reply.text = "playing";
                    break;
                case SequencerMode::Stopped:
                    reply.text = "stopped";
                    break;
                // A load that fails after open succeeded shows up here. The device stays in the
                // map, so its alias cannot be opened again before a close.
                case SequencerMode::Failed:
                    reply.error = "cannot open the file";
                    return reply;
            }
            reply.ok = true;
            break;
        // Handled above; listed so that the switch names every verb.
        case MusicVerb::Open:
            break;
    }
    return reply;
}

}  // namespace corvalen
