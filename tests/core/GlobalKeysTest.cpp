#include "window/GlobalKeys.h"
#include "TempDir.h"
#include "store/IniFile.h"
#include "store/SettingKeys.h"

#include <gtest/gtest.h>

using namespace kestrum;
using namespace kestrum::globalkeys;

namespace {
std::vector<Verdict> verdicts(const std::vector<std::string>& texts) {
    std::vector<Verdict> out;
    for (const auto& p : plan(texts))
        out.push_back(p.verdict);
    return out;
}
} // namespace

// What a setting text gives: a key to take, or why none. A key without Ctrl,
// Alt or Meta (other than a function key) would take that key from typing in
// every program; a key repeated by a later command stays with the earlier.
TEST(GlobalKeys, ASettingGivesAKeyOnlyWhenItCanBeTakenAndIsNotTakenEarlier) {
    EXPECT_EQ(
        verdicts({"Ctrl+Alt+2", "", "  ", "2", "Shift+A", "F5", "Shift+F12", "Ctrl+Alt+Foo",
                  "Hyper+2", "Ctrl+", "ctrl + alt + 2", "Alt+Ctrl+2", "Meta+Alt+2", "Alt+F36"}),
        (std::vector<Verdict>{Verdict::Usable, Verdict::Off, Verdict::Off, Verdict::NeedsModifier,
                              Verdict::NeedsModifier, Verdict::Usable, Verdict::Usable,
                              Verdict::UnknownKey, Verdict::UnknownKey, Verdict::UnknownKey,
                              Verdict::SameAsEarlier, Verdict::SameAsEarlier, Verdict::Usable,
                              Verdict::UnknownKey}));
    // Letters are the same key whatever their case, as the keyboard has one.
    EXPECT_EQ(verdicts({"Ctrl+Alt+q", "Ctrl+Alt+Q"}),
              (std::vector<Verdict>{Verdict::Usable, Verdict::SameAsEarlier}));
    Plan taken = plan({"Meta+Shift+PgDown"}).front();
    EXPECT_EQ(taken.chord.modifiers, unsigned(Meta | Shift));
    EXPECT_EQ(keySymbol(taken.chord.key), 0xff56u);
    EXPECT_EQ(keySymbol("Q"), keySymbol("q"));
    EXPECT_EQ(keySymbol("q"), 0x71u);
    EXPECT_EQ(keySymbol("F1"), 0xffbeu);
    EXPECT_EQ(keySymbol("F35"), 0xffe0u);
}

// A desktop portal is asked for the key by the names xkbcommon gives keys,
// the modifiers in its words, whatever case and order the setting used.
TEST(GlobalKeys, APortalIsAskedForTheKeyTheSettingNames) {
    auto trigger = [](const char* text) { return portalTrigger(plan({text}).front().chord); };
    EXPECT_EQ(trigger("Ctrl+Alt+2"), "CTRL+ALT+2");
    EXPECT_EQ(trigger("alt + ctrl + Q"), "CTRL+ALT+q");
    EXPECT_EQ(trigger("Shift+Super+pgdown"), "SHIFT+LOGO+Page_Down");
    EXPECT_EQ(trigger("Meta+f12"), "LOGO+F12");
    EXPECT_EQ(trigger("Ctrl+Space"), "CTRL+space");
    EXPECT_EQ(trigger("Alt+ScrollLock"), "ALT+Scroll_Lock");
}

// The ten keys are read with defaults Ctrl+Alt+1 ... 9 and Ctrl+Alt+0, and
// an empty value (the page's "off") stays off rather than falling back.
TEST(GlobalKeys, TheSettingsGiveTheDefaultsUntilAKeyIsChangedOrSwitchedOff) {
    TempDir folder;
    IniFile settings(folder.file("tuckpad.ini"));
    const auto& keys = settingKeys().globalKeys;
    ASSERT_EQ(keys.size(), std::size_t(kCommands));
    auto read = [&] {
        std::vector<std::string> texts;
        for (const auto& key : keys)
            texts.push_back(readSetting(settings, key));
        return texts;
    };
    auto defaults = read();
    EXPECT_EQ(defaults.front(), "Ctrl+Alt+1");
    EXPECT_EQ(defaults[8], "Ctrl+Alt+9");
    EXPECT_EQ(defaults[kChooseCommand], "Ctrl+Alt+0");
    for (const auto& p : plan(defaults))
        EXPECT_EQ(p.verdict, Verdict::Usable);
    writeSetting(settings, keys[1], "");
    writeSetting(settings, keys[kChooseCommand], "Meta+F9");
    auto changed = plan(read());
    EXPECT_EQ(changed[1].verdict, Verdict::Off);
    EXPECT_EQ(changed[kChooseCommand].chord, (Chord{Meta, "F9"}));
}
