/*
 * Toolkit-free rules for the drop window: the list sized to its items with the window kept on
 * screen, the item a drop lands on, and the hint shown for a pointer position.
 */
#include "window/DropWindowRules.h"

#include "text/Messages.h"

namespace kestrum::dropwindow {

ListGeometry listGeometry(const std::vector<int>& widths, int left, int top, int screenWidth,
                          int screenHeight) {
    ListGeometry g;
    int w = 0;
    for (int width : widths)
        if (width > w)
            w = width + 5;
    // Five items give (5 + 1) * 16 - 6 = 90; nineteen give 314, which is cut to 300 and widened
    // for a scroll bar.
    g.listHeight = (static_cast<int>(widths.size()) + 1) * kItemHeight - 6;
    if (g.listHeight <= kLongestList) {
        g.listWidth = w + 8;
    } else {
        g.listHeight = kLongestList;
        g.listWidth = w + 40; // room for the scroll bar
    }
    g.windowWidth = g.listWidth + 3;
    g.windowHeight = g.listHeight + 3;
    // Left is clamped to the right edge first and then to 0, so a window wider than the screen
    // sits at 0; top is clamped in the opposite order, so the bottom edge wins.
    if (screenWidth - g.windowWidth < left)
        left = screenWidth - g.windowWidth;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (screenHeight - g.windowHeight < top)
        top = screenHeight - g.windowHeight;
    g.windowLeft = left;
    g.windowTop = top;
    return g;
}

int dropIndex(int itemAtPoint, int y, int windowHeight, int selectedIndex, int count) {
    int i = itemAtPoint;
    if (y > windowHeight - 10)
        i = selectedIndex + 1;
    if (i > count - 1)
        i = count - 1;
    if (y < 7)
        i = selectedIndex - 1;
    if (i < 0)
        i = windowHeight - y < 20 ? count - 1 : 0;
    return count > 0 ? i : -1;
}

std::string pictureHint(int x, bool autoSave) {
    if (x < 30)
        return Messages::tr("这是文字和软件拖存窗口");
    return autoSave ? Messages::tr("这是自动保存的锁定钮", "auto-save on")
                    : Messages::tr("这是自动保存的锁定钮", "auto-save off");
}

} // namespace kestrum::dropwindow
