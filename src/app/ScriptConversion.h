#pragma once

#include "text/ChineseScript.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

template <typename T> class QFutureWatcher;

// A simplified/traditional conversion on a worker thread: OpenCC takes
// about a second for 5 MB, and the window keeps answering meanwhile, says
// how far the conversion got and can cancel it.
class ScriptConversion : public QObject {
  public:
    struct Result {
        QString text;
        std::optional<QString> failure; // why there is no text
    };
    using Progress = std::function<void(int percent)>;
    using Done = std::function<void(const Result& result)>;

    explicit ScriptConversion(QObject* parent) : QObject(parent) {}
    // Converts `text`; one still running is cancelled first. `progress` and
    // `done` are called on this object's thread; `done` never for a
    // conversion that was cancelled.
    void start(const QString& text, kestrum::script::Target target, Progress progress, Done done);
    void cancel();
    bool running() const { return watcher_ != nullptr; }

  private:
    QFutureWatcher<Result>* watcher_ = nullptr;
};
