#include "reader/decoded_picture.h"

#include <algorithm>

QSize keptSize(QSize size, QSize keep) {
    return QSize(std::min(size.width(), std::max(keep.width(), 1)),
                 std::min(size.height(), std::max(keep.height(), 1)));
}
