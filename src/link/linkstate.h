#pragma once

#include <QString>
#include <QStringList>
#include <array>

// Axis numbers run from 1 to 16; index 0 of the per-axis arrays is unused so that
// an axis number indexes them directly.
constexpr int MaxAxis = 16;
template <typename T> using PerAxis = std::array<T, MaxAxis + 1>;

// The one program-wide record of link settings, link flags and discovery results.
// Every window reads it; only the link modules and the connect flows write it.
struct TLinkState {
    // settings
    bool UseTcp = false;
    QString SerialDevice = "/dev/ttyS0";
    QString BaudRate = "19200";
    QString TcpAddress;
    QString TcpPort;
    bool FailPort = false;
    int LastController = 16;
    bool WarnMixed = true;

    // flags and results
    bool LinkOpen = false;
    bool Connected = false;
    int OpenError = 0;
    QString OpenErrorDetail; // what the system said about a failed open, and where
    int LastError = 0;
    bool ReplyHadQuote = false;
    // The last question went unanswered in time: its reply may still come, and
    // must not be taken for the answer to the next one.
    bool OutOfStep = false;

    // discovery
    PerAxis<bool> AxisPresent{};
    // What each present axis answered to the scan's identify question.
    PerAxis<QString> IdentifyReply{};
    PerAxis<bool> ClosedLoop{};
    int AxisCount = 0;
    int LastAxis = 16;
    int LowestAxis = 0;
    int HighestAxis = 0;
    int CurrentAxis = 0;
    QString ControllerType;
    QString ControllerDir;
    QString SerialNumber;
    int PollInterval = 125;
    bool MixedControllers = false;

    QStringList ControllerList;
};

extern TLinkState Link;

// Puts every field back to its start-up value; tests use it to begin from a clean state.
void ResetLinkState();
