// The editor window's category list and category page: filling the list at
// every show, and the operations of its context menu, its main menu and
// the confirm button.
#include "save2.h"

#include "CategoryItems.h"
#include "Desktop.h"
#include "ListSelection.h"
#include "ProgramText.h"
#include "save1.h"
#include "store/CategoryTable.h"
#include "store/FileStore.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"
#include "store/UnsavedTexts.h"
#include "window/CategoryMenu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using namespace kestrum;

namespace {
const char* const kChangeHint = QT_TRANSLATE_NOOP("TForm2", "请输入新名或新目录后按“确认”。");
}

void TForm2::connectCategoryHandlers() {
    auto on = [this](QAction* action, void (TForm2::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded(desktop_, [&] { (this->*handler)(); }); });
    };
    // The user's pick, by mouse or keyboard; a row that only became current
    // (focus arriving, a neighbour taken out) opens nothing.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (highlightedItem(ListBox1))
            guarded(desktop_, [&] { ListBox1Open(); });
    });
    for (QAction* open : {mleiopen, N10})
        on(open, &TForm2::ListBox1Open);
    for (QAction* create : {mlei, N18})
        on(create, &TForm2::mleiClick);
    for (QAction* change : {mleioption, N19})
        on(change, &TForm2::mleioptionClick);
    on(listdel, &TForm2::listdelClick);
    on(listmove, &TForm2::listmoveClick);
    connect(Button1, &QPushButton::clicked, this,
            [this] { guarded(desktop_, [&] { Button1Click(); }); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
}

std::vector<std::string> TForm2::categoryNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < ListBox1->count(); ++i)
        names.push_back(categoryOf(ListBox1->item(i)));
    return names;
}

void TForm2::selectCategory(int index) {
    // A selection an operation makes does not open the category.
    QSignalBlocker quiet(ListBox1);
    ListBox1->setCurrentRow(index);
}

void TForm2::selectCategory(const std::string& name) {
    auto names = categoryNames();
    auto at = std::find(names.begin(), names.end(), name);
    if (at != names.end())
        selectCategory(static_cast<int>(at - names.begin()));
}

// A capture fills the editor with its category's working file: the list and
// the file list turn to that category too, so the window shows one category.
// A folder that cannot be entered leaves the file list as it was; opening
// the category says why.
void TForm2::showCapturedCategory(const std::string& name) {
    selectCategory(name);
    FileListBox1->setFolder(categories::folder(state_.settings, name, state_.folders.program));
}

std::string TForm2::selectedFolder() const {
    QListWidgetItem* selected = highlightedItem(ListBox1);
    if (!selected)
        return state_.folders.program;
    return categories::folder(state_.settings, categoryOf(selected), state_.folders.program);
}

void TForm2::showTimeFill() {
    const auto& keys = settingKeys();
    {
        QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
        for (const auto& name : categories::names(state_.settings))
            addCategoryItem(ListBox1, name);
    }
    if (ListBox1->count() == 0) {
        addCategoryItem(ListBox1, keys.pseudoCategory);
        categories::write(state_.settings, keys.pseudoCategory, state_.folders.unsortedFolder());
    }
    dropWindow_.setDropList(categoryNames());
    // A drop index past a list that has since become shorter selects its last entry.
    int index = std::clamp(state_.dropIndex, 0, ListBox1->count() - 1);
    selectCategory(index);
    std::string name = categoryOf(ListBox1->item(index));
    showCategory(name);
    selectPage(FilePage);
    if (!FileListBox1->setFolder(selectedFolder()))
        folderMissing();
    Edit2->setEnabled(false);
    loadWorkingFile(name);
}

// The category's name and folder into the page's fields and the message panel.
void TForm2::showCategory(const std::string& name) {
    std::string folder = categories::folder(state_.settings, name, state_.folders.program);
    Edit1->setText(shownCategory(name));
    Edit2->setText(toQt(folder));
    setMessage(tr("这是%1  保存目录是%2").arg(shownCategory(name), toQt(folder)), true);
}

void TForm2::loadWorkingFile(const std::string& name) {
    state_.workingFiles.wait();
    std::string workingFile = state_.folders.categoryWorkingFile(name);
    bool exists = files::exists(workingFile);
    showWorkingFile(name, exists ? files::load(workingFile) : std::string());
    sync_.loaded(exists, !holdsMoreThanBlanks(RichEdit2->toPlainText()));
}

void TForm2::folderMissing() {
    auto warn = [this] {
        desktop_.showWarning(tr("错误"), tr("此类别的目录已经被取消，请重新确定。"));
    };
    // The start-up show waits for no answer: a box there would hold the
    // start, and a second start's request with it, until it was closed.
    if (testAttribute(Qt::WA_DontShowOnScreen))
        QTimer::singleShot(0, this, warn);
    else
        warn();
    prepareCategoryPage(QT_TR_NOOP("更改类别："), QT_TR_NOOP("更改目录："));
}

void TForm2::setCaptions(const char* nameCaption, const char* folderCaption) {
    Label1->setText(tr(nameCaption));
    Label2->setText(tr(folderCaption));
}

// New, Change and a missing folder: the category page, ready for input.
void TForm2::prepareCategoryPage(const char* nameCaption, const char* folderCaption) {
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Edit1)})
        w->setEnabled(true);
    selectPage(CategoryPage);
    setCaptions(nameCaption, folderCaption);
    setMessage(tr(kChangeHint), true);
    // The name is what the user came to type.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm2::ListBox1Open() {
    setCaptions(QT_TR_NOOP("类别："), QT_TR_NOOP("默认目录："));
    QListWidgetItem* selected = highlightedItem(ListBox1);
    if (!selected)
        return;
    std::string name = categoryOf(selected);
    selectPage(FilePage);
    showCategory(name);
    loadWorkingFile(name);
    if (!FileListBox1->setFolder(selectedFolder()))
        folderMissing();
}

void TForm2::mleiClick() {
    prepareCategoryPage(QT_TR_NOOP("新建类别："), QT_TR_NOOP("新建目录："));
}

void TForm2::mleioptionClick() {
    prepareCategoryPage(QT_TR_NOOP("更改类别："), QT_TR_NOOP("更改目录："));
}

void TForm2::Button1Click() {
    QString picked = desktop_.chooseFolder(tr("选择保存目录"));
    if (!picked.isEmpty())
        Edit2->setText(picked);
    // The shown name of the pseudo-category, left in the box or typed, is
    // that category: it keeps its stored name.
    std::string name = categories::storedName(fromQt(Edit1->text()));
    std::string folder = fromQt(Edit2->text());
    auto names = categoryNames();
    bool known = std::find(names.begin(), names.end(), name) != names.end();
    if (name.empty() || folder.empty())
        return;
    // Raises for a name or folder that cannot be stored; nothing is written then.
    checkNameIsDistinct(names, name);
    categories::write(state_.settings, name, folder);
    if (!known) {
        {
            QSignalBlocker quiet(ListBox1);
            addCategoryItem(ListBox1, name);
        }
        // The category just made is the one the user means to work on: it
        // opens as a click on it would, and the keyboard is where it shows
        // (unless its folder is missing: then in the page that asks for one).
        selectCategory(ListBox1->count() - 1);
        ListBox1->setFocus();
        ListBox1Open();
    }
    setMessage(tr("这是%1保存目录是%2").arg(shownCategory(name), toQt(folder)), false);
    dropWindow_.setDropList(categoryNames());
    // A new folder for the category the window shows: its file list turns
    // there too, so the list, the files and the status name one category.
    QListWidgetItem* shown = highlightedItem(ListBox1);
    if (known && shown && categoryOf(shown) == name && !FileListBox1->setFolder(folder))
        folderMissing();
}

// The editor keeps showing the deleted category's text, but belongs to no
// category any more: nothing typed there reaches another one's working file.
void TForm2::listdelClick() {
    QListWidgetItem* selected = highlightedItem(ListBox1);
    if (!selected || categoryOf(selected).empty())
        return;
    std::string name = categoryOf(selected);
    if (!settleUnsavedBeforeDelete(name))
        return;
    categories::remove(state_.settings, name);
    {
        QSignalBlocker quiet(ListBox1);
        delete ListBox1->takeItem(ListBox1->row(selected));
    }
    leaveNothingSelected(ListBox1);
    if (editorCategory_ == name)
        editorCategory_.reset();
    state_.workingFiles.wait();
    files::remove(state_.folders.categoryWorkingFile(name));
    state_.unsaved.saved(name);
    state_.byteConverted.erase(name);
    Edit1->clear();
    Edit2->clear();
    messagePanel->clear();
}

// The working file goes with the category: text in it that no saved file
// holds is asked about first, as the exit asks. False when the user keeps
// the category; saving raises on a failure, and nothing is removed then.
bool TForm2::settleUnsavedBeforeDelete(const std::string& name) {
    if (editorCategory_ == name) {
        if (!flushWorkingFile())
            return false; // the editor's latest text is not on disk: it was said why
    } else {
        state_.workingFiles.wait();
    }
    auto pending = state_.unsaved.pending(state_.folders);
    if (std::find(pending.begin(), pending.end(), name) == pending.end())
        return true;
    QString question = tr("类别“%1”的临时文件中有没有保存过的文字，删除类别时将被删除。\n\n"
                          "要把它保存到类别目录吗？")
                           .arg(shownCategory(name));
    switch (desktop_.askAboutUnsaved(question, Desktop::UnsavedLoss::DeleteCategory)) {
    case Desktop::UnsavedAnswer::Stay:
        return false;
    case Desktop::UnsavedAnswer::Discard:
        return true;
    case Desktop::UnsavedAnswer::Save:
        break;
    }
    saveIntoCategoryFolder(state_, name);
    FileListBox1->refresh();
    return true;
}

void TForm2::listmoveClick() {
    int row = highlightedRow(ListBox1);
    if (row < 0)
        return;
    auto names = categoryNames();
    moveEntry(names, row, ListMove::ToTop);
    {
        QSignalBlocker quiet(ListBox1);
        ListBox1->insertItem(0, ListBox1->takeItem(row));
    }
    // The moved entry stays selected: it is still the one the user works on.
    selectCategory(0);
    categories::rewriteInOrder(state_.settings, state_.folders.program + "tuckpadtemp.ini", names,
                               state_.folders.program);
}

void TForm2::PopupMenu1Popup() {
    auto menu = categoryMenuState(categoryNames(), highlightedRow(ListBox1));
    listdel->setEnabled(menu.remove);
    listmove->setEnabled(menu.moveToTop);
}
