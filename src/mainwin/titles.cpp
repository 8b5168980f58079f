/*
 * Builds window titles and messages naming the link from the global link state, passing any
 * outside text through PrintableText.
 */
#include "mainwin/titles.h"

#include "link/linkstate.h"

QString PrintableText(const QString &text) {
    QString shown;
    for (const QChar c : text) {
        // Control characters fail isPrint, so a tab or line break in a device name never reaches a
        // title.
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
    // Names the serial device even when TCP is chosen, unlike LinkPlace.
    return "TarvexTerm: NONE@" + PrintableText(Link.SerialDevice);
}

QString NoControllerText() {
    return QString("No controller answered at %1 (axes 1 to %2 asked).\n"
                   "Check the cable and the controllers' power, or choose another port in "
                   "Communication > Port.")
        .arg(LinkPlace())
        .arg(Link.LastAxis);
}
