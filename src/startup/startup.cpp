#include "startup/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <string>

#include "qt/build_config.h"
#include "qt/main_window.h"
#include "qt/picture_folders.h"
#include "report/failure_report.h"
#include "startup/after_first_frame.h"
#include "startup/command_line.h"
#include "startup/executable_folder.h"
#include "startup/platform.h"
#include "startup/process_guard.h"
#include "startup/screen_depth.h"

void setApplicationProperties() {
    // Only the name: a display name of its own would be appended to every window title by
    // some window systems ("Quit? - Turfwrath"). Qt reports the name as the display name all
    // the same.
    QCoreApplication::setApplicationName(QStringLiteral("Turfwrath"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kTurfwrathVersion));
    QCoreApplication::setOrganizationName(QStringLiteral("The Turfwrath team"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("turfwrath.org"));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kTurfwrathAppId));
}

int runTurfwrath(int argc, char** argv, const BeforeFirstShow& beforeFirstShow) {
    ProcessGuard guard;
    setApplicationProperties();

    QCommandLineParser parser;
    describeCommandLine(parser);
    std::string mistake;
    const Request request = judgeCommandLine(parser, argc, argv, mistake);
    if (request == Request::Mistake) {
        reportFailure(mistake);
        return kExitUsage;
    }
    if (request == Request::HelpOrVersion) {
        QCoreApplication app(argc, argv);
        parser.process(app);  // prints the version or the help, as Qt ranks them, and ends
        return EXIT_SUCCESS;
    }

    if (!prepareQtForTheSystem()) {
        return kExitCannotStart;
    }
    guard.setOpeningDisplay(true);
    QApplication app(argc, argv);
    guard.setOpeningDisplay(false);
    if (request == Request::HelpAll) {
        parser.process(app);  // the GUI application knows Qt's options: lists them, and ends
        return EXIT_SUCCESS;
    }

    if (!screenDepthIsEnough()) {
        return kExitCannotStart;
    }

    MainWindow window(pictureFolders(executableFolder()));
    window.load();
    finishStartAfterFirstFrame(window);
    if (beforeFirstShow) {
        beforeFirstShow(window);
    }
    window.show();
    return QApplication::exec();
}
