#pragma once

#include "params/paramexchange.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Which part of a reply a field shows: some reads answer two values at once.
enum class ReplyPart {
    All,
    First, // the text before the first space; empty without a space
    Rest,  // the text after the first space; the whole reply without a space
};

// One value a parameter dialog reads and sets: the commands, the parameter texts
// around the value and what a Set does after sending it.
struct ParamField {
    QString readCommand{};
    QString readParams{}; // parameter text of the read, e.g. the number of a variable
    ReplyPart shown = ReplyPart::All;
    QString setCommand{};
    QString setSuffix{}; // follows the value in the set line, e.g. " 1" for "in"
    bool errorChecked = true;
    bool readBack = true;
};

struct TwoValues {
    QString first;
    QString rest;
};
TwoValues SplitTwoValues(const QString &reply);
QString ShownPart(ReplyPart part, const QString &reply);

// value + suffix, the axis and the set command: the line the wire carries and the
// set list shows.
QString SetLine(const ParamField &field, const QString &value, int axis);

// Reads the fields in order, each through ReadParam; a field whose read equals
// the previous one's shares its reply (a two-value read goes out once). Returns
// the shown part for every field.
QStringList ReadFields(const std::vector<ParamField> &fields, int axis, const ParamPacing &pacing);

// What a Set shows while it sets one field; any of them may be left empty.
struct SetStepView {
    std::function<void(const QString &line)> listed;
    std::function<void(bool inError)> checked;
    std::function<void(const QString &shown)> readBack;
};

// One field of a Set: list and send its line, pause, check the axis for an error
// (when the field asks for it), let the window repaint, read the value back.
void RunSetStep(const ParamField &field, const QString &value, int axis, const ParamPacing &pacing,
                const SetStepView &view);

// A choice index read from a reply: the reply as an integer, 1 when it is not one.
int IndexOrOne(const QString &reply);
// The reply's character at position as a digit, 1 when it is missing or no digit.
int DigitAtOrOne(const QString &reply, int position);
