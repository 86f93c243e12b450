// What the frame, Start, the search tool and the tests see of a game window:
// the deal protocol, the player's actions, the history, the deal as a value,
// and the common frame's state (status panels, game commands, music check
// mark, background colour) with the card table. Every game is a GameWith.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CardNames.h"
#include "CardTable.h"
#include "DealContext.h"
#include "Rules.h"
#include "Search.h"

namespace corvalen {

// The moves of a deal's history, each as the player's actions that made it
// (a pair's picks and its second click): replayed through the rules from the
// deal order they give the same positions again.
struct PlayedMoves {
    std::vector<std::vector<Action>> played;  // first to last
    std::vector<std::vector<Action>> redo;    // the Redo list, the next Redo first

    friend bool operator==(const PlayedMoves&, const PlayedMoves&) = default;
};


// Told when the frame's state changes, so the window can follow it.
class GameView {
public:
    virtual ~GameView() = default;
    virtual void PanelChanged(int panel) = 0;
    virtual void GameCommandChanged(int id) = 0;
    virtual void MusicCheckChanged() = 0;
    virtual void BackgroundChanged() = 0;
    // Undo or Redo became possible or impossible.
    virtual void HistoryChanged() = 0;
};

// Told of every change of the position (a deal, a move, a pick, Undo, Redo),
// once the table shows it.
class PositionWatcher {
public:
    virtual ~PositionWatcher() = default;
    virtual void PositionChanged() = 0;
};

// A copy of a game's whole position, whatever the game. It plays on by the
// game's rules alone (nothing shown, announced or counted), so it can be
// searched or tried out on another thread while the deal on the table goes on.
class GameSnapshot {
public:
    virtual ~GameSnapshot() = default;
    virtual bool Equals(const GameSnapshot& other) const = 0;
    virtual std::unique_ptr<GameSnapshot> Clone() const = 0;
    // The same position without its pick, as the search starts from it.
    virtual void DropPick() = 0;
    virtual bool PickActive() const = 0;
    virtual bool Won() const = 0;
    // Every action that changes the position now, and what one does to it.
    virtual void LegalActions(ActionList& out) const = 0;
    virtual Outcome Act(Action action) = 0;
    // Whether a move can be made: a one-click move, or a pair to complete.
    virtual bool HasMove() const = 0;
    // The cards still in play (the census): fewer is further on.
    virtual int CardsInPlay() const = 0;
    virtual SearchResult Search(const SearchLimits& limits) const = 0;
    // A hash of the position, for sets of positions seen.
    virtual std::uint64_t Hash() const = 0;
};

// A command a game adds to the frame: a Game menu item and/or a button.
struct GameCommand {
    int id = 0;
    std::string menuName;           // mnuGameGroup; empty for no menu item
    std::string menuCaption;        // "&Consolidate"
    bool separatorBefore = false;   // a separator between it and the item above
    std::string buttonCaption;      // empty for no button
    int left = 0, top = 0, width = 0, height = 0;  // button place, twips
};

// A frame menu item whose caption a window changes.
struct MenuCaptionOf {
    std::string_view item;     // mnuOptionsDeck
    std::string_view caption;  // "Deck Back"
};

// The role of some of a window's controls, where their names do not tell it
// (a stock or a waste kept in the P1 array).
struct PlaceRoleOf {
    ControlArray controls;
    PlaceRole role;
};

// What a window's frame holds beyond the common frame, as its Part gives it:
//     const WindowFrame kFrame{.Panels = 3, .Commands = {...}};
struct WindowFrame {
    // Status panels, the game's name (1) and the score (2) included.
    Required<int> Panels;
    // The game's own Game menu items and buttons.
    std::vector<GameCommand> Commands = {};
    // The controls that take DblClick; on others each press of a double press
    // is a Click of its own.
    ControlArray DblClick = {};
    std::vector<MenuCaptionOf> Captions = {};
    // The toolbar lies docked along the top, or over the table's top-left.
    bool ToolbarDocked = true;
    // Client area (below the menu bar, toolbar and status bar included), twips:
    // the common Game::kClientHeight unless the Part gives another.
    int ClientHeight = 7845;
    // Roles that differ from the ones the controls' names give (pDeck, Deck,
    // ImgDeck: the stock; pWaste, WasteDeck: the waste; pF1, F, Foundation...:
    // foundations; ReserveDeck: reserves; any other: a tableau card).
    std::vector<PlaceRoleOf> Roles = {};
};

class Game {
public:
    Game(DealContext& context, const WindowFrame& frame);
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The deal protocol (count the deal that is ending, clear the won flag,
    // a new shuffle, or on Redeal DealtDeck restored from ShuffleDeck), then
    // the game's deal from DealtDeck. Clears the history.
    virtual void DealCards(DealKind kind) = 0;
    // Does what the player's action does; says what it did.
    virtual Outcome Perform(Action action) = 0;
    void Click(int control) { Perform(ClickOn(control)); }
    void DblClick(int control) { Perform(DblClickOn(control)); }
    void RunGameCommand(int id) { Perform(CommandOf(id)); }
    bool HandlesDblClick(int control) const { return frame_.DblClick.Contains(control); }
    // Writes the table again from the position: after Deck Back a face-down
    // stock takes the chosen back.
    virtual void DeckBackChanged() = 0;

    // Game > Undo and Game > Redo, and whether each can be used now.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;

    // --- The deal as a value, for the search, the tool and the tests --------
    virtual Packs PacksUsed() const = 0;
    // The position now, and a position shown on this table.
    virtual std::unique_ptr<GameSnapshot> Save() const = 0;
    // The position as the last deal, move, Undo or Redo left it: a pick made
    // or dropped since (not a move) leaves it as it was.
    virtual std::unique_ptr<GameSnapshot> SaveAtLastMove() const = 0;
    virtual void Restore(const GameSnapshot& snapshot) = 0;
    // The position DealCards would lay out now from the deal order dealtDeck
    // (DealtDeck(1..52) or (1..104)), as a copy; null for an order the game
    // never deals. Nothing on the table changes.
    virtual std::unique_ptr<GameSnapshot> DealtFrom(const std::array<CardNumber, 105>& dealtDeck) const = 0;
    // Every action that changes the position now.
    virtual void LegalActions(ActionList& out) const = 0;
    // What the action would do, found on a copy of the position; changed
    // tells whether the copy differs afterwards. Nothing is shown or counted.
    virtual Outcome OnCopy(Action action, bool& changed) const = 0;
    // What the actions would do one after the other, found on a copy of the
    // position: the last one's outcome and, when `after` is given, the table
    // as it would then show. Nothing is shown, counted or recorded.
    virtual Outcome Preview(std::span<const Action> actions, CardTable* after) = 0;
    // A first card picked and waiting for its partner, and dropping it as
    // Undo does (the table as before the pick).
    bool HasPick() const { return context_.deal.PickActive; }
    void DropPick() {
        if (HasPick()) Undo();
    }
    // Searches the deal on the table, from where it stands.
    virtual SearchResult Search(const SearchLimits& limits) const = 0;
    // The same search with none of the game's shortcuts (Key, Forget, Prune,
    // Forced): positions told apart by all of their state. For the tests that
    // hold the shortcuts to the verdicts they may not change.
    virtual SearchResult SearchWithoutShortcuts(const SearchLimits& limits) const = 0;
    virtual void Census(CardCensus& out) const = 0;
    // The shuffled order (ShuffleDeck) a deal number gives this game.
    virtual DeckArrays OrderOfNumber(DealNumber number) const = 0;

    // --- The deal kept when the program ends ----------------------------------
    // The history as actions; false when a move in it came from no action (a
    // window's public procedure) or a position was put on the table since the
    // deal (Restore): such a history does not replay.
    virtual bool History(PlayedMoves& out) const = 0;
    // Lays out DealtDeck from ShuffleDeck as Redeal does, counting nothing,
    // replays the moves played and then the Redo list through the rules, takes
    // the Redo list back and drops a pick: the table and history as they were.
    // False when an action changes nothing, a move is not made by its last
    // action, or the deal is won; the table must then be dealt again.
    virtual bool Replay(const PlayedMoves& moves) = 0;
    // A control's name as its window names it ("P1(3)", "pDeck").
    std::string ControlName(int id) const;
    // What a control is to the player: a stock, a foundation, ...
    PlaceRole RoleOf(int id) const;
    // The cards still in the stock, as the game counts its cards.
    int StockCards() const;
    // What a screen reader says for the control: "seven of hearts",
    // "face-down stock, 23 cards", "empty foundation".
    std::string PlaceNameOf(int id) const;

    // --- The frame ------------------------------------------------------------
    const std::vector<GameCommand>& GameCommands() const { return frame_.Commands; }
    bool GameCommandEnabled(int id) const;
    // The caption the frame's menu item `item` (mnuOptionsDeck) shows in this
    // window: its own, or the caption it has in every window.
    std::string_view MenuCaption(std::string_view item, std::string_view caption) const;
    bool ToolbarDocked() const { return frame_.ToolbarDocked; }
    int ClientWidth() const { return kClientWidth; }
    int ClientHeight() const { return frame_.ClientHeight; }

    // The window's size is given as 11385 x 7845 twips. Read as the outer size
    // it could not hold the tables (a caption, menu bar and borders would put
    // the lowest cards under the status bar), while the toolbar's 11385 width
    // and the one taller window's 7905 + 315 = 8220 show client sizes: so these
    // are client sizes, on purpose. The status bar starts at 7845 - 315 = 7530.
    static constexpr int kClientWidth = 11385;
    static constexpr int kClientHeight = 7845;
    static constexpr int kToolbarHeight = 420;
    static constexpr int kStatusBarHeight = 315;
    static constexpr int kPanelWidth = 1440;

    // 1-based, as the status bar numbers its panels.
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const std::string& Panel(int n) const { return panels_.at(static_cast<std::size_t>(n - 1)); }
    // Panel 1: the game's name, from the moment the window loads.
    void SetGameName(std::string name) { SetPanel(1, std::move(name)); }
    // Every text panel n can show in this game, so that the frame can give the
    // panel one width, that of its widest text, for as long as the window is
    // open. Panel 1 shows the game's name.
    std::vector<std::string> PanelTexts(int n) const;
    bool MusicChecked() const { return musicChecked_; }
    void SetMusicChecked(bool checked);
    // The window's own background colour (0x00BBGGRR), set at load when the
    // gradient is off and by the Background command.
    std::int32_t WindowBackColor() const { return windowBackColor_; }
    void SetWindowBackColor(std::int32_t color);

    CardTable& Table() { return table_; }
    const CardTable& Table() const { return table_; }
    void SetView(GameView* view) { view_ = view; }
    void SetWatcher(PositionWatcher* watcher) { watcher_ = watcher; }

protected:
    // Steps 1 to 3 of the deal protocol for a game of the given packs that
    // deals only the shuffled orders accepts(deal) takes (all, when null).
    void DealProtocol(DealKind kind, Packs packs, bool (*accepts)(const DealGlobals&));
    void SetPanel(int n, std::string text);
    void SetGameCommandEnabled(int id, bool enabled);
    void NotifyHistoryChanged();
    // A place shows picture p without border, or is hidden (its picture kept).
    void ShowPlace(int id, bool shown, Picture p);
    // A face-down stock: it carries the back chosen now whether or not it
    // shows, so Deck Back and Undo never bring back an old one.
    void ShowDeck(int id, bool shown);
    void HidePlace(int id) { table_.SetVisible(id, false); }
    // Every text the game's own panel n (2 and on) can show.
    virtual std::vector<std::string> GamePanelTexts(int n) const = 0;
    // Runs `show` on a copy of the table, with the frame told nothing, and
    // gives that copy; the table, panels and commands stay as they were.
    void ShowAside(CardTable& out, const std::function<void()>& show);

    DealContext& context_;
    CardTable table_;

private:
    const WindowFrame& frame_;
    std::vector<std::string> panels_;
    std::vector<std::pair<int, bool>> commandEnabled_;
    bool musicChecked_ = false;
    std::int32_t windowBackColor_ = 0xC0C0C0;
    GameView* view_ = nullptr;
    PositionWatcher* watcher_ = nullptr;
};

}  // namespace corvalen
