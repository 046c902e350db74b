/*
 * Tests the capture flow through a presenter that records each call by name. A capture is checked
 * in the category folder, in the run's working folder and at the top of the category's working
 * file. The tests also cover file naming, and the order and text of presenter calls. They cover
 * auto-save and sound settings, failing or full folders, pastes, dropped file lists, UTF-8 output
 * and the size limit. Each test gets a fresh temporary tree in which SetUp has already chosen the
 * notes category.
 */
#include "store/Capture.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "store/CategoryTable.h"
#include "store/FileDrop.h"
#include "store/FileStore.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"
#include "text/Gb18030.h"
#include "text/LargestText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kestrum;

namespace {

// Calls are logged in order for exact comparison. The text fields keep only the latest argument of
// each kind.
class RecordingPresenter : public CapturePresenter {
  public:
    std::vector<std::string> calls;
    std::string status, hint, editor, editorCategory;
    void showStatus(const std::string& t) override { record("status"), status = t; }
    void showSavedHint(const std::string& t) override { record("hint"), hint = t; }
    void showWorkingFile(const std::string& category, const std::string& t) override {
        record("editor"), editor = t, editorCategory = category;
    }
    void selectCategory(int i) override { record("select " + std::to_string(i)); }
    void playCaptureSound() override { record("sound"); }
    void refreshFileList() override { record("files"); }
    void returnToPicture() override { record("picture"); }

  private:
    void record(const std::string& what) { calls.push_back(what); }
};

using Calls = std::vector<std::string>;

class CaptureTest : public ::testing::Test {
  protected:
    TempDir root;
    ProgramState state;
    RecordingPresenter presenter;
    std::string notes;

    // Settings must be opened before the category is written into them. The notes category is
    // chosen with drop index 1, which is why "select 1" appears in the expected call lists.
    void SetUp() override {
        for (const char* sub : {"program", "tmp", "docs", "notes"})
            std::filesystem::create_directories(root.path() + sub);
        state.folders = {root.path() + "program/", root.path() + "tmp/", root.path() + "docs/"};
        std::filesystem::create_directories(state.folders.working());
        state.openSettings();
        notes = root.path() + "notes";
        categories::write(state.settings, "notes", notes);
        state.autoSave = true;
        chooseCategory("notes", notes, 1);
    }
    // Sets the three fields a drop reads: the category name, its folder and the index the
    // presenter is told to select.
    void chooseCategory(const std::string& name, const std::string& folder, int index) {
        state.captureCategory = name;
        state.captureFolder = folder;
        state.dropIndex = index;
    }
    std::string workingFile() { return state.folders.categoryWorkingFile("notes"); }
    std::string inNotes(const std::string& name) { return notes + "/" + name; }
    std::string inWorking(const std::string& name) { return state.folders.working() + name; }
};

} // namespace

TEST_F(CaptureTest, ADropIsStoredInAllThreePlacesAndReportedInOrder) {
    // Newlines become CRLF in every copy and the leading blanks are kept. The file name comes from
    // the first non-blank line with spaces and punctuation dropped, so "Hello, world: 2.0" gives
    // Helloworld20. The editor is shown twice, before and after the category is selected.
    captureDrop(state, "  \nHello, world: 2.0\nsecond", false, presenter);
    const std::string stored = "  \r\nHello, world: 2.0\r\nsecond";
    EXPECT_EQ(readBytes(inNotes("Helloworld20.txt")), stored);
    EXPECT_EQ(readBytes(inWorking("Helloworld20.txt")), stored);
    EXPECT_EQ(readBytes(workingFile()), stored);
    EXPECT_EQ(presenter.calls, (Calls{"hint", "editor", "status", "sound", "picture", "select 1",
                                      "editor", "files"}));
    EXPECT_EQ(presenter.hint, gb("已经保存在notes\r保存目录是") + notes);
    EXPECT_EQ(presenter.status, gb("这是notes保存目录是") + notes);
    EXPECT_EQ(presenter.editor, stored);
}

// The newer text goes above the older one in the working file. A name already taken in the folder
// gets "(1)", in both the category and working folders.
TEST_F(CaptureTest, TwoCapturesInARowPutTheNewestOnTopAndNumberTheNames) {
    captureDrop(state, "same", false, presenter);
    captureDrop(state, "same\nagain", false, presenter);
    EXPECT_EQ(readBytes(workingFile()), "same\r\nagain\r\nsame");
    EXPECT_EQ(readBytes(inNotes("same.txt")), "same");
    EXPECT_EQ(readBytes(inNotes("same(1).txt")), "same\r\nagain");
    EXPECT_EQ(readBytes(inWorking("same(1).txt")), "same\r\nagain");
}

TEST_F(CaptureTest, WithAutoSaveOffNothingGoesIntoTheCategoryFolder) {
    captureDrop(state, "saved", false, presenter);
    state.autoSave = false;
    captureDrop(state, "text", false, presenter);
    EXPECT_FALSE(files::exists(inNotes("text.txt")));
    EXPECT_TRUE(files::exists(inWorking("text.txt")));
    // With auto-save off, the hint is cleared rather than left showing the previous capture.
    EXPECT_EQ(presenter.hint, ""); // not the auto-saved capture's before it
    EXPECT_EQ(presenter.status, gb("这是notes保存目录是") + notes);
}

TEST_F(CaptureTest, TheSoundFlagIsReadAgainAtEveryCapture) {
    writeSetting(state.settings, settingKeys().sound, false);
    captureDrop(state, "one", false, presenter);
    EXPECT_FALSE(state.sound);
    writeSetting(state.settings, settingKeys().sound, true);
    captureDrop(state, "two", false, presenter);
    EXPECT_TRUE(state.sound);
    // The setting is reread at each capture into state.sound, and the sound plays only for the
    // capture made while it was on.
    EXPECT_EQ(std::count(presenter.calls.begin(), presenter.calls.end(), "sound"), 1);
}

// Passing true as the third argument stores nothing, like an empty drop, yet both still return to
// the picture, select the category and refresh the file list.
TEST_F(CaptureTest, AnEmptyDropOrAnEmptyListStoresNothingButStillReturnsToThePicture) {
    captureDrop(state, "", false, presenter);
    captureDrop(state, "text", true, presenter);
    EXPECT_FALSE(files::exists(workingFile()));
    EXPECT_EQ(presenter.calls,
              (Calls{"picture", "select 1", "files", "picture", "select 1", "files"}));
}

// A category folder removed during the run refuses the file: the text is
// still stored in the working file and the run's copy, every later step
// runs, it counts as unsaved, and the user is told both what failed and
// where the text is, with the system's reason; the picture's hint and the
// status no longer tell of the capture before, as if this one had gone there.
TEST_F(CaptureTest, AFolderThatRefusesTheFileLeavesTheTextInTheRunsFilesAndSaysWhere) {
    // A first successful capture fills the hint and status, so the test can see that a failed one
    // clears them.
    captureDrop(state, "before", false, presenter);
    presenter.calls.clear();
    std::string gone = root.path() + "gone";
    categories::write(state.settings, "notes", gone);
    // The thrown message must name both the refused path and the working file. The text must still
    // sit in the run's copy and at the top of the working file, with notes pending as unsaved.
    auto expectToldAndKept = [&](auto capture, const std::string& text) {
        try {
            capture();
            FAIL();
        } catch (const KestrumError& e) {
            std::string told = e.what();
            EXPECT_NE(told.find("Cannot create file " + gone + "/" + text + ".txt"),
                      std::string::npos);
            EXPECT_NE(told.find(workingFile()), std::string::npos);
        }
        EXPECT_EQ(readBytes(inWorking(text + ".txt")), text);
        EXPECT_EQ(readBytes(workingFile()).substr(0, text.size()), text);
        EXPECT_EQ(state.unsaved.pending(state.folders), std::vector<std::string>{"notes"});
    };
    chooseCategory("notes", gone, 0);
    expectToldAndKept([&] { captureDrop(state, "dropped", false, presenter); }, "dropped");
    EXPECT_EQ(presenter.calls, (Calls{"hint", "editor", "status", "sound", "picture", "select 0",
                                      "editor", "files"}));
    EXPECT_EQ(presenter.hint, "");
    presenter.calls.clear();
    expectToldAndKept([&] { capturePaste(state, {"notes"}, std::string("pasted"), presenter); },
                      "pasted");
    // A paste never returns to the picture, and it selects the category before the status is
    // shown.
    EXPECT_EQ(presenter.calls, (Calls{"hint", "editor", "select 0", "status", "sound", "files"}));
    EXPECT_EQ(presenter.status, gb("这次的文字没有存进notes的文件夹：") + "Cannot create file " +
                                    gone + "/pasted.txt" +
                                    gb("（文件夹不存在，可能已被删除或移走）"));
}

// The names "full.txt" and "full(1)" through "full(1000)" are all taken. The capture throws
// without replacing any of them, yet the working file still holds the text.
TEST_F(CaptureTest, WhenAllNumberedNamesExistNothingIsReplacedAndTheUserIsTold) {
    files::createNew(inNotes("full.txt"), "keep");
    for (int n = 1; n <= 1000; ++n)
        files::createNew(inNotes("full(" + std::to_string(n) + ").txt"), "keep");
    EXPECT_THROW(captureDrop(state, "full", false, presenter), KestrumError);
    EXPECT_EQ(readBytes(inNotes("full.txt")), "keep");
    EXPECT_EQ(readBytes(inNotes("full(1000).txt")), "keep");
    EXPECT_EQ(readBytes(workingFile()), "full"); // kept where the message says
}

TEST_F(CaptureTest, APasteGoesToTheFirstCategoryWithTheDropWindowsFolderDefault) {
    std::vector<std::string> list{"absent", "notes"};
    // "absent" has no folder in the settings, so the paste goes to the documents folder. The file
    // name is the first line only.
    capturePaste(state, list, std::string(gb("第一行很长的标题\r\n第二行")), presenter);
    std::string docs = state.folders.documents;
    EXPECT_EQ(state.captureCategory, "absent");
    EXPECT_EQ(state.captureFolder, docs);
    EXPECT_TRUE(files::exists(docs + "/" + gb("第一行很长的标题.txt")));
    EXPECT_EQ(readBytes(state.folders.categoryWorkingFile("absent")),
              gb("第一行很长的标题\r\n第二行"));
    EXPECT_EQ(presenter.calls, (Calls{"hint", "editor", "select 0", "status", "sound", "files"}));
}

TEST_F(CaptureTest, APasteWithoutClipboardTextOrCategoriesDoesNothing) {
    // A missing clipboard text, an empty category list and an empty text each return before any
    // presenter call or file write.
    capturePaste(state, {"notes"}, std::nullopt, presenter);
    capturePaste(state, {}, std::string("text"), presenter);
    capturePaste(state, {"notes"}, std::string(""), presenter);
    EXPECT_TRUE(presenter.calls.empty());
    EXPECT_FALSE(files::exists(workingFile()));
}

TEST_F(CaptureTest, AnUnsafeCategoryNameNeverWritesOutsideTheTemporaryFolder) {
    // A category name containing ".." must be refused with an error, and nothing may be written
    // into a path built from it.
    chooseCategory("../escape", notes, 0);
    EXPECT_THROW(captureDrop(state, "text", false, presenter), KestrumError);
    EXPECT_FALSE(files::exists(root.path() + "escapetemp.txt"));
}

// With "文件用UTF-8保存" on, the copy in the category folder is UTF-8 that
// a Linux editor opens as the same text; everything inside stays GB18030.
TEST_F(CaptureTest, TheUtf8OptionWritesTheCategoryFolderCopyAsUtf8) {
    writeSetting(state.settings, settingKeys().saveUtf8, false);
    captureDrop(state, gb("中文\r\n第二行"), false, presenter);
    EXPECT_EQ(readBytes(inNotes(gb("中文.txt"))), gb("中文\r\n第二行")); // off: as today
    writeSetting(state.settings, settingKeys().saveUtf8, true);
    captureDrop(state, gb("汉字\r\n第二行"), false, presenter);
    EXPECT_EQ(readBytes(inNotes(gb("汉字.txt"))), "汉字\r\n第二行");
    // Only the category folder's copy is UTF-8; the run's copy and the working file keep the GB
    // bytes.
    EXPECT_EQ(readBytes(inWorking(gb("汉字.txt"))), gb("汉字\r\n第二行"));
    EXPECT_EQ(readBytes(workingFile()).rfind(gb("汉字"), 0), 0u);
    // 一 is D2 BB in GB18030, which would pass for UTF-8: converted all the same.
    EXPECT_EQ(categoryFileBytes(state.settings, gb("一")), "一");
}

// A new user's settings file is made with the option on; a user upgrading,
// whose file has no such key, keeps GB18030 and a file left as it was.
TEST(NewSettings, ANewSettingsFileSavesUtf8AndAnOldOneKeepsItsFiles) {
    // Each round uses a fresh folder. With no settings file, opening creates one with UTF-8 saving
    // on. An existing file without the key reads as off, and its bytes are left unchanged.
    for (bool existed : {false, true}) {
        TempDir root;
        ProgramState state;
        state.folders = {root.path(), root.path(), root.path()};
        std::string old = gb("[程序参数]\r\n是否有声=1\r\n");
        if (existed)
            files::replace(state.folders.settingsFile(), old);
        state.openSettings();
        EXPECT_EQ(readSetting(state.settings, settingKeys().saveUtf8), !existed);
        if (existed) {
            EXPECT_EQ(files::load(state.folders.settingsFile()), old);
        }
    }
}

TEST_F(CaptureTest, DroppedTextFilesAreCapturedOneEachInTheirOrderAndTheOthersNamed) {
    std::string dir = root.path() + "dropped/";
    std::filesystem::create_directories(dir + "folder");
    writeBytes(dir + "gb.txt", gb("第一个\n文件"));
    writeBytes(dir + "utf8.txt", "\xEF\xBB\xBF头发\n第二行");
    writeBytes(dir + "empty.txt", "");
    writeBytes(dir + "pic.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeBytes(dir + "photo.jpg", "\xFF\xD8\xFF\xE0 JFIF"); // no zero byte in it
    // The FIFO, the folder, the images and the non-file URL must be skipped without reading, and
    // must be named to the user.
    ASSERT_EQ(mkfifo((dir + "fifo").c_str(), 0600), 0);
    std::string list;
    for (const char* name :
         {"gb.txt", "pic.png", "utf8.txt", "folder", "empty.txt", "fifo", "photo.jpg"})
        list += "file://" + dir + name + "\r\n";
    list += "sftp://host/remote.txt\r\n";

    captureDroppedFiles(state, list, false, presenter);

    // Files are captured in list order, so the UTF-8 file, taken later, ends up above the GB one.
    // Its byte-order mark is dropped and its text converted. The empty file is skipped, leaving
    // two files in notes.
    EXPECT_EQ(files::load(workingFile()), gb("头发\r\n第二行\r\n第一个\r\n文件"));
    EXPECT_EQ(readBytes(inNotes(gb("第一个.txt"))),
              categoryFileBytes(state.settings, gb("第一个\r\n文件")));
    EXPECT_EQ(readBytes(inNotes(gb("头发.txt"))),
              categoryFileBytes(state.settings, gb("头发\r\n第二行")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(notes), {}), 2);
    EXPECT_NE(presenter.status.find("pic.png"), std::string::npos);
    std::vector<std::string> named;
    for (const char* name : {"pic.png", "folder", "fifo", "photo.jpg", "sftp://host/remote.txt"})
        if (presenter.hint.find(name) != std::string::npos)
            named.push_back(name);
    // The hint must name every skipped entry, and the flow ends by returning to the picture.
    EXPECT_EQ(named.size(), 5u) << presenter.hint;
    EXPECT_EQ(presenter.calls.back(), "picture");
}

// A text over the limit is refused, dropped or pasted, before any place is
// written and with its size told; one of the limit's size is stored.
TEST_F(CaptureTest, ATextOverTheLimitIsRefusedBeforeAnythingIsStored) {
    // A text of exactly kLargestText bytes is accepted, while one more byte is refused before
    // anything is written. The message gives the size, and a refused drop makes only the return to
    // the picture.
    std::string largest(kLargestText, 'x');
    std::string over = largest + "y";
    try {
        captureDrop(state, over, false, presenter);
        FAIL();
    } catch (const KestrumError& e) {
        EXPECT_NE(std::string(e.what()).find(gb("这段文字有 17 MB")), std::string::npos);
    }
    EXPECT_EQ(presenter.calls, Calls{"picture"});
    EXPECT_THROW(capturePaste(state, {"notes"}, over, presenter), KestrumError);
    EXPECT_TRUE(std::filesystem::is_empty(notes));
    EXPECT_TRUE(std::filesystem::is_empty(state.folders.working()));
    EXPECT_FALSE(files::exists(workingFile()));
    capturePaste(state, {"notes"}, largest, presenter);
    EXPECT_EQ(readBytes(workingFile()).size(), largest.size());
}
