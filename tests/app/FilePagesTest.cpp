// The file list with its viewer, and the merge page, driven through the
// window with scripted dialogs.
#include "AppFixture.h"
#include "FileViewer.h"
#include "UserInput.h"
#include "text/NativePath.h"
#include "text/ViewedText.h"

#include <filesystem>
#include <fstream>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>
#include <sys/stat.h>

using namespace kestrum;

namespace {

void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

int rowOf(QListWidget* list, const QString& text) {
    auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// In the open file chooser: each folder on `way` opened with a double click,
// (a press and release, then the second click), then its last entry clicked and "Open" pressed.
// False, the chooser closed, when an entry is not there.
bool pickInChooser(const QStringList& way) {
    QWidget* chooser = nullptr;
    if (!QTest::qWaitFor([&] { return (chooser = QApplication::activeModalWidget()); }, 5000))
        return false;
    auto* list = chooser->findChild<QListWidget*>(QStringLiteral("chooserEntries"));
    auto* buttons = chooser->findChild<QDialogButtonBox*>(QStringLiteral("chooserButtons"));
    for (int step = 0; list && buttons && step < way.size(); ++step) {
        int row = rowOf(list, way[step]);
        if (row < 0)
            break;
        QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (step + 1 < way.size()) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            continue;
        }
        input::click(buttons->button(QDialogButtonBox::Open));
        return true;
    }
    chooser->close();
    return false;
}

// One category "类别0" with its folder, the editor open on it.
using Files = std::vector<std::pair<std::string, std::string>>;

struct FilePages : Windows {
    explicit FilePages(const Files& filesInCategory) {
        addCategories(1);
        for (const auto& [name, bytes] : filesInCategory)
            files::replace(path("cat0/" + name), bytes);
        start();
        drop->mshowClick();
    }
    void show(const char* name) {
        clickRow(editor->FileListBox1, rowOf(editor->FileListBox1, name));
    }
    QString inCategory(const std::string& name) const { return toQt(path("cat0/" + name)); }
};

} // namespace

class FilePagesTest : public QObject {
    Q_OBJECT
  private slots:
    // A large file costs the memory of one part, whatever its size: the
    // viewer shows the first part and a note whose link shows the next.
    // Each file starts from the viewer's own plain format: a rich file's
    // big italic text does not carry over to the plain file shown next.
    void aPlainFileAfterARichOneHasTheViewersOwnFormat() {
        FilePages app({{"a-rich.txt", "{\\rtf1\\ansi {\\i\\fs48 big italic}}"},
                       {"b-plain.txt", "plain text"}});
        auto* list = app.editor->FileListBox1;
        auto* viewer = app.editor->RichEdit4;
        for (const char* name : {"a-rich.txt", "b-plain.txt"}) {
            QListWidgetItem* item = list->item(rowOf(list, name));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(item).center());
        }
        QCOMPARE(viewer->toPlainText(), QStringLiteral("plain text"));
        QTextCursor at(viewer->document());
        at.setPosition(3);
        QFont shown = at.charFormat().font();
        QVERIFY(!shown.italic());
        QCOMPARE(shown.pointSizeF(), viewer->font().pointSizeF());
    }

    // Formatting past a budget would hold the window for minutes: such a
    // file shows its text plainly and says so.
    void aRichFileWithTooManyFormatsIsShownAsPlainText() {
        std::string rich = "{\\rtf1\\ansi ";
        for (int i = 0; i < 1200; ++i)
            rich += "{\\i a}{\\b b}"; // 2,400 runs in one paragraph
        FilePages app({{"rich.txt", rich + "}"}});
        auto* viewer = app.editor->RichEdit4;
        app.show("rich.txt");
        QVERIFY(viewer->toPlainText().startsWith(QStringLiteral("（这个 RTF 文件的格式太多")));
        QVERIFY(viewer->toPlainText().contains(QStringLiteral("ababab")));
        QTextCursor at(viewer->document());
        at.movePosition(QTextCursor::End);
        QVERIFY(!at.charFormat().fontItalic() && at.charFormat().fontWeight() < QFont::Bold);
    }

    void aLargeFileIsShownAPartAtATime() {
        std::string big;
        while (big.size() < kViewedPart + (1 << 20))
            big += "0123456789012345678901234567890123456789012345678901234567890123456789\r\n";
        FilePages app({{"big.txt", big + "the last line"}, {"small.txt", "small"}});
        auto* viewer = app.editor->RichEdit4;
        // A part still on its way when another file is picked never lands.
        app.show("big.txt");
        app.show("small.txt");
        QThreadPool::globalInstance()->waitForDone(); // the big part is readied
        QTest::qWait(50);
        QCOMPARE(viewer->toPlainText(), QStringLiteral("small"));
        app.show("big.txt");
        QTRY_VERIFY(!isShowingFile(viewer));
        // Only what comes into view is laid out: the first screen is shown
        // while the rest of the part waits, however long the window idles.
        QTest::qWait(200);
        viewer->repaint();
        QTextDocument* document = viewer->document();
        QVERIFY(document->firstBlock().layout()->lineCount() > 0);
        QCOMPARE(document->findBlockByNumber(document->blockCount() / 2).layout()->lineCount(), 0);
        QVERIFY(viewer->toPlainText().size() < qsizetype(kViewedPart) + 200);
        QVERIFY(!viewer->toPlainText().endsWith(QStringLiteral("the last line")));
        QTextCursor note = viewer->document()->find(QStringLiteral("点这里显示下一部分"));
        QVERIFY(!note.isNull());
        viewer->setTextCursor(note);
        viewer->ensureCursorVisible();
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {},
                          viewer->cursorRect().center() - QPoint(4, 0));
        QTRY_VERIFY(viewer->toPlainText().endsWith(QStringLiteral("the last line")));
    }

    void aClickShowsTheFileDecodedOrFormattedAndChangesNothingOnDisk() {
        const std::string rich = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 x;}}\\f0 "
                                 "\\'d5\\'e2{\\b \\'ca\\'c7}\\par}";
        FilePages app({{"gb.txt", gb("中文\r\n第二行")},
                       {"utf8.txt", "中文\r\n"},
                       {"rich.txt", rich},
                       {"broken.txt", "{\\rtf1" + std::string(1500, '{')}});
        auto* viewer = app.editor->RichEdit4;
        app.show("gb.txt");
        QCOMPARE(viewer->toPlainText(), QStringLiteral("中文\n第二行"));
        app.show("utf8.txt");
        QCOMPARE(viewer->toPlainText(), QStringLiteral("中文\n"));
        app.show("rich.txt");
        QCOMPARE(viewer->toPlainText(), QStringLiteral("这是\n"));
        QTextCursor at(viewer->document());
        at.setPosition(1);
        QVERIFY(at.charFormat().fontWeight() < QFont::Bold);
        at.setPosition(2);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        // Lines grouped into blocks for speed read and copy back as lines.
        std::string many;
        for (int i = 0; i < 40; ++i)
            many += "line " + std::to_string(i) + "\r\n";
        files::replace(app.path("cat0/many.txt"), many);
        app.editor->refreshFileList();
        app.show("many.txt");
        QString lines = QString::fromStdString(many).replace("\r\n", "\n");
        QCOMPARE(viewer->toPlainText(), lines);
        viewer->selectAll();
        viewer->copy();
        QCOMPARE(QApplication::clipboard()->text(), lines);
        app.show("broken.txt");
        QVERIFY(viewer->toPlainText().startsWith(QStringLiteral("{\\rtf1{{{")));
        QCOMPARE(files::load(app.path("cat0/rich.txt")), rich);
    }

    // A folder with and without its final "/" is one folder: not read
    // again, and a file's path gets one "/" either way.
    void aFolderWithATrailingSlashIsTheSameFolder() {
        FilePages app(Files{{"a.txt", "a"}});
        auto* list = app.editor->FileListBox1;
        files::replace(app.path("cat0/b.txt"), "b");
        QVERIFY(list->setFolder(app.path("cat0/")));
        QCOMPARE(rows(list), QStringList{"a.txt"});
        list->setCurrentRow(0);
        QCOMPARE(toQt(list->selectedPath()), app.inCategory("a.txt"));
    }

    void aClickOnAnEmptyListLeavesTheViewerAsItWas() {
        FilePages app(Files{});
        app.editor->RichEdit4->setPlainText(QStringLiteral("before"));
        QTest::mouseClick(app.editor->FileListBox1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(app.editor->RichEdit4->toPlainText(), QStringLiteral("before"));
    }

    // A refused file (one made a pipe since the list was read) shows
    // nothing, not the file shown before it.
    void aRefusedFileLeavesTheViewerEmpty() {
        FilePages app({{"a.txt", "shown before"}, {"pipe.txt", "x"}});
        files::remove(app.path("cat0/pipe.txt"));
        QVERIFY(::mkfifo(app.path("cat0/pipe.txt").c_str(), 0600) == 0);
        app.show("a.txt");
        QTRY_COMPARE(app.editor->RichEdit4->toPlainText(), QStringLiteral("shown before"));
        app.show("pipe.txt");
        QCOMPARE(app.desktop.errors.size(), 1);
        QCOMPARE(app.editor->RichEdit4->toPlainText(), QString());
    }

    void deleteAsksFirstAndReReadsTheFolderEitherWay() {
        FilePages app({{"a.txt", "a"}, {"b.txt", "b"}});
        app.show("a.txt");
        files::replace(app.path("cat0/new.txt"), "n");
        app.editor->N11->trigger(); // the scripted answer is Cancel
        QCOMPARE(app.desktop.questions,
                 QStringList{QStringLiteral("确认删除|删除后不可恢复，确认要删除吗？")});
        QVERIFY(files::exists(app.path("cat0/a.txt")));
        QCOMPARE(rows(app.editor->FileListBox1), (QStringList{"a.txt", "b.txt", "new.txt"}));
        QCOMPARE(app.editor->RichEdit4->toPlainText(), QStringLiteral("a"));

        app.show("b.txt");
        app.desktop.answers << true;
        app.editor->N11->trigger();
        QVERIFY(!files::exists(app.path("cat0/b.txt")));
        QCOMPARE(rows(app.editor->FileListBox1), (QStringList{"a.txt", "new.txt"}));
        QVERIFY(app.editor->RichEdit4->toPlainText().isEmpty());
    }

    // A GBK name from an old system reads as the UTF-8 name beside it; each
    // entry still shows and deletes its own file.
    void eachEntryReachesTheFileOfItsOwnNameWhereTwoNamesReadAlike() {
        FilePages app(Files{{gb("啊.txt"), "utf8 name"}});
        std::filesystem::path gbkFile = files::nativePath(app.path("cat0/")) / "\xB0\xA1.txt";
        std::ofstream(gbkFile) << "gbk name";
        app.editor->refreshFileList();
        auto* list = app.editor->FileListBox1;
        QCOMPARE(rows(list), (QStringList{"啊.txt", "啊.txt"}));
        QStringList shown;
        for (int row : {0, 1}) {
            clickRow(list, row);
            shown << app.editor->RichEdit4->toPlainText();
        }
        QCOMPARE(shown, (QStringList{"utf8 name", "gbk name"}));
        app.desktop.answers << true;
        QVERIFY(input::chooseOnRow(list, 1, app.editor->N11));
        QVERIFY(!std::filesystem::exists(gbkFile));
        QCOMPARE(files::load(app.path("cat0/" + gb("啊.txt"))), std::string("utf8 name"));
        QCOMPARE(rows(list), QStringList{"啊.txt"});
    }

    // Reached in the chooser as the file list shows it: a file named in GBK
    // in a folder named in GBK, which Qt's file dialog does not even list.
    void aFileWhoseNameIsNotUtf8IsChosenAndMerged() {
        FilePages app(Files{{"one.txt", "one"}});
        std::filesystem::path folder = files::nativePath(app.path("cat0/")) / "\xB2\xE2"; // 测
        std::filesystem::create_directory(folder);
        // Beyond the reach of QTemporaryDir's cleanup, which decodes names as UTF-8.
        auto removed = qScopeGuard([&] { std::filesystem::remove_all(folder); });
        std::ofstream(folder / "\xB0\xA1.txt") << "gbk name"; // 啊.txt
        std::ofstream(folder / "other.doc") << "not text";
        app.desktop.realFileChooser = true;
        bool chosen = false;
        QTimer::singleShot(0, [&] { chosen = pickInChooser({"测/", "啊.txt"}); });
        input::click(app.editor->Button2);
        QVERIFY(chosen);
        QCOMPARE(rows(app.editor->ListBox2), QStringList{toQt(app.path("cat0/")) + "测/啊.txt"});
        app.desktop.saveNames << app.inCategory("merged.txt");
        input::click(app.editor->Button4);
        QCOMPARE(files::load(app.path("cat0/merged.txt")), std::string("gbk name\r\n"));
    }

    void mergeCopiesLineByLineIntoTheChosenFileReplacingOneThere() {
        FilePages app({{"one.txt", "one\r\ntwo"},
                       {"three.txt", "three\r\n"},
                       {"lf.txt", "a\nb"},
                       {"stop.txt", "kept\x1A lost"}});
        auto* editor = app.editor;
        app.desktop.openChoices << QStringList{app.inCategory("one.txt"),
                                               app.inCategory("three.txt")}
                                << QStringList{app.inCategory("lf.txt"), app.inCategory("stop.txt"),
                                               app.inCategory("one.txt")};
        editor->Button2->click();
        editor->Button2->click();
        QCOMPARE(app.desktop.openStarts, QStringList(2, toQt(app.path("cat0"))));
        QCOMPARE(editor->ListBox2->count(), 5);
        files::replace(app.path("cat0/result.txt"), "old result");
        app.desktop.saveNames << app.inCategory("result.txt");
        app.desktop.answers << true; // replace it
        editor->Button4->click();
        QCOMPARE(app.desktop.questions.size(), 1);
        QCOMPARE(app.desktop.saveStarts, QStringList{toQt(app.path("cat0/"))});
        QCOMPARE(files::load(app.path("cat0/result.txt")),
                 std::string("one\r\ntwo\r\nthree\r\na\nb\r\nkept\r\none\r\ntwo\r\n"));
        QVERIFY(!files::exists(app.state.folders.working() + "addtemp.txt"));

        // The next save dialog starts with the name it held last.
        editor->Button4->click();
        QCOMPARE(app.desktop.saveStarts.last(), app.inCategory("result.txt"));
        QCOMPARE(editor->ListBox2->count(), 5); // a merge keeps the list
    }

    void anEmptyListStillAsksForANameAndCreatesNothing() {
        FilePages app(Files{{"one.txt", "one"}});
        app.desktop.openChoices << QStringList{app.inCategory("one.txt")};
        app.editor->Button2->click();
        app.desktop.saveNames << app.inCategory("first.txt");
        app.editor->Button4->click(); // leaves nothing behind to be taken later
        app.editor->Button3->click();
        QCOMPARE(app.editor->ListBox2->count(), 0);
        app.desktop.saveNames << app.inCategory("merged.txt");
        app.editor->Button4->click();
        QCOMPARE(app.desktop.saveStarts.size(), 2);
        QVERIFY(!files::exists(app.path("cat0/merged.txt")));
    }

    void theMergeListMovesStopAtItsEnds() {
        FilePages app(Files{});
        app.desktop.openChoices << QStringList{"/a", "/b", "/c"};
        app.editor->Button2->click();
        auto* list = app.editor->ListBox2;
        list->setCurrentRow(0);
        app.editor->N12->trigger(); // up from the top
        app.editor->N14->trigger(); // to the top from the top
        QCOMPARE(rows(list), (QStringList{"/a", "/b", "/c"}));
        app.editor->N15->trigger();
        QCOMPARE(rows(list), (QStringList{"/b", "/c", "/a"}));
        QCOMPARE(list->currentRow(), 2);
        app.editor->N13->trigger(); // down from the bottom
        app.editor->N15->trigger(); // to the bottom from the bottom
        QCOMPARE(rows(list), (QStringList{"/b", "/c", "/a"}));
        app.editor->N12->trigger();
        app.editor->N14->trigger();
        QCOMPARE(rows(list), (QStringList{"/a", "/b", "/c"}));
        QCOMPARE(app.editor->mergeList(), (std::vector<std::string>{"/a", "/b", "/c"}));
    }

    // With no category selected, the dialogs start in the program folder.
    void withoutASelectedCategoryTheProgramFolderServes() {
        FilePages app(Files{});
        emit app.editor->PopupMenu1->aboutToShow();
        app.editor->listdel->trigger();
        QCOMPARE(app.editor->ListBox1->currentRow(), -1);
        app.editor->Button2->click();
        app.editor->Button4->click();
        QString program = toQt(app.state.folders.program); // ends in "/"
        QCOMPARE(app.desktop.openStarts, QStringList{program});
        QCOMPARE(app.desktop.saveStarts, QStringList{program});
    }
};

QTEST_MAIN(FilePagesTest)
#include "FilePagesTest.moc"
