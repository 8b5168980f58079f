#pragma once

// Test helpers: an in-process bus on a virtual clock, and a running smcsim
// process reached over TCP.

#include "smcbus.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>

#include <memory>

// A bus with one connection on a virtual clock; lines go in without terminator.
struct InProcessBus {
    explicit InProcessBus(const char *axes, std::string statePath = {})
        : bus(smcsim::parseBusConfig(axes).config, clock, std::move(statePath)), link(bus) {}

    // Sends one line; returns the reply lines that are due at once.
    QStringList send(const QByteArray &line) {
        return split(link.feed(line.toStdString() + "\r\n"));
    }
    // Sends a query and returns its single reply, or "<none>" / "<n lines>".
    QString ask(const QByteArray &line) {
        const QStringList lines = send(line);
        if (lines.isEmpty())
            return QStringLiteral("<none>");
        return lines.size() == 1 ? lines.first() : QStringLiteral("<%1 lines>").arg(lines.size());
    }
    void wait(double ms) { clock.advanceMs(ms); }
    int status(int axis) { return ask(QByteArray::number(axis) + " nst").toInt(); }
    double position(int axis) { return ask(" " + QByteArray::number(axis) + " np").toDouble(); }
    bool moving(int axis) { return status(axis) & 1; }

    static QStringList split(const std::string &bytes) {
        QStringList lines = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
                                .split(QStringLiteral("\r\n"));
        lines.removeLast(); // text after the last terminator: empty when all lines ended
        return lines;
    }

    smcsim::VirtualClock clock;
    smcsim::SmcBus bus;
    smcsim::BusSession link;
};

// The real executable, started with the given options; it announces its port.
class SimProcess {
public:
    explicit SimProcess(const QStringList &args) {
        m_process.setProgram(QStringLiteral(SMCSIM_PATH));
        m_process.setArguments(args);
        m_process.start();
        m_process.waitForStarted(5000);
        while (m_process.state() == QProcess::Running && m_lines.size() < expectedLines(args)) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(5000))
                break;
            while (m_process.canReadLine())
                m_lines << QString::fromLatin1(m_process.readLine()).trimmed();
        }
    }
    ~SimProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
    QStringList announced() const { return m_lines; }
    quint16 port() const {
        for (const QString &l : m_lines) {
            if (l.startsWith(QLatin1String("TCP 127.0.0.1:")))
                return quint16(l.mid(14).toUInt());
        }
        return 0;
    }
    QString ptyPath() const {
        for (const QString &l : m_lines) {
            if (l.startsWith(QLatin1String("PTY ")))
                return l.mid(4);
        }
        return {};
    }
    QProcess &process() { return m_process; }

private:
    static int expectedLines(const QStringList &args) {
        return args.contains(QStringLiteral("--pty")) ? 2 : 1;
    }
    QProcess m_process;
    QStringList m_lines;
};

// A blocking line client for a socket.
class LineClient {
public:
    bool connectTo(quint16 port) {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!m_socket.waitForConnected(3000))
            return false;
        // Without this, Nagle's rule holds back a line written right after another.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return true;
    }
    void send(const QByteArray &line) {
        m_socket.write(line + "\r\n");
        m_socket.waitForBytesWritten(1000);
    }
    // The next line, or a null string when none arrives within timeoutMs.
    QString readLine(int timeoutMs = 2000) {
        while (!m_socket.canReadLine()) {
            if (!m_socket.waitForReadyRead(timeoutMs))
                return {};
        }
        return QString::fromLatin1(m_socket.readLine()).chopped(2);
    }
    QString ask(const QByteArray &line) {
        send(line);
        return readLine();
    }
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
};
