/*
 * Routes what a capture reports to the widgets that show it. Status and working-file texts go to
 * the editor window, and the saved hint and the return to the picture go to the drop window. The
 * sound goes to the desktop.
 */
#include "CaptureView.h"

#include "Desktop.h"
#include "ProgramText.h"
#include "save1.h"
#include "save2.h"

void CaptureView::showStatus(const std::string& text) {
    editor_.setMessage(toQt(text), false);
}
void CaptureView::showSavedHint(const std::string& text) {
    dropWindow_.setSavedHint(toQt(text));
}
// Showing the working file also marks its category as the captured one in the editor, in that
// order.
void CaptureView::showWorkingFile(const std::string& category, const std::string& text) {
    editor_.showWorkingFile(category, text);
    editor_.showCapturedCategory(category);
}
void CaptureView::selectCategory(int index) {
    editor_.selectCategory(index);
}
void CaptureView::playCaptureSound() {
    desktop_.playCaptureSound();
}
void CaptureView::refreshFileList() {
    editor_.refreshFileList();
}
void CaptureView::returnToPicture() {
    dropWindow_.returnToPicture();
}
