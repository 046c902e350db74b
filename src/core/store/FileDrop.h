#pragma once

#include <string_view>

namespace kestrum {

class CapturePresenter;
struct ProgramState;

// Stores each text file of a drop of files (`uriList`, text/uri-list) as a
// capture of its own in the capture category, in the order dropped; the
// files it refuses are named on the status bar and the picture's hint.
void captureDroppedFiles(ProgramState& state, std::string_view uriList, bool dropListEmpty,
                         CapturePresenter& presenter);

} // namespace kestrum
