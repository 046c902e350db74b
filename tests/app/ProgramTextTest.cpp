#include "ProgramText.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtTest>

class ProgramTextTest : public QObject {
    Q_OBJECT
  private slots:
    void chineseTextCrossesBothWays() {
        QCOMPARE(toQt("\xD6\xD0\xB9\xFA"), QStringLiteral("中国"));
        QCOMPARE(fromQt(QStringLiteral("中国😀")), std::string("\xD6\xD0\xB9\xFA\x94\x39\xFC\x36"));
    }
    // Big5 bytes or a broken file pass through an edit control unchanged.
    void brokenBytesSurviveAnEditControl() {
        std::string big5 = "\xA4\xA4\xB0\xEA\x80\xFF\xB0";
        QPlainTextEdit edit;
        edit.setPlainText(toQt(big5));
        QCOMPARE(fromQt(edit.toPlainText()), big5);
    }
    // Read in place, a document's range is blank exactly when its text is,
    // with the characters it holds as blanks (paragraph ends, no-break and
    // line separators), near the start of the range and far from it.
    void aDocumentRangeIsBlankAsItsTextIs() {
        const QString blanks = QStringLiteral(" \t\n\u00A0\u2028");
        for (int mark : {-1, 0, 255, 256, 257, 700}) {
            QString text;
            for (int i = 0; i < 800; ++i)
                text += i == mark ? QChar(u'x') : blanks[i % blanks.size()];
            QPlainTextEdit edit;
            edit.setPlainText(text);
            const QTextDocument& document = *edit.document();
            for (int from : {0, 1, 256, 300})
                for (int to : {from, from + 1, 257, 512, 701, int(document.characterCount())})
                    if (to >= from)
                        QCOMPARE(holdsMoreThanBlanks(document, from, to),
                                 holdsMoreThanBlanks(text.mid(from, to - from)));
        }
    }
};

QTEST_MAIN(ProgramTextTest)
#include "ProgramTextTest.moc"
