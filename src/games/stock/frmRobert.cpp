#include "stock/frmRobert.h"

#include <limits>

#include "stock/OnePass.h"

namespace corvalen {

namespace {

constexpr GameRules<RobertState> kRules{
    .Packs = Packs::One,
    .Deal = &frmRobert::Deal,
    .Act = &frmRobert::Act,
    .Actions = &frmRobert::Actions,
    .Census = &frmRobert::Census,
    .Forget = &frmRobert::Forget,
    .Prune = &frmRobert::Prune,
    .Key = &frmRobert::Key,
};

const WindowFrame kFrame{.Panels = 4};

// A card goes onto the foundation one rank above or below, king and ace adjacent.
constexpr onepass::Takes kOneApart = [] {
    onepass::Takes takes{};
    for (int e = 1; e <= 13; ++e)
        for (int r = 1; r <= 13; ++r)
            if (OneRankApart(r, e, Wrap::AceKing)) takes[static_cast<std::size_t>(e)] |= onepass::RankSet(1u << r);
    return takes;
}();

onepass::Ranks SequenceRanks(const DealGlobals& d, int cardsLeft) {
    onepass::Ranks x;
    x.n = cardsLeft;
    for (int n = 1; n <= cardsLeft; ++n) x.at[static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(RankAt(d, n));
    return x;
}

// The most cards of a sequence that a last pass could play in full, by the
// rank it starts from (onepass::LongestCleared), kept for the sequences the
// search asked about. A sequence taken from inside another can play no more
// than it, so a position of the second pass is often judged by what was
// worked out for an earlier position of its deal, without working out its
// own. The figures depend on the ranks alone: any entry holds for any deal.
class ClearedBounds {
public:
    // Whether, from every rank, a last pass could play fewer cards of x than
    // `need` says for that rank.
    bool Below(const onepass::Ranks& x, const onepass::ByRank& need) {
        const auto below = [&](const onepass::ByRank& cleared) {
            for (std::size_t e = 1; e <= 13; ++e)
                if (cleared[e] >= need[e]) return false;
            return true;
        };
        const Entry* entry = Known(x);
        if (entry->x.n == x.n && entry->x.at == x.at) return below(entry->cleared);
        // A sequence inside x plays no more than x, one around it no less.
        const std::uint64_t counts = Counts(x);
        onepass::ByRank most;
        most.fill(std::numeric_limits<std::int8_t>::max());
        for (const Ring* ring : {&early_, &late_})
            for (const Entry& e : ring->entries) {
                if (!e.used) continue;
                if (Inside(x, counts, e.x, e.counts)) {
                    for (std::size_t r = 1; r <= 13; ++r) most[r] = std::min(most[r], e.cleared[r]);
                    if (below(most)) return true;
                } else if (Inside(e.x, e.counts, x, counts) && !below(e.cleared)) {
                    return false;
                }
            }
        return below(Learn(x, late_));
    }
    // Works out the figures of a sequence early in a deal, for later ones.
    void Remember(const onepass::Ranks& x) {
        const Entry* entry = Known(x);
        if (!(entry->x.n == x.n && entry->x.at == x.at)) Learn(x, early_);
    }

private:
    struct Entry {
        onepass::Ranks x;
        std::uint64_t counts = 0;
        onepass::ByRank cleared{};
        bool used = false;
    };
    struct Ring {
        std::vector<Entry> entries;
        std::size_t next = 0;
    };
    static constexpr std::size_t kKnown = 8192, kEarly = 256, kLate = 64;

    // The cards of each rank, four bits each.
    static std::uint64_t Counts(const onepass::Ranks& x) {
        std::uint64_t counts = 0;
        for (int i = 0; i < x.n; ++i) counts += std::uint64_t{1} << (4 * (x.at[static_cast<std::size_t>(i)] - 1));
        return counts;
    }
    // x is y with some cards left out (counts: each one's Counts).
    static bool Inside(const onepass::Ranks& x, std::uint64_t xCounts, const onepass::Ranks& y, std::uint64_t yCounts) {
        constexpr std::uint64_t kHigh = 0x8888888888888ULL;  // no rank has more cards in x than in y
        if (y.n < x.n || (((yCounts | kHigh) - xCounts) & kHigh) != kHigh) return false;
        int j = 0;
        for (int i = 0; i < y.n && j < x.n && y.n - i >= x.n - j; ++i)
            if (y.at[static_cast<std::size_t>(i)] == x.at[static_cast<std::size_t>(j)]) ++j;
        return j == x.n;
    }
    // The slot of the table of known figures where x is kept.
    Entry* Known(const onepass::Ranks& x) {
        if (known_.empty()) {
            known_.resize(kKnown);
            early_.entries.resize(kEarly);
            late_.entries.resize(kLate);
        }
        std::uint64_t h = 0xcbf29ce484222325ULL;
        for (int i = 0; i < x.n; ++i) h = (h ^ x.at[static_cast<std::size_t>(i)]) * 0x100000001b3ULL;
        return &known_[static_cast<std::size_t>(h ^ (h >> 29)) % kKnown];
    }
    const onepass::ByRank& Learn(const onepass::Ranks& x, Ring& ring) {
        Entry& known = *Known(x);
        known = {x, Counts(x), onepass::LongestCleared(x, kOneApart), true};
        ring.entries[ring.next] = known;
        ring.next = (ring.next + 1) % ring.entries.size();
        return known.cleared;
    }
    std::vector<Entry> known_;
    Ring early_, late_;
};

ClearedBounds& Bounds() {
    thread_local ClearedBounds bounds;
    return bounds;
}

}  // namespace

frmRobert::frmRobert(DealContext& context) : StockWindow(context, kFrame, kRules, {4200, 1680}, {4200, 3360}) {
    table_.Add("Foundation", Foundation, 5520, 2520);
}

void frmRobert::Deal(Pos& p) {
    RobertState& s = p.s;
    s.FoundationCard = DealtCard(p.deal, 52);
    s.FoundationRank = static_cast<std::int16_t>(CardRank(s.FoundationCard));
    DealSequence(s, 51);
    s.WasteRank = RankAt(p.deal, 1);
    p.deal.Score = 1;
}

bool frmRobert::CanPlay(const RobertState& s) {
    return s.WasteTop >= 1 && OneRankApart(s.WasteRank, s.FoundationRank, Wrap::AceKing);
}

void frmRobert::ClickStock(Pos& p) {
    RobertState& s = p.s;
    if (StockUsedUp(s) || s.CardsLeft == 0) {  // or the game won
        TakeStockAway(s);
        return;
    }
    TurnOneCard(s, false);  // the back stays shown under the placeholder
    s.WasteRank = RankAt(p.deal, s.WasteTop);
}

void frmRobert::RemoveWasteCard(Pos& p) {
    RobertState& s = p.s;
    s.FoundationCard = DealtCard(p.deal, s.WasteTop);
    s.FoundationRank = s.WasteRank;
    TakeOutWasteCard(p.deal, s.WasteTop, s.CardsLeft);
    if (s.WasteTop > 0) s.WasteRank = RankAt(p.deal, s.WasteTop);
}

void frmRobert::CheckTotal(Pos& p) { CountCard(p, 52); }

Outcome frmRobert::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    if (a.target == WasteDeck) {
        if (!CanPlay(p.s)) return Outcome::None;
        RemoveWasteCard(p);
        CheckTotal(p);
        return Outcome::Move;
    }
    if (a.target != StockControl(p.s)) return Outcome::None;
    return ClickOnStock(p, &ClickStock);
}

void frmRobert::Actions(const DealGlobals& deal, const RobertState& s, ActionList& out) {
    if (CanPlay(s)) out.Add(ClickOn(WasteDeck));
    AddStockClick(deal, s, out, &ClickStock);
}

void frmRobert::Census(const DealGlobals& deal, const RobertState& s, CardCensus& out) {
    CensusSequence(deal, s.CardsLeft, out);
}

void frmRobert::Forget(Snapshot<RobertState>& position) {
    // Play reads ranks and the sequence only: not the card the foundation
    // shows, a rank kept from an emptied waste, or what lies past the sequence.
    RobertState& s = position.s;
    s.FoundationCard = 0;
    if (s.WasteTop == 0) s.WasteRank = 0;
    ForgetSequence(position.deal, s.CardsLeft, true);  // suits never matter here
}

Key128 frmRobert::Key(const Snapshot<RobertState>& position) {
    // The cards left, the waste's place in them, the passes and the
    // foundation's rank: all that play reads. (Play only takes cards out,
    // so the cards left are the sequence; the stock's controls follow.)
    const RobertState& s = position.s;
    return {SequenceCards(position.deal, s.CardsLeft),
            static_cast<std::uint64_t>(s.WasteTop) | static_cast<std::uint64_t>(s.PassCount) << 6 |
                static_cast<std::uint64_t>(s.FoundationRank) << 8};
}

bool frmRobert::Prune(const Snapshot<RobertState>& position) {
    const RobertState& s = position.s;
    const onepass::Ranks x = SequenceRanks(position.deal, s.CardsLeft);
    const bool stockLeft = s.WasteTop < s.CardsLeft;
    // In the last pass every card left must be played in it.
    if (StockUsedUp(s) || (s.PassCount == kPasses - 1 && stockLeft))
        return !onepass::ClearsAll(x, s.WasteTop, s.FoundationRank, kOneApart);
    // In the second, what the rest of it leaves the last pass must play in full.
    if (s.PassCount == kPasses - 2 && stockLeft) {
        const onepass::ByRank played = onepass::MostPlayed(x, s.WasteTop, s.FoundationRank, kOneApart);
        onepass::ByRank left;  // by the rank the second pass ends on
        for (std::size_t e = 0; e < 14; ++e)
            left[e] = played[e] == onepass::kNoWay ? std::numeric_limits<std::int8_t>::max()
                                                   : static_cast<std::int8_t>(x.n - played[e]);
        for (std::size_t e = 1; e <= 13; ++e)
            if (left[e] <= 0) return false;  // the second pass can play them all
        return Bounds().Below(x, left);
    }
    // Early in the first pass: a bound for the second passes to come.
    if (s.PassCount == 0 && x.n >= 48) Bounds().Remember(x);
    return false;
}

void frmRobert::RemoveWasteCard() { RunWasteStep(&RemoveWasteCard); }

void frmRobert::CheckTotal() { RunStep(&CheckTotal); }

void frmRobert::Show(const DealGlobals& deal, const RobertState& s) {
    ShowStockAndWaste(deal, s);
    ShowPlace(Foundation, true, iCard(s.FoundationCard));
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, RedealsText(s.PassCount));
    SetPanel(4, Labelled(kCardsLeft, s.CardsLeft));
}

std::vector<std::string> frmRobert::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    if (n == 3) return RedealsTexts();
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
