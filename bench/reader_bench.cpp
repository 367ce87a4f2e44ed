// What reading a picture costs beside reading its bytes, against Qt's own
// bitmap reader; and a new game on pictures of 4096 x 4096 pixels, its time
// and its peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "qt/main_window.h"
#include "qt/picture_loader.h"
#include "reader/picture_file.h"
#include "support/bmp_builder.h"  // bitmaps made to order
#include "support/little_endian.h"
#include "support/read_picture_file.h"  // one file at a path

namespace {

using Clock = std::chrono::steady_clock;

const QString kPictureDir = QStringLiteral(TURFWRATH_PICTURE_DIR);

// The bytes of a file, the plain way: open, fstat, read, close.
QByteArray rawRead(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status = {};
    ::fstat(fd, &status);
    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    const ssize_t got = ::read(fd, bytes.data(), static_cast<std::size_t>(bytes.size()));
    ::close(fd);
    bytes.resize(got < 0 ? 0 : got);
    return bytes;
}

// The way the game read its pictures before it decoded them itself.
QImage qtDecode(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// In each round: a few reads of the bare bytes, as many through the game's
// reader, and as many of the bare bytes handed to Qt's reader, all on the
// same file. Each kind runs in a batch of its own, so that one kind's memory
// churn does not fall on another. The counters are per read.
void readBesideRawBytes(benchmark::State& state, const char* name) {
    constexpr int kBatch = 8;
    const QString path = QDir(kPictureDir).filePath(QLatin1String(name));
    const QByteArray encoded = QFile::encodeName(path);
    Clock::duration raw{};
    Clock::duration ours{};
    Clock::duration qt{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(rawRead(encoded).constData());
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(readPictureFile(path, kWindowPictureSize));
        }
        const auto t2 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(qtDecode(rawRead(encoded)));
        }
        const auto t3 = Clock::now();
        raw += t1 - t0;
        ours += t2 - t1;
        qt += t3 - t2;
    }
    const auto rounds = static_cast<double>(state.iterations()) * kBatch;
    state.counters["raw_us"] = microseconds(raw) / rounds;
    state.counters["read_decode_us"] = microseconds(ours) / rounds;
    state.counters["qt_read_decode_us"] = microseconds(qt) / rounds;
    state.counters["over_raw"] = microseconds(ours) / microseconds(raw);
    // Decoding alone, Qt's against ours.
    state.counters["qt_decode_over_ours"] =
        (microseconds(qt) - microseconds(raw)) / (microseconds(ours) - microseconds(raw));
}

void BM_ReadTileBesideRawBytes(benchmark::State& state) {
    readBesideRawBytes(state, "lawnmower.bmp");
}
BENCHMARK(BM_ReadTileBesideRawBytes);

void BM_ReadWindowPictureBesideRawBytes(benchmark::State& state) {
    readBesideRawBytes(state, "background.bmp");
}
BENCHMARK(BM_ReadWindowPictureBesideRawBytes);

// A 4096 x 4096 bitmap at 8 bits a pixel: 16 MiB, half the size limit.
bool writeHugeBitmap(const QString& path) {
    bmpfile::Bitmap bitmap = bmpfile::banded8(1, 1);
    QByteArray bytes = bmpfile::build(bitmap);
    const qsizetype offset = bmpfile::pixelOffset(bitmap);
    littleEndian::put32(bytes, 18, kMaxPictureSide);
    littleEndian::put32(bytes, 22, kMaxPictureSide);
    bytes.truncate(offset);
    QByteArray row(kMaxPictureSide, '\0');
    for (int x = 0; x < kMaxPictureSide; ++x) {
        row[x] = static_cast<char>(x / 16);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return false;
    }
    for (int y = 0; y < kMaxPictureSide; ++y) {
        if (file.write(row) != row.size()) {
            return false;
        }
    }
    return true;
}

double residentMebibytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double peakMebibytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Forgets the process's peak so far (Linux's /proc/self/clear_refs), so that
// the peak measured is this benchmark's own.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

// The OK button of the difficulty box when the lawn and both mowers are
// pictures of 4096 x 4096: 25 reads of 16 MiB.
void BM_NewGameOnHugePictures(benchmark::State& state) {
    QTemporaryDir folder;
    for (const char* name : {"background.bmp", "lawnmower.bmp", "lawnmower 2.bmp"}) {
        if (!writeHugeBitmap(folder.filePath(QLatin1String(name)))) {
            state.SkipWithError("cannot write the pictures");
            return;
        }
    }
    MainWindow window(PictureFolders{QFile::encodeName(folder.path()).toStdString()});
    const double before = residentMebibytes();
    const bool reset = resetPeak();
    for (auto _ : state) {
        window.form().CmdOK_Click();
    }
    state.counters["rss_before_MiB"] = before;
    state.counters["peak_rss_MiB"] = peakMebibytes();
    state.counters["peak_is_own"] = reset ? 1 : 0;
}
BENCHMARK(BM_NewGameOnHugePictures)->Unit(benchmark::kMillisecond);

}  // namespace
