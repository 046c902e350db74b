#pragma once

#include "base/UserFile.h"

#include <cerrno>
#include <string>
#include <string_view>

namespace kestrum::files {

// The system's reason for a failed file operation (an errno value), in the
// user's language.
std::string systemReason(int error);

// A failed write or creation at `path`: the message pattern ("%s" the path)
// in the user's language and, when `error` is not 0, the system's reason.
std::string fileFailureMessage(std::string_view pattern, std::string_view path, int error);
[[noreturn]] void raiseFileFailure(std::string_view pattern, std::string_view path,
                                   int error = errno);

// What the user is told when the file at `path` could not be read.
std::string readFailureMessage(ReadFailure failure, std::string_view path);

[[noreturn]] void raiseReadFailure(ReadFailure failure, std::string_view path);

// The user's file at `path` (program text), all of it or `most` bytes from
// `offset`; raises with the message above when it cannot be read.
UserFileBytes readUserFileOrRaise(std::string_view path,
                                  std::size_t most = std::numeric_limits<std::size_t>::max(),
                                  std::uint64_t offset = 0);

} // namespace kestrum::files
