#include "qt/picture_view.h"

#include <QPaintEvent>
#include <QPainter>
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

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    if (m_fillColor.isValid()) {
        painter.fillRect(rect(), m_fillColor);
    }
    if (!m_picture.isNull()) {
        painter.setRenderHint(
            QPainter::SmoothPixmapTransform,
            !wholeFactor(painter.device()->devicePixelRatioF(), m_picture.devicePixelRatio()));
        painter.drawImage(QPointF(0, 0), m_picture);
    }
}
