// Captures by keyboard: a global key or "kestrum --capture N" stores the
// selected text (else the clipboard's) in a category exactly as a drop onto
// it would; the choice key opens the categories at the pointer.
#include "save1.h"

#include "AppTexts.h"
#include "CaptureView.h"
#include "CategoryItems.h"
#include "Desktop.h"
#include "GlobalKeyGrab.h"
#include "ProgramFont.h"
#include "ProgramText.h"
#include "save2.h"
#include "store/Capture.h"
#include "store/CategoryTable.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"

#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <cstdio>

using namespace kestrum;

// The category a drop over drop-list entry `index` would fill.
void TForm1::aimCapture(int index) {
    state_.dropIndex = index;
    auto names = editor().categoryNames();
    if (index < 0 || index >= static_cast<int>(names.size()))
        return;
    state_.captureCategory = names[static_cast<std::size_t>(index)];
    state_.captureFolder =
        categories::folder(state_.settings, state_.captureCategory, state_.folders.documents);
}

void TForm1::captureInto(int index) {
    guarded(desktop_, [&] {
        int count = static_cast<int>(editor().categoryNames().size());
        if (index < 0 || index >= count) {
            desktop_.showWarning(apptexts::applicationTitle(),
                                 tr("没有第%1个类别，文字没有保存。").arg(index + 1));
            return;
        }
        // What the user selected, where the platform lets it be read; a
        // selection that is gone leaves the clipboard.
        std::optional<QString> text = desktop_.selectedText();
        if (!text || text->isEmpty())
            text = desktop_.clipboardText();
        aimCapture(index);
        CaptureView view(*this, editor(), desktop_);
        captureDrop(state_, text ? fromQt(*text) : std::string(), false, view);
    });
}

// The drop list as a menu at the pointer: arrows, the digits of the first
// nine entries, Enter and Esc, as a drop chooses with the pointer.
void TForm1::chooseCategory() {
    auto names = editor().categoryNames();
    chooseList_->clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        QString name = shownCategory(names[i]).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QString caption = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(name) : name;
        QAction* entry = chooseList_->addAction(caption);
        entry->setData(static_cast<int>(i));
    }
    if (names.empty()) {
        chooseList_->addAction(tr("没有类别"))->setEnabled(false);
    }
    chooseList_->popup(QCursor::pos());
    if (!chooseList_->actions().isEmpty() && chooseList_->actions().front()->isEnabled())
        chooseList_->setActiveAction(chooseList_->actions().front());
}

void TForm1::buildChooseList() {
    chooseList_ = new QMenu(this);
    chooseList_->setObjectName(QStringLiteral("chooseList"));
    chooseList_->setAccessibleName(tr("选择类别"));
    chooseList_->setFont(programFont(13));
    connect(chooseList_, &QMenu::triggered, this, [this](QAction* entry) {
        if (entry->data().isValid())
            captureInto(entry->data().toInt());
    });
}

// Takes the keys the settings name, and keeps for each what became of it.
void TForm1::takeGlobalKeys() {
    if (!keyGrab_) {
        keyGrab_ = new GlobalKeyGrab(this);
        connect(keyGrab_, &GlobalKeyGrab::pressed, this, [this](int command) {
            if (command == globalkeys::kChooseCommand)
                chooseCategory();
            else
                captureInto(command);
        });
    }
    std::vector<std::string> texts;
    for (const auto& key : settingKeys().globalKeys)
        texts.push_back(readSetting(state_.settings, key));
    auto plans = globalkeys::plan(texts);
    auto given = keyGrab_->take(plans);
    keyNotes_.clear();
    for (std::size_t command = 0; command < plans.size(); ++command) {
        using globalkeys::Verdict;
        switch (plans[command].verdict) {
        case Verdict::Off:
            keyNotes_ << QString();
            break;
        case Verdict::NeedsModifier:
            keyNotes_ << tr("不能用：要带Ctrl、Alt或Meta键");
            break;
        case Verdict::UnknownKey:
            keyNotes_ << tr("不能用：不认识这个键");
            break;
        case Verdict::SameAsEarlier:
            keyNotes_ << tr("不能用：上面已经用了这个键");
            break;
        case Verdict::Usable:
            keyNotes_ << (given[command] || !keyGrab_->available()
                              ? QString()
                              : tr("已被桌面上的其他程序占用，请换一个键"));
            break;
        }
        // Said on the terminal too, for a desktop session's log.
        if (!keyNotes_.back().isEmpty())
            std::fprintf(stderr, "kestrum: %s: %s\n", texts[command].c_str(),
                         keyNotes_.back().toLocal8Bit().constData());
    }
}

bool TForm1::globalKeysAvailable() const {
    return keyGrab_ && keyGrab_->available();
}
