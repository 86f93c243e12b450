#include "games/pairs/frmAces.h"

#include "shell/Format.h"
#include "shell/Start.h"

namespace corvalen {

frmAces::frmAces(Start& s) : Game(s, 3) {
    P1 = table_.AddArray(16, [](int i) {
        return std::pair{i == 0 ? 3352 : 3360 + 1200 * (i % 4), 840 + 1560 * (i / 4)};
    });
}

std::vector<GameCommand> frmAces::GameCommands() const {
    GameCommand c;
    c.id = kConsolidate;
    c.menuName = "mnuGameGroup";
    c.menuCaption = "&Consolidate";
    c.separatorBefore = true;
    c.buttonCaption = "Consolidate";
    c.left = 1920;
    c.top = 840;
    c.width = 1215;
    c.height = 375;
    return {c};
}

void frmAces::ShowCard(int i, int card) {
    table_.SetPicture(P1(i), iCard(card));
    table_.SetVisible(P1(i), true);
    PositionCard[i] = static_cast<std::int16_t>(card);
}

void frmAces::DealCards() {
    DealProtocol(Packs::One);
    start.StockCount = 52;
    start.PickActive = false;
    start.PickIndex = 0;
    for (int i = 0; i <= 15; ++i) {
        ShowCard(i, start.DealtDeck[start.StockCount]);
        table_.SetBorder(P1(i), false);
        --start.StockCount;
    }
    SetGameCommandEnabled(kConsolidate, false);
    start.Score = 0;
    SetPanel(2, Labelled("Score: ", start.Score));
    WriteDeckPanel();
}

void frmAces::Click(int control) {
    if (P1.Contains(control)) ClickP1(P1.IndexOf(control));
}

void frmAces::ClickP1(int i) {
    const int card = PositionCard[i];
    if (CardRank(card) == 1) return;  // aces never leave the square
    if (!start.PickActive) {
        table_.SetPicture(P1(i), iGCard(card));
        start.PickActive = true;
        PickSuit = static_cast<std::int16_t>(CardSuit(card));
        PickColumn = static_cast<std::int16_t>(i % 4);
        PickRow = static_cast<std::int16_t>(i / 4);
        start.PickIndex = static_cast<std::int16_t>(i);
        return;
    }
    if (i == start.PickIndex) {
        table_.SetPicture(P1(i), iCard(card));
        start.PickActive = false;
        return;
    }
    if (CardSuit(card) != PickSuit) return;
    if (i / 4 == PickRow || i % 4 == PickColumn) {
        const int first = start.PickIndex;
        table_.SetVisible(P1(i), false);
        table_.SetVisible(P1(first), false);
        start.PickActive = false;
        start.Score += 2;
        SetPanel(2, Labelled("Score: ", start.Score));
        if (start.Score == 48) start.AnnounceWin();
        if (start.StockCount > 0) {
            ShowCard(i, start.DealtDeck[start.StockCount]);
            --start.StockCount;
            ShowCard(first, start.DealtDeck[start.StockCount]);
            --start.StockCount;
        }
    }
    if (start.StockCount <= 0) SetGameCommandEnabled(kConsolidate, true);
    WriteDeckPanel();
}

void frmAces::RunGameCommand(int id) {
    if (id == kConsolidate && GameCommandEnabled(kConsolidate)) Consolidate();
}

void frmAces::Consolidate() {
    if (start.PickActive) {
        start.PickActive = false;
        table_.SetPicture(P1(start.PickIndex), iCard(PositionCard[start.PickIndex]));
    }
    for (int i = 1; i <= 15; ++i) {
        if (!table_.Visible(P1(i))) continue;
        for (int j = 0; j < i; ++j) {
            if (table_.Visible(P1(j))) continue;
            table_.CopyPicture(P1(j), P1(i));
            PositionCard[j] = PositionCard[i];
            table_.SetVisible(P1(j), true);
            table_.SetVisible(P1(i), false);
            break;
        }
    }
}

void frmAces::WriteDeckPanel() { SetPanel(3, Labelled("Cards Left in Deck:", start.StockCount)); }

}  // namespace corvalen
