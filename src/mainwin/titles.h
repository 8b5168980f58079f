#pragma once

#include <QString>

// Window titles after a scan and texts naming the link, from the link state. Text
// that came from outside (controller list, device names) shows only its printable
// characters.
QString ConnectedTitle();
QString NoControllerTitle();
// The device, or the address and port, the link goes to.
QString LinkPlace();
// The one message that says the link went away, and where to.
QString LostLinkText();
// What a scan that no controller answered says: where it asked, which axes,
// and where the port is changed.
QString NoControllerText();
QString PrintableText(const QString &text);
