#include "pairs/frmAces.h"

#include <unordered_map>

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

bool IsAce(int card) { return CardRank(card) == 1; }

}  // namespace

frmAces::frmAces(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int i) {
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
    if (p.deal.Score == 48) p.AnnounceWin();
    if (p.deal.StockCount > 0) {
        s.PositionCard[i] = TakeStockCard(p.deal);
        s.PositionCard[first] = TakeStockCard(p.deal);
    }
    return Outcome::Move;
}

Outcome frmAces::Consolidate(Pos& p) {
    AcesState& s = p.s;
    const bool dropped = p.deal.PickActive;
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
        if (gap) closes = true;  // a card after a gap moves up
        if (IsAce(card)) continue;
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

// The cards left in reading order, with their kinds and places.
struct Cards {
    int count = 0;
    std::array<std::uint8_t, 16> kind{}, place{};
};

// With the stock empty the cards keep their order for good: a pair leaves
// two gaps, and Consolidate lays the cards left on the first places, in
// order. So play goes in rounds: from the cards as they lie, some pairs
// (each of one suit and in one row or column, none sharing a card), then
// Consolidate. Rounds searches them, the rest of each round once.
class Rounds {
public:
    // True when all but the aces can go from the cards as they lie, or when
    // the search grew too long to say.
    bool Clear(const Cards& cards) {
        for (int i = 0; i < cards.count; ++i)
            if (cards.kind[i] != kAce) return Round(cards, !Compact(cards));
        return true;
    }

private:
    static constexpr int kBudget = 20000;  // rounds tried

    static bool Compact(const Cards& c) { return c.count == 0 || c.place[c.count - 1] == c.count - 1; }
    static bool InLine(int a, int b) { return a / 4 == b / 4 || a % 4 == b % 4; }
    // The cards left laid on the first places, with the suits named in the
    // order they first show: the rounds from them depend on nothing else.
    static std::uint64_t KeyOf(const Cards& c) {
        std::array<int, kSuit + 4> name{kGap, kAce};
        int next = kSuit;
        std::uint64_t key = static_cast<std::uint64_t>(c.count);
        for (int i = 0; i < c.count; ++i) {
            int kind = c.kind[i];
            if (kind >= kSuit) kind = name[kind] != 0 ? name[kind] : (name[kind] = next++);
            key = key << 3 | static_cast<std::uint64_t>(kind);
        }
        return key;
    }

    // The rounds from the cards as they lie; `orNone`: also Consolidate at once.
    bool Round(const Cards& c, bool orNone) { return Pair(c, 0, 0, orNone); }
    // The pairs of this round among the cards from `from` on, those `gone` taken.
    bool Pair(const Cards& c, int from, std::uint32_t gone, bool orNone) {
        while (from < c.count && (c.kind[from] == kAce || (gone >> from & 1u) != 0)) ++from;
        if (from == c.count) return (gone != 0 || orNone) && Rest(c, gone);
        for (int j = from + 1; j < c.count; ++j)
            if ((gone >> j & 1u) == 0 && c.kind[j] == c.kind[from] && InLine(c.place[from], c.place[j]) &&
                Pair(c, from + 1, gone | 1u << from | 1u << j, orNone))
                return true;
        return Pair(c, from + 1, gone, orNone);
    }
    // Consolidate after the round, and the rounds from there.
    bool Rest(const Cards& c, std::uint32_t gone) {
        if (--budget_ < 0) return true;
        Cards rest;
        bool paired = false;
        for (int i = 0; i < c.count; ++i) {
            if ((gone >> i & 1u) != 0) continue;
            rest.kind[static_cast<std::size_t>(rest.count)] = c.kind[i];
            rest.place[static_cast<std::size_t>(rest.count)] = static_cast<std::uint8_t>(rest.count);
            paired = paired || c.kind[i] != kAce;
            ++rest.count;
        }
        if (!paired) return true;
        const std::uint64_t key = KeyOf(rest);
        if (const auto it = known_.find(key); it != known_.end()) return it->second;
        known_[key] = false;  // while searched: a round back to it wins nothing
        const bool clears = Round(rest, false);
        known_[key] = clears;
        return clears;
    }

    std::unordered_map<std::uint64_t, bool> known_;
    int budget_ = kBudget;
};

}  // namespace

Key128 frmAces::Key(const Snapshot<AcesState>& position) {
    // The stock's place (6 bits), then the kind at each place (3 bits): 54 bits.
    const int stock = position.deal.StockCount;
    std::array<int, kSuit + 4> name{kGap, kAce, kSuit, kSuit + 1, kSuit + 2, kSuit + 3};
    if (stock == 0) name = {kGap, kAce, 0, 0, 0, 0};
    int next = kSuit;
    KeyBits key;
    key.Add(static_cast<std::uint64_t>(stock), 6);
    for (const CardNumber card : position.s.PositionCard) {
        const int kind = KindOf(card);
        if (name[kind] == 0 && kind >= kSuit) name[kind] = next++;
        key.Add(static_cast<std::uint64_t>(name[kind]), 3);
    }
    return key.Key();
}

int frmAces::Promise(const Snapshot<AcesState>& position) {
    // An ace that stays in the square's last places keeps out of the way
    // once the stock is empty: the cards close up in front of it.
    int places = 0;
    for (int i = 0; i < 16; ++i)
        if (position.s.PositionCard[i] != 0 && IsAce(position.s.PositionCard[i])) places += i;
    return places;
}

bool frmAces::CannotClear(const Snapshot<AcesState>& position) {
    if (position.deal.StockCount > 0 || position.deal.PickActive) return false;
    Cards cards;
    for (int i = 0; i < 16; ++i) {
        const int card = position.s.PositionCard[i];
        if (card == 0) continue;
        cards.kind[static_cast<std::size_t>(cards.count)] = static_cast<std::uint8_t>(KindOf(card));
        cards.place[static_cast<std::size_t>(cards.count)] = static_cast<std::uint8_t>(i);
        ++cards.count;
    }
    return !Rounds().Clear(cards);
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
    return LabelledRange(kCardsLeftNoBlank, 0, 36);
}

}  // namespace corvalen
