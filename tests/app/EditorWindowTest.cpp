/*
 * Drives the editor window through the Windows fixture and checks what it shows and what it
 * stores. Most tests seed settings or fixture state before start(), show the editor with the drop
 * window's show command, then act on widgets. They check the widgets and also the settings file,
 * the autostart folder, or the fixture's desktop, which records opened URLs, warnings and errors.
 * Sizes are measured against font metrics, so the checks hold whatever font the desktop supplies.
 */
#include "AppFixture.h"
#include "HintDisplay.h"
#include "PageTabs.h"

#include "TextSpinBox.h"
#include "store/SettingKeys.h"
#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace kestrum;

// Each private slot is one test, and QtTest runs them in declaration order. Each slot builds its
// own Windows object, so settings seeded in one slot are not written by another.
class EditorWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // A first start opens roomy, as far as the screen's room goes (the page
    // captions in one row and 40-character names on a desktop's screen:
    // EditorFrameTest), with the stored defaults of the rest.
    void withoutSettingsTheEditorOpensRoomyWithItsDefaults() {
        Windows app;
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        // Letting pending events run lets the show and its layout settle before sizes are read;
        // otherwise width and height could still hold pre-layout values.
        QCoreApplication::processEvents();
        QRect room = editor->screen()->availableGeometry();
        QVERIFY(editor->width() <= room.width() && editor->height() <= room.height());
        // Together with the check above, this needs a screen whose available area is larger than
        // 700 by 500.
        QVERIFY(editor->size().width() > 700 && editor->size().height() > 500);
        // The bound follows the font: at a 17-pixel line spacing it asks for at least 170 pixels
        // of visible text.
        QVERIFY(editor->RichEdit4->viewport()->height() >=
                10 * editor->RichEdit4->fontMetrics().lineSpacing());
        // The category list has a fixed height of 200 pixels by default.
        QCOMPARE(editor->ListBox1->height(), 200);
        QCOMPARE(editor->SpinEdit1->text(), QStringLiteral("32"));
        QCOMPARE(editor->ListBox1->count(), 1);
        QCOMPARE(editor->ListBox1->item(0)->text(), QStringLiteral("非分类"));
        // With nothing stored, the one default category appears both in the list and as the only
        // key of the category section, so it is written out as well as shown.
        QCOMPARE(app.settings().listKeys(gb("类别")), std::vector<std::string>{gb("非分类")});
        QCOMPARE(editor->PageControl1->currentIndex(), 0);
        QVERIFY(!editor->Edit2->isEnabled());
    }

    // On the settings page a row's key is changed by Enter and a new key,
    // and switched off by Delete; each lands in the settings at once. A
    // desktop that gives no keys (here, none at all) is named once.
    void theGlobalKeysAreChangedAndSwitchedOffOnTheSettingsPage() {
        Windows app;
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        // Captions are found by their text, so if that caption changes, nothing is clicked and the
        // visibility check below fails.
        for (auto* caption : editor->findChild<PageTabs*>()->findChildren<QToolButton*>())
            if (caption->text() == QStringLiteral("程序设置"))
                QTest::mouseClick(caption, Qt::LeftButton);
        QListWidget* keys = editor->ListBox5;
        QVERIFY(keys->isVisible());
        // There are ten global key rows, and row 1 is the second category's row with its default
        // chord.
        QCOMPARE(keys->count(), 10);
        QCOMPARE(keys->item(1)->text(), QStringLiteral("第2个类别：Ctrl+Alt+2"));
        // The fixture's desktop offers no keys, so the hint names the capture command the user can
        // run instead.
        QVERIFY(editor->hintPanel->text().contains(QStringLiteral("kestrum --capture")));
        // second names where row 1's key is stored; readSetting reads it back from a fresh
        // settings snapshot on each call.
        const auto& second = settingKeys().globalKeys[1];
        keys->setCurrentRow(1);
        QTest::keyClick(keys, Qt::Key_Return);
        // Enter opens an inline key editor named keyEdit1 as a child of the list, and the test
        // types into that editor rather than the list.
        auto* edit = keys->findChild<QKeySequenceEdit*>(QStringLiteral("keyEdit1"));
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key_F7, Qt::MetaModifier);
        // The chord is committed after the keystroke is handled, so both the stored value and the
        // row text are awaited with QTRY.
        QTRY_COMPARE(readSetting(app.settings(), second), std::string("Meta+F7"));
        QTRY_COMPARE(keys->item(1)->text(), QStringLiteral("第2个类别：Meta+F7"));
        QTest::keyClick(keys, Qt::Key_Delete);
        // Delete stores an empty value at once, with no waiting, and the row keeps its place as
        // current.
        QCOMPARE(readSetting(app.settings(), second), std::string());
        QCOMPARE(keys->item(1)->text(), QStringLiteral("第2个类别：关"));
        QCOMPARE(keys->currentRow(), 1);
        // Clearing the hint and then leaving and coming back to the settings page shows that the
        // capture notice is given once, not on every visit.
        editor->hints().show(QString());
        QTest::mouseClick(editor->findChild<PageTabs*>()->findChildren<QToolButton*>().front(),
                          Qt::LeftButton);
        for (auto* caption : editor->findChild<PageTabs*>()->findChildren<QToolButton*>())
            if (caption->text() == QStringLiteral("程序设置"))
                QTest::mouseClick(caption, Qt::LeftButton);
        QVERIFY(!editor->hintPanel->text().contains(QStringLiteral("kestrum --capture")));
    }

    // Each caption whole, on every page, the tool bar whole and the editor
    // five lines high: at the default size, at the smallest the window
    // allows, and reopened after closing with splitters stored far too
    // large; the status bar's panels side by side.
    void everyControlIsReadableAtTheDefaultAndTheSmallestSize() {
        Windows app;
        // Two extra categories give the category list rows to lay out.
        app.addCategories(2);
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        auto tabs = editor->findChild<PageTabs*>()->findChildren<QToolButton*>();
        // Round 0 uses the default size. Round 1 uses the smallest size the window allows. Round 2
        // reopens the window after stored splitter sizes are overwritten.
        for (int round = 0; round < 3; ++round) {
            if (round == 1)
                editor->resize(1, 1);
            if (round == 2) {
                IniFile settings = app.settings();
                // Each of the three splitter keys is set to 5000 pixels, far beyond any window, so
                // reopening must fit them to the window rather than apply them as stored.
                for (const char* key : {"滑杆1", "滑杆3", "滑杆4"})
                    settings.writeInteger(gb("程序参数"), gb(key), 5000);
                editor->close(); // the title bar's X
                app.drop->mshowClick();
            }
            QCoreApplication::processEvents();
            QVERIFY(editor->ToolBar1->width() >= editor->ToolBar1->sizeHint().width());
            auto* text = editor->RichEdit2;
            QVERIFY(text->viewport()->height() >= 5 * text->fontMetrics().lineSpacing());
            QVERIFY(editor->RichEdit4->viewport()->height() > 0);
            for (QToolButton* caption : tabs) {
                // Every caption is clicked in turn, so every page is laid out and checked in each
                // round.
                QTest::mouseClick(caption, Qt::LeftButton);
                QCoreApplication::processEvents();
                QWidget* page = editor->PageControl1->currentWidget();
                QVERIFY(page->height() >= 100);
                // A page that scrolls shows each control once scrolled to it.
                auto* scroller = qobject_cast<QScrollArea*>(page);
                // On a scrolling page, only the viewport's area is visible; on other pages, the
                // page itself is.
                QWidget* view = scroller ? scroller->viewport() : page;
                for (QWidget* control : page->findChildren<QWidget*>()) {
                    // Only buttons and labels carry captions; hidden ones are skipped because they
                    // have no on-screen geometry to check.
                    bool captioned =
                        qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control);
                    if (!captioned || !control->isVisible())
                        continue;
                    if (scroller) {
                        scroller->ensureWidgetVisible(control, 0, 0);
                        QCoreApplication::processEvents();
                    }
                    // The control's rectangle is mapped into the view's coordinates. It must lie
                    // wholly inside the view and be at least as wide as its size hint, so no
                    // caption is cut off.
                    QRect shown(control->mapTo(view, QPoint(0, 0)), control->size());
                    // A failure names the page caption and the control's class, so the bad control
                    // can be found.
                    QVERIFY2(
                        control->width() >= control->sizeHint().width() &&
                            view->rect().contains(shown),
                        qPrintable(caption->text() + ": " + control->metaObject()->className()));
                }
            }
            int row = editor->ListBox3->fontMetrics().height();
            // The category list must show at least three rows at the font's height.
            QVERIFY(editor->ListBox3->height() >= 3 * row);
            if (round == 0) {
                // At the default size the settings page stands whole, the
                // global keys five rows or more of it.
                QTest::mouseClick(tabs[TForm2::SettingsPage], Qt::LeftButton);
                QCoreApplication::processEvents();
                auto* settings = qobject_cast<QScrollArea*>(editor->PageControl1->currentWidget());
                // A vertical scroll maximum of 0 means the whole settings page fits without
                // scrolling.
                QCOMPARE(settings->verticalScrollBar()->maximum(), 0);
                QListWidget* keys = editor->ListBox5;
                // The row height comes from the list's own size hint, so five rows means five
                // times that hint.
                QVERIFY(keys->viewport()->height() >= 5 * keys->sizeHintForRow(0));
            }
            // Eighty wide characters give a very long message. The message panel must still end
            // left of the hint panel, and the hint panel must keep a quarter of the status bar.
            editor->setMessage(QString(80, QChar(u'长')), true);
            QCoreApplication::processEvents();
            QVERIFY(editor->messagePanel->geometry().right() <
                    editor->hintPanel->geometry().left());
            QVERIFY(editor->hintPanel->width() >= editor->statusBar()->width() / 4);
        }
    }

    // Closed with the title bar's X or the drop window's command, the
    // window keeps its size as the exit would; splitters keep theirs too.
    void placeAndSplittersSurviveCloseAndShow() {
        Windows app;
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        // Adding 20 to Panel2's minimum keeps the size away from the minimum, so a restore to the
        // minimum would not pass by accident.
        int panel = editor->Panel2->minimumWidth() + 20;
        editor->Splitter1->setSizes({panel, 500});
        // QSplitter::setSizes does not emit splitterMoved, so the signal is emitted by hand to
        // reach whatever stores the new position.
        emit editor->Splitter1->splitterMoved(panel, 1);
        editor->Splitter2->setSizes({300, 150});
        emit editor->Splitter2->splitterMoved(300, 1);
        editor->setGeometry(30, 40, 760, 540);
        // The settings are checked after close and show, with no exit, so the place and splitters
        // must already be stored by then.
        editor->close();
        app.drop->mshowClick();
        QCOMPARE(editor->Panel2->width(), panel);
        QCOMPARE(editor->RichEdit4->height(), 150);
        QCOMPARE(editor->geometry(), QRect(30, 40, 760, 540));
        QCOMPARE(app.settings().readInteger(gb("程序参数"), gb("滑杆1"), 0), panel);
        QCOMPARE(app.settings().readInteger(gb("程序参数"), gb("窗口2宽度"), 0), 760);
    }

    // The box keeps the stored text as it stands; the arrows step numbers.
    void theCharsPerLineBoxKeepsItsTextAsStored() {
        Windows app;
        // The stored value is not a number, to show the box keeps it as text.
        app.writeSettings("[程序参数]\r\n每行字数=abc\r\n");
        app.start();
        app.drop->mshowClick();
        QCOMPARE(app.editor->SpinEdit1->text(), QStringLiteral("abc"));
        app.editor->SpinEdit1->setText(QStringLiteral("7"));
        // Stepping 7 by -10 gives -3, so no lower bound of zero clamps the arrows.
        app.editor->SpinEdit1->stepBy(-10);
        QCOMPARE(app.editor->SpinEdit1->text(), QStringLiteral("-3"));
    }

    void eachClickOnSoundStoresTheStateAfterIt() {
        Windows app;
        app.start();
        app.drop->mshowClick();
        auto* sound = app.editor->sound1;
        QVERIFY(sound->isChecked());
        sound->click();
        // Each read's default is the opposite of the expected value, so a missing key fails the
        // check.
        QVERIFY(!app.settings().readBool(gb("程序参数"), gb("是否有声"), true));
        sound->click();
        QVERIFY(app.settings().readBool(gb("程序参数"), gb("是否有声"), false));
    }

    // The box follows the autostart folder, the user's own edits included.
    void theLoginBoxWritesAndRemovesTheAutostartEntry() {
        Windows app;
        // The entry's path sits under the fixture's config folder, in the autostart folder the box
        // writes to.
        std::string entry = app.path("config/autostart/org.kestrum.Kestrum.desktop");
        app.start();
        app.drop->mshowClick();
        auto* box = app.editor->login1;
        QVERIFY(!box->isChecked());
        box->click();
        // The written entry runs the binary that is running now, as reported by
        // applicationFilePath.
        QVERIFY(
            files::load(entry).find("Exec=" + fromQt(QCoreApplication::applicationFilePath())) !=
            std::string::npos);
        box->click();
        QVERIFY(!files::exists(entry));
        // This entry is written outside the program, with a different Exec line. Making the
        // settings page current re-reads the folder, and the box counts this entry as on, with no
        // error reported.
        files::replace(entry, "[Desktop Entry]\nExec=kestrum\n"); // made by hand
        app.editor->PageControl1->setCurrentIndex(TForm2::SettingsPage);
        QVERIFY(box->isChecked());
        QVERIFY(app.desktop.errors.isEmpty());
    }

    void autoSaveBoxSwitchesTheDropPicture() {
        Windows app;
        app.start();
        // The editor is not shown here; the box acts on the shared state and on the drop window's
        // picture even so.
        app.editor->savetf1->click();
        QVERIFY(!app.state.autoSave);
        // The pixmaps are compared as images, so they must match pixel by pixel.
        QCOMPARE(app.drop->Image1->pixmap().toImage(), app.drop->Image5.toImage());
    }

    void hintsSplitAtTheBar() {
        // shortPart keeps the text before the bar.
        QCOMPARE(HintDisplay::shortPart(QStringLiteral("类别、目录改变|点击此处更改")),
                 QStringLiteral("类别、目录改变"));
        Windows app;
        app.start();
        app.drop->mshowClick();
        auto* button = app.editor->Button1;
        // The tooltip holds only the short part, while entering the button puts the longer hint in
        // the panel.
        QCOMPARE(button->toolTip(), QStringLiteral("类别、目录改变"));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(app.editor->hintPanel->text(),
                 QStringLiteral("点击此处更改类别目录并自动添加新类别或对应目录。"));
        // Whole in the tooltip, however narrow the panel.
        QCOMPARE(app.editor->hintPanel->toolTip(), app.editor->hintPanel->text());
        QCoreApplication::sendEvent(app.editor->RichEdit2, &enter);
        // RichEdit2 has no tooltip, yet entering it still sets a panel hint.
        QCOMPARE(app.editor->RichEdit2->toolTip(), QString());
        QCOMPARE(app.editor->hintPanel->text(),
                 QStringLiteral("按右键可以编辑、保存内容、整理文件、调整界面等。"));
        // A tool button tells its command's hint; a control without one
        // (nor an enclosing one) leaves no hint of another behind.
        QCoreApplication::sendEvent(app.editor->ToolBar1->widgetForAction(app.editor->mfile1),
                                    &enter);
        QCOMPARE(app.editor->hintPanel->text(), QStringLiteral("自行设置请先在右边填写每行字数。"));
        QCoreApplication::sendEvent(app.editor->FileListBox1, &enter);
        // Entering a control with no hint empties the panel instead of leaving the previous hint.
        QCOMPARE(app.editor->hintPanel->text(), QString());
    }

    void changingThePageShowsItsMessage() {
        Windows app;
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        editor->PageControl1->setCurrentIndex(2);
        QCOMPARE(editor->messagePanel->text(),
                 QStringLiteral("警告：如果文本合并过多，请耐心等待！"));
        // The merge warning must fit whole in the message panel's width.
        QVERIFY(
            editor->messagePanel->width() >=
            editor->messagePanel->fontMetrics().horizontalAdvance(editor->messagePanel->text()));
        editor->PageControl1->setCurrentIndex(1);
        QCOMPARE(editor->messagePanel->text(), QStringLiteral("新建或更改后请按“确认”！"));
        editor->PageControl1->setCurrentIndex(0);
        QCOMPARE(editor->messagePanel->text(), QStringLiteral("单击看文件内容。"));
        // The merge page's note leaves with the merge page.
        for (int other : {TForm2::SettingsPage, TForm2::SearchPage}) {
            // Each pass returns to the merge page first, so its note is present before switching
            // away.
            editor->PageControl1->setCurrentIndex(TForm2::MergePage);
            editor->PageControl1->setCurrentIndex(other);
            QCOMPARE(editor->messagePanel->text(), QString());
        }
    }

    void aMissingCategoryFolderIsReportedAndOfferedForChange() {
        Windows app;
        // The category points at a folder that does not exist under the fixture's path.
        app.writeSettings("[类别]\r\ngone=" + app.path("no-such-folder") + "\r\n");
        app.start();
        // The start does not wait on the warning: it comes once the program runs.
        QVERIFY(app.desktop.warnings.isEmpty());
        // QTRY lets the event loop run until the queued warning is raised.
        QTRY_COMPARE(app.desktop.warnings,
                     QStringList{QStringLiteral("错误|此类别的目录已经被取消，请重新确定。")});
        // After the warning the editor sits on page 1, ready to change that category.
        QCOMPARE(app.editor->PageControl1->currentIndex(), 1);
        QCOMPARE(app.editor->Label1->text(), QStringLiteral("更改类别："));
        QCOMPARE(app.editor->messagePanel->text(),
                 QStringLiteral("请输入新名或新目录后按“确认”。"));
    }

    void theFileListShowsTheCategorysTextFilesAndADropIndexPastTheEndSelectsTheLast() {
        Windows app;
        // Two categories are set up, and only b holds files: one plain and one hidden.
        app.writeSettings("[类别]\r\na=" + app.path("a") + "\r\nb=" + app.path("b") + "\r\n");
        QDir().mkpath(QString::fromStdString(app.path("a")));
        QDir().mkpath(QString::fromStdString(app.path("b")));
        files::replace(app.path("b/note.txt"), "x");
        files::replace(app.path("b/.hidden.txt"), "x");
        app.state.dropIndex = 7;
        app.start();
        // A dropIndex of 7, past the two categories, selects the last row, index 1.
        QCOMPARE(app.editor->ListBox1->currentRow(), 1);
        QCOMPARE(app.editor->FileListBox1->count(), 1);
        // The hidden file is left out, so only note.txt is listed.
        QCOMPARE(app.editor->FileListBox1->item(0)->text(), QStringLiteral("note.txt"));
    }

    // The manual always; the author's addresses only where the build sets
    // them: no entry leads to a placeholder or nowhere.
    void theHelpMenuHandsItsAddressesToTheShell() {
        Windows app;
        files::replace(app.path("share/manual/tuckpad.html"), "<html></html>");
        app.start();
        // A snapshot of the program folder's files shows that opening help writes nothing there.
        auto programFiles = QDir(toQt(app.state.folders.program)).entryList(QDir::Files);
        app.editor->mhelp->trigger();
        QCOMPARE(app.desktop.urls.size(), 1);
        QCOMPARE(app.desktop.urls[0].toLocalFile(), toQt(app.path("share/manual/tuckpad.html")));
        QCOMPARE(QDir(toQt(app.state.folders.program)).entryList(QDir::Files), programFiles);
        for (QAction* entry :
             {app.editor->memail, app.editor->mhome1, app.editor->mhome2, app.editor->mhome3}) {
            // Entries hidden because the build sets no address are skipped; each visible one must
            // hand over exactly one mailto or http(s) URL.
            if (!entry->isVisible())
                continue;
            app.desktop.urls.clear();
            entry->trigger();
            QCOMPARE(app.desktop.urls.size(), 1);
            QVERIFY(!app.desktop.urls[0].host().endsWith(QStringLiteral("example.org")));
            QVERIFY(app.desktop.urls[0].scheme() == QStringLiteral("mailto") ||
                    app.desktop.urls[0].scheme().startsWith(QStringLiteral("http")));
        }
        QVERIFY(app.desktop.warnings.isEmpty());
    }

    // With no program for an address, or no manual, the user hears why.
    void helpThatCannotOpenSaysWhy() {
        Windows app;
        app.start();
        app.editor->mhelp->trigger();
        // With no manual present, help opens nothing and gives one warning naming the missing
        // file.
        QCOMPARE(app.desktop.warnings.size(), 1);
        QVERIFY(app.desktop.warnings[0].contains(QStringLiteral("tuckpad.chm")));
        QVERIFY(app.desktop.urls.isEmpty());
        files::replace(app.state.folders.program + "tuckpad.chm", "chm");
        // With the fixture's desktop set to fail opens, about still hands over its URL, but a
        // second warning names the file and the opener.
        app.desktop.opens = false;
        app.editor->mabout->trigger();
        QCOMPARE(app.desktop.urls.size(), 1);
        QCOMPARE(app.desktop.warnings.size(), 2);
        QVERIFY(app.desktop.warnings[1].contains(QStringLiteral("tuckpad.chm")));
        QVERIFY(app.desktop.warnings[1].contains(QStringLiteral("xdg-open")));
    }
};

// QTEST_MAIN supplies main and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(EditorWindowTest)
#include "EditorWindowTest.moc"
