#pragma once

#include "window/GlobalKeys.h"

#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// Keys given by the desktop itself through its portal's global shortcuts
// (org.freedesktop.portal.GlobalShortcuts), where a Wayland desktop lets no
// program take keys of its own. The desktop has the last word: it may ask
// the user first, give other keys than the ones asked for, or none.
class PortalShortcuts : public QObject {
    Q_OBJECT
  public:
    explicit PortalShortcuts(QObject* parent = nullptr);

    // Asks whether the running portal offers global shortcuts; the answer
    // comes in `answered`, and nothing waits for it.
    void ask();
    bool offered() const { return offered_; }
    // Asks the desktop for each usable plan's key, in place of any asked
    // before; what it gave comes in `bound`.
    void take(const std::vector<kestrum::globalkeys::Plan>& plans);

  signals:
    void answered(bool offered);
    // Per command, the key the desktop gave it, in the desktop's words;
    // empty where it gave none.
    void bound(const QStringList& keys);
    // Sent once the signal that brought the key has been handled.
    void pressed(int command);

  private slots:
    void responded(uint response, const QVariantMap& results);
    void activated(const QDBusMessage& signal);

  private:
    enum class Step { None, Create, Bind };
    // Calls `method` with `arguments`, the last of them the options, to
    // which the request's token is added; its answer comes to `responded`.
    void request(Step step, const QString& method, QVariantList arguments);
    void createSession();
    void bindShortcuts();
    void report(const QList<QPair<QString, QVariantMap>>& given);

    bool offered_ = false;
    Step step_ = Step::None;
    bool again_ = false; // keys changed while a request was out
    QString requestPath_;
    QString session_;
    QVariant wanted_; // the shortcuts asked for, as the portal reads them
    QStringList wantedIds_;
    int requests_ = 0;
};
