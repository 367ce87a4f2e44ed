#include "qt/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setPicture(const QImage& picture, const QString& name) {
    m_picture = picture;
    m_pictureName = name;
    update();
}

void PictureView::setFillColor(const QColor& color) {
    m_fillColor = color;
    setAttribute(Qt::WA_OpaquePaintEvent, color.isValid() && color.alpha() == 255);
    update();
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // Pixel art: on a scaled screen every picture pixel becomes a block of
    // screen pixels, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_fillColor.isValid()) {
        painter.fillRect(rect(), m_fillColor);
    }
    if (!m_picture.isNull()) {
        painter.drawImage(QPoint(0, 0), m_picture);
    }
}
