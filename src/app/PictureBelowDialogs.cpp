/*
 * Watches the whole application for top-level dialogs being shown or hidden and keeps the set of
 * those open. While the set is not empty, the picture's window is out of the always-on-top layer,
 * and it returns there when the last dialog closes or is destroyed.
 */
#include "PictureBelowDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <QWindow>

PictureBelowDialogs::PictureBelowDialogs(QWidget* picture) : QObject(picture), picture_(picture) {
    qApp->installEventFilter(this);
}

bool PictureBelowDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) {
            if (event->type() == QEvent::Show)
                opened(dialog);
            else
                closed(dialog);
        }
    }
    return QObject::eventFilter(watched, event);
}

void PictureBelowDialogs::opened(QObject* dialog) {
    // A dialog shown twice is counted once, so a single hide frees it.
    if (open_.contains(dialog))
        return;
    open_.insert(dialog);
    // A dialog destroyed while shown leaves the set too.
    connect(dialog, &QObject::destroyed, this, [this, dialog] { closed(dialog); });
    keepAbove(false);
}

void PictureBelowDialogs::closed(QObject* dialog) {
    if (open_.remove(dialog)) {
        disconnect(dialog, nullptr, this, nullptr);
        if (open_.isEmpty())
            keepAbove(true);
    }
}

// The native window's flags change in place: the widget's own would hide
// and show the picture again.
void PictureBelowDialogs::keepAbove(bool above) {
    QWindow* window = picture_->windowHandle();
    // Only a picture made with the on-top hint and already given a native window is changed.
    if (window && picture_->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        window->setFlag(Qt::WindowStaysOnTopHint, above);
}
