#include "ico_file.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr int kDirectoryBytes = 6;
constexpr int kEntryBytes = 16;
constexpr int kLargestSide = 256;

void append16(QByteArray& bytes, quint16 value) {
    char field[2];
    qToLittleEndian(value, field);
    bytes.append(field, 2);
}

void append32(QByteArray& bytes, quint32 value) {
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}

}  // namespace

QByteArray icoFile(const QList<QImage>& pictures) {
    QList<QImage> sorted = pictures;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    QList<QByteArray> images;
    for (const QImage& picture : sorted) {
        if (picture.isNull() || picture.width() != picture.height() ||
            picture.width() > kLargestSide) {
            return {};
        }
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) ||
            !picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", 9)) {
            return {};
        }
        images.append(png);
    }

    QByteArray file;
    append16(file, 0);  // reserved
    append16(file, 1);  // an icon, not a cursor
    append16(file, static_cast<quint16>(images.size()));
    auto offset = static_cast<quint32>(kDirectoryBytes + kEntryBytes * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int side = sorted[i].width();
        file.append(static_cast<char>(side == kLargestSide ? 0 : side));  // 0 stands for 256
        file.append(static_cast<char>(side == kLargestSide ? 0 : side));
        file.append('\0');   // no palette
        file.append('\0');   // reserved
        append16(file, 1);   // colour planes
        append16(file, 32);  // bits per pixel
        append32(file, static_cast<quint32>(images[i].size()));
        append32(file, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& png : images) {
        file.append(png);
    }
    return file;
}
