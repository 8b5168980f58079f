#include "common/boolparse.h"

#include <QLocale>
#include <cmath>

std::optional<bool> ParseBool(const QString &text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    // Numbers in program files always use a point, whatever the operator's locale.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = c.toDouble(word, &ok);
    // "nan" and "inf" parse as doubles but say nothing about true or false.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number != 0.0;
}

QString BoolText(bool value) {
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}
