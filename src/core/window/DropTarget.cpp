/*
 * Tracks one drag at a time: DragEnter stores the toolkit's data object and asks the subclass
 * whether it accepts it, DragOver and Drop pick the effect through ChooseEffect and the handlers,
 * and DragLeave or the end of Drop discard what was read. DragEnter also measures the scroll
 * margin and scroll bars, and DragOver arms the timer and records the point that ScrollTick
 * scrolls toward. TDropTextTarget does the reading, preferring files, then text, then HTML.
 */
#include "window/DropTarget.h"

#include "base/Errors.h"
#include "text/DroppedFiles.h"
#include "text/Gb18030.h"
#include "text/HtmlText.h"

namespace kestrum {

TShiftState TShiftState::from(uint32_t keyState, bool altDown) {
    TShiftState s;
    s.shift = keyState & KeyState::Shift;
    s.ctrl = keyState & KeyState::Control;
    s.left = keyState & KeyState::LeftButton;
    s.right = keyState & KeyState::RightButton;
    s.middle = keyState & KeyState::MiddleButton;
    s.alt = altDown;
    return s;
}

TDropTarget::~TDropTarget() {
    // The owner revokes before destruction; a failure here has no one to go to.
    try {
        RevokeTarget();
    } catch (const KestrumError&) {
    }
}

bool TDropTarget::edgeZone(DropPoint p) const {
    DropPoint size = window_ ? window_->clientSize() : DropPoint{};
    if (scrollHorizontal_ && (p.x < scrollMargin_ || p.x > size.x - scrollMargin_))
        return true;
    return scrollVertical_ && (p.y < scrollMargin_ || p.y > size.y - scrollMargin_);
}

uint32_t TDropTarget::ChooseEffect(TShiftState shift, DropPoint point, uint32_t offered) {
    uint32_t allowed = offered;
    // Only effects that the source offers and Dragtypes enables stay: with Copy and Move offered
    // and only dtCopy set, allowed is Copy.
    if (!Dragtypes.dtCopy)
        allowed &= ~DropEffect::Copy;
    if (!Dragtypes.dtMove)
        allowed &= ~DropEffect::Move;
    if (!Dragtypes.dtLink)
        allowed &= ~DropEffect::Link;
    // The handler gets the masked set to change, and its value is returned as it stands, without
    // the key defaults or the Scroll bit.
    if (OnGetDropEffect) {
        OnGetDropEffect(*this, shift, point, allowed);
        return allowed;
    }
    uint32_t chosen = DropEffect::None;
    // Shift with Ctrl asks for Link, Shift alone for Move; with neither, or when the asked effect
    // is not allowed, the first allowed of Copy, Move, Link is taken.
    if (shift.shift && shift.ctrl && (allowed & DropEffect::Link))
        chosen = DropEffect::Link;
    else if (shift.shift && !shift.ctrl && (allowed & DropEffect::Move))
        chosen = DropEffect::Move;
    else if (allowed & DropEffect::Copy)
        chosen = DropEffect::Copy;
    else if (allowed & DropEffect::Move)
        chosen = DropEffect::Move;
    else if (allowed & DropEffect::Link)
        chosen = DropEffect::Link;
    // Scroll is added even when chosen is None, so the window can still scroll while the drop is
    // refused.
    if ((scrollHorizontal_ || scrollVertical_) && edgeZone(point))
        chosen |= DropEffect::Scroll;
    return chosen;
}

void TDropTarget::DragEnter(DropDataObject* data, uint32_t keyState, bool altDown, DropPoint point,
                            uint32_t& effect) {
    DiscardDropData();
    // Set before AcceptsData, which reads it through heldData; the object is only held here, never
    // deleted.
    data_ = data;
    // Drags from other programs bring no drag image of this toolkit, so
    // `ShowImage` has nothing to show here.
    if (!AcceptsData()) {
        // Cleared so that the DragOver and Drop calls of a refused drag answer None.
        data_ = nullptr;
        effect = DropEffect::None;
        return;
    }
    scrollHorizontal_ = scrollVertical_ = false;
    if (window_) {
        // abs keeps the margin positive whatever sign fontHeight has; the edge zones are one line
        // high.
        scrollMargin_ = std::abs(window_->fontHeight());
        scrollHorizontal_ = window_->hasHorizontalScrollBar();
        scrollVertical_ = window_->hasVerticalScrollBar();
    }
    if (GetDataOnEnter)
        ReadDropData();
    TShiftState shift = TShiftState::from(keyState, altDown);
    lastPoint_ = point;
    // On entry `effect` holds what the source offers; on return it holds the chosen effect, which
    // OnEnter may still change.
    effect = ChooseEffect(shift, point, effect);
    if (OnEnter)
        OnEnter(*this, shift, point, effect);
}

void TDropTarget::DragOver(uint32_t keyState, bool altDown, DropPoint point, uint32_t& effect) {
    if (data_) {
        TShiftState shift = TShiftState::from(keyState, altDown);
        effect = ChooseEffect(shift, point, effect);
        if (OnDragOver)
            OnDragOver(*this, shift, point, effect);
        // Follows the effect as OnDragOver left it, so a handler that clears Scroll stops the
        // auto-scroll.
        scrollTimer_ = (scrollHorizontal_ || scrollVertical_) && (effect & DropEffect::Scroll);
    } else {
        effect = DropEffect::None;
    }
    // Stored even with no data, because ScrollTick scrolls toward this point.
    lastPoint_ = point;
}

void TDropTarget::DragLeave() {
    DiscardDropData();
    scrollTimer_ = false;
    data_ = nullptr;
    if (OnLeave)
        OnLeave(*this);
}

void TDropTarget::Drop(uint32_t keyState, bool altDown, DropPoint point, uint32_t& effect) {
    if (!data_) {
        effect = DropEffect::None;
        return;
    }
    scrollTimer_ = false;
    TShiftState shift = TShiftState::from(keyState, altDown);
    effect = ChooseEffect(shift, point, effect);
    // With GetDataOnEnter the data was read at DragEnter and OnDrop runs whatever that gave;
    // otherwise a failed read refuses the drop and OnDrop is not called.
    if (!GetDataOnEnter && !ReadDropData())
        effect = DropEffect::None;
    else if (OnDrop)
        OnDrop(*this, shift, point, effect);
    // Once Drop returns the data is gone, so OnDrop must take DroppedText or DroppedFiles during
    // its call.
    DiscardDropData();
    data_ = nullptr;
}

void TDropTarget::ScrollTick() {
    if (!window_)
        return;
    DropPoint size = window_->clientSize();
    // Each axis is checked on its own, so a point in a corner scrolls one line on both axes at
    // each tick.
    if (lastPoint_.y < scrollMargin_)
        window_->scrollLine(true, false);
    else if (lastPoint_.y > size.y - scrollMargin_)
        window_->scrollLine(true, true);
    if (lastPoint_.x < scrollMargin_)
        window_->scrollLine(false, false);
    else if (lastPoint_.x > size.x - scrollMargin_)
        window_->scrollLine(false, true);
}

void TDropTarget::RegisterTarget(DropTargetWindow* window) {
    if (window == window_)
        return;
    if (window_)
        RevokeTarget();
    window_ = window;
    if (window_ && !window_->registerForDrops())
        throw KestrumError("Failed to Register " + window_->componentName());
}

void TDropTarget::RevokeTarget() {
    if (!window_ || !window_->exists())
        return;
    DropTargetWindow* window = window_;
    // Cleared before revoking, so a failed revoke still leaves the target unbound and the
    // destructor does not try again.
    window_ = nullptr;
    if (!window->revokeDrops())
        throw KestrumError("Failed to Unregister " + window->componentName());
}

TDropTextTarget::~TDropTextTarget() = default;

bool TDropTextTarget::AcceptsData() {
    const DropDataObject* data = heldData();
    return data && (data->offersText() || data->offersFiles() || data->offersHtml());
}

// File managers offer the files' addresses as text too; a drag whose text
// says nothing more brings files. Text comes first, then files, then HTML.
bool TDropTextTarget::ReadDropData() {
    // Data already read at DragEnter with GetDataOnEnter is not read twice.
    if (!droppedText_.empty() || !droppedFiles_.empty())
        return true;
    const DropDataObject* data = heldData();
    if (!data)
        return false;
    auto text = data->offersText() ? data->text() : std::nullopt;
    auto files = data->offersFiles() ? data->uriList() : std::nullopt;
    // The text comes in the program's code page, and isFileDrop is given UTF-8; a drag with no
    // text passes an empty string.
    if (files && drops::isFileDrop(text ? gb18030::toUtf8(*text) : std::string(), *files)) {
        droppedFiles_ = *files;
        return true;
    }
    if (!text && data->offersHtml())
        if (auto page = data->html())
            text = gb18030::fromUtf8(html::toPlainText(*page));
    if (!text && files) // a web link dragged on its own: stored as any text
        text = gb18030::fromUtf8(*files);
    if (!text)
        return false;
    // A zero byte ends CF_TEXT on the platform this comes from; here it
    // would silently drop the rest, so each one shows as U+FFFD instead.
    static const std::string replacement = gb("\uFFFD");
    droppedText_.clear();
    for (char c : *text)
        if (c == '\0')
            droppedText_ += replacement;
        else
            droppedText_ += c;
    return true;
}

} // namespace kestrum
