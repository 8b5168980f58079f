/*
 * Finds a per-user runtime directory, names a lock file after the serial device or TCP endpoint,
 * and takes a QLockFile there without waiting. TakeLinkLock chains these steps (name, directory,
 * path, take) and folds the outcome into a LinkLockTaking for the opener. Its refusal text says
 * which program and process hold the link, or why the file could not be written.
 */
#include "link/linklock.h"

#include "link/tcpport.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A directory others could write into could hold a lock planted by them: only
// one of the user's own, open to nobody else, serves.
QString privateDirProblem(const QString &dir) {
    // lstat judges a symbolic link itself, not its target, so a link in place of the directory is
    // no directory and is refused.
    struct stat info {};
    if (::lstat(QFile::encodeName(dir).constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("not a directory");
    if (info.st_uid != ::getuid())
        return QStringLiteral("owned by another user");
    // Any group or other permission bit disqualifies: mode 0700 passes, 0750 fails.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("open to other users");
    return {};
}

QString ownTemporaryRuntimeDir(QString *why) {
    // With a temporary path of /tmp and uid 1000 this is /tmp/tarvexterm-1000.
    const QString dir = QDir::tempPath() + "/tarvexterm-" + QString::number(::getuid());
    // Created owner-only; one that already exists is accepted here and then checked like any
    // other.
    if (::mkdir(QFile::encodeName(dir).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        if (why)
            *why = dir + ": " + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    if (const QString problem = privateDirProblem(dir); !problem.isEmpty()) {
        if (why)
            *why = dir + ": " + problem;
        return {};
    }
    return dir;
}

// An IP address is written in its canonical form, and a host name in lower case, so "Host.local"
// and "host.local" share one lock.
QString tcpHostName(const QString &typed) {
    QHostAddress address;
    if (address.setAddress(typed))
        return address.toString();
    return typed.toLower();
}
} // namespace

QString RuntimeDir(QString *why) {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is taken when absolute and an existing directory, without the ownership and
    // mode checks the other two places get.
    if (QDir::isAbsolutePath(xdg) && QFileInfo(xdg).isDir())
        return xdg;
    const QString session = "/run/user/" + QString::number(::getuid());
    if (privateDirProblem(session).isEmpty())
        return session;
    return ownTemporaryRuntimeDir(why);
}

QString LinkLockName(const LinkSettings &settings) {
    if (settings.UseTcp) {
        const QString host = settings.TcpAddress.trimmed();
        const auto port = TcpPortNumber(settings.TcpPort);
        // No host or an unusable port gives no name, hence no lock; the open itself then reports
        // the setting.
        if (host.isEmpty() || !port)
            return {};
        return "tcp_" + tcpHostName(host) + '_' + QString::number(*port);
    }
    // canonicalFilePath resolves symbolic links and is empty when the device does not exist.
    const QString device = QFileInfo(settings.SerialDevice).canonicalFilePath();
    return device.isEmpty() ? QString() : "serial_" + device;
}

QString LinkLockPath(const QString &runtimeDir, const QString &linkName) {
    // Percent-encoding makes the name a single file name: "serial_/dev/ttyS0" becomes
    // "tarvexterm-link-serial_%2Fdev%2FttyS0.lock".
    return QDir(runtimeDir)
        .filePath("tarvexterm-link-" + QString::fromLatin1(QUrl::toPercentEncoding(linkName)) +
                  ".lock");
}

LinkLock::LinkLock(const QString &path) : file(path) {
    // A link stays open for hours; only a holder that is gone makes a lock stale.
    file.setStaleLockTime(0);
}

LinkLock::~LinkLock() = default;

LinkLock::Outcome LinkLock::take() {
    // Timeout 0: one attempt, no waiting.
    if (file.tryLock(0))
        return Outcome::Taken;
    if (file.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString program;
        // The lock file's recorded process id and program name go into the refusal.
        why = file.getLockInfo(&pid, &host, &program)
                  ? QString("in use by %1, pid %2")
                        .arg(program.isEmpty() ? QStringLiteral("another program") : program)
                        .arg(pid)
                  : QStringLiteral("in use by another program");
        return Outcome::Held;
    }
    // Any error other than the lock being held or permission denied reads as an unwritable file.
    const QString reason = file.error() == QLockFile::PermissionError
                               ? QStringLiteral("permission denied")
                               : QStringLiteral("it cannot be written");
    why = "cannot lock the link with " + QFileInfo(file.fileName()).filePath() + ": " + reason;
    return Outcome::Failed;
}

LinkLockTaking TakeLinkLock(const LinkSettings &settings) {
    LinkLockTaking taking;
    const QString name = LinkLockName(settings);
    // No name: no lock and no refusal, and the open goes ahead.
    if (name.isEmpty())
        return taking;
    QString why;
    const QString dir = RuntimeDir(&why);
    if (dir.isEmpty()) {
        taking.refusal = "cannot lock the link: no runtime directory (" + why + ")";
        return taking;
    }
    auto lock = std::make_unique<LinkLock>(LinkLockPath(dir, name));
    // The lock moves into the result only when taken; on Held or Failed it is destroyed at return
    // without touching the other holder's file.
    switch (lock->take()) {
    case LinkLock::Outcome::Taken:
        taking.lock = std::move(lock);
        break;
    case LinkLock::Outcome::Held:
        taking.held = true;
        taking.refusal = lock->refusal();
        break;
    case LinkLock::Outcome::Failed:
        taking.refusal = lock->refusal();
        break;
    }
    return taking;
}
