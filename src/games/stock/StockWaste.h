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
#include "shell/Start.h"

namespace corvalen {

// The card of a rank (1..13) and suit (0..3).
constexpr int CardOf(int rank, int suit) { return suit * 13 + rank; }

// The card at position n of DealtDeck.
inline CardNumber DealtCard(const DealGlobals& d, int n) { return d.DealtDeck[static_cast<std::size_t>(n)]; }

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

// The stock's two controls: the pile, and the empty-stock placeholder lying
// over it. The one in front takes the click; -1 when neither shows.
inline int StockOnTop(int deck, bool deckShown, int deckPic, bool deckPicShown) {
    if (deckPicShown) return deckPic;
    return deckShown ? deck : -1;
}

// The base of the four windows: Redeal restores the deal order, and the stock
// and the waste are shown with their placeholders.
template <typename State>
class StockWindow : public GameWith<State> {
public:
    using GameWith<State>::GameWith;

    // DealtDeck(1..52) := ShuffleDeck(1..52), then the deal.
    void Redeal() override {
        this->start.NewShuffle = false;
        for (std::size_t i = 1; i <= 52; ++i) this->start.deal.DealtDeck[i] = this->start.ShuffleDeck[i];
        this->DealCards();
    }

protected:
    // The stock shows the back chosen now, its picture set whether or not it shows.
    void ShowStock(int deck, bool deckShown, int deckPic, bool deckPicShown) {
        this->table_.SetPicture(deck, iDeck(this->start.DeckBackIndex));
        this->ShowPlace(deck, deckShown, iDeck(this->start.DeckBackIndex));
        this->ShowPlace(deckPic, deckPicShown, EmptyPilePicture());
    }
    // The waste shows the card at WasteTop; its placeholder shows while it is empty.
    void ShowWaste(const DealGlobals& d, int waste, int wastePic, int wasteTop, bool shown = true) {
        this->ShowPlace(waste, shown && wasteTop >= 1, iCard(wasteTop >= 1 ? DealtCard(d, wasteTop) : 0));
        this->ShowPlace(wastePic, shown && wasteTop == 0, EmptyPilePicture());
    }
};

}  // namespace corvalen
