#pragma once

#include "window/GlobalKeys.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

// Keys taken from the whole X11 desktop: a passive grab on the root window
// for each, so the key reaches this program whichever window has the focus.
// Where the program runs on no X11 display there is none to take.
class GlobalKeyGrab : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
  public:
    explicit GlobalKeyGrab(QObject* parent = nullptr);
    ~GlobalKeyGrab() override;

    bool available() const { return connection_ != nullptr; }
    // Gives back every key taken before, then takes each usable plan's key.
    // True for a command whose key the desktop gave; false where another
    // program holds it already, or the command has none to take.
    std::vector<bool> take(const std::vector<kestrum::globalkeys::Plan>& plans);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  signals:
    // Sent once the event that brought the key has been handled.
    void pressed(int command);

  private:
    struct Taken {
        int command;
        std::uint8_t keyCode;
        std::uint16_t modifiers;
    };
    void giveBack();
    // The key codes that make `symbol`, from the server's keyboard map.
    std::vector<std::uint8_t> keyCodes(std::uint32_t symbol) const;
    bool grab(std::uint8_t keyCode, std::uint16_t modifiers);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::vector<Taken> taken_;
};
