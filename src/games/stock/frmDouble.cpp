#include "stock/frmDouble.h"

#include <algorithm>

namespace corvalen {

namespace {

constexpr GameRules<DoubleState> kRules{
    .Packs = Packs::One,
    .Deal = &frmDouble::Deal,
    .Act = &frmDouble::Act,
    .Actions = &frmDouble::Actions,
    .Census = &frmDouble::Census,
    .AcceptsShuffle = &frmDouble::AcceptsShuffle,
    .Forget = &frmDouble::Forget,
    .Promise = &frmDouble::Promise,
    .Forced = &frmDouble::Forced,
    .Key = &frmDouble::Key,
};

const WindowFrame kFrame{.Panels = 5};

// The search's order: a reserve card this many plays from its turn or
// nearer counts for its place, a king against it this much.
constexpr int kNear = 5;
constexpr int kKingPenalty = 8;
// The greedy plays whose results, added up, lead the order: four park cards
// nearer their turn the fewer places are free, the others at a fixed limit.
constexpr std::array<frmDouble::ParkLimit, 10> kGreedyPlays{
    {{1, 0}, {1, 2}, {2, -1}, {1, 4}, {0, 1}, {0, 3}, {0, 5}, {0, 7}, {0, 9}, {0, 11}}};

// The horseshoe, open at the bottom: up the left side, along the top, down the right.
constexpr std::array<std::pair<int, int>, 7> kReservePlaces{{
    {4912, 4200}, {4912, 2640}, {4912, 1080}, {6112, 1080}, {7312, 1080}, {7312, 2640}, {7312, 4200},
}};

}  // namespace

frmDouble::frmDouble(DealContext& context) : StockWindow(context, kFrame, kRules, {2992, 1920}, {2992, 3600}) {
    const auto place = [](int i) { return kReservePlaces[static_cast<std::size_t>(i)]; };
    table_.AddArray("ReserveDeck", ReserveDeck, place);
    table_.AddArray("ReservePic", ReservePic, place);
    table_.Add("FoundationDeck", FoundationDeck, 6112, 4920);
    for (int i = 0; i < 7; ++i) table_.SetPicture(ReservePic(i), EmptyPilePicture());
}

std::string frmDouble::NextCardText(int neededRank) {
    // A king has no case of its own: ranks 1 to 12 double to ranks 1 to 12, so 13 is never needed.
    switch (neededRank) {
        case 1:
            return "Next Card = Ace";
        case 11:
            return "Next Card = Jack";
        case 12:
            return "Next Card = Queen";
        default:
            return Labelled("Next Card =", neededRank);
    }
}

// Deals from the end of the order: card 52 starts the foundation, 51 down to 45 fill reserve
// places 0 to 6, and 1 to 44 stay in DealtDeck as stock and waste.
void frmDouble::Deal(Pos& p) {
    DoubleState& s = p.s;
    s.FoundationCard = DealtCard(p.deal, 52);
    s.FoundationRank = static_cast<std::int16_t>(CardRank(s.FoundationCard));
    for (std::size_t i = 0; i < 7; ++i) {
        s.ReserveCard[i] = DealtCard(p.deal, 51 - static_cast<int>(i));
        s.ReserveRank[i] = static_cast<std::int16_t>(CardRank(s.ReserveCard[i]));
    }
    DealSequence(s, 44);
    s.WasteRank = RankAt(p.deal, 1);
    // The starter already counts towards the 48 cards of the win.
    p.deal.Score = 1;
    NextCard(p);
}

// After a 6 comes 12, after a 7 comes 14 - 13 = 1, and after a 12 comes 24 - 13 = 11.
void frmDouble::NextCard(Pos& p) { p.s.NeededRank = static_cast<std::int16_t>(Doubled(p.s.FoundationRank)); }

// Goes by ReserveRank, because Forget sets the cards of filled places to 0 as well.
int frmDouble::FirstEmptyPlace(const DoubleState& s) {
    for (int i = 0; i < 7; ++i)
        if (s.ReserveRank[static_cast<std::size_t>(i)] == -1) return i;
    return -1;
}

void frmDouble::ClickStock(Pos& p) {
    DoubleState& s = p.s;
    if (s.CardsLeft == 0) return;  // nothing to turn
    if (StockUsedUp(s)) {
        TakeStockAway(s);
        return;
    }
    TurnOneCard(s, true);
    s.WasteRank = RankAt(p.deal, s.WasteTop);
}

void frmDouble::RemoveWasteCard(Pos& p) {
    DoubleState& s = p.s;
    TakeOutWasteCard(p.deal, s.WasteTop, s.CardsLeft);
    // An emptied waste keeps its old WasteRank, so WasteTop must be tested before the rank is
    // used.
    if (s.WasteTop > 0) s.WasteRank = RankAt(p.deal, s.WasteTop);
    // Nothing left to turn: the stock's place shows the empty pile, unless
    // the stock has already left the table.
    if (s.CardsLeft == 0 && (s.DeckShown || s.DeckPicShown)) {
        s.DeckShown = false;
        s.DeckPicShown = true;
    }
}

// 48 is the pack less its four kings, which no foundation rank calls for.
void frmDouble::CheckTotal(Pos& p) { CountCard(p, 48); }

Outcome frmDouble::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    DoubleState& s = p.s;
    if (a.target == WasteDeck) {
        if (s.WasteTop < 1) return Outcome::None;
        NextCard(p);  // worked out afresh
        const CardNumber card = DealtCard(p.deal, s.WasteTop);
        if (s.WasteRank == s.NeededRank) {
            s.FoundationCard = card;
            s.FoundationRank = s.WasteRank;
            RemoveWasteCard(p);
            CheckTotal(p);
            NextCard(p);
            return Outcome::Move;
        }
        const int i = FirstEmptyPlace(s);
        if (i < 0) return Outcome::None;
        s.ReserveCard[static_cast<std::size_t>(i)] = card;
        s.ReserveRank[static_cast<std::size_t>(i)] = s.WasteRank;
        RemoveWasteCard(p);
        return Outcome::Move;
    }
    if (ReserveDeck.Contains(a.target)) {
        const std::size_t i = static_cast<std::size_t>(ReserveDeck.IndexOf(a.target));
        NextCard(p);
        if (s.ReserveRank[i] != s.NeededRank) return Outcome::None;
        s.FoundationCard = s.ReserveCard[i];
        s.FoundationRank = s.ReserveRank[i];
        s.ReserveCard[i] = 0;
        s.ReserveRank[i] = -1;
        CheckTotal(p);
        NextCard(p);
        return Outcome::Move;
    }
    if (a.target != StockControl(s)) return Outcome::None;
    return ClickOnStock(p, &ClickStock);
}

void frmDouble::Actions(const DealGlobals& deal, const DoubleState& s, ActionList& out) {
    if (s.WasteTop >= 1 && (s.WasteRank == s.NeededRank || FirstEmptyPlace(s) >= 0)) out.Add(ClickOn(WasteDeck));
    for (int i = 0; i < 7; ++i)
        if (s.ReserveRank[static_cast<std::size_t>(i)] == s.NeededRank) out.Add(ClickOn(ReserveDeck(i)));
    AddStockClick(deal, s, out, &ClickStock);
}

void frmDouble::Census(const DealGlobals& deal, const DoubleState& s, CardCensus& out) {
    CensusSequence(deal, s.CardsLeft, out);
    for (std::size_t i = 0; i < 7; ++i)
        if (s.ReserveRank[i] != -1) out.Add(s.ReserveCard[i], "ReserveDeck", static_cast<int>(i));
}

void frmDouble::Forget(Snapshot<DoubleState>& position) {
    // Play reads ranks and the sequence only: not the cards the foundation and
    // the reserve places show, a rank kept from an emptied waste, or what
    // lies past the sequence.
    DoubleState& s = position.s;
    s.FoundationCard = 0;
    // The ranks stay in ReserveRank, so positions that differ only in suits become equal without
    // losing a possible move.
    s.ReserveCard.fill(0);
    if (s.WasteTop == 0) s.WasteRank = 0;
    ForgetSequence(position.deal, s.CardsLeft, true);  // suits never matter here
}

Key128 frmDouble::Key(const Snapshot<DoubleState>& position) {
    // The cards left in the sequence, the waste's place in them, the passes,
    // the foundation's rank and how many cards of each rank the reserve
    // holds: its places take a card each, in any order, and suits never
    // matter. (Play only takes cards out, so the cards left are the sequence.)
    const DoubleState& s = position.s;
    std::uint64_t reserve = 0;  // three bits a rank
    for (const std::int16_t rank : s.ReserveRank)
        if (rank != -1) reserve += std::uint64_t{1} << (3 * (rank - 1));
    return {SequenceCards(position.deal, s.CardsLeft),
            static_cast<std::uint64_t>(s.WasteTop) | static_cast<std::uint64_t>(s.PassCount) << 6 |
                static_cast<std::uint64_t>(s.FoundationRank) << 8 | reserve << 12};
}

int frmDouble::StepsUntilNeeded(int neededRank, int rank) {
    // Doubling runs through all twelve ranks below the king, so each is
    // found within eleven steps; worked out once, the search asks often.
    static constexpr auto kSteps = [] {
        std::array<std::array<std::int8_t, 13>, 13> steps{};
        for (int needed = 1; needed <= 12; ++needed) {
            int r = needed;
            for (std::int8_t k = 0; k < 12; ++k, r = Doubled(r))
                steps[static_cast<std::size_t>(needed)][static_cast<std::size_t>(r)] = k;
        }
        return steps;
    }();
    if (rank < 1 || rank > 12 || neededRank < 1 || neededRank > 12) return -1;
    return kSteps[static_cast<std::size_t>(neededRank)][static_cast<std::size_t>(rank)];
}

int frmDouble::GreedyScore(const Snapshot<DoubleState>& position, ParkLimit limit) {
    // On the ranks alone: the sequence, the waste's place in it, what each
    // rank has in the reserve.
    const DoubleState& s = position.s;
    std::array<std::int8_t, 53> seq{};
    int cardsLeft = s.CardsLeft;
    for (int n = 1; n <= cardsLeft; ++n)
        seq[static_cast<std::size_t>(n)] = static_cast<std::int8_t>(RankAt(position.deal, n));
    std::array<int, 14> parked{};
    int free = 0;
    for (const std::int16_t rank : s.ReserveRank) {
        if (rank == -1)
            ++free;
        else
            ++parked[static_cast<std::size_t>(rank)];
    }
    int wasteTop = s.WasteTop, passes = s.PassCount, needed = s.NeededRank, score = position.deal.Score;
    const auto takeOut = [&] {
        for (int i = wasteTop; i < cardsLeft; ++i) seq[static_cast<std::size_t>(i)] = seq[static_cast<std::size_t>(i + 1)];
        --cardsLeft;
        --wasteTop;
    };
    while (score < 48) {
        const int top = wasteTop >= 1 ? seq[static_cast<std::size_t>(wasteTop)] : 0;
        if (parked[static_cast<std::size_t>(needed)] > 0) {
            --parked[static_cast<std::size_t>(needed)];
            ++free;
        } else if (top == needed) {
            takeOut();
        } else {
            const int steps = top != 0 ? StepsUntilNeeded(needed, top) : -1;
            if (free > 0 && steps >= 0 && steps <= limit.perFreePlace * free + limit.plus) {
                takeOut();
                --free;
                ++parked[static_cast<std::size_t>(top)];
                continue;
            }
            // The stock turns, unless it is used up or its one card would
            // only turn back onto itself.
            if (cardsLeft == 0 || passes == kPasses || (cardsLeft == 1 && wasteTop == 1)) break;
            ++wasteTop;
            if (wasteTop == cardsLeft) ++passes;
            if (wasteTop > cardsLeft) wasteTop = 1;
            continue;
        }
        ++score;
        needed = Doubled(needed);
    }
    return score;
}

int frmDouble::Promise(const Snapshot<DoubleState>& position) {
    // How far a few greedy plays get from here, added up, then the cards
    // played; then reserve places that hold cards wanted soon, and free
    // places kept for them: a card parked far from its turn, a king above
    // all, holds a place that a nearer card may need.
    const DoubleState& s = position.s;
    int reserve = 0;
    for (const std::int16_t rank : s.ReserveRank) {
        if (rank == -1) continue;
        const int steps = StepsUntilNeeded(s.NeededRank, rank);
        reserve += steps < 0 ? -kKingPenalty : steps <= kNear ? 1 : -1;
    }
    int greedy = 0;
    for (const ParkLimit limit : kGreedyPlays) greedy += GreedyScore(position, limit);
    return (greedy * 64 + position.deal.Score) * 64 + reserve;
}

bool frmDouble::Forced(const Snapshot<DoubleState>& position, ActionList& out) {
    const DoubleState& s = position.s;
    // The rank that fits comes next whatever is played, and only a card of
    // it can go: one from the reserve, which only frees its place, does at
    // least as well as waiting for another (a line that plays another plays
    // alike from here, parking that one where this one lay).
    for (int i = 0; i < 7; ++i)
        if (s.ReserveRank[static_cast<std::size_t>(i)] == s.NeededRank) {
            out.Add(ClickOn(ReserveDeck(i)));
            return true;
        }
    // The stock used up, the waste's top card is played or parked, or play
    // ends there.
    if (StockUsedUp(s) && s.WasteTop >= 1 && (s.WasteRank == s.NeededRank || FirstEmptyPlace(s) >= 0)) {
        out.Add(ClickOn(WasteDeck));
        return true;
    }
    return false;
}

void frmDouble::RemoveWasteCard() { RunWasteStep(&RemoveWasteCard); }

void frmDouble::CheckTotal() { RunStep(&CheckTotal); }

void frmDouble::NextCard() { RunStep(&NextCard); }

void frmDouble::Show(const DealGlobals& deal, const DoubleState& s) {
    ShowStockAndWaste(deal, s);
    for (int i = 0; i < 7; ++i) {
        const bool empty = s.ReserveRank[static_cast<std::size_t>(i)] == -1;
        ShowPlace(ReserveDeck(i), !empty, iCard(s.ReserveCard[static_cast<std::size_t>(i)]));
        ShowPlace(ReservePic(i), empty, EmptyPilePicture());
    }
    ShowPlace(FoundationDeck, true, iCard(s.FoundationCard));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, RedealsText(s.PassCount));
    SetPanel(4, NextCardText(s.NeededRank));
    SetPanel(5, Labelled(kCardsLeft, s.CardsLeft));
}

std::vector<std::string> frmDouble::GamePanelTexts(int n) const {
    switch (n) {
        case 2:
            return ScoreTexts(0, 48);
        case 3:
            return RedealsTexts();
        case 4: {
            std::vector<std::string> texts;
            for (int rank = 1; rank <= 13; ++rank) texts.push_back(NextCardText(rank));
            return texts;
        }
        default:
            return LabelledRange(kCardsLeft, 0, 52);
    }
}

}  // namespace corvalen
