// A recording platform and a Start around it, for tests that drive games and
// the shell without a screen.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "cards/Cards.h"
#include "shell/Game.h"
#include "shell/Services.h"
#include "shell/SettingsStore.h"
#include "shell/Start.h"

namespace corvalen::testing {

class RecordingServices : public Services {
public:
    MemoryStore store;
    int screenWidth = 1024;
    std::deque<bool> answers;  // answers to AskYesNo, Yes when empty
    std::vector<std::string> calls;
    int winDialogs = 0;
    std::vector<std::string> sounds;
    std::vector<std::string> musicCommands;
    std::vector<std::string> messages;
    Game* shown = nullptr;
    bool ended = false;

    SettingsStore& Store() override { return store; }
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
    }
    void ShowDialog(Dialog d) override { calls.push_back("Dialog:" + std::to_string(static_cast<int>(d))); }
    void PlaySound(const std::string& file) override {
        sounds.push_back(file);
        calls.push_back("PlaySound:" + file);
    }
    std::string MusicCommand(const std::string& command) override {
        musicCommands.push_back(command);
        calls.push_back("Music:" + command);
        return {};
    }
    void Help(HelpCommand c, int topic) override {
        calls.push_back("Help:" + std::to_string(static_cast<int>(c)) + ":" + std::to_string(topic));
    }
    void OpenUrl(const std::string& url) override { calls.push_back("OpenUrl:" + url); }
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

// A deal order of n cards that begins with the given cards, the others
// following in ascending order.
inline std::vector<int> CompleteOrder(std::vector<int> prefix, int n = 52) {
    std::vector<bool> used(static_cast<std::size_t>(n) + 1, false);
    for (int c : prefix) used[static_cast<std::size_t>(c)] = true;
    for (int c = 1; c <= n; ++c)
        if (!used[static_cast<std::size_t>(c)]) prefix.push_back(c);
    return prefix;
}

// Card number from rank (1..13) and suit (0 clubs, 1 diamonds, 2 hearts, 3 spades).
constexpr int Card(int rank, int suit) { return suit * 13 + rank; }

struct Harness {
    RecordingServices services;
    SeededRandom random{12345};
    Start start{services, random};

    // Opens the window of a catalogue index, as start-up or a switch does.
    template <typename G = Game>
    G& Open(int index) {
        start.GameIndex = static_cast<std::int16_t>(index);
        start.OpenGameWindow();
        return *static_cast<G*>(start.CurrentGame());
    }
    // Lays out a known deal as the program replays one: writes the deal
    // order (DealtDeck(1), DealtDeck(2), ...), then Redeal.
    void Lay(const std::vector<int>& order) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            start.DealtDeck[i + 1] = static_cast<CardNumber>(order[i]);
            start.ShuffleDeck[i + 1] = static_cast<CardNumber>(order[i]);
        }
        start.RunCommand(Command::GameRedeal);
    }
    Game& game() { return *start.CurrentGame(); }
    // A player's click on a control: press and release over its visible part.
    void Click(int control) { game().Click(control); }
};

}  // namespace corvalen::testing
