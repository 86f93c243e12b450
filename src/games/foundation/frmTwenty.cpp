#include "foundation/frmTwenty.h"

#include <algorithm>

#include "foundation/AcesOut.h"

namespace corvalen {

namespace {

// Cards from the deepest piles first, the stock last.
int Promise(const Snapshot<TwentyState>& position) {
    int squares = 0;
    for (const std::int8_t h : position.s.PileHeight) squares += h * h;
    return position.deal.Score * 1024 - squares;
}

constexpr GameRules<TwentyState> kRules{
    .Packs = Packs::Two,
    .Deal = &frmTwenty::Deal,
    .Act = &frmTwenty::Act,
    .Actions = &frmTwenty::Actions,
    .Census = &frmTwenty::Census,
    .Promise = &Promise,
    .Prune = &frmTwenty::Prune,
    .Forced = &frmTwenty::Forced,
    .Key = &frmTwenty::Key,
};

const WindowFrame kFrame{.Panels = 3};

int PileLeft(int k) {
    if (k == 17) return 5760;
    if (k == 19) return 8160;
    return 2152 + 1200 * (k % 7);
}

}  // namespace

frmTwenty::frmTwenty(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("ImgFound", ImgFound, [](int i) { return std::pair{952 + 1200 * i, 720}; });
    table_.AddArray("ImgLayout", ImgLayout, [](int k) { return std::pair{PileLeft(k), 2400 + 1680 * (k / 7)}; });
    table_.Add("ImgDeck", ImgDeck, 952, 2400);
}

void frmTwenty::Deal(Pos& p) {
    TwentyState& s = p.s;
    for (int i = 0; i < 8; ++i) {
        s.FoundationTop[i] = 1;
        s.FoundationCard[i] = static_cast<CardNumber>(13 * FoundationSuit[i] + 1);
    }
    // DealtDeck(1..104) is the shuffled order here: a new shuffle wrote it, or Redeal restored it.
    TakeAcesOut(p.deal.DealtDeck, p.deal.DealtDeck, 104);
    s.DealsDone = 0;
    s.NextDeal = 1;
    p.deal.Score = 8;
    DealOnce(s);  // the first deal at once, as the stock makes it
}

void frmTwenty::DealOnce(TwentyState& s) {
    const int piles = s.DealsDone == kDeals - 1 ? 12 : 21;
    for (int k = 0; k < piles; ++k) {
        ++s.PileHeight[k];
        s.PileCard[k][s.PileHeight[k] - 1] = s.NextDeal;
        ++s.NextDeal;
    }
    ++s.DealsDone;
}

int frmTwenty::FoundationFor(const DealGlobals& deal, const TwentyState& s, int k) {
    const int n = TopCard(deal, s, k);
    if (n == 0) return -1;
    const int r = CardRank(n);
    for (int i = 0; i < 8; ++i)
        if (FoundationSuit[i] == SuitOf(n) && s.FoundationTop[i] == r - 1 && s.FoundationTop[i] < 13) return i;
    return -1;
}

Outcome frmTwenty::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    TwentyState& s = p.s;
    if (a.target == ImgDeck) {
        // Five deals in all: a sixth would read past the 96 cards of the stock.
        if (s.DealsDone >= kDeals) return Outcome::None;
        DealOnce(s);
        return Outcome::Move;
    }
    if (!ImgLayout.Contains(a.target)) return Outcome::None;
    const int k = ImgLayout.IndexOf(a.target);
    const int i = FoundationFor(p.deal, s, k);
    if (i < 0) return Outcome::None;
    const int n = TopCard(p.deal, s, k);
    s.FoundationCard[i] = static_cast<CardNumber>(n);
    s.PileCard[k][s.PileHeight[k] - 1] = 0;
    --s.PileHeight[k];
    s.FoundationTop[i] = static_cast<std::int8_t>(CardRank(n));
    // CheckTotal: the card counted, the panels rewritten, the win tested.
    ++p.deal.Score;
    if (p.deal.Score == 104) p.AnnounceWin();
    return Outcome::Move;
}

void frmTwenty::Actions(const DealGlobals& deal, const TwentyState& s, ActionList& out) {
    for (int k = 0; k < 21; ++k)
        if (FoundationFor(deal, s, k) >= 0) out.Add(ClickOn(ImgLayout(k)));
    if (StockShown(s)) out.Add(ClickOn(ImgDeck));
}

void frmTwenty::Census(const DealGlobals& deal, const TwentyState& s, CardCensus& out) {
    for (int k = 0; k < 21; ++k)
        for (int d = 0; d < s.PileHeight[k]; ++d)
            out.Add(deal.DealtDeck[static_cast<std::size_t>(s.PileCard[k][d])], "ImgLayout", k);
    for (int n = s.NextDeal; n <= kStock; ++n) out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
}

Key128 frmTwenty::Key(const Snapshot<TwentyState>& position) {
    // What play reads: each pile's cards by suit and rank (twins of the two
    // packs play alike) and the deals made (DealtDeck never changes in play,
    // so the stock follows from them; the foundations of a suit follow from
    // its cards gone, as each takes one copy of each rank). A pile's cards are
    // kept as the deals of their first match in what was dealt to it, 5 bits
    // a pile.
    const TwentyState& s = position.s;
    Key128 key{static_cast<std::uint64_t>(s.DealsDone), 0};
    int bit = 3;
    for (int k = 0; k < 21; ++k, bit += kDeals) {
        std::uint64_t deals = 0;
        int d = 0;
        for (int depth = 0; depth < s.PileHeight[static_cast<std::size_t>(k)]; ++depth, ++d) {
            const int n = Twin(position.deal.DealtDeck[static_cast<std::size_t>(
                s.PileCard[static_cast<std::size_t>(k)][static_cast<std::size_t>(depth)])]);
            while (d < kDeals - 1 && Twin(position.deal.DealtDeck[static_cast<std::size_t>(21 * d + k + 1)]) != n) ++d;
            deals |= std::uint64_t{1} << d;
        }
        if (bit >= 64) {
            key.hi |= deals << (bit - 64);
        } else {
            key.lo |= deals << bit;
            if (bit + kDeals > 64) key.hi |= deals >> (64 - bit);
        }
    }
    return key;
}

bool frmTwenty::Forced(const Snapshot<TwentyState>& position, ActionList& out) {
    // A card that may go up at once: every line that wins plays it at some
    // point, and playing it now leaves every other move of that line open.
    // Each foundation of its suit takes one copy of its rank, so it takes
    // nothing from its twin when the other foundation of the suit is no
    // lower than its own, or when the twin lies under it.
    const TwentyState& s = position.s;
    for (int k = 0; k < 21; ++k) {
        const int i = FoundationFor(position.deal, s, k);
        if (i < 0) continue;
        const int n = TopCard(position.deal, s, k);
        const int other = s.FoundationTop[static_cast<std::size_t>((i + 4) % 8)];
        bool twinUnder = false;
        for (int depth = 0; depth + 1 < s.PileHeight[static_cast<std::size_t>(k)]; ++depth)
            twinUnder = twinUnder || Twin(position.deal.DealtDeck[static_cast<std::size_t>(
                                         s.PileCard[static_cast<std::size_t>(k)][static_cast<std::size_t>(depth)])]) ==
                                         Twin(n);
        if (other >= CardRank(n) - 1 || twinUnder) {
            out.Add(ClickOn(ImgLayout(k)));
            return true;
        }
    }
    return false;
}

bool frmTwenty::Prune(const Snapshot<TwentyState>& position) {
    // Lost positions, which the search need not enter. The two foundations of
    // a suit take one copy of each rank each, so played(q), the copies of a
    // rank gone, never exceeds played(q - 1) of the suit, and a card goes up
    // only while played(r - 1) > played(r). Number the two copies in the
    // order they go up: the k-th of rank r goes up after the k-th of rank r -
    // 1, and so after the k-th of every lower rank of the suit.
    //
    // First, play as it would go if a card needed only played(r - 1) above
    // what played(r) is now and its twin when that surely lies over it: then
    // playing a card never stands in another's way, so playing all that can
    // go before each deal goes furthest, and every line that wins goes at
    // least as far. A card this leaves is never played; and a card it leaves
    // on a pile when the stock deals is still there in every line, so the card
    // dealt onto it surely lies over it.
    const TwentyState& s = position.s;
    struct Card {
        std::int8_t suit, rank;
        std::int8_t over;    // its twin surely lies over it
        std::uint8_t under;  // the pile's earlier cards surely under it
    };
    std::array<std::array<Card, kDeals>, 21> pile{};  // each pile's cards as they came
    std::array<int, 21> cards{}, height{};
    std::array<std::array<std::int8_t, kDeals>, 21> stack{};  // those still there, the last on top
    std::array<std::array<int, 14>, 4> left{};  // per suit and rank, the copies not gone
    const auto card = [&](int at) {
        const int n = position.deal.DealtDeck[static_cast<std::size_t>(at)];
        return Card{static_cast<std::int8_t>(SuitOf(n)), static_cast<std::int8_t>(CardRank(n)), 0, 0};
    };
    for (int at = s.NextDeal; at <= kStock; ++at) {
        const Card x = card(at);
        ++left[static_cast<std::size_t>(x.suit)][static_cast<std::size_t>(x.rank)];
    }
    for (int k = 0; k < 21; ++k) {
        cards[k] = height[k] = s.PileHeight[static_cast<std::size_t>(k)];
        for (int i = 0; i < height[k]; ++i) {
            Card x = card(s.PileCard[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]);
            x.under = static_cast<std::uint8_t>((1u << i) - 1);
            for (int j = 0; j < i; ++j)
                if (pile[k][j].suit == x.suit && pile[k][j].rank == x.rank) pile[k][j].over = 1;
            pile[k][i] = x;
            stack[k][i] = static_cast<std::int8_t>(i);
            ++left[static_cast<std::size_t>(x.suit)][static_cast<std::size_t>(x.rank)];
        }
    }
    // A rank of a suit never has more copies up than the rank below it:
    // reach(r), the least of played(1..r), bounds the copies of rank r up in
    // every line as well, and it too only grows as cards go.
    std::array<std::array<int, 14>, 4> played{}, threshold{}, reach{};
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 1; r <= 13; ++r) {
            threshold[suit][r] = played[suit][r] = 2 - left[suit][r];
            reach[suit][r] = std::min(played[suit][r], r > 1 ? reach[suit][r - 1] : 2);
        }
    for (int deal = s.DealsDone;; ++deal) {
        for (bool moved = true; moved;) {
            moved = false;
            for (int k = 0; k < 21; ++k)
                while (height[k] > 0) {
                    const Card& x = pile[k][stack[k][height[k] - 1]];
                    if (reach[x.suit][x.rank - 1] <= threshold[x.suit][x.rank] + x.over) break;
                    ++played[x.suit][x.rank];
                    std::array<int, 14>& bound = reach[x.suit];
                    for (int q = x.rank; q <= 13 && bound[q] < std::min(played[x.suit][q], bound[q - 1]); ++q)
                        bound[q] = std::min(played[x.suit][q], bound[q - 1]);
                    --height[k];
                    moved = true;
                }
        }
        if (deal == kDeals) break;
        for (int k = 0; k < (deal == kDeals - 1 ? 12 : 21); ++k) {
            Card x = card(21 * deal + k + 1);
            for (int i = 0; i < height[k]; ++i) {
                Card& y = pile[k][stack[k][i]];
                x.under |= static_cast<std::uint8_t>(1u << stack[k][i]);
                if (y.suit == x.suit && y.rank == x.rank) y.over = 1;
            }
            pile[k][cards[k]] = x;
            stack[k][height[k]++] = static_cast<std::int8_t>(cards[k]++);
        }
    }
    for (int k = 0; k < 21; ++k)
        if (height[k] > 0) return true;

    // A card under one of its suit and its rank or higher goes up after it,
    // so takes the later number: the two copies of a rank need numbers 1 and
    // 2 (2 alone when one is gone), one each.
    for (int k = 0; k < 21; ++k) {
        std::array<int, kDeals> lowest{};
        for (int i = cards[k] - 1; i >= 0; --i) {
            const Card& y = pile[k][i];
            lowest[i] = 3 - left[y.suit][y.rank];
            for (int w = i + 1; w < cards[k]; ++w)
                if ((pile[k][w].under >> i & 1u) != 0 && pile[k][w].suit == y.suit && pile[k][w].rank >= y.rank)
                    lowest[i] = std::max(lowest[i], lowest[w] + 1);
            if (lowest[i] > 2) return true;
        }
    }
    // Both copies left and each under a card of its suit and its rank or
    // higher: neither can be the first.
    std::array<std::array<int, 14>, 4> first{};  // copies that may take number 1
    for (int k = 0; k < 21; ++k)
        for (int i = 0; i < cards[k]; ++i) {
            const Card& y = pile[k][i];
            bool covered = false;
            for (int w = i + 1; w < cards[k] && !covered; ++w)
                covered = (pile[k][w].under >> i & 1u) != 0 && pile[k][w].suit == y.suit && pile[k][w].rank >= y.rank;
            if (!covered) ++first[y.suit][y.rank];
        }
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 2; r <= 13; ++r)
            if (left[suit][r] == 2 && first[suit][r] == 0) return true;
    return false;
}

void frmTwenty::Show(const DealGlobals& deal, const TwentyState& s) {
    for (int i = 0; i < 8; ++i) ShowPlace(ImgFound(i), true, iCard(s.FoundationCard[i]));
    for (int k = 0; k < 21; ++k) {
        const int n = TopCard(deal, s, k);
        ShowPlace(ImgLayout(k), n != 0, iCard(n));
    }
    ShowDeck(ImgDeck, StockShown(s));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeftNoBlank, StockLeft(s)));
}

std::vector<std::string> frmTwenty::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 104);
    return LabelledRange(kCardsLeftNoBlank, 0, 96);
}

}  // namespace corvalen
