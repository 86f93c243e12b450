// Where the per-user settings file lives.
#pragma once

#include <string>

namespace corvalen {

// Corvalen/Corvalen.ini in the user's configuration directory, as Qt finds it
// ($XDG_CONFIG_HOME, else ~/.config on Linux), in the file system's encoding.
std::string UserSettingsPath();

// The kept deal's file, beside the settings file: Corvalen/KeptDeal.txt.
std::string KeptDealPath();

}  // namespace corvalen
