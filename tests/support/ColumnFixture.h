// The fixture of the column pair games' tests (Fourteen Out, Doublets, Nestor,
// Vertical): the window on a harness, a pair clicked as a player does, and the
// checks whose steps read alike in the games of one family, each game giving
// its own places and expectations.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/ColumnPlay.h"

namespace corvalen::testing {

// {place, left, top}, in twips.
using PlaceAt = std::tuple<int, int, int>;

template <typename Window, int kIndex>
class ColumnGameTest : public ::testing::Test {
protected:
    Harness h;
    Window& g = h.Open<Window>(kIndex);
    const CardTable& t = g.Table();

    bool Shown(int i) const { return t.Visible(g.P1(i)); }
    Picture PictureAt(int i) const { return t[g.P1(i)].picture; }
    std::vector<int> Picked() { return PickedByClicks(h, g, g.P1); }
    // The search's key of the position now.
    Key128 KeyNow() const { return g.GameRulesOf().Key(corvalen::Snapshot<std::remove_cvref_t<decltype(g.S())>>{h.start.deal, g.S()}); }
    void Pair(int first, int second) {
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(first)));
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(second)));
    }

    // Laid from ReverseOrder: P1(i) shows card i + 1, face up without a border;
    // the places listed lie where the game puts them; in each pile (top card
    // first) a card lies over the one above it, of which `lowerY` pixels show;
    // no pick, no score, and the game's name beside it.
    void ExpectDealtFaceUp(std::initializer_list<PlaceAt> places, const std::vector<std::vector<int>>& piles,
                           int lowerY, const char* name) {
        h.Lay(ReverseOrder());  // DealtDeck(n) = 53 - n, so P1(i) gets card i + 1
        for (int i = 0; i < 52; ++i) {
            SCOPED_TRACE("P1(" + std::to_string(i) + ")");
            const CardControl& c = t[g.P1(i)];
            EXPECT_EQ(c.picture, iCard(i + 1));
            EXPECT_TRUE(c.visible);
            EXPECT_FALSE(c.border);
        }
        for (const auto& [i, left, top] : places)
            EXPECT_EQ((std::pair{t[g.P1(i)].left, t[g.P1(i)].top}), (std::pair{left, top})) << "P1(" << i << ")";
        for (const std::vector<int>& pile : piles)
            for (std::size_t k = 0; k + 1 < pile.size(); ++k) {
                const PixelRect r = t[g.P1(pile[k])].Pixels();
                EXPECT_EQ(t.HitTest(r.x + 30, r.y + 5), g.P1(pile[k]));
                EXPECT_EQ(t.HitTest(r.x + 30, r.y + lowerY), g.P1(pile[k + 1]));
            }
        EXPECT_EQ(h.start.deal.Score, 0);
        EXPECT_FALSE(h.start.deal.PickActive);
        ASSERT_EQ(g.PanelCount(), 2);
        EXPECT_EQ(g.Panel(1), name);
        EXPECT_EQ(g.Panel(2), "Score:  0");
    }

    // Laid from order, the pair a, b played and pickAfter picked, Redeal lays
    // the dealt table again with nothing picked and no score: playable is
    // what may be picked then.
    void ExpectRedealAfterPlay(const std::vector<int>& order, int a, int b, int pickAfter,
                               const std::vector<int>& playable) {
        h.Lay(order);
        const std::vector<std::string> dealt = Snapshot(g.Table());
        Pair(a, b);
        ASSERT_EQ(h.start.deal.Score, 2);
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(pickAfter)));
        ASSERT_TRUE(h.start.deal.PickActive);

        h.start.RunCommand(Command::GameRedeal);
        EXPECT_EQ(Snapshot(g.Table()), dealt);
        EXPECT_FALSE(h.start.deal.PickActive);
        EXPECT_EQ(g.Panel(2), "Score:  0");
        EXPECT_EQ(Picked(), playable);
    }
};

// Two free cards of ranks a and b; `removes` when they make a pair.
struct RankPairCase {
    int a, b;
    bool removes;
};
inline void PrintTo(const RankPairCase& p, std::ostream* os) { *os << p.a << " and " << p.b; }
inline std::string RankPairCaseName(const ::testing::TestParamInfo<RankPairCase>& c) {
    return std::to_string(c.param.a) + "And" + std::to_string(c.param.b);
}

// Fourteen Out and Doublets: columns whose lowest card is free.
template <typename Window, int kIndex>
class FreeColumnsTest : public ColumnGameTest<Window, kIndex> {
protected:
    using Base = ColumnGameTest<Window, kIndex>;
    using Base::g;
    using Base::h;

    // Card a at P1(x) and card b at P1(y), both free, picked and clicked in
    // either order: with p.removes both go, and freeAfter may be picked then;
    // otherwise the first stays picked.
    void ExpectPairInEitherOrder(const RankPairCase& p, int x, int a, int y, int b, const std::vector<int>& freeAfter) {
        h.Lay(PlacesWith({{x, a}, {y, b}}));
        std::optional<Key128> removedKey;  // the search's key once they are gone
        for (const auto& [first, second] : {std::pair{x, y}, {y, x}}) {
            SCOPED_TRACE("P1(" + std::to_string(first) + ") picked first");
            h.start.RunCommand(Command::GameRedeal);
            const Key128 dealtKey = this->KeyNow();
            this->Pair(first, second);
            if (p.removes) {
                // The same places left in either order, whatever rank was picked last.
                EXPECT_NE(this->KeyNow(), dealtKey);
                if (removedKey) {
                    EXPECT_EQ(this->KeyNow(), *removedKey);
                }
                removedKey = this->KeyNow();
                EXPECT_FALSE(this->Shown(x));
                EXPECT_FALSE(this->Shown(y));
                EXPECT_FALSE(h.start.deal.PickActive);
                EXPECT_EQ(h.start.deal.Score, 2);
                EXPECT_EQ(g.Panel(2), "Score:  2");
                // The cards above them are free now.
                EXPECT_EQ(this->Picked(), freeAfter);
            } else {
                EXPECT_TRUE(this->Shown(x) && this->Shown(y));
                EXPECT_TRUE(h.start.deal.PickActive);
                EXPECT_EQ(h.start.deal.PickIndex, first);
                EXPECT_EQ(this->PictureAt(first), iGCard(first == x ? a : b));  // the pick stays
                EXPECT_EQ(this->PictureAt(second), iCard(second == x ? a : b));
                EXPECT_EQ(h.start.deal.Score, 0);
                EXPECT_EQ(g.Panel(2), "Score:  0");
            }
        }
    }

    // Only the cards `left` (place, card) still on the table, the others
    // gone: with `lost` the search's matching test calls the position lost
    // and the search without shortcuts finds no win; otherwise neither.
    void ExpectMatchedOrLost(const std::vector<std::pair<int, int>>& left, bool lost) {
        h.Lay(PlacesWith(left));
        corvalen::Snapshot<std::remove_cvref_t<decltype(g.S())>> at{h.start.deal, g.S()};
        at.s.Shown.fill(false);
        for (const auto& [i, card] : left) at.s.Shown[static_cast<std::size_t>(i)] = true;
        for (std::size_t i = 0; i + 1 < 52; ++i) at.s.CardFree[i] = at.s.CardFree[i] || !at.s.Shown[i + 1];
        at.deal.Score = static_cast<std::int16_t>(52 - left.size());
        auto plain = g.GameRulesOf();
        EXPECT_EQ(plain.Prune(at), lost);
        plain.Key = {};
        plain.Forget = {};
        plain.Prune = {};
        plain.Forced = {};
        EXPECT_EQ(SearchDeal(plain, at, SearchLimits{}).verdict, lost ? Verdict::NotWinnable : Verdict::Winnable);
    }

    // Column 0 (P1(0..n-1)) against column 1 (P1(n..2n-1)), laid from places
    // to pair row by row from the foot up; the last pair, P1(0) with P1(n) in
    // either order, changes nothing but their Shown (and the last pick's rank):
    // no place before P1(0) is freed. freeAfter may be picked then.
    void ExpectPlaceZeroFreesNothing(const std::vector<std::pair<int, int>>& places, int n,
                                     const std::vector<int>& freeAfter) {
        h.Lay(PlacesWith(places));
        for (const auto& [first, second] : {std::pair{0, n}, {n, 0}}) {
            SCOPED_TRACE("P1(" + std::to_string(first) + ") picked first");
            h.start.RunCommand(Command::GameRedeal);
            for (int k = n - 1; k >= 1; --k) this->Pair(k, n + k);
            const auto before = g.S();
            this->Pair(first, second);
            ASSERT_EQ(h.start.deal.Score, 2 * n);
            auto expected = before;
            expected.Shown[0] = expected.Shown[static_cast<std::size_t>(n)] = false;
            expected.PickRank = g.S().PickRank;  // the last pick's rank
            EXPECT_EQ(g.S(), expected);  // PositionRank(51) lies just before CardFree(0)
            EXPECT_EQ(this->Picked(), freeAfter);
        }
    }
};

// Two cards of one rank at places a and b, paired in both orders.
struct RemovalCase {
    const char* name;
    int a, b;
    std::vector<int> playableAfter;
    std::array<std::int16_t, 8> columnTop;
};
inline void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

// Nestor and Vertical: columns of six, c + columns * row, and a reserve.
template <typename Window, int kIndex, int kColumns>
class ReserveColumnsTest : public ColumnGameTest<Window, kIndex> {
protected:
    using Base = ColumnGameTest<Window, kIndex>;
    using Base::g;
    using Base::h;
    using Base::t;

    // Columns 0 to kColumns - 1 (P1(c), P1(c + kColumns), ...), then each
    // reserve place alone.
    static std::vector<std::vector<int>> Piles() {
        std::vector<std::vector<int>> piles(kColumns);
        for (int i = 0; i < 6 * kColumns; ++i) piles[static_cast<std::size_t>(i % kColumns)].push_back(i);
        for (int i = 6 * kColumns; i < 52; ++i) piles.push_back({i});
        return piles;
    }

    // Only the columns of the two cards removed fall.
    void ExpectRemoval(const RemovalCase& c) {
        h.Lay(PlacesWith({{c.a, Card(6, kClubs)}, {c.b, Card(6, kSpades)}}));
        for (const auto& [first, second] : {std::pair{c.a, c.b}, {c.b, c.a}}) {
            SCOPED_TRACE("P1(" + std::to_string(first) + ") picked first");
            h.start.RunCommand(Command::GameRedeal);
            this->Pair(first, second);
            EXPECT_FALSE(this->Shown(c.a));
            EXPECT_FALSE(this->Shown(c.b));
            EXPECT_EQ(h.start.deal.Score, 2);
            EXPECT_EQ(g.Panel(2), "Score:  2");
            EXPECT_EQ(g.S().ColumnTop, c.columnTop);
            EXPECT_EQ(this->Picked(), c.playableAfter);
        }
    }

    // Nines at P1(foot), a column's exposed card, at P1(covered) above it and
    // at P1(reserve); a ten at P1(ten) and an eight at P1(eight). The covered
    // nine picks nothing; with either playable nine picked, the covered one and
    // the other ranks change nothing, and a second click drops the pick.
    void ExpectOnlyAPlayableCardOfTheRankPairs(int foot, int covered, int reserve, int ten, int eight) {
        h.Lay(PlacesWith({{foot, Card(9, kClubs)}, {covered, Card(9, kDiamonds)}, {reserve, Card(9, kHearts)},
                          {ten, Card(10, kClubs)}, {eight, Card(8, kClubs)}}));
        const std::vector<std::string> dealt = Snapshot(g.Table());
        ASSERT_TRUE(h.ClickAsPlayer(g.P1(covered)));  // covered: no pick
        EXPECT_EQ(Snapshot(g.Table()), dealt);
        for (const int picked : {foot, reserve}) {
            SCOPED_TRACE("P1(" + std::to_string(picked) + ") picked");
            ASSERT_TRUE(h.ClickAsPlayer(g.P1(picked)));
            for (const int other : {covered, ten, eight}) ASSERT_TRUE(h.ClickAsPlayer(g.P1(other)));
            EXPECT_TRUE(h.start.deal.PickActive);
            EXPECT_EQ(h.start.deal.PickIndex, picked);
            EXPECT_EQ(this->PictureAt(picked), iGCard(picked == foot ? Card(9, kClubs) : Card(9, kHearts)));
            EXPECT_EQ(h.start.deal.Score, 0);
            ASSERT_TRUE(h.ClickAsPlayer(g.P1(picked)));  // dropped again
            EXPECT_EQ(Snapshot(g.Table()), dealt);
        }
    }

    // Sixes at the feet of columns 0 and 1 and at two reserve places: the
    // search's key tells the columns' heights and the reserve's ranks, not
    // which reserve place is left.
    void ExpectKeyTellsTheReserveByRank() {
        const int foot0 = 5 * kColumns, foot1 = foot0 + 1, r1 = 6 * kColumns, r2 = 51;
        h.Lay(PlacesWith({{foot0, Card(6, kClubs)}, {foot1, Card(6, kDiamonds)}, {r1, Card(6, kSpades)},
                          {r2, Card(6, kHearts)}}));
        const auto keyAfter = [&](int a, int b) {
            h.start.RunCommand(Command::GameRedeal);
            this->Pair(a, b);
            EXPECT_EQ(h.start.deal.Score, 2);
            return this->KeyNow();
        };
        const Key128 key = keyAfter(foot0, r1);
        EXPECT_EQ(keyAfter(foot0, r2), key);  // a six left in the reserve either way
        EXPECT_EQ(keyAfter(r1, foot0), key);
        EXPECT_NE(keyAfter(foot1, r1), key);  // another column fell
        EXPECT_NE(keyAfter(r1, r2), key);     // no six left in the reserve, column 0 whole
        h.start.RunCommand(Command::GameRedeal);
        EXPECT_NE(this->KeyNow(), key);
    }

    // A few sevens left, the other cards gone: on column 0 from its top
    // card down, and in the reserve. Lost (by the search's matching test,
    // and by the search without shortcuts) when column 0 holds more than
    // half of them.
    void ExpectCardsLeftMatchOrLost() {
        const int r1 = 6 * kColumns, r2 = 51;
        const struct {
            const char* name;
            int column, reserve;  // sevens on column 0, in the reserve
            bool lost;
        } cases[] = {{"TwoInOneColumn", 2, 0, true},
                     {"OneInAColumnOneInTheReserve", 1, 1, false},
                     {"TwoInAColumnTwoInTheReserve", 2, 2, false},
                     {"ThreeOfFourInOneColumn", 3, 1, true}};
        const int sevens[] = {Card(7, kClubs), Card(7, kDiamonds), Card(7, kHearts), Card(7, kSpades)};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::pair<int, int>> left;
            for (int row = 0; row < c.column; ++row) left.push_back({kColumns * row, sevens[left.size()]});
            for (const int r : {r1, r2})
                if (static_cast<int>(left.size()) < c.column + c.reserve) left.push_back({r, sevens[left.size()]});
            h.Lay(PlacesWith(left));
            corvalen::Snapshot<std::remove_cvref_t<decltype(g.S())>> at{h.start.deal, g.S()};
            at.s.Shown.fill(false);
            for (const auto& [i, card] : left) at.s.Shown[static_cast<std::size_t>(i)] = true;
            at.s.ColumnTop.fill(-1);
            at.s.ColumnTop[0] = static_cast<std::int16_t>(c.column - 1);
            at.deal.Score = static_cast<std::int16_t>(52 - left.size());
            auto plain = g.GameRulesOf();
            EXPECT_EQ(plain.Prune(at), c.lost);
            plain.Key = {};
            plain.Forget = {};
            plain.Prune = {};
            plain.Forced = {};
            EXPECT_EQ(SearchDeal(plain, at, SearchLimits{}).verdict, c.lost ? Verdict::NotWinnable : Verdict::Winnable);
        }
    }

    // Column 0 against column 1, row by row from the foot up: both emptied
    // columns take no click, and playableAfter may be picked.
    void ExpectEmptiedColumnsTakeNoClick(const std::vector<int>& playableAfter) {
        std::vector<std::pair<int, int>> places;
        for (int r = 0; r < 6; ++r) {
            places.push_back({kColumns * r, Card(r + 1, kClubs)});
            places.push_back({kColumns * r + 1, Card(r + 1, kHearts)});
        }
        h.Lay(PlacesWith(places));
        for (int r = 5; r >= 0; --r) this->Pair(kColumns * r, kColumns * r + 1);
        EXPECT_EQ(h.start.deal.Score, 12);
        EXPECT_EQ(g.S().ColumnTop[0], -1);
        EXPECT_EQ(g.S().ColumnTop[1], -1);
        for (int r = 0; r < 6; ++r) {
            EXPECT_FALSE(h.PointOn(g.P1(kColumns * r)).has_value());
            const PixelRect p = t[g.P1(kColumns * r)].Pixels();
            EXPECT_EQ(t.HitTest(p.x + 30, p.y + 5), -1);
        }
        EXPECT_EQ(this->Picked(), playableAfter);
    }
};

}  // namespace corvalen::testing
