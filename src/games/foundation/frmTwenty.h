// Twenty One: two packs. The eight aces start eight foundations, two of each
// suit, built up in suit from 21 squared piles; the stock deals onto the piles
// five times, four times to every pile and last to the first twelve.
#pragma once

#include <array>
#include <cstdint>

#include "GameWith.h"

namespace corvalen {

struct TwentyState {
    std::array<std::int8_t, 8> FoundationTop{};  // rank of each foundation's top card
    std::array<CardNumber, 8> FoundationCard{};  // the card each foundation shows
    std::array<std::int8_t, 21> PileHeight{};    // cards in pile k
    // PileCard(k, d) at [k][d - 1]: the position in DealtDeck of pile k's card at depth d; d = 1 is the bottom.
    std::array<std::array<std::int8_t, 5>, 21> PileCard{};
    std::int8_t DealsDone = 0;
    std::int8_t NextDeal = 1;  // position in DealtDeck of the next card to deal

    friend bool operator==(const TwentyState&, const TwentyState&) = default;
};

class frmTwenty : public GameWith<TwentyState> {
public:
    explicit frmTwenty(DealContext& context);

    static constexpr ControlArray ImgFound{0, 8};    // the foundations
    static constexpr ControlArray ImgLayout{8, 21};  // pile k: row k div 7, column k mod 7
    static constexpr int ImgDeck = 29;
    static constexpr std::array<int, 8> FoundationSuit{0, 1, 2, 3, 0, 1, 2, 3};
    static constexpr int kDeals = 5;
    static constexpr int kStock = 96;  // DealtDeck(1..96) after the aces are out

    static void Deal(Pos& p);
    static Outcome Act(Pos& p, Action a);
    static void Actions(const DealGlobals& deal, const TwentyState& s, ActionList& out);
    static void Census(const DealGlobals& deal, const TwentyState& s, CardCensus& out);
    static bool Prune(const Snapshot<TwentyState>& position);
    static bool Forced(const Snapshot<TwentyState>& position, ActionList& out);
    static Key128 Key(const Snapshot<TwentyState>& position);

    // The suit of card n, the same for both packs.
    static constexpr int SuitOf(int n) { return CardSuit(n) % 4; }
    // Card n as its first-pack twin: the two play alike.
    static constexpr int Twin(int n) { return n > 52 ? n - 52 : n; }
    // The card on top of pile k; 0 for an empty pile.
    static int TopCard(const DealGlobals& deal, const TwentyState& s, int k) {
        const int h = s.PileHeight[static_cast<std::size_t>(k)];
        return h == 0 ? 0
                      : deal.DealtDeck[static_cast<std::size_t>(
                            s.PileCard[static_cast<std::size_t>(k)][static_cast<std::size_t>(h - 1)])];
    }
    // The foundation pile k's top card goes to: the first of its suit, in
    // index order, whose top is one rank lower; -1 when none fits.
    static int FoundationFor(const DealGlobals& deal, const TwentyState& s, int k);
    static bool StockShown(const TwentyState& s) { return s.DealsDone < kDeals; }
    static int StockLeft(const TwentyState& s) { return kStock + 1 - s.NextDeal; }

protected:
    void Show(const DealGlobals& deal, const TwentyState& s) override;
    std::vector<std::string> GamePanelTexts(int n) const override;

private:
    static void DealOnce(TwentyState& s);
};

}  // namespace corvalen
