#pragma once

#include <QString>
#include <QStringList>

// Reads the lines after the header of controller/controller.txt below baseDir
// into Link.ControllerList; false when the file cannot be read, and then why
// receives the path looked for and the reason ("/x/controller/controller.txt: No
// such file or directory").
bool LoadControllerList(const QString &baseDir, QString *why = nullptr);

// Maps an identify reply to a controller type through Link.ControllerList:
// sets ControllerType, ControllerDir and PollInterval; false when no line matches.
bool LookupController(const QString &reply);
// The type word the controller list gives an identify reply ("unknown" when no
// line matches or the line names none), leaving the link state alone: the type
// of one axis on a bus whose first axis decided the link's type.
QString ControllerTypeOf(const QString &reply);

// The type names the unknown-controller dialog offers, each once, in file order.
QStringList ControllerTypeNames(const QStringList &controllerList);

// Takes the first list line of the named type as the controller's type, directory
// and cycle time (any positive cycle time, 125 otherwise).
void ChooseControllerType(const QString &name);
