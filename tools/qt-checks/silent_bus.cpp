// A session bus that takes the connection and never answers (a socket that listens and is
// never read), named in DBUS_SESSION_BUS_ADDRESS: Qt's accessibility bridge connects to it
// while the first window is made, in QDBusConnection::sessionBus(), and waits without end.
// Shows a bare window and says how long it took to be painted, or that it was not painted
// within the seconds given (30 when none are). Run on X (QT_QPA_PLATFORM=xcb).
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

QElapsedTimer sinceStart;
QByteArray socketPath;

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::darkGreen);
        std::printf("the window was painted %lld ms after the start\n", sinceStart.elapsed());
        std::printf("no longer needed on Qt %s\n", qVersion());
        std::fflush(stdout);
        unlink(socketPath.constData());
        std::_Exit(0);
    }
};

bool listenWithoutAnswering() {
    socketPath = QDir::tempPath().toLocal8Bit() + "/silent-bus-" + QByteArray::number(getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
    const int bus = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return bus >= 0 && bind(bus, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           listen(bus, 16) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    sinceStart.start();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (!listenWithoutAnswering()) {
        std::printf("could not tell: no socket to listen on\n");
        return 2;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socketPath);
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        std::printf("the window had not been painted %d s after the start\n", seconds);
        std::printf("still needed on Qt %s\n", qVersion());
        std::fflush(stdout);
        unlink(socketPath.constData());
        std::_Exit(1);
    }).detach();
    QApplication app(argc, argv);
    Window window;
    window.resize(320, 240);
    window.show();
    return QApplication::exec();
}
