#include "games/sequence/frmBlack.h"

#include "shell/Format.h"
#include "shell/Start.h"

namespace corvalen {

frmBlack::frmBlack(Start& s) : Game(s, 2) {
    P1 = table_.AddArray(51, [](int k) {
        const int fan = k / 3;
        return std::pair{952 + 1920 * (fan % 5) + 360 * (k % 3), 600 + 1560 * (fan / 5)};
    });
    pFound = table_.Add(9352, 5280);
}

void frmBlack::DealCards() {
    DealProtocol(Packs::One);
    CardFree.fill(false);
    for (int k = 2; k <= 50; k += 3) CardFree[k] = true;
    for (int i = 1; i <= 51; ++i) {
        table_.SetPicture(P1(i - 1), iCard(start.DealtDeck[i]));
        PositionRank[i - 1] = static_cast<std::int16_t>(CardRank(start.DealtDeck[i]));
    }
    table_.SetPicture(pFound, iCard(start.DealtDeck[52]));
    FoundationRank = static_cast<std::int16_t>(CardRank(start.DealtDeck[52]));
    table_.SetVisible(pFound, true);
    table_.SetBorder(pFound, false);
    for (int k = 0; k <= 50; ++k) {
        table_.SetVisible(P1(k), true);
        table_.SetBorder(P1(k), false);
        table_.BringToFront(P1(k));
    }
    start.Score = 1;
    WriteScorePanel();
}

void frmBlack::Click(int control) {
    if (!P1.Contains(control)) return;
    const int k = P1.IndexOf(control);
    if (!CardFree[k]) return;
    const int r = PositionRank[k];
    const int f = FoundationRank;
    bool legal;
    if (f == 13)
        legal = r == 1 || r == 12;
    else if (f == 1)
        legal = r == 2 || r == 13;
    else
        legal = r == f + 1 || r == f - 1;
    if (!legal) return;
    table_.CopyPicture(pFound, P1(k));
    CardFree[k] = false;
    if (k % 3 != 0) CardFree[k - 1] = true;
    table_.SetVisible(P1(k), false);
    FoundationRank = static_cast<std::int16_t>(r);
    ++start.Score;
    WriteScorePanel();
    if (start.Score == 52) start.AnnounceWin();
}

void frmBlack::WriteScorePanel() { SetPanel(2, Labelled("Score: ", start.Score)); }

}  // namespace corvalen
