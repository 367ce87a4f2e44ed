#pragma once

#include <QProxyStyle>

// The platform's style, except that a radio button's or check box's
// indicator is never taller than the button leaves room for: the window's
// layout has buttons only 13 pixels tall, smaller than some styles'
// indicators. The style draws the smaller indicator in the smaller square.
// Buttons that wear this style side by side (in one parent) read as one
// list, and wear one size of indicator: the one the shortest of them has
// room for.
class FittedIndicatorStyle : public QProxyStyle {
    Q_OBJECT

  public:
    // Proxies the application's style.
    FittedIndicatorStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

  private:
    // The height of the shortest button of this style beside `widget`, itself
    // included.
    int shortestBeside(const QWidget* widget) const;
};
