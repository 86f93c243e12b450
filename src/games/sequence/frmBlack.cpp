#include "sequence/frmBlack.h"

namespace corvalen {

namespace {

constexpr GameRules<BlackState> kRules{
    .Packs = Packs::One,
    .Deal = &frmBlack::Deal,
    .Act = &frmBlack::Act,
    .Actions = &frmBlack::Actions,
    .Census = &frmBlack::Census,
    .Forget = &frmBlack::Forget,
    .Promise = &frmBlack::Promise,
};

const WindowFrame kFrame{.Panels = 2};

// The hole at the back, then the fans' cards in index order.
const std::vector<int> kZOrder = IndexOrder(frmBlack::P1, {frmBlack::pFound});

}  // namespace

frmBlack::frmBlack(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int k) {
        const int fan = k / 3;
        return std::pair{952 + 1920 * (fan % 5) + 360 * (k % 3), 600 + 1560 * (fan / 5)};
    });
    table_.Add("pFound", pFound, 9352, 5280);
    table_.SetZOrder(kZOrder);
}

void frmBlack::Deal(Pos& p) {
    BlackState& s = p.s;
    s.CardFree.fill(false);
    for (int k = 2; k <= 50; k += 3) s.CardFree[k] = true;
    for (int i = 1; i <= 51; ++i) s.PositionRank[i - 1] = static_cast<std::int16_t>(CardRank(p.deal.DealtDeck[i]));
    s.HoleCard = p.deal.DealtDeck[52];
    s.FoundationRank = static_cast<std::int16_t>(CardRank(s.HoleCard));
    p.deal.Score = 1;
}

bool frmBlack::CanPlay(const BlackState& s, int k) {
    return k >= 0 && k < 51 && s.CardFree[k] && OneRankApart(s.PositionRank[k], s.FoundationRank, Wrap::AceKing);
}

bool frmBlack::OnTable(const BlackState& s, int k) {
    for (int j = k; j < k - k % 3 + 3; ++j)
        if (s.CardFree[j]) return true;
    return false;
}

Outcome frmBlack::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click || !P1.Contains(a.target)) return Outcome::None;
    BlackState& s = p.s;
    const int k = P1.IndexOf(a.target);
    if (!CanPlay(s, k)) return Outcome::None;
    s.HoleCard = p.deal.DealtDeck[k + 1];
    s.CardFree[k] = false;
    if (k % 3 != 0) s.CardFree[k - 1] = true;
    s.FoundationRank = s.PositionRank[k];
    ++p.deal.Score;
    if (p.deal.Score == 52) p.AnnounceWin();
    return Outcome::Move;
}

void frmBlack::Actions(const DealGlobals&, const BlackState& s, ActionList& out) {
    for (int k = 0; k < 51; ++k)
        if (CanPlay(s, k)) out.Add(ClickOn(P1(k)));
}

void frmBlack::Census(const DealGlobals& deal, const BlackState& s, CardCensus& out) {
    for (int k = 0; k < 51; ++k)
        if (OnTable(s, k)) out.Add(deal.DealtDeck[k + 1], "P1", k);
    out.Add(s.HoleCard, "pFound", 0);
}

void frmBlack::Forget(Snapshot<BlackState>& position) {
    // Play goes on from the hole's rank; which card of it shows does not matter.
    position.s.HoleCard = 0;
}

int frmBlack::Promise(const Snapshot<BlackState>& position) {
    // Cards from the fullest fans first.
    int squares = 0;
    for (int k = 0; k < 51; ++k) {
        const int h = k % 3 + 1;  // the cards of a fan whose top is k
        if (position.s.CardFree[static_cast<std::size_t>(k)]) squares += h * h;
    }
    return -squares;
}

void frmBlack::Show(const DealGlobals& deal, const BlackState& s) {
    for (int k = 0; k < 51; ++k) ShowPlace(P1(k), OnTable(s, k), iCard(deal.DealtDeck[k + 1]));
    ShowPlace(pFound, true, iCard(s.HoleCard));
    table_.SetZOrder(kZOrder);
    SetPanel(2, ScoreText(deal.Score));
}

std::vector<std::string> frmBlack::GamePanelTexts(int n) const {
    (void)n;
    return ScoreTexts(0, 52);
}

}  // namespace corvalen
