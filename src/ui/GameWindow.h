// The common game window: menu bar, toolbar, status bar, the 500 ms timer and
// the table of whichever game it carries. It holds no rule: every command goes
// to Start or the game.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <map>
#include <vector>

#include "Advice.h"
#include "Commands.h"
#include "ExtraPanels.h"
#include "Game.h"

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace corvalen {

class CardPictures;
class ExtraPanelLabel;
class Start;
class TableView;

class GameWindow final : public QMainWindow, public GameView, public AdviceView {
    Q_OBJECT
public:
    GameWindow(Start& start, Game& game, CardPictures& pictures);
    ~GameWindow() override;

    // Cuts the window from its game before the game is destroyed.
    void Detach();
    Game* GetGame() const { return game_; }
    TableView* Table() const { return view_; }
    QToolBar* ToolBar() const { return toolbar_; }
    QLabel* PanelLabel(int n) const { return panels_.at(static_cast<std::size_t>(n - 1)); }
    // A panel beyond the game's own, right of them.
    ExtraPanelLabel* ExtraPanelOf(ExtraPanel panel) const;
    // The client area's size for the game's layout, in logical pixels.
    QSize ClientSize() const;

    void PanelChanged(int panel) override;
    void GameCommandChanged(int id) override;
    void MusicCheckChanged() override;
    void BackgroundChanged() override;
    void HistoryChanged() override;

    // Options > Full Screen: the window fills the screen, or comes back as it was.
    void SetFullScreen(bool on);
    void VerdictChanged() override;
    void HintChanged() override;
    void FindingChanged() override;
    // How long a hint shows, milliseconds.
    static constexpr int kHintMilliseconds = 1500;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shares the width the game's panels leave among the additions' panels.
    void FitExtraPanels();
    void FitExtraPanelsLater();
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The options beside the frame's own: check marks, F11, Esc.
    void BuildDisplayItems();
    void RunDisplayCommand(Command command);
    void Escape();
    // Size and place before the window shows: where the player last put a
    // game window, else the game's own size in the centre of the screen, the
    // largest that fits where the screen is smaller.
    void Place();
    // Once shown, with its frame known: all of it on the screen.
    void KeepOnScreen();
    // The player moved or resized the window: kept for the next window and run.
    void NotePlacement();
    void BuildMenus();
    void BuildToolbar(CardPictures& pictures);
    void BuildStatusBar();
    void BuildGameCommands();
    void Run(Command command);
    void RunGameCommand(int id);
    void ApplyBackground();
    void UpdateChecks();
    // The status panels' texts, to the table for a screen reader.
    void TellStatus();

    Start& start_;
    Game* game_;
    TableView* view_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* musicAction_ = nullptr;
    QAction* keepAction_ = nullptr;  // Options > Keep Deal on Exit, checked while Start.KeepDeal
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    std::map<Command, QAction*> displayActions_;
    // Where the program put the window, to tell the player's changes from it.
    QPoint placedAt_;
    QSize placedSize_;
    // Where it stands when neither maximised nor full screen: its frame's
    // top-left corner and its size.
    QRect normal_;
    bool placing_ = false;
    QTimer placementSave_;
    // Running while the window goes into or out of full screen: a window
    // manager may report the states between (a plain window for a moment),
    // and only the state it settles in counts.
    QTimer fullScreenSettle_;
    void FullScreenSettled();
    QAction* hintAction_ = nullptr;
    QAction* showWinnableAction_ = nullptr;
    QAction* winnableOnlyAction_ = nullptr;
    std::vector<QLabel*> panels_;
    bool fitPending_ = false;
    std::vector<std::pair<ExtraPanel, ExtraPanelLabel*>> extraPanels_;
    QTimer hintTimer_;
    bool watchingClicks_ = false;
    std::multimap<int, QAction*> commandActions_;
    std::multimap<int, QPushButton*> commandButtons_;
    QTimer timer_;
};

}  // namespace corvalen
