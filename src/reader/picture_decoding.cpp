#include "reader/picture_decoding.h"

#include "reader/bmp_decoder.h"
#include "reader/png_decoder.h"

DecodedPicture decodePicture(PictureBytes bytes, QSize keep, QImage* unshown) {
    if (bytes.empty()) {
        return DecodedPicture::refused("file is empty");
    }
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        return decodeBmp(bytes, keep, unshown);
    }
    if (hasPngSignature(bytes)) {
        return decodePng(bytes, keep);
    }
    return DecodedPicture::refused("neither a BMP nor a PNG file");
}
