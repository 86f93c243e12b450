// Nestor: eight overlapping columns of six and a reserve of four; two
// playable cards of the same rank leave the table.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "pairs/frmNestor.h"
#include "support/ColumnFixture.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::PlacesWith;
using testing::RemovalCase;
using testing::kClubs;
using testing::kHearts;
namespace games = testing::games;

const std::vector<int> kPlayableAfterDeal = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};

// Columns 0-7 (P1(c), P1(c + 8), ..., P1(c + 40)), then the reserve places 48-51.
class NestorTest : public testing::ReserveColumnsTest<frmNestor, games::kNestor, 8> {};

TEST_F(NestorTest, DealLaysEightColumnsOfSixAndAReserveOfFour) {
    // A lower card lies over the one above it, whose top 480 twips show.
    ExpectDealtFaceUp({{0, 952, 720}, {7, 9352, 720}, {11, 4552, 1200}, {40, 952, 3120}, {47, 9352, 3120},
                       {48, 3352, 4800}, {51, 6952, 4800}},
                      Piles(), 40, "Nestor");
    EXPECT_EQ(g.S().ColumnTop, (std::array<std::int16_t, 8>{5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST_F(NestorTest, AfterTheDealTheFootOfEachColumnAndEveryReserveCardCanBePicked) {
    h.Lay(testing::ReverseOrder());
    EXPECT_EQ(Picked(), kPlayableAfterDeal);
}

class NestorRemovalTest : public NestorTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(NestorRemovalTest, OnlyTheColumnsOfTheCardsRemovedFall) { ExpectRemoval(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Places, NestorRemovalTest,
    ::testing::Values(
        RemovalCase{"ColumnThreeAndAReserveCard", 43, 49, {35, 40, 41, 42, 44, 45, 46, 47, 48, 50, 51},
                    {5, 5, 5, 4, 5, 5, 5, 5}},
        RemovalCase{"TwoReserveCards", 48, 50, {40, 41, 42, 43, 44, 45, 46, 47, 49, 51}, {5, 5, 5, 5, 5, 5, 5, 5}},
        RemovalCase{"TwoColumnCards", 41, 46, {33, 38, 40, 42, 43, 44, 45, 47, 48, 49, 50, 51},
                    {5, 4, 5, 5, 5, 5, 4, 5}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(NestorTest, WithACardPickedAnotherRankOrACoveredCardChangesNothing) {
    // A 9 at the foot of column 3 and in the reserve; a 9 covered in column 3; other ranks beside.
    ExpectOnlyAPlayableCardOfTheRankPairs(43, 35, 50, 44, 49);
}

TEST_F(NestorTest, AnEmptiedColumnOffersNothingToClick) {
    ExpectEmptiedColumnsTakeNoClick({42, 43, 44, 45, 46, 47, 48, 49, 50, 51});
}

TEST_F(NestorTest, RedealAfterPlayLaysTheSameCards) {
    ExpectRedealAfterPlay(PlacesWith({{43, Card(2, kClubs)}, {48, Card(2, kHearts)}}), 43, 48, 35,
                          kPlayableAfterDeal);
    EXPECT_EQ(g.S().ColumnTop[3], 5);
}

TEST_F(NestorTest, TheLastPairWinsOnce) {
    // Columns two by two from the foot up, then the reserve two by two.
    std::vector<std::pair<int, int>> steps;
    for (int c = 0; c < 8; c += 2)
        for (int r = 0; r < 6; ++r) steps.push_back({c, c + 1});
    steps.push_back({8, 9});
    steps.push_back({10, 11});
    const auto pairs = testing::PairsDown(Piles(), steps);
    h.Lay(testing::OrderOfPairs(pairs, [](int k) { return std::pair{k / 2 + 1, k / 2 + 1}; }));
    testing::PlayToTheWin(h, g, g.P1, pairs, "Nestor");
}

TEST_F(NestorTest, TheSearchsKeyTellsTheColumnsAndTheReserveByRank) { ExpectKeyTellsTheReserveByRank(); }

TEST_F(NestorTest, TheCardsLeftMatchAcrossColumnsOrTheDealIsLost) { ExpectCardsLeftMatchOrLost(); }

}  // namespace
}  // namespace corvalen
