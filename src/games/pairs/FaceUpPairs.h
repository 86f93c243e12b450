// What the face-up pair games (Fourteen Out, Doublets, Nestor, Vertical)
// share: the whole deck laid face up on P1(0..51), each card brought to the
// front as it is dealt; a click picks a playable card, drops the pick, or
// completes a pair, whose two cards leave the table. A family's state holds
// PositionCard, PositionRank, Shown and PickRank.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "GameWith.h"

namespace corvalen {

template <typename State>
class FaceUpPairs : public GameWith<State> {
public:
    using Pos = typename GameWith<State>::Pos;
    using Rules = typename GameWith<State>::Rules;
    using Places = std::array<std::pair<int, int>, 52>;  // twips, of each P1(i)

    static constexpr ControlArray P1{0, 52};

    static void Census(const DealGlobals&, const State& s, CardCensus& out) {
        for (int i = 0; i < 52; ++i)
            if (s.Shown[static_cast<std::size_t>(i)]) out.Add(s.PositionCard[static_cast<std::size_t>(i)], "P1", i);
    }

protected:
    FaceUpPairs(DealContext& context, const WindowFrame& frame, const Rules& rules, const Places& places)
        : GameWith<State>(context, frame, rules) {
        this->table_.AddArray("P1", P1, [&](int i) { return places[static_cast<std::size_t>(i)]; });
        // Each card dealt is brought to the front: P1 in index order, back to front.
        this->table_.SetZOrder(IndexOrder(P1));
    }

    // P1(i) from DealtDeck(52 - i), every card shown; no pick, no score.
    static void DealFaceUp(Pos& p) {
        State& s = p.s;
        p.deal.StockCount = 52;
        for (int i = 0; i < 52; ++i) {
            const CardNumber card = TakeStockCard(p.deal);
            s.PositionCard[i] = card;
            s.PositionRank[i] = static_cast<std::int16_t>(CardRank(card));
            s.Shown[i] = true;
        }
        s.PickRank = 0;
        p.deal.Score = 0;
        p.deal.PickActive = false;
        p.deal.PickIndex = 0;
    }

    // A click on P1: with nothing picked, picks a card playable(index); on the
    // pick, drops it; on a card completes(index), hides both, runs
    // removed(index, pickIndex), scores 2 and announces the win at 52.
    template <typename Playable, typename Completes, typename Removed>
    static Outcome ClickP1(Pos& p, Action a, Playable playable, Completes completes, Removed removed) {
        if (a.kind != Action::Kind::Click || !P1.Contains(a.target)) return Outcome::None;
        State& s = p.s;
        DealGlobals& d = p.deal;
        const int index = P1.IndexOf(a.target);
        if (!s.Shown[static_cast<std::size_t>(index)]) return Outcome::None;  // a hidden place takes no click
        if (!d.PickActive) {
            if (!playable(index)) return Outcome::None;
            PickUp(d, index);
            s.PickRank = s.PositionRank[static_cast<std::size_t>(index)];
            return Outcome::Pick;
        }
        if (index == d.PickIndex) {
            d.PickActive = false;
            s.PickRank = 0;
            return Outcome::Pick;
        }
        if (!completes(index)) return Outcome::None;  // the pick stays
        s.Shown[static_cast<std::size_t>(index)] = false;
        s.Shown[static_cast<std::size_t>(d.PickIndex)] = false;
        removed(index, static_cast<int>(d.PickIndex));
        d.PickActive = false;
        d.Score += 2;
        if (d.Score == 52) p.AnnounceWin();
        return Outcome::Move;
    }

    // A click on each playable card that ClickP1 takes now.
    template <typename Playable, typename Completes>
    static void AddClicks(const DealGlobals& deal, ActionList& out, Playable playable, Completes completes) {
        for (int i = 0; i < 52; ++i) {
            if (!playable(i)) continue;
            if (!deal.PickActive || i == deal.PickIndex || completes(i)) out.Add(ClickOn(P1(i)));
        }
    }

    void Show(const DealGlobals& deal, const State& s) override {
        for (int i = 0; i < 52; ++i) {
            // A removed card keeps its plain face, hidden.
            const Picture face = FaceAt(deal, i, s.PositionCard[static_cast<std::size_t>(i)]);
            this->table_.SetPicture(P1(i), face);
            this->ShowPlace(P1(i), s.Shown[static_cast<std::size_t>(i)], face);
        }
        this->SetPanel(2, ScoreText(deal.Score));
    }
    std::vector<std::string> GamePanelTexts(int) const override { return ScoreTexts(0, 52); }
};

}  // namespace corvalen
