#include "FileListBox.h"

#include "ListSelection.h"
#include "ProgramText.h"
#include "store/Folders.h"
#include "text/FolderListing.h"
#include "text/NativePath.h"

bool FileListBox::setFolder(const std::string& given) {
    std::string folder = kestrum::withSlash(given);
    if (folder == folder_)
        return true;
    if (!fill(folder))
        return false;
    folder_ = folder;
    return true;
}

void FileListBox::refresh() {
    if (!folder_.empty())
        fill(folder_);
}

std::string FileListBox::selectedPath() const {
    QListWidgetItem* selected = highlightedItem(this);
    return selected ? folder_ + fromQt(selected->data(Qt::UserRole).toString()) : std::string();
}

bool FileListBox::fill(const std::string& folder) {
    auto names = kestrum::listTextFiles(folder);
    if (!names)
        return false;
    clear();
    // The entry shows the name as the user reads it and keeps the name
    // itself, whose bytes reach the file even where two names read alike.
    for (const auto& name : *names) {
        auto* item = new QListWidgetItem(toQt(kestrum::files::shownName(name)));
        item->setData(Qt::UserRole, toQt(name));
        addItem(item);
    }
    return true;
}
