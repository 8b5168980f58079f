#pragma once

#include "diag/encodersample.h"

#include <QImage>
#include <QPoint>
#include <QString>

// The views of the "Show As" group, in its order.
enum class PlotView { Xy, Xt, Yt, Xyt };

constexpr int PlotSize = 550;
constexpr int PlotCentre = 275;

// Where a signal value lands on the plot: full scale (±32767) spans ±270 pixels
// around the centre, positive values upwards.
int PlotCoordinate(int value);

// The diagnostic picture: drawn here, shown as it is and saved as it is, so the
// file holds exactly what the operator saw.
class EncoderPlot {
public:
    EncoderPlot();

    const QImage &image() const { return picture; }
    void clear();
    // The white zero line of the time views.
    void drawZeroLine();
    // Sample number t of a run; the first one starts the curves without a line.
    void addSample(PlotView view, int t, const EncoderSample &sample, bool first);

    // Writes the picture as a bitmap; the file is replaced only once written
    // whole. On failure errorText says why.
    bool saveBitmap(const QString &path, QString *errorText) const;

private:
    QImage picture;
    // Where the curves ended with the previous sample.
    QPoint xyEnd;
    int previousX = 0;
    int previousY = 0;
};
