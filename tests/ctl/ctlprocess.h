#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What one run of tarvexctl left behind.
struct CtlResult {
    int exitCode = -1; // -1: it did not end within the bound
    QString out;
    QString err;
    // The --json document; empty when stdout did not parse as one.
    QJsonObject json() const;
    QStringList outLines() const;
};

// Runs tarvexctl the way a script does: the shipped data, a home of its own so
// that nothing of the machine's user is read, and a link pointing at the given
// TCP port unless the arguments name one themselves.
class CtlRunner {
public:
    explicit CtlRunner(quint16 port = 0);

    QStringList linkArguments() const;
    // Runs to the end, bounded generously; input goes to standard input, which
    // is then closed. program: another copy of tarvexctl, empty for the built one.
    CtlResult run(const QStringList &arguments, const QByteArray &input = {},
                  const QString &program = {}) const;
    // Starts it and leaves it running, for tests that signal it. Its data home
    // is xdgDataHome, or none of the machine's when that is empty.
    void start(QProcess &process, const QStringList &arguments, const QString &xdgDataHome = {},
               const QString &program = {}) const;
    QString path(const QString &name) const { return work.filePath(name); }
    QString home() const { return work.filePath("home"); }

private:
    quint16 port;
    QTemporaryDir work;
};

constexpr int CtlBoundMs = 240000;
// The tarvexctl the build made.
QString CtlProgram();
// The sim's demo bus has three axes; asking no further keeps each scan short.
inline const QStringList DemoBus{"--last-controller", "3"};
