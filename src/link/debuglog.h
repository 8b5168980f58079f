#pragma once

#include <QString>

// The optional traffic log "debug.txt" in the working directory.
struct TDebugLog {
    bool DebugOpen = false;
    bool DebugOn = false;
    bool DebugTimeStamp = true;
    bool DebugStartPending = true;
};

extern TDebugLog DebugLog;

// Creates (or replaces) debug.txt in the given directory. On failure returns
// false and fills errorText with the message for the operator.
bool OpenDebugLog(const QString &directory, QString *errorText = nullptr);
// The same log under a name of the caller's choice; errorText names the file
// and says what the system said.
bool OpenDebugLogFile(const QString &path, QString *errorText = nullptr);
bool CloseDebugLog();
void WriteDebugLine(const QString &stamp, const QString &line);

// The debug clock: elapsed seconds since it was last restarted, monotonic.
void RestartDebugClock();
// "SSSS.ffffff" style: seconds with six decimals (zero fill happens on writing).
QString ElapsedStamp();
QString ElapsedStamp(double seconds);
// Local time of day "hh:mm:ss.mmmuuu".
QString StartStamp();
