#pragma once

#include <QColor>
#include <QWidget>

// The state colours of labels and fields.
namespace Colour {
inline const QColor Lime(0, 255, 0);
inline const QColor Red(255, 0, 0);
inline const QColor Yellow(255, 255, 0);
inline const QColor Grey(128, 128, 128);
inline const QColor Blue(0, 0, 255);
inline const QColor White(255, 255, 255);
inline const QColor Teal(0, 128, 128);
} // namespace Colour

// Fills the widget's background (labels and buttons alike) with the colour.
inline void Paint(QWidget *widget, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Colours the moving bar of a progress bar. The style would paint it in its own
// highlight colour whatever the palette says; the empty groove keeps the style's
// colour so that the progress stays visible against it.
inline void PaintProgressBar(QWidget *bar, const QColor &colour) {
    bar->setStyleSheet(QString("QProgressBar::chunk { background-color: %1; }").arg(colour.name()));
}

inline QColor PaintedColour(const QWidget *widget) {
    return widget->palette().color(QPalette::Window);
}
