// What the stock-and-waste windows share. Their stock and waste are one
// sequence, DealtDeck(1..CardsLeft): the waste is 1..WasteTop, its top card at
// WasteTop, and the stock the rest. Play takes cards out of DealtDeck, which
// Redeal restores from the last shuffle. The stock's and the waste's controls
// are the same in the four windows; three of them count three passes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "GameWith.h"

namespace corvalen {

// The card of a rank (1..13) and suit (0..3).
constexpr int CardOf(int rank, int suit) { return suit * 13 + rank; }

// The card at position n of DealtDeck.
inline CardNumber DealtCard(const DealGlobals& d, int n) { return d.DealtDeck[static_cast<std::size_t>(n)]; }
// Its rank, as the states keep ranks.
inline std::int16_t RankAt(const DealGlobals& d, int n) { return static_cast<std::int16_t>(CardRank(DealtCard(d, n))); }

// Takes the waste's top card out of the sequence: DealtDeck(WasteTop + 1 ..
// CardsLeft) move down one place, then CardsLeft and WasteTop each fall by 1.
inline void TakeOutWasteCard(DealGlobals& d, std::int16_t& wasteTop, std::int16_t& cardsLeft) {
    for (int i = wasteTop; i <= cardsLeft - 1; ++i)
        d.DealtDeck[static_cast<std::size_t>(i)] = d.DealtDeck[static_cast<std::size_t>(i + 1)];
    --cardsLeft;
    --wasteTop;
}

// The windows with three passes: once the last card of the stock has been
// turned the third time, the stock is used up.
inline constexpr int kPasses = 3;
template <typename State>
bool StockUsedUp(const State& s) {
    return s.PassCount == kPasses;
}
// The stock leaves the table, the pile and its placeholder both.
template <typename State>
void TakeStockAway(State& s) {
    s.DeckShown = false;
    s.DeckPicShown = false;
}

// Panel 3 of the windows with three passes: the redeals left in two digits,
// "Redeals: 02", "01", "00"; it stays at "00" through the third pass.
inline std::string RedealsText(int passCount) {
    const int left = std::max(0, kPasses - 1 - passCount);
    std::string text = "Redeals: ";
    text += static_cast<char>('0' + left / 10);
    text += static_cast<char>('0' + left % 10);
    return text;
}
inline std::vector<std::string> RedealsTexts() { return {RedealsText(0), RedealsText(1), RedealsText(2)}; }

// The controls of the stock and the waste in the four windows, each
// placeholder added after its pile, so that it lies in front of it.
struct StockPlaces {
    static constexpr int Deck = 0;
    static constexpr int DeckPic = 1;  // the empty-stock placeholder, over Deck
    static constexpr int WasteDeck = 2;
    static constexpr int WastePic = 3;  // the empty-waste placeholder, over WasteDeck

    // The stock control in front, which takes the click; -1 once the stock
    // has left the table.
    template <typename State>
    static int StockControl(const State& s) {
        if (s.DeckPicShown) return DeckPic;
        return s.DeckShown ? Deck : -1;
    }
};

// The sequence at the deal in the windows with three passes: cardsLeft cards,
// the first turned onto the waste, the stock's back showing, no pass made.
template <typename State>
void DealSequence(State& s, int cardsLeft) {
    s.CardsLeft = static_cast<std::int16_t>(cardsLeft);
    s.WasteTop = 1;
    s.DeckShown = true;
    s.DeckPicShown = false;
    s.PassCount = 0;
}

// One card turned from the stock in the windows with three passes: the last
// card of the stock brings up the placeholder and counts a pass, a click on
// the empty stock turns the waste back over. coverHides: the pile is hidden
// while its placeholder lies over it.
template <typename State>
void TurnOneCard(State& s, bool coverHides) {
    ++s.WasteTop;
    if (s.WasteTop == s.CardsLeft) {  // the last card of the stock
        s.DeckPicShown = true;
        if (coverHides) s.DeckShown = false;
        ++s.PassCount;
    }
    if (s.WasteTop > s.CardsLeft) {  // the empty stock: the waste turns back over
        s.WasteTop = 1;
        s.DeckPicShown = false;
        if (coverHides) s.DeckShown = true;
    }
}

// A click on the stock control in front runs the game's clickStock: a move
// unless it changes nothing (the single card turning back onto itself).
template <typename State>
Outcome ClickOnStock(Position<State>& p, void (*clickStock)(Position<State>&)) {
    const State before = p.s;
    clickStock(p);
    return p.s == before ? Outcome::None : Outcome::Move;
}

// The stock click for Actions, when the stock shows and its click changes the position.
template <typename State>
void AddStockClick(const DealGlobals& deal, const State& s, ActionList& out,
                   void (*clickStock)(Position<State>&)) {
    const int stock = StockPlaces::StockControl(s);
    if (stock < 0) return;
    Snapshot<State> copy{deal, s};
    Position<State> p(copy);
    clickStock(p);
    if (!(copy.s == s)) out.Add(ClickOn(stock));
}

// CheckTotal: counts a card played and announces the win at the last one.
template <typename State>
void CountCard(Position<State>& p, int cardsToWin) {
    ++p.deal.Score;
    if (p.deal.Score == cardsToWin) p.AnnounceWin();
}

// Every card of the sequence, for Census.
inline void CensusSequence(const DealGlobals& d, int cardsLeft, CardCensus& out) {
    for (int n = 1; n <= cardsLeft; ++n) out.Add(DealtCard(d, n), "DealtDeck", n);
}

// For the search: what lies past the sequence is never read again; with
// ranksOnly, neither are the suits in it (the sequence counts by its ranks).
inline void ForgetSequence(DealGlobals& d, int cardsLeft, bool ranksOnly) {
    for (int n = 1; n <= 52; ++n) {
        CardNumber& card = d.DealtDeck[static_cast<std::size_t>(n)];
        if (n > cardsLeft)
            card = 0;
        else if (ranksOnly)
            card = static_cast<CardNumber>(CardRank(card));
    }
}

// For the search's keys: the cards of the sequence, card n as bit n - 1.
// Play only takes cards out of the sequence and never reorders it, so within
// one search the set of cards left is the sequence itself.
inline std::uint64_t SequenceCards(const DealGlobals& d, int cardsLeft) {
    std::uint64_t cards = 0;
    for (int n = 1; n <= cardsLeft; ++n) cards |= std::uint64_t{1} << (DealtCard(d, n) - 1);
    return cards;
}

// The base of the four windows: the stock and the waste with their
// placeholders, added to the table and shown, and the window's public
// procedures run on the deal on the table.
template <typename State>
class StockWindow : public GameWith<State>, public StockPlaces {
public:
    using Pos = Position<State>;

protected:
    // The stock and the waste at their places, the first controls of the table.
    StockWindow(DealContext& context, const WindowFrame& frame, const GameRules<State>& rules,
                std::pair<int, int> deck, std::pair<int, int> waste)
        : GameWith<State>(context, frame, rules) {
        this->table_.Add("Deck", Deck, deck.first, deck.second);
        this->table_.Add("DeckPic", DeckPic, deck.first, deck.second);
        this->table_.Add("WasteDeck", WasteDeck, waste.first, waste.second);
        this->table_.Add("WastePic", WastePic, waste.first, waste.second);
        this->table_.SetPicture(DeckPic, EmptyPilePicture());
        this->table_.SetPicture(WastePic, EmptyPilePicture());
    }

    // A public procedure: one of the rules' steps as a move of its own. The
    // steps on the waste's top card do nothing without one.
    void RunStep(void (*step)(Pos&)) { this->RunOnDeal(step); }
    void RunWasteStep(void (*step)(Pos&)) {
        if (this->S().WasteTop >= 1) this->RunOnDeal(step);
    }

    // The stock shows the back chosen now, its picture set whether or not it
    // shows; the waste the card at WasteTop, its placeholder while it is empty.
    void ShowStockAndWaste(const DealGlobals& d, const State& s, bool wasteShown = true) {
        this->ShowDeck(Deck, s.DeckShown);
        this->ShowPlace(DeckPic, s.DeckPicShown, EmptyPilePicture());
        this->ShowPlace(WasteDeck, wasteShown && s.WasteTop >= 1, iCard(s.WasteTop >= 1 ? DealtCard(d, s.WasteTop) : 0));
        this->ShowPlace(WastePic, wasteShown && s.WasteTop == 0, EmptyPilePicture());
    }
};

}  // namespace corvalen
