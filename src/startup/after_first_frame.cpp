#include "startup/after_first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <utility>

#include "startup/platform.h"

namespace {

class FirstFrameWatcher : public QObject {
  public:
    FirstFrameWatcher(QWidget* contents, std::function<void()> then)
        : QObject(contents), m_then(std::move(then)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_then();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_then;
};

}  // namespace

void afterFirstFrame(QWidget* contents, std::function<void()> then) {
    contents->installEventFilter(new FirstFrameWatcher(contents, std::move(then)));
}

void finishStartAfterFirstFrame(QMainWindow& window) {
    const QIcon icon = window.windowIcon();
    window.setWindowIcon(QIcon());
    afterFirstFrame(window.centralWidget(), [&window, icon] {
        if (!prepareForTheWindowIcon()) {
            return;
        }
        window.setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    });
}
