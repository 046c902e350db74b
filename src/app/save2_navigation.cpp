// The editor window by keys alone: F10 opens the menu bar, Ctrl+Tab and
// Ctrl+PgDn/PgUp turn the pages, Tab walks the controls in reading order,
// and the lists and text boxes show that they have the keyboard.
#include "save2.h"

#include "FocusMark.h"
#include "PageTabs.h"
#include "TextSpinBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

void TForm2::buildKeyboardNavigation() {
    // As in desktops whose menus answer F10 rather than a lone Alt.
    auto* openMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenuBar, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
    struct PageKey {
        QKeySequence keys;
        int step;
    };
    for (const PageKey& key : {PageKey{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                               PageKey{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                               PageKey{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                               PageKey{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(key.keys, this);
        bool tab = key.keys[0].key() == Qt::Key_Tab;
        connect(shortcut, &QShortcut::activated, this,
                [this, step = key.step, tab] { pageKey(step, tab); });
    }
    setReadingOrder();
    for (QAbstractScrollArea* box : findChildren<QAbstractScrollArea*>())
        if (box->focusPolicy() & Qt::TabFocus)
            new FocusMark(box);
}

// A plain Tab types a tab into the text boxes, as in editors: Ctrl+Tab is
// the way out of them there, and turns the page everywhere else.
void TForm2::pageKey(int step, bool tab) {
    if (tab && qobject_cast<QPlainTextEdit*>(focusWidget())) {
        focusNextPrevChild(step > 0);
        return;
    }
    int count = PageControl1->count();
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
}

// Down the left column (the category list, the page captions, the page's
// controls), then down the right one (the tool bar's box, the editor, the
// viewer); the pages not shown are passed over.
void TForm2::setReadingOrder() {
    std::vector<QWidget*> order{ListBox1};
    for (QToolButton* caption : pageTabs_->captions())
        order.push_back(caption);
    for (QWidget* control : std::initializer_list<QWidget*>{
             FileListBox1, Edit1,      Edit2,      Button1,  Button2,   Button4,   Button3,
             ListBox2,     sound1,     savetf1,    login1,   utf81,     ListBox3,  ListBox5,
             Edit3,        exactCase1, anyScript1, ListBox4, SpinEdit1, RichEdit2, RichEdit4})
        order.push_back(control);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
