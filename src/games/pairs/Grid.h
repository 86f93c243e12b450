// What the pair games on a grid share: the deal, the pick, the grid refilled
// from the stock one place at a time, closing the gaps in reading order,
// Consolidate, and the card count.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "Game.h"
#include "Rules.h"
#include "pairs/KeyBits.h"

namespace corvalen {

// A grid of N places that the stock refills as soon as a card leaves: the
// card each place shows (0 for a gap) with its rank, and the picked card's rank.
template <std::size_t N>
struct RefilledGrid {
    std::array<CardNumber, N> PositionCard{};
    std::array<std::int16_t, N> PositionRank{};  // 0 for a gap
    std::int16_t PickRank = 0;  // read only while PickActive

    friend bool operator==(const RefilledGrid&, const RefilledGrid&) = default;
};

// A grid's deal from a full stock: no pick, no score, and lay(i) puts the
// next stock card on place i, from 0 up.
template <typename Lay>
void DealGrid(DealGlobals& deal, int places, Lay lay) {
    deal.StockCount = 52;
    deal.PickActive = false;
    deal.PickIndex = 0;
    for (int i = 0; i < places; ++i) lay(i);
    deal.Score = 0;
}

// A click on the card at i, of the given rank, that picks or drops: with
// nothing picked it picks the card; on the picked card it drops the pick.
// False for a click on another card while one is picked.
template <typename State>
bool PicksOrDrops(DealGlobals& deal, State& s, int i, int rank) {
    if (!deal.PickActive) {
        PickUp(deal, i);
        s.PickRank = static_cast<std::int16_t>(rank);
        return true;
    }
    if (i != deal.PickIndex) return false;
    deal.PickActive = false;
    s.PickRank = 0;
    return true;
}

// The next stock card goes to the place, shown plain; with the stock empty
// the place is left a gap.
template <std::size_t N>
void Refill(DealGlobals& deal, RefilledGrid<N>& s, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (deal.StockCount != 0) {
        s.PositionCard[i] = TakeStockCard(deal);
        s.PositionRank[i] = static_cast<std::int16_t>(CardRank(s.PositionCard[i]));
    } else {
        s.PositionCard[i] = 0;
        s.PositionRank[i] = 0;
    }
}

// Every card after a gap moves to the lowest gap before it, so the cards end
// on the first places in the order they stood. True when a card moved.
template <std::size_t N>
bool CloseGaps(std::array<CardNumber, N>& card) {
    bool moved = false;
    for (std::size_t i = 1; i < N; ++i) {
        if (card[i] == 0) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (card[j] != 0) continue;
            card[j] = card[i];
            card[i] = 0;
            moved = true;
            break;
        }
    }
    return moved;
}

// Monte Carlo's and Aces Square's Consolidate: a Game menu item after a
// separator, and a button at (left, top).
inline GameCommand ConsolidateCommand(int id, int left, int top) {
    return {.id = id, .menuName = "mnuGameGroup", .menuCaption = "&Consolidate", .separatorBefore = true,
            .buttonCaption = "Consolidate", .left = left, .top = top, .width = 1215, .height = 375};
}

// For the search: what a pick left behind once it ended (its place and rank)
// is never read again.
template <typename State>
void ForgetPick(Snapshot<State>& position) {
    if (position.deal.PickActive) return;
    position.deal.PickIndex = 0;
    position.s.PickRank = 0;
}

// For the search: a refilled grid's rules read only the ranks on it, never
// the suits nor which place holds which rank, so positions alike in the ranks
// they hold play on alike.
template <std::size_t N>
void ForgetSuitsAndPlaces(Snapshot<RefilledGrid<N>>& position) {
    ForgetPick(position);
    if (position.deal.PickActive) return;
    RefilledGrid<N>& s = position.s;
    s.PositionCard = {};
    std::sort(s.PositionRank.begin(), s.PositionRank.end());
}

// For the search, the exact key of a refilled grid's position as
// ForgetSuitsAndPlaces leaves it: how many cards of each rank the grid
// holds (3 bits each) and the stock's place (6 bits), 45 bits.
template <std::size_t N>
Key128 GridRanksKey(const Snapshot<RefilledGrid<N>>& position) {
    std::array<int, 14> held{};
    for (const std::int16_t rank : position.s.PositionRank) ++held[static_cast<std::size_t>(rank)];
    KeyBits key;
    for (std::size_t rank = 1; rank <= 13; ++rank) key.Add(static_cast<std::uint64_t>(held[rank]), 3);
    key.Add(static_cast<std::uint64_t>(position.deal.StockCount), 6);
    return key.Key();
}

// The cards left on a grid in reading order: each one's kind (two cards of
// one kind may pair; kind 0 never does) and its place; and how many cards
// are left in the stock.
template <std::size_t N>
struct GridCards {
    int count = 0;
    std::array<std::uint8_t, N> kind{}, place{};
    int stock = 0;
};

// The cards of a grid that Consolidate closes up keep their order for good:
// a pair leaves two gaps, and Consolidate lays the cards left on the first
// places, in order, then (where the game refills so) the stock's next cards
// on the places after them. So play goes in rounds: from the cards as they
// lie, some pairs (two cards of one kind at places a and b that inLine(a, b)
// takes, none sharing a card), then Consolidate. GridRounds searches the
// rounds, each set of cards left once, for a way to take every card of a
// kind but 0. A kind takes kindBits bits. With the stock empty only which
// cards share a kind counts, so kinds are named in the order they first
// show, and what a set of cards left comes to depends on nothing else; with
// cards in the stock it depends on the deal too. Both are kept from one call
// to the next (on each thread, up to kKept sets; those with a stock while
// the deal's stock stays the same).
template <std::size_t N, typename InLine>
class GridRounds {
public:
    // stockKind[k]: the kind of the stock's card dealt when k are left
    // (1..63); empty for a game whose rounds begin with the stock empty.
    GridRounds(InLine inLine, int kindBits, const std::array<std::uint8_t, 64>& stockKind = {})
        : inLine_(inLine), kindBits_(kindBits), stockKind_(stockKind) {
        Kept& kept = KeptSets();
        if (kept.stockKind != stockKind) {
            kept.stockKind = stockKind;
            kept.withStock.clear();
        }
    }

    // True when they can all go from the cards as they lie, or when the
    // search grew too long to say.
    bool Clear(const GridCards<N>& cards) {
        if (!AnyLeft(cards)) return true;
        Kept& kept = KeptSets();
        if (kept.known.size() > kKept) kept.known.clear();
        if (kept.withStock.size() > kKept) kept.withStock.clear();
        const bool compact = cards.count == 0 || cards.place[static_cast<std::size_t>(cards.count - 1)] == cards.count - 1;
        const bool full = static_cast<std::size_t>(cards.count) == N || cards.stock == 0;
        return Pair(cards, 0, 0, !(compact && full));
    }

private:
    static constexpr int kBudget = 20000;          // rounds tried in one call
    static constexpr std::size_t kKept = 1 << 18;  // sets of cards left kept
    struct Hash {
        std::size_t operator()(const Key128& k) const {
            return static_cast<std::size_t>((k.lo ^ (k.hi * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL);
        }
    };
    using Known = std::unordered_map<Key128, bool, Hash>;
    struct Kept {
        Known known, withStock;
        std::array<std::uint8_t, 64> stockKind{};
    };
    static Kept& KeptSets() {
        thread_local Kept kept;
        return kept;
    }

    static bool AnyLeft(const GridCards<N>& c) {
        if (c.stock > 0) return true;
        for (int i = 0; i < c.count; ++i)
            if (c.kind[static_cast<std::size_t>(i)] != 0) return true;
        return false;
    }
    // The pairs of this round among the cards from `from` on, those in `gone`
    // taken; `orNone`: Consolidate may also come at once.
    bool Pair(const GridCards<N>& c, int from, std::uint32_t gone, bool orNone) {
        const auto taken = [&](int i) { return (gone >> i & 1u) != 0; };
        while (from < c.count && (c.kind[static_cast<std::size_t>(from)] == 0 || taken(from))) ++from;
        if (from == c.count) return (gone != 0 || orNone) && Rest(c, gone);
        const std::size_t a = static_cast<std::size_t>(from);
        for (int j = from + 1; j < c.count; ++j) {
            const std::size_t b = static_cast<std::size_t>(j);
            if (!taken(j) && c.kind[b] == c.kind[a] && inLine_(c.place[a], c.place[b]) &&
                Pair(c, from + 1, gone | 1u << from | 1u << j, orNone))
                return true;
        }
        return Pair(c, from + 1, gone, orNone);
    }
    // Consolidate after the round, and the rounds from there.
    bool Rest(const GridCards<N>& c, std::uint32_t gone) {
        if (--budget_ < 0) return true;
        GridCards<N> rest;
        for (int i = 0; i < c.count; ++i) {
            if ((gone >> i & 1u) != 0) continue;
            rest.kind[static_cast<std::size_t>(rest.count++)] = c.kind[static_cast<std::size_t>(i)];
        }
        rest.stock = c.stock;
        while (static_cast<std::size_t>(rest.count) < N && rest.stock > 0)
            rest.kind[static_cast<std::size_t>(rest.count++)] = stockKind_[static_cast<std::size_t>(rest.stock--)];
        if (!AnyLeft(rest)) return true;
        for (int i = 0; i < rest.count; ++i) rest.place[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);

        KeyBits key;
        std::array<int, 16> names{};  // kind 0 keeps its name
        int next = 1;
        for (int i = 0; i < rest.count; ++i) {
            int kind = rest.kind[static_cast<std::size_t>(i)];
            if (rest.stock == 0 && kind != 0) {
                int& name = names[static_cast<std::size_t>(kind)];
                if (name == 0) name = next++;
                kind = name;
            }
            key.Add(static_cast<std::uint64_t>(kind), kindBits_);
        }
        key.Add(static_cast<std::uint64_t>(rest.count), 6);
        key.Add(static_cast<std::uint64_t>(rest.stock), 6);
        Known& known = rest.stock == 0 ? KeptSets().known : KeptSets().withStock;
        const Key128 k = key.Key();
        if (const auto it = known.find(k); it != known.end()) return it->second;
        // A round only ever takes cards: none leads back here. Once the
        // budget ran out every answer is true, which cuts nothing; only
        // those found before it are kept.
        known[k] = false;
        const bool clears = Pair(rest, 0, 0, false);
        if (clears && budget_ < 0)
            known.erase(k);
        else
            known[k] = clears;
        return clears;
    }

    InLine inLine_;
    int kindBits_;
    std::array<std::uint8_t, 64> stockKind_;
    int budget_ = kBudget;
};

// The cards on the grid's places and in the stock, DealtDeck(1..StockCount).
template <std::size_t N>
void GridCensus(const DealGlobals& deal, const std::array<CardNumber, N>& card, CardCensus& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (card[i] != 0) out.Add(card[i], "P1", static_cast<int>(i));
    for (int n = 1; n <= deal.StockCount; ++n) out.Add(deal.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n);
}

}  // namespace corvalen
