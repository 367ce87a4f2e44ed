#include "qt/kept_menu_window.h"

#include <QEvent>
#include <QMenu>

namespace {

// The menu's close, answered by hiding it: the close refused, the window stays.
class HideInsteadOfClose : public QObject {
  public:
    explicit HideInsteadOfClose(QMenu* menu) : QObject(menu), m_menu(menu) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_menu && event->type() == QEvent::Close) {
            event->ignore();
            m_menu->hide();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QMenu* m_menu;
};

}  // namespace

void keepMenuWindow(QMenu* menu) {
    menu->installEventFilter(new HideInsteadOfClose(menu));
}
