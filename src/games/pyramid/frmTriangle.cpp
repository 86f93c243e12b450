#include "pyramid/frmTriangle.h"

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

// Bit i of kLiesOver[j]: triangle card j lies over card i.
constexpr pyramid::LiesOver kLiesOver = pyramid::LiesOverTable(frmTriangle::kCoveredBy);

std::pair<int, int> Place(int i) {
    if (i >= 28) {
        const int column = frmTriangle::ColumnOf(i);
        const int j = i - frmTriangle::kColumnStart[column];
        return {column == 0 ? 8880 : 10080, 600 + 360 * j};
    }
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

// Positions the search need not enter. A king under a column's top was
// covered by a stock click where it could have been taken away first, which
// is never worse. Every card must go, so the cards left must pair off: two
// triangle cards one over the other never pair, nor two cards of one waste
// column, whether they lie there already or the stock will deal them there
// (DealtDeck(DeckLeft) to column 0, DealtDeck(DeckLeft - 1) to column 1, ...).
bool frmTriangle::Prune(const Snapshot<TriangleState>& position) {
    const TriangleState& s = position.s;
    for (int column = 0; column < 2; ++column)
        for (int j = 0; j < s.ColumnTop[column]; ++j)
            if (s.PositionRank[kColumnStart[column] + j] == 13) return true;

    struct InPlay {
        std::int8_t column;  // -1 for the triangle
        std::int8_t place;   // the triangle card's index
    };
    pyramid::CardsByRank<InPlay> byRank;
    for (int i = 0; i < kTriangleCards; ++i)
        if (s.PositionShown[i]) byRank.Add(s.PositionRank[i], {-1, static_cast<std::int8_t>(i)});
    for (int column = 0; column < 2; ++column)
        for (int j = 0; j <= s.ColumnTop[column]; ++j)
            byRank.Add(s.PositionRank[kColumnStart[column] + j], {static_cast<std::int8_t>(column), -1});
    for (int k = 1; k <= s.DeckLeft; ++k)
        byRank.Add(CardRank(position.deal.DealtDeck[k]), {static_cast<std::int8_t>((s.DeckLeft - k) % 2), -1});
    const auto meet = [](const InPlay& x, const InPlay& y) {
        if (x.column != y.column) return true;
        return x.column < 0 && !pyramid::OneOverTheOther(kLiesOver, x.place, y.place);
    };
    return pyramid::CannotPairOff(byRank, meet, [](const InPlay&) { return true; });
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
