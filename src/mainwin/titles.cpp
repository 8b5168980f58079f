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

QString LinkPlace() {
    return PrintableText(Link.UseTcp ? Link.TcpAddress + ':' + Link.TcpPort : Link.SerialDevice);
}

QString ConnectedTitle() {
    return "TarvexTerm: " + PrintableText(Link.Controller.shownWord().toUpper()) + '@' +
           LinkPlace();
}

QString LostLinkText() {
    return "The connection to " + LinkPlace() + " was lost.";
}

QString NoControllerTitle() {
    return "TarvexTerm: NONE@" + PrintableText(Link.SerialDevice);
}
