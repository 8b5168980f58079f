#include "app/programoptions.h"
#include "app/u_messageboxes.h"
#include "app/upgradenotice.h"
#include "app/windowsystemprobes.h"
#include "common/messages.h"
#include "common/shared.h"
#include "common/u_windowondemand.h"
#include "mainwin/u_main.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>

namespace {

const QString DesktopId = QStringLiteral("org.tarvexterm.TarvexTerm");

QStringList argumentList(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int answer(const CommandLineAnswer &reply) {
    std::fputs(reply.text.toLocal8Bit().constData(), reply.exitCode == 0 ? stdout : stderr);
    return reply.exitCode;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication::setApplicationName("TarvexTerm");
    // The number of the version text the about dialog shows.
    QApplication::setApplicationVersion(ProgramVersion.section(' ', -1));
    const QStringList arguments = argumentList(argc, argv);
    if (const auto reply = AnswerInformationRequest(arguments))
        return answer(*reply);
    if (const auto reply = RefuseUnknownArguments(arguments))
        return answer(*reply);
    // Without a usable display Qt would abort with a text that blames the installation.
    WindowSystemProbes probes = SystemWindowProbes();
    if (const auto problem =
            DisplayProblem(arguments, QProcessEnvironment::systemEnvironment(), probes))
        return answer({1, *problem + '\n'});

    QApplication app(argc, argv);
    probes = {}; // Qt has its own X connection now
    // Lets the desktop match the window to its menu entry and icon once installed.
    QGuiApplication::setDesktopFileName(DesktopId);
    QApplication::setWindowIcon(QIcon::fromTheme(DesktopId));
    InstallMessageBoxes();
    f_main = new Tf_main;
    SetMainWindowParent(f_main);
    f_main->show();
    // Over the main window, once it is there.
    if (const auto notice = TakeUpgradeNotice(BasePath(UpgradeNoticeName)))
        QTimer::singleShot(0, f_main, [text = *notice] {
            ShowMessage(MessageKind::Information, "Information:", text);
        });
    const int result = app.exec();
    delete f_main;
    return result;
}
