#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

// The error line's text while no error is shown (at start, after "AF" and after
// a double click on the line).
inline const QString NoErrorText = QStringLiteral("No Error");

// What reading an axis error changes on the panel; unset fields stay as they are.
struct AxisErrorView {
    std::optional<QString> errorLine; // new text of the error line, shown in red
    std::optional<bool> cfEnabled;    // the "AF" button
    std::optional<Qt::GlobalColor> cfColour;
    QStringList history; // lines for AddHistory
};

// The message of a machine error number for controllers of the standard dialect;
// nullopt for numbers without one.
std::optional<QString> AxisErrorMessage(int errorNumber, int axis);

// What an error number means, where that is known: a controller of the orvan
// dialect names each of its errors itself when asked ("merrordecode"); for the
// standard dialect the program knows the machine errors above. Nothing for
// other numbers, or when the controller did not answer.
std::optional<QString> ErrorNumberText(int errorNumber);

// Asks the axis for its machine error ("gme"; the orvan dialect then also for its text)
// and, after an error, whether the drive is still on ("getaxis"). errorLineText is
// what the error line shows now: a message reaches the history only when it
// changes that text, so a standing error is logged once until the line is reset.
AxisErrorView DecodeAxisError(int axis, const QString &errorLineText);
