/*
 * Reads an axis selector's text as an axis number; for example, " 4 " with lastAxis 3 gives none.
 */
#include "common/axisnumber.h"

std::optional<int> TypedAxisNumber(const QString &text, int lastAxis) {
    bool ok = false;
    const int axis = text.trimmed().toInt(&ok);
    if (!ok || axis < 1 || axis > lastAxis)
        return std::nullopt;
    return axis;
}
