#pragma once

#include <QWidget>

class QAbstractScrollArea;

// The style's focus frame drawn over a list or text box while it has the
// keyboard. Styles mark only a list's current row (an empty list shows
// nothing) and a text box by its cursor (a read-only one shows nothing);
// this mark is there in every style. It takes no mouse input.
class FocusMark : public QWidget {
    Q_OBJECT
  public:
    explicit FocusMark(QAbstractScrollArea* marked);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QAbstractScrollArea* marked_;
};
