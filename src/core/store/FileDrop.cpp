/*
 * Reads each address of a uri-list drop as text within one byte budget shared by the whole drop,
 * and hands each text to captureDrop in drop order; refusals are collected and shown once at the
 * end, then the picture returns.
 */
#include "store/FileDrop.h"

#include "base/Errors.h"
#include "store/Capture.h"
#include "text/DroppedFiles.h"
#include "text/Messages.h"

#include <vector>

namespace kestrum {

namespace {

// At most this many refusals are listed in the hint; the status names the first.
constexpr std::size_t kListedRefusals = 10;

void tellRefusals(const std::vector<std::string>& refusals, CapturePresenter& presenter) {
    if (refusals.empty())
        return;
    std::string hint;
    for (std::size_t i = 0; i < refusals.size() && i < kListedRefusals; ++i)
        hint += (i ? "\r" : "") + refusals[i];
    presenter.showStatus(refusals.front());
    presenter.showSavedHint(hint);
}

} // namespace

void captureDroppedFiles(ProgramState& state, std::string_view uriList, bool dropListEmpty,
                         CapturePresenter& presenter) {
    std::vector<std::string> refusals;
    std::size_t budget = drops::kMostBytes;
    auto dropped = drops::addresses(uriList);
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        // The first file past the limit is named, and neither it nor any later file is read.
        if (i == drops::kMostFiles) {
            refusals.push_back(
                formatMessage(Messages::tr("一次最多收下 100 个文件，从“%s”起的文件没有收下。"),
                              dropped[i].shown));
            break;
        }
        drops::DroppedText file = drops::readDroppedFile(dropped[i], budget);
        if (!file.text) {
            refusals.push_back(std::move(file.refusal));
            continue;
        }
        // Clamped so the budget stops at zero: 10 bytes left and a 15-byte text leave 0, not a
        // wrapped size.
        budget -= file.text->size() < budget ? file.text->size() : budget;
        captureDrop(state, *file.text, dropListEmpty, presenter);
    }
    tellRefusals(refusals, presenter);
    presenter.returnToPicture();
}

} // namespace kestrum
