// The editor's commands through the window: the save name, the working
// file after keys and clicks, moving text, clipboard commands, command
// states, reflow and conversion, and the editor keeping every byte.
#include "AppFixture.h"
#include "HintDisplay.h"
#include "TextSpinBox.h"
#include "UserInput.h"
#include "store/CategoryTable.h"
#include "store/SettingKeys.h"
#include "text/CVCode.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QThreadPool>
#include <QToolBar>
#include <malloc.h>

using namespace kestrum;

namespace {

// Categories 类别0..类别N-1, the editor open on the first, holding `text`.
struct Editing : Windows {
    QPlainTextEdit* edit = nullptr;
    explicit Editing(int categories = 2, const std::string& text = "") {
        addCategories(categories);
        if (!text.empty())
            files::replace(workingFile(0), text);
        start();
        drop->mshowClick();
        edit = editor->RichEdit2;
    }
    std::string workingFile(int category) const {
        return state.folders.categoryWorkingFile(gb("类别" + std::to_string(category)));
    }
    void select(int from, int to) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    void type(const QString& text) {
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(text);
    }
    void keyRelease() { QTest::keyClick(edit, Qt::Key_Right); }
    // Opens the entry's menu on the menu bar with a click and clicks the entry.
    bool fromMenuBar(QAction* entry) {
        QMenuBar* bar = editor->menuBar();
        QAction* title = qobject_cast<QMenu*>(entry->parent())->menuAction();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        return input::choose(qobject_cast<QMenu*>(QApplication::activePopupWidget()), entry);
    }
    QString message() const { return editor->messagePanel->text(); }
    void click() { QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }
    QAction* moveItem(const QString& caption) {
        for (QAction* a : editor->textmove->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};

} // namespace

class EditingTest : public QObject {
    Q_OBJECT
  private slots:
    void saveSuggestsTheSelectionOrTheFirstLineNameAndWritesEveryByte() {
        std::string text = gb("\r\n  第一章:开始  \r\n中文 标题.doc\r\n");
        Editing app(2, text);
        QString folder = toQt(app.path("cat0/"));
        app.editor->msave->trigger();
        QCOMPARE(app.desktop.saveStarts.last(), folder + QStringLiteral("第一章开始"));
        app.select(12, 21);
        app.desktop.saveNames << toQt(app.path("cat0/saved.TXT"));
        app.editor->msave->trigger();
        QCOMPARE(app.desktop.saveStarts.last(), folder + QStringLiteral("中文 标题.doc"));
        QCOMPARE(files::load(app.path("cat0/saved.TXT")), text);
        QCOMPARE(app.editor->FileListBox1->count(), 1); // the list read its folder again

        for (const char* removedOnly : {"...", "---"}) {
            app.edit->setPlainText(QString::fromUtf8(removedOnly));
            app.editor->msave->trigger();
            QCOMPARE(app.desktop.saveStarts.last(),
                     folder + QStringLiteral("OrrinKestrum保存文件"));
        }
        QString fortyOne;
        for (int i = 0; i < 41; ++i)
            fortyOne += QStringLiteral("字");
        QString forty = fortyOne.left(40);
        app.edit->setPlainText(fortyOne);
        app.editor->msave->trigger();
        QCOMPARE(app.desktop.saveStarts.last(), folder + fortyOne.left(20) + "~1");
        app.edit->setPlainText(forty);
        app.editor->msave->trigger();
        QCOMPARE(app.desktop.saveStarts.last(), folder + forty);
        app.edit->setPlainText(QString(101, '\n') + "late");
        app.editor->msave->trigger();
        QCOMPARE(app.desktop.saveStarts.last(), folder + QStringLiteral("OrrinKestrum保存文件"));
        int asked = app.desktop.saveStarts.size();
        app.edit->clear();
        app.editor->msave->trigger();
        QCOMPARE(app.desktop.saveStarts.size(), asked); // nothing to save, no dialog
    }

    // "文件用UTF-8保存" on the settings page: a saved file is UTF-8, the
    // working file stays the program's own text.
    void theUtf8BoxMakesSavedFilesUtf8() {
        Editing app(2, gb("中文\r\n"));
        app.editor->PageControl1->setCurrentIndex(TForm2::SettingsPage);
        app.editor->utf81->click();
        QVERIFY(app.settings().readBool(gb("程序参数"), gb("文件用UTF-8保存"), false));
        app.desktop.saveNames << toQt(app.path("cat0/out.txt"));
        app.editor->msave->trigger();
        QCOMPARE(files::load(app.path("cat0/out.txt")), std::string("中文\r\n"));
        QCOMPARE(app.onDisk(app.workingFile(0)), gb("中文\r\n"));
    }

    void keysAndClicksKeepTheWorkingFileWithTheEditor() {
        Editing app(2, "kept\r\n");
        app.type(QStringLiteral("more"));
        app.keyRelease();
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string("kept\r\nmore"));
        app.edit->setPlainText(QStringLiteral("  \n "));
        app.keyRelease();
        QVERIFY(!app.onDiskExists(app.workingFile(0)));
        app.click();
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string("  \r\n "));

        // Clear all leaves an empty file; Ctrl+Del's key release then deletes it.
        app.edit->setPlainText(QStringLiteral("x"));
        app.editor->mallclear->trigger();
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string());
        app.edit->setPlainText(QStringLiteral("x"));
        app.click();
        app.editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.editor));
        app.edit->setFocus();
        QTest::keyClick(app.edit, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(app.edit->toPlainText().isEmpty());
        QVERIFY(!app.onDiskExists(app.workingFile(0)));
    }

    void withoutASelectedCategoryNothingIsWrittenAndTheUserIsTold() {
        Editing app(1);
        emit app.editor->PopupMenu1->aboutToShow();
        app.editor->listdel->trigger();
        app.type(QStringLiteral("orphan"));
        app.keyRelease();
        QVERIFY(app.editor->messagePanel->text().contains(QStringLiteral("没有选中的类别")));
        QVERIFY(!app.onDiskExists(app.state.folders.temporary + "temp.txt"));
        QVERIFY(app.desktop.errors.isEmpty());
    }

    void aFailingWorkingFileIsReportedOnceAndTheTextStays() {
        Editing app(2, "start\r\n");
        QDir(toQt(app.state.folders.temporary)).removeRecursively();
        for (int i = 0; i < 3; ++i) {
            app.type(QStringLiteral("x"));
            app.keyRelease();
            app.settle();
        }
        QCOMPARE(app.desktop.errors.size(), 1);
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("start\nxxx"));
        QDir().mkpath(toQt(app.state.folders.temporary));
        app.type(QStringLiteral("y"));
        app.keyRelease();
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string("start\r\nxxxy"));
    }

    void theMoveSubmenuOffersTheOtherCategoriesAndMovesIntoOne() {
        Editing app(3, "abc\r\nrest\r\n");
        files::replace(app.workingFile(2), "\r\n xyz \r\n\r\n");
        emit app.editor->PopupMenu2->aboutToShow();
        QVERIFY(app.editor->textmove->menuAction()->isVisible());
        QCOMPARE(app.editor->textmove->actions().size(), 2);
        QCOMPARE(app.moveItem(QStringLiteral("类别2"))->objectName(), QStringLiteral("vromove2"));
        app.select(0, 3);
        app.moveItem(QStringLiteral("类别2"))->trigger();
        QCOMPARE(app.onDisk(app.workingFile(2)), std::string("xyz\r\nabc\r\n"));
        QCOMPARE(app.editor->ListBox1->currentRow(), 2);
        QCOMPARE(app.editor->Edit1->text(), QStringLiteral("类别2")); // opened, as by a click
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("xyz\nabc\n"));
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string("abc\r\nrest\r\n"));

        // No selection: every line; auto-save names the whole content.
        app.state.autoSave = true;
        files::replace(app.workingFile(1), gb("旧内容\r\n"));
        for (int i = 0; i < 2; ++i) {
            emit app.editor->PopupMenu2->aboutToShow();
            app.moveItem(QStringLiteral("类别1"))->trigger();
            app.editor->ListBox1->setCurrentRow(2);
        }
        QVERIFY(files::exists(app.path("cat1/") + gb("旧内容.txt")));
        QCOMPARE(files::load(app.path("cat1/") + gb("旧内容(1).txt")),
                 gb("旧内容\r\nxyz\r\nabc\r\nxyz\r\nabc\r\n"));
    }

    // The window shows one category: after a move through the editor's
    // menu and after a capture, the list, the status, the file list and the
    // editor all show the category the text went to.
    void afterAMoveOrACaptureTheWindowShowsWhereTheTextWent() {
        Editing app(2, "moved line\r\n");
        files::replace(app.path("cat0/zero.txt"), "0");
        files::replace(app.path("cat1/one.txt"), "1");
        auto shows = [&](int row, const QString& file) {
            QString name = QStringLiteral("类别%1").arg(row);
            QCOMPARE(app.editor->ListBox1->currentRow(), row);
            QVERIFY(app.editor->messagePanel->text().contains(name));
            QCOMPARE(app.editor->FileListBox1->findItems(file, Qt::MatchExactly).size(), 1);
        };
        QWidget* text = app.edit->viewport();
        QVERIFY(input::choose(input::rightClick(text, text->rect().center()),
                              app.editor->textmove->menuAction()));
        QVERIFY(QTest::qWaitFor([&] { return app.editor->textmove->isVisible(); }, 2000));
        QVERIFY(input::choose(app.editor->textmove, app.moveItem(QStringLiteral("类别1"))));
        shows(1, QStringLiteral("one.txt"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(app.editor->Edit1->text(), QStringLiteral("类别1"));
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("moved line\n"));

        Drag drag(QStringLiteral("zero"));
        QVERIFY(drag.enter(app.drop.get(), {5, 5}));
        drag.move(app.drop.get(), {5, 5}); // the first entry: 类别0
        drag.drop(app.drop.get(), {5, 5});
        shows(0, QStringLiteral("zero.txt"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("zero\nmoved line\n"));
    }

    void theMoveSubmenuHidesForOneCategoryOrABlankEditor() {
        Editing one(1, "text\r\n");
        emit one.editor->PopupMenu2->aboutToShow();
        QVERIFY(!one.editor->textmove->menuAction()->isVisible());
        Editing blank(3, " \r\n");
        emit blank.editor->PopupMenu2->aboutToShow();
        QVERIFY(!blank.editor->textmove->menuAction()->isVisible());
    }

    void clipboardCommandsAndTheirStatesFollowTheEditor() {
        Editing app(2, "");
        auto* editor = app.editor;
        editor->refreshCommandStates();
        QVERIFY(!editor->msave->isEnabled() && !editor->mcopy->isEnabled());
        QVERIFY(!editor->mpaste2->isEnabled() && !app.drop->mpaste->isEnabled());
        QVERIFY(!editor->mcopyclear->isEnabled());
        app.type(QStringLiteral("one two"));
        app.select(4, 7);
        // No wait for the timer: a key right after typing finds its command.
        QVERIFY(editor->msave->isEnabled() && editor->mfile1->isEnabled());
        QVERIFY(editor->mcopy->isEnabled() && editor->mcut1->isEnabled());
        editor->mcopy->trigger();
        QCOMPARE(app.desktop.clipboard, QStringLiteral("two"));
        editor->refreshCommandStates();
        QVERIFY(editor->mpaste21->isEnabled() && app.drop->mpaste->isEnabled());
        QVERIFY(editor->mcopyclear->isEnabled());
        editor->mcopyclear->trigger();
        QVERIFY(!app.desktop.clipboard);
        QVERIFY(!editor->mcopyclear->isEnabled());
        app.desktop.clipboard = QStringLiteral("pasted");
        editor->mpaste2->trigger();
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string("one pasted"));

        // Undo brings the deleted word back selected, then cuts it.
        app.select(4, 10);
        editor->mcut->trigger();
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("one "));
        app.desktop.clipboard.reset();
        editor->N4->trigger();
        QCOMPARE(app.desktop.clipboard, QStringLiteral("pasted"));
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string("one "));
    }

    // The limit counts the clipboard's bytes, not its characters: this text
    // is 18 MB in UTF-8 but 6 million characters. By the key and by the
    // editor's menu, the text stays as it was and the user learns why.
    void aPasteOverTheLimitLeavesTheEditorAsItWasAndSaysWhy() {
        Editing app(2, "kept");
        app.desktop.clipboard = (QString(99, QChar(0x6C49)) + '\n').repeated(60000);
        app.editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.editor));
        app.edit->setFocus();
        QTRY_VERIFY(app.editor->mpaste2->isEnabled()); // the clipboard is asked once a second
        QTest::keyClick(app.edit, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(app.desktop.errors.size(), 1);
        QVERIFY(app.desktop.errors.first().contains(QStringLiteral("18 MB")));
        QVERIFY(app.desktop.errors.first().contains(QStringLiteral("16 MB")));
        QVERIFY(input::choose(input::rightClick(app.edit->viewport(), QPoint(5, 5)),
                              app.editor->mpaste2));
        QTRY_COMPARE(app.desktop.errors.size(), 2);
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(app.onDisk(app.workingFile(0)), std::string("kept"));
    }

    void reflowTakesTheBoxTextAndStoresIt() {
        Editing app(2, "");
        app.edit->setPlainText(QString(70, 'a'));
        // A long message widens the progress run's room (see the hint display).
        app.editor->setMessage(QString(200, 'm'), true);
        app.editor->hints().show(QStringLiteral("x"));
        app.editor->SpinEdit1->setText(QStringLiteral("5"));
        QCOMPARE(app.settings().readString(gb("程序参数"), gb("每行字数"), ""), std::string("5"));
        app.editor->mfile->trigger();
        QCOMPARE(app.edit->toPlainText(), QString(10, 'a') + "\n" + QString(10, 'a') + "\n" +
                                              QString(10, 'a') + "\n" + QString(10, 'a') + "\n" +
                                              QString(10, 'a') + "\n" + QString(10, 'a') + "\n" +
                                              QString(10, 'a') + "\n");
        QVERIFY(app.editor->hintPanel->text().startsWith(QStringLiteral("■■■■■")));
        for (const char* sixtyFive : {"0", ""}) {
            app.edit->setPlainText(QString(70, 'b'));
            app.editor->SpinEdit1->setText(QString::fromUtf8(sixtyFive));
            app.editor->N25->trigger();
            QCOMPARE(app.edit->toPlainText(), QString(65, 'b') + "\n" + QString(5, 'b') + "\n");
        }
        for (const char* bad : {"1.5", "-3"}) {
            app.edit->setPlainText(QString(70, 'c'));
            app.editor->SpinEdit1->setText(QString::fromUtf8(bad));
            app.editor->mfile1->trigger();
            QCOMPARE(app.edit->toPlainText(), QString(70, 'c'));
        }
        QCOMPARE(app.desktop.errors.first(), QStringLiteral("'1.5' is not a valid integer value"));
        QCOMPARE(app.desktop.errors.size(), 2);
    }

    void conversionChangesOnlyTheSelectionAndWritesTheWorkingFile() {
        std::string text = gb("国家\r\n") + "\xFF\x80 raw\r\n" + gb("国家");
        Editing app(2, text);
        app.select(10, 12);
        app.editor->GBBIG5->trigger();
        std::string expected = text;
        std::string big5 = cvcode::ConvertGbToBig5(gb("国家"));
        expected.replace(text.size() - 4, 4, big5);
        QCOMPARE(app.onDisk(app.workingFile(0)), expected);
        QCOMPARE(app.editor->editorText(), expected);

        Editing fresh(2, "");
        fresh.edit->setPlainText(toQt(gb("国")));
        fresh.editor->GBBIG51->trigger();
        // A change of the text like any other: the working file is made.
        QCOMPARE(fresh.onDisk(fresh.workingFile(0)), cvcode::ConvertGbToBig5(gb("国")));
        QCOMPARE(fresh.editor->editorText(), cvcode::ConvertGbToBig5(gb("国")));
    }

    // After "GB->BIG5" the text is Big5 bytes: "保存", and the exit's save
    // into the category folder, write them as they are, files a Big5
    // system reads, whatever the UTF-8 box says; also after the category
    // was shown again from its working file.
    void aSaveAfterAByteConversionWritesTheConvertedBytes() {
        Editing app(2, gb("中国\r\n"));
        writeSetting(app.state.settings, settingKeys().saveUtf8, true);
        QToolBar* bar = app.editor->ToolBar1;
        input::click(bar->widgetForAction(app.editor->GBBIG5));
        input::click(app.editor->ListBox1, 1);
        input::click(app.editor->ListBox1, 0);
        auto readsAsBig5 = [](const QString& file, const QString& expected) {
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QStringDecoder big5("Big5");
            QString read = big5.decode(saved.readAll());
            QVERIFY(!big5.hasError());
            QCOMPARE(read, expected);
        };
        app.desktop.saveNames << toQt(app.path("cat0/big5.txt"));
        QTRY_VERIFY(app.editor->msave1->isEnabled());
        input::click(bar->widgetForAction(app.editor->msave1));
        readsAsBig5(toQt(app.path("cat0/big5.txt")), QStringLiteral("中國\r\n"));

        input::click(app.edit);
        QTest::keyClick(app.edit, Qt::Key_End, Qt::ControlModifier);
        input::type(app.edit, QStringLiteral("!"));
        app.desktop.unsavedAnswers << Desktop::UnsavedAnswer::Save;
        app.drop->mexitClick();
        QDir folder(toQt(app.path("cat0")));
        QStringList saved = folder.entryList(QDir::Files);
        saved.removeAll(QStringLiteral("big5.txt"));
        QCOMPARE(saved.size(), 1);
        readsAsBig5(folder.filePath(saved.first()), QStringLiteral("中國\r\n!"));
    }

    // "保存" and the merge name a file as the file list shows it (".txt")
    // and ask before replacing one that exists under any case of the name.
    void savesAskBeforeReplacingAFileUnderAnyCaseOfItsName() {
        Editing app(1, "new text\r\n");
        files::replace(app.path("cat0/note.TXT"), "old note");
        auto save = [&](const char* name) {
            app.desktop.saveNames << toQt(app.path("cat0/")) + QString::fromUtf8(name);
            QTRY_VERIFY(app.editor->msave1->isEnabled());
            input::click(app.editor->ToolBar1->widgetForAction(app.editor->msave1));
        };
        save("fresh");
        QCOMPARE(files::load(app.path("cat0/fresh.txt")), std::string("new text\r\n"));
        QVERIFY(app.desktop.questions.isEmpty());
        save("note"); // answered Cancel
        QCOMPARE(app.desktop.questions.size(), 1);
        QVERIFY(app.desktop.questions.last().contains(QStringLiteral("note.TXT")));
        QCOMPARE(files::load(app.path("cat0/note.TXT")), std::string("old note"));
        app.desktop.answers << true;
        save("Note.txt");
        QCOMPARE(files::load(app.path("cat0/note.TXT")), std::string("new text\r\n"));
        QCOMPARE(QDir(toQt(app.path("cat0"))).entryList(QDir::Files),
                 (QStringList{QStringLiteral("fresh.txt"), QStringLiteral("note.TXT")}));
        // The program's own settings are refused, whatever the answer would be.
        std::string settings = files::load(app.state.folders.settingsFile());
        app.desktop.answers << true;
        app.desktop.saveNames << toQt(app.state.folders.settingsFile());
        input::click(app.editor->ToolBar1->widgetForAction(app.editor->msave1));
        QCOMPARE(files::load(app.state.folders.settingsFile()), settings);
        QCOMPARE(app.desktop.errors.size(), 1);
        app.desktop.answers.clear();

        QTabBar* tabs = app.editor->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TForm2::MergePage).center());
        files::replace(app.path("merged.txt"), "merged");
        app.desktop.openChoices << QStringList{toQt(app.path("merged.txt"))};
        input::click(app.editor->Button2);
        app.desktop.saveNames << toQt(app.path("cat0/NOTE"));
        input::click(app.editor->Button4); // answered Cancel
        QCOMPARE(app.desktop.questions.size(), 3);
        QCOMPARE(files::load(app.path("cat0/note.TXT")), std::string("new text\r\n"));
        app.desktop.answers << true;
        app.desktop.saveNames << toQt(app.path("cat0/NOTE"));
        input::click(app.editor->Button4);
        QCOMPARE(files::load(app.path("cat0/note.TXT")), std::string("merged\r\n"));
        QCOMPARE(QDir(toQt(app.path("cat0"))).entryList(QDir::Files).size(), 2);
    }

    // The Unicode commands of the menu "编辑" go by phrases (头发 and 发现
    // take different characters for 发), keep the text readable as the
    // program's own, and turn only what is selected. OpenCC's library is
    // loaded by the first of them, not with the windows.
    void scriptConversionFromTheEditMenuTurnsThePhrasesOfTheSelection() {
        auto openccLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libopencc");
        };
        Editing app(2, gb("头发\r\n发现"));
        QVERIFY(!openccLoaded());
        app.select(0, 2);
        QVERIFY(app.fromMenuBar(app.editor->mtraditional));
        QTRY_COMPARE(app.edit->toPlainText(), QStringLiteral("頭髮\n发现"));
        QVERIFY(openccLoaded());
        QCOMPARE(app.onDisk(app.workingFile(0)), gb("頭髮\r\n发现"));
        app.select(0, 0);
        QVERIFY(app.fromMenuBar(app.editor->mtraditional));
        QTRY_COMPARE(app.edit->toPlainText(), QStringLiteral("頭髮\n發現"));
        QVERIFY(app.fromMenuBar(app.editor->msimplified));
        QTRY_COMPARE(app.edit->toPlainText(), QStringLiteral("头发\n发现"));
        QCOMPARE(app.onDisk(app.workingFile(0)), gb("头发\r\n发现"));
    }

    // A long conversion runs on a worker while the window answers: a key
    // typed before its result comes back stays, and the result, made from
    // the text as it was, is dropped. Esc cancels a running one; one left to
    // finish is undone as one edit.
    void anEditDuringAScriptConversionStaysAndTheStaleResultIsDropped() {
        std::string lines;
        for (int i = 0; i < 60000; ++i)
            lines += "头发和发现，一行又一行\r\n";
        Editing app(2, gb(lines));
        const QString original = app.edit->toPlainText();
        QVERIFY(app.fromMenuBar(app.editor->mtraditional));
        QVERIFY(app.message().contains(QStringLiteral("Esc"))); // still converting
        QTest::keyClick(app.edit, Qt::Key_X);
        QTRY_VERIFY_WITH_TIMEOUT(app.message().contains(QStringLiteral("没有用上")), 30000);
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("x") + original);
        QCOMPARE(app.onDisk(app.workingFile(0)), gb("x" + lines));

        QVERIFY(app.fromMenuBar(app.editor->mtraditional));
        // Esc is the window's: the window is active again once its menu has
        // closed (the offscreen platform leaves no window active).
        app.editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.editor));
        QTest::keyClick(app.edit, Qt::Key_Escape);
        QCOMPARE(app.message(), QStringLiteral("简繁转换已取消。"));
        QThreadPool::globalInstance()->waitForDone(); // the worker has stopped
        QTest::qWait(50);
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("x") + original);

        QVERIFY(app.fromMenuBar(app.editor->mtraditional));
        QTRY_COMPARE_WITH_TIMEOUT(app.message(), QStringLiteral("简繁转换完成。"), 30000);
        QVERIFY(app.edit->toPlainText().startsWith(QStringLiteral("x頭髮和發現，一行又一行\n")));
        app.edit->undo();
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("x") + original);
    }

    // The exit drops a conversion still running: its result would be an
    // edit written after the working files were removed, left behind.
    void anExitDuringAScriptConversionLeavesNoWorkingFile() {
        std::string lines;
        for (int i = 0; i < 60000; ++i)
            lines += "头发和发现，一行又一行\r\n";
        Editing app(2, gb(lines));
        QVERIFY(app.fromMenuBar(app.editor->mtraditional));
        QVERIFY(app.message().contains(QStringLiteral("Esc"))); // still converting
        QVERIFY(input::choose(input::rightClick(app.drop->Image1, {5, 5}), app.drop->mexit));
        QVERIFY(!app.onDiskExists(app.workingFile(0)));
        QThreadPool::globalInstance()->waitForDone(); // the worker has stopped
        app.settle();                                 // its news told
        QVERIFY(!app.onDiskExists(app.workingFile(0)));
    }

    // Both font commands share one dialog, which starts from its own last
    // choice; the viewer's menu copies, clears and selects the viewer only.
    void theFontDialogIsSharedAndTheViewerMenuActsOnTheViewer() {
        Editing app(2, "editor\r\n");
        QFont chosen(QStringLiteral("Serif"), 20);
        app.desktop.fontAnswers << chosen;
        app.editor->mfont->trigger();
        app.editor->N16->trigger(); // cancelled
        QCOMPARE(app.desktop.fontsAskedFrom.size(), 2);
        QCOMPARE(app.desktop.fontsAskedFrom[0].family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(app.desktop.fontsAskedFrom[0].pointSize(), 8);
        QCOMPARE(app.desktop.fontsAskedFrom[1], chosen);
        QCOMPARE(app.edit->font(), chosen);
        QVERIFY(app.editor->RichEdit4->font() != chosen);

        auto* viewer = app.editor->RichEdit4;
        viewer->setPlainText(QStringLiteral("viewer text"));
        app.editor->m2all->trigger();
        app.editor->m2copy->trigger();
        QCOMPARE(app.desktop.clipboard, QStringLiteral("viewer text"));
        app.editor->m2clear->trigger();
        QVERIFY(viewer->toPlainText().isEmpty());
        QCOMPARE(app.edit->toPlainText(), QStringLiteral("editor\n"));
    }

    // Bytes that form no character survive load, an edit elsewhere and write.
    void theEditorKeepsEveryByteItDidNotEdit() {
        std::string odd = std::string("\x81\x30 \xFF\xFE \x80\r\n") + gb("中文") + "\r\n";
        Editing app(2, odd);
        app.type(QStringLiteral("!"));
        app.keyRelease();
        QCOMPARE(app.onDisk(app.workingFile(0)), odd + "!");
    }

    // Qt's plain text layout, when the paragraph it held to be the widest
    // got narrower, gave every paragraph of the document a layout to ask
    // its width: at 50 MB, 150 MiB more and up to 200 ms for one key at the
    // top of a working file. Typed in the first paragraph, which has a
    // layout already, keys cost no memory for the others.
    void keysAtTheTopOfALongTextLeaveTheOtherParagraphsAlone() {
        std::string text;
        for (int i = 0; i < 40000; ++i)
            text += gb("一行收集来的文字，夹着 some English words 和标点。\r\n");
        Editing app(2, text);
        app.edit->setFocus();
        app.edit->moveCursor(QTextCursor::Start);
        auto settled = [&] {
            app.state.workingFiles.wait();
            QCoreApplication::processEvents();
            struct mallinfo2 heap = mallinfo2();
            return heap.uordblks + heap.hblkhd;
        };
        std::size_t before = settled();
        input::type(app.edit, QStringLiteral("xyz"));
        QTest::keyClick(app.edit, Qt::Key_Backspace);
        std::size_t after = settled();
        QCOMPARE(app.edit->document()->firstBlock().text().left(3), QStringLiteral("xy一"));
        QVERIFY2(after < before + (1 << 20), QByteArray::number(qint64(after - before)));
    }

    // The editor wraps its lines itself as it is typed in: they break where
    // Qt's own plain text editor breaks them, at the same height.
    void typedParagraphsWrapAsQtsOwnEditorWrapsThem() {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += gb("一行收集来的文字，夹着 some English words 和标点，长到要切成两行。\r\n");
        Editing app(2, text);
        QPlainTextEdit twin;
        twin.setFont(app.edit->font());
        twin.resize(app.edit->size());
        twin.setPlainText(app.edit->toPlainText());
        twin.show();
        QCOMPARE(twin.viewport()->width(), app.edit->viewport()->width());
        for (QPlainTextEdit* edit : {app.edit, &twin}) {
            edit->setFocus();
            for (int paragraph = 0; paragraph < 12; paragraph += 3) {
                QTextCursor at(edit->document()->findBlockByNumber(paragraph));
                at.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor, paragraph);
                edit->setTextCursor(at);
                input::type(edit, QString(paragraph * 2 + 1, QChar(u'字')) + QStringLiteral(" ab"));
                QTest::keyClick(edit, Qt::Key_Backspace);
            }
        }
        QCOMPARE(app.edit->toPlainText(), twin.toPlainText());
        for (QTextBlock ours = app.edit->document()->firstBlock(),
                        qts = twin.document()->firstBlock();
             ours.isValid(); ours = ours.next(), qts = qts.next()) {
            QCOMPARE(ours.lineCount(), qts.lineCount());
            QCOMPARE(app.edit->document()->documentLayout()->blockBoundingRect(ours),
                     twin.document()->documentLayout()->blockBoundingRect(qts));
        }
    }
};

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
