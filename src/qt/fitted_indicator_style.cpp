/*
 * Caps radio and check box indicators at one pixel less than the shortest button wearing this
 * style among the widget's siblings, and passes other metrics on unchanged. Heights are read
 * afresh at each call, so no cached size can go stale.
 */
#include "qt/fitted_indicator_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

// Makes a second instance of the application's style by name, because a proxy style owns its base
// and must not take over the application's own object.
FittedIndicatorStyle::FittedIndicatorStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int FittedIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                      const QWidget* widget) const {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: {
            // One pixel is left free below: styles draw the indicator's
            // outline on the square's edge, and antialiasing spills half a
            // pixel past it.
            const int room = widget != nullptr ? shortestBeside(widget) : 0;
            // A button 13 pixels tall caps a 16-pixel indicator at 12. With no widget, or a height
            // of 1 or less, the style's own size stands.
            return room > 1 ? std::min(size, room - 1) : size;
        }
        default:
            return size;
    }
}

int FittedIndicatorStyle::shortestBeside(const QWidget* widget) const {
    int shortest = widget->height();
    if (const QWidget* parent = widget->parentWidget()) {
        for (const QObject* child : parent->children()) {
            const auto* button = qobject_cast<const QAbstractButton*>(child);
            // Heights of 1 or less are skipped, so one collapsed button does not shrink the whole
            // list's indicators.
            if (button != nullptr && button->style() == this && button->height() > 1) {
                shortest = std::min(shortest, button->height());
            }
        }
    }
    return shortest;
}
