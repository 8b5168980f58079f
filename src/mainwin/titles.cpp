#include "mainwin/titles.h"

#include "link/linkstate.h"

QString PrintableText(const QString &text) {
    QString shown;
    for (const QChar c : text) {
        if (c.isPrint())
            shown += c;
    }
    return shown;
}

QString ConnectedTitle() {
    const QString place = Link.UseTcp ? Link.TcpAddress + ':' + Link.TcpPort : Link.SerialDevice;
    return "TarvexTerm: " + PrintableText(Link.ControllerType.toUpper() + '@' + place);
}

QString NoControllerTitle() {
    return "TarvexTerm: NONE@" + PrintableText(Link.SerialDevice);
}
