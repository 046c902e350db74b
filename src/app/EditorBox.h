#pragma once

#include <QPlainTextEdit>

struct OfferedText;

// The editor's text box. Text from outside it (the paste command, a drop,
// the selection's middle click) comes in through insertOffered, which
// refuses a text over the program's limit before it is laid out: a few
// hundred megabytes held the window for minutes and took gigabytes.
class EditorBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    using QPlainTextEdit::QPlainTextEdit;

    // Inserts the text at the cursor, or leaves the box as it was and
    // tells why with `refused`.
    void insertOffered(const OfferedText& offered);

  signals:
    void refused(const QString& message);

  protected:
    // Asked at every move of a drag: the formats on offer tell it, where
    // Qt's own check takes the whole text over each time.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool movingOwnText_ = false;
};
