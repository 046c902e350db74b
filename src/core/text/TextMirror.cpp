#include "text/TextMirror.h"

#include <stdexcept>

namespace kestrum {

namespace {

// Small enough that copying one on every key costs nothing, large enough
// that a 50 MB text is a few hundred of them.
constexpr std::size_t kPieceUnits = 64 * 1024;

// `text` in pieces of equal size, none over kPieceUnits.
std::vector<TextMirror::Piece> cut(std::u16string_view text) {
    std::vector<TextMirror::Piece> pieces;
    std::size_t count = (text.size() + kPieceUnits - 1) / kPieceUnits;
    for (std::size_t i = 0, from = 0; i < count; ++i) {
        std::size_t to = text.size() * (i + 1) / count;
        pieces.push_back(std::make_shared<const std::u16string>(text.substr(from, to - from)));
        from = to;
    }
    return pieces;
}

} // namespace

void TextMirror::assign(std::u16string_view text) {
    pieces_ = cut(text);
    size_ = text.size();
}

void TextMirror::replace(std::size_t at, std::size_t removed, std::u16string_view added) {
    if (at > size_ || removed > size_ - at)
        throw std::out_of_range("a change outside the mirrored text");
    if (pieces_.empty()) {
        assign(added);
        return;
    }
    // The pieces [first, last] hold the changed range; `start` is where the
    // first begins, `lastStart` where the last does.
    std::size_t first = 0, start = 0;
    while (first + 1 < pieces_.size() && start + pieces_[first]->size() < at)
        start += pieces_[first++]->size();
    std::size_t last = first, lastStart = start;
    while (last + 1 < pieces_.size() && lastStart + pieces_[last]->size() < at + removed)
        lastStart += pieces_[last++]->size();
    std::u16string changed(pieces_[first]->substr(0, at - start));
    changed += added;
    changed += pieces_[last]->substr(at + removed - lastStart);
    // Deletions would leave ever smaller pieces: a small one takes in the
    // piece after it.
    if (changed.size() < kPieceUnits / 2 && last + 1 < pieces_.size())
        changed += *pieces_[++last];
    auto made = cut(changed);
    auto from = pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(first),
                              pieces_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    pieces_.insert(from, made.begin(), made.end());
    size_ = size_ - removed + added.size();
}

std::u16string TextMirror::joined(const Snapshot& pieces) {
    std::size_t size = 0;
    for (const auto& piece : pieces)
        size += piece->size();
    std::u16string text;
    text.reserve(size);
    for (const auto& piece : pieces)
        text += *piece;
    return text;
}

} // namespace kestrum
