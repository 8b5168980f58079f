#pragma once

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>

// One of the style's standard pictures, decoded when it is first painted. The
// style decodes every size of a picture at once, which for buttons that start
// hidden would only slow the program's start.
class StyleIconEngine : public QIconEngine {
public:
    explicit StyleIconEngine(QStyle::StandardPixmap which) : picture(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    // Asked for by layouts before anything is painted: the size asked for fits.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new StyleIconEngine(*this); }

private:
    const QIcon &icon() {
        if (loaded.isNull())
            loaded = QApplication::style()->standardIcon(picture);
        return loaded;
    }

    QStyle::StandardPixmap picture;
    QIcon loaded;
};

inline QIcon StyleIcon(QStyle::StandardPixmap picture) {
    return QIcon(new StyleIconEngine(picture));
}
