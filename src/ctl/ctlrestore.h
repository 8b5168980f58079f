#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Why a clone file must not go to an axis, or nothing when it may. The clone's
// type line must name the same controller type as the axis's identify reply:
// the first word, in any letter case, as the controller list compares them; the
// firmware version after it may differ. With targetSerial the clone's serial
// number must be that one too.
std::optional<QString> CloneMismatch(const QStringList &clone, const QString &targetIdentify,
                                     const std::optional<QString> &targetSerial);
