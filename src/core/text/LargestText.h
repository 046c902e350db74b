#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kestrum {

// The most text, in bytes, the program takes in one piece: one capture, or
// one paste or drop into the editor. The editor lays its text out whole, and
// a larger text held the window for minutes and took gigabytes.
inline constexpr std::size_t kLargestText = 16 << 20;

// Who takes the text, for the message that refuses it.
enum class Taker { Capture, Editor };

// The message for a text of `bytes` bytes over the limit, saying its size,
// the limit and that nothing was taken; nothing when the text fits.
std::optional<std::string> oversizeRefusal(std::size_t bytes, Taker taker);

} // namespace kestrum
