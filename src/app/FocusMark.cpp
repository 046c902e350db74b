#include "FocusMark.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

FocusMark::FocusMark(QAbstractScrollArea* marked) : QWidget(marked), marked_(marked) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    marked->installEventFilter(this);
    setVisible(marked->hasFocus());
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == marked_) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            setGeometry(marked_->rect());
            setVisible(marked_->hasFocus());
            raise(); // above the viewport and the scroll bars
            break;
        case QEvent::Resize:
            setGeometry(marked_->rect());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    int inset = marked_->frameWidth();
    frame.rect = rect().adjusted(inset, inset, -inset, -inset);
    // Styles that draw a focus frame only after a key moved the focus are
    // asked for it always: a list clicked into takes keys too.
    frame.state |= QStyle::State_KeyboardFocusChange;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}
