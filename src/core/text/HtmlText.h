#pragma once

#include <string>
#include <string_view>

namespace kestrum::html {

// The text a browser gives for HTML copied as plain text: no markup, blocks
// on lines of their own (a blank line between paragraphs and headings),
// cells apart by a tab, white space collapsed outside <pre>, entities
// decoded, and nothing of the head, scripts, styles or comments. UTF-8 in,
// UTF-8 out, lines broken with LF.
std::string toPlainText(std::string_view utf8Html);

} // namespace kestrum::html
