// The base of Thirteens, Block Ten and Pairs: a grid the stock refills as soon
// as a card leaves. A card is picked, then its partner clicked; the two go,
// the place clicked second refilled first. A game of the family is its grid,
// its pair test, the ranks that stay or go alone, and its winning score
// (RefilledPairsGame); its window gives the table.
#pragma once

#include <cstddef>

#include "GameWith.h"
#include "pairs/Grid.h"

namespace corvalen {

// What makes a game of this family.
struct RefilledPairsGame {
    Required<int> Places;  // the grid, P1(0..Places - 1)
    // The ranks of the picked card and the card clicked second make a pair.
    Required<bool (*)(int pickRank, int rank)> PairTest;
    Required<int> StayingRank;  // its cards never move (kNoRank: none)
    Required<int> AloneRank;    // with nothing picked, its cards go alone, scoring 1 (kNoRank: none)
    Required<int> WinScore;     // the score that wins
};
inline constexpr int kNoRank = 0;

template <std::size_t N>
class RefilledPairs : public GameWith<RefilledGrid<N>> {
public:
    using State = RefilledGrid<N>;
    using Pos = Position<State>;

    static constexpr ControlArray P1{0, static_cast<int>(N)};

    static void Deal(Pos& p) {
        p.s.PickRank = 0;
        DealGrid(p.deal, static_cast<int>(N), [&p](int i) { Refill(p.deal, p.s, i); });
    }

    static Outcome Act(Pos& p, Action a, const RefilledPairsGame& g) {
        if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target), g);
        return Outcome::None;
    }

    static void Actions(const DealGlobals& deal, const State& s, ActionList& out, const RefilledPairsGame& g) {
        for (int i = 0; i < static_cast<int>(N); ++i) {
            if (!Playable(s, i, g)) continue;
            if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i, g)) out.Add(ClickOn(P1(i)));
        }
    }

    static void Census(const DealGlobals& deal, const State& s, CardCensus& out) {
        GridCensus(deal, s.PositionCard, out);
    }

    // The place holds a card, and not one of the rank that stays.
    static bool Playable(const State& s, int i, const RefilledPairsGame& g) {
        return s.PositionCard[i] != 0 && s.PositionRank[i] != g.StayingRank;
    }

    // With a card picked, the card at i completes its pair.
    static bool Pairs(const DealGlobals& deal, const State& s, int i, const RefilledPairsGame& g) {
        return deal.PickActive && i != deal.PickIndex && Playable(s, i, g) && g.PairTest(s.PickRank, s.PositionRank[i]);
    }

protected:
    RefilledPairs(DealContext& context, const WindowFrame& frame, const GameRules<State>& rules)
        : GameWith<State>(context, frame, rules) {}

    void Show(const DealGlobals& deal, const State& s) override {
        for (int i = 0; i < static_cast<int>(N); ++i)
            this->ShowPlace(P1(i), s.PositionCard[i] != 0, FaceAt(deal, i, s.PositionCard[i]));
        this->SetPanel(2, ScoreText(deal.Score));
        this->SetPanel(3, Labelled(kCardsLeftNoBlank, deal.StockCount));
    }
    std::vector<std::string> GamePanelTexts(int n) const override {
        return n == 2 ? ScoreTexts(0, 52) : LabelledRange(kCardsLeftNoBlank, 0, 52 - static_cast<int>(N));
    }

private:
    static Outcome ClickP1(Pos& p, int i, const RefilledPairsGame& g) {
        State& s = p.s;
        // A gap takes no click; a card that stays does nothing at all, and a pick stays.
        if (!Playable(s, i, g)) return Outcome::None;
        if (!p.deal.PickActive && s.PositionRank[i] == g.AloneRank) {
            Refill(p.deal, s, i);
            p.deal.Score += 1;
        } else if (PicksOrDrops(p.deal, s, i, s.PositionRank[i])) {
            return Outcome::Pick;
        } else {
            if (!Pairs(p.deal, s, i, g)) return Outcome::None;  // the first card stays picked
            Refill(p.deal, s, i);  // the card clicked second first
            Refill(p.deal, s, p.deal.PickIndex);
            p.deal.PickActive = false;
            p.deal.Score += 2;
        }
        if (p.deal.Score == g.WinScore) p.AnnounceWin();
        return Outcome::Move;
    }
};

// The rules of the game G.
template <const RefilledPairsGame& G>
inline constexpr GameRules<RefilledGrid<G.Places>> RefilledPairsRules{
    .Packs = Packs::One,
    .Deal = &RefilledPairs<G.Places>::Deal,
    .Act = [](Position<RefilledGrid<G.Places>>& p, Action a) { return RefilledPairs<G.Places>::Act(p, a, G); },
    .Actions = [](const DealGlobals& d, const RefilledGrid<G.Places>& s,
                  ActionList& out) { RefilledPairs<G.Places>::Actions(d, s, out, G); },
    .Census = &RefilledPairs<G.Places>::Census,
    .Forget = &ForgetSuitsAndPlaces<G.Places>,
    .Key = &GridRanksKey<G.Places>,
};

}  // namespace corvalen
