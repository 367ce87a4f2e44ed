#include "qt/picture_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setPicture(const QImage& picture, const QString& name) {
    m_picture = picture;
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

// Painting keeps to what each frame needs: the fill only where the picture
// does not reach (an opaque picture drawn crisp covers what lies under it),
// and a picture drawn one to one is handed to Qt in bands of rows, too few for
// Qt to wake its thread pool for (docs/performance.md).
void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    const qreal screenRatio = painter.device()->devicePixelRatioF();
    const qreal pictureRatio = m_picture.devicePixelRatio();
    const bool crisp = m_picture.isNull() || wholeFactor(screenRatio, pictureRatio);
    if (m_fillColor.isValid()) {
        QRegion uncovered(rect());
        if (crisp && !m_picture.isNull() && !m_picture.hasAlphaChannel()) {
            uncovered -= QRect(0, 0, static_cast<int>(m_picture.width() / pictureRatio),
                               static_cast<int>(m_picture.height() / pictureRatio));
        }
        for (const QRect& part : uncovered) {
            painter.fillRect(part, m_fillColor);
        }
    }
    if (m_picture.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !crisp);
    if (screenRatio != pictureRatio) {
        painter.drawImage(QPointF(0, 0), m_picture);
        return;
    }
    constexpr int kBandRows = 64;
    for (int y = 0; y < m_picture.height(); y += kBandRows) {
        const QRect band(0, y, m_picture.width(), std::min(kBandRows, m_picture.height() - y));
        painter.drawImage(QPointF(0, y / pictureRatio), m_picture, band);
    }
}
