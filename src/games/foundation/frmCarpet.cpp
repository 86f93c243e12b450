#include "foundation/frmCarpet.h"

#include "foundation/AcesOut.h"

namespace corvalen {

namespace {

constexpr GameRules<CarpetState> kRules{
    .Packs = Packs::One,
    .Deal = &frmCarpet::Deal,
    .Act = &frmCarpet::Act,
    .Actions = &frmCarpet::Actions,
    .Census = &frmCarpet::Census,
    .Forced = &frmCarpet::Forced,
    .Key = &frmCarpet::Key,
};

const WindowFrame kFrame{.Panels = 3,
                          .Commands = {{.id = frmCarpet::kAutoPlay,
                                        .menuName = "mnuGameAuto",
                                        .menuCaption = "&Auto Play",
                                        .separatorBefore = true,
                                        .buttonCaption = "Auto Play",
                                        .left = 240,
                                        .top = 4080,
                                        .width = 1095,
                                        .height = 375}}};

constexpr std::array<int, 4> kRowTop{720, 2400, 4080, 5760};
constexpr std::array<int, 5> kColumnLeft{3000, 4200, 5400, 6600, 7800};

// The column of carpet place k: in the lower rows the first two places stand the other way round.
constexpr int ColumnOf(int k) {
    // Place 5 gives column 1 and place 6 column 0, while place 7 keeps column 2.
    const int c = k % 5;
    if (k < 5 || c > 1) return c;
    return 1 - c;
}

}  // namespace

frmCarpet::frmCarpet(DealContext& context) : GameWith(context, kFrame, kRules) {
    table_.AddArray("P1", P1, [](int k) { return std::pair{kColumnLeft[ColumnOf(k)], kRowTop[k / 5]}; });
    table_.AddArray("F", F, [](int i) { return std::pair{i < 2 ? 1800 : 9000, i % 2 == 0 ? 2400 : 4080}; });
    table_.Add("pDeck", pDeck, 240, 720);
    table_.Add("pWaste", pWaste, 240, 2400);
}

void frmCarpet::Deal(Pos& p) {
    // DealtDeck(1..52) is the shuffled order here: a new shuffle wrote it, or Redeal restored it.
    TakeAcesOut(p.deal.DealtDeck, p.deal.DealtDeck, 52);
    CarpetState& s = p.s;
    // The 52 cards less four aces; 20 go to the carpet and one to the waste, which leaves 27 to
    // turn.
    p.deal.StockCount = 48;
    for (int k = 0; k < 20; ++k) s.CarpetCard[k] = TakeStockCard(p.deal);  // DealtDeck(48) down to (29)
    s.WasteCount = 1;
    s.WastePile[1] = TakeStockCard(p.deal);  // DealtDeck(28)
    // The aces are cards 1, 14, 27 and 40.
    for (int suit = 0; suit < 4; ++suit) s.FoundationCard[suit] = static_cast<CardNumber>(1 + 13 * suit);
    // The score counts the cards on the foundations, so it starts at the four aces and reaches 52
    // when all are up.
    p.deal.Score = 4;
}

int frmCarpet::FirstGap(const CarpetState& s) {
    for (int k = 0; k < 20; ++k)
        if (s.CarpetCard[k] == 0) return k;
    return -1;
}

bool frmCarpet::AutoPlayMoves(const CarpetState& s) {
    for (const CardNumber n : s.CarpetCard)
        if (n != 0 && Fits(s, n)) return true;
    return false;
}

// The move to a foundation and the score update after it.
void frmCarpet::ToFoundation(Pos& p, int n) {
    p.s.FoundationCard[CardSuit(n)] = static_cast<CardNumber>(n);
    ++p.deal.Score;
    if (p.deal.Score == 52) p.AnnounceWin();
}

void frmCarpet::UncoverWaste(CarpetState& s) {
    // States are compared over the whole array, so a stale card above WasteCount would make equal
    // positions differ. The waste must not be empty here.
    s.WastePile[s.WasteCount] = 0;
    --s.WasteCount;
}

Outcome frmCarpet::AutoPlay(Pos& p) {
    CarpetState& s = p.s;
    bool moved = false;
    for (int suit = 0; suit < 4; ++suit)
        for (int repeat = 0; repeat < 13; ++repeat) {
            // Read afresh on each pass, since the last pass may have raised it: on a 4, a carpet 5
            // goes up first and the next pass finds the 6, wherever it lies. Suits never depend on
            // each other, so one round of them is enough.
            const int f = CardRank(s.FoundationCard[suit]);
            for (int k = 0; k < 20; ++k) {
                const int n = s.CarpetCard[k];
                if (n == 0 || CardSuit(n) != suit || CardRank(n) != f + 1) continue;
                s.CarpetCard[k] = 0;
                ToFoundation(p, n);
                moved = true;
                break;
            }
        }
    return moved ? Outcome::Move : Outcome::None;
}

Outcome frmCarpet::Act(Pos& p, Action a) {
    CarpetState& s = p.s;
    if (a.kind == Action::Kind::Command) return a.target == kAutoPlay ? AutoPlay(p) : Outcome::None;
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (P1.Contains(a.target)) {
        const int k = P1.IndexOf(a.target);
        const int n = s.CarpetCard[k];
        if (n == 0 || !Fits(s, n)) return Outcome::None;
        s.CarpetCard[k] = 0;
        ToFoundation(p, n);
        return Outcome::Move;
    }
    if (a.target == pDeck) {
        // Nothing puts the waste back into the stock, so each card is turned once.
        if (p.deal.StockCount < 1) return Outcome::None;
        const CardNumber n = TakeStockCard(p.deal);
        ++s.WasteCount;
        // Slot 0 stays unused; the first card plus 27 turned ones reach slot 28 at most, the last
        // of the array.
        s.WastePile[s.WasteCount] = n;
        return Outcome::Move;
    }
    if (a.target == pWaste) {
        if (s.WasteCount == 0) return Outcome::None;
        const int n = s.WastePile[s.WasteCount];
        // A foundation takes precedence over a gap, so a card that fits cannot be sent to the
        // carpet.
        if (Fits(s, n)) {
            UncoverWaste(s);  // the table shows it uncovered when the win is announced
            ToFoundation(p, n);
            return Outcome::Move;
        }
        const int gap = FirstGap(s);
        if (gap < 0) return Outcome::None;
        s.CarpetCard[gap] = static_cast<CardNumber>(n);
        UncoverWaste(s);
        return Outcome::Move;
    }
    return Outcome::None;
}

void frmCarpet::Actions(const DealGlobals& deal, const CarpetState& s, ActionList& out) {
    for (int k = 0; k < 20; ++k)
        if (s.CarpetCard[k] != 0 && Fits(s, s.CarpetCard[k])) out.Add(ClickOn(P1(k)));
    if (deal.StockCount >= 1) out.Add(ClickOn(pDeck));
    // The top card can leave if it fits or if a gap is open, the same two cases Act tries in turn.
    if (s.WasteCount > 0 && (Fits(s, s.WastePile[s.WasteCount]) || FirstGap(s) >= 0)) out.Add(ClickOn(pWaste));
    if (AutoPlayMoves(s)) out.Add(CommandOf(kAutoPlay));
}

void frmCarpet::Census(const DealGlobals& deal, const CarpetState& s, CardCensus& out) {
    for (int k = 0; k < 20; ++k)
        if (s.CarpetCard[k] != 0) out.Add(s.CarpetCard[k], "P1", k);
    // Cards on the foundations are not listed, so the total falls by one with each card sent up,
    // from 48 after the deal.
    for (int w = 1; w <= s.WasteCount; ++w) out.Add(s.WastePile[w], "WastePile", w);
    for (int n = 1; n <= deal.StockCount; ++n) out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
}

bool frmCarpet::Forced(const Snapshot<CarpetState>& position, ActionList& out) {
    // A card that fits goes up at once: from there it serves every line that
    // wins at least as well as from the carpet or the waste (a foundation
    // takes only it, a gap is left or a waste card uncovered, and a waste card
    // that fits afterwards goes up where it would have filled a gap). So Auto
    // Play, which only sends up cards that fit, never needs a search.
    const CarpetState& s = position.s;
    for (int k = 0; k < 20; ++k)
        if (s.CarpetCard[k] != 0 && Fits(s, s.CarpetCard[k])) {
            out.Add(ClickOn(P1(k)));
            return true;
        }
    if (s.WasteCount > 0 && Fits(s, s.WastePile[s.WasteCount])) {
        out.Add(ClickOn(pWaste));
        return true;
    }
    return false;
}

Key128 frmCarpet::Key(const Snapshot<CarpetState>& position) {
    // What play reads: the foundations' ranks, the stock's count and which
    // of the turned cards still lie on the waste (it keeps them in the order
    // turned). The other cards lie on the carpet, each free to go up from any
    // place, and a waste card that does not fit takes any gap: which place
    // holds what never matters.
    const CarpetState& s = position.s;
    std::uint64_t key = static_cast<std::uint64_t>(position.deal.StockCount);
    for (const CardNumber top : s.FoundationCard) key = key << 4 | static_cast<std::uint64_t>(CardRank(top));
    // Turned cards are DealtDeck(28) down to DealtDeck(StockCount + 1), the waste's bottom first.
    int at = 28;
    for (int w = 1; w <= s.WasteCount; ++w, --at) {
        while (at > position.deal.StockCount + 1 && position.deal.DealtDeck[static_cast<std::size_t>(at)] != s.WastePile[w])
            --at;
        key |= std::uint64_t{1} << (at + 20);
    }
    return {key, 0};
}

void frmCarpet::Show(const DealGlobals& deal, const CarpetState& s) {
    // Each place that shows a card carries its number in its tag.
    const auto place = [&](int id, int n) {
        ShowPlace(id, n != 0, iCard(n));
        if (n != 0) table_.SetTag(id, SignedDecimal(n));
    };
    for (int k = 0; k < 20; ++k) place(P1(k), s.CarpetCard[k]);
    for (int suit = 0; suit < 4; ++suit) place(F(suit), s.FoundationCard[suit]);
    ShowDeck(pDeck, deal.StockCount >= 1);
    place(pWaste, s.WasteCount > 0 ? s.WastePile[s.WasteCount] : 0);
    SetGameCommandEnabled(kAutoPlay, true);  // with nothing to move it changes nothing
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, deal.StockCount));
}

std::vector<std::string> frmCarpet::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 27);
}

}  // namespace corvalen
