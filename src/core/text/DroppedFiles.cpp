/*
 * Decides whether a drag from a file manager brings files, and turns each dropped file into
 * program text or a message saying why it was refused. addresses turns the list into
 * DroppedAddress entries, with an empty path for addresses of other machines. readDroppedFile then
 * checks each one in turn: address, folder, read failure, size, and lastly whether the bytes are
 * text.
 */
#include "text/DroppedFiles.h"

#include "base/Errors.h"
#include "base/UserFile.h"
#include "text/AsciiText.h"
#include "text/Gb18030.h"
#include "text/Messages.h"
#include "text/ReadFailureText.h"
#include "text/RtfReader.h"
#include "text/TextLines.h"
#include "text/ViewedText.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum::drops {

namespace {

std::string percentDecoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // "%41" becomes "A"; a '%' not followed by two characters that both give a hex value is
        // copied as it stands.
        int high = s[i] == '%' && i + 2 < s.size() ? hexDigitValue(s[i + 1]) : -1;
        int low = high >= 0 ? hexDigitValue(s[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool isThisMachine(std::string_view host) {
    if (host.empty() || host == "localhost")
        return true;
    // The zeroed buffer and the size minus one keep the name terminated even when gethostname
    // truncates it.
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && host == name;
}

// The local path of a file address ("file:///p", "file://localhost/p",
// "file://this-host/p"); empty for any other address.
std::string localPath(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size() || !std::equal(scheme.begin(), scheme.end(), uri.begin(),
                                                  [](char a, char b) { return (a | 0x20) == b; }))
        return uri.starts_with('/') ? percentDecoded(uri) : std::string();
    std::string_view rest = uri.substr(scheme.size());
    std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !isThisMachine(rest.substr(0, slash)))
        return {};
    return percentDecoded(rest.substr(slash));
}

std::vector<std::string_view> listLines(std::string_view list) {
    std::vector<std::string_view> kept;
    // Each line is trimmed of control characters such as a trailing "\r". Blank lines and lines
    // starting with '#' are dropped.
    for (std::string_view line : lines::split(list)) {
        line = lines::trimControls(line);
        if (!line.empty() && !line.starts_with('#'))
            kept.push_back(line);
    }
    return kept;
}

// Text as a user would call it: no zero bytes, no control characters but
// line and page ends, tabs and the old end-of-file mark, and in the
// program's code page every byte part of a character.
bool isProgramText(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
            byte != 0x1A && byte != 0x1B)
            return false;
        // Every byte must start or belong to a whole GB18030 character; the step uses that
        // character's length, so trail bytes are never judged as leads.
        if (!gb18030::isCharacterAt(bytes, at))
            return false;
        at += gb18030::characterLength(bytes, at);
    }
    return true;
}

std::optional<std::string> textOf(std::string_view bytes) {
    // A UTF-8 byte order mark is dropped before the kind of text is judged.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    switch (kindOfText(bytes)) {
    case TextKind::Rtf:
        if (auto document = rtf::read(bytes))
            return gb18030::fromUtf8(document->plainText());
        return std::nullopt;
    case TextKind::Utf8:
        // Text that looks like UTF-8 but holds a zero byte is binary and is refused.
        if (bytes.find('\0') != std::string_view::npos)
            return std::nullopt;
        return gb18030::fromUtf8(bytes);
    case TextKind::ProgramText:
        break;
    }
    if (!isProgramText(bytes))
        return std::nullopt;
    return std::string(bytes);
}

DroppedText refused(const std::string& pattern, std::string_view shown) {
    return {std::nullopt, formatMessage(pattern, shown)};
}

} // namespace

std::vector<DroppedAddress> addresses(std::string_view uriList) {
    std::vector<DroppedAddress> found;
    for (std::string_view uri : listLines(uriList)) {
        std::string path = localPath(uri);
        // Addresses of other machines are shown percent-decoded, so the user reads the name rather
        // than its escapes.
        std::string shown = gb18030::fromUtf8(path.empty() ? percentDecoded(uri) : path);
        found.push_back({std::move(path), std::move(shown)});
    }
    return found;
}

bool isFileDrop(std::string_view utf8Text, std::string_view uriList) {
    std::vector<std::string_view> uris = listLines(uriList);
    // Without at least one address of this machine, the drag is plain text, such as a web link.
    if (std::none_of(uris.begin(), uris.end(),
                     [](std::string_view uri) { return !localPath(uri).empty(); }))
        return false;
    std::vector<std::string_view> said = listLines(utf8Text);
    if (said.empty())
        return true;
    if (said.size() != uris.size())
        return false;
    // Line by line and in the same order, each text line must be the address itself (escapes
    // aside) or its local path.
    for (std::size_t i = 0; i < said.size(); ++i)
        if (percentDecoded(said[i]) != percentDecoded(uris[i]) &&
            std::string(said[i]) != localPath(uris[i]))
            return false;
    return true;
}

DroppedText readDroppedFile(const DroppedAddress& address, std::size_t budget) {
    if (address.path.empty())
        return refused(Messages::tr("“%s”不在这台电脑上，没有收下。"), address.shown);
    struct stat status {};
    // Only a folder is caught here. When stat fails, the reader below reports why.
    if (stat(address.path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return refused(Messages::tr("“%s”是文件夹，没有收下；请拖入其中的文字文件。"),
                       address.shown);
    files::UserFileBytes read = files::readUserFile(address.path.c_str(), budget);
    if (read.failure != files::ReadFailure::none)
        return {std::nullopt, files::readFailureMessage(read.failure, address.shown)};
    // The read stopped at `budget` before the end of the file.
    if (!read.whole)
        return refused(Messages::tr("“%s”太大，一次拖入的文字最多 16 MB，没有收下。"),
                       address.shown);
    auto text = textOf(read.bytes);
    if (!text)
        return refused(Messages::tr("“%s”不是文字文件（图片或其他二进制文件），没有收下。"),
                       address.shown);
    return {std::move(text), {}};
}

} // namespace kestrum::drops
