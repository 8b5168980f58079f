/*
 * Finds an error number's text in the type folder's errors.txt. The file is read again on every
 * lookup.
 */
#include "link/errortexts.h"

#include "common/textfile.h"

#include <QDir>

QString ErrorTextsPath(const QString &baseDir, const QString &controllerDir) {
    return QDir(baseDir).filePath("controller/" + controllerDir + "/errors.txt");
}

std::optional<QString> ErrorText(const QString &baseDir, const QString &controllerDir, int number) {
    // With no type folder there is no file to read, so no text.
    if (controllerDir.isEmpty())
        return std::nullopt;
    const std::optional<QStringList> lines = ReadTextLines(ErrorTextsPath(baseDir, controllerDir));
    if (!lines)
        return std::nullopt;
    // The first line is the header and is skipped.
    for (const QString &line : lines->mid(1)) {
        bool ok = false;
        const QString text = line.section(';', 1).trimmed();
        // "12; Limit reached" gives "Limit reached" for 12. Lines with a non-numeric number or
        // empty text are passed over, and the first match wins.
        if (line.section(';', 0, 0).trimmed().toInt(&ok) == number && ok && !text.isEmpty())
            return text;
    }
    return std::nullopt;
}
