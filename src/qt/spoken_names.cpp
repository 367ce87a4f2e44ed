#include "qt/spoken_names.h"

#include <QRegularExpression>

QString spokenTileName(const QString& pictureName) {
    QString stem = pictureName;
    stem.replace(QLatin1Char('\\'), QLatin1Char('/'));
    stem = stem.mid(stem.lastIndexOf(QLatin1Char('/')) + 1);
    if (const qsizetype dot = stem.lastIndexOf(QLatin1Char('.')); dot > 0) {
        stem.truncate(dot);
    }
    static const QRegularExpression mower(QStringLiteral("^lawnmower( [0-9]+)?$"));
    static const QRegularExpression bang(QStringLiteral("^bang [0-9]+$"));
    if (mower.match(stem).hasMatch()) {
        return QStringLiteral("Mower");
    }
    if (bang.match(stem).hasMatch()) {
        return QStringLiteral("Explosion");
    }
    if (stem == QLatin1String("blank")) {
        return QStringLiteral("Blank");
    }
    // The letters of the victory word; the a has a file of its own name.
    if (stem == QLatin1String("a1")) {
        return QStringLiteral("a");
    }
    return stem;
}
