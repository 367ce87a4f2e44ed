#pragma once

// Message boxes acted on as the player would, from inside each box's own event loop, so that
// the code under test runs unchanged: a timer that fires there hands every box, once, to a
// function. A box opened from inside that function needs a poller of its own: Qt does not run
// a timer's handler again while it runs.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

class BoxPoller {
  public:
    // When a box is handed over: as soon as it is the visible modal window, or once it is also
    // the active window and painted, its buttons and their icons drawn, as on a screen.
    enum class Handover { WhenShown, WhenOnScreen };

    BoxPoller(Handover handover, std::function<void(QMessageBox*)> onBox)
        : m_handover(handover), m_onBox(std::move(onBox)) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    // No box is handed over any more.
    void stop() { m_timer.stop(); }

  private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == m_handed) {
            return;
        }
        if (m_handover == Handover::WhenOnScreen && QApplication::activeWindow() != box) {
            return;
        }
        m_handed = box;
        if (m_handover == Handover::WhenOnScreen) {
            box->grab();  // paints the box and its buttons, icons included
        }
        m_onBox(box);
    }

    Handover m_handover;
    std::function<void(QMessageBox*)> m_onBox;
    QPointer<QMessageBox> m_handed;
    QTimer m_timer;
};
