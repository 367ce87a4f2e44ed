// The game's command line and its start without a display, run as a real process: what it
// prints on each stream and the status it ends with.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/child_process.h"

namespace {

// How the process finds a display.
enum class Display {
    Offscreen,    // Qt's offscreen platform, and no display variable
    None,         // no display variable and no platform chosen
    Unreachable,  // an X display that no server answers
};

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

class CommandLineTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    Outcome run(const QStringList& arguments, Display display) {
        std::map<std::string, std::optional<std::string>> changes = {
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"QT_QPA_PLATFORM", std::nullopt},
            // Without it Qt warns on stderr before the game says anything.
            {"XDG_RUNTIME_DIR", runtime.path().toStdString()},
        };
        switch (display) {
            case Display::Offscreen:
                changes["QT_QPA_PLATFORM"] = "offscreen";
                break;
            case Display::None:
                changes["QT_QPA_PLATFORM"] = "";
                break;
            case Display::Unreachable:
                changes["DISPLAY"] = ":4242";
                break;
        }
        std::vector<std::string> argv = {TURFWRATH_EXECUTABLE};
        for (const QString& argument : arguments) {
            argv.push_back(argument.toStdString());
        }
        ChildProcess game("turfwrath");
        game.start(argv, environmentWith(changes),
                   ChildStreams{ChildStream::pipe(), ChildStream::pipe()});
        Outcome result;
        // A generous bound: each of these runs ends by itself within a second.
        const std::optional<int> status = game.waitForExit(std::chrono::seconds(60));
        if (!status) {
            ADD_FAILURE() << "the game did not end";
            return result;
        }
        EXPECT_TRUE(WIFEXITED(*status)) << game.describeEnd();
        result.exitCode = WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
        result.out = QString::fromStdString(game.text(ChildOutput::Output));
        result.err = QString::fromStdString(game.text(ChildOutput::Errors));
        return result;
    }

    QTemporaryDir runtime;
};

void expectOneLine(const QString& text, const QString& line) {
    EXPECT_EQ(text, line + QLatin1Char('\n'));
}

TEST_F(CommandLineTest, HelpAndVersionNeedNoDisplay) {
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        SCOPED_TRACE(option.toStdString());
        const Outcome r = run({option}, Display::None);
        EXPECT_EQ(r.exitCode, 0);
        expectOneLine(r.out, QStringLiteral("Turfwrath " TURFWRATH_VERSION));
        EXPECT_EQ(r.err, QString());
    }
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        SCOPED_TRACE(option.toStdString());
        const Outcome r = run({option}, Display::None);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: "))) << r.out.toStdString();
        for (const char* listed : {"--help", "--help-all", "--version", "mow the lawn"}) {
            EXPECT_TRUE(r.out.contains(QLatin1String(listed))) << listed;
        }
        EXPECT_EQ(r.err, QString());
    }
}

// Help and version together, or beside one of Qt's options, are answered as each alone: the
// version first, as Qt's parser does where a window could open.
TEST_F(CommandLineTest, HelpAndVersionTogetherOrWithQtsOptionsNeedNoDisplay) {
    const struct {
        QStringList arguments;
        bool help;  // the help rather than the version
    } cases[] = {
        {{"--help", "--version"}, false},           {{"-v", "-h"}, false},
        {{"-platform", "xcb", "--version"}, false}, {{"--help", "-platform", "wayland"}, true},
        {{"--help", "--help-all"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(c.arguments, Display::None);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, QString());
        if (c.help) {
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: "))) << r.out.toStdString();
        } else {
            expectOneLine(r.out, QStringLiteral("Turfwrath " TURFWRATH_VERSION));
        }
    }
}

// Qt's own options are the toolkit's: taken out before the game reads its command line, and
// listed by --help-all.
TEST_F(CommandLineTest, QtOptionsAreTakenAndListed) {
    const Outcome version = run({"-platform", "offscreen", "--version"}, Display::None);
    EXPECT_EQ(version.exitCode, 0);
    expectOneLine(version.out, QStringLiteral("Turfwrath " TURFWRATH_VERSION));

    const Outcome all = run({"--help-all"}, Display::Offscreen);
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_TRUE(all.out.contains(QLatin1String("-platform"))) << all.out.toStdString();
    EXPECT_TRUE(all.out.contains(QLatin1String("--version")));
}

// The game reads no option but its help and its version, and no argument: anything else ends
// it with one error message on stderr and status 2, before a window opens.
TEST_F(CommandLineTest, AnythingElseOnTheCommandLineIsAUsageError) {
    const struct {
        QStringList arguments;
        Display display;
        const char* line;
    } cases[] = {
        {{"--bogus"},
         Display::Offscreen,
         "turfwrath: Unknown option 'bogus'. Try 'turfwrath --help'."},
        {{"-x"}, Display::Offscreen, "turfwrath: Unknown option 'x'. Try 'turfwrath --help'."},
        {{"lawn.sav"},
         Display::Offscreen,
         "turfwrath: Unexpected argument 'lawn.sav'. Try 'turfwrath --help'."},
        {{"--version", "extra"},
         Display::Offscreen,
         "turfwrath: Unexpected argument 'extra'. Try 'turfwrath --help'."},
        // Qt's option is taken, the game's unknown one still refused.
        {{"-platform", "offscreen", "--bogus"},
         Display::None,
         "turfwrath: Unknown option 'bogus'. Try 'turfwrath --help'."},
        // A mistake is told as one even where no window could open.
        {{"--bogus"}, Display::None, "turfwrath: Unknown option 'bogus'. Try 'turfwrath --help'."},
        {{"lawn.sav"},
         Display::Unreachable,
         "turfwrath: Unexpected argument 'lawn.sav'. Try 'turfwrath --help'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(c.arguments, c.display);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, QString());
        expectOneLine(r.err, QString::fromUtf8(c.line));
    }
}

// Without a display the game says so in one error message and ends with status 1, where Qt
// alone would abort with a page of advice.
TEST_F(CommandLineTest, WithoutADisplayOneLineAndStatusOne) {
    const struct {
        Display display;
        const char* line;
    } cases[] = {
        {Display::None,
         "turfwrath: cannot open the game's window: no display (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set)"},
        {Display::Unreachable,
         "turfwrath: cannot open the game's window: cannot connect to the display "
         "(DISPLAY=:4242)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome r = run({}, c.display);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        expectOneLine(r.err, QString::fromUtf8(c.line));
    }
}

}  // namespace
