#pragma once

#include <string>

class QCommandLineParser;

// The one place the command line's parser is set up: the game's options, and the options Qt's
// GUI applications take for themselves (-platform, -style, ...), as Qt documents them, so
// that the command line can be judged before a display is opened. QApplication takes most of
// Qt's out of the arguments it hands on; the platform's own (-display on X11) stay where
// another platform is used, and are let by. --help-all lists them from Qt, so they are hidden
// from the game's help.
void describeCommandLine(QCommandLineParser& parser);

// What the command line asks for, judged before any display is opened: help and version are
// answered on a text console, whatever else of Qt's the line holds, and a mistake is told as
// one (in `mistake`), even where no window could open. --help-all, which lists Qt's options
// for the GUI, waits for the GUI application.
enum class Request { Game, HelpOrVersion, HelpAll, Mistake };

Request judgeCommandLine(QCommandLineParser& parser, int argc, char** argv, std::string& mistake);
