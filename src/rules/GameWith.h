// The base of every game window: it keeps the game's state beside the deal's
// globals, runs every click, double click and command through the game's
// rules, shows the table from the state after each, and keeps the history
// behind Undo and Redo. A window gives its rules, its frame, its table and
// its Show.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Game.h"

namespace corvalen {

template <typename State>
class GameWith : public Game, private WinListener {
public:
    using Snap = Snapshot<State>;
    using Pos = Position<State>;
    using Rules = GameRules<State>;
    static_assert(RulesOfAGame<Rules>);

    // rules: a constant that outlives the window, as frame does.
    GameWith(DealContext& context, const WindowFrame& frame, const Rules& rules)
        : Game(context, frame), rules_(rules) {}

    void DealCards(DealKind kind) override {
        DealProtocol(kind, rules_.Packs.value, rules_.AcceptsShuffle.value);
        LayOut();
        Refresh();
    }

    // A face-down stock always shows the back chosen now.
    void DeckBackChanged() override { Refresh(); }

    Outcome Perform(Action action) override {
        const Outcome outcome = Apply(action);
        if (outcome != Outcome::None) Refresh();
        return outcome;
    }

    // With a card picked, Undo drops the pick; otherwise it takes back the last move.
    void Undo() override {
        if (!CanUndo()) return;
        TakeBack();
        Refresh();
    }
    // Plays the undone move again: the position right after it.
    void Redo() override {
        if (!CanRedo()) return;
        Put(redo_.back().after);
        undo_.push_back(std::move(redo_.back()));
        redo_.pop_back();
        pickStart_.reset();
        pending_.clear();
        lastMove_ = Current();
        Refresh();
    }
    bool CanUndo() const override { return !Globals().GameWon && (Globals().PickActive || !undo_.empty()); }
    bool CanRedo() const override { return !Globals().GameWon && !redo_.empty(); }

    Packs PacksUsed() const override { return rules_.Packs.value; }
    std::unique_ptr<GameSnapshot> Save() const override { return std::make_unique<Boxed>(Current(), rules_); }
    void Restore(const GameSnapshot& snapshot) override {
        Put(dynamic_cast<const Boxed&>(snapshot).value);
        pending_.clear();
        putSinceDeal_ = true;
        lastMove_ = Current();
        Refresh();
    }
    std::unique_ptr<GameSnapshot> SaveAtLastMove() const override {
        return std::make_unique<Boxed>(lastMove_.value_or(Current()), rules_);
    }
    std::unique_ptr<GameSnapshot> DealtFrom(const std::array<CardNumber, 105>& dealtDeck) const override {
        // Steps 2 to 6 of the deal protocol on a copy of the globals.
        Snap copy{Globals(), State{}};
        copy.deal.GameWon = false;
        copy.deal.DealtDeck = dealtDeck;
        if (rules_.AcceptsShuffle && !rules_.AcceptsShuffle(copy.deal)) return nullptr;
        Pos p(copy);
        rules_.Deal(p);
        return std::make_unique<Boxed>(copy, rules_);
    }
    void LegalActions(ActionList& out) const override {
        out.Clear();
        rules_.Actions(Globals(), state_, out);
    }
    Outcome OnCopy(Action action, bool& changed) const override {
        Snap copy = Current();
        Pos p(copy);
        const Outcome outcome = rules_.Act(p, action);
        changed = !(copy == Current());
        return outcome;
    }
    Outcome Preview(std::span<const Action> actions, CardTable* after) override {
        Snap copy = Current();
        Pos p(copy);
        Outcome outcome = Outcome::None;
        for (const Action a : actions) outcome = rules_.Act(p, a);
        if (after) ShowAside(*after, [&] { Show(copy.deal, copy.s); });
        return outcome;
    }
    SearchResult Search(const SearchLimits& limits) const override { return SearchDeal(rules_, Current(), limits); }
    SearchResult SearchWithoutShortcuts(const SearchLimits& limits) const override {
        Rules plain = rules_;
        plain.Key = {};
        plain.Forget = {};
        plain.Prune = {};
        plain.Forced = {};
        return SearchDeal(plain, Current(), limits);
    }
    void Census(CardCensus& out) const override { rules_.Census(Globals(), state_, out); }
    DeckArrays OrderOfNumber(DealNumber number) const override {
        DeckArrays decks;
        context_.ShuffleOfNumber(decks, number, rules_.Packs.value, rules_.AcceptsShuffle.value);
        return decks;
    }

    bool History(PlayedMoves& out) const override {
        out = {};
        if (putSinceDeal_) return false;
        for (const Move& m : undo_) {
            if (m.actions.empty()) return false;
            out.played.push_back(m.actions);
        }
        for (auto it = redo_.rbegin(); it != redo_.rend(); ++it) {
            if (it->actions.empty()) return false;
            out.redo.push_back(it->actions);
        }
        return true;
    }

    bool Replay(const PlayedMoves& moves) override {
        Globals().GameWon = false;
        const int cards = rules_.Packs.value == Packs::Two ? 104 : 52;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(cards); ++i)
            Globals().DealtDeck[i] = context_.ShuffleDeck[i];
        LayOut();
        replaying_ = true;
        wonInReplay_ = false;
        bool ok = true;
        for (const auto* list : {&moves.played, &moves.redo})
            for (const std::vector<Action>& move : *list)
                if (ok) ok = ReplayMove(move);
        while (ok && redo_.size() < moves.redo.size()) {
            ok = CanUndo();
            if (ok) TakeBack();
        }
        if (ok && Globals().PickActive) TakeBack();
        replaying_ = false;
        if (!ok || wonInReplay_ || Globals().GameWon) return false;
        Refresh();
        return true;
    }

    // The game's own state, for its tests.
    const State& S() const { return state_; }
    const Rules& GameRulesOf() const { return rules_; }

protected:
    // Writes the whole table, the panels and the game's commands from the position.
    virtual void Show(const DealGlobals& deal, const State& s) = 0;

    // Runs one of the rules' steps on the live deal as a move of its own, and
    // shows the table after it: a window's public procedures.
    template <typename Step>
    void RunOnDeal(Step&& step) {
        const Snap before = Current();
        Pos p = Live();
        step(p);
        if (before == Current()) return;
        pending_.clear();  // a move of no action: the history no longer replays
        if (!before.deal.GameWon) Record(before, Outcome::Move);
        lastMove_ = Current();
        Refresh();
    }

private:
    // A copy of the position with the rules to play it: the rules are
    // constants, so a copy shares nothing that changes with the window.
    struct Boxed final : GameSnapshot {
        Boxed(const Snap& v, const Rules& r) : value(v), rules(&r) {}
        bool Equals(const GameSnapshot& other) const override {
            const auto* o = dynamic_cast<const Boxed*>(&other);
            return o != nullptr && o->value == value;
        }
        std::unique_ptr<GameSnapshot> Clone() const override { return std::make_unique<Boxed>(value, *rules); }
        void DropPick() override { value.deal.PickActive = false; }
        bool PickActive() const override { return value.deal.PickActive; }
        bool Won() const override { return value.deal.GameWon; }
        void LegalActions(ActionList& out) const override {
            out.Clear();
            rules->Actions(value.deal, value.s, out);
        }
        Outcome Act(Action action) override {
            Pos p(value);
            return rules->Act(p, action);
        }
        bool HasMove() const override {
            Snap from = value;
            from.deal.PickActive = false;
            ActionList first;
            rules->Actions(from.deal, from.s, first);
            for (const Action& a : first) {
                Snap c = from;
                Pos pc(c);
                const Outcome o = rules->Act(pc, a);
                if (o == Outcome::Move) return true;
                if (o != Outcome::Pick || !c.deal.PickActive) continue;
                ActionList second;
                rules->Actions(c.deal, c.s, second);
                for (const Action& b : second) {
                    if (b.kind == Action::Kind::Command) continue;  // a command drops the pick
                    Snap d = c;
                    Pos pd(d);
                    if (rules->Act(pd, b) == Outcome::Move) return true;
                }
            }
            return false;
        }
        int CardsInPlay() const override {
            CardCensus census;
            rules->Census(value.deal, value.s, census);
            return census.Count();
        }
        SearchResult Search(const SearchLimits& limits) const override { return SearchDeal(*rules, value, limits); }
        std::uint64_t Hash() const override {
            return search::HashBytes(&value.deal, sizeof value.deal) ^
                   search::HashBytes(&value.s, sizeof value.s, 1) * 0x9E3779B97F4A7C15ULL;
        }
        Snap value;
        const Rules* rules;
    };

    DealGlobals& Globals() { return context_.deal; }
    const DealGlobals& Globals() const { return context_.deal; }
    Pos Live() { return Pos(Globals(), state_, this); }
    Snap Current() const { return {Globals(), state_}; }
    void Put(const Snap& snap) {
        Globals() = snap.deal;
        state_ = snap.s;
    }

    // The window shows the table as the rules left it, then the win dialog.
    // A replay shows nothing; a win there is no deal to keep.
    void AnnounceWin() override {
        if (replaying_) {
            wonInReplay_ = true;
            Globals().GameWon = true;
            return;
        }
        Show(Globals(), state_);
        context_.AnnounceWin();
    }

    void Refresh() {
        Show(Globals(), state_);
        NotifyHistoryChanged();
        context_.PositionChanged();
    }

    // Steps 4 to 6 of the deal protocol, with a history of its own.
    void LayOut() {
        state_ = State{};
        Pos p = Live();
        rules_.Deal(p);
        undo_.clear();
        redo_.clear();
        pickStart_.reset();
        pending_.clear();
        putSinceDeal_ = false;
        lastMove_ = Current();
    }

    // An action on the live deal, recorded; nothing is shown.
    Outcome Apply(Action action) {
        const Snap before = Current();
        Pos p = Live();
        const Outcome outcome = rules_.Act(p, action);
        if (outcome == Outcome::None) return outcome;
        pending_.push_back(action);
        if (!before.deal.GameWon) Record(before, outcome);
        if (outcome == Outcome::Move) lastMove_ = Current();
        return outcome;
    }

    // Undo without showing it.
    void TakeBack() {
        if (Globals().PickActive) {
            if (pickStart_) Put(*pickStart_);
            Globals().PickActive = false;
            pickStart_.reset();
        } else {
            Put(undo_.back().before);
            redo_.push_back(std::move(undo_.back()));
            undo_.pop_back();
        }
        pending_.clear();
        lastMove_ = Current();
    }

    // One move of a replay: each action but the last a pick, the last the move.
    bool ReplayMove(const std::vector<Action>& move) {
        const std::size_t before = undo_.size();
        for (std::size_t k = 0; k < move.size(); ++k) {
            const Outcome outcome = Apply(move[k]);
            const bool last = k + 1 == move.size();
            if (outcome != (last ? Outcome::Move : Outcome::Pick) || wonInReplay_) return false;
        }
        return !move.empty() && undo_.size() == before + 1;
    }

    // A pick is not a move: the history keeps the position before a pair's
    // first click, and never one with a pick showing.
    void Record(const Snap& before, Outcome outcome) {
        if (outcome == Outcome::Pick) {
            if (!before.deal.PickActive && Globals().PickActive) pickStart_ = before;
            if (!Globals().PickActive) pickStart_.reset();
            return;
        }
        undo_.push_back({before.deal.PickActive && pickStart_ ? *pickStart_ : before, Current(), std::move(pending_)});
        pending_.clear();
        redo_.clear();
        pickStart_.reset();
        if (Globals().PickActive) pickStart_ = Current();
    }

    struct Move {
        Snap before, after;
        std::vector<Action> actions;  // that made it; none for a window's public procedure
    };

    const Rules& rules_;
    State state_{};
    std::vector<Move> undo_, redo_;
    std::optional<Snap> pickStart_;
    std::vector<Action> pending_;  // the actions since the history last changed
    bool putSinceDeal_ = false;    // a Restore: the history no longer replays from the deal
    bool replaying_ = false;
    bool wonInReplay_ = false;
    std::optional<Snap> lastMove_;  // the position after the last deal, move, Undo or Redo
};

}  // namespace corvalen
