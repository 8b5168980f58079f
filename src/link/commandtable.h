#pragma once

#include <QString>
#include <QStringList>

// The lines of sc2-cmds.txt of the connected controller type: name; reply-line
// count; wait time in seconds; text field; flag; — each field ends with ";".
extern QStringList CommandTable;

// What the last LookupCommand found. The key is the name as the table writes it.
struct TFoundCommand {
    QString Key;
    int ReplyLines = 0;
    int WaitTime = 0;
    QString Text;
    bool Flag = false;
};
extern TFoundCommand FoundCommand;

// Loads the table of the given directory below baseDir/controller; false (and
// an empty table) when the file cannot be read.
bool LoadCommandTable(const QString &baseDir, const QString &controllerDir);
QString CommandTablePath(const QString &baseDir, const QString &controllerDir);

// Looks up the last blank-separated word of text, ignoring letter case, and
// publishes the fields of the first matching line into FoundCommand. False when
// nothing matches or a field of the found line is unusable; the fields read
// before the faulty one stay published.
bool LookupCommand(const QString &text);
