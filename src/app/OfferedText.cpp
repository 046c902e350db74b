#include "OfferedText.h"

#include <QByteArray>
#include <QMimeData>

std::size_t utf8Size(QStringView text) {
    std::size_t bytes = 0;
    for (QChar c : text) {
        char16_t unit = c.unicode();
        // Each half of a surrogate pair counts 2 of the pair's 4 bytes.
        bytes += unit < 0x80 ? 1 : unit < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

std::optional<OfferedText> takeOfferedText(const QMimeData* data, std::size_t mostBytes) {
    if (!data || !data->hasText())
        return std::nullopt;
    OfferedText offered;
    // Where another program offers this form, X11 and Wayland hand over its
    // bytes as they are; the other forms come decoded already.
    static const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
    if (data->hasFormat(utf8)) {
        QByteArray bytes = data->data(utf8);
        offered.bytes = static_cast<std::size_t>(bytes.size());
        if (offered.bytes <= mostBytes)
            offered.text = QString::fromUtf8(bytes);
        return offered;
    }
    QString text = data->text();
    offered.bytes = utf8Size(text);
    if (offered.bytes <= mostBytes)
        offered.text = std::move(text);
    return offered;
}
