#pragma once

#include <QStringList>

// Every read command of the command table as the lines the read-out
// sends: "parameter # command" for commands addressed to an axis ("#" stands
// for it), "parameter command" for the others. The table's parameter range
// decides the parameters: "0-0" none, "a-b" each of a to b (at most up to the
// highest axis number, 16), "1,2,5," each whole number listed; any other text
// gives no line.
QStringList BuildReadList(const QStringList &table);
