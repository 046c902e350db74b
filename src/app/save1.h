#pragma once

#include "net/DialUp.h"
#include "net/HttpClient.h"
#include "window/DropTarget.h"
#include "window/DropWindowMove.h"
#include "window/GlobalKeys.h"

#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class Desktop;
class DropTargetAdapter;
class GlobalKeyGrab;
class PortalShortcuts;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class TForm2;
class TrayIconAdapter;

namespace kestrum {
struct ProgramState;
}

// The drop window: a small borderless picture above all windows that turns
// into the list of categories while text is dragged over it.
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    TForm1(kestrum::ProgramState& state, Desktop& desktop);
    ~TForm1() override;

    // Shows this window; the editor window is built once this one is on the
    // screen, or sooner when something needs it.
    void startUp();
    // The editor window, built and taken through its start-up show on first use.
    TForm2& editor();

    // What the editor window and the capture use.
    void setShowCaption(const QString& caption);
    void setDropList(const std::vector<std::string>& names);
    void showStatePicture();
    void returnToPicture();
    void setSavedHint(const QString& hint);
    QString currentHint() const;

    // Where the start-up request goes and how active connections are found;
    // without a query nothing is sent.
    void setConnectionStatusSource(std::unique_ptr<kestrum::DialUpQuery> dialUp, std::string url);

    void FormCreate();
    void FormShow();
    void mexitClick();
    void mshowClick();
    void mpasteClick();
    void PopupMenu1Popup();
    // save1_keys.cpp: captures by keyboard. `index` counts from 0; a
    // capture takes the selected text, else the clipboard's.
    void captureInto(int index);
    // Opens the categories at the pointer for a capture by keys.
    void chooseCategory();
    // Takes the global keys the settings name, giving back the ones held.
    void takeGlobalKeys();
    // For each global key, in command order: empty while it works, else
    // what keeps it from working.
    const QStringList& globalKeyNotes() const { return keyNotes_; }
    // What keeps the global keys from working everywhere on this desktop;
    // empty where nothing does, or while that is not known yet.
    QString globalKeysRemark() const;
    // The program's icon in every size it ships.
    static QIcon programIcon();
    // A skin by name: its folder from the skin file, else `fallbackFolder`.
    void applySkin(const std::string& name, const std::string& fallbackFolder);

    QLabel* Image1;
    QPixmap Image5; // auto-save off
    QPixmap Image6; // auto-save on
    // The drop list, built when it is first filled (dropList).
    QListWidget* ListBox1 = nullptr;
    QMenu* PopupMenu1;
    QMenu* chooseList_ = nullptr; // the drop list for the keyboard, built at its first use
    QAction *mpaste, *mshow, *mskin, *mexit;
    std::unique_ptr<TrayIconAdapter> TrayIcon1; // gone once the exit has run
    kestrum::TDropTextTarget DropTextTarget1;
    kestrum::THttpClient HttpClient1;

  signals:
    void exitFinished();
    void closedWithoutExit();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void DropTextTarget1Enter(kestrum::DropPoint point);
    void DropTextTarget1GetDropEffect(kestrum::DropPoint point);
    void DropTextTarget1Drop();
    void Image1MouseDown(Qt::MouseButton button, QPoint point, QPoint globalPoint);
    void Image1MouseMove(QPoint point, QPoint globalPoint, Qt::MouseButtons buttons);
    void showPictureHint(int x);
    void Image1MouseUp(Qt::MouseButton button);
    void moveWithPointer(QPoint globalPoint, bool leftHeld);
    bool startSystemMove();
    void storeDropPlace(kestrum::dropwindow::Place place);
    void switchAutoSave();
    void takePictureSize();
    void placeWindow(QRect place);
    void showConnectionStatus();
    bool settleUnsavedTexts(TForm2& editorWindow);
    bool storeEditorPlaceOrLetGo(const TForm2& editorWindow);
    void storeEditorPlace(const TForm2& editorWindow);
    void finishStart();
    void keepWindowPlaceTrue();
    QListWidget& dropList();
    void buildEditor();
    void buildMenu();
    void aimCapture(int index);
    void buildChooseList();

    // save1_tray.cpp
    void createTrayIcon();
    void TrayIcon1DblClick();

    // save1_skins.cpp
    void buildSkinMenu();
    void MyClick(QAction* item);

    kestrum::ProgramState& state_;
    Desktop& desktop_;
    std::unique_ptr<TForm2> editor_;
    DropTargetAdapter* adapter_; // a child of this window
    bool shown_ = false;
    bool exiting_ = false; // the exit sequence closes the window
    bool finishQueued_ = false;
    bool started_ = false; // finishStart ran
    bool entered_ = false; // the enter handler ran for this drag
    kestrum::dropwindow::WindowMove windowMove_;
    QTimer placeRest_; // runs out once the platform's move has put the window down
    QString windowHint_;
    QString savedHint_;
    std::unique_ptr<kestrum::DialUpQuery> dialUp_;
    std::string counterUrl_;
    QString connectionNote_; // for the editor's title
    // save1_keys.cpp
    enum class KeySource { None, Asking, Portal, Display };
    void chooseKeySource();
    void useDisplayKeys();
    void globalKeyPressed(int command);
    void noteGlobalKeys(const std::vector<bool>& given);
    QString usableKeyNote(std::size_t command, bool given) const;
    KeySource keySource_ = KeySource::None;
    GlobalKeyGrab* keyGrab_ = nullptr;  // a child of this window
    PortalShortcuts* portal_ = nullptr; // a child of this window
    std::vector<std::string> keyTexts_; // the settings' keys, in command order
    std::vector<kestrum::globalkeys::Plan> keyPlans_;
    QStringList desktopKeys_; // the keys the portal gave, in its words
    QStringList keyNotes_;
};
