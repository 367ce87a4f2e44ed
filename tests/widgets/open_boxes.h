#pragma once

// Message boxes as a desktop shows them: a style whose dialog buttons carry icons. A test acts
// on each box once it is on the screen with a poller (support/box_poller.h) that hands it over
// WhenOnScreen.

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace widgets {

// The buttons of a dialog carry their icons (a tick on OK, and so on), as the X11 desktops'
// themes ask; Qt's offscreen platform asks for none.
class ButtonIconStyle : public QProxyStyle {
  public:
    ButtonIconStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The application's style for as long as it lives, put in before a test's window is built;
// the style before it is put back afterwards.
class ButtonIconStyleScope {
  public:
    ButtonIconStyleScope() : m_previous(QApplication::style()->name()) {
        QApplication::setStyle(new ButtonIconStyle);
    }
    ~ButtonIconStyleScope() { QApplication::setStyle(m_previous); }
    ButtonIconStyleScope(const ButtonIconStyleScope&) = delete;
    ButtonIconStyleScope& operator=(const ButtonIconStyleScope&) = delete;

  private:
    QString m_previous;
};

}  // namespace widgets
