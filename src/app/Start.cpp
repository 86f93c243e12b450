/*
 * Holds the program's state between games and carries out its commands: which game is open, its
 * statistics, the music and the stored options. Main loads the settings and opens the first game;
 * after that RunCommand takes the player's commands and TimerTick keeps the music going. Dialogs
 * leave their results in Start's members, which the code after the call reads. Statistics belong
 * to one game at a time, so a deal must be counted before OpenGameWindow loads the next game's
 * figures. Settings go through the store, which ExitProgram flushes last.
 */
#include "Start.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "Catalogue.h"
#include "Game.h"
#include "MusicCommand.h"
#include "SettingsStore.h"

namespace corvalen {

namespace {

// LoadDeck and LoadBackground fall back on these when the stored number is out of range.
constexpr int kDeckBackDefault = 13;
constexpr std::int32_t kBackColorDefault = 8404992;
constexpr std::int32_t kLargestColor = 0xFFFFFF;
constexpr int kFarthest = 100000;  // pixels a stored window coordinate or size may reach

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "1" or "0"; anything else gives def.
bool ReadFlag(std::string_view text, bool def) {
    text = Trimmed(text);
    if (text == "1") return true;
    if (text == "0") return false;
    return def;
}

// Whole numbers separated by commas, each within kFarthest; empty when the
// text is anything else.
std::vector<int> ReadNumbers(std::string_view text) {
    std::vector<int> out;
    for (;;) {
        const std::size_t comma = text.find(',');
        // With no comma left, find gives npos and substr takes the whole rest. " 10, 20" gives 10
        // and 20, while "10,20," ends in an empty part, which makes the whole text invalid, not
        // just that part.
        const std::string_view part = Trimmed(text.substr(0, comma));
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value > kFarthest ||
            value < -kFarthest)
            return {};
        out.push_back(value);
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

// Two numbers place the window and four also size it. Three numbers, or a width or height that is
// not positive, leave both flags off: "10,20,0,300" does not even move the window. The maximised
// flag is read independently of that.
WindowPlacement ReadWindowPlacement(std::string_view geometry, std::string_view maximised) {
    WindowPlacement p;
    const std::vector<int> n = ReadNumbers(geometry);
    if (n.size() == 2 || (n.size() == 4 && n[2] > 0 && n[3] > 0)) {
        p.moved = true;
        p.x = n[0];
        p.y = n[1];
        if (n.size() == 4) {
            p.sized = true;
            p.width = n[2];
            p.height = n[3];
        }
    }
    p.maximised = ReadFlag(maximised, false);
    return p;
}

// The counterpart of ReadWindowPlacement: an unmoved window gives an empty text, which reads back
// as unmoved. A size is written only together with a position, since two numbers alone mean a
// position.
std::string WindowGeometryText(const WindowPlacement& p) {
    if (!p.moved) return "";
    const int numbers[] = {p.x, p.y, p.width, p.height};
    std::string text;
    for (int i = 0; i < (p.sized ? 4 : 2); ++i) {
        if (i > 0) text.push_back(',');
        text.append(std::to_string(numbers[i]));
    }
    return text;
}

Start::Start(Services& services, RandomSource& random) : services_(services), random_(random) {
    for (std::size_t i = 0; i < GameNames.size(); ++i) GameNames[i] = std::string(kCatalogueNames[i]);
}

// The window is closed while its game still exists; game_ is destroyed only after this body.
Start::~Start() {
    if (game_) services_.CloseGameWindow(*game_);
}

// Returns false when the program has ended and there is nothing to run. The loads come before
// OpenGameWindow because it uses GameIndex, BackColor and FadeBackground.
bool Start::Main() {
    random_.Reseed();
    // GameCount and GameNames come from the catalogue; the names were filled at construction.
    MusicOn = false;
    LoadSong();
    LoadDeck();
    // On this path no game has been made, so RunCommand does nothing if it is called afterwards.
    if (services_.ScreenWidthPixels() == 640) {
        services_.MessageBox(std::string(kAppTitle), std::string(kScreenMessage));
        ended_ = true;
        return false;
    }
    LoadBackground();
    LoadDisplayOptions();
    LoadGame();
    OpenGameWindow();
    return !ended_;
}

// Replaces the open game, or opens the first one. The old game stays alive in `previous` until the
// new window is shown; then its window is closed, and the game itself is destroyed when this
// function returns.
void Start::OpenGameWindow() {
    std::unique_ptr<Game> previous = std::move(game_);
    game_ = MakeGame(GameIndex, *this);
    Game& game = *game_;
    const std::string& name = GameNames[static_cast<std::size_t>(GameIndex)];
    game.SetGameName(name);
    // MusicOnOff flips this check mark rather than setting it, so a new game must start in step
    // with MusicOn.
    if (MusicOn) game.SetMusicChecked(true);
    // LoadStatistics reads from this section and overwrites the totals in memory, so the section
    // has to be named first.
    StatsSection = name;
    LoadStatistics();
    if (FadeBackground == 0) game.SetWindowBackColor(BackColor);
    game.DealCards(DealKind::First);  // SkipStatsUpdate and NewShuffle true
    services_.ShowGameWindow(game);
    if (previous) services_.CloseGameWindow(*previous);
}

void Start::Shuffle(int cards) {
    DeckArrays decks{ShuffleDeck, deal.DealtDeck};
    // The qualifier is needed: inside the class a plain Shuffle would find this member, not the
    // free function. Both arrays are handed over together and stored back afterwards.
    corvalen::Shuffle(decks, cards, random_);
    ShuffleDeck = decks.ShuffleDeck;
    deal.DealtDeck = decks.DealtDeck;
}

// Counts the deal on the table, unless told to skip that, and saves in either case. It reads
// deal.Score and deal.GameWon, so it must run before another deal replaces them.
void Start::UpdateStats(bool skipStatsUpdate) {
    if (!skipStatsUpdate) {
        TotalGames = AddSaturated(TotalGames, 1);
        TotalPoints = AddSaturated(TotalPoints, deal.Score);
        if (deal.GameWon) TotalWins = AddSaturated(TotalWins, 1);
        if (deal.Score > HighScore) HighScore = deal.Score;
    }
    SaveStatistics();
}

// Choosing the game already open changes nothing and asks nothing. The question comes before
// OpenGameWindow, while the deal, the totals and StatsSection still belong to the game being left.
void Start::SwitchGame() {
    if (PreviousGameIndex == GameIndex) return;
    if (services_.AskYesNo(std::string(kAppTitle), std::string(kUpdateStatsQuestion))) UpdateStats();
    OpenGameWindow();
}

// Everything to be stored is saved before Flush, because the store may hold saves back. ended_ is
// set before EndProgram, so a command that still arrives is ignored.
void Start::ExitProgram() {
    services_.MusicCommand("close aftermath");
    services_.Help(HelpCommand::Quit, 0);
    if (services_.AskYesNo(std::string(kAppTitle), std::string(kUpdateStatsQuestion))) UpdateStats();
    SaveGame();
    SavePlacement();
    services_.Store().Flush();
    ended_ = true;
    services_.EndProgram();
}

void Start::PlayWinSound() { services_.PlaySound("SPACE.WAV"); }

// The win sound is left out while music is on. GameWon is set only once the player has closed the
// dialog; UpdateStats later turns it into a win.
void Start::AnnounceWin() {
    if (!MusicOn) PlayWinSound();
    services_.ShowWinDialog(GameNames[static_cast<std::size_t>(GameIndex)]);
    deal.GameWon = true;
}

void Start::RunCommand(Command command) {
    if (!game_ || ended_) return;
    Game& game = *game_;
    switch (command) {
        case Command::FileSelect:
            services_.ShowDialog(Dialog::SelectGame);
            // SwitchGame may destroy the game that `game` refers to, so this case must not use
            // `game` after it.
            if (SelectionMade) SwitchGame();
            break;
        case Command::FileExit:
            ExitProgram();
            break;
        case Command::GameDeal:
            game.DealCards(DealKind::New);
            break;
        case Command::GameRedeal:
            game.DealCards(DealKind::Redeal);
            break;
        case Command::GameUndo:
            game.Undo();
            break;
        case Command::GameRedo:
            game.Redo();
            break;
        case Command::GameStats:
            services_.ShowDialog(Dialog::Stats);
            break;
        case Command::OptionsBack:
            services_.ShowDialog(Dialog::Background);
            game.SetWindowBackColor(BackColor);
            break;
        case Command::OptionsDeck:
            services_.ShowDialog(Dialog::DeckBack);
            game.DeckBackChanged();
            break;
        case Command::OptionsMusic:
            MusicOnOff();
            break;
        case Command::OptionsSelect:
            SelectMusic();
            break;
        case Command::OptionsDrag:
            // Saved at once, as are the animations below, so neither depends on ExitProgram being
            // reached.
            DragCards = !DragCards;
            SaveDragCards();
            break;
        case Command::OptionsAnimations:
            Animations = !Animations;
            SaveAnimations();
            break;
        case Command::OptionsFullScreen:
            FullScreen = !FullScreen;  // the window follows it
            break;
        case Command::HelpContents:
            services_.Help(HelpCommand::Contents, 0);
            break;
        case Command::HelpRules:
            // Rules topics count from 1 and games from 0: game 0 opens topic 1.
            services_.Help(HelpCommand::Context, GameIndex + 1);
            break;
        case Command::HelpAbout:
            services_.ShowDialog(Dialog::About);
            break;
        case Command::HelpMusic:
            services_.ShowDialog(Dialog::MusicCredits);
            break;
        case Command::HelpWeb: {
            const std::string url = services_.Store().Read(store::kDefaults, store::kWeb, store::kDefaultWeb);
            // Only a web address goes to the browser; when it cannot be opened
            // the player gets the address to open or copy by hand.
            if (!IsWebAddress(url) || !services_.OpenUrl(url))
                services_.MessageBox(std::string(kAppTitle), std::string(kWebPageNotOpened) + url);
            break;
        }
    }
}

// Makes the song repeat: each call asks the player for its state and starts the song again from
// the beginning once it has stopped.
void Start::TimerTick() {
    if (!MusicOn) return;
    // The reply as a buffer of blanks; its first seven characters tell the mode.
    std::string mode = services_.MusicCommand("STATUS aftermath MODE");
    // The padding makes the reply at least seven characters long before the cut, so "stopped" with
    // anything after it still matches once in capitals. An empty reply becomes seven blanks and
    // matches nothing.
    mode.resize(16, ' ');
    mode.resize(7);
    for (char& c : mode)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (mode == "STOPPED") services_.MusicCommand("PLAY aftermath FROM 0");
}

// Flips the music and the game's check mark together; the two stay in step only while both change
// here.
void Start::MusicOnOff() {
    MusicOn = !MusicOn;
    if (game_) game_->SetMusicChecked(!game_->MusicChecked());
    const std::string song = ShortPath(SongPath);
    if (MusicOn) {
        // Closing first frees the alias, in case an earlier song is still open under it.
        services_.MusicCommand("close aftermath");
        // The path goes in quotes; one that cannot be quoted opens nothing.
        const std::string open = QuotedOpenCommand(song, kMusicAlias);
        if (!open.empty()) services_.MusicCommand(open);
        services_.MusicCommand("play aftermath");
    } else {
        services_.MusicCommand("stop aftermath");
        services_.MusicCommand("close aftermath");
    }
}

void Start::SelectMusic() {
    const std::optional<std::string> chosen =
        services_.ChooseMusicFile("Select Music", services_.ProgramDirectory() + "/Music/", "Songs (*.mid)|*.mid");
    if (!chosen) return;
    SongPath = *chosen;
    SaveSong();
    // Off and on again: the first call closes the old song, the second opens the new SongPath, and
    // the check mark ends where it was. With music off, the choice is just stored until the music
    // is next turned on.
    if (MusicOn) {
        MusicOnOff();
        MusicOnOff();
    }
}

// --- The settings store ------------------------------------------------------

void Start::LoadStatistics() {
    SettingsStore& s = services_.Store();
    TotalGames = ReadInt32(s.Read(StatsSection, store::kTotalGames, store::kDefaultStatistic));
    TotalWins = ReadInt32(s.Read(StatsSection, store::kTotalWins, store::kDefaultStatistic));
    TotalPoints = ReadInt32(s.Read(StatsSection, store::kTotalPoints, store::kDefaultStatistic));
    HighScore = ReadInt16(s.Read(StatsSection, store::kHighScore, store::kDefaultStatistic));
    // The baseline for SaveStatistics: what this copy has added is the difference between the
    // totals and this record.
    statsStored_ = {TotalGames, TotalWins, TotalPoints, HighScore};
    StatsZeroed = false;
}

void Start::SaveStatistics() {
    // Another copy of the program may have saved this game's statistics since
    // this one last read or saved them. Its games, wins and points are kept and
    // this copy's own since then added. The high score is the larger of the
    // stored one and the deal just counted: this copy's earlier ones are in the
    // stored one already, unless the other copy zeroed them since.
    // After Zero Stats here, this copy's values are written as they are.
    // The store may make the save later (another copy holding the file), so
    // the merge works on copies: it is done against the file as it is then,
    // after this copy's earlier saves that wait with it.
    const StoredStatistics before = statsStored_;
    // These values are taken now because the update may run after the reload at the end has
    // replaced the members and cleared StatsZeroed. The lambda therefore captures them by value
    // and not through `this`.
    const StoredStatistics mine{TotalGames, TotalWins, TotalPoints, HighScore};
    const bool asTheyAre = StatsZeroed;
    const bool counted = TotalGames != before.games;  // by the UpdateStats that saves
    const std::int16_t score = deal.Score;
    services_.Store().Update(StatsSection, [before, mine, asTheyAre, counted, score](const StoredSection& stored) {
        StoredStatistics now = mine;
        if (!asTheyAre) {
            auto read = [&](std::string_view key) { return stored.Read(key, store::kDefaultStatistic); };
            // Adds this copy's own change to what the file holds now. If 10 games were read, this
            // copy counted one to make 11 and the file meanwhile says 13, the result is 13 + 11 -
            // 10 = 14.
            auto merged = [](std::int32_t then, std::int32_t was, std::int32_t own) {
                return ToInt32(static_cast<double>(then) + own - was);  // exact in a double, then saturated
            };
            now.games = merged(ReadInt32(read(store::kTotalGames)), before.games, mine.games);
            now.wins = merged(ReadInt32(read(store::kTotalWins)), before.wins, mine.wins);
            now.points = merged(ReadInt32(read(store::kTotalPoints)), before.points, mine.points);
            const std::int16_t high = ReadInt16(read(store::kHighScore));
            // If the stored high score is still the one read before, `now` keeps this copy's,
            // which UpdateStats may have raised. If it has changed to 60 and the deal just counted
            // scored 50, it stays 60.
            if (high != before.highScore) now.highScore = counted ? std::max(high, score) : high;
        }
        return StoreValues{{store::kTotalGames, NumberText(now.games)},
                           {store::kTotalWins, NumberText(now.wins)},
                           {store::kTotalPoints, NumberText(now.points)},
                           {store::kHighScore, NumberText(now.highScore)}};
    });
    // This copy's figures from now on: the combined ones, as saved or as waiting.
    LoadStatistics();
}

void Start::LoadDeck() {
    // Valid deck backs are 0 to 17; anything else becomes the default, so DeckBackIndex is in
    // range after loading.
    DeckBackIndex = ReadInt16(services_.Store().Read(store::kDefaults, store::kDeck, store::kDefaultDeck));
    if (DeckBackIndex < 0 || DeckBackIndex > 17) DeckBackIndex = kDeckBackDefault;
}

void Start::SaveDeck() { services_.Store().Write(store::kDefaults, store::kDeck, NumberText(DeckBackIndex)); }

void Start::LoadGame() {
    GameIndex = ReadInt16(services_.Store().Read(store::kDefaults, store::kGame, store::kDefaultGame));
    // An index that names no game opens the default game rather than nothing.
    if (GameIndex < 0 || GameIndex >= GameCount) GameIndex = 0;
}

void Start::SaveGame() { services_.Store().Write(store::kDefaults, store::kGame, NumberText(GameIndex)); }

void Start::LoadBackground() {
    SettingsStore& s = services_.Store();
    BackColor = ReadInt32(s.Read(store::kDefaults, store::kBackColor, store::kDefaultBackColor));
    // A negative colour or one above three full channels is replaced whole, not clamped. Below,
    // any fade value other than 0 counts as 1.
    if (BackColor < 0 || BackColor > kLargestColor) BackColor = kBackColorDefault;
    FadeBackground = ReadInt16(s.Read(store::kDefaults, store::kFade, store::kDefaultFade));
    if (FadeBackground != 0) FadeBackground = 1;
}

void Start::SaveBackground() {
    // Both values go in one Save, as they are set together.
    services_.Store().Save(store::kDefaults, {{store::kBackColor, NumberText(BackColor)},
                                              {store::kFade, NumberText(FadeBackground)}});
}

void Start::LoadSong() {
    SongPath = services_.Store().Read(store::kDefaults, store::kSong, store::kDefaultSong);
    // An empty setting means the song file in the program's own folder. The full path is built
    // only in memory here, not written back.
    if (SongPath.empty()) SongPath = services_.ProgramDirectory() + "/" + std::string(store::kDefaultSongFile);
}

void Start::SaveSong() { services_.Store().Write(store::kDefaults, store::kSong, SongPath); }

void Start::LoadDisplayOptions() {
    SettingsStore& s = services_.Store();
    // Both options fall back to on when the stored text is neither "1" nor "0".
    DragCards = ReadFlag(s.Read(store::kDefaults, store::kDragCards, store::kDefaultDragCards), true);
    Animations = ReadFlag(s.Read(store::kDefaults, store::kAnimations, store::kDefaultAnimations), true);
    Placement = ReadWindowPlacement(s.Read(store::kDefaults, store::kWindowGeometry, store::kDefaultWindowGeometry),
                                    s.Read(store::kDefaults, store::kWindowMaximised, store::kDefaultWindowMaximised));
    // Remembered so that SavePlacement can tell whether the window has changed since.
    placementStored_ = Placement;
}

void Start::SaveDragCards() {
    services_.Store().Write(store::kDefaults, store::kDragCards, DragCards ? "1" : "0");
}

void Start::SaveAnimations() {
    services_.Store().Write(store::kDefaults, store::kAnimations, Animations ? "1" : "0");
}

// Writes nothing while the placement equals the one last loaded or saved, so an untouched window
// leaves the stored entry as it was.
void Start::SavePlacement() {
    if (Placement == placementStored_) return;
    services_.Store().Save(store::kDefaults, {{store::kWindowGeometry, WindowGeometryText(Placement)},
                                              {store::kWindowMaximised, Placement.maximised ? "1" : "0"}});
    placementStored_ = Placement;
}

}  // namespace corvalen
