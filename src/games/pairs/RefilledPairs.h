// The base of Thirteens, Block Ten and Pairs: a grid of N places the stock
// refills as soon as a card leaves. A card is picked, then its partner
// clicked; the two go, the place clicked second refilled first. The window
// gives what sets its game apart:
//   static bool PairTest(int pickRank, int rank)  the two ranks make a pair
//   kStayingRank  its cards never move (0: none)
//   kAloneRank    with nothing picked, its cards go alone, scoring 1 (0: none)
//   kWinScore     the score that wins
#pragma once

#include <cstddef>

#include "games/pairs/Grid.h"
#include "shell/GameWith.h"

namespace corvalen {

template <typename Window, std::size_t N>
class RefilledPairs : public GameWith<RefilledGrid<N>> {
public:
    using State = RefilledGrid<N>;
    using Pos = Position<State>;

    static constexpr ControlArray P1{0, static_cast<int>(N)};
    static constexpr int kStayingRank = 0;
    static constexpr int kAloneRank = 0;

    static void Deal(Pos& p) {
        p.s.PickRank = 0;
        DealGrid(p.deal, static_cast<int>(N), [&p](int i) { Refill(p.deal, p.s, i); });
    }

    static Outcome Act(Pos& p, Action a) {
        if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
        return Outcome::None;
    }

    static void Actions(const DealGlobals& deal, const State& s, ActionList& out) {
        for (int i = 0; i < static_cast<int>(N); ++i) {
            if (!Playable(s, i)) continue;
            if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
        }
    }

    static void Census(const DealGlobals& deal, const State& s, CardCensus& out) {
        GridCensus(deal, s.PositionCard, out);
    }

    // The place holds a card, and not one of the rank that stays.
    static bool Playable(const State& s, int i) {
        return s.PositionCard[i] != 0 && s.PositionRank[i] != Window::kStayingRank;
    }

    // With a card picked, the card at i completes its pair.
    static bool Pairs(const DealGlobals& deal, const State& s, int i) {
        return deal.PickActive && i != deal.PickIndex && Playable(s, i) &&
               Window::PairTest(s.PickRank, s.PositionRank[i]);
    }

protected:
    RefilledPairs(DealContext& context, const WindowFrame& frame) : GameWith<State>(context, frame, kRules) {}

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
    static Outcome ClickP1(Pos& p, int i) {
        State& s = p.s;
        // A gap takes no click; a card that stays does nothing at all, and a pick stays.
        if (!Playable(s, i)) return Outcome::None;
        if (!p.deal.PickActive && s.PositionRank[i] == Window::kAloneRank) {
            Refill(p.deal, s, i);
            p.deal.Score += 1;
        } else if (PicksOrDrops(p.deal, s, i, s.PositionRank[i])) {
            return Outcome::Pick;
        } else {
            if (!Pairs(p.deal, s, i)) return Outcome::None;  // the first card stays picked
            Refill(p.deal, s, i);  // the card clicked second first
            Refill(p.deal, s, p.deal.PickIndex);
            p.deal.PickActive = false;
            p.deal.Score += 2;
        }
        if (p.deal.Score == Window::kWinScore) p.AnnounceWin();
        return Outcome::Move;
    }

    static constexpr GameRules<State> kRules{
        .Packs = Packs::One,
        .Deal = &Deal,
        .Act = &Act,
        .Actions = &Actions,
        .Census = &Census,
        .Forget = &ForgetSuitsAndPlaces<N>,
    };
};

}  // namespace corvalen
