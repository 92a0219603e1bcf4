#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running copy per user: the first copy listens under a per-user name; a later start finds it,
// asks it to come to the front and ends.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstance(const QString& Title, QObject* Parent = nullptr);

    // Asks a running copy to come to the front. True when one answered.
    bool ActivateRunning();
    // Starts listening so that later copies find this one.
    bool Listen();

    QString ServerName() const { return FName; }

Q_SIGNALS:
    // A later start asked this copy to restore itself or come to the front.
    void ActivationRequested();

private:
    QString FName;
    QLocalServer* FServer = nullptr;
};
