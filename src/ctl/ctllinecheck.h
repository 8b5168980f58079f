#pragma once

#include "link/lineaddress.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// What the controllers made of the lines send and run give them: after each
// line, the error check the windows make (the error and the stack state) of
// every axis the line addressed. An exit code 0 thus means that the controllers
// confirmed every line, not only that each one went out.

// The axes a command must identify before it sends these lines: those they
// address. Nothing (the whole bus is scanned) when a line goes to every
// controller or none of them names an axis.
std::optional<QList<int>> AxesToIdentify(const QList<LineAddress> &addresses);

// What the check of one axis found.
struct CtlAxisError {
    int axis = 0;
    QString why;               // "error reported" or "no answer to the check"
    std::optional<int> number; // the error number reported, when one was
    QString text;              // its meaning from the type's data; empty when it has none
    QString state;             // the raw answers, for an error without a number

    // "axis 1 reports error 1002 (Parameter out of range)", "axis 3 did not
    // answer the error check".
    QString describe() const;
    QJsonObject toJson() const;
};

// The axes to check after a line: those it addresses, but after "setaxisno"
// the axis answers to its new number. keyword: the command as the table names it.
LineAddress CheckedAddress(const QString &line, const QString &keyword);

// Checks every axis the line addressed (every present one for all controllers)
// and clears what it found, so that the next line is judged on its own.
QList<CtlAxisError> CheckLineErrors(const LineAddress &address);

// The errors the axes the lines address report before the first line, cleared
// likewise: a line is not blamed for what was there before it.
QList<CtlAxisError> ClearStandingErrors(const QList<LineAddress> &addresses);

// "axis 1 reports error 1002 (...); axis 2 did not answer the error check"
QString DescribeAll(const QList<CtlAxisError> &errors);
QJsonArray ErrorsJson(const QList<CtlAxisError> &errors);

class CtlReport;
// Says the standing errors on standard error and keeps them as "standingErrors".
void TellStandingErrors(const QList<CtlAxisError> &standing, CtlReport &report);
