#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths are held as program text (GB18030); names on disk are UTF-8, as the
// Linux desktop expects. A name on disk that is not UTF-8 (a GBK name
// copied from an old system) keeps its own bytes: each byte that forms no
// UTF-8 character is held as a character of its own, one of the last 128
// of Unicode's private use plane 16, so that a GBK "\xB0\xA1.txt" and a
// UTF-8 "啊.txt" beside it stay two files.
namespace kestrum::files {

std::filesystem::path nativePath(std::string_view path);
std::string programPath(const std::filesystem::path& path);

// The name for the user's eyes: such kept bytes read as program text (the
// GBK name above shows as 啊.txt); other names as they are.
std::string shownName(std::string_view programName);

} // namespace kestrum::files
