#include "text/TextMirror.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

using kestrum::TextMirror;

namespace {

std::u16string lettersOf(std::size_t length, std::mt19937& random) {
    std::u16string text(length, u'a');
    for (auto& unit : text)
        unit = static_cast<char16_t>(u'a' + random() % 26);
    return text;
}

} // namespace

// Random edits of every size, at pieces' edges and across many pieces, keep
// the copy equal to the text they make; a snapshot taken earlier still
// reads as the text was then (the writer's thread may be reading it).
TEST(TextMirror, FollowsEveryEditAndLeavesEarlierSnapshotsAlone) {
    std::mt19937 random(7);
    std::u16string text = lettersOf(300000, random);
    TextMirror mirror;
    mirror.assign(text);
    for (int edit = 0; edit < 2000; ++edit) {
        std::size_t at = random() % (text.size() + 1);
        std::size_t most = edit % 100 == 0 ? 200000 : 3;
        std::size_t removed = std::min<std::size_t>(random() % (most + 1), text.size() - at);
        std::u16string added = lettersOf(random() % (most + 1), random);
        std::u16string before = text;
        TextMirror::Snapshot earlier = mirror.snapshot();
        text.replace(at, removed, added);
        mirror.replace(at, removed, added);
        ASSERT_EQ(mirror.size(), text.size());
        if (edit % 50 == 0) {
            ASSERT_EQ(TextMirror::joined(mirror.snapshot()), text) << "edit " << edit;
            ASSERT_EQ(TextMirror::joined(earlier), before);
        }
    }
    EXPECT_EQ(TextMirror::joined(mirror.snapshot()), text);
    // Deletions did not shatter it: only the last piece is under half size.
    EXPECT_LE(mirror.snapshot().size(), text.size() / (32 * 1024) + 1);

    EXPECT_THROW(mirror.replace(text.size(), 1, u"x"), std::out_of_range);
    EXPECT_EQ(TextMirror::joined(mirror.snapshot()), text);
    mirror.replace(0, text.size(), u"");
    mirror.replace(0, 0, u"new");
    EXPECT_EQ(TextMirror::joined(mirror.snapshot()), u"new");
}
