/*
 * Holds the fixed tables that lead from the game window's menus, keys and toolbar to Command
 * values. A menu item carries its command itself, while shortcuts are looked up from the command
 * and toolbar buttons from their key text. The three meet only in the enum, so one command can be
 * reached in several ways: GameDeal has a menu item, F2 and the "deal" button. Nothing here runs a
 * command.
 */
#include "Commands.h"

namespace corvalen {

const std::vector<MenuSpec>& CommonMenus() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. Within each menu the letters marked with '&' differ: Redo uses o, as Deal has D and
    // Redeal has R. A new item needs a letter still free in its menu.
    static const std::vector<MenuSpec> menus{
        {"&File",
         {
             {"mnuFileSelect", "&Select Game", Command::FileSelect},
             {"mnuFile1", "-", std::nullopt},
             {"mnuFileExit", "E&xit", Command::FileExit},
         }},
        {"&Game",
         {
             {"mnuGameDeal", "&Deal", Command::GameDeal},
             {"mnuGameRedeal", "&Redeal", Command::GameRedeal},
             {"mnuGameNumber", "Deal &Number...", Command::GameDealNumber},
             {"mnuGameUndo", "&Undo", Command::GameUndo},
             {"mnuGameRedo", "Red&o", Command::GameRedo},
             {"mnuGameHint", "&Hint", Command::GameHint},
             {"mnuGame1", "-", std::nullopt},
             {"mnuGameStats", "&Stats", Command::GameStats},
         }},
        {"&Options",
         {
             {"mnuOptionsBack", "&Background", Command::OptionsBack},
             {"mnuOptionsDeck", "&Deck Back", Command::OptionsDeck},
             {"mnuOptions1", "-", std::nullopt},
             {"mnuOptionsMusic", "&Music On/Off", Command::OptionsMusic},
             {"mnuOptionsSelect", "&Select Music", Command::OptionsSelect},
             {"mnuOptions2", "-", std::nullopt},
             {"mnuOptionsDrag", "Dra&g Cards", Command::OptionsDrag},
             {"mnuOptionsAnimations", "&Animations", Command::OptionsAnimations},
             {"mnuOptionsFullScreen", "&Full Screen", Command::OptionsFullScreen},
             {"mnuOptions3", "-", std::nullopt},
             {"mnuOptionsShowWinnable", "Show &Whether Winnable", Command::OptionsShowWinnable},
             {"mnuOptionsWinnableOnly", "Deal Winnable Deals &Only", Command::OptionsWinnableOnly},
             {"mnuOptionsKeep", "&Keep Deal on Exit", Command::OptionsKeepDeal},
         }},
        {"&Help",
         {
             {"mnuHelpContents", "&Contents", Command::HelpContents},
             {"mnuHelpRules", "&Game Rules", Command::HelpRules},
             {"mnuHelp3", "-", std::nullopt},
             {"mnuHelpAbout", "&About Corvalen", Command::HelpAbout},
             {"mnuHelpMusic", "About the &Music", Command::HelpMusic},
             {"mnuHelp1", "-", std::nullopt},
             {"mnuHelpWeb", "&Tamberlyn on the web", Command::HelpWeb},
         }},
    };
    return menus;
}

std::vector<std::string_view> ShortcutsOf(Command command) {
    // A command without a case has no key and gets an empty list, so a new enumerator compiles
    // here without a word. Order counts where there are two keys: Redo's menu item shows
    // Ctrl+Shift+Z, and Ctrl+Y works unseen.
    switch (command) {
        case Command::FileExit: return {"Ctrl+Q"};
        case Command::GameDeal: return {"F2"};
        case Command::GameRedeal: return {"Ctrl+R"};
        case Command::GameUndo: return {"Ctrl+Z"};
        case Command::GameRedo: return {"Ctrl+Shift+Z", "Ctrl+Y"};
        case Command::GameHint: return {"H"};
        case Command::OptionsFullScreen: return {"F11"};
        case Command::HelpRules: return {"F1"};
        default: return {};
    }
}

// The keys must match those in kToolbarButtons letter for letter; a button added there without a
// line here yields no command.
std::optional<Command> ToolbarCommand(std::string_view key) {
    if (key == "select") return Command::FileSelect;
    if (key == "deal") return Command::GameDeal;
    if (key == "stats") return Command::GameStats;
    if (key == "music") return Command::OptionsMusic;
    if (key == "help") return Command::HelpRules;
    return std::nullopt;
}

}  // namespace corvalen
