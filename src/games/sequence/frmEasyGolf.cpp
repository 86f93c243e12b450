#include "games/sequence/frmEasyGolf.h"

#include "shell/Start.h"

namespace corvalen {

void frmEasyGolf::ClickP1(int i) {
    const int c = i % 7;
    const int r = i / 7;
    if (ColumnHeight[c] != r + 1) return;  // not the lowest card of its column
    const int k = PositionRank[i];
    const int w = WasteRank;
    const bool legal = k == w + 1 || k == w - 1 || (w == 13 && k == 1) || (w == 1 && k == 13);
    if (!legal) return;
    table_.CopyPicture(pWaste, P1(i));
    --ColumnHeight[c];
    table_.SetVisible(P1(i), false);
    WasteRank = static_cast<std::int16_t>(k);
    ++start.Score;
    WriteScorePanel();
    if (start.Score == 52) start.AnnounceWin();
}

void frmEasyGolf::ClickDeck() {
    table_.SetPicture(pWaste, iCard(start.DealtDeck[NextDeal]));
    WasteRank = static_cast<std::int16_t>(CardRank(start.DealtDeck[NextDeal]));
    ++NextDeal;
    ++DrawCount;
    ++start.Score;
    WriteScorePanel();
    if (start.Score == 52) start.AnnounceWin();
    if (DrawCount == 16) table_.SetVisible(pDeck, false);
    WriteDeckPanel();  // after the win dialog, as this game does
}

}  // namespace corvalen
