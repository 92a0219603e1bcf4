#pragma once

#include <QObject>
#include <QString>

#include <sys/types.h>

class QSocketNotifier;

// One running copy per user and display: the first copy listens on a socket in the user's private
// runtime folder; a later start on the same display finds it, asks it to come to the front and ends.
// Neither side trusts a socket or a caller of another user.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstance(const QString& Title, QObject* Parent = nullptr);
    ~TSingleInstance() override;

    // Asks a running copy to come to the front. True when one of ours answered.
    bool ActivateRunning();
    // Starts listening so that later copies find this one. False (with errorString) when it cannot,
    // also when another copy started listening meanwhile.
    bool Listen();
    QString errorString() const { return FError; }

    // The socket's full path; empty when there is no private runtime folder.
    QString ServerName() const { return FName; }
    // The part of the name that tells displays (or login sessions) apart.
    static QString DisplayKey();

    // The user whose sockets and callers are trusted (the process's own; tests pose as someone else).
    void setTrustedUser(uid_t Uid) { FTrusted = Uid; }

Q_SIGNALS:
    // A later start asked this copy to restore itself or come to the front.
    void ActivationRequested();

private:
    bool SocketIsTrusted() const;
    void Accept();
    void Read(int Descriptor, QSocketNotifier* Notifier);

    QString FName;
    QString FError;
    uid_t FTrusted;
    // Plain local sockets: the network library would cost every start its loading.
    int FListener = -1;
};
