// What the user typed or kept survives what a person does with the windows:
// clicks on list entries, right clicks and menus, keys, the exit and the
// window manager's close.
#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "UserInput.h"
#include "store/CategoryTable.h"
#include "store/SettingKeys.h"
#include "text/CaptureNames.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QToolBar>

using namespace kestrum;

namespace {

// Path of the working file the program state keeps for a category; the name passes through gb
// before the lookup.
std::string workingFileOf(const Windows& app, const char* category) {
    return app.state.folders.categoryWorkingFile(gb(category));
}

} // namespace

class NothingLostTest : public QObject {
    Q_OBJECT
  private slots:
    // Once the shown category is gone, keys still change the editor but must be written nowhere:
    // 类别1's working file is seeded with other text so a stray write would show, and 类别0's must not
    // come back.
    void deletingTheShownCategoryLeavesNoOtherCategoryToTypeInto() {
        Windows app;
        app.addCategories(3);
        files::replace(workingFileOf(app, "类别1"), gb("B的收集"));
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        input::click(editor->ListBox1, 0);
        input::click(editor->RichEdit2);
        input::type(editor->RichEdit2, QStringLiteral("AAA"));
        QVERIFY(input::chooseOnRow(editor->ListBox1, 0, editor->listdel));
        QCOMPARE(editor->ListBox1->count(), 2);
        // Typed after the deletion: the checks below look for where, if anywhere, this key was
        // written.
        input::type(editor->RichEdit2, QStringLiteral("q"));
        QCOMPARE(app.onDisk(workingFileOf(app, "类别1")), gb("B的收集"));
        QVERIFY(!app.onDiskExists(workingFileOf(app, "类别0")));
        // No row is left selected, so no category is current for the text to belong to.
        QVERIFY(editor->ListBox1->selectedItems().isEmpty());
        QCOMPARE(editor->RichEdit2->toPlainText(), QStringLiteral("AAAq")); // still shown
    }

    // Each of the three answers, then a category with nothing unsaved,
    // which goes without a question.
    void deletingACategoryAsksFirstAboutItsUnsavedText() {
        Windows app;
        app.addCategories(3);
        // An existing Importantnote.txt makes the saved name collide: the typed first line
        // "Important note" loses its space, finds that name taken, and the save is expected under
        // Importantnote(1).txt with the old file untouched.
        files::replace(app.path("cat1/Importantnote.txt"), "older");
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        input::click(editor->ListBox1, 1);
        input::click(editor->RichEdit2);
        input::type(editor->RichEdit2, QStringLiteral("Important note"));
        std::string working = workingFileOf(app, "类别1");

        // Stay keeps everything: one question naming 类别1, all three rows, and the working file
        // still the target of typing, as the "!" appended on disk shows.
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Stay;
        QVERIFY(input::chooseOnRow(editor->ListBox1, 1, editor->listdel));
        QCOMPARE(app.desktop.questions.size(), 1);
        QVERIFY(app.desktop.questions.last().contains(QStringLiteral("类别1")));
        QCOMPARE(editor->ListBox1->count(), 3);
        QCOMPARE(app.onDisk(working), std::string("Important note"));
        input::type(editor->RichEdit2, QStringLiteral("!")); // still the category's editor
        QCOMPARE(app.onDisk(working), std::string("Important note!"));

        // Save removes the row and its working file and writes the text to a new file beside the
        // old one.
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Save;
        QVERIFY(input::chooseOnRow(editor->ListBox1, 1, editor->listdel));
        QCOMPARE(editor->ListBox1->count(), 2);
        QVERIFY(!files::exists(working));
        QCOMPARE(files::load(app.path("cat1/Importantnote.txt")), std::string("older"));
        QCOMPARE(files::load(app.path("cat1/Importantnote(1).txt")),
                 std::string("Important note!"));

        // Row 1 is 类别2 only because 类别1's row went in the Save step above.
        input::click(editor->ListBox1, 1); // 类别2, typed into, then given up
        input::click(editor->RichEdit2);
        input::type(editor->RichEdit2, QStringLiteral("scratch"));
        // Nothing is queued for this question, which makes three asked so far; the checks show the
        // text went neither to cat2 nor to a working file.
        QVERIFY(input::chooseOnRow(editor->ListBox1, 1, editor->listdel)); // answered Discard
        QCOMPARE(app.desktop.questions.size(), 3);
        QVERIFY(!app.onDiskExists(workingFileOf(app, "类别2")));
        QCOMPARE(QDir(toQt(app.path("cat2"))).entryList(QDir::Files).size(), 0);

        files::replace(app.path("cat0/saved.txt"), "saved");
        input::click(editor->ListBox1, 0); // its working file: a capture auto-save kept
        // A capture dropped at (5, 5) on the drop window; the check below shows it gave 类别0 a
        // working file.
        Drag drag(QStringLiteral("kept"));
        QVERIFY(drag.enter(app.drop.get(), {5, 5}));
        drag.move(app.drop.get(), {5, 5});
        drag.drop(app.drop.get(), {5, 5});
        QVERIFY(app.onDiskExists(workingFileOf(app, "类别0")));
        QVERIFY(input::chooseOnRow(editor->ListBox1, 0, editor->listdel));
        // Still three questions: a working file whose text auto-save kept goes with its category
        // without asking.
        QCOMPARE(app.desktop.questions.size(), 3);
        QCOMPARE(editor->ListBox1->count(), 0);
        QVERIFY(!app.onDiskExists(workingFileOf(app, "类别0")));
    }

    // A command that changes the text without a key or click in the editor
    // (the tool bar's reflow, a drop into the text) stores it as typing
    // does: it is there after a switch away and back, and the exit asks.
    void changesMadeWithoutAKeyInTheEditorAreStored() {
        Windows app;
        app.addCategories(2);
        app.start();
        // Seventy x's in one line, long enough that the reflow below has to cut it; the check is
        // only that some x is followed by CRLF and another x.
        std::string line(70, 'x');
        Drag capture(QString::fromStdString(line)); // saved by auto-save: nothing unsaved
        QVERIFY(capture.enter(app.drop.get(), {5, 5}));
        capture.move(app.drop.get(), {5, 5});
        capture.drop(app.drop.get(), {5, 5});
        app.drop->mshowClick();
        auto* editor = app.editor;
        std::string working = workingFileOf(app, "类别0");

        // Clicked through the tool bar's widget for mfile1 rather than by triggering the action,
        // so the change arrives the way a user's click would.
        input::click(editor->ToolBar1->widgetForAction(editor->mfile1)); // 重排
        std::string reflowed = editor->editorText();
        QVERIFY(reflowed.find("x\r\nx") != std::string::npos); // the line was cut
        // Away to 类别1 and back to 类别0: the editor must show the reflowed text again, and the
        // working file must already hold it.
        input::click(editor->ListBox1, 1);
        input::click(editor->ListBox1, 0);
        QCOMPARE(editor->editorText(), reflowed);
        QCOMPARE(app.onDisk(working), reflowed);

        // Dropped at (2, 2) in the editor's viewport the text lands before everything, so the
        // expected text is "dropped " followed by the reflowed text.
        Drag into(QStringLiteral("dropped "));
        QWidget* text = editor->RichEdit2->viewport();
        QVERIFY(into.enter(text, {2, 2}));
        into.move(text, {2, 2});
        QVERIFY(into.drop(text, {2, 2}) != Qt::IgnoreAction);
        input::click(editor->ListBox1, 1);
        input::click(editor->ListBox1, 0);
        QCOMPARE(editor->editorText(), "dropped " + reflowed);

        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Save;
        app.drop->mexitClick();
        // One question although the capture itself was auto-saved: the reflow and the drop count
        // as unsaved.
        QCOMPARE(app.desktop.questions.size(), 1);
        std::string saved = "dropped " + reflowed;
        // The saved file is named from the first line of the saved text by names::firstLineName,
        // and its content is the whole text.
        QCOMPARE(files::load(app.path("cat0/" + names::firstLineName(saved) + ".txt")), saved);
    }

    void aFileDeleteActsOnlyOnTheHighlightedFileAfterTheListIsReadAgain() {
        Windows app;
        app.addCategories(1);
        // Three saved files, each holding its own name, so a deletion shows by which file is
        // missing.
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            files::replace(app.path(std::string("cat0/") + name), name);
        app.start();
        app.drop->mshowClick();
        auto* list = app.editor->FileListBox1;
        // The editor must be the active window so that switching away and back below moves focus
        // the way the question's closing does.
        app.editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.editor));
        // Row 1 is b.txt; it is highlighted before the delete, so the delete asks.
        input::click(list, 1);
        QVERIFY(input::chooseOnRow(list, 1, app.editor->N11)); // answered Cancel
        // Focus coming back with the window, as after the question, makes a
        // row of the list read again current without highlighting it.
        QVERIFY(input::switchAway(app.editor, app.drop.get()));
        QVERIFY(list->selectedItems().isEmpty());
        // This true answer is not used by the next choice, since nothing is highlighted; it stays
        // queued and is what lets c.txt go at the end.
        app.desktop.answers << true;
        QVERIFY(input::chooseOnRow(list, 2, app.editor->N11));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            QVERIFY2(files::exists(app.path(std::string("cat0/") + name)), name);
        QCOMPARE(app.desktop.questions.size(), 1); // nothing highlighted: nothing asked

        // Clicking row 2 highlights c.txt, so now the delete asks and goes ahead.
        input::click(list, 2);
        QVERIFY(input::chooseOnRow(list, 2, app.editor->N11));
        QVERIFY(!files::exists(app.path("cat0/c.txt")));
        QVERIFY(files::exists(app.path("cat0/a.txt")));
    }

    void theExitAsksAboutUnsavedTextAndDeletesNothingBeforeTheAnswer() {
        Windows app;
        app.addCategories(2);
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        input::click(editor->ListBox1, 1);
        input::click(editor->RichEdit2);
        input::type(editor->RichEdit2, QStringLiteral("typed"));
        std::string working = workingFileOf(app, "类别1");
        // Stay first: one question naming 类别1, and nothing deleted before the answer, since the
        // working file still holds "typed" and the drop window is still shown.
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Stay;
        app.drop->mexitClick();
        QCOMPARE(app.desktop.questions.size(), 1);
        QVERIFY(app.desktop.questions.last().contains(QStringLiteral("类别1")));
        QCOMPARE(files::load(working), std::string("typed"));
        QVERIFY(app.drop->isVisible());

        // Save: the working file goes, and its text is kept in cat1 as typed.txt, named from its
        // only line.
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Save;
        app.drop->mexitClick();
        QVERIFY(!files::exists(working));
        QCOMPARE(files::load(app.path("cat1/typed.txt")), std::string("typed"));
    }

    // A run that ended without the exit (closed, killed) left it: nothing
    // says it was saved.
    void aWorkingFileLeftByAnEarlierRunIsAskedAbout() {
        Windows app;
        app.addCategories(2);
        // Seeded before the start, as a run that ended without the exit would leave it; the exit
        // with Save queued asks once and keeps it as leftbehind.txt, its line with the space
        // dropped.
        files::replace(workingFileOf(app, "类别0"), "left behind");
        app.start();
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Save;
        app.drop->mexitClick();
        QCOMPARE(app.desktop.questions.size(), 1);
        QCOMPARE(files::load(app.path("cat0/leftbehind.txt")), std::string("left behind"));
    }

    // A run killed between a capture's copy and its working file left the
    // text in the copy alone: the next run asks about it at the exit.
    void aCaptureCopyNoWorkingFileHoldsIsAskedAboutAtTheExit() {
        Windows app;
        app.addCategories(1);
        // The category's working file starts with "kept", the text of kept.txt below, since a
        // capture goes on top of the working file (as "later\r\ncaptured" shows further down);
        // lone.txt's text is in no working file.
        files::replace(workingFileOf(app, "类别0"), "kept\r\nearlier");
        std::filesystem::create_directories(files::nativePath(app.state.folders.working()));
        files::replace(app.state.folders.working() + "kept.txt", "kept");
        files::replace(app.state.folders.working() + "lone.txt", "lone");
        app.start();
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Save;
        app.drop->mexitClick();
        QCOMPARE(app.desktop.questions.size(), 1);
        // The one question names 非分类, whose folder is unsortedFolder: lone.txt is saved there and
        // kept.txt is not.
        QVERIFY(app.desktop.questions.last().contains(QStringLiteral("非分类")));
        QCOMPARE(files::load(app.state.folders.unsortedFolder() + "lone.txt"), std::string("lone"));
        QVERIFY(!files::exists(app.state.folders.unsortedFolder() + "kept.txt"));
    }

    void capturesThatAutoSaveKeptAreNoReasonToAsk() {
        Windows app;
        app.addCategories(1);
        app.start();
        Drag drag(QStringLiteral("kept"));
        QVERIFY(drag.enter(app.drop.get(), {5, 5}));
        drag.move(app.drop.get(), {5, 5});
        drag.drop(app.drop.get(), {5, 5});
        // Auto-save already wrote the capture to cat0 as kept.txt, so at the exit nothing is
        // unsaved: no question, and the working file is removed.
        QVERIFY(files::exists(app.path("cat0/kept.txt")));
        app.drop->mexitClick();
        QVERIFY(app.desktop.questions.isEmpty());
        QVERIFY(!app.onDiskExists(workingFileOf(app, "类别0")));
    }

    void aCaptureIntoARemovedFolderIsKeptAndAskedAboutAtExit() {
        Windows app;
        app.addCategories(1);
        app.start();
        // The category's folder is removed after the start, so the capture's auto-save has nowhere
        // to go.
        std::filesystem::remove_all(files::nativePath(app.path("cat0")));
        Drag drag(QStringLiteral("homeless"));
        QVERIFY(drag.enter(app.drop.get(), {5, 5}));
        drag.move(app.drop.get(), {5, 5});
        drag.drop(app.drop.get(), {5, 5});
        std::string working = workingFileOf(app, "类别0");
        // One error, naming the working file, and the text survives in two places: the working
        // file and the copy homeless.txt in the working folder.
        QCOMPARE(app.desktop.errors.size(), 1);
        QVERIFY(app.desktop.errors.last().contains(toQt(working)));
        QCOMPARE(app.onDisk(working), std::string("homeless"));
        QVERIFY(files::exists(app.state.folders.working() + "homeless.txt"));
        // Answered Stay, the exit asks once and leaves the working file where it is.
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Stay;
        app.drop->mexitClick();
        QCOMPARE(app.desktop.questions.size(), 1);
        QVERIFY(files::exists(working));
    }

    // Writes of a big working file take the writer a while: whatever comes
    // at once after a burst of keys still finds every key on disk.
    void aBurstOfKeysIsOnDiskForWhateverComesNext() {
        Windows app;
        app.addCategories(2);
        std::string big;
        // Lines of 78 x's and CRLF, 80 bytes each, until at least 4 << 20 = 4194304 bytes: 52429
        // lines, 4194320 bytes.
        while (big.size() < (4u << 20))
            big += std::string(78, 'x') + "\r\n";
        files::replace(workingFileOf(app, "类别0"), big);
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        // Each burst puts the caret at the very start with Ctrl+Home and types there, so every
        // burst's keys come before the earlier text.
        auto burst = [&](const QString& keys) {
            input::click(editor->RichEdit2);
            QTest::keyClick(editor->RichEdit2, Qt::Key_Home, Qt::ControlModifier);
            input::type(editor->RichEdit2, keys);
        };
        burst(QStringLiteral("first "));
        // Switching away and back at once reads the category again; the first burst must already
        // be there.
        input::click(editor->ListBox1, 1); // away and straight back
        input::click(editor->ListBox1, 0);
        QVERIFY(editor->RichEdit2->toPlainText().startsWith(QStringLiteral("first x")));

        burst(QStringLiteral("second "));
        Drag drag(QStringLiteral("captured"));
        QVERIFY(drag.enter(app.drop.get(), {5, 5}));
        // The capture is dropped on the centre of the drop window's first list row, so it goes to
        // 类别0, the category being typed into.
        QPoint first = app.drop->ListBox1->visualItemRect(app.drop->ListBox1->item(0)).center();
        drag.move(app.drop.get(), first);
        drag.drop(app.drop.get(), first);
        // Expected: the capture on its own line on top, then both bursts in reverse order of
        // typing, then the big text.
        std::string seen = "captured\r\nsecond first " + big;
        QCOMPARE(editor->editorText(), seen);

        burst(QStringLiteral("third "));
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Save;
        app.drop->mexitClick();
        // After the third burst the first line is "third captured"; dropping its space gives
        // thirdcaptured.txt, holding "third " plus everything seen before.
        QCOMPARE(files::load(app.path("cat0/thirdcaptured.txt")), "third " + seen);
    }

    void clearingEverythingIsUndoneByUndo() {
        Windows app;
        app.addCategories(1);
        files::replace(workingFileOf(app, "类别0"), gb("第一行\r\n第二行"));
        app.start();
        app.drop->mshowClick();
        auto* edit = app.editor->RichEdit2;
        app.editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.editor));
        input::click(edit);
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(edit->toPlainText().isEmpty());
        QVERIFY(!app.onDiskExists(workingFileOf(app, "类别0"))); // the key's release: blank
        // Ctrl+Z brings the text back and writes it again: the editor shows the lines split by \n,
        // while the working file holds them with CRLF as seeded.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->toPlainText(), QStringLiteral("第一行\n第二行"));
        QCOMPARE(app.onDisk(workingFileOf(app, "类别0")), gb("第一行\r\n第二行"));
    }

    void anExitThatCannotWriteItsSettingsLeavesTheProgramWorking() {
        Windows app;
        app.addCategories(1);
        app.start();
        std::string working = workingFileOf(app, "类别0");
        // A working file with text, so the exit has something to ask about.
        files::replace(working, "captured");
        {
            // The FileSizeLimit of 8 holds only while the exit runs; once the block ends, the
            // capture below writes as usual.
            FileSizeLimit full(8);
            app.drop->mexitClick();
        }
        QCOMPARE(app.desktop.questions.size(), 1); // exit without the editor's place? No
        // After the failed exit the run goes on: its working file and folder are still there, the
        // drop window is shown, and the tray icon exists wherever a system tray does.
        QVERIFY(files::exists(working));
        QVERIFY(files::exists(app.state.folders.working()));
        QVERIFY(app.drop->isVisible());
        QVERIFY(app.drop->TrayIcon1 || !QSystemTrayIcon::isSystemTrayAvailable());
        // Captures still reach all three places.
        Drag drag(QStringLiteral("later"));
        QVERIFY(drag.enter(app.drop.get(), {5, 5}));
        drag.move(app.drop.get(), {5, 5});
        // A capture is still accepted as a copy, lands as later.txt in the working folder and goes
        // on top of the working file, ahead of "captured".
        QCOMPARE(drag.drop(app.drop.get(), {5, 5}), Qt::CopyAction);
        QVERIFY(files::exists(app.state.folders.working() + "later.txt"));
        QCOMPARE(files::load(working), std::string("later\r\ncaptured"));
    }

    void closingTheDropWindowEndsTheProgramAndKeepsTheWorkingFiles() {
        Windows app;
        app.addCategories(1);
        app.start();
        std::string working = workingFileOf(app, "类别0");
        files::replace(working, "captured");
        // The close emits closedWithoutExit once, and the working file stays for the next run,
        // which asks about it at its exit as aWorkingFileLeftByAnEarlierRunIsAskedAbout shows.
        QSignalSpy ended(app.drop.get(), &TForm1::closedWithoutExit);
        QVERIFY(app.drop->close()); // what the window manager's close asks for
        QCOMPARE(ended.size(), 1);
        QVERIFY(files::exists(working));
    }

    void aFailedAutoSaveSwitchIsReportedOnce() {
        Windows app;
        app.addCategories(1);
        app.start();
        // A point 3 pixels in from the drop window's right edge at half its height; clicked on
        // Image1 while the FileSizeLimit of 8 holds, it must give exactly one error.
        QPoint lock(app.drop->width() - 3, app.drop->height() / 2);
        {
            FileSizeLimit full(8);
            QTest::mouseClick(app.drop->Image1, Qt::LeftButton, {}, lock);
        }
        QCOMPARE(app.desktop.errors.size(), 1);
    }
};

// QTEST_MAIN supplies main, creating the application object and running each private slot above in
// turn.
QTEST_MAIN(NothingLostTest)
#include "NothingLostTest.moc"
