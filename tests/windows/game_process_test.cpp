// The game started as a process on Windows, from a folder whose name is not ASCII: the
// executable's folder found whole (GetModuleFileNameW, UTF-16 to UTF-8), and the game's error
// messages on its standard error where that is a pipe, as a launcher or a console's
// redirection gives it. Each program is copied into a scratch folder of such a name and
// started there; Qt's DLLs come from the PATH this test runs with.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string>

#include "support/system_path.h"

namespace {

// Latin with accents, Japanese, and a character beyond the Basic Multilingual Plane (a
// surrogate pair in UTF-16).
const QString kOddName =
    QString::fromUtf8("Pelouse \xc3\xa9t\xc3\xa9 \xe8\x8a\x9d\xe7\x94\x9f \xf0\x9f\x8c\xb1");

class GameProcessTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir(scratch.path()).mkdir(kOddName));
    }

    // `program` copied into the folder of the odd name.
    QString copied(const char* program) {
        const QString copy =
            folder + QLatin1Char('/') + QFileInfo(QString::fromUtf8(program)).fileName();
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(program), copy));
        return copy;
    }

    // Starts `program` with its output and errors piped, on `platform`; every wait is bounded.
    void start(const QString& program, const QStringList& arguments = {},
               const QString& platform = QStringLiteral("offscreen")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        process.setProcessEnvironment(environment);
        process.start(QDir::toNativeSeparators(program), arguments);
        ASSERT_TRUE(process.waitForStarted(30'000)) << process.errorString().toStdString();
    }

    // The next whole line of the errors, as bytes, waiting up to `bound` milliseconds.
    std::string nextErrorLine(int bound) {
        QByteArray& errors = m_errors;
        QDeadlineTimer deadline(bound);
        for (;;) {
            errors += process.readAllStandardError();
            if (const qsizetype end = errors.indexOf('\n'); end >= 0) {
                const std::string line = errors.left(end + 1).toStdString();
                errors.remove(0, end + 1);
                return line;
            }
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
                return errors.toStdString();
            }
            process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
    }

    QTemporaryDir scratch;
    const QString folder = scratch.filePath(kOddName);
    QProcess process;

  private:
    QByteArray m_errors;
};

TEST_F(GameProcessTest, ExecutablesFolderOfAnyNameIsFoundWholeInUtf8) {
    start(copied(TURFWRATH_PRINT_FOLDER));
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), systemPath(folder) + "\n");
}

// A copy of the game without its pictures names the first it looks for on its standard
// error, a pipe here: the player's folder and its own, by their names in UTF-8; and it goes
// on running, until it is ended.
TEST_F(GameProcessTest, TheGamesErrorMessagesReachAPipedStandardError) {
    start(copied(TURFWRATH_GAME));
    const std::string player =
        systemPath(qEnvironmentVariable("LOCALAPPDATA")) + "\\Turfwrath\\pictures";
    EXPECT_EQ(nextErrorLine(60'000),
              "turfwrath: cannot load picture 'title 01.bmp': not found in '" + player + "', '" +
                  systemPath(folder) + "'\n");
    EXPECT_EQ(process.state(), QProcess::Running) << "the game goes on without the picture";
    process.kill();
    EXPECT_TRUE(process.waitForFinished(30'000));
}

// The command line is read in UTF-16, as Windows keeps it: an option in any script is named
// whole in the error message, and the status is the manual page's for a usage mistake.
TEST_F(GameProcessTest, AnUnknownOptionInAnyScriptIsNamedWhole) {
    const QString option = QString::fromUtf8("--pelouse-\xe8\x8a\x9d\xe7\x94\x9f-\xf0\x9f\x8c\xb1");
    start(QString::fromUtf8(TURFWRATH_GAME), {option});
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "turfwrath: Unknown option '" +
                                                                option.mid(2).toStdString() +
                                                                "'. Try 'turfwrath --help'.\n");
}

// A platform plugin that is not there (a copy of the game without its platforms folder)
// ends the game at once with one error message naming the plugin's file, and status 1, not
// Qt's box of several lines.
TEST_F(GameProcessTest, APlatformPluginThatIsNotThereIsNamedInOneLine) {
    start(QString::fromUtf8(TURFWRATH_GAME), {}, QStringLiteral("nowhere"));
    ASSERT_TRUE(process.waitForFinished(60'000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "turfwrath: cannot open the game's window: Qt's platform plugin 'nowhere' could not "
              "be started: it is platforms\\qnowhere.dll, beside the game's executable\n");
}

}  // namespace
