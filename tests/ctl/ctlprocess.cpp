/*
 * Runs the built tarvexctl, or another copy of it, in a child process that has its own temporary
 * working directory and a fresh "home" inside it, and collects how it ended and what it printed.
 * run writes the given bytes to standard input, closes it, waits up to CtlBoundMs and kills the
 * process if that bound passes; start only launches, for tests that drive or signal the process
 * themselves. Both rely on start to set the environment and working directory.
 */
#include "ctlprocess.h"

#include "simprocess.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcessEnvironment>

QJsonObject CtlResult::json() const {
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

QStringList CtlResult::outLines() const {
    return out.split('\n', Qt::SkipEmptyParts);
}

CtlRunner::CtlRunner(quint16 tcpPort) : port(tcpPort) {
    QDir(work.path()).mkpath("home");
}

QStringList CtlRunner::linkArguments() const {
    return {"--data", SourceDataDir(), "--tcp", "127.0.0.1:" + QString::number(port)};
}

QString CtlProgram() {
    return QStringLiteral(TARVEXCTL_PATH);
}

void CtlRunner::start(QProcess &process, const QStringList &arguments, const QString &xdgDataHome,
                      const QString &program) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home());
    // Removed before the optional insert so that the machine's own XDG_DATA_HOME never reaches the
    // program; only a non-empty xdgDataHome sets one.
    env.remove("XDG_DATA_HOME");
    if (!xdgDataHome.isEmpty())
        env.insert("XDG_DATA_HOME", xdgDataHome);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work.path());
    process.start(program.isEmpty() ? CtlProgram() : program, arguments);
    process.waitForStarted();
}

CtlResult CtlRunner::run(const QStringList &arguments, const QByteArray &input,
                         const QString &program) const {
    QProcess process;
    start(process, arguments, {}, program);
    process.write(input);
    process.closeWriteChannel();
    CtlResult result;
    // A crash or an overrun leaves exitCode at -1. After a kill the process still has to be
    // reaped, so the wait below runs in every case before both streams are read.
    if (process.waitForFinished(CtlBoundMs) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    else
        process.kill();
    process.waitForFinished();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
