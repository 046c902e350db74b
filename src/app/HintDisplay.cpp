#include "HintDisplay.h"

#include "ProgramText.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

namespace {
const char* const kHintProperty = "kestrumHint";
}

HintDisplay::HintDisplay(QLabel* messagePanel, QLabel* hintPanel, QObject* parent)
    : QObject(parent), messagePanel_(messagePanel), hintPanel_(hintPanel) {
    qApp->installEventFilter(this);
}

QString HintDisplay::shortPart(const QString& hint) {
    int bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.left(bar);
}

QString HintDisplay::longPart(const QString& hint) {
    int bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void HintDisplay::setHint(QWidget* widget, const QString& hint) {
    widget->setProperty(kHintProperty, hint);
    widget->setToolTip(shortPart(hint));
    // A screen reader says the whole explanation, which the pointer shows
    // only on the hint panel.
    widget->setAccessibleDescription(longPart(hint));
}

void HintDisplay::setHint(QAction* action, const QString& hint) {
    action->setProperty(kHintProperty, hint);
    action->setToolTip(shortPart(hint));
}

void HintDisplay::show(const QString& hint) {
    hintPanel_->setText(longPart(hint));
    hintPanel_->setToolTip(longPart(hint)); // whole, where the panel is too narrow for it
    widthSetting_ = 7 * static_cast<int>(fromQt(messagePanel_->text()).size());
}

// The hint of a control: its own, its command's (a tool button's), or the
// nearest enclosing control's in its window; empty where none has one.
QString HintDisplay::hintOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QVariant hint = w->property(kHintProperty);
        auto* button = qobject_cast<const QToolButton*>(w);
        if (!hint.isValid() && button && button->defaultAction())
            hint = button->defaultAction()->property(kHintProperty);
        if (hint.isValid())
            return hint.toString();
    }
    return {};
}

// The panel tells what is under the pointer: a control without a hint
// takes the last one away, which described another. The status bar keeps
// it, so that the pointer can rest on the panel for its tooltip.
bool HintDisplay::eventFilter(QObject* watched, QEvent* event) {
    QWidget* bar = hintPanel_->parentWidget();
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != bar && !bar->isAncestorOf(widget))
            show(hintOf(widget));
    }
    return QObject::eventFilter(watched, event);
}
