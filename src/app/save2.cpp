#include "save2.h"

#include "AppTexts.h"
#include "BuildSettings.h"
#include "Desktop.h"
#include "HintDisplay.h"
#include "PageTabs.h"
#include "ProgramFont.h"
#include "ProgramText.h"
#include "TextSpinBox.h"
#include "save1.h"
#include "store/Autostart.h"
#include "store/CategoryTable.h"
#include "store/FileStore.h"
#include "store/ProgramState.h"
#include "store/SettingKeys.h"
#include "text/Gb18030.h"
#include "text/Search.h"
#include "window/ScreenPlace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>

using namespace kestrum;

namespace {

// What the status bar keeps for the hint panel beside a long message.
constexpr int kHintRoom = 220;
constexpr int kRoomyEditorLines = 12;
constexpr int kRoomyViewerLines = 10;

// A setting the user has given, else the roomy value for a first start.
int storedOr(const IniFile& settings, const IntegerSetting& setting, int roomy) {
    if (settings.readString(setting.section, setting.key, "").empty())
        return roomy;
    return readSetting(settings, setting);
}

} // namespace

TForm2::TForm2(ProgramState& state, TForm1& dropWindow, Desktop& desktop)
    : state_(state), dropWindow_(dropWindow), desktop_(desktop) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(apptexts::editorCaption());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(programFont(12));
    buildLayout();
    buildMenus();
    buildKeyboardNavigation();
    hints_ = new HintDisplay(messagePanel, hintPanel, this);
    connectHandlers();
}

TForm2::~TForm2() {
    search_.reset();            // its workers end before the window they report to
    state_.workingFiles.wait(); // and so does the writer's news
    state_.workingFiles.setOutcome({});
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (editorEvent(watched, event) || globalKeyEvent(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm2::connectHandlers() {
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!pageChangeByProgram_)
            PageControl1Change(page);
    });
    connect(sound1, &QCheckBox::toggled, this,
            [this](bool on) { guarded(desktop_, [&] { sound1Click(on); }); });
    connect(savetf1, &QCheckBox::toggled, this,
            [this](bool on) { guarded(desktop_, [&] { savetf1Click(on); }); });
    connect(utf81, &QCheckBox::clicked, this, [this](bool on) {
        guarded(desktop_, [&] { writeSetting(state_.settings, settingKeys().saveUtf8, on); });
    });
    connect(login1, &QCheckBox::clicked, this, [this](bool on) {
        guarded(desktop_, [&] {
            autostart::set(state_.folders.autostart,
                           fromQt(QCoreApplication::applicationFilePath()), on);
        });
        showAutostartState(); // a refused write leaves the box as the folder is
    });
    connect(Splitter1, &QSplitter::splitterMoved, this,
            [this] { storeSplitter(SplitterId::LeftPanel); });
    connect(Splitter2, &QSplitter::splitterMoved, this,
            [this] { storeSplitter(SplitterId::Viewer); });
    connect(Splitter4, &QSplitter::splitterMoved, this,
            [this] { storeSplitter(SplitterId::CategoryList); });
    connectCategoryHandlers();
    connectFileHandlers();
    connectEditingHandlers();
    connectWorkingFileWriter();
    connectSkinHandlers();
    connectGlobalKeyHandlers();
    connectSearchHandlers();
    connect(mhelp, &QAction::triggered, this, [this] { openHelpFile(); });
    connect(mabout, &QAction::triggered, this, [this] { openHelpFile(); });
    connect(memail, &QAction::triggered, this, [this] {
        openOrTell(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(buildsettings::authorEmail) +
                        tr("?subject=Kestrum用户的来信")));
    });
    // An address the build leaves unset is no entry at all, rather than a
    // placeholder that leads nowhere.
    memail->setVisible(*buildsettings::authorEmail != '\0');
    QAction* homes[] = {mhome1, mhome2, mhome3};
    for (int i = 0; i < 3; ++i)
        homes[i]->setVisible(*buildsettings::homePages[i] != '\0');
    for (int i = 0; i < 3; ++i)
        connect(homes[i], &QAction::triggered, this,
                [this, i] { openOrTell(QUrl(QString::fromUtf8(buildsettings::homePages[i]))); });
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::hovered, this, [this](QAction* action) {
            QVariant hint = action->property("kestrumHint");
            if (hint.isValid())
                hints_->show(hint.toString());
        });
}

void TForm2::setMessage(const QString& text, bool resize) {
    messagePanel->setText(text);
    messagePanel->setToolTip(text); // whole, where the panel is too narrow for it
    fitMessagePanel(resize);
}

// As wide as its text, in the interface's font and script, as far as the
// status bar leaves the hint panel room to be read: kHintRoom, but no less
// than a quarter of the bar and no more than half, beside the bar's own
// margins. A message that keeps the panel's width (`shrink` false) still
// widens it: a message is shown whole wherever there is room for it.
void TForm2::fitMessagePanel(bool shrink) {
    constexpr int kBarMargins = 16;
    constexpr int kTextMargin = 4;
    int bar = statusBar()->width();
    int most = bar - std::clamp(kHintRoom, bar / 4, bar / 2) - kBarMargins;
    int text = messagePanel->fontMetrics().horizontalAdvance(messagePanel->text());
    int wanted = text > 0 ? text + kTextMargin : 0;
    if (!shrink)
        wanted = std::max(wanted, messagePanel->width());
    messagePanel->setFixedWidth(std::min(wanted, most));
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitMessagePanel(true);
}

void TForm2::showWorkingFile(const std::string& category, const std::string& programText) {
    editorCategory_ = category;
    fillingEditor_ = true;
    RichEdit2->setPlainText(toQtLines(programText));
    fillingEditor_ = false;
    // What the editor shows now is what its working file holds.
    sync_.loaded(true, !holdsMoreThanBlanks(RichEdit2->toPlainText()));
    applyCommandStates();
}

void TForm2::setAutoSaveBox(bool checked) {
    savetf1->setChecked(checked);
}
void TForm2::setSoundBox(bool checked) {
    sound1->setChecked(checked);
}

void TForm2::setPasteEnabled(bool enabled) {
    mpaste2->setEnabled(enabled);
    mpaste21->setEnabled(enabled);
}

void TForm2::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        guarded(desktop_, [this] {
            FormShow();
            tellPendingNotice();
        });
}

void TForm2::tellPendingNotice() {
    // The start-up show runs off the screen, where no one would read it.
    if (state_.pendingNotice.empty() || testAttribute(Qt::WA_DontShowOnScreen))
        return;
    setMessage(toQt(state_.pendingNotice), true);
    state_.pendingNotice.clear();
}

// Closing by the title bar or the drop window's command keeps the place
// the user gave the window, as the exit does.
void TForm2::closeEvent(QCloseEvent* event) {
    if (isVisible())
        guarded(desktop_, [this] { storePlace(); });
    state_.editorClosed = true;
    dropWindow_.setShowCaption(apptexts::openEditor());
    event->accept();
}

void TForm2::FormShow() {
    restorePlace();
    setWindowState(Qt::WindowNoState);
    showTimeFill();
    state_.editorClosed = false;
    dropWindow_.setShowCaption(apptexts::closeEditor());
    {
        QSignalBlocker asStored(SpinEdit1); // showing the stored text is no change to store
        SpinEdit1->setText(toQt(readSetting(state_.settings, settingKeys().charsPerLine)));
    }
    restoreSplitters();
    showAutostartState();
    utf81->setChecked(readSetting(state_.settings, settingKeys().saveUtf8));
}

// The stored place, kept inside the screen's available room; a window
// never placed before opens roomy rather than at the old 700 x 500.
void TForm2::restorePlace() {
    const auto& keys = settingKeys();
    QSize roomy = roomySize();
    // The stored values are the client area's (see storePlace).
    window::Rect stored{readSetting(state_.settings, keys.editorLeft),
                        readSetting(state_.settings, keys.editorTop),
                        storedOr(state_.settings, keys.editorWidth, roomy.width()),
                        storedOr(state_.settings, keys.editorHeight, roomy.height())};
    QScreen* screen = QGuiApplication::screenAt(QPoint(stored.left, stored.top));
    QRect room = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    window::Rect place =
        window::keptInside(stored, {room.left(), room.top(), room.width(), room.height()});
    setGeometry(place.left, place.top, place.width, place.height);
}

// The panes' minimums (keepPanesUsable) hold against any stored position.
void TForm2::restoreSplitters() {
    const auto& keys = settingKeys();
    Splitter1->setSizes({storedOr(state_.settings, keys.leftPanelWidth, roomyLeftWidth()), 10000});
    Splitter2->setSizes({10000, storedOr(state_.settings, keys.viewerHeight,
                                         heightForLines(RichEdit4, kRoomyViewerLines))});
    Splitter4->setSizes({readSetting(state_.settings, keys.categoryListHeight), 10000});
}

QSize TForm2::roomySize() const {
    int right = std::max(Panel1->minimumWidth(), ToolBar1->sizeHint().width());
    int editorColumn = ToolBar1->height() + heightForLines(RichEdit2, kRoomyEditorLines) +
                       Splitter2->handleWidth() + heightForLines(RichEdit4, kRoomyViewerLines);
    int height = menuBar()->sizeHint().height() + std::max(editorColumn, roomyLeftHeight()) +
                 statusBar()->height();
    return {roomyLeftWidth() + Splitter1->handleWidth() + right, height};
}

// The category list at its stored height above the tallest page at full
// length: the settings page with a row for every global key, unscrolled.
int TForm2::roomyLeftHeight() const {
    auto* settings = static_cast<QScrollArea*>(PageControl1->widget(SettingsPage))->widget();
    int allKeys = heightForRows(ListBox5, static_cast<int>(settingKeys().globalKeys.size()));
    int page = settings->minimumSizeHint().height() - ListBox5->minimumHeight() + allKeys;
    int frame = 2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return readSetting(state_.settings, settingKeys().categoryListHeight) +
           Splitter4->handleWidth() + pageTabs_->heightForWidth(roomyLeftWidth()) + page + frame;
}

int TForm2::roomyLeftWidth() const {
    int fileName = FileListBox1->fontMetrics().horizontalAdvance(QString(40, u'n')) +
                   2 * FileListBox1->frameWidth() +
                   FileListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int captions = findChild<PageTabs*>()->sizeHint().width();
    return std::max({Panel2->minimumWidth(), captions, fileName});
}

// The client area, as restorePlace takes it: exact whatever the window
// manager's frame and whenever it becomes known.
void TForm2::storePlace() const {
    const auto& keys = settingKeys();
    QRect place = geometry();
    for (auto [key, value] : {std::pair{&keys.editorWidth, place.width()},
                              {&keys.editorHeight, place.height()},
                              {&keys.editorTop, place.y()},
                              {&keys.editorLeft, place.x()}})
        if (state_.settings.readString(key->section, key->key, "") != std::to_string(value))
            writeSetting(state_.settings, *key, value);
}

void TForm2::selectPage(Page page) {
    pageChangeByProgram_ = true;
    PageControl1->setCurrentIndex(page);
    pageChangeByProgram_ = false;
}

// Each page says what it is for; one that has nothing to say leaves the
// panel empty rather than with another page's note.
void TForm2::PageControl1Change(int page) {
    if (page == MergePage)
        setMessage(tr("警告：如果文本合并过多，请耐心等待！"), false);
    else if (page == FilePage)
        setMessage(tr("单击看文件内容。"), false);
    else if (page == CategoryPage)
        setMessage(tr("新建或更改后请按“确认”！"), false);
    else
        setMessage(QString(), false);
    setMessage(messagePanel->text(), true);
    if (page == SettingsPage) {
        guarded(desktop_, [this] { fillSkinList(); });
        showAutostartState();
        showGlobalKeys();
    }
}

void TForm2::showAutostartState() {
    login1->setChecked(autostart::enabled(state_.folders.autostart));
}

void TForm2::sound1Click(bool checked) {
    writeSetting(state_.settings, settingKeys().sound, checked);
}

void TForm2::savetf1Click(bool checked) {
    state_.autoSave = checked;
    dropWindow_.showStatePicture();
    writeSetting(state_.settings, settingKeys().autoSave, checked);
}

void TForm2::storeSplitter(SplitterId which) {
    guarded(desktop_, [&] {
        const auto& keys = settingKeys();
        if (which == SplitterId::LeftPanel)
            writeSetting(state_.settings, keys.leftPanelWidth, Panel2->width());
        else if (which == SplitterId::Viewer)
            writeSetting(state_.settings, keys.viewerHeight, RichEdit4->height());
        else
            writeSetting(state_.settings, keys.categoryListHeight, ListBox1->height());
    });
}

void TForm2::openHelpFile() {
    std::string document = helpDocument(state_.folders, state_.language);
    if (document.empty()) {
        desktop_.showWarning(apptexts::applicationTitle(),
                             tr("找不到帮助文件：程序文件夹里没有 tuckpad.chm，"
                                "使用手册 %1 也不在。")
                                 .arg(toQt(shippedManual(state_.folders, state_.language))));
        return;
    }
    openOrTell(QUrl::fromLocalFile(QString::fromStdString(gb18030::toUtf8(document))));
}

// A file is named by its path, as the user knows it. The desktop may have
// no opener at all, or one with no program for this kind of file.
void TForm2::openOrTell(const QUrl& address) {
    if (!desktop_.openUrl(address))
        desktop_.showWarning(
            apptexts::applicationTitle(),
            tr("没有程序可以打开 %1。\n请在桌面的设置里为这类文件选一个程序，"
               "或者安装桌面的打开程序（xdg-utils 的 xdg-open）后再试。")
                .arg(address.isLocalFile() ? address.toLocalFile() : address.toDisplayString()));
}
