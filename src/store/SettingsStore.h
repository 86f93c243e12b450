// The per-user settings store: (section, key) -> string with a default on read,
// saves of several keys of a section at once, the number conversions used on
// its values, and every section, key and default.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvalen {

// The values of one section as they are stored at the moment of a save.
class StoredSection {
public:
    virtual std::string Read(std::string_view key, std::string_view def) const = 0;

protected:
    ~StoredSection() = default;
};

struct StoreValue {
    std::string_view key;  // valid until the store has taken the values
    std::string value;
};
using StoreValues = std::vector<StoreValue>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or def when the key or section does not exist. Never writes.
    virtual std::string Read(std::string_view section, std::string_view key, std::string_view def) = 0;
    // One save: keys of one section, written together (creating the section
    // and keys as needed). `values` is called with the section as stored at
    // that moment (another copy of the program may have written it since this
    // one read it) and gives the keys to write. A store may keep it and call it
    // again when the save is really written, against what is stored then, on
    // the thread that calls Update, Flush or the store's own retry: it must
    // own what it uses and depend on nothing but `stored`.
    virtual void Update(std::string_view section,
                        const std::function<StoreValues(const StoredSection& stored)>& values) = 0;
    // Makes the saves that are still waiting (for another copy to let go of
    // the file), waiting a short while if need be: at the end of the program.
    virtual void Flush() {}

    // A save of values that do not depend on what is stored.
    void Save(std::string_view section, const StoreValues& values) {
        std::vector<std::pair<std::string, std::string>> owned;
        for (const StoreValue& v : values) owned.emplace_back(v.key, v.value);
        Update(section, [owned = std::move(owned)](const StoredSection&) {
            StoreValues out;
            for (const auto& [key, value] : owned) out.push_back({key, value});
            return out;
        });
    }
    void Write(std::string_view section, std::string_view key, std::string_view value) {
        Save(section, {{key, std::string(value)}});
    }
};

// A store in memory, for tests and for runs without a settings file.
class MemoryStore final : public SettingsStore {
public:
    std::string Read(std::string_view section, std::string_view key, std::string_view def) override;
    void Update(std::string_view section,
                const std::function<StoreValues(const StoredSection& stored)>& values) override;
    bool Has(std::string_view section, std::string_view key) const;
    std::size_t Size() const { return values_.size(); }
    // Each save so far: its section and keys, "Golf: Total Games, Total Wins".
    const std::vector<std::string>& Saves() const { return saves_; }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
    std::vector<std::string> saves_;
};

namespace store {

inline constexpr std::string_view kApplication = "Corvalen";

inline constexpr std::string_view kDefaults = "Defaults";
inline constexpr std::string_view kSong = "Song";
inline constexpr std::string_view kDeck = "Deck";
inline constexpr std::string_view kBackColor = "BackColor";
inline constexpr std::string_view kFade = "Fade";
inline constexpr std::string_view kGame = "Game";

inline constexpr std::string_view kDefaultSong = "";
inline constexpr std::string_view kDefaultDeck = "13";
inline constexpr std::string_view kDefaultBackColor = "8404992";
inline constexpr std::string_view kDefaultFade = "1";
inline constexpr std::string_view kDefaultGame = "0";

// Display options: cards can be dragged ("1" or "0"), moves are
// seen ("1" or "0"), and where the player put the game window: "x,y" (its
// frame's top-left corner, screen pixels) or "x,y,width,height" (and its
// size inside the frame), and whether it was maximised ("1" or "0"). Any
// other value reads as the default.
inline constexpr std::string_view kDragCards = "DragCards";
inline constexpr std::string_view kAnimations = "Animations";
inline constexpr std::string_view kWindowGeometry = "WindowGeometry";
inline constexpr std::string_view kWindowMaximised = "WindowMaximised";
inline constexpr std::string_view kDefaultDragCards = "1";
inline constexpr std::string_view kDefaultAnimations = "1";
inline constexpr std::string_view kDefaultWindowGeometry = "";
inline constexpr std::string_view kDefaultWindowMaximised = "0";

// A General MIDI soundfont for the music, tried before the standard places.
inline constexpr std::string_view kSoundFont = "SoundFont";

// The maker's web page, opened by the Help menu.
inline constexpr std::string_view kWeb = "Web";
inline constexpr std::string_view kDefaultWeb = "https://www.tamberlyn.com/";

// Keys of each game's own section, named by its display name.
inline constexpr std::string_view kTotalGames = "Total Games";
inline constexpr std::string_view kTotalWins = "Total Wins";
inline constexpr std::string_view kTotalPoints = "Total Points";
inline constexpr std::string_view kHighScore = "High Score";
inline constexpr std::string_view kDefaultStatistic = "0";

// The song played when none was chosen, below the program directory.
inline constexpr std::string_view kDefaultSongFile = "Music/aftermath.mid";

}  // namespace store

// The leading number of a text as a floating-point value: leading blanks are
// skipped, reading stops at the first character that cannot continue the
// number, and a text without a number reads as 0.
double LeadingNumber(std::string_view text);

// Rounds to the nearest whole number, a half to the even neighbour, and
// saturates to the range of the width (a hand-edited value cannot overflow).
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);
inline std::int16_t ReadInt16(std::string_view text) { return ToInt16(LeadingNumber(text)); }
inline std::int32_t ReadInt32(std::string_view text) { return ToInt32(LeadingNumber(text)); }

// Plain decimal digits, a minus sign when negative, no leading blank.
inline std::string NumberText(long long v) { return std::to_string(v); }

// True for an http or https address with a host: the only kind the web item opens.
bool IsWebAddress(std::string_view url);

// Saturating additions for the statistics counters.
std::int32_t AddSaturated(std::int32_t a, std::int32_t b);

}  // namespace corvalen
