#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>

class QMimeData;

// A text the clipboard or a drop offers, taken over once.
struct OfferedText {
    std::size_t bytes = 0;       // its size as UTF-8
    std::optional<QString> text; // nothing when over the most asked for
};

// The text `data` offers; nothing when it offers none. A text over
// `mostBytes` that comes as UTF-8 bytes is not decoded, so refusing
// hundreds of megabytes costs them once.
std::optional<OfferedText> takeOfferedText(const QMimeData* data, std::size_t mostBytes);

// The size of `text` as UTF-8, counted without converting it.
std::size_t utf8Size(QStringView text);
