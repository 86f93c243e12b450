/*
 * Holds the frame state that game windows share and runs the opening and dealing steps around a
 * derived game's own rules. Load fills the first panel and the command list, then calls DealCards,
 * which the derived game implements and where DealProtocol is there to prepare the deck. Setters
 * store the new value before they tell the view, and they work with no view attached.
 */
#include "shell/Game.h"

#include <algorithm>

#include "shell/Start.h"

namespace corvalen {

Game::Game(Start& s, int panelCount) : start(s) {
    panels_.resize(static_cast<std::size_t>(panelCount));
    // The designed texts, shown until the window writes its own.
    if (panelCount >= 1) panels_[0] = "Game";
    if (panelCount >= 2) panels_[1] = "Score";
}

void Game::Load() {
    SetPanel(1, start.GameNames[static_cast<std::size_t>(start.GameIndex)]);
    if (start.MusicOn) SetMusicChecked(true);
    start.SkipStatsUpdate = true;
    start.StatsSection = start.GameNames[static_cast<std::size_t>(start.GameIndex)];
    start.LoadStatistics();
    if (start.FadeBackground == 0) SetWindowBackColor(start.BackColor);
    // Commands start enabled before OnLoad runs, so a game's set-up can still turn some of them
    // off.
    for (const GameCommand& c : GameCommands()) commandEnabled_.emplace_back(c.id, true);
    OnLoad();
    start.NewShuffle = true;
    DealCards();
}

void Game::Redeal() {
    start.NewShuffle = false;
    DealCards();
}

void Game::DealProtocol(Packs packs) {
    // Runs before GameWon is cleared, while the flag still belongs to the deal that is ending.
    start.UpdateStats();
    start.deal.GameWon = false;
    if (start.NewShuffle) {
        // An override of AcceptsShuffle must accept some order the shuffle can produce, or this
        // loop does not end.
        do {
            if (packs == Packs::Two)
                start.ShuffleDeck104();
            else
                start.ShuffleDeck52();
        } while (!AcceptsShuffle(start.deal));
    }
}

void Game::SetPanel(int n, std::string text) {
    // Panels count from 1; an n of 0 wraps to a huge index, which at() rejects with
    // std::out_of_range.
    std::string& panel = panels_.at(static_cast<std::size_t>(n - 1));
    if (panel == text) return;
    panel = std::move(text);
    if (view_) view_->PanelChanged(n);
}

std::vector<std::string> Game::PanelTexts(int n) const {
    if (n == 1) return {start.GameNames[static_cast<std::size_t>(start.GameIndex)]};
    return GamePanelTexts(n);
}

bool Game::GameCommandEnabled(int id) const {
    const auto it = std::find_if(commandEnabled_.begin(), commandEnabled_.end(),
                                 [id](const auto& e) { return e.first == id; });
    return it != commandEnabled_.end() && it->second;
}

void Game::SetGameCommandEnabled(int id, bool enabled) {
    const auto it = std::find_if(commandEnabled_.begin(), commandEnabled_.end(),
                                 [id](const auto& e) { return e.first == id; });
    // An id not listed yet is added and reported to the view; an unchanged state returns without a
    // report.
    if (it == commandEnabled_.end()) {
        commandEnabled_.emplace_back(id, enabled);
    } else if (it->second != enabled) {
        it->second = enabled;
    } else {
        return;
    }
    if (view_) view_->GameCommandChanged(id);
}

void Game::NotifyHistoryChanged() {
    if (view_) view_->HistoryChanged();
}

void Game::ShowPlace(int id, bool shown, Picture p) {
    if (shown) table_.SetPicture(id, p);
    table_.SetBorder(id, false);
    table_.SetVisible(id, shown);
}

void Game::ShowDeck(int id, bool shown) {
    // Set here too, because ShowPlace leaves the picture of a hidden place alone.
    table_.SetPicture(id, iDeck(start.DeckBackIndex));
    ShowPlace(id, shown, iDeck(start.DeckBackIndex));
}

std::string Game::ControlName(int id) const {
    if (id >= 0 && id < table_.Count() && !table_[id].name.empty()) return table_[id].name;
    return "control " + std::to_string(id);
}

void Game::SetMusicChecked(bool checked) {
    if (musicChecked_ == checked) return;
    musicChecked_ = checked;
    if (view_) view_->MusicCheckChanged();
}

void Game::SetWindowBackColor(std::int32_t color) {
    windowBackColor_ = color;
    if (view_) view_->BackgroundChanged();
}

}  // namespace corvalen
