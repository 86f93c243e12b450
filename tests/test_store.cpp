/*
 * Checks how stored text becomes numbers and back, and how the Load and Save methods of h.start
 * build on that. Conversion takes the leading number, rounds it and clamps it to 16 or 32 bits;
 * options such as the deck, colour and game then get a range check of their own, with a default
 * when it fails. Statistics are kept as converted, even when negative. They use the section named
 * by StatsSection, which must be set before they are loaded or saved, while the options share
 * "Defaults".
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "SettingsStore.h"
#include "StatsModel.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text without a leading number
// gives 0. Each text is read at both widths because clamping depends on the width: 40000 becomes
// 32767 in 16 bits but is kept in 32.
TEST(StoreConversions, LeadingNumberRoundedHalfToEvenIntoTheWidth) {
    struct Case {
        const char* text;
        int int16;
        long long int32;
    };
    const Case cases[] = {
        {" 12abc", 12, 12},
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"-2.5", -2, -2},
        {"-3.5", -4, -4},
        {"0.5", 0, 0},
        {"1.5000001", 2, 2},
        {"x", 0, 0},
        {"", 0, 0},
        {"   ", 0, 0},
        {"-", 0, 0},
        {".", 0, 0},
        {"\t7", 7, 7},
        {"+5", 5, 5},
        {".75", 1, 1},
        {"1e3", 1000, 1000},
        {"1e", 1, 1},          // an exponent without digits ends the number
        {"2E-1", 0, 0},
        {"0x10", 0, 0},        // reading stops at the x
        {"12 34", 12, 12},
        {"8404992", 32767, 8404992},
        {"40000", 32767, 40000},
        {"-40000", -32768, -40000},
        {"99999999999", 32767, std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", -32768, std::numeric_limits<std::int32_t>::min()},
        {"1e400", 32767, std::numeric_limits<std::int32_t>::max()},
        {"-1e400", -32768, std::numeric_limits<std::int32_t>::min()},
        {"1e-400", 0, 0},
        // Below the smallest double: 0, not taken for an overflow.
        {"0.", 0, 0},
        {"-0.000001e-400", 0, 0},
        {"123.5e-500", 0, 0},
        {"0.5e400", 32767, std::numeric_limits<std::int32_t>::max()},
    };
    const std::string zeros(400, '0');
    // This is 1e-401 and the next is 1e400, both outside the range of a double. Range can
    // therefore be judged only after digits and exponent are combined: 1e-401 with e401 is exactly
    // 1, and 1e400 with e-800 is 1e-400, which reads as 0.
    const std::string tiny = "0." + zeros + "1";
    const std::string huge = "1" + zeros;
    // These texts are put together at run time, so the struct owns them as strings instead of
    // pointing at literals.
    struct Built {
        std::string text;
        int int16;
        long long int32;
    };
    const Built built[] = {
        {tiny, 0, 0},
        {"-" + tiny, 0, 0},
        {tiny + "e401", 1, 1},  // back in range
        {tiny + "e9999999999999999999999", 32767, std::numeric_limits<std::int32_t>::max()},
        {huge, 32767, std::numeric_limits<std::int32_t>::max()},
        {"-" + huge, -32768, std::numeric_limits<std::int32_t>::min()},
        {huge + "e-800", 0, 0},  // 1e-400
    };
    for (const Built& c : built) {
        // The quotes in the failure message make leading blanks and empty texts visible.
        EXPECT_EQ(ReadInt16(c.text), c.int16) << '"' << c.text << '"';
        EXPECT_EQ(ReadInt32(c.text), c.int32) << '"' << c.text << '"';
    }
    for (const Case& c : cases) {
        EXPECT_EQ(ReadInt16(c.text), c.int16) << '"' << c.text << '"';
        EXPECT_EQ(ReadInt32(c.text), c.int32) << '"' << c.text << '"';
    }
}

// A non-negative number gets no leading blank here, unlike in the Stats dialog, where 12 is shown
// as " 12".
TEST(StoreConversions, WritesPlainDecimal) {
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(36), "36");
    EXPECT_EQ(NumberText(-7), "-7");
}

// The sum is clamped at both ends, and operands of opposite sign add normally: 5 + -7 = -2.
TEST(StoreConversions, SaturatingAddition) {
    const auto max = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(AddSaturated(max, 1), max);
    EXPECT_EQ(AddSaturated(5, -7), -2);
    EXPECT_EQ(AddSaturated(std::numeric_limits<std::int32_t>::min(), -1), std::numeric_limits<std::int32_t>::min());
}

TEST(StoreOptions, WebAddressesAreHttpOrHttpsWithAHost) {
    const std::pair<const char*, bool> cases[] = {
        {"https://www.tamberlyn.com/", true}, {"HTTP://Example.com", true}, {"http://h:8080/p?q=1#x", true},
        {"https://", false},                  {"https:///path", false},   {"ftp://example.com", false},
        {"file:///etc/passwd", false},        {"mailto:a@b.c", false},    {"https://a b", false},
        {"https://a\nb", false},             {"https://a\tb", false},    {" https://a", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(IsWebAddress(url), ok) << url;
}

TEST(StoreOptions, EmptyStoreGivesTheDefaultsAndReadingWritesNothing) {
    testing::Harness h;
    h.start.LoadSong();
    h.start.LoadDeck();
    h.start.LoadBackground();
    h.start.LoadGame();
    // LoadStatistics reads the section named here, so the name has to be set first.
    h.start.StatsSection = "Golf";
    h.start.LoadStatistics();
    EXPECT_EQ(h.start.SongPath, "/opt/corvalen/Music/aftermath.mid");
    EXPECT_EQ(h.start.DeckBackIndex, 13);
    EXPECT_EQ(h.start.BackColor, 8404992);
    EXPECT_EQ(h.start.FadeBackground, 1);
    EXPECT_EQ(h.start.GameIndex, 0);
    EXPECT_EQ(h.start.TotalGames, 0);
    EXPECT_EQ(h.start.TotalWins, 0);
    EXPECT_EQ(h.start.TotalPoints, 0);
    EXPECT_EQ(h.start.HighScore, 0);
    // Defaults stay in memory: loading must not write them back, or an untouched store would fill
    // up.
    EXPECT_EQ(h.services.store.Size(), 0u);
}

TEST(StoreOptions, HandEditedNonsenseFallsBackWithoutSpreading) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Each bad value is read on its own; the good values beside it stay.
    const Case cases[] = {
        {"Deck", "18"},        {"Deck", "-1"},          {"Deck", "banana"},
        {"BackColor", "-1"},   {"BackColor", "16777216"}, {"BackColor", "1e20"},
        {"Game", "25"},        {"Game", "-3"},          {"Game", "999999"},
    };
    for (const Case& c : cases) {
        testing::Harness h;
        h.services.store.Write("Defaults", "Deck", "4");
        h.services.store.Write("Defaults", "BackColor", "255");
        h.services.store.Write("Defaults", "Game", "11");
        // Overwrites one of the three good values just written, so the other two show whether a
        // bad value affects its neighbours.
        h.services.store.Write("Defaults", c.key, c.value);
        h.start.LoadDeck();
        h.start.LoadBackground();
        h.start.LoadGame();
        const std::string key = c.key;
        // "banana" reads as 0, which is a valid deck, so it gives 0 and not the default. 18 and -1
        // are numbers outside the range and fall back to 13.
        EXPECT_EQ(h.start.DeckBackIndex, key == "Deck" ? (std::string(c.value) == "banana" ? 0 : 13) : 4)
            << c.key << "=" << c.value;
        // 16777216 is 2 to the 24th, one more than 24 bits can hold. 1e20 is first clamped to the
        // 32-bit maximum, which is still too large.
        EXPECT_EQ(h.start.BackColor, key == "BackColor" ? 8404992 : 255) << c.key << "=" << c.value;
        // The catalogue has 25 rows, so 25 is the first index past its end.
        EXPECT_EQ(h.start.GameIndex, key == "Game" ? 0 : 11) << c.key << "=" << c.value;
    }
}

// The text is rounded before it is tested, so 0.4 becomes 0 and means off. Other values collapse
// to 1. Text that is not a number reads as 0, so "zz" switches the fade off although a missing key
// leaves it on.
TEST(StoreOptions, FadeIsOnForAnyNonZeroValue) {
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1}, {"5", 1}, {"-1", 1}, {"0.4", 0}, {"zz", 0}};
    for (const auto& [text, expected] : cases) {
        testing::Harness h;
        h.services.store.Write("Defaults", "Fade", text);
        h.start.LoadBackground();
        EXPECT_EQ(h.start.FadeBackground, expected) << text;
    }
}

TEST(StoreStatistics, RoundTripAndOutOfRangeValues) {
    testing::Harness h;
    h.start.StatsSection = "Double Auld Lang Syne";
    h.start.TotalGames = 12;
    h.start.TotalWins = 3;
    h.start.TotalPoints = -40;
    h.start.HighScore = 104;
    h.start.SaveStatistics();
    EXPECT_EQ(h.services.store.Read("Double Auld Lang Syne", "Total Points", "?"), "-40");
    // Clearing the fields first makes sure the values checked below come from the store and are
    // not left over.
    h.start.TotalGames = h.start.TotalWins = h.start.TotalPoints = h.start.HighScore = 0;
    h.start.LoadStatistics();
    EXPECT_EQ(h.start.TotalGames, 12);
    EXPECT_EQ(h.start.TotalWins, 3);
    EXPECT_EQ(h.start.TotalPoints, -40);
    EXPECT_EQ(h.start.HighScore, 104);

    // Values outside a key's width saturate; negative counts read as themselves.
    h.services.store.Write("Double Auld Lang Syne", "Total Games", "-5");
    h.services.store.Write("Double Auld Lang Syne", "Total Wins", "1e12");
    h.services.store.Write("Double Auld Lang Syne", "High Score", "70000");
    h.start.LoadStatistics();
    EXPECT_EQ(h.start.TotalGames, -5);
    EXPECT_EQ(h.start.TotalWins, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(h.start.HighScore, 32767);
    // Total Points was not rewritten, so it still holds the -40 saved earlier, beside neighbours
    // that were clamped.
    EXPECT_EQ(h.start.TotalPoints, -40);
}

TEST(StoreStatistics, NegativeCountsReadAsThemselvesAndAreCountedOn) {
    testing::Harness h;
    h.services.store.Write("Golf", "Total Games", "-5");
    h.services.store.Write("Golf", "Total Wins", "-2.5");  // half to even
    h.services.store.Write("Golf", "Total Points", "-40");
    h.services.store.Write("Golf", "High Score", "-70000");
    h.Open(testing::games::kGolf);
    EXPECT_EQ(h.start.TotalGames, -5);
    EXPECT_EQ(h.start.TotalWins, -2);
    EXPECT_EQ(h.start.HighScore, -32768);
    // The average is -40 / -5 = 8. The blank before the 8 takes the place of a minus sign.
    EXPECT_EQ(StatsModel(h.start).BoxTexts(), (std::array<std::string, 4>{"-5", "-2", "-32768", " 8"}));
    h.start.deal.Score = 3;
    h.start.deal.GameWon = true;
    h.start.RunCommand(Command::GameDeal);
    // One won deal of 3 points is counted onto the negative values: -5 + 1 = -4 games, -2 + 1 = -1
    // wins and -40 + 3 = -37 points. The high score becomes 3, since that beats -32768.
    EXPECT_EQ(h.services.store.Read("Golf", "Total Games", ""), "-4");
    EXPECT_EQ(h.services.store.Read("Golf", "Total Wins", ""), "-1");
    EXPECT_EQ(h.services.store.Read("Golf", "Total Points", ""), "-37");
    EXPECT_EQ(h.services.store.Read("Golf", "High Score", ""), "3");
}

// Each save writes all its keys in one save of the store (one rewrite of the file).
TEST(StoreSaves, EachSaveIsOneSaveOfAllItsKeys) {
    testing::Harness h;
    h.start.StatsSection = "Golf";
    h.start.SaveStatistics();
    h.start.SaveDeck();
    h.start.SaveBackground();
    h.start.SaveSong();
    h.start.SaveGame();
    // The log has one entry for each save, with the section and then its keys in writing order.
    // Splitting a save in two would add an entry, and reordering its keys would change one, so
    // either fails here.
    EXPECT_EQ(h.services.store.Saves(), (std::vector<std::string>{
                                            "Golf: Total Games, Total Wins, Total Points, High Score",
                                            "Defaults: Deck",
                                            "Defaults: BackColor, Fade",
                                            "Defaults: Song",
                                            "Defaults: Game",
                                        }));
}

}  // namespace
}  // namespace corvalen
