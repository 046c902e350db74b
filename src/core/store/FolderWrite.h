#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Every file the program writes into a user's folder (a category folder,
// the merge's target) is placed through here: no file is replaced without
// the user's yes, and none is made beside one whose name differs only in
// letter case. The file list shows "*.txt" whatever the case, so two such
// files would look like one, and most of the user's other systems cannot
// hold both.
namespace kestrum::folderwrite {

// The file of that name under any letter case (ASCII), the exact name
// first; nothing when there is none.
std::optional<std::string> existingUnderAnyCase(std::string_view path);

// The path a name chosen in a save dialog stands for: ".txt", as the file
// list shows it, added to a name without an extension.
std::string withTextExtension(std::string_view chosen);

// Asked before a file is replaced: its path; true lets it go.
using MayReplace = std::function<bool(const std::string& existing)>;
// Writes the file to its path (replacing what is there).
using Put = std::function<void(const std::string& path)>;

// Puts the file a user chose by name: `chosen` with its extension made
// sure, or the file that exists under another case of that name, which is
// replaced only when `mayReplace` says yes. Returns the path written, or
// nothing when the user kept the existing file.
std::optional<std::string> putChosen(std::string_view chosen, const MayReplace& mayReplace,
                                     const Put& put);

} // namespace kestrum::folderwrite
