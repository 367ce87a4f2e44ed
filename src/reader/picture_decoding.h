#pragma once

#include <QSize>

#include "reader/decoded_picture.h"

// Turning the bytes of a picture file into the image the screen shows. No
// file is touched here: the decoders take the bytes the file side has read.

// Decodes a Windows bitmap or a PNG file, told apart by their signatures; any
// other content is refused. The image holds only the top-left `keep` region of
// the picture as it is shown (pictures are drawn unscaled from the top-left
// corner, so the rest would be cropped anyway); a `keep` side below one pixel
// counts as one. The image is in Format_RGB32, or Format_ARGB32_Premultiplied
// when the file carries alpha. A bitmap is written into the memory of `unshown`
// where that fits (pictureMemory, reader/decoded_picture.h).
DecodedPicture decodePicture(PictureBytes bytes, QSize keep, QImage* unshown = nullptr);
