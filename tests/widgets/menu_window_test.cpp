// A menu keeps its one window however it is closed: a window made anew at every opening
// would leave some of itself behind in Qt each time (qt/kept_menu_window.h).

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>

#include "widget_support.h"

namespace widgets {
namespace {

TEST_F(WindowTest, AMenuKeepsItsWindowFromOneOpeningToTheNext) {
    const struct {
        const char* how;
        void (*close)(QMenu* menu);
    } closings[] = {
        {"an item chosen with the mouse",
         [](QMenu* menu) {
             clickAt(menu, menu->actionGeometry(menu->actions().front()).center());
         }},
        {"Escape",
         [](QMenu* menu) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(menu, &escape);
         }},
        {"a click beside the menu",
         [](QMenu* menu) { clickAt(menu, menu->rect().bottomRight() + QPoint(40, 40)); }},
    };
    window.load();
    window.show();
    window.SetTimerEnabled(Timer::TmrStartup, kFalse);
    QMenu* menu = find<QMenu>("mnuGame");
    openWithMouse(window, menu);
    ASSERT_TRUE(menu->isVisible());
    ASSERT_NE(menu->windowHandle(), nullptr);
    const WId first = menu->windowHandle()->winId();
    menu->hide();
    for (const auto& c : closings) {
        SCOPED_TRACE(c.how);
        openWithMouse(window, menu);
        ASSERT_TRUE(menu->isVisible());
        c.close(menu);
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->isVisible()) << "the menu stayed open";
        openWithMouse(window, menu);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->windowHandle()->winId(), first) << "the menu has a window of its own again";
        menu->hide();
    }
    EXPECT_TRUE(find<QGroupBox>("Frame1")->isVisible()) << "New Game, chosen, did nothing";
}

}  // namespace
}  // namespace widgets
