#include "GameWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <QApplication>

#include <algorithm>
#include <cstdlib>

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

// A button paints itself the moment it is pressed and again as it is
// released, each a frame of its own sent to the screen at once, before it
// runs its command. Held here, those paints go with the next frame: on the
// release, the one that shows what the button did (a new deal).
class PaintWithTheNextFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
            auto* button = static_cast<QWidget*>(object);
            if (button->updatesEnabled()) {
                button->setUpdatesEnabled(false);
                QMetaObject::invokeMethod(button, [button] { button->setUpdatesEnabled(true); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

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
    BuildDisplayItems();
    view_->RaiseOverlay();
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
    // The keyboard plays on the table; Tab goes on from it to the toolbar.
    QWidget* before = view_;
    for (QAction* action : toolbar_->actions()) {
        QWidget* button = toolbar_->widgetForAction(action);
        if (!button) continue;
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(before, button);
        before = button;
    }
    view_->setFocus(Qt::OtherFocusReason);
    TellStatus();

    Place();
    placementSave_.setSingleShot(true);
    placementSave_.setInterval(500);
    connect(&placementSave_, &QTimer::timeout, this, [this] {
        if (game_) start_.SavePlacement();
    });
    fullScreenSettle_.setSingleShot(true);
    fullScreenSettle_.setInterval(400);
    connect(&fullScreenSettle_, &QTimer::timeout, this, [this] { FullScreenSettled(); });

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
                undoAction_ = action;
            } else if (command == Command::GameRedo) {
                redoAction_ = action;
            } else if (command == Command::GameHint) {
                hintAction_ = action;
            } else if (command == Command::OptionsShowWinnable) {
                action->setCheckable(true);
                showWinnableAction_ = action;
            } else if (command == Command::OptionsWinnableOnly) {
                action->setCheckable(true);
                winnableOnlyAction_ = action;
            }
            QList<QKeySequence> keys;
            for (const std::string_view key : ShortcutsOf(command)) keys.append(QKeySequence(Q(key)));
            action->setShortcuts(keys);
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
    auto* paintLater = new PaintWithTheNextFrame(toolbar_);
    for (const ToolbarButtonSpec& b : kToolbarButtons) {
        QAction* action = toolbar_->addAction(pictures.Icon(Q(b.key)), Q(b.tooltip));
        action->setObjectName(Q(b.key));
        action->setToolTip(Q(b.tooltip));
        const QString key = Q(b.key);
        connect(action, &QAction::triggered, this, [this, key] {
            if (const auto command = ToolbarCommand(key.toStdString())) Run(*command);
        });
        if (QWidget* button = toolbar_->widgetForAction(action)) button->installEventFilter(paintLater);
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
    // The panels lie in a row of their own that asks for no width: in a
    // window narrower than they are, the rightmost ones are cut off rather
    // than the window kept wide. The status bar spaces its items 6 pixels apart.
    auto* row = new QWidget(bar);
    row->setObjectName(QStringLiteral("Panels"));
    row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (int n = 1; n <= game_->PanelCount(); ++n) {
        auto* label = new QLabel(Q(game_->Panel(n)), row);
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
        layout->addWidget(label);
        panels_.push_back(label);
    }
    // The additions' panels share the width the game's panels leave.
    for (const ExtraPanel panel : kExtraPanels) {
        auto* label = new ExtraPanelLabel(row);
        label->setObjectName(Q(ExtraPanelName(panel)));
        const std::string_view widest = ExtraPanelWidest(panel);
        if (!widest.empty()) label->SetWidestText(Q(widest));
        layout->addWidget(label, 1);
        // The panels share the width again when a text that must show whole
        // changes, and when the width left does.
        if (widest.empty()) {
            label->installEventFilter(this);
            connect(label, &ExtraPanelLabel::FullTextChanged, this, &GameWindow::FitExtraPanelsLater);
        }
        // Their texts are heard as the game's panels' are.
        connect(label, &ExtraPanelLabel::FullTextChanged, this, [this] {
            if (game_) TellStatus();
        });
        extraPanels_.emplace_back(panel, label);
    }
    layout->addStretch(0);
    bar->addWidget(row, 1);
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
            view_->PlaceWidget(button, c.left, c.top, c.width, c.height);
            button->setEnabled(game_->GameCommandEnabled(id));
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, id] { RunGameCommand(id); });
            commandButtons_.emplace(id, button);
        }
    }
}

void GameWindow::Run(Command command) {
    if (!game_) return;
    if (displayActions_.count(command)) {
        RunDisplayCommand(command);
        return;
    }
    // Undo and Redo are moves to be seen; a deal shows at once.
    const bool move = command == Command::GameUndo || command == Command::GameRedo;
    if (move) view_->BeginMove();
    start_.RunCommand(command);
    if (move && game_) view_->EndMove();
    // A checkable item toggles itself; the model decides its state.
    if (game_ && musicAction_) musicAction_->setChecked(game_->MusicChecked());
    if (game_) UpdateChecks();
}

void GameWindow::RunGameCommand(int id) {
    if (!game_ || start_.Advice().Finding() || !game_->GameCommandEnabled(id)) return;
    view_->BeginMove();
    game_->RunGameCommand(id);
    if (game_) view_->EndMove();
}

// --- Drag, animations, full screen ---------------------------------------------

void GameWindow::BuildDisplayItems() {
    for (const Command command : {Command::OptionsDrag, Command::OptionsAnimations, Command::OptionsFullScreen}) {
        for (QAction* a : menuBar()->findChildren<QAction*>()) {
            if (a->objectName() != QLatin1String(command == Command::OptionsDrag         ? "mnuOptionsDrag"
                                                  : command == Command::OptionsAnimations ? "mnuOptionsAnimations"
                                                                                          : "mnuOptionsFullScreen"))
                continue;
            a->setCheckable(true);
            displayActions_[command] = a;
        }
    }
    // Esc: puts a dragged card back, else drops a pick, else leaves full screen.
    auto* escape = new QAction(this);
    escape->setObjectName(QStringLiteral("escape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, [this] { Escape(); });
    addAction(escape);
    view_->SetDragCards(start_.DragCards);
    view_->SetAnimations(start_.Animations);
    displayActions_[Command::OptionsDrag]->setChecked(start_.DragCards);
    displayActions_[Command::OptionsAnimations]->setChecked(start_.Animations);
    displayActions_[Command::OptionsFullScreen]->setChecked(start_.FullScreen);
}

void GameWindow::RunDisplayCommand(Command command) {
    start_.RunCommand(command);
    if (!game_) return;
    view_->SetDragCards(start_.DragCards);
    view_->SetAnimations(start_.Animations);
    if (command == Command::OptionsFullScreen) SetFullScreen(start_.FullScreen);
    displayActions_[Command::OptionsDrag]->setChecked(start_.DragCards);
    displayActions_[Command::OptionsAnimations]->setChecked(start_.Animations);
    displayActions_[Command::OptionsFullScreen]->setChecked(start_.FullScreen);
}

void GameWindow::SetFullScreen(bool on) {
    fullScreenSettle_.start();
    start_.FullScreen = on;
    displayActions_[Command::OptionsFullScreen]->setChecked(on);
    if (on == isFullScreen()) return;
    if (on) {
        showFullScreen();
        return;
    }
    if (start_.Placement.maximised) {
        showMaximized();
        return;
    }
    showNormal();
    // Back where it stood, also for a window that opened full screen.
    placing_ = true;
    resize(normal_.size());
    move(normal_.topLeft());
    placing_ = false;
}

void GameWindow::Escape() {
    if (!game_) return;
    if (view_->Dragging()) {
        view_->CancelDrag();
    } else if (game_->HasPick()) {
        game_->DropPick();
    } else if (isFullScreen()) {
        SetFullScreen(false);
    }
}

// --- Where the window stands ---------------------------------------------------

namespace {

// A saved place the player can still reach: enough of it on one screen to
// take hold of; that screen, or null.
QScreen* ScreenHolding(const QRect& window) {
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect on = window & screen->availableGeometry();
        if (on.width() >= std::min(window.width(), 100) && on.height() >= std::min(window.height(), 50)) return screen;
    }
    return nullptr;
}

// The rectangle moved (and shrunk where it must be) to lie within the area.
QRect Within(QRect r, const QRect& area) {
    r.setSize(r.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

}  // namespace

void GameWindow::Place() {
    placing_ = true;
    const QSize client = ClientSize();
    QSize size(client.width(), client.height() + menuBar()->sizeHint().height());
    const WindowPlacement& chosen = start_.Placement;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    bool centred = true;
    QPoint at;
    if (chosen.moved) {
        const QSize wanted = chosen.sized ? QSize(chosen.width, chosen.height) : size;
        if (QScreen* holding = ScreenHolding(QRect(QPoint(chosen.x, chosen.y), wanted))) {
            screen = holding;
            size = wanted;
            at = QPoint(chosen.x, chosen.y);
            centred = false;
        }
    }
    if (screen) {
        // The largest size that fits, the table scaled down.
        const QRect avail = screen->availableGeometry();
        size = size.boundedTo(avail.size()).expandedTo(minimumSizeHint());
        resize(size);
        if (centred)
            move(avail.center() - rect().center());
        else
            move(Within(QRect(at, size), avail).topLeft());
    } else {
        resize(size);
    }
    placedAt_ = pos();
    placedSize_ = this->size();
    normal_ = QRect(placedAt_, placedSize_);
    Qt::WindowStates state = Qt::WindowNoState;
    if (chosen.maximised) state |= Qt::WindowMaximized;
    if (start_.FullScreen) state |= Qt::WindowFullScreen;
    setWindowState(state);
    placing_ = false;
}

void GameWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
}

void GameWindow::KeepOnScreen() {
    if (windowState() != Qt::WindowNoState || !screen()) return;
    const QRect avail = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    if (avail.contains(frame)) return;
    // The frame's own size is known now: the window inside it shrinks to fit.
    const QSize border = frame.size() - size();
    placing_ = true;
    const QRect inside = Within(frame, avail);
    resize((inside.size() - border).expandedTo(minimumSizeHint()));
    move(inside.topLeft());
    placedAt_ = pos();
    placedSize_ = size();
    normal_ = QRect(placedAt_, placedSize_);
    placing_ = false;
}

void GameWindow::NotePlacement() {
    if (placing_ || !isVisible() || !game_ || windowState() != Qt::WindowNoState || start_.FullScreen ||
        fullScreenSettle_.isActive())
        return;
    normal_ = QRect(pos(), size());
    WindowPlacement& p = start_.Placement;
    // The window manager may put the frame a little off where it was asked
    // to; that is no move of the player's.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(), 0, 0);
    const QPoint shift = pos() - placedAt_;
    const bool moved = std::abs(shift.x()) > frame.left() || std::abs(shift.y()) > frame.top();
    const bool sized = size() != placedSize_;
    if (!moved && !sized && !p.moved) return;
    if (moved || sized || p.moved) {
        p.moved = true;
        p.x = pos().x();
        p.y = pos().y();
    }
    if (sized || p.sized) {
        p.sized = true;
        p.width = width();
        p.height = height();
    }
    placementSave_.start();
}

void GameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    NotePlacement();
}

void GameWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || placing_ || !game_ || fullScreenSettle_.isActive()) return;
    if (start_.FullScreen && !isFullScreen()) {
        // Out of full screen for a moment, or for good: told when it settles.
        fullScreenSettle_.start();
        return;
    }
    if (!isFullScreen() && !isMinimized()) {
        start_.Placement.maximised = isMaximized();
        placementSave_.start();
    }
    if (start_.FullScreen != isFullScreen()) {
        start_.FullScreen = isFullScreen();
        displayActions_[Command::OptionsFullScreen]->setChecked(start_.FullScreen);
    }
}

void GameWindow::FullScreenSettled() {
    if (!game_) return;
    if (start_.FullScreen != isFullScreen()) {
        start_.FullScreen = isFullScreen();
        displayActions_[Command::OptionsFullScreen]->setChecked(start_.FullScreen);
    }
    if (!isFullScreen() && !isMinimized() && start_.Placement.maximised != isMaximized()) {
        start_.Placement.maximised = isMaximized();
        placementSave_.start();
    }
}

void GameWindow::PanelChanged(int panel) {
    if (panel >= 1 && panel <= static_cast<int>(panels_.size()))
        panels_[static_cast<std::size_t>(panel - 1)]->setText(Q(game_->Panel(panel)));
    TellStatus();
}

void GameWindow::TellStatus() {
    QStringList texts;
    for (const QLabel* label : panels_)
        if (!label->text().isEmpty()) texts.append(label->text());
    for (const auto& [panel, label] : extraPanels_)
        if (!label->isHidden() && !label->FullText().isEmpty()) texts.append(label->FullText());
    view_->SetStatusText(texts.join(QStringLiteral(". ")));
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
    if (panel->isVisibleTo(panel->parentWidget()) == advice.PanelShown()) return;
    panel->setVisible(advice.PanelShown());
    TellStatus();
}

void GameWindow::HintChanged() {
    if (!game_) return;
    const HintPlaces& hint = start_.Advice().CurrentHint();
    std::vector<QRect> rects;
    const CardTable& table = game_->Table();
    for (const int id : hint.controls) {
        if (id < 0 || id >= table.Count()) continue;
        const PixelRect r = table[id].Pixels(view_->Transform());
        rects.emplace_back(r.x, r.y, r.width, r.height);
    }
    for (const int id : hint.commands)
        for (auto [it, end] = commandButtons_.equal_range(id); it != end; ++it) rects.push_back(it->second->geometry());
    view_->SetOutlines(TableMark::Hint, rects);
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
    NotePlacement();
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
