/*
 * Turns the settings' key texts into chords: parse splits a text into modifiers and one key and
 * checks that the key is known and has a modifier, plan runs parse for each command and marks
 * later repeats, and keySymbol and portalTrigger render a usable chord as an X11 symbol or as the
 * portal's trigger text. Both renderings share the named-key table.
 */
#include "window/GlobalKeys.h"

#include "text/AsciiText.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace kestrum::globalkeys {
namespace {

struct NamedKey {
    std::string_view name; // as the settings file and Qt's portable key names write it
    std::uint32_t symbol;
    std::string_view keysymName; // as xkbcommon names the symbol
};

constexpr std::array<NamedKey, 14> kNamedKeys{{
    {"Space", 0x20, "space"},
    {"Ins", 0xff63, "Insert"},
    {"Del", 0xffff, "Delete"},
    {"Home", 0xff50, "Home"},
    {"End", 0xff57, "End"},
    {"PgUp", 0xff55, "Page_Up"},
    {"PgDown", 0xff56, "Page_Down"},
    {"Left", 0xff51, "Left"},
    {"Up", 0xff52, "Up"},
    {"Right", 0xff53, "Right"},
    {"Down", 0xff54, "Down"},
    {"Print", 0xff61, "Print"},
    {"Pause", 0xff13, "Pause"},
    {"ScrollLock", 0xff14, "Scroll_Lock"},
}};

// Matched ignoring case; Meta and Super set the same bit.
constexpr std::array<std::pair<std::string_view, Modifier>, 5> kModifiers{{
    {"Ctrl", Control},
    {"Alt", Alt},
    {"Shift", Shift},
    {"Meta", Meta},
    {"Super", Meta},
}};

std::optional<int> functionKeyNumber(std::string_view key) {
    // "F1" to "F35" in either case with at most two digits: "F05" is 5, while "F0", "F36" and
    // "F123" are rejected.
    if (key.size() < 2 || key.size() > 3 || (key[0] != 'F' && key[0] != 'f'))
        return std::nullopt;
    int number = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 35 ? std::optional(number) : std::nullopt;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Modifiers and the key, joined by "+": "Ctrl+Alt+2".
Plan parse(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return {Verdict::Off, {}};
    Chord chord;
    // Each part before a "+" must be a modifier and everything after the last one is the key, so
    // "Ctrl+" and "Ctrl++" both give UnknownKey.
    for (std::size_t plus; (plus = text.find('+')) != std::string_view::npos;) {
        std::string_view part = trimmed(text.substr(0, plus));
        auto modifier = std::find_if(kModifiers.begin(), kModifiers.end(), [&](const auto& m) {
            return equalIgnoringAsciiCase(m.first, part);
        });
        if (modifier == kModifiers.end())
            return {Verdict::UnknownKey, {}};
        chord.modifiers |= modifier->second;
        text.remove_prefix(plus + 1);
    }
    chord.key = std::string(trimmed(text));
    if (!keySymbol(chord.key))
        return {Verdict::UnknownKey, {}};
    // Shift alone is not enough: "Shift+A" gives NeedsModifier, while "F5" alone is Usable.
    if (!(chord.modifiers & (Control | Alt | Meta)) && !functionKeyNumber(chord.key))
        return {Verdict::NeedsModifier, {}};
    return {Verdict::Usable, chord};
}

} // namespace

std::vector<Plan> plan(const std::vector<std::string>& settingTexts) {
    std::vector<Plan> plans;
    for (const auto& text : settingTexts) {
        Plan next = parse(text);
        // Keys are compared by symbol, so "ctrl+A" repeats "Ctrl+a"; only Usable plans are
        // matched, so a third copy is caught by the first.
        bool repeated = next.verdict == Verdict::Usable &&
                        std::any_of(plans.begin(), plans.end(), [&](const Plan& earlier) {
                            return earlier.verdict == Verdict::Usable &&
                                   earlier.chord.modifiers == next.chord.modifiers &&
                                   keySymbol(earlier.chord.key) == keySymbol(next.chord.key);
                        });
        plans.push_back(repeated ? Plan{Verdict::SameAsEarlier, {}} : next);
    }
    return plans;
}

std::optional<std::uint32_t> keySymbol(std::string_view key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return static_cast<std::uint32_t>(key[0]);
    // A single character that lowerAscii changes counts as a letter and takes its lower-case code:
    // "A" gives 0x61.
    if (key.size() == 1 && lowerAscii(std::string(key)) != upperAscii(std::string(key)))
        return static_cast<std::uint32_t>(lowerAscii(std::string(key))[0]);
    if (auto number = functionKeyNumber(key))
        return 0xffbe + static_cast<std::uint32_t>(*number - 1);
    for (const auto& named : kNamedKeys)
        if (equalIgnoringAsciiCase(named.name, key))
            return named.symbol;
    return std::nullopt;
}

std::string portalTrigger(const Chord& chord) {
    std::string trigger;
    // The modifiers in one order, whichever the setting wrote them in.
    for (auto [modifier, name] : {std::pair{Control, "CTRL+"}, std::pair{Alt, "ALT+"},
                                  std::pair{Shift, "SHIFT+"}, std::pair{Meta, "LOGO+"}})
        if (chord.modifiers & modifier)
            trigger += name;
    // "Alt+Ctrl+pgdown" becomes "CTRL+ALT+Page_Down"; "f05" is written "F5".
    auto named = std::find_if(kNamedKeys.begin(), kNamedKeys.end(), [&](const NamedKey& key) {
        return equalIgnoringAsciiCase(key.name, chord.key);
    });
    if (named != kNamedKeys.end())
        return trigger + std::string(named->keysymName);
    if (auto number = functionKeyNumber(chord.key))
        return trigger + "F" + std::to_string(*number);
    return trigger + lowerAscii(chord.key); // a digit or a letter: its own name
}

} // namespace kestrum::globalkeys
