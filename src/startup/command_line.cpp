#include "startup/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "startup/platform.h"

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

Request judgeCommandLine(QCommandLineParser& parser, int argc, char** argv, std::string& mistake) {
    const QStringList arguments = commandLineArguments(argc, argv);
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
