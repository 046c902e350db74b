/*
 * Tests the GB2312/Big5 conversion in four ways. Helpers read both lookup tables directly, through
 * CodeToPair and the per-encoding index, to check single entries. ConvertGbToBig5 and
 * ConvertBig5ToGb are run on whole strings to check chosen forms, copied non-pairs and length. The
 * index and pair-range functions are checked at their bounds, the tables' empty rows and counts
 * are checked, and each direction's cut function is checked for block-wise conversion.
 */
#include "text/CVCode.h"
#include "text/Gb18030.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace kestrum;
using namespace kestrum::cvcode;

namespace {
// Turns a UTF-8 source literal into the GB bytes that the converters take, through gb().
std::string gbOf(const char* utf8) {
    return gb(utf8);
}
// Splits the code into its two bytes, turns them into a row-major index and reads that table cell,
// so only codes inside the table's range may be passed here.
uint16_t gbToBig5(uint16_t gbCode) {
    return GbToBig5Table[GbCodeIndex(CodeToPair(gbCode))];
}
uint16_t big5ToGb(uint16_t big5Code) {
    return Big5ToGbTable[Big5CodeIndex(CodeToPair(big5Code))];
}
} // namespace

// Unmapped cells read 0x2020, which the loop writes as two spaces. Each direction therefore checks
// mapped codes along with unmapped cells at the table's start and end.
TEST(CVCode, TellingEntriesOfBothTables) {
    EXPECT_EQ(gbToBig5(0xA1A1), 0x2020);
    EXPECT_EQ(gbToBig5(0xA1A2), 0xA142);
    EXPECT_EQ(gbToBig5(0xA3A1), 0xA149);
    EXPECT_EQ(gbToBig5(0xB0A1), 0xB0DA);
    EXPECT_EQ(gbToBig5(0xB9FA), 0xB0EA);
    EXPECT_EQ(gbToBig5(0xB7A2), 0xB56F);
    EXPECT_EQ(gbToBig5(0xF7FE), 0x2020);
    EXPECT_EQ(big5ToGb(0xA140), 0x2020);
    EXPECT_EQ(big5ToGb(0xA141), 0xA3AC);
    EXPECT_EQ(big5ToGb(0xA2AF), 0xA3B0);
    EXPECT_EQ(big5ToGb(0xA440), 0xD2BB);
    EXPECT_EQ(big5ToGb(0xB0EA), 0xB9FA);
    EXPECT_EQ(big5ToGb(0xBE76), 0xB7A2);
    EXPECT_EQ(big5ToGb(0xABE1), 0xE1E1);
    EXPECT_EQ(big5ToGb(0xC5E9), 0xCCE5);
    EXPECT_EQ(big5ToGb(0xFEFE), 0x2020);
}

TEST(CVCode, OneOfSeveralTraditionalFormsIsChosenAsNamed) {
    // The Big5 bytes of the chosen traditional forms, from glibc's BIG5.
    struct Choice {
        const char* simplified;
        uint16_t big5;
    } choices[] = {{"发", 0xB56F}, {"后", 0xABE1}, {"里", 0xB8CC}, {"只", 0xB0A6},
                   {"台", 0xBB4F}, {"云", 0xB6B3}, {"几", 0xB458}, {"么", 0xBBF2},
                   {"中", 0xA4A4}, {"干", 0xA47A}, {"面", 0xADB1}};
    // Each character goes through the full conversion loop, so the output must be exactly the two
    // bytes of the listed Big5 code.
    for (const auto& c : choices) {
        std::string big5 = ConvertGbToBig5(gbOf(c.simplified));
        EXPECT_EQ(big5, CodeToPair(c.big5)) << c.simplified;
    }
}

// A traditional form that GB2312 also holds is kept, and the rest map to their simplified form, so
// two Big5 codes can yield the same GB code.
TEST(CVCode, Big5KeepsWhatGb2312HasAndSimplifiesTheRest) {
    EXPECT_EQ(ConvertBig5ToGb(CodeToPair(0xC5E9)), gbOf("体"));
    EXPECT_EQ(ConvertBig5ToGb(CodeToPair(0xB0EA)), gbOf("国"));
    EXPECT_EQ(ConvertBig5ToGb(CodeToPair(0xBE76)), gbOf("发")); // 髮
    EXPECT_EQ(ConvertBig5ToGb(CodeToPair(0xB56F)), gbOf("发")); // 發
    EXPECT_EQ(ConvertBig5ToGb(CodeToPair(0xABE1)), gbOf("後"));
    EXPECT_EQ(ConvertBig5ToGb(CodeToPair(0xB0AE)), gbOf("乾"));
}

TEST(CVCode, TheConversionLoopCopiesWhatIsNoPairAndKeepsTheLength) {
    EXPECT_EQ(ConvertGbToBig5(""), "");
    EXPECT_EQ(ConvertGbToBig5("\xD6\xD0\xB9\xFA"), "\xA4\xA4\xB0\xEA");
    EXPECT_EQ(ConvertBig5ToGb("\xA4\xA4\xB0\xEA"), "\xD6\xD0\xB9\xFA");
    EXPECT_EQ(ConvertGbToBig5("a\xA1\xA1"
                              "b"),
              "a  b");
    EXPECT_EQ(ConvertBig5ToGb("a\xA1\x40"
                              "b"),
              "a  b");
    EXPECT_EQ(ConvertGbToBig5("Abc 123\r\n"), "Abc 123\r\n");
    // The second byte lies below the GB trail range, so this is no pair and both bytes are copied
    // unchanged; the lone lead byte at the end below is copied the same way.
    EXPECT_EQ(ConvertGbToBig5("\xB0\x41"), "\xB0\x41");
    EXPECT_EQ(ConvertGbToBig5("x\xB0"), "x\xB0");
    EXPECT_EQ(ConvertBig5ToGb("\xA4\x40\x41"), "\xD2\xBB\x41");
    // A byte that cannot start a pair is copied and the scan moves one byte on, so the pair after
    // it still converts.
    EXPECT_EQ(ConvertBig5ToGb("\xFF\xA4\x40"), "\xFF\xD2\xBB");
    // A valid Big5 pair with no GB2312 counterpart becomes two spaces, not a copy of its bytes.
    EXPECT_EQ(ConvertBig5ToGb("\xA5\xED"), "  "); // 伕 has no GB2312 form
    // Since 7919 is odd, i*7919 mod 256 takes every byte value once per 256 steps. Output length
    // must equal input length because a pair yields two bytes and any other byte is copied.
    std::string any;
    for (int i = 0; i < 4096; ++i)
        any += static_cast<char>((i * 7919) % 256);
    EXPECT_EQ(ConvertGbToBig5(any).size(), any.size());
    EXPECT_EQ(ConvertBig5ToGb(any).size(), any.size());
}

TEST(CVCode, IndexesAndPairTestsFollowTheirRanges) {
    EXPECT_EQ(GbCodeIndex("\xA1"), -1);
    EXPECT_EQ(GbCodeIndex("\xA1\xA1"), 0);
    // GB rows hold 94 cells, each trail byte from 0xA1 to 0xFE. The last code gives (0xF7-0xA1)*94
    // + (0xFE-0xA1) = 86*94 + 93 = 8177.
    EXPECT_EQ(GbCodeIndex("\xF7\xFE"), 8177);
    EXPECT_EQ(Big5CodeIndex("\xA1\x40"), 0);
    // Big5 rows hold 157 cells: 63 trail bytes from 0x40 to 0x7E, then 94 from 0xA1 to 0xFE. So
    // 0xA1 is cell 63, and 0xFEFE gives 93*157 + 156 = 14757. The 0x80 trail byte falls in the gap
    // and gets -1.
    EXPECT_EQ(Big5CodeIndex("\xA1\xA1"), 63);
    EXPECT_EQ(Big5CodeIndex("\xFE\xFE"), 14757);
    EXPECT_EQ(Big5CodeIndex("\xA1\x80"), -1);
    EXPECT_GT(Big5CodeIndex("\xFF\x40"), 14757);
    EXPECT_TRUE(IsGbPair("\xF7\xFE"));
    EXPECT_FALSE(IsGbPair("\xF8\xA1"));
    EXPECT_TRUE(IsBig5Pair("\xFF\x40"));
    EXPECT_FALSE(IsBig5Pair("\xA1\x7F"));
    EXPECT_EQ(CodeToPair(0xB0EA), "\xB0\xEA");
}

// The tables come from glibc's code points and OpenCC's correspondence; the
// counts land near the published ones (kana, whose Big5 positions glibc
// does not decode, make most of the gap in the GB direction).
TEST(CVCode, TheTablesHaveTheExpectedShape) {
    auto isRowEmpty = [](const uint16_t* table, int cells, int row) {
        for (int i = 0; i < cells; ++i)
            if (table[row * cells + i] != kNoCounterpart)
                return false;
        return true;
    };
    // A row is the lead byte minus 0xA1, with 157 cells in the Big5-to-GB table and 94 in the
    // GB-to-Big5 one.
    for (int row : {0xC7, 0xC8, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE})
        EXPECT_TRUE(isRowEmpty(Big5ToGbTable, 157, row - 0xA1)) << std::hex << row;
    for (int row : {0xA7, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF})
        EXPECT_TRUE(isRowEmpty(GbToBig5Table, 94, row - 0xA1)) << std::hex << row;
    int gbCodes = 0, big5Codes = 0;
    std::set<uint16_t> distinct;
    for (uint16_t v : GbToBig5Table)
        gbCodes += v != kNoCounterpart;
    for (uint16_t v : Big5ToGbTable)
        if (v != kNoCounterpart)
            ++big5Codes, distinct.insert(v);
    // The counts are checked with tolerances rather than exact values, so small table changes do
    // not fail the test.
    EXPECT_NEAR(gbCodes, 6930, 200);
    EXPECT_NEAR(big5Codes, 7111, 50);
    EXPECT_NEAR(static_cast<int>(distinct.size()), 6718, 60);
}

// A stream is converted block by block at these cuts: the two parts give
// the whole's bytes whatever follows, and the cut leaves at most one byte,
// so long runs that pair only by their parity never pile up.
TEST(CVCode, TextCutWhereTheConversionStandsConvertsAsTheWhole) {
    // The byte set mixes ASCII, DEL, lead bytes of both encodings and invalid leads, so random
    // strings contain pairs, broken pairs and stray bytes.
    const std::string bytes = "\x20\x41\x7F\xA1\xB0\xF8\xFE\xFF";
    std::mt19937 random(3);
    for (auto [convert, cut] :
         {std::pair{&ConvertGbToBig5, &GbToBig5Cut}, std::pair{&ConvertBig5ToGb, &Big5ToGbCut}}) {
        for (int round = 0; round < 2000; ++round) {
            std::string whole;
            for (int i = std::uniform_int_distribution<int>(0, 24)(random); i > 0; --i)
                whole += bytes[random() % bytes.size()];
            std::string_view view(whole);
            for (std::size_t end = 0; end <= whole.size(); ++end) {
                // The cut for a prefix of length end must keep at most one byte back (at + 1 >=
                // end). The two halves converted apart must then equal the whole converted at
                // once.
                std::size_t at = cut(view.substr(0, end));
                ASSERT_GE(at + 1, end);
                ASSERT_EQ(convert(view.substr(0, at)) + convert(view.substr(at)), convert(view))
                    << testing::PrintToString(whole) << " cut at " << at << " of " << end;
            }
        }
    }
}
