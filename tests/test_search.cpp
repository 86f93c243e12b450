// The search's own parts: the walk of ranks against every order of the cards,
// the table of seen positions at its cap, and a search that must forget on a
// game whose moves go round in circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "sequence/RankWalk.h"
#include "Search.h"

namespace corvalen {
namespace {

// Whether some order of the cards goes onto a pile of rank `from`, each one
// rank from the one before (ring: ace and king adjacent; line: no wrap and
// nothing onto a king), found by trying every order.
bool AnyOrder(std::vector<int> cards, int from, rankwalk::Ranks ranks) {
    std::sort(cards.begin(), cards.end());
    do {
        int top = from;
        bool ok = true;
        for (const int c : cards) {
            const bool next = ranks == rankwalk::Ranks::Ring ? (c % 13 + 1 == top || top % 13 + 1 == c)
                                                             : (top != 13 && (c == top + 1 || c == top - 1));
            if (!next) {
                ok = false;
                break;
            }
            top = c;
        }
        if (ok) return true;
    } while (std::next_permutation(cards.begin(), cards.end()));
    return false;
}

TEST(RankWalk, PossibleExactlyWhenSomeOrderOfTheCardsGoes) {
    std::mt19937 random(7);
    int possible = 0, impossible = 0;
    for (const auto ranks : {rankwalk::Ranks::Ring, rankwalk::Ranks::Line}) {
        for (int trial = 0; trial < 3000; ++trial) {
            const int n = 1 + static_cast<int>(random() % 7);
            // Ranks from a narrow band, so that walks often exist.
            const int low = 1 + static_cast<int>(random() % 13), width = 2 + static_cast<int>(random() % 5);
            std::vector<int> cards;
            rankwalk::Counts left{};
            for (int i = 0; i < n; ++i) {
                const int rank = (low - 1 + static_cast<int>(random() % static_cast<unsigned>(width))) % 13 + 1;
                cards.push_back(rank);
                ++left[static_cast<std::size_t>(rank - 1)];
            }
            const int from = (low + 11 + static_cast<int>(random() % 3)) % 13 + 1;
            const bool expected = AnyOrder(cards, from, ranks);
            ASSERT_EQ(rankwalk::Possible(left, from, ranks), expected)
                << (ranks == rankwalk::Ranks::Ring ? "ring" : "line") << ", from " << from << ", trial " << trial;
            (expected ? possible : impossible) += 1;
        }
    }
    EXPECT_GT(possible, 500);  // both answers are met often
    EXPECT_GT(impossible, 500);
}

TEST(SeenSet, SaysSeenUntilItsCapThenForgets) {
    search::SeenSet set(std::size_t{1} << 16);  // 64 KiB: 1024 buckets of four
    for (std::uint64_t k = 1; k <= 1000; ++k) EXPECT_EQ(set.Insert({k, k * 7}), search::SeenSet::Added::New);
    for (std::uint64_t k = 1; k <= 1000; ++k) EXPECT_EQ(set.Insert({k, k * 7}), search::SeenSet::Added::Seen);
    EXPECT_FALSE(set.Forgetting());
    for (std::uint64_t k = 1001; k <= 20000; ++k) set.Insert({k, k * 7});
    EXPECT_TRUE(set.Forgetting());
    EXPECT_LE(set.Bytes(), std::size_t{1} << 16);
    int remembered = 0;
    for (std::uint64_t k = 1; k <= 20000; ++k) remembered += set.Insert({k, k * 7}) == search::SeenSet::Added::Seen;
    EXPECT_GT(remembered, 1000);  // what the table can hold, and no more
    EXPECT_LE(remembered, 4096);
}

// A ring of places; each move goes one, two or five places on, so moves go
// round in circles. The deal is won on reaching `target`, taking the score to
// 9 (won only with a score of 9 exactly at the target).
struct RingState {
    std::int16_t place = 0;
    std::int16_t target = 0;
    std::int16_t step = 0;  // a ring of 61 where only steps of `step` are allowed
    friend bool operator==(const RingState&, const RingState&) = default;
};
using RingPos = Position<RingState>;

void RingDeal(RingPos&) {}
Outcome RingAct(RingPos& p, Action a) {
    if (a.kind != Action::Kind::Click || a.target < 1 || a.target > 3) return Outcome::None;
    const int by = p.s.step * (a.target == 1 ? 1 : a.target == 2 ? 2 : 5);
    p.s.place = static_cast<std::int16_t>((p.s.place + by) % 61);
    p.deal.Score = static_cast<std::int16_t>(p.deal.Score % 50 + 1);
    if (p.s.place == p.s.target && p.deal.Score == 9) p.AnnounceWin();
    return Outcome::Move;
}
void RingActions(const DealGlobals&, const RingState&, ActionList& out) {
    for (int c = 1; c <= 3; ++c) out.Add(ClickOn(c));
}
void RingCensus(const DealGlobals&, const RingState&, CardCensus&) {}
const GameRules<RingState> kRing{Packs::One, &RingDeal, &RingAct, &RingActions, &RingCensus};

TEST(SearchDeal, EndsWithTheRightVerdictWhenItMustForgetOnAGameOfCircles) {
    struct Case {
        std::int16_t target, step;
        Verdict verdict;
    };
    // Steps of 3 reach every place of a ring of 61 (3 and 61 share no factor);
    // steps of 61 never leave place 0.
    for (const Case c : {Case{40, 3, Verdict::Winnable}, Case{40, 61, Verdict::NotWinnable}}) {
        for (const std::size_t bytes : {std::size_t{0}, std::size_t{64}}) {  // as it comes; one bucket of four only
            Snapshot<RingState> from{};
            from.s = {0, c.target, c.step};
            SearchLimits limits;
            limits.tableBytes = bytes;
            limits.maxNodes = 0;
            limits.maxCpuSeconds = 20;  // a failure, not a hang
            const SearchResult r = SearchDeal(kRing, from, limits);
            EXPECT_EQ(r.verdict, c.verdict) << "target " << c.target << ", step " << c.step << ", " << bytes << " bytes";
            EXPECT_EQ(r.gaveUp, GaveUp::No);
            if (r.verdict != Verdict::Winnable) continue;
            Snapshot<RingState> replay = from;
            RingPos p(replay);
            for (const Action a : r.line) ASSERT_EQ(RingAct(p, a), Outcome::Move);
            EXPECT_TRUE(replay.deal.GameWon);
        }
    }
}

TEST(SearchDeal, GivesUpAtItsLimitsAndWhenCancelled) {
    Snapshot<RingState> from{};
    from.s = {0, 40, 61};  // never won: the search would go on to the end
    std::atomic<bool> cancel{true};
    SearchLimits limits;
    limits.cancel = &cancel;
    EXPECT_EQ(SearchDeal(kRing, from, limits).gaveUp, GaveUp::Cancelled);
    limits = SearchLimits{};
    limits.maxNodes = 5;
    const SearchResult few = SearchDeal(kRing, from, limits);
    EXPECT_EQ(few.verdict, Verdict::Undecided);
    EXPECT_EQ(few.gaveUp, GaveUp::Nodes);
}

}  // namespace
}  // namespace corvalen
