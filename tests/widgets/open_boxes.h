#pragma once

// Message boxes as a desktop shows them: a style whose dialog buttons carry icons, and a
// watcher that acts on each box once it is open and on the screen.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <functional>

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

// Does `then` with each box once it is open, the active window and painted, as on a screen;
// whatever `then` leaves open stays open. A box opened from inside `then` needs a watcher of
// its own: Qt does not run a timer's handler again while it runs.
class BoxWatcher {
  public:
    explicit BoxWatcher(std::function<void(QMessageBox*)> then) : m_then(std::move(then)) {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

  private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == m_handled ||
            QApplication::activeWindow() != box) {
            return;
        }
        m_handled = box;
        box->grab();  // paints the box and its buttons, icons included
        m_then(box);
    }

    std::function<void(QMessageBox*)> m_then;
    QPointer<QMessageBox> m_handled;
    QTimer m_poll;
};

}  // namespace widgets
