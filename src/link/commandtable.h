#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lines of sc2-cmds.txt of the connected controller type: name; reply-line
// count; wait time in seconds; text field; flag; — each field ends with ";".
extern QStringList CommandTable;

// One line of a command table, read field by field in order. Reading stops at
// the first field that cannot be used; the fields before it keep what the line
// says, the others their defaults.
struct CommandEntry {
    enum class Field { None, Key, ReplyLines, WaitTime, Text };

    QString key; // the name as the table writes it
    int replyLines = 0;
    int waitTime = 0; // seconds
    QString text;
    bool flag = false; // the fifth field reads "true", closed by ";"; only on a usable line
    Field faulty = Field::None; // the first field that could not be used

    bool usable() const { return faulty == Field::None; }
};

// Loads the table of the given directory below baseDir/controller; false (and
// an empty table) when the file cannot be read, and why then says what the
// system said.
bool LoadCommandTable(const QString &baseDir, const QString &controllerDir, QString *why = nullptr);
QString CommandTablePath(const QString &baseDir, const QString &controllerDir);

// The first line of the table whose name is the last blank-separated word of
// text, ignoring letter case; nothing when no line has it.
std::optional<CommandEntry> FindCommand(const QStringList &table, const QString &text);

// The table has a usable line for the command.
bool OffersCommand(const QStringList &table, const QString &text);

// The reply lines the table gives the command, as far as its line could be
// read; 0 for a command the table does not know.
int ReplyLinesOf(const QStringList &table, const QString &text);
