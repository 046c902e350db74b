#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// The drop picture stays above every window but Kestrum's own dialogs:
// while a message box, a file or a font dialog of the program is open, the
// picture leaves the always-on-top layer, so it never covers the question
// the user has to answer.
class PictureBelowDialogs : public QObject {
    Q_OBJECT
  public:
    explicit PictureBelowDialogs(QWidget* picture);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void opened(QObject* dialog);
    void closed(QObject* dialog);
    void keepAbove(bool above);

    QWidget* picture_;
    QSet<QObject*> open_;
};
