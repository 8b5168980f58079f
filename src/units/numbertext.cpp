#include "units/numbertext.h"

#include <cmath>

std::optional<double> ReplyNumber(const QString &reply) {
    bool ok = false;
    const double value = reply.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString CommasToPoints(QString text) {
    return text.replace(',', '.');
}

std::optional<double> TypedNumber(const QString &typed) {
    return ReplyNumber(CommasToPoints(typed));
}

std::optional<double> TypedScaleFactor(const QString &typed) {
    const auto value = TypedNumber(typed);
    if (value && !UsableScaleFactor(*value))
        return std::nullopt;
    return value;
}

// A value that rounds to zero goes out unsigned: "-0.000000" would read as a
// deliberate negative move in the history.
QString ControllerNumberText(double value) {
    QString text = QString::number(value, 'f', 6);
    if (text.startsWith('-') && text.mid(1).toDouble() == 0.0)
        text.remove(0, 1);
    return text;
}

// Only the separator follows the locale: grouping or a locale's own minus sign
// would make the fixed-width position display jump.
QString ShownNumber(double value, int decimals, const QLocale &locale) {
    QString text = QString::number(value, 'f', decimals);
    return text.replace('.', locale.decimalPoint());
}

QString ShownScaleFactor(double factor, const QLocale &locale) {
    return ShownNumber(factor, ScaleFactorDecimals, locale);
}

double SafeScaleFactor(double factor) {
    return factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
}

QString ScaleFactorForSettings(double factor) {
    return QString::number(factor, 'f', ScaleFactorDecimals);
}

// A factor below 5e-11 would be saved as 0 and one with more than ten decimals
// would come back changed, so neither is ever taken in.
bool UsableScaleFactor(double factor) {
    if (factor == 0.0 || !std::isfinite(factor) || !std::isfinite(1000.0 * factor))
        return false;
    bool ok = false;
    const double written = ScaleFactorForSettings(factor).toDouble(&ok);
    return ok && written == factor;
}

std::optional<double> LocalNumber(QString text, const QLocale &locale) {
    const QString own = locale.decimalPoint();
    const QString foreign = own == "," ? QStringLiteral(".") : QStringLiteral(",");
    const qsizetype at = text.indexOf(foreign);
    if (at >= 0)
        text.replace(at, 1, own);
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
