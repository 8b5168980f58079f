/*
 * Builds the jog test fixture. It resets the speed-mode, unit and main-status globals, installs
 * the shipped controller data and shows the main window. It scripts the peer to set jogging and
 * moving flags from the commands it reads and to answer a fixed set of query words from those
 * flags and from the constructor's arguments. One connect overload wires the main window to the
 * scripted peer as a one-axis scan would leave it; the other runs the real connect flow against a
 * simulator.
 */
#include "jogfixture.h"
#include "jogchecks.h"
#include "linkfixture.h"

#include "diag/speedmodestate.h"
#include "link/linkstate.h"
#include "mainwin/u_main.h"
#include "poll/mainstatus.h"
#include "units/unitstate.h"

#include <QSpinBox>

namespace {
// The poll interval set on the link at connect, short so that status updates come quickly in
// tests.
constexpr int FastPollMs = 25;

namespace Word {
constexpr int AtRest = 32;  // inside the closed-loop window
constexpr int Jogging = 49; // moving, jog bit, inside the window
constexpr int Moving = 33;
} // namespace Word
} // namespace

JogFixture::JogFixture(const QByteArray &velocityReply, LineWatcher watcher) {
    ResetSpeedMode();
    ResetUnits();
    MainStatus = TMainStatus{};
    windows.installControllerData();
    f_main->show();
    peer.setScript([this, velocityReply, watcher](const QByteArray &line) {
        if (watcher)
            watcher(line);
        // Only the last space-separated word picks the reply, so "1 nst" and a bare "nst" are
        // treated alike.
        const QByteArray word = line.split(' ').last();
        auto answer = [](const QByteArray &text) { return ScriptedPeer::Answer{text + "\r\n"}; };
        // Jogging is checked first, so "nst" reports Jogging while a jog runs even during a move,
        // then Moving, else AtRest.
        if (line == Etx || word == "stopspeed")
            jogging = moving = false;
        else if (word == "speed" || word == "pm")
            jogging = true;
        else if (word == "nr")
            moving = true;
        else if (word == "nst")
            return answer(QByteArray::number(jogging  ? Word::Jogging
                                             : moving ? Word::Moving
                                                      : Word::AtRest));
        else if (word == "np")
            return answer("0.000000");
        else if (word == "getswst")
            return answer("0 0");
        else if (word == "gnv")
            return answer(velocityReply);
        else if (word == "getnlimit")
            return answer(tellsLimits ? "-50.000000 50.000000" : "E");
        // State-changing words, and any unknown word, get no reply.
        return ScriptedPeer::Answer{};
    });
}

bool JogFixture::connect(const QString &type, int axis) {
    if (!ConnectTo(peer))
        return false;
    SetShippedControllerType(type);
    TLinkState &link = TestLink();
    link.AxisPresent[axis] = true;
    link.AxisCount = 1;
    link.CurrentAxis = link.LowestAxis = link.HighestAxis = axis;
    link.PollInterval = FastPollMs;
    // Signals are blocked so that narrowing the range and setting the value fire no change
    // handlers. RefreshControls then updates the window in one step.
    f_main->spe_axis->blockSignals(true);
    f_main->spe_axis->setRange(axis, axis);
    f_main->spe_axis->setValue(axis);
    f_main->spe_axis->blockSignals(false);
    f_main->RefreshControls();
    return true;
}

bool JogFixture::connect(const SimProcess &sim, int lastController) {
    sim.useTcp();
    TestLink().LastController = lastController;
    // Success is read from Link.Connected, because the connect handler returns nothing.
    f_main->mi_connectClick();
    return Link.Connected;
}

int JogFixture::sent(const QByteArray &line) const {
    // Lines arrive ending in CRLF, so splitting on '\n' leaves a trailing '\r' on each. Counting
    // compares whole lines, so "1 nst" is not counted as "nst".
    return int(peer.received().split('\n').count(line + '\r'));
}
