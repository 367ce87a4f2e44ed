// QWidget::setWindowIcon on X where the address space is short: Qt's X platform copies every
// size of the icon into one buffer for _NET_WM_ICON without checking that it got the memory.
// A shown window is given an icon of eight sizes (16 to 256 pixels, 363 kB of pixels) once
// the address space is limited (ulimit -v) to what the process has mapped and 0, 64, ... 1024
// kB more; once more with no limit, to show that the icon itself is sound. Each in a process
// of its own. Run on X (QT_QPA_PLATFORM=xcb).
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

bool limitToWhatIsMappedAnd(long spareKiB) {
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
    const rlim_t limit = static_cast<rlim_t>(kiB + spareKiB) * 1024;
    const rlimit space{limit, limit};
    return kiB > 0 && setrlimit(RLIMIT_AS, &space) == 0;
}

int setIcon(int argc, char** argv, long spareKiB) {
    QApplication app(argc, argv);
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::darkGreen);
        icon.addPixmap(pixmap);
    }
    QWidget window;
    window.resize(320, 240);
    window.show();
    QTimer::singleShot(500, &window, [&window, &icon, spareKiB] {
        if (spareKiB >= 0 && !limitToWhatIsMappedAnd(spareKiB)) {
            std::_Exit(90);
        }
        window.setWindowIcon(icon);
        QTimer::singleShot(500, qApp, &QCoreApplication::quit);
    });
    return QApplication::exec();
}

// 0 where the program went on, the signal that ended it otherwise (-1: another end).
int setIconInAChild(long spareKiB) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::number(spareKiB)});
    child.waitForFinished(30000);
    if (child.exitStatus() == QProcess::CrashExit) {
        return child.exitCode();
    }
    return child.exitCode() == 0 ? 0 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return setIcon(argc, argv, QByteArray(argv[1]).toLong());
    }
    QCoreApplication app(argc, argv);
    if (setIconInAChild(-1) != 0) {
        std::printf("could not tell on Qt %s: the icon fails with no limit\n", qVersion());
        return 2;
    }
    QStringList deaths;
    int limits = 0;
    for (long spare = 0; spare <= 1024; spare += 64, ++limits) {
        if (const int signal = setIconInAChild(spare); signal != 0) {
            deaths << QStringLiteral("%1 kB (%2)")
                          .arg(spare)
                          .arg(signal > 0 ? QStringLiteral("signal %1").arg(signal)
                                          : QStringLiteral("status"));
        }
    }
    std::printf(
        "setWindowIcon with no limit: the program goes on; the program died at %lld of "
        "%d limits, with to spare: %s\n",
        static_cast<long long>(deaths.size()), limits,
        deaths.isEmpty() ? "none" : qPrintable(deaths.join(QStringLiteral(", "))));
    const bool needed = !deaths.isEmpty();
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
