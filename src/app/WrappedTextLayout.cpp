#include "WrappedTextLayout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>

WrappedTextLayout::WrappedTextLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), blockCount_(document->blockCount()) {}

QTextDocument* WrappedTextLayout::documentFor(QObject* editor) {
    auto* document = new QTextDocument(editor);
    document->setDocumentLayout(new WrappedTextLayout(document));
    return document;
}

bool WrappedTextLayout::wraps() const {
    return document()->defaultTextOption().wrapMode() != QTextOption::NoWrap;
}

// A paragraph not laid out yet is laid out here before Qt's own layout sees
// it, which would otherwise do it with its width bookkeeping.
QRectF WrappedTextLayout::blockBoundingRect(const QTextBlock& block) const {
    if (block.isValid() && wraps() && block.layout()->lineCount() == 0)
        layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// As Qt's own for a change inside one paragraph, without the width of the
// widest paragraph; anything else is Qt's, which only clears the layouts
// of the paragraphs changed and leaves them to blockBoundingRect.
void WrappedTextLayout::documentChanged(int from, int removed, int added) {
    QTextDocument* document = this->document();
    QTextBlock block = document->findBlock(from);
    bool withinOneBlock = document->blockCount() == blockCount_ &&
                          block == document->findBlock(std::max(0, from + removed + added - 1));
    blockCount_ = document->blockCount();
    if (!withinOneBlock || !wraps() || !block.isValid() || block.length() == 0) {
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
        return;
    }
    qreal oldHeight = blockBoundingRect(block).height();
    int oldLineCount = document->lineCount();
    layOut(block);
    if (blockBoundingRect(block).height() == oldHeight) {
        emit updateBlock(block);
        return;
    }
    if (document->lineCount() != oldLineCount)
        emit documentSizeChanged(documentSize());
    emit update(QRectF(0., -document->documentMargin(), 1000000000., 1000000000.));
}

// Qt's lines exactly: the same option, width, margins and leading.
void WrappedTextLayout::layOut(const QTextBlock& block) const {
    QTextDocument* document = this->document();
    qreal margin = document->documentMargin();
    QTextLayout* layout = block.layout();
    QTextOption option = document->defaultTextOption();
    layout->setTextOption(option);
    int extraMargin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    // The text width the editor gave, which the frame is as wide as while
    // wrapped; none yet: as wide as it takes.
    qreal width = QPlainTextDocumentLayout::frameBoundingRect(nullptr).width();
    if (width <= 0)
        width = qreal(INT_MAX);
    width -= 2 * margin + extraMargin;
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    }
    layout->endLayout();
    QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
}
