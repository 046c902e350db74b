#include "store/UnsavedTexts.h"

#include "store/Capture.h"
#include "store/CategoryTable.h"
#include "store/DraftFile.h"
#include "store/FileStore.h"
#include "store/Folders.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"
#include "text/CaptureNames.h"
#include "text/TextLines.h"

#include <algorithm>
#include <filesystem>

namespace kestrum {

std::vector<std::string> UnsavedTexts::pending(const Folders& folders) const {
    std::vector<std::string> out;
    for (const auto& name : names_)
        if (files::exists(folders.categoryWorkingFile(name)))
            out.push_back(name);
    return out;
}

namespace {

struct CaptureCopy {
    std::string name; // file name in the working folder
    std::string text;
    std::filesystem::file_time_type written;
};

// The run's copies, oldest first; the merge's output is no capture.
std::vector<CaptureCopy> captureCopies(const Folders& folders) {
    std::vector<CaptureCopy> copies;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(files::nativePath(folders.working()), ec)) {
        std::string name = files::programPath(entry.path().filename());
        if (name == "addtemp.txt" || files::isTemporarySiblingName(name) ||
            !entry.is_regular_file(ec))
            continue;
        if (auto text = files::tryRead(folders.working() + name); text && !text->empty())
            copies.push_back({name, std::move(*text), entry.last_write_time(ec)});
    }
    std::sort(copies.begin(), copies.end(),
              [](const auto& a, const auto& b) { return a.written < b.written; });
    return copies;
}

// Auto-save wrote the capture into a category folder first, under its
// capture name, numbered by that folder's names: the copy's name without
// its own number, then that name numbered.
bool inCategoryFolder(const CaptureCopy& copy, const std::vector<std::string>& folders) {
    std::string base = copy.name.substr(0, copy.name.size() - 4); // ".txt"
    if (auto open = base.rfind('('); open != std::string::npos && base.ends_with(')'))
        base.erase(open);
    for (const auto& folder : folders)
        for (int n = 0; n <= names::kLastNumber; ++n) {
            auto saved = files::tryRead(names::numberedFile(folder, base, n));
            if (!saved)
                break;
            if (*saved == copy.text)
                return true;
        }
    return false;
}

} // namespace

void recoverLoneCaptureCopies(ProgramState& state, const std::vector<std::string>& categories) {
    std::vector<CaptureCopy> lone = captureCopies(state.folders);
    std::vector<std::string> folders;
    for (const auto& category : categories) {
        if (lone.empty())
            return;
        folders.push_back(
            withSlash(categories::folder(state.settings, category, state.folders.program)));
        auto working = files::tryRead(state.folders.categoryWorkingFile(category));
        if (working)
            std::erase_if(lone, [&](const CaptureCopy& copy) {
                return working->find(copy.text) != std::string::npos;
            });
    }
    std::erase_if(lone, [&](const CaptureCopy& copy) { return inCategoryFolder(copy, folders); });
    if (lone.empty())
        return;
    // Which category a copy was meant for is not recorded: the texts go,
    // newest on top as captures do, to the pseudo-category's working file.
    std::string pseudo = state.folders.categoryWorkingFile(settingKeys().pseudoCategory);
    std::string content = files::tryRead(pseudo).value_or("");
    for (const auto& copy : lone)
        content = content.empty() ? copy.text : copy.text + std::string(lines::kCrLf) + content;
    files::replace(pseudo, content);
    state.unsaved.changed(settingKeys().pseudoCategory);
}

void markLeftoverWorkingFiles(ProgramState& state, const std::vector<std::string>& categories) {
    for (const auto& name : categories)
        if (files::exists(state.folders.categoryWorkingFile(name)))
            state.unsaved.changed(name);
}

std::string savedFileBytes(const ProgramState& state, const std::string& category,
                           std::string_view text) {
    if (state.byteConverted.count(category))
        return std::string(text);
    return categoryFileBytes(state.settings, text);
}

std::string saveIntoCategoryFolder(ProgramState& state, const std::string& category) {
    std::string text = files::load(state.folders.categoryWorkingFile(category));
    // Text recovered into the pseudo-category may have no key in the table:
    // it goes where the pseudo-category's captures go.
    std::string fallback = category == settingKeys().pseudoCategory ? state.folders.unsortedFolder()
                                                                    : state.folders.program;
    std::string folder = categories::folder(state.settings, category, fallback);
    std::string path = saveUnderFreeName(withSlash(folder), names::firstLineName(text),
                                         savedFileBytes(state, category, text));
    state.unsaved.saved(category);
    return path;
}

} // namespace kestrum
