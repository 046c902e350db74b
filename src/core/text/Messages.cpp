/*
 * Keeps the translator in an atomic pointer that each tr call reads once, and turns the chosen
 * UTF-8 text, translated or source, into program text with gb before returning it.
 */
#include "text/Messages.h"

#include "text/Gb18030.h"

#include <atomic>

namespace kestrum {
namespace {
// Atomic: search workers make messages too.
std::atomic<Messages::Translator> installed{nullptr};
} // namespace

void Messages::setTranslator(Translator translator) {
    installed = translator;
}

std::string Messages::tr(const char* utf8) {
    return tr(utf8, nullptr);
}

std::string Messages::tr(const char* utf8, const char* disambiguation) {
    Translator translator = installed;
    return gb(translator ? translator("Messages", utf8, disambiguation) : std::string(utf8));
}

} // namespace kestrum
