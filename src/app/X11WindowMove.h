#pragma once

#include <QPoint>

class QWindow;

// Asks an X11 window manager to move `window` as if by its title bar,
// taken hold of at `grip` (screen pixels) by the left button. False where
// that cannot be asked (not X11, or a window manager without
// _NET_WM_MOVERESIZE).
bool startX11Move(QWindow& window, QPoint grip);
