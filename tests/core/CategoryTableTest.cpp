/*
 * Tests the category table kept in the settings file, which maps each category name to a folder.
 * The tests write entries, list their names in file order, and read a folder back with a default
 * the caller supplies. They also rewrite the section in a new order through a snapshot file that
 * must be gone afterwards. Unsafe names and folders must be refused before anything is written,
 * and double-byte keys must not be folded like ASCII letters.
 */
#include "store/CategoryTable.h"
#include "TempDir.h"
#include "base/Errors.h"
#include "store/FileStore.h"
#include "store/IniFile.h"
#include "text/Gb18030.h"

#include <gtest/gtest.h>

using namespace kestrum;

// No default is stored: a missing key returns whatever default that call passes, so "/prog/" and
// "/docs/" each come back unchanged.
TEST(CategoryTable, FoldersAreLookedUpWithTheReadersDefault) {
    TempDir dir;
    IniFile settings(dir.file("tuckpad.ini"));
    categories::write(settings, gb("非分类"), "/home/u/");
    EXPECT_EQ(categories::folder(settings, gb("非分类"), "/prog/"), "/home/u/");
    EXPECT_EQ(categories::folder(settings, "missing", "/prog/"), "/prog/");
    EXPECT_EQ(categories::folder(settings, "missing", "/docs/"), "/docs/");
}

TEST(CategoryTable, RewritingInANewOrderKeepsEveryFolderAndRemovesTheSnapshot) {
    TempDir dir;
    IniFile settings(dir.file("tuckpad.ini"));
    // The file is seeded as raw bytes with another section before the table and CRLF line ends, so
    // the byte comparison below checks that everything outside the category lines survives
    // exactly, trailing slashes included.
    writeBytes(settings.path(),
               gb("[程序参数]\r\n窗口顶部=1\r\n[类别]\r\na=/fa\r\nb=/fb/\r\nc=/fc\r\n"));
    categories::rewriteInOrder(settings, dir.file("tuckpadtemp.ini"), {"c", "a", "b"}, "/prog/");
    // names returns the keys in the order they now stand in the file.
    EXPECT_EQ(categories::names(settings), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(readBytes(settings.path()),
              gb("[程序参数]\r\n窗口顶部=1\r\n[类别]\r\nc=/fc\r\na=/fa\r\nb=/fb/\r\n"));
    EXPECT_FALSE(files::exists(dir.file("tuckpadtemp.ini")));
}

// The list a reordering comes from holds what the key listing returned,
// which stops at 16 KB of names: a rewrite still keeps every entry.
TEST(CategoryTable, RewritingFromATruncatedListingKeepsEveryEntry) {
    TempDir dir;
    IniFile settings(dir.file("tuckpad.ini"));
    // 10000 entries of the form "categoryN=/fN" are enough that the name listing is cut short; the
    // ASSERT_LT below checks this rather than assuming it.
    std::string table = "[" + std::string(gb("类别")) + "]\r\n";
    for (int i = 0; i < 10000; ++i)
        table += "category" + std::to_string(i) + "=/f" + std::to_string(i) + "\r\n";
    writeBytes(settings.path(), table);
    auto listed = categories::names(settings);
    ASSERT_LT(listed.size(), 10000u);
    // Rotating the range [0, 6) with 5 as its middle gives category5, category0, category1,
    // category2, category3, category4, so category4 ends up at index 5.
    std::rotate(listed.begin(), listed.begin() + 5, listed.begin() + 6); // the 6th to the top
    categories::rewriteInOrder(settings, dir.file("tuckpadtemp.ini"), listed, "/prog/");
    auto entries = settings.readSection(gb("类别"));
    // All 10000 entries remain, including those the short listing never named, and the last one
    // stays at the end.
    ASSERT_EQ(entries.size(), 10000u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"category5", "/f5"}));
    EXPECT_EQ(entries[5], (std::pair<std::string, std::string>{"category4", "/f4"}));
    EXPECT_EQ(entries[9999], (std::pair<std::string, std::string>{"category9999", "/f9999"}));
}

TEST(CategoryTable, UnsafeNamesAndFoldersAreRefused) {
    TempDir dir;
    IniFile settings(dir.file("tuckpad.ini"));
    // The zero-byte name needs an explicit length of 3, or the literal would end at the zero.
    // Names with leading or trailing spaces, or with a tab, are refused as well.
    for (std::string bad : std::vector<std::string>{
             "a/b", "..", ".", "a=b", "a\nb", std::string("a\0b", 3), " lead", "trail ", "\ttab"})
        EXPECT_THROW(categories::write(settings, bad, "/f"), KestrumError);
    EXPECT_THROW(categories::write(settings, "ok", "/f\r\n[x]"), KestrumError);
    // The settings file was never created, so every refusal happens before any write.
    EXPECT_FALSE(files::exists(settings.path()));
}

// 丄 is 81 41 and 乤 is 81 61: their second bytes differ only as "A" and "a".
TEST(CategoryTable, CharactersWhoseSecondBytesLookLikeLettersAreDistinctKeys) {
    TempDir dir;
    IniFile settings(dir.file("tuckpad.ini"));
    const std::string upper = "\x81\x41", lower = "\x81\x61";
    categories::write(settings, upper, "/one");
    categories::write(settings, lower, "/two");
    categories::write(settings, "Latin", "/three");
    categories::write(settings, "LATIN", "/four"); // ASCII letters still fold
    // Three names, not four: the two double-byte keys stay apart, while "Latin" and "LATIN" share
    // one entry that keeps the later spelling.
    EXPECT_EQ(categories::names(settings), (std::vector<std::string>{upper, lower, "LATIN"}));
    EXPECT_EQ(categories::folder(settings, upper, "-"), "/one");
    EXPECT_EQ(categories::folder(settings, lower, "-"), "/two");
    // The order list spells the ASCII key as "latin", yet the entry is still found and keeps
    // "/four".
    categories::rewriteInOrder(settings, dir.file("snap.ini"), {lower, "latin", upper}, "-");
    EXPECT_EQ(categories::folder(settings, upper, "-"), "/one");
    EXPECT_EQ(categories::folder(settings, lower, "-"), "/two");
    EXPECT_EQ(categories::folder(settings, "Latin", "-"), "/four");
}
