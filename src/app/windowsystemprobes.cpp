#include "app/windowsystemprobes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Connects as Qt's X platform would, authorisation included, and keeps the
// connection while it is held: an X server that resets when its last client leaves
// (Xvfb, xvfb-run) would otherwise be resetting when Qt connects, and refuse it.
class XConnectionProbe {
public:
    XConnectionProbe() = default;
    XConnectionProbe(const XConnectionProbe &) = delete;
    XConnectionProbe &operator=(const XConnectionProbe &) = delete;
    ~XConnectionProbe() { close(); }

    bool opens(const QString &display) {
        close();
        connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        const bool opened = xcb_connection_has_error(connection) == 0;
        if (!opened)
            close();
        return opened;
    }

private:
    void close() {
        if (connection)
            xcb_disconnect(connection);
        connection = nullptr;
    }

    xcb_connection_t *connection = nullptr;
};

// Finds the socket as the Wayland client library does: WAYLAND_DISPLAY ("wayland-0"
// when unset), absolute or in XDG_RUNTIME_DIR. A socket left behind by a compositor
// that ended refuses the connection.
bool waylandCompositorAnswers(const QProcessEnvironment &environment) {
    if (!environment.value("WAYLAND_SOCKET").isEmpty())
        return true; // the compositor handed the connection over already
    QString name = environment.value("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    const QString runtimeDir = environment.value("XDG_RUNTIME_DIR");
    if (!name.startsWith('/') && runtimeDir.isEmpty())
        return false;
    const QByteArray path =
        QFile::encodeName(name.startsWith('/') ? name : runtimeDir + '/' + name);
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answered =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

// Where Qt looks for platform plugins before an application object exists.
QStringList platformPluginDirs() {
    QStringList dirs;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        dirs << own;
    for (const QString &dir : qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
        dirs << dir + "/platforms";
    dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
    return dirs;
}

// Reads the plugins' metadata only; nothing is loaded.
bool platformPluginInstalled(const QString &platform) {
    for (const QString &dir : platformPluginDirs()) {
        for (const QFileInfo &file : QDir(dir).entryInfoList({"*.so"}, QDir::Files)) {
            const QJsonArray keys = QPluginLoader(file.filePath())
                                        .metaData()
                                        .value("MetaData")
                                        .toObject()
                                        .value("Keys")
                                        .toArray();
            for (const auto &key : keys) {
                if (key.toString().compare(platform, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

WindowSystemProbes SystemWindowProbes() {
    auto x = std::make_shared<XConnectionProbe>();
    return {[x](const QString &display) { return x->opens(display); }, waylandCompositorAnswers,
            platformPluginInstalled};
}
