// Takes a picture of every page, menu and dialog of both windows in the
// interface language of the locale, for a person to look at after a change
// of texts or layout (scripts/screenshots.sh runs it on a private X server
// in each language). It asserts nothing: what reads cut, wrong or
// translated is for the eye.
//
//   screenshot_tour FOLDER     writes FOLDER/NN-name.png
#include "Desktop.h"
#include "KestrumApplication.h"
#include "Languages.h"
#include "PageTabs.h"
#include "ProgramText.h"
#include "save1.h"
#include "save2.h"
#include "store/FileStore.h"
#include "store/ProgramState.h"
#include "text/Gb18030.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace kestrum;

namespace {

class Tour {
  public:
    explicit Tour(QString folder) : folder_(std::move(folder)) {}

    void screen(const QString& name) {
        QCoreApplication::processEvents();
        save(QGuiApplication::primaryScreen()->grabWindow(0), name);
    }

    // Every modal dialog that comes up while `open` runs is pictured,
    // alone and on the screen, and closed as Esc would.
    void dialogs(const QString& name, const std::function<void()>& open) {
        dialog_ = name;
        shown_ = 0;
        open();
        QTest::qWait(300);
    }

    void menu(QMenu* menu, const QString& name, QPoint at) {
        menu->popup(at);
        QTest::qWait(250);
        screen(name);
        for (QMenu* sub : menu->findChildren<QMenu*>())
            if (sub->isVisible())
                sub->hide();
        menu->hide();
    }

    void watchDialogs() {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [this] {
            QWidget* open = QApplication::activeModalWidget();
            // A dialog seen for the first time is given a turn to lay out
            // and paint itself.
            if (open != seen_) {
                seen_ = open;
                return;
            }
            if (!open)
                return;
            QString name = dialog_ + QStringLiteral("-%1").arg(++shown_);
            screen(name + QStringLiteral("-screen"));
            save(open->grab(), name);
            open->close();
        });
        timer->start(400);
    }

  private:
    void save(const QPixmap& picture, const QString& name) {
        picture.save(QStringLiteral("%1/%2-%3.png")
                         .arg(folder_)
                         .arg(++count_, 2, 10, QChar(u'0'))
                         .arg(name));
    }

    QString folder_;
    QString dialog_;
    QWidget* seen_ = nullptr;
    int count_ = 0;
    int shown_ = 0;
};

void write(const std::string& path, const std::string& utf8) {
    files::replace(path, gb(utf8));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: screenshot_tour FOLDER\n", stderr);
        return 2;
    }
    QtDesktop desktop;
    KestrumApplication app(argc, argv, desktop);
    Tour tour(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));

    QTemporaryDir root;
    auto path = [&](const std::string& relative) { return fromQt(root.path()) + "/" + relative; };
    for (const char* sub : {"program", "tmp", "docs", "share/manual", "recipes"})
        QDir(root.path()).mkpath(QString::fromLatin1(sub));
    ProgramState state;
    state.language = systemInterfaceLanguage();
    installTranslations(app, state.language);
    state.folders = {path("program/"), path("tmp/"), path("docs/"), path("share/"),
                     path("config/autostart/")};
    // A category with files, one whose folder is gone, and the category of
    // captures that belong to none.
    write(state.folders.settingsFile(), "[类别]\r\nRecipes=" + path("recipes") + "\r\nGone=" +
                                            path("gone") + "\r\n非分类=" + path("docs") +
                                            "\r\n[程序参数]\r\n窗口左边=900\r\n"
                                            "窗口顶部=20\r\n");
    write(path("recipes/A rather long capture file name of forty.txt"),
          "Longcapture text\r\nsecond line\r\n");
    write(path("recipes/short.txt"), "short\r\n");

    TForm1 drop(state, desktop);
    drop.FormCreate();
    drop.startUp();
    TForm2& editor = drop.editor();
    tour.watchDialogs();
    QTest::qWait(800);
    tour.screen("start");
    tour.menu(drop.PopupMenu1, "drop-window-menu", drop.mapToGlobal(QPoint(10, 10)));

    // The drop list, as a drag over the picture shows it.
    {
        QMimeData data;
        data.setText(QStringLiteral("dragged"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&drop, &enter);
        QTest::qWait(200);
        tour.screen("drop-list");
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&drop, &leave);
    }
    drop.chooseCategory();
    QTest::qWait(250);
    tour.screen("choose-category-menu");
    drop.chooseList_->hide();

    drop.mshowClick();
    QTest::qWait(600);
    editor.move(20, 20);
    QTest::qWait(300);
    auto tabs = editor.findChild<PageTabs*>()->findChildren<QToolButton*>();
    for (int i = 0; i < tabs.size(); ++i) {
        QTest::mouseClick(tabs[i], Qt::LeftButton);
        QTest::qWait(200);
        tour.screen(QStringLiteral("page%1").arg(i));
    }
    QTest::mouseClick(tabs[0], Qt::LeftButton);
    auto clickRow = [](QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QTest::qWait(200);
    };
    clickRow(editor.ListBox1, 0);
    clickRow(editor.FileListBox1, 0);
    tour.screen("category-opened");
    for (QAction* title : editor.menuBar()->actions())
        if (title->menu())
            tour.menu(title->menu(), QStringLiteral("menu-") + title->text().remove(u'&'),
                      editor.menuBar()->mapToGlobal(
                          editor.menuBar()->actionGeometry(title).bottomLeft()));
    tour.menu(editor.PopupMenu1, "category-list-menu",
              editor.ListBox1->mapToGlobal(QPoint(20, 20)));
    editor.RichEdit2->setPlainText(QStringLiteral("typed text"));
    editor.PopupMenu2->popup(editor.RichEdit2->mapToGlobal(QPoint(20, 20)));
    QTest::qWait(200);
    editor.textmove->popup(editor.PopupMenu2->geometry().topRight());
    QTest::qWait(200);
    tour.screen("editor-menu");
    editor.textmove->hide();
    editor.PopupMenu2->hide();
    tour.menu(editor.PopupMenu3, "viewer-menu", editor.RichEdit4->mapToGlobal(QPoint(20, 20)));
    tour.menu(editor.PopupMenu4, "file-list-menu",
              editor.FileListBox1->mapToGlobal(QPoint(20, 20)));
    tour.menu(editor.PopupMenu5, "merge-list-menu", editor.ListBox2->mapToGlobal(QPoint(20, 20)));

    QTest::mouseClick(tabs[4], Qt::LeftButton);
    QTest::keyClicks(editor.Edit3, QStringLiteral("line"));
    QTest::qWait(800);
    tour.screen("search-hits");
    QTest::mouseClick(tabs[0], Qt::LeftButton);

    tour.dialogs("delete-file-question", [&] {
        clickRow(editor.FileListBox1, 0);
        editor.N11->trigger();
    });
    tour.dialogs("manual-missing", [&] { editor.mhelp->trigger(); });
    tour.dialogs("save-dialog", [&] { editor.msave->trigger(); });
    tour.dialogs("font-dialog", [&] { editor.mfont->trigger(); });
    tour.dialogs("merge-add", [&] { editor.Button2->click(); });
    tour.dialogs("folder-missing", [&] { clickRow(editor.ListBox1, 1); });
    tour.dialogs("folder-chooser", [&] { editor.Button1->click(); });
    tour.dialogs("name-differs-only-in-case", [&] {
        editor.mleioption->trigger();
        editor.Edit1->setText(QStringLiteral("recipes"));
        editor.Edit2->setText(toQt(path("recipes")));
        editor.Button1->click();
    });
    tour.screen("category-page-after");
    tour.dialogs("no-such-category", [&] { drop.captureInto(8); });
    clickRow(editor.ListBox1, 0);
    QTest::keyClicks(editor.RichEdit2, QStringLiteral("unsaved "));
    tour.dialogs("delete-category-question", [&] {
        clickRow(editor.ListBox1, 0);
        emit editor.PopupMenu1->aboutToShow();
        editor.listdel->trigger();
    });
    tour.dialogs("exit-question", [&] { drop.mexitClick(); });
    tour.screen("end");
    return 0;
}
