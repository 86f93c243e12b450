/*
 * Carries the game's requests to the desktop through Qt. Dialogs run their own event loop and take
 * CurrentWindow as parent, while sound loading and deal searches run on threads whose results come
 * back through the event loop. Game windows and the help window are held by QPointer, so one
 * deleted elsewhere reads as null here. The Start object must be set before a game window is
 * shown, because each window is built from it.
 */
#include "QtServices.h"

#include <QApplication>
#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <utility>

#include "GameWindow.h"
#include "HelpWindow.h"
#include "MediaBackend.h"
#include "SettingsStore.h"
#include "Start.h"
#include "TableView.h"
#include "WinDialog.h"
#include "ZoomEffect.h"

namespace corvalen {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Puts a window beside the game window where the screen has room, else centred
// over it, so the rules can be read next to the table.
void PlaceBeside(QWidget* window, const QWidget* game) {
    // Without a game window or its screen there is nothing to stand beside, and the window keeps
    // the place it has.
    if (!game) return;
    const QScreen* screen = game->screen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    const QRect g = game->frameGeometry();
    const QSize size = window->size();
    QPoint at(g.right() + 1, g.top());
    // QRect::right() is the last pixel inside, hence the + 1 here and above. On a screen from 0 to
    // 1919, a game at 700 that is 800 wide gives x = 1500; a 600-wide window would end at 2100, so
    // it goes to the left at 100. With the game at 400 and 1200 wide, the left side gives -200,
    // and the window is centred over the game instead.
    if (at.x() + size.width() > avail.right() + 1) at.setX(g.left() - size.width());
    if (at.x() < avail.left()) at = g.center() - QPoint(size.width() / 2, size.height() / 2);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A window wider than the screen therefore starts at the left edge, and one too
    // tall starts at the top.
    at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - size.height())));
    window->move(at);
}

// Installed, the program's files, its media library and its music helper lie in directories
// relative to the binary (set by cmake/Install.cmake); in the build tree they
// stand beside it.
#ifndef CORVALEN_DATA_DIR
#define CORVALEN_DATA_DIR "../share/corvalen"
#endif
#ifndef CORVALEN_MEDIA_DIR
#define CORVALEN_MEDIA_DIR "../lib/corvalen"
#endif

// With the binary in /usr/bin, "../lib/corvalen" becomes /usr/lib/corvalen. If that is not a
// directory, the binary's own directory is returned, without a check of what it holds.
QString InstalledOrBeside(const char* relative) {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(bin + QLatin1Char('/') + QString::fromUtf8(relative));
    return QFileInfo(installed).isDir() ? installed : bin;
}

}  // namespace

// The soundfont function keeps a reference to the store, so the store must outlive this object.
QtServices::QtServices(SettingsStore& store)
    : store_(store),
      music_(InstalledOrBeside(CORVALEN_MEDIA_DIR) + QStringLiteral("/corvalen-music"),
             [&store] { return store.Read(store::kDefaults, store::kSoundFont, ""); }) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) pictures_.SetDevicePixelRatio(screen->devicePixelRatio());
}

QtServices::~QtServices() {
    // The loader thread uses mediaLibrary_ and posts to this object, so it must have ended before
    // either goes. A MediaLoaded call still queued is dropped by Qt along with the object.
    if (mediaLoader_.joinable()) mediaLoader_.join();
    media_.reset();  // before its library goes
    // The help and game windows are deleted here and not left to a parent. The game windows were
    // built with pictures_, a member that is destroyed only after this body.
    delete help_.data();
    for (const auto& w : windows_) {
        if (w) {
            w->Detach();
            delete w.data();
        }
    }
}

GameWindow* QtServices::CurrentWindow() const {
    // Searches from the newest window back and passes over those already deleted or without a
    // game.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (*it && (*it)->GetGame()) return it->data();
    return nullptr;
}

std::string QtServices::ProgramDirectory() {
    // The directory is looked up once, at the first call, and kept until the program ends.
    static const std::string directory = InstalledOrBeside(CORVALEN_DATA_DIR).toStdString();
    return directory;
}

int QtServices::ScreenWidthPixels() {
    // In the screen's own pixels: at 200 % a 1280-pixel screen is 640 wide to Qt.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Rounded because a fractional scale need not give a whole number: 853 wide at 150 % is
    // 1279.5, which becomes 1280. Without a screen the width is 0.
    return screen ? qRound(screen->geometry().width() * screen->devicePixelRatio()) : 0;
}

void QtServices::MessageBox(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text), QMessageBox::Ok, CurrentWindow());
    // A text that names an address or a path can be copied from the box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

bool QtServices::AskYesNo(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No, CurrentWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // Any way of closing the box other than Yes counts as no, while Enter takes the default, Yes.
    return box.exec() == QMessageBox::Yes;
}

void QtServices::ShowWinDialog(const std::string& caption) {
    GameWindow* window = CurrentWindow();
    // The last move is seen to its end first.
    if (window) window->Table()->SettleMoves();
    WinDialog dialog(Q(caption), window);
    // The zoom plays where the dialog will stand, then the dialog covers it.
    ZoomRectangles(dialog, ZoomEffect::CentredFrameRect(dialog, window), 2000);
    dialog.exec();
}

void QtServices::ShowDialog(Dialog dialog) {
    // Until SetStart has been called a request for a dialog does nothing.
    if (!start_) return;
    QWidget* parent = CurrentWindow();
    switch (dialog) {
        case Dialog::Stats:
            ShowStatsDialog(*start_, parent);
            break;
        case Dialog::SelectGame:
            ShowSelectGameDialog(*start_, *this, parent);
            break;
        case Dialog::Background:
            ShowBackgroundDialog(*start_, parent);
            break;
        case Dialog::DeckBack:
            ShowDeckBackDialog(*start_, pictures_, parent);
            break;
        case Dialog::About:
            ShowAboutDialog(parent);
            break;
        case Dialog::MusicCredits:
            ShowMusicCreditsDialog(parent);
            break;
        case Dialog::Number:
            ShowDealNumberDialog(*start_, parent);
            break;
    }
}

std::optional<std::string> QtServices::ChooseMusicFile(const std::string& title, const std::string& folder,
                                                       const std::string& filter) {
    // "Songs (*.mid)|*.mid": the description already names its pattern.
    const QString spec = Q(filter);
    // Splits at the first bar. "Songs|*.mid" becomes "Songs (*.mid)", the form in which Qt looks
    // for the pattern; a text without a bar is passed on whole.
    const qsizetype bar = spec.indexOf(QLatin1Char('|'));
    const QString description = bar < 0 ? spec : spec.left(bar);
    const QString pattern = bar < 0 ? QString() : spec.mid(bar + 1);
    const QString nameFilter =
        pattern.isEmpty() || description.contains(pattern) ? description : description + " (" + pattern + ")";
    QFileDialog dialog(CurrentWindow(), Q(title), Q(folder), nameFilter);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QFileInfo chosen(dialog.selectedFiles().front());
    // A name that is no longer there, or that is not a file, is answered like Cancel.
    if (!chosen.exists() || !chosen.isFile()) return std::nullopt;
    return chosen.absoluteFilePath().toStdString();
}

MediaBackend* QtServices::Media() {
    // Past the first call this is null while loading and after a failure, so a library that could
    // not be opened is not tried again.
    if (mediaState_ != MediaState::NotLoaded) return media_.get();
    // Set before the thread starts, so that another call before MediaLoaded cannot start a second
    // loader.
    mediaState_ = MediaState::Loading;
    mediaLibrary_.setFileName(InstalledOrBeside(CORVALEN_MEDIA_DIR) + QStringLiteral("/corvalen_media"));
    mediaLoader_ = std::thread([this] {
        const bool loaded = mediaLibrary_.load();
        // Queued to the GUI thread, so that the state, the backend and the waiting sound are
        // touched there alone.
        QMetaObject::invokeMethod(this, [this, loaded] { MediaLoaded(loaded); }, Qt::QueuedConnection);
    });
    return nullptr;
}

void QtServices::MediaLoaded(bool loaded) {
    // Posting this call was the thread's last act, so the join hardly waits.
    mediaLoader_.join();
    const auto create =
        loaded ? reinterpret_cast<CorvalenCreateMedia>(mediaLibrary_.resolve("corvalen_create_media")) : nullptr;
    // A library that did not load, a missing entry point and a null backend all end in
    // Unavailable.
    if (create) media_.reset(create());
    mediaState_ = media_ ? MediaState::Loaded : MediaState::Unavailable;
    // Emptied in either case: without a backend the waiting sound is dropped.
    const std::string sound = std::exchange(waitingSound_, {});
    if (media_ && !sound.empty()) media_->PlaySound(sound);
}

void QtServices::PlaySound(const std::string& fileName) {
    const std::string path = ProgramDirectory() + "/" + fileName;
    // The first sound finds no backend, but Media has just set Loading, so its path waits. There
    // is one place to wait: a second sound before the library is open replaces the first.
    if (MediaBackend* media = Media())
        media->PlaySound(path);
    else if (mediaState_ == MediaState::Loading)
        waitingSound_ = path;
}

std::string QtServices::MusicCommand(const std::string& command) { return music_.Command(command); }

void QtServices::Help(HelpCommand command, int topic) {
    if (command == HelpCommand::Quit) {
        if (help_) help_->close();
        return;
    }
    // Placed only when newly made, so a help window the player has moved stays where it is for the
    // next topic.
    if (!help_) {
        help_ = new HelpWindow(QString::fromStdString(ProgramDirectory()) + QStringLiteral("/help"));
        PlaceBeside(help_, CurrentWindow());
    }
    if (command == HelpCommand::Contents)
        help_->ShowContents();
    else
        help_->ShowTopic(topic);
}

HelpWindow* QtServices::GetHelpWindow() const { return help_.data(); }

// The Rules button of the Select Game dialog comes through here with its list row plus one, so row
// 0 asks for topic 1.
void QtServices::OpenTopic(int topic) { Help(HelpCommand::Context, topic); }

bool QtServices::OpenUrl(const std::string& url) {
    // Only a web address goes to the desktop's browser, never a file or a program.
    if (!IsWebAddress(url)) return false;
    // Strict parsing refuses a malformed address instead of mending it, and the scheme is checked
    // again on the parsed result.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
    return QDesktopServices::openUrl(address);
}

void QtServices::RunInBackground(std::function<void(const std::atomic<bool>& cancel)> work,
                                 std::function<void()> then) {
    worker_.Run(std::move(work), std::move(then));
}

void QtServices::CancelBackground() { worker_.Cancel(); }

void QtServices::ShowGameWindow(Game& game) {
    // Draw the dealt cards on workers while the window is being built.
    std::vector<Picture> shown;
    const CardTable& table = game.Table();
    for (int id = 0; id < table.Count(); ++id)
        if (table.Visible(id)) shown.push_back(table[id].picture);
    pictures_.Prefetch(shown);
    auto* window = new GameWindow(*start_, game, pictures_);
    windows_.emplace_back(window);
    window->show();
}

void QtServices::CloseGameWindow(Game& game) {
    for (auto& w : windows_) {
        if (w && w->GetGame() == &game) {
            // Detached before closing, so the window lets go of the game first. deleteLater keeps
            // the window alive until control is back in the event loop, so this may be called from
            // one of its own handlers.
            w->Detach();
            w->close();
            w->deleteLater();
        }
    }
    std::erase_if(windows_, [](const QPointer<GameWindow>& w) { return !w || !w->GetGame(); });
}

// Closes the windows without deleting them, which is left to the destructor. The exit takes effect
// once control returns to the event loop.
void QtServices::EndProgram() {
    for (auto& w : windows_) {
        if (w) {
            w->Detach();
            w->close();
        }
    }
    QCoreApplication::exit(0);
}

}  // namespace corvalen
