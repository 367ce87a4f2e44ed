#include "wayland_session.h"

#include <chrono>
#include <thread>

#include "desktop_session.h"

namespace {

constexpr const char* kSocket = "turfwrath-e2e";
// Generous: a loaded machine may take a long while to start a compositor.
constexpr auto kStartBound = std::chrono::seconds(60);

}  // namespace

WaylandSession::WaylandSession(int outputScale) : m_root(MakeScratchFolder()) {
    try {
        MakePrivateFolders(m_root);
        try {
            // --debug lets the protocol scope be logged; --idle-time=0 keeps
            // the output from blanking, which would stop the frame callbacks.
            m_weston.start(
                {"weston", "--backend=headless-backend.so", "--socket=" + std::string(kSocket),
                 "--width=1024", "--height=768", "--scale=" + std::to_string(outputScale),
                 "--no-config", "--idle-time=0", "--debug", "--logger-scopes=log,proto",
                 "--log=" + logFile("weston-protocol")},
                PrivateEnvironment(m_root), logFile("weston"));
        } catch (const ProgramNotRunnable& error) {
            throw NoCompositor(error.what());
        }
        // Clients may connect once the socket is there.
        const auto deadline = std::chrono::steady_clock::now() + kStartBound;
        while (!std::filesystem::exists(m_root / "runtime" / kSocket)) {
            if (!m_weston.running() || std::chrono::steady_clock::now() >= deadline) {
                const bool ended = !m_weston.running();
                m_weston.stop();
                throw NoCompositor("weston did not start (" +
                                   (ended ? m_weston.describeEnd() : "no socket within 60 s") +
                                   "): " + ReadTextFile(logFile("weston")) + compositorLog());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    } catch (...) {
        m_weston.stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        throw;
    }
}

WaylandSession::~WaylandSession() {
    m_weston.stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::vector<std::string> WaylandSession::environment() const {
    std::vector<std::string> env = PrivateEnvironment(m_root);
    env.push_back("WAYLAND_DISPLAY=" + std::string(kSocket));
    return env;
}

std::string WaylandSession::logFile(const std::string& name) const {
    return (m_root / (name + ".log")).string();
}

std::string WaylandSession::compositorLog() const {
    return ReadTextFile(logFile("weston-protocol"));
}
