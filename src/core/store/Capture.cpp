#include "store/Capture.h"

#include "base/Errors.h"
#include "store/CategoryTable.h"
#include "store/FileStore.h"
#include "store/FolderWrite.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"
#include "text/CaptureNames.h"
#include "text/Gb18030.h"
#include "text/LargestText.h"
#include "text/Messages.h"
#include "text/TextLines.h"

namespace kestrum {

std::string saveUnderFreeName(std::string_view folder, std::string_view name,
                              std::string_view bytes) {
    for (int n = 0; n <= names::kLastNumber; ++n) {
        std::string path = names::numberedFile(folder, name, n);
        // A name taken under another letter case is taken: no near-twins.
        if (!folderwrite::existingUnderAnyCase(path) && files::createNew(path, bytes))
            return path;
    }
    throw KestrumError(formatMessage(Messages::tr("“%s”里从 .txt 到 (1000).txt 的文件名都已经有了。"
                                                  "为了不覆盖任何文件，这次的文字没有保存。"),
                                     names::numberedFile(folder, name, 0)));
}

std::string categoryFileBytes(const IniFile& settings, std::string_view text) {
    return readSetting(settings, settingKeys().saveUtf8) ? gb18030::toUtf8(text)
                                                         : std::string(text);
}

namespace {

void refuseOversized(std::string_view text) {
    if (auto refusal = oversizeRefusal(text.size(), Taker::Capture))
        throw KestrumError(*refusal);
}

void saveInCategoryFolder(ProgramState& state, const std::string& name, const std::string& text,
                          CapturePresenter& presenter) {
    saveUnderFreeName(withSlash(state.captureFolder), name,
                      categoryFileBytes(state.settings, text));
    presenter.showSavedHint(
        formatMessage(Messages::tr("已经保存在%1\r保存目录是%2"),
                      {categories::shownName(state.captureCategory), state.captureFolder}));
}

// The newest capture goes on top of what the category collected this run.
std::string prependToWorkingFile(const std::string& workingFile, const std::string& text) {
    std::string content = text;
    if (files::exists(workingFile))
        content.append(lines::kCrLf).append(files::load(workingFile));
    files::replace(workingFile, content);
    return content;
}

struct StoredCapture {
    std::string workingFile;
    // Why the category folder did not get its file; the text is still in
    // the working file and the run's copy, and counts as unsaved.
    std::optional<std::string> folderFailure;

    // After the flow's last step: the user learns what failed and where the
    // text is.
    void reportFolderFailure() const {
        if (folderFailure)
            throw KestrumError(*folderFailure + "\n" +
                               formatMessage(Messages::tr("这次的文字没有存进类别的文件夹，"
                                                          "已保存在本次运行的工作文件 %s 里，"
                                                          "退出时会询问是否保存。"),
                                             workingFile));
    }
};

// The steps both flows share: the auto-saved file, the capture copy, the
// working file, the report and the sound. `selectAfterWorkingFile` is the
// paste flow's selection of the first category. A category folder that
// refuses the file (removed, read-only, full) does not stop the later
// places: they are where the text survives. The picture's hint and the
// status tell of this capture only, never of the one before.
StoredCapture storeCapture(ProgramState& state, const std::string& name, const std::string& text,
                           std::optional<int> selectAfterWorkingFile, CapturePresenter& presenter) {
    StoredCapture stored;
    try {
        if (state.autoSave) {
            try {
                saveInCategoryFolder(state, name, text, presenter);
            } catch (const KestrumError& refused) {
                stored.folderFailure = refused.what();
            }
        }
        if (!state.autoSave || stored.folderFailure)
            presenter.showSavedHint("");
        saveUnderFreeName(state.folders.working(), name, text);
        stored.workingFile = state.folders.categoryWorkingFile(state.captureCategory);
        state.workingFiles.wait(); // the editor's last write first: the capture goes on top of it
        std::string content = prependToWorkingFile(stored.workingFile, text);
        if (!state.autoSave || stored.folderFailure)
            state.unsaved.changed(state.captureCategory);
        presenter.showWorkingFile(state.captureCategory, content);
        if (selectAfterWorkingFile)
            presenter.selectCategory(*selectAfterWorkingFile);
        std::string shown = categories::shownName(state.captureCategory);
        if (stored.folderFailure)
            presenter.showStatus(formatMessage(Messages::tr("这次的文字没有存进%1的文件夹：%2"),
                                               {shown, *stored.folderFailure}));
        else
            presenter.showStatus(
                formatMessage(Messages::tr("这是%1保存目录是%2"), {shown, state.captureFolder}));
    } catch (const std::exception& failure) {
        presenter.showSavedHint("");
        presenter.showStatus(
            formatMessage(Messages::tr("存入%1的文字没有保存好：%2"),
                          {categories::shownName(state.captureCategory), failure.what()}));
        throw;
    }
    state.sound = readSetting(state.settings, settingKeys().sound);
    if (state.sound)
        presenter.playCaptureSound();
    return stored;
}

} // namespace

void captureDrop(ProgramState& state, std::string_view droppedText, bool dropListEmpty,
                 CapturePresenter& presenter) {
    std::optional<StoredCapture> stored;
    if (!droppedText.empty() && !dropListEmpty) {
        try {
            refuseOversized(droppedText);
            std::string text = lines::withCrLf(droppedText);
            stored =
                storeCapture(state, names::dropCaptureName(text), text, std::nullopt, presenter);
        } catch (...) {
            // A capture that failed part-way still gives the picture back.
            presenter.returnToPicture();
            throw;
        }
    }
    presenter.returnToPicture();
    if (state.dropIndex >= 0)
        presenter.selectCategory(state.dropIndex);
    if (stored)
        presenter.showWorkingFile(state.captureCategory, files::load(stored->workingFile));
    presenter.refreshFileList();
    if (stored)
        stored->reportFolderFailure();
}

void capturePaste(ProgramState& state, const std::vector<std::string>& categoryList,
                  const std::optional<std::string>& clipboardText, CapturePresenter& presenter) {
    if (!clipboardText)
        return;
    if (categoryList.empty())
        return;
    refuseOversized(*clipboardText);
    state.captureCategory = categoryList.front();
    state.captureFolder =
        categories::folder(state.settings, state.captureCategory, state.folders.documents);
    std::string text = lines::withCrLf(*clipboardText);
    if (text.empty())
        return;
    StoredCapture stored = storeCapture(state, names::pasteCaptureName(text), text, 0, presenter);
    presenter.refreshFileList();
    stored.reportFolderFailure();
}

} // namespace kestrum
