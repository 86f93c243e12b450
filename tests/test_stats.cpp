// The Stats dialog's rules: the boxes, the truncating average, Zero Stats, OK
// and Cancel, and how a confirmed Zero Stats reaches the store.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "StatsModel.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

using testing::Harness;

using testing::games::kGolf;
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

void SetStatistics(Start& s, std::int32_t games, std::int32_t wins, std::int32_t points, std::int16_t high) {
    s.TotalGames = games;
    s.TotalWins = wins;
    s.TotalPoints = points;
    s.HighScore = high;
}

struct Statistics {
    std::int32_t games, wins, points;
    std::int16_t high;
    friend bool operator==(const Statistics&, const Statistics&) = default;
};
Statistics Globals(const Start& s) { return {s.TotalGames, s.TotalWins, s.TotalPoints, s.HighScore}; }

struct AverageCase {
    std::int32_t points;
    std::int32_t games;
    const char* shown;  // Text4
};

TEST(StatsModel, AverageTruncatesTowardZeroAndSaturatesTo16Bits) {
    const AverageCase cases[] = {
        {7, 2, " 3"},
        {-7, 2, "-3"},
        {2, 3, " 0"},    // not rounded up
        {-1, 3, " 0"},   // toward zero, not down
        {-5, 3, "-1"},
        {90, 3, " 30"},
        {50, 0, " 0"},   // no games
        {-50, 0, " 0"},
        {65534, 2, " 32767"},
        {65536, 2, " 32767"},   // 32768 does not fit
        {-65536, 2, "-32768"},
        {-65538, 2, "-32768"},
        {kMax32, 1, " 32767"},
        {kMin32, 1, "-32768"},
        {kMin32, -1, " 32767"},  // a hand-edited store; no overflow
    };
    Harness h;
    for (const AverageCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points over " + std::to_string(c.games) + " games");
        SetStatistics(h.start, c.games, 0, c.points, 0);
        EXPECT_EQ(StatsModel(h.start).BoxTexts()[3], c.shown);
    }
}

TEST(StatsModel, BoxesShowGamesWinsAndHighScoreInSignedDecimalForm) {
    Harness h;
    SetStatistics(h.start, 12, 5, 40, -3);
    EXPECT_EQ(StatsModel(h.start).BoxTexts(), (std::array<std::string, 4>{" 12", " 5", "-3", " 3"}));
    SetStatistics(h.start, kMax32, 0, 0, std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(StatsModel(h.start).BoxTexts(), (std::array<std::string, 4>{" 2147483647", " 0", "-32768", " 0"}));
}

TEST(StatsModel, ZeroStatsShowsZerosButOnlyOkWritesThemBack) {
    Harness h;
    SetStatistics(h.start, 9, 4, 150, 40);
    const std::size_t storeSize = h.services.store.Size();

    // Zero Stats, then Cancel: the dialog goes without writing anything back.
    {
        StatsModel cancelled(h.start);
        cancelled.ZeroStats();
        EXPECT_EQ(cancelled.BoxTexts(), (std::array<std::string, 4>{" 0", " 0", " 0", " 0"}));
    }
    EXPECT_EQ(Globals(h.start), (Statistics{9, 4, 150, 40}));

    // Zero Stats, then OK: the globals are zeroed; the store waits for the next save.
    StatsModel confirmed(h.start);
    confirmed.ZeroStats();
    EXPECT_EQ(Globals(h.start), (Statistics{9, 4, 150, 40}));
    confirmed.WriteBack(h.start);
    EXPECT_EQ(Globals(h.start), (Statistics{0, 0, 0, 0}));
    EXPECT_EQ(h.services.store.Size(), storeSize);
}

TEST(StatsModel, OkWithoutZeroStatsWritesBackTheValuesUnchanged) {
    // An average that saturates must not leak into the points written back.
    const Statistics cases[] = {{9, 4, 150, 40}, {2, 0, 100000, -7}, {1, 1, kMin32, 0}, {kMax32, kMax32, kMax32, 32767}};
    Harness h;
    for (const Statistics& c : cases) {
        SCOPED_TRACE(std::to_string(c.games) + " games, " + std::to_string(c.points) + " points");
        SetStatistics(h.start, c.games, c.wins, c.points, c.high);
        const StatsModel model(h.start);
        SetStatistics(h.start, 0, 0, 0, 0);  // so that a write-back that does nothing shows
        model.WriteBack(h.start);
        EXPECT_EQ(Globals(h.start), c);
    }
}

// A Zero Stats confirmed with OK reaches the store with the next deal, which
// counts the deal that was on the table into the zeroed statistics.
TEST(StatsModel, ZeroStatsOkThenDealStoresOnlyTheAbandonedDeal) {
    struct Case {
        bool won;
        std::int16_t score;
        const char* wins;
    };
    for (const Case c : {Case{false, 17, "0"}, Case{true, 52, "1"}}) {
        SCOPED_TRACE(c.won ? "won deal" : "abandoned deal");
        Harness h;
        h.services.store.Write("Golf", "Total Games", "9");
        h.services.store.Write("Golf", "Total Wins", "4");
        h.services.store.Write("Golf", "Total Points", "150");
        h.services.store.Write("Golf", "High Score", "60");
        h.Open(kGolf);
        ASSERT_EQ(Globals(h.start), (Statistics{9, 4, 150, 60}));
        h.start.deal.Score = c.score;
        h.start.deal.GameWon = c.won;

        StatsModel model(h.start);
        model.ZeroStats();
        model.WriteBack(h.start);
        EXPECT_EQ(h.services.store.Read("Golf", "Total Games", ""), "9");  // not saved by OK
        h.start.RunCommand(Command::GameDeal);

        auto stored = [&](const char* key) { return h.services.store.Read("Golf", key, "missing"); };
        EXPECT_EQ(stored("Total Games"), "1");
        EXPECT_EQ(stored("Total Wins"), c.wins);
        EXPECT_EQ(stored("Total Points"), std::to_string(c.score));
        EXPECT_EQ(stored("High Score"), std::to_string(c.score));
    }
}

}  // namespace
}  // namespace corvalen
