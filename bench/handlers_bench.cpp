// Every handler that reads pictures, on the real window (shown, on Qt's offscreen platform),
// beside the floor it stands on: the bare open, fstat, read and close of exactly the files it
// reads. Each round runs the three in turn:
//  - raw:   the files' bytes read into a buffer made once, nothing else;
//  - alone: the handler, the window's state set up again before it (not timed);
//  - paint: the handler and its repaint: the events it has posted are delivered, which paints
//           every widget it changed into the window's backing store and flushes that to the
//           platform, as the event loop does after the handler.
// Raw and alone change places from round to round, and paint comes last: raw, alone, paint,
// then alone, raw, paint. So raw follows the paint or the handler, and the handler the paint
// or raw, and neither ever runs twice in a row: run right after itself, the raw read would find
// its file and its buffer in the processor's caches as it left them, which no handler ever does
// (for Form_Load's one file, 11 microseconds instead of 14; docs/performance.md).
// Counters: the medians of raw_us, alone_us and paint_us, and the ratios of each round's
// handler to the same round's raw read (median, min and max over the rounds); faults, the
// median of the page faults the handler alone took in a round (memory the kernel handed out
// anew).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/form_services.h"
#include "qt/main_window.h"
#include "qt/picture_folders.h"

namespace {

using Clock = std::chrono::steady_clock;

const PictureFolders kPictureFolders = {TURFWRATH_PICTURE_DIR};

// The window, with a record of every picture file the game asks it for.
class RecordingWindow : public MainWindow {
  public:
    using MainWindow::MainWindow;
    Picture LoadPictureFile(const std::string& fileName) override {
        names.push_back(fileName);
        return MainWindow::LoadPictureFile(fileName);
    }
    std::vector<std::string> names;
};

// Counts the paint events the window's widgets get, to check that a repaint was measured.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// What a handler is measured on: the window's state before it, and the handler itself, run
// `times` times in a row (the ticks of a sequence that read pictures, one after another; with
// the repaint, each tick is followed by its own, as in the event loop).
struct HandlerCase {
    std::function<void(MainWindow&)> prepare;
    std::function<void(MainWindow&)> handler;
    int times = 1;
};

void stopTimers(MainWindow& window) {
    for (Timer t : {Timer::TmrStartup, Timer::TmrMow, Timer::TmrBang, Timer::TmrEnd}) {
        window.SetTimerEnabled(t, kFalse);
    }
}

// The paintings and other events that earlier steps left behind.
void settle(MainWindow& window) {
    stopTimers(window);
    QCoreApplication::sendPostedEvents();
}

// The bare reading of a list of files, into one buffer large enough for the largest. The
// buffer begins on a 64-byte boundary, as the game's own do: where a buffer begins 1 to 31
// bytes into a page, some processors copy into it several times slower
// (reader/picture_file.h), and the floor would stand higher than it is.
class RawReader {
  public:
    explicit RawReader(std::vector<std::string> paths) : m_paths(std::move(paths)) {
        std::size_t largest = 0;
        for (const std::string& path : m_paths) {
            struct stat status = {};
            if (::stat(path.c_str(), &status) == 0) {
                largest = std::max(largest, static_cast<std::size_t>(status.st_size));
            }
        }
        m_buffer.resize(largest + kAlignment);
        const auto address = reinterpret_cast<std::uintptr_t>(m_buffer.data());
        m_start = m_buffer.data() + (kAlignment - address % kAlignment) % kAlignment;
    }

    // The bytes read, so that nothing is left out by the optimiser.
    std::size_t readAll() {
        std::size_t total = 0;
        for (const std::string& path : m_paths) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat status = {};
            ::fstat(fd, &status);
            const ssize_t got = ::read(fd, m_start, static_cast<std::size_t>(status.st_size));
            ::close(fd);
            total += got > 0 ? static_cast<std::size_t>(got) : 0;
        }
        benchmark::DoNotOptimize(m_start);
        return total;
    }

  private:
    static constexpr std::size_t kAlignment = 64;
    std::vector<std::string> m_paths;
    std::vector<char> m_buffer;
    char* m_start = nullptr;
};

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The page faults the process has taken so far that needed no disk: each one the first touch
// of a page of memory the kernel handed out anew.
long minorFaults() {
    rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void measureHandler(benchmark::State& state, const HandlerCase& handler) {
    // The files the handler reads, as the window finds them.
    std::vector<std::string> paths;
    {
        RecordingWindow recorder(kPictureFolders);
        recorder.load();
        stopTimers(recorder);
        handler.prepare(recorder);
        recorder.names.clear();
        for (int i = 0; i < handler.times; ++i) {
            handler.handler(recorder);
        }
        for (const std::string& name : recorder.names) {
            paths.push_back(PictureSearch(recorder.pictureFolders()).open(name).path());
        }
    }
    RawReader raw(paths);

    MainWindow window(kPictureFolders);
    window.load();
    window.show();
    QCoreApplication::processEvents();
    settle(window);
    PaintCounter counter;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        widget->installEventFilter(&counter);
    }

    std::vector<double> raws;
    std::vector<double> alones;
    std::vector<double> paints;
    std::vector<double> aloneRatios;
    std::vector<double> paintRatios;
    std::vector<double> faults;
    int paintsSeen = 0;
    bool rawFirst = true;
    for (auto _ : state) {
        Clock::duration rawTime{};
        Clock::duration aloneTime{};
        Clock::duration paintTime{};
        const auto timeRaw = [&] {
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(raw.readAll());
            rawTime = Clock::now() - t0;
        };
        const auto timeAlone = [&] {
            handler.prepare(window);
            settle(window);
            const long faultsBefore = minorFaults();
            const auto t0 = Clock::now();
            for (int i = 0; i < handler.times; ++i) {
                handler.handler(window);
            }
            aloneTime = Clock::now() - t0;
            faults.push_back(static_cast<double>(minorFaults() - faultsBefore));
            settle(window);
        };
        const auto timePaint = [&] {
            handler.prepare(window);
            settle(window);
            counter.paints = 0;
            const auto t0 = Clock::now();
            for (int i = 0; i < handler.times; ++i) {
                handler.handler(window);
                QCoreApplication::sendPostedEvents();
            }
            paintTime = Clock::now() - t0;
            paintsSeen += counter.paints;
            settle(window);
        };
        if (rawFirst) {
            timeRaw();
            timeAlone();
        } else {
            timeAlone();
            timeRaw();
        }
        timePaint();
        rawFirst = !rawFirst;
        raws.push_back(microseconds(rawTime));
        alones.push_back(microseconds(aloneTime));
        paints.push_back(microseconds(paintTime));
        aloneRatios.push_back(alones.back() / raws.back());
        paintRatios.push_back(paints.back() / raws.back());
    }
    if (paintsSeen == 0) {
        state.SkipWithError("no widget was repainted: the repaint was not measured");
        return;
    }
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["raw_us"] = medianOf(raws);
    state.counters["alone_us"] = medianOf(alones);
    state.counters["alone_x"] = medianOf(aloneRatios);
    state.counters["alone_x_min"] = *std::min_element(aloneRatios.begin(), aloneRatios.end());
    state.counters["alone_x_max"] = *std::max_element(aloneRatios.begin(), aloneRatios.end());
    state.counters["faults"] = medianOf(faults);
    state.counters["paint_us"] = medianOf(paints);
    state.counters["paint_x"] = medianOf(paintRatios);
    state.counters["paint_x_min"] = *std::min_element(paintRatios.begin(), paintRatios.end());
    state.counters["paint_x_max"] = *std::max_element(paintRatios.begin(), paintRatios.end());
}

void nothing(MainWindow&) {}

// The window's start-up handler: the first title picture.
void BM_FormLoad(benchmark::State& state) {
    measureHandler(state, {nothing, [](MainWindow& w) { w.form().Form_Load(); }});
}
BENCHMARK(BM_FormLoad);

// The 26 ticks of the title animation, every one of which reads a picture.
void BM_TitleTicks(benchmark::State& state) {
    measureHandler(state, {[](MainWindow& w) { w.form().state().Counter = 0; },
                           [](MainWindow& w) { w.form().TmrStartup_Timer(); }, 26});
}
BENCHMARK(BM_TitleTicks);

// OK in the difficulty box: the lawn and 24 mower tiles.
void BM_NewGameHandler(benchmark::State& state) {
    measureHandler(state, {nothing, [](MainWindow& w) { w.form().CmdOK_Click(); }});
}
BENCHMARK(BM_NewGameHandler);

// The six explosion ticks before the box of the seventh, on the mower's tile.
void BM_ExplosionTicks(benchmark::State& state) {
    measureHandler(state, {[](MainWindow& w) {
                               w.form().CmdOK_Click();
                               w.SetVisible(Control::ImgGrass7, kTrue);
                               w.form().state().BangCounter = 0;
                           },
                           [](MainWindow& w) { w.form().TmrBang_Timer(); }, 6});
}
BENCHMARK(BM_ExplosionTicks);

// The end of the level-15 run: the whole lawn shown blank, 24 tiles.
void BM_LastStepOfLevel15(benchmark::State& state) {
    measureHandler(state, {[](MainWindow& w) {
                               w.form().CmdOK_Click();
                               GameState& s = w.form().state();
                               s.Level1 = kFalse;
                               s.Level15 = kTrue;
                               s.Counter = 23;
                               w.SetVisible(Control::ImgGrass23, kTrue);
                           },
                           [](MainWindow& w) { w.form().TmrMow_Timer(); }});
}
BENCHMARK(BM_LastStepOfLevel15);

// The victory's letter steps 1 to 16: five letter tiles each, the crossing mower, and the
// black background at step 1.
void BM_VictoryLetterSteps(benchmark::State& state) {
    measureHandler(state, {[](MainWindow& w) {
                               w.form().CmdOK_Click();
                               for (int n = 1; n <= kTileCount; ++n) {
                                   w.SetVisible(Tile(n), kTrue);
                               }
                               w.form().state().Counter = 0;
                           },
                           [](MainWindow& w) { w.form().TmrEnd_Timer(); }, 16});
}
BENCHMARK(BM_VictoryLetterSteps);

// The victory's window pictures, steps 18 to 34.
void BM_VictoryPictureSteps(benchmark::State& state) {
    measureHandler(state, {[](MainWindow& w) { w.form().state().Counter = 17; },
                           [](MainWindow& w) { w.form().TmrEnd_Timer(); }, 17});
}
BENCHMARK(BM_VictoryPictureSteps);

}  // namespace
