#include "PageTabs.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

// A flat caption shows no focus in every style (Fusion draws none on a
// raised-on-hover tool button): it gets the style's focus frame here, so
// the keyboard's place is always seen.
class Caption : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(2, 2, -2, -2);
        frame.state |= QStyle::State_KeyboardFocusChange; // it took the focus by a key
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

} // namespace

PageTabs::PageTabs(QTabWidget* pages, QWidget* parent) : QWidget(parent), pages_(pages) {
    pages->tabBar()->hide();
    for (int i = 0; i < pages->count(); ++i) {
        auto* button = new Caption(this);
        button->setText(pages->tabText(i));
        button->setToolTip(pages->tabToolTip(i));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoRaise(true);
        // A click is the user's choice of page, as a click on a tab would be.
        connect(button, &QToolButton::clicked, pages, [pages, i] { pages->setCurrentIndex(i); });
        buttons_.push_back(button);
    }
    // Like a tab bar, one stop for Tab: the current page's caption (the
    // others keep a place in the focus chain, and the arrows reach them).
    auto follow = [this](int page) {
        if (page < 0 || page >= static_cast<int>(buttons_.size()))
            return;
        QToolButton* current = buttons_[static_cast<std::size_t>(page)];
        bool captionFocused = std::any_of(buttons_.begin(), buttons_.end(),
                                          [](QToolButton* b) { return b->hasFocus(); });
        current->setChecked(true);
        for (QToolButton* button : buttons_)
            button->setFocusPolicy(button == current ? Qt::StrongFocus : Qt::ClickFocus);
        if (captionFocused)
            current->setFocus(Qt::TabFocusReason);
    };
    connect(pages, &QTabWidget::currentChanged, this, follow);
    follow(pages->currentIndex());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int PageTabs::arrange(int width, bool move) const {
    int x = 0, y = 0, rowHeight = 0;
    for (QToolButton* button : buttons_) {
        QSize size = button->sizeHint();
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (move)
            button->setGeometry(x, y, std::min(size.width(), width), size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight;
}

int PageTabs::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize PageTabs::sizeHint() const {
    int all = 0;
    for (QToolButton* button : buttons_)
        all += button->sizeHint().width();
    return {all, heightForWidth(all)};
}

QSize PageTabs::minimumSizeHint() const {
    return {1, heightForWidth(width())};
}

void PageTabs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    int height = arrange(width(), true);
    if (height != this->height())
        setFixedHeight(height); // the rows changed with the width
}
