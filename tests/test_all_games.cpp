// Every built game of the catalogue, played deal after deal by legal moves,
// random clicks, Undo, Redo and Redeal, and driven to wins by the deal search,
// checked from its state after every step: the cards, the table against Show,
// the legal moves against what clicks do, the history, the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "pairs/frmAces.h"
#include "sequence/frmBlack.h"
#include "sequence/frmGolf.h"
#include "stock/frmDouble.h"
#include "stock/frmQuadrille.h"
#include "stock/frmRobert.h"
#include "stock/frmTreasure.h"
#include "support/ColumnChecks.h"
#include "support/FoundationChecks.h"
#include "support/GridChecks.h"
#include "support/Harness.h"
#include "support/PileChecks.h"
#include "support/PyramidChecks.h"
#include "support/StockChecks.h"

namespace corvalen {
namespace {

using testing::Harness;
namespace games = testing::games;

// What the generic checks leave to each game: its own invariants, its win
// condition, and what may still happen after its win (nothing, unless said).
struct GameChecks {
    std::function<std::string(const Game&, const DealGlobals&)> invariants;
    std::function<bool(const Game&, const DealGlobals&)> winHolds;
    std::function<bool(Action)> mayChangeAfterWin;  // null: no action changes anything after the win
    bool announcesAgain = false;                     // a later move may announce the win again
    // Rare moves the random play must make at least once, by name.
    std::vector<std::pair<std::string, testing::EdgeMove>> edges = {};
    // For a game whose shuffled deals are hardly ever won, or lost only after
    // a long search: a deal order that can be won, laid in place of the
    // shuffle wherever the search runs.
    std::function<std::vector<int>(std::mt19937&)> winnableDeal = {};
    // Positions play must reach at least once, by name.
    std::vector<std::pair<std::string, std::function<bool(const Game&, const DealGlobals&)>>> reach = {};
};

// A maker of deals that hands out one of the given orders.
std::function<std::vector<int>(std::mt19937&)> OneOf(const std::vector<std::vector<int>>& orders) {
    return [&orders](std::mt19937& rng) { return orders[rng() % orders.size()]; };
}

std::string Is(bool holds, const std::string& fault) { return holds ? std::string() : fault; }

std::string GolfInvariants(const Game& game, const DealGlobals& d) {
    const GolfState& s = dynamic_cast<const frmGolf&>(game).S();
    int played = 0;
    for (int c = 0; c < 7; ++c) played += 5 - s.ColumnHeight[static_cast<std::size_t>(c)];
    const int stockLeft = 52 - s.NextDeal + 1;
    std::string f = Is(d.Score == 1 + played + s.DrawCount, "Score is not 1 + cards played + cards turned");
    if (f.empty()) f = Is(s.DrawCount == s.NextDeal - 37 && stockLeft >= 0, "the stock count is off");
    if (f.empty()) f = Is(s.DeckShown == (s.DrawCount < 16), "the stock shows while empty, or hides while full");
    if (f.empty()) f = Is(s.WasteRank == CardRank(s.WasteCard), "the waste rank is not its card's");
    if (f.empty()) f = Is(game.Panel(3) == Labelled("Cards Left in Deck: ", stockLeft), "panel 3 reads " + game.Panel(3));
    return f;
}

std::string BlackInvariants(const Game& game, const DealGlobals& d) {
    const BlackState& s = dynamic_cast<const frmBlack&>(game).S();
    int onTable = 0;
    for (int f = 0; f < 17; ++f) {
        int free = 0;
        for (int k = 3 * f; k < 3 * f + 3; ++k) free += s.CardFree[static_cast<std::size_t>(k)] ? 1 : 0;
        if (free > 1) return "fan " + std::to_string(f) + " has two free cards";
        for (int k = 3 * f; k < 3 * f + 3; ++k) onTable += frmBlack::OnTable(s, k) ? 1 : 0;
    }
    std::string fault = Is(d.Score == 52 - onTable, "Score is not the cards in the hole");
    if (fault.empty()) fault = Is(s.FoundationRank == CardRank(s.HoleCard), "the hole's rank is not its card's");
    return fault;
}

std::string AcesInvariants(const Game& game, const DealGlobals& d) {
    const AcesState& s = dynamic_cast<const frmAces&>(game).S();
    int shown = 0;
    for (const CardNumber c : s.PositionCard) shown += c != 0 ? 1 : 0;
    std::string f = Is(shown + d.StockCount == 52 - d.Score, "shown + stock is not 52 - Score");
    if (f.empty()) f = Is(d.StockCount >= 0 && d.StockCount <= 36 && d.StockCount % 2 == 0, "odd stock");
    if (f.empty()) f = Is(d.Score >= 0 && d.Score <= 48 && d.Score % 2 == 0, "Score outside 0..48 or odd");
    for (int suit = 0; suit < 4 && f.empty(); ++suit) {
        bool there = false;
        for (const CardNumber c : s.PositionCard) there = there || c == suit * 13 + 1;
        for (int n = 1; n <= d.StockCount; ++n) there = there || d.DealtDeck[static_cast<std::size_t>(n)] == suit * 13 + 1;
        f = Is(there, "an ace left the table");
    }
    if (f.empty() && d.PickActive) {
        const int card = s.PositionCard[static_cast<std::size_t>(d.PickIndex)];
        f = Is(card != 0 && CardRank(card) != 1 && CardSuit(card) == s.PickSuit && d.PickIndex / 4 == s.PickRow &&
                   d.PickIndex % 4 == s.PickColumn,
               "the pick is not a card of the square, or its suit, row or column is off");
    }
    if (f.empty())
        f = Is(game.GameCommandEnabled(frmAces::kConsolidate) == (d.StockCount == 0),
               "Consolidate is enabled while the stock lasts, or disabled once it is empty");
    if (f.empty()) f = Is(game.Panel(3) == Labelled("Cards Left in Deck:", d.StockCount), "panel 3 reads " + game.Panel(3));
    return f;
}

// Each built game's own checks, by catalogue index. A game added to the
// catalogue must add its entry here.
const std::map<int, GameChecks>& Registry() {
    static const std::map<int, GameChecks> checks = {
        {games::kAcesSquare,
         {AcesInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 48; },
          // Consolidate still closes the gaps after the win.
          [](Action a) { return a == CommandOf(frmAces::kConsolidate); }}},
        {games::kBlackHole, {BlackInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kDoublets,
         {testing::DoubletsInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kBlockTen,
         {testing::BlockTenInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 48; }, {}}},
        // After its win Double or Quits still turns the stock, counts the
        // passes, takes the stock away after the third, and parks kings.
        {games::kDoubleOrQuits,
         {testing::DoubleInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 48; },
          [](Action a) {
              return a == ClickOn(frmDouble::Deck) || a == ClickOn(frmDouble::DeckPic) ||
                     a == ClickOn(frmDouble::WasteDeck);
          },
          false,
          {{"the stock leaves after the third pass", testing::StockLeavesAfterThirdPass<frmDouble>},
           {"the last empty reserve place is filled", testing::DoubleFillsTheReserves}}}},
        {games::kEasyGolf, {GolfInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kFourteenOut,
         {testing::FourteenInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kGolf, {GolfInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kNestor,
         {testing::NestorInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kVertical,
         {testing::VerticalInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kMonteCarlo,
         {testing::MonteInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kPairs, {testing::PairsInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kThirteens,
         {testing::ThirteenInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kPyramid,
         {testing::PyramidInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kPyramid2,
         {testing::Pyramid2Invariants,
          [](const Game& g, const DealGlobals&) { return !dynamic_cast<const frmPyramid2&>(g).S().PositionShown[0]; },
          // Play goes on after the cleared pyramid: the stock turns, and the
          // waste's top is picked or, a king, removed, announcing the win again.
          [](Action a) {
              return a == ClickOn(frmPyramid2::pDeck) || a == ClickOn(frmPyramid2::P1(frmPyramid2::kWaste));
          },
          true}},
        {games::kTriangle,
         {testing::TriangleInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kFivePiles,
         {testing::FiveInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; }, {}}},
        {games::kSuits,
         {testing::SuitsInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 48; },
          // The one card of each suit left is still picked and cancelled, and a
          // last row still in the stock is still dealt; no pair remains.
          [](Action a) { return a.kind == Action::Kind::Click; }}},
        // After the win a click on the stock hides it; Quadrille's also hides
        // the waste and its placeholder, unless the third pass is over.
        {games::kQuadrille,
         {testing::QuadrilleInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; },
          [](Action a) { return a == ClickOn(frmQuadrille::Deck) || a == ClickOn(frmQuadrille::DeckPic); },
          false,
          {{"the stock leaves after the third pass", testing::StockLeavesAfterThirdPass<frmQuadrille>}}}},
        {games::kRobert,
         {testing::RobertInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; },
          [](Action a) { return a == ClickOn(frmRobert::Deck) || a == ClickOn(frmRobert::DeckPic); },
          false,
          {{"the stock leaves after the third pass", testing::StockLeavesAfterThirdPass<frmRobert>}},
          // Not one shuffled deal in thousands is won.
          testing::RobertTwoPassDeal}},
        {games::kTreasureTrove,
         {testing::TreasureInvariants, [](const Game&, const DealGlobals& d) { return d.Score == 52; },
          {},
          false,
          {{"the waste turns back over", testing::TreasureTurnsBack}}}},
        {games::kAuldLangSyne,
         {.invariants = testing::AuldInvariants<frmAuld>,
          .winHolds = [](const Game&, const DealGlobals& d) { return d.Score == 52; },
          .mayChangeAfterWin = {},
          .winnableDeal = OneOf(testing::AuldWinnableDeals()),
          .reach = {{"the last row dealt", testing::LastRowDealt<frmAuld>}}}},
        {games::kDoubleAuldLangSyne,
         {.invariants = testing::AuldInvariants<frmAuld2>,
          .winHolds = [](const Game&, const DealGlobals& d) { return d.Score == 104; },
          .mayChangeAfterWin = {},
          .winnableDeal = OneOf(testing::Auld2WinnableDeals()),
          .reach = {{"the last row dealt", testing::LastRowDealt<frmAuld2>}}}},
        {games::kCarpet,
         {.invariants = testing::CarpetInvariants,
          .winHolds = [](const Game&, const DealGlobals& d) { return d.Score == 52; },
          .mayChangeAfterWin = {},
          .reach = {{"a gap filled from the waste", testing::GapFilledFromTheWaste}}}},
        {games::kTwentyOne,
         {.invariants = testing::TwentyInvariants,
          .winHolds = [](const Game&, const DealGlobals& d) { return d.Score == 104; },
          .mayChangeAfterWin = {},
          .winnableDeal = OneOf(testing::TwentyWinnableDeals()),
          .reach = {{"the fifth deal made", testing::LastDealMade}}}},
    };
    return checks;
}

// What the player sees of a table: every control's place and visibility, the
// picture and border of those that show, the z-order, the panels and which
// game commands are enabled. (Control names and menu texts go with the
// control and command, the same on every table of a game.) Plain values, as
// this is taken several times a step.
struct SeenTable {
    struct Place {
        int left = 0, top = 0;
        bool visible = false;
        Picture picture;  // while it shows
        bool border = false;
        friend bool operator==(const Place&, const Place&) = default;
    };
    std::vector<Place> places;
    std::vector<int> zOrder;
    std::vector<std::string> panels;
    std::vector<std::pair<int, bool>> commands;  // id, enabled
    friend bool operator==(const SeenTable&, const SeenTable&) = default;
};

SeenTable Seen(const Game& g) {
    const CardTable& t = g.Table();
    SeenTable seen;
    seen.places.reserve(static_cast<std::size_t>(t.Count()));
    for (int id = 0; id < t.Count(); ++id) {
        const CardControl& c = t[id];
        SeenTable::Place& place = seen.places.emplace_back();
        place.left = c.left;
        place.top = c.top;
        place.visible = c.visible;
        if (c.visible) {
            place.picture = c.picture;
            place.border = c.border;
        }
    }
    seen.zOrder = t.ZOrder();
    for (int n = 2; n <= g.PanelCount(); ++n) seen.panels.push_back(g.Panel(n));
    for (const GameCommand& c : g.GameCommands()) seen.commands.emplace_back(c.id, g.GameCommandEnabled(c.id));
    return seen;
}

std::string Describe(const Game& g, Action a) {
    switch (a.kind) {
        case Action::Kind::Click:
            return "click on " + g.ControlName(a.target);
        case Action::Kind::DblClick:
            return "double click on " + g.ControlName(a.target);
        case Action::Kind::Command:
            return "command " + std::to_string(a.target);
    }
    return {};
}

using Snap = std::unique_ptr<GameSnapshot>;
bool Same(const Snap& a, const Snap& b) { return a && b && a->Equals(*b); }

// One game played deal after deal; every step is checked. Run returns the
// first fault with where it happened, or nothing.
class RandomPlay {
public:
    RandomPlay(int index, const GameChecks& checks, std::uint32_t seed)
        : index_(index), checks_(checks), rng_(seed), game_(h_.Open(index)) {
        commands_ = game_.GameCommands();
        hasCommands = !commands_.empty();
        cards_ = game_.PacksUsed() == Packs::Two ? 104 : 52;
        edgesMade.assign(checks_.edges.size(), 0);
    }

    std::string Run(int deals, int maxSteps, int searchEvery) {
        for (deal_ = 0; deal_ < deals; ++deal_) {
            const bool search = deal_ % searchEvery == 0 && searchedWins < kSearchedWinsWanted;
            StartDeal(search && checks_.winnableDeal);
            step_ = 0;
            if (!fault_.empty()) return Where() + fault_;
            if (search) {
                PlaySearchedLine();
                if (!fault_.empty()) return Where() + fault_;
            }
            const int steps = 1 + static_cast<int>(Below(static_cast<std::uint32_t>(maxSteps)));
            bool shortcutsChecked = false;
            for (step_ = 0; step_ < steps && !Stuck(); ++step_) {
                Step();
                if (!fault_.empty()) return Where() + fault_;
                if (!shortcutsChecked && CardsInPlay() <= kFewCards) shortcutsChecked = CheckShortcuts();
                if (!fault_.empty()) return Where() + fault_;
            }
            if (!shortcutsChecked) CheckShortcuts();
            if (!fault_.empty()) return Where() + fault_;
            if (!h_.start.deal.GameWon) Unwind();
            if (!fault_.empty()) return Where() + fault_;
        }
        return {};
    }

    static constexpr int kSearchedWinsWanted = 6;  // then the search rests
    static constexpr int kFewCards = 20;  // in play, where both searches below finish
    int shortcutChecks = 0;  // positions where the search with and without the game's shortcuts agreed
    int wins = 0;          // deals that reached the win
    int searchedWins = 0;  // of them, by a line the search found
    int commandsRun = 0;   // game commands that changed the position
    std::vector<int> edgesMade;  // per rare move of the game's checks, how often it was made
    bool hasCommands = false;
    std::map<std::string, int> reached;  // per position named in the checks, the steps that reached it

private:
    struct Move {
        Snap before, after;
    };

    std::uint32_t Below(std::uint32_t n) { return n == 0 ? 0 : rng_() % n; }
    std::string Where() const {
        return h_.start.GameNames[static_cast<std::size_t>(index_)] + ", deal " + std::to_string(deal_) + ", step " +
               std::to_string(step_) + ": ";
    }
    void Fail(const std::string& fault) {
        if (fault_.empty()) fault_ = fault;
    }
    bool Stuck() const {
        ActionList legal;
        game_.LegalActions(legal);
        return legal.Empty() && !h_.start.deal.GameWon;
    }

    void StartDeal(bool winnable) {
        if (winnable) {
            h_.Lay(checks_.winnableDeal(rng_));
        } else {
            h_.start.RunCommand(Command::GameDeal);
        }
        Reset();
        dealtSeen_ = Seen(game_);
        dealtState_ = game_.Save();
    }
    // A deal, Redeal or opening clears the history.
    void Reset() {
        undo_.clear();
        redo_.clear();
        pickStart_.reset();
        dialogsAtDeal_ = h_.services.winDialogs;
        mirror_ = MakeGame(index_, h_.start);
        Verify(true);
        if (game_.CanUndo() || game_.CanRedo()) Fail("Undo or Redo enabled right after the deal");
    }

    int CardsInPlay() const {
        CardCensus census;
        game_.Census(census);
        return census.Count();
    }

    // The search's shortcuts (the game's key, Forget, Prune, Forced) may
    // never change its verdict: where both the search with them and the one
    // without them decide, they agree. True when both decided.
    bool CheckShortcuts() {
        if (h_.start.deal.GameWon) return false;
        constexpr std::uint64_t kNodes = 20'000;
        const SearchResult with = game_.Search(SearchLimits{kNodes});
        const SearchResult without = game_.SearchWithoutShortcuts(SearchLimits{kNodes});
        if (with.verdict == Verdict::Undecided || without.verdict == Verdict::Undecided) return false;
        if (with.verdict != without.verdict)
            Fail(std::string("with its shortcuts the search says ") +
                 (with.verdict == Verdict::Winnable ? "winnable" : "not winnable") + ", without them the opposite");
        ++shortcutChecks;
        return true;
    }

    void PlaySearchedLine() {
        const SearchResult r = game_.Search(SearchLimits{150'000});
        if (r.verdict != Verdict::Winnable) return;
        for (const Action a : r.line) {
            if (h_.start.deal.GameWon) {
                Fail("the searched line won before its end");
                return;
            }
            Do(a);
            if (!fault_.empty()) return;
        }
        if (!h_.start.deal.GameWon) Fail("the searched line did not win");
        ++searchedWins;
    }

    void Step() {
        const std::uint32_t roll = Below(1000);
        if (roll < 3) {
            h_.start.RunCommand(Command::GameRedeal);
            if (Seen(game_) != dealtSeen_ || !Same(game_.Save(), dealtState_))
                Fail("Redeal did not lay out the same deal");
            Reset();
        } else if (roll < 35) {
            UndoStep();
        } else if (roll < 50) {
            RedoStep();
        } else if (roll < 90 && !commands_.empty()) {
            const GameCommand& c = commands_[Below(static_cast<std::uint32_t>(commands_.size()))];
            if (game_.GameCommandEnabled(c.id)) Do(CommandOf(c.id));  // as the window runs it
        } else if (roll < 550) {
            ActionList legal;
            game_.LegalActions(legal);
            if (!legal.Empty()) Do(legal[static_cast<int>(Below(static_cast<std::uint32_t>(legal.Size())))]);
        } else {
            ClickAtRandomPoint(roll < 600);
        }
    }

    // A press and release at a random point of a random visible control; the
    // hit test decides which control takes it. A double press gives DblClick
    // where the game handles it.
    void ClickAtRandomPoint(bool twice) {
        const CardTable& t = game_.Table();
        std::vector<int> shown;
        for (int id = 0; id < t.Count(); ++id)
            if (t.Visible(id)) shown.push_back(id);
        if (shown.empty()) return;
        const PixelRect r = t[shown[Below(static_cast<std::uint32_t>(shown.size()))]].Pixels();
        const int x = r.x + static_cast<int>(Below(static_cast<std::uint32_t>(r.width)));
        const int y = r.y + static_cast<int>(Below(static_cast<std::uint32_t>(r.height)));
        const int hit = t.HitTest(x, y);
        if (hit < 0) return;
        Do(ClickOn(hit));
        if (twice && fault_.empty()) Do(game_.HandlesDblClick(hit) ? DblClickOn(hit) : ClickOn(hit));
    }

    // One action with every check: its outcome against the change, the
    // history it leaves, and what may change after a win.
    void Do(Action a) {
        Snap before = game_.Save();
        const bool won = h_.start.deal.GameWon;
        const std::optional<SeenTable> seenBefore = won ? std::optional(Seen(game_)) : std::nullopt;
        const bool picked = h_.start.deal.PickActive;
        const int dialogs = h_.services.winDialogs;
        std::vector<bool> edges;
        for (const auto& edge : checks_.edges) edges.push_back(edge.second(game_, h_.start.deal, a));
        const Outcome o = game_.Perform(a);
        Snap after = game_.Save();
        const bool changed = !Same(before, after);
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (edges[i] && changed) ++edgesMade[i];
        if ((o == Outcome::None) == changed)
            return Fail(Describe(game_, a) + (changed ? " changed the position but says it did nothing"
                                                      : " says it changed the position but did not"));
        if (changed && a.kind == Action::Kind::Command) ++commandsRun;
        if (won) {
            const bool allowed = checks_.mayChangeAfterWin && checks_.mayChangeAfterWin(a);
            if ((changed || Seen(game_) != *seenBefore) && !allowed)
                return Fail(Describe(game_, a) + " changed the table after the win");
            if (h_.services.winDialogs != dialogs && !checks_.announcesAgain)
                return Fail(Describe(game_, a) + " announced the win again");
        } else if (o == Outcome::Pick) {
            if (!picked && h_.start.deal.PickActive) pickStart_ = std::move(before);
            if (!h_.start.deal.PickActive) pickStart_.reset();
        } else if (o == Outcome::Move) {
            undo_.push_back({picked && pickStart_ ? std::move(pickStart_) : std::move(before), std::move(after)});
            redo_.clear();
            pickStart_.reset();
            if (h_.start.deal.PickActive) pickStart_ = game_.Save();
        }
        if (!won && h_.start.deal.GameWon) ++wins;
        Verify(false);
    }

    void UndoStep() {
        const bool can = !h_.start.deal.GameWon && (h_.start.deal.PickActive || !undo_.empty());
        if (game_.CanUndo() != can) return Fail(std::string("Undo is ") + (can ? "greyed" : "enabled") + " wrongly");
        Snap before = game_.Save();
        const std::optional<SeenTable> seenBefore = can ? std::nullopt : std::optional(Seen(game_));
        h_.start.RunCommand(Command::GameUndo);
        if (!can) {
            if (!Same(before, game_.Save()) || Seen(game_) != *seenBefore) Fail("a greyed Undo changed the table");
            return;
        }
        if (h_.start.deal.PickActive) return Fail("Undo left a pick showing");
        if (pickStart_) {
            if (!Same(game_.Save(), pickStart_)) Fail("Undo with a pick did not return to before the pick");
            pickStart_.reset();
        } else {
            if (!Same(game_.Save(), undo_.back().before)) Fail("Undo did not return to before the last move");
            redo_.push_back(std::move(undo_.back()));
            undo_.pop_back();
        }
        resync_ = true;
        Verify(false);
    }

    void RedoStep() {
        const bool can = !h_.start.deal.GameWon && !redo_.empty();
        if (game_.CanRedo() != can) return Fail(std::string("Redo is ") + (can ? "greyed" : "enabled") + " wrongly");
        Snap before = game_.Save();
        h_.start.RunCommand(Command::GameRedo);
        if (!can) {
            if (!Same(before, game_.Save())) Fail("a greyed Redo changed the table");
            return;
        }
        if (!Same(game_.Save(), redo_.back().after)) Fail("Redo did not play the undone move again");
        undo_.push_back(std::move(redo_.back()));
        redo_.pop_back();
        pickStart_.reset();
        resync_ = true;
        Verify(false);
    }

    // Undo of every move in turn returns the positions before each, in
    // reverse; Redo then returns the positions after each, forward.
    void Unwind() {
        if (h_.start.deal.PickActive) UndoStep();
        while (fault_.empty() && !undo_.empty()) UndoStep();
        if (fault_.empty() && game_.CanUndo()) Fail("Undo still enabled with nothing to take back");
        while (fault_.empty() && !redo_.empty()) RedoStep();
        if (fault_.empty() && game_.CanRedo()) Fail("Redo still enabled with nothing to replay");
    }

    void Verify(bool fresh) {
        if (!fault_.empty()) return;
        const DealGlobals& d = h_.start.deal;
        // The cards: each in one place or gone; a gone card comes back only by Undo.
        CardCensus census;
        game_.Census(census);
        if (!census.Fault().empty()) return Fail(census.Fault());
        std::vector<bool> inPlay(static_cast<std::size_t>(cards_) + 1, false);
        for (int c = 1; c <= 104; ++c) {
            if (!census.Has(c)) continue;
            if (c > cards_) return Fail("card " + std::to_string(c) + " is not in this game's packs");
            inPlay[static_cast<std::size_t>(c)] = true;
        }
        if (fresh || resync_) {
            gone_.assign(inPlay.size(), false);
            for (int c = 1; c <= cards_; ++c) gone_[static_cast<std::size_t>(c)] = !inPlay[static_cast<std::size_t>(c)];
            resync_ = false;
        }
        for (int c = 1; c <= cards_; ++c) {
            if (gone_[static_cast<std::size_t>(c)] && inPlay[static_cast<std::size_t>(c)])
                return Fail("card " + std::to_string(c) + " came back into play");
            if (!inPlay[static_cast<std::size_t>(c)]) gone_[static_cast<std::size_t>(c)] = true;
        }
        // The table is what Show makes of the state, on a table that never showed this deal.
        mirror_->Restore(*game_.Save());
        if (Seen(*mirror_) != Seen(game_)) return Fail("the table is not what Show makes of the state");
        if (game_.Panel(2) != ScoreText(d.Score)) return Fail("panel 2 reads " + game_.Panel(2));
        // The legal actions are exactly those that change the position.
        ActionList legal;
        game_.LegalActions(legal);
        std::vector<Action> candidates;
        for (int id = 0; id < game_.Table().Count(); ++id) {
            candidates.push_back(ClickOn(id));
            if (game_.HandlesDblClick(id)) candidates.push_back(DblClickOn(id));
        }
        for (const GameCommand& c : commands_) candidates.push_back(CommandOf(c.id));
        for (const Action a : candidates) {
            bool changed = false;
            const Outcome o = game_.OnCopy(a, changed);
            if ((o != Outcome::None) != changed)
                return Fail(Describe(game_, a) + " reports " + (changed ? "no change but changes" : "a change but makes none"));
            if (legal.Contains(a) != changed)
                return Fail(Describe(game_, a) + (changed ? " changes the position but is not listed as legal"
                                                          : " is listed as legal but changes nothing"));
        }
        for (const Action a : legal)
            if (std::find(candidates.begin(), candidates.end(), a) == candidates.end())
                return Fail(Describe(game_, a) + " is listed but names no control or command");
        // The game's own rules, and the win.
        const std::string own = checks_.invariants(game_, d);
        if (!own.empty()) return Fail(own);
        const int dialogs = h_.services.winDialogs - dialogsAtDeal_;
        if (d.GameWon != checks_.winHolds(game_, d))
            return Fail(std::string("the won flag is ") + (d.GameWon ? "set" : "clear") + " but the win condition " +
                        (d.GameWon ? "does not hold" : "holds"));
        if (d.GameWon ? (dialogs < 1 || (dialogs > 1 && !checks_.announcesAgain)) : dialogs != 0)
            return Fail(std::to_string(dialogs) + " win dialogs in this deal");
        if (d.GameWon && (game_.CanUndo() || game_.CanRedo())) return Fail("Undo or Redo enabled after the win");
        for (const auto& [name, holds] : checks_.reach)
            if (holds(game_, d)) ++reached[name];
    }

    int index_;
    const GameChecks& checks_;
    std::mt19937 rng_;
    Harness h_;
    Game& game_;
    std::unique_ptr<Game> mirror_;
    std::vector<GameCommand> commands_;
    int cards_ = 52;
    std::vector<Move> undo_, redo_;
    Snap pickStart_;
    std::vector<bool> gone_;
    bool resync_ = false;
    int dialogsAtDeal_ = 0;
    SeenTable dealtSeen_;
    Snap dealtState_;
    std::string fault_;
    int deal_ = 0, step_ = 0;
};

// One case per catalogue index, so that the games run side by side.
class AllGames : public ::testing::TestWithParam<int> {};

TEST_P(AllGames, PlayKeepsEveryCardTheTableTheMovesAndTheHistoryRight) {
    const int index = GetParam();
    const CatalogueEntry& entry = Catalogue()[static_cast<std::size_t>(index)];
    const auto checks = Registry().find(index);
    ASSERT_NE(checks, Registry().end()) << entry.name << " (index " << index << ") is built but has no checks here";
    RandomPlay play(index, checks->second, 20240601u + static_cast<std::uint32_t>(index));
    EXPECT_EQ(play.Run(300, 400, 3), "");
    // Every game reaches its win, so the checks after a win run for each.
    EXPECT_GT(play.searchedWins, 0) << "the search won no deal";
    EXPECT_GT(play.wins, 0);
    // The search's shortcuts were held to its verdicts.
    EXPECT_GT(play.shortcutChecks, 0) << "the search with and without its shortcuts was never compared";
    std::cout << "  " << play.shortcutChecks << " positions searched with and without the shortcuts\n";
    // Play reaches the positions where the game's own commands apply.
    if (play.hasCommands) {
        EXPECT_GT(play.commandsRun, 0) << "no game command ever changed the position";
    }
    // And the rare moves the game names.
    for (std::size_t i = 0; i < checks->second.edges.size(); ++i) {
        EXPECT_GT(play.edgesMade[i], 0) << "play never made the move: " << checks->second.edges[i].first;
    }
    // And the positions it names.
    for (const auto& [name, holds] : checks->second.reach) {
        EXPECT_GT(play.reached[name], 0) << "play never reached " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AllGames, ::testing::Range(0, static_cast<int>(Catalogue().size())),
                         [](const auto& p) {
                             std::string name(Catalogue()[static_cast<std::size_t>(p.param)].name);
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

}  // namespace
}  // namespace corvalen
