/*
 * Keeps the dialog's figures apart from the globals: construction copies them and works out the
 * average, and only WriteBack changes the globals. The average is derived, so it is shown but not
 * written back.
 */
#include "StatsModel.h"

#include <algorithm>
#include <limits>

#include "Format.h"
#include "Start.h"

namespace corvalen {

std::int16_t AverageScore(std::int32_t points, std::int32_t games) {
    if (games == 0) return 0;
    // In 64 bits so that INT32_MIN / -1 cannot overflow; C++ division truncates toward zero.
    const std::int64_t average = std::int64_t{points} / games;
    // 100000 points in 2 games average 50000, which becomes 32767 here; a bare cast would wrap to
    // -15536.
    constexpr std::int64_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(average, lo, hi));
}

StatsModel::StatsModel(const Start& start)
    : games_(start.TotalGames),
      wins_(start.TotalWins),
      points_(start.TotalPoints),
      highScore_(start.HighScore),
      average_(AverageScore(start.TotalPoints, start.TotalGames)) {}

void StatsModel::ZeroStats() {
    games_ = wins_ = points_ = 0;
    highScore_ = average_ = 0;
    zeroed_ = true;
}

void StatsModel::WriteBack(Start& start) const {
    start.TotalGames = games_;
    start.TotalWins = wins_;
    start.TotalPoints = points_;
    start.HighScore = highScore_;
    // Set but not cleared here, so a flag still waiting for the next save survives a later OK
    // without zeroing.
    if (zeroed_) start.StatsZeroed = true;
}

std::array<std::string, 4> StatsModel::BoxTexts() const {
    return {SignedDecimal(games_), SignedDecimal(wins_), SignedDecimal(highScore_), SignedDecimal(average_)};
}

}  // namespace corvalen
