#pragma once

#include <QString>
#include <optional>

// The file in which the launcher tells of shipped files it could not update
// because the operator had changed them; the program shows it once.
inline const QString UpgradeNoticeName = QStringLiteral("upgrade-notice.txt");

// The notice's text, taken away so that it is shown once; nothing when there is
// none, or when it cannot be removed (it would then be shown at every start).
std::optional<QString> TakeUpgradeNotice(const QString &path);
