// The foundation games' own checks for the property test: each window's
// invariants read from its state and its table, what play must reach, and
// deals the search wins for the games whose random deals are seldom won.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Format.h"
#include "Search.h"
#include "foundation/frmAuld.h"
#include "foundation/frmAuld2.h"
#include "foundation/frmCarpet.h"
#include "foundation/frmTwenty.h"
#include "support/Harness.h"
#include "support/NearWins.h"

namespace corvalen::testing {

// Reads a foundation window's state, table and census and answers with text: an empty string when
// they agree, otherwise the first fault found. The invariant functions go from the dealt cards to
// the slots or piles, then to the counts, then to the foundations against the census, and to panel
// 3 last, so later steps can lean on ranges tested earlier. The bool functions further down take
// the same game and globals and tell whether play has got to a certain point. The deal lists at
// the end are whole shuffled orders, aces included. Fault's message is built even when the
// condition holds, so building it must not depend on the condition.
inline std::string Fault(bool holds, const std::string& fault) { return holds ? std::string() : fault; }

// DealtDeck(1..n) holds distinct cards of the game's packs, none an ace.
inline std::string DistinctNonAces(const DealGlobals& d, int n, int cards) {
    // One entry more than there are cards, so that a card number indexes it directly; entry 0
    // stays unused.
    std::vector<bool> seen(static_cast<std::size_t>(cards) + 1, false);
    for (int i = 1; i <= n; ++i) {
        const int c = d.DealtDeck[static_cast<std::size_t>(i)];
        // The range tests stand first because the later ones use c as a card number and as an
        // index: with 52 cards, 53 is reported before seen[53] could be read.
        if (c < 1 || c > cards || CardRank(c) == 1 || seen[static_cast<std::size_t>(c)])
            return "DealtDeck(" + std::to_string(i) + ") holds " + std::to_string(c) + ": no card, an ace or a repeat";
        seen[static_cast<std::size_t>(c)] = true;
    }
    return {};
}

// A card has left play when the census does not list it; a picture shows a
// gone card of a rank when one of its copies is gone.
inline bool FaceOfGoneCard(const Picture& p, int rank, const CardCensus& census, int cards) {
    // The index is tested before CardRank reads it, so a face without a card number counts as a
    // mismatch.
    if (p.kind != Picture::Kind::Face || p.index < 1 || CardRank(p.index) != rank) return false;
    // A picture does not tell the two packs apart, so with 104 cards either copy will do: face 5
    // passes when card 5 or card 57 is gone. With one pack there is no second copy to ask about.
    return !census.Has(p.index) || (cards == 104 && !census.Has(p.index + 52));
}

// Both Auld Lang Syne windows: columns, stock, foundations and panel 3.
template <typename G>
std::string AuldInvariants(const Game& game, const DealGlobals& d) {
    // The cast is to a reference, so a game that is not a G throws std::bad_cast instead of being
    // checked as the wrong window.
    const auto& s = dynamic_cast<const G&>(game).S();
    constexpr int columns = G::kColumns, rows = G::kRows, stock = G::kStock;
    // The stock is counted without aces, twelve cards to a suit, so a twelfth more gives the full
    // packs: 48 makes 52, and 96 makes 104.
    constexpr int cards = stock + stock / 12;  // the aces too
    const CardTable& t = game.Table();
    // This comes first because the slots below are compared with cards read from DealtDeck.
    std::string f = DistinctNonAces(d, stock, cards);
    if (!f.empty()) return f;
    int shown = 0;
    for (int c = 0; c < columns; ++c) {
        const int h = s.ColumnHeight[static_cast<std::size_t>(c)];
        // A height outside 0 to rows ends the check here, since the loop below takes it as the
        // number of filled slots.
        if (h < 0 || h > rows) return "column " + std::to_string(c) + " is " + std::to_string(h) + " high";
        for (int j = 0; j < rows; ++j) {
            // Slots are numbered row by row: with 4 columns, the third card (j = 2) of column 1
            // lies in slot 1 + 4 * 2 = 9.
            const int k = c + columns * j;
            const std::string slot = "P1(" + std::to_string(k) + ")";
            // A column fills from row 0 without gaps, so exactly the rows below its height may
            // show.
            if (t.Visible(G::P1(k)) != (j < h))
                return slot + (j < h ? " hides a card of its column" : " shows below its column");
            // What SlotCard keeps for an empty slot is not checked.
            if (j >= h) continue;
            ++shown;
            const int at = s.SlotCard[static_cast<std::size_t>(k)];
            // SlotCard holds a position in DealtDeck, not a card number. Positions from NextDeal
            // on are still in the stock.
            if (at < 1 || at >= s.NextDeal) return slot + " holds a card not dealt yet";
            if (t[G::P1(k)].picture != iCard(d.DealtDeck[static_cast<std::size_t>(at)]))
                return slot + " shows another card";
        }
    }
    // Positions start at 1 and a row takes one card for each column: with 4 columns, three rows
    // dealt leave NextDeal at 1 + 4 * 3 = 13.
    f = Fault(s.RowsDealt >= 0 && s.RowsDealt <= rows && s.NextDeal == 1 + columns * s.RowsDealt,
              "NextDeal is not 1 + a row for each row dealt");
    // From here a check runs only while f is empty, so a later fault cannot replace the first one.
    if (f.empty())
        f = Fault(t.Visible(G::pDeck) == (s.RowsDealt < rows),
                  "the stock shows after the last row, or hides before it");
    // Score counts the cards on the foundations, the aces among them. With 4 columns and a stock
    // of 48, after one row and no play, 4 shown + (48 + 1 - 5) in the stock = 48 = 52 - 4.
    if (f.empty())
        f = Fault(shown + stock + 1 - s.NextDeal == cards - d.Score,
                  "the columns and the stock do not hold the cards not gone");
    if (!f.empty()) return f;
    CardCensus census;
    game.Census(census);
    int sum = 0;
    // The window has as many foundations as columns, so the same bound serves both.
    for (int i = 0; i < columns; ++i) {
        const int top = s.FoundationTop[static_cast<std::size_t>(i)];
        sum += top;
        // The lowest valid top is 1, the ace that lies there from the deal. The suit is not
        // compared with the foundation's place; the card shown must have the top's rank and be out
        // of play.
        if (top < 1 || top > 13 || !FaceOfGoneCard(t[G::pF1(i)].picture, top, census, cards))
            return "pF1(" + std::to_string(i) + ") does not show a gone card of its top rank";
    }
    // A foundation built up to rank r holds r cards, so tops of 3, 1, 1 and 2 must go with a Score
    // of 7.
    f = Fault(sum == d.Score, "the foundations' ranks do not add up to Score");
    // The text is compared exactly, so the blank at the end of this label counts; Twenty's label
    // has none.
    if (f.empty())
        f = Fault(game.Panel(3) == Labelled("Cards Left in Deck: ", stock + 1 - s.NextDeal),
                  "panel 3 reads " + game.Panel(3));
    return f;
}

// Checks the carpet places first, then the waste and the stock, then that the three together
// account for the cards not on foundations, and last compares the census with the foundations card
// by card.
inline std::string CarpetInvariants(const Game& game, const DealGlobals& d) {
    const CarpetState& s = dynamic_cast<const frmCarpet&>(game).S();
    const CardTable& t = game.Table();
    // 48 is one pack of 52 without its four aces.
    if (std::string f = DistinctNonAces(d, 48, 52); !f.empty()) return f;
    int carpet = 0;
    for (int k = 0; k < 20; ++k) {
        // CarpetCard holds the card number itself, with 0 for a gap, unlike the Auld windows'
        // SlotCard, which holds a deck position.
        const int n = s.CarpetCard[static_cast<std::size_t>(k)];
        const std::string place = "P1(" + std::to_string(k) + ")";
        if (t.Visible(frmCarpet::P1(k)) != (n != 0)) return place + (n != 0 ? " hides its card" : " shows in a gap");
        if (n != 0 && t[frmCarpet::P1(k)].picture != iCard(n)) return place + " shows another card";
        carpet += n != 0 ? 1 : 0;
    }
    // 28 is what the 48 dealt cards leave after the 20 on the carpet. The range must hold before
    // WasteCount is used as an index below.
    if (s.WasteCount < 0 || s.WasteCount > 28) return "WasteCount is " + std::to_string(s.WasteCount);
    if (t.Visible(frmCarpet::pWaste) != (s.WasteCount > 0)) return "the waste shows while empty, or hides its cards";
    // WastePile counts from 1, so its top card stands at WasteCount itself; an empty waste has no
    // top to compare.
    if (s.WasteCount > 0 && t[frmCarpet::pWaste].picture != iCard(s.WastePile[static_cast<std::size_t>(s.WasteCount)]))
        return "the waste does not show its top card";
    // The sum may fall below 28, because cards leave the waste for foundations and for gaps in the
    // carpet.
    std::string f =
        Fault(d.StockCount >= 0 && d.StockCount + s.WasteCount <= 28, "the stock and the waste hold more than 28");
    if (f.empty())
        f = Fault(t.Visible(frmCarpet::pDeck) == (d.StockCount >= 1),
                  "the stock shows while empty, or hides its cards");
    // Right after the deal this is 20 + 0 + 28 = 48 = 52 - 4, the four aces being the first cards
    // counted in Score.
    if (f.empty())
        f = Fault(carpet + s.WasteCount + d.StockCount == 52 - d.Score,
                  "carpet, waste and stock do not hold the cards not gone");
    if (!f.empty()) return f;
    CardCensus census;
    game.Census(census);
    for (int suit = 0; suit < 4; ++suit) {
        const int top = s.FoundationCard[static_cast<std::size_t>(suit)];
        // A foundation is bound to the suit of its index, and FoundationCard holds a card number
        // rather than a rank.
        if (CardSuit(top) != suit) return "F(" + std::to_string(suit) + ") holds another suit";
        if (t[frmCarpet::F(suit)].picture != iCard(top))
            return "F(" + std::to_string(suit) + ") does not show its top card";
        for (int r = 1; r <= 13; ++r)
            if (census.Has(Card(r, suit)) == (r <= CardRank(top)))
                return "the gone cards of suit " + std::to_string(suit) + " are not its foundation's ranks";
    }
    return Fault(game.Panel(3) == Labelled("Cards Left in Deck: ", d.StockCount), "panel 3 reads " + game.Panel(3));
}

// Checks the 21 piles, then how far the dealing has come, then the eight foundations, and last
// counts the copies of each card gone against the foundations that have reached its rank.
inline std::string TwentyInvariants(const Game& game, const DealGlobals& d) {
    const TwentyState& s = dynamic_cast<const frmTwenty&>(game).S();
    const CardTable& t = game.Table();
    std::string f = DistinctNonAces(d, frmTwenty::kStock, 104);
    if (!f.empty()) return f;
    for (int k = 0; k < 21; ++k) {
        const int h = s.PileHeight[static_cast<std::size_t>(k)];
        const std::string pile = "ImgLayout(" + std::to_string(k) + ")";
        // Four deals put a card on each of the 21 piles, and the fifth has 12 cards left for the
        // first 12 piles, so those may be 5 deep and the others 4.
        if (h < 0 || h > (k < 12 ? 5 : 4)) return pile + " is " + std::to_string(h) + " deep";
        if (t.Visible(frmTwenty::ImgLayout(k)) != (h > 0)) return pile + (h > 0 ? " hides its cards" : " shows empty");
        for (int depth = 0; depth < h; ++depth) {
            // As in the Auld windows, a pile keeps positions in DealtDeck, and these must lie
            // below NextDeal.
            const int at = s.PileCard[static_cast<std::size_t>(k)][static_cast<std::size_t>(depth)];
            if (at < 1 || at >= s.NextDeal) return pile + " holds a card not dealt yet";
        }
        // An empty pile has no top card, so TopCard is asked only when h is above 0.
        if (h > 0 && t[frmTwenty::ImgLayout(k)].picture != iCard(frmTwenty::TopCard(d, s, k)))
            return pile + " does not show its top card";
    }
    const int deals = s.DealsDone;
    // Two deals give 21 * 2 = 42 cards, and five give 21 * 4 + 12 = 96. No deal made is a fault
    // too, since the first belongs to the start of the game.
    f = Fault(deals >= 1 && deals <= 5 && s.NextDeal - 1 == 21 * std::min(deals, 4) + (deals == 5 ? 12 : 0),
              "NextDeal does not follow the deals made");
    if (f.empty())
        f = Fault(t.Visible(frmTwenty::ImgDeck) == (deals < 5),
                  "the stock shows after the fifth deal, or hides before it");
    if (!f.empty()) return f;
    CardCensus census;
    game.Census(census);
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const int top = s.FoundationTop[static_cast<std::size_t>(i)];
        sum += top;
        const Picture p = t[frmTwenty::ImgFound(i)].picture;
        // The range of top is tested before Card builds a number from it. Both foundations of a
        // suit are compared with the first pack's number, as the faces are the same.
        if (top < 1 || top > 13 || p != iCard(Card(top, frmTwenty::FoundationSuit[static_cast<std::size_t>(i)])))
            return "ImgFound(" + std::to_string(i) + ") does not show its suit's card of its top rank";
    }
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 1; r <= 13; ++r) {
            // Counts the missing copies, 0 to 2; the second pack's copy is numbered 52 higher.
            const int gone = (census.Has(Card(r, suit)) ? 0 : 1) + (census.Has(Card(r, suit) + 52) ? 0 : 1);
            // Foundations suit and suit + 4 share a suit. Copies are counted, not told apart, as
            // either may lie on either foundation: with tops 5 and 3, both copies of rank 3 must
            // be gone, one of rank 4 and none of rank 6.
            const int onFoundations = (s.FoundationTop[static_cast<std::size_t>(suit)] >= r ? 1 : 0) +
                                      (s.FoundationTop[static_cast<std::size_t>(suit + 4)] >= r ? 1 : 0);
            if (gone != onFoundations)
                return std::to_string(gone) + " copies gone of rank " + std::to_string(r) + " of suit " +
                       std::to_string(suit) + ", " + std::to_string(onFoundations) + " on its foundations";
        }
    f = Fault(sum == d.Score, "the foundations' ranks do not add up to Score");
    if (f.empty())
        f = Fault(game.Panel(3) == Labelled("Cards Left in Deck:", frmTwenty::kStock + 1 - s.NextDeal),
                  "panel 3 reads " + game.Panel(3));
    return f;
}


// What play must reach: the last row or deal made, a gap filled from the waste.
template <typename G>
bool LastRowDealt(const Game& game, const DealGlobals&) {
    // Looks at the state as it is now, so it must be asked during play; it stays true from the
    // last row until a new deal.
    return dynamic_cast<const G&>(game).S().RowsDealt == G::kRows;
}
inline bool LastDealMade(const Game& game, const DealGlobals&) {
    return dynamic_cast<const frmTwenty&>(game).S().DealsDone == frmTwenty::kDeals;
}
// A carpet place holds another card than it was dealt (DealtDeck(48 - k)).
inline bool GapFilledFromTheWaste(const Game& game, const DealGlobals& d) {
    const CarpetState& s = dynamic_cast<const frmCarpet&>(game).S();
    for (int k = 0; k < 20; ++k) {
        const int n = s.CarpetCard[static_cast<std::size_t>(k)];
        // Gaps are skipped. Place 0 was dealt position 48 and place 19 position 29; as the dealt
        // cards are distinct, another number in a place means that it was refilled.
        if (n != 0 && n != d.DealtDeck[static_cast<std::size_t>(48 - k)]) return true;
    }
    return false;
}

// Shuffled orders the search wins: six of a thousand random shuffles.
inline const std::vector<std::vector<int>>& AuldWinnableDeals() {
    // Built on the first call and kept, so the returned reference stays valid. Each order holds 1
    // to 52 once, with the aces 1, 14, 27 and 40 where the shuffle left them.
    static const std::vector<std::vector<int>> deals = {
        {51, 50, 21, 14, 41, 13, 40, 30, 25, 3,  44, 38, 34, 39, 26, 12, 29, 36, 2,  52, 19, 42, 32, 15, 46, 4,
         28, 18, 9,  33, 49, 8,  16, 35, 7,  17, 10, 20, 31, 1,  22, 6,  45, 48, 11, 43, 47, 24, 5,  23, 37, 27},
        {38, 41, 13, 3,  49, 25, 43, 26, 32, 15, 31, 29, 23, 36, 52, 48, 47, 21, 4, 19, 2,  37, 51, 50, 8,  20,
         11, 16, 18, 10, 27, 7,  46, 6,  40, 5,  44, 28, 1,  17, 35, 22, 42, 12, 9, 14, 39, 34, 33, 30, 45, 24},
        {38, 3,  47, 41, 49, 27, 52, 36, 29, 31, 11, 46, 28, 2,  50, 43, 42, 25, 13, 17, 6,  5, 15, 51, 23, 30,
         39, 20, 10, 33, 34, 21, 44, 35, 18, 45, 14, 16, 19, 24, 4,  12, 32, 9,  37, 1,  48, 7, 22, 26, 8,  40},
        {28, 26, 44, 14, 27, 49, 24, 15, 41, 48, 19, 32, 43, 46, 4,  5,  29, 50, 12, 25, 30, 45, 10, 40, 36, 16,
         17, 7,  39, 38, 31, 3,  11, 18, 35, 9,  2,  8,  51, 1,  13, 33, 34, 6,  20, 21, 47, 22, 52, 37, 42, 23},
        {43, 50, 41, 29, 15, 21, 26, 3,  30, 14, 36, 46, 24, 23, 47, 28, 1,  19, 6,  31, 44, 9,  48, 20, 38, 12,
         2,  7,  17, 27, 40, 11, 8,  42, 49, 5,  35, 39, 4,  32, 22, 51, 34, 18, 52, 13, 33, 25, 37, 10, 45, 16},
        {26, 31, 25, 35, 28, 50, 11, 41, 23, 12, 3, 13, 17, 2,  39, 52, 8,  49, 38, 36, 5,  14, 37, 34, 33, 44,
         4,  42, 15, 6,  22, 45, 29, 1,  47, 19, 7, 51, 27, 40, 18, 32, 48, 46, 30, 21, 43, 9,  10, 24, 16, 20},
    };
    return deals;
}

// Shuffled orders the search wins: random shuffles of the two packs.
inline const std::vector<std::vector<int>>& Auld2WinnableDeals() {
    // Each order holds 1 to 104 once; numbers above 52 are the second pack, whose aces are 53, 66,
    // 79 and 92.
    static const std::vector<std::vector<int>> deals = {
        {86, 74, 53, 94, 67, 48, 93, 91, 71, 56, 63,  64,  55, 28, 29, 35, 20,  10, 41, 11, 75, 22,  40, 50,  88, 3,
         47, 59, 23, 90, 16, 70, 34, 14, 62, 45, 44,  103, 52, 80, 95, 7,  37,  73, 84, 87, 33, 15,  49, 78,  17, 46,
         85, 54, 36, 27, 18, 98, 65, 83, 43, 1,  32,  38,  30, 26, 57, 42, 101, 4,  31, 97, 5,  8,   9,  68,  2,  21,
         92, 89, 51, 77, 6,  82, 69, 12, 19, 39, 102, 13,  96, 79, 81, 61, 99,  24, 25, 76, 66, 104, 60, 100, 72, 58},
        {32, 101, 69, 28, 49,  79, 21, 43, 84, 55, 30, 61, 81, 19, 68, 57,  87, 1,   94, 90, 4,  48, 9,   88, 2,  92,
         17, 83,  15, 54, 7,   42, 70, 72, 8,  27, 67, 96, 16, 93, 11, 100, 97, 104, 34, 46, 31, 44, 103, 36, 58, 74,
         85, 77,  37, 82, 52,  53, 5,  13, 86, 59, 41, 35, 29, 18, 40, 3,   56, 12,  45, 75, 22, 98, 78,  71, 51, 26,
         64, 89,  95, 66, 102, 50, 73, 63, 6,  76, 65, 80, 24, 99, 10, 62,  33, 47,  60, 25, 20, 91, 38,  39, 23, 14},
        {10,  48, 51, 46, 87, 91, 37, 79, 47, 33, 17, 35, 1,   24, 38,  95, 89, 96, 15,  16, 52,  55, 59, 60, 75, 86,
         81,  93, 97, 61, 29, 76, 11, 13, 6,  30, 66, 44, 103, 54, 31,  53, 8,  28, 3,   99, 104, 92, 68, 80, 77, 57,
         102, 9,  84, 88, 12, 70, 49, 7,  56, 82, 14, 21, 23,  34, 100, 62, 22, 27, 43,  45, 19,  39, 58, 2,  4,  90,
         42,  26, 25, 63, 98, 65, 5,  36, 20, 67, 50, 69, 64,  85, 94,  18, 71, 74, 101, 73, 41,  78, 72, 32, 40, 83},
    };
    return deals;
}

// Shuffled orders the search wins, from shuffles sorted loosely by rank:
// random shuffles of two packs are almost never won.
inline const std::vector<std::vector<int>>& TwentyWinnableDeals() {
    // The loose sorting shows at the front: the first order opens with 80, 94, 3, 66, 67, 28,
    // which are the ranks 2, 3, 3, ace, 2, 2. An order added here must again hold 1 to 104 once,
    // or the check of the dealt cards fails.
    static const std::vector<std::vector<int>> deals = {
        {80, 94, 3,  66, 67, 28,  16, 17, 81, 29, 1,  4,   54, 44, 15, 19,  42, 71,  93, 30, 96, 32, 97, 55, 69,  43,
         2,  41, 31, 70, 60, 40,  95, 20, 82, 68, 72, 100, 18, 56, 5,  58,  45, 10,  87, 57, 33, 21, 84, 85, 86,  73,
         83, 46, 34, 6,  59, 92,  98, 47, 88, 48, 49, 35,  23, 11, 74, 27,  99, 14,  9,  63, 75, 7,  22, 36, 8,   76,
         61, 64, 79, 78, 62, 101, 90, 52, 38, 24, 37, 89,  53, 91, 50, 102, 51, 103, 12, 65, 25, 77, 26, 13, 104, 39},
        {3,  80, 93,  15, 4,  69, 55, 44, 5,  42,  28, 96, 53,  56, 30, 92, 2,  97, 29, 27, 31, 17,  67,  54, 18, 6,
         82, 20, 41,  19, 68, 81, 94, 58, 59, 33,  43, 57, 16,  85, 98, 95, 45, 60, 84, 9,  23, 70,  21,  72, 83, 32,
         1,  99, 86,  49, 7,  40, 71, 36, 8,  100, 75, 62, 101, 47, 63, 74, 46, 61, 10, 11, 87, 34,  37,  90, 73, 78,
         12, 66, 102, 65, 13, 39, 38, 22, 89, 76,  91, 35, 48,  50, 25, 88, 52, 77, 64, 79, 24, 104, 103, 14, 51, 26},
        {93, 2,  15, 67, 54, 81, 69,  42, 28, 79, 55,  68, 40,  84, 18, 32, 58, 44, 43, 3,  1,  80, 41, 70, 56,  31,
         82, 30, 97, 83, 29, 85, 4,   17, 16, 73, 9,   57, 94,  74, 46, 47, 92, 6,  96, 95, 7,  71, 5,  98, 62,  19,
         33, 72, 37, 12, 45, 22, 101, 86, 63, 20, 11,  59, 102, 34, 89, 65, 77, 64, 21, 99, 61, 48, 60, 10, 103, 36,
         8,  38, 35, 52, 50, 87, 100, 88, 91, 66, 104, 49, 51,  24, 27, 76, 75, 26, 23, 53, 90, 25, 39, 13, 78,  14},
        {54, 94, 28, 83, 3,  56, 67, 92, 18, 68, 84,  57, 80, 30, 42, 93,  69, 2,  27, 15, 41,  81,  98, 44, 31,  58,
         20, 6,  97, 53, 5,  7,  82, 29, 19, 32, 16,  43, 4,  55, 86, 73,  95, 96, 70, 40, 33,  101, 14, 99, 71,  17,
         60, 87, 89, 21, 85, 9,  34, 88, 45, 59, 102, 23, 64, 79, 75, 37,  46, 66, 12, 22, 10,  47,  77, 48, 35,  24,
         72, 76, 74, 78, 11, 63, 8,  50, 26, 38, 90,  13, 49, 51, 61, 100, 39, 36, 52, 62, 103, 1,   91, 25, 104, 65},
    };
    return deals;
}

}  // namespace corvalen::testing
