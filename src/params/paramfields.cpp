#include "params/paramfields.h"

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

QStringList ReadFields(const std::vector<ParamField> &fields, int axis, const ParamPacing &pacing) {
    QStringList shown;
    QString reply;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i == 0 || !sameRead(fields[i], fields[i - 1]))
            reply = ReadParam(fields[i].readCommand, axis, pacing, fields[i].readParams);
        shown << ShownPart(fields[i].shown, reply);
    }
    return shown;
}

void RunSetStep(const ParamField &field, const QString &value, int axis, const ParamPacing &pacing,
                const SetStepView &view) {
    if (view.listed)
        view.listed(SetLine(field, value, axis));
    SendParam(value + field.setSuffix, field.setCommand, axis, pacing.pauseMs);
    if (field.errorChecked) {
        const bool inError = CheckAxisError(axis, pacing.pauseMs);
        if (view.checked)
            view.checked(inError);
    }
    // The list line and the colour show before the read-back's wait.
    QCoreApplication::processEvents();
    if (field.readBack) {
        const QString reply = ReadParam(field.readCommand, axis, pacing, field.readParams);
        if (view.readBack)
            view.readBack(ShownPart(field.shown, reply));
    }
}

int IndexOrOne(const QString &reply) {
    bool ok = false;
    const int index = reply.toInt(&ok);
    return ok ? index : 1;
}

int DigitAtOrOne(const QString &reply, int position) {
    if (position < reply.size() && reply[position] >= '0' && reply[position] <= '9')
        return reply[position].unicode() - '0';
    return 1;
}
