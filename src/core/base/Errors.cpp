/*
 * Builds message text by filling placeholders into patterns, and raise throws a KestrumError
 * carrying the filled text.
 */
#include "base/Errors.h"

namespace kestrum {

std::string formatMessage(std::string_view pattern, std::string_view argument) {
    std::string text(pattern);
    // Only the first "%s" is replaced; a pattern without one comes back unchanged.
    if (auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

std::string formatMessage(std::string_view pattern,
                          std::initializer_list<std::string_view> arguments) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The character after '%' is read as a digit. "%2 of %1" with {"a","b"} gives "b of a";
        // "%0", or a number beyond the argument count, stays literal.
        std::size_t number = i + 1 < pattern.size() ? std::size_t(pattern[i + 1] - '0') : 0;
        if (pattern[i] == '%' && number >= 1 && number <= arguments.size()) {
            text.append(*(arguments.begin() + (number - 1)));
            ++i;
        } else {
            text.push_back(pattern[i]);
        }
    }
    return text;
}

void raise(std::string_view pattern, std::string_view argument) {
    throw KestrumError(formatMessage(pattern, argument));
}

} // namespace kestrum
