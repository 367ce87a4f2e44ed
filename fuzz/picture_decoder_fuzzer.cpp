// Feeds arbitrary bytes to the picture decoders. Beyond what the sanitizers
// catch, it checks what the game relies on: a refusal always has a one-line
// reason; an accepted picture is in a format the screen takes and no larger
// than what was kept; the verdict does not depend on how much is kept; and a
// smaller keep gives the same top-left pixels as a larger one.

#include <QImage>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "reader/bmp_decoder.h"
#include "reader/picture_decoding.h"
#include "reader/png_decoder.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "picture decoder fuzzer: %s\n", what);
        std::abort();
    }
}

void checkVerdict(const DecodedPicture& decoded, QSize keep) {
    if (!decoded.ok()) {
        require(decoded.image.isNull(), "a refusal came with a picture");
        require(decoded.refusal.size() < 160, "a refusal reason is too long");
        require(decoded.refusal.find('\n') == std::string::npos, "a refusal has a line break");
        return;
    }
    const QImage& image = decoded.image;
    require(!image.isNull(), "an accepted file gave no picture");
    require(image.format() == QImage::Format_RGB32 ||
                image.format() == QImage::Format_ARGB32_Premultiplied,
            "an accepted picture is in a format the screen does not take");
    require(
        image.width() <= std::max(keep.width(), 1) && image.height() <= std::max(keep.height(), 1),
        "an accepted picture is larger than what was kept");
}

// Decodes with a whole keep and a small one and compares the two.
template <typename Decode>
void decodeTwice(Decode decode, PictureBytes bytes) {
    constexpr QSize kTile(83, 81);
    const DecodedPicture whole = decode(bytes, kWholePicture);
    const DecodedPicture tile = decode(bytes, kTile);
    checkVerdict(whole, kWholePicture);
    checkVerdict(tile, kTile);
    require(whole.ok() == tile.ok(), "the verdict depends on the keep size");
    require(whole.refusal == tile.refusal, "the reason depends on the keep size");
    if (whole.ok()) {
        const QImage corner = whole.image.copy(QRect(QPoint(0, 0), tile.image.size()));
        require(corner == tile.image, "a smaller keep shows other pixels");
    }
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(quiet);  // libpng's complaints about damaged files
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PictureBytes bytes(data, size);
    if (hasPngSignature(bytes)) {
        const PngHeader header = readPngHeader(bytes);
        if (header.refusal.empty()) {
            require(header.size.width() >= 1 && header.size.width() <= kMaxPictureSide &&
                        header.size.height() >= 1 && header.size.height() <= kMaxPictureSide,
                    "a PNG header of absurd size passed");
            // Qt's own PNG decoding is not what is fuzzed here: only small
            // pictures go on to it, to keep the runs fast.
            if (qint64{header.size.width()} * header.size.height() <= 128 * 128) {
                decodeTwice(decodePng, bytes);
            }
        }
        return 0;
    }
    decodeTwice(decodeBmp, bytes);
    checkVerdict(decodePicture(bytes, QSize(0, 0)), QSize(1, 1));
    return 0;
}
