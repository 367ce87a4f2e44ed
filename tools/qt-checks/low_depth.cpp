// A QMainWindow with one QGroupBox, shown on an X screen of fewer than 16 bits a pixel
// (Xvfb -screen 0 800x600x8): Qt's X platform finds no visual it can paint into, QPainter
// warns that it cannot begin, and the Fusion style's drawing of the group box's frame
// (qDrawBorderPixmap) ends the program with SIGSEGV. The window is shown in a process of its
// own; the verdict tells how it ended and how many QPainter warnings it printed. Run on X
// (QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

int showWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QMainWindow window;
    window.setCentralWidget(new QGroupBox(QStringLiteral("Difficulty")));
    window.resize(320, 240);
    window.show();
    QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return showWindow(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("show")});
    child.waitForFinished(30000);
    const QByteArray errors = child.readAllStandardError();
    const int warnings = static_cast<int>(errors.count("QPainter"));
    const bool crashed = child.exitStatus() == QProcess::CrashExit;
    const QString end = crashed ? QStringLiteral("died of signal %1").arg(child.exitCode())
                                : QStringLiteral("ended with status %1").arg(child.exitCode());
    std::printf("a window with a group box %s after %d QPainter warnings\n", qPrintable(end),
                warnings);
    const bool needed = crashed || child.exitCode() != 0 || warnings > 0;
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
