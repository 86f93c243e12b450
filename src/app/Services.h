// Everything Start and the games need from the platform, behind one interface.
// The application supplies the Qt implementation; tests supply a recording one.
#pragma once

#include <atomic>
#include <functional>
#include <cstdio>
#include <optional>
#include <string>

namespace corvalen {

class DealKeeper;
class Game;
class SettingsStore;

enum class HelpCommand { Contents, Context, Quit };

// The modal dialogs; each returns its results through the globals of Start.
enum class Dialog { Stats, SelectGame, Background, DeckBack, About, MusicCredits, Number };

class Services {
public:
    virtual ~Services() = default;

    virtual SettingsStore& Store() = 0;
    // Where the deal on the table is kept for the next start; null where
    // nothing can be kept.
    virtual DealKeeper* Keeper() { return nullptr; }
    // One line about a problem the player should know of, on standard error.
    virtual void Warn(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }
    // Folder holding the program's own files (help, sound, music), no trailing separator.
    virtual std::string ProgramDirectory() = 0;
    virtual int ScreenWidthPixels() = 0;

    // Modal message box with an OK button.
    virtual void MessageBox(const std::string& title, const std::string& text) = 0;
    // Modal message box with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
    // The win dialog, modal; returns when the player closes it.
    virtual void ShowWinDialog(const std::string& caption) = 0;
    virtual void ShowDialog(Dialog dialog) = 0;

    // The file-open dialog for a song: a file that exists, or nothing when the
    // player cancels. filter is "Description (*.ext)|*.ext".
    virtual std::optional<std::string> ChooseMusicFile(const std::string& title, const std::string& folder,
                                                       const std::string& filter) = 0;

    // Starts a sound file playing in the background and returns at once.
    virtual void PlaySound(const std::string& fileName) = 0;
    // A music command string; returns the reply (empty on error).
    virtual std::string MusicCommand(const std::string& command) = 0;
    virtual void Help(HelpCommand command, int topic) = 0;
    // Hands a web address to the desktop's browser; false when that fails at
    // once (no handler, an address it refuses).
    virtual bool OpenUrl(const std::string& url) = 0;

    // Work for the one worker thread, which runs at low priority on one core:
    // `work` runs there and polls its flag, set once the work is no longer
    // wanted; then `then` runs on the program's own thread. Giving work
    // cancels the work running and drops any waiting, whose `then` never runs.
    // What the work reads must be its own (a copy of the position).
    virtual void RunInBackground(std::function<void(const std::atomic<bool>& cancel)> work,
                                 std::function<void()> then) = 0;
    // Cancels the work running or waiting; its `then` never runs.
    virtual void CancelBackground() = 0;

    // Shows the window of a game that has just loaded.
    virtual void ShowGameWindow(Game& game) = 0;
    // Closes a game's window without the player's close request; the game is
    // destroyed right after.
    virtual void CloseGameWindow(Game& game) = 0;
    // Ends the program: every window closes and no further events run.
    virtual void EndProgram() = 0;
};

}  // namespace corvalen
