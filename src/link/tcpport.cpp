/*
 * Example: " 80 " gives 80, while "0", "70000" and "x" give nothing.
 */
#include "link/tcpport.h"

std::optional<quint16> TcpPortNumber(const QString &text) {
    bool ok = false;
    const uint number = text.trimmed().toUInt(&ok);
    if (!ok || number == 0 || number > 65535)
        return std::nullopt;
    return quint16(number);
}
