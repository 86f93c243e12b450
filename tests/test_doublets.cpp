// Doublets: thirteen overlapping columns of four, seven above and six below;
// two free cards of the same rank leave the table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pairs/frmDoublets.h"
#include "support/ColumnFixture.h"

namespace corvalen {
namespace {

using testing::Card;
using testing::PlacesWith;
using testing::RankPairCase;
using testing::kClubs;
using testing::kDiamonds;
using testing::kHearts;
using testing::kSpades;
namespace games = testing::games;

// Column c holds P1(4c..4c + 3), top card first.
std::vector<std::vector<int>> Columns() {
    // The last number of an inner list is the column's foot: for c = 12 the list is {48, 49, 50,
    // 51}, and P1(51) is the free card.
    std::vector<std::vector<int>> columns;
    for (int c = 0; c < 13; ++c) columns.push_back({4 * c, 4 * c + 1, 4 * c + 2, 4 * c + 3});
    return columns;
}

// The places 4c + 3 for c = 0 to 12, in rising order, because the whole list is compared with what
// Picked returns.
const std::vector<int> kFreeAfterDeal = {3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51};

class DoubletsTest : public testing::FreeColumnsTest<frmDoublets, games::kDoublets> {};

TEST_F(DoubletsTest, DealLaysThirteenColumnsOfFourFromTheEndOfTheOrder) {
    // An entry is a place with its x and y. Columns stand 1200 apart and cards in a column 360
    // down, so P1(27), the foot of column 6, lies at x = 1552 + 6 * 1200 = 8752 and y = 720 + 3 *
    // 360 = 1800. Column 7 starts the lower row, back at x = 1552.
    ExpectDealtFaceUp({{0, 1552, 720}, {3, 1552, 1800}, {4, 2752, 720}, {27, 8752, 1800}, {28, 1552, 3480},
                       {33, 2752, 3840}, {48, 7552, 3480}, {51, 7552, 4560}},
                      Columns(), 30, "Doublets");
}

TEST_F(DoubletsTest, AfterTheDealOnlyTheFootOfEachColumnCanBePicked) {
    h.Lay(testing::ReverseOrder());
    EXPECT_EQ(Picked(), kFreeAfterDeal);
}

class DoubletsPairTest : public DoubletsTest, public ::testing::WithParamInterface<RankPairCase> {};

TEST_P(DoubletsPairTest, TwoFreeCardsOfOneRankGoInEitherOrder) {
    // Rank a at P1(7), rank b at P1(51).
    const RankPairCase p = GetParam();
    // The list is kFreeAfterDeal with 7 and 51 replaced by 6 and 50, the cards that the removed
    // pair had covered.
    ExpectPairInEitherOrder(p, 7, Card(p.a, kSpades), 51, Card(p.b, kDiamonds),
                            {3, 6, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 50});
}

INSTANTIATE_TEST_SUITE_P(Ranks, DoubletsPairTest,
                         ::testing::Values(RankPairCase{1, 1, true}, RankPairCase{7, 7, true},
                                           RankPairCase{13, 13, true}, RankPairCase{7, 6, false},
                                           RankPairCase{1, 13, false},
                                           RankPairCase{6, 8, false}),  // 14 counts for nothing here
                         testing::RankPairCaseName);

TEST_F(DoubletsTest, ACoveredCardTakesNoClickEvenWhenItsRankWouldPair) {
    // Both nines lie in column 0, P1(3) on top of P1(2), so rank alone would let them pair. The
    // five at P1(51) is free but matches neither.
    h.Lay(PlacesWith({{3, Card(9, kClubs)}, {2, Card(9, kDiamonds)}, {51, Card(5, kHearts)}}));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));  // its strip, with nothing picked
    EXPECT_FALSE(h.start.deal.PickActive);
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(3)));
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(2)));  // with the 9 above it picked
    ASSERT_TRUE(h.ClickAsPlayer(g.P1(51)));  // a free card of another rank
    // Neither the covered nine nor the free five may replace the first pick: P1(3) is still picked
    // and shows its iGCard picture, while P1(2) keeps the plain one.
    EXPECT_EQ(h.start.deal.PickIndex, 3);
    EXPECT_EQ(PictureAt(3), iGCard(Card(9, kClubs)));
    EXPECT_EQ(PictureAt(2), iCard(Card(9, kDiamonds)));
    EXPECT_EQ(h.start.deal.Score, 0);
}

TEST_F(DoubletsTest, RemovingAColumnsTopCardLeavesTheColumnBeforeItAsItWas) {
    // Column 7 (P1(28..31)), the first below, against column 12 (P1(48..51)).
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < 4; ++k) {
        // Places 28 + k and 48 + k get the same rank k + 1, so the two columns pair off level by
        // level.
        places.push_back({28 + k, Card(k + 1, kClubs)});
        places.push_back({48 + k, Card(k + 1, kHearts)});
    }
    h.Lay(PlacesWith(places));
    // From the foot up, since P1(28 + k) is covered until P1(29 + k) has gone. Four pairs at two
    // points give the score of 8.
    for (int k = 3; k >= 0; --k) Pair(28 + k, 48 + k);
    EXPECT_EQ(h.start.deal.Score, 8);
    for (int i = 28; i < 32; ++i) EXPECT_FALSE(Shown(i));
    // Column 6 above, P1(24..27), still has only its foot free.
    EXPECT_EQ(Picked(), (std::vector<int>{3, 7, 11, 15, 19, 23, 27, 35, 39, 43, 47}));
    // P1(27) is still on the table and covers P1(26). Taking P1(28), the top of the next column,
    // must not carry on into column 6 and mark a card there as free.
    EXPECT_FALSE(g.S().CardFree[26]);
}

TEST_F(DoubletsTest, APairWithPlaceZeroTouchesNothingBeforeIt) {
    // Column 0 against column 1; P1(0) and P1(4) go last.
    std::vector<std::pair<int, int>> places;
    for (int k = 0; k < 4; ++k) {
        // Ranks 1 to 4 run down both columns, so P1(3) pairs with P1(7) first and P1(0) with P1(4)
        // last.
        places.push_back({k, Card(k + 1, kClubs)});
        places.push_back({4 + k, Card(k + 1, kSpades)});
    }
    // The list holds the feet of columns 2 to 12, the columns that these four pairs leave
    // untouched.
    ExpectPlaceZeroFreesNothing(places, 4, {11, 15, 19, 23, 27, 31, 35, 39, 43, 47, 51});
}

TEST_F(DoubletsTest, RedealAfterPlayLaysTheSameCards) {
    ExpectRedealAfterPlay(PlacesWith({{7, Card(4, kClubs)}, {51, Card(4, kHearts)}}), 7, 51, 6, kFreeAfterDeal);
}

TEST_F(DoubletsTest, TheLastPairWinsOnce) {
    // Columns 0-9 two by two from the foot up; columns 10, 11 and 12 in turns.
    std::vector<std::pair<int, int>> steps;
    // Five pairs of columns with four steps each take 20 pairs, or 40 cards.
    for (int c = 0; c < 10; c += 2)
        for (int d = 0; d < 4; ++d) steps.push_back({c, c + 1});
    // One round takes two cards from each of the three columns, so two rounds use up their 12
    // cards. With the 20 pairs before, that makes 26 pairs and 52 cards.
    for (int d = 0; d < 2; ++d)
        for (const auto& step : {std::pair{10, 11}, {12, 10}, {11, 12}}) steps.push_back(step);
    const auto pairs = testing::PairsDown(Columns(), steps);
    // Two successive pairs share a rank: k = 0 and 1 are aces, k = 24 and 25 are kings, so each
    // rank is used for exactly four cards.
    h.Lay(testing::OrderOfPairs(pairs, [](int k) { return std::pair{k / 2 + 1, k / 2 + 1}; }));
    testing::PlayToTheWin(h, g, g.P1, pairs, "Doublets");
}

// A few cards left; only a column's lowest card is free.
struct LeftCase {
    const char* name;
    std::vector<std::pair<int, int>> left;  // place, card
    bool lost;
};
void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class DoubletsLeftTest : public DoubletsTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(DoubletsLeftTest, TheCardsLeftMatchAcrossColumnsOrTheDealIsLost) {
    ExpectMatchedOrLost(GetParam().left, GetParam().lost);
}

// A card can't pair with one in its own column, since the lower covers the upper. In the last case
// P1(2) and P1(5) can go, but then P1(0) and P1(1) are left in one column and the deal is lost.
INSTANTIATE_TEST_SUITE_P(
    Positions, DoubletsLeftTest,
    ::testing::Values(LeftCase{"APairInOneColumn", {{0, Card(7, kClubs)}, {1, Card(7, kDiamonds)}}, true},
                      LeftCase{"APairInTwoColumns", {{1, Card(7, kClubs)}, {5, Card(7, kDiamonds)}}, false},
                      LeftCase{"TwoAndTwoInTwoColumns",
                               {{0, Card(7, kClubs)}, {1, Card(7, kDiamonds)}, {4, Card(7, kHearts)}, {5, Card(7, kSpades)}},
                               false},
                      LeftCase{"ThreeOfFourInOneColumn",
                               {{0, Card(7, kClubs)}, {1, Card(7, kDiamonds)}, {2, Card(7, kHearts)}, {5, Card(7, kSpades)}},
                               true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace corvalen
