/*
 * Converts UTF-8 text between simplified and traditional Chinese through OpenCC, loaded with
 * dlopen when first needed. library() resolves the C functions once. converterFor opens at most
 * one converter per target and keeps it, or its failure text, until exit. convert checks that the
 * input is whole UTF-8 and runs a single conversion. convertByPieces splits long text at places
 * lastCut finds, so no piece ends inside a character, and it reports progress after each piece.
 */
#include "text/ChineseScript.h"

#include "base/Errors.h"
#include "text/ViewedText.h"

#include <dlfcn.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <opencc/opencc.h>

namespace kestrum::script {
namespace {

// opencc_open signals failure with (opencc_t)-1, so that value, not null, marks a converter that
// did not open.
const opencc_t kNotOpened = reinterpret_cast<opencc_t>(-1);

// OpenCC is loaded at the first conversion that needs it, not linked: most
// runs never convert a script, and the library and its own would take
// memory from the start on.
struct Library {
    decltype(&opencc_open) open = nullptr;
    decltype(&opencc_close) close = nullptr;
    decltype(&opencc_convert_utf8) convert = nullptr;
    decltype(&opencc_convert_utf8_free) free = nullptr;
    decltype(&opencc_error) error = nullptr;
    // Empty when every function was found; otherwise it is the text that convert reports when it
    // throws.
    std::string failure;
};

template <typename Function> void take(void* handle, const char* name, Function& to) {
    to = reinterpret_cast<Function>(dlsym(handle, name));
}

const Library& library() {
    static const Library loaded = [] {
        Library l;
        // RTLD_LOCAL keeps the library's symbols out of the global namespace; they are reached
        // only through dlsym below.
        void* handle = dlopen(KESTRUM_OPENCC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            l.failure = dlerror();
            return l;
        }
        take(handle, "opencc_open", l.open);
        take(handle, "opencc_close", l.close);
        take(handle, "opencc_convert_utf8", l.convert);
        take(handle, "opencc_convert_utf8_free", l.free);
        take(handle, "opencc_error", l.error);
        // A single missing function makes the whole library unusable; converterFor checks failure
        // before it calls open.
        if (!l.open || !l.close || !l.convert || !l.free || !l.error)
            l.failure = KESTRUM_OPENCC_LIBRARY " lacks a function of OpenCC's C interface";
        return l;
    }();
    return loaded;
}

struct Converter {
    opencc_t handle = kNotOpened;
    std::string failure;
    // Runs at exit with the static array, and closes only a handle that actually opened.
    ~Converter() {
        if (handle != kNotOpened)
            library().close(handle);
    }
};

// Opening loads the dictionaries (tens of milliseconds): once per target
// for the program's life.
const Converter& converterFor(Target target) {
    constexpr const char* kConfigs[] = {"s2t.json", "t2s.json", "s2twp.json", "s2hk.json"};
    constexpr auto kCount = std::size(kConfigs);
    // One slot per config, indexed by the Target value, so the order of Target must match
    // kConfigs.
    static Converter converters[kCount];
    static std::once_flag opened[kCount];
    auto index = static_cast<std::size_t>(target);
    // The open happens once per target even when threads ask together; a failed open is not
    // retried, and its failure text stays.
    std::call_once(opened[index], [&] {
        Converter& converter = converters[index];
        const Library& opencc = library();
        if (!opencc.failure.empty()) {
            converter.failure = opencc.failure;
            return;
        }
        converter.handle = opencc.open(kConfigs[index]);
        if (converter.handle == kNotOpened)
            converter.failure = opencc.error();
    });
    return converters[index];
}

} // namespace

Target traditionalFor(InterfaceLanguage language) {
    switch (language) {
    case InterfaceLanguage::TaiwanTraditional:
        return Target::TraditionalTaiwan;
    case InterfaceLanguage::HongKongTraditional:
        return Target::TraditionalHongKong;
    default:
        return Target::Traditional;
    }
}

std::string convert(std::string_view utf8, Target target) {
    if (utf8.empty())
        return {};
    // OpenCC passes many broken sequences through as they are.
    if (std::size_t valid = utf8Prefix(utf8); valid != utf8.size())
        throw NotUtf8(valid);
    const Converter& converter = converterFor(target);
    if (converter.handle == kNotOpened)
        throw KestrumError("Cannot open the simplified/traditional tables (OpenCC): " +
                           converter.failure);
    const Library& opencc = library();
    // The result is freed with OpenCC's own free function after it is copied into the returned
    // string.
    std::unique_ptr<char, void (*)(char*)> out(
        opencc.convert(converter.handle, utf8.data(), utf8.size()), opencc.free);
    if (!out)
        throw KestrumError("The text is not UTF-8: " + std::string(opencc.error()));
    return out.get();
}

namespace {

// A phrase never runs across ASCII or the ideographic punctuation of
// U+3000..U+303F (E3 80 xx: 。、「」) and U+FF00..U+FF3F (EF BC xx: ，！？：；).
std::size_t afterLastBreak(std::string_view bytes) {
    for (std::size_t i = bytes.size(); i > 0; --i) {
        auto byte = static_cast<unsigned char>(bytes[i - 1]);
        if (byte < 0x80)
            return i;
        // Looks at the first two bytes of a three-byte character that ends at i. For example, 。 is
        // E3 80 82, so the cut falls right after 82.
        if (i >= 3 &&
            (bytes.substr(i - 3, 2) == "\xE3\x80" || bytes.substr(i - 3, 2) == "\xEF\xBC"))
            return i;
    }
    // No break found; zero sends lastCut on to the character cut.
    return 0;
}

// After the last whole character; zero when there is none.
std::size_t afterLastCharacter(std::string_view bytes) {
    std::size_t start = bytes.size();
    while (start > 0 && (static_cast<unsigned char>(bytes[start - 1]) & 0xC0) == 0x80)
        --start;
    // Only continuation bytes: no character starts in the text.
    if (start == 0)
        return 0;
    auto lead = static_cast<unsigned char>(bytes[start - 1]);
    // For "a\xE4\xB8", start stops at 2 and the lead E4 needs 3 bytes, but only 2 remain, so the
    // cut is 1, before the partial character.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return bytes.size() - (start - 1) >= length ? bytes.size() : start - 1;
}

} // namespace

std::size_t lastCut(std::string_view bytes) {
    if (std::size_t lineEnd = bytes.find_last_of('\n'); lineEnd != std::string_view::npos)
        return lineEnd + 1;
    if (std::size_t cut = afterLastBreak(bytes))
        return cut;
    return afterLastCharacter(bytes);
}

std::optional<std::string> convertByPieces(std::string_view utf8, Target target,
                                           const std::function<bool(std::size_t done)>& goOn) {
    // A piece converts in about 50 ms.
    constexpr std::size_t kPiece = 256 << 10;
    std::string converted;
    converted.reserve(utf8.size() + utf8.size() / 8);
    for (std::size_t done = 0; done < utf8.size();) {
        std::string_view rest = utf8.substr(done);
        // Only a rest longer than one piece is cut; the last piece is taken whole.
        std::size_t cut = rest.size() <= kPiece ? rest.size() : lastCut(rest.substr(0, kPiece));
        // Zero means the piece holds no whole character, so the whole rest goes to convert, which
        // throws NotUtf8.
        if (cut == 0) // not UTF-8: convert says so
            cut = rest.size();
        converted += convert(rest.substr(0, cut), target);
        done += cut;
        // goOn gets the number of bytes done so far; returning false stops the work and drops what
        // was already converted.
        if (!goOn(done))
            return std::nullopt;
    }
    return converted;
}

} // namespace kestrum::script
