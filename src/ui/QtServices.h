// The platform services on Qt: message boxes, dialogs, the game windows, the
// settings store, the win sound, the music (in a helper process), help and the
// web page.
#pragma once

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CardPictures.h"
#include "Dialogs.h"
#include "HelpWindow.h"
#include "MusicProcess.h"
#include "SearchWorker.h"
#include "Services.h"

namespace corvalen {

class GameWindow;
class HelpWindow;
class MediaBackend;
class Start;

class QtServices final : public QObject, public Services, public HelpOpener {
    Q_OBJECT
public:
    explicit QtServices(SettingsStore& store);
    ~QtServices() override;

    void SetStart(Start* start) { start_ = start; }
    // The window of the game on the table, or null.
    GameWindow* CurrentWindow() const;

    SettingsStore& Store() override { return store_; }
    DealKeeper* Keeper() override { return keeper_; }
    // Where the deal is kept; none until set.
    void SetKeeper(DealKeeper* keeper) { keeper_ = keeper; }
    std::string ProgramDirectory() override;
    int ScreenWidthPixels() override;
    void MessageBox(const std::string& title, const std::string& text) override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowWinDialog(const std::string& caption) override;
    void ShowDialog(Dialog dialog) override;
    std::optional<std::string> ChooseMusicFile(const std::string& title, const std::string& folder,
                                               const std::string& filter) override;
    void PlaySound(const std::string& fileName) override;
    std::string MusicCommand(const std::string& command) override;
    void Help(HelpCommand command, int topic) override;
    bool OpenUrl(const std::string& url) override;
    void RunInBackground(std::function<void(const std::atomic<bool>& cancel)> work,
                         std::function<void()> then) override;
    void CancelBackground() override;
    void ShowGameWindow(Game& game) override;
    void CloseGameWindow(Game& game) override;
    void EndProgram() override;
    void OpenTopic(int topic) override;

    // The help window, or null before help was first asked for.
    HelpWindow* GetHelpWindow() const;
    // The worker thread of the deal searches.
    SearchWorker& Worker() { return worker_; }

private:
    // The sound library: the first call starts opening it on a worker thread
    // (it and its dependencies take longer than a click may wait). Null until
    // it is open, and for good when it cannot be.
    MediaBackend* Media();
    // On the GUI thread once the worker is done: makes the backend and plays
    // the sound that came meanwhile.
    void MediaLoaded(bool loaded);

    SettingsStore& store_;
    DealKeeper* keeper_ = nullptr;
    Start* start_ = nullptr;
    CardPictures pictures_;
    std::vector<QPointer<GameWindow>> windows_;
    QPointer<HelpWindow> help_;
    enum class MediaState { NotLoaded, Loading, Loaded, Unavailable };
    MediaState mediaState_ = MediaState::NotLoaded;
    QLibrary mediaLibrary_;
    std::thread mediaLoader_;
    std::unique_ptr<MediaBackend> media_;
    std::string waitingSound_;
    // The music, played by helper processes.
    MusicProcess music_;
    SearchWorker worker_;
};

}  // namespace corvalen
