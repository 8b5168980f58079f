/*
 * Returns the notice file's trimmed text only after deleting the file; a blank notice is deleted
 * and gives nothing.
 */
#include "app/upgradenotice.h"

#include "common/textfile.h"

#include <QFile>

std::optional<QString> TakeUpgradeNotice(const QString &path) {
    const auto lines = ReadTextLines(path);
    if (!lines || !QFile::remove(path))
        return std::nullopt;
    const QString text = lines->join('\n').trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
