#pragma once

#include "link/linkstate.h"

#include <QList>
#include <QString>

// Every value kept in tarvexterm.cfg, in the file's line order. The per-axis arrays
// are indexed by axis number 1..16; index 0 is unused.
struct ProgramSettings {
    QString SerialDevice;          // line 1
    QString BaudRate;              // line 2
    QString TcpAddress;            // line 3
    QString TcpPort;               // line 4
    bool UseTcp = false;           // line 5
    double TargetIncrement = 0.0;  // line 6
    int TargetDecimals = 0;        // line 7
    bool ShowHints = false;        // line 8
    QString LinearUnit;            // line 9
    QString RotationUnit;          // line 10
    PerAxis<QString> AxisUnit{};   // lines 11-26
    bool DirectMode = false;       // line 27
    PerAxis<double> ScaleFactor{}; // lines 28-43
    bool WarnMixed = false;        // line 44
    bool FailPort = false;         // line 45
    int LastController = 0;        // line 46
    bool ShowAlive = false;        // line 47

    bool operator==(const ProgramSettings &) const = default;
};

constexpr int SettingsLineCount = 47;

// The values the program starts with before any settings file is read.
ProgramSettings StartupSettings();

// The value each line takes when it is empty (or, for numbers, unreadable).
ProgramSettings EmptyLineSettings();

struct SettingsReadResult {
    ProgramSettings settings;
    // The file exists but could not be read; settings are the start-up values.
    bool readFailed = false;
    QString readError; // what the system said then
    // Lines 6 and 7 held a number; when not, the target field uses 0.25 and 3.
    bool incrementConverted = false;
    bool decimalsConverted = false;
    // 1-based numbers of lines whose text was present but unusable (a boolean that
    // is neither TRUE/FALSE nor a number, a scale factor that is not a usable one,
    // a last controller outside 1..16); each took its empty-line value. Ascending.
    QList<int> rejectedLines;
};

// Reads the settings file at path. A missing file gives the start-up values and
// no complaint; the caller need not test for existence first.
SettingsReadResult ReadSettingsFile(const QString &path);

// Puts the link settings and the units of the file into the link state and the
// units every window reads; the window's own switches are left to the window.
void ApplyProgramSettings(const ProgramSettings &settings);

// Writes all 47 lines, replacing the file only once everything was written.
// On failure returns false and, when errorText is given, says why.
bool WriteSettingsFile(const QString &path, const ProgramSettings &settings,
                       QString *errorText = nullptr);
