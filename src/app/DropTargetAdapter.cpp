/*
 * Connects Qt's drag and drop to a TDropTarget. The adapter filters the widget's drag events and
 * turns modifiers, buttons, position and offered actions into the target's terms. It then reports
 * the effect the target leaves back to Qt. MimeDataObject wraps the drag's QMimeData so the target
 * reads text, file lists and HTML. The held data is set on DragEnter and Drop and cleared on
 * DragLeave and after Drop. A QTimer drives the target's scroll ticks while the target reports its
 * scroll timer active.
 */
#include "DropTargetAdapter.h"

#include "ProgramText.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

// Only real text counts: Qt also offers dragged files as text (their paths).
bool MimeDataObject::offersText() const {
    // With no drag under way, such as after a leave or a drop, nothing is offered.
    if (!data_)
        return false;
    const QStringList formats = data_->formats();
    // Any format whose name starts with "text/plain" counts, so "text/plain;charset=utf-8" does
    // too. A drag that offers only text/uri-list does not count.
    return std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.startsWith(QLatin1String("text/plain"));
    });
}

std::optional<std::string> MimeDataObject::text() const {
    if (!offersText())
        return std::nullopt;
    return fromQt(data_->text());
}

bool MimeDataObject::offersFiles() const {
    return data_ && data_->hasFormat(QStringLiteral("text/uri-list"));
}

// The list as the source wrote it: the addresses are percent-encoded, so
// names in any encoding come through unchanged.
std::optional<std::string> MimeDataObject::uriList() const {
    if (!offersFiles())
        return std::nullopt;
    // toStdString copies the bytes as they stand, with no decoding.
    return data_->data(QStringLiteral("text/uri-list")).toStdString();
}

bool MimeDataObject::offersHtml() const {
    return data_ && data_->hasHtml();
}

// Qt finds the page's encoding (sources write UTF-8 or UTF-16).
std::optional<std::string> MimeDataObject::html() const {
    if (!offersHtml())
        return std::nullopt;
    return data_->html().toStdString();
}

namespace {

// Maps Qt's modifiers and mouse buttons onto the KeyState bits the target reads. Alt is not among
// them, because the caller passes it separately.
uint32_t keyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    using namespace kestrum;
    uint32_t state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= KeyState::Shift;
    if (modifiers & Qt::ControlModifier)
        state |= KeyState::Control;
    if (buttons & Qt::LeftButton)
        state |= KeyState::LeftButton;
    if (buttons & Qt::RightButton)
        state |= KeyState::RightButton;
    if (buttons & Qt::MiddleButton)
        state |= KeyState::MiddleButton;
    return state;
}

kestrum::DropPoint clientPoint(const QDropEvent* event) {
    // The position is in the filtered widget's coordinates, rounded to whole pixels.
    QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

DropTargetAdapter::DropTargetAdapter(QWidget* window, kestrum::TDropTarget& target)
    : QObject(window), window_(window), target_(target) {
    // The timer runs at the target's own scroll interval, and each tick lets the target scroll
    // once.
    scrollTimer_.setInterval(kestrum::TDropTarget::kScrollInterval);
    connect(&scrollTimer_, &QTimer::timeout, this, [this] { target_.ScrollTick(); });
}

std::string DropTargetAdapter::componentName() const {
    // Returns empty once the widget is gone, because QPointer turns null when the widget is
    // deleted.
    return window_ ? fromQt(window_->objectName()) : std::string();
}

bool DropTargetAdapter::registerForDrops() {
    if (!window_)
        return false;
    // Both steps are needed: accepting drops makes Qt send drag events, and the filter takes those
    // events before the widget does.
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    registered_ = true;
    return true;
}

bool DropTargetAdapter::revokeDrops() {
    // Revoking twice, or without registering first, returns false and changes nothing.
    if (!window_ || !registered_)
        return false;
    window_->removeEventFilter(this);
    window_->setAcceptDrops(false);
    registered_ = false;
    return true;
}

int DropTargetAdapter::fontHeight() const {
    return window_ ? window_->font().pixelSize() : 0;
}

kestrum::DropPoint DropTargetAdapter::clientSize() const {
    return window_ ? kestrum::DropPoint{window_->width(), window_->height()} : kestrum::DropPoint{};
}

Qt::DropAction DropTargetAdapter::reportedAction(uint32_t effect) {
    using namespace kestrum;
    // Checked in this order, copy wins over move and link, so an effect holding both copy and move
    // gives CopyAction.
    if (effect & DropEffect::Copy)
        return Qt::CopyAction;
    if (effect & DropEffect::Move)
        return Qt::MoveAction;
    if (effect & DropEffect::Link)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

void DropTargetAdapter::report(QDropEvent* event, uint32_t effect) {
    Qt::DropAction action = reportedAction(effect);
    // An effect with none of copy, move or link tells Qt that the drop is refused here.
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void DropTargetAdapter::followScrollTimer() {
    // Starts the timer only when it is not already running, so ticks keep their interval. Stops it
    // as soon as the target turns its own scroll timer off.
    if (target_.ScrollTimerActive() && !scrollTimer_.isActive())
        scrollTimer_.start();
    else if (!target_.ScrollTimerActive())
        scrollTimer_.stop();
}

bool DropTargetAdapter::eventFilter(QObject* watched, QEvent* event) {
    // Events for other objects pass through untouched.
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        held_.setData(drag->mimeData());
        // Masked to Qt's copy, move and link action bits (1, 2 and 4).
        uint32_t effect = static_cast<uint32_t>(drag->possibleActions()) & 7u;
        target_.DragEnter(&held_, keyStateOf(drag->modifiers(), drag->buttons()),
                          drag->modifiers() & Qt::AltModifier, clientPoint(drag), effect);
        report(drag, effect);
        // Returning true keeps the widget itself from handling the drag.
        return true;
    }
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        uint32_t effect = static_cast<uint32_t>(drag->possibleActions()) & 7u;
        target_.DragOver(keyStateOf(drag->modifiers(), drag->buttons()),
                         drag->modifiers() & Qt::AltModifier, clientPoint(drag), effect);
        followScrollTimer();
        report(drag, effect);
        return true;
    }
    // On leave the scrolling stops before the target is told, and the data is then let go because
    // Qt no longer keeps it.
    case QEvent::DragLeave:
        scrollTimer_.stop();
        target_.DragLeave();
        held_.setData(nullptr);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        uint32_t effect = static_cast<uint32_t>(drop->possibleActions()) & 7u;
        scrollTimer_.stop();
        held_.setData(drop->mimeData()); // the same drag's data, as Qt hands it again
        target_.Drop(keyStateOf(drop->modifiers(), drop->buttons()),
                     drop->modifiers() & Qt::AltModifier, clientPoint(drop), effect);
        // Cleared before reporting, so the drag's data is never held past the drop.
        held_.setData(nullptr);
        report(drop, effect);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
