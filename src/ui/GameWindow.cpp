#include "GameWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <QApplication>

#include "CardPictures.h"
#include "DealNumbers.h"
#include "ExtraPanelLabel.h"
#include "Start.h"
#include "TableView.h"
#include "Twips.h"

namespace corvalen {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QColor FromBgr(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

GameWindow::GameWindow(Start& start, Game& game, CardPictures& pictures) : start_(start), game_(&game) {
    setWindowTitle(Q(kAppTitle));
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildMenus();
    // A docked toolbar sits above the table widget; an undocked one lies over it.
    view_ = new TableView(game, pictures, game.ToolbarDocked() ? TwipsToPixels(Game::kToolbarHeight) : 0, this);
    setCentralWidget(view_);
    BuildToolbar(pictures);
    BuildStatusBar();
    BuildGameCommands();
    ApplyBackground();
    game.SetView(this);
    start_.Advice().SetView(this);
    hintTimer_.setSingleShot(true);
    hintTimer_.setInterval(kHintMilliseconds);
    connect(&hintTimer_, &QTimer::timeout, this, [this] {
        if (game_) start_.Advice().ClearHint();
    });
    VerdictChanged();
    HintChanged();
    FindingChanged();

    const QSize client = ClientSize();
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    if (const QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - rect().center());
    }

    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (game_) start_.TimerTick();
    });
    timer_.start();
}

GameWindow::~GameWindow() { Detach(); }

void GameWindow::Detach() {
    timer_.stop();
    hintTimer_.stop();
    if (watchingClicks_) qApp->removeEventFilter(this);
    watchingClicks_ = false;
    if (game_ && start_.Advice().View() == this) start_.Advice().SetView(nullptr);
    if (game_) game_->SetView(nullptr);
    if (view_) view_->Detach();
    game_ = nullptr;
}

QSize GameWindow::ClientSize() const {
    const int w = game_ ? game_->ClientWidth() : Game::kClientWidth;
    const int h = game_ ? game_->ClientHeight() : Game::kClientHeight;
    return {TwipsToPixels(w), TwipsToPixels(h)};
}

void GameWindow::BuildMenus() {
    for (const MenuSpec& menuSpec : CommonMenus()) {
        QMenu* menu = menuBar()->addMenu(Q(menuSpec.caption));
        for (const MenuItemSpec& item : menuSpec.items) {
            if (item.IsSeparator()) {
                menu->addSeparator()->setObjectName(Q(item.name));
                continue;
            }
            QAction* action = menu->addAction(Q(game_->MenuCaption(item.name, item.caption)));
            action->setObjectName(Q(item.name));
            const Command command = *item.command;
            if (command == Command::OptionsMusic) {
                action->setCheckable(true);
                action->setChecked(game_->MusicChecked());
                musicAction_ = action;
            } else if (command == Command::OptionsKeepDeal) {
                action->setCheckable(true);
                action->setChecked(start_.KeepDeal);
                keepAction_ = action;
            } else if (command == Command::GameUndo) {
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
                undoAction_ = action;
            } else if (command == Command::GameRedo) {
                action->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
                redoAction_ = action;
            } else if (command == Command::GameHint) {
                action->setShortcut(QKeySequence(Qt::Key_H));
                hintAction_ = action;
            } else if (command == Command::OptionsShowWinnable) {
                action->setCheckable(true);
                showWinnableAction_ = action;
            } else if (command == Command::OptionsWinnableOnly) {
                action->setCheckable(true);
                winnableOnlyAction_ = action;
            }
            connect(action, &QAction::triggered, this, [this, command] { Run(command); });
        }
        menu->setObjectName(Q(menuSpec.caption).remove(QLatin1Char('&')));
    }
    UpdateChecks();
}

void GameWindow::UpdateChecks() {
    if (showWinnableAction_) showWinnableAction_->setChecked(start_.ShowWinnable);
    if (winnableOnlyAction_) winnableOnlyAction_->setChecked(start_.WinnableOnly);
    if (keepAction_) keepAction_->setChecked(start_.KeepDeal);
}

void GameWindow::BuildToolbar(CardPictures& pictures) {
    toolbar_ = new QToolBar(QStringLiteral("Toolbar1"), this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setFixedHeight(TwipsToPixels(Game::kToolbarHeight));
    for (const ToolbarButtonSpec& b : kToolbarButtons) {
        QAction* action = toolbar_->addAction(pictures.Icon(Q(b.key)), Q(b.tooltip));
        action->setObjectName(Q(b.key));
        action->setToolTip(Q(b.tooltip));
        const QString key = Q(b.key);
        connect(action, &QAction::triggered, this, [this, key] {
            if (const auto command = ToolbarCommand(key.toStdString())) Run(*command);
        });
    }
    if (game_->ToolbarDocked()) {
        addToolBar(Qt::TopToolBarArea, toolbar_);
    } else {
        // At the client area's top-left corner, keeping its width on resize;
        // it paints its own background, as a docked one shows the window's.
        toolbar_->setParent(view_);
        toolbar_->setAutoFillBackground(true);
        toolbar_->setGeometry(0, 0, TwipsToPixels(Game::kClientWidth), TwipsToPixels(Game::kToolbarHeight));
    }
}

void GameWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(TwipsToPixels(Game::kStatusBarHeight));
    for (int n = 1; n <= game_->PanelCount(); ++n) {
        auto* label = new QLabel(Q(game_->Panel(n)), bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(n));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        // One width for as long as the window is open, so that no panel moves
        // while playing: the widest text it can show, at least 1440 twips.
        const QFontMetrics metrics(label->font());
        const int frame = label->sizeHint().width() - metrics.horizontalAdvance(label->text());
        int widest = 0;
        for (const std::string& text : game_->PanelTexts(n))
            widest = std::max(widest, metrics.horizontalAdvance(Q(text)));
        label->setFixedWidth(std::max(TwipsToPixels(Game::kPanelWidth), widest + frame));
        bar->addWidget(label);
        panels_.push_back(label);
    }
    // The additions' panels share the width the game's panels leave.
    for (const ExtraPanel panel : kExtraPanels) {
        auto* label = new ExtraPanelLabel(bar);
        label->setObjectName(Q(ExtraPanelName(panel)));
        const std::string_view widest = ExtraPanelWidest(panel);
        if (!widest.empty()) label->SetWidestText(Q(widest));
        bar->addWidget(label, 1);
        // The panels share the width again when a text that must show whole
        // changes, and when the width left does.
        if (widest.empty()) {
            label->installEventFilter(this);
            connect(label, &ExtraPanelLabel::FullTextChanged, this, &GameWindow::FitExtraPanelsLater);
        }
        extraPanels_.emplace_back(panel, label);
    }
}

void GameWindow::FitExtraPanelsLater() {
    // Once the layout under way is done: a change made during it is lost.
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        FitExtraPanels();
    });
}

void GameWindow::FitExtraPanels() {
    // The width the additions' panels have between them, however it is shared.
    // With none of the others showing, a panel takes the width of its widest text.
    int room = 0, need = 0;
    bool others = false;
    for (const auto& [panel, label] : extraPanels_) {
        if (label->isHidden()) continue;
        room += label->width();
        if (label->HasWidestText()) continue;
        need += label->WidthFor(label->FullText());
        others = true;
    }
    int left = others ? std::max(0, room - need) : QWIDGETSIZE_MAX;
    for (const auto& [panel, label] : extraPanels_) {
        if (!label->HasWidestText()) continue;
        const int width = std::min(label->WantedWidth(), left);
        if (label->maximumWidth() != width) label->setMaximumWidth(width);
        if (!label->isHidden()) left -= width;
    }
}

ExtraPanelLabel* GameWindow::ExtraPanelOf(ExtraPanel panel) const {
    for (const auto& [p, label] : extraPanels_)
        if (p == panel) return label;
    return nullptr;
}

void GameWindow::BuildGameCommands() {
    QMenu* gameMenu = menuBar()->findChild<QMenu*>(QStringLiteral("Game"));
    for (const GameCommand& c : game_->GameCommands()) {
        const int id = c.id;
        if (!c.menuName.empty() && gameMenu) {
            if (c.separatorBefore) gameMenu->addSeparator();
            QAction* action = gameMenu->addAction(Q(c.menuCaption));
            action->setObjectName(Q(c.menuName));
            action->setEnabled(game_->GameCommandEnabled(id));
            connect(action, &QAction::triggered, this, [this, id] { RunGameCommand(id); });
            commandActions_.emplace(id, action);
        }
        if (!c.buttonCaption.empty()) {
            auto* button = new QPushButton(Q(c.buttonCaption), view_);
            button->setObjectName(QStringLiteral("Command%1").arg(id));
            button->setGeometry(TwipsToPixels(c.left), TwipsToPixels(c.top) - view_->OriginY(),
                                TwipsToPixels(c.width), TwipsToPixels(c.height));
            button->setEnabled(game_->GameCommandEnabled(id));
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, id] { RunGameCommand(id); });
            commandButtons_.emplace(id, button);
        }
    }
}

void GameWindow::Run(Command command) {
    if (!game_) return;
    start_.RunCommand(command);
    // A checkable item toggles itself; the model decides its state.
    if (game_ && musicAction_) musicAction_->setChecked(game_->MusicChecked());
    if (game_) UpdateChecks();
}

void GameWindow::RunGameCommand(int id) {
    if (game_ && !start_.Advice().Finding() && game_->GameCommandEnabled(id)) game_->RunGameCommand(id);
}

void GameWindow::PanelChanged(int panel) {
    if (panel >= 1 && panel <= static_cast<int>(panels_.size()))
        panels_[static_cast<std::size_t>(panel - 1)]->setText(Q(game_->Panel(panel)));
}

void GameWindow::GameCommandChanged(int id) {
    const bool enabled = game_->GameCommandEnabled(id);
    for (auto [it, end] = commandActions_.equal_range(id); it != end; ++it) it->second->setEnabled(enabled);
    for (auto [it, end] = commandButtons_.equal_range(id); it != end; ++it) it->second->setEnabled(enabled);
}

void GameWindow::MusicCheckChanged() {
    if (musicAction_) musicAction_->setChecked(game_->MusicChecked());
}

void GameWindow::BackgroundChanged() { ApplyBackground(); }

void GameWindow::HistoryChanged() {
    if (!game_) return;
    const bool finding = start_.Advice().Finding();
    if (undoAction_) undoAction_->setEnabled(game_->CanUndo() && !finding);
    if (redoAction_) redoAction_->setEnabled(game_->CanRedo() && !finding);
    if (hintAction_) hintAction_->setEnabled(!start_.deal.GameWon && !finding);
    if (ExtraPanelLabel* panel = ExtraPanelOf(ExtraPanel::Deal))
        panel->SetFullText(Q(DealPanelText(start_.NumberOnTable())));
}

void GameWindow::VerdictChanged() {
    ExtraPanelLabel* panel = ExtraPanelOf(ExtraPanel::Verdict);
    if (!game_ || !panel) return;
    const Adviser& advice = start_.Advice();
    panel->SetFullText(Q(advice.PanelText()));
    panel->setVisible(advice.PanelShown());
}

void GameWindow::HintChanged() {
    if (!game_) return;
    const HintPlaces& hint = start_.Advice().CurrentHint();
    std::vector<QRect> rects;
    const CardTable& table = game_->Table();
    for (const int id : hint.controls) {
        if (id < 0 || id >= table.Count()) continue;
        const PixelRect r = table[id].Pixels();
        rects.emplace_back(r.x, r.y - view_->OriginY(), r.width, r.height);
    }
    for (const int id : hint.commands)
        for (auto [it, end] = commandButtons_.equal_range(id); it != end; ++it) rects.push_back(it->second->geometry());
    view_->SetOutlines(Outline::Hint, rects);
    // Shown for a moment; any click anywhere takes it away at once.
    const bool shown = !rects.empty();
    if (shown) hintTimer_.start();
    else hintTimer_.stop();
    if (shown != watchingClicks_) {
        if (shown)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
        watchingClicks_ = shown;
    }
}

void GameWindow::FindingChanged() {
    if (!game_) return;
    view_->SetTakesClicks(!start_.Advice().Finding());
    HistoryChanged();
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) && qobject_cast<ExtraPanelLabel*>(watched))
        FitExtraPanelsLater();
    if (game_ && (type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress))
        start_.Advice().ClearHint();
    return QMainWindow::eventFilter(watched, event);
}

void GameWindow::ApplyBackground() {
    if (!game_) return;
    if (start_.FadeBackground == 0) {
        view_->SetBackground(FromBgr(game_->WindowBackColor()));
        return;
    }
    // The gradient spans the client area, from under the menu bar to the
    // window's bottom (under the toolbar and status bar too).
    const int clientTop = view_->y() - view_->OriginY();
    view_->SetGradient(start_.BackColor, height() - clientTop);
}

void GameWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ApplyBackground();
}

void GameWindow::closeEvent(QCloseEvent* event) {
    // Only the player's close request (close box, window menu) leaves the
    // program; a close by the program itself just closes the window.
    if (event->spontaneous() && game_ && !start_.Ended()) {
        event->ignore();
        start_.ExitProgram();
        return;
    }
    event->accept();
}

}  // namespace corvalen
