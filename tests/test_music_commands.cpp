/*
 * Checks the text commands that drive music playback, from the words of a command down to the
 * calls a device receives. ParseMusicCommand turns text into a verb, an alias and arguments, or
 * into nothing; QuotedOpenCommand builds an open command that the parser must read back whole;
 * ShortPath supplies a path only when something exists there. The later tests send commands
 * through MusicCommands, whose factory hands it FakeDevice objects. Those fakes write into a
 * FakeLog held by the test, so both the replies and the order of device calls can be compared. An
 * alias must be opened successfully before play, status, stop or close can work on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MusicCommand.h"

namespace corvalen {
namespace {

TEST(ParseMusicCommand, TheCommandsAsSentAndTheirVariants) {
    struct Case {
        const char* text;
        MusicVerb verb;
        const char* alias;
        // For an open this holds the path alone: the type and alias keywords are checked and
        // dropped. For play and status it holds the words after the alias in lower case, so "FROM
        // 0" becomes "from", "0".
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"close aftermath", MusicVerb::Close, "aftermath", {}},
        {"open /opt/corvalen/Music/aftermath.mid type sequencer alias aftermath", MusicVerb::Open, "aftermath",
         {"/opt/corvalen/Music/aftermath.mid"}},
        {"play aftermath", MusicVerb::Play, "aftermath", {}},
        {"stop aftermath", MusicVerb::Stop, "aftermath", {}},
        {"STATUS aftermath MODE", MusicVerb::Status, "aftermath", {"mode"}},
        {"PLAY aftermath FROM 0", MusicVerb::Play, "aftermath", {"from", "0"}},
        // Case, blanks and tabs.
        {"  Close   AfterMath  ", MusicVerb::Close, "aftermath", {}},
        {"OPEN x.mid TYPE Sequencer ALIAS Song", MusicVerb::Open, "song", {"x.mid"}},
        {"status\taftermath\tmode", MusicVerb::Status, "aftermath", {"mode"}},
        {"play aftermath from 0", MusicVerb::Play, "aftermath", {"from", "0"}},
        // A quoted path is one argument, spaces and all, its case kept.
        {"open \"/home/a b/My Songs/Desert Night.MID\" type sequencer alias aftermath", MusicVerb::Open,
         "aftermath", {"/home/a b/My Songs/Desert Night.MID"}},
        {"open \"C:\\Music\\x y.mid\"\ttype sequencer alias aftermath", MusicVerb::Open, "aftermath",
         {"C:\\Music\\x y.mid"}},
        // Keywords inside the quotes are part of the path.
        {"open \"a.mid alias other\" type sequencer alias aftermath", MusicVerb::Open, "aftermath",
         {"a.mid alias other"}},
        {"open \"\" type sequencer alias aftermath", MusicVerb::Open, "aftermath", {""}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseMusicCommand(c.text);
        // The lines below dereference the optional, so an empty result has to end the test here
        // rather than merely be recorded.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->verb, c.verb) << c.text;
        EXPECT_EQ(parsed->alias, c.alias) << c.text;
        EXPECT_EQ(parsed->arguments, c.arguments) << c.text;
    }
}

// The grammar is strict about word count and position. "play aftermath" and "play aftermath from
// 0" parse, but a missing 0, another start position or one further word makes the whole command
// invalid instead of being ignored.
TEST(ParseMusicCommand, RejectsUnknownMissingAndExtraWords) {
    const char* const bad[] = {
        "",
        "   ",
        "close",
        "pause aftermath",
        "seek aftermath to start",
        "close aftermath now",
        "stop aftermath wait",
        "play aftermath from",
        "play aftermath from 5",
        "play aftermath to 0",
        "play aftermath notify",
        "status aftermath",
        "status aftermath length",
        "status aftermath mode extra",
        "open type sequencer alias aftermath",  // the empty short path, unquoted
        "open x.mid type sequencer alias",
        "open x.mid type waveaudio alias aftermath",
        "open x.mid alias aftermath",
        "open x.mid type sequencer aftermath",
        "open x.mid type sequencer alias aftermath shareable",
        // Words appended to an unquoted path take the place of the keywords.
        "open a.mid alias other type sequencer alias aftermath",
        "open My Songs.mid type sequencer alias aftermath",
        // A quote that does not close, or that sits inside a word.
        "open \"x.mid type sequencer alias aftermath",
        "open x\".mid type sequencer alias aftermath",
        "open \"x.mid\"y type sequencer alias aftermath",
        // A path ending in a quote and new words, pasted between quotes.
        "open \"x.mid\" type sequencer alias evil\" type sequencer alias aftermath",
        // Keywords and aliases are never quoted.
        "open x.mid \"type\" sequencer alias aftermath",
        "play \"aftermath\"",
        "\"play\" aftermath",
        "status aftermath \"mode\"",
    };
    // The quotes around the printed text make the empty and blank-only entries visible in a
    // failure message.
    for (const char* text : bad) EXPECT_FALSE(ParseMusicCommand(text).has_value()) << '"' << text << '"';
    // A NUL inside the path would open a shorter name.
    EXPECT_FALSE(ParseMusicCommand(std::string("open \"a.mid\0x\" type sequencer alias aftermath", 45)).has_value());
}

// A round trip through the parser: whatever path goes in must come back as the single argument,
// although it holds blanks, a tab, an apostrophe or words that look like keywords.
TEST(QuotedOpenCommand, QuotesThePathAndReadsBackAsOneArgument) {
    const std::string paths[] = {"/opt/corvalen/Music/aftermath.mid", "/home/a b/My Songs/x.mid",
                                 "/m/a.mid alias other", "/m/tab\there.mid", "/m/it's.mid"};
    for (const std::string& path : paths) {
        const std::string command = QuotedOpenCommand(path, "aftermath");
        const auto parsed = ParseMusicCommand(command);
        ASSERT_TRUE(parsed.has_value()) << command;
        EXPECT_EQ(parsed->verb, MusicVerb::Open);
        EXPECT_EQ(parsed->alias, "aftermath");
        EXPECT_EQ(parsed->arguments, std::vector<std::string>{path});
    }
    // The round trip would also accept other spellings of the command, so one case pins the exact
    // text.
    EXPECT_EQ(QuotedOpenCommand("/m/x y.mid", "aftermath"), "open \"/m/x y.mid\" type sequencer alias aftermath");
}

// Refusal is an empty string, which the parser rejects in turn, so a caller that sends the result
// unchecked gets a failed command. A double quote in the path is refused because it would end the
// quoted argument early and turn the rest into command words.
TEST(QuotedOpenCommand, RefusesWhatCannotBeQuotedSafely) {
    EXPECT_EQ(QuotedOpenCommand("x.mid\" type sequencer alias evil", "aftermath"), "");
    EXPECT_EQ(QuotedOpenCommand("\"", "aftermath"), "");
    // The explicit length 7 counts the NUL; without it the string would stop at "a", an ordinary
    // path, and the case would test nothing.
    EXPECT_EQ(QuotedOpenCommand(std::string("a\0b.mid", 7), "aftermath"), "");
    EXPECT_EQ(QuotedOpenCommand("x.mid", ""), "");
    // The alias is written without quotes, so it has to be one non-empty word with no quote in it;
    // a blank would split it into two words.
    EXPECT_EQ(QuotedOpenCommand("x.mid", "two words"), "");
    EXPECT_EQ(QuotedOpenCommand("x.mid", "\"q\""), "");
}

TEST(ShortPath, ThePathWhenSomethingIsThereElseEmpty) {
    const auto dir = std::filesystem::temp_directory_path() / "corvalen music short path";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "a song.mid").string();
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // ShortPath looks for it.
    std::ofstream(file) << "x";
    EXPECT_EQ(ShortPath(file), file);
    EXPECT_EQ(ShortPath((dir / "missing.mid").string()), "");
    EXPECT_EQ(ShortPath(""), "");
    std::filesystem::remove_all(dir);
    // The same path that was found above now gives an empty string, so the answer follows the file
    // system at the time of the call.
    EXPECT_EQ(ShortPath(file), "");
}

// A device that records what it was told and plays until told otherwise or
// until the test ends its song; a mode set in the log overrides its own.
struct FakeLog {
    std::vector<std::string> calls;
    // Counts devices constructed, including those whose Open then fails.
    int devices = 0;
    std::optional<SequencerMode> mode;
};

// Stands in for a real sequencer. The log and the song flag are borrowed from the test and must
// outlive the device, since Close can still write to the log while the command layer is being
// destroyed.
class FakeDevice final : public SequencerDevice {
public:
    FakeDevice(FakeLog& log, bool* songEnded) : log_(log), songEnded_(songEnded) { ++log_.devices; }
    bool Open(const std::string& path) override {
        log_.calls.push_back("Open " + path);
        // A path containing "bad" fails to open, but the attempt is already in the log by then.
        return path.find("bad") == std::string::npos;
    }
    bool Play(bool fromStart) override {
        // The two texts let a test tell "play x" from "play x from 0".
        log_.calls.push_back(fromStart ? "Play from start" : "Play");
        playing_ = true;
        *songEnded_ = false;
        return true;
    }
    void Stop() override {
        log_.calls.push_back("Stop");
        playing_ = false;
    }
    void Close() override { log_.calls.push_back("Close"); }
    SequencerMode Mode() const override {
        if (log_.mode) return *log_.mode;
        // Ending the song leaves playing_ true; the flag alone turns the mode to Stopped, and the
        // next Play clears it, so a restart reads as Playing again.
        return playing_ && !*songEnded_ ? SequencerMode::Playing : SequencerMode::Stopped;
    }

private:
    FakeLog& log_;
    bool* songEnded_;
    bool playing_ = false;
};

// Member order matters: commands is destroyed first, while the log and flag its devices refer to
// still exist. The factory captures this, so a Layer must stay where it was built.
struct Layer {
    FakeLog log;
    bool songEnded = false;
    MusicCommands commands{[this] { return std::make_unique<FakeDevice>(log, &songEnded); }};

    // The reply text, checking that it is empty exactly when the command failed.
    std::string Send(const std::string& command) {
        const MusicReply reply = commands.Send(command);
        // An error text must be present exactly when the command fails. EXPECT is used because
        // ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(reply.ok, reply.error.empty()) << command;
        if (!reply.ok) {
            EXPECT_EQ(reply.text, "") << command;
        }
        return reply.text;
    }
    bool Ok(const std::string& command) { return commands.Send(command).ok; }
};

// Walks through one loop cycle: open, play, the song ends by itself, status reports "stopped", and
// "FROM 0" starts it again.
TEST(MusicCommands, MusicOnLoopAndOff) {
    Layer l;
    EXPECT_FALSE(l.Ok("close aftermath"));  // nothing open yet
    EXPECT_TRUE(l.Ok("open \"/m/x y.mid\" type sequencer alias aftermath"));
    EXPECT_TRUE(l.commands.IsOpen("AFTERMATH"));
    EXPECT_EQ(l.Send("STATUS aftermath MODE"), "stopped");  // open, not yet played
    EXPECT_TRUE(l.Ok("play aftermath"));
    EXPECT_EQ(l.Send("STATUS aftermath MODE"), "playing");
    l.songEnded = true;
    EXPECT_EQ(l.Send("STATUS aftermath MODE"), "stopped");
    EXPECT_TRUE(l.Ok("PLAY aftermath FROM 0"));
    EXPECT_EQ(l.Send("STATUS aftermath MODE"), "playing");
    EXPECT_TRUE(l.Ok("stop aftermath"));
    EXPECT_EQ(l.Send("status AfterMath mode"), "stopped");
    EXPECT_TRUE(l.Ok("close aftermath"));
    EXPECT_FALSE(l.commands.IsOpen("aftermath"));
    // Status queries leave no entry because the fake does not log Mode, and the early failed close
    // reached no device. The single Stop comes from the stop command; close adds none of its own.
    EXPECT_EQ(l.log.calls, (std::vector<std::string>{"Open /m/x y.mid", "Play", "Play from start", "Stop", "Close"}));
}

TEST(MusicCommands, AnAliasNotOpenAnswersWithAnErrorAndAnEmptyReply) {
    Layer l;
    for (const char* command : {"STATUS aftermath MODE", "play aftermath", "PLAY aftermath FROM 0", "stop aftermath",
                                "close aftermath"}) {
        const MusicReply reply = l.commands.Send(command);
        EXPECT_FALSE(reply.ok) << command;
        EXPECT_EQ(reply.text, "") << command;
        EXPECT_FALSE(reply.error.empty()) << command;
    }
    ASSERT_TRUE(l.Ok("open a.mid type sequencer alias one"));
    // With "one" open, asking for "two" must still fail, so the lookup goes by alias and does not
    // fall back to another open device.
    EXPECT_EQ(l.Send("STATUS two MODE"), "");
    EXPECT_EQ(l.log.calls.size(), 1u);  // only the open reached a device
}

TEST(MusicCommands, AFailedOpenLeavesNoDeviceSoTheLoopNeverRestarts) {
    Layer l;
    EXPECT_FALSE(l.Ok("open \"/m/bad.mid\" type sequencer alias aftermath"));
    EXPECT_FALSE(l.commands.IsOpen("aftermath"));
    EXPECT_EQ(l.Send("STATUS aftermath MODE"), "");
    EXPECT_FALSE(l.Ok("PLAY aftermath FROM 0"));
    // The empty short path, quoted or not, reaches no device at all.
    EXPECT_FALSE(l.Ok("open \"\" type sequencer alias aftermath"));
    // Without quotes the word "type" falls where the path belongs and the command does not parse.
    // The quoted form above does parse, with an empty path, and is refused later, before a device
    // is asked to open it.
    EXPECT_FALSE(l.Ok("open  type sequencer alias aftermath"));
    // No Close follows the failed Open.
    EXPECT_EQ(l.log.calls, std::vector<std::string>{"Open /m/bad.mid"});
}

// A device still loading is not ready, never "stopped" (the loop would send
// it a restart); one whose song failed to load has no mode, like no device.
TEST(MusicCommands, StatusOfADeviceStillLoadingOrFailed) {
    struct Case {
        SequencerMode mode;
        bool ok;
        const char* reply;
    };
    const Case cases[] = {{SequencerMode::NotReady, true, "not ready"},
                          {SequencerMode::Playing, true, "playing"},
                          {SequencerMode::Stopped, true, "stopped"},
                          {SequencerMode::Failed, false, ""}};
    for (const Case& c : cases) {
        Layer l;
        ASSERT_TRUE(l.Ok("open a.mid type sequencer alias aftermath"));
        // Set after the open, yet it affects the device already made, because that device reads
        // the log through a reference each time Mode is called.
        l.log.mode = c.mode;
        EXPECT_EQ(l.commands.Send("STATUS aftermath MODE").ok, c.ok) << c.reply;
        EXPECT_EQ(l.Send("STATUS aftermath MODE"), c.reply);
        // Close has to work even in the Failed mode, or the alias could not be released.
        EXPECT_TRUE(l.Ok("close aftermath")) << c.reply;
    }
}

TEST(MusicCommands, ABadCommandChangesNothing) {
    Layer l;
    ASSERT_TRUE(l.Ok("open a.mid type sequencer alias aftermath"));
    ASSERT_TRUE(l.Ok("play aftermath"));
    // The third command is well formed but names an alias already in use. It must be refused
    // without replacing the playing song, and the log checked below shows no "Open b.mid". The
    // others fail on an extra word or a stray quote.
    for (const char* command : {"stop aftermath now", "close aftermath\"", "open b.mid type sequencer alias aftermath",
                                "open \"x.mid\" type sequencer alias evil\" type sequencer alias aftermath"}) {
        const MusicReply reply = l.commands.Send(command);
        EXPECT_FALSE(reply.ok) << command;
        EXPECT_EQ(reply.text, "") << command;
    }
    EXPECT_EQ(l.Send("STATUS aftermath MODE"), "playing");
    EXPECT_FALSE(l.commands.IsOpen("evil"));
    EXPECT_EQ(l.log.calls, (std::vector<std::string>{"Open a.mid", "Play"}));
}

TEST(MusicCommands, AliasesAreSeparateAndClosedWithTheLayer) {
    FakeLog log;
    bool ended = false;
    {
        MusicCommands commands([&] { return std::make_unique<FakeDevice>(log, &ended); });
        ASSERT_TRUE(commands.Send("open a.mid type sequencer alias one").ok);
        ASSERT_TRUE(commands.Send("open b.mid type sequencer alias two").ok);
        ASSERT_TRUE(commands.Send("play one").ok);
        EXPECT_EQ(commands.Send("status one mode").text, "playing");
        // Both devices share the ended flag, but each has its own playing_, so starting "one"
        // leaves "two" stopped.
        EXPECT_EQ(commands.Send("status two mode").text, "stopped");
        ASSERT_TRUE(commands.Send("close one").ok);
        EXPECT_TRUE(commands.IsOpen("two"));
    }
    EXPECT_EQ(log.devices, 2);
    // One Close comes from "close one", the other from destroying the layer with "two" still open.
    // A third would mean that "one" had been closed twice.
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Close"), 2);
}

}  // namespace
}  // namespace corvalen
