/*
 * Runs a script conversion off the window's thread: start cancels any earlier run, makes a
 * QFutureWatcher owned by this object and hands it a QtConcurrent task. The worker reports
 * progress through the converter's piece callback, which also polls for cancellation, and adds one
 * Result holding either the text or the exception's message. The watcher's signals then call
 * progress and done on this object's thread.
 */
#include "ScriptConversion.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent>
#include <exception>
#include <string>

namespace {

void convertOnWorker(QPromise<ScriptConversion::Result>& promise, const std::string& utf8,
                     kestrum::script::Target target) {
    promise.setProgressRange(0, 100);
    try {
        auto converted = kestrum::script::convertByPieces(utf8, target, [&](std::size_t done) {
            // Percent of the UTF-8 bytes done: 2,500,000 of 5,000,000 gives 50; returning false
            // stops the converter after this piece.
            promise.setProgressValue(static_cast<int>(done * 100 / utf8.size()));
            return !promise.isCanceled();
        });
        if (converted)
            promise.addResult(ScriptConversion::Result{QString::fromStdString(*converted), {}});
    } catch (const std::exception& error) {
        promise.addResult(ScriptConversion::Result{{}, QString::fromStdString(error.what())});
    }
}

} // namespace

void ScriptConversion::start(const QString& text, kestrum::script::Target target, Progress progress,
                             Done done) {
    cancel();
    auto* watcher = new QFutureWatcher<Result>(this);
    watcher_ = watcher;
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this,
            [progress = std::move(progress)](int percent) { progress(percent); });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done = std::move(done)] {
        watcher->deleteLater();
        watcher_ = nullptr;
        // A run whose converter gave no text adds no result, so done is not called for it.
        if (watcher->future().resultCount() > 0)
            done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(convertOnWorker, text.toStdString(), target));
}

// The worker stops after the piece it is on; nothing of it comes back.
void ScriptConversion::cancel() {
    if (!watcher_)
        return;
    watcher_->disconnect(this);
    watcher_->cancel();
    watcher_->deleteLater();
    watcher_ = nullptr;
}
