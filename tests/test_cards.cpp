#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Cards.h"

namespace corvalen {
namespace {

TEST(Cards, RankAndSuitOfBothPacks) {
    struct Case {
        int n, rank, suit;
    };
    const Case cases[] = {
        {1, 1, 0},   {13, 13, 0}, {14, 1, 1},  {26, 13, 1}, {27, 1, 2},  {39, 13, 2},
        {40, 1, 3},  {52, 13, 3}, {53, 1, 4},  {65, 13, 4}, {66, 1, 5},  {78, 13, 5},
        {79, 1, 6},  {91, 13, 6}, {92, 1, 7},  {104, 13, 7}, {25, 12, 1}, {11, 11, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CardRank(c.n), c.rank) << c.n;
        EXPECT_EQ(CardSuit(c.n), c.suit) << c.n;
    }
}

// Plays back fixed numbers and counts reseeds.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(float value) : value_(value) {}
    void Reseed() override { ++reseeds; }
    float Next() override {
        ++draws;
        return value_;
    }
    int reseeds = 0, draws = 0;

private:
    float value_;
};

TEST(Shuffle, IsFisherYatesFromTheTopDown) {
    // r = 0 always picks position 1: each step swaps position i with 1, so the
    // deck ends as 2, 3, ..., n, 1.
    DeckArrays d;
    ScriptedRandom zero(0.0f);
    ShuffleDeck52(d, zero);
    for (int i = 1; i <= 51; ++i) EXPECT_EQ(d.ShuffleDeck[i], i + 1);
    EXPECT_EQ(d.ShuffleDeck[52], 1);
    EXPECT_EQ(zero.draws, 52);
    EXPECT_EQ(zero.reseeds, 1);

    // r just below 1 picks position i itself: the order stays 1..n.
    ScriptedRandom top(0.99999994f);
    ShuffleDeck104(d, top);
    for (int i = 1; i <= 104; ++i) EXPECT_EQ(d.DealtDeck[i], i);
}

TEST(Shuffle, SourceReturningOneStaysInRange) {
    DeckArrays d;
    ScriptedRandom one(1.0f);
    ShuffleDeck52(d, one);
    std::set<int> seen(d.DealtDeck.begin() + 1, d.DealtDeck.begin() + 53);
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Shuffle, PermutesAndCopiesOnlyItsOwnPositions) {
    DeckArrays d;
    SeededRandom random(99);
    ShuffleDeck104(d, random);
    std::vector<int> all(d.DealtDeck.begin() + 1, d.DealtDeck.begin() + 105);
    std::sort(all.begin(), all.end());
    for (int i = 0; i < 104; ++i) ASSERT_EQ(all[static_cast<std::size_t>(i)], i + 1);

    const DeckArrays before = d;
    ShuffleDeck52(d, random);
    std::vector<int> one(d.DealtDeck.begin() + 1, d.DealtDeck.begin() + 53);
    std::sort(one.begin(), one.end());
    for (int i = 0; i < 52; ++i) ASSERT_EQ(one[static_cast<std::size_t>(i)], i + 1);
    for (int i = 1; i <= 52; ++i) EXPECT_EQ(d.DealtDeck[i], d.ShuffleDeck[i]);
    for (int i = 53; i <= 104; ++i) {
        EXPECT_EQ(d.ShuffleDeck[i], before.ShuffleDeck[i]);
        EXPECT_EQ(d.DealtDeck[i], before.DealtDeck[i]);
    }
}

TEST(Shuffle, PinnedOrderForAFixedSeed) {
    // A deal must not change between compilers or standard libraries.
    DeckArrays d;
    SeededRandom random(2024);
    ShuffleDeck52(d, random);
    const std::vector<int> first(d.DealtDeck.begin() + 1, d.DealtDeck.begin() + 13);
    const std::vector<int> pinned{7, 12, 40, 47, 21, 33, 46, 20, 15, 19, 13, 29};
    EXPECT_EQ(first, pinned);
}

TEST(Shuffle, ClockShufflesNeverRepeatEachOther) {
    // Many shuffles within the same clock tick must still all differ.
    ClockRandom random;
    std::set<std::vector<int>> orders;
    DeckArrays d;
    for (int k = 0; k < 500; ++k) {
        ShuffleDeck52(d, random);
        orders.insert(std::vector<int>(d.DealtDeck.begin() + 1, d.DealtDeck.begin() + 53));
    }
    EXPECT_EQ(orders.size(), 500u);
}

TEST(Shuffle, EveryCardReachesEveryPosition) {
    // A coarse check of uniformity: over many shuffles each card lands first
    // roughly 1/52 of the time.
    SeededRandom random(5);
    DeckArrays d;
    std::vector<int> firstCount(53, 0);
    const int shuffles = 52000;
    for (int k = 0; k < shuffles; ++k) {
        ShuffleDeck52(d, random);
        ++firstCount[static_cast<std::size_t>(d.DealtDeck[1])];
    }
    for (int c = 1; c <= 52; ++c) {
        EXPECT_GT(firstCount[static_cast<std::size_t>(c)], 800) << c;
        EXPECT_LT(firstCount[static_cast<std::size_t>(c)], 1200) << c;
    }
}

}  // namespace
}  // namespace corvalen
