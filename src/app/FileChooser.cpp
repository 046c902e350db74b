/*
 * A file-open dialog that lists folders through listFolder and keeps each entry's name as program
 * text, so names that are not UTF-8 survive the trip through Qt. enter lists a folder and stores
 * it in folder_ with a trailing slash. fill rebuilds the list from that listing and the current
 * filter, and chosenFiles joins folder_ with each selected file's stored name. Folders always
 * show, while files show only when their shown name matches one of the filter's patterns.
 * Activating a folder enters it; activating a file, or Open with a file selected, accepts the
 * dialog.
 */
#include "FileChooser.h"

#include "ProgramText.h"
#include "base/Paths.h"
#include "text/FolderListing.h"
#include "text/NativePath.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each entry stores its real name under kNameRole and whether it is a folder under kFolderRole.
// The shown text can differ from the real name, so every action reads these roles.
constexpr int kNameRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

// "Text (*.txt *.TXT)" -> its patterns, matched without regard to case, as
// names from other systems end in ".TXT".
std::vector<QRegularExpression> patternsOf(const QString& filter) {
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
    QRegularExpressionMatch match = inBrackets.match(filter);
    // A filter without brackets matches everything: "All" becomes the single pattern "*".
    QString patterns = match.hasMatch() ? match.captured(1) : QStringLiteral("*");
    std::vector<QRegularExpression> out;
    // Patterns are split on spaces, so "Text (*.txt *.TXT)" gives two expressions that, with case
    // ignored, match the same names.
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                         QRegularExpression::CaseInsensitiveOption);
    return out;
}

} // namespace

FileChooser::FileChooser(const QString& folder, const QString& filter, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FileChooser"));
    resize(560, 400);
    place_ = new QLabel;
    place_->setObjectName(QStringLiteral("chooserPlace"));
    place_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    up_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), tr("上一级"));
    up_->setObjectName(QStringLiteral("chooserUp"));
    entries_ = new QListWidget;
    entries_->setObjectName(QStringLiteral("chooserEntries"));
    entries_->setAccessibleName(tr("文件"));
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filterBox_ = new QComboBox;
    filterBox_->setObjectName(QStringLiteral("chooserFilter"));
    // filters_ is filled in step with the combo box's items, so item i of the box picks
    // filters_[i].
    for (const QString& one : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        filterBox_->addItem(one);
        filters_.push_back(patternsOf(one));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("chooserButtons"));

    auto* top = new QHBoxLayout;
    top->addWidget(place_, 1);
    top->addWidget(up_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(filterBox_, 1);
    bottom->addWidget(buttons);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(entries_, 1);
    column->addLayout(bottom);

    connect(up_, &QPushButton::clicked, this, [this] {
        // folder_ ends in a slash, so the search starts one character before it. For "/home/a/" it
        // finds the slash at index 5 and gives "/home/". At "/" the button is disabled.
        std::string above = folder_.substr(0, folder_.rfind('/', folder_.size() - 2) + 1);
        enter(above);
    });
    connect(entries_, &QListWidget::itemActivated, this, &FileChooser::activate);
    connect(filterBox_, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FileChooser::reject);

    // A start that cannot be entered (removed meanwhile) gives way to the home folder.
    if (!enter(fromQt(folder)) && !enter(fromQt(QDir::homePath())))
        enter("/");
    // Focus starts in the list so the keyboard can move through the entries at once.
    entries_->setFocus();
}

QStringList FileChooser::chosenFiles() const {
    QStringList out;
    for (int row = 0; row < entries_->count(); ++row) {
        QListWidgetItem* item = entries_->item(row);
        // Folders are never returned, even when they are selected along with files.
        if (item->isSelected() && !item->data(kFolderRole).toBool())
            out << toQt(folder_) + item->data(kNameRole).toString();
    }
    return out;
}

// Open with only a folder selected and current enters that folder instead of closing. With nothing
// selected it does nothing.
void FileChooser::accept() {
    if (!chosenFiles().isEmpty()) {
        QDialog::accept();
        return;
    }
    QListWidgetItem* current = entries_->currentItem();
    if (current && current->isSelected())
        activate(current);
}

void FileChooser::activate(QListWidgetItem* item) {
    // The path is built from the stored name, not the shown one, and ends in a slash for enter.
    if (item->data(kFolderRole).toBool())
        enter(folder_ + fromQt(item->data(kNameRole).toString()) + "/");
    else
        accept();
}

bool FileChooser::enter(const std::string& folder) {
    auto listed = kestrum::listFolder(folder);
    // A folder that cannot be listed leaves the dialog showing where it was.
    if (!listed)
        return false;
    folder_ = kestrum::withSlash(folder);
    listed_ = std::move(*listed);
    place_->setText(toQt(kestrum::files::shownName(folder_)));
    // The root has nothing above it, so the up button is disabled there.
    up_->setEnabled(folder_ != "/");
    fill();
    return true;
}

void FileChooser::fill() {
    entries_->clear();
    // currentIndex is -1 when the filter string gave no items, and then every file is wanted.
    int filter = filterBox_->currentIndex();
    const auto& patterns =
        filter < 0 ? std::vector<QRegularExpression>{} : filters_[static_cast<std::size_t>(filter)];
    QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const auto& entry : listed_) {
        QString shown = toQt(kestrum::files::shownName(entry.name));
        bool wanted = entry.folder || patterns.empty() ||
                      std::any_of(patterns.begin(), patterns.end(),
                                  [&](const auto& p) { return p.match(shown).hasMatch(); });
        if (!wanted)
            continue;
        auto* item = new QListWidgetItem(entry.folder ? folderIcon : fileIcon,
                                         entry.folder ? shown + QLatin1Char('/') : shown);
        item->setData(kNameRole, toQt(entry.name));
        item->setData(kFolderRole, entry.folder);
        entries_->addItem(item);
    }
    // The first row becomes current without being selected, so Open does nothing until the user
    // picks an entry.
    if (entries_->count() > 0)
        entries_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}
