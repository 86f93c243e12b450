// The lines between the program and its music helper (corvalen-music).
// To the helper: music command strings, one a line; a line break or a
// backslash in a command (a song's path may hold them) is written as \n, \r
// or \\. From the helper: "N MODE" after each command it has run and whenever
// its song's mode changes, N being the number of commands run so far and MODE
// the reply to the status query ("not ready", "playing", "stopped"), or "none"
// when that query has no reply (the song could not be loaded, or is closed).
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace corvalen {

inline std::string EncodeMusicLine(std::string_view command) {
    std::string line;
    line.reserve(command.size() + 1);
    for (const char c : command) {
        switch (c) {
            case '\\':
                line += "\\\\";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            default:
                line += c;
        }
    }
    line += '\n';
    return line;
}

// A line without its line break; nullopt for a backslash that starts no escape.
inline std::optional<std::string> DecodeMusicLine(std::string_view line) {
    std::string command;
    command.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            command += line[i];
            continue;
        }
        if (++i == line.size()) return std::nullopt;
        switch (line[i]) {
            case '\\':
                command += '\\';
                break;
            case 'n':
                command += '\n';
                break;
            case 'r':
                command += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return command;
}

// reply: the status query's reply, empty for none.
inline std::string MusicReportLine(long long commands, std::string_view reply) {
    std::string line = std::to_string(commands);
    line += ' ';
    line += reply.empty() ? std::string_view("none") : reply;
    line += '\n';
    return line;
}

struct MusicReport {
    long long commands = 0;
    std::string reply;  // empty for none
};

// A report line without its line break; nullopt for anything else.
inline std::optional<MusicReport> ParseMusicReport(std::string_view line) {
    MusicReport report;
    const char* end = line.data() + line.size();
    const auto [next, error] = std::from_chars(line.data(), end, report.commands);
    if (error != std::errc() || next == end || *next != ' ' || report.commands < 0) return std::nullopt;
    const std::string_view mode(next + 1, static_cast<std::size_t>(end - next - 1));
    if (mode == "none") return report;
    if (mode != "not ready" && mode != "playing" && mode != "stopped") return std::nullopt;
    report.reply = mode;
    return report;
}

}  // namespace corvalen
