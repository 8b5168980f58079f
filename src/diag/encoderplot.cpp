/*
 * Draws encoder diagnostics into a square black image. PlotCoordinate maps sample values to
 * pixels, and one-pixel lines join successive samples: a sine-against-cosine figure in the Xy
 * view, or sine and cosine traces against sample number in the time views. The previous sample's
 * pixels are kept between calls, so each sample draws only its new stretch. Saving goes through
 * QSaveFile, which replaces an existing file only on commit.
 */
#include "diag/encoderplot.h"

#include <QPainter>
#include <QSaveFile>
#include <cmath>

namespace {
constexpr int HalfHeight = 270;
constexpr int FullScale = 32767;

const QColor XyColour(255, 0, 0);
const QColor SineColour(0, 0, 255);
const QColor CosineColour(0, 255, 0);

void line(QImage &image, const QColor &colour, QPoint from, QPoint to) {
    // The painter is created and ended within each call, so the image is never left with an open
    // painter.
    QPainter painter(&image);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(from, to);
}

bool showsSine(PlotView view) {
    return view == PlotView::Xt || view == PlotView::Xyt;
}

bool showsCosine(PlotView view) {
    return view == PlotView::Yt || view == PlotView::Xyt;
}
} // namespace

int PlotCoordinate(int value) {
    // For example, 32767 gives 275 − 270 = 5, −32767 gives 545 and 0 gives 275; image y grows
    // downwards, hence the subtraction.
    return PlotCentre - int(std::lround(double(value) * HalfHeight / FullScale));
}

EncoderPlot::EncoderPlot() : picture(PlotSize, PlotSize, QImage::Format_RGB32) {
    clear();
}

void EncoderPlot::clear() {
    picture.fill(Qt::black);
}

void EncoderPlot::drawZeroLine() {
    line(picture, Qt::white, QPoint(0, PlotCentre), QPoint(PlotSize - 1, PlotCentre));
}

// The first sample only marks where the curves start; each later one draws the
// stretch from the previous sample to it.
void EncoderPlot::addSample(PlotView view, int t, const EncoderSample &sample, bool first) {
    const int px = PlotCoordinate(sample.sine);
    const int py = PlotCoordinate(sample.cosine);
    if (!first) {
        if (view == PlotView::Xy)
            line(picture, XyColour, xyEnd, QPoint(px, py));
        if (showsSine(view))
            line(picture, SineColour, QPoint(t - 1, previousX), QPoint(t, px));
        if (showsCosine(view))
            line(picture, CosineColour, QPoint(t - 1, previousY), QPoint(t, py));
    }
    xyEnd = QPoint(px, py);
    previousX = px;
    previousY = py;
}

bool EncoderPlot::saveBitmap(const QString &path, QString *errorText) const {
    QSaveFile file(path);
    // When the failure left no error text, a fixed message is given instead.
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit()) {
        *errorText = file.errorString().isEmpty()
                         ? QStringLiteral("The bitmap could not be written.")
                         : file.errorString();
        return false;
    }
    return true;
}
