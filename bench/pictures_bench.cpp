// How long the game takes over its pictures: reading a file from disk, laying
// out a new game (25 reads), and drawing the whole set at build time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "art/art.h"
#include "qt/main_window.h"
#include "qt/picture_loader.h"
#include "reader/picture_file.h"
#include "support/read_picture_file.h"  // one file at a path

namespace {

const QString kPictureDir = QStringLiteral(TURFWRATH_PICTURE_DIR);
const PictureFolders kPictureFolders = {TURFWRATH_PICTURE_DIR};

void BM_ReadWindowPicture(benchmark::State& state) {
    const QString path = QDir(kPictureDir).filePath("background.bmp");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readPictureFile(path, kWindowPictureSize));
    }
}
BENCHMARK(BM_ReadWindowPicture);

void BM_ReadTilePicture(benchmark::State& state) {
    const QString path = QDir(kPictureDir).filePath("lawnmower.bmp");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readPictureFile(path, kWindowPictureSize));
    }
}
BENCHMARK(BM_ReadTilePicture);

// The same pictures drawn at twice the size, as a scaled screen reads them.
void BM_ReadDoubleResolutionWindowPicture(benchmark::State& state) {
    const QString path = QDir(kPictureDir).filePath("background@2x.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readPictureFile(path, kWindowPictureSize * 2));
    }
}
BENCHMARK(BM_ReadDoubleResolutionWindowPicture)->Unit(benchmark::kMillisecond);

void BM_ReadDoubleResolutionTilePicture(benchmark::State& state) {
    const QString path = QDir(kPictureDir).filePath("lawnmower@2x.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readPictureFile(path, kWindowPictureSize * 2));
    }
}
BENCHMARK(BM_ReadDoubleResolutionTilePicture);

// The OK button of the difficulty box: the lawn and 24 mower tiles, read afresh.
void BM_NewGame(benchmark::State& state) {
    MainWindow window(kPictureFolders);
    window.load();
    for (auto _ : state) {
        window.form().CmdOK_Click();
    }
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond);

void BM_DrawAllPictures(benchmark::State& state) {
    const QStringList names = art::pictureNames();
    for (auto _ : state) {
        for (const QString& name : names) {
            benchmark::DoNotOptimize(art::drawPicture(name));
        }
    }
}
BENCHMARK(BM_DrawAllPictures)->Unit(benchmark::kMillisecond);

void BM_WindowStartUp(benchmark::State& state) {
    for (auto _ : state) {
        MainWindow window(kPictureFolders);
        window.load();
    }
}
BENCHMARK(BM_WindowStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
