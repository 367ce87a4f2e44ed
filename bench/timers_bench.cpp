// The game's rhythm on the real window, with Qt's own timers on the offscreen platform: how
// far each of the 24 steps of a mowing run comes from its due time, whether the steps drift,
// and the processor time the game takes while it waits, at the title and between runs. These
// take real time (6 s for the run, 5 s for each wait), one iteration each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "game/form_services.h"
#include "game/timer_intervals.h"
#include "qt/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

const PictureFolders kPictureFolders = {TURFWRATH_PICTURE_DIR};

constexpr int kSteps = 24;
constexpr int kIdleMs = 5000;

double processCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The slope of the least-squares line through the values, per step.
double fittedSlope(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    double sumX = 0;
    double sumY = 0;
    double sumXY = 0;
    double sumXX = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double x = static_cast<double>(k);
        sumX += x;
        sumY += values[k];
        sumXY += x * values[k];
        sumXX += x * x;
    }
    const double denominator = n * sumXX - sumX * sumX;
    return denominator > 0 ? (n * sumXY - sumX * sumY) / denominator : 0.0;
}

// Notes when each timer event of the mower's timer arrives, before the step runs.
class TickRecorder : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            ticks.push_back(Clock::now());
            if (static_cast<int>(ticks.size()) == kSteps && loop != nullptr) {
                QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
            }
        }
        return false;
    }
    std::vector<Clock::time_point> ticks;
    QEventLoop* loop = nullptr;
};

// The window at the title, once the title animation has ended.
class TitleWindow {
  public:
    TitleWindow() : window(kPictureFolders) {
        window.load();
        window.show();
        QCoreApplication::processEvents();
        for (int tick = 1; tick <= 26; ++tick) {
            window.form().TmrStartup_Timer();
        }
        QCoreApplication::processEvents();
    }
    MainWindow window;
};

// The share of one processor the process takes over kIdleMs of the event loop.
double idleCpuPercent() {
    QEventLoop loop;
    const double before = processCpuMs();
    const auto start = Clock::now();
    QTimer::singleShot(kIdleMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return 100.0 * (processCpuMs() - before) / wall;
}

void BM_IdleAtTheTitle(benchmark::State& state) {
    TitleWindow title;
    for (auto _ : state) {
        state.counters["cpu_percent"] = idleCpuPercent();
    }
}
BENCHMARK(BM_IdleAtTheTitle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A run of 24 steps on a lawn laid out by OK, with no difficulty chosen (so no rock), and no
// level current (so that the last step shows no box). Each step's error is the time it came
// after its due time, k of the timer's intervals after it was started; the drift is how far the
// errors move over the run, from the straight line that fits them best (a timer that
// schedules each step from the last one's arrival would drift by the errors' sum).
void BM_MowingRunRhythm(benchmark::State& state) {
    TitleWindow title;
    MainWindow& window = title.window;
    window.form().CmdOK_Click();
    window.form().state().Level1 = kFalse;
    QCoreApplication::processEvents();
    auto* mower = window.findChild<QTimer*>(QStringLiteral("TmrMow"));
    TickRecorder recorder;
    mower->installEventFilter(&recorder);

    for (auto _ : state) {
        QEventLoop loop;
        recorder.loop = &loop;
        recorder.ticks.clear();
        const auto start = Clock::now();
        window.SetTimerEnabled(Timer::TmrMow, kTrue);
        loop.exec();
        recorder.loop = nullptr;

        std::vector<double> errors;
        const std::chrono::milliseconds interval(TimerIntervalMs(Timer::TmrMow));
        for (std::size_t k = 0; k < recorder.ticks.size(); ++k) {
            const auto due = start + interval * static_cast<int>(k + 1);
            errors.push_back(
                std::chrono::duration<double, std::milli>(recorder.ticks[k] - due).count());
        }
        std::vector<double> sorted = errors;
        std::sort(sorted.begin(), sorted.end());
        state.counters["steps"] = static_cast<double>(errors.size());
        state.counters["error_min_ms"] = sorted.front();
        state.counters["error_median_ms"] = sorted[sorted.size() / 2];
        state.counters["error_max_ms"] = sorted.back();
        state.counters["drift_ms"] = fittedSlope(errors) * static_cast<double>(errors.size() - 1);
        state.counters["still_running"] = mower->isActive() ? 1 : 0;
    }
}
BENCHMARK(BM_MowingRunRhythm)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// After a run, waiting for the player to press the button again.
void BM_IdleBetweenRuns(benchmark::State& state) {
    TitleWindow title;
    MainWindow& window = title.window;
    window.form().CmdOK_Click();
    window.form().state().Counter = 5;
    window.SetVisible(Control::ImgGrass5, kTrue);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.counters["cpu_percent"] = idleCpuPercent();
    }
}
BENCHMARK(BM_IdleBetweenRuns)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
