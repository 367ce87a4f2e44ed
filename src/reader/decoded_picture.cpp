#include "reader/decoded_picture.h"

#include <algorithm>
#include <utility>

QSize keptSize(QSize size, QSize keep) {
    return QSize(std::min(size.width(), std::max(keep.width(), 1)),
                 std::min(size.height(), std::max(keep.height(), 1)));
}

QImage pictureMemory(QSize size, QImage::Format format, QImage* unshown) {
    if (unshown != nullptr && unshown->isDetached() && unshown->size() == size &&
        unshown->format() == format) {
        QImage image = std::exchange(*unshown, QImage());
        image.setDevicePixelRatio(1.0);  // as new memory has it; in place, as no one shares it
        return image;
    }
    return QImage(size, format);
}
