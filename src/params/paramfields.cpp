#include "params/paramfields.h"
#include "link/link.h"

#include <QCoreApplication>

TwoValues SplitTwoValues(const QString &reply) {
    const qsizetype space = reply.indexOf(' ');
    if (space < 0)
        return {QString(), reply};
    return {reply.left(space), reply.mid(space + 1)};
}

QString ShownPart(ReplyPart part, const QString &reply) {
    switch (part) {
    case ReplyPart::First:
        return SplitTwoValues(reply).first;
    case ReplyPart::Rest:
        return SplitTwoValues(reply).rest;
    case ReplyPart::All:
        break;
    }
    return reply;
}

QString SetLine(const ParamField &field, const QString &value, int axis) {
    return value + field.setSuffix + ' ' + QString::number(axis) + ' ' + field.setCommand;
}

namespace {
bool sameRead(const ParamField &a, const ParamField &b) {
    return a.readCommand == b.readCommand && a.readParams == b.readParams;
}
} // namespace

ParamRead ShownRead(ReplyPart part, const ParamRead &read) {
    if (!read.value)
        return read;
    const QString shown = ShownPart(part, *read.value);
    if (shown.isEmpty())
        return {std::nullopt, QStringLiteral("not in the reply")};
    return {shown, {}};
}

QList<ParamRead> ReadFields(const std::vector<ParamField> &fields, int axis,
                            const ParamPacing &pacing) {
    QList<ParamRead> shown;
    ParamRead read;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i == 0 || (!read.linkLost && !sameRead(fields[i], fields[i - 1])))
            read = ReadParam(fields[i].readCommand, axis, pacing, fields[i].readParams);
        shown << ShownRead(fields[i].shown, read);
    }
    return shown;
}

void RunSetStep(const ParamField &field, const QString &value, int axis, const ParamPacing &pacing,
                const SetStepView &view) {
    if (LinkUnusable())
        return;
    if (view.listed)
        view.listed(SetLine(field, value, axis));
    SendParam(value + field.setSuffix, field.setCommand, axis, pacing.pauseMs);
    const auto checkError = [&] {
        if (!field.errorChecked)
            return;
        const AxisErrorCheck check = ReadAxisError(axis, pacing.pauseMs);
        if (view.checked)
            view.checked(check);
    };
    if (!field.checkedAfterReadBack)
        checkError();
    // The list line and the colour show before the read-back's wait.
    QCoreApplication::processEvents();
    if (field.readBack) {
        const ParamRead reply = ReadParam(field.readCommand, axis, pacing, field.readParams);
        if (view.readBack)
            view.readBack(ShownRead(field.shown, reply));
    }
    if (field.checkedAfterReadBack)
        checkError();
}

int ChoiceIndex(const QString &reply) {
    bool ok = false;
    const int index = reply.toInt(&ok);
    return ok ? index : NoChoice;
}

int ChoiceDigit(const QString &reply, int position) {
    if (position < reply.size() && reply[position] >= '0' && reply[position] <= '9')
        return reply[position].unicode() - '0';
    return NoChoice;
}

int ChoiceIndex(const ParamRead &read) {
    return read.value ? ChoiceIndex(*read.value) : NoChoice;
}

int ChoiceDigit(const ParamRead &read, int position) {
    return read.value ? ChoiceDigit(*read.value, position) : NoChoice;
}
