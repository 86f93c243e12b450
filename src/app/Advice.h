// What the program tells the player about the deal on the table, beside the
// rules: whether it can still be won (searched on the worker thread after
// every change), a hint of the next move, a word when no move is left, and
// dealing only deals the search proves winnable. Start owns one Adviser; the
// window shows what it says. Nothing here changes a rule, a score or a
// statistic.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Cards.h"
#include "DealContext.h"
#include "Game.h"
#include "Rules.h"
#include "Search.h"

namespace corvalen {

class Services;
class Start;

// A move as the search plays it: one click, or a pair's pick and the click
// that completes it.
struct PlayedMove {
    Action first, second;
    int clicks = 0;
};

// Every position one move away from `from` (its pick dropped), with the move,
// in the order the rules list the actions.
void ForEachMove(const GameSnapshot& from,
                 const std::function<void(const PlayedMove&, std::unique_ptr<GameSnapshot>)>& f);

// The move after which the most cards can still be removed, by a search of at
// most about maxPositions positions; none when no move is left or cancelled.
std::optional<PlayedMove> MostCardsMove(const GameSnapshot& from, std::uint64_t maxPositions,
                                        const std::atomic<bool>* cancel = nullptr);

// The places a hint outlines: card controls, and game commands (their
// buttons); and the clicks of the move, in order.
struct HintPlaces {
    std::vector<int> controls;
    std::vector<int> commands;
    std::vector<Action> clicks;
    bool Empty() const { return controls.empty() && commands.empty(); }
    friend bool operator==(const HintPlaces&, const HintPlaces&) = default;
};

// Told when what the adviser shows changes.
class AdviceView {
public:
    virtual ~AdviceView() = default;
    // The verdict panel's text, or whether it shows.
    virtual void VerdictChanged() = 0;
    virtual void HintChanged() = 0;
    // A search for a winnable deal began or ended: meanwhile the table takes no clicks.
    virtual void FindingChanged() = 0;
};

class Adviser final : public PositionWatcher {
public:
    // The background search of the verdict: the search's own limits.
    static constexpr double kVerdictCpuSeconds = 10;
    static constexpr std::size_t kVerdictBytes = std::size_t{256} << 20;
    // Winnable deals only: how long shuffles are tried, wall time, and the CPU
    // time one shuffle's search may take.
    static constexpr double kFindSeconds = 5;
    static constexpr double kShuffleCpuSeconds = 0.5;
    // A hint in a position that cannot be won (or is too hard to tell).
    static constexpr std::uint64_t kHintPositions = 20'000;

    Adviser(Start& start, Services& services);
    ~Adviser() override;
    Adviser(const Adviser&) = delete;
    Adviser& operator=(const Adviser&) = delete;

    void SetView(AdviceView* view) { view_ = view; }
    AdviceView* View() const { return view_; }
    // Seconds on a steady clock, for the search for a winnable deal.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // The limits of the verdict's search (kVerdictCpuSeconds, kVerdictBytes).
    void SetVerdictLimits(const SearchLimits& limits) { verdictLimits_ = limits; }

    // --- Told by Start ---------------------------------------------------------
    void PositionChanged() override;
    // Forgets every answer: another game or a new deal.
    void Clear();
    // The win dialog is about to show: the panel empties.
    void Won();
    // Options > Show Whether Winnable changed.
    void ShowWinnableChanged();
    // Game > Hint.
    void Hint();
    // Shuffles until the search proves one winnable (or time is up), then
    // deals it by the deal protocol. Kind First or New.
    void FindWinnableDeal(DealKind kind);
    // Stops looking for a winnable deal; the kind of deal it was for.
    std::optional<DealKind> CancelFind();
    // A deal found between the two waits for the second: Start holds deals
    // while it runs a command (and the dialogs that command opens).
    void HoldDeals() { ++held_; }
    void ReleaseDeals();
    // Stops all work: the program is leaving.
    void Stop();

    // --- What it shows -----------------------------------------------------------
    const std::string& PanelText() const { return panel_; }
    bool PanelShown() const { return panelShown_; }
    const HintPlaces& CurrentHint() const { return hint_; }
    void ClearHint();
    bool Finding() const { return finding_.has_value(); }
    // Shuffles searched by the last look for a winnable deal, the one dealt included.
    int ShufflesTried() const { return tried_; }
    // The kind of deal a winnable deal is looked for, while one is.
    std::optional<DealKind> FindingFor() const {
        return finding_ ? std::optional<DealKind>(finding_->kind) : std::nullopt;
    }
    // The position's verdict, when known.
    std::optional<Verdict> Known() const;

private:
    // A winning line with the positions along it as the player reaches them:
    // positions[k] after k actions; between, the position in the middle of a
    // double press (its Click done), whose next action is the k-th.
    struct Line {
        std::vector<Action> actions;
        std::vector<std::unique_ptr<GameSnapshot>> positions;
        std::vector<std::pair<std::size_t, std::unique_ptr<GameSnapshot>>> between;
    };
    struct Answer {
        std::unique_ptr<GameSnapshot> position;
        Verdict verdict = Verdict::Undecided;
        std::shared_ptr<const Line> line;  // when winnable
        std::size_t next = 0;              // the line's next action
    };
    // What a background search gives back.
    struct Searched {
        SearchResult result;
        std::shared_ptr<const Line> line;
    };
    struct Looking {
        DealKind kind;
        double started;
        int tries = 0;
    };

    static std::shared_ptr<Searched> SearchOn(const GameSnapshot& root, const SearchLimits& limits);
    const Answer* Exact(const GameSnapshot& position) const;
    const Answer* Lookup(const GameSnapshot& position) const;
    void Remember(const GameSnapshot& root, const Searched& searched);
    void Remember(const GameSnapshot& position, Verdict verdict);
    // Keeps a new answer, forgetting the older half at kMostAnswers.
    void Keep(Answer answer);
    void ForgetAnswers();
    void Evaluate(const GameSnapshot* previous);
    // The position on the table is one move on from a lost one.
    bool FollowsLost(const GameSnapshot& previous) const;
    void StartSearch();
    void Answered(const std::shared_ptr<const GameSnapshot>& root, const std::shared_ptr<Searched>& searched);
    void ProvideHint();
    void ShowHint(const std::vector<Action>& clicks);
    void StopBackground();
    void TryNextShuffle();
    void Tried(DealNumber number, const std::shared_ptr<const GameSnapshot>& dealt,
               const std::shared_ptr<Searched>& searched);
    void DealFound(DealNumber number, const std::shared_ptr<const GameSnapshot>& dealt,
                   const std::shared_ptr<Searched>& searched, bool found);
    void Refresh();

    Start& start_;
    Services& services_;
    AdviceView* view_ = nullptr;
    std::function<double()> clock_;
    SearchLimits verdictLimits_;

    // Oldest first; found by their positions' hashes.
    std::deque<Answer> answers_;
    std::unordered_multimap<std::uint64_t, const Answer*> answerIndex_;
    std::unique_ptr<GameSnapshot> current_;    // the position on the table, as last seen
    std::unique_ptr<GameSnapshot> searching_;  // what the background search is on, if one runs
    bool stuck_ = false;
    bool noWinnableFound_ = false;  // said after a deal, until the next change
    bool hintWanted_ = false;       // Hint waits for the search
    bool wonShowing_ = false;       // the win dialog shows
    HintPlaces hint_;
    std::optional<Looking> finding_;
    int held_ = 0;
    int tried_ = 0;
    // A deal found while deals were held, made once they are not.
    std::function<void()> waitingDeal_;
    std::string panel_;
    bool panelShown_ = false;
};

}  // namespace corvalen
