// What the stock-and-waste windows share. Their stock and waste are one
// sequence, DealtDeck(1..CardsLeft): the waste is 1..WasteTop, its top card at
// WasteTop, and the stock the rest. Play takes cards out of DealtDeck, so
// Redeal first restores the deal order from the last shuffle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/GameWith.h"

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

// Panel 3 of the windows with three passes: the redeals left in two digits,
// "Redeals: 02", "01", "00"; it stays at "00" through the third pass.
inline std::string RedealsText(int passCount) {
    const int left = std::max(0, 2 - passCount);
    std::string text = "Redeals: ";
    text += static_cast<char>('0' + left / 10);
    text += static_cast<char>('0' + left % 10);
    return text;
}
inline std::vector<std::string> RedealsTexts() { return {RedealsText(0), RedealsText(1), RedealsText(2)}; }

// The stock's two controls: the pile, and the empty-stock placeholder lying
// over it. The one in front takes the click; -1 when neither shows.
inline int StockOnTop(int deck, bool deckShown, int deckPic, bool deckPicShown) {
    if (deckPicShown) return deckPic;
    return deckShown ? deck : -1;
}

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

// A click on the stock control in front: Window::ClickStock, a move unless it
// changes nothing (the single card turning back onto itself).
template <typename Window, typename State>
Outcome ClickOnStock(Position<State>& p) {
    const State before = p.s;
    Window::ClickStock(p);
    return p.s == before ? Outcome::None : Outcome::Move;
}

// The stock click for Actions, when the stock shows and the click changes the position.
template <typename Window, typename State>
void AddStockClick(const DealGlobals& deal, const State& s, ActionList& out) {
    const int stock = Window::StockControl(s);
    if (stock < 0) return;
    Snapshot<State> copy{deal, s};
    Position<State> p(copy);
    Window::ClickStock(p);
    if (!(copy.s == s)) out.Add(ClickOn(stock));
}

// Counts a card played and announces the win at the last one.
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

// The base of the four windows: the stock and the waste are shown with their
// placeholders.
template <typename State>
class StockWindow : public GameWith<State> {
public:
    using GameWith<State>::GameWith;

protected:
    // The stock shows the back chosen now, its picture set whether or not it shows.
    void ShowStock(int deck, bool deckShown, int deckPic, bool deckPicShown) {
        this->ShowDeck(deck, deckShown);
        this->ShowPlace(deckPic, deckPicShown, EmptyPilePicture());
    }
    // The waste shows the card at WasteTop; its placeholder shows while it is empty.
    void ShowWaste(const DealGlobals& d, int waste, int wastePic, int wasteTop, bool shown = true) {
        this->ShowPlace(waste, shown && wasteTop >= 1, iCard(wasteTop >= 1 ? DealtCard(d, wasteTop) : 0));
        this->ShowPlace(wastePic, shown && wasteTop == 0, EmptyPilePicture());
    }
};

}  // namespace corvalen
