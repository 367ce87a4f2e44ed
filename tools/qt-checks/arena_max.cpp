// The address space a bare Qt window takes on X, with glibc's heap a thread and with one heap
// for all (mallopt(M_ARENA_MAX, 1)): each thread that allocates reserves a heap of its own,
// 64 MiB of address space on 64-bit, and Qt runs several (the X event reader, the D-Bus
// thread, the raster engine's fill threads). Under a limited address space (ulimit -v) those
// reservations are what runs out first. The window paints a large blend, so that the fill
// threads run too; each way runs in a process of its own. Run on X (QT_QPA_PLATFORM=xcb).
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class BlendingWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 0, 0, 128));
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
    }
};

long statusField(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(name.size()).trimmed().split(' ').constFirst().toLong();
        }
    }
    return -1;
}

int show(int argc, char** argv, bool oneHeap) {
    if (oneHeap) {
        mallopt(M_ARENA_MAX, 1);
    }
    QApplication app(argc, argv);
    BlendingWindow window;
    window.resize(640, 480);
    window.show();
    QTimer::singleShot(20000, qApp, &QCoreApplication::quit);
    QApplication::exec();
    std::printf("%ld %ld\n", statusField("VmPeak:") / 1024, statusField("Threads:"));
    return 0;
}

// The peak address space in MiB and the threads, -1 where the child failed.
QList<long> showInAChild(const QString& way) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {way});
    child.waitForFinished(60000);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || fields.size() != 2) {
        return {-1, -1};
    }
    return {fields[0].toLong(), fields[1].toLong()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return show(argc, argv, qstrcmp(argv[1], "one-heap") == 0);
    }
    QCoreApplication app(argc, argv);
    const QList<long> own = showInAChild(QStringLiteral("own-heaps"));
    const QList<long> one = showInAChild(QStringLiteral("one-heap"));
    if (own[0] < 0 || one[0] < 0) {
        std::printf("could not tell on Qt %s: a window failed\n", qVersion());
        return 2;
    }
    std::printf(
        "a window with a large blend, %ld threads: %ld MiB of address space at its "
        "peak with a heap a thread, %ld MiB with one heap\n",
        own[1], own[0], one[0]);
    const bool needed = own[0] - one[0] >= 64;
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
