#pragma once

#include <QString>

// Window titles after a scan, from the link state. Text that came from outside
// (controller list, device names) shows only its printable characters.
QString ConnectedTitle();
QString NoControllerTitle();
QString PrintableText(const QString &text);
