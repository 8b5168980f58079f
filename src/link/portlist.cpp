/*
 * Builds the port dialog's device choices, either from the port list file (trimmed, blank lines
 * dropped) or from a comma-separated scan result.
 */
#include "link/portlist.h"

#include "common/textfile.h"

QStringList PortChoices(const QString &portListPath, const QString &serialDevice, bool useTcp) {
    const auto lines = ReadTextLines(portListPath);
    if (!lines)
        return {};
    QStringList devices;
    for (const QString &line : *lines) {
        if (!line.trimmed().isEmpty())
            devices << line.trimmed();
    }
    // Over TCP, with no device, or with "NONE", nothing is added; a listed device is not added
    // twice.
    if (!useTcp && !serialDevice.isEmpty() && serialDevice != "NONE" &&
        !devices.contains(serialDevice))
        devices << serialDevice;
    devices.sort(Qt::CaseInsensitive);
    return devices;
}

QStringList ScannedPortChoices(const QString &scanResult) {
    // An empty scan result still offers one entry, "<<<NONE>>>".
    if (scanResult.isEmpty())
        return {"<<<NONE>>>"};
    QStringList devices = scanResult.split(',');
    devices.sort(Qt::CaseInsensitive);
    return devices;
}
