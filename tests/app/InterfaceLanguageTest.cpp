// The windows under a translated interface, as a user of that language
// meets them: the names the program gives, and statuses read whole.
#include "AppFixture.h"
#include "Languages.h"
#include "UserInput.h"
#include "text/Messages.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTranslator>

using namespace kestrum;

namespace {

// The program's and Qt's translations for the test's length, as the
// program installs them at start.
struct Interface {
    explicit Interface(InterfaceLanguage language) { installTranslations(*qApp, language); }
    ~Interface() {
        for (auto* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        Messages::setTranslator(nullptr);
    }
};

QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Text dropped on the drop list's entry `row`.
void dropOnRow(TForm1* drop, int row, const QString& text) {
    Drag drag(text);
    QVERIFY(drag.enter(drop, {5, 5}));
    QPoint at =
        drop->ListBox1->visualItemRect(drop->ListBox1->item(row)).center() + drop->ListBox1->pos();
    drag.move(drop, at);
    drag.drop(drop, at);
}

// The tool bar and the menu name each byte conversion alike (the menu's
// entry has its letter for the keyboard besides).
void conversionsHaveOneName(const TForm2* editor) {
    QCOMPARE(editor->GBBIG5->text(), editor->GBBIG51->iconText());
    QCOMPARE(editor->BIG5GB->text(), editor->BIG5GB1->iconText());
}

} // namespace

class InterfaceLanguageTest : public QObject {
    Q_OBJECT
  private slots:
    // The pseudo-category is a stored name: the settings and the working
    // file keep it, while every window names it in the interface's
    // language, and its shown name typed back is that same category.
    void theCategoryOfNoneIsNamedInEnglishWhereverItIsShown() {
        Interface english(InterfaceLanguage::English);
        Windows app;
        app.writeSettings("[类别]\r\nRecipes=" + app.path("recipes") +
                          "\r\n非分类=" + app.path("docs") + "\r\n");
        app.start();
        app.drop->mshowClick();
        TForm2* editor = app.editor;
        const QString shown = QStringLiteral("Uncategorized");
        QCOMPARE(rows(editor->ListBox1), (QStringList{"Recipes", shown}));
        input::click(editor->ListBox1, 1);
        QCOMPARE(editor->Edit1->text(), shown);
        QCOMPARE(editor->messagePanel->text(),
                 QStringLiteral("Category %1  Folder: %2").arg(shown, toQt(app.path("docs"))));

        dropOnRow(app.drop.get(), 1, QStringLiteral("a capture"));
        QCOMPARE(rows(app.drop->ListBox1), (QStringList{"Recipes", shown}));
        QVERIFY(files::exists(app.path("docs/acapture.txt")));
        QVERIFY(app.onDiskExists(app.state.folders.categoryWorkingFile(gb("非分类"))));
        QVERIFY(app.drop->Image1->toolTip().startsWith(QStringLiteral("Saved in ") + shown));
        QVERIFY(editor->messagePanel->text().contains(shown));

        // The name left as shown on the page for a change is the category's own.
        editor->mleioption->trigger();
        QDir().mkpath(toQt(app.path("elsewhere")));
        app.desktop.folders << toQt(app.path("elsewhere"));
        input::click(editor->Button1);
        QVERIFY(app.settings().listKeys(gb("类别")) ==
                (std::vector<std::string>{"Recipes", gb("非分类")}));
        QCOMPARE(app.settings().readString(gb("类别"), gb("非分类"), ""), app.path("elsewhere"));
        QCOMPARE(rows(editor->ListBox1), (QStringList{"Recipes", shown}));

        // The exit's question names it too.
        input::type(editor->RichEdit2, QStringLiteral("typed"));
        app.drop->mexitClick();
        QVERIFY(!app.desktop.questions.isEmpty());
        QVERIFY2(app.desktop.questions.last().contains(QStringLiteral("\n    ") + shown),
                 qPrintable(app.desktop.questions.last()));
        conversionsHaveOneName(editor);
    }

    // The switch's hint says whether auto-save is on and what a click does.
    void theAutoSaveSwitchTellsItsStateAndWhatAClickDoes() {
        Interface english(InterfaceLanguage::English);
        Windows app;
        app.start();
        QLabel* picture = app.drop->Image1;
        QPoint lock(picture->width() - 5, 5);
        QTest::mouseMove(picture, lock);
        QCOMPARE(picture->toolTip(), QStringLiteral("Auto-save is on: click here to turn it off"));
        QTest::mouseClick(picture, Qt::LeftButton, {}, lock);
        QVERIFY(!app.state.autoSave);
        QCOMPARE(picture->toolTip(), QStringLiteral("Auto-save is off: click here to turn it on"));
    }

    // A status in Traditional Chinese keeps the category and its folder
    // apart and is read whole in its panel.
    void aTraditionalStatusReadsWholeInItsPanel() {
        Interface taiwan(InterfaceLanguage::TaiwanTraditional);
        Windows app;
        app.writeSettings("[类别]\r\n臺灣資料=" + app.path("tw") +
                          "\r\n非分类=" + app.path("docs") + "\r\n");
        QDir().mkpath(toQt(app.path("tw")));
        app.start();
        app.drop->mshowClick();
        TForm2* editor = app.editor;
        QCOMPARE(rows(editor->ListBox1), (QStringList{"臺灣資料", "未分類"}));
        dropOnRow(app.drop.get(), 0, QStringLiteral("一段文字"));
        QString folder = toQt(app.path("tw"));
        QCOMPARE(app.drop->Image1->toolTip(),
                 QStringLiteral("已經儲存在臺灣資料\n儲存資料夾是") + folder);
        input::click(editor->ListBox1, 0);
        QString status = QStringLiteral("這是「臺灣資料」，資料夾是 ") + folder;
        QCOMPARE(editor->messagePanel->text(), status);
        // A status that follows a shorter one on the same panel (the confirm's)
        // is read whole as well.
        editor->mleioption->trigger();
        QString longer = toQt(app.path("tw/a-somewhat-longer-folder-name"));
        QDir().mkpath(longer);
        app.desktop.folders << longer;
        input::click(editor->Button1);
        status = QStringLiteral("這是「臺灣資料」，資料夾是 ") + longer;
        QCOMPARE(editor->messagePanel->text(), status);
        QVERIFY(editor->messagePanel->width() >=
                editor->messagePanel->fontMetrics().horizontalAdvance(status));
        conversionsHaveOneName(editor);
    }
};

QTEST_MAIN(InterfaceLanguageTest)
#include "InterfaceLanguageTest.moc"
