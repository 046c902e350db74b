// The global keys on the settings page, one row per command: Enter or a
// double click on a row takes a new key, Delete switches the key off, and a
// row says why its key does not work where it does not.
#include "save2.h"

#include "Desktop.h"
#include "HintDisplay.h"
#include "ProgramText.h"
#include "save1.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"
#include "window/GlobalKeys.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTimer>

using namespace kestrum;

namespace {

// A row is edited by pressing the new key; the edit ends a moment after
// the last key, as Qt's key editor decides.
class KeyDelegate : public QStyledItemDelegate {
  public:
    using Store = std::function<void(int row, const QString& portableText)>;
    KeyDelegate(Store store, QObject* parent) : QStyledItemDelegate(parent), store_(store) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* edit = new QKeySequenceEdit(parent);
        edit->setObjectName(QStringLiteral("keyEdit1"));
        edit->setAccessibleName(QCoreApplication::translate("TForm2", "新的快捷键"));
        connect(edit, &QKeySequenceEdit::editingFinished, this, [this, edit] {
            emit const_cast<KeyDelegate*>(this)->commitData(edit);
            emit const_cast<KeyDelegate*>(this)->closeEditor(edit);
        });
        return edit;
    }
    void setEditorData(QWidget*, const QModelIndex&) const override {} // starts empty
    // Only the first chord: a desktop key is one combination.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        QKeySequence keys = static_cast<QKeySequenceEdit*>(editor)->keySequence();
        if (keys.isEmpty())
            return;
        QString first = QKeySequence(keys[0]).toString(QKeySequence::PortableText);
        // The list is refilled once the editor has gone.
        QTimer::singleShot(0, parent(),
                           [store = store_, row = index.row(), first] { store(row, first); });
    }

  private:
    Store store_;
};

} // namespace

void TForm2::buildGlobalKeys(QBoxLayout* page) {
    Label6 = new QLabel(tr("全局快捷键："));
    ListBox5 = new QListWidget;
    ListBox5->setObjectName(QStringLiteral("ListBox5"));
    ListBox5->setAccessibleName(tr("全局快捷键"));
    HintDisplay::setHint(ListBox5,
                         tr("全局快捷键|在任何程序里按这些键，把选中的文字（没有选中时是剪贴板"
                            "里的文字）保存到类别里。按回车或双击更改，按Delete关闭。"));
    // Two rows at least: the page's height is what the category list above
    // gives way to, and the list grows with the window (roomySize leaves it
    // a row for each key).
    ListBox5->setMinimumHeight(heightForRows(ListBox5, 2));
    ListBox5->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    ListBox5->setItemDelegate(new KeyDelegate(
        [this](int row, const QString& text) { setGlobalKey(row, text); }, ListBox5));
    Label6->setBuddy(ListBox5);
    page->addWidget(Label6);
    page->addWidget(ListBox5, 1);
}

void TForm2::connectGlobalKeyHandlers() {
    ListBox5->installEventFilter(this);
}

// Enter edits the row (F2 does too, as in every list); Delete switches
// its key off.
bool TForm2::globalKeyEvent(QObject* watched, QEvent* event) {
    if (watched != ListBox5 || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QListWidgetItem* row = ListBox5->currentItem();
    if (!row) // (while a row is edited, its editor has the keys)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        ListBox5->editItem(row);
        return true;
    }
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
        setGlobalKey(ListBox5->row(row), QString());
        return true;
    }
    return false;
}

void TForm2::setGlobalKey(int row, const QString& portableText) {
    if (row < 0 || row >= static_cast<int>(settingKeys().globalKeys.size()))
        return;
    guarded(desktop_, [&] {
        writeSetting(state_.settings, settingKeys().globalKeys[static_cast<std::size_t>(row)],
                     fromQt(portableText));
    });
    dropWindow_.takeGlobalKeys();
    showGlobalKeys();
    ListBox5->setCurrentRow(row);
}

// One row per command: what it does, its key, and why it does not work
// where it does not. What keeps the keys from working on this desktop is
// said once, in the hint panel, as the message panel keeps its text on
// this page.
void TForm2::showGlobalKeys() {
    const auto& keys = settingKeys().globalKeys;
    const QStringList& notes = dropWindow_.globalKeyNotes();
    int row = ListBox5->currentRow();
    ListBox5->clear();
    for (std::size_t command = 0; command < keys.size(); ++command) {
        QString what = static_cast<int>(command) == globalkeys::kChooseCommand
                           ? tr("选择类别")
                           : tr("第%1个类别").arg(command + 1);
        QString key = QKeySequence::fromString(toQt(readSetting(state_.settings, keys[command])),
                                               QKeySequence::PortableText)
                          .toString(QKeySequence::NativeText);
        QString text = tr("%1：%2").arg(what, key.isEmpty() ? tr("关") : key);
        if (int(command) < notes.size() && !notes[int(command)].isEmpty())
            text = tr("%1（%2）").arg(text, notes[int(command)]);
        auto* item = new QListWidgetItem(text, ListBox5);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    ListBox5->setCurrentRow(row < 0 ? 0 : row);
    QString remark = dropWindow_.globalKeysRemark();
    if (!remark.isEmpty() && !keysUnavailableTold_) {
        keysUnavailableTold_ = true;
        hints_->show(remark);
    }
}

void TForm2::globalKeysChanged() {
    if (PageControl1->currentIndex() == SettingsPage)
        showGlobalKeys();
}
