#pragma once

#include "link/controllertype.h"

#include <QString>
#include <QStringList>

// Reads the lines after the header of controller/controller.txt below baseDir
// into Link.ControllerList; false when the file cannot be read, and then why
// receives the path looked for and the reason ("/x/controller/controller.txt: No
// such file or directory"). The type folders beside it describe the types.
bool LoadControllerList(const QString &baseDir, QString *why = nullptr);
// The program is closing: no list is kept.
void ForgetControllerList();

// Maps an identify reply to a controller type through Link.ControllerList:
// sets the link's Controller (with the traits of its folder), ControllerDir and
// PollInterval; false when no line matches.
bool LookupController(const QString &reply);
// The type the controller list gives an identify reply (unidentified when no
// line matches or the line names none), leaving the link state alone: the type
// of one axis on a bus whose first axis decided the link's type.
ControllerType ControllerTypeOf(const QString &reply);

// The type names the unknown-controller dialog offers, each once, in file order.
QStringList ControllerTypeNames(const QStringList &controllerList);

// The unknown controller's type as the operator chose it: takes the first list
// line of the named type as the controller's type, directory and cycle time (any
// positive cycle time, 125 otherwise).
void ChooseControllerType(const QString &name);
