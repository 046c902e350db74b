#pragma once

#include "base/Errors.h"
#include "base/InterfaceLanguage.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Simplified and traditional Chinese characters in Unicode text, by OpenCC's
// phrase tables: a character with two counterparts goes by the words around
// it (头发 becomes 頭髮, 发现 發現), which no table of single characters can
// do. Unlike the GB2312/Big5 byte conversions, the text stays in one
// encoding and reads as it is shown.
namespace kestrum::script {

// Traditional as written anywhere, with Taiwan's words (软件 → 軟體,
// 网络 → 網路), or with Hong Kong's characters.
enum class Target { Traditional, Simplified, TraditionalTaiwan, TraditionalHongKong };

// The traditional script a reader of `language` expects: Taiwan's or Hong
// Kong's under those interfaces, the general one under any other.
Target traditionalFor(InterfaceLanguage language);

// Text that is not UTF-8, and where its first bad byte is.
class NotUtf8 : public KestrumError {
  public:
    explicit NotUtf8(std::size_t offset) : KestrumError("The text is not UTF-8"), offset(offset) {}
    std::size_t offset;
};

// UTF-8 text in the target script. Raises NotUtf8 when the text is not
// UTF-8, KestrumError when OpenCC's tables cannot be opened.
std::string convert(std::string_view utf8, Target target);

// `utf8` converted a piece at a time, cut where lastCut allows, so that a
// long text can tell how far it got and stop: after each piece `goOn` is
// given the bytes done so far, and when it answers false nothing is
// returned. Raises as convert does.
std::optional<std::string> convertByPieces(std::string_view utf8, Target target,
                                           const std::function<bool(std::size_t done)>& goOn);

// Where a stream of UTF-8 text may be cut so each part converts as the
// whole would: after the last line end, else after the last ASCII byte or
// Chinese punctuation, else (a block of nothing but characters) after the
// last whole character, where a phrase may be cut in two. Zero when `bytes`
// holds no whole character yet.
std::size_t lastCut(std::string_view bytes);

} // namespace kestrum::script
