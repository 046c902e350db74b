#include "AppFixture.h"
#include "ProgramFont.h"
#include "UserInput.h"
#include "store/CategoryTable.h"
#include "store/SettingKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

using namespace kestrum;

namespace {
int widestItemPlusFive(QListWidget* list) {
    int w = 0;
    QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i)
        w = std::max(w, metrics.horizontalAdvance(list->item(i)->text()) + 5);
    return w;
}
} // namespace

class DropWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void theListSizesItselfToThreeAndToTwentyFiveCategories() {
        for (int count : {3, 25}) {
            Windows app;
            app.addCategories(count);
            app.start();
            Drag drag(QStringLiteral("text"));
            QVERIFY(drag.enter(app.drop.get(), {5, 5}));
            QListWidget* list = app.drop->ListBox1;
            QVERIFY(list->isVisible());
            QVERIFY(!app.drop->Image1->isVisible());
            QCOMPARE(list->count(), count);
            int w = widestItemPlusFive(list);
            if (count == 3) {
                QCOMPARE(list->height(), 58);
                QCOMPARE(app.drop->size(), QSize(w + 11, 61));
            } else {
                QCOMPARE(list->height(), 300);
                QCOMPARE(list->width(), w + 40);
            }
            drag.leave(app.drop.get());
            QCOMPARE(app.drop->size(), QSize(37, 34));
        }
    }

    // The start leaves the lookup of the program's face to the first list:
    // the drop list and the keyboard's choose list both still show it.
    void theDropAndChooseListsShowTheProgramsFace() {
        Windows app;
        app.addCategories(3);
        app.start();
        auto hasFace = [](QWidget* list) {
            return list->font().family() == programFont(13).family() &&
                   list->font().pixelSize() == 13;
        };
        Drag drag(QStringLiteral("text"));
        QVERIFY(drag.enter(app.drop.get(), {5, 5}));
        QVERIFY(hasFace(app.drop->ListBox1));
        drag.leave(app.drop.get());
        app.drop->chooseCategory();
        auto* choose = app.drop->findChild<QMenu*>(QStringLiteral("chooseList"));
        QVERIFY(choose && choose->isVisible());
        QVERIFY(hasFace(choose));
        choose->hide();
    }

    void nearTheRightEdgeTheWindowMovesLeftAndOnlyItsTopReturns() {
        Windows app;
        app.addCategories(3);
        app.start();
        QRect screen = app.drop->screen()->availableGeometry();
        app.drop->move(screen.width() - 20, 100);
        Drag drag(QStringLiteral("text"));
        drag.enter(app.drop.get(), {5, 5});
        int shiftedLeft = app.drop->x();
        QCOMPARE(shiftedLeft, screen.width() - app.drop->width());
        drag.leave(app.drop.get());
        QCOMPARE(app.drop->pos(), QPoint(shiftedLeft, 100));
    }

    void aDragWithoutTextChangesNothing() {
        Windows app;
        app.addCategories(3);
        app.start();
        QPoint before = app.drop->pos();
        Drag picture;
        picture.data.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        QVERIFY(!picture.enter(app.drop.get(), {5, 5}));
        QVERIFY(!app.drop->ListBox1->isVisible());
        QCOMPARE(picture.move(app.drop.get(), {5, 5}), Qt::IgnoreAction);
        QCOMPARE(app.drop->pos(), before);
        QCOMPARE(app.drop->size(), QSize(37, 34));
    }

    // A drag that allows no action cannot drop: the list is not shown for
    // it, and goes when a drag stops allowing one, as no leave may follow.
    void aDragThatAllowsNoActionLeavesThePictureShowing() {
        Windows app;
        app.addCategories(3);
        app.start();
        Drag drag(QStringLiteral("text"));
        drag.offered = {};
        drag.enter(app.drop.get(), {5, 5});
        drag.move(app.drop.get(), {5, 5});
        QVERIFY(app.drop->Image1->isVisible());
        QCOMPARE(app.drop->size(), QSize(37, 34));
        drag.offered = Qt::CopyAction;
        drag.enter(app.drop.get(), {5, 5});
        QVERIFY(app.drop->ListBox1->isVisible());
        drag.offered = {};
        drag.move(app.drop.get(), {10, 20});
        QVERIFY(app.drop->Image1->isVisible());
        QVERIFY(!app.drop->ListBox1->isVisible());
        QCOMPARE(app.drop->size(), QSize(37, 34));
    }

    void thePointerChoosesItemsAndTheEdgesStep() {
        Windows app;
        app.addCategories(3);
        app.start();
        Drag drag(QStringLiteral("text"));
        drag.enter(app.drop.get(), {5, 5});
        auto* drop = app.drop.get();
        drag.move(drop, {1, 30}); // left of the list, far from the bottom: the first
        QCOMPARE(app.state.dropIndex, 0);
        drag.move(drop, {1, 45}); // within 20 pixels of the bottom: the last
        QCOMPARE(app.state.dropIndex, 2);
        drag.move(drop, {10, 20}); // over the second item
        QCOMPARE(app.state.dropIndex, 1);
        QCOMPARE(app.state.captureCategory, gb("类别1"));
        drag.move(drop, {10, 55}); // the bottom edge steps down, then stops
        drag.move(drop, {10, 55});
        QCOMPARE(app.state.dropIndex, 2);
        drag.move(drop, {10, 3}); // the top edge steps up
        QCOMPARE(app.state.dropIndex, 1);
        drag.leave(drop);
    }

    // What a file manager and a page offer, as Qt hands it over: a file's
    // text, not its address; a page's text, not its markup.
    void aDropOfAFileOrOfAPageStoresItsText() {
        Windows app;
        app.addCategories(3);
        app.start();
        files::replace(app.path("cat0/" + gb("长 note.txt")), gb("文件里的字\r\n"));
        auto dropOn = [&](Drag& drag) {
            drag.enter(app.drop.get(), {5, 5});
            drag.move(app.drop.get(), {10, 20});
            return drag.drop(app.drop.get(), {10, 20});
        };
        Drag file;
        QUrl address = QUrl::fromLocalFile(toQt(app.path("cat0/" + gb("长 note.txt"))));
        file.data.setUrls({address});
        file.data.setText(address.toString()); // as file managers say it
        QCOMPARE(dropOn(file), Qt::CopyAction);
        QCOMPARE(files::load(app.path("cat1/" + gb("文件里的字.txt"))), gb("文件里的字\r\n"));
        Drag page;
        page.data.setHtml(QStringLiteral("<p>第一段 &amp; <b>粗</b></p><p>second</p>"));
        QCOMPARE(dropOn(page), Qt::CopyAction);
        QCOMPARE(app.editor->RichEdit2->toPlainText(),
                 QStringLiteral("第一段 & 粗\n\nsecond\n文件里的字\n"));
        QVERIFY(app.drop->Image1->isVisible());
    }

    // A source that offers copy and move is told copy, so it keeps its text.
    void aDropLandsInTheChosenCategoryAndTheSourceIsToldCopy() {
        Windows app;
        app.addCategories(3);
        app.start();
        Drag drag(QStringLiteral("Dropped line\nsecond"));
        auto* drop = app.drop.get();
        QVERIFY(drag.enter(drop, {5, 5}));
        QCOMPARE(drag.move(drop, {10, 20}), Qt::CopyAction);
        QCOMPARE(drag.drop(drop, {10, 20}), Qt::CopyAction);
        std::string stored = files::load(app.path("cat1/Droppedline.txt"));
        QCOMPARE(stored, std::string("Dropped line\r\nsecond"));
        QCOMPARE(app.editor->RichEdit2->toPlainText(), QStringLiteral("Dropped line\nsecond"));
        QCOMPARE(app.editor->ListBox1->currentRow(), 1);
        QCOMPARE(app.editor->messagePanel->text(),
                 QStringLiteral("这是类别1保存目录是") + toQt(app.path("cat1")));
        QVERIFY(app.drop->Image1->isVisible());
        QCOMPARE(app.desktop.sounds, 1);
    }

    // What the picture and the status say is about the last drop only: not
    // "saved in" after a drop with auto-save off, not "this is ... folder"
    // after a drop that failed.
    void theHintAndTheStatusTellTheLastDropOnly() {
        Windows app;
        app.addCategories(3);
        app.start();
        auto* drop = app.drop.get();
        auto dropInto = [&](const QString& text) {
            Drag drag(text);
            QVERIFY(drag.enter(drop, {5, 5}));
            drag.move(drop, {10, 20});
            drag.drop(drop, {10, 20});
        };
        dropInto(QStringLiteral("first"));
        QVERIFY(drop->Image1->toolTip().startsWith(QStringLiteral("已经保存在类别1")));
        QTest::mouseClick(drop->Image1, Qt::LeftButton, {}, QPoint(37 - 10, 5)); // auto-save off
        dropInto(QStringLiteral("second"));
        QVERIFY(!drop->Image1->toolTip().contains(QStringLiteral("已经保存在")));
        QTest::mouseClick(drop->Image1, Qt::LeftButton, {}, QPoint(37 - 10, 5)); // on again
        QDir(toQt(app.path("cat1"))).removeRecursively();
        dropInto(QStringLiteral("third"));
        QCOMPARE(app.desktop.errors.size(), 1);
        QString status = app.editor->messagePanel->text();
        QVERIFY(status.startsWith(QStringLiteral("这次的文字没有存进类别1的文件夹")));
        QVERIFY(app.desktop.errors[0].startsWith(status.section(QChar(u'：'), 1))); // the reason
        QVERIFY(!drop->Image1->toolTip().contains(QStringLiteral("已经保存在")));
    }

    // The picture stays above other windows, but not above a dialog of ours.
    void anOpenDialogIsNeverCoveredByThePicture() {
        Windows app;
        app.start();
        QWindow* picture = app.drop->windowHandle();
        QVERIFY(picture->flags().testFlag(Qt::WindowStaysOnTopHint));
        {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"));
            box.show();
            QVERIFY(!picture->flags().testFlag(Qt::WindowStaysOnTopHint));
            QDialog second;
            second.show();
            second.hide();
            QVERIFY(!picture->flags().testFlag(Qt::WindowStaysOnTopHint)); // the box is still open
        }
        QVERIFY(picture->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // A capture by key stores the selection where a drop onto that entry
    // would, with the same name, bytes, status and sound; the clipboard
    // serves when nothing is selected. The choice list is the drop list by
    // keys: Down, Enter takes the 2nd; Esc stores nothing.
    void aKeyCaptureStoresWhatADropOntoThatCategoryWould() {
        Windows app;
        app.addCategories(3);
        app.start();
        app.desktop.selection = QStringLiteral("Dropped line\nsecond");
        app.desktop.clipboard = QStringLiteral("on the clipboard");
        app.drop->captureInto(1);
        QCOMPARE(files::load(app.path("cat1/Droppedline.txt")),
                 std::string("Dropped line\r\nsecond"));
        QCOMPARE(app.editor->RichEdit2->toPlainText(), QStringLiteral("Dropped line\nsecond"));
        QCOMPARE(app.editor->ListBox1->currentRow(), 1);
        QCOMPARE(app.editor->messagePanel->text(),
                 QStringLiteral("这是类别1保存目录是") + toQt(app.path("cat1")));
        QCOMPARE(app.desktop.sounds, 1);

        app.desktop.selection = QString();
        app.drop->chooseCategory();
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(files::load(app.path("cat1/ontheclipboard.txt")), std::string("on the clipboard"));
        QCOMPARE(app.editor->ListBox1->currentRow(), 1);

        app.drop->chooseCategory();
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_3);
        QVERIFY(files::exists(app.path("cat2/ontheclipboard.txt")));
        app.drop->chooseCategory();
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        app.drop->captureInto(3); // there is no 4th
        QCOMPARE(app.desktop.warnings.size(), 1);
        QCOMPARE(app.desktop.sounds, 3);
    }

    void theLockAreaSwitchesAutoSaveAndTheRestMovesTheWindow() {
        Windows app;
        app.start();
        auto* image = app.drop->Image1;
        QVERIFY(app.state.autoSave);
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(37 - 10, 5));
        QVERIFY(!app.state.autoSave);
        QVERIFY(!app.editor->savetf1->isChecked());
        QVERIFY(!app.settings().readBool(gb("程序参数"), gb("是否自动保存"), true));
        QCOMPARE(image->pixmap().toImage(), app.drop->Image5.toImage());

        QPoint start = app.drop->pos();
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(37 - 11, 5));
        QVERIFY(!app.state.autoSave); // a press outside the lock area switches nothing
        QMouseEvent moveEvent(QEvent::MouseMove, QPointF(30, 25),
                              QPointF(image->mapToGlobal(QPoint(30, 25))), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(image, &moveEvent);
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(30, 25));
        QCOMPARE(app.drop->pos(), start + QPoint(4, 20));
        QCOMPARE(app.settings().readInteger(gb("程序参数"), gb("窗口左边"), 0), start.x() + 4);
        QCOMPARE(app.settings().readInteger(gb("程序参数"), gb("窗口顶部"), 0), start.y() + 20);
    }

    void theHintChangesAtThirtyAndASavedCaptureHintWins() {
        Windows app;
        app.start();
        auto* image = app.drop->Image1;
        QTest::mouseMove(image, QPoint(29, 5));
        QCOMPARE(image->toolTip(), QStringLiteral("这是文字和软件拖存窗口"));
        QTest::mouseMove(image, QPoint(30, 5));
        QCOMPARE(image->toolTip(), QStringLiteral("这是自动保存的锁定钮"));
        app.drop->setSavedHint(QStringLiteral("已经保存在a\r保存目录是/b"));
        QCOMPARE(image->toolTip(), QStringLiteral("已经保存在a\n保存目录是/b"));
    }

    void pasteIsEnabledOnlyWithClipboardText() {
        Windows app;
        app.start();
        QApplication::clipboard()->clear();
        app.drop->PopupMenu1Popup();
        QVERIFY(!app.drop->mpaste->isEnabled());
        QVERIFY(!app.editor->mpaste21->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("Pasted words"));
        app.drop->PopupMenu1Popup();
        QVERIFY(app.drop->mpaste->isEnabled());
        QVERIFY(app.editor->mpaste2->isEnabled());
        app.drop->mpasteClick();
        // The first category is the pseudo-category, whose folder is the program folder.
        QCOMPARE(files::load(app.state.folders.program + "Pastedwords.txt"),
                 std::string("Pasted words"));
        QVERIFY(app.desktop.errors.isEmpty());
    }

    // The editor is built when the menu first needs it; the paste it finds
    // on the clipboard must still be offered in that first menu.
    void theFirstMenuAfterTheStartOffersThePaste() {
        Windows app;
        app.drop = std::make_unique<TForm1>(app.state, app.desktop);
        app.drop->FormCreate();
        app.drop->startUp();
        QApplication::clipboard()->setText(QStringLiteral("Pasted words"));
        QMenu* menu = input::rightClick(app.drop->Image1, QPoint(5, 5));
        QVERIFY(menu && app.drop->mpaste->isEnabled());
        menu->close();
    }

    void showOrCloseFollowsTheEditorClosedFlag() {
        Windows app;
        app.start();
        QVERIFY(!app.editor->isVisible());
        QCOMPARE(app.drop->mshow->text(), QStringLiteral("打开编辑与设置窗口(&E)"));
        app.drop->mshowClick();
        QVERIFY(app.editor->isVisible());
        QVERIFY(!app.state.editorClosed);
        QCOMPARE(app.drop->mshow->text(), QStringLiteral("关闭编辑与设置窗口(&E)"));
        app.drop->mshowClick();
        QVERIFY(!app.editor->isVisible());
        QVERIFY(app.state.editorClosed);
    }
};

QTEST_MAIN(DropWindowTest)
#include "DropWindowTest.moc"
