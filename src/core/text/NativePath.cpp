/*
 * Converts paths between program text and the bytes of names on disk. nativePath goes through
 * UTF-8 and turns each kept-byte character back into its raw byte. programPath keeps well-formed
 * UTF-8 characters and turns every other byte into a kept-byte character before converting to
 * program text. shownName unwraps kept bytes too but leaves them as program text bytes, so a GBK
 * name reads as its characters. nativePath and shownName skip the byte-by-byte pass when the UTF-8
 * holds no F4 8F.
 */
#include "text/NativePath.h"

#include "text/Gb18030.h"

#include <algorithm>

namespace kestrum::files {

namespace {

// A kept byte b (0x80..0xFF) is U+10FF00 + b, in UTF-8 F4 8F BE|BF xx.
constexpr char32_t kKeptBase = 0x10FF00;

// Example: 0xB0 gives U+10FFB0, written F4 8F BE B0; bytes 0x80..0xBF get BE as third byte and
// 0xC0..0xFF get BF.
std::string keptByteUtf8(unsigned char byte) {
    char32_t c = kKeptBase + byte;
    return {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// The byte a kept-byte character at `at` stands for, or -1.
int keptByteAt(std::string_view utf8, std::size_t at) {
    // All four bytes must be present. The low eight bits of the code point are the byte, so F4 8F
    // BE B0 gives back 0xB0.
    if (at + 3 >= utf8.size() || utf8.substr(at, 2) != "\xF4\x8F")
        return -1;
    unsigned char third = static_cast<unsigned char>(utf8[at + 2]);
    unsigned char fourth = static_cast<unsigned char>(utf8[at + 3]);
    if ((third != 0xBE && third != 0xBF) || (fourth & 0xC0) != 0x80)
        return -1;
    return ((third & 0x3F) << 6 | (fourth & 0x3F)) & 0xFF;
}

// Length of the well-formed UTF-8 character at `at`; 0 when there is none.
std::size_t utf8Length(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > s.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    unsigned char second = byte(at + 1);
    // Besides the leads C0, C1 and F5..FF, this refuses overlong forms, UTF-16 surrogates and code
    // points past U+10FFFF, so such bytes are kept one by one instead.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

std::filesystem::path nativePath(std::string_view path) {
    std::string utf8 = gb18030::toUtf8(path);
    if (utf8.find("\xF4\x8F") == std::string::npos)
        return std::filesystem::path(std::move(utf8));
    std::string native;
    native.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        int kept = keptByteAt(utf8, at);
        native += kept >= 0 ? static_cast<char>(kept) : utf8[at];
        at += kept >= 0 ? 4 : 1;
    }
    return std::filesystem::path(std::move(native));
}

std::string programPath(const std::filesystem::path& path) {
    std::string_view native = path.native();
    std::string utf8;
    utf8.reserve(native.size());
    for (std::size_t at = 0; at < native.size();) {
        std::size_t length = utf8Length(native, at);
        // A lone 0xB0 from a GBK name starts no character and becomes four UTF-8 bytes.
        if (length == 0)
            utf8 += keptByteUtf8(static_cast<unsigned char>(native[at++]));
        else
            utf8 += native.substr(at, length), at += length;
    }
    return gb18030::fromUtf8(utf8);
}

std::string shownName(std::string_view programName) {
    std::string utf8 = gb18030::toUtf8(programName);
    if (utf8.find("\xF4\x8F") == std::string::npos)
        return std::string(programName);
    std::string shown;
    std::string raw; // a run of kept bytes, read as program text at its end
    auto flush = [&] { shown += raw, raw.clear(); };
    for (std::size_t at = 0; at < utf8.size();) {
        int kept = keptByteAt(utf8, at);
        if (kept >= 0) {
            raw += static_cast<char>(kept);
            at += 4;
            continue;
        }
        flush();
        // A byte that starts no valid character is converted on its own, so the loop always
        // advances.
        std::size_t length = std::max<std::size_t>(utf8Length(utf8, at), 1);
        shown += gb18030::fromUtf8(utf8.substr(at, length));
        at += length;
    }
    flush();
    return shown;
}

} // namespace kestrum::files
