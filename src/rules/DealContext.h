// What a game deals and plays through: the globals of the deal on the table,
// the last shuffle, the deck back and the win announcement. Start implements
// it; a game sees nothing else of the program, and Start nothing of the rules.
#pragma once

#include <array>
#include <cstdint>

#include "Cards.h"

namespace corvalen {

// The globals of Start that belong to the deal on the table, one copyable
// value. (ShuffleDeck, the shuffle's working array, is the context's: play
// never reads it.)
struct DealGlobals {
    std::array<CardNumber, 105> DealtDeck{};  // the deal order, DealtDeck(1..52) or (1..104)
    std::int16_t Score = 0;
    std::int16_t PickIndex = 0;   // the place of the picked card, while PickActive
    std::int16_t StockCount = 0;  // cards of DealtDeck not yet dealt, in the games that use it
    bool GameWon = false;
    bool PickActive = false;

    friend bool operator==(const DealGlobals&, const DealGlobals&) = default;
};

enum class Packs { One, Two };

// The shuffle a deal number gives a game of these packs that deals only the
// orders accepts(deal) takes (all, when null): the first shuffle from the
// number, or the first after it, from the same generator, that the game
// accepts. Into decks' positions 1..52 or 1..104; the others are left.
void ShuffleByNumber(DeckArrays& decks, DealNumber number, Packs packs, bool (*accepts)(const DealGlobals&));

// Which deal DealCards makes. Where one procedure once set NewShuffle and
// SkipStatsUpdate for DealCards to read, the kind of deal now says it.
enum class DealKind {
    First,   // the window's first deal: counts nothing (SkipStatsUpdate), a new shuffle
    New,     // Game > Deal: a new shuffle (NewShuffle true)
    Redeal,  // Game > Redeal: the order of the last shuffle again (NewShuffle false)
};

class DealContext {
public:
    virtual ~DealContext() = default;

    // Score, GameWon, DealtDeck, PickActive, PickIndex and StockCount: the
    // globals of the deal on the table, one copyable value.
    DealGlobals deal;
    // The shuffle's working array; it keeps the last shuffle, from which a
    // Redeal restores DealtDeck. Play never reads it.
    std::array<CardNumber, 105> ShuffleDeck{};
    // The deck back chosen now, iDeck(DeckBackIndex).
    std::int16_t DeckBackIndex = 13;
    // The number of the deal on the table, from which its shuffle was made
    // (0 before the first deal). A Redeal keeps it.
    DealNumber dealNumber = 0;

    // Step 1 of the deal protocol: counts the deal that is ending into the
    // statistics, unless skipStatsUpdate (a window's first deal), and saves them.
    virtual void UpdateStats(bool skipStatsUpdate) = 0;
    // Where a shuffle once re-seeded its generator from the clock: the number
    // of the new deal, drawn from the random source, or the one the player
    // asked to deal.
    virtual DealNumber NewDealNumber() = 0;
    // The deal order of a number for a game of these packs and refusals:
    // ShuffleByNumber, unless the random source names the number's order.
    virtual void ShuffleOfNumber(DeckArrays& decks, DealNumber number, Packs packs,
                                 bool (*accepts)(const DealGlobals&)) const {
        ShuffleByNumber(decks, number, packs, accepts);
    }
    // The win sound and the win dialog; GameWon is true once the dialog is closed.
    virtual void AnnounceWin() = 0;
    // The position on the table changed: a deal, a move, Undo, Redo.
    virtual void PositionChanged() {}

protected:
    DealContext() = default;
    DealContext(const DealContext&) = delete;
    DealContext& operator=(const DealContext&) = delete;
};

}  // namespace corvalen
