#include <QApplication>

#include "qt/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Only the name: a display name of its own would be appended to every
    // window title by some window systems ("Quit? - Turfwrath"). Qt reports
    // the name as the display name all the same.
    QApplication::setApplicationName(QStringLiteral("Turfwrath"));

    // The pictures lie beside the executable; the folder has its symbolic
    // links resolved.
    MainWindow window(QCoreApplication::applicationDirPath());
    window.load();
    window.show();
    return QApplication::exec();
}
