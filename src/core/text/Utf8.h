#pragma once

#include <string>

namespace kestrum {

// Appends the UTF-8 form of a code point; one that no UTF-8 text may hold
// (a surrogate, or beyond U+10FFFF) becomes U+FFFD, so the output always
// decodes.
void appendUtf8(std::string& out, char32_t cp);

} // namespace kestrum
