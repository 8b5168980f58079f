#pragma once

#include "params/paramexchange.h"

#include <QList>
#include <QString>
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
    // The value is read back before the error check rather than after it.
    bool checkedAfterReadBack = false;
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

// What a read gave one field: the shown part of the reply, or nothing when the
// read gave no value or the reply has no such part (a one-value reply has no
// first part).
ParamRead ShownRead(ReplyPart part, const ParamRead &read);

// Reads the fields in order, each through ReadParam; a field whose read equals
// the previous one's shares its reply (a two-value read goes out once). Once
// the link is lost nothing more is asked. Returns the shown read of every field.
QList<ParamRead> ReadFields(const std::vector<ParamField> &fields, int axis,
                            const ParamPacing &pacing);

// What a Set shows while it sets one field; any of them may be left empty.
struct SetStepView {
    std::function<void(const QString &line)> listed;
    std::function<void(const AxisErrorCheck &check)> checked;
    std::function<void(const ParamRead &shown)> readBack;
};

// One field of a Set: list and send its line, pause, check the axis for an error
// (when the field asks for it), let the window repaint, read the value back; or
// read back first and check then, where the field asks so. Nothing happens
// once the link is gone.
void RunSetStep(const ParamField &field, const QString &value, int axis, const ParamPacing &pacing,
                const SetStepView &view);

// No item chosen: a list or radio group that shows nothing sends nothing.
constexpr int NoChoice = -1;
// A choice read from a reply: the reply as an integer, NoChoice when it is not
// one. A reply that names no choice is not taken for some other choice.
int ChoiceIndex(const QString &reply);
// The reply's character at position as a digit, NoChoice when it is missing or
// no digit.
int ChoiceDigit(const QString &reply, int position);
// The same for a read, NoChoice when it gave no value.
int ChoiceIndex(const ParamRead &read);
int ChoiceDigit(const ParamRead &read, int position);
