/*
 * Checks the arithmetic that turns a card number into rank and suit, the shuffle, and the
 * generators behind it. ShuffleWith takes its draws from a callable, so some tests feed it a
 * constant whose result can be worked out by hand, while others shuffle with a DealRandom started
 * from a deal number. The resulting order is read from the 1-based arrays of DeckArrays, where
 * ShuffleDeck and DealtDeck agree over the positions just shuffled. The pinned deals tie generator
 * and shuffle together, so a change in seeding, draw order or swap order shows up there.
 */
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
    // Both ends of all eight suits, where an error of one would show, and two cards from inside a
    // suit. Card 25 gives suit (25 - 1) / 13 = 1 and rank (25 - 1) % 13 + 1 = 12; the second pack
    // goes on with suits 4..7.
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

// Draws that play back one value, counted.
struct Fixed {
    float value;
    // Read back from the caller's object after the shuffle, so ShuffleWith has to use the source
    // it is given and not a copy, which would leave this at 0.
    int draws = 0;
    float operator()() {
        ++draws;
        return value;
    }
};

TEST(Shuffle, IsFisherYatesFromTheTopDown) {
    // r = 0 always picks position 1: each step swaps position i with 1, so the
    // deck ends as 2, 3, ..., n, 1.
    DeckArrays d;
    Fixed zero{0.0f};
    ShuffleWith(d, 52, zero);
    // With three cards: 1 2 3 becomes 3 2 1 at i = 3, then 2 3 1 at i = 2, and i = 1 swaps with
    // itself.
    for (int i = 1; i <= 51; ++i) EXPECT_EQ(d.ShuffleDeck[i], i + 1);
    EXPECT_EQ(d.ShuffleDeck[52], 1);
    // One draw for each position, even position 1, which can only pick itself. Leaving that draw
    // out would give the same order here but shift later draws from the same source.
    EXPECT_EQ(zero.draws, 52);

    // r just below 1 picks position i itself: the order stays 1..n.
    Fixed top{0.99999994f};
    // The deck still holds the order of the first shuffle, so getting 1..n back also shows that a
    // shuffle starts by refilling its positions.
    ShuffleWith(d, 104, top);
    for (int i = 1; i <= 104; ++i) EXPECT_EQ(d.DealtDeck[i], i);
}

TEST(Shuffle, SourceReturningOneStaysInRange) {
    DeckArrays d;
    // A pick of 1 + floor(i * r) with r = 1 would be position 53 for i = 52, one past the cards
    // being shuffled.
    ShuffleWith(d, 52, Fixed{1.0f});
    // A repeated card would collapse in the set, so 52 entries mean 52 different values.
    std::set<int> seen(d.DealtDeck.begin() + 1, d.DealtDeck.begin() + 53);
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Shuffle, PermutesAndCopiesOnlyItsOwnPositions) {
    DeckArrays d;
    DealRandom random(99);
    ShuffleDeck104(d, random);
    std::vector<int> all(d.DealtDeck.begin() + 1, d.DealtDeck.begin() + 105);
    std::sort(all.begin(), all.end());
    for (int i = 0; i < 104; ++i) ASSERT_EQ(all[static_cast<std::size_t>(i)], i + 1);

    // Keeps the two-pack order, so that positions 53..104 have known contents to compare once one
    // pack is shuffled over it.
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

TEST(DealRandom, IsSplitMix64FromTheNumber) {
    // The published first outputs of SplitMix64 from 0, and the first from 1234567.
    DealRandom zero(0);
    EXPECT_EQ(zero.NextBits(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(zero.NextBits(), 0x6e789e6aa1b965f4ULL);
    DealRandom seeded(1234567);
    EXPECT_EQ(seeded.NextBits(), 6457827717110365317ULL);
    // A draw is the top 24 bits over 2^24.
    DealRandom a(42), b(42);
    // Two generators from one number, because each call moves its generator on. Shifting out 40 of
    // 64 bits leaves 24, which a float holds exactly, so the largest draw is 16777215 / 16777216
    // and never rounds up to 1.
    EXPECT_EQ(a.Next(), static_cast<float>(b.NextBits() >> 40) / 16777216.0f);
}

// The deals of these numbers, as an independent implementation of the
// generator and the shuffle made them: they must never change.
struct GoldenDeal {
    int cards;
    DealNumber number;
    std::vector<int> order;  // ShuffleDeck(1..cards)
};
// The same four numbers for both pack sizes: two neighbours, a middling one and the largest that
// 32 bits hold.
const GoldenDeal kGolden[] = {
    {52, 1u, {
        48, 46, 38, 43, 1, 34, 51, 37, 6, 31, 20, 11, 16, 33, 12, 40, 10, 5, 28, 8, 44, 26, 23, 27, 18, 14, 2,
        9, 4, 15, 32, 3, 52, 47, 29, 45, 7, 42, 21, 19, 25, 17, 35, 13, 24, 41, 36, 50, 22, 49, 39, 30,
    }},
    {52, 2u, {
        28, 49, 11, 50, 41, 52, 4, 9, 19, 51, 43, 29, 3, 21, 24, 5, 22, 25, 40, 6, 45, 27, 33, 1, 16, 14, 20,
        26, 10, 44, 47, 2, 7, 35, 13, 37, 8, 36, 42, 23, 18, 48, 32, 12, 46, 34, 17, 15, 38, 30, 39, 31,
    }},
    {52, 1000u, {
        52, 36, 28, 46, 9, 49, 48, 35, 50, 27, 26, 17, 3, 12, 51, 45, 2, 44, 19, 5, 43, 14, 32, 23, 41, 1, 21,
        15, 10, 6, 25, 22, 29, 8, 7, 47, 38, 18, 37, 11, 34, 31, 20, 24, 30, 4, 40, 33, 16, 39, 42, 13,
    }},
    {52, 4294967295u, {
        52, 23, 29, 10, 48, 15, 49, 14, 36, 39, 6, 43, 19, 8, 1, 45, 40, 37, 2, 22, 26, 38, 46, 13, 44, 41, 16,
        12, 25, 27, 31, 30, 33, 28, 42, 51, 9, 32, 11, 18, 5, 17, 3, 7, 34, 21, 50, 35, 4, 47, 20, 24,
    }},
    {104, 1u, {
        47, 85, 35, 27, 62, 9, 31, 60, 68, 13, 26, 94, 80, 39, 12, 103, 25, 98, 33, 46, 58, 88, 34, 16, 73, 36,
        65, 70, 14, 52, 61, 92, 96, 84, 91, 21, 1, 2, 11, 72, 22, 87, 3, 24, 90, 63, 8, 30, 5, 20, 48, 66, 83,
        17, 64, 67, 81, 19, 50, 53, 78, 89, 74, 56, 44, 54, 97, 69, 37, 18, 32, 29, 43, 102, 75, 79, 55, 82, 4,
        23, 10, 41, 7, 6, 95, 104, 71, 93, 15, 40, 49, 42, 57, 38, 99, 28, 51, 86, 76, 101, 45, 100, 77, 59,
    }},
    {104, 2u, {
        50, 6, 38, 73, 81, 83, 102, 69, 22, 82, 3, 101, 28, 86, 54, 13, 43, 85, 56, 66, 2, 4, 34, 97, 46, 80,
        63, 58, 37, 36, 91, 47, 90, 9, 77, 21, 7, 75, 24, 95, 14, 39, 16, 53, 8, 68, 92, 29, 12, 30, 55, 17,
        40, 79, 31, 10, 49, 57, 26, 64, 42, 67, 11, 51, 15, 60, 76, 89, 71, 104, 96, 20, 45, 65, 23, 1, 48, 93,
        59, 74, 27, 87, 44, 5, 88, 33, 94, 18, 19, 84, 99, 52, 41, 100, 70, 25, 98, 72, 35, 32, 103, 61, 78,
        62,
    }},
    {104, 1000u, {
        47, 76, 37, 78, 59, 27, 2, 21, 4, 75, 88, 85, 98, 103, 11, 9, 48, 61, 33, 38, 74, 95, 35, 97, 20, 89,
        1, 13, 43, 65, 49, 30, 81, 94, 14, 55, 57, 104, 5, 45, 50, 40, 36, 39, 54, 34, 93, 12, 91, 58, 102, 31,
        17, 92, 67, 99, 87, 60, 80, 96, 10, 29, 64, 6, 82, 53, 101, 23, 7, 52, 70, 16, 69, 46, 71, 72, 22, 3,
        62, 41, 28, 15, 66, 56, 73, 19, 18, 26, 90, 42, 86, 24, 77, 100, 44, 51, 63, 8, 83, 68, 32, 79, 84, 25,
    }},
    {104, 4294967295u, {
        22, 23, 66, 93, 2, 101, 87, 21, 63, 13, 104, 38, 53, 15, 83, 17, 26, 89, 55, 99, 102, 10, 25, 103, 31,
        97, 44, 77, 94, 33, 81, 18, 54, 49, 92, 75, 62, 12, 60, 51, 61, 76, 59, 7, 27, 91, 50, 79, 1, 67, 100,
        43, 30, 65, 56, 4, 28, 71, 29, 58, 64, 35, 86, 16, 9, 80, 3, 88, 36, 32, 6, 57, 85, 52, 69, 39, 19, 96,
        46, 34, 68, 90, 82, 78, 84, 70, 42, 48, 20, 74, 24, 41, 11, 37, 5, 14, 73, 45, 98, 72, 8, 95, 40, 47,
    }},
};

TEST(DealNumbers, PinnedDealsOfOneAndTwoPacks) {
    for (const GoldenDeal& g : kGolden) {
        DeckArrays d;
        // A fresh generator for each entry; a shared one would make each deal depend on those
        // before it.
        DealRandom random(g.number);
        Shuffle(d, g.cards, random);
        const std::vector<int> order(d.ShuffleDeck.begin() + 1, d.ShuffleDeck.begin() + 1 + g.cards);
        EXPECT_EQ(order, g.order) << g.cards << " cards, deal " << g.number;
    }
}

TEST(DealNumbers, ConsecutiveNumbersDealEveryCardEverywhere) {
    // Deals 1..52000, numbers next to each other as players try them: each
    // card lands first and last roughly 1/52 of the time.
    std::vector<int> first(53, 0), last(53, 0);
    DeckArrays d;
    for (DealNumber n = 1; n <= 52000; ++n) {
        DealRandom random(n);
        ShuffleDeck52(d, random);
        ++first[static_cast<std::size_t>(d.DealtDeck[1])];
        ++last[static_cast<std::size_t>(d.DealtDeck[52])];
    }
    // 52000 deals over 52 cards give about 1000 each, with a standard deviation near 31, so the
    // bounds lie almost five deviations out. The deal numbers are fixed, so the counts are the
    // same on every run.
    for (int c = 1; c <= 52; ++c) {
        EXPECT_GT(first[static_cast<std::size_t>(c)], 850) << c;
        EXPECT_LT(first[static_cast<std::size_t>(c)], 1150) << c;
        EXPECT_GT(last[static_cast<std::size_t>(c)], 850) << c;
        EXPECT_LT(last[static_cast<std::size_t>(c)], 1150) << c;
    }
}

TEST(DealNumbers, SourcesDrawNumbersInRange) {
    // A seeded source repeats itself; two clock sources made at once differ,
    // and neither draws 0.
    SeededRandom a(7), b(7);
    ClockRandom c1, c2;
    std::set<DealNumber> clock;
    for (int k = 0; k < 500; ++k) {
        const DealNumber n = a.NextDealNumber();
        EXPECT_EQ(n, b.NextDealNumber());
        EXPECT_NE(n, 0u);
        const DealNumber x = c1.NextDealNumber(), y = c2.NextDealNumber();
        EXPECT_NE(x, 0u);
        EXPECT_NE(x, y);
        clock.insert(x);
    }
    // The bound lets through up to four repeats.
    EXPECT_GT(clock.size(), 495u);  // 32-bit numbers: a repeat among 500 is a chance of 3 in 100000
}

}  // namespace
}  // namespace corvalen
