// The page "全部搜索" through the window: typing searches every category,
// a hit opens its file at its line, and Ctrl+Shift+F opens the page.
#include "AppFixture.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace kestrum;

// Each slot starts its own Windows fixture and opens the editor before using the search page.
class SearchPageTest : public QObject {
    Q_OBJECT
  private slots:
    void typingFindsTheHitsOfEveryCategoryAndAHitOpensItsLine() {
        Windows app;
        app.addCategories(2);
        files::replace(app.path("cat0/a.txt"), gb("第一行\r\n这里有收集的文字\r\n"));
        // cat1's file uses UTF-8 and LF endings, unlike cat0's gb text with CRLF, and none.txt
        // holds no hit, so both forms must be searched and only two rows found.
        files::replace(app.path("cat1/b.txt"), "utf-8 file\n收集在这\n");
        files::replace(app.path("cat1/none.txt"), "nothing\r\n");
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        editor->Edit3->setText(QStringLiteral("收集")); // keyClicks types ASCII only
        // The search may finish after setText returns, so the count and the summary are waited for
        // with QTRY.
        QTRY_COMPARE(editor->ListBox4->count(), 2);
        QTRY_VERIFY(editor->messagePanel->text().startsWith(QStringLiteral("找到 2 处，2 个文件")));
        QStringList rows;
        for (int i = 0; i < 2; ++i)
            rows << editor->ListBox4->item(i)->text();
        // Sorted so the check does not depend on the order categories are searched in; each row
        // reads category | file | line number: line, with the query in 【】.
        rows.sort();
        QCOMPARE(rows[0], QStringLiteral("类别0 | a.txt | 2: 这里有【收集】的文字"));
        QCOMPARE(rows[1], QStringLiteral("类别1 | b.txt | 2: 【收集】在这"));

        auto hits = editor->ListBox4->findItems(QStringLiteral("类别0"), Qt::MatchStartsWith);
        // Activating the 类别0 hit opens a.txt and selects its second line, the whole line and not
        // just the query.
        emit editor->ListBox4->itemActivated(hits.first());
        QCOMPARE(editor->RichEdit4->textCursor().selectedText(),
                 QStringLiteral("这里有收集的文字"));

        editor->Edit3->setText(QStringLiteral("不在"));
        QTRY_VERIFY(editor->messagePanel->text().startsWith(QStringLiteral("找到 0 处")));
        QCOMPARE(editor->ListBox4->count(), 0);
    }

    // Emptying the query takes away the search's summary, and only that: the
    // notice said since, that an edit is stored nowhere, stays.
    void anEmptiedQueryTakesAwayOnlyItsOwnSummary() {
        Windows app;
        app.addCategories(1);
        files::replace(app.path("cat0/a.txt"), "abc\r\n");
        app.start();
        app.drop->mshowClick();
        auto* editor = app.editor;
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // Ctrl+Shift+F, sent to the active editor, opens the search page before the query is
        // typed.
        QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        input::type(editor->Edit3, QStringLiteral("abc"));
        QTRY_COMPARE(editor->ListBox4->count(), 1);
        // The only category is deleted while search results show, and typing then brings the
        // notice that no category is selected.
        QVERIFY(input::chooseOnRow(editor->ListBox1, 0, editor->listdel));
        input::click(editor->RichEdit2);
        input::type(editor->RichEdit2, QStringLiteral("orphan"));
        QString notice = editor->messagePanel->text();
        QVERIFY(notice.startsWith(QStringLiteral("没有选中的类别")));
        input::click(editor->Edit3);
        // Ctrl+A then Backspace empties the field by keys, which must clear the hits yet leave the
        // notice as it was.
        QTest::keyClick(editor->Edit3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor->Edit3, Qt::Key_Backspace);
        QTRY_COMPARE(editor->ListBox4->count(), 0);
        QCOMPARE(editor->messagePanel->text(), notice);
    }

    void theShortcutOpensThePageWithTheFieldReady() {
        Windows app;
        app.start();
        app.drop->mshowClick();
        app.editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.editor));
        QTest::keyClick(app.editor, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(app.editor->PageControl1->currentIndex(), int(TForm2::SearchPage));
        QVERIFY(app.editor->Edit3->hasFocus());
    }
};

QTEST_MAIN(SearchPageTest)
#include "SearchPageTest.moc"
