// corvalen-music: the program's background music in a process of its own, so
// that Music Off ends it and every thread and byte the music used goes with
// it. The program starts one for each song it opens and writes it music
// command strings (media/MusicPipe.h); the helper runs them on a FluidSynth
// device and reports its song's mode after each command and whenever it
// changes. It ends after "close", when its song cannot be loaded, and when
// its input ends, which is also what happens when the program is gone.
// Usage: corvalen-music [--soundfont FILE]
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "MusicBackend.h"
#include "MusicCommand.h"
#include "MusicPipe.h"

namespace corvalen {
namespace {

// How often the mode of a loading or playing song is looked at: a song that
// ends is reported within this time.
constexpr int kModePollMs = 50;
// Once its input has ended nobody will kill a helper that hangs while
// closing its audio device: it ends itself after this.
constexpr unsigned kLastSeconds = 3;

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

class Helper {
public:
    explicit Helper(FluidOptions options) : music_(std::move(options)) {}

    // Runs until the song is closed or fails, or the input ends.
    void Run() {
        std::string input;
        while (!done_) {
            pollfd in{STDIN_FILENO, POLLIN, 0};
            const int ready = ::poll(&in, 1, alias_.empty() ? -1 : kModePollMs);
            if (ready < 0 && errno != EINTR) return;
            if (ready > 0) {
                char buffer[4096];
                const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
                if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return;  // the program closed the pipe
                if (n > 0) input.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t end; !done_ && (end = input.find('\n')) != std::string::npos;) {
                    RunLine(std::string_view(input).substr(0, end));
                    input.erase(0, end + 1);
                }
            }
            if (!done_) ReportIfChanged();
        }
    }

private:
    void RunLine(std::string_view line) {
        ++commands_;
        const std::optional<std::string> command = DecodeMusicLine(line);
        const auto parsed = command ? ParseMusicCommand(*command) : std::nullopt;
        if (parsed) {
            music_.Command(*command);
            if (parsed->verb == MusicVerb::Open && alias_.empty()) alias_ = parsed->alias;
            if (parsed->verb == MusicVerb::Close && parsed->alias == alias_) done_ = true;
        }
        Report(Mode());
    }

    std::string Mode() { return alias_.empty() ? std::string() : music_.Command("status " + alias_ + " mode"); }

    void ReportIfChanged() {
        const std::string mode = Mode();
        if (mode != reported_) Report(mode);
    }

    void Report(const std::string& mode) {
        reported_ = mode;
        if (!WriteAll(STDOUT_FILENO, MusicReportLine(commands_, mode))) done_ = true;
        // A song that has no mode left could not be loaded: nothing more to do.
        if (!alias_.empty() && mode.empty()) done_ = true;
    }

    MusicBackend music_;
    std::string alias_;  // of the song opened
    long long commands_ = 0;
    std::string reported_;
    bool done_ = false;
};

}  // namespace
}  // namespace corvalen

int main(int argc, char** argv) {
    corvalen::FluidOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--soundfont" && i + 1 < argc) {
            options.soundfont = argv[++i];
        } else {
            std::fputs("usage: corvalen-music [--soundfont FILE]\n", stderr);
            return 2;
        }
    }
    // A program gone while a report is written ends the helper through the
    // failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    {
        corvalen::Helper helper(std::move(options));
        helper.Run();
        ::alarm(corvalen::kLastSeconds);
    }  // closes the device, waiting for its audio driver to stop
    return 0;
}
