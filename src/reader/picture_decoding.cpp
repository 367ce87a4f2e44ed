#include "reader/picture_decoding.h"

#include <algorithm>

#include "reader/bmp_decoder.h"
#include "reader/png_decoder.h"

DecodedPicture decodePicture(PictureBytes bytes, QSize keep) {
    if (bytes.empty()) {
        return DecodedPicture::refused("file is empty");
    }
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        return decodeBmp(bytes, keep);
    }
    if (hasPngSignature(bytes)) {
        return decodePng(bytes, keep);
    }
    return DecodedPicture::refused("neither a BMP nor a PNG file");
}

QSize keptSize(QSize size, QSize keep) {
    return QSize(std::min(size.width(), std::max(keep.width(), 1)),
                 std::min(size.height(), std::max(keep.height(), 1)));
}
