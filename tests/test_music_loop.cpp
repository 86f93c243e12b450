// Music On/Off, Select Music and the 500 ms loop, on the recording platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Harness.h"

namespace corvalen {
namespace {

using testing::Harness;

// A song file that exists, so its path is its own short path.
std::string MakeSong(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / name;
    // The stream is a temporary, so the file is written and closed before the path is returned.
    std::ofstream(path) << "MThd";
    return path.string();
}

// Takes the commands and empties the record, so each call returns just what was sent since the
// last one. Tests also call it for the clearing alone, to drop the commands of their setup.
std::vector<std::string> Sent(Harness& h) {
    std::vector<std::string> out = h.services.musicCommands;
    h.services.musicCommands.clear();
    return out;
}

TEST(Music, OffAtStartThenOnAndOffWithTheCheckMark) {
    Harness h;
    const std::string song = MakeSong("corvalen test song.mid");
    // Has to come before Main: the open command expected below carries this stored song.
    h.services.store.Write("Defaults", "Song", song);
    ASSERT_TRUE(h.start.Main());
    EXPECT_FALSE(h.start.MusicOn);
    EXPECT_FALSE(h.game().MusicChecked());
    h.start.TimerTick();  // off: the loop asks nothing
    EXPECT_TRUE(Sent(h).empty());

    h.start.RunCommand(Command::OptionsMusic);
    EXPECT_TRUE(h.start.MusicOn);
    EXPECT_TRUE(h.game().MusicChecked());
    // The alias is closed before it is opened, since an alias still in use would make the open
    // fail. On the first start that close finds nothing open, and the play follows all the same.
    EXPECT_EQ(Sent(h), (std::vector<std::string>{"close aftermath",
                                                 "open \"" + song + "\" type sequencer alias aftermath",
                                                 "play aftermath"}));
    h.start.RunCommand(Command::OptionsMusic);
    EXPECT_FALSE(h.start.MusicOn);
    EXPECT_FALSE(h.game().MusicChecked());
    EXPECT_EQ(Sent(h), (std::vector<std::string>{"stop aftermath", "close aftermath"}));
}

TEST(Music, AMissingSongStillTurnsMusicOnSilently) {
    Harness h;
    h.Open(11);
    h.start.SongPath = "/no/such/song.mid";
    h.start.RunCommand(Command::OptionsMusic);
    EXPECT_TRUE(h.start.MusicOn);
    EXPECT_TRUE(h.game().MusicChecked());
    const auto sent = Sent(h);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], "open \"\" type sequencer alias aftermath");  // an empty short path
}

// The reply must be the whole word "stopped", in either case; "stop" is not enough. An empty
// reply, which is what an alias that is not open gives, must not restart anything either.
TEST(Music, LoopRestartsOnlyASongThatHasStopped) {
    struct Case {
        const char* reply;
        bool restarts;
    };
    const Case cases[] = {{"stopped", true}, {"STOPPED", true}, {"playing", false}, {"", false}, {"stop", false}};
    for (const Case& c : cases) {
        // A new harness for each case keeps the music state and leftover replies of one case out
        // of the next.
        Harness h;
        h.Open(11);
        h.start.RunCommand(Command::OptionsMusic);
        Sent(h);
        h.services.musicReplies = {c.reply};
        h.start.TimerTick();
        std::vector<std::string> expected{"STATUS aftermath MODE"};
        if (c.restarts) expected.push_back("PLAY aftermath FROM 0");
        EXPECT_EQ(Sent(h), expected) << '"' << c.reply << '"';
    }
}

TEST(Music, SelectMusicStoresTheSongAndRestartsPlayingMusic) {
    Harness h;
    h.Open(11);
    const std::string song = MakeSong("corvalen other.mid");

    // Cancelled: nothing changes.
    const std::string before = h.start.SongPath;
    h.start.RunCommand(Command::OptionsSelect);
    EXPECT_EQ(h.services.calls.back(), "ChooseMusicFile:Select Music|/opt/corvalen/Music/|Songs (*.mid)|*.mid");
    EXPECT_EQ(h.start.SongPath, before);
    // Cancelling must not store the current path as if it had been chosen.
    EXPECT_FALSE(h.services.store.Has("Defaults", "Song"));

    // Music off: only stored.
    h.services.musicFiles = {song};
    h.start.RunCommand(Command::OptionsSelect);
    EXPECT_EQ(h.start.SongPath, song);
    EXPECT_EQ(h.services.store.Read("Defaults", "Song", ""), song);
    EXPECT_TRUE(Sent(h).empty());

    // Music on: stopped and started again with the new song, still on.
    h.start.RunCommand(Command::OptionsMusic);
    Sent(h);
    h.services.musicFiles = {song};
    h.start.RunCommand(Command::OptionsSelect);
    EXPECT_TRUE(h.start.MusicOn);
    EXPECT_TRUE(h.game().MusicChecked());
    // The alias is closed twice: turning off sends stop and close, then turning on sends its usual
    // close, open and play, five commands in all.
    EXPECT_EQ(Sent(h), (std::vector<std::string>{"stop aftermath", "close aftermath", "close aftermath",
                                                 "open \"" + song + "\" type sequencer alias aftermath",
                                                 "play aftermath"}));
}

TEST(Music, APathThatCouldAddWordsOpensNothing) {
    Harness h;
    // The file must exist. A missing one has an empty short path and would send an open with empty
    // quotes, as tested above; here the open is left out altogether.
    const std::string song = MakeSong("x.mid\" type sequencer alias evil");
    h.Open(11);
    h.start.SongPath = song;
    h.start.RunCommand(Command::OptionsMusic);
    EXPECT_EQ(Sent(h), (std::vector<std::string>{"close aftermath", "play aftermath"}));
    std::filesystem::remove(song);
}

TEST(Music, PlaysOnAcrossAGameSwitchWithTheCheckMark) {
    Harness h;
    h.Open(11);
    h.start.RunCommand(Command::OptionsMusic);
    Sent(h);
    // Both indexes are set before SwitchGame, which takes no arguments: the game being left and
    // the one to show.
    h.start.PreviousGameIndex = 11;
    h.start.GameIndex = 2;
    h.start.SwitchGame();
    // game() is now the new game, so its check mark has to follow MusicOn without the menu command
    // being run again.
    EXPECT_TRUE(h.game().MusicChecked());
    EXPECT_TRUE(Sent(h).empty());  // switching does not touch the music
    h.start.AnnounceWin();
    EXPECT_TRUE(h.services.sounds.empty());  // no win sound while music plays
}

}  // namespace
}  // namespace corvalen
