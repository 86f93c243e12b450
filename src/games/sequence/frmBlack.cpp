#include "sequence/frmBlack.h"

#include "sequence/RankWalk.h"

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
    .Prune = &frmBlack::Prune,
    .Key = &frmBlack::Key,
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
    // The score counts the cards in the hole, starting with the one dealt there, so 51 plays bring
    // it to 52.
    p.deal.Score = 1;
}

bool frmBlack::CanPlay(const BlackState& s, int k) {
    return k >= 0 && k < 51 && s.CardFree[k] && OneRankApart(s.PositionRank[k], s.FoundationRank, Wrap::AceKing);
}

bool frmBlack::OnTable(const BlackState& s, int k) {
    // Looks from k to the end of its fan. With card 5 played, card 4 is free, so 3 and 4 are on
    // the table and 5 is not.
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
    // A fan's bottom card uncovers nothing. Without the test, playing card 3 would free card 2 of
    // the fan before, and playing card 0 would write at index -1.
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
    // First the moves that leave the hole on a rank with more cards of its own
    // still to come (the walk can come back to it), then cards from the
    // fullest fans.
    const BlackState& s = position.s;
    int squares = 0, same = 0;
    for (int k = 0; k < 51; ++k) {
        if (!s.CardFree[static_cast<std::size_t>(k)]) continue;
        const int h = k % 3 + 1;  // the cards of a fan whose top is k
        squares += h * h;
        for (int j = k - k % 3; j <= k; ++j) same += s.PositionRank[static_cast<std::size_t>(j)] == s.FoundationRank ? 1 : 0;
    }
    return same * 1000 - squares;
}

bool frmBlack::Prune(const Snapshot<BlackState>& position) {
    const BlackState& s = position.s;
    std::array<int, 17> height{};  // cards left in each fan
    rankwalk::Counts left{};
    for (int f = 0; f < 17; ++f) {
        for (int j = 2; j >= 0; --j)
            if (s.CardFree[static_cast<std::size_t>(3 * f + j)]) {
                height[static_cast<std::size_t>(f)] = j + 1;
                break;
            }
        for (int j = 0; j < height[static_cast<std::size_t>(f)]; ++j)
            ++left[static_cast<std::size_t>(s.PositionRank[static_cast<std::size_t>(3 * f + j)] - 1)];
    }
    // A card goes into the hole on a rank next to its own, made by a card
    // played before it: the hole's now, a card of another fan or one lying on
    // it in its own fan. A card with none of those is never played.
    for (int f = 0; f < 17; ++f) {
        rankwalk::Counts under{};  // the fan's cards this one lies on
        for (int j = 0; j < height[static_cast<std::size_t>(f)]; ++j) {
            const int x = s.PositionRank[static_cast<std::size_t>(3 * f + j)];
            const int up = x % 13 + 1, down = (x + 11) % 13 + 1;
            if (s.FoundationRank != up && s.FoundationRank != down &&
                left[static_cast<std::size_t>(up - 1)] == under[static_cast<std::size_t>(up - 1)] &&
                left[static_cast<std::size_t>(down - 1)] == under[static_cast<std::size_t>(down - 1)])
                return true;
            ++under[static_cast<std::size_t>(x - 1)];
        }
    }
    // Lost too when the cards left cannot all go into the hole in any order.
    return !rankwalk::Possible(left, s.FoundationRank, rankwalk::Ranks::Ring);
}

Key128 frmBlack::Key(const Snapshot<BlackState>& position) {
    // What play reads on: the cards left in each fan (its top is the highest
    // free place) and the hole's rank; the score follows from the fans.
    const BlackState& s = position.s;
    std::uint64_t key = static_cast<std::uint64_t>(s.FoundationRank);
    for (int f = 0; f < 17; ++f) {
        int left = 0;
        for (int j = 0; j < 3; ++j)
            if (s.CardFree[static_cast<std::size_t>(3 * f + j)]) left = j + 1;
        key = key << 2 | static_cast<std::uint64_t>(left);
    }
    return {key, 0};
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
