// The page "全部搜索": every category's text files and this run's working
// files searched as the user types, on worker threads; a hit opens its file.
#include "save2.h"

#include "CategoryItems.h"
#include "Desktop.h"
#include "FileViewer.h"
#include "ProgramText.h"
#include "store/CategoryTable.h"
#include "store/FileStore.h"
#include "store/Folders.h"
#include "store/ProgramState.h"
#include "text/Search.h"
#include "text/ViewedText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace kestrum;

namespace {

// Roles under which each result item keeps what openHit needs to reopen its hit without the search
// that found it. They start at Qt::UserRole so they stay clear of Qt's own roles.
enum HitRole { FileRole = Qt::UserRole, LineRole, CategoryRole, WorkingFileRole };

// Decodes as UTF-8 only when the bytes are valid UTF-8, and through toQt otherwise, so a file
// saved in either form shows readable text.
QString lineText(const std::string& bytes) {
    return isUtf8(bytes) ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                         : toQt(bytes);
}

} // namespace

void TForm2::buildSearchPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(1, 1, 1, 1);
    Edit3 = new QLineEdit;
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setPlaceholderText(tr("要找的文字"));
    Edit3->setAccessibleName(tr("要找的文字"));
    Edit3->setAccessibleDescription(tr("在所有类别的文件里找这段文字（Ctrl+Shift+F）。"));
    exactCase1 = new QCheckBox(tr("区分大小写"));
    anyScript1 = new QCheckBox(tr("简体繁体都找（头发也找到頭髮）"));
    anyScript1->setObjectName(QStringLiteral("anyScript1"));
    exactCase1->setAccessibleDescription(tr("只找大小写完全相同的文字。"));
    anyScript1->setAccessibleDescription(tr("简体字和繁体字当作同一个字来找。"));
    // Checked from the start, so the first search finds both scripts unless the user clears the
    // box.
    anyScript1->setChecked(true);
    ListBox4 = new QListWidget;
    ListBox4->setObjectName(QStringLiteral("ListBox4"));
    ListBox4->setAccessibleName(tr("搜索结果"));
    ListBox4->setAccessibleDescription(tr("找到的行，回车或双击在查看框里显示它所在的文件。"));
    for (QWidget* w : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(exactCase1),
                       static_cast<QWidget*>(anyScript1), static_cast<QWidget*>(ListBox4)})
        column->addWidget(w);
    PageControl1->addTab(page, tr("全部搜索"));
}

void TForm2::connectSearchHandlers() {
    // A single-shot timer that each key and each option toggle restarts. For example, three keys
    // typed 20 ms apart give one search, 50 ms after the third key.
    searchDelay_ = new QTimer(this);
    searchDelay_->setSingleShot(true);
    searchDelay_->setInterval(50); // typing on: one search when the keys rest
    connect(searchDelay_, &QTimer::timeout, this,
            [this] { guarded(desktop_, [&] { startSearch(); }); });
    connect(Edit3, &QLineEdit::textChanged, searchDelay_, qOverload<>(&QTimer::start));
    // Started from the worker callback through a queued call, and restarted by drainHits while
    // hits remain.
    hitDrain_ = new QTimer(this);
    hitDrain_->setSingleShot(true);
    hitDrain_->setInterval(0); // a timer, not a posted event: input and painting come between
    connect(hitDrain_, &QTimer::timeout, this, [this] { guarded(desktop_, [&] { drainHits(); }); });
    connect(exactCase1, &QCheckBox::toggled, searchDelay_, qOverload<>(&QTimer::start));
    connect(anyScript1, &QCheckBox::toggled, searchDelay_, qOverload<>(&QTimer::start));
    connect(ListBox4, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { guarded(desktop_, [&] { openHit(item); }); });
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F")), this);
    // Moves to the page and selects the old query, so that typing replaces it.
    connect(shortcut, &QShortcut::activated, this, [this] {
        selectPage(SearchPage);
        Edit3->setFocus();
        Edit3->selectAll();
    });
}

void TForm2::startSearch() {
    search_.reset(); // cancels the search before, which reports nothing more
    // Raising the generation makes searchDone drop any done notice that the previous search has
    // already queued.
    ++searchGeneration_;
    // Drops hits the old workers pushed but that were not yet shown, so they never appear under
    // the new query.
    hitQueue_.clear();
    searchFinished_ = false;
    ListBox4->clear();
    std::string query = fromQt(Edit3->text());
    // With nothing to find, the last search's summary no longer applies;
    // anything else the status bar says (a change stored nowhere) was said
    // since and stays. This runs a moment after a key or a click on an
    // option, when the user may be typing in the editor already.
    if (query.empty()) {
        // Cleared only while the status bar still shows this page's own summary.
        if (messagePanel->text() == searchSummary_)
            setMessage(QString(), false);
        return;
    }
    // searchCategories_ maps each category's folder, with its trailing slash, and its working file
    // to the category's name. showHits uses it to label each hit and to tell working files apart.
    std::vector<std::string> folders, workingFiles;
    searchCategories_.clear();
    for (const auto& name : categories::names(state_.settings)) {
        std::string folder =
            withSlash(categories::folder(state_.settings, name, state_.folders.program));
        folders.push_back(folder);
        searchCategories_.emplace(folder, name);
        workingFiles.push_back(state_.folders.categoryWorkingFile(name));
        searchCategories_.emplace(workingFiles.back(), name);
    }
    // Copied into the done callback by value, so the notice names the search it came from.
    int generation = searchGeneration_;
    searchClock_.start();
    search::Query asked{query, exactCase1->isChecked()};
    asked.anyScript = anyScript1->isChecked();
    // The strings the search looks for in this query, converted once so that showHits can mark
    // them in each line.
    searchForms_.clear();
    for (const auto& form : search::queryForms(asked))
        searchForms_.append(toQt(form));
    // The hit callback runs on worker threads, and a QTimer can only be started from its own
    // thread. So the drain is started through a queued call, and only when push returns true.
    search_ = std::make_unique<search::Search>(
        asked, search::Sources{folders, workingFiles},
        [this](std::vector<search::Hit>&& hits) {
            if (hitQueue_.push(std::move(hits)))
                QMetaObject::invokeMethod(hitDrain_, qOverload<>(&QTimer::start),
                                          Qt::QueuedConnection);
        },
        search::kMostHits, 0,
        [this, generation] {
            QMetaObject::invokeMethod(
                this, [this, generation] { searchDone(generation); }, Qt::QueuedConnection);
        });
}

// One portion per turn of the event loop: a few milliseconds of list inserts
// at most, however fast the workers find.
void TForm2::drainHits() {
    // Caps the list inserts per turn. For example, 1000 waiting hits are shown over three turns:
    // 400, 400 and then 200.
    constexpr std::size_t kPortion = 400;
    showHits(hitQueue_.take(kPortion));
    // While hits remain, the next portion waits for the next turn. Otherwise the summary is tried,
    // and it waits as well for searchDone.
    if (hitQueue_.draining())
        hitDrain_->start();
    else
        summarizeWhenDrained();
}

void TForm2::showHits(const std::vector<search::Hit>& hits) {
    auto sensitivity = exactCase1->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const auto& hit : hits) {
        // A hit file that is itself a key is a working file. Any other file is labelled by its
        // folder: "/d/notes/a.txt" gives "/d/notes/". A path without '/' gives an empty folder,
        // since rfind's npos plus one is 0.
        bool working = searchCategories_.count(hit.file) > 0;
        std::string folder = hit.file.substr(0, hit.file.rfind('/') + 1);
        std::string category = working ? searchCategories_[hit.file] : searchCategories_[folder];
        QString text = lineText(hit.text);
        // Brackets only the first form found, at its first place in the line. For example,
        // "abc头发x" with the query "头发" becomes "abc【头发】x".
        for (const QString& query : std::as_const(searchForms_)) {
            qsizetype at = text.indexOf(query, 0, sensitivity);
            if (at < 0)
                continue;
            text = text.left(at) + QStringLiteral("【") + text.mid(at, query.size()) +
                   QStringLiteral("】") + text.mid(at + query.size());
            break;
        }
        QString name = toQt(hit.file.substr(hit.file.rfind('/') + 1));
        // Reads as "category | file | line: text". The first arg call fills %1 and %2 together.
        auto* item = new QListWidgetItem(QStringLiteral("%1 | %2 | %3: %4")
                                             .arg(shownCategory(category), name)
                                             .arg(hit.line)
                                             .arg(text));
        item->setToolTip(item->text()); // whole, where the page is narrower than the line
        item->setData(FileRole, toQt(hit.file));
        item->setData(LineRole, static_cast<qulonglong>(hit.line));
        item->setData(CategoryRole, toQt(category));
        item->setData(WorkingFileRole, working);
        ListBox4->addItem(item);
    }
}

// Drops a notice from a search that has since been replaced or cancelled.
void TForm2::searchDone(int generation) {
    if (generation != searchGeneration_ || !search_)
        return;
    searchFinished_ = true;
    summarizeWhenDrained();
}

// Both the finished search and the empty queue are needed, and whichever of searchDone or
// drainHits comes last writes the summary. Clearing searchFinished_ makes sure it is written once.
void TForm2::summarizeWhenDrained() {
    if (!searchFinished_ || hitQueue_.draining())
        return;
    searchFinished_ = false;
    QString hits = tr("%n 处", "search hits", static_cast<int>(search_->hits()));
    QString files = tr("%n 个文件", "files with hits", static_cast<int>(search_->filesWithHits()));
    QString summary =
        search_->truncated()
            ? tr("找到 %1（只显示前 %2 处），%3，用时 %4 毫秒")
                  .arg(hits)
                  .arg(search::kMostHits)
                  .arg(files)
                  .arg(searchClock_.elapsed())
            : tr("找到 %1，%2，用时 %3 毫秒").arg(hits, files).arg(searchClock_.elapsed());
    // Remembered so that an emptied query clears the status bar only while it still shows this
    // summary.
    searchSummary_ = summary;
    setMessage(summary, true);
}

void TForm2::openHit(QListWidgetItem* item) {
    // A working-file hit opens no line. It selects its category in ListBox1, and does nothing when
    // that category is not listed.
    if (item->data(WorkingFileRole).toBool()) {
        // This run's captures: the category itself, as a click on it opens it.
        auto found = ListBox1->findItems(item->data(CategoryRole).toString(), Qt::MatchExactly);
        if (!found.isEmpty())
            ListBox1->setCurrentItem(found.first());
        return;
    }
    // The line is selected in the callback given to showFileAt, not right after the call.
    qulonglong hitLine = item->data(LineRole).toULongLong();
    showFileAt(RichEdit4, fromQt(item->data(FileRole).toString()),
               [this, hitLine] { selectViewedLine(hitLine); });
}

void TForm2::selectViewedLine(qulonglong number) {
    // The viewer gives every line back as one "\n", whatever blocks hold them.
    QString text = RichEdit4->toPlainText();
    qsizetype start = 0;
    for (qulonglong line = 1; line < number && start >= 0; ++line)
        start = text.indexOf(u'\n', start) + 1;
    qsizetype end = text.indexOf(u'\n', start);
    QTextCursor cursor(RichEdit4->document());
    cursor.setPosition(static_cast<int>(start));
    // KeepAnchor extends the selection from the line's start to its end, without its '\n'.
    cursor.setPosition(static_cast<int>(end < 0 ? text.size() : end), QTextCursor::KeepAnchor);
    RichEdit4->setTextCursor(cursor);
    RichEdit4->ensureCursorVisible();
}
