// The shared module of the program: the globals every game window uses, the
// start-up, the statistics rule, the win announcement, switching and exit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Cards.h"
#include "Catalogue.h"
#include "Commands.h"
#include "DealContext.h"
#include "Services.h"

namespace corvalen {

class Game;

// Where the player put the game window. Until the player moves it, every
// game opens at its own size in the centre of the screen; until the player
// resizes it, at its own size.
struct WindowPlacement {
    bool moved = false;  // x, y chosen
    bool sized = false;  // width, height chosen too
    int x = 0, y = 0;            // the frame's top-left corner, screen pixels
    int width = 0, height = 0;   // inside the frame
    bool maximised = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};
// The stored forms: "x,y" or "x,y,width,height" (blanks allowed around the
// numbers), and "1" or "0". Anything else, a size below 1 or a number beyond
// 100000 either way, gives the default placement.
WindowPlacement ReadWindowPlacement(std::string_view geometry, std::string_view maximised);
std::string WindowGeometryText(const WindowPlacement& placement);

// The deal's globals (deal, ShuffleDeck, DeckBackIndex) are its DealContext's.
class Start final : public DealContext {
public:
    Start(Services& services, RandomSource& random);
    ~Start() override;
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    // --- Globals -----------------------------------------------------------
    // The number of games and their display names, from the catalogue.
    static constexpr std::int16_t GameCount = static_cast<std::int16_t>(kCatalogueNames.size());
    std::array<std::string, GameCount> GameNames;
    std::int16_t GameIndex = 0;
    std::int16_t PreviousGameIndex = 0;
    bool SelectionMade = false;

    // NewShuffle and SkipStatsUpdate: the DealKind given to the game's DealCards.
    std::string StatsSection;
    std::int32_t TotalGames = 0, TotalWins = 0, TotalPoints = 0;
    std::int16_t HighScore = 0;
    // Set by OK in the Stats dialog after Zero Stats: the next save of the
    // statistics writes them as they are, whatever another copy saved.
    bool StatsZeroed = false;

    bool MusicOn = false;
    std::string SongPath;
    std::int32_t BackColor = 8404992;
    std::int16_t FadeBackground = 1;

    // Display options: a card can be dragged onto its partner;
    // moves are seen (cards slide and fade); the window fills the screen (for
    // this run only); where the player put the window.
    bool DragCards = true;
    bool Animations = true;
    bool FullScreen = false;
    WindowPlacement Placement;

    // --- Procedures ----------------------------------------------------------
    // Start-up, steps 1 to 7. False when the program ends without a window.
    bool Main();
    void UpdateStats() { UpdateStats(false); }
    void UpdateStats(bool skipStatsUpdate) override;
    void SwitchGame();
    void ExitProgram();
    void PlayWinSound();
    void AnnounceWin() override;
    void ShuffleDeck52() override { Shuffle(52); }
    void ShuffleDeck104() override { Shuffle(104); }

    // Opens (loads and shows) the window of catalogue index GameIndex: the
    // common part of its Load event, which deals the first deal.
    void OpenGameWindow();
    // A frame command chosen in the window of the current game.
    void RunCommand(Command command);
    // The 500 ms timer of the game window: restarts a song that has ended.
    void TimerTick();
    // Options > Music On/Off and Options > Select Music.
    void MusicOnOff();
    void SelectMusic();

    // The settings store: each reads with its key's default or writes.
    void LoadStatistics();
    void SaveStatistics();
    void LoadDeck();
    void SaveDeck();
    void LoadGame();
    void SaveGame();
    void LoadBackground();
    void SaveBackground();
    void LoadSong();
    void SaveSong();
    // DragCards, Animations and Placement.
    void LoadDisplayOptions();
    void SaveDragCards();
    void SaveAnimations();
    // Saves Placement when it differs from the one stored.
    void SavePlacement();

    Game* CurrentGame() const { return game_.get(); }
    bool Ended() const { return ended_; }
    Services& Platform() { return services_; }

private:
    Services& services_;
    RandomSource& random_;
    std::unique_ptr<Game> game_;
    bool ended_ = false;

    void Shuffle(int cards);

    // The statistics as this copy last read them from the store or saved them
    // (the store holds a save that waits until it is made).
    struct StoredStatistics {
        std::int32_t games = 0, wins = 0, points = 0;
        std::int16_t highScore = 0;
    };
    StoredStatistics statsStored_;
    WindowPlacement placementStored_;
};

inline constexpr std::string_view kAppTitle = "Corvalen";
inline constexpr std::string_view kMusicAlias = "aftermath";
inline constexpr std::string_view kUpdateStatsQuestion = "Do you want to update your stats for this game?";
// Followed by the address, when the web item cannot open it.
inline constexpr std::string_view kWebPageNotOpened = "The web page could not be opened. Its address is:\n\n";
inline constexpr std::string_view kScreenMessage =
    "This program needs a screen resolution of a minimum of 800x600. Please exit the program, "
    "change your resolution and then run again.";

}  // namespace corvalen
