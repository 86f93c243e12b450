/*
 * Carries out the shell's requests with Qt: it opens and closes game windows and shows modal
 * message boxes over the newest one. The windows are held through QPointer, which turns null when
 * Qt deletes a window, so the loops here test each entry before using it. A window is detached
 * from its game before it is closed or deleted.
 */
#include "shell/qt/QtServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "shell/Start.h"
#include "shell/qt/GameWindow.h"
#include "shell/qt/WinDialog.h"

namespace corvalen {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QtServices::QtServices(SettingsStore& store) : store_(store) {
    // With no primary screen the pictures keep the ratio they were built with.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) pictures_.SetDevicePixelRatio(screen->devicePixelRatio());
}

QtServices::~QtServices() {
    for (const auto& w : windows_) {
        if (w) {
            w->Detach();
            delete w.data();
        }
    }
}

// Searches from the newest window back and skips those without a game; a null result leaves a
// dialog without a parent.
GameWindow* QtServices::CurrentWindow() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (*it && (*it)->GetGame()) return it->data();
    return nullptr;
}

std::string QtServices::ProgramDirectory() { return QCoreApplication::applicationDirPath().toStdString(); }

int QtServices::ScreenWidthPixels() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

void QtServices::MessageBox(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text), QMessageBox::Ok, CurrentWindow());
    box.exec();
}

bool QtServices::AskYesNo(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No, CurrentWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // Yes is the default button, and a result other than Yes counts as no.
    return box.exec() == QMessageBox::Yes;
}

void QtServices::ShowWinDialog(const std::string& caption) {
    WinDialog dialog(Q(caption), CurrentWindow());
    dialog.exec();
}

void QtServices::ShowDialog(Dialog) {}

void QtServices::PlaySound(const std::string&) {}

std::string QtServices::MusicCommand(const std::string&) { return {}; }

void QtServices::Help(HelpCommand, int) {}

void QtServices::OpenUrl(const std::string&) {}

void QtServices::ShowGameWindow(Game& game) {
    // start_ is dereferenced here, so it must be set before the first window is shown.
    auto* window = new GameWindow(*start_, game, pictures_);
    windows_.emplace_back(window);
    window->show();
    Q_EMIT WindowShown(window);
}

void QtServices::CloseGameWindow(Game& game) {
    for (auto& w : windows_) {
        if (w && w->GetGame() == &game) {
            w->Detach();
            w->close();
            // Deletion waits for the event loop, so a game can be closed from inside one of its
            // window's own event handlers.
            w->deleteLater();
        }
    }
    // Erasing waits until the loop is over, because removing entries inside it would invalidate
    // its iterators.
    std::erase_if(windows_, [](const QPointer<GameWindow>& w) { return !w || !w->GetGame(); });
}

void QtServices::EndProgram() {
    for (auto& w : windows_) {
        if (w) {
            w->Detach();
            w->close();
        }
    }
    // This only asks the event loop to stop; control still returns to the caller.
    QCoreApplication::exit(0);
}

}  // namespace corvalen
