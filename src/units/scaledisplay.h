#pragma once

#include <QLocale>
#include <QString>
#include <Qt>

// What the main window's scale-factor label and target field show for an axis;
// the window copies it onto its widgets (see u_unitdisplay.h).
struct ScaleFactorDisplay {
    QString caption;
    Qt::GlobalColor colour; // Qt::green is the program's lime
    QString tooltip;
    double targetMinimum;
    double targetMaximum;
};

inline const QString ScaleFactorHint = QStringLiteral("Shows the scalefactor of the current axis");

ScaleFactorDisplay ShowScaleFactor(int axis, const QLocale &locale = QLocale());
