#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The scale-factor dialog's comparison of controller and stage units for one axis.
// An empty text means the value is unknown.
struct ScaleInformation {
    QString controllerPitch, stagePitch;
    QString controllerPosition, stagePosition;
    QString controllerVelocity, stageVelocity;
};

ScaleInformation DescribeScale(std::optional<double> pitch, std::optional<double> velocity,
                               double factor, const QString &unit,
                               const QLocale &locale = QLocale());

// Asks the axis for its pitch ("getpitch") and velocity ("gnv"); asks nothing
// and stays empty unless a controller is connected and the axis present.
ScaleInformation ReadScaleInformation(int axis, double factor, const QLocale &locale = QLocale());
