// Captures by keyboard: a global key or "kestrum --capture N" stores the
// selected text (else the clipboard's) in a category exactly as a drop onto
// it would; the choice key opens the categories at the pointer.
#include "save1.h"

#include "AppTexts.h"
#include "CaptureView.h"
#include "CategoryItems.h"
#include "Desktop.h"
#include "GlobalKeyGrab.h"
#include "PortalShortcuts.h"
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
#include <limits>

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
        if (!text || text->isEmpty()) {
            // Whole: the capture measures, and may refuse, the text it stores.
            auto offered = desktop_.clipboardText(std::numeric_limits<std::size_t>::max());
            text = offered ? offered->text : std::nullopt;
        }
        aimCapture(index);
        CaptureView view(*this, editor(), desktop_);
        captureDrop(state_, text ? fromQt(*text) : std::string(), false, view);
    });
}

// The drop list as a menu at the pointer: arrows, the digits of the first
// nine entries, Enter and Esc, as a drop chooses with the pointer.
void TForm1::chooseCategory() {
    auto names = editor().categoryNames();
    if (!chooseList_)
        buildChooseList();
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

namespace {

// In a Wayland session the desktop gives keys through its portal: X11 keys
// taken through XWayland come only while an X11 window has the focus.
bool inWaylandSession() {
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
}

} // namespace

// Takes the keys the settings name, and keeps for each what became of it.
void TForm1::takeGlobalKeys() {
    if (keySource_ == KeySource::None)
        chooseKeySource();
    keyTexts_.clear();
    for (const auto& key : settingKeys().globalKeys)
        keyTexts_.push_back(readSetting(state_.settings, key));
    keyPlans_ = globalkeys::plan(keyTexts_);
    desktopKeys_.clear(); // until the portal says what it gave
    std::vector<bool> given(keyPlans_.size(), false);
    if (keySource_ == KeySource::Portal)
        portal_->take(keyPlans_);
    else if (keySource_ == KeySource::Display)
        given = keyGrab_->take(keyPlans_);
    noteGlobalKeys(given);
}

// The desktop's portal in a Wayland session whose portal offers global
// shortcuts, else the X11 display where there is one. The portal's answer
// comes later, and the keys are taken once it is in.
void TForm1::chooseKeySource() {
    if (!inWaylandSession()) {
        useDisplayKeys();
        return;
    }
    keySource_ = KeySource::Asking;
    portal_ = new PortalShortcuts(this);
    connect(portal_, &PortalShortcuts::pressed, this, &TForm1::globalKeyPressed);
    connect(portal_, &PortalShortcuts::answered, this, [this](bool offered) {
        if (offered)
            keySource_ = KeySource::Portal;
        else
            useDisplayKeys();
        guarded(desktop_, [this] { takeGlobalKeys(); });
    });
    connect(portal_, &PortalShortcuts::bound, this, [this](const QStringList& keys) {
        desktopKeys_ = keys;
        noteGlobalKeys(std::vector<bool>(keyPlans_.size(), false));
    });
    portal_->ask();
}

void TForm1::useDisplayKeys() {
    keySource_ = KeySource::Display;
    keyGrab_ = new GlobalKeyGrab(this);
    connect(keyGrab_, &GlobalKeyGrab::pressed, this, &TForm1::globalKeyPressed);
}

void TForm1::globalKeyPressed(int command) {
    if (command == globalkeys::kChooseCommand)
        chooseCategory();
    else
        captureInto(command);
}

// For each command, why its key does not work where it does not; `given`
// says which keys the X11 display gave.
void TForm1::noteGlobalKeys(const std::vector<bool>& given) {
    keyNotes_.clear();
    for (std::size_t command = 0; command < keyPlans_.size(); ++command) {
        using globalkeys::Verdict;
        switch (keyPlans_[command].verdict) {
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
            keyNotes_ << usableKeyNote(command, given[command]);
            break;
        }
        // Said on the terminal too, for a desktop session's log.
        if (!keyNotes_.back().isEmpty())
            std::fprintf(stderr, "kestrum: %s: %s\n", keyTexts_[command].c_str(),
                         keyNotes_.back().toLocal8Bit().constData());
    }
    if (editor_)
        editor_->globalKeysChanged();
}

QString TForm1::usableKeyNote(std::size_t command, bool given) const {
    switch (keySource_) {
    case KeySource::Display:
        return given || !keyGrab_->available() ? QString()
                                               : tr("已被桌面上的其他程序占用，请换一个键");
    case KeySource::Portal: {
        if (desktopKeys_.isEmpty())
            return QString(); // not answered yet
        QString key = desktopKeys_.value(static_cast<int>(command));
        if (key.isEmpty())
            return tr("桌面没有给这个键，可以在桌面的快捷键设置里指定");
        QString asked =
            QKeySequence::fromString(toQt(keyTexts_[command]), QKeySequence::PortableText)
                .toString(QKeySequence::NativeText);
        return key == asked ? QString() : tr("桌面给的是%1").arg(key);
    }
    default:
        return QString();
    }
}

// Said once on the settings page: where the keys cannot work everywhere.
QString TForm1::globalKeysRemark() const {
    if (keySource_ != KeySource::Display)
        return QString();
    if (!keyGrab_->available())
        return tr("这个桌面不让程序自己占用全局快捷键。可以在桌面的快捷键设置里让它运行"
                  "“kestrum --capture 2”（存到第2个类别）或“kestrum --choose”。");
    if (inWaylandSession())
        return tr("这个桌面的门户不提供全局快捷键：这些键只在X11程序的窗口有焦点时有用。"
                  "可以在桌面的快捷键设置里让它运行“kestrum --capture 2”（存到第2个类别）"
                  "或“kestrum --choose”。");
    return QString();
}
