#include "mainwin/settingsfile.h"

#include "common/boolparse.h"
#include "common/textfile.h"
#include "units/numbertext.h"
#include "units/unitstate.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// The address an empty line 3 stands for: the controller on this machine (the
// simulator, or a controller behind a local port forward).
const QString DefaultTcpAddress = QStringLiteral("127.0.0.1");
const QString DegreeSign = QStringLiteral("\u00B0");

// Target field values the window falls back to when lines 6 and 7 do not convert.
constexpr double FallbackIncrement = 0.25;
constexpr int FallbackDecimals = 3;
constexpr int FallbackLastController = 16;

constexpr int FirstAxisUnitLine = 11;
constexpr int FirstScaleFactorLine = 28;

// Numbers in the file use a point; group separators would let "1,000" slip through
// as a thousand.
std::optional<double> ParsePointReal(QString text) {
    text.replace(',', '.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseInteger(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Gives each line of the file by its 1-based number; lines past the end read as
// empty, which is how a short file from an older version is meant to read.
class SettingsLines {
public:
    SettingsLines(const QStringList &lines, QList<int> &rejected)
        : lines_(lines), rejected_(rejected) {}

    QString raw(int number) const {
        return number <= lines_.size() ? lines_[number - 1] : QString();
    }

    QString text(int number, const QString &fallback) const {
        const QString value = raw(number);
        return value.isEmpty() ? fallback : value;
    }

    bool boolean(int number, bool fallback) const {
        const QString value = raw(number);
        if (value.trimmed().isEmpty())
            return fallback;
        if (const std::optional<bool> parsed = ParseBool(value))
            return *parsed;
        rejected_.append(number);
        return fallback;
    }

    // A factor of zero would divide by zero when targets are converted, a
    // non-finite one would poison every position, and one the next save could
    // not write back would change behind the operator's back: all are refused
    // loudly.
    double scaleFactor(int number) const {
        const std::optional<double> value = LocalNumber(raw(number));
        if (!value)
            return 1.0;
        if (!UsableScaleFactor(*value)) {
            rejected_.append(number);
            return 1.0;
        }
        return *value;
    }

    // A number outside 1..16 would make the scan ask no axis or axes that cannot
    // exist, so it is refused like a bad boolean.
    int lastController(int number) const {
        const std::optional<int> value = ParseInteger(raw(number));
        if (!value)
            return FallbackLastController;
        if (*value < 1 || *value > MaxAxis) {
            rejected_.append(number);
            return FallbackLastController;
        }
        return *value;
    }

private:
    const QStringList &lines_;
    QList<int> &rejected_;
};

void ApplyLines(const QStringList &lines, SettingsReadResult &result) {
    const ProgramSettings empty = EmptyLineSettings();
    ProgramSettings &s = result.settings;
    const SettingsLines in(lines, result.rejectedLines);

    s.SerialDevice = in.text(1, empty.SerialDevice);
    s.BaudRate = in.text(2, empty.BaudRate);
    s.TcpAddress = in.text(3, empty.TcpAddress);
    s.TcpPort = in.text(4, empty.TcpPort);
    s.UseTcp = in.boolean(5, empty.UseTcp);

    const std::optional<double> increment = ParsePointReal(in.raw(6));
    result.incrementConverted = increment.has_value();
    s.TargetIncrement = increment.value_or(empty.TargetIncrement);
    const std::optional<int> decimals = ParseInteger(in.raw(7));
    result.decimalsConverted = decimals.has_value();
    s.TargetDecimals = decimals.value_or(empty.TargetDecimals);

    s.ShowHints = in.boolean(8, empty.ShowHints);
    s.LinearUnit = in.text(9, empty.LinearUnit);
    s.RotationUnit = in.text(10, empty.RotationUnit);
    for (int axis = 1; axis <= MaxAxis; ++axis)
        s.AxisUnit[axis] = in.text(FirstAxisUnitLine + axis - 1, empty.AxisUnit[axis]);
    s.DirectMode = in.boolean(27, empty.DirectMode);
    for (int axis = 1; axis <= MaxAxis; ++axis)
        s.ScaleFactor[axis] = in.scaleFactor(FirstScaleFactorLine + axis - 1);
    s.WarnMixed = in.boolean(44, empty.WarnMixed);
    s.FailPort = in.boolean(45, empty.FailPort);
    s.LastController = in.lastController(46);
    s.ShowAlive = in.boolean(47, empty.ShowAlive);
}

// A line break inside a value would shift every later line of the file.
QString SingleLine(QString text) {
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

QStringList SettingsAsLines(const ProgramSettings &s) {
    // QString::number never uses the operator's locale, so the point stays a point.
    QStringList lines{SingleLine(s.SerialDevice),
                      SingleLine(s.BaudRate),
                      SingleLine(s.TcpAddress),
                      SingleLine(s.TcpPort),
                      BoolText(s.UseTcp),
                      QString::number(s.TargetIncrement, 'f', 6),
                      QString::number(s.TargetDecimals),
                      BoolText(s.ShowHints),
                      SingleLine(s.LinearUnit),
                      SingleLine(s.RotationUnit)};
    for (int axis = 1; axis <= MaxAxis; ++axis)
        lines << SingleLine(s.AxisUnit[axis]);
    lines << BoolText(s.DirectMode);
    for (int axis = 1; axis <= MaxAxis; ++axis)
        lines << ScaleFactorForSettings(s.ScaleFactor[axis]);
    lines << BoolText(s.WarnMixed) << BoolText(s.FailPort) << QString::number(s.LastController)
          << BoolText(s.ShowAlive);
    return lines;
}

} // namespace

ProgramSettings StartupSettings() {
    ProgramSettings s;
    s.SerialDevice = QStringLiteral("/dev/ttyS0");
    s.BaudRate = QStringLiteral("19200");
    s.UseTcp = false;
    s.TargetIncrement = FallbackIncrement;
    s.TargetDecimals = FallbackDecimals;
    s.ShowHints = true;
    s.LinearUnit = QStringLiteral("mm");
    s.RotationUnit = DegreeSign;
    for (int axis = 1; axis <= MaxAxis; ++axis) {
        s.AxisUnit[axis] = QStringLiteral("mm");
        s.ScaleFactor[axis] = 1.0;
    }
    s.DirectMode = false;
    s.WarnMixed = true;
    s.FailPort = false;
    s.LastController = FallbackLastController;
    s.ShowAlive = true;
    return s;
}

// The two sets differ only in these four values.
ProgramSettings EmptyLineSettings() {
    ProgramSettings s = StartupSettings();
    s.SerialDevice = QStringLiteral("COM1");
    s.TcpAddress = DefaultTcpAddress;
    s.TcpPort = QStringLiteral("400");
    s.ShowAlive = false;
    return s;
}

SettingsReadResult ReadSettingsFile(const QString &path) {
    SettingsReadResult result;
    result.settings = StartupSettings();
    if (!QFileInfo::exists(path))
        return result;
    const std::optional<QStringList> lines = ReadTextLines(path, &result.readError);
    if (!lines) {
        result.readFailed = true;
        return result;
    }
    ApplyLines(*lines, result);
    return result;
}

void ApplyProgramSettings(const ProgramSettings &s) {
    ApplyLinkSettings({.UseTcp = s.UseTcp,
                       .SerialDevice = s.SerialDevice,
                       .BaudRate = s.BaudRate,
                       .TcpAddress = s.TcpAddress,
                       .TcpPort = s.TcpPort,
                       .FailPort = s.FailPort,
                       .LastController = s.LastController,
                       .WarnMixed = s.WarnMixed});
    Units.TargetIncrement = s.TargetIncrement;
    Units.TargetDecimals = s.TargetDecimals;
    Units.LinearUnit = s.LinearUnit;
    Units.RotationUnit = s.RotationUnit;
    Units.UnitName = s.AxisUnit;
    Units.ScaleFactor = s.ScaleFactor;
    RebuildPositionFormats();
}

bool WriteSettingsFile(const QString &path, const ProgramSettings &settings, QString *errorText) {
    return WriteTextFile(path, SettingsAsLines(settings).join('\n') + '\n', errorText);
}
