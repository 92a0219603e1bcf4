#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

bool SocketAddress(const QString& Name, sockaddr_un& Address)
{
    const QByteArray path = QFile::encodeName(Name);
    std::memset(&Address, 0, sizeof(Address));
    Address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(Address.sun_path))
        return false;
    std::memcpy(Address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A connection to the socket of that name, or -1 when nobody answers within the time.
int Connect(const QString& Name, int Milliseconds)
{
    sockaddr_un address;
    if (!SocketAddress(Name, address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    if (errno == EINPROGRESS || errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof(error);
        if (::poll(&p, 1, Milliseconds) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0)
            return fd;
    }
    ::close(fd);
    return -1;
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

TSingleInstance::~TSingleInstance()
{
    // The listening socket and the callers still connected.
    for (QSocketNotifier* n : findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly))
        ::close(int(n->socket()));
    // The name goes with the copy that listened on it.
    if (FListener >= 0)
        ::unlink(QFile::encodeName(FName).constData());
}

bool TSingleInstance::ActivateRunning()
{
    if (FName.isEmpty() || !SocketIsTrusted())
        return false;
    const int fd = Connect(FName, 1000);
    if (fd < 0)
        return false;
    // Whoever answers must be ourselves: another user's process gets no request and holds no start back.
    bool sent = false;
    if (PeerUser(fd) == qint64(FTrusted)) {
        const size_t size = std::strlen(ActivateRequest);
        pollfd p{fd, POLLOUT, 0};
        sent = ::poll(&p, 1, 1000) == 1 && ::send(fd, ActivateRequest, size, MSG_NOSIGNAL) == ssize_t(size);
    }
    ::close(fd);
    return sent;
}

bool TSingleInstance::Listen()
{
    if (FName.isEmpty()) {
        FError = QString::fromUtf8("Kein privater Laufzeitordner (XDG_RUNTIME_DIR) für die Einzelstart-Prüfung");
        return false;
    }
    if (FListener >= 0)
        return true;
    sockaddr_un address;
    if (!SocketAddress(FName, address)) {
        FError = FName + QString::fromUtf8(": Name zu lang");
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    auto bound = [&] { return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0; };
    // Bound straight to the name, never renamed over it: that would silently take it from a copy that
    // listens there. The private folder already keeps everyone else out.
    if (fd >= 0 && !bound()) {
        // Someone answering there is a copy that started after our own check.
        const int probe = Connect(FName, 500);
        if (probe >= 0) {
            ::close(probe);
            ::close(fd);
            FError = QString::fromUtf8("Eine andere Kopie hat gerade zu lauschen begonnen");
            return false;
        }
        // A copy that ended without cleaning up leaves its socket (or something else) behind.
        ::unlink(address.sun_path);
        if (!bound()) {
            FError = FName + QString::fromLatin1(": ") + QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return false;
        }
    }
    if (fd < 0 || ::listen(fd, 16) != 0) {
        FError = FName + QString::fromLatin1(": ") + QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0) {
            ::close(fd);
            ::unlink(address.sun_path);
        }
        return false;
    }
    FListener = fd;
    FError.clear();
    auto* notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TSingleInstance::Accept);
    return true;
}

void TSingleInstance::Accept()
{
    int fd;
    while ((fd = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        if (PeerUser(fd) != qint64(FTrusted)) {
            ::close(fd);
            continue;
        }
        auto* notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, fd, notifier] { Read(fd, notifier); });
    }
}

void TSingleInstance::Read(int Descriptor, QSocketNotifier* Notifier)
{
    char buffer[64];
    const ssize_t n = ::read(Descriptor, buffer, sizeof(buffer));
    if (n > 0) {
        if (QByteArray(buffer, int(n)).startsWith("activate"))
            Q_EMIT ActivationRequested();
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // The caller has gone.
    Notifier->setEnabled(false);
    // Off the list of open connections that the destructor closes.
    Notifier->setParent(nullptr);
    Notifier->deleteLater();
    ::close(Descriptor);
}
