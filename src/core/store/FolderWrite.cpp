/*
 * Turns a name chosen for writing into the path actually written: ".txt" is added to a name
 * without an extension, a file of that name under any ASCII case is looked up, and that file is
 * replaced under its own name only after mayReplace agrees. The writing itself is the caller's
 * Put.
 */
#include "store/FolderWrite.h"

#include "text/AsciiText.h"
#include "text/NativePath.h"

#include <filesystem>
#include <system_error>

namespace kestrum::folderwrite {
namespace {

struct Split {
    std::string folder; // with its final slash, or empty
    std::string name;
};

Split split(std::string_view path) {
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {"", std::string(path)};
    return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

} // namespace

std::optional<std::string> existingUnderAnyCase(std::string_view path) {
    std::error_code ec;
    auto native = files::nativePath(path);
    // symlink_status makes a link count as existing even when it points nowhere.
    if (std::filesystem::exists(std::filesystem::symlink_status(native, ec)))
        return std::string(path);
    auto [folder, name] = split(path);
    std::filesystem::directory_iterator entries(files::nativePath(folder.empty() ? "." : folder),
                                                ec);
    if (ec)
        return std::nullopt;
    std::string wanted = lowerAscii(name);
    for (const auto& entry : entries) {
        std::string other = files::programPath(entry.path().filename());
        if (lowerAscii(other) == wanted)
            return folder + other;
    }
    return std::nullopt;
}

std::string withTextExtension(std::string_view chosen) {
    auto [folder, name] = split(chosen);
    // A dot at the start does not count as an extension: "notes" and ".notes" get ".txt",
    // "notes.md" does not, and an empty name is left as it is.
    if (name.empty() || name.find('.', 1) != std::string::npos)
        return std::string(chosen);
    return std::string(chosen) + ".txt";
}

std::optional<std::string> putChosen(std::string_view chosen, const MayReplace& mayReplace,
                                     const Put& put) {
    std::string path = withTextExtension(chosen);
    if (auto existing = existingUnderAnyCase(path)) {
        if (!mayReplace(*existing))
            return std::nullopt;
        path = *existing; // replaced under its own name: no near-twin beside it
    }
    put(path);
    return path;
}

} // namespace kestrum::folderwrite
