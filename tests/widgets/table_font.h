#pragma once

// The font a run of the widget tests is given as the player's, by the table
// of desktop fonts in tests/CMakeLists.txt: TURFWRATH_PLAYER_FONT="Family,
// points" (each such run also has a font configuration that holds that font
// alone). Runs without it keep the platform theme's font, whatever the
// machine's fonts are.

#include <QByteArray>
#include <QFont>
#include <QString>
#include <optional>

namespace widgets {

inline constexpr char kPlayerFontVariable[] = "TURFWRATH_PLAYER_FONT";

// The family and point size the table names for this run, or nothing.
inline std::optional<QFont> tableFont() {
    const QString value = QString::fromLocal8Bit(qgetenv(kPlayerFontVariable));
    const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
    bool number = false;
    const qreal points = comma > 0 ? value.mid(comma + 1).toDouble(&number) : 0;
    if (!number || points <= 0) {
        return std::nullopt;
    }
    QFont font(value.left(comma).trimmed());
    font.setPointSizeF(points);
    return font;
}

}  // namespace widgets
