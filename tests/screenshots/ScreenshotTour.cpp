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
#include "SingleInstance.h"
#include "TextSpinBox.h"
#include "base/Errors.h"
#include "save1.h"
#include "save2.h"
#include "store/FileStore.h"
#include "store/Folders.h"
#include "store/ProgramState.h"
#include "text/Gb18030.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <cstdio>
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

    // Takes the dialog the step only passes through (its number in the
    // step, from 1) and answers it as the user would; false for one to
    // picture.
    using Answer = std::function<bool(QWidget* dialog, int number)>;

    // Every modal dialog that comes up while `open` runs is pictured,
    // alone and on the screen, and closed as Esc would; unless `answer`
    // takes it.
    void dialogs(const QString& name, const std::function<void()>& open, Answer answer = {}) {
        dialog_ = name;
        shown_ = 0;
        answerCount_ = 0;
        answer_ = std::move(answer);
        open();
        QTest::qWait(300);
        answer_ = {};
    }

    // The pointer comes to rest over `at` of `widget`, moved there on the
    // X server as the user's would be; the tooltip Qt shows after its
    // delay, and the hint panel's text, are pictured with the screen.
    void hover(QWidget* widget, QPoint at, const QString& name) {
        QToolTip::hideText();
        QPoint target = widget->mapToGlobal(at);
        QCursor::setPos(target + QPoint(4, 4));
        QTest::qWait(100);
        QCursor::setPos(target);
        if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000))
            std::fprintf(stderr, "no tooltip came for %s\n", qPrintable(name));
        QTest::qWait(200);
        screen(name);
        QToolTip::hideText();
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
            if (!open || open == answered_)
                return; // (an answered dialog may take a moment to go)
            if (answer_ && answer_(open, shown_ + answerCount_ + 1)) {
                answered_ = open;
                ++answerCount_;
                return;
            }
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
    Answer answer_;
    QWidget* seen_ = nullptr;
    int count_ = 0;
    int shown_ = 0;
    int answerCount_ = 0;
    QPointer<QWidget> answered_;
};

// A click on the message box's button, as the user's.
bool click(QWidget* dialog, QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box || !box->button(which))
        return false;
    QTest::mouseClick(box->button(which), Qt::LeftButton);
    return true;
}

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
    auto centre = [](QWidget* w) { return w->rect().center(); };
    tour.hover(tabs[3], centre(tabs[3]), "tooltip-page-caption");
    // The picture's two parts: the picture itself, and the auto-save
    // switch at its right edge.
    tour.hover(drop.Image1, QPoint(10, drop.Image1->height() / 2), "tooltip-picture");
    tour.hover(drop.Image1, QPoint(drop.Image1->width() - 3, drop.Image1->height() / 2),
               "tooltip-auto-save");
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
    QWidget* reflowButton = editor.ToolBar1->widgetForAction(editor.mfile1);
    tour.hover(reflowButton, centre(reflowButton), "tooltip-tool-button");

    QTest::mouseClick(tabs[4], Qt::LeftButton);
    QTest::keyClicks(editor.Edit3, QStringLiteral("line"));
    QTest::qWait(800);
    tour.screen("search-hits");
    tour.hover(editor.ListBox4->viewport(),
               editor.ListBox4->visualItemRect(editor.ListBox4->item(0)).center(),
               "tooltip-search-hit");
    QTest::mouseClick(tabs[0], Qt::LeftButton);

    tour.dialogs("delete-file-question", [&] {
        clickRow(editor.FileListBox1, 0);
        editor.N11->trigger();
    });
    tour.dialogs("manual-missing", [&] { editor.mhelp->trigger(); });
    // The manual is there, but nothing on this desktop opens it: the
    // desktop's opener is one that fails.
    {
        QString manual = toQt(shippedManual(state.folders, state.language));
        QDir().mkpath(QFileInfo(manual).path());
        QFile(manual).open(QIODevice::WriteOnly);
        QString opener = root.filePath(QStringLiteral("bin/xdg-open"));
        QDir().mkpath(QFileInfo(opener).path());
        QFile script(opener);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nexit 3\n");
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        script.close();
        qputenv("PATH", QFileInfo(opener).path().toLocal8Bit() + ':' + qgetenv("PATH"));
    }
    tour.dialogs("no-program-opens-the-manual", [&] { editor.mhelp->trigger(); });
    tour.dialogs("save-dialog", [&] { editor.msave->trigger(); });
    // A name typed into the save dialog that a file of the folder has.
    tour.dialogs(
        "replace-question", [&] { editor.msave->trigger(); },
        [](QWidget* dialog, int number) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (number != 1 || !name)
                return false;
            name->setText(QStringLiteral("short.txt"));
            QTest::keyClick(name, Qt::Key_Return);
            return true;
        });
    tour.dialogs("merge-save-dialog", [&] { editor.Button4->click(); });
    tour.dialogs("font-dialog", [&] { editor.mfont->trigger(); });
    tour.dialogs("merge-add", [&] { editor.Button2->click(); });
    tour.dialogs("reflow-width-refused", [&] {
        editor.SpinEdit1->setText(QStringLiteral("-3"));
        editor.mfile1->trigger();
        editor.SpinEdit1->setText(QStringLiteral("32"));
    });
    tour.dialogs("folder-missing", [&] { clickRow(editor.ListBox1, 1); });
    tour.dialogs("folder-chooser", [&] { editor.Button1->click(); });
    tour.dialogs("name-differs-only-in-case", [&] {
        editor.mleioption->trigger();
        editor.Edit1->setText(QStringLiteral("recipes"));
        editor.Edit2->setText(toQt(path("recipes")));
        editor.Button1->click();
    });
    tour.screen("category-page-after");
    tour.hover(editor.Button1, centre(editor.Button1), "tooltip-confirm-button");
    // The category shown is the one whose folder is gone.
    tour.dialogs("folder-cannot-be-opened", [&] { editor.N11->trigger(); });
    tour.dialogs("no-such-category", [&] { drop.captureInto(8); });
    for (auto mode : {QClipboard::Clipboard, QClipboard::Selection})
        QApplication::clipboard()->setText(QStringLiteral("A recipe for bread\n"), mode);
    tour.dialogs("capture-into-a-gone-folder", [&] { drop.captureInto(1); });
    tour.screen("capture-into-a-gone-folder-after");
    clickRow(editor.ListBox1, 0);
    QTest::keyClicks(editor.RichEdit2, QStringLiteral("unsaved "));
    tour.dialogs("delete-category-question", [&] {
        clickRow(editor.ListBox1, 0);
        emit editor.PopupMenu1->aboutToShow();
        editor.listdel->trigger();
    });
    tour.dialogs("exit-question", [&] { drop.mexitClick(); });
    // Settings that cannot be written: the exit asks whether to go without
    // the editor's place (one the settings do not hold yet).
    {
        QString settings = toQt(state.folders.settingsFile());
        QString kept = settings + QStringLiteral(".kept");
        QFile::rename(settings, kept);
        QDir().mkdir(settings);
        editor.move(editor.pos() + QPoint(10, 10));
        QTest::qWait(200);
        tour.dialogs(
            "place-not-stored", [&] { drop.mexitClick(); },
            [](QWidget* dialog, int number) {
                return number == 1 && click(dialog, QMessageBox::Discard);
            });
        QDir().rmdir(settings);
        QFile::rename(kept, settings);
    }
    // A second start while a run that does not answer holds the folder, as
    // main() tells it.
    {
        std::string folder = path("tmp/held/");
        QDir().mkpath(toQt(folder));
        SingleInstance running(folder);
        running.askRunningInstance();
        SingleInstance second(folder);
        second.askRunningInstance();
        tour.dialogs("second-start-refused",
                     [&] { showFailure(desktop, KestrumError(second.refusal())); });
    }
    tour.screen("end");
    return 0;
}
