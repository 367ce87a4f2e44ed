#include "qt/fitted_indicator_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

FittedIndicatorStyle::FittedIndicatorStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int FittedIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                      const QWidget* widget) const {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            // One pixel is left free below: styles draw the indicator's
            // outline on the square's edge, and antialiasing spills half a
            // pixel past it.
            if (widget != nullptr && widget->height() > 1) {
                return std::min(size, widget->height() - 1);
            }
            return size;
        default:
            return size;
    }
}
