#pragma once

#include "link/controllertype.h"
#include "link/replytimeout.h"

#include <QString>
#include <QStringList>
#include <array>

// Axis numbers run from 1 to 16; index 0 of the per-axis arrays is unused so that
// an axis number indexes them directly.
constexpr int MaxAxis = 16;
template <typename T> using PerAxis = std::array<T, MaxAxis + 1>;

// How and where the link connects and how far it scans: what the port dialog
// returns, the settings file holds and tarvexctl's options give.
struct LinkSettings {
    bool UseTcp = false;
    QString SerialDevice = "/dev/ttyS0";
    QString BaudRate = "19200";
    QString TcpAddress;
    QString TcpPort;
    bool FailPort = false;
    int LastController = 16;
    bool WarnMixed = true;

    bool operator==(const LinkSettings &) const = default;
};

// The one program-wide record of link settings, link flags and discovery results.
// Everyone reads it as Link; nobody writes it but its named writers: the
// settings through ApplyLinkSettings, the operator's axis through
// SetCurrentAxis, the scan results through identification (link/identify.h,
// link/controllerlist.h) and the exchange state inside link/ alone.
struct TLinkState : LinkSettings {
    const LinkSettings &settings() const { return *this; }

    // exchange state
    bool LinkOpen = false;
    bool Connected = false;
    int OpenError = 0;
    QString OpenErrorDetail; // what the system said about a failed open, and where
    int LastError = 0;
    bool ReplyHadQuote = false;
    // A question went unanswered in time (or a line came that nothing asked
    // for): replies may still come, and none may be taken for the answer to the
    // next question until the link has proof where they stand (link/outofstep.h).
    bool OutOfStep = false;
    // How long a question waits for its reply on this connection: ReplyTimeoutMs,
    // lengthened by the late replies it has seen.
    int ReplyWaitMs = ReplyTimeoutMs;

    // scan results
    PerAxis<bool> AxisPresent{};
    // What each present axis answered to the scan's identify question.
    PerAxis<QString> IdentifyReply{};
    PerAxis<bool> ClosedLoop{};
    int AxisCount = 0;
    int LastAxis = 16;
    int LowestAxis = 0;
    int HighestAxis = 0;
    ControllerType Controller; // what the first answer, or the operator, made the link
    QString ControllerDir;
    QString SerialNumber;
    int PollInterval = 125;
    bool MixedControllers = false;

    QStringList ControllerList;
    // The folder controller.txt came from; the type folders lie in it.
    QString ControllerFolder;

    // the operator's choice
    int CurrentAxis = 0;
};

extern const TLinkState &Link;

// Takes the settings the port dialog returned, the settings file held or
// tarvexctl's options gave.
void ApplyLinkSettings(const LinkSettings &settings);

// The axis the operator works on: the main window's selector, tarvexctl's axis.
void SetCurrentAxis(int axis);

// Puts every field back to its start-up value; tests use it to begin from a clean state.
void ResetLinkState();
