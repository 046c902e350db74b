#include "EditorBox.h"

#include "OfferedText.h"
#include "ProgramText.h"
#include "text/LargestText.h"

#include <QDropEvent>
#include <QMimeData>

using namespace kestrum;

void EditorBox::insertOffered(const OfferedText& offered) {
    if (auto refusal = oversizeRefusal(offered.bytes, Taker::Editor)) {
        emit refused(toQt(*refusal));
        return;
    }
    if (offered.text)
        insertPlainText(*offered.text);
}

bool EditorBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void EditorBox::insertFromMimeData(const QMimeData* source) {
    if (movingOwnText_) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    if (auto offered = takeOfferedText(source, kLargestText))
        insertOffered(*offered);
}

// A text moved within the box is taken out before it is put back: it is
// the box's own, and must not be refused in between.
void EditorBox::dropEvent(QDropEvent* event) {
    movingOwnText_ = event->source() == viewport();
    QPlainTextEdit::dropEvent(event);
    movingOwnText_ = false;
}
