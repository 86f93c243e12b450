#include "pairs/frmFive.h"

#include "pairs/KeyBits.h"

namespace corvalen {

namespace {

constexpr GameRules<FiveState> kRules{
    .Packs = Packs::One,
    .Deal = &frmFive::Deal,
    .Act = &frmFive::Act,
    .Actions = &frmFive::Actions,
    .Census = &frmFive::Census,
    .Forget = &frmFive::Forget,
    .Prune = &frmFive::Hopeless,
    .Forced = &frmFive::Forced,
    .Key = &frmFive::Key,
};

const WindowFrame kFrame{.Panels = 3};

constexpr int kKing = 13;

}  // namespace

frmFive::frmFive(DealContext& context) : RowPilesWindow(context, kFrame, kRules, {3120, 1200}, {1800, 1200}) {}

void frmFive::Deal(Pos& p) {
    FiveState& s = p.s;
    s.PileHeight.fill(0);
    s.DeckLeft = 52;
    p.deal.PickActive = false;
    s.PickRank = 0;
    p.deal.PickIndex = 0;
    p.deal.Score = 0;
    DealRow(p);
}

// The click on the stock: drops the pick, then lays the next row on the
// first free row of each pile; the last row has two cards.
void frmFive::DealRow(Pos& p) {
    FiveState& s = p.s;
    if (p.deal.PickActive) {
        p.deal.PickActive = false;
        s.PickRank = 0;
    }
    const int last = s.DeckLeft == 2 ? 1 : 4;
    for (int pile = 0; pile <= last; ++pile) {
        const int i = s.NextPlace(pile);
        const CardNumber card = p.deal.DealtDeck[static_cast<std::size_t>(s.DeckLeft)];
        s.PositionCard[i] = card;
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(card));
        --s.DeckLeft;
    }
    for (int pile = 0; pile <= last; ++pile) ++s.PileHeight[pile];
}

bool frmFive::Playable(const DealGlobals& deal, const FiveState& s, int i) {
    if (!s.IsTop(i)) return false;
    if (!deal.PickActive) return true;  // a king goes, any other card is picked
    return i == deal.PickIndex || s.PickRank + s.PositionRank[i] == 13;
}

Outcome frmFive::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    if (a.target == pDeck && p.s.DeckLeft > 0) {  // the empty stock is hidden
        DealRow(p);
        return Outcome::Move;
    }
    return Outcome::None;
}

Outcome frmFive::ClickP1(Pos& p, int i) {
    FiveState& s = p.s;
    if (!s.IsTop(i)) return Outcome::None;
    const int r = s.PositionRank[i];
    Outcome outcome = Outcome::None;
    if (!p.deal.PickActive && r == kKing) {
        ++p.deal.Score;
        --s.PileHeight[i % 5];
        outcome = Outcome::Move;
    } else if (p.deal.PickActive) {
        if (i == p.deal.PickIndex) {
            p.deal.PickActive = false;
            s.PickRank = 0;
            outcome = Outcome::Pick;
        } else if (s.PickRank + r == 13) {
            --s.PileHeight[i % 5];
            --s.PileHeight[p.deal.PickIndex % 5];
            p.deal.PickActive = false;
            p.deal.Score += 2;
            outcome = Outcome::Move;
        } else {
            return Outcome::None;  // the first card stays picked
        }
    } else {
        PickUp(p.deal, i);
        s.PickRank = static_cast<std::int16_t>(r);
        outcome = Outcome::Pick;
    }
    if (p.deal.Score == 52) p.AnnounceWin();
    return outcome;
}

void frmFive::Actions(const DealGlobals& deal, const FiveState& s, ActionList& out) {
    AddClicks(s, s.DeckLeft > 0, out, [&](int i) { return Playable(deal, s, i); });
}

void frmFive::Census(const DealGlobals& deal, const FiveState& s, CardCensus& out) {
    CensusPiles(deal, s, {1, s.DeckLeft}, out);
}

void frmFive::Forget(Snapshot<FiveState>& position) {
    // Play reads ranks, never suits; a place's rank only while a card lies
    // there; the pick's index and rank only while a card is picked.
    FiveState& s = position.s;
    s.PositionCard.fill(0);
    for (int i = 0; i < 52; ++i)
        if (!s.OnPile(i)) s.PositionRank[i] = 0;
    if (!position.deal.PickActive) {
        position.deal.PickIndex = 0;
        s.PickRank = 0;
    }
}

Key128 frmFive::Key(const Snapshot<FiveState>& position) {
    // Each card of the deal goes to a pile fixed by its place in the order,
    // DealtDeck(n) to pile (52 - n) mod 5, and a pile keeps the cards still
    // on it in the order they were laid. Play reads only their ranks: so a
    // pile is told by the earliest of its cards dealt so far that show its
    // ranks in turn. A bit for each card of the deal, and the stock's place
    // (6 bits): 58 bits.
    const FiveState& s = position.s;
    std::uint64_t laid = 0;
    for (int pile = 0; pile < 5; ++pile) {
        int row = 0;
        const int height = s.PileHeight[pile];
        for (int n = 52 - pile; n > s.DeckLeft && row < height; n -= 5)
            if (CardRank(position.deal.DealtDeck[static_cast<std::size_t>(n)]) == s.PositionRank[5 * row + pile]) {
                laid |= std::uint64_t{1} << (n - 1);
                ++row;
            }
    }
    KeyBits key;
    key.Add(laid, 52);
    key.Add(static_cast<std::uint64_t>(s.DeckLeft), 6);
    return key.Key();
}

bool frmFive::Hopeless(const Snapshot<FiveState>& position) {
    // Every card has its pile: those on the table, and each stock card the
    // pile DealtDeck(n) is dealt to, (52 - n) mod 5. A card pairs only with
    // one of another pile, and every card but a king must go in a pair: so
    // a pile may hold no more cards of ranks r and 13 - r together than
    // there are of either rank left.
    const FiveState& s = position.s;
    std::array<std::array<int, 5>, 14> onPile{};  // [rank][pile]
    for (int i = 0; i < 52; ++i)
        if (s.OnPile(i)) ++onPile[s.PositionRank[i]][i % 5];
    for (int n = 1; n <= s.DeckLeft; ++n)
        ++onPile[CardRank(position.deal.DealtDeck[static_cast<std::size_t>(n)])][(52 - n) % 5];
    for (int r = 1; r <= 6; ++r) {
        int left = 0;
        for (const int c : onPile[r]) left += c;
        for (int pile = 0; pile < 5; ++pile)
            if (onPile[r][pile] + onPile[13 - r][pile] > left) return true;
    }
    return false;
}

bool frmFive::Forced(const Snapshot<FiveState>& position, ActionList& out) {
    // A king on top, or the last card of a rank on top beside the last card
    // of its partner rank, can only ever go this way. Taking it now loses
    // nothing: the pile is the same without it, and later rows land one
    // place lower on it.
    const FiveState& s = position.s;
    if (position.deal.PickActive) return false;
    std::array<int, 14> left{};
    for (int i = 0; i < 52; ++i)
        if (s.OnPile(i)) ++left[s.PositionRank[i]];
    for (int n = 1; n <= s.DeckLeft; ++n) ++left[CardRank(position.deal.DealtDeck[static_cast<std::size_t>(n)])];
    std::array<int, 5> top{};  // the top's rank, 0 for an empty pile
    for (int pile = 0; pile < 5; ++pile)
        if (s.PileHeight[pile] > 0) top[pile] = s.PositionRank[5 * (s.PileHeight[pile] - 1) + pile];
    for (int pile = 0; pile < 5; ++pile) {
        const int r = top[pile];
        bool forced = r == kKing;
        if (r != 0 && r != kKing && left[r] == 1 && left[13 - r] == 1)
            for (int other = 0; other < 5; ++other) forced = forced || (other != pile && top[other] == 13 - r);
        if (forced) {
            out.Add(ClickOn(P1(5 * (s.PileHeight[pile] - 1) + pile)));
            return true;
        }
    }
    return false;
}

void frmFive::Show(const DealGlobals& deal, const FiveState& s) { ShowPiles(deal, s, s.DeckLeft > 0, s.DeckLeft); }

std::vector<std::string> frmFive::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 47);
}

}  // namespace corvalen
