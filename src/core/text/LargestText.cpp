#include "text/LargestText.h"

#include "base/Errors.h"
#include "text/Messages.h"

namespace kestrum {

static_assert(kLargestText == 16 << 20, "the refusals say 16 MB");

std::optional<std::string> oversizeRefusal(std::size_t bytes, Taker taker) {
    if (bytes <= kLargestText)
        return std::nullopt;
    // Rounded up: a text just over the limit is not told as 16 MB.
    std::string megabytes = std::to_string((bytes + (1 << 20) - 1) >> 20);
    return formatMessage(taker == Taker::Capture
                             ? Messages::tr("这段文字有 %s MB，一次最多收下 16 MB，所以没有保存。")
                             : Messages::tr("这段文字有 %s MB，一次最多粘贴 16 MB，所以没有粘贴，"
                                            "编辑框里的文字没有改动。"),
                         megabytes);
}

} // namespace kestrum
