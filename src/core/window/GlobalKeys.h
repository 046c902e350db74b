#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys that give a capture from any program: one per command, written
// as "Ctrl+Alt+2" in the settings file; an empty value switches a key off.
namespace kestrum::globalkeys {

// Commands 0 to 8 capture into the 1st to 9th category; command 9 opens the
// drop list for a choice (the order of SettingKeys::globalKeys).
constexpr int kCaptureCommands = 9;
constexpr int kChooseCommand = 9;
constexpr int kCommands = 10;

enum Modifier : unsigned { Shift = 1, Control = 2, Alt = 4, Meta = 8 };

struct Chord {
    unsigned modifiers = 0;
    std::string key; // as the settings file names it: "2", "A", "F5", "Space"
    bool operator==(const Chord&) const = default;
};

// Why a command has a key to take, or has none.
enum class Verdict {
    Usable,
    Off,           // switched off: the setting is empty
    NeedsModifier, // a key without Ctrl, Alt or Meta would be lost to typing everywhere
    UnknownKey,    // not a key this program can ask the desktop for
    SameAsEarlier, // an earlier command has the same key
};

struct Plan {
    Verdict verdict = Verdict::Off;
    Chord chord; // Usable only
};

// What each command's setting text (one per command, in command order)
// gives; an earlier command keeps a key that a later one repeats.
std::vector<Plan> plan(const std::vector<std::string>& settingTexts);

// The X11 key symbol of a usable chord's key; nothing for a key not known.
std::optional<std::uint32_t> keySymbol(std::string_view key);

// A usable chord as the desktop portal's shortcuts write a trigger:
// "CTRL+ALT+2", "SHIFT+LOGO+Page_Down" (the key by its xkbcommon name).
std::string portalTrigger(const Chord& chord);

} // namespace kestrum::globalkeys
