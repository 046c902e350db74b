#pragma once

#include <QPlainTextDocumentLayout>

// The editor's layout: Qt's plain text layout, less its walk over every
// paragraph. Qt keeps the width of the widest paragraph for the horizontal
// scroll bar, and when the paragraph it holds to be the widest gets
// narrower it asks every paragraph of the document for its width again:
// 40-200 ms per key at 50 MB, where typing at the top of a working file
// hits it at every other key. Wrapped to the window's width, no paragraph
// is wider than the window and that width serves nothing, so a change
// inside one paragraph is laid out here without it. Unwrapped (during a
// reflow), Qt's own layout does everything.
class WrappedTextLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

  public:
    explicit WrappedTextLayout(QTextDocument* document);
    // A document of its own for `editor`, laid out by this layout.
    static QTextDocument* documentFor(QObject* editor);

    QRectF blockBoundingRect(const QTextBlock& block) const override;

  protected:
    void documentChanged(int from, int removed, int added) override;

  private:
    bool wraps() const;
    void layOut(const QTextBlock& block) const;

    int blockCount_; // before the change being told
};
