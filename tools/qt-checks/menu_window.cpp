// Every close of a QMenu destroys its platform window, and on X every window made leaves some
// heap behind for good. Opens a window's menu and chooses its item (Return), as a user would,
// many times, and counts the heap in use (glibc's mallinfo2) over the later rounds: once as
// Qt closes the menu, once with the close answered by hiding it, which keeps its window. Each
// way runs in a process of its own. Run on X (QT_QPA_PLATFORM=xcb).
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QWindow>
#include <cstdio>

namespace {

class HideInsteadOfClose : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close) {
            return false;
        }
        event->ignore();
        static_cast<QWidget*>(watched)->hide();
        return true;
    }
};

double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void waitUntilExposed(QMenu* menu, bool exposed) {
    QElapsedTimer waited;
    waited.start();
    while ((menu->windowHandle() != nullptr && menu->windowHandle()->isExposed()) != exposed &&
           waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void chooseTheItem(QMenu* menu) {
    menu->popup(QPoint(20, 40));
    waitUntilExposed(menu, true);
    menu->setActiveAction(menu->actions().constFirst());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &press);
    waitUntilExposed(menu, false);
}

// The heap's growth a choice over 1000 choices, after 300 that fill Qt's caches.
int measure(int argc, char** argv, bool hide) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Game"));
    menu->addAction(QStringLiteral("Item"));
    HideInsteadOfClose hider;
    if (hide) {
        menu->installEventFilter(&hider);
    }
    window.resize(300, 200);
    window.show();
    for (int n = 0; n < 300; ++n) {
        chooseTheItem(menu);
    }
    const double before = heapInUse();
    for (int n = 0; n < 1000; ++n) {
        chooseTheItem(menu);
    }
    std::printf("%.0f\n", (heapInUse() - before) / 1000);
    return 0;
}

double measureInAChild(const QString& way) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {way});
    child.waitForFinished(120000);
    bool ok = false;
    const double bytes = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? bytes : qQNaN();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return measure(argc, argv, qstrcmp(argv[1], "hide") == 0);
    }
    QCoreApplication app(argc, argv);
    const double closed = measureInAChild(QStringLiteral("close"));
    const double hidden = measureInAChild(QStringLiteral("hide"));
    std::printf(
        "heap growth a menu choice: %.0f B as Qt closes the menu, %.0f B when it is "
        "hidden instead\n",
        closed, hidden);
    if (qIsNaN(closed) || qIsNaN(hidden)) {
        std::printf("could not tell on Qt %s: a measuring process failed\n", qVersion());
        return 2;
    }
    const bool needed = closed > hidden + 16;
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
