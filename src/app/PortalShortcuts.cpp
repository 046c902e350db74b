#include "PortalShortcuts.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QMetaObject>
#include <QPair>
#include <algorithm>
#include <utility>

using namespace kestrum;

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The same at every run: a portal that files the keys under the session's
// name where it cannot tell which program asks (KDE's up to Plasma 5.27)
// then finds the keys the user gave it last time.
const QString kSessionToken = QStringLiteral("kestrum");

// An id and its properties, the portal's a(sa{sv}).
using Shortcut = QPair<QString, QVariantMap>;
using Shortcuts = QList<Shortcut>;

Shortcuts shortcutsIn(const QVariantMap& results) {
    QVariant shortcuts = results.value(QStringLiteral("shortcuts"));
    return shortcuts.isValid() ? qdbus_cast<Shortcuts>(shortcuts) : Shortcuts{};
}

QString shortcutId(int command) {
    return command == globalkeys::kChooseCommand ? QStringLiteral("choose")
                                                 : QStringLiteral("category%1").arg(command + 1);
}

} // namespace

PortalShortcuts::PortalShortcuts(QObject* parent) : QObject(parent) {
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<Shortcuts>();
}

void PortalShortcuts::ask() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QMetaObject::invokeMethod(
            this, [this] { emit answered(false); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        offered_ = !w->isError();
        if (offered_)
            QDBusConnection::sessionBus().connect(kService, kPath, kInterface,
                                                  QStringLiteral("Activated"), this,
                                                  SLOT(activated(QDBusMessage)));
        emit answered(offered_);
    });
}

void PortalShortcuts::take(const std::vector<globalkeys::Plan>& plans) {
    Shortcuts wanted;
    wantedIds_.clear();
    for (std::size_t command = 0; command < plans.size(); ++command) {
        if (plans[command].verdict != globalkeys::Verdict::Usable)
            continue;
        int index = static_cast<int>(command);
        QString description = index == globalkeys::kChooseCommand
                                  ? tr("选择类别")
                                  : tr("把选中的文字存到第%1个类别").arg(index + 1);
        wanted.append(
            {shortcutId(index),
             {{QStringLiteral("description"), description},
              {QStringLiteral("preferred_trigger"),
               QString::fromStdString(globalkeys::portalTrigger(plans[command].chord))}}});
        wantedIds_ << shortcutId(index);
    }
    wanted_ = QVariant::fromValue(wanted);
    if (!offered_)
        return;
    if (step_ != Step::None) {
        again_ = true;
        return;
    }
    if (session_.isEmpty())
        createSession();
    else
        bindShortcuts();
}

// The shortcuts go with the session too: KDE's portal up to Plasma 5.27
// takes them only there, with the keys asked for and without a question,
// and answers a later BindShortcuts by opening its settings.
void PortalShortcuts::createSession() {
    request(Step::Create, QStringLiteral("CreateSession"),
            {QVariantMap{{QStringLiteral("session_handle_token"), kSessionToken},
                         {QStringLiteral("shortcuts"), wanted_}}});
}

void PortalShortcuts::bindShortcuts() {
    request(Step::Bind, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(session_)), wanted_, QString(), QVariantMap{}});
}

void PortalShortcuts::request(Step step, const QString& method, QVariantList arguments) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QString token = QStringLiteral("kestrum%1").arg(++requests_);
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments << options;
    // The answer comes on a request object named after this connection and
    // the token; listening before the call, no answer can come unheard.
    QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    requestPath_ = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(kService, requestPath_, kRequestInterface, QStringLiteral("Response"), this,
                SLOT(responded(uint, QVariantMap)));
    step_ = step;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError())
            responded(2, {}); // refused outright: as a request that failed
    });
}

void PortalShortcuts::responded(uint response, const QVariantMap& results) {
    QDBusConnection::sessionBus().disconnect(kService, requestPath_, kRequestInterface,
                                             QStringLiteral("Response"), this,
                                             SLOT(responded(uint, QVariantMap)));
    Step step = std::exchange(step_, Step::None);
    if (step == Step::None)
        return;
    bool granted = response == 0;
    if (step == Step::Create && granted) {
        session_ = results.value(QStringLiteral("session_handle")).toString();
        // Keys the session did not bind (or that changed meanwhile) are
        // asked for the standard way.
        Shortcuts given = shortcutsIn(results);
        bool all = std::all_of(wantedIds_.begin(), wantedIds_.end(), [&](const QString& id) {
            return std::any_of(given.begin(), given.end(),
                               [&](const Shortcut& shortcut) { return shortcut.first == id; });
        });
        if (std::exchange(again_, false) || !all) {
            bindShortcuts();
            return;
        }
    }
    report(granted ? shortcutsIn(results) : Shortcuts{});
    if (std::exchange(again_, false) && !session_.isEmpty())
        bindShortcuts();
}

void PortalShortcuts::report(const Shortcuts& given) {
    QStringList keys;
    for (int command = 0; command < globalkeys::kCommands; ++command) {
        auto found = std::find_if(given.begin(), given.end(), [&](const Shortcut& shortcut) {
            return shortcut.first == shortcutId(command);
        });
        keys << (found == given.end()
                     ? QString()
                     : found->second.value(QStringLiteral("trigger_description")).toString());
    }
    emit bound(keys);
}

// The signal's session, shortcut id, time and options.
void PortalShortcuts::activated(const QDBusMessage& signal) {
    QVariantList arguments = signal.arguments();
    if (arguments.size() < 2)
        return;
    QString session = arguments[0].value<QDBusObjectPath>().path();
    QString id = arguments[1].toString();
    if (session != session_)
        return;
    for (int command = 0; command < globalkeys::kCommands; ++command)
        if (id == shortcutId(command)) {
            // The capture reads the selection, which waits on other
            // programs: never inside the signal's own handling.
            QMetaObject::invokeMethod(
                this, [this, command] { emit pressed(command); }, Qt::QueuedConnection);
            return;
        }
}
