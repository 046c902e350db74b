/*
 * Checks category names and folders before they become keys and values of the settings file's
 * category section, and reads, writes, removes and reorders that section through IniFile. write
 * checks both name and folder, so a bad entry raises before the settings are touched.
 * rewriteInOrder reads folders from a copy of the settings file taken first, and deletes that copy
 * whether the new section is written or the write raises. shownName and storedName translate the
 * pseudo-category between its stored key and its shown name.
 */
#include "store/CategoryTable.h"

#include "base/Errors.h"
#include "store/FileStore.h"
#include "store/IniFile.h"
#include "store/SettingKeys.h"
#include "text/AsciiText.h"
#include "text/Messages.h"

#include <algorithm>
#include <unordered_map>

namespace kestrum {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

void checkCategoryName(std::string_view name) {
    // The length 5 is spelled out so the NUL is among the searched characters: a view built from
    // the literal alone would end at it. Emptiness is tested first because front() and back()
    // below need a character.
    bool unsafe = name.empty() || name == "." || name == ".." ||
                  name.find_first_of(std::string_view("/\r\n=\0", 5)) != std::string_view::npos;
    if (unsafe)
        raise(Messages::tr("类别名“%s”不能用：类别名不能为空，不能是“.”或“..”，也不能含有“/”、“=”、"
                           "换行或空字符。"),
              name);
    // The settings file trims blanks around its keys, so such a name could
    // be written but never read back.
    if (isBlank(name.front()) || isBlank(name.back()))
        raise(Messages::tr("类别名“%s”不能用：类别名的开头和结尾不能是空格。"), name);
}

void checkCategoryFolder(std::string_view folder) {
    // Length 3 for the same reason; an empty folder passes both checks here.
    if (folder.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        raise(Messages::tr("文件夹“%s”不能用：文件夹名不能含有换行或空字符。"), folder);
    // The settings file trims blanks around values: such a folder would be
    // read back as another one.
    if (!folder.empty() && (isBlank(folder.front()) || isBlank(folder.back())))
        raise(Messages::tr("文件夹“%s”不能用：文件夹名的开头和结尾不能是空格。"), folder);
}

namespace categories {

std::vector<std::string> names(const IniFile& settings) {
    return settings.listKeys(settingKeys().categorySection);
}

std::string folder(const IniFile& settings, std::string_view name, std::string_view fallback) {
    return settings.readString(settingKeys().categorySection, name, fallback);
}

void write(IniFile& settings, std::string_view name, std::string_view folder) {
    checkCategoryName(name);
    checkCategoryFolder(folder);
    settings.writeString(settingKeys().categorySection, name, folder);
}

void remove(IniFile& settings, std::string_view name) {
    settings.deleteKey(settingKeys().categorySection, name);
}

void rewriteInOrder(IniFile& settings, const std::string& snapshotPath,
                    const std::vector<std::string>& newOrder, std::string_view fallback) {
    files::copy(settings.path(), snapshotPath, IniFile::kWriteError);
    auto inSnapshot = IniFile(snapshotPath).readSection(settingKeys().categorySection);
    std::unordered_map<std::string, std::string> stored;
    for (const auto& [key, value] : inSnapshot)
        stored.emplace(lowerAscii(key), value); // the first of equal keys counts
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(std::max(newOrder.size(), inSnapshot.size()));
    for (const auto& name : newOrder) {
        // Keys match without regard to ASCII case. With a snapshot of home=/h, work=/w, misc=/m
        // and newOrder Work, home, the entries become Work=/w, home=/h, then misc=/m from the loop
        // below.
        auto found = stored.find(lowerAscii(name));
        entries.emplace_back(name, found != stored.end() ? found->second : std::string(fallback));
        // Erased so the loop below skips it, and so a name repeated in newOrder gets `fallback`
        // the second time.
        if (found != stored.end())
            stored.erase(found);
    }
    // The order comes from a list that may not hold every key (the key
    // listing stops at its limit): the rest keep their places after it.
    for (auto& [key, value] : inSnapshot)
        if (stored.erase(lowerAscii(key)) != 0)
            entries.emplace_back(std::move(key), std::move(value));
    // The copy is removed on both paths, and the write's error is rethrown unchanged.
    try {
        settings.writeSection(settingKeys().categorySection, entries);
    } catch (...) {
        files::remove(snapshotPath);
        throw;
    }
    files::remove(snapshotPath);
}

std::string shownName(std::string_view name) {
    const std::string& pseudo = settingKeys().pseudoCategory;
    return name == pseudo ? Messages::tr("非分类") : std::string(name);
}

std::string storedName(std::string_view typed) {
    return typed == shownName(settingKeys().pseudoCategory) ? settingKeys().pseudoCategory
                                                            : std::string(typed);
}

} // namespace categories

// An exact match is the name already listed, so it passes even when another listed name differs
// from it only in case.
void checkNameIsDistinct(const std::vector<std::string>& listed, std::string_view name) {
    for (const auto& other : listed)
        if (other == name)
            return;
    for (const auto& other : listed)
        if (sameKeyName(other, name))
            throw KestrumError(formatMessage(
                Messages::tr("类别名“%1”和已有的类别“%2”只差字母大小写，两者会用同一个设置项，"
                             "请换一个名字。"),
                {name, other}));
}

} // namespace kestrum
