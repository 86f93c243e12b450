// The deal search against an independent solver's verdicts (the files in
// tests/data/oracles): the same verdict for every deal the solver decided
// within ten seconds, and every winning line replayed through real clicks on a
// fresh game wins with one announcement.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace corvalen {
namespace {

namespace games = testing::games;

struct OracleDeal {
    bool winnable = false;
    double solverMs = 0;
    std::vector<int> order;
    int line = 0;
};

std::vector<OracleDeal> ReadOracle(const std::string& file) {
    std::ifstream in(std::string(CORVALEN_ORACLE_DIR) + "/" + file);
    std::vector<OracleDeal> deals;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        OracleDeal d;
        std::string verdict;
        fields >> verdict >> d.solverMs;
        d.winnable = verdict == "winnable";
        for (int card; fields >> card;) d.order.push_back(card);
        d.line = number;
        deals.push_back(d);
    }
    return deals;
}

struct Slice {
    const char* file;
    int game;
    int part;  // deals part, part + kParts, part + 2 kParts, ...
};
constexpr int kParts = 6;
constexpr double kSolverMsAtMost = 10000;  // deals the solver took longer on are left out

void PrintTo(const Slice& s, std::ostream* os) { *os << s.file << " part " << s.part; }

class OracleTest : public ::testing::TestWithParam<Slice> {};

TEST_P(OracleTest, SearchAgreesAndItsLinesWinThroughClicks) {
    const Slice slice = GetParam();
    const std::vector<OracleDeal> deals = ReadOracle(slice.file);
    ASSERT_EQ(deals.size(), 300u) << "cannot read " << slice.file;
    int checked = 0, left = 0;
    for (std::size_t i = static_cast<std::size_t>(slice.part); i < deals.size(); i += kParts) {
        const OracleDeal& d = deals[i];
        ASSERT_EQ(d.order.size(), 52u) << "line " << d.line;
        if (d.solverMs > kSolverMsAtMost) {
            ++left;
            continue;
        }
        ++checked;
        testing::Harness h;
        Game& g = h.Open(slice.game);
        h.Lay(d.order);
        const SearchResult r = g.Search(SearchLimits{50'000'000});
        ASSERT_NE(r.verdict, Verdict::Undecided) << "line " << d.line << ": out of budget";
        EXPECT_EQ(r.verdict == Verdict::Winnable, d.winnable) << "line " << d.line;
        if (r.verdict != Verdict::Winnable) continue;

        // The line, clicked as a player clicks it, on a game opened afresh.
        testing::Harness fresh;
        fresh.Open(slice.game);
        fresh.Lay(d.order);
        for (std::size_t k = 0; k < r.line.size(); ++k) {
            ASSERT_EQ(fresh.services.winDialogs, 0) << "line " << d.line << ": won before move " << k;
            ASSERT_TRUE(fresh.PerformAsPlayer(r.line[k])) << "line " << d.line << ": move " << k << " cannot be made";
        }
        EXPECT_EQ(fresh.services.winDialogs, 1) << "line " << d.line;
        EXPECT_TRUE(fresh.start.deal.GameWon) << "line " << d.line;
    }
    EXPECT_GT(checked, 0);
    if (left > 0) std::cout << "  " << left << " deals left out: the solver took over ten seconds on them\n";
}

std::vector<Slice> Slices() {
    std::vector<Slice> slices;
    for (const auto& [file, game] : {std::pair{"golf.tsv", games::kGolf}, std::pair{"easy-golf.tsv", games::kEasyGolf},
                                     std::pair{"black-hole.tsv", games::kBlackHole}})
        for (int part = 0; part < kParts; ++part) slices.push_back({file, game, part});
    return slices;
}

INSTANTIATE_TEST_SUITE_P(Deals, OracleTest, ::testing::ValuesIn(Slices()), [](const auto& p) {
    std::string name = p.param.file;
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (c == '-') c = '_';
    return name + "_" + std::to_string(p.param.part);
});

}  // namespace
}  // namespace corvalen
