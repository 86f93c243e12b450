#include "stock/frmTreasure.h"

#include <algorithm>

namespace corvalen {

namespace {

constexpr GameRules<TreasureState> kRules{
    .Packs = Packs::One,
    .Deal = &frmTreasure::Deal,
    .Act = &frmTreasure::Act,
    .Actions = &frmTreasure::Actions,
    .Census = &frmTreasure::Census,
    .Forget = &frmTreasure::Forget,
    .Prune = &frmTreasure::Prune,
    .Forced = &frmTreasure::Forced,
    .Key = &frmTreasure::Key,
};

const WindowFrame kFrame{.Panels = 3};

// Row 2, rank 5 is place 2 * 13 + 5 - 1 = 30; back again, 30 / 13 is the row and 30 % 13 + 1 the
// rank.
constexpr int Place(int row, int rank) { return row * 13 + rank - 1; }

}  // namespace

frmTreasure::frmTreasure(DealContext& context) : StockWindow(context, kFrame, kRules, {1672, 840}, {1672, 2400}) {
    table_.AddArray("ReserveDeck", ReserveDeck, [](int i) { return std::pair{3112, 840 + 1560 * i}; });
    // Added in index order, each place lies in front of the one before it.
    table_.AddArray("FoundationDeck", FoundationDeck,
                    [](int k) { return std::pair{4312 + 360 * (k % 13), 840 + 1560 * (k / 13)}; });
}

// Uses the whole pack: card 52 as the starter, 51 down to 36 for the reserves, and 1 to 35 as
// stock and waste, the first three already turned.
void frmTreasure::Deal(Pos& p) {
    TreasureState& s = p.s;
    s.PlaceFilled.fill(false);
    const CardNumber starter = DealtCard(p.deal, 52);
    // The starter's suit owns row 0; -1 marks a row that has no suit yet.
    s.SuitOfRow = {static_cast<std::int16_t>(CardSuit(starter)), -1, -1, -1};
    s.PlaceFilled[static_cast<std::size_t>(Place(0, CardRank(starter)))] = true;
    for (std::size_t i = 0; i < 4; ++i) {
        // Pile 0 receives cards 51, 50, 49 and 48 in that order, so 48 is on top and is the first
        // that can be played.
        for (std::size_t d = 0; d < 4; ++d) s.ReserveCard[i][d] = DealtCard(p.deal, static_cast<int>(51 - 4 * i - d));
        s.ReserveTop[i] = 3;
    }
    s.CardsLeft = 35;
    s.WasteTop = 3;
    s.DeckShown = true;
    s.DeckPicShown = false;
    s.StockEmpty = false;
    p.deal.Score = 1;
}

// Row 0 takes its suit in any order; a lower row takes a rank only when the row above has it. If
// the starter is a 7, another suit's 7 may open row 1 at place 13 + 6 = 19, while its 9 must wait
// for the 9 in row 0.
int frmTreasure::PlaceFor(const TreasureState& s, int card) {
    const int rank = CardRank(card);
    const int suit = CardSuit(card);
    if (suit == s.SuitOfRow[0]) return Place(0, rank);
    for (int row = 1; row <= 3; ++row) {
        const int rowSuit = s.SuitOfRow[static_cast<std::size_t>(row)];
        if (rowSuit != -1 && rowSuit != suit) continue;  // a row of another suit is passed over
        // A free row under an empty one fails this test, so rows are opened from the top down, and
        // a suit that has a row cannot open a second.
        if (s.PlaceFilled[static_cast<std::size_t>(Place(row - 1, rank))]) return Place(row, rank);
    }
    return -1;
}

CardNumber frmTreasure::ReserveTopCard(const TreasureState& s, int i) {
    const int top = s.ReserveTop[static_cast<std::size_t>(i)];
    // Cards are numbered from 1, so 0 can stand for an empty pile.
    return top < 0 ? CardNumber{0} : s.ReserveCard[static_cast<std::size_t>(i)][static_cast<std::size_t>(top)];
}

void frmTreasure::PutInGrid(TreasureState& s, int place, int card) {
    s.PlaceFilled[static_cast<std::size_t>(place)] = true;
    std::int16_t& rowSuit = s.SuitOfRow[static_cast<std::size_t>(place / 13)];
    // The first card put in a row fixes its suit until the next deal.
    if (rowSuit == -1) rowSuit = static_cast<std::int16_t>(CardSuit(card));
}

// An emptied waste is not refilled here; it stays empty until the next click on the stock.
void frmTreasure::GiveUpWasteCard(Pos& p) {
    TreasureState& s = p.s;
    TakeOutWasteCard(p.deal, s.WasteTop, s.CardsLeft);
    if (s.CardsLeft == 0) {  // nothing left to turn: the stock's place shows the empty pile
        s.DeckShown = false;
        s.DeckPicShown = true;
    }
}

void frmTreasure::CheckTotal(Pos& p) { CountCard(p, 52); }

void frmTreasure::ClickStock(Pos& p) {
    TreasureState& s = p.s;
    if (s.CardsLeft == 0) return;
    // With 35 cards WasteTop goes 3, 6 and so on to 33; the next step gives 36, which is cut back
    // to 35 as the stock runs out.
    s.WasteTop = static_cast<std::int16_t>(s.WasteTop + 3);
    if (s.WasteTop >= s.CardsLeft) {
        // While StockEmpty is set WasteTop equals CardsLeft, and removals lower both together, so
        // adding 3 is sure to reach the branch that starts over.
        if (!s.StockEmpty) {  // the last cards are turned
            s.DeckPicShown = true;
            s.StockEmpty = true;
            s.WasteTop = s.CardsLeft;
        } else {  // the empty stock: the waste turns back over and the first three are turned again
            s.DeckPicShown = false;
            // Fewer than three cards may remain, and WasteTop must not pass CardsLeft.
            s.WasteTop = std::min<std::int16_t>(3, s.CardsLeft);
            s.StockEmpty = false;
        }
    }
}

Outcome frmTreasure::Act(Pos& p, Action a) {
    if (a.kind != Action::Kind::Click) return Outcome::None;
    TreasureState& s = p.s;
    if (a.target == WasteDeck || ReserveDeck.Contains(a.target)) {
        const bool fromWaste = a.target == WasteDeck;
        const int i = fromWaste ? -1 : ReserveDeck.IndexOf(a.target);
        // Both sources give 0 when they have no card, so one test below covers them.
        const int card = fromWaste ? (s.WasteTop >= 1 ? DealtCard(p.deal, s.WasteTop) : 0) : ReserveTopCard(s, i);
        if (card == 0) return Outcome::None;
        const int place = PlaceFor(s, card);
        if (place < 0) return Outcome::None;
        PutInGrid(s, place, card);
        if (fromWaste)
            GiveUpWasteCard(p);
        else
            --s.ReserveTop[static_cast<std::size_t>(i)];
        CheckTotal(p);
        return Outcome::Move;
    }
    if (a.target != StockControl(s) || s.CardsLeft == 0) return Outcome::None;
    if (a.target == DeckPic) s.DeckPicShown = false;  // then as a click on Deck
    ClickStock(p);
    // With cards left, a stock click either advances WasteTop or flips StockEmpty, so it counts as
    // a move without comparing positions.
    return Outcome::Move;
}

void frmTreasure::Actions(const DealGlobals& deal, const TreasureState& s, ActionList& out) {
    if (s.WasteTop >= 1 && PlaceFor(s, DealtCard(deal, s.WasteTop)) >= 0) out.Add(ClickOn(WasteDeck));
    for (int i = 0; i < 4; ++i) {
        const int card = ReserveTopCard(s, i);
        if (card != 0 && PlaceFor(s, card) >= 0) out.Add(ClickOn(ReserveDeck(i)));
    }
    const int stock = StockControl(s);
    if (stock >= 0 && s.CardsLeft > 0) out.Add(ClickOn(stock));
}

void frmTreasure::Census(const DealGlobals& deal, const TreasureState& s, CardCensus& out) {
    CensusSequence(deal, s.CardsLeft, out);
    // Goes up to ReserveTop only, because a card played from a reserve stays in the array above
    // it.
    for (std::size_t i = 0; i < 4; ++i)
        for (int d = 0; d <= s.ReserveTop[i]; ++d)
            out.Add(s.ReserveCard[i][static_cast<std::size_t>(d)], "ReserveDeck", static_cast<int>(i));
}

void frmTreasure::Forget(Snapshot<TreasureState>& position) {
    // Play reads the sequence and the state: what lies past the sequence in
    // DealtDeck (the reserves and the starter as dealt, cards taken out) never again.
    ForgetSequence(position.deal, position.s.CardsLeft, false);
}

Key128 frmTreasure::Key(const Snapshot<TreasureState>& position) {
    // The cards left in the sequence, the waste's place in them, the stock's
    // state, the reserve piles' heights and the rows' suits: the grid holds
    // every other card, each in its suit's row. (Play only takes cards out,
    // so the cards left are the sequence, and the reserves are as dealt.)
    const TreasureState& s = position.s;
    std::uint64_t rest = static_cast<std::uint64_t>(s.WasteTop) | static_cast<std::uint64_t>(s.StockEmpty) << 6 |
                         static_cast<std::uint64_t>(s.DeckShown) << 7 | static_cast<std::uint64_t>(s.DeckPicShown) << 8;
    for (std::size_t i = 0; i < 4; ++i) rest |= static_cast<std::uint64_t>(s.ReserveTop[i] + 1) << (9 + 3 * i);
    for (std::size_t r = 1; r < 4; ++r) rest |= static_cast<std::uint64_t>(s.SuitOfRow[r] + 1) << (21 + 3 * (r - 1));
    return {SequenceCards(position.deal, s.CardsLeft), rest};
}

namespace {

// Whether the reserve piles can still empty (frmTreasure::Prune), kept for
// the reserves and row suits met lately: the answer reads nothing else, and
// a search meets few of them, each many times.
class ReserveVerdicts {
public:
    struct Reserve {
        std::array<std::array<CardNumber, 4>, 4> cards{};
        std::array<std::int16_t, 4> tops{};
        std::array<std::int16_t, 4> suits{};
        std::array<CardNumber, 2> bottom{};  // see LostByOrder
        friend bool operator==(const Reserve&, const Reserve&) = default;
    };
    // The kept answer for r, or null.
    const bool* Find(const Reserve& r) const {
        const Slot& slot = slots_[SlotOf(r)];
        return slot.used && slot.reserve == r ? &slot.lost : nullptr;
    }
    void Keep(const Reserve& r, bool lost) { slots_[SlotOf(r)] = {r, lost, true}; }

private:
    struct Slot {
        Reserve reserve;
        bool lost = false;
        bool used = false;
    };
    static constexpr std::size_t kSlots = 4096;
    static std::size_t SlotOf(const Reserve& r) {
        std::uint64_t h = 0;
        for (const auto& pile : r.cards)
            for (const CardNumber c : pile) h = (h ^ static_cast<std::uint64_t>(c)) * 0x100000001B3ULL;
        for (std::size_t i = 0; i < 4; ++i)
            h = (h ^ static_cast<std::uint64_t>(r.tops[i] + 1) << 8 ^ static_cast<std::uint64_t>(r.suits[i] + 1)) *
                0x100000001B3ULL;
        h = (h ^ static_cast<std::uint64_t>(r.bottom[0]) << 8 ^ static_cast<std::uint64_t>(r.bottom[1])) * 0x100000001B3ULL;
        return static_cast<std::size_t>(h ^ (h >> 29)) & (kSlots - 1);
    }
    std::array<Slot, kSlots> slots_{};
};

bool LostByOrder(const TreasureState& s, std::array<CardNumber, 2> bottom);

}  // namespace

bool frmTreasure::Prune(const Snapshot<TreasureState>& position) {
    const TreasureState& s = position.s;
    thread_local ReserveVerdicts kept;
    // The sequence's first two cards, unless the first is on top of the waste.
    std::array<CardNumber, 2> bottom{};
    if (s.CardsLeft >= 2 && s.WasteTop != 1) bottom = {DealtCard(position.deal, 1), DealtCard(position.deal, 2)};
    const ReserveVerdicts::Reserve r{s.ReserveCard, s.ReserveTop, s.SuitOfRow, bottom};
    if (const bool* lost = kept.Find(r)) return *lost;
    const bool lost = LostByOrder(s, bottom);
    kept.Keep(r, lost);
    return lost;
}

namespace {

bool LostByOrder(const TreasureState& s, std::array<CardNumber, 2> bottom) {
    // Whatever the stock turns up, the cards of a rank go into the grid row
    // by row, and a reserve pile gives up its cards top first. So once the
    // rows have their suits, each reserve card comes after the card above it
    // and after the reserve card of its rank in a row above its own; a
    // circle of such demands can never be met. The rows still without a suit
    // get the suits left in some order: lost when every order has a circle.
    // The sequence's first card, bottom[0], comes to the top of the waste
    // only when the card on it, bottom[1], has gone (no turn ends on places 1
    // or 2, and the turn back over shows three unless fewer are left), so
    // the two are a pile of two as well, unless the first is on top now.
    std::array<int, 4> rowOf{-1, -1, -1, -1};  // by suit
    for (std::size_t r = 0; r < 4; ++r)
        if (s.SuitOfRow[r] != -1) rowOf[static_cast<std::size_t>(s.SuitOfRow[r])] = static_cast<int>(r);
    std::array<int, 3> freeSuits{};
    int suitsLeft = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (rowOf[static_cast<std::size_t>(suit)] == -1) freeSuits[static_cast<std::size_t>(suitsLeft++)] = suit;
    struct Held {
        int rank, suit, pile, depth;
    };
    std::array<Held, 18> held{};
    int count = 0;
    for (int i = 0; i < 4; ++i)
        for (int d = s.ReserveTop[static_cast<std::size_t>(i)]; d >= 0; --d) {
            const int card = s.ReserveCard[static_cast<std::size_t>(i)][static_cast<std::size_t>(d)];
            held[static_cast<std::size_t>(count++)] = {CardRank(card), CardSuit(card), i, d};
        }
    if (bottom[0] != 0)
        for (int d = 0; d < 2; ++d) {
            const int card = bottom[static_cast<std::size_t>(d)];
            held[static_cast<std::size_t>(count++)] = {CardRank(card), CardSuit(card), 4, d};
        }
    std::array<int, 3> order{0, 1, 2};  // the free suits' rows, after the rows with suits
    do {
        for (int i = 0; i < suitsLeft; ++i)
            rowOf[static_cast<std::size_t>(freeSuits[static_cast<std::size_t>(i)])] = 4 - suitsLeft + order[static_cast<std::size_t>(i)];
        std::array<std::uint32_t, 18> before{};  // bit a of before[b]: card a must come before card b
        for (int a = 0; a < count; ++a)
            for (int b = 0; b < count; ++b) {
                const Held& x = held[static_cast<std::size_t>(a)];
                const Held& y = held[static_cast<std::size_t>(b)];
                if ((x.pile == y.pile && x.depth > y.depth) ||
                    (x.rank == y.rank && rowOf[static_cast<std::size_t>(x.suit)] < rowOf[static_cast<std::size_t>(y.suit)]))
                    before[static_cast<std::size_t>(b)] |= 1u << a;
            }
        // Places the cards with nothing left before them, while there are any.
        std::uint32_t left = (1u << count) - 1;
        for (bool placed = true; left != 0 && placed;) {
            placed = false;
            for (int b = 0; b < count; ++b)
                if ((left >> b & 1) && (before[static_cast<std::size_t>(b)] & left) == 0) {
                    left &= ~(1u << b);
                    placed = true;
                }
        }
        if (left == 0) return false;  // an order that can work
    } while (std::next_permutation(order.begin(), order.begin() + suitsLeft));
    return true;
}

}  // namespace

bool frmTreasure::Forced(const Snapshot<TreasureState>& position, ActionList& out) {
    // A card whose suit has its row goes to one place only, which stays open
    // once it is; filling it sooner only opens the place under it sooner,
    // and the reserve pile shows its next card. A card that would give a row
    // its suit, or one from the waste (which turns the stock's cards in
    // other threes once it is gone) unless it is the last, is a choice.
    const TreasureState& s = position.s;
    for (int i = 0; i < 4; ++i) {
        const int card = ReserveTopCard(s, i);
        if (card == 0) continue;
        const int place = PlaceFor(s, card);
        if (place >= 0 && s.SuitOfRow[static_cast<std::size_t>(place / 13)] == CardSuit(card)) {
            out.Add(ClickOn(ReserveDeck(i)));
            return true;
        }
    }
    // So does the sequence's last card on top of the waste: the stock turns
    // the cards before it in the same threes with it or without it, so
    // whatever a line that leaves it plays, a line without it plays too.
    if (s.WasteTop >= 1 && s.WasteTop == s.CardsLeft) {
        const int card = DealtCard(position.deal, s.WasteTop);
        const int place = PlaceFor(s, card);
        if (place >= 0 && s.SuitOfRow[static_cast<std::size_t>(place / 13)] == CardSuit(card)) {
            out.Add(ClickOn(WasteDeck));
            return true;
        }
    }
    return false;
}

void frmTreasure::CheckTotal() { RunStep(&CheckTotal); }

void frmTreasure::Show(const DealGlobals& deal, const TreasureState& s) {
    ShowStockAndWaste(deal, s);
    for (int i = 0; i < 4; ++i) {
        const int card = ReserveTopCard(s, i);
        ShowPlace(ReserveDeck(i), card != 0, iCard(card));
    }
    for (int k = 0; k < 52; ++k) {
        const bool filled = s.PlaceFilled[static_cast<std::size_t>(k)];
        // An empty place keeps no picture of an earlier deal.
        const Picture face =
            filled ? iCard(CardOf(k % 13 + 1, s.SuitOfRow[static_cast<std::size_t>(k / 13)])) : NoPicture();
        table_.SetPicture(FoundationDeck(k), face);
        ShowPlace(FoundationDeck(k), filled, face);
    }
    SetPanel(2, ScoreText(deal.Score));
    SetPanel(3, Labelled(kCardsLeft, s.CardsLeft));
}

std::vector<std::string> frmTreasure::GamePanelTexts(int n) const {
    if (n == 2) return ScoreTexts(0, 52);
    return LabelledRange(kCardsLeft, 0, 52);
}

}  // namespace corvalen
