/*
 * Handles the files a run leaves behind. prepareRun first makes the working folder, then sweeps
 * half-written temporaries from every folder the program writes. It then passes the listed
 * categories, plus the pseudo-category, first to the recovery of lone capture copies and then to
 * the marking of leftover working files. removeRunFiles clears the working folder and each
 * category's working file.
 */
#include "store/RunFiles.h"

#include "base/Errors.h"
#include "store/CategoryTable.h"
#include "store/DraftFile.h"
#include "store/FileStore.h"
#include "store/Folders.h"
#include "store/IniFile.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"
#include "text/Messages.h"

#include <filesystem>

namespace kestrum {

void removeRunFiles(const Folders& folders, const std::vector<std::string>& categories) {
    std::error_code ec;
    // A failure here is kept in ec and never checked, so the category files below are still
    // removed.
    std::filesystem::remove_all(files::nativePath(folders.working()), ec);
    files::remove(folders.categoryWorkingFile(settingKeys().pseudoCategory));
    for (const auto& category : categories) {
        // Each category has its own try, so one name that raises does not stop the removal of the
        // rest.
        try {
            files::remove(folders.categoryWorkingFile(category));
        } catch (const KestrumError&) {
            // A name that could point outside the temporary folder has no
            // working file of its own to remove.
        }
    }
}

void removeStaleSiblings(const Folders& folders, const IniFile& settings) {
    std::vector<std::string> written = {folders.program, folders.temporary, folders.working()};
    // Only the folder values of the category table matter here; the category names are not used.
    for (const auto& [name, folder] : settings.readSection(settingKeys().categorySection))
        written.push_back(folder);
    for (const auto& folder : written)
        files::removeStaleSiblings(folder);
}

void createWorkingFolder(const Folders& folders) {
    std::error_code ec;
    std::filesystem::create_directories(files::nativePath(folders.working()), ec);
    if (ec)
        raise(Messages::tr("无法建立工作文件夹 %s"), folders.working());
}

void prepareRun(ProgramState& state) {
    // A folder that cannot be made raises here, before anything is swept or recovered.
    createWorkingFolder(state.folders);
    removeStaleSiblings(state.folders, state.settings);
    auto listed = categories::names(state.settings);
    // The pseudo-category may have no key in the table, so it is added by hand to take part in
    // recovery and marking.
    listed.push_back(settingKeys().pseudoCategory);
    // Recovery runs first: it marks the pseudo-category when it adds copies to its working file,
    // and marking then picks up every other leftover working file.
    recoverLoneCaptureCopies(state, listed);
    markLeftoverWorkingFiles(state, listed);
}

} // namespace kestrum
