/*
 * Reads and writes the one-line file that holds the user's window size as width "x" height, and
 * builds the menu caption from that line.
 */
#include "common/formsize.h"

#include "common/textfile.h"

#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace {

// A zero or negative size cannot be given to a window, so it counts as malformed.
int PositiveOr(const QString &text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

QString FormSizeCaption(const QString &line) {
    return QStringLiteral("Form_Size.txt: ") + line;
}

QString FormSizeLine(int width, int height) {
    return QString::number(width) + 'x' + QString::number(height);
}

FormSizeFile ReadFormSize(const QString &path) {
    FormSizeFile result;
    // A missing file keeps the bare caption and the default size.
    result.caption = FormSizeCaption(QString());
    if (!QFileInfo::exists(path))
        return result;
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines) {
        result.readFailed = true;
        return result;
    }
    // An empty file gives an empty first line through value(0), so it keeps both defaults.
    const QString line = lines->value(0);
    result.caption = FormSizeCaption(line);
    // Without an "x", both sizes stay at their defaults. With one, each side falls back on its
    // own, so "x768" gives 800 by 768.
    const qsizetype cross = line.indexOf('x');
    if (cross < 0)
        return result;
    result.width = PositiveOr(line.left(cross), DefaultFormWidth);
    result.height = PositiveOr(line.mid(cross + 1), DefaultFormHeight);
    return result;
}

bool WriteFormSize(const QString &path, int width, int height, QString *errorText) {
    return WriteTextFile(path, FormSizeLine(width, height) + '\n', errorText);
}
