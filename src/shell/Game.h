// The base of every game window: the common frame's state (status panels,
// game commands, music check mark, background colour), the card table, the
// window's Load event and the deal protocol. A game derives from it, owns its
// controls and rules, and implements DealCards and its clicks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardTable.h"
#include "shell/Commands.h"
#include "shell/Rules.h"
#include "shell/Search.h"

namespace corvalen {

class Start;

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

// A copy of a game's whole position, whatever the game.
class GameSnapshot {
public:
    virtual ~GameSnapshot() = default;
    virtual bool Equals(const GameSnapshot& other) const = 0;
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

class Game {
public:
    Game(Start& start, int panelCount);
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The common part of the window's Load event; deals the first deal.
    void Load();

    virtual void DealCards() = 0;
    virtual void Click(int /*control*/) {}
    // Only controls for which HandlesDblClick is true get DblClick; on others
    // each press of a double press is a Click of its own.
    virtual bool HandlesDblClick(int /*control*/) const { return false; }
    virtual void DblClick(int /*control*/) {}

    // Game > Redeal; a game that must restore its deal order overrides it.
    virtual void Redeal();
    // A game that never deals some orders (a king as its starter) refuses
    // them: the deal shuffles again until it accepts one.
    virtual bool AcceptsShuffle(const DealGlobals& /*deal*/) const { return true; }
    // After the Deck Back dialog: a face-down stock takes the chosen back.
    virtual void DeckBackChanged() {}

    virtual std::vector<GameCommand> GameCommands() const { return {}; }
    virtual void RunGameCommand(int /*id*/) {}
    bool GameCommandEnabled(int id) const;

    // Game > Undo and Game > Redo, and whether each can be used now.
    virtual void Undo() {}
    virtual void Redo() {}
    virtual bool CanUndo() const { return false; }
    virtual bool CanRedo() const { return false; }

    // --- The deal as a value, for the search, the tool and the tests --------
    virtual Packs PacksUsed() const { return Packs::One; }
    // The position now, and a position shown on this table.
    virtual std::unique_ptr<GameSnapshot> Save() const { return nullptr; }
    virtual void Restore(const GameSnapshot& /*snapshot*/) {}
    // Every action that changes the position now.
    virtual void LegalActions(ActionList& out) const { out.Clear(); }
    // Does what the player's action does; says what it did.
    virtual Outcome Perform(Action /*action*/) { return Outcome::None; }
    // What the action would do, found on a copy of the position; changed
    // tells whether the copy differs afterwards. Nothing is shown or counted.
    virtual Outcome OnCopy(Action /*action*/, bool& changed) const {
        changed = false;
        return Outcome::None;
    }
    // Searches the deal on the table, from where it stands.
    virtual SearchResult Search(const SearchLimits& /*limits*/) const { return {}; }
    virtual void Census(CardCensus& /*out*/) const {}
    // A control's name as its window names it ("P1(3)", "pDeck").
    std::string ControlName(int id) const;

    // The caption a frame menu item shows in this window.
    virtual std::string_view MenuCaption(const MenuItemSpec& item) const { return item.caption; }
    virtual bool ToolbarDocked() const { return true; }
    // Client area (below the menu bar, toolbar and status bar included), twips.
    // A game whose table needs another size overrides these.
    virtual int ClientWidth() const { return kClientWidth; }
    virtual int ClientHeight() const { return kClientHeight; }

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
    const std::string& Panel(int n) const { return panels_.at(n - 1); }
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

protected:
    // Steps 1 to 3 of the deal protocol: count the deal that is ending, clear
    // the won flag, shuffle a new order unless this is a Redeal.
    void DealProtocol(Packs packs);
    void SetPanel(int n, std::string text);
    void SetGameCommandEnabled(int id, bool enabled);
    void NotifyHistoryChanged();
    // A place shows picture p without border, or is hidden (its picture kept).
    void ShowPlace(int id, bool shown, Picture p);
    // A face-down stock: it carries the back chosen now whether or not it
    // shows, so Deck Back and Undo never bring back an old one.
    void ShowDeck(int id, bool shown);
    void HidePlace(int id) { table_.SetVisible(id, false); }
    // Step 6 of the Load event: a game's own set-up before the first deal.
    virtual void OnLoad() {}
    // Every text the game's own panel n (2 and on) can show.
    virtual std::vector<std::string> GamePanelTexts(int n) const = 0;

    Start& start;
    CardTable table_;

private:
    std::vector<std::string> panels_;
    std::vector<std::pair<int, bool>> commandEnabled_;
    bool musicChecked_ = false;
    std::int32_t windowBackColor_ = 0xC0C0C0;
    GameView* view_ = nullptr;
};

}  // namespace corvalen
