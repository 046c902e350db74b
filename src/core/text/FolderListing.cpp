/*
 * Lists a folder's visible folders and regular files, folders first and each group sorted by name
 * regardless of case. listTextFiles filters that listing down to files ending in ".txt" or ".rtf".
 */
#include "text/FolderListing.h"

#include "text/AsciiText.h"
#include "text/NativePath.h"

#include <algorithm>
#include <filesystem>

namespace kestrum {
namespace {

bool isTextFileName(const std::string& name) {
    // A bare ".txt" has no name before its ending and is not counted.
    if (name.size() <= 4)
        return false;
    std::string ending = lowerAscii(name.substr(name.size() - 4));
    return ending == ".txt" || ending == ".rtf";
}

} // namespace

std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(files::nativePath(folder), ec);
    if (ec)
        return std::nullopt;
    // Each entry with its sort key, made once rather than at every comparison.
    std::vector<std::pair<std::string, FolderEntry>> keyed;
    for (const auto& entry : entries) {
        std::string name = files::programPath(entry.path().filename());
        if (name.front() == '.')
            continue;
        // Links are followed. An entry whose type cannot be read counts as neither kind and is
        // skipped.
        bool folder = entry.is_directory(ec);
        if (!folder && !entry.is_regular_file(ec))
            continue;
        // The "0"/"1" prefix sorts folders before files. Names equal but for case keep the order
        // the folder gave them, through stable_sort.
        std::string key = (folder ? "0" : "1") + lowerAscii(name);
        keyed.emplace_back(std::move(key), FolderEntry{std::move(name), folder});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FolderEntry> out;
    out.reserve(keyed.size());
    for (auto& [key, entry] : keyed)
        out.push_back(std::move(entry));
    return out;
}

std::optional<std::vector<std::string>> listTextFiles(const std::string& folder) {
    auto entries = listFolder(folder);
    if (!entries)
        return std::nullopt;
    std::vector<std::string> names;
    for (auto& entry : *entries)
        if (!entry.folder && isTextFileName(entry.name))
            names.push_back(std::move(entry.name));
    return names;
}

} // namespace kestrum
