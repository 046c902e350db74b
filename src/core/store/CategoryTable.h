#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

class IniFile;

// The category table: section "类别" of the settings file, one key per
// category whose value is the category's folder; key order is list order.
namespace categories {

std::vector<std::string> names(const IniFile& settings);

// The folder of `name`; readers pass their own default (the editor the
// program folder, the drop window the documents folder).
std::string folder(const IniFile& settings, std::string_view name, std::string_view fallback);

// Raises with a clear message for a name or folder that cannot safely go
// into an INI line or a file name.
void write(IniFile& settings, std::string_view name, std::string_view folder);
void remove(IniFile& settings, std::string_view name);

// Rewrites the table in `newOrder` keeping every folder: the settings file
// is copied to `snapshotPath`, each folder is read from the copy (default
// `fallback`), the section is written anew and the copy deleted. Keys of
// the table that `newOrder` lacks follow it in their old order.
void rewriteInOrder(IniFile& settings, const std::string& snapshotPath,
                    const std::vector<std::string>& newOrder, std::string_view fallback);

// The name a list, a status or a question shows for the stored `name`: the
// pseudo-category is named in the interface's language, while files and
// the settings keep its stored name; every other name is the user's own.
std::string shownName(std::string_view name);
// The stored name for a name the user typed or picked: the
// pseudo-category's shown name is the pseudo-category.
std::string storedName(std::string_view typed);

} // namespace categories

void checkCategoryName(std::string_view name);
// Raises when `name` is new to `listed` but one listed name differs from it
// only in letter case: the settings file matches keys without regard to
// case, so both would share the one entry and the second be unreachable.
void checkNameIsDistinct(const std::vector<std::string>& listed, std::string_view name);
void checkCategoryFolder(std::string_view folder);

} // namespace kestrum
