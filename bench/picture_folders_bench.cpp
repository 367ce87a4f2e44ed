// What the search through the picture folders adds to a load: the installed game finds its
// pictures in the last of five folders, after four that do not hold them.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "game/form_services.h"
#include "qt/picture_folders.h"
#include "qt/picture_loader.h"

namespace {

// Four empty folders before the one that holds the pictures, as for an installed game with no
// picture beside its executable, none of the player's and two system data folders.
PictureSearch installedLikeFolders(const QTemporaryDir& scratch) {
    PictureFolders folders;
    for (const char* name : {"bin", "home", "local", "usr"}) {
        QDir().mkpath(scratch.filePath(QLatin1String(name)));
        folders.push_back(QFile::encodeName(scratch.filePath(QLatin1String(name))).toStdString());
    }
    folders.emplace_back(TURFWRATH_PICTURE_DIR);
    return PictureSearch(folders);
}

void BM_FindTilePictureInTheLastFolder(benchmark::State& state) {
    QTemporaryDir scratch;
    const PictureSearch search = installedLikeFolders(scratch);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.open("\\lawnmower.bmp").read(kWindowPictureSize));
    }
}
BENCHMARK(BM_FindTilePictureInTheLastFolder);

void BM_FindTilePictureInTheFirstFolder(benchmark::State& state) {
    const PictureSearch search({TURFWRATH_PICTURE_DIR});
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.open("\\lawnmower.bmp").read(kWindowPictureSize));
    }
}
BENCHMARK(BM_FindTilePictureInTheFirstFolder);

// A picture in no folder: five misses and the report.
void BM_PictureInNoFolder(benchmark::State& state) {
    QTemporaryDir scratch;
    const PictureSearch search = installedLikeFolders(scratch);
    for (auto _ : state) {
        try {
            search.open("\\no such picture.bmp");
        } catch (const PictureLoadError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(BM_PictureInNoFolder);

// Worked out once at start.
void BM_WorkOutTheFolders(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(pictureFolders("/usr/games"));
    }
}
BENCHMARK(BM_WorkOutTheFolders);

}  // namespace
