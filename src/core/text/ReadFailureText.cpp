/*
 * Builds the messages the user sees for failed file operations and throws them as KestrumError.
 * One of the three known patterns is replaced by its translation and filled with the path. A
 * nonzero errno adds the system's reason in full-width parentheses after it. readUserFileOrRaise
 * reads through the native form of the path but names the program-text path in its message.
 */
#include "text/ReadFailureText.h"

#include "base/Errors.h"
#include "text/Gb18030.h"
#include "text/Messages.h"
#include "text/NativePath.h"

#include <cstring>

namespace kestrum::files {

namespace {

// The file messages in the user's language; the patterns are also what a
// caller passes, so they are listed once here.
std::string translatedPattern(std::string_view pattern) {
    if (pattern == kCannotCreate)
        return Messages::tr("Cannot create file %s");
    if (pattern == kCannotOpen)
        return Messages::tr("Cannot open file %s");
    if (pattern == kCannotWrite)
        return Messages::tr("Unable to write to %s");
    // Any other pattern is used untranslated.
    return std::string(pattern);
}

} // namespace

std::string systemReason(int error) {
    switch (error) {
    case EROFS:
        return Messages::tr("文件夹是只读的");
    case ENOSPC:
    case EDQUOT:
        return Messages::tr("磁盘已满");
    case ENOENT:
    case ENOTDIR:
        return Messages::tr("文件夹不存在，可能已被删除或移走");
    case EACCES:
    case EPERM:
        return Messages::tr("没有写入这个文件夹的权限");
    case ENAMETOOLONG:
        return Messages::tr("文件名太长");
    case EISDIR:
        return Messages::tr("这是一个文件夹，不是文件");
    default:
        // Any other errno gives the C library's text, converted to program text.
        return gb(std::strerror(error));
    }
}

std::string fileFailureMessage(std::string_view pattern, std::string_view path, int error) {
    std::string message = formatMessage(translatedPattern(pattern), path);
    // Error 0 means no system reason, which is what readFailureMessage passes.
    if (error == 0)
        return message;
    return formatMessage(Messages::tr("%1（%2）"), {message, systemReason(error)});
}

void raiseFileFailure(std::string_view pattern, std::string_view path, int error) {
    throw KestrumError(fileFailureMessage(pattern, path, error));
}

std::string readFailureMessage(ReadFailure failure, std::string_view path) {
    if (failure == ReadFailure::notRegular)
        return formatMessage(Messages::tr("“%s”不是普通文件（是管道、设备或文件夹），不能读取。"),
                             path);
    // Other read failures give the open message with no system reason.
    return fileFailureMessage(kCannotOpen, path, 0);
}

void raiseReadFailure(ReadFailure failure, std::string_view path) {
    throw KestrumError(readFailureMessage(failure, path));
}

UserFileBytes readUserFileOrRaise(std::string_view path, std::size_t most, std::uint64_t offset) {
    UserFileBytes read = readUserFile(nativePath(path).c_str(), most, offset);
    if (read.failure != ReadFailure::none)
        raiseReadFailure(read.failure, path);
    return read;
}

} // namespace kestrum::files
