#pragma once

#include "linkfixture.h"
#include "simprocess.h"
#include "uifixture.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

// A started main window with the shipped controller data, and a scripted
// controller that jogs on "speed" or "pm" until "stopspeed" or the stop
// character and reports it in its status word; "nr" reports a move until the
// test ends it.
class JogFixture {
public:
    // Called on the controller's thread with every line it reads.
    using LineWatcher = std::function<void(const QByteArray &line)>;
    explicit JogFixture(const QByteArray &velocityReply = "2.000000", LineWatcher watcher = {});
    // Connects the main window to the controller as a scan of one axis of the
    // type would, with polling on.
    bool connect(const QString &type, int axis = 1);
    // Connects to the simulator through the main window's own connect flow,
    // scanning the axes up to lastController.
    bool connect(const SimProcess &sim, int lastController);

    // How often the program sent exactly this line.
    int sent(const QByteArray &line) const;
    QByteArray received() const { return peer.received(); }

    MessageRecorder said;
    WindowsFixture windows;
    ScriptedPeer peer{ScriptedPeer::Kind::Tcp};
    std::atomic<bool> jogging{false};
    std::atomic<bool> moving{false};     // a relative move runs
    std::atomic<bool> tellsLimits{true}; // else "getnlimit" gets a reply that is no number
};
