#pragma once

#include "link/transport.h"

#include <QByteArray>
#include <QString>

// The open transport of the program, chosen by Link.UseTcp. At most one exists.

// Opens the serial port or TCP connection of the link settings; sets
// Link.OpenError, Link.OpenErrorDetail and Link.LinkOpen. The link's lock
// (link/linklock.h) is taken first and kept until CloseLink: a link another
// program holds is refused with LinkError::DeviceBusy and "in use by PROGRAM,
// pid N" as the detail, before anything is connected.
bool OpenTransport();
// Closes whichever transport is open and gives the link's lock back; true when
// the transport reported no error.
bool CloseLink();

void PurgeInput();
void SendText(const QByteArray &bytes);
// One CR LF terminated line (without the terminator) or empty after timeoutMs.
QByteArray ReceiveLine(int timeoutMs);
// The next line that has already arrived, without waiting; nothing when none has.
std::optional<QByteArray> PollLine();
// Error code of the transport's last operation; "not open" without a transport.
int TransportError();
// The open transport reports the link gone: the TCP peer closed the connection,
// the serial line hung up or its device disappeared. A controller that merely
// stays silent is no loss. Ask after an exchange failed; the answer reflects what
// the transport found during its last operation.
bool LinkLost();
// No more traffic can pass: the link was closed or ended under the work, or its
// transport reports the other end gone. Long work asks after its exchanges so
// that it ends at once instead of running through its lines on a dead line.
bool LinkUnusable();

// Comma-separated serial devices: /dev/ttyS*, then /dev/ttyUSB*, then the USB CDC
// devices /dev/ttyACM*.
QString ScanPorts(const QString &deviceDir = "/dev");
