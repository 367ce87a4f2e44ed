// A large fill where no thread can start: Qt's raster engine hands a fill of more than about
// 96 rows to a thread pool and waits for its threads, in QThreadPool::globalInstance() on
// Qt 6.4 and in a pool of Qt Gui's own on Qt 6.8 and 6.11. Where the address space is limited
// (ulimit -v) so that no thread's stack fits, the fill waits for ever. Each way runs in a
// process of its own, ended after 10 s: as Qt is, with QT_NO_GUI_THREADPOOL=1, and with the
// global pool's one thread started before the limit. Runs on any platform (offscreen will do).
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QThreadPool>
#include <cstdio>

namespace {

// Leaves no room for another thread's stack: the limit is what is mapped now and 1 MiB.
bool forbidNewThreads() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    long kiB = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            kiB = line.mid(7).trimmed().split(' ').constFirst().toLong();
        }
    }
    const rlim_t limit = static_cast<rlim_t>(kiB + 1024) * 1024;
    const rlimit space{limit, limit};
    return kiB > 0 && setrlimit(RLIMIT_AS, &space) == 0;
}

int fill(int argc, char** argv, const QByteArray& way) {
    if (way == "no-gui-pool") {
        qputenv("QT_NO_GUI_THREADPOOL", "1");
    }
    QGuiApplication app(argc, argv);
    if (way == "pool-thread") {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        pool->setStackSize(1024 * 1024);
        pool->start([] {});
    }
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (!forbidNewThreads()) {
        return 90;
    }
    alarm(10);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(255, 0, 0, 128));
    painter.end();
    return qAbs(qGreen(image.pixel(200, 399)) - 127) <= 1 ? 0 : 91;
}

// "painted", "waited for ever" or what else became of the child.
QString fillInAChild(const QString& way) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {way});
    child.waitForFinished(30000);
    if (child.exitStatus() == QProcess::CrashExit) {
        return child.error() == QProcess::Crashed ? QStringLiteral("waited for ever")
                                                  : QStringLiteral("failed");
    }
    return child.exitCode() == 0 ? QStringLiteral("painted")
                                 : QStringLiteral("failed (status %1)").arg(child.exitCode());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return fill(argc, argv, argv[1]);
    }
    QCoreApplication app(argc, argv);
    const QString plain = fillInAChild(QStringLiteral("plain"));
    const QString noGuiPool = fillInAChild(QStringLiteral("no-gui-pool"));
    const QString poolThread = fillInAChild(QStringLiteral("pool-thread"));
    std::printf(
        "a 400-row blend where no thread can start: %s as Qt is; %s with "
        "QT_NO_GUI_THREADPOOL=1; %s with the global pool's thread started first\n",
        qPrintable(plain), qPrintable(noGuiPool), qPrintable(poolThread));
    const bool waits = plain != QStringLiteral("painted");
    const auto verdict = [waits](const QString& with) {
        if (!waits) {
            return "no longer needed";
        }
        return with == QStringLiteral("painted") ? "still needed" : "not needed (no help)";
    };
    std::printf("QT_NO_GUI_THREADPOOL: %s on Qt %s\n", verdict(noGuiPool), qVersion());
    std::printf("the global pool's thread: %s on Qt %s\n", verdict(poolThread), qVersion());
    return waits ? 1 : 0;
}
