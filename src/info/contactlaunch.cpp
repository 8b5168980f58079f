/*
 * Starts a mail or browser target. A launcher found on the PATH is tried first; when it is absent
 * or fails to start, Qt's desktop services get the URL, and then xdg-open does. MailSubject and
 * MailUrl build the mailto text that MailProgramCall and OpenAddress hand on, and every start is
 * detached.
 */
#include "info/contactlaunch.h"

#include "info/pathsearch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {
bool start(const ProgramCall &call) {
    // startDetached returns false when the program cannot be started, and that false is what lets
    // OpenAddress fall through to the desktop handler.
    return QProcess::startDetached(call.program, call.arguments);
}

// Qt's desktop services open the URL the way the desktop is set up; where the
// platform offers none (a bare X server, for one), the freedesktop opener
// itself is asked.
bool openWithDesktop(const QString &url, const QString &pathValue) {
    if (QDesktopServices::openUrl(QUrl(url)))
        return true;
    const QString opener = FindInPath("xdg-open", pathValue);
    // An empty opener means xdg-open is not on the PATH, so nothing is started and false is
    // returned.
    return !opener.isEmpty() && start({opener, {url}});
}
} // namespace

QString MailSubject(const QString &versionLine, const QString &osType, const QString &hostType) {
    const QString system = osType + '-' + hostType;
    // Only the blanks of the version line become %20, and its other characters go in unchanged,
    // while OSTYPE-HOSTTYPE is fully percent-encoded. Example: "1.2 beta", "linux" and "x86_64"
    // give "Sarol1Term%201.2%20beta%20linux-x86_64".
    return "Sarol1Term%20" + QString(versionLine).replace(' ', "%20") + "%20" +
           QString::fromLatin1(QUrl::toPercentEncoding(system));
}

QString MailUrl(const QString &address, const QString &subject) {
    return "mailto:" + address + "?subject=" + subject;
}

std::optional<ProgramCall> MailProgramCall(const QString &address, const QString &subject,
                                           const QString &pathValue) {
    const QString kfmclient = FindInPath("kfmclient", pathValue);
    if (!kfmclient.isEmpty())
        return ProgramCall{kfmclient, {"exec", "mailto:" + address + "?&subject=" + subject}};
    const QString gnomeOpen = FindInPath("gnome-open", pathValue);
    if (!gnomeOpen.isEmpty())
        return ProgramCall{gnomeOpen, {MailUrl(address, subject)}};
    return std::nullopt;
}

bool OpenAddress(const std::optional<ProgramCall> &named, const QString &url,
                 const QString &pathValue) {
    if (named && start(*named))
        return true;
    return openWithDesktop(url, pathValue);
}
