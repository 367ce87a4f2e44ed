// Where the game's error messages go on Windows: to the standard error where the program has
// one, a file or a pipe it was redirected to (2>err.txt), as UTF-8; where it has none, as a GUI
// program started from Explorer or from a console with nothing redirected, to the debugger's
// output (OutputDebugStringW), which DebugView shows; never anywhere else.

#include <gtest/gtest.h>
#include <windows.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "report/failure_report.h"

namespace {

// The standard error handle replaced for the life of the object.
class StandardError {
  public:
    explicit StandardError(HANDLE replacement) : m_previous(GetStdHandle(STD_ERROR_HANDLE)) {
        SetStdHandle(STD_ERROR_HANDLE, replacement);
    }
    ~StandardError() { SetStdHandle(STD_ERROR_HANDLE, m_previous); }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;

  private:
    HANDLE m_previous;
};

// What the debugger is handed while the object lives. OutputDebugString raises an exception
// that a debugger takes (DBG_PRINTEXCEPTION_C, and on Windows 10 DBG_PRINTEXCEPTION_WIDE_C
// first); a handler that sees exceptions first takes it here instead, as a debugger would.
class DebuggerOutput {
  public:
    DebuggerOutput() : m_handler(AddVectoredExceptionHandler(1, &DebuggerOutput::take)) {
        s_seen = &m_seen;
    }
    ~DebuggerOutput() {
        RemoveVectoredExceptionHandler(m_handler);
        s_seen = nullptr;
    }
    DebuggerOutput(const DebuggerOutput&) = delete;
    DebuggerOutput& operator=(const DebuggerOutput&) = delete;

    // Each string handed over, in UTF-8.
    const std::vector<std::string>& seen() const { return m_seen; }

  private:
    static constexpr DWORD kWidePrint = 0x4001000A;  // DBG_PRINTEXCEPTION_WIDE_C

    static LONG CALLBACK take(EXCEPTION_POINTERS* exception) {
        const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
        if (s_seen == nullptr || record.NumberParameters < 2) {
            return EXCEPTION_CONTINUE_SEARCH;
        }
        if (record.ExceptionCode == kWidePrint) {
            const auto* text = reinterpret_cast<const wchar_t*>(record.ExceptionInformation[1]);
            s_seen->push_back(QString::fromWCharArray(text).toStdString());
            m_tookWide = true;
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_C) {
            // Windows hands a wide string over again in the code page; once is enough.
            if (!std::exchange(m_tookWide, false)) {
                const auto* text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
                s_seen->push_back(QString::fromLocal8Bit(text).toStdString());
            }
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline std::vector<std::string>* s_seen = nullptr;
    static inline bool m_tookWide = false;
    PVOID m_handler;
    std::vector<std::string> m_seen;
};

TEST(ErrorOutputTest, RedirectedToAFileTheLineIsWrittenThereInUtf8) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::wstring path = folder.filePath(QStringLiteral("err.txt")).toStdWString();
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DebuggerOutput debugger;
    {
        const StandardError redirected(file);
        reportFailure("cannot load picture 'C:\\Users\\Ren\xc3\xa9\\title 01.bmp': gone");
    }
    CloseHandle(file);
    QFile written(QString::fromStdWString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(),
              "turfwrath: cannot load picture 'C:\\Users\\Ren\xc3\xa9\\title 01.bmp': gone\n");
    EXPECT_TRUE(debugger.seen().empty()) << "the debugger is told nothing";
}

TEST(ErrorOutputTest, RedirectedToAPipeTheLineIsWrittenThere) {
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 4096));
    {
        const StandardError redirected(writer);
        reportFailure("first\nsecond");
    }
    CloseHandle(writer);
    char buffer[256];
    DWORD got = 0;
    std::string text;
    while (ReadFile(reader, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(reader);
    EXPECT_EQ(text, "turfwrath: first second\n");
}

// A pipe whose reader has gone: the line is lost, and the program goes on.
TEST(ErrorOutputTest, APipeWithoutAReaderLosesTheLineAndTheProgramGoesOn) {
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 4096));
    CloseHandle(reader);
    DebuggerOutput debugger;
    {
        const StandardError redirected(writer);
        reportFailure("nobody reads this");
        reportFailure("nor this");
    }
    CloseHandle(writer);
    EXPECT_TRUE(debugger.seen().empty());
}

// No standard error: no handle at all (a GUI program's), or one Windows cannot tell the type
// of. The debugger is given the line, in UTF-16 as Windows' text, with its line feed.
TEST(ErrorOutputTest, WithoutAStandardErrorTheLineGoesToTheDebugger) {
    for (const HANDLE none : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        SCOPED_TRACE(none == nullptr ? "no handle" : "INVALID_HANDLE_VALUE");
        DebuggerOutput debugger;
        {
            const StandardError missing(none);
            reportFailure("cannot load picture 'title 01.bmp': not found");
        }
        EXPECT_EQ(debugger.seen(),
                  std::vector<std::string>(
                      {"turfwrath: cannot load picture 'title 01.bmp': not found\n"}));
    }
}

}  // namespace
