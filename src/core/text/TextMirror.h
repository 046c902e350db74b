#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A copy of a text that an editor changes, kept up to date from the
// editor's report of each change, so the whole text can go to another
// thread at any moment without being copied: it is held in pieces that never
// change once made, and a snapshot shares them. A change costs its own
// length and a piece or two, whatever the size of the text. UTF-16 units,
// as the editor counts them.
namespace kestrum {

class TextMirror {
  public:
    using Piece = std::shared_ptr<const std::u16string>;
    using Snapshot = std::vector<Piece>;

    void assign(std::u16string_view text);
    // `removed` units at `at` gave way to `added`. Raises std::out_of_range
    // when the range is not inside the text (the copy is then unchanged).
    void replace(std::size_t at, std::size_t removed, std::u16string_view added);
    std::size_t size() const { return size_; }
    // The text as it stands, sharing its pieces.
    const Snapshot& snapshot() const { return pieces_; }

    static std::u16string joined(const Snapshot& pieces);

  private:
    Snapshot pieces_;
    std::size_t size_ = 0;
};

} // namespace kestrum
