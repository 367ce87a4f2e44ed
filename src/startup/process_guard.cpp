#include "startup/process_guard.h"

#include <QLatin1String>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "report/failure_report.h"
#include "startup/exit_status.h"
#include "startup/platform.h"

namespace {

// What Qt writes where it cannot start a thread, followed by the reason in brackets:
// "QThread::start: Thread creation error (Resource temporarily unavailable)", in Qt 6.4 and
// Qt 6.8 alike (tests/limits holds it on both).
constexpr QLatin1String kThreadFailure("QThread::start: Thread creation error");

}  // namespace

ProcessGuard* ProcessGuard::s_current = nullptr;

ProcessGuard::ProcessGuard() {
    Q_ASSERT(s_current == nullptr);
    s_current = this;
    m_previousHandler = qInstallMessageHandler(handleMessage);
    m_previousTerminate = std::set_terminate(handleTermination);
}

ProcessGuard::~ProcessGuard() {
    std::set_terminate(m_previousTerminate);
    qInstallMessageHandler(m_previousHandler);
    s_current = nullptr;
}

void ProcessGuard::handleMessage(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (message.startsWith(kThreadFailure)) {
        const QString reason = message.mid(kThreadFailure.size()).trimmed();
        // Built by appending: GCC 12 warns falsely (-Wrestrict) of " " + a string at -O3.
        std::string what = "cannot start one of Qt's threads";
        if (!reason.isEmpty()) {
            what.append(" ").append(reason.toStdString());
        }
        reportFailure(what + ": the window would wait for it for ever; " + tooFewThreadsReason());
        std::_Exit(EXIT_FAILURE);
    }
    if (s_current->m_openingDisplay) {
        if (type == QtFatalMsg) {
            // Where an address-space limit is set, a display that cannot be reached may only
            // have lacked the memory to connect: the error message says so too.
            reportFailure("cannot open the game's window: " + displayProblem() +
                          systemLimitsNote());
            std::_Exit(kExitCannotStart);
        }
        // The platform plugin's warnings on the way to that only say the same at length.
        if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) {
            return;
        }
    }
    // Never null: where none was installed, Qt gives its own.
    s_current->m_previousHandler(type, context, message);
}

void ProcessGuard::handleTermination() {
    try {
        if (const std::exception_ptr uncaught = std::current_exception()) {
            std::rethrow_exception(uncaught);
        }
    } catch (const std::bad_alloc&) {
        // In reportFailure's form, written as it stands: there may be no memory for more.
        writeFailureLine(kOutOfMemoryInsideQt);
        std::_Exit(EXIT_FAILURE);
    } catch (...) {
    }
    if (s_current != nullptr && s_current->m_previousTerminate != nullptr) {
        s_current->m_previousTerminate();
    }
    std::abort();
}
