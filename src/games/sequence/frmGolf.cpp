#include "games/sequence/frmGolf.h"

#include "shell/Format.h"
#include "shell/Start.h"

namespace corvalen {

frmGolf::frmGolf(Start& s) : Game(s, 3) {
    P1 = table_.AddArray(35, [](int i) { return std::pair{1552 + 1200 * (i % 7), 960 + 480 * (i / 7)}; });
    pDeck = table_.Add(3952, 4560);
    pWaste = table_.Add(6352, 4560);
}

void frmGolf::DealCards() {
    DealProtocol(Packs::One);
    ColumnHeight.fill(5);
    table_.SetPicture(pDeck, iDeck(start.DeckBackIndex));
    table_.SetVisible(pDeck, true);
    table_.SetBorder(pDeck, false);
    NextDeal = 1;
    for (int i = 0; i < 35; ++i) {
        table_.SetVisible(P1(i), true);
        table_.SetBorder(P1(i), false);
        table_.BringToFront(P1(i));
        table_.SetPicture(P1(i), iCard(start.DealtDeck[NextDeal]));
        PositionRank[i] = static_cast<std::int16_t>(CardRank(start.DealtDeck[NextDeal]));
        ++NextDeal;
    }
    DrawCount = 0;
    table_.SetPicture(pWaste, iCard(start.DealtDeck[36]));
    table_.SetBorder(pWaste, false);
    table_.SetVisible(pWaste, true);
    WasteRank = static_cast<std::int16_t>(CardRank(start.DealtDeck[36]));
    NextDeal = 37;
    start.Score = 1;
    WriteScorePanel();
    WriteDeckPanel();
}

void frmGolf::Click(int control) {
    if (P1.Contains(control))
        ClickP1(P1.IndexOf(control));
    else if (control == pDeck)
        ClickDeck();
}

void frmGolf::ClickP1(int i) {
    const int c = i % 7;
    const int r = i / 7;
    if (ColumnHeight[c] != r + 1) return;  // not the lowest card of its column
    if (WasteRank == 13) return;           // nothing goes onto a king
    const int k = PositionRank[i];
    if (k != WasteRank + 1 && k != WasteRank - 1) return;
    table_.CopyPicture(pWaste, P1(i));
    --ColumnHeight[c];
    table_.SetVisible(P1(i), false);
    WasteRank = static_cast<std::int16_t>(k);
    ++start.Score;
    WriteScorePanel();
    WriteDeckPanel();
    if (start.Score == 52) start.AnnounceWin();
}

void frmGolf::ClickDeck() {
    table_.SetPicture(pWaste, iCard(start.DealtDeck[NextDeal]));
    WasteRank = static_cast<std::int16_t>(CardRank(start.DealtDeck[NextDeal]));
    ++NextDeal;
    ++DrawCount;
    ++start.Score;
    WriteScorePanel();
    WriteDeckPanel();
    if (start.Score == 52) start.AnnounceWin();
    if (DrawCount == 16) table_.SetVisible(pDeck, false);
}

void frmGolf::DeckBackChanged() { table_.SetPicture(pDeck, iDeck(start.DeckBackIndex)); }

void frmGolf::WriteScorePanel() { SetPanel(2, Labelled("Score: ", start.Score)); }

void frmGolf::WriteDeckPanel() { SetPanel(3, Labelled("Cards Left in Deck: ", 52 - NextDeal + 1)); }

}  // namespace corvalen
