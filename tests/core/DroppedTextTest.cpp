/*
 * Tests two things that work on what a drag brings. The first turns an HTML page into the plain
 * text a browser would show. The second decides whether a drag counts as a file drop by comparing
 * its text with its URI list, and parses that list into local paths and shown addresses.
 */
#include "text/DroppedFiles.h"
#include "text/HtmlText.h"

#include <gtest/gtest.h>

using namespace kestrum;

// The page covers hidden head, style, script and comment content, collapsed whitespace, named and
// numeric entities, an unknown entity and a bare "<" left as written, blank lines between blocks,
// single lines for list items, tabs between table cells and preformatted text kept as is.
TEST(HtmlText, ABrowsersPlainTextOfAPage) {
    std::string page = "<html><head><title>Not shown</title><style>p{}</style></head>\n"
                       "<body><!-- <p>nor this</p> -->\n"
                       "<h1>Head  line</h1>\n"
                       "<p>One\n   <b>bold</b>&nbsp;&amp; &lt;tag&gt; &#x5934;&#21457; &eacute;</p>"
                       "<p>Two<br>lines<br><br>after a blank</p>"
                       "<ul><li>first</li><li>second <a href=\"x>y\">link</a></li></ul>"
                       "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td>d</td></tr></table>"
                       "<pre>  kept\n    indent</pre><script>if (a < b) x();</script>"
                       "<div><div>nested</div></div>tail &unknown; 1 < 2\n</body></html>";
    EXPECT_EQ(html::toPlainText(page), "Head line\n\n"
                                       "One bold & <tag> 头发 é\n\n"
                                       "Two\nlines\n\nafter a blank\n\n"
                                       "first\nsecond link\n"
                                       "a\tb\nc\td\n"
                                       "  kept\n    indent\n"
                                       "nested\ntail &unknown; 1 < 2");
    EXPECT_EQ(html::toPlainText("<meta charset=\"utf-8\"><span>plain</span>"), "plain");
}

// The text must name every listed file, either as the URIs themselves or as decoded paths. Naming
// one of the two is not enough, and empty text defers to the list.
TEST(DroppedFiles, ADragBringsFilesOnlyWhenItsTextSaysNoMoreThanTheirAddresses) {
    std::string list =
        "# from a file manager\r\nfile:///home/u/a%20b.txt\r\nfile:///home/u/c.txt\r\n";
    EXPECT_TRUE(drops::isFileDrop("", list));
    EXPECT_TRUE(drops::isFileDrop("file:///home/u/a%20b.txt\nfile:///home/u/c.txt", list));
    EXPECT_TRUE(drops::isFileDrop("/home/u/a b.txt\n/home/u/c.txt\n", list));
    EXPECT_TRUE(drops::isFileDrop("file:///home/u/a b.txt\nfile:///home/u/c.txt", list));
    EXPECT_FALSE(drops::isFileDrop("/home/u/a b.txt", list));
    EXPECT_FALSE(drops::isFileDrop("Some words about c.txt", list));
    // A web link is text, whether or not the source also says it as text.
    EXPECT_FALSE(drops::isFileDrop("", "https://example.org/a.txt\r\n"));
    EXPECT_TRUE(drops::isFileDrop("", "file://localhost/tmp/x\r\n"));

    // Four addresses, not five: the "#" line is skipped. Percent escapes become the raw bytes, and
    // an address on another machine keeps its shown form but gets an empty path.
    auto found = drops::addresses(list + "sftp://host/d.txt\r\nfile:///home/u/%B0%A1.txt");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].path, "/home/u/a b.txt");
    EXPECT_EQ(found[2].path, ""); // another machine's
    EXPECT_EQ(found[2].shown, "sftp://host/d.txt");
    EXPECT_EQ(found[3].path, "/home/u/\xB0\xA1.txt"); // the name's own bytes
}
