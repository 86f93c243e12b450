#include "pyramid/frmTriangle.h"

#include "pyramid/PyramidSearch.h"

namespace corvalen {

namespace {

constexpr GameRules<TriangleState> kRules{
    .Packs = Packs::One,
    .Deal = &frmTriangle::Deal,
    .Act = &frmTriangle::Act,
    .Actions = &frmTriangle::Actions,
    .Census = &frmTriangle::Census,
    .Forget = &frmTriangle::Forget,
    .Prune = &frmTriangle::Prune,
    .Forced = &frmTriangle::Forced,
    .Key = &frmTriangle::Key,
};

// PickRank is cleared after a king and after a pair.
constexpr pyramid::FreeCardClick<TriangleState> kFreeCard{
    .Remove = &frmTriangle::Remove,
    .TestWin = &frmTriangle::ShowScoreAndTestWin,
    .PickRankClearedAfterKing = true,
    .PickRankClearedAfterPair = true,
};

// P1(28..51): the two waste columns.
const WindowFrame kFrame{.Panels = 3, .Roles = {{ControlArray(frmTriangle::kTriangleCards, 24), PlaceRole::Waste}}};

constexpr std::array<int, 7> kRowStart{0, 7, 13, 18, 22, 25, 27};
constexpr std::array<int, 7> kRowTop{600, 1080, 1680, 2280, 2880, 3360, 3840};

// Bit j of kAbove[i]: triangle card j lies over card i.
constexpr pyramid::AboveTable kAbove = pyramid::AboveOf(pyramid::LiesOverTable(frmTriangle::kCoveredBy));

std::pair<int, int> Place(int i) {
    if (i >= 28) {
        const int column = frmTriangle::ColumnOf(i);
        const int j = i - frmTriangle::kColumnStart[column];
        return {column == 0 ? 8880 : 10080, 600 + 360 * j};
    }
    // Finds the last row that starts at or before i; row 0 starts at 0, so the loop always ends.
    // Card 21 gives row 3 and k = 3, hence x = 240 + 1800 + 3600 = 5640.
    int r = 6;
    while (kRowStart[r] > i) --r;
    const int k = i - kRowStart[r];
    return {240 + 600 * r + 1200 * k, kRowTop[r]};
}

}  // namespace

frmTriangle::frmTriangle(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, Place);
    table_.Add("pDeck", pDeck, 6960, 3840);
    table_.SetZOrder(IndexOrder(P1, {pDeck}));
}

void frmTriangle::Deal(Pos& p) {
    TriangleState& s = p.s;
    s.DeckShown = true;
    s.DeckLeft = 52;
    for (int i = 0; i < kTriangleCards; ++i) {
        const CardNumber card = p.deal.DealtDeck[s.DeckLeft];
        s.PositionCard[i] = card;
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(card));
        s.PositionShown[i] = true;
        --s.DeckLeft;
    }
    s.ColumnTop = {-1, -1};
    p.deal.PickIndex = 0;
    p.deal.PickActive = false;
    p.deal.Score = 0;
}

bool frmTriangle::Playable(const TriangleState& s, int i) {
    if (!s.PositionShown[i]) return false;
    if (i >= kTriangleCards) {
        const int column = ColumnOf(i);
        return i == kColumnStart[column] + s.ColumnTop[column];
    }
    return !pyramid::Covered(s, i, kCoveredBy);
}

bool frmTriangle::Takes(const DealGlobals& deal, const TriangleState& s, int i) {
    return Playable(s, i) && pyramid::TakesFree(deal, s, i);
}

Outcome frmTriangle::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (a.target == pDeck) return DealTwo(p);
    if (!P1.Contains(a.target)) return Outcome::None;
    const int i = P1.IndexOf(a.target);
    return Takes(p.deal, p.s, i) ? pyramid::ClickFreeCard(p, i, kFreeCard) : Outcome::None;
}

void frmTriangle::Remove(Pos& p, int i) {
    p.s.PositionShown[i] = false;
    // The decrement does not check i, so a column card passed here must be that column's top.
    // DealTwo helps to keep this true by dropping the pick before it covers the columns.
    if (i >= kTriangleCards) --p.s.ColumnTop[ColumnOf(i)];
}

void frmTriangle::ShowScoreAndTestWin(Pos& p) {
    if (p.deal.Score == 52) p.AnnounceWin();
}

Outcome frmTriangle::DealTwo(Pos& p) {
    TriangleState& s = p.s;
    if (s.DeckLeft < 2) return Outcome::None;
    p.deal.PickActive = false;
    ++s.ColumnTop[0];
    ++s.ColumnTop[1];
    // The first click puts DealtDeck(24) on position 28 and DealtDeck(23) on position 40. Twelve
    // clicks use up the 24 cards, so no column goes past place 11. Prune relies on this dealing
    // order.
    for (int column = 0; column < 2; ++column) {
        const int i = kColumnStart[column] + s.ColumnTop[column];
        const CardNumber card = p.deal.DealtDeck[s.DeckLeft];
        s.PositionCard[i] = card;
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(card));
        s.PositionShown[i] = true;
        --s.DeckLeft;
    }
    if (s.DeckLeft < 2) s.DeckShown = false;
    return Outcome::Move;
}

void frmTriangle::Actions(const DealGlobals& deal, const TriangleState& s, ActionList& out) {
    for (int i = 0; i < P1.Count(); ++i)
        if (Takes(deal, s, i)) out.Add(ClickOn(P1(i)));
    if (s.DeckLeft >= 2) out.Add(ClickOn(pDeck));
}

void frmTriangle::Census(const DealGlobals& deal, const TriangleState& s, CardCensus& out) {
    for (int i = 0; i < kTriangleCards; ++i)
        if (s.PositionShown[i]) out.Add(s.PositionCard[i], "P1", i);
    for (int n = 1; n <= s.DeckLeft; ++n) out.Add(deal.DealtDeck[n], "DealtDeck", n);
    for (int column = 0; column < 2; ++column) {
        for (int j = 0; j <= s.ColumnTop[column]; ++j)
            out.Add(s.PositionCard[kColumnStart[column] + j], "P1", kColumnStart[column] + j);
    }
}

void frmTriangle::Forget(Snapshot<TriangleState>& position) {
    TriangleState& s = position.s;
    // A slot above a column's top keeps the card last dealt there, which depends on the path
    // taken. Clearing it lets positions that play alike compare equal. Triangle slots keep the
    // cards of the deal, so they need no clearing.
    for (std::size_t i = kTriangleCards; i < s.PositionCard.size(); ++i)
        if (!s.PositionShown[i]) {
            s.PositionCard[i] = 0;
            s.PositionRank[i] = 0;
        }
    if (!position.deal.PickActive) {  // a pair taken in either order leaves one position
        position.deal.PickIndex = 0;
        s.PickRank = 0;
    }
}

namespace {

using pyramid::Bit;
using pyramid::CardSet;
using pyramid::Span;

// For the search, the cards by their place in the deal order (PyramidSearch.h):
// the stock's cards come off in rounds of two, the first of each to column 0.
constexpr CardSet EveryOther(int from) {
    CardSet set = 0;
    for (int c = from; c < 52; c += 2) set |= Bit(c);
    return set;
}
constexpr std::array<CardSet, 2> kColumn{EveryOther(pyramid::kFirstTurned), EveryOther(pyramid::kFirstTurned + 1)};
constexpr int ColumnOfCard(int c) { return (c - pyramid::kFirstTurned) & 1; }
constexpr int RoundOf(int c) { return (c - pyramid::kFirstTurned) / 2; }
constexpr int RoundsEnd(int rounds) { return pyramid::kFirstTurned + 2 * rounds; }  // the first card after them

// The cards in play: the triangle's, those still in the stock and those on
// the columns, each column kept as the earliest cards dealt to it that make
// its ranks (which of two cards of a rank lies where is never read).
CardSet CardsInPlay(const DealGlobals& d, const TriangleState& s) {
    const int cursor = 52 - s.DeckLeft;
    CardSet set = Span(cursor, 52);
    for (int i = 0; i < frmTriangle::kTriangleCards; ++i)
        if (s.PositionShown[static_cast<std::size_t>(i)]) set |= Bit(i);
    for (int column = 0; column < 2; ++column) {
        const int start = frmTriangle::kColumnStart[static_cast<std::size_t>(column)];
        set |= pyramid::EarliestWithRanks(pyramid::RanksOf(d), kColumn[static_cast<std::size_t>(column)] & Span(0, cursor),
                                          s.ColumnTop[static_cast<std::size_t>(column)] + 1,
                                          [&](int j) { return s.PositionRank[static_cast<std::size_t>(start + j)]; });
    }
    return set;
}

// Where the cards lie, for the search: the triangle, and two columns that
// the stock deals onto, a card on each per click.
class Columns {
public:
    Columns(const DealGlobals& d, const TriangleState& s)
        : inPlay_(CardsInPlay(d, s)), cursor_(52 - s.DeckLeft), rounds_(RoundOf(cursor_)) {}

    CardSet InPlay() const { return inPlay_; }
    CardSet Needed() const { return inPlay_; }  // every card goes

    CardSet Over(int c) const {
        if (c < frmTriangle::kTriangleCards) return pyramid::OverOf(kAbove, c, inPlay_);
        if (c < cursor_) return kColumn[static_cast<std::size_t>(ColumnOfCard(c))] & Span(c + 1, cursor_) & inPlay_;
        return 0;  // a stock card tops its column as it is dealt
    }

    // Triangle cards one over the other never meet, nor two cards of one
    // column; two of the columns meet once each is the top of its own: what
    // was dealt onto either by the round that brought the later of them, gone.
    CardSet Between(int c, int d) const {
        if (c > d) std::swap(c, d);
        if (d < frmTriangle::kTriangleCards) return pyramid::OneOver(kAbove, c, d) ? pyramid::kNever : Over(c) | Over(d);
        if (c < frmTriangle::kTriangleCards) return Over(c) | Over(d);
        if (ColumnOfCard(c) == ColumnOfCard(d)) return pyramid::kNever;
        const int end = RoundsEnd(std::max({rounds_, RoundOf(c) + 1, RoundOf(d) + 1}));
        return inPlay_ & ((kColumn[static_cast<std::size_t>(ColumnOfCard(c))] & Span(c + 1, end)) |
                          (kColumn[static_cast<std::size_t>(ColumnOfCard(d))] & Span(d + 1, end)));
    }

    // The cards dealt onto c's column after c up to the round that dealt `last`.
    CardSet CameOver(int c, int last) const {
        return inPlay_ & kColumn[static_cast<std::size_t>(ColumnOfCard(c))] & Span(c + 1, RoundsEnd(RoundOf(last) + 1));
    }

    // The triangle's free cards and the columns' tops.
    CardSet Free() const {
        CardSet free = pyramid::FreeOf(kAbove, inPlay_);
        for (const CardSet column : kColumn)
            if (const CardSet on = inPlay_ & column & Span(0, cursor_); on != 0) free |= Bit(63 - std::countl_zero(on));
        return free;
    }

    // Where the rules show card c while it is free.
    int PlaceOf(int c) const {
        if (c < frmTriangle::kTriangleCards) return c;
        const int column = ColumnOfCard(c);
        const CardSet under = inPlay_ & kColumn[static_cast<std::size_t>(column)] & Span(0, c);
        return frmTriangle::kColumnStart[static_cast<std::size_t>(column)] + std::popcount(under);
    }

private:
    CardSet inPlay_;
    int cursor_;
    int rounds_;  // dealt so far
};

// The forced move's first click, from Prune for Forced.
pyramid::ForcedClicks& Clicks() {
    thread_local pyramid::ForcedClicks clicks;
    return clicks;
}

int ForcedClick(const Columns& columns, const pyramid::Removal<Columns>& removal) {
    const int card = removal.ForcedCard();
    return card < 0 ? -1 : frmTriangle::P1(columns.PlaceOf(card));
}

}  // namespace

// Positions the search need not enter: those from which not every card can
// go any more (PyramidSearch.h).
bool frmTriangle::Prune(const Snapshot<TriangleState>& position) {
    const pyramid::DealRanks& ranks = pyramid::RanksOf(position.deal);
    const Columns columns(position.deal, position.s);
    const pyramid::Removal<Columns> removal(columns, ranks, true);
    if (removal.Lost()) return true;
    Clicks().Put(Key(position), ranks, ForcedClick(columns, removal));
    return false;
}

bool frmTriangle::Forced(const Snapshot<TriangleState>& position, ActionList& out) {
    const pyramid::DealRanks& ranks = pyramid::RanksOf(position.deal);
    int click = -1;
    if (!Clicks().Get(Key(position), ranks, click)) {
        const Columns columns(position.deal, position.s);
        click = ForcedClick(columns, pyramid::Removal<Columns>(columns, ranks, false));
    }
    if (click < 0) return false;
    out.Add(ClickOn(click));
    return true;
}

// What the rules still read: the cards in play (the columns by their ranks),
// the stock's place, the pick and the win. The score follows from the cards.
Key128 frmTriangle::Key(const Snapshot<TriangleState>& position) {
    const std::uint64_t lo = CardsInPlay(position.deal, position.s) | static_cast<std::uint64_t>(position.s.DeckLeft) << 52;
    return {lo, pyramid::PickAndWin(position.deal)};
}

void frmTriangle::Show(const DealGlobals& deal, const TriangleState& s) {
    for (int i = 0; i < P1.Count(); ++i)
        ShowPlace(P1(i), s.PositionShown[i], FaceAt(deal, i, s.PositionCard[i]));
    ShowDeck(pDeck, s.DeckShown);
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, s.DeckLeft));
}

std::vector<std::string> frmTriangle::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 24);
}

}  // namespace corvalen
