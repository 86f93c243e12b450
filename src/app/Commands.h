// The commands of the common game-window frame: its menus and toolbar.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace corvalen {

enum class Command {
    FileSelect,
    FileExit,
    GameDeal,
    GameRedeal,
    GameDealNumber,
    GameUndo,
    GameRedo,
    GameHint,
    GameStats,
    OptionsBack,
    OptionsDeck,
    OptionsMusic,
    OptionsSelect,
    OptionsDrag,
    OptionsAnimations,
    OptionsFullScreen,
    OptionsShowWinnable,
    OptionsWinnableOnly,
    OptionsKeepDeal,
    HelpContents,
    HelpRules,
    HelpAbout,
    HelpMusic,
    HelpWeb,
};

// One menu item; a separator has caption "-" and no command.
struct MenuItemSpec {
    std::string_view name;     // mnuGameDeal
    std::string_view caption;  // "&Deal", access key marked with '&'
    std::optional<Command> command;
    bool IsSeparator() const { return caption == "-"; }
};

struct MenuSpec {
    std::string_view caption;  // "&Game"
    std::vector<MenuItemSpec> items;
};

// File, Game, Options and Help with every item of the common frame. A game's
// own items go after the last item of the Game menu.
const std::vector<MenuSpec>& CommonMenus();

struct ToolbarButtonSpec {
    std::string_view key;      // dispatch key, compared exactly
    std::string_view tooltip;
};

inline constexpr std::array<ToolbarButtonSpec, 5> kToolbarButtons{{
    {"select", "Select Game"},
    {"deal", "Deal"},
    {"stats", "Stats"},
    {"music", "Music"},
    {"help", "Help"},
}};

// The keys that run a command from anywhere in the game window, in Qt's
// portable text form ("Ctrl+Z"); the first is the one its menu item shows.
std::vector<std::string_view> ShortcutsOf(Command command);

// The command a toolbar key runs; none for an unknown key (case matters).
std::optional<Command> ToolbarCommand(std::string_view key);

}  // namespace corvalen
