/*
 * Tests the text drop target, driven by a fake drag payload and a fake window. The tests cover the
 * order of enter, over, leave and drop events and how one effect is chosen from the offered ones.
 * They also cover which format a drag is taken as, registration with a window, and autoscrolling
 * near the window's edges. The later tests check the pure rules for sizing and placing the drop
 * list and for keeping a stored window rectangle inside the available screen area.
 */
#include "window/DropTarget.h"
#include "base/Errors.h"
#include "text/Gb18030.h"
#include "window/DropWindowRules.h"
#include "window/ScreenPlace.h"

#include <gtest/gtest.h>

using namespace kestrum;

namespace {

// Each accessor returns the field set by the test, and text() counts its calls in reads. reads is
// mutable because text() is const.
struct FakeData : DropDataObject {
    bool hasText = true;
    std::optional<std::string> bytes = std::string("dragged");
    mutable int reads = 0;
    std::optional<std::string> uris, page;
    bool offersText() const override { return hasText; }
    std::optional<std::string> text() const override { return ++reads, bytes; }
    bool offersFiles() const override { return uris.has_value(); }
    std::optional<std::string> uriList() const override { return uris; }
    bool offersHtml() const override { return page.has_value(); }
    std::optional<std::string> html() const override { return page; }
};

// The fake records how often registration and revocation were attempted and returns the configured
// outcome. scrollLine adds one only for a forward vertical scroll.
struct FakeWindow : DropTargetWindow {
    bool registerOk = true, revokeOk = true, vertical = false;
    int registrations = 0, revocations = 0, scrollsDown = 0;
    std::string componentName() const override { return "Form1"; }
    bool exists() const override { return true; }
    bool registerForDrops() override { return ++registrations, registerOk; }
    bool revokeDrops() override { return ++revocations, revokeOk; }
    int fontHeight() const override { return -11; }
    bool hasHorizontalScrollBar() const override { return false; }
    bool hasVerticalScrollBar() const override { return vertical; }
    // The 100 by 100 client area is what the autoscroll test measures its edges against.
    DropPoint clientSize() const override { return {100, 100}; }
    void scrollLine(bool v, bool forward) override { scrollsDown += v && forward; }
};

// Each handler logs its event together with the dropped text and the effect at that moment, so the
// tests can check both the order and the content.
class DropTargetTest : public ::testing::Test {
  protected:
    TDropTextTarget target;
    FakeData data;
    std::vector<std::string> events;
    void SetUp() override {
        target.Dragtypes = {true, true, true};
        // Reading the data at entry means OnEnter already sees the dropped text in its log line.
        target.GetDataOnEnter = true;
        target.OnEnter = [&](TDropTarget&, TShiftState, DropPoint, uint32_t& e) {
            events.push_back("enter " + target.DroppedText() + " " + std::to_string(e));
        };
        target.OnLeave = [&](TDropTarget&) { events.push_back("leave"); };
        target.OnDrop = [&](TDropTarget&, TShiftState, DropPoint, uint32_t& e) {
            events.push_back("drop " + target.DroppedText() + " " + std::to_string(e));
        };
    }
    // DragEnter writes its chosen effect back into offered, and enter returns that result.
    uint32_t enter(uint32_t offered, uint32_t keys = 0) {
        target.DragEnter(&data, keys, false, {5, 5}, offered);
        return offered;
    }
};

} // namespace

// Shift with Control gives Link, Shift alone gives Move, and Control or no key gives Copy. When
// Copy is not offered, Control falls back to Move. With dtMove off, Move|Link becomes Link, and an
// offer of 0 gives None.
TEST_F(DropTargetTest, WithoutAnEffectHandlerTheKeysChooseOneEffect) {
    const uint32_t all = DropEffect::Copy | DropEffect::Move | DropEffect::Link;
    EXPECT_EQ(enter(all, KeyState::Shift | KeyState::Control), DropEffect::Link);
    EXPECT_EQ(enter(all, KeyState::Shift), DropEffect::Move);
    EXPECT_EQ(enter(all, KeyState::Control), DropEffect::Copy);
    EXPECT_EQ(enter(all), DropEffect::Copy);
    EXPECT_EQ(enter(DropEffect::Move | DropEffect::Link, KeyState::Control), DropEffect::Move);
    target.Dragtypes.dtMove = false;
    EXPECT_EQ(enter(DropEffect::Move | DropEffect::Link), DropEffect::Link);
    EXPECT_EQ(enter(0), DropEffect::None);
}

// With a handler, no single effect is picked. The handler sees the offer masked by Dragtypes: with
// Link off, Copy|Move, which is 3. It leaves that value unchanged, so that value is the result.
// DragOver with nothing offered still calls the handler, with 0.
TEST_F(DropTargetTest, AnEffectHandlerSeesTheAllowedOffersAndDecides) {
    std::vector<uint32_t> seen;
    target.OnGetDropEffect = [&](TDropTarget&, TShiftState, DropPoint, uint32_t& e) {
        seen.push_back(e);
    };
    target.Dragtypes.dtLink = false;
    EXPECT_EQ(enter(DropEffect::Copy | DropEffect::Move | DropEffect::Link),
              DropEffect::Copy | DropEffect::Move);
    uint32_t none = 0;
    target.DragOver(0, false, {1, 1}, none);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(seen, (std::vector<uint32_t>{3, 0}));
}

// The dropped text is cleared after a leave and after a drop, and a drop raises no leave. reads is
// 2 because each entry reads the text again.
TEST_F(DropTargetTest, EnterThenLeaveAndADropWithoutLeave) {
    enter(DropEffect::Copy);
    target.DragLeave();
    EXPECT_EQ(target.DroppedText(), "");
    enter(DropEffect::Copy);
    uint32_t effect = DropEffect::Copy;
    target.Drop(0, false, {5, 5}, effect);
    EXPECT_EQ(target.DroppedText(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"enter dragged 1", "leave", "enter dragged 1",
                                                "drop dragged 1"}));
    EXPECT_EQ(data.reads, 2); // a second drag reads the text anew
}

// Nothing after a zero byte is lost: each one shows as U+FFFD.
TEST_F(DropTargetTest, TextKeepsWhatFollowsAZeroByte) {
    // 14 bytes: "before" (6), a zero (1), "after" (5) and two zeros (2).
    data.bytes = std::string("before\0after\0\0", 14);
    enter(DropEffect::Copy);
    EXPECT_EQ(target.DroppedText(), gb("before\uFFFDafter\uFFFD\uFFFD"));
}

// Without text, the entry is refused. Over and drop then report None, and no enter or drop handler
// runs, but the leave still fires.
TEST_F(DropTargetTest, ARefusedEntryRaisesNothingButTheLeave) {
    data.hasText = false;
    EXPECT_EQ(enter(DropEffect::Copy), DropEffect::None);
    uint32_t effect = DropEffect::Copy;
    target.DragOver(0, false, {1, 1}, effect);
    EXPECT_EQ(effect, DropEffect::None);
    effect = DropEffect::Copy;
    target.Drop(0, false, {1, 1}, effect);
    EXPECT_EQ(effect, DropEffect::None);
    target.DragLeave();
    EXPECT_EQ(events, std::vector<std::string>{"leave"});
}

// Text is preferred unless it only repeats the path of an offered file. Otherwise files win, then
// the page's plain text, and a link on its own is kept as text. The 12 events are six enters and
// six leaves.
TEST_F(DropTargetTest, TextComesFirstThenFilesThenHtml) {
    auto dropped = [&] {
        enter(DropEffect::Copy);
        std::string what = target.DroppedFiles().empty() ? "text " + target.DroppedText()
                                                         : "files " + target.DroppedFiles();
        target.DragLeave();
        return what;
    };
    data.uris = "file:///tmp/a.txt\r\n";
    data.page = "<p>page</p>";
    EXPECT_EQ(dropped(), "text dragged");
    data.bytes = "/tmp/a.txt"; // a file manager's text: the path itself
    EXPECT_EQ(dropped(), "files file:///tmp/a.txt\r\n");
    data.hasText = false;
    EXPECT_EQ(dropped(), "files file:///tmp/a.txt\r\n");
    data.uris = std::nullopt;
    EXPECT_EQ(dropped(), "text page");
    data.uris = "https://example.org/\r\n"; // a link and a page: the page's text
    EXPECT_EQ(dropped(), "text page");
    data.page = std::nullopt; // a link alone is stored as text
    EXPECT_EQ(dropped(), "text https://example.org/\r\n");
    EXPECT_EQ(events.size(), 12u); // each of them entered and left
}

// Read at entry, unreadable text still drops as an empty string. When the data is not read at
// entry, the failed read makes the drop report None and raise no drop event, so the enter is the
// last logged event.
TEST_F(DropTargetTest, UnreadableTextStillDropsWhenReadAtEntry) {
    data.bytes = std::nullopt;
    enter(DropEffect::Copy);
    uint32_t effect = DropEffect::Copy;
    target.Drop(0, false, {1, 1}, effect);
    EXPECT_EQ(events.back(), "drop  1");
    target.GetDataOnEnter = false;
    enter(DropEffect::Copy);
    effect = DropEffect::Copy;
    target.Drop(0, false, {1, 1}, effect);
    EXPECT_EQ(effect, DropEffect::None);
    EXPECT_EQ(events.back(), "enter  1");
}

// Registering the same window twice calls the platform once, and moving to another window first
// revokes the old one. A failed revoke throws with the window's component name.
TEST_F(DropTargetTest, RegisteringNamesTheWindowOnFailureAndRevokesTheOldOne) {
    FakeWindow first, second;
    target.RegisterTarget(&first);
    target.RegisterTarget(&first);
    EXPECT_EQ(first.registrations, 1);
    target.RegisterTarget(&second);
    EXPECT_EQ(first.revocations, 1);
    second.revokeOk = false;
    try {
        target.RevokeTarget();
        FAIL();
    } catch (const KestrumError& e) {
        EXPECT_STREQ(e.what(), "Failed to Unregister Form1");
    }
    FakeWindow broken;
    broken.registerOk = false;
    EXPECT_THROW(target.RegisterTarget(&broken), KestrumError);
    broken.revokeOk = true;
    target.RevokeTarget();
}

// At (50, 95) the pointer is near the bottom of the 100-high client area. The effect gains Scroll
// and a timer starts, each tick scrolls one line down, and moving back to (50, 50) stops the
// timer.
TEST_F(DropTargetTest, AWindowWithAScrollBarAutoScrollsAtItsEdges) {
    FakeWindow window;
    window.vertical = true;
    target.RegisterTarget(&window);
    enter(DropEffect::Copy);
    uint32_t effect = DropEffect::Copy;
    target.DragOver(0, false, {50, 95}, effect);
    EXPECT_EQ(effect, DropEffect::Copy | DropEffect::Scroll);
    EXPECT_TRUE(target.ScrollTimerActive());
    target.ScrollTick();
    EXPECT_EQ(window.scrollsDown, 1);
    effect = DropEffect::Copy;
    target.DragOver(0, false, {50, 50}, effect);
    EXPECT_FALSE(target.ScrollTimerActive());
    target.RevokeTarget();
}

// For 25 items the list height stops at 300. The window asked for at left 990 is pulled back so
// its right edge meets the screen width of 1000, and the top of -5 is raised to 0.
TEST(DropWindowRules, TheListSizesToItsItemsAndStaysOnTheScreen) {
    auto three = dropwindow::listGeometry({40, 60, 63}, 100, 100, 1000, 800);
    EXPECT_EQ(three.listHeight, 58);
    EXPECT_EQ(three.listWidth, 65 + 8); // 63 is within 5 of 60: w stays 65
    EXPECT_EQ(three.windowWidth, 65 + 11);
    EXPECT_EQ(three.windowHeight, 61);
    auto many = dropwindow::listGeometry(std::vector<int>(25, 50), 990, -5, 1000, 800);
    EXPECT_EQ(many.listHeight, 300);
    EXPECT_EQ(many.listWidth, 55 + 40);
    EXPECT_EQ(many.windowLeft, 1000 - (55 + 43));
    EXPECT_EQ(many.windowTop, 0);
}

// The inline comments show -1 in the first argument as the pointer being over no item. With no
// items the result is -1, and the lock area begins exactly at 27.
TEST(DropWindowRules, ThePointerPicksTheItemAndTheEdgesStep) {
    EXPECT_EQ(dropwindow::dropIndex(1, 20, 61, 0, 3), 1);
    EXPECT_EQ(dropwindow::dropIndex(-1, 30, 61, 0, 3), 0); // over no item, far from the bottom
    EXPECT_EQ(dropwindow::dropIndex(-1, 45, 61, 0, 3), 2); // within 20 of the bottom
    EXPECT_EQ(dropwindow::dropIndex(2, 55, 61, 1, 3), 2);  // bottom edge steps down
    EXPECT_EQ(dropwindow::dropIndex(2, 55, 61, 2, 3), 2);  // and stops at the last
    EXPECT_EQ(dropwindow::dropIndex(0, 3, 61, 2, 3), 1);   // top edge steps up
    EXPECT_EQ(dropwindow::dropIndex(0, 3, 61, 0, 3), 0);
    EXPECT_EQ(dropwindow::dropIndex(-1, 30, 61, -1, 0), -1);
    EXPECT_TRUE(dropwindow::inLockArea(27, 37));
    EXPECT_FALSE(dropwindow::inLockArea(26, 37));
}

// A stored editor place opens whole on the screen it lands on: larger than
// the room (stored at another scale) it shrinks to the room, past an edge
// (a screen since unplugged) it moves back, and a place that fits stays.
TEST(ScreenPlace, AStoredPlaceIsKeptInsideTheAvailableRoom) {
    using kestrum::window::keptInside;
    using kestrum::window::Rect;
    // Rectangles are left, top, width, height. The place at 1500 moves to 720 - 300 = 420 and its
    // top rises to 30. The place at y 400 moves up to 30 + 420 - 200 = 250.
    Rect room{0, 30, 720, 420};
    EXPECT_EQ(keptInside({40, 60, 900, 650}, room), (Rect{0, 30, 720, 420}));
    EXPECT_EQ(keptInside({1500, -200, 300, 200}, room), (Rect{420, 30, 300, 200}));
    EXPECT_EQ(keptInside({-900, 400, 300, 200}, room), (Rect{0, 250, 300, 200}));
    EXPECT_EQ(keptInside({100, 100, 300, 200}, room), (Rect{100, 100, 300, 200}));
    EXPECT_EQ(keptInside({100, 100, 300, 200}, {1920, 0, 1280, 1024}),
              (Rect{1920, 100, 300, 200})); // a second screen's room
}
