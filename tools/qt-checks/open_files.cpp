// A bare Qt window on X under a low open-file limit (ulimit -n): with X shared memory
// (MIT-SHM), Qt's X platform hands the window's pixels over a descriptor of their own, and
// where none can be had the window may never be painted; with QT_XCB_NO_MITSHM=1 the pixels go
// over the X connection. Tries each limit from 4 to 32 descriptors, both ways, each in a
// process of its own that waits up to 8 s for its first paint. Run on X (QT_QPA_PLATFORM=xcb).
#include <sys/resource.h>

#include <QApplication>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

constexpr int kNotPainted = 3;

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::darkGreen);
        QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(0); });
    }
};

int showWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.resize(320, 240);
    window.show();
    QTimer::singleShot(8000, qApp, [] { QCoreApplication::exit(kNotPainted); });
    return QApplication::exec();
}

enum class Outcome { Painted, NeverPainted, Failed };

Outcome showWithLimit(int files, bool sharedMemory) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!sharedMemory) {
        environment.insert(QStringLiteral("QT_XCB_NO_MITSHM"), QStringLiteral("1"));
    }
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([files] {
        const rlimit limit{static_cast<rlim_t>(files), static_cast<rlim_t>(files)};
        setrlimit(RLIMIT_NOFILE, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("show")});
    if (!child.waitForFinished(20000)) {
        child.kill();
        child.waitForFinished();
        return Outcome::NeverPainted;
    }
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) {
        return Outcome::Painted;
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == kNotPainted
               ? Outcome::NeverPainted
               : Outcome::Failed;
}

struct Sweep {
    QList<int> painted, neverPainted, failed;
};

Sweep sweep(bool sharedMemory) {
    Sweep result;
    for (int files = 4; files <= 32; ++files) {
        switch (showWithLimit(files, sharedMemory)) {
            case Outcome::Painted:
                result.painted << files;
                break;
            case Outcome::NeverPainted:
                result.neverPainted << files;
                break;
            case Outcome::Failed:
                result.failed << files;
                break;
        }
    }
    return result;
}

QString list(const QList<int>& limits) {
    QStringList names;
    for (const int limit : limits) {
        names << QString::number(limit);
    }
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return showWindow(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const Sweep shared = sweep(true);
    const Sweep plain = sweep(false);
    std::printf("with MIT-SHM: painted at %s; never painted at %s; failed at %s\n",
                qPrintable(list(shared.painted)), qPrintable(list(shared.neverPainted)),
                qPrintable(list(shared.failed)));
    std::printf("with QT_XCB_NO_MITSHM=1: painted at %s; never painted at %s; failed at %s\n",
                qPrintable(list(plain.painted)), qPrintable(list(plain.neverPainted)),
                qPrintable(list(plain.failed)));
    bool needed = false;
    for (const int files : shared.neverPainted) {
        needed = needed || plain.painted.contains(files);
    }
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
