/*
 * Formats typed stage text with a fixed number of decimals, sending 0 for text TypedNumber cannot
 * read; for example, "1.5" with 3 decimals becomes "1.500".
 */
#include "params/stagenumbers.h"

#include "units/numbertext.h"

QString StageNumberText(const QString &text, int decimals) {
    return QString::number(TypedNumber(text).value_or(0.0), 'f', decimals);
}
