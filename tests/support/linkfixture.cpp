#include "linkfixture.h"

#include "link/debuglog.h"
#include "link/link.h"
#include "link/linkstate.h"

void PointLinkAt(const ScriptedPeer &peer) {
    if (peer.port() != 0) {
        Link.UseTcp = true;
        Link.TcpAddress = "127.0.0.1";
        Link.TcpPort = QString::number(peer.port());
    } else {
        Link.UseTcp = false;
        Link.SerialDevice = peer.devicePath();
        Link.BaudRate = "115200";
    }
}

bool ConnectTo(const ScriptedPeer &peer) {
    PointLinkAt(peer);
    if (!OpenTransport())
        return false;
    Link.Connected = true;
    return true;
}

void ResetLinkAndLog() {
    if (Link.LinkOpen)
        CloseLink();
    CloseDebugLog();
    ResetLinkState();
    DebugLog = TDebugLog{};
}
