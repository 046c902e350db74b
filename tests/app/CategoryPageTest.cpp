// The category list and the category page, driven as a user does: clicks
// on the list, the menus, the confirm button, with scripted dialogs.
#include "AppFixture.h"
#include "store/CategoryTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace kestrum;

namespace {

// Sends the click to the list's viewport, where a QListWidget takes its mouse events, at the
// centre of the row's rectangle; the right button is used to check that such a click selects
// nothing.
void clickRow(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton) {
    QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), button, {}, item.center());
}

// The texts of all rows, top to bottom, so a whole list can be compared with one QStringList.
QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads the settings file anew on each call, so it shows what went to disk rather than what the
// window holds; the keys of the 类别 section come back in file order, ready to be compared with the
// list's rows.
QStringList tableKeys(const Windows& app) {
    QStringList out;
    for (const auto& key : app.settings().listKeys(gb("类别")))
        out << toQt(key);
    return out;
}

} // namespace

// Each test builds its own Windows over a fresh temporary folder, so no settings, working files or
// category folders carry over from one test to the next.
class CategoryPageTest : public QObject {
    Q_OBJECT
  private slots:
    void aClickOpensTheCategoryAndAMissingFolderAsksForANewOne() {
        Windows app;
        app.addCategories(3);
        // The working file is written before start-up so that opening 类别1 loads it; its CR LF line
        // end comes back as one "\n" in the editor.
        files::replace(app.state.folders.categoryWorkingFile(gb("类别1")), gb("第一条\r\n"));
        files::replace(app.path("cat1/kept.txt"), "x");
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        editor->mleioption->trigger();
        clickRow(editor->ListBox1, 1);
        QCOMPARE(editor->Label1->text(), QStringLiteral("类别："));
        QCOMPARE(editor->Label2->text(), QStringLiteral("默认目录："));
        QCOMPARE(editor->PageControl1->currentIndex(), int(TForm2::FilePage));
        QCOMPARE(editor->Edit1->text(), QStringLiteral("类别1"));
        QCOMPARE(editor->Edit2->text(), toQt(app.path("cat1")));
        QString message = QStringLiteral("这是类别1  保存目录是") + toQt(app.path("cat1"));
        QCOMPARE(editor->messagePanel->text(), message);
        // The panel has to be at least as wide as the whole message, so that none of the folder
        // path is cut off.
        QVERIFY(editor->messagePanel->width() >=
                editor->messagePanel->fontMetrics().horizontalAdvance(message));
        QCOMPARE(editor->RichEdit2->toPlainText(), QStringLiteral("第一条\n"));
        QCOMPARE(rows(editor->FileListBox1), QStringList{QStringLiteral("kept.txt")});

        // Removing cat2's folder after start-up means the missing folder is only noticed on the
        // click. The page then switches to the change labels, while the file list keeps the
        // earlier folder's files and the editor is left empty.
        QDir(toQt(app.path("cat2"))).removeRecursively();
        clickRow(editor->ListBox1, 2);
        QCOMPARE(app.desktop.warnings,
                 QStringList{QStringLiteral("错误|此类别的目录已经被取消，请重新确定。")});
        QCOMPARE(editor->PageControl1->currentIndex(), int(TForm2::CategoryPage));
        QCOMPARE(editor->Label1->text(), QStringLiteral("更改类别："));
        QCOMPARE(editor->Label2->text(), QStringLiteral("更改目录："));
        QCOMPARE(editor->Edit2->text(), toQt(app.path("cat2")));
        QCOMPARE(rows(editor->FileListBox1), QStringList{QStringLiteral("kept.txt")});
        QVERIFY(editor->RichEdit2->toPlainText().isEmpty());
        QVERIFY(!editor->Edit2->isEnabled());
    }

    void confirmAddsReplacesOrRefusesAndWritesOnlyWhatItSays() {
        Windows app;
        app.addCategories(2);
        files::replace(app.state.folders.categoryWorkingFile(gb("类别0")), gb("零\r\n"));
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        editor->mlei->trigger();
        QCOMPARE(editor->Label1->text(), QStringLiteral("新建类别："));
        QCOMPARE(editor->messagePanel->text(), QStringLiteral("请输入新名或新目录后按“确认”。"));

        // Cancelled dialog: the fields as they stand are confirmed.
        editor->Edit1->setText(QStringLiteral("新类"));
        // The folder queue is empty, so the chooser answers with an empty string, which counts as
        // Cancel. The folder saved is cat0, the one the field held.
        editor->Button1->click();
        QCOMPARE(app.desktop.questions.last(), QStringLiteral("选择保存目录"));
        QCOMPARE(rows(editor->ListBox1).last(), QStringLiteral("新类"));
        QCOMPARE(toQt(categories::folder(app.settings(), gb("新类"), "")), toQt(app.path("cat0")));
        // The new category shows up in the drop window's list as well, which now holds 3 rows.
        QCOMPARE(app.drop->ListBox1->count(), 3);
        QCOMPARE(editor->messagePanel->text(),
                 QStringLiteral("这是新类保存目录是") + toQt(app.path("cat0")));
        // The new category is the one the window shows now: selected, its
        // files and its (empty) text in view.
        QCOMPARE(editor->ListBox1->selectedItems(), QList{editor->ListBox1->item(2)});
        QCOMPARE(editor->ListBox1->currentRow(), 2);
        QCOMPARE(editor->PageControl1->currentIndex(), int(TForm2::FilePage));
        QVERIFY(editor->RichEdit2->toPlainText().isEmpty());

        // An existing name (exact bytes) gets the picked folder in its place.
        app.desktop.folders << toQt(app.path("picked"));
        // The name matches an existing key byte for byte, so the key keeps its place in the list
        // and in the table and only its folder changes to the one picked.
        editor->Edit1->setText(QStringLiteral("类别1"));
        editor->Button1->click();
        QCOMPARE(rows(editor->ListBox1),
                 (QStringList{QStringLiteral("类别0"), QStringLiteral("类别1"),
                              QStringLiteral("新类")}));
        QCOMPARE(tableKeys(app), rows(editor->ListBox1));
        QCOMPARE(toQt(categories::folder(app.settings(), gb("类别1"), "")),
                 toQt(app.path("picked")));

        // An empty name writes nothing, but the picked folder lands in the field.
        auto before = files::load(app.state.folders.settingsFile());
        editor->Edit1->clear();
        app.desktop.folders << toQt(app.path("other"));
        editor->Button1->click();
        QCOMPARE(editor->Edit2->text(), toQt(app.path("other")));
        QCOMPARE(files::load(app.state.folders.settingsFile()), before);

        // A name that cannot be a key is refused with a message, nothing written.
        editor->Edit1->setText(QStringLiteral("a=b"));
        editor->Button1->click();
        QCOMPARE(app.desktop.errors.size(), 1);
        QCOMPARE(files::load(app.state.folders.settingsFile()), before);
        QCOMPARE(editor->ListBox1->count(), 3);

        // So is one that differs from a listed one only in letter case: the
        // settings file would give both the one entry.
        editor->Edit1->setText(QStringLiteral("新类"));
        // This confirm comes before the new snapshot, so any write it makes is not mistaken for
        // one made by AB or ab. AB is added without an error; ab then gets the second error, which
        // names both spellings.
        editor->Button1->click(); // the exact name is that category, as before
        before = files::load(app.state.folders.settingsFile());
        editor->Edit1->setText(QStringLiteral("AB"));
        editor->Button1->click();
        editor->Edit1->setText(QStringLiteral("ab"));
        editor->Button1->click();
        QCOMPARE(app.desktop.errors.size(), 2);
        QVERIFY(app.desktop.errors[1].contains(QStringLiteral("“ab”")));
        QVERIFY(app.desktop.errors[1].contains(QStringLiteral("“AB”")));
        // No other row holds a "b" in either case, so the filter leaves only the pair's survivor,
        // AB.
        QCOMPARE(rows(editor->ListBox1).filter(QStringLiteral("b"), Qt::CaseInsensitive),
                 QStringList{QStringLiteral("AB")});
        QCOMPARE(tableKeys(app), rows(editor->ListBox1));
    }

    void theContextMenuOffersWhatAppliesAndARightClickSelectsNothing() {
        Windows app;
        app.writeSettings("[类别]\r\n甲=" + app.path("cat0") + "\r\n非分类=" + app.path("program") +
                          "\r\n");
        QDir().mkpath(toQt(app.path("cat0")));
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        // The menu items are only enabled or disabled in aboutToShow, so before the signal is sent
        // they are still in their start-up state.
        QVERIFY(!editor->listdel->isEnabled());
        // A right click on row 1 leaves the current row at 0, which is why delete is offered for 甲
        // and moving to the top is not.
        clickRow(editor->ListBox1, 1, Qt::RightButton);
        QCOMPARE(editor->ListBox1->currentRow(), 0);
        emit editor->PopupMenu1->aboutToShow();
        QVERIFY(editor->listdel->isEnabled());
        QVERIFY(!editor->listmove->isEnabled()); // the first entry is on top already
        clickRow(editor->ListBox1, 1);
        emit editor->PopupMenu1->aboutToShow();
        QVERIFY(!editor->listdel->isEnabled()); // the pseudo-category stays
        QVERIFY(editor->listmove->isEnabled());
        // Separators are recorded as "-", so the order of groups is checked along with the
        // captions.
        QStringList captions;
        for (QAction* a : editor->PopupMenu1->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"打开(&O)", "-", "新建类别(&N)", "删除(&D)", "移至最高(&T)",
                                        "-", "更改类别属性(&R)"}));
    }

    void moveToTopRewritesTheTableInListOrderAndTheDropIndexStaysAPosition() {
        Windows app;
        app.addCategories(5);
        // The drop index makes row 2 the current row when the list opens.
        app.state.dropIndex = 2;
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        QCOMPARE(editor->ListBox1->currentRow(), 2);
        emit editor->PopupMenu1->aboutToShow();
        editor->listmove->trigger();
        QStringList order{"类别2", "类别0", "类别1", "类别3", "类别4"};
        QCOMPARE(rows(editor->ListBox1), order);
        // The table on disk is rewritten in the new order, and each key keeps its own folder,
        // checked for all five below.
        QCOMPARE(tableKeys(app), order);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(toQt(categories::folder(app.settings(), gb("类别" + std::to_string(i)), "")),
                     toQt(app.path("cat" + std::to_string(i))));
        // The rewrite leaves no tuckpadtemp.ini behind in the program folder.
        QVERIFY(!files::exists(app.state.folders.program + "tuckpadtemp.ini"));
        QCOMPARE(editor->ListBox1->currentRow(), 0);

        // After the two clicks of the show command, position 2 is selected again, and that row now
        // holds 类别1: the drop index keeps a position, not a name.
        app.drop->mshowClick();
        app.drop->mshowClick();
        QCOMPARE(editor->ListBox1->currentRow(), 2);
        QCOMPARE(editor->Edit1->text(), QStringLiteral("类别1"));
    }

    void deleteForgetsTheCategoryAndItsCapturesButNotItsFolder() {
        Windows app;
        app.addCategories(3);
        files::replace(app.path("cat1/kept.txt"), "x");
        std::string working = app.state.folders.categoryWorkingFile(gb("类别1"));
        files::replace(working, "captures");
        app.state.dropIndex = 1;
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        // The width is taken before deleting, to show that the emptied message panel keeps its
        // size.
        int width = editor->messagePanel->width();
        emit editor->PopupMenu1->aboutToShow();
        editor->listdel->trigger();
        QCOMPARE(rows(editor->ListBox1), (QStringList{"类别0", "类别2"}));
        QCOMPARE(tableKeys(app), rows(editor->ListBox1));
        // Only the category's working file goes; files in its folder, such as kept.txt, stay on
        // disk.
        QVERIFY(!files::exists(working));
        QVERIFY(files::exists(app.path("cat1/kept.txt")));
        // The selection the removal moved on to does not open that category.
        QVERIFY(editor->Edit1->text().isEmpty());
        QVERIFY(editor->Edit2->text().isEmpty());
        QVERIFY(editor->messagePanel->text().isEmpty());
        QCOMPARE(editor->messagePanel->width(), width);
        // The text loaded before the delete stays in the editor even though its working file is
        // gone.
        QCOMPARE(editor->RichEdit2->toPlainText(), QStringLiteral("captures"));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test; the moc include
// is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(CategoryPageTest)
#include "CategoryPageTest.moc"
