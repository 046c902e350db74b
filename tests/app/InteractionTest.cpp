// Random sessions of what a person does with the two windows, through
// input events only. The commands are not a list of this test's: they are
// read from the windows at every start (each entry of the editor's menu
// bar, tool bar and context menus, of the drop window's menu, which is the
// tray icon's too, each button of the pages and each shortcut), so a
// command added to a window is driven without anyone adding it here.
// Beside them a session types, selects a category or text (keys, a drag),
// copies, drags and drops, and turns away. After every step it checks what
// a user relies on:
// - the editor shows its category's working file as it is on disk, or the
//   window said that the text is stored nowhere;
// - no text the user typed or captured has left the disk without a
//   question the user answered with delete or discard;
// - no file in a category folder was replaced or removed, nor got a twin
//   differing in case only, without a question the user confirmed;
// - the category list, the file list and the status bar name the same
//   category, and the settings hold the list.
// A failing session is shrunk to the fewest steps that still fail and
// printed with its seed.
//
//   InteractionTest                    the suite's fixed seeds
//   InteractionTest --seed N --steps K one session
//   InteractionTest --soak SECONDS     random seeds until the time is up
#include "AppFixture.h"
#include "TrayIconAdapter.h"
#include "UserInput.h"
#include "store/CategoryTable.h"
#include "store/Folders.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <map>
#include <set>

using namespace kestrum;

namespace {

enum class Kind {
    Command,
    Select,
    SelectText,
    Type,
    TypeName,
    Copy,
    CaptureDrop,
    DropIntoEditor,
    ClickFile,
    FocusAway
};
// About half of the steps are commands; the rest what a person does between them.
const Kind kKinds[] = {Kind::Command,        Kind::Command,   Kind::Command,    Kind::Command,
                       Kind::Command,        Kind::Command,   Kind::Command,    Kind::Command,
                       Kind::Command,        Kind::Select,    Kind::SelectText, Kind::Type,
                       Kind::Type,           Kind::TypeName,  Kind::Copy,       Kind::CaptureDrop,
                       Kind::DropIntoEditor, Kind::ClickFile, Kind::FocusAway};
const char* const kKindNames[] = {"command",     "select",    "select text", "type",
                                  "type a name", "copy",      "drop",        "drop into the editor",
                                  "click file",  "focus away"};

// One step: what and two numbers that pick the command, rows, answers and
// texts when it is done, so a shorter session replays the same choices.
struct Step {
    Kind kind;
    quint32 a, b;
};

// Program text as the terminal shows it.
std::string readable(const std::string& programText) {
    return toQt(programText).toStdString();
}

using Snapshot = std::map<std::string, std::string>; // path -> bytes

Snapshot filesBelow(const QString& folder) {
    Snapshot out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        std::string path = fromQt(it.next());
        out[path] = files::load(path);
    }
    return out;
}

std::string textOf(const Snapshot& files) {
    std::string all;
    for (const auto& [file, bytes] : files)
        all += bytes + '\n';
    return all;
}

// Text with its line ends taken out: a reflow cuts lines anywhere, so a
// word the user typed may come back broken over two.
std::string unbroken(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

struct Failure {
    std::string what;
};

void check(bool holds, const std::string& what) {
    if (!holds)
        throw Failure{what};
}

// A command the windows offer, and where a person finds it.
struct Command {
    enum class Way { MenuBar, ToolBar, ContextMenu, DropMenu, PageButton, Shortcut };
    Way way;
    std::string name;          // where it is and what it is called, for the report
    QAction* action = nullptr; // the entry, or the action the shortcut belongs to
    QMenu* menu = nullptr;     // the menu holding the entry
    QWidget* widget = nullptr; // right-clicked, clicked, or where the keys go
    int page = -1;             // a page button's page
    QKeySequence keys = {};
};

std::string label(QAction* action) {
    QString name = action->objectName().isEmpty() ? action->text() : action->objectName();
    return name.toStdString();
}

std::vector<QAction*> entriesOf(QMenu* menu) {
    std::vector<QAction*> out;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            out.push_back(action);
    return out;
}

// Every command of the two windows, read from their widgets.
std::vector<Command> commandsOf(TForm1& drop, TForm2& editor) {
    using W = Command::Way;
    std::vector<Command> out;
    for (QAction* top : editor.menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QAction* entry : entriesOf(menu))
                out.push_back({.way = W::MenuBar,
                               .name = "menu " + menu->title().toStdString() + " > " + label(entry),
                               .action = entry,
                               .menu = menu});
    for (QToolBar* bar : editor.findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action)))
                out.push_back({.way = W::ToolBar,
                               .name = "tool bar > " + label(action),
                               .action = action,
                               .widget = button});
    // A widget that opens a menu of its own on a right click holds that menu.
    for (QWidget* surface : editor.findChildren<QWidget*>())
        if (surface->contextMenuPolicy() == Qt::CustomContextMenu)
            for (QMenu* menu : surface->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
                for (QAction* entry : entriesOf(menu))
                    out.push_back({.way = W::ContextMenu,
                                   .name = "right click " + surface->objectName().toStdString() +
                                           " > " + label(entry),
                                   .action = entry,
                                   .menu = menu,
                                   .widget = surface});
    // The drop window's menu, which the tray icon opens too.
    QMenu* trayMenu = drop.TrayIcon1 ? drop.TrayIcon1->platformIcon().contextMenu() : nullptr;
    if (trayMenu && trayMenu->parent() != &drop)
        qFatal("the tray icon has a menu of its own: this test does not reach its commands");
    for (QMenu* menu : drop.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        for (QAction* entry : entriesOf(menu))
            out.push_back({.way = W::DropMenu,
                           .name = "drop window menu > " + label(entry),
                           .action = entry,
                           .menu = menu,
                           .widget = drop.Image1});
    QTabWidget* pages = editor.PageControl1;
    for (int page = 0; page < pages->count(); ++page)
        for (auto* button : pages->widget(page)->findChildren<QAbstractButton*>())
            out.push_back({.way = W::PageButton,
                           .name = "page " + pages->tabText(page).toStdString() + " > " +
                                   button->text().toStdString(),
                           .widget = button,
                           .page = page});
    for (QWidget* owner : editor.findChildren<QWidget*>()) {
        if (qobject_cast<QMenu*>(owner) || qobject_cast<QToolBar*>(owner))
            continue;
        for (QAction* action : owner->actions())
            if (!action->shortcut().isEmpty())
                out.push_back({.way = W::Shortcut,
                               .name = "keys " + action->shortcut().toString().toStdString() +
                                       " (" + label(action) + ")",
                               .action = action,
                               .widget = owner,
                               .keys = action->shortcut()});
    }
    for (QShortcut* shortcut : editor.findChildren<QShortcut*>())
        out.push_back({.way = W::Shortcut,
                       .name = "keys " + shortcut->key().toString().toStdString(),
                       .widget = &editor,
                       .keys = shortcut->key()});
    return out;
}

// The commands the windows offered and those a run triggered, by name.
std::set<std::string> offeredCommands, triggeredCommands;

// A command hidden from the user (a help address the build left empty, the
// skin menu without skins) is not offered while it stays so; one shown
// later (the skin menu once filled, the editor's keys once it is open) is
// offered from the step that finds it shown.
void noteIfOffered(const Command& command) {
    if (command.action ? command.action->isVisible() : !command.widget->isHidden())
        offeredCommands.insert(command.name);
}

// A name's letters in the other case: "One.txt" gives "oNE.TXT".
QString inOtherCase(QString name) {
    for (QChar& c : name)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return name;
}

// What a person types into a save dialog: its proposal, a file it lists in
// its folder (with or without the suffix) or a new name, as it is or in the
// other letter case, so that a save into any folder may meet a file it
// replaces or would come beside.
QString typedName(quint32 choice, const QString& folder, const QString& proposal) {
    QStringList listed = QDir(folder).entryList(QDir::Files, QDir::Name);
    QString file = listed.isEmpty() ? QStringLiteral("one.txt")
                                    : listed[int((choice >> 3) % quint32(listed.size()))];
    const QString names[] = {proposal, file, QFileInfo(file).completeBaseName(),
                             QStringLiteral("saved")};
    QString name = names[choice % 4];
    return choice & 4 ? inOtherCase(name) : name;
}

// The desktop's dialogs as a person answers them, and whether this step
// asked a question that the user answered yes, delete or discard.
class AnsweringDesktop : public RecordingDesktop {
  public:
    bool confirmed = false;        // a yes to a question, or a replace in the save dialog
    bool discarded = false;        // an answer that lets text go: a yes to delete, or discard
    bool stayed = false;           // the unsaved-text question was answered "stay"
    std::optional<quint32> typing; // picks what the user types into the save dialog

    bool askOkCancel(const QString& title, const QString& text) override {
        bool yes = RecordingDesktop::askOkCancel(title, text);
        confirmed = confirmed || yes;
        discarded = discarded || yes;
        return yes;
    }
    UnsavedAnswer askAboutUnsaved(const QString& text, UnsavedLoss loss) override {
        UnsavedAnswer answer = RecordingDesktop::askAboutUnsaved(text, loss);
        discarded = discarded || answer == UnsavedAnswer::Discard;
        confirmed = confirmed || answer != UnsavedAnswer::Stay;
        stayed = stayed || answer == UnsavedAnswer::Stay;
        return answer;
    }
    // The file dialog: the name typed in the start's folder, the default
    // suffix added to a name without one. Whether a file is replaced is
    // the caller's question.
    QString chooseFileToSave(const QString& start, const QString&,
                             const QString& defaultSuffix) override {
        saveStarts << start;
        if (!typing)
            return {};
        QFileInfo proposal(start);
        bool folderOnly = start.endsWith(QLatin1Char('/'));
        QString folder = folderOnly ? start : proposal.path();
        QString name = typedName(*std::exchange(typing, std::nullopt), folder,
                                 folderOnly ? QString() : proposal.fileName());
        if (name.isEmpty())
            return {};
        if (QFileInfo(name).suffix().isEmpty())
            name += QLatin1Char('.') + defaultSuffix;
        return QDir(folder).filePath(name);
    }
    void answerWith(quint32 choice, const QStringList& openable, const QString& folder) {
        answers = {bool(choice & 1), bool(choice & 2), bool(choice & 4)};
        unsavedAnswers = {UnsavedAnswer((choice >> 3) % 3), UnsavedAnswer((choice >> 5) % 3)};
        folders = {folder};
        typing = choice >> 7;
        openChoices = {openable.mid(int(choice >> 10) % std::max<int>(1, int(openable.size())))};
        fontAnswers.clear();
        if (choice & (1u << 13))
            fontAnswers << QFont(QStringLiteral("DejaVu Sans"), 11);
        confirmed = discarded = stayed = false;
    }
    void forgetAnswers() {
        answers.clear();
        unsavedAnswers.clear();
        folders.clear();
        typing.reset();
        openChoices.clear();
        fontAnswers.clear();
    }
};

// The program's windows over one scratch folder, and what the user knows.
class Session {
  public:
    Session() {
        for (const char* sub : {"program", "tmp", "docs", "cats/a", "cats/b", "cats/c", "cats/new"})
            QDir(root_.path()).mkpath(sub);
        // A skin, so that the drop window offers its skin menu.
        writeBitmap(path("program/skins/blue/1.bmp"), {40, 30}, Qt::blue);
        writeBitmap(path("program/skins/blue/2.bmp"), {40, 30}, Qt::darkBlue);
        files::replace(path("program/tuckpad.ini"),
                       gb("[类别]\r\n甲=" + path("cats/a") + "\r\n乙=" + path("cats/b") +
                          "\r\n丙=" + path("cats/c") + "\r\n"));
        for (const char* name : {"a/one.txt", "a/two.txt", "b/three.txt"})
            files::replace(path(std::string("cats/") + name), name);
        start();
    }
    ~Session() { drop_.reset(); }

    // What the step did, for the report.
    const std::string& done() const { return done_; }

    void run(const Step& step) {
        done_ = std::string(kKindNames[int(step.kind)]) + "(" + std::to_string(step.a % 97) + ", " +
                std::to_string(step.b % 97) + ")";
        Before before{categoryFiles(), workingFiles(), unbroken(editor_->editorText()),
                      highlighted()};
        desktop_.answerWith(step.b, openableFiles(),
                            toQt(path(step.b & 16 ? "cats/new" : "cats/c")));
        switch (step.kind) {
        case Kind::Command:
            command(step);
            break;
        case Kind::Select:
            showEditor();
            if (int row = pick(editor_->ListBox1, step.a); row >= 0)
                input::click(editor_->ListBox1, row);
            break;
        case Kind::SelectText:
            showEditor();
            selectInEditor(step.a);
            break;
        case Kind::Type:
            showEditor();
            typeInEditor(step.a % 5 == 0 ? QString() : toQt(newText("k")) + " ", step.a % 5 == 0);
            settle();
            checkOnlyShownChanged(before.working);
            break;
        case Kind::TypeName:
            typeCategoryName(step.a);
            break;
        case Kind::Copy: // another program puts text on the clipboard
            copyElsewhere(step.a);
            break;
        case Kind::CaptureDrop:
            captureDrop(step.a);
            break;
        case Kind::DropIntoEditor:
            dropIntoEditor(step.a);
            break;
        case Kind::ClickFile:
            showEditor();
            if (int row = pick(editor_->FileListBox1, step.a); row >= 0)
                input::click(editor_->FileListBox1, row);
            break;
        case Kind::FocusAway:
            showEditor();
            input::switchAway(editor_, drop_.get());
            break;
        }
        desktop_.forgetAnswers();
        settle();
        checkStep(before);
        if (exited_)
            restart();
        checkInvariants(before);
    }

  private:
    struct Before {
        Snapshot files, working;
        std::string editorText;
        std::optional<std::string> shown;
    };

    std::string path(const std::string& relative) const {
        return fromQt(root_.path()) + "/" + relative;
    }

    void start() {
        state_ = std::make_unique<ProgramState>();
        state_->folders = {path("program/"), path("tmp/"), path("docs/"), path("share/"),
                           path("config/autostart/")};
        drop_ = std::make_unique<TForm1>(*state_, desktop_);
        exited_ = false;
        QObject::connect(drop_.get(), &TForm1::exitFinished, [this] { exited_ = true; });
        drop_->FormCreate();
        drop_->startUp();
        editor_ = &drop_->editor();
        commands_ = commandsOf(*drop_, *editor_);
        for (const auto& command : commands_)
            noteIfOffered(command);
        showEditor();
        editor_->activateWindow();
        check(QTest::qWaitForWindowActive(editor_), "the editor window never became active");
    }

    // The exit ran: it left no working file, and the next start shows
    // what the user kept.
    void restart() {
        check(workingFiles().empty(), "the exit left working files");
        drop_.reset();
        start();
    }

    // The writes the window handed over are done, and their news told.
    void settle() {
        state_->workingFiles.wait();
        QCoreApplication::processEvents();
    }

    static int pick(QListWidget* list, quint32 choice) {
        return list->count() == 0 ? -1 : int(choice % quint32(list->count()));
    }

    // A text of the user's, known by its first word; some are one line
    // longer than a reflow leaves it.
    std::string newText(const char* kind, quint32 choice = 1) {
        std::string word = kind + std::to_string(++texts_) + "q";
        return choice % 3 == 0 ? word + " " + std::string(80, 'x') : word;
    }

    // The category the window shows: the highlighted entry of its list.
    std::optional<std::string> highlighted() const {
        auto selected = editor_->ListBox1->selectedItems();
        if (selected.isEmpty())
            return std::nullopt;
        return fromQt(selected.first()->text());
    }

    // A person opens the editor from the drop window's menu before using it.
    void showEditor() {
        if (editor_->isVisible())
            return;
        input::choose(input::rightClick(drop_->Image1, {5, 5}), drop_->mshow);
        editor_->activateWindow();
        (void)QTest::qWaitForWindowActive(editor_);
    }

    QStringList openableFiles() const {
        QStringList out;
        for (const auto& [file, bytes] : categoryFiles())
            out << toQt(file);
        return out;
    }

    // Clicks `entry` in the open `menu`; a submenu opens and one of its
    // entries, picked by `choice`, is clicked.
    bool chooseIn(QMenu* menu, QAction* entry, quint32 choice) {
        if (!input::choose(menu, entry))
            return false;
        QMenu* sub = entry->menu();
        if (!sub)
            return true;
        // A submenu opens after a short delay, as under a hovering pointer.
        if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) {
            menu->close();
            return false;
        }
        auto entries = entriesOf(sub);
        QAction* target = entries.empty() ? nullptr : entries[choice % entries.size()];
        if (input::choose(sub, target))
            return true;
        menu->close();
        return false;
    }

    void command(const Step& step) {
        if (commands_.empty())
            return;
        const Command& chosen = commands_[step.a % commands_.size()];
        done_ = "command " + chosen.name + " (" + std::to_string(step.b % 97) + ")";
        if (chosen.way != Command::Way::DropMenu)
            showEditor();
        noteIfOffered(chosen);
        if (trigger(chosen, step.b))
            triggeredCommands.insert(chosen.name);
    }

    bool trigger(const Command& command, quint32 choice) {
        using W = Command::Way;
        // The states of the tool bar and menus as a person sees them: they
        // are brought up to date every second.
        editor_->refreshCommandStates();
        switch (command.way) {
        case W::MenuBar: {
            QMenuBar* bar = editor_->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(command.menu->menuAction()).center());
            if (!QTest::qWaitFor([&] { return command.menu->isVisible(); }, 1000))
                return false;
            return chooseIn(command.menu, command.action, choice);
        }
        case W::ToolBar:
            if (!command.widget->isEnabled())
                return false;
            input::click(command.widget);
            return true;
        case W::ContextMenu: {
            reveal(command.widget);
            auto* area = qobject_cast<QAbstractScrollArea*>(command.widget);
            QWidget* under = area ? area->viewport() : command.widget;
            QPoint at = under->rect().center();
            auto* list = qobject_cast<QListWidget*>(command.widget);
            if (list && list->count() > 0)
                at = input::centreOf(list, pick(list, choice));
            QMenu* opened = input::rightClick(under, at);
            if (opened && opened != command.menu) {
                opened->close();
                return false;
            }
            return chooseIn(opened, command.action, choice);
        }
        case W::DropMenu:
            return chooseIn(input::rightClick(drop_->Image1, {5, 5}), command.action, choice);
        case W::PageButton: {
            if (!openPage(command.page) || !command.widget->isEnabled())
                return false;
            // A check box takes a click on its box.
            QPoint at = qobject_cast<QCheckBox*>(command.widget)
                            ? QPoint(6, command.widget->height() / 2)
                            : command.widget->rect().center();
            QTest::mouseClick(command.widget, Qt::LeftButton, {}, at);
            return true;
        }
        case W::Shortcut:
            if (command.action && !command.action->isEnabled())
                return false;
            reveal(command.widget);
            input::click(command.widget);
            QTest::keySequence(command.widget, command.keys);
            return true;
        }
        return false;
    }

    // A widget on a page is reached by opening its page first.
    void reveal(QWidget* widget) {
        QTabWidget* pages = editor_->PageControl1;
        for (int page = 0; page < pages->count(); ++page)
            if (pages->widget(page)->isAncestorOf(widget))
                openPage(page);
    }

    // The page's caption above the pages is clicked.
    bool openPage(int page) {
        QString caption = editor_->PageControl1->tabText(page);
        for (auto* tab : editor_->findChildren<QToolButton*>())
            if (tab->isCheckable() && tab->text() == caption && tab->isVisible()) {
                input::click(tab);
                return editor_->PageControl1->currentIndex() == page;
            }
        return false;
    }

    void typeInEditor(const QString& text, bool clearAll) {
        input::click(editor_->RichEdit2);
        QTest::keyClick(editor_->RichEdit2, Qt::Key_End, Qt::ControlModifier);
        if (clearAll)
            QTest::keyClick(editor_->RichEdit2, Qt::Key_Delete, Qt::ControlModifier);
        else
            input::type(editor_->RichEdit2, text);
    }

    // Part of the editor's text selected as a person does it: shift and
    // arrows back from the end, or a drag of the mouse across the text.
    void selectInEditor(quint32 choice) {
        QPlainTextEdit* edit = editor_->RichEdit2;
        input::click(edit); // ends a selection, so the drag below makes a new one
        if (choice % 2 == 0) {
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            for (quint32 i = 0, count = 1 + (choice >> 1) % 12; i < count; ++i)
                QTest::keyClick(edit, (choice >> 5) % 3 ? Qt::Key_Left : Qt::Key_Up,
                                Qt::ShiftModifier);
            return;
        }
        // From one place in the text shown to another.
        QWidget* area = edit->viewport();
        int first = edit->cursorForPosition({0, 0}).position();
        int last = edit->cursorForPosition({area->width() - 1, area->height() - 1}).position();
        auto placeOf = [&](quint32 bits) {
            QTextCursor place(edit->document());
            place.setPosition(first + int(bits % quint32(last - first + 1)));
            return edit->cursorRect(place).center();
        };
        QPoint from = placeOf(choice >> 1), to = placeOf(choice >> 16);
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    }

    // A new or known name in the category page's name field, which the
    // page's button then stores.
    void typeCategoryName(quint32 choice) {
        showEditor();
        if (!openPage(TForm2::CategoryPage) || !editor_->Edit1->isEnabled())
            return;
        static const char* const names[] = {"新0", "新1", "甲", "丙"};
        input::click(editor_->Edit1);
        QTest::keyClick(editor_->Edit1, Qt::Key_A, Qt::ControlModifier);
        input::type(editor_->Edit1, QString::fromUtf8(names[choice % 4]));
    }

    void copyElsewhere(quint32 choice) {
        QString text = toQt(newText("c", choice));
        QApplication::clipboard()->setText(text);
        desktop_.clipboard = text;
    }

    void captureDrop(quint32 row) {
        std::string text = newText("d");
        Drag drag(toQt(text));
        if (!drag.enter(drop_.get(), {5, 5}))
            return;
        QListWidget* list = drop_->ListBox1;
        int target = pick(list, row);
        if (target < 0) {
            drag.leave(drop_.get());
            return;
        }
        QPoint at = list->mapTo(drop_.get(), input::centreOf(list, target));
        drag.move(drop_.get(), at);
        drag.drop(drop_.get(), at);
        settle();
        check(unbroken(diskText()).find(text) != std::string::npos,
              "the capture " + text + " is not on disk");
    }

    // Text dragged from another program into the editor's text.
    void dropIntoEditor(quint32 choice) {
        showEditor();
        QWidget* area = editor_->RichEdit2->viewport();
        Drag drag(toQt(newText("e", choice)));
        QPoint at = area->rect().center();
        if (!drag.enter(area, at) || drag.move(area, at) == Qt::IgnoreAction) {
            drag.leave(area);
            return;
        }
        drag.drop(area, at);
    }

    // The categories' folders, the pseudo-category's (the program folder) among them.
    Snapshot categoryFiles() const {
        Snapshot out = filesBelow(toQt(path("cats")));
        for (auto& [file, bytes] : filesBelow(toQt(path("program"))))
            if (QFileInfo(toQt(file)).suffix() == QStringLiteral("txt"))
                out[file] = std::move(bytes);
        return out;
    }

    Snapshot workingFiles() const {
        Snapshot out;
        for (const auto& [file, bytes] : filesBelow(toQt(path("tmp"))))
            if (file.size() > 8 && file.compare(file.size() - 8, 8, "temp.txt") == 0)
                out[file] = bytes;
        return out;
    }

    // Every file's bytes, where the user's text can be kept: the working
    // files, the run's copies, the category folders.
    std::string diskText() const { return textOf(filesBelow(root_.path())); }

    void checkOnlyShownChanged(const Snapshot& before) {
        Snapshot after = workingFiles();
        auto shown = highlighted();
        std::string own = shown ? state_->folders.categoryWorkingFile(*shown) : std::string();
        std::set<std::string> all;
        for (const auto& [file, bytes] : before)
            all.insert(file);
        for (const auto& [file, bytes] : after)
            all.insert(file);
        for (const auto& file : all)
            if (file != own) {
                auto was = before.find(file);
                auto is = after.find(file);
                bool same = (was == before.end()) == (is == after.end()) &&
                            (was == before.end() || was->second == is->second);
                check(same, "typing changed " + readable(file) + ", not the shown category's file");
            }
    }

    // What one step may do to the disk.
    void checkStep(const Before& before) {
        Snapshot after = categoryFiles();
        // A category folder's file is replaced or removed only after a yes.
        for (const auto& [file, bytes] : before.files) {
            auto now = after.find(file);
            check(desktop_.confirmed || (now != after.end() && now->second == bytes),
                  readable(file) + (now == after.end() ? " disappeared" : " was replaced") +
                      " without a confirmed question");
        }
        // Nor does a new file come beside one whose name differs in case only.
        for (const auto& [file, bytes] : after) {
            if (before.files.count(file) || desktop_.confirmed)
                continue;
            QFileInfo made(toQt(file));
            for (const auto& [other, otherBytes] : after)
                check(other == file || QFileInfo(toQt(other)).path() != made.path() ||
                          QFileInfo(toQt(other))
                                  .fileName()
                                  .compare(made.fileName(), Qt::CaseInsensitive) != 0,
                      readable(file) + " was written beside " + readable(other));
        }
        // "Stay" leaves every file as it was.
        auto names = [](const Snapshot& files) {
            std::set<std::string> out;
            for (const auto& [file, bytes] : files)
                out.insert(file);
            return out;
        };
        if (desktop_.stayed && !desktop_.discarded)
            check(names(workingFiles()) == names(before.working) && after == before.files,
                  "the answer \"stay\" did not leave the files as they were");
        // The user's texts stay on disk, unless the user let them go: edited
        // out of the editor that still shows their category, or a question
        // answered delete or discard. A text edited out may live on in the
        // run's copy of its capture alone, which a normal exit removes; it
        // is the user's again once a working file or a category file has it.
        std::string disk = unbroken(diskText());
        std::string kept = unbroken(textOf(workingFiles()) + textOf(categoryFiles()));
        std::string shownNow = unbroken(editor_->editorText());
        bool sameCategory = before.shown && before.shown == highlighted();
        for (int n = 1; n <= texts_; ++n)
            for (const char* kind : {"k", "c", "d", "e"}) {
                std::string text = kind + std::to_string(n) + "q";
                bool editedOut = sameCategory &&
                                 before.editorText.find(text) != std::string::npos &&
                                 shownNow.find(text) == std::string::npos;
                if (editedOut)
                    letGo_.insert(text);
                else if (kept.find(text) != std::string::npos)
                    letGo_.erase(text);
                if (disk.find(text) != std::string::npos) {
                    onDisk_.insert(text);
                    continue;
                }
                if (onDisk_.erase(text))
                    check(letGo_.count(text) || desktop_.discarded,
                          "the text " + text + " left the disk without a question");
            }
    }

    void checkInvariants(const Before& before) {
        auto shown = highlighted();
        std::string text = editor_->editorText();
        // The editor shows its category's working file, as on disk; an
        // editor that belongs to no category says so when its text changes.
        if (shown) {
            std::string file = state_->folders.categoryWorkingFile(*shown);
            bool blank = text.find_first_not_of(" \r\n\t") == std::string::npos;
            std::string stored = files::exists(file) ? files::load(file) : std::string();
            check(files::exists(file) ? stored == text : blank,
                  "the editor shows \"" + readable(text) + "\", " + readable(*shown) +
                      "'s working file holds \"" + readable(stored) + "\"");
            // The file list and the status bar name that category too.
            std::string folder =
                withSlash(categories::folder(state_->settings, *shown, state_->folders.program));
            check(editor_->FileListBox1->folder() == folder,
                  "the file list shows " + readable(editor_->FileListBox1->folder()) + ", not " +
                      readable(*shown) + "'s folder");
        } else if (unbroken(text) != before.editorText) {
            check(editor_->messagePanel->text() ==
                      QCoreApplication::translate(
                          "TForm2", "没有选中的类别：编辑的内容没有写入类别的临时文件。"),
                  "the editor's text changed, belongs to no category, and no one said so");
        }
        // The status bar's display of a category names it too (Confirm's
        // report of what it stored is no display: it names what was stored).
        QString status = editor_->messagePanel->text();
        QString opening = QCoreApplication::translate("TForm2", "这是");
        QString folderCaption = QCoreApplication::translate("TForm2", "  保存目录是");
        if (status.startsWith(opening) && status.contains(folderCaption)) {
            QString named = status.mid(opening.size()).section(folderCaption, 0, 0);
            check(shown && named == toQt(*shown),
                  "the status bar shows " + named.toStdString() + ", the list " +
                      (shown ? readable(*shown) : std::string("nothing")));
        }
        // The settings parse and their category table is the list.
        auto keys = categories::names(state_->settings);
        check(keys == editor_->categoryNames(), "the category table differs from the list");
    }

    QTemporaryDir root_;
    AnsweringDesktop desktop_;
    std::unique_ptr<ProgramState> state_;
    std::unique_ptr<TForm1> drop_;
    TForm2* editor_ = nullptr;
    std::vector<Command> commands_;
    bool exited_ = false;
    std::string done_;
    int texts_ = 0;                // the texts typed, copied and dropped so far
    std::set<std::string> onDisk_; // those that reached the disk
    std::set<std::string> letGo_;  // those the user edited out
};

std::vector<Step> randomSteps(quint32 seed, int count) {
    QRandomGenerator random(seed);
    std::vector<Step> steps;
    constexpr quint32 kinds = sizeof kKinds / sizeof kKinds[0];
    for (int i = 0; i < count; ++i)
        steps.push_back({kKinds[random.bounded(kinds)], random.generate(), random.generate()});
    return steps;
}

// The failure of `steps`, or nothing when they all pass; `done` gets what
// each step did.
std::optional<std::string> replay(const std::vector<Step>& steps,
                                  std::vector<std::string>* done = nullptr) {
    Session session;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            session.run(steps[i]);
            if (done)
                done->push_back(session.done());
        } catch (const Failure& failure) {
            if (done)
                done->push_back(session.done());
            return "step " + std::to_string(i + 1) + " " + session.done() + ": " + failure.what;
        }
    }
    return std::nullopt;
}

// Drops steps, longest runs first, while the session still fails.
std::vector<Step> shrink(std::vector<Step> steps) {
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= steps.size();) {
            std::vector<Step> shorter = steps;
            shorter.erase(shorter.begin() + long(at), shorter.begin() + long(at + chunk));
            if (replay(shorter))
                steps = shorter;
            else
                at += chunk;
        }
    }
    return steps;
}

bool runSeed(quint32 seed, int count) {
    auto steps = randomSteps(seed, count);
    auto failure = replay(steps);
    if (!failure)
        return true;
    std::printf("seed %u failed: %s\n", seed, failure->c_str());
    auto shortest = shrink(steps);
    std::vector<std::string> done;
    auto again = replay(shortest, &done);
    std::printf("shortest failing session (%zu steps): %s\n", shortest.size(),
                again.value_or("").c_str());
    for (const auto& step : done)
        std::printf("  %s\n", step.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The headless platform's notes on what it cannot do would bury the report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    int steps = args.contains("--steps") ? args.value(args.indexOf("--steps") + 1).toInt() : 50;
    int passed = 0, failed = 0;
    auto one = [&](quint32 seed) { runSeed(seed, steps) ? ++passed : ++failed; };
    if (args.contains("--commands")) {
        Session session;
        for (const auto& name : offeredCommands)
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (args.contains("--seed")) {
        one(args.value(args.indexOf("--seed") + 1).toUInt());
    } else if (args.contains("--soak")) {
        qint64 seconds = args.value(args.indexOf("--soak") + 1).toLongLong();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000 && failed == 0)
            one(QRandomGenerator::global()->generate());
        std::printf("%d sessions of %d steps: %lld steps\n", passed + failed, steps,
                    (long long)(passed + failed) * steps);
    } else {
        // Enough sessions that a fault about one in four meets (a save onto
        // a name that differs from a listed file's in case only) is missed
        // by all of them less than once in fifty times the steps change.
        for (quint32 seed = 1; seed <= 16; ++seed)
            one(seed);
    }
    std::printf("%zu of the %zu commands the windows offer were triggered\n",
                triggeredCommands.size(), offeredCommands.size());
    for (const auto& name : offeredCommands)
        if (!triggeredCommands.count(name))
            std::printf("  not triggered: %s\n", name.c_str());
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
