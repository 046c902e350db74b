#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrum {

struct FolderEntry {
    std::string name; // program text; a name that is not UTF-8 keeps its bytes
    bool folder = false;
};

// The visible folders and regular files of a folder (links followed),
// folders first, each sorted by name without regard to case. Hidden entries
// are left out. Nothing when the folder cannot be entered.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& folder);

// The names of the "*.txt" and "*.rtf" files of a folder (letter case
// aside: the viewer shows both, and names from other systems end in
// ".TXT"), in the order above.
// Nothing when the folder cannot be entered.
std::optional<std::vector<std::string>> listTextFiles(const std::string& folder);

} // namespace kestrum
