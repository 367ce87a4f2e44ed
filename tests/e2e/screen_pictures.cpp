#include "screen_pictures.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

ScreenImage ReadPictureFile(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    const QImage read = reader.read();
    if (read.isNull()) {
        throw std::runtime_error("cannot read the picture file " + path + ": " +
                                 reader.errorString().toStdString());
    }
    ScreenImage result;
    result.translucent = read.hasAlphaChannel();
    const QImage image = read.convertToFormat(
        result.translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    result.width = image.width();
    result.height = image.height();
    result.pixels.reserve(static_cast<std::size_t>(image.width()) *
                          static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            result.pixels.push_back(result.translucent ? line[x] : line[x] & 0xffffffU);
        }
    }
    return result;
}

void Paste(ScreenImage& image, const ScreenImage& picture, int x, int y) {
    if (picture.translucent) {
        // Blended over the image as the window blends a tile over its picture.
        QImage under(image.width, image.height, QImage::Format_RGB32);
        for (int iy = 0; iy < image.height; ++iy) {
            auto* line = reinterpret_cast<QRgb*>(under.scanLine(iy));
            for (int ix = 0; ix < image.width; ++ix) {
                line[ix] = 0xff000000U | image.at(ix, iy);
            }
        }
        QImage tile(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
        for (int py = 0; py < picture.height; ++py) {
            auto* line = reinterpret_cast<QRgb*>(tile.scanLine(py));
            for (int px = 0; px < picture.width; ++px) {
                line[px] = picture.at(px, py);
            }
        }
        QPainter painter(&under);
        painter.drawImage(x, y, tile);
        painter.end();
        for (int iy = 0; iy < image.height; ++iy) {
            const auto* line = reinterpret_cast<const QRgb*>(under.constScanLine(iy));
            for (int ix = 0; ix < image.width; ++ix) {
                image.pixels[static_cast<std::size_t>(iy) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(ix)] = line[ix] & 0xffffffU;
            }
        }
        return;
    }
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const int ix = x + px;
            const int iy = y + py;
            if (ix >= 0 && ix < image.width && iy >= 0 && iy < image.height) {
                image.pixels[static_cast<std::size_t>(iy) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(ix)] = picture.at(px, py);
            }
        }
    }
}

PixelMask::PixelMask(int width, int height)
    : m_width(width),
      m_height(height),
      m_included(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), true) {}

void PixelMask::exclude(const ScreenRect& rect) {
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, m_height); ++y) {
        for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, m_width); ++x) {
            m_included[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                       static_cast<std::size_t>(x)] = false;
        }
    }
}

bool PixelMask::includes(int x, int y) const {
    return m_included[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                      static_cast<std::size_t>(x)];
}

std::string PixelDifference::describe() const {
    if (count == 0) {
        return "no pixel differs";
    }
    char first[128];
    std::snprintf(first, sizeof first, "the first at (%d, %d): 0x%06x instead of 0x%06x", x, y,
                  seen, expected);
    return std::to_string(count) + (count == 1 ? " pixel differs, " : " pixels differ, ") + first;
}

PixelDifference Compare(const ScreenImage& seen, const ScreenImage& expected, const PixelMask& mask,
                        bool stopAtFirst) {
    return Compare(seen, expected, mask, stopAtFirst, {0, 0, seen.width, seen.height});
}

PixelDifference Compare(const ScreenImage& seen, const ScreenImage& expected, const PixelMask& mask,
                        bool stopAtFirst, const ScreenRect& area) {
    PixelDifference difference;
    if (seen.width != expected.width || seen.height != expected.height) {
        difference.count = seen.width * seen.height;
        return difference;
    }
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, seen.height); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.width, seen.width); ++x) {
            if (!mask.includes(x, y) || seen.at(x, y) == expected.at(x, y)) {
                continue;
            }
            if (difference.count++ == 0) {
                difference.x = x;
                difference.y = y;
                difference.seen = seen.at(x, y);
                difference.expected = expected.at(x, y);
            }
            if (stopAtFirst) {
                return difference;
            }
        }
    }
    return difference;
}

std::string SaveForInspection(const ScreenImage& image, const std::string& name) {
    QImage picture(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            picture.setPixel(x, y, 0xff000000U | image.at(x, y));
        }
    }
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(name) + ".png");
    return picture.save(path) ? path.toStdString() : std::string();
}

std::string DescribeDifference(const ScreenImage& seen, const ScreenImage& expected,
                               const PixelMask& mask, const std::string& name) {
    const std::string saved = SaveForInspection(seen, name);
    return Compare(seen, expected, mask, false).describe() +
           (saved.empty() ? "" : "; what it showed is in " + saved);
}
