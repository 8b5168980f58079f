#include "params/stagenumbers.h"

#include "units/numbertext.h"

int StageDecimals(const QString &controllerType) {
    return controllerType == "tarvex" || controllerType == "tarvex-nt" ? 4 : 6;
}

QString StageNumberText(const QString &text, int decimals) {
    return QString::number(TypedNumber(text).value_or(0.0), 'f', decimals);
}
