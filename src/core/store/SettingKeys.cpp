/*
 * Builds the single table of setting sections, keys and defaults, with each name turned into
 * program text by gb. It also gives typed read and write wrappers, which hand a setting's section,
 * key and fallback to the IniFile call of its type.
 */
#include "store/SettingKeys.h"

#include "store/IniFile.h"
#include "text/Gb18030.h"

namespace kestrum {
namespace {

// The keys that capture from any program, by default Ctrl+Alt+1 ... 9 into
// the 1st ... 9th category and Ctrl+Alt+0 for the drop list.
std::vector<StringSetting> globalKeySettings() {
    // Ten entries in all: nine numbered ones, then the drop-list key last. For example, category 3
    // gives key "类别" + "3" with default "Ctrl+Alt+3"; the ASCII digit is the same byte in program
    // text.
    std::string section = gb("全局快捷键");
    std::vector<StringSetting> keys;
    for (int category = 1; category <= 9; ++category)
        keys.push_back({section, gb("类别") + std::to_string(category),
                        "Ctrl+Alt+" + std::to_string(category)});
    keys.push_back({section, gb("选择类别"), "Ctrl+Alt+0"});
    return keys;
}

} // namespace

const SettingKeys& settingKeys() {
    // Built on the first call and kept for the program's life; a function-local static is
    // initialized only once, even when threads call at the same time.
    static const SettingKeys keys = [] {
        std::string program = gb("程序参数");
        // The braces fill SettingKeys by position, so this list must follow the struct's member
        // order exactly.
        return SettingKeys{
            program,
            gb("类别"),
            gb("程序皮肤设置"),
            gb("非分类"),
            {program, gb("窗口顶部"), 300},
            {program, gb("窗口左边"), 400},
            {program, gb("是否自动保存"), true},
            {program, gb("是否有声"), true},
            {program, gb("窗口2宽度"), 700},
            {program, gb("窗口2高度"), 500},
            {program, gb("窗口2高"), 90},
            {program, gb("窗口2左边"), 40},
            {program, gb("每行字数"), "32"},
            {program, gb("滑杆1"), 65},
            {program, gb("滑杆3"), 50},
            {program, gb("滑杆4"), 200},
            {program, gb("文件用UTF-8保存"), false},
            globalKeySettings(),
        };
    }();
    return keys;
}

} // namespace kestrum

namespace kestrum {

// Each read passes the setting's own fallback, so a key missing from the file gives the default
// held in the table.
int readSetting(const IniFile& file, const IntegerSetting& s) {
    return file.readInteger(s.section, s.key, s.fallback);
}
bool readSetting(const IniFile& file, const BoolSetting& s) {
    return file.readBool(s.section, s.key, s.fallback);
}
std::string readSetting(const IniFile& file, const StringSetting& s) {
    return file.readString(s.section, s.key, s.fallback);
}
void writeSetting(IniFile& file, const IntegerSetting& s, int value) {
    file.writeInteger(s.section, s.key, value);
}
void writeSetting(IniFile& file, const BoolSetting& s, bool value) {
    file.writeBool(s.section, s.key, value);
}
void writeSetting(IniFile& file, const StringSetting& s, const std::string& value) {
    file.writeString(s.section, s.key, value);
}

} // namespace kestrum
