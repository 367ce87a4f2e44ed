#include "qt/picture_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setPicture(const QImage& picture, const QString& name) {
    m_picture = picture;
    m_reduced = QImage();
    m_pictureName = name;
    // Told to screen readers only when it changes: Qt announces every call.
    if (m_naming != nullptr) {
        if (const QString spoken = m_naming(name); spoken != accessibleName()) {
            setAccessibleName(spoken);
        }
    }
    update();
}

void PictureView::setFillColor(const QColor& color) {
    m_fillColor = color;
    setAttribute(Qt::WA_OpaquePaintEvent, color.isValid() && color.alpha() == 255);
    update();
}

namespace {

// True when each picture pixel covers a whole number of device pixels, or
// exactly one.
bool wholeFactor(qreal screenRatio, qreal pictureRatio) {
    const qreal factor = screenRatio / pictureRatio;
    return factor >= 1.0 && std::abs(factor - std::round(factor)) < 1e-6;
}

}  // namespace

const QImage& PictureView::pictureFor(qreal screenRatio) {
    if (m_picture.isNull() || screenRatio >= m_picture.devicePixelRatio()) {
        return m_picture;
    }
    if (m_reduced.isNull() || m_reduced.devicePixelRatio() != screenRatio) {
        const qreal factor = screenRatio / m_picture.devicePixelRatio();
        const QSize size(static_cast<int>(std::ceil(m_picture.width() * factor - 1e-6)),
                         static_cast<int>(std::ceil(m_picture.height() * factor - 1e-6)));
        m_reduced = m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_reduced.setDevicePixelRatio(screenRatio);
    }
    return m_reduced;
}

// Painting keeps to what each frame needs: the fill only where the picture
// does not reach (an opaque picture drawn crisp covers what lies under it),
// and a picture drawn one to one is handed to Qt in bands of rows, too few for
// Qt to wake its thread pool for (docs/performance.md).
void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    const qreal screenRatio = painter.device()->devicePixelRatioF();
    const QImage& picture = pictureFor(screenRatio);
    const qreal pictureRatio = picture.devicePixelRatio();
    const bool crisp = picture.isNull() || wholeFactor(screenRatio, pictureRatio);
    if (m_fillColor.isValid()) {
        QRegion uncovered(rect());
        if (crisp && !picture.isNull() && !picture.hasAlphaChannel()) {
            uncovered -= QRect(0, 0, static_cast<int>(picture.width() / pictureRatio),
                               static_cast<int>(picture.height() / pictureRatio));
        }
        for (const QRect& part : uncovered) {
            painter.fillRect(part, m_fillColor);
        }
    }
    if (picture.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !crisp);
    if (screenRatio != pictureRatio) {
        painter.drawImage(QPointF(0, 0), picture);
        return;
    }
    constexpr int kBandRows = 64;
    for (int y = 0; y < picture.height(); y += kBandRows) {
        const QRect band(0, y, picture.width(), std::min(kBandRows, picture.height() - y));
        painter.drawImage(QPointF(0, y / pictureRatio), picture, band);
    }
}
