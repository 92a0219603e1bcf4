#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const ActivateRequest = "activate\n";

// The user of the process at the other end of a connected local socket; -1 when unknown.
qint64 PeerUser(qintptr Descriptor)
{
    struct ucred cred{};
    socklen_t len = sizeof(cred);
    if (Descriptor < 0 || ::getsockopt(int(Descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return -1;
    return qint64(cred.uid);
}

// The user's runtime folder when it is really private: a folder of the user's own, closed to others.
QString PrivateRuntimeFolder(uid_t Uid)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    struct stat st{};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != Uid
        || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QString();
    return folder;
}

} // namespace

QString TSingleInstance::DisplayKey()
{
    // X display or Wayland socket name, else the login session: a copy on another display is another
    // desktop and runs on its own.
    QString key = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (key.isEmpty()) {
        key = qEnvironmentVariable("DISPLAY");
        // ":0" and ":0.0" are the same display.
        const int colon = key.lastIndexOf(QLatin1Char(':'));
        const int dot = key.indexOf(QLatin1Char('.'), colon + 1);
        if (colon >= 0 && dot > colon)
            key.truncate(dot);
    }
    if (key.isEmpty())
        key = qEnvironmentVariable("XDG_SESSION_ID");
    if (key.isEmpty())
        key = QString::fromLatin1("ohne-Anzeige");
    QString safe;
    for (QChar c : key)
        safe += (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-')) ? c : QLatin1Char('_');
    return safe;
}

TSingleInstance::TSingleInstance(const QString& Title, QObject* Parent) : QObject(Parent), FTrusted(::geteuid())
{
    const QString folder = PrivateRuntimeFolder(FTrusted);
    if (folder.isEmpty())
        return;
    QString name = Title;
    name.replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
    QString key = DisplayKey();
    FName = folder + QLatin1Char('/') + name + QLatin1Char('-') + key;
    // A socket's path has room for 107 bytes; a long display name (a Wayland socket path) is hashed.
    if (QFile::encodeName(FName).size() > 100) {
        key = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
        FName = folder + QLatin1Char('/') + name + QLatin1Char('-') + key;
    }
}

bool TSingleInstance::SocketIsTrusted() const
{
    struct stat st{};
    return ::lstat(QFile::encodeName(FName).constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == FTrusted;
}

bool TSingleInstance::ActivateRunning()
{
    if (FName.isEmpty() || !SocketIsTrusted())
        return false;
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(1000))
        return false;
    // Whoever answers must be ourselves: another user's process gets no request and holds no start back.
    if (PeerUser(socket.socketDescriptor()) != qint64(FTrusted)) {
        socket.abort();
        return false;
    }
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen()
{
    if (FName.isEmpty()) {
        FError = QString::fromUtf8("Kein privater Laufzeitordner (XDG_RUNTIME_DIR) für die Einzelstart-Prüfung");
        return false;
    }
    if (!FServer)
        FServer = new QLocalServer(this);
    // No socket options: with them Qt binds elsewhere and renames over the name, silently taking it
    // from a copy that listens there. The private folder already keeps everyone else out.
    FServer->setSocketOptions(QLocalServer::NoOptions);
    if (!FServer->listen(FName)) {
        // Someone answering there is a copy that started after our own check.
        QLocalSocket probe;
        probe.connectToServer(FName);
        if (probe.waitForConnected(500)) {
            probe.abort();
            FError = QString::fromUtf8("Eine andere Kopie hat gerade zu lauschen begonnen");
            return false;
        }
        // A copy that ended without cleaning up leaves its socket (or something else) behind.
        QLocalServer::removeServer(FName);
        if (!FServer->listen(FName)) {
            FError = FName + QString::fromLatin1(": ") + FServer->errorString();
            return false;
        }
    }
    FError.clear();
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = FServer->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (PeerUser(s->socketDescriptor()) != qint64(FTrusted)) {
                s->abort();
                continue;
            }
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith("activate"))
                    Q_EMIT ActivationRequested();
            });
        }
    });
    return true;
}
