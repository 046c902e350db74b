// The editor window by keys alone, as a person without a mouse meets it:
// key presses on the real window, the focus and the open menu read back.
#include "AppFixture.h"
#include "PageTabs.h"
#include "UserInput.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

// Where the platform sends a key: to an open menu, which holds the
// keyboard, else to the focused control.
void press(int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : focused(), static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

QChar letterOf(const QString& caption) {
    QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? QChar() : QChar(mnemonic[0].key()).toUpper();
}

QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Each entry of the menu has a letter no other entry there has; with
// `hiddenToo`, also the entries that show only when they apply. Returns
// the entry that has none or repeats one.
QString letterFault(const QMenu* menu, bool hiddenToo) {
    QSet<QChar> letters;
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator() || (!hiddenToo && !entry->isVisible()))
            continue;
        QChar letter = letterOf(entry->text());
        if (letter.isNull() || letters.contains(letter))
            return menu->title() + " > " + entry->text();
        letters << letter;
    }
    return {};
}

// Presses the key, which takes the focus on; the control it left must
// look otherwise than while it had the focus. Returns what went wrong.
QString leaveMarked(int page, int key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* left = focused();
    QImage marked = left->grab().toImage();
    press(key, modifiers);
    if (focused() != left && left->grab().toImage() != marked)
        return {};
    return QStringLiteral("page %1: %2 %3 shows no focus or keeps it")
        .arg(page)
        .arg(left->metaObject()->className(), left->objectName());
}

// The editor shown and active, the focus in its category list.
TForm2* showEditor(Windows& app) {
    app.start();
    app.drop->mshowClick();
    TForm2* editor = app.editor;
    if (!QTest::qWaitForWindowActive(editor))
        return nullptr;
    editor->ListBox1->setFocus(Qt::TabFocusReason);
    return editor;
}

// Where a control is in reading order: its column (the left panel, then
// the right one), then from the top down, then from left to right.
std::tuple<int, int, int> readingPlace(TForm2* editor, QWidget* control) {
    QPoint at = control->mapTo(editor, QPoint(0, 0));
    int column = editor->Splitter1->widget(0)->isAncestorOf(control) ? 0 : 1;
    return {column, at.y(), at.x()};
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // The style of a desktop without a theme of its own; the text
        // cursor steady, so a focused text box looks the same at any moment.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setCursorFlashTime(0);
    }

    // In each language: F10 opens the first menu, Alt with each menu's
    // underlined letter opens that menu, and in every menu, the right-click
    // ones included, each entry has a letter no other entry there has.
    void everyMenuOpensByItsLetterInEveryLanguage_data() {
        QTest::addColumn<QString>("translation");
        QTest::newRow("source") << QString();
        QTest::newRow("English") << QStringLiteral("kestrum_en");
        QTest::newRow("Traditional") << QStringLiteral("kestrum_zh_TW");
    }
    void everyMenuOpensByItsLetterInEveryLanguage() {
        QFETCH(QString, translation);
        QTranslator translator;
        if (!translation.isEmpty()) {
            QVERIFY(translator.load(translation, QStringLiteral(":/translations")));
            QCoreApplication::installTranslator(&translator);
        }
        Windows app;
        TForm2* editor = showEditor(app);
        QVERIFY(editor);
        QList<QAction*> titles = editor->menuBar()->actions();
        press(Qt::Key_F10);
        QCOMPARE(openMenu(), titles.first()->menu());
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        QSet<QChar> titleLetters;
        for (QAction* title : titles) {
            QChar letter = letterOf(title->text());
            QVERIFY2(!letter.isNull() && !titleLetters.contains(letter), qPrintable(title->text()));
            titleLetters << letter;
            QVERIFY(!openMenu());
            press(letter.unicode(), Qt::AltModifier);
            QVERIFY2(openMenu() == title->menu(), qPrintable(title->text()));
            QString fault = letterFault(title->menu(), false);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            press(Qt::Key_Escape);
            press(Qt::Key_Escape); // and the menu bar lets the keyboard go
        }
        // The right-click menus of the lists and text boxes too, and there
        // the letter chooses: N in the category list's makes a category.
        for (QMenu* menu : {editor->PopupMenu1, editor->PopupMenu2, editor->PopupMenu3,
                            editor->PopupMenu4, editor->PopupMenu5}) {
            QString fault = letterFault(menu, true);
            QVERIFY2(fault.isEmpty(), qPrintable(menu->parent()->objectName() + ": " + fault));
        }
        QCOMPARE(input::rightClick(editor->ListBox1->viewport(), QPoint(5, 5)), editor->PopupMenu1);
        press(letterOf(editor->mlei->text()).unicode());
        QVERIFY(!openMenu());
        QCOMPARE(editor->PageControl1->currentIndex(), int(TForm2::CategoryPage));
        QCoreApplication::removeTranslator(&translator);
    }

    // Ctrl+Tab and Ctrl+PgDn go round the pages one way, Ctrl+Shift+Tab
    // and Ctrl+PgUp the other, wherever the focus is outside the text boxes.
    void thePagesTurnByCtrlTabAndCtrlPageKeys() {
        Windows app;
        TForm2* editor = showEditor(app);
        QVERIFY(editor);
        QTabWidget* pages = editor->PageControl1;
        int count = pages->count();
        QCOMPARE(count, 5);
        for (int step = 1; step <= count; ++step) {
            press(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(pages->currentIndex(), step % count);
        }
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); // what X11 sends
        QCOMPARE(pages->currentIndex(), count - 1);
        press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), count - 2);
        press(Qt::Key_PageDown, Qt::ControlModifier);
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(focused(), editor->ListBox1); // the keys turned the page, the focus stayed
        // The captions are one stop, the current page's; the arrows go
        // from caption to caption, and the focus follows the page.
        const auto& captions = editor->findChild<PageTabs*>()->captions();
        press(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget*>(captions[0]));
        press(Qt::Key_Right);
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(focused(), static_cast<QWidget*>(captions[1]));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), static_cast<QWidget*>(captions[2]));
        press(Qt::Key_Tab);
        QVERIFY(pages->currentWidget()->isAncestorOf(focused()));
    }

    // On every page, Tab from the category list visits each control that
    // takes the keyboard once, in reading order, marks it visibly, and
    // ends in the editor, where Tab types a tab and Ctrl+Tab goes on;
    // Shift+Tab walks the same way back.
    void tabWalksTheControlsInReadingOrderOnEveryPage() {
        Windows app;
        TForm2* editor = showEditor(app);
        QVERIFY(editor);
        for (int page = 0; page < editor->PageControl1->count(); ++page) {
            editor->ListBox1->setFocus(Qt::TabFocusReason);
            while (editor->PageControl1->currentIndex() != page)
                press(Qt::Key_PageDown, Qt::ControlModifier);
            QList<QWidget*> walk{focused()};
            while (focused() != editor->RichEdit2 && walk.size() < 40) {
                QString fault = leaveMarked(page, Qt::Key_Tab);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                walk << focused();
            }
            QCOMPARE(walk.last(), editor->RichEdit2);
            for (int i = 1; i < walk.size(); ++i)
                QVERIFY2(readingPlace(editor, walk[i - 1]) < readingPlace(editor, walk[i]),
                         qPrintable(QStringLiteral("page %1: %2 before %3")
                                        .arg(page)
                                        .arg(walk[i - 1]->objectName(), walk[i]->objectName())));
            // Each control a person could put the keyboard in was visited.
            for (QWidget* control : editor->findChildren<QWidget*>())
                if (control->isVisible() && control->isEnabled() &&
                    (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
                    control->window() == editor && control != editor->RichEdit4)
                    QVERIFY2(walk.contains(control),
                             qPrintable(QStringLiteral("page %1: Tab never reaches %2 %3")
                                            .arg(page)
                                            .arg(control->metaObject()->className(),
                                                 control->objectName())));
            QString before = editor->RichEdit2->toPlainText();
            press(Qt::Key_Tab);
            QCOMPARE(focused(), editor->RichEdit2);
            QCOMPARE(editor->RichEdit2->toPlainText(), before + '\t');
            QString fault = leaveMarked(page, Qt::Key_Tab, Qt::ControlModifier);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(focused(), editor->RichEdit4);
            QCOMPARE(editor->PageControl1->currentIndex(), page);
            fault = leaveMarked(page, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(focused(), editor->RichEdit2);
            for (int i = walk.size() - 2; i >= 0; --i) {
                press(Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(focused(), walk[i]);
            }
        }
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
