/*
 * Asks an EWMH window manager to start an interactive move of a window. The caller's window must
 * be on the xcb platform with a live connection. The manager's root window must list
 * _NET_WM_MOVERESIZE in its _NET_SUPPORTED property. Only then is a client message sent to the
 * root with the press point and button, after the pointer grab is released.
 */
#include "X11WindowMove.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    // The reply is freed with std::free; a failed round trip gives a null reply and so
    // XCB_ATOM_NONE.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool managerMoves(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t moveResize) {
    xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
            nullptr),
        &std::free);
    // The value is read as 32-bit atoms, so any other format, or no property, counts as
    // unsupported.
    if (!reply || reply->format != 32)
        return false;
    auto* atoms = static_cast<xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 64 bytes hold 16 atoms.
    int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, moveResize) != atoms + count;
}

} // namespace

bool startX11Move(QWindow& window, QPoint grip) {
    // The offscreen platform answers for X11 too, with no connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
        return false;
    // The first screen's root receives messages meant for the window manager.
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !managerMoves(connection, root, moveResize))
        return false;
    constexpr uint32_t kMove = 8; // _NET_WM_MOVERESIZE_MOVE
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = moveResize;
    qreal scale = window.devicePixelRatio();
    // Logical pixels to device pixels: a grip of 100, 50 at ratio 2 is sent as 200, 100.
    message.data.data32[0] = static_cast<uint32_t>(grip.x() * scale);
    message.data.data32[1] = static_cast<uint32_t>(grip.y() * scale);
    message.data.data32[2] = kMove;
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // a normal application asks
    // The manager takes the pointer only once this program has let it go.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    // Sent to the root with the substructure masks so the window manager, which selects them
    // there, is the one that receives it.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}
