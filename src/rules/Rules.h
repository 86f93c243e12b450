// What a game's rules act on and answer with: the player's actions, the
// game's position (the deal's globals, DealContext.h, and the game's own
// state), the rules every game gives, and the few helpers several games'
// rules share.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Cards.h"
#include "DealContext.h"
#include "Format.h"
#include "Picture.h"

namespace corvalen {

// One thing the player does to the table: a click or double click on a card
// control, or one of the game's own commands.
struct Action {
    enum class Kind : std::uint8_t { Click, DblClick, Command };
    Kind kind = Kind::Click;
    std::int16_t target = 0;  // control id, or the game command's id

    friend bool operator==(const Action&, const Action&) = default;
};
constexpr Action ClickOn(int control) { return {Action::Kind::Click, static_cast<std::int16_t>(control)}; }
constexpr Action DblClickOn(int control) { return {Action::Kind::DblClick, static_cast<std::int16_t>(control)}; }
constexpr Action CommandOf(int id) { return {Action::Kind::Command, static_cast<std::int16_t>(id)}; }

// What an action did: nothing, only a pick (a card picked or dropped: not a
// move, not recorded), or a move (what Undo takes back and the search plays).
enum class Outcome : std::uint8_t { None, Pick, Move };

// A list of actions without heap allocation; 2 x 104 covers any table.
class ActionList {
public:
    static constexpr int kCapacity = 224;
    void Add(Action a) {
        if (size_ < kCapacity) items_[static_cast<std::size_t>(size_++)] = a;
    }
    void Clear() { size_ = 0; }
    int Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    const Action& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
    const Action* begin() const { return items_.data(); }
    const Action* end() const { return items_.data() + size_; }
    bool Contains(Action a) const {
        for (const Action& x : *this)
            if (x == a) return true;
        return false;
    }

private:
    std::array<Action, kCapacity> items_;  // only the first size_ are set
    int size_ = 0;
};

// Told when the rules announce a win. The window shows the table as it stands
// and opens the win dialog; on a copy of a deal nothing is shown.
class WinListener {
public:
    virtual ~WinListener() = default;
    virtual void AnnounceWin() = 0;
};

// A position as the search keeps it: at most 127 bits (the top bit of hi is
// the search's own), either exact (every fact the rules still read) or a hash.
struct Key128 {
    std::uint64_t lo = 0, hi = 0;
    friend bool operator==(const Key128&, const Key128&) = default;
};

// A copy of a whole deal: Start's per-deal globals and the game's state.
template <typename State>
struct Snapshot {
    DealGlobals deal;
    State s;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// What the rules act on: the live deal (Start's globals and the window's
// state) or a copy of it.
template <typename State>
struct Position {
    DealGlobals& deal;
    State& s;
    WinListener* listener = nullptr;  // null on a copy
    int announcements = 0;

    explicit Position(Snapshot<State>& copy) : deal(copy.deal), s(copy.s) {}
    Position(DealGlobals& d, State& state, WinListener* l) : deal(d), s(state), listener(l) {}

    // Where a game's rules announce the win: the won flag is set once the
    // window's dialog is closed (a copy sets it at once).
    void AnnounceWin() {
        ++announcements;
        if (listener)
            listener->AnnounceWin();
        else
            deal.GameWon = true;
    }
};

// Where the cards of a deal are, as a game's rules see them: every card lying
// on the table, in a stock or on top of a pile. A card not listed has left play.
class CardCensus {
public:
    void Add(int card, std::string_view where, int index) {
        if (fault_.empty() && (card < 1 || card > 104)) fault_ = Where(where, index) + " holds no card";
        if (fault_.empty() && seen_[static_cast<std::size_t>(card)])
            fault_ = "card " + std::to_string(card) + " is listed twice, again at " + Where(where, index);
        if (card >= 1 && card <= 104) seen_[static_cast<std::size_t>(card)] = true;
        ++count_;
        if (where == "DealtDeck") ++undealt_;
    }
    bool Has(int card) const { return card >= 1 && card <= 104 && seen_[static_cast<std::size_t>(card)]; }
    int Count() const { return count_; }
    // The cards listed as still in DealtDeck: the stock's.
    int Undealt() const { return undealt_; }
    const std::string& Fault() const { return fault_; }

private:
    static std::string Where(std::string_view where, int index) {
        std::string text(where);
        text += '(';
        text += std::to_string(index);
        text += ')';
        return text;
    }
    std::array<bool, 105> seen_{};
    int count_ = 0;
    int undealt_ = 0;
    std::string fault_;
};

// A member of a rules object that every game gives: it has no default, so
// rules that leave it out do not compile.
template <typename T>
struct Required {
    T value;
    template <typename F>
        requires std::convertible_to<F, T>
    constexpr Required(F&& f) : value(std::forward<F>(f)) {}  // given as `.Deal = &frmBlack::Deal`
    // Read as what it holds: `rules.Deal(p)`, `if (game.DeckPanelAfterWin)`.
    constexpr operator T() const { return value; }
};

// A member of a rules object that a game may give: empty unless given, and
// whoever reads it asks first (`if (rules.Prune)`).
template <typename F>
struct Optional {
    F value = nullptr;
    constexpr Optional() = default;
    template <typename G>
        requires std::convertible_to<G, F>
    constexpr Optional(G&& g) : value(std::forward<G>(g)) {}  // given as `.Prune = &frmPyramid::Prune`
    constexpr explicit operator bool() const { return value != nullptr; }
    template <typename... A>
    constexpr decltype(auto) operator()(A&&... a) const {
        return value(std::forward<A>(a)...);
    }
};

// The rules of one game, as plain functions on its position, given by name
// in the order declared here:
//     constexpr GameRules<BlackState> kRules{.Packs = Packs::One, .Deal = &frmBlack::Deal,
//         .Act = &frmBlack::Act, .Actions = &frmBlack::Actions, .Census = &frmBlack::Census,
//         .Forget = &frmBlack::Forget, .Promise = &frmBlack::Promise};
// A misspelt member does not compile, nor does leaving out a required one. A
// game of a family has the family's rules with the game's constant
// (GolfRules<kEasyGolf>). The window's clicks, Undo and Redo, the deal search
// and the tests all go through these; they are constants, so that the search
// can be compiled with them.
template <typename S>
struct GameRules {
    static_assert(std::is_trivially_copyable_v<S>, "a game's state is a plain copyable value");
    using State = S;
    using Pos = Position<S>;
    using Snap = Snapshot<S>;

    Required<corvalen::Packs> Packs;
    // Steps 4 to 6 of the deal protocol: the state from DealtDeck, Score and the panels.
    Required<void (*)(Pos&)> Deal;
    // A click, double click or command: changes the position as the rules say.
    Required<Outcome (*)(Pos&, Action)> Act;
    // Every action that changes the position now, by the same tests Act uses.
    Required<void (*)(const DealGlobals&, const S&, ActionList&)> Actions;
    // Every card still in play, for the tests' card count.
    Required<void (*)(const DealGlobals&, const S&, CardCensus&)> Census;
    // Optional: false for a shuffled order the game never deals (a king as its
    // starter); the deal shuffles again until it is true. Empty: every order.
    Optional<bool (*)(const DealGlobals&)> AcceptsShuffle = {};
    // Optional, for the search: clears what only the table shows and the rules
    // never read again (the card under a pile's top rank, say), so positions
    // that play on alike count as one.
    Optional<void (*)(Snap&)> Forget = {};
    // Optional, for the search: how promising a position is, higher first
    // (without it the search tries the higher score first). Only the order of
    // the search changes, never its verdict.
    Optional<int (*)(const Snap&)> Promise = {};
    // Optional, for the search: true for a position it need not enter,
    // because the deal cannot be won from there whatever is played (a card left
    // that nothing can take, say), or because a position one move from the same
    // one always does at least as well. Like Forget, it may never change a verdict.
    Optional<bool (*)(const Snap&)> Prune = {};
    // Optional, for the search: a move no other move here can beat (a card
    // that can only ever go this way, now): its first click into the list,
    // and true; the search then tries only the moves that begin with it.
    Optional<bool (*)(const Snap&, ActionList&)> Forced = {};
    // Optional, for the search: the position's exact key in at most 127 bits
    // (hi < 2^63): two positions with one key play on alike (what Forget
    // clears is left out). Without it the search keys positions by a 127-bit
    // hash of the whole position, after Forget.
    Optional<Key128 (*)(const Snap&)> Key = {};
};

// What every game's rules give: a plain copyable state, the number of packs,
// the deal, the act, the legal actions and the census.
template <typename R>
concept RulesOfAGame = requires(const R& r, Position<typename R::State>& p, const DealGlobals& d,
                                const typename R::State& s, ActionList& out, CardCensus& census) {
    requires std::is_trivially_copyable_v<typename R::State>;
    requires std::equality_comparable<typename R::State>;
    { r.Packs.value } -> std::convertible_to<Packs>;
    { r.Deal(p) } -> std::same_as<void>;
    { r.Act(p, Action{}) } -> std::same_as<Outcome>;
    { r.Actions(d, s, out) } -> std::same_as<void>;
    { r.Census(d, s, census) } -> std::same_as<void>;
};

// --- Helpers shared by several games' rules ----------------------------------

// The pick of the pair games: PickActive and PickIndex; a picked card shows
// its grey face.
inline void PickUp(DealGlobals& d, int index) {
    d.PickActive = true;
    d.PickIndex = static_cast<std::int16_t>(index);
}
inline bool IsPicked(const DealGlobals& d, int index) { return d.PickActive && d.PickIndex == index; }
// The face a place of card shows: grey while it is the pick.
inline Picture FaceAt(const DealGlobals& d, int index, int card) {
    return IsPicked(d, index) ? iGCard(card) : iCard(card);
}

// Takes the next stock card, DealtDeck(StockCount), and counts it off.
inline CardNumber TakeStockCard(DealGlobals& d) {
    const CardNumber card = d.DealtDeck[static_cast<std::size_t>(d.StockCount)];
    --d.StockCount;
    return card;
}

// One rank above or below, with or without ace and king adjacent both ways.
enum class Wrap { None, AceKing };
constexpr bool OneRankApart(int rank, int onRank, Wrap wrap) {
    if (rank == onRank + 1 || rank == onRank - 1) return true;
    return wrap == Wrap::AceKing && ((rank == 1 && onRank == 13) || (rank == 13 && onRank == 1));
}

// Panel 2 of every game, and every text it shows for scores lo..hi.
inline constexpr std::string_view kScoreLabel = "Score: ";
inline std::string ScoreText(int score) { return Labelled(kScoreLabel, score); }
inline std::vector<std::string> ScoreTexts(int lo, int hi) { return LabelledRange(kScoreLabel, lo, hi); }

// The stock's panel: most games put a blank after the colon, some do not.
inline constexpr std::string_view kCardsLeft = "Cards Left in Deck: ";
inline constexpr std::string_view kCardsLeftNoBlank = "Cards Left in Deck:";

}  // namespace corvalen
