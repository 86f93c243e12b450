// Vertical: seven overlapping columns of six and a reserve of ten in two rows;
// two playable cards of the same rank leave the table. Its toolbar is not
// docked (the window's part of that is tested with the real window).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "pairs/frmVertical.h"
#include "support/ColumnFixture.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::PlacesWith;
using testing::RemovalCase;
using testing::kClubs;
using testing::kHearts;
namespace games = testing::games;

const std::vector<int> kPlayableAfterDeal = {35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

// Columns 0-6 (P1(c), P1(c + 7), ..., P1(c + 35)), then the reserve places 42-51.
class VerticalTest : public testing::ReserveColumnsTest<frmVertical, games::kVertical, 7> {};

TEST_F(VerticalTest, DealLaysSevenColumnsOfSixAndTwoReserveRowsOfFive) {
    // A lower card lies over the one above it, whose top 360 twips show.
    ExpectDealtFaceUp({{0, 1552, 600}, {6, 8752, 600}, {9, 3952, 960}, {35, 1552, 2400}, {41, 8752, 2400},
                       {42, 2752, 4080}, {46, 7552, 4080}, {47, 2752, 5760}, {51, 7552, 5760}},
                      Piles(), 30, "Vertical");
    // The lowest card of all ends at 7260 twips, clear of the status bar from 7530.
    EXPECT_EQ(t[g.P1(51)].top + t[g.P1(51)].height, 7260);
    EXPECT_LE(7260, g.ClientHeight() - Game::kStatusBarHeight);
    EXPECT_FALSE(g.ToolbarDocked());
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 8>{5, 5, 5, 5, 5, 5, 5, 0}));  // seven columns
}

TEST_F(VerticalTest, AfterTheDealTheFootOfEachColumnAndEveryReserveCardCanBePicked) {
    h.Lay(testing::ReverseOrder());
    EXPECT_EQ(Picked(), kPlayableAfterDeal);
}

class VerticalRemovalTest : public VerticalTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(VerticalRemovalTest, OnlyTheColumnsOfTheCardsRemovedFall) { ExpectRemoval(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Places, VerticalRemovalTest,
    ::testing::Values(
        RemovalCase{"ColumnTwoAndAReserveCard", 37, 44,
                    {30, 35, 36, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49, 50, 51}, {5, 5, 4, 5, 5, 5, 5, 0}},
        RemovalCase{"ReserveCardsOfBothRows", 43, 49,
                    {35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 50, 51}, {5, 5, 5, 5, 5, 5, 5, 0}},
        RemovalCase{"TwoColumnCards", 35, 41,
                    {28, 34, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}, {4, 5, 5, 5, 5, 5, 4, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VerticalTest, WithACardPickedAnotherRankOrACoveredCardChangesNothing) {
    // A 9 at the foot of column 2 and in the second reserve row; a 9 covered
    // in column 2; other ranks beside.
    ExpectOnlyAPlayableCardOfTheRankPairs(37, 30, 50, 38, 42);
}

TEST_F(VerticalTest, AnEmptiedColumnOffersNothingToClick) {
    ExpectEmptiedColumnsTakeNoClick({37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51});
}

TEST_F(VerticalTest, RedealAfterPlayLaysTheSameCards) {
    ExpectRedealAfterPlay(PlacesWith({{37, Card(2, kClubs)}, {47, Card(2, kHearts)}}), 37, 47, 30,
                          kPlayableAfterDeal);
    EXPECT_EQ(g.S().ColumnTop[2], 5);
}

TEST_F(VerticalTest, TheLastPairWinsOnce) {
    // Columns 0-5 two by two from the foot up, column 6 against the first
    // reserve row and P1(47), then the rest of the second row two by two.
    std::vector<std::pair<int, int>> steps;
    for (int c = 0; c < 6; c += 2)
        for (int r = 0; r < 6; ++r) steps.push_back({c, c + 1});
    for (int k = 7; k < 13; ++k) steps.push_back({6, k});
    steps.push_back({13, 14});
    steps.push_back({15, 16});
    const auto pairs = testing::PairsDown(Piles(), steps);
    h.Lay(testing::OrderOfPairs(pairs, [](int k) { return std::pair{k / 2 + 1, k / 2 + 1}; }));
    testing::PlayToTheWin(h, g, g.P1, pairs, "Vertical");
}

TEST_F(VerticalTest, TheSearchsKeyTellsTheColumnsAndTheReserveByRank) { ExpectKeyTellsTheReserveByRank(); }

TEST_F(VerticalTest, TheCardsLeftMatchAcrossColumnsOrTheDealIsLost) { ExpectCardsLeftMatchOrLost(); }

}  // namespace
}  // namespace corvalen
