// For the deal search of Pyramid and Pyramid 2: every card of the deal as one
// bit, the position's exact key, which cards can still ever be removed, and
// the moves that can only go one way.
//
// Card n of the deal order, DealtDeck(n), is card 52 - n here: 0..27 are the
// pyramid's positions, 28..51 the stock's cards in the order they are turned
// (28 is DealtDeck(24), the deal's own waste card). Those below the cursor,
// 52 - DeckLeft, have been turned: the ones still in play lie on the waste,
// the highest on top. From the cursor on they are still in the stock.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "pyramid/PyramidPairs.h"

namespace corvalen::pyramid {

using CardSet = std::uint64_t;
constexpr CardSet Bit(int card) { return CardSet{1} << card; }
// Cards from..to - 1.
constexpr CardSet Span(int from, int to) { return from >= to ? 0 : (Bit(to) - 1) & ~(Bit(from) - 1); }
inline constexpr CardSet kPyramidSet = Bit(kPyramidCards) - 1;
inline constexpr int kFirstTurned = kPyramidCards;  // DealtDeck(24)

// Bit j of [i]: pyramid card j lies over card i, directly or through the rows between.
constexpr std::array<CardSet, 28> AboveTable(const LiesOver& over) {
    std::array<CardSet, 28> above{};
    for (int j = 0; j < 28; ++j)
        for (int i = 0; i < 28; ++i)
            if ((over[static_cast<std::size_t>(j)] >> i) & 1u) above[static_cast<std::size_t>(i)] |= Bit(j);
    return above;
}
inline constexpr std::array<CardSet, 28> kAbove = AboveTable(kLiesOver);

// The ranks of a deal's cards, and the cards of each rank; kept for the last
// deal searched on this thread.
struct DealRanks {
    std::array<std::int8_t, 52> rank{};
    std::array<CardSet, 14> ofRank{};
};
inline const DealRanks& RanksOf(const DealGlobals& d) {
    thread_local std::array<CardNumber, 53> deck{};
    thread_local DealRanks ranks;
    if (!std::equal(deck.begin() + 1, deck.end(), d.DealtDeck.begin() + 1)) {
        std::copy(d.DealtDeck.begin(), d.DealtDeck.begin() + 53, deck.begin());
        ranks = {};
        for (int c = 0; c < 52; ++c) {
            const int r = CardRank(d.DealtDeck[static_cast<std::size_t>(52 - c)]);
            ranks.rank[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(r);
            ranks.ofRank[static_cast<std::size_t>(r)] |= Bit(c);
        }
    }
    return ranks;
}

// The cards still in play: the pyramid's shown, the waste's and the stock's.
template <typename State>
CardSet InPlay(const DealGlobals& d, const State& s) {
    CardSet set = Span(52 - s.DeckLeft, 52);
    for (int i = 0; i < kPyramidCards; ++i)
        if (s.PositionShown[static_cast<std::size_t>(i)]) set |= Bit(i);
    // The waste from its bottom: the turned cards still there, in the order turned.
    int n = 24;
    for (int k = 1; k <= s.WasteCount; ++k, --n) {
        while (n > s.DeckLeft && d.DealtDeck[static_cast<std::size_t>(n)] != s.WastePile[static_cast<std::size_t>(k)]) --n;
        set |= Bit(52 - n);
    }
    return set;
}

// What the rules still read: the pyramid's cards in play, the waste's ranks
// bottom first (which of two cards of a rank lies there is never read: of
// the ways the turned cards can make them, the one that keeps the earliest
// turned cards stands for all), the stock's place, the pick and the win. The
// score follows from the cards in play.
template <typename State>
Key128 KeyOf(const Snapshot<State>& position) {
    const DealGlobals& d = position.deal;
    const State& s = position.s;
    const DealRanks& ranks = RanksOf(d);
    const int cursor = 52 - s.DeckLeft;
    std::uint64_t lo = static_cast<std::uint64_t>(s.DeckLeft) << 52;
    for (int i = 0; i < kPyramidCards; ++i)
        if (s.PositionShown[static_cast<std::size_t>(i)]) lo |= Bit(i);
    int from = kFirstTurned;
    for (int k = 1; k <= s.WasteCount; ++k) {
        const CardSet ofRank = ranks.ofRank[static_cast<std::size_t>(CardRank(s.WastePile[static_cast<std::size_t>(k)]))];
        const int c = std::countr_zero(ofRank & Span(from, cursor));
        lo |= Bit(c);
        from = c + 1;
    }
    // Without a pick PickIndex is not read: a pair taken in either order leaves one position.
    const std::uint64_t pick = d.PickActive ? 1u | static_cast<std::uint64_t>(d.PickIndex & 63) << 1 : 0u;
    const std::uint64_t hi = pick | static_cast<std::uint64_t>(d.GameWon ? 1u : 0u) << 7;
    return {lo, hi};
}

// How the two games differ for the search.
struct TalonRules {
    bool stockCardPlays;  // Pyramid: the stock's top card shows and pairs, with the waste's top too
    bool everyCardGoes;   // Pyramid: won with all 52 gone; Pyramid 2: with the pyramid cleared
};

// Which cards of a position can still ever be removed, and which must go
// before which. Two cards can meet as a pair when each is free: a pyramid card
// once every card over it has gone, a waste card once the waste over it has
// gone, a stock card at its turn; two pyramid cards one over the other never,
// two waste cards never, and in Pyramid a stock card meets a card turned
// before it once every card turned between them has gone.
//
// For every card the set of cards that every winning line removes before it
// (if it removes it at all) grows from what lies over it by these steps, each
// true of every such line:
// - a card goes with one of its partners, so what must go before every one
//   of those pairs goes before it;
// - what goes before a card that goes before it goes before it too, and so
//   does the partner of such a card where that partner is the only one it has;
// - a stock card gone before a waste card was turned while the waste card lay
//   there, and so were the stock cards before it: they went too, or lay on it.
// A partner that would have to go before the card, or after it, is no
// partner; a card that would have to go before itself, or after a card that
// never goes, never goes. Starting from every card in play, this runs until
// nothing changes.
class Removal {
public:
    // Only as far as the first card the win needs that never goes, when stopAtLoss.
    template <typename State>
    Removal(const Snapshot<State>& position, TalonRules game, bool stopAtLoss = false)
        : game_(game), ranks_(RanksOf(position.deal)), cursor_(52 - position.s.DeckLeft) {
        inPlay_ = InPlay(position.deal, position.s);
        can_ = inPlay_;
        for (CardSet left = inPlay_; left != 0; left &= left - 1) {
            const int c = std::countr_zero(left);
            Card& card = cards_[static_cast<std::size_t>(c)];
            card.before = Over(c);
            if (Rank(c) == 13) continue;
            for (CardSet p = inPlay_ & ranks_.ofRank[static_cast<std::size_t>(13 - Rank(c))]; p != 0; p &= p - 1) {
                const int q = std::countr_zero(p);
                const CardSet first = Between(c, q);
                if (first == kNever) continue;
                card.partner[card.partners] = static_cast<std::int8_t>(q);
                card.pairFirst[card.partners] = first;
                ++card.partners;
            }
        }
        Settle(stopAtLoss);
    }

    // The cards the win needs gone.
    CardSet Needed() const { return game_.everyCardGoes ? inPlay_ : inPlay_ & kPyramidSet; }

    // True when the deal cannot be won from here: a card it needs gone can
    // never go, or the cards of a rank and of its partner rank cannot be
    // paired off, each pair two that can meet.
    bool Lost() const {
        if ((Needed() & ~can_) != 0) return true;
        for (int r = 1; r <= 6; ++r)
            if (!PairOff(r)) return true;
        return false;
    }

    // The cards that can be clicked now: the pyramid's free cards, the
    // waste's top and, in Pyramid, the stock card.
    CardSet Free() const {
        CardSet free = 0;
        for (CardSet left = inPlay_ & kPyramidSet; left != 0; left &= left - 1) {
            const int c = std::countr_zero(left);
            if ((kAbove[static_cast<std::size_t>(c)] & inPlay_) == 0) free |= Bit(c);
        }
        if (const CardSet waste = inPlay_ & Span(kFirstTurned, cursor_); waste != 0)
            free |= Bit(63 - std::countl_zero(waste));
        if (game_.stockCardPlays && cursor_ < 52) free |= Bit(cursor_);
        return free;
    }

    // A move no other can beat, as the card to click first (-1 for none): a
    // free king, which goes alone, or a card the win needs gone whose one
    // possible partner is free with it. Every winning line from here removes
    // that card with that partner, and taking the two first keeps it a win:
    // a card gone early only frees others, and the waste and the stock then
    // play on as before with one card fewer.
    int ForcedCard() const {
        const CardSet free = Free();
        if (const CardSet kings = free & ranks_.ofRank[13]; kings != 0) return std::countr_zero(kings);
        for (CardSet left = free & Needed() & can_; left != 0; left &= left - 1) {
            const int c = std::countr_zero(left);
            const int mate = cards_[static_cast<std::size_t>(c)].mate;
            if (mate >= 0 && (free & Bit(mate)) != 0 && Between(c, mate) == 0) return c;
        }
        return -1;
    }

    // Where the rules show card c while it is free: its pyramid position,
    // the waste's top or the stock card.
    int PlaceOf(int c, int wastePlace, int stockPlace) const {
        if (c < kPyramidCards) return c;
        return c < cursor_ ? wastePlace : stockPlace;
    }

private:
    static constexpr CardSet kNever = ~CardSet{0};

    struct Card {
        CardSet before = 0;  // cards that go before this one
        std::array<std::int8_t, 4> partner{};
        std::array<CardSet, 4> pairFirst{};  // what must go before the pair with partner[k]
        std::uint8_t partners = 0;
        std::uint8_t valid = 0;  // bit k: partner[k] still possible
        std::int8_t mate = -1;   // the one possible partner, -1 for none or several
    };

    int Rank(int c) const { return ranks_.rank[static_cast<std::size_t>(c)]; }

    // The cards in play that must go before card c can be clicked.
    CardSet Over(int c) const {
        if (c < kPyramidCards) return kAbove[static_cast<std::size_t>(c)] & inPlay_;
        if (c < cursor_) return Span(c + 1, cursor_) & inPlay_;  // the waste over it
        return 0;  // a stock card: the ones before it turned over (or taken)
    }

    // The cards in play that must go before c and d can be removed as a
    // pair, or kNever when the two never meet.
    CardSet Between(int c, int d) const {
        if (c > d) std::swap(c, d);
        if (d < kPyramidCards)
            return ((kAbove[static_cast<std::size_t>(c)] >> d) & 1u) || ((kAbove[static_cast<std::size_t>(d)] >> c) & 1u)
                       ? kNever
                       : Over(c) | Over(d);
        if (c < kPyramidCards) return Over(c) | Over(d);
        // Two cards of the stock and the waste: only the waste's top with the
        // stock card, every card turned between them gone.
        if (!game_.stockCardPlays || d < cursor_) return kNever;
        return Span(c + 1, d) & inPlay_;
    }

    // What goes before the cards of `set`, and their only partners, with them.
    CardSet Closure(CardSet set) const {
        CardSet out = set;
        for (CardSet left = set; left != 0; left &= left - 1) {
            const Card& z = cards_[static_cast<std::size_t>(std::countr_zero(left))];
            out |= z.before;
            if (z.mate >= 0) out |= Bit(z.mate);
        }
        return out;
    }

    // One card's step: its possible partners and what goes before it; false
    // when it never goes. What goes before a pair's pyramid and waste cards
    // is in their own sets already; only the cards turned between two of the
    // stock and the waste are closed here.
    bool Step(int c, bool& changed) {
        Card& card = cards_[static_cast<std::size_t>(c)];
        CardSet before = card.before;
        std::uint8_t valid = 0;
        std::int8_t mate = -1;
        if (Rank(c) != 13) {
            CardSet common = kNever;
            for (int k = 0; k < card.partners; ++k) {
                const int q = card.partner[static_cast<std::size_t>(k)];
                if ((can_ & Bit(q)) == 0 || (before & Bit(q)) != 0) continue;
                const Card& other = cards_[static_cast<std::size_t>(q)];
                if ((other.before & Bit(c)) != 0) continue;
                CardSet first = card.pairFirst[static_cast<std::size_t>(k)];
                if (c >= kPyramidCards && q >= kPyramidCards) first = Closure(first);
                first |= other.before;
                if ((first & ~can_) != 0 || (first & (Bit(c) | Bit(q))) != 0) continue;
                valid |= static_cast<std::uint8_t>(1u << k);
                mate = valid == (1u << k) ? static_cast<std::int8_t>(q) : -1;
                common &= first;
            }
            if (valid == 0) return false;
            before |= common;
        }
        // Close it: what goes before those goes before it, and for a waste
        // card the stock cards turned before any stock card among them.
        const bool onWaste = c >= kFirstTurned && c < cursor_;
        for (CardSet todo = before; todo != 0;) {
            CardSet more = Closure(todo);
            if (onWaste) {
                if (const CardSet stock = (before | more) & Span(cursor_, 52); stock != 0)
                    more |= Span(cursor_, 63 - std::countl_zero(stock)) & inPlay_;
            }
            todo = more & ~before;
            before |= todo;
        }
        if ((before & Bit(c)) != 0 || (before & ~can_) != 0) return false;
        if (before != card.before || valid != card.valid || mate != card.mate) {
            card.before = before;
            card.valid = valid;
            card.mate = mate;
            changed = true;
        }
        return true;
    }

    // Runs the steps until nothing changes, the cards over others first; or
    // only until a card the win needs is found never to go.
    void Settle(bool untilLost) {
        const CardSet needed = Needed();
        for (bool changed = true; changed;) {
            changed = false;
            for (CardSet left = can_; left != 0;) {
                const int c = 63 - std::countl_zero(left);
                left &= ~Bit(c);
                if (!Step(c, changed)) {
                    can_ &= ~Bit(c);
                    changed = true;
                    if (untilLost && (needed & Bit(c)) != 0) return;
                }
            }
        }
    }

    // Whether c and its k-th partner are still a possible pair, seen from both.
    bool Pair(int c, int k) const {
        const Card& card = cards_[static_cast<std::size_t>(c)];
        if (((card.valid >> k) & 1u) == 0) return false;
        const int q = card.partner[static_cast<std::size_t>(k)];
        const Card& other = cards_[static_cast<std::size_t>(q)];
        for (int j = 0; j < other.partners; ++j)
            if (other.partner[static_cast<std::size_t>(j)] == c) return ((other.valid >> j) & 1u) != 0;
        return false;
    }

    // The cards of ranks r and 13 - r that can go pair off: every one the win
    // needs has a partner it can meet, each card in one pair (Hall: no k of
    // the needed ones of a rank can meet fewer than k of the other).
    bool PairOff(int r) const {
        std::array<int, 4> low{}, high{};
        int lows = 0, highs = 0;
        for (CardSet p = can_ & ranks_.ofRank[static_cast<std::size_t>(r)]; p != 0; p &= p - 1)
            low[static_cast<std::size_t>(lows++)] = std::countr_zero(p);
        for (CardSet p = can_ & ranks_.ofRank[static_cast<std::size_t>(13 - r)]; p != 0; p &= p - 1)
            high[static_cast<std::size_t>(highs++)] = std::countr_zero(p);
        std::array<unsigned, 4> lowMeets{}, highMeets{};  // bit b: meets high[b] / low[b]
        for (int a = 0; a < lows; ++a) {
            const int c = low[static_cast<std::size_t>(a)];
            const Card& card = cards_[static_cast<std::size_t>(c)];
            for (int k = 0; k < card.partners; ++k) {
                if (!Pair(c, k)) continue;
                for (int b = 0; b < highs; ++b)
                    if (high[static_cast<std::size_t>(b)] == card.partner[static_cast<std::size_t>(k)]) {
                        lowMeets[static_cast<std::size_t>(a)] |= 1u << b;
                        highMeets[static_cast<std::size_t>(b)] |= 1u << a;
                    }
            }
        }
        const CardSet needed = Needed();
        const auto hall = [&](const std::array<int, 4>& side, int count, const std::array<unsigned, 4>& meets) {
            unsigned mustGo = 0;
            for (int a = 0; a < count; ++a)
                if ((needed & Bit(side[static_cast<std::size_t>(a)])) != 0) mustGo |= 1u << a;
            for (unsigned subset = mustGo; subset != 0; subset = (subset - 1) & mustGo) {
                unsigned met = 0;
                for (int a = 0; a < count; ++a)
                    if ((subset >> a) & 1u) met |= meets[static_cast<std::size_t>(a)];
                if (kBits[met] < kBits[subset]) return false;
            }
            return true;
        };
        // A matching that covers the needed low cards and one that covers the
        // needed high ones make one that covers both.
        return hall(low, lows, lowMeets) && hall(high, highs, highMeets);
    }
    static constexpr std::array<int, 16> kBits{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

    TalonRules game_;
    const DealRanks& ranks_;
    int cursor_;
    CardSet inPlay_ = 0;
    CardSet can_ = 0;  // the cards that can still go
    std::array<Card, 52> cards_{};
};

}  // namespace corvalen::pyramid
