/*
 * Plays Monte Carlo on a grid of 25 places, where card number 0 marks a gap. Act sends a click to
 * ClickP1, which picks a card, drops it or removes a pair, and sends the command to Consolidate,
 * which packs the grid and refills it from the stock. Pairs holds the matching test for both
 * ClickP1 and Actions, so the moves offered agree with the moves played. Key, Promise, Forced and
 * CannotClear serve the search and work on ranks, not suits.
 */
#include "pairs/frmMonte.h"

#include "pairs/Grid.h"

namespace corvalen {

namespace {

constexpr GameRules<MonteState> kRules{
    .Packs = Packs::One,
    .Deal = &frmMonte::Deal,
    .Act = &frmMonte::Act,
    .Actions = &frmMonte::Actions,
    .Census = &frmMonte::Census,
    .Promise = &frmMonte::Promise,
    .Prune = &frmMonte::CannotClear,
    .Forced = &frmMonte::Forced,
    .Key = &frmMonte::Key,
};

// The rank at a place, 0 for a gap.
int RankAt(const MonteState& s, int i) { return s.PositionCard[i] == 0 ? 0 : CardRank(s.PositionCard[i]); }

const WindowFrame kFrame{.Panels = 3,
                          .Commands = {ConsolidateCommand(frmMonte::kConsolidate, 1200, 960)},
                          .ClientHeight = frmMonte::kMonteClientHeight};

}  // namespace

frmMonte::frmMonte(DealContext& context) : GameWith(context, kFrame, kRules) {
    // Position 0 stands 8 twips left of its column, the last row 4 twips right.
    table_.AddArray("P1", P1, [](int i) {
        // P1(22) is row 4, column 2: 2760 + 2400 = 5160 across and 420 + 6000 = 6420 down.
        const int r = i / 5, c = i % 5;
        return std::pair{i == 0 ? 2748 : (r == 4 ? 2760 : 2756) + 1200 * c, 420 + 1500 * r};
    });
}

void frmMonte::Deal(Pos& p) {
    DealGrid(p.deal, 25, [&p](int i) { p.s.PositionCard[i] = TakeStockCard(p.deal); });
}

Outcome frmMonte::Act(Pos& p, Action a) {
    if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    if (a.kind == Action::Kind::Command && a.target == kConsolidate) return Consolidate(p);
    return Outcome::None;
}

// PickRank and PickIndex count only while a pick is active, so that is tested first. Neighbours is
// false for a place and itself, so the picked card never pairs with itself.
bool frmMonte::Pairs(const DealGlobals& deal, const MonteState& s, int i) {
    const int card = s.PositionCard[i];
    return deal.PickActive && card != 0 && CardRank(card) == s.PickRank && Neighbours(i, deal.PickIndex);
}

Outcome frmMonte::ClickP1(Pos& p, int i) {
    MonteState& s = p.s;
    const int card = s.PositionCard[i];
    if (card == 0) return Outcome::None;  // a gap takes no click
    if (PicksOrDrops(p.deal, s, i, CardRank(card))) return Outcome::Pick;
    if (!Pairs(p.deal, s, i)) return Outcome::None;  // the first card stays picked
    s.PositionCard[i] = 0;
    s.PositionCard[p.deal.PickIndex] = 0;
    p.deal.PickActive = false;
    s.PickRank = 0;
    p.deal.Score += 2;
    // Each pair scores 2, so 26 pairs make 52 and the whole pack is gone.
    if (p.deal.Score == 52) p.AnnounceWin();
    return Outcome::Move;
}

Outcome frmMonte::Consolidate(Pos& p) {
    MonteState& s = p.s;
    const bool dropped = p.deal.PickActive;
    p.deal.PickActive = false;
    // The gaps must close before the refill: stock cards then land after the cards left, in
    // reading order, instead of in the holes between them.
    bool changed = CloseGaps(s.PositionCard);
    for (CardNumber& card : s.PositionCard) {
        if (card != 0 || p.deal.StockCount <= 0) continue;
        card = TakeStockCard(p.deal);
        changed = true;
    }
    // With no card moved or laid, a dropped pick still counts as Pick, and a call that did nothing
    // gives None.
    if (changed) return Outcome::Move;
    return dropped ? Outcome::Pick : Outcome::None;
}

void frmMonte::Actions(const DealGlobals& deal, const MonteState& s, ActionList& out) {
    // Consolidate is offered when it would drop a pick, move a card up or lay a stock card. Gaps
    // at the end of the grid with the stock empty do not count.
    bool gap = false, changes = deal.PickActive;
    for (int i = 0; i < 25; ++i) {
        if (s.PositionCard[i] == 0) {
            gap = true;
            changes = changes || deal.StockCount > 0;  // a free place to refill
            continue;
        }
        changes = changes || gap;  // a card after a gap moves up
        if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
    if (changes) out.Add(CommandOf(kConsolidate));
}

void frmMonte::Census(const DealGlobals& deal, const MonteState& s, CardCensus& out) {
    GridCensus(deal, s.PositionCard, out);
}

Key128 frmMonte::Key(const Snapshot<MonteState>& position) {
    // The stock's place (5 bits), then the rank at each place (4 bits): 105 bits.
    KeyBits key;
    // The stock holds at most 27 cards, below 32, and ranks stop at 13, below 16, so both fit
    // their bits.
    key.Add(static_cast<std::uint64_t>(position.deal.StockCount), 5);
    for (int i = 0; i < 25; ++i) key.Add(static_cast<std::uint64_t>(RankAt(position.s, i)), 4);
    return key.Key();
}

int frmMonte::Promise(const Snapshot<MonteState>& position) {
    // Closing up after each pair first: it brings new neighbours together,
    // and the stock's cards in sooner.
    return -position.deal.Score;
}

bool frmMonte::Forced(const Snapshot<MonteState>& position, ActionList& out) {
    if (position.deal.PickActive) return false;
    for (int i = 0; i < 25; ++i) {
        const int rank = RankAt(position.s, i);
        // Neighbours before i were compared when they were i themselves. Neighbours() rejects
        // steps that wrap round a row, such as 4 to 5, and j < 25 guards the read past the last
        // row.
        for (const int j : {i + 1, i + 4, i + 5, i + 6})  // the neighbours after i
            if (rank != 0 && j < 25 && Neighbours(i, j) && RankAt(position.s, j) == rank) return false;
    }
    ActionList all;
    Actions(position.deal, position.s, all);
    // With no pair and nothing for Consolidate to change, no move is forced.
    if (!all.Contains(CommandOf(kConsolidate))) return false;
    out.Add(CommandOf(kConsolidate));
    return true;
}

bool frmMonte::CannotClear(const Snapshot<MonteState>& position) {
    // The rounds of pairs of neighbours and Consolidate, which lays the
    // stock's next cards after those left, all tried.
    if (position.deal.PickActive) return false;
    // Gaps are left out: the cards are packed in reading order, each with the place it stands on
    // now, since gaps still separate cards until the next Consolidate.
    GridCards<25> cards;
    for (int i = 0; i < 25; ++i) {
        if (position.s.PositionCard[i] == 0) continue;
        const std::size_t at = static_cast<std::size_t>(cards.count++);
        cards.kind[at] = static_cast<std::uint8_t>(RankAt(position.s, i));
        cards.place[at] = static_cast<std::uint8_t>(i);
    }
    cards.stock = position.deal.StockCount;
    std::array<std::uint8_t, 64> stockKind{};
    // The opening grid takes 25 of the 52 cards, so the stock lies within DealtDeck(1..27);
    // cards.stock tells how many are left.
    for (int k = 1; k <= 27; ++k)
        stockKind[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(CardRank(position.deal.DealtDeck[static_cast<std::size_t>(k)]));
    const auto neighbours = [](int a, int b) { return Neighbours(a, b); };
    return !GridRounds<25, decltype(neighbours)>(neighbours, 4, stockKind).Clear(cards);
}

void frmMonte::Show(const DealGlobals& deal, const MonteState& s) {
    for (int i = 0; i < 25; ++i) ShowPlace(P1(i), s.PositionCard[i] != 0, FaceAt(deal, i, s.PositionCard[i]));
    // The command stays enabled even when it would change nothing; Consolidate then returns None.
    SetGameCommandEnabled(kConsolidate, true);
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, deal.StockCount));
}

std::vector<std::string> frmMonte::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 27);
}

}  // namespace corvalen
