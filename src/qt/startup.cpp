#include "qt/startup.h"

#include <sys/resource.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qt/after_first_frame.h"
#include "qt/build_config.h"
#include "qt/failure_report.h"
#include "qt/main_window.h"
#include "qt/picture_folders.h"
#include "qt/system_limits.h"

namespace {

// The one place the command line's parser is set up: the game's options, and the options Qt's
// GUI applications take for themselves (-platform, -style, ...), as Qt documents them, so
// that the command line can be judged before a display is opened. QApplication takes most of
// Qt's out of the arguments it hands on; the platform's own (-display on X11) stay where
// another platform is used, and are let by. --help-all lists them from Qt, so they are hidden
// from the game's help.
void describeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("A small comic game: mow the lawn, and mind the invisible rocks."));
    parser.addHelpOption();
    parser.addVersionOption();
    const auto addQtOption = [&parser](const char* name, bool takesValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(),
                                  takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name :
         {"style", "stylesheet", "qmljsdebugger", "platform", "platformpluginpath", "platformtheme",
          "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
          "geometry", "dialogs", "fontengine", "name", "title", "icon", "visual"}) {
        addQtOption(name, true);
    }
    for (const char* name : {"widgetcount", "reverse", "nograb", "dograb", "sync"}) {
        addQtOption(name, false);
    }
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

// What the command line asks for, judged before any display is opened: help and version are
// answered on a text console, whatever else of Qt's the line holds, and a mistake is told as
// one, even where no window could open. --help-all, which lists Qt's options for the GUI,
// waits for the GUI application.
enum class Request { Game, HelpOrVersion, HelpAll, Mistake };

Request judgeCommandLine(QCommandLineParser& parser, int argc, char** argv, std::string& mistake) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const QString seeHelp = QStringLiteral(" Try 'turfwrath --help'.");
    if (!parser.parse(arguments)) {
        mistake = (parser.errorText() + seeHelp).toStdString();
        return Request::Mistake;
    }
    if (!parser.positionalArguments().isEmpty()) {
        mistake = QStringLiteral("Unexpected argument '%1'.%2")
                      .arg(parser.positionalArguments().constFirst(), seeHelp)
                      .toStdString();
        return Request::Mistake;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        return Request::HelpOrVersion;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        return Request::HelpAll;
    }
    return Request::Game;
}

// What stands in the way of a window, as far as the environment tells.
std::string displayProblem() {
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (x11.isEmpty() && wayland.isEmpty() && platform.isEmpty()) {
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    std::string settings;
    const auto add = [&settings](const char* name, const QByteArray& value) {
        if (!value.isEmpty()) {
            settings +=
                (settings.empty() ? "" : ", ") + std::string(name) + "=" + value.toStdString();
        }
    };
    add("WAYLAND_DISPLAY", wayland);
    add("DISPLAY", x11);
    add("QT_QPA_PLATFORM", platform);
    return "cannot connect to the display (" + settings + ")";
}

// Where an address-space limit is set, a display that cannot be reached may only have lacked
// the memory to connect: the line says so too.
std::string addressSpaceNote() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) {
        return {};
    }
    return "; the address space is limited to " + std::to_string(space.rlim_cur >> 20) +
           " MiB (ulimit -v), which may be too little";
}

// The message handler in place before the display is opened (Qt's own where none was
// installed), to which every message but the display's own goes on: a thread Qt cannot start,
// for one (system_limits.h).
QtMessageHandler g_handlerBeforeDisplay = nullptr;

// Installed while the GUI application opens its display. When it cannot, Qt ends the
// process with a fatal message of several lines; the player gets one line and status 1
// instead. The platform plugin's warnings on the way there only say the same at length.
void messageWhileOpeningDisplay(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (type == QtFatalMsg) {
        reportFailure("cannot open the game's window: " + displayProblem() + addressSpaceNote());
        std::_Exit(kExitNoDisplay);
    }
    if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) {
        return;
    }
    if (g_handlerBeforeDisplay != nullptr) {  // null only while this one is installed
        g_handlerBeforeDisplay(type, context, message);
    }
}

}  // namespace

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
    // A failure line written to a pipe whose reader has gone (a launcher or a terminal that
    // has closed) is lost, and the game goes on: the write fails with EPIPE instead of ending
    // the process. The game starts no other program, which would inherit this.
    std::signal(SIGPIPE, SIG_IGN);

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

    // GNOME's look (Qt's GTK3 platform theme) starts GTK, and with it GTK's accessibility
    // bridge: the game shows no GTK window, so the bridge would only put a second, empty
    // Turfwrath before screen readers, and warn where the desktop's registry does not run.
    // Qt offers the game's windows itself.
    if (qEnvironmentVariableIsEmpty("NO_AT_BRIDGE")) {
        qputenv("NO_AT_BRIDGE", "1");
    }
    prepareForSystemLimits();
    g_handlerBeforeDisplay = qInstallMessageHandler(messageWhileOpeningDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_handlerBeforeDisplay);
    if (request == Request::HelpAll) {
        parser.process(app);  // the GUI application knows Qt's options: lists them, and ends
        return EXIT_SUCCESS;
    }

    // The pictures: beside the executable, the player's own, the installed ones.
    MainWindow window(pictureFolders(executableFolder()));
    window.load();
    // The window system is handed the icon once the first frame is on the screen
    // (docs/performance.md), and Qt's drawing thread is started then; the message boxes, which
    // come later, take the application's icon.
    const QIcon icon = window.windowIcon();
    window.setWindowIcon(QIcon());
    afterFirstFrame(window.centralWidget(), [&window, icon] {
        startDrawingThread();
        // Qt's X platform copies every size into one buffer it does not check it got.
        constexpr std::size_t kRoomForTheIcon = 4 * 1024 * 1024;
        if (!addressSpaceFor(kRoomForTheIcon)) {
            reportFailure(
                "too little memory to hand the window system the game's icon (ulimit -v): the "
                "window goes without it");
            return;
        }
        window.setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    });
    if (beforeFirstShow) {
        beforeFirstShow(window);
    }
    window.show();
    return QApplication::exec();
}
