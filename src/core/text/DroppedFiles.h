#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files dropped from a file manager: which of them hold text, and that text.
namespace kestrum::drops {

// One entry of a dropped address list (text/uri-list).
struct DroppedAddress {
    std::string path;  // the file's name on disk (raw bytes); empty when not on this machine
    std::string shown; // program text naming it for the user
};

// The addresses of a text/uri-list in the order given; comment lines and
// blank lines are left out.
std::vector<DroppedAddress> addresses(std::string_view uriList);

// True when a drag that offers `uriList` and the text `utf8Text` (empty
// when it offers none) brings files: the list names a file of this machine,
// and the text says nothing but the addresses or their paths, as file
// managers offer it beside the list. A dragged web link is text.
bool isFileDrop(std::string_view utf8Text, std::string_view uriList);

// What a drop takes at most: more files, or more text in all, are refused
// rather than held in memory and stored capture by capture.
inline constexpr std::size_t kMostFiles = 100;
inline constexpr std::size_t kMostBytes = 16 << 20;

struct DroppedText {
    std::optional<std::string> text; // program text, when the file was taken
    std::string refusal;             // why not, for the user, when it was not
};

// The text of a dropped file: a regular file holding GB18030 or UTF-8 text
// (or RTF, taken as its plain text), read through the user-file reader with
// at most `budget` bytes. Pictures, other binary files, folders, FIFOs and
// addresses of other machines are refused with a message naming them.
DroppedText readDroppedFile(const DroppedAddress& address, std::size_t budget);

} // namespace kestrum::drops
