#include "sequence/frmGolf.h"

#include "sequence/RankWalk.h"

namespace corvalen {

namespace {

const WindowFrame kFrame{.Panels = 3};

// The stock and the waste at the back, then the rows, each in front of the one above.
const std::vector<int> kZOrder = IndexOrder(frmGolf::P1, {frmGolf::pDeck, frmGolf::pWaste});

int StockLeft(const GolfState& s) { return 52 - s.NextDeal + 1; }

}  // namespace

frmGolf::frmGolf(DealContext& context) : frmGolf(context, GolfRules<kGolf>) {}

frmGolf::frmGolf(DealContext& context, const Rules& rules) : GameWith(context, kFrame, rules) {
    table_.AddArray("P1", P1, [](int i) { return std::pair{1552 + 1200 * (i % 7), 960 + 480 * (i / 7)}; });
    table_.Add("pDeck", pDeck, 3952, 4560);
    table_.Add("pWaste", pWaste, 6352, 4560);
    table_.SetZOrder(kZOrder);
}

void frmGolf::Deal(Pos& p) {
    GolfState& s = p.s;
    s.ColumnHeight.fill(5);
    s.DeckShown = true;
    s.NextDeal = 1;
    for (int i = 0; i < 35; ++i) {
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(p.deal.DealtDeck[s.NextDeal]));
        ++s.NextDeal;
    }
    s.DrawCount = 0;
    // Card 36 starts the waste and cards 37 to 52 form the stock of 16. The score starts at 1 for
    // the waste's card, so 35 plays and 16 turns make 52.
    s.WasteCard = p.deal.DealtDeck[36];
    s.WasteRank = static_cast<std::int16_t>(CardRank(s.WasteCard));
    s.NextDeal = 37;
    p.deal.Score = 1;
    s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
}

bool frmGolf::CanPlay(const GolfState& s, int i, const GolfGame& g) {
    if (i < 0 || i >= 35 || s.ColumnHeight[i % 7] != i / 7 + 1) return false;  // not the lowest of its column
    return g.Fits(s.PositionRank[i], s.WasteRank);
}

Outcome frmGolf::Act(Pos& p, Action a, const GolfGame& g) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    GolfState& s = p.s;
    if (P1.Contains(a.target)) {
        const int i = P1.IndexOf(a.target);
        if (!CanPlay(s, i, g)) return Outcome::None;
        s.WasteCard = p.deal.DealtDeck[i + 1];
        --s.ColumnHeight[i % 7];
        s.WasteRank = s.PositionRank[i];
        ++p.deal.Score;
        s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
        if (p.deal.Score == 52) p.AnnounceWin();
        return Outcome::Move;
    }
    if (a.target != pDeck || !s.DeckShown) return Outcome::None;
    s.WasteCard = p.deal.DealtDeck[s.NextDeal];
    s.WasteRank = static_cast<std::int16_t>(CardRank(s.WasteCard));
    ++s.NextDeal;
    ++s.DrawCount;
    ++p.deal.Score;
    if (!g.DeckPanelAfterWin) s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
    if (p.deal.Score == 52) p.AnnounceWin();
    if (s.DrawCount == 16) s.DeckShown = false;
    if (g.DeckPanelAfterWin) s.DeckPanel = static_cast<std::int16_t>(StockLeft(s));
    return Outcome::Move;
}

void frmGolf::Actions(const DealGlobals&, const GolfState& s, ActionList& out, const GolfGame& g) {
    for (int c = 0; c < 7; ++c) {
        const int i = (s.ColumnHeight[c] - 1) * 7 + c;
        if (s.ColumnHeight[c] > 0 && CanPlay(s, i, g)) out.Add(ClickOn(P1(i)));
    }
    if (s.DeckShown) out.Add(ClickOn(pDeck));
}

void frmGolf::Census(const DealGlobals& deal, const GolfState& s, CardCensus& out) {
    for (int i = 0; i < 35; ++i)
        if (i / 7 < s.ColumnHeight[i % 7]) out.Add(deal.DealtDeck[i + 1], "P1", i);
    for (int n = s.NextDeal; n <= 52; ++n) out.Add(deal.DealtDeck[n], "DealtDeck", n);
    out.Add(s.WasteCard, "pWaste", 0);
}

void frmGolf::Forget(Snapshot<GolfState>& position) {
    // Play goes on from the waste's rank; which card of it shows does not matter.
    position.s.WasteCard = 0;
}

Key128 frmGolf::Key(const Snapshot<GolfState>& position) {
    // The columns' heights, the stock's place and the waste's rank: all that
    // play reads (the score and the panels follow from them).
    const GolfState& s = position.s;
    std::uint64_t key = static_cast<std::uint64_t>(s.NextDeal) << 4 | static_cast<std::uint64_t>(s.WasteRank);
    for (const std::int16_t h : s.ColumnHeight) key = key << 3 | static_cast<std::uint64_t>(h);
    return {key, 0};
}

namespace {

// Lost positions of either game. A tableau card can only go on a waste of a
// rank next to its own, and only a card played before it can make that rank:
// the waste's now, a stock card, a card of another column, or one below it in
// its own; a card with none left is never played. With the stock empty, the
// tableau's cards must all go in one walk over the ranks. Without wrap a king
// on the waste takes nothing, so every king to come, and one showing, needs a
// stock card of its own after it, but for the very last card.
bool Lost(const Snapshot<GolfState>& position, rankwalk::Ranks ranks) {
    const GolfState& s = position.s;
    const bool ring = ranks == rankwalk::Ranks::Ring;
    rankwalk::Counts tableau{};
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < s.ColumnHeight[static_cast<std::size_t>(c)]; ++r)
            ++tableau[static_cast<std::size_t>(s.PositionRank[static_cast<std::size_t>(7 * r + c)] - 1)];
    rankwalk::Counts before = tableau;  // cards that can be played, per rank
    for (int n = s.NextDeal; n <= 52; ++n)
        ++before[static_cast<std::size_t>(CardRank(position.deal.DealtDeck[static_cast<std::size_t>(n)]) - 1)];
    const int stock = StockLeft(s);
    if (!ring && before[12] + (s.WasteRank == 13 ? 1 : 0) > stock + 1) return true;
    // Each tableau card goes onto the card played just before it, one of a
    // rank next to its own (the waste now, or any card still to come, but
    // without wrap never a king); no card goes under two. So the cards of
    // ranks x, x + 2, ... x + 2k cannot outnumber those of the ranks around
    // them, x - 1, x + 1, ... x + 2k + 1.
    rankwalk::Counts under = before;  // what a card can go onto, per rank
    ++under[static_cast<std::size_t>(s.WasteRank - 1)];
    if (!ring) under[12] = 0;
    const auto at = [&](const rankwalk::Counts& counts, int rank) {
        if (ring) return counts[static_cast<std::size_t>((rank + 25) % 13)];
        return rank >= 1 && rank <= 13 ? counts[static_cast<std::size_t>(rank - 1)] : 0;
    };
    for (int x = 1; x <= 13; ++x) {
        int need = 0, have = at(under, x - 1);
        for (int k = 0; k < (ring ? 13 : 7) && (ring || x + 2 * k <= 13); ++k) {
            need += at(tableau, x + 2 * k);
            have += at(under, x + 2 * k + 1);
            if (need > have) return true;
        }
    }
    for (int c = 0; c < 7; ++c) {
        rankwalk::Counts above{};  // this column's cards covered by the one looked at
        for (int r = 0; r < s.ColumnHeight[static_cast<std::size_t>(c)]; ++r) {
            const int x = s.PositionRank[static_cast<std::size_t>(7 * r + c)];
            const int up = ring ? x % 13 + 1 : x + 1, down = ring ? (x + 11) % 13 + 1 : x - 1;
            const auto makes = [&](int rank) {  // a waste of this rank, now or from a card before x
                if (rank < 1 || (!ring && rank > 12)) return false;
                return s.WasteRank == rank ||
                       before[static_cast<std::size_t>(rank - 1)] > above[static_cast<std::size_t>(rank - 1)];
            };
            if (!makes(up) && !makes(down)) return true;
            ++above[static_cast<std::size_t>(x - 1)];
        }
    }
    return stock == 0 && !rankwalk::Possible(tableau, s.WasteRank, ranks);
}

}  // namespace

bool frmGolf::Prune(const Snapshot<GolfState>& position, const GolfGame& g) {
    return Lost(position, g.Wraps ? rankwalk::Ranks::Ring : rankwalk::Ranks::Line);
}

int frmGolf::Promise(const Snapshot<GolfState>& position) {
    // Cards from the tallest columns first, the stock last.
    int squares = 0;
    // Taking from a column of five lowers the sum by 9, from a column of one by 1, and a stock
    // turn leaves it as it is.
    for (const std::int16_t h : position.s.ColumnHeight) squares += h * h;
    return -squares;
}

void frmGolf::Show(const DealGlobals& deal, const GolfState& s) {
    for (int i = 0; i < 35; ++i) ShowPlace(P1(i), i / 7 < s.ColumnHeight[i % 7], iCard(deal.DealtDeck[i + 1]));
    ShowDeck(pDeck, s.DeckShown);
    ShowPlace(pWaste, true, iCard(s.WasteCard));
    table_.SetZOrder(kZOrder);
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, s.DeckPanel));
}

std::vector<std::string> frmGolf::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 16);
}

}  // namespace corvalen
