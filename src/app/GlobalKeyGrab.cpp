/*
 * Takes keys from the whole X11 desktop by passive grabs on the root window and reports their
 * presses as command numbers. take() first gives back earlier grabs, then looks up every key code
 * whose first two keyboard-map columns hold each usable plan's symbol, and grabs each code with
 * the plan's modifiers in all four lock states. Each grab that succeeds is recorded in taken_. The
 * native event filter matches root-window key presses against taken_ and emits pressed through the
 * event queue. Without an X11 connection or a screen, connection_ stays null and take reports
 * every command as not given.
 */
#include "GlobalKeyGrab.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <xcb/xcb.h>

using namespace kestrum;

namespace {

// Alt becomes Mod1 and Meta Mod4; any other bit of `modifiers` is dropped.
std::uint16_t xcbModifiers(unsigned modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & globalkeys::Shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & globalkeys::Control)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & globalkeys::Alt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & globalkeys::Meta)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

// Caps Lock and Num Lock (Mod2 on every common layout) change nothing about
// which key was meant, so each key is taken with them on and off.
constexpr std::array<std::uint16_t, 4> kLockStates{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                   XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// Only these bits of a press's state pick its grab, so Caps Lock or Num Lock being on never stops
// a match.
constexpr std::uint16_t kMeaningful =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

} // namespace

GlobalKeyGrab::GlobalKeyGrab(QObject* parent) : QObject(parent) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    connection_ = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // With no screen, connection_ is cleared so available() is false and the destructor does
    // nothing.
    if (!screens.rem) {
        connection_ = nullptr;
        return;
    }
    root_ = screens.data->root;
    qApp->installNativeEventFilter(this);
}

GlobalKeyGrab::~GlobalKeyGrab() {
    if (!connection_)
        return;
    // Removing the filter first means no press reaches this object while its grabs go back; the
    // flush then sends the ungrabs.
    qApp->removeNativeEventFilter(this);
    giveBack();
    xcb_flush(connection_);
}

void GlobalKeyGrab::giveBack() {
    for (const Taken& key : taken_)
        for (std::uint16_t lock : kLockStates)
            xcb_ungrab_key(connection_, key.keyCode, root_, key.modifiers | lock);
    taken_.clear();
}

std::vector<std::uint8_t> GlobalKeyGrab::keyCodes(std::uint32_t symbol) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    std::uint8_t first = setup->min_keycode;
    // With min_keycode 8 and max_keycode 255, this asks for 248 codes starting at 8.
    std::uint8_t count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr);
    std::vector<std::uint8_t> codes;
    if (!map)
        return codes;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
    int perCode = map->keysyms_per_keycode;
    // The key's own symbol and its shifted one: "2" is on its key unshifted,
    // a letter key shows its capital in the second column.
    for (int code = 0; code < count; ++code)
        for (int column = 0; column < std::min(perCode, 2); ++column)
            if (symbols[code * perCode + column] == symbol) {
                // Stopping at the first matching column lists a code once, even when both columns
                // hold the symbol.
                codes.push_back(static_cast<std::uint8_t>(first + code));
                break;
            }
    // xcb hands out its reply in malloc'd memory, so it is freed with free.
    std::free(map);
    return codes;
}

bool GlobalKeyGrab::grab(std::uint8_t keyCode, std::uint16_t modifiers) {
    for (std::uint16_t lock : kLockStates) {
        xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection_, 0, root_, modifiers | lock, keyCode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // The check waits for the server's answer, so each lock state costs a round trip.
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            std::free(error); // BadAccess: another client holds it
            // Only the lock states grabbed before the failing one are undone: a failure at Mod2
            // ungrabs the states with no lock and with Caps Lock alone.
            for (std::uint16_t undo : kLockStates) {
                if (undo == lock)
                    break;
                xcb_ungrab_key(connection_, keyCode, root_, modifiers | undo);
            }
            return false;
        }
    }
    return true;
}

std::vector<bool> GlobalKeyGrab::take(const std::vector<globalkeys::Plan>& plans) {
    std::vector<bool> given(plans.size(), false);
    if (!connection_)
        return given;
    giveBack();
    for (std::size_t command = 0; command < plans.size(); ++command) {
        const auto& plan = plans[command];
        if (plan.verdict != globalkeys::Verdict::Usable)
            continue;
        auto symbol = globalkeys::keySymbol(plan.chord.key);
        std::uint16_t modifiers = xcbModifiers(plan.chord.modifiers);
        // A key with no symbol takes nothing. A command counts as given once any one of its codes
        // was grabbed.
        for (std::uint8_t code : symbol ? keyCodes(*symbol) : std::vector<std::uint8_t>{}) {
            if (!grab(code, modifiers))
                continue;
            taken_.push_back({static_cast<int>(command), code, modifiers});
            given[command] = true;
        }
    }
    xcb_flush(connection_);
    return given;
}

bool GlobalKeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, and it is masked off here.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    auto* press = static_cast<xcb_key_press_event_t*>(message);
    if (press->event != root_)
        return false;
    for (const Taken& key : taken_)
        if (key.keyCode == press->detail && key.modifiers == (press->state & kMeaningful)) {
            // The capture reads the selection, which waits on other
            // programs: never inside the event's own handling.
            QMetaObject::invokeMethod(
                this, [this, command = key.command] { emit pressed(command); },
                Qt::QueuedConnection);
            // True keeps Qt from handling the press again.
            return true;
        }
    return false;
}
