/*
 * Judges whether the position on the table can still be won, offers hints and looks for winnable
 * deals, leaving the long searches to background jobs. A change of position goes through
 * PositionChanged to Evaluate, which settles the verdict from what is known or starts a search.
 * Its result comes back in Answered, is kept by Remember, and serves later positions and hints
 * through Lookup. Refresh then derives the panel from the shared flags, so it has to follow
 * changes to them. While finding_ is set the table's own verdicts rest, and TryNextShuffle and
 * Tried take turns until DealFound deals.
 */
#include "Advice.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <unordered_set>

#include "ExtraPanels.h"
#include "Services.h"
#include "Start.h"

namespace corvalen {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Works on a clone, so the position passed in keeps its pick.
std::unique_ptr<GameSnapshot> WithoutPick(const GameSnapshot& position) {
    std::unique_ptr<GameSnapshot> copy = position.Clone();
    copy->DropPick();
    return copy;
}

// A win counts as -1 and not as its cards in play, so it ranks below every position that has
// merely few cards left.
int CardsLeft(const GameSnapshot& position) { return position.Won() ? -1 : position.CardsInPlay(); }

// The fewest cards left in any position reached from `from` within about
// `budget` positions, depth first (-1 for a win).
int FewestCardsLeft(const GameSnapshot& from, std::uint64_t budget, const std::atomic<bool>* cancel) {
    std::vector<std::unique_ptr<GameSnapshot>> stack;
    stack.push_back(from.Clone());
    // Positions are told apart here by hash alone, whereas Exact confirms a match with Equals. The
    // start is entered too, so that moves leading back to it are not followed.
    std::unordered_set<std::uint64_t> seen{from.Hash()};
    int fewest = CardsLeft(from);
    // The budget counts positions expanded, not positions reached: one expansion may add many to
    // the stack. A win (-1) ends the loop, since nothing can be lower.
    for (std::uint64_t n = 0; !stack.empty() && n < budget && fewest >= 0; ++n) {
        // The flag is read at n = 0, 256, 512 and so on, to keep the check cheap. A cancelled walk
        // still returns the fewest found so far.
        if (n % 256 == 0 && cancel && cancel->load(std::memory_order_relaxed)) break;
        const std::unique_ptr<GameSnapshot> position = std::move(stack.back());
        stack.pop_back();
        ForEachMove(*position, [&](const PlayedMove&, std::unique_ptr<GameSnapshot> next) {
            if (!seen.insert(next->Hash()).second) return;
            fewest = std::min(fewest, CardsLeft(*next));
            stack.push_back(std::move(next));
        });
    }
    return fewest;
}

// The second action means something only when clicks is 2, so the count decides how much of the
// move is copied.
std::vector<Action> ClicksOf(const PlayedMove& move) {
    std::vector<Action> clicks;
    if (move.clicks >= 1) clicks.push_back(move.first);
    if (move.clicks >= 2) clicks.push_back(move.second);
    return clicks;
}

std::string_view VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Winnable:
            return panel_text::kCanBeWon;
        case Verdict::NotWinnable:
            return panel_text::kCannotBeWon;
        case Verdict::Undecided:
            return panel_text::kTooHardToTell;
    }
    return {};
}

// Answers kept for one deal at most; the oldest go first.
constexpr std::size_t kMostAnswers = 20'000;

}  // namespace

// Tries each legal action on a fresh clone and calls f with every move and the position after it,
// which f then owns. Any pick in hand is dropped first, so moves are listed from a clean start.
// Two moves that lead to the same position are both reported; FewestCardsLeft weeds them out by
// itself.
void ForEachMove(const GameSnapshot& from,
                 const std::function<void(const PlayedMove&, std::unique_ptr<GameSnapshot>)>& f) {
    const std::unique_ptr<GameSnapshot> root = WithoutPick(from);
    ActionList first;
    root->LegalActions(first);
    for (const Action& a : first) {
        std::unique_ptr<GameSnapshot> c = root->Clone();
        const Outcome o = c->Act(a);
        if (o == Outcome::Move) {
            f({a, {}, 1}, std::move(c));
            continue;
        }
        // Only an action that leaves a pick in hand can be the first half of a pair; other
        // outcomes are no move and are passed over.
        if (o != Outcome::Pick || !c->PickActive()) continue;
        // A pair: the pick, then the click that completes it.
        ActionList second;
        c->LegalActions(second);
        for (const Action& b : second) {
            if (b.kind == Action::Kind::Command) continue;  // a command drops the pick: no pair
            std::unique_ptr<GameSnapshot> d = c->Clone();
            // The second click may merely change or drop the pick, so the pair counts only if it
            // comes out as a Move.
            if (d->Act(b) == Outcome::Move) f({a, b, 2}, std::move(d));
        }
    }
}

// Plays each move, then walks on from it with an equal share of the positions, and prefers the
// move from which the fewest cards can be reached. Gives nothing if there is no move or if
// cancellation is seen before a child is tried.
std::optional<PlayedMove> MostCardsMove(const GameSnapshot& from, std::uint64_t maxPositions,
                                        const std::atomic<bool>* cancel) {
    struct Child {
        PlayedMove move;
        std::unique_ptr<GameSnapshot> position;
    };
    std::vector<Child> children;
    ForEachMove(from, [&](const PlayedMove& m, std::unique_ptr<GameSnapshot> p) { children.push_back({m, std::move(p)}); });
    if (children.empty()) return std::nullopt;
    // With maxPositions 1000, 30 moves get 33 positions each; 2000 moves would get 0, which is
    // raised to 1 so that each child is still expanded once.
    const std::uint64_t budget = std::max<std::uint64_t>(1, maxPositions / children.size());
    std::optional<PlayedMove> best;
    int bestReached = INT_MAX, bestNow = INT_MAX;
    for (const Child& c : children) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return std::nullopt;
        const int now = CardsLeft(*c.position);
        const int reached = FewestCardsLeft(*c.position, budget, cancel);
        // Ties go to the move that removes more at once, then to the first listed.
        if (reached < bestReached || (reached == bestReached && now < bestNow)) {
            // For pairs (reached, now) of (4, 20), (4, 18) and (4, 18) in that order, the second
            // is kept: it beats the first on now, and the third is not strictly better.
            best = c.move;
            bestReached = reached;
            bestNow = now;
        }
    }
    return best;
}

Adviser::Adviser(Start& start, Services& services) : start_(start), services_(services), clock_(SteadySeconds) {
    verdictLimits_.maxNodes = 0;
    verdictLimits_.maxCpuSeconds = kVerdictCpuSeconds;
    verdictLimits_.maxBytes = kVerdictBytes;
}

// The completion callbacks hold this, so the background work is cancelled before the members go.
Adviser::~Adviser() { services_.CancelBackground(); }

// Runs on the background job and uses only its arguments, no Adviser state. The result is set in
// every case, the line only for a win with at least one action. In a line, positions[k] is the
// table before actions[k], so there is one position more than there are actions.
std::shared_ptr<Adviser::Searched> Adviser::SearchOn(const GameSnapshot& root, const SearchLimits& limits) {
    auto searched = std::make_shared<Searched>();
    searched->result = root.Search(limits);
    if (searched->result.verdict != Verdict::Winnable || searched->result.line.empty()) return searched;
    // The player's double press is a Click, then the DblClick: the positions
    // as the player reaches them, where the line still wins from them so.
    for (const bool asPlayed : {true, false}) {
        auto line = std::make_shared<Line>();
        line->actions = searched->result.line;
        line->positions.push_back(WithoutPick(root));
        for (std::size_t k = 0; k < line->actions.size(); ++k) {
            const Action a = line->actions[k];
            // This refers to the snapshot itself, not to the vector's slot, so it stays valid when
            // push_back moves the pointers.
            const GameSnapshot& from = *line->positions.back();
            if (asPlayed && a.kind == Action::Kind::DblClick) {
                std::unique_ptr<GameSnapshot> click = from.Clone();
                // The double press is split only if the first click does something and alters the
                // position, and the DblClick after it is still a Move. Otherwise the DblClick is
                // played alone below.
                if (click->Act(ClickOn(a.target)) != Outcome::None && !click->Equals(from)) {
                    std::unique_ptr<GameSnapshot> both = click->Clone();
                    if (both->Act(a) == Outcome::Move) {
                        // For a DblClick at index 3, positions[3] is the table before the press,
                        // between holds (3, table after the single click), and positions[4] is the
                        // table after both.
                        line->between.emplace_back(k, std::move(click));
                        line->positions.push_back(std::move(both));
                        continue;
                    }
                }
            }
            std::unique_ptr<GameSnapshot> next = from.Clone();
            next->Act(a);
            line->positions.push_back(std::move(next));
        }
        // The extra clicks may have changed the table so that later actions no longer lead to the
        // win. The second pass then replays the actions just as the search gave them.
        if (asPlayed && !line->positions.back()->Won()) continue;
        searched->line = std::move(line);
        break;
    }
    return searched;
}

// --- Answers -----------------------------------------------------------------

const Adviser::Answer* Adviser::Exact(const GameSnapshot& position) const {
    // The hash narrows the choice and Equals decides, so a collision cannot give another
    // position's answer. The pointer returned is good only until Keep or ForgetAnswers drops that
    // answer.
    const auto [from, to] = answerIndex_.equal_range(position.Hash());
    for (auto it = from; it != to; ++it)
        if (it->second->position->Equals(position)) return it->second;
    return nullptr;
}

// Answers are dropped by the half, not one by one: when 20,000 are held, the oldest 10,000 go
// before the new one is added.
void Adviser::Keep(Answer answer) {
    if (answers_.size() >= kMostAnswers) {
        for (std::size_t n = 0; n < kMostAnswers / 2; ++n) {
            const Answer* oldest = &answers_.front();
            const auto [from, to] = answerIndex_.equal_range(oldest->position->Hash());
            for (auto it = from; it != to; ++it)
                if (it->second == oldest) {
                    // The index entry has to go before its answer, as it points at it. Erasing
                    // ends the iterator, hence the break.
                    answerIndex_.erase(it);
                    break;
                }
            answers_.pop_front();
        }
    }
    answers_.push_back(std::move(answer));
    // The index stores the address of the element inside answers_, so it must be taken after the
    // push and not from the argument.
    const Answer& kept = answers_.back();
    answerIndex_.emplace(kept.position->Hash(), &kept);
}

void Adviser::ForgetAnswers() {
    answerIndex_.clear();
    answers_.clear();
}

// The exact position is tried first because a winning line may hold positions with a pick in hand,
// and their own answers know which click comes next.
const Adviser::Answer* Adviser::Lookup(const GameSnapshot& position) const {
    if (const Answer* a = Exact(position)) return a;
    // A pick is not a move: the position without it has the same verdict.
    if (!position.PickActive()) return nullptr;
    return Exact(*WithoutPick(position));
}

// An answer already held is left alone, so one that carries a winning line is not replaced by a
// bare verdict.
void Adviser::Remember(const GameSnapshot& position, Verdict verdict) {
    std::unique_ptr<GameSnapshot> p = WithoutPick(position);
    if (Exact(*p)) return;
    Keep({std::move(p), verdict, nullptr, 0});
}

void Adviser::Remember(const GameSnapshot& root, const Searched& searched) {
    // A cancelled search proves nothing about the position. Other results are kept, even
    // Undecided, so the same position is not searched again while its answer is held.
    if (searched.result.gaveUp == GaveUp::Cancelled) return;
    if (!searched.line) {
        Remember(root, searched.result.verdict);
        return;
    }
    // Every position along the winning line can be won by the rest of it.
    const Line& line = *searched.line;
    // Here next is the index of the action to play from p; ProvideHint starts from it.
    const auto add = [&](const GameSnapshot& p, std::size_t next) {
        if (Exact(p)) return;
        Keep({p.Clone(), Verdict::Winnable, searched.line, next});
    };
    // A line of 5 actions has positions 0 to 5, and 0 to 4 are kept: the last has no action left
    // to point to.
    for (std::size_t k = 0; k < line.actions.size(); ++k) add(*line.positions[k], k);
    // After the single click of a double press the DblClick k is still to come, so the index is
    // the same as for the position before it.
    for (const auto& [k, p] : line.between) add(*p, k);
}

std::optional<Verdict> Adviser::Known() const {
    if (!current_) return std::nullopt;
    const Answer* a = Lookup(*current_);
    return a ? std::optional<Verdict>(a->verdict) : std::nullopt;
}

// --- The verdict -------------------------------------------------------------

void Adviser::PositionChanged() {
    // While a deal is looked for, the table on show is the old one (or none).
    if (finding_) return;
    Game* game = start_.CurrentGame();
    if (!game) return;
    // A pick made or dropped is not a move: the verdict stays, as does its search.
    std::unique_ptr<GameSnapshot> now = game->SaveAtLastMove();
    // Stopping here also keeps the hint on show and the search that is running.
    if (current_ && current_->Equals(*now)) return;
    const std::unique_ptr<GameSnapshot> previous = std::move(current_);
    current_ = std::move(now);
    wonShowing_ = false;
    noWinnableFound_ = false;
    hintWanted_ = false;
    ClearHint();
    Evaluate(previous.get());
}

// Goes from the cheapest test to the dearest, so a search starts only when no rule or kept answer
// settles the position. The branches that need none stop the background work, which belongs to an
// earlier position. Expects current_ to be set.
void Adviser::Evaluate(const GameSnapshot* previous) {
    stuck_ = false;
    if (current_->Won()) {
        StopBackground();
    } else if (!current_->HasMove()) {
        stuck_ = true;
        StopBackground();
        Remember(*current_, Verdict::NotWinnable);
    } else if (Lookup(*current_)) {
        StopBackground();
    } else if (previous && FollowsLost(*previous)) {
        StopBackground();
        Remember(*current_, Verdict::NotWinnable);
    } else if (start_.ShowWinnable) {
        StartSearch();
    } else {
        StopBackground();
    }
    Refresh();
}

// Spares a search after a move from a lost position. The current position must be one move on from
// the previous one; after an undo or a new deal it normally is not, and the answer is false.
bool Adviser::FollowsLost(const GameSnapshot& previous) const {
    const Answer* was = Lookup(previous);
    if (!was || was->verdict != Verdict::NotWinnable) return false;
    // A lost position stays lost whatever is played from it.
    const std::unique_ptr<GameSnapshot> now = WithoutPick(*current_);
    bool next = false;
    // ForEachMove cannot be stopped early, so once a match is found the test only skips the
    // remaining comparisons.
    ForEachMove(previous, [&](const PlayedMove&, std::unique_ptr<GameSnapshot> p) { next = next || p->Equals(*now); });
    return next;
}

void Adviser::StartSearch() {
    std::shared_ptr<const GameSnapshot> root = WithoutPick(*current_);
    // A pick made or dropped while the search runs leaves it on the same position.
    if (searching_ && searching_->Equals(*root)) return;
    searching_ = root->Clone();
    // The job writes its result into this shared holder and the completion callback reads it, so
    // neither depends on a local of this function.
    auto out = std::make_shared<std::shared_ptr<Searched>>();
    services_.RunInBackground(
        [root, out, limits = verdictLimits_](const std::atomic<bool>& cancel) {
            SearchLimits l = limits;
            l.cancel = &cancel;
            *out = SearchOn(*root, l);
        },
        [this, root, out] { Answered(root, *out); });
}

void Adviser::Answered(const std::shared_ptr<const GameSnapshot>& root, const std::shared_ptr<Searched>& searched) {
    // A newer search for another position may have replaced this one; its mark must then stay.
    if (searching_ && searching_->Equals(*root)) searching_.reset();
    if (!searched || searched->result.gaveUp == GaveUp::Cancelled) return;
    // Kept for its own position, whatever is on the table now.
    Remember(*root, *searched);
    // The answer may belong to a position already left, so the hint goes ahead only if the current
    // one has an answer.
    if (hintWanted_ && current_ && Lookup(*current_)) ProvideHint();
    Refresh();
}

void Adviser::StopBackground() {
    // The mark is cleared together with the job; if it stayed, StartSearch would take the same
    // position as still being searched and return.
    services_.CancelBackground();
    searching_.reset();
}

void Adviser::Clear() {
    StopBackground();
    ForgetAnswers();
    current_.reset();
    stuck_ = noWinnableFound_ = hintWanted_ = wonShowing_ = false;
    ClearHint();
    Refresh();
}

// The flag blanks the panel and silences Hint until PositionChanged sees a different position.
// Kept answers are not touched.
void Adviser::Won() {
    StopBackground();
    hintWanted_ = false;
    wonShowing_ = true;
    ClearHint();
    Refresh();
}

void Adviser::ShowWinnableChanged() {
    if (finding_) return;
    if (!current_) {
        Refresh();
        return;
    }
    if (start_.ShowWinnable) {
        // No move was made, so there is no previous position to reason from.
        Evaluate(nullptr);
        return;
    }
    // With the verdict off, stuck_ is left as it is, so the notice that no moves are left stays on
    // show. A hint waiting for the stopped search is dropped, as it would not be answered.
    StopBackground();
    hintWanted_ = false;
    Refresh();
}

void Adviser::Stop() {
    // CancelFind returns at once when no deal is being looked for, so the background work is
    // stopped separately as well.
    CancelFind();
    StopBackground();
    hintWanted_ = false;
    ClearHint();
}

// The first case that holds wins, so the order sets the priority. The looking, no-deal-found and
// stuck notices appear even with ShowWinnable off, while verdicts and the thinking text need it
// on.
void Adviser::Refresh() {
    std::string_view text;
    bool shown = start_.ShowWinnable;
    if (finding_) {
        text = panel_text::kLookingForWinnable;
        shown = true;
    } else if (!current_ || wonShowing_ || current_->Won()) {
        text = {};
    } else if (noWinnableFound_) {
        text = panel_text::kNoWinnableFound;
        shown = true;
    } else if (stuck_) {
        text = panel_text::kNoMovesLeft;
        shown = true;
    } else if (!shown) {
        text = {};
    } else if (const std::optional<Verdict> v = Known()) {
        text = VerdictText(*v);
    } else {
        text = panel_text::kThinking;
    }
    // The view is told only when the text or its visibility really changes, so calling this more
    // often than needed is harmless.
    if (panel_ == text && panelShown_ == shown) return;
    panel_ = std::string(text);
    panelShown_ = shown;
    if (view_) view_->VerdictChanged();
}

// --- Hints -------------------------------------------------------------------

void Adviser::Hint() {
    if (finding_ || !current_ || current_->Won() || wonShowing_) return;
    ClearHint();
    if (stuck_) return;  // the panel says so
    if (Lookup(*current_)) {
        ProvideHint();
        return;
    }
    // Once the search has answered; it runs now if the verdict is off.
    hintWanted_ = true;
    // If this position is already being searched, the call leaves that search running and the flag
    // alone makes Answered give the hint.
    StartSearch();
}

void Adviser::ProvideHint() {
    hintWanted_ = false;
    const Answer* a = Lookup(*current_);
    if (!a) return;
    // Without a line there is no next move to show, so even a Winnable verdict goes on to the
    // search for the move that clears most.
    if (a->verdict == Verdict::Winnable && a->line) {
        // The next move of the winning line: both clicks of a pair.
        const Line& line = *a->line;
        const std::size_t k = a->next;
        // Take a line whose action 0 picks and action 1 completes the pair. At k = 1 positions[1]
        // has the pick, so actions 0 and 1 are shown; at k = 0 the next test sees the same pick
        // ahead and shows the same two.
        if (k > 0 && line.positions[k]->PickActive())
            ShowHint({line.actions[k - 1], line.actions[k]});
        else if (k + 1 < line.actions.size() && line.positions[k + 1]->PickActive())
            ShowHint({line.actions[k], line.actions[k + 1]});
        else
            ShowHint({line.actions[k]});
        return;
    }
    std::shared_ptr<const GameSnapshot> root = WithoutPick(*current_);
    auto out = std::make_shared<std::optional<PlayedMove>>();
    services_.RunInBackground(
        [root, out](const std::atomic<bool>& cancel) { *out = MostCardsMove(*root, kHintPositions, &cancel); },
        [this, root, out] {
            // The table may have changed while the job ran, so the hint is shown only for the
            // position it was worked out from. Picks are left out of the comparison.
            if (*out && current_ && WithoutPick(*current_)->Equals(*root)) ShowHint(ClicksOf(**out));
        });
}

void Adviser::ShowHint(const std::vector<Action>& clicks) {
    HintPlaces places;
    places.clicks = clicks;
    for (const Action& a : clicks) {
        // Targets of commands and of controls are numbered apart, so they go into separate lists.
        // Two clicks on control 5 give one entry there, while clicks keeps both.
        std::vector<int>& list = a.kind == Action::Kind::Command ? places.commands : places.controls;
        if (std::find(list.begin(), list.end(), a.target) == list.end()) list.push_back(a.target);
    }
    hint_ = std::move(places);
    if (view_) view_->HintChanged();
}

void Adviser::ClearHint() {
    if (hint_.Empty()) return;
    hint_ = {};
    if (view_) view_->HintChanged();
}

// --- Winnable deals only -----------------------------------------------------

void Adviser::FindWinnableDeal(DealKind kind) {
    // Deal while still looking for a window's first deal: it stays the first.
    if (finding_) kind = finding_->kind;
    StopBackground();
    hintWanted_ = noWinnableFound_ = false;
    waitingDeal_ = nullptr;
    ClearHint();
    // Read before finding_ is set, so a restart during a search renews the start time without
    // telling the view that finding has begun again.
    const bool began = !finding_;
    finding_ = Looking{kind, clock_()};
    if (began && view_) view_->FindingChanged();
    Refresh();
    TryNextShuffle();
}

void Adviser::TryNextShuffle() {
    Game* game = start_.CurrentGame();
    // Without a game there is nothing to deal for, and no job is started.
    if (!game || !finding_) return;
    // As Deal makes one: a new number, and the order it gives the game (one
    // the game accepts, so the first number serves).
    DealNumber number = 0;
    std::unique_ptr<GameSnapshot> position;
    do {
        number = start_.DrawDealNumber();
        position = game->DealtFrom(game->OrderOfNumber(number).DealtDeck);
    } while (!position);
    SearchLimits limits;
    limits.maxNodes = 0;
    // Each shuffle gets what is left of kFindSeconds, but no more than kShuffleCpuSeconds. Were
    // these 10 and 2, then 3 seconds in it would get 2, and 9.5 seconds in 0.5. The floor of 0.01
    // keeps the limit positive when time has run out.
    limits.maxCpuSeconds = std::clamp(kFindSeconds - (clock_() - finding_->started), 0.01, kShuffleCpuSeconds);
    limits.maxBytes = kVerdictBytes;
    std::shared_ptr<const GameSnapshot> dealt = std::move(position);
    auto out = std::make_shared<std::shared_ptr<Searched>>();
    services_.RunInBackground(
        [dealt, out, limits](const std::atomic<bool>& cancel) {
            SearchLimits l = limits;
            l.cancel = &cancel;
            *out = SearchOn(*dealt, l);
        },
        [this, number, dealt, out] { Tried(number, dealt, *out); });
}

void Adviser::Tried(DealNumber number, const std::shared_ptr<const GameSnapshot>& dealt,
                    const std::shared_ptr<Searched>& searched) {
    // The find may have been cancelled before this result came in.
    if (!finding_) return;
    // The copy in tried_ outlives finding_, which DealFound resets.
    tried_ = ++finding_->tries;
    const bool found = searched && searched->result.verdict == Verdict::Winnable;
    // When time is up, the shuffle just tried is dealt although it was not shown to be winnable;
    // found tells DealFound which case it is.
    if (found || clock_() - finding_->started >= kFindSeconds)
        DealFound(number, dealt, searched, found);
    else
        TryNextShuffle();
}

void Adviser::DealFound(DealNumber number, const std::shared_ptr<const GameSnapshot>& dealt,
                        const std::shared_ptr<Searched>& searched, bool found) {
    // While deals are held back the result is stored as a call to this same method, and finding_
    // stays set, so the panel still says it is looking.
    if (held_ > 0) {
        waitingDeal_ = [this, number, dealt, searched, found] { DealFound(number, dealt, searched, found); };
        return;
    }
    const DealKind kind = finding_->kind;
    // This must come before DealOrder, because PositionChanged ignores the table while finding_ is
    // set.
    finding_.reset();
    ForgetAnswers();
    current_.reset();
    stuck_ = hintWanted_ = wonShowing_ = false;
    // Stored after the old answers are forgotten and before the deal, so the new table finds its
    // verdict ready and need not be searched again.
    if (searched) Remember(*dealt, *searched);
    if (view_) view_->FindingChanged();
    // The deal protocol, once, with the number found.
    start_.DealOrder(kind, number);
    if (!found) {
        // Set after the deal, since a PositionChanged during it would clear the flag.
        noWinnableFound_ = true;
        Refresh();
    }
}

// Returns the kind of deal that was being looked for, or nothing if there was no search. A deal
// waiting in waitingDeal_ is dropped as well.
std::optional<DealKind> Adviser::CancelFind() {
    if (!finding_) return std::nullopt;
    const DealKind kind = finding_->kind;
    finding_.reset();
    waitingDeal_ = nullptr;
    StopBackground();
    if (view_) view_->FindingChanged();
    Refresh();
    return kind;
}

void Adviser::ReleaseDeals() {
    // Holds nest: with two in force the first release only counts down, and the second runs the
    // waiting deal.
    if (--held_ > 0 || !waitingDeal_) return;
    // Moved into a local and cleared first, so the call may set waitingDeal_ anew without
    // destroying the function that is running.
    const std::function<void()> deal = std::move(waitingDeal_);
    waitingDeal_ = nullptr;
    deal();
}

}  // namespace corvalen
