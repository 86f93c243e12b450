/*
 * Plays a four by four square in which two cards of one suit sharing a row or column go together
 * and the stock fills their places. ClickP1 records the first card's suit, row and column in the
 * state, and Pairs tests a second card against them, both for the click and for the list of moves.
 * Once the stock is empty, gaps stay open until Consolidate closes them. Key, Promise and
 * CannotClear serve the search, and each treats aces apart because they never leave.
 */
#include "pairs/frmAces.h"

#include "pairs/Grid.h"
#include "pairs/KeyBits.h"

namespace corvalen {

namespace {

constexpr GameRules<AcesState> kRules{
    .Packs = Packs::One,
    .Deal = &frmAces::Deal,
    .Act = &frmAces::Act,
    .Actions = &frmAces::Actions,
    .Census = &frmAces::Census,
    .Promise = &frmAces::Promise,
    .Prune = &frmAces::CannotClear,
    .Key = &frmAces::Key,
};

const WindowFrame kFrame{.Panels = 3, .Commands = {ConsolidateCommand(frmAces::kConsolidate, 1920, 840)}};

// A gap's 0 is no card, so callers test for it before asking this.
bool IsAce(int card) { return CardRank(card) == 1; }

}  // namespace

frmAces::frmAces(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int i) {
        // P1(0) lies 8 twips left of the rest of its column. P1(6), column 2 of row 1, is at 5760,
        // 2400.
        return std::pair{i == 0 ? 3352 : 3360 + 1200 * (i % 4), 840 + 1560 * (i / 4)};
    });
}

void frmAces::Deal(Pos& p) {
    DealGrid(p.deal, 16, [&p](int i) { p.s.PositionCard[i] = TakeStockCard(p.deal); });
}

Outcome frmAces::Act(Pos& p, Action a) {
    if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    if (a.kind == Action::Kind::Command && a.target == kConsolidate && ConsolidateEnabled(p.deal))
        return Consolidate(p);
    return Outcome::None;
}

bool frmAces::Pairs(const DealGlobals& deal, const AcesState& s, int i) {
    const int card = s.PositionCard[i];
    // PickActive comes first because the pick fields keep their old values after a pick ends. With
    // place 5 picked, the places in line are 4, 6, 7 and 1, 9, 13.
    return deal.PickActive && i != deal.PickIndex && card != 0 && !IsAce(card) && CardSuit(card) == s.PickSuit &&
           (i / 4 == s.PickRow || i % 4 == s.PickColumn);
}

Outcome frmAces::ClickP1(Pos& p, int i) {
    AcesState& s = p.s;
    const int card = s.PositionCard[i];
    if (card == 0 || IsAce(card)) return Outcome::None;  // a gap takes no click; aces never leave
    if (!p.deal.PickActive) {
        PickUp(p.deal, i);
        s.PickSuit = static_cast<std::int16_t>(CardSuit(card));
        s.PickColumn = static_cast<std::int16_t>(i % 4);
        s.PickRow = static_cast<std::int16_t>(i / 4);
        return Outcome::Pick;
    }
    if (i == p.deal.PickIndex) {
        p.deal.PickActive = false;
        return Outcome::Pick;
    }
    if (!Pairs(p.deal, s, i)) return Outcome::None;  // the first card stays picked
    const int first = p.deal.PickIndex;
    s.PositionCard[i] = 0;
    s.PositionCard[first] = 0;
    p.deal.PickActive = false;
    p.deal.Score += 2;
    // The 48 cards that are not aces make 24 pairs at 2 points each, so at 48 only the four aces
    // are left and the stock is empty.
    if (p.deal.Score == 48) p.AnnounceWin();
    // The deal leaves 52 - 16 = 36 cards and each pair takes two, so a stock that isn't empty
    // holds at least two. The place clicked second is filled first, which decides where each card
    // lands.
    if (p.deal.StockCount > 0) {
        s.PositionCard[i] = TakeStockCard(p.deal);
        s.PositionCard[first] = TakeStockCard(p.deal);
    }
    return Outcome::Move;
}

Outcome frmAces::Consolidate(Pos& p) {
    AcesState& s = p.s;
    const bool dropped = p.deal.PickActive;
    // The pick goes before the cards move, since PickIndex could then point at a different card or
    // a gap. When no card moves, dropping a pick still counts as a Pick.
    p.deal.PickActive = false;
    if (CloseGaps(s.PositionCard)) return Outcome::Move;
    return dropped ? Outcome::Pick : Outcome::None;
}

void frmAces::Actions(const DealGlobals& deal, const AcesState& s, ActionList& out) {
    bool gap = false, closes = false;
    for (int i = 0; i < 16; ++i) {
        const int card = s.PositionCard[i];
        if (card == 0) {
            gap = true;
            continue;
        }
        // Gaps only at the end give Consolidate nothing to move. With place 3 empty and a card at
        // 4, it has work.
        if (gap) closes = true;  // a card after a gap moves up
        if (IsAce(card)) continue;
        // With a card picked, only its own place, which drops it, and its partners are listed;
        // ClickP1 answers None to the others.
        if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
    if (ConsolidateEnabled(deal) && (closes || deal.PickActive)) out.Add(CommandOf(kConsolidate));
}

void frmAces::Census(const DealGlobals& deal, const AcesState& s, CardCensus& out) {
    GridCensus(deal, s.PositionCard, out);
}

namespace {

// What a place holds, for the search: a gap, an ace, or a card of suit k (kSuit + k).
constexpr int kGap = 0, kAce = 1, kSuit = 2;
int KindOf(int card) { return card == 0 ? kGap : IsAce(card) ? kAce : kSuit + CardSuit(card); }

}  // namespace

Key128 frmAces::Key(const Snapshot<AcesState>& position) {
    // The stock's place (6 bits), then the kind at each place (3 bits): 54 bits.
    const int stock = position.deal.StockCount;
    std::array<int, kSuit + 4> name{kGap, kAce, kSuit, kSuit + 1, kSuit + 2, kSuit + 3};
    // While stock remains, suits keep their own names, because the cards to come have fixed suits.
    // Here 0 marks a suit not yet named.
    if (stock == 0) name = {kGap, kAce, 0, 0, 0, 0};
    int next = kSuit;
    KeyBits key;
    key.Add(static_cast<std::uint64_t>(stock), 6);
    for (const CardNumber card : position.s.PositionCard) {
        const int kind = KindOf(card);
        // The test on kind keeps a gap, whose name is also 0, from taking a suit's name. If the
        // first suited card is of suit 3, its kind 5 is named 2, and the next new suit is named 3.
        // Names end at 5, within 3 bits.
        if (name[kind] == 0 && kind >= kSuit) name[kind] = next++;
        key.Add(static_cast<std::uint64_t>(name[kind]), 3);
    }
    return key.Key();
}

int frmAces::Promise(const Snapshot<AcesState>& position) {
    // An ace that stays in the square's last places keeps out of the way
    // once the stock is empty: the cards close up in front of it.
    int places = 0;
    // Aces in the last four places give the highest sum, 12 + 13 + 14 + 15 = 54.
    for (int i = 0; i < 16; ++i)
        if (position.s.PositionCard[i] != 0 && IsAce(position.s.PositionCard[i])) places += i;
    return places;
}

bool frmAces::CannotClear(const Snapshot<AcesState>& position) {
    // With the stock empty, the rounds of pairs in one row or column and
    // Consolidate, all tried: the aces (kind 0) stay.
    if (position.deal.StockCount > 0 || position.deal.PickActive) return false;
    GridCards<16> cards;
    for (int i = 0; i < 16; ++i) {
        const int card = position.s.PositionCard[i];
        if (card == 0) continue;
        // The cards are packed without gaps but in index order, each keeping its real place for
        // the line test.
        const std::size_t at = static_cast<std::size_t>(cards.count++);
        cards.kind[at] = static_cast<std::uint8_t>(IsAce(card) ? 0 : 1 + CardSuit(card));
        cards.place[at] = static_cast<std::uint8_t>(i);
    }
    // This is the same row or column rule as in Pairs: 5 and 13 share column 1.
    const auto inLine = [](int a, int b) { return a / 4 == b / 4 || a % 4 == b % 4; };
    return !GridRounds<16, decltype(inLine)>(inLine, 3).Clear(cards);
}

void frmAces::Show(const DealGlobals& deal, const AcesState& s) {
    for (int i = 0; i < 16; ++i) {
        const int card = s.PositionCard[i];
        ShowPlace(P1(i), card != 0, FaceAt(deal, i, card));
    }
    SetGameCommandEnabled(kConsolidate, ConsolidateEnabled(deal));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeftNoBlank, deal.StockCount));
}

std::vector<std::string> frmAces::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    // 36 is the stock right after the deal, its largest count.
    return LabelledRange(kCardsLeftNoBlank, 0, 36);
}

}  // namespace corvalen
