#include "qt/spoken_names.h"

#include <QStringView>
#include <algorithm>

namespace {

// One or more of the digits 0 to 9, and nothing else.
bool isNumber(QStringView text) {
    if (text.isEmpty()) {
        return false;
    }
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Told apart by plain comparisons: a tile is named every time it gets a
// picture, 24 times in a new game.
QString spokenTileName(const QString& pictureName) {
    QStringView stem = pictureName;
    const qsizetype slash =
        std::max(stem.lastIndexOf(QLatin1Char('\\')), stem.lastIndexOf(QLatin1Char('/')));
    stem = stem.mid(slash + 1);
    if (const qsizetype dot = stem.lastIndexOf(QLatin1Char('.')); dot > 0) {
        stem.truncate(dot);
    }
    const QLatin1String mower("lawnmower");
    const QLatin1String bang("bang ");
    if (stem == mower ||
        (stem.startsWith(mower) && stem.size() > mower.size() + 1 &&
         stem[mower.size()] == QLatin1Char(' ') && isNumber(stem.mid(mower.size() + 1)))) {
        return QStringLiteral("Mower");
    }
    if (stem.startsWith(bang) && isNumber(stem.mid(bang.size()))) {
        return QStringLiteral("Explosion");
    }
    if (stem == QLatin1String("blank")) {
        return QStringLiteral("Blank");
    }
    // The letters of the victory word; the a has a file of its own name.
    if (stem == QLatin1String("a1")) {
        return QStringLiteral("a");
    }
    return stem.toString();
}
