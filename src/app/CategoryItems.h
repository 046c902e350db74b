#pragma once

#include "ProgramText.h"
#include "store/CategoryTable.h"

#include <QListWidget>
#include <string>

// A category as the windows show it (categories::shownName), in Qt's text.
inline QString shownCategory(const std::string& name) {
    return toQt(kestrum::categories::shownName(name));
}

// A list entry for a category shows its shown name and keeps its stored
// name, which every operation on the entry uses.
inline void addCategoryItem(QListWidget* list, const std::string& name) {
    auto* item = new QListWidgetItem(shownCategory(name), list);
    item->setData(Qt::UserRole, toQt(name));
}

inline std::string categoryOf(const QListWidgetItem* item) {
    return fromQt(item->data(Qt::UserRole).toString());
}
