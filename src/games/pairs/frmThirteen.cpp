/*
 * Plays a ten-place game where clicks take away a king, or two cards whose ranks total 13. A click
 * passes through Act to ClickP1, which changes the position; Show only draws it. PickActive,
 * PickIndex and PickRank carry the first card over to the second click. Actions and ClickP1 share
 * the test in Pairs, so the clicks listed agree with those accepted.
 */
#include "games/pairs/frmThirteen.h"

namespace corvalen {

namespace {

const GameRules<ThirteenState> kRules{Packs::One,          &frmThirteen::Deal,    &frmThirteen::Act,
                                      &frmThirteen::Actions, &frmThirteen::Census, &ForgetSuitsAndPlaces};

constexpr int kKing = 13;

}  // namespace

frmThirteen::frmThirteen(Start& s) : GameWith(s, 3, kRules) {
    // P1(7) is column 2 of the lower row: left 5152, top 2760.
    table_.AddArray("P1", P1, [](int i) { return std::pair{2752 + 1200 * (i % 5), i < 5 ? 1080 : 2760}; });
}

void frmThirteen::Deal(Pos& p) {
    p.deal.StockCount = 52;
    p.deal.PickActive = false;
    p.deal.PickIndex = 0;
    p.s.PickRank = 0;
    for (int i = 0; i <= 9; ++i) Refill(p.deal, p.s, i);
    p.deal.Score = 0;
}

Outcome frmThirteen::Act(Pos& p, Action a) {
    if (a.kind == Action::Kind::Click && P1.Contains(a.target)) return ClickP1(p, P1.IndexOf(a.target));
    return Outcome::None;
}

// With a 5 picked at place 2, an 8 at place 6 pairs: 5 + 8 = 13.
bool frmThirteen::Pairs(const DealGlobals& deal, const ThirteenState& s, int i) {
    return deal.PickActive && i != deal.PickIndex && s.PositionCard[i] != 0 && s.PickRank + s.PositionRank[i] == 13;
}

Outcome frmThirteen::ClickP1(Pos& p, int i) {
    ThirteenState& s = p.s;
    if (s.PositionCard[i] == 0) return Outcome::None;  // a gap takes no click
    if (!p.deal.PickActive) {
        if (s.PositionRank[i] != kKing) {
            PickUp(p.deal, i);
            s.PickRank = s.PositionRank[i];
            return Outcome::Pick;
        }
        Refill(p.deal, s, i);  // a king goes alone
        p.deal.PickActive = false;
        p.deal.Score += 1;
    } else if (i == p.deal.PickIndex) {
        p.deal.PickActive = false;
        s.PickRank = 0;
        return Outcome::Pick;
    } else {
        if (!Pairs(p.deal, s, i)) return Outcome::None;  // a king among them: the first card stays picked
        Refill(p.deal, s, i);  // the card clicked second first
        Refill(p.deal, s, p.deal.PickIndex);
        p.deal.PickActive = false;
        p.deal.Score += 2;
    }
    // The score counts cards taken away, so 24 pairs and 4 kings give 48 + 4 = 52.
    if (p.deal.Score == 52) p.AnnounceWin();
    return Outcome::Move;
}

void frmThirteen::Actions(const DealGlobals& deal, const ThirteenState& s, ActionList& out) {
    for (int i = 0; i < 10; ++i) {
        if (s.PositionCard[i] == 0) continue;
        // With a card picked, a king is not listed: ClickP1 never picks one up, and 13 plus the
        // pick's rank is over 13.
        if (!deal.PickActive || i == deal.PickIndex || Pairs(deal, s, i)) out.Add(ClickOn(P1(i)));
    }
}

void frmThirteen::Census(const DealGlobals& deal, const ThirteenState& s, CardCensus& out) {
    GridCensus(deal, s.PositionCard, out);
}

void frmThirteen::Show(const DealGlobals& deal, const ThirteenState& s) {
    for (int i = 0; i < 10; ++i) ShowPlace(P1(i), s.PositionCard[i] != 0, FaceAt(deal, i, s.PositionCard[i]));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled("Cards Left in Deck:", deal.StockCount));
}

}  // namespace corvalen
