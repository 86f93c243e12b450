// For the deal search of the pyramid games: every card of a deal as one bit,
// which cards can still ever be removed and which must go before which, and
// the moves that can only go one way; for Pyramid and Pyramid 2 also the
// position's exact key and where their stock and waste put the cards.
//
// Card n of the deal order, DealtDeck(n), is card 52 - n here: 0..27 are the
// positions of the pyramid (or the triangle), 28..51 the stock's cards in the
// order they come off it. Those below the cursor, 52 - DeckLeft, have come
// off; from the cursor on they are still in the stock.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "pyramid/PyramidPairs.h"

namespace corvalen::pyramid {

using CardSet = std::uint64_t;
constexpr CardSet Bit(int card) { return CardSet{1} << card; }
// Cards from..to - 1.
constexpr CardSet Span(int from, int to) { return from >= to ? 0 : (Bit(to) - 1) & ~(Bit(from) - 1); }
inline constexpr int kFirstTurned = kPyramidCards;  // DealtDeck(24), the first off the stock
inline constexpr CardSet kLaidOut = Bit(kPyramidCards) - 1;
inline constexpr CardSet kNever = ~CardSet{0};  // what must go before two cards that never meet

// Bit j of [i]: card j of the 28 lies over card i, directly or through the rows between.
using AboveTable = std::array<CardSet, 28>;
constexpr AboveTable AboveOf(const LiesOver& over) {
    AboveTable above{};
    for (int j = 0; j < 28; ++j)
        for (int i = 0; i < 28; ++i)
            if ((over[static_cast<std::size_t>(j)] >> i) & 1u) above[static_cast<std::size_t>(i)] |= Bit(j);
    return above;
}
inline constexpr AboveTable kAbove = AboveOf(kLiesOver);

// Two of the 28 that never meet: one lies over the other.
constexpr bool OneOver(const AboveTable& above, int c, int d) {
    return ((above[static_cast<std::size_t>(c)] >> d) & 1u) != 0 || ((above[static_cast<std::size_t>(d)] >> c) & 1u) != 0;
}
// The cards of the 28 in play that lie over card c.
constexpr CardSet OverOf(const AboveTable& above, int c, CardSet inPlay) {
    return above[static_cast<std::size_t>(c)] & inPlay;
}
// Of the 28 in play, those with nothing in play over them.
constexpr CardSet FreeOf(const AboveTable& above, CardSet inPlay) {
    CardSet free = 0;
    for (CardSet left = inPlay & kLaidOut; left != 0; left &= left - 1) {
        const int c = std::countr_zero(left);
        if ((above[static_cast<std::size_t>(c)] & inPlay) == 0) free |= Bit(c);
    }
    return free;
}

// The ranks of a deal's cards, and the cards of each rank; kept for the last
// deal searched on this thread.
struct DealRanks {
    std::array<std::int8_t, 52> rank{};
    std::array<CardSet, 14> ofRank{};
    std::uint32_t deal = 0;  // counts the deals seen on this thread
};
inline const DealRanks& RanksOf(const DealGlobals& d) {
    thread_local std::array<CardNumber, 53> deck{};
    thread_local DealRanks ranks;
    if (!std::equal(deck.begin() + 1, deck.end(), d.DealtDeck.begin() + 1)) {
        std::copy(d.DealtDeck.begin(), d.DealtDeck.begin() + 53, deck.begin());
        ranks = {.deal = ranks.deal + 1};
        for (int c = 0; c < 52; ++c) {
            const int r = CardRank(d.DealtDeck[static_cast<std::size_t>(52 - c)]);
            ranks.rank[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(r);
            ranks.ofRank[static_cast<std::size_t>(r)] |= Bit(c);
        }
    }
    return ranks;
}

// Of a pile of cards off the stock, kept as the cards in play among `from`:
// which of two cards of a rank lies where is never read, so of the ways the
// cards that came off can make the pile's ranks, bottom first, the one that
// keeps the earliest stands for all.
template <typename Ranks>
CardSet EarliestWithRanks(const DealRanks& deal, CardSet from, int count, Ranks rankAt) {
    CardSet kept = 0;
    for (int k = 0; k < count; ++k) {
        const int c = std::countr_zero(deal.ofRank[static_cast<std::size_t>(rankAt(k))] & from);
        kept |= Bit(c);
        from &= ~(Bit(c + 1) - 1);
    }
    return kept;
}

// The pick, where there is one (without it PickIndex is not read, so a pair
// taken in either order leaves one position), and the win: the high word of
// a key.
inline std::uint64_t PickAndWin(const DealGlobals& d) {
    const std::uint64_t pick = d.PickActive ? 1u | static_cast<std::uint64_t>(d.PickIndex & 63) << 1 : 0u;
    return pick | static_cast<std::uint64_t>(d.GameWon ? 1u : 0u) << 7;
}

// The first click of the forced move (-1: none) of the positions a game's
// Prune last found not lost, for its Forced: the search judges a position
// before it expands it. By the position's exact key, for the deal of RanksOf.
class ForcedClicks {
public:
    void Put(Key128 key, const DealRanks& deal, int click) {
        entries_[Slot(key)] = {key, deal.deal, static_cast<std::int16_t>(click)};
    }
    // False when not known.
    bool Get(Key128 key, const DealRanks& deal, int& click) const {
        const Entry& e = entries_[Slot(key)];
        if (e.deal != deal.deal || !(e.key == key)) return false;
        click = e.click;
        return true;
    }

private:
    struct Entry {
        Key128 key;
        std::uint32_t deal = 0;
        std::int16_t click = -1;
    };
    static std::size_t Slot(Key128 key) {
        return static_cast<std::size_t>(((key.lo ^ key.hi) * 0x9E3779B97F4A7C15ULL) >> 56);
    }
    std::array<Entry, 256> entries_{};
};

// Which cards of a position can still ever be removed, and which must go
// before which. Where the cards lie is the Layout's: which cards must go
// before a card can be clicked (Over), before two can go as a pair (Between:
// kNever for two that never meet), and which lie on a card off the stock
// once a later one has come off it (CameOver).
//
// For every card, the cards that every winning line removes before it (if it
// removes it at all), and how far the stock has come off by then, grow from
// what lies over it by these steps, each true of every such line:
// - a card goes with one of its partners, so what must go before every one
//   of those pairs goes before it, and the stock has come as far as the
//   least of them needs;
// - what goes before a card that goes before it goes before it too, and so
//   does the partner of such a card where that partner is the only one left;
// - the stock has come off at least as far as for any card gone before it;
// - a card off the stock is on the table from when it comes until it goes:
//   what comes off after it by then lay on it, or went, and goes before it.
// A partner that would have to go before the card, or after it, is no
// partner; a card that would have to go before itself, or after a card that
// never goes, never goes. Starting from every card in play, this runs until
// nothing changes.
template <typename Layout>
class Removal {
public:
    // Only as far as the first card the win needs that never goes, when stopAtLoss.
    Removal(const Layout& layout, const DealRanks& ranks, bool stopAtLoss)
        : layout_(layout), ranks_(ranks), inPlay_(layout.InPlay()), can_(inPlay_) {
        for (CardSet left = inPlay_; left != 0; left &= left - 1) {
            const int c = std::countr_zero(left);
            Card& card = cards_[static_cast<std::size_t>(c)];
            card.before = layout_.Over(c);
            if (c >= kFirstTurned) card.came = static_cast<std::int8_t>(c);  // it comes off before it goes
            if (Rank(c) == 13) continue;
            for (CardSet p = inPlay_ & ranks_.ofRank[static_cast<std::size_t>(13 - Rank(c))]; p != 0; p &= p - 1) {
                const int q = std::countr_zero(p);
                const CardSet first = layout_.Between(c, q);
                if (first == kNever) continue;
                card.partner[card.partners] = static_cast<std::int8_t>(q);
                card.pairFirst[card.partners] = first;
                ++card.partners;
                card.reads |= Bit(q) | first;
            }
        }
        Settle(stopAtLoss);
    }

    // True when the deal cannot be won from here: a card the win needs gone
    // can never go, or the cards of a rank and of its partner rank cannot be
    // paired off, each pair two that can meet.
    bool Lost() const {
        if ((layout_.Needed() & ~can_) != 0) return true;
        for (int r = 1; r <= 6; ++r)
            if (!PairOff(r)) return true;
        return false;
    }

    // A move no other can beat, as the card to click first (-1 for none): a
    // free king, which goes alone, or a card the win needs gone whose one
    // possible partner is free with it. Every winning line from here removes
    // that card with that partner, and taking the two first keeps it a win:
    // a card gone early only frees others, and the stock and what came off it
    // play on as before with one card fewer.
    int ForcedCard() const {
        const CardSet free = layout_.Free();
        if (const CardSet kings = free & ranks_.ofRank[13]; kings != 0) return std::countr_zero(kings);
        for (CardSet left = free & layout_.Needed() & can_; left != 0; left &= left - 1) {
            const int c = std::countr_zero(left);
            const int mate = cards_[static_cast<std::size_t>(c)].mate;
            if (mate >= 0 && (free & Bit(mate)) != 0 && layout_.Between(c, mate) == 0) return c;
        }
        return -1;
    }

private:
    struct Card {
        CardSet before = 0;  // cards that go before this one
        std::array<std::int8_t, 4> partner{};
        std::array<CardSet, 4> pairFirst{};  // what must go before the pair with partner[k]
        CardSet reads = 0;  // besides `before` and itself, the cards whose sets its step reads
        std::uint8_t partners = 0;
        std::uint8_t valid = 0;  // bit k: partner[k] still possible
        std::int8_t mate = -1;   // the one possible partner, -1 for none or several
        std::int8_t came = -1;   // the last card off the stock by the time it goes, -1 for none
        std::int8_t cameBefore = -1;  // and by the time the cards before it have gone
    };

    int Rank(int c) const { return ranks_.rank[static_cast<std::size_t>(c)]; }

    // What goes before the cards of `set`, and their only partners, with
    // them; and the last card off the stock by the time they have gone.
    CardSet Closure(CardSet set, int& came) const {
        CardSet out = set;
        for (CardSet left = set; left != 0; left &= left - 1) {
            const Card& z = cards_[static_cast<std::size_t>(std::countr_zero(left))];
            out |= z.before;
            if (z.mate >= 0) out |= Bit(z.mate);
            came = std::max<int>(came, z.came);
        }
        return out;
    }

    // One card's step: its possible partners, what goes before it and how
    // far the stock has come by then; false when it never goes. What goes
    // before a pair's cards of the 28 and before a card that lies on another
    // is in their own sets already; only what two cards off the stock need
    // gone is closed here.
    bool Step(int c, bool& changed) {
        Card& card = cards_[static_cast<std::size_t>(c)];
        CardSet before = card.before;
        int came = card.came;
        std::uint8_t valid = 0;
        std::int8_t mate = -1;
        if (Rank(c) != 13) {
            CardSet common = kNever;
            int least = 52;
            for (int k = 0; k < card.partners; ++k) {
                const int q = card.partner[static_cast<std::size_t>(k)];
                if ((can_ & Bit(q)) == 0 || (before & Bit(q)) != 0) continue;
                const Card& other = cards_[static_cast<std::size_t>(q)];
                if ((other.before & Bit(c)) != 0) continue;
                CardSet first = card.pairFirst[static_cast<std::size_t>(k)];
                int pairCame = other.came;
                if (c >= kFirstTurned && q >= kFirstTurned) first = Closure(first, pairCame);
                first |= other.before;
                // A card off the stock that waits for the other's cards to go
                // has what came off meanwhile on it.
                if (q >= kFirstTurned && card.cameBefore > q) first |= layout_.CameOver(q, card.cameBefore);
                if (c >= kFirstTurned && other.cameBefore > c) first |= layout_.CameOver(c, other.cameBefore);
                if ((first & ~can_) != 0 || (first & (Bit(c) | Bit(q))) != 0) continue;
                valid |= static_cast<std::uint8_t>(1u << k);
                mate = valid == (1u << k) ? static_cast<std::int8_t>(q) : -1;
                common &= first;
                least = std::min(least, pairCame);
            }
            if (valid == 0) return false;
            before |= common;
            came = std::max(came, least);
        }
        // Close it: what goes before those goes before it, and for a card off
        // the stock what comes off after it by the time they have gone.
        const bool offStock = c >= kFirstTurned;
        int cameBefore = card.cameBefore;
        for (CardSet todo = before; todo != 0;) {
            CardSet more = Closure(todo, cameBefore);
            if (offStock && cameBefore > c) more |= layout_.CameOver(c, cameBefore);
            todo = more & ~before;
            before |= todo;
        }
        came = std::max(came, cameBefore);
        if ((before & Bit(c)) != 0 || (before & ~can_) != 0) return false;
        if (before != card.before || valid != card.valid || mate != card.mate || came != card.came ||
            cameBefore != card.cameBefore) {
            card.before = before;
            card.valid = valid;
            card.mate = mate;
            card.came = static_cast<std::int8_t>(came);
            card.cameBefore = static_cast<std::int8_t>(cameBefore);
            changed = true;
        }
        return true;
    }

    // Runs the steps until nothing changes, the cards that lie over others
    // first; or only until a card the win needs is found never to go. After
    // the first round a card's step runs again only where a card it reads has
    // changed since.
    void Settle(bool stopAtLoss) {
        const CardSet needed = layout_.Needed();
        for (CardSet changedBefore = kNever; changedBefore != 0;) {
            CardSet changedNow = 0;
            for (CardSet left = can_; left != 0;) {
                const int c = 63 - std::countl_zero(left);
                left &= ~Bit(c);
                const Card& card = cards_[static_cast<std::size_t>(c)];
                if (((card.before | card.reads | Bit(c)) & (changedBefore | changedNow)) == 0) continue;
                bool changed = false;
                if (!Step(c, changed)) {
                    can_ &= ~Bit(c);
                    if (stopAtLoss && (needed & Bit(c)) != 0) return;
                    changed = true;
                }
                if (changed) changedNow |= Bit(c);
            }
            changedBefore = changedNow;
        }
    }

    // Whether c and its k-th partner are still a possible pair, seen from both.
    bool Pair(int c, int k) const {
        const Card& card = cards_[static_cast<std::size_t>(c)];
        if (((card.valid >> k) & 1u) == 0) return false;
        const Card& other = cards_[static_cast<std::size_t>(card.partner[static_cast<std::size_t>(k)])];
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
        const CardSet needed = layout_.Needed();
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

    Layout layout_;
    const DealRanks& ranks_;
    CardSet inPlay_;
    CardSet can_;  // the cards that can still go
    std::array<Card, 52> cards_{};
};

// --- Pyramid and Pyramid 2: the stock turned onto one waste pile -------------

// How the two games differ for the search.
struct TalonRules {
    bool stockCardPlays;  // Pyramid: the stock's top card shows and pairs, with the waste's top too
    bool everyCardGoes;   // Pyramid: won with all 52 gone; Pyramid 2: with the pyramid cleared
};

// The pyramid's cards in play, the waste's, bottom first, as the earliest
// turned cards that make its ranks, and the stock's.
template <typename State>
CardSet TalonInPlay(const DealGlobals& d, const State& s) {
    const int cursor = 52 - s.DeckLeft;
    CardSet set = Span(cursor, 52);
    for (int i = 0; i < kPyramidCards; ++i)
        if (s.PositionShown[static_cast<std::size_t>(i)]) set |= Bit(i);
    return set | EarliestWithRanks(RanksOf(d), Span(kFirstTurned, cursor), s.WasteCount, [&](int k) {
               return CardRank(s.WastePile[static_cast<std::size_t>(k + 1)]);
           });
}

// The cards off the stock lie on the waste, the latest on top, while they are
// in play.
class Talon {
public:
    template <typename State>
    Talon(const DealGlobals& d, const State& s, TalonRules game)
        : game_(game), cursor_(52 - s.DeckLeft), inPlay_(TalonInPlay(d, s)) {}

    CardSet InPlay() const { return inPlay_; }
    CardSet Needed() const { return game_.everyCardGoes ? inPlay_ : inPlay_ & kLaidOut; }

    CardSet Over(int c) const {
        if (c < kPyramidCards) return OverOf(kAbove, c, inPlay_);
        if (c < cursor_) return Span(c + 1, cursor_) & inPlay_;  // the waste over it
        return 0;  // a stock card: the ones before it turned over (or taken)
    }

    // Pyramid cards one over the other never meet, nor two waste cards; in
    // Pyramid the waste's top meets the stock card, every card turned
    // between them gone.
    CardSet Between(int c, int d) const {
        if (c > d) std::swap(c, d);
        if (d < kPyramidCards) return OneOver(kAbove, c, d) ? kNever : Over(c) | Over(d);
        if (c < kPyramidCards) return Over(c) | Over(d);
        if (!game_.stockCardPlays || d < cursor_) return kNever;
        return Span(c + 1, d) & inPlay_;
    }

    // The cards turned after c up to `last`: each was turned while c lay on
    // the waste, and lay on c unless taken at once.
    CardSet CameOver(int c, int last) const { return Span(c + 1, last + 1) & inPlay_; }

    // The pyramid's free cards, the waste's top and, in Pyramid, the stock card.
    CardSet Free() const {
        CardSet free = FreeOf(kAbove, inPlay_);
        if (const CardSet waste = inPlay_ & Span(kFirstTurned, cursor_); waste != 0)
            free |= Bit(63 - std::countl_zero(waste));
        if (game_.stockCardPlays && cursor_ < 52) free |= Bit(cursor_);
        return free;
    }

    // Where the rules show card c while it is free.
    int PlaceOf(int c, int wastePlace, int stockPlace) const {
        if (c < kPyramidCards) return c;
        return c < cursor_ ? wastePlace : stockPlace;
    }

private:
    TalonRules game_;
    int cursor_;
    CardSet inPlay_;
};

// Pyramid's and Pyramid 2's Prune and Forced (the forced move's first click
// on P1), keeping the click from the one for the other.
template <typename State>
class TalonSearch {
public:
    constexpr TalonSearch(TalonRules game, int wastePlace, int stockPlace, ControlArray p1)
        : game_(game), wastePlace_(wastePlace), stockPlace_(stockPlace), p1_(p1) {}

    bool Lost(const Snapshot<State>& position) const {
        const DealRanks& ranks = RanksOf(position.deal);
        const Talon talon(position.deal, position.s, game_);
        const Removal<Talon> removal(talon, ranks, true);
        if (removal.Lost()) return true;
        Clicks().Put(Key(position), ranks, Click(talon, removal));
        return false;
    }

    bool Forced(const Snapshot<State>& position, ActionList& out) const {
        const DealRanks& ranks = RanksOf(position.deal);
        int click = -1;
        if (!Clicks().Get(Key(position), ranks, click)) {
            const Talon talon(position.deal, position.s, game_);
            click = Click(talon, Removal<Talon>(talon, ranks, false));
        }
        if (click < 0) return false;
        out.Add(ClickOn(click));
        return true;
    }

    // What the rules still read: the pyramid's cards in play, the waste's
    // ranks bottom first, the stock's place, the pick and the win. The score
    // follows from the cards in play.
    static Key128 Key(const Snapshot<State>& position) {
        const std::uint64_t lo = TalonInPlay(position.deal, position.s) |
                                 static_cast<std::uint64_t>(position.s.DeckLeft) << 52;
        return {lo, PickAndWin(position.deal)};
    }

private:
    int Click(const Talon& talon, const Removal<Talon>& removal) const {
        const int card = removal.ForcedCard();
        return card < 0 ? -1 : p1_(talon.PlaceOf(card, wastePlace_, stockPlace_));
    }
    static ForcedClicks& Clicks() {
        thread_local ForcedClicks clicks;
        return clicks;
    }

    TalonRules game_;
    int wastePlace_, stockPlace_;
    ControlArray p1_;
};

}  // namespace corvalen::pyramid
