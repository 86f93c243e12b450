// The Stats dialog without its window: a working copy of the current game's
// statistics, shown in four boxes, that OK writes back to the globals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvalen {

class Start;

// TotalPoints integer-divided by TotalGames, truncated toward zero, as a 16-bit
// value (saturated, for a hand-edited store); 0 when there are no games.
std::int16_t AverageScore(std::int32_t points, std::int32_t games);

class StatsModel {
public:
    // On load: copies the statistics of the current game.
    explicit StatsModel(const Start& start);

    // Zero Stats: the working copy only; the globals are not touched.
    void ZeroStats();
    // OK: the working copy becomes TotalGames, TotalWins, TotalPoints, HighScore.
    // The store is written by the next save of statistics, which after Zero
    // Stats writes them as they are (StatsZeroed).
    void WriteBack(Start& start) const;

    // Text1..Text4 (games, wins, high score, average) in the signed decimal form.
    std::array<std::string, 4> BoxTexts() const;

    std::int32_t Games() const { return games_; }
    std::int32_t Wins() const { return wins_; }
    std::int32_t Points() const { return points_; }
    std::int16_t HighScore() const { return highScore_; }
    std::int16_t Average() const { return average_; }

private:
    std::int32_t games_ = 0, wins_ = 0, points_ = 0;
    std::int16_t highScore_ = 0, average_ = 0;
    bool zeroed_ = false;
};

}  // namespace corvalen
