// The invariants of the stock-and-waste games for the generic property test,
// read from each window's state and its table.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Game.h"
#include "stock/frmDouble.h"
#include "stock/frmQuadrille.h"
#include "stock/frmRobert.h"
#include "stock/frmTreasure.h"

namespace corvalen::testing {

namespace stock_checks {

// An empty string means the rule holds. The checks below run only while the result so far is
// empty, so the first fault found is the one reported. The fault text is built even when the rule
// holds, so its expressions must be valid in either case.
inline std::string Is(bool holds, const std::string& fault) { return holds ? std::string() : fault; }

inline bool Shows(const CardTable& t, int id, Picture p) { return t.Visible(id) && t.GetPicture(id) == p; }

// The sequence DealtDeck(1..CardsLeft) holds cards, none of them twice.
inline bool InSequence(const DealGlobals& d, int cardsLeft, int card) {
    // DealtDeck is read from 1, and entries past cardsLeft are ignored: a card that still stands
    // there counts as gone from play.
    for (int n = 1; n <= cardsLeft; ++n)
        if (d.DealtDeck[static_cast<std::size_t>(n)] == card) return true;
    return false;
}

// The count comes from the game's own census, so comparing it with Score or CardsLeft sets two
// separate accounts of the deal against each other.
inline int CardsInPlay(const Game& g) {
    CardCensus census;
    g.Census(census);
    return census.Count();
}

// The waste and the stock: the waste shows its top card while it has one and
// its placeholder otherwise; the stock's placeholder shows only over an
// exhausted stock; a stock gone from the table has had its three passes or
// has no cards left. coverHides: the pile is hidden while its placeholder shows.
struct StockView {
    // Both index DealtDeck: 1..wasteTop is the waste and wasteTop+1..cardsLeft is still to turn.
    // With cardsLeft 51 and wasteTop 3, DealtDeck(3) lies on top of the waste and 48 cards wait;
    // wasteTop 0 is an empty waste.
    int cardsLeft, wasteTop, passCount;  // passCount -1: no limit on passes
    bool coverHides;
    bool wasteGone = false;  // the waste and its placeholder taken away
};
// G only supplies the control ids; the state comes in through v, since each game keeps it in a
// type of its own. Returns the first fault, or an empty string.
template <typename G>
std::string StockAndWaste(const Game& game, const DealGlobals& d, const StockView& v) {
    const CardTable& t = game.Table();
    // This must come first: wasteTop indexes DealtDeck below.
    if (v.wasteTop < 0 || v.wasteTop > v.cardsLeft) return "WasteTop is outside 0..CardsLeft";
    // Tested before the other cases because a waste taken away shows no placeholder, which the
    // empty-waste branch would demand.
    if (v.wasteGone) {
        if (t.Visible(G::WasteDeck) || t.Visible(G::WastePic)) return "the waste shows after it was taken away";
    } else if (v.wasteTop >= 1) {
        if (!Shows(t, G::WasteDeck, iCard(d.DealtDeck[static_cast<std::size_t>(v.wasteTop)])))
            return "WasteDeck does not show DealtDeck(WasteTop)";
        if (t.Visible(G::WastePic)) return "WastePic shows over a waste with cards";
    } else if (t.Visible(G::WasteDeck) || !Shows(t, G::WastePic, EmptyPilePicture())) {
        return "an empty waste does not show its placeholder";
    }
    const bool deck = t.Visible(G::Deck), pic = t.Visible(G::DeckPic);
    // Asked even of a hidden Deck: its picture must stay a back while it is out of sight.
    if (t.GetPicture(G::Deck).kind != Picture::Kind::Back) return "Deck does not hold the back";
    if (pic && t.GetPicture(G::DeckPic) != EmptyPilePicture()) return "DeckPic does not show the empty pile";
    if (pic && v.coverHides && deck) return "Deck shows under its placeholder";
    // While cards remain to turn, the back must be visible and the placeholder must not, whatever
    // coverHides says.
    if (v.wasteTop < v.cardsLeft && (!deck || pic)) return "a stock with cards to turn does not show the back";
    // With neither control showing, the stock has left. A passCount of -1 never equals 3, so a
    // game without a pass limit may lose its stock only when cardsLeft is 0.
    if (!deck && !pic && v.passCount != 3 && v.cardsLeft != 0) return "the stock left the table too soon";
    return {};
}

}  // namespace stock_checks

// The starter counts as played, so Score begins at 1 with 51 cards left. Like its siblings below,
// this returns an empty string when all holds, and its dynamic_cast throws if the window is of
// another game.
inline std::string RobertInvariants(const Game& game, const DealGlobals& d) {
    using namespace stock_checks;
    const RobertState& s = dynamic_cast<const frmRobert&>(game).S();
    const CardTable& t = game.Table();
    // The bounds on Score also hold CardsLeft to 0..51, so the later walks over
    // DealtDeck(1..CardsLeft) stay inside the deck.
    std::string f = Is(d.Score >= 1 && d.Score <= 52 && d.Score == 52 - s.CardsLeft, "Score is not 52 - CardsLeft");
    if (f.empty()) f = Is(CardsInPlay(game) == s.CardsLeft, "the census is not the sequence");
    if (f.empty()) f = Is(s.PassCount >= 0 && s.PassCount <= 3, "PassCount outside 0..3");
    if (f.empty())
        f = Is(CardRank(s.FoundationCard) == s.FoundationRank && !InSequence(d, s.CardsLeft, s.FoundationCard) &&
                   Shows(t, frmRobert::Foundation, iCard(s.FoundationCard)),
               "the foundation does not show a played card of FoundationRank");
    // Skipped for an empty waste: WasteTop 0 names no card, so WasteRank has nothing to agree
    // with.
    if (f.empty() && s.WasteTop >= 1)
        f = Is(CardRank(d.DealtDeck[static_cast<std::size_t>(s.WasteTop)]) == s.WasteRank, "WasteRank is off");
    if (f.empty() && t.Visible(frmRobert::DeckPic))
        f = Is(s.WasteTop == s.CardsLeft, "DeckPic shows over a stock with cards");
    // coverHides is false here, so the back may remain visible beneath the placeholder.
    if (f.empty()) f = StockAndWaste<frmRobert>(game, d, {s.CardsLeft, s.WasteTop, s.PassCount, false});
    if (f.empty()) f = Is(game.Panel(3) == RedealsText(s.PassCount), "panel 3 reads " + game.Panel(3));
    if (f.empty())
        f = Is(game.Panel(4) == Labelled("Cards Left in Deck: ", s.CardsLeft), "panel 4 reads " + game.Panel(4));
    return f;
}

// The 52 grid places are the record of what was played: their pictures are checked against
// SuitOfRow, and their number against Score and the census.
inline std::string TreasureInvariants(const Game& game, const DealGlobals& d) {
    using namespace stock_checks;
    const TreasureState& s = dynamic_cast<const frmTreasure&>(game).S();
    const CardTable& t = game.Table();
    int filled = 0;
    std::string f = Is(s.SuitOfRow[0] == CardSuit(d.DealtDeck[52]), "row 0 is not the starter's suit");
    // Rows gain suits from row 0 down without gaps, -1 marking a row without one. Suits {2, -1, 0,
    // -1} fail at row 2, because row 1 above it has none.
    for (int r = 1; r < 4 && f.empty(); ++r) {
        const int suit = s.SuitOfRow[static_cast<std::size_t>(r)];
        if (suit == -1) continue;
        if (s.SuitOfRow[static_cast<std::size_t>(r - 1)] == -1) f = "a row has a suit below a row without one";
        for (int above = 0; above < r && f.empty(); ++above)
            if (s.SuitOfRow[static_cast<std::size_t>(above)] == suit) f = "a suit owns two rows";
    }
    // Place k is row k / 13, rank k % 13 + 1. Place 15 in a row of suit 3 must show card 3 * 13 +
    // 2 + 1 = 42.
    for (int k = 0; k < 52 && f.empty(); ++k) {
        const int id = frmTreasure::FoundationDeck(k);
        if (!t.Visible(id)) continue;
        ++filled;
        const int suit = s.SuitOfRow[static_cast<std::size_t>(k / 13)];
        // The test for a missing suit comes first, so no card number is formed from -1.
        if (suit < 0 || t.GetPicture(id) != iCard(suit * 13 + k % 13 + 1))
            f = "grid place " + std::to_string(k) + " does not show its row's suit at its rank";
        else if (k >= 13 && !t.Visible(frmTreasure::FoundationDeck(k - 13)))
            f = "grid place " + std::to_string(k) + " is filled under an empty place";
    }
    // filled is complete only if the loop above ran to its end, which an empty f guarantees.
    if (f.empty()) f = Is(d.Score == filled, "Score is not the number of filled places");
    if (f.empty()) f = Is(CardsInPlay(game) == 52 - d.Score, "the cards in play are not 52 - Score");
    for (int i = 0; i < 4 && f.empty(); ++i) {
        // Pile i reads down from DealtDeck(51 - 4i), and top falls as cards leave. Pile 2 shows
        // DealtDeck(40) at top 3 and DealtDeck(43) at top 0; a negative top is an empty pile.
        const int top = s.ReserveTop[static_cast<std::size_t>(i)];
        const int id = frmTreasure::ReserveDeck(i);
        f = top < 0 ? Is(!t.Visible(id), "an empty reserve pile shows")
                    : Is(Shows(t, id, iCard(d.DealtDeck[static_cast<std::size_t>(51 - 4 * i - top)])),
                         "reserve pile " + std::to_string(i) + " does not show DealtDeck(51 - 4i - top)");
    }
    // This holds one way only: WasteTop may equal CardsLeft while StockEmpty is still false.
    if (f.empty() && s.StockEmpty) f = Is(s.WasteTop == s.CardsLeft, "StockEmpty with cards still to turn");
    if (f.empty() && t.Visible(frmTreasure::DeckPic))
        f = Is(s.StockEmpty || s.CardsLeft == 0, "DeckPic shows while the stock has cards");
    // -1 because this game has no limit on passes.
    if (f.empty()) f = StockAndWaste<frmTreasure>(game, d, {s.CardsLeft, s.WasteTop, -1, false});
    if (f.empty())
        f = Is(game.Panel(3) == Labelled("Cards Left in Deck: ", s.CardsLeft), "panel 3 reads " + game.Panel(3));
    return f;
}

// The foundations' tops alone tell which cards must have left DealtDeck(1..CardsLeft); each card
// but the queens is tested both ways, as wrongly present and as wrongly missing.
inline std::string QuadrilleInvariants(const Game& game, const DealGlobals& d) {
    using namespace stock_checks;
    const QuadrilleState& s = dynamic_cast<const frmQuadrille&>(game).S();
    const CardTable& t = game.Table();
    std::string f = Is(d.Score >= 0 && d.Score <= 52 && d.Score == 52 - s.CardsLeft, "Score is not 52 - CardsLeft");
    if (f.empty()) f = Is(CardsInPlay(game) == s.CardsLeft, "the census is not the sequence");
    // The cards gone are exactly the foundations' runs and the queens.
    for (int card = 1; card <= 52 && f.empty(); ++card) {
        const int rank = CardRank(card), suit = CardSuit(card);
        // FoundationTop holds the four downward piles at 0..3 and the four upward ones at 4..7, by
        // suit; 0 means not started.
        const int down = s.FoundationTop[static_cast<std::size_t>(suit)];
        const int up = s.FoundationTop[static_cast<std::size_t>(suit + 4)];
        bool gone = rank == 12;
        // The downward run is 5, 4, 3, 2, 1, king. With down 3, ranks 5, 4 and 3 are gone; with
        // down 13 the king lies on top and all five low ranks are gone, though none of them is >=
        // 13.
        if (rank <= 5) gone = down != 0 && (down == 13 || rank >= down);
        if (rank == 13) gone = down == 13;
        // The upward run is 6 to 11: with up 8, ranks 6, 7 and 8 are gone and 9 to 11 are still in
        // play.
        if (rank >= 6 && rank <= 11) gone = up != 0 && rank <= up;
        // Equality is the fault: a card is either gone or in the sequence. Queens are left out
        // since no top records them; their pile's frame is checked below.
        if (rank != 12 && gone == InSequence(d, s.CardsLeft, card))
            f = "card " + std::to_string(card) +
                (gone ? " is in play beyond its foundation's top" : " is gone but on no foundation");
    }
    for (int p = 0; p <= frmQuadrille::kQueens && f.empty(); ++p) {
        const int id = p == frmQuadrille::kQueens ? frmQuadrille::QueensDeck : frmQuadrille::ReserveDeck(p);
        const bool framed = s.Framed[static_cast<std::size_t>(p)];
        bool empty = true;
        if (p < 8) {
            empty = s.FoundationTop[static_cast<std::size_t>(p)] == 0;
        } else {
            // The queens' pile is empty only while cards 12, 25, 38 and 51 are all in the
            // sequence, so the first queen to leave must end its frame.
            for (int suit = 0; suit < 4; ++suit) empty = empty && InSequence(d, s.CardsLeft, suit * 13 + 12);
        }
        if (framed != empty) f = "pile " + std::to_string(p) + "'s frame and its top card disagree";
        else if (!t.Visible(id) || t[id].border != framed || (t.GetPicture(id).kind == Picture::Kind::None) != framed)
            f = "pile " + std::to_string(p) + (framed ? " is empty but not a bare frame" : " is started but framed");
    }
    if (f.empty() && t.Visible(frmQuadrille::DeckPic))
        f = Is(s.WasteTop == s.CardsLeft, "DeckPic shows over a stock with cards");
    if (f.empty())
        f = StockAndWaste<frmQuadrille>(game, d, {s.CardsLeft, s.WasteTop, s.PassCount, true, s.WasteGone});
    if (f.empty()) f = Is(!s.WasteGone || s.CardsLeft == 0, "the waste was taken away with cards left");
    if (f.empty()) f = Is(game.Panel(3) == RedealsText(s.PassCount), "panel 3 reads " + game.Panel(3));
    if (f.empty())
        f = Is(game.Panel(4) == Labelled("Cards Left in Deck: ", s.CardsLeft), "panel 4 reads " + game.Panel(4));
    return f;
}

// Kings never leave play, so Score stops at 48. Reserve cards are in play but outside the
// sequence, which is why the census is held against Score and not against CardsLeft.
inline std::string DoubleInvariants(const Game& game, const DealGlobals& d) {
    using namespace stock_checks;
    const DoubleState& s = dynamic_cast<const frmDouble&>(game).S();
    const CardTable& t = game.Table();
    std::string f = Is(d.Score >= 1 && d.Score <= 48, "Score outside 1..48");
    if (f.empty()) f = Is(CardsInPlay(game) == 52 - d.Score, "the cards in play are not 52 - Score");
    for (int suit = 0; suit < 4 && f.empty(); ++suit) {
        CardCensus census;
        game.Census(census);
        f = Is(census.Has(suit * 13 + 13), "a king left play");
    }
    if (f.empty())
        f = Is(CardRank(s.FoundationCard) == s.FoundationRank && s.FoundationRank != 13 &&
                   !InSequence(d, s.CardsLeft, s.FoundationCard) &&
                   Shows(t, frmDouble::FoundationDeck, iCard(s.FoundationCard)),
               "the foundation does not show a played card of FoundationRank");
    if (f.empty())
        f = Is(s.NeededRank == frmDouble::Doubled(s.FoundationRank), "NeededRank does not follow the foundation");
    if (f.empty()) f = Is(game.Panel(4) == frmDouble::NextCardText(s.NeededRank), "panel 4 reads " + game.Panel(4));
    for (int i = 0; i < 7 && f.empty(); ++i) {
        const int rank = s.ReserveRank[static_cast<std::size_t>(i)];
        const bool shown = t.Visible(frmDouble::ReserveDeck(i));
        // Exactly one of card and placeholder shows, and the card shows exactly when the rank is
        // not -1. Only the rank can be compared below, as ReserveRank keeps no suit.
        if ((rank == -1) == shown || shown == t.Visible(frmDouble::ReservePic(i)))
            f = "reserve place " + std::to_string(i) + ": its rank, its card and its placeholder disagree";
        else if (shown && CardRank(t.GetPicture(frmDouble::ReserveDeck(i)).index) != rank)
            f = "reserve place " + std::to_string(i) + " shows a card not of ReserveRank";
    }
    if (f.empty() && s.WasteTop >= 1)
        f = Is(CardRank(d.DealtDeck[static_cast<std::size_t>(s.WasteTop)]) == s.WasteRank, "WasteRank is off");
    if (f.empty() && t.Visible(frmDouble::DeckPic))
        f = Is(s.WasteTop == s.CardsLeft, "DeckPic shows over a stock with cards");
    if (f.empty()) f = StockAndWaste<frmDouble>(game, d, {s.CardsLeft, s.WasteTop, s.PassCount, true});
    if (f.empty()) f = Is(game.Panel(3) == RedealsText(s.PassCount), "panel 3 reads " + game.Panel(3));
    if (f.empty())
        f = Is(game.Panel(5) == Labelled("Cards Left in Deck: ", s.CardsLeft), "panel 5 reads " + game.Panel(5));
    return f;
}

}  // namespace corvalen::testing

namespace corvalen::testing {

// Rare moves the random play must make: each tells, before an action, whether
// the action is that move.
using EdgeMove = std::function<bool(const Game&, const DealGlobals&, Action)>;

// The click that takes the stock off the table after its third pass.
template <typename G>
bool StockLeavesAfterThirdPass(const Game& game, const DealGlobals&, Action a) {
    // PassCount is read before the action, so it already stands at 3 when the click that removes
    // the stock arrives.
    const auto& s = dynamic_cast<const G&>(game).S();
    return s.PassCount == 3 && a == ClickOn(G::StockControl(s));
}

// The click on the empty stock that turns the waste back over.
inline bool TreasureTurnsBack(const Game& game, const DealGlobals&, Action a) {
    const TreasureState& s = dynamic_cast<const frmTreasure&>(game).S();
    return s.StockEmpty && s.CardsLeft > 0 && a == ClickOn(frmTreasure::StockControl(s));
}

// A waste card parked in the last empty reserve place.
inline bool DoubleFillsTheReserves(const Game& game, const DealGlobals&, Action a) {
    const DoubleState& s = dynamic_cast<const frmDouble&>(game).S();
    int empty = 0;
    for (const std::int16_t r : s.ReserveRank) empty += r == -1 ? 1 : 0;
    // A waste card of the needed rank does not count as parked. One empty place before the click
    // means none after it.
    return a == ClickOn(frmDouble::WasteDeck) && s.WasteTop >= 1 && s.WasteRank != s.NeededRank && empty == 1;
}

}  // namespace corvalen::testing

namespace corvalen::testing {

// A Robert deal won in two passes. The foundation's run goes four times round
// the ring of ranks, each time up or down (the last time one short), in
// shuffled suits; the stock holds its first part as it is played in the first
// pass, the rest shuffled in between in its own order, played in the second.
inline std::vector<int> RobertTwoPassDeal(std::mt19937& rng) {
    const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<int> ranks{1 + below(13)};
    for (int lap = 0; lap < 4; ++lap) {
        // Ranks are stepped modulo 13, so 12 steps down by one: from 5, (4 + 12) % 13 + 1 = 4, and
        // from 1 it wraps to 13.
        const int step = below(2) == 0 ? 1 : 12;
        // This makes 1 + 3 * 13 + 12 = 52 ranks, each exactly four times: a full lap visits every
        // rank once, and the short last lap leaves out the starter's rank, which the starter
        // itself supplies. Changing a lap's length would break this and could run used past the
        // four suits.
        for (int k = 0; k < (lap < 3 ? 13 : 12); ++k) ranks.push_back((ranks.back() - 1 + step) % 13 + 1);
    }
    // Indexed by rank, so entry 0 goes unused. Each rank hands out its shuffled suits one by one,
    // which makes run a full deck without repeats.
    std::array<std::array<int, 4>, 14> suits{};
    std::array<int, 14> used{};
    for (auto& s : suits) {
        s = {0, 1, 2, 3};
        std::shuffle(s.begin(), s.end(), rng);
    }
    std::vector<int> run;  // the starter, then the cards in the order they are played
    for (const int r : ranks) {
        const std::size_t rank = static_cast<std::size_t>(r);
        run.push_back(suits[rank][static_cast<std::size_t>(used[rank]++)] * 13 + r);
    }
    // split is 15..39, leaving 12..36 cards for the second pass.
    const int split = 15 + below(25);  // the first split cards after the starter go in the first pass
    std::vector<int> order;
    std::size_t first = 1, second = 1 + static_cast<std::size_t>(split);
    while (order.size() < 51) {
        // A random merge that keeps each part's own order: first walks run[1..split], second the
        // rest. Once either part is used up the other is taken without a draw deciding it, so both
        // end exactly at 51 cards.
        const bool takeFirst = second >= run.size() || (first <= static_cast<std::size_t>(split) && below(2) == 0);
        order.push_back(run[takeFirst ? first++ : second++]);
    }
    order.push_back(run[0]);  // DealtDeck(52), the starter
    return order;
}

}  // namespace corvalen::testing
