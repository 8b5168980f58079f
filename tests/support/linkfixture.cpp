/*
 * Lets tests write the link settings, point them at a ScriptedPeer and open its transport, reset
 * link and debug log between tests, and collect the late replies the notifier reports.
 */
#include "linkfixture.h"

#include "link/debuglog.h"
#include "link/link.h"
#include "link/linkstate_private.h"
#include "simprocess.h"

TLinkState &TestLink() {
    return WritableLink();
}

ControllerTraits ShippedTraits(const QString &type) {
    return ReadControllerType(SourceDataDir() + "/controller", type).traits;
}

void SetShippedControllerType(const QString &type) {
    TestLink().Controller = ReadControllerType(SourceDataDir() + "/controller", type);
}

void PointLinkAt(const ScriptedPeer &peer) {
    // A peer with port 0 is treated as the pty kind and reached through its slave device path.
    if (peer.port() != 0) {
        TestLink().UseTcp = true;
        TestLink().TcpAddress = "127.0.0.1";
        TestLink().TcpPort = QString::number(peer.port());
    } else {
        TestLink().UseTcp = false;
        TestLink().SerialDevice = peer.devicePath();
        TestLink().BaudRate = "115200";
    }
}

bool ConnectTo(const ScriptedPeer &peer) {
    PointLinkAt(peer);
    if (!OpenTransport())
        return false;
    // Connected is set directly, without the identify exchange the program would normally do
    // first.
    TestLink().Connected = true;
    return true;
}

bool ConnectScanned(const ScriptedPeer &peer, int axis, const QString &identity) {
    if (!ConnectTo(peer))
        return false;
    TestLink().AxisPresent[axis] = true;
    TestLink().IdentifyReply[axis] = identity;
    return true;
}

void ResetLinkAndLog() {
    // The link is closed only when it is open.
    if (Link.LinkOpen)
        CloseLink();
    CloseDebugLog();
    ResetLinkState();
    DebugLog = TDebugLog{};
}

// The lambda captures this; with copying deleted and the destructor disconnecting, it is never
// called on a moved or destroyed object.
LateRepliesSaid::LateRepliesSaid()
    : connection(QObject::connect(&LateReplies::notifier(), &LateReplies::firstOfConnection,
                                  [this](const LateReply &late) { said << late; })) {}

LateRepliesSaid::~LateRepliesSaid() {
    QObject::disconnect(connection);
}
