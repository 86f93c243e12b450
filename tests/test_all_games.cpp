// Every built game of the catalogue, played by random clicks on what a player
// can click, keeps its own count of cards after every step.
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "games/pairs/frmAces.h"
#include "games/sequence/frmBlack.h"
#include "games/sequence/frmGolf.h"
#include "shell/Catalogue.h"
#include "shell/Format.h"
#include "shell/PointerRouter.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

using testing::Harness;
using testing::Snapshot;

using CardSet = std::bitset<53>;  // bit n: card number n (1..52)
const CardSet kWholePack = CardSet().set().reset(0);

// What a checker finds on the table: the cards still in play (on the table
// or in a stock), how many have left play by the rules, and whether the win
// condition holds. fault names the first broken rule, if any.
struct Census {
    CardSet inPlay;
    int gone = 0;
    bool winHolds = false;
    std::string fault;
};

std::string At(const char* what, int i) { return std::string(what) + "(" + std::to_string(i) + ")"; }

// Adds the card at what(i) to the census, reporting one that is already counted.
bool Count(Census& c, int card, const char* what, int i) {
    if (card < 1 || card > 52) {
        c.fault = At(what, i) + " holds no card (" + std::to_string(card) + ")";
        return false;
    }
    if (c.inPlay.test(static_cast<std::size_t>(card))) {
        c.fault = "card " + std::to_string(card) + " is counted twice, again at " + At(what, i);
        return false;
    }
    c.inPlay.set(static_cast<std::size_t>(card));
    return true;
}

bool ShowsFace(const CardTable& t, int id, int card) {
    return t[id].picture == iCard(card);
}

// The top card of a single pile: a face that has left play, with the rank the game plays on.
void CheckPileTop(Census& c, const CardTable& t, int pile, int rank, const char* name) {
    const Picture p = t[pile].picture;
    if (!t.Visible(pile) || p.kind != Picture::Kind::Face || p.index < 1 || p.index > 52)
        c.fault = std::string(name) + " does not show a card face";
    else if (c.inPlay.test(static_cast<std::size_t>(p.index)))
        c.fault = std::string(name) + " shows card " + std::to_string(p.index) + ", which is still in play";
    else if (CardRank(p.index) != rank)
        c.fault = std::string(name) + " shows rank " + std::to_string(CardRank(p.index)) + " but plays on " +
                  std::to_string(rank);
}

// Golf and Easy Golf: the tableau cards not yet played, the stock not yet
// turned, and Score cards on the waste make 52.
Census CheckGolf(const Game& game, const Start& s) {
    const auto& g = dynamic_cast<const frmGolf&>(game);
    const CardTable& t = g.Table();
    Census c;
    for (int i = 0; i < 35; ++i) {
        const bool lies = i / 7 < g.ColumnHeight[static_cast<std::size_t>(i % 7)];
        if (t.Visible(g.P1(i)) != lies) {
            c.fault = At("P1", i) + (lies ? " is hidden but its column still holds it" : " shows but was played");
            return c;
        }
        if (!lies) continue;
        const int card = s.DealtDeck[static_cast<std::size_t>(i + 1)];
        if (!ShowsFace(t, g.P1(i), card)) {
            c.fault = At("P1", i) + " does not show the card dealt to it";
            return c;
        }
        if (!Count(c, card, "P1", i)) return c;
    }
    const int stockLeft = 52 - g.NextDeal + 1;
    if (stockLeft < 0 || stockLeft > 16 || g.DrawCount != 16 - stockLeft) {
        c.fault = "stock of " + std::to_string(stockLeft) + " after " + std::to_string(g.DrawCount) + " turns";
        return c;
    }
    for (int n = g.NextDeal; n <= 52; ++n)
        if (!Count(c, s.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n)) return c;
    if (t.Visible(g.pDeck) != (stockLeft > 0)) {
        c.fault = "the stock shows while empty, or is hidden while it holds cards";
        return c;
    }
    CheckPileTop(c, t, g.pWaste, g.WasteRank, "the waste");
    if (s.Score < 1 || s.Score > 52) c.fault = "Score " + std::to_string(s.Score) + " outside 1..52";
    if (g.Panel(2) != Labelled("Score: ", s.Score)) c.fault = "panel 2 reads \"" + g.Panel(2) + "\"";
    if (g.Panel(3) != Labelled("Cards Left in Deck: ", stockLeft))
        c.fault = "panel 3 reads \"" + g.Panel(3) + "\"";
    c.gone = s.Score;
    c.winHolds = s.Score == 52;
    return c;
}

// Black Hole: the fan cards not yet played and Score cards in the hole make 52.
Census CheckBlack(const Game& game, const Start& s) {
    const auto& g = dynamic_cast<const frmBlack&>(game);
    const CardTable& t = g.Table();
    Census c;
    for (int k = 0; k < 51; ++k) {
        const bool shown = t.Visible(g.P1(k));
        const bool top = shown && (k % 3 == 2 || !t.Visible(g.P1(k + 1)));
        if (shown && k % 3 != 0 && !t.Visible(g.P1(k - 1))) {
            c.fault = At("P1", k) + " shows over an empty place of its fan";
            return c;
        }
        if (g.CardFree[static_cast<std::size_t>(k)] != top) {
            c.fault = At("P1", k) + (top ? " is the top of its fan but not free" : " is free but not a top card");
            return c;
        }
        if (!shown) continue;
        const int card = s.DealtDeck[static_cast<std::size_t>(k + 1)];
        if (!ShowsFace(t, g.P1(k), card)) {
            c.fault = At("P1", k) + " does not show the card dealt to it";
            return c;
        }
        if (!Count(c, card, "P1", k)) return c;
    }
    CheckPileTop(c, t, g.pFound, g.FoundationRank, "the hole");
    if (s.Score < 1 || s.Score > 52) c.fault = "Score " + std::to_string(s.Score) + " outside 1..52";
    if (g.Panel(2) != Labelled("Score: ", s.Score)) c.fault = "panel 2 reads \"" + g.Panel(2) + "\"";
    c.gone = s.Score;
    c.winHolds = s.Score == 52;
    return c;
}

// Aces Square: shown positions and the stock make 52 - Score, every card
// once; the aces never leave.
Census CheckAces(const Game& game, const Start& s) {
    const auto& g = dynamic_cast<const frmAces&>(game);
    const CardTable& t = g.Table();
    Census c;
    for (int i = 0; i < 16; ++i) {
        if (!t.Visible(g.P1(i))) continue;
        const int card = g.PositionCard[static_cast<std::size_t>(i)];
        const bool picked = s.PickActive && s.PickIndex == i;
        if (t[g.P1(i)].picture != (picked ? iGCard(card) : iCard(card))) {
            c.fault = At("P1", i) + " does not show its card" + (picked ? " picked" : "");
            return c;
        }
        if (!Count(c, card, "P1", i)) return c;
    }
    if (s.PickActive && (s.PickIndex < 0 || s.PickIndex > 15 || !t.Visible(g.P1(s.PickIndex)) ||
                         CardRank(g.PositionCard[static_cast<std::size_t>(s.PickIndex)]) == 1)) {
        c.fault = "the pick is on an empty place or an ace";
        return c;
    }
    if (s.StockCount < 0 || s.StockCount > 36 || s.StockCount % 2 != 0) {
        c.fault = "StockCount " + std::to_string(s.StockCount);
        return c;
    }
    for (int n = 1; n <= s.StockCount; ++n)
        if (!Count(c, s.DealtDeck[static_cast<std::size_t>(n)], "DealtDeck", n)) return c;
    for (int suit = 0; suit < 4; ++suit)
        if (!c.inPlay.test(static_cast<std::size_t>(suit * 13 + 1))) {
            c.fault = "the ace of suit " + std::to_string(suit) + " was removed";
            return c;
        }
    if (g.GameCommandEnabled(frmAces::kConsolidate) != (s.StockCount == 0))
        c.fault = "Consolidate is enabled while the stock lasts, or disabled once it is empty";
    if (s.Score < 0 || s.Score > 48 || s.Score % 2 != 0) c.fault = "Score " + std::to_string(s.Score);
    if (g.Panel(2) != Labelled("Score: ", s.Score)) c.fault = "panel 2 reads \"" + g.Panel(2) + "\"";
    if (g.Panel(3) != Labelled("Cards Left in Deck:", s.StockCount))
        c.fault = "panel 3 reads \"" + g.Panel(3) + "\"";
    c.gone = s.Score;
    c.winHolds = s.Score == 48;
    return c;
}

using Checker = std::function<Census(const Game&, const Start&)>;

// Each built game's own invariant, by catalogue index. A game added to the
// catalogue must add its checker here.
const std::map<int, Checker>& Checkers() {
    static const std::map<int, Checker> checkers = {
        {0, CheckAces},
        {2, CheckBlack},
        {8, CheckGolf},
        {11, CheckGolf},
    };
    return checkers;
}

// One game played deal after deal by random clicks, commands and Redeals,
// checked after every step. Returns the first fault with where it happened.
class RandomPlay {
public:
    RandomPlay(int index, std::uint32_t seed) : index_(index), rng_(seed) {}

    std::string Run(const Checker& check, int deals, int maxSteps) {
        Game& game = h_.Open(index_);
        commands_ = game.GameCommands();
        for (deal_ = 0; deal_ < deals; ++deal_) {
            StartDeal();
            // A deal ends after a random number of steps, or sooner once
            // the score has stood still for a while (the deal is stuck).
            const int steps = 1 + static_cast<int>(Below(static_cast<std::uint32_t>(maxSteps)));
            int lastScore = h_.start.deal.Score, still = 0;
            for (step_ = 0; step_ < steps && still < kStuckAfter; ++step_) {
                Step(game);
                const std::string fault = Verify(game, check);
                if (!fault.empty()) return Where() + fault;
                still = h_.start.deal.Score == lastScore ? still + 1 : 0;
                lastScore = h_.start.deal.Score;
            }
        }
        return {};
    }

    bool GameHasCommands() const { return !commands_.empty(); }

    static constexpr int kStuckAfter = 60;
    int commandsRun = 0;  // game commands run while enabled

private:
    void StartDeal() {
        h_.start.RunCommand(Command::GameDeal);
        router_.Cancel();
        gone_.reset();
        dialogsAtDeal_ = h_.services.winDialogs;
        dealt_ = Snapshot(h_.game().Table());
    }

    std::uint32_t Below(std::uint32_t n) { return rng_() % n; }

    void Step(Game& game) {
        const std::uint32_t roll = Below(1000);
        if (roll < 3) {
            h_.start.RunCommand(Command::GameRedeal);
            router_.Cancel();
            redealt_ = true;
            return;
        }
        if (roll < 50 && !commands_.empty()) {
            const GameCommand& c = commands_[Below(static_cast<std::uint32_t>(commands_.size()))];
            if (game.GameCommandEnabled(c.id)) {
                game.RunGameCommand(c.id);
                ++commandsRun;
            }
            return;
        }
        // A press and release at a random point of a random visible control;
        // the hit test decides which control takes it.
        const CardTable& t = game.Table();
        shown_.clear();
        for (int id = 0; id < t.Count(); ++id)
            if (t.Visible(id)) shown_.push_back(id);
        if (shown_.empty()) return;
        const PixelRect r = t[shown_[Below(static_cast<std::uint32_t>(shown_.size()))]].Pixels();
        const int x = r.x + static_cast<int>(Below(static_cast<std::uint32_t>(r.width)));
        const int y = r.y + static_cast<int>(Below(static_cast<std::uint32_t>(r.height)));
        const std::vector<std::string> table = h_.start.deal.GameWon ? Snapshot(t) : std::vector<std::string>();
        const int score = h_.start.deal.Score;
        router_.Press(game, x, y, false);
        router_.Release(game, x, y);
        if (roll < 100) {  // now and then a double press
            router_.Press(game, x, y, true);
            router_.Release(game, x, y);
        }
        if (h_.start.deal.GameWon && !table.empty() && (Snapshot(t) != table || h_.start.deal.Score != score))
            afterWinChange_ = true;
    }

    std::string Verify(const Game& game, const Checker& check) {
        if (redealt_) {
            redealt_ = false;
            if (Snapshot(game.Table()) != dealt_) return "Redeal did not lay out the same cards";
            gone_.reset();
            dialogsAtDeal_ = h_.services.winDialogs;
        }
        if (afterWinChange_) return "a click changed the table after the win";
        const Census c = check(game, h_.start);
        if (!c.fault.empty()) return c.fault;
        if (static_cast<int>(c.inPlay.count()) + c.gone != 52)
            return std::to_string(c.inPlay.count()) + " cards in play and " + std::to_string(c.gone) +
                   " gone do not make 52";
        if ((c.inPlay & gone_).any()) return "a card that had left play is back";
        gone_ |= kWholePack & ~c.inPlay;
        if (static_cast<int>(gone_.count()) != c.gone) return "cards left play without being counted";
        const int dialogs = h_.services.winDialogs - dialogsAtDeal_;
        if (h_.start.deal.GameWon != c.winHolds || dialogs != (c.winHolds ? 1 : 0))
            return "won flag " + std::to_string(h_.start.deal.GameWon) + " with " + std::to_string(dialogs) +
                   " win dialogs, while the win condition " + (c.winHolds ? "holds" : "does not hold");
        return {};
    }

    std::string Where() const {
        return "deal " + std::to_string(deal_) + ", step " + std::to_string(step_) + ": ";
    }

    int index_;
    std::mt19937 rng_;
    Harness h_;
    PointerRouter router_;
    std::vector<GameCommand> commands_;
    std::vector<int> shown_;
    CardSet gone_;
    int dialogsAtDeal_ = 0;
    std::vector<std::string> dealt_;
    bool redealt_ = false;
    bool afterWinChange_ = false;
    int deal_ = 0, step_ = 0;
};

TEST(AllGames, RandomPlayNeverLosesOrDuplicatesACard) {
    int built = 0;
    for (std::size_t index = 0; index < Catalogue().size(); ++index) {
        const CatalogueEntry& entry = Catalogue()[index];
        if (entry.make == nullptr) continue;
        ++built;
        SCOPED_TRACE(std::string(entry.name));
        const auto checker = Checkers().find(static_cast<int>(index));
        if (checker == Checkers().end()) {
            ADD_FAILURE() << entry.name << " (index " << index << ") is built but has no invariant checker";
            continue;
        }
        RandomPlay play(static_cast<int>(index), 20240601u + static_cast<std::uint32_t>(index));
        const std::string fault = play.Run(checker->second, 1000, 600);
        EXPECT_EQ(fault, "");
        // Random play reaches the states where the game's own commands apply.
        if (!play.GameHasCommands()) continue;
        EXPECT_GT(play.commandsRun, 0) << "no game command was ever enabled";
    }
    EXPECT_GE(built, 4);
}

}  // namespace
}  // namespace corvalen
