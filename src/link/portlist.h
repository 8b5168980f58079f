#pragma once

#include <QString>
#include <QStringList>

// The device choice of the port dialog: the devices of ports-linux.cfg plus the
// configured device when the serial link uses one the file does not list, sorted.
// Without a readable file the choice is empty, so OK cannot change the device.
QStringList PortChoices(const QString &portListPath, const QString &serialDevice, bool useTcp);

// The choice offered after "Scan for ports", sorted like the file's list.
QStringList ScannedPortChoices(const QString &scanResult);
