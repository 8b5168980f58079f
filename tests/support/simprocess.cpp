/*
 * Starts the simulator with the test's options plus a TCP listener on port 0 and a pty, then reads
 * its standard output lines until a "PTY " line names the device, taking the port from the last
 * colon-separated field of the "TCP " line. The other methods point the shared link settings at
 * that port or pty, open the transport over TCP, or gather the interleaving reports from standard
 * error. The destructor asks the process to end and kills it if it has not finished within two
 * seconds.
 */
#include "simprocess.h"
#include "linkfixture.h"

#include "link/link.h"
#include "link/linkstate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {
constexpr int StartTimeoutMs = 5000;
}

SimProcess::SimProcess(const QStringList &arguments) {
    QStringList args = arguments;
    args << "--tcp"
         << "0"
         << "--pty";
    process.start(SMCSIM_PATH, args);
    QDeadlineTimer deadline(StartTimeoutMs);
    // The loop ends once the pty path is known or after five seconds; if no "TCP " line came,
    // tcpPort stays 0 and started() reports false.
    while (pty.isEmpty() && !deadline.hasExpired()) {
        // A wait is made only when no whole line is buffered, and a failed or timed-out wait ends
        // start-up at once.
        if (!process.canReadLine() && !process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith("TCP "))
                tcpPort = quint16(line.section(':', -1).toUInt());
            else if (line.startsWith("PTY "))
                pty = line.mid(4);
        }
    }
}

SimProcess::~SimProcess() {
    process.terminate();
    if (!process.waitForFinished(2000))
        process.kill();
    process.waitForFinished(2000);
}

void SimProcess::useTcp() const {
    TestLink().UseTcp = true;
    TestLink().TcpAddress = "127.0.0.1";
    TestLink().TcpPort = QString::number(tcpPort);
}

bool SimProcess::openLink() const {
    if (!started())
        return false;
    useTcp();
    // Connected takes OpenTransport's result, so a transport that failed to open leaves the link
    // marked unconnected.
    TestLink().Connected = OpenTransport();
    return Link.Connected;
}

// The reports come on stderr as the simulator meets them; the events let the
// last ones in.
QStringList SimProcess::interleavings() {
    QCoreApplication::processEvents();
    const QString text = QString::fromUtf8(process.readAllStandardError());
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        // readAllStandardError drains the stream, so earlier reports are kept in reported and each
        // call returns all of them so far.
        if (line.contains("interleaved:"))
            reported << line.trimmed();
    }
    return reported;
}

void SimProcess::usePty() const {
    TestLink().UseTcp = false;
    TestLink().SerialDevice = pty;
    TestLink().BaudRate = "115200";
}

QString SourceDataDir() {
    return TARVEX_DATA_DIR;
}
