#include "pairs/frmSuits.h"

#include "pairs/KeyBits.h"

namespace corvalen {

namespace {

constexpr GameRules<SuitsState> kRules{
    .Packs = Packs::One,
    .Deal = &frmSuits::Deal,
    .Act = &frmSuits::Act,
    .Actions = &frmSuits::Actions,
    .Census = &frmSuits::Census,
    .Forget = &frmSuits::Forget,
    .Promise = &frmSuits::Promise,
    .Prune = &frmSuits::Lost,
    .Key = &frmSuits::Key,
};

const WindowFrame kFrame{.Panels = 3};

}  // namespace

frmSuits::frmSuits(DealContext& context) : RowPilesWindow(context, kFrame, kRules, {4132, 960}, {2572, 960}) {}

void frmSuits::Deal(Pos& p) {
    SuitsState& s = p.s;
    s.PileHeight.fill(0);
    s.RowsDealt = 0;
    s.NextDeal = 1;
    p.deal.Score = 0;
    p.deal.PickActive = false;
    p.deal.PickIndex = 0;
    DealRow(p);
}

// The click on the stock: drops the pick, then lays the next four cards of
// the deal order, forward, on the first free row of each pile.
void frmSuits::DealRow(Pos& p) {
    SuitsState& s = p.s;
    if (s.RowsDealt > 12) return;
    p.deal.PickActive = false;
    for (int pile = 0; pile < 4; ++pile) {
        const int i = s.NextPlace(pile);
        s.PositionCard[i] = p.deal.DealtDeck[static_cast<std::size_t>(s.NextDeal)];
        ++s.NextDeal;
        ++s.PileHeight[pile];
    }
    ++s.RowsDealt;
}

bool frmSuits::Playable(const DealGlobals& deal, const SuitsState& s, int i) {
    if (!s.IsTop(i)) return false;
    return !deal.PickActive || i == deal.PickIndex || CardSuit(s.PositionCard[i]) == s.PickSuit;
}

Outcome frmSuits::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    if (a.target == pDeck && StockShown(p.s)) {  // the empty stock is hidden
        DealRow(p);
        return Outcome::Move;
    }
    return Outcome::None;
}

Outcome frmSuits::ClickP1(Pos& p, int i) {
    SuitsState& s = p.s;
    if (!s.IsTop(i)) return Outcome::None;
    if (!p.deal.PickActive) {
        PickUp(p.deal, i);
        s.PickSuit = static_cast<std::int16_t>(CardSuit(s.PositionCard[i]));
        return Outcome::Pick;
    }
    if (i == p.deal.PickIndex) {
        p.deal.PickActive = false;
        return Outcome::Pick;
    }
    if (CardSuit(s.PositionCard[i]) != s.PickSuit) return Outcome::None;  // the first card stays picked
    --s.PileHeight[i % 4];
    --s.PileHeight[p.deal.PickIndex % 4];
    p.deal.Score += 2;
    if (p.deal.Score == 48) p.AnnounceWin();
    p.deal.PickActive = false;
    return Outcome::Move;
}

void frmSuits::Actions(const DealGlobals& deal, const SuitsState& s, ActionList& out) {
    AddClicks(s, StockShown(s), out, [&](int i) { return Playable(deal, s, i); });
}

void frmSuits::Census(const DealGlobals& deal, const SuitsState& s, CardCensus& out) {
    CensusPiles(deal, s, {s.NextDeal, 52}, out);
}

void frmSuits::Forget(Snapshot<SuitsState>& position) {
    // A place's card is read again only once a new card is laid there; the
    // pick's index and suit only while a card is picked.
    SuitsState& s = position.s;
    for (int i = 0; i < 52; ++i)
        if (!s.OnPile(i)) s.PositionCard[i] = 0;
    if (!position.deal.PickActive) {
        position.deal.PickIndex = 0;
        s.PickSuit = 0;
    }
}

Key128 frmSuits::Key(const Snapshot<SuitsState>& position) {
    // Rows dealt (4 bits), then each pile's height (4 bits) and its suits
    // from row 0 up (2 bits a card): at most 4 + 16 + 104 bits.
    const SuitsState& s = position.s;
    KeyBits key;
    key.Add(static_cast<std::uint64_t>(s.RowsDealt), 4);
    for (int pile = 0; pile < 4; ++pile) {
        key.Add(static_cast<std::uint64_t>(s.PileHeight[pile]), 4);
        for (int row = 0; row < s.PileHeight[pile]; ++row)
            key.Add(static_cast<std::uint64_t>(CardSuit(s.PositionCard[4 * row + pile])), 2);
    }
    return key.Key();
}

int frmSuits::Promise(const Snapshot<SuitsState>& position) {
    // The next row before any pair: the last rows decide most deals, and a
    // pair the row covers can still go once the cards over it have gone.
    return -position.deal.Score;
}

namespace {

constexpr int kRows = 13;

// The suit of each card of the deal order by the pile and row it is dealt
// to: row k lays DealtDeck(4k + 1 + p) on pile p, whatever is played.
using DealtSuits = std::array<std::array<std::int8_t, kRows>, 4>;
DealtSuits SuitsOfTheDeal(const DealGlobals& deal) {
    DealtSuits suits{};
    for (int pile = 0; pile < 4; ++pile)
        for (int row = 0; row < kRows; ++row)
            suits[pile][row] = static_cast<std::int8_t>(CardSuit(deal.DealtDeck[4 * row + pile + 1]));
    return suits;
}

// Cards still to go, by pile and suit, and by suit: those on the piles, and
// the stock's cards of the rows before `endRow`.
struct Left {
    std::array<std::array<int, 4>, 4> onPile{};  // [pile][suit]
    std::array<int, 4> bySuit{};
};
Left CardsLeft(const SuitsState& s, const DealtSuits& suits, int endRow) {
    Left left;
    const auto add = [&](int pile, int suit) {
        ++left.onPile[pile][suit];
        ++left.bySuit[suit];
    };
    for (int pile = 0; pile < 4; ++pile)
        for (int row = 0; row < s.PileHeight[pile]; ++row) add(pile, CardSuit(s.PositionCard[4 * row + pile]));
    for (int row = s.RowsDealt; row < endRow; ++row)
        for (int pile = 0; pile < 4; ++pile) add(pile, suits[pile][row]);
    return left;
}

// Two cards of one pile never pair, and all but one card of each suit must
// go in pairs: so no pile may hold more than half of a suit's cards left
// after one is set aside. Each pair of the suit that takes no card of pile p
// uses up two of that spare, Allowed[p][suit] pairs in all.
using Allowed = std::array<std::array<int, 4>, 4>;
bool Allow(const Left& left, Allowed& allowed) {
    for (int pile = 0; pile < 4; ++pile)
        for (int suit = 0; suit < 4; ++suit) {
            const int spare = left.bySuit[suit] + 1 - 2 * left.onPile[pile][suit];
            if (spare < 0) return false;
            allowed[pile][suit] = spare / 2;
        }
    return true;
}

// Play on the rows from `first` on alone, from the moment row `first` is
// dealt: until one pile has lost all its cards of these rows, every pile's
// top is one of them, so the play is theirs alone and the cards under them
// stay where they are. Open: a pile can be cleared of them (the search
// tries no further), or the search grew too long. OnlyBare: no pile can,
// but the rows can end as one card of each suit on the four piles, a win
// only if nothing lay under them. Jammed: neither.
class LastRows {
public:
    enum class End { Jammed, OnlyBare, Open };

    LastRows(const DealtSuits& suits, const Allowed& allowed) : suits_(suits), allowed_(allowed) {}

    End From(int first) {
        budget_ = kBudget;
        bare_ = false;
        std::array<unsigned, 4> rows{};  // per pile, a bit for each of its rows still there
        for (unsigned& r : rows) r = 1u << first;
        if (Open(first + 1, rows)) return End::Open;
        return bare_ ? End::OnlyBare : End::Jammed;
    }

private:
    static constexpr int kBudget = 1000;  // positions of one search
    static int Top(unsigned rows) { return 31 - __builtin_clz(rows); }

    // True when a pile can be cleared from here, rows 0 .. dealt - 1 dealt.
    bool Open(int dealt, const std::array<unsigned, 4>& rows) {
        for (const unsigned r : rows)
            if (r == 0) return true;
        if (--budget_ < 0) return true;
        if (dealt == kRows) {
            int suitsLeft = 0, cards = 0;
            for (int pile = 0; pile < 4; ++pile) {
                suitsLeft |= 1 << suits_[pile][Top(rows[pile])];
                cards += __builtin_popcount(rows[pile]);
            }
            if (cards == 4 && suitsLeft == 0xF) bare_ = true;
        }
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                const int topA = Top(rows[a]), topB = Top(rows[b]), suit = suits_[a][topA];
                if (suits_[b][topB] != suit || !CanSpend(a, b, suit)) continue;
                std::array<unsigned, 4> next = rows;
                next[a] &= ~(1u << topA);
                next[b] &= ~(1u << topB);
                Spend(a, b, suit, -1);
                const bool open = Open(dealt, next);
                Spend(a, b, suit, +1);
                if (open) return true;
            }
        if (dealt == kRows) return false;
        std::array<unsigned, 4> next = rows;
        for (unsigned& r : next) r |= 1u << dealt;
        return Open(dealt + 1, next);
    }
    // A pair of the suit from piles a and b uses up one of each other pile's
    // spare pairs (or, by +1, gives it back).
    bool CanSpend(int a, int b, int suit) const {
        for (int pile = 0; pile < 4; ++pile)
            if (pile != a && pile != b && allowed_[pile][suit] == 0) return false;
        return true;
    }
    void Spend(int a, int b, int suit, int by) {
        for (int pile = 0; pile < 4; ++pile)
            if (pile != a && pile != b) allowed_[pile][suit] += by;
    }

    const DealtSuits& suits_;
    Allowed allowed_;
    int budget_ = 0;
    bool bare_ = false;
};

// Every row still to come must be dealt, and from the moment row k is, the
// cards under it come out only once its rows clear a pile. Where they never
// can, the deal is won only if the last row ends as one card of each suit
// with nothing under it: then every card of the rows before k must be gone
// first, in pairs of one suit from two piles.
bool Jammed(const SuitsState& s, const DealtSuits& suits, const Allowed& allowed) {
    LastRows last(suits, allowed);
    for (int k = s.RowsDealt; k < kRows; ++k) {
        const LastRows::End end = last.From(k);
        if (end == LastRows::End::Jammed) return true;
        if (end == LastRows::End::Open) continue;
        const Left before = CardsLeft(s, suits, k);
        for (int suit = 0; suit < 4; ++suit) {
            if (before.bySuit[suit] % 2 != 0) return true;
            for (int pile = 0; pile < 4; ++pile)
                if (2 * before.onPile[pile][suit] > before.bySuit[suit]) return true;
        }
    }
    return false;
}

}  // namespace

bool frmSuits::Hopeless(const Snapshot<SuitsState>& position) {
    Allowed allowed;
    return !Allow(CardsLeft(position.s, SuitsOfTheDeal(position.deal), kRows), allowed);
}

bool frmSuits::JammedByLastRows(const Snapshot<SuitsState>& position) {
    const DealtSuits suits = SuitsOfTheDeal(position.deal);
    Allowed allowed;
    return Allow(CardsLeft(position.s, suits, kRows), allowed) && Jammed(position.s, suits, allowed);
}

bool frmSuits::Lost(const Snapshot<SuitsState>& position) {
    const DealtSuits suits = SuitsOfTheDeal(position.deal);
    Allowed allowed;
    return !Allow(CardsLeft(position.s, suits, kRows), allowed) || Jammed(position.s, suits, allowed);
}

void frmSuits::Show(const DealGlobals& deal, const SuitsState& s) {
    ShowPiles(deal, s, StockShown(s), 52 - s.NextDeal + 1);
}

std::vector<std::string> frmSuits::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 48);
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
