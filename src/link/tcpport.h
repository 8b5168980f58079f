#pragma once

#include <QString>
#include <optional>

// A TCP port as typed or stored: a whole number from 1 to 65535, blanks around it
// allowed; nothing for anything else.
std::optional<quint16> TcpPortNumber(const QString &text);
