// A recording platform and a Start around it, for tests that drive games and
// the shell without a screen.
#pragma once

#include <algorithm>
#include <atomic>
#include <deque>
#include <optional>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Cards.h"
#include "Catalogue.h"
#include "Game.h"
#include "KeptDealFile.h"
#include "PointerRouter.h"
#include "Services.h"
#include "SettingsStore.h"
#include "Start.h"

namespace corvalen::testing {

class RecordingServices : public Services {
public:
    MemoryStore store;
    MemoryKeeper keeper;
    std::vector<std::string> warnings;  // lines for standard error
    // Runs while a dialog is open, as the player's answer to it.
    std::function<void(Dialog)> onDialog;
    int screenWidth = 1024;
    std::deque<bool> answers;  // answers to AskYesNo, Yes when empty
    std::vector<std::string> calls;
    int winDialogs = 0;
    std::vector<std::string> sounds;
    std::vector<std::string> musicCommands;
    std::vector<std::string> messages;
    Game* shown = nullptr;
    bool ended = false;
    // Runs while the win dialog is open, to look at the table at that moment.
    std::function<void()> onWinDialog;

    SettingsStore& Store() override { return store; }
    DealKeeper* Keeper() override { return &keeper; }
    void Warn(const std::string& line) override { warnings.push_back(line); }
    std::string ProgramDirectory() override { return "/opt/corvalen"; }
    int ScreenWidthPixels() override { return screenWidth; }
    void MessageBox(const std::string& title, const std::string& text) override {
        messages.push_back(title + "|" + text);
        calls.push_back("MessageBox");
    }
    bool AskYesNo(const std::string& title, const std::string& text) override {
        calls.push_back("AskYesNo:" + title + "|" + text);
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowWinDialog(const std::string& caption) override {
        ++winDialogs;
        calls.push_back("WinDialog:" + caption);
        if (onWinDialog) onWinDialog();
    }
    // Runs while a dialog is open, as the event loop runs under a modal one.
    std::function<void()> duringDialog;
    void ShowDialog(Dialog d) override {
        calls.push_back(std::string("Dialog:") + std::to_string(static_cast<int>(d)));
        if (onDialog) onDialog(d);
        if (duringDialog) duringDialog();
    }
    std::deque<std::optional<std::string>> musicFiles;  // answers to ChooseMusicFile, cancel when empty
    std::optional<std::string> ChooseMusicFile(const std::string& title, const std::string& folder,
                                               const std::string& filter) override {
        calls.push_back("ChooseMusicFile:" + title + "|" + folder + "|" + filter);
        if (musicFiles.empty()) return std::nullopt;
        auto f = musicFiles.front();
        musicFiles.pop_front();
        return f;
    }
    std::deque<std::string> musicReplies;  // replies to MusicCommand, empty when none left
    void PlaySound(const std::string& file) override {
        sounds.push_back(file);
        calls.push_back("PlaySound:" + file);
    }
    std::string MusicCommand(const std::string& command) override {
        musicCommands.push_back(command);
        calls.push_back("Music:" + command);
        if (musicReplies.empty()) return {};
        std::string reply = musicReplies.front();
        musicReplies.pop_front();
        return reply;
    }
    void Help(HelpCommand c, int topic) override {
        calls.push_back(std::string("Help:") + std::to_string(static_cast<int>(c)) + ":" + std::to_string(topic));
    }
    bool urlOpens = true;  // what OpenUrl answers
    bool OpenUrl(const std::string& url) override {
        calls.push_back("OpenUrl:" + url);
        return urlOpens;
    }
    // Background work waits here until the test runs it: RunBackground().
    struct Work {
        std::function<void(const std::atomic<bool>&)> work;
        std::function<void()> then;
    };
    std::optional<Work> background;
    int backgroundGiven = 0;      // pieces of work given so far
    int backgroundCancelled = 0;  // of them, cancelled or dropped before they ran
    void RunInBackground(std::function<void(const std::atomic<bool>&)> work, std::function<void()> then) override {
        if (background) ++backgroundCancelled;
        background = Work{std::move(work), std::move(then)};
        ++backgroundGiven;
    }
    void CancelBackground() override {
        if (background) ++backgroundCancelled;
        background.reset();
    }
    // Runs the waiting work here and now, then its `then`; false when none waits.
    bool RunBackground() {
        if (!background) return false;
        Work w = std::move(*background);
        background.reset();
        const std::atomic<bool> cancel{false};
        w.work(cancel);
        w.then();
        return true;
    }
    // Runs work until none waits (a `then` may give more); how many ran.
    int RunAllBackground() {
        int n = 0;
        while (RunBackground()) ++n;
        return n;
    }

    void ShowGameWindow(Game& game) override {
        shown = &game;
        calls.push_back("ShowGameWindow");
    }
    void CloseGameWindow(Game&) override { calls.push_back("CloseGameWindow"); }
    void EndProgram() override {
        ended = true;
        calls.push_back("EndProgram");
    }
};

// Deal numbers from a list, then 1, 2, 3, ...; counts those drawn.
class NumberList final : public RandomSource {
public:
    explicit NumberList(std::vector<DealNumber> numbers) : numbers_(std::move(numbers)) {}
    void Reseed() override {}
    DealNumber NextDealNumber() override {
        ++drawn;
        if (next_ < numbers_.size()) return numbers_[next_++];
        return ++after_;
    }
    int drawn = 0;

private:
    std::vector<DealNumber> numbers_;
    std::size_t next_ = 0;
    DealNumber after_ = 0;
};

// A random source whose deals lay out the given orders (DealtDeck(1..n) each),
// one a deal, in turn; then the deals of seeded numbers. The orders' numbers
// count down from the highest, so that they name no seeded deal.
class OrderedRandom final : public RandomSource {
public:
    explicit OrderedRandom(std::vector<std::vector<int>> orders, std::uint32_t seed = 1)
        : orders_(std::move(orders)), after_(seed) {}
    void Reseed() override {}
    DealNumber NextDealNumber() override {
        ++shuffles_;
        if (given_ < orders_.size()) return NumberOf(given_++);
        DealNumber n = after_.NextDealNumber();
        while (Index(n) < orders_.size()) n = after_.NextDealNumber();
        return n;
    }
    bool OrderOf(DealNumber number, int n, DeckArrays& decks) const override {
        const std::size_t i = Index(number);
        if (i >= orders_.size() || orders_[i].size() != static_cast<std::size_t>(n)) return false;
        for (int k = 1; k <= n; ++k) {
            const auto c = static_cast<CardNumber>(orders_[i][static_cast<std::size_t>(k - 1)]);
            decks.ShuffleDeck[static_cast<std::size_t>(k)] = decks.DealtDeck[static_cast<std::size_t>(k)] = c;
        }
        return true;
    }
    // The deals made so far.
    int Shuffles() const { return shuffles_; }
    // The number that deals the i-th order (from 0).
    static DealNumber NumberOf(std::size_t i) { return kHighestDealNumber - static_cast<DealNumber>(i); }

private:
    static std::size_t Index(DealNumber number) { return kHighestDealNumber - number; }
    std::vector<std::vector<int>> orders_;
    SeededRandom after_;
    std::size_t given_ = 0;
    int shuffles_ = 0;
};

// A deal order of n cards that begins with the given cards, the others
// following in ascending order.
inline std::vector<int> CompleteOrder(std::vector<int> prefix, int n = 52) {
    std::vector<bool> used(static_cast<std::size_t>(n) + 1, false);
    for (int c : prefix) used[static_cast<std::size_t>(c)] = true;
    for (int c = 1; c <= n; ++c)
        if (!used[static_cast<std::size_t>(c)]) prefix.push_back(c);
    return prefix;
}

// A deal order of n cards with the given cards at the given deal positions
// (1-based, as DealtDeck counts), the other positions taking the remaining
// cards in ascending order.
inline std::vector<int> OrderWith(const std::vector<std::pair<int, int>>& placed, int n = 52) {
    std::vector<int> order(static_cast<std::size_t>(n), 0);
    std::vector<bool> used(static_cast<std::size_t>(n) + 1, false);
    for (const auto& [position, card] : placed) {
        order.at(static_cast<std::size_t>(position - 1)) = card;
        used.at(static_cast<std::size_t>(card)) = true;
    }
    int next = 1;
    for (int& slot : order) {
        if (slot != 0) continue;
        while (used[static_cast<std::size_t>(next)]) ++next;
        slot = next++;
    }
    return order;
}

// What a table shows, one line per control (picture, visibility, border,
// place) and a last line with the z-order, for comparing two moments.
inline std::vector<std::string> Snapshot(const CardTable& table) {
    std::vector<std::string> lines;
    for (int id = 0; id < table.Count(); ++id) {
        const CardControl& c = table[id];
        lines.push_back(std::to_string(id) + ": picture " + std::to_string(static_cast<int>(c.picture.kind)) + "/" +
                        std::to_string(c.picture.index) + (c.visible ? " shown" : " hidden") +
                        (c.border ? " border" : "") + " at " + std::to_string(c.left) + "," +
                        std::to_string(c.top));
    }
    std::string z = "z-order:";
    for (int id : table.ZOrder()) (z += " ") += std::to_string(id);
    lines.push_back(z);
    return lines;
}

// The deal order 52, 51, ..., 1.
inline std::vector<int> ReverseOrder() {
    std::vector<int> order(52);
    for (int i = 0; i < 52; ++i) order[static_cast<std::size_t>(i)] = 52 - i;
    return order;
}

// Card number from rank (1..13) and suit (0 clubs, 1 diamonds, 2 hearts, 3 spades).
constexpr int Card(int rank, int suit) { return suit * 13 + rank; }
constexpr int kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3;

// One row of a move table: a card of cardRank played onto a pile whose top
// has rank onRank, and whether the rules let it go.
struct MoveCase {
    int onRank;
    int cardRank;
    bool plays;
};
inline void PrintTo(const MoveCase& m, std::ostream* os) {
    *os << "card " << m.cardRank << " onto " << m.onRank << (m.plays ? " plays" : " is refused");
}

// Catalogue indices by the games' display names, for every test.
namespace games {
// The catalogue index of a display name; a name the catalogue lacks does not compile.
consteval int Named(std::string_view name) {
    const int index = CatalogueIndex(name);
    if (index < 0) throw std::invalid_argument("no game of this name in the catalogue");
    return index;
}
inline constexpr int kAcesSquare = Named("Aces Square");
inline constexpr int kAuldLangSyne = Named("Auld Lang Syne");
inline constexpr int kBlackHole = Named("Black Hole");
inline constexpr int kBlockTen = Named("Block Ten");
inline constexpr int kCarpet = Named("Carpet");
inline constexpr int kDoubleAuldLangSyne = Named("Double Auld Lang Syne");
inline constexpr int kDoubleOrQuits = Named("Double or Quits");
inline constexpr int kDoublets = Named("Doublets");
inline constexpr int kEasyGolf = Named("Easy Golf");
inline constexpr int kFivePiles = Named("Five Piles");
inline constexpr int kFourteenOut = Named("Fourteen Out");
inline constexpr int kGolf = Named("Golf");
inline constexpr int kMonteCarlo = Named("Monte Carlo");
inline constexpr int kNestor = Named("Nestor");
inline constexpr int kPairs = Named("Pairs");
inline constexpr int kPyramid = Named("Pyramid");
inline constexpr int kPyramid2 = Named("Pyramid 2");
inline constexpr int kQuadrille = Named("Quadrille");
inline constexpr int kRobert = Named("Robert");
inline constexpr int kSuits = Named("Suits");
inline constexpr int kThirteens = Named("Thirteens");
inline constexpr int kTreasureTrove = Named("Treasure Trove");
inline constexpr int kTriangle = Named("Triangle");
inline constexpr int kTwentyOne = Named("Twenty One");
inline constexpr int kVertical = Named("Vertical");
}  // namespace games

struct Harness {
    RecordingServices services;
    SeededRandom random{12345};
    Start start{services, random};
    PointerRouter router;

    // Opens the window of a catalogue index, as start-up or a switch does,
    // and checks that it is the window class the test expects.
    template <typename G = Game>
    G& Open(int index) {
        start.GameIndex = static_cast<std::int16_t>(index);
        start.OpenGameWindow();
        G* g = dynamic_cast<G*>(start.CurrentGame());
        if (g == nullptr) throw std::logic_error("catalogue index " + std::to_string(index) + " opened another window");
        return *g;
    }
    // Lays out a known deal as the program replays one: writes the deal
    // order (DealtDeck(1), DealtDeck(2), ...), then Redeal.
    void Lay(const std::vector<int>& order) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            start.deal.DealtDeck[i + 1] = static_cast<CardNumber>(order[i]);
            start.ShuffleDeck[i + 1] = static_cast<CardNumber>(order[i]);
        }
        start.RunCommand(Command::GameRedeal);
    }
    Game& game() { return *start.CurrentGame(); }
    // A click on a control without the hit test.
    void Click(int control) { game().Click(control); }
    // A point where the control is the topmost visible one, if any part of it shows.
    std::optional<std::pair<int, int>> PointOn(int control) {
        const CardTable& t = game().Table();
        const PixelRect r = t[control].Pixels();
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (t.HitTest(x, y) == control) return std::pair{x, y};
        return std::nullopt;
    }
    // A player's click through the hit test and the pointer router: press and
    // release where the control shows. False, with no click, when no part of it shows.
    bool ClickAsPlayer(int control) {
        const auto at = PointOn(control);
        if (!at) return false;
        router.Press(game(), at->first, at->second, false);
        router.Release(game(), at->first, at->second);
        return true;
    }
    // A player's double click there: Click then DblClick where the game
    // handles DblClick, two Clicks elsewhere.
    bool DoubleClickAsPlayer(int control) {
        const auto at = PointOn(control);
        if (!at) return false;
        router.Press(game(), at->first, at->second, false);
        router.Release(game(), at->first, at->second);
        router.Press(game(), at->first, at->second, true);
        router.Release(game(), at->first, at->second);
        return true;
    }
    // An action as the player makes it: a click or double click where the
    // control shows, or the game's command button. False when it cannot be made.
    bool PerformAsPlayer(Action a) {
        switch (a.kind) {
            case Action::Kind::Click:
                return ClickAsPlayer(a.target);
            case Action::Kind::DblClick:
                return DoubleClickAsPlayer(a.target);
            case Action::Kind::Command:
                if (!game().GameCommandEnabled(a.target)) return false;
                game().RunGameCommand(a.target);
                return true;
        }
        return false;
    }
    // A click at every step-th pixel of the client area, wherever a control takes it.
    void ClickAllOver(int step = 6) {
        for (int y = 0; y < TwipsToPixels(game().ClientHeight()); y += step)
            for (int x = 0; x < TwipsToPixels(game().ClientWidth()); x += step) {
                const int hit = game().Table().HitTest(x, y);
                if (hit >= 0) game().Click(hit);
            }
    }
};

}  // namespace corvalen::testing
