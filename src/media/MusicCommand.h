// Music command strings: the parser, the layer that runs them on sequencer
// devices by alias, and the helpers that build the open command safely.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen {

enum class MusicVerb { Open, Play, Stop, Close, Status };

// One parsed command. The alias is lower-cased (aliases ignore case).
// arguments: open {path}; play {} or {"from", "0"}; status {"mode"}; stop, close {}.
struct ParsedMusicCommand {
    MusicVerb verb = MusicVerb::Play;
    std::string alias;
    std::vector<std::string> arguments;
};

// Verbs and keywords ignore case. Words are separated by blanks; a word that
// begins with a double quote runs to the next double quote and is one word,
// blanks included. Grammar:
//   open PATH type sequencer alias NAME
//   play NAME [from 0] | stop NAME | close NAME | status NAME mode
// A missing or extra word, an unknown verb, an unclosed quote, a quote inside
// a word or a NUL anywhere gives nullopt.
std::optional<ParsedMusicCommand> ParseMusicCommand(std::string_view command);

// The open command for path under alias, the path in double quotes. Empty when
// the path holds a double quote (or a NUL), or the alias is not one plain word:
// such a command could not be read back as written, so nothing is to be sent.
std::string QuotedOpenCommand(std::string_view path, std::string_view alias);

// The path itself when something exists there, else empty.
std::string ShortPath(const std::string& path);

// What a device answers to the status query.
enum class SequencerMode {
    NotReady,  // still loading what Open accepted: "not ready", never "stopped"
    Playing,   // the song sounds
    Stopped,   // before play, after stop and once the song has ended
    Failed,    // the song turned out unplayable while loading: no mode at all
};

// A MIDI sequencer that the command layer drives.
class SequencerDevice {
public:
    virtual ~SequencerDevice() = default;
    // Takes the song; false when it cannot be played (the device stays closed).
    // A device may go on loading afterwards: a Play meanwhile starts the song
    // once it is ready, and a Stop or Close meanwhile wins.
    virtual bool Open(const std::string& path) = 0;
    // Starts or resumes; fromStart rewinds to the beginning first.
    virtual bool Play(bool fromStart) = 0;
    virtual void Stop() = 0;
    virtual void Close() = 0;
    virtual SequencerMode Mode() const = 0;
};

struct MusicReply {
    bool ok = false;
    std::string text;   // "playing", "stopped" or "not ready" for a status query, else empty
    std::string error;  // why the command failed; empty when ok
};

// Open devices by alias. A failed open leaves no device; a command for an
// alias that is not open fails with an empty reply.
class MusicCommands {
public:
    using DeviceFactory = std::function<std::unique_ptr<SequencerDevice>()>;

    explicit MusicCommands(DeviceFactory factory);
    ~MusicCommands();
    MusicCommands(const MusicCommands&) = delete;
    MusicCommands& operator=(const MusicCommands&) = delete;

    MusicReply Send(std::string_view command);
    bool IsOpen(std::string_view alias) const;

private:
    DeviceFactory factory_;
    std::map<std::string, std::unique_ptr<SequencerDevice>, std::less<>> devices_;
};

}  // namespace corvalen
