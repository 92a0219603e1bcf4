#include "SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const char* const ActivateRequest = "activate\n";

} // namespace

TSingleInstance::TSingleInstance(const QString& Title, QObject* Parent) : QObject(Parent)
{
    QString name = Title;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    FName = name + QLatin1Char('-') + QString::number(::geteuid());
}

bool TSingleInstance::ActivateRunning()
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen()
{
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FName)) {
        // A copy that ended without cleaning up leaves its socket behind.
        QLocalServer::removeServer(FName);
        if (!FServer->listen(FName))
            return false;
    }
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = FServer->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith("activate"))
                    Q_EMIT ActivationRequested();
            });
        }
    });
    return true;
}
