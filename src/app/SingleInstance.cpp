#include "SingleInstance.h"

#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// How long a later start may take to send its line; one that is silent
// that long asks for the editor without a token.
constexpr auto kLineDeadline = 2s;
// Connections read at once; more are closed unread, so that a flood of
// silent clients costs a bounded amount.
constexpr int kMostPending = 16;
} // namespace

// A later start's connection while its line comes in, on the window's
// thread without ever waiting for it.
class PendingStart : public QObject {
  public:
    PendingStart(kestrum::files::FileDescriptor peer, QObject* parent)
        : QObject(parent), connection(std::move(peer)),
          readable(connection.descriptor(), QSocketNotifier::Read, this) {
        deadline.setSingleShot(true);
        deadline.start(kLineDeadline);
    }
    kestrum::instance::StartConnection connection;
    QSocketNotifier readable;
    QTimer deadline{this};
};

SingleInstance::SingleInstance(std::string privateFolder) : folder_(std::move(privateFolder)) {}

SingleInstance::~SingleInstance() {
    stop();
}

bool SingleInstance::askRunningInstance(kestrum::instance::Request request) {
    // A start that is still on its way, or busy, gets five seconds to
    // answer. The token a Wayland launcher gave this start is the running
    // one's to use; launchers on GLib 2.74 (GNOME's, and GTK ones under
    // KDE) give it in the startup-notification variable only.
    const char* token = std::getenv("XDG_ACTIVATION_TOKEN");
    if (!token || !*token)
        token = std::getenv("DESKTOP_STARTUP_ID");
    request.activationToken = token ? token : "";
    if (!start_)
        start_ = kestrum::instance::start(folder_, 5s, request);
    return start_->askedRunning;
}

bool SingleInstance::listen() {
    askRunningInstance();
    if (!start_->listener.valid())
        return false;
    watchListener();
    // A socket file someone removed is made again well within a later
    // start's patience, so that start still reaches this run.
    socketWatch_ = new QTimer(this);
    connect(socketWatch_, &QTimer::timeout, this, [this] {
        if (kestrum::instance::restoreSocket(*start_, folder_))
            watchListener();
    });
    socketWatch_->start(2s);
    return true;
}

void SingleInstance::watchListener() {
    notifier_ = std::make_unique<QSocketNotifier>(start_->listener.get(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this,
            &SingleInstance::acceptWaitingStarts);
}

void SingleInstance::acceptWaitingStarts() {
    for (;;) {
        kestrum::files::FileDescriptor peer =
            kestrum::instance::acceptStart(start_->listener.get());
        if (!peer.valid())
            return;
        if (pending_ >= kMostPending)
            continue; // closed unread
        ++pending_;
        auto* pending = new PendingStart(std::move(peer), this);
        connect(&pending->readable, &QSocketNotifier::activated, pending, [this, pending] {
            if (auto request = pending->connection.readRequest())
                answer(pending, *request);
        });
        connect(&pending->deadline, &QTimer::timeout, pending,
                [this, pending] { answer(pending, kestrum::instance::Request{}); });
    }
}

void SingleInstance::answer(PendingStart* pending, const kestrum::instance::Request& request) {
    pending->readable.setEnabled(false);
    pending->deadline.stop();
    pending->connection.acknowledge();
    pending->deleteLater();
    --pending_;
    using Kind = kestrum::instance::Request::Kind;
    if (request.kind == Kind::Capture)
        emit captureAsked(request.category - 1);
    else if (request.kind == Kind::Choose)
        emit chooseAsked();
    else
        emit anotherStartAsked(QString::fromStdString(request.activationToken));
}

void SingleInstance::stop() {
    delete socketWatch_;
    socketWatch_ = nullptr;
    notifier_.reset();
    if (start_ && start_->listener.valid()) {
        start_->listener.close();
        ::unlink(kestrum::instance::socketPath(folder_).c_str());
    }
}
