#include "art/glyphs.h"

#include <QPainterPathStroker>
#include <array>
#include <cstdlib>
#include <string_view>

namespace art {

namespace {

struct Glyph {
    char ch;
    double width;
    std::string_view strokes;
};

// M x y: move; L x y: line; C x1 y1 x2 y2 x y: curve; O cx cy rx ry start sweep: a new stroke
// along an elliptic arc (degrees, counter-clockwise); A ...: the same arc joined to the
// stroke before it; D x y: a round dot.
constexpr std::array kGlyphs{
    Glyph{'A', 8, "M0 10 L4 0 L8 10 M1.7 6.6 L6.3 6.6"},
    Glyph{'B', 6.6,
          "M0 0 L0 10 M0 0 L3.4 0 A3.4 2.5 2.5 2.5 90 -180 L0 5 M0 5 L3.9 5 "
          "A3.9 7.5 2.7 2.5 90 -180 L0 10"},
    Glyph{'C', 8, "O4.6 5 4.6 5 48 264"},
    Glyph{'D', 7, "M0 0 L0 10 L2.6 10 A2.6 5 4.4 5 270 180 L0 0"},
    Glyph{'E', 6, "M6 0 L0 0 L0 10 L6 10 M0 5 L4.6 5"},
    Glyph{'F', 6, "M6 0 L0 0 L0 10 M0 5 L4.6 5"},
    Glyph{'G', 8.6, "O4.6 5 4.6 5 48 312 L5.2 5"},
    Glyph{'H', 7, "M0 0 L0 10 M7 0 L7 10 M0 5 L7 5"},
    Glyph{'I', 0, "M0 0 L0 10"},
    Glyph{'J', 5.2, "M5.2 0 L5.2 7.2 A2.6 7.2 2.6 2.8 0 -200"},
    Glyph{'K', 6.6, "M0 0 L0 10 M6.4 0 L0 6.2 M2.2 4.4 L6.6 10"},
    Glyph{'L', 5.8, "M0 0 L0 10 L5.8 10"},
    Glyph{'M', 9, "M0 10 L0 0 L4.5 7 L9 0 L9 10"},
    Glyph{'N', 7, "M0 10 L0 0 L7 10 L7 0"},
    Glyph{'O', 9, "O4.5 5 4.5 5 0 360"},
    Glyph{'P', 6.4, "M0 10 L0 0 L3.6 0 A3.6 2.8 2.8 2.8 90 -180 L0 5.6"},
    Glyph{'Q', 9, "O4.5 5 4.5 5 0 360 M5.6 7 L9.2 10.6"},
    Glyph{'R', 6.6, "M0 10 L0 0 L3.6 0 A3.6 2.8 2.8 2.8 90 -180 L0 5.6 M3 5.6 L6.6 10"},
    Glyph{'S', 7, "O3.5 2.6 3.5 2.6 24 246 A3.5 7.5 3.5 2.5 90 -246"},
    Glyph{'T', 7, "M0 0 L7 0 M3.5 0 L3.5 10"},
    Glyph{'U', 7, "M0 0 L0 6.5 A3.5 6.5 3.5 3.5 180 180 L7 0"},
    Glyph{'V', 8, "M0 0 L4 10 L8 0"},
    Glyph{'W', 10.4, "M0 0 L2.6 10 L5.2 2.6 L7.8 10 L10.4 0"},
    Glyph{'X', 7, "M0 0 L7 10 M7 0 L0 10"},
    Glyph{'Y', 7, "M0 0 L3.5 5 L7 0 M3.5 5 L3.5 10"},
    Glyph{'Z', 7, "M0 0 L7 0 L0 10 L7 10"},
    Glyph{'0', 6, "O3 5 3 5 0 360"},
    Glyph{'1', 3, "M0.4 2 L3 0 L3 10"},
    Glyph{'2', 6.2, "O3 3 3 3 160 -204 L0 10 L6.2 10"},
    Glyph{'3', 6, "O3 2.5 2.8 2.5 150 -240 A3 7.5 3 2.5 90 -240"},
    Glyph{'4', 6.6, "M5 10 L5 0 L0 7 L6.6 7"},
    Glyph{'5', 6.4, "M6 0 L1 0 L0.6 4.4 A3.2 6.8 3.2 3.2 137 -272"},
    Glyph{'6', 6, "O3 7 3 3 0 360 M5.4 0.6 C2.2 0 0 3 0 7"},
    Glyph{'7', 6, "M0 0 L6 0 L2 10"},
    Glyph{'8', 6, "O3 2.5 2.6 2.5 0 360 O3 7.4 3 2.6 0 360"},
    Glyph{'9', 6, "O3 3 3 3 0 360 M6 3 C6 7 4 10 0.6 9.4"},
    Glyph{'!', 0, "M0 0 L0 6.4 D0 9.6"},
    Glyph{'?', 6, "O3 2.8 3 2.8 160 -250 L3 7 D3 9.6"},
    Glyph{'>', 6, "M0 1.5 L6 5 L0 8.5"},
    Glyph{'.', 0, "D0 9.6"},
    Glyph{',', 0.8, "M0.8 9.4 L0 11.6"},
    Glyph{'\'', 0, "M0 0 L0 2.6"},
    Glyph{'-', 4, "M0 6 L4 6"},
    Glyph{':', 0, "D0 4.6 D0 9.6"},
    Glyph{'a', 6, "O3 7 3 3 0 360 M6 4 L6 10"},
    Glyph{'g', 6, "O3 7 3 3 0 360 M6 4 L6 11.2 A3 11.2 3 2.3 0 -170"},
    Glyph{'i', 0, "M0 4.4 L0 10 D0 1.2"},
    Glyph{'l', 1.9, "M0 0 L0 8.2 A1.9 8.2 1.9 1.8 180 96"},
    Glyph{'n', 5.6, "M0 10 L0 4 M0 6.8 A2.8 6.8 2.8 2.8 180 -180 L5.6 10"},
    Glyph{'o', 6.2, "O3.1 7 3.1 3 0 360"},
    Glyph{'r', 4.6, "M0 4 L0 10 M0 7 A3.2 7 3.2 3 180 -116"},
    Glyph{'s', 5.2, "O2.6 5.5 2.6 1.5 30 240 A2.6 8.5 2.6 1.5 90 -240"},
    Glyph{'t', 4.6, "M1.6 0.6 L1.6 8.4 A3.6 8.4 2 1.6 180 116 M0 4 L4.6 4"},
    Glyph{'u', 5.6, "M0 4 L0 7.2 A2.8 7.2 2.8 2.8 180 180 M5.6 4 L5.6 10"},
};

constexpr double kSpaceWidth = 3.5;

const Glyph* findGlyph(QChar c) {
    for (const Glyph& g : kGlyphs) {
        if (QChar(g.ch) == c) {
            return &g;
        }
    }
    return nullptr;
}

// Reads the numbers of a stroke description one after another.
class StrokeReader {
  public:
    explicit StrokeReader(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    char command() {
        skipBlanks();
        return text_[pos_++];
    }
    double number() {
        skipBlanks();
        const std::string token(
            text_.substr(pos_, text_.find_first_of(" MLCOAD", pos_ + 1) - pos_));
        pos_ += token.size();
        return std::strtod(token.c_str(), nullptr);
    }

  private:
    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

QRectF arcRect(double cx, double cy, double rx, double ry) {
    return {cx - rx, cy - ry, 2 * rx, 2 * ry};
}

// Adds the strokes of one glyph, shifted by dx, to the centre lines and the dots.
void addGlyph(const Glyph& glyph, double dx, QPainterPath& lines, QList<QPointF>& dots) {
    StrokeReader in(glyph.strokes);
    while (!in.atEnd()) {
        const char cmd = in.command();
        if (cmd == 'M' || cmd == 'L' || cmd == 'D') {
            const double x = in.number() + dx;
            const double y = in.number();
            if (cmd == 'M') {
                lines.moveTo(x, y);
            } else if (cmd == 'L') {
                lines.lineTo(x, y);
            } else {
                dots.append(QPointF(x, y));
            }
        } else if (cmd == 'C') {
            double v[6];
            for (double& n : v) {
                n = in.number();
            }
            lines.cubicTo(v[0] + dx, v[1], v[2] + dx, v[3], v[4] + dx, v[5]);
        } else if (cmd == 'O' || cmd == 'A') {
            const double cx = in.number() + dx;
            const double cy = in.number();
            const double rx = in.number();
            const double ry = in.number();
            const double start = in.number();
            const double sweep = in.number();
            const QRectF rect = arcRect(cx, cy, rx, ry);
            if (cmd == 'O') {
                lines.arcMoveTo(rect, start);
            }
            lines.arcTo(rect, start, sweep);
        }
    }
}

}  // namespace

bool hasGlyph(QChar c) {
    return findGlyph(c) != nullptr;
}

double letteringWidth(QStringView text, const Lettering& style) {
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph* glyph = findGlyph(text[i]);
        x += glyph ? glyph->width + style.weight : kSpaceWidth;
        if (i + 1 < text.size()) {
            x += style.tracking;
        }
    }
    return x * style.unit;
}

QPainterPath letteringShape(QStringView text, const Lettering& style) {
    QPainterPath lines;
    QList<QPointF> dots;
    double x = style.weight / 2;
    for (const QChar c : text) {
        if (const Glyph* glyph = findGlyph(c)) {
            addGlyph(*glyph, x, lines, dots);
            x += glyph->width + style.weight + style.tracking;
        } else {
            x += kSpaceWidth + style.tracking;
        }
    }
    QTransform toPixels;
    toPixels.scale(style.unit, style.unit);
    toPixels.translate(0, style.weight / 2);

    QPainterPathStroker pen;
    pen.setWidth(style.weight);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainterPath shape = pen.createStroke(lines);
    const double dotRadius = style.weight * 0.62;
    for (const QPointF& dot : dots) {
        shape.addEllipse(dot, dotRadius, dotRadius);
    }
    shape.setFillRule(Qt::WindingFill);
    return toPixels.map(shape.simplified());
}

}  // namespace art
