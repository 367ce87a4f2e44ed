#include "qt/caption_fit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "qt/window_layout.h"

namespace {

// No caption is made smaller than this, in pixels: smaller still would be
// no easier to read than cut.
constexpr int kSmallestPixelSize = 6;

// A device pixel counts as part of a letter where black letters on white
// darken it by at least this much (of 255): fainter, the antialiasing does
// not show.
constexpr int kLetterCoverage = 16;

// How far below the top of the box's contents (as the style gives it: just
// below the frame's top line) the first radio button's letters and
// indicator begin, in pixels. At the style's own margin the indicator's
// outline runs into the frame's line.
constexpr int kClearOfTheFrameTop = 2;

int pixelSizeOf(const QFont& font) {
    return QFontInfo(font).pixelSize();
}

// The font at the given pixel size, in the unit the player's font uses.
QFont atPixelSize(const QFont& font, int pixels) {
    QFont sized = font;
    if (font.pointSizeF() > 0) {
        sized.setPointSizeF(pixels * 72.0 / QFontMetricsF(font).fontDpi());
    } else {
        sized.setPixelSize(pixels);
    }
    return sized;
}

// The largest size of `font`, no larger than it and in whole pixels, at
// which `fits` holds; the smallest size when none does.
QFont largestFitting(const QFont& font, const std::function<bool(const QFont&)>& fits) {
    if (fits(font)) {
        return font;
    }
    for (int pixels = pixelSizeOf(font) - 1; pixels > kSmallestPixelSize; --pixels) {
        const QFont smaller = atPixelSize(font, pixels);
        if (fits(smaller)) {
            return smaller;
        }
    }
    return atPixelSize(font, kSmallestPixelSize);
}

QStyleOptionGroupBox groupBoxOption(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

// A control's place in the window's layout; the one it has now for a
// control the layout does not name.
QRect placeOf(const QWidget* control) {
    const QByteArray name = control->objectName().toLatin1();
    for (const window_layout::ControlLayout& layout : window_layout::kOptions) {
        if (name == layout.name) {
            return layout.place;
        }
    }
    if (name == window_layout::kCmdOK.name) {
        return window_layout::kCmdOK.place;
    }
    return control->geometry();
}

bool rowsOverlap(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool columnsOverlap(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

// The rows a caption's letters cover, as a style draws them: `text` on a
// line aligned by `flags` in `rect`, on a screen of this ratio of device
// pixels to logical ones; from the first device row to one past the last,
// in logical pixels of the rect's coordinates. Nothing when none is drawn.
//
// They are drawn, not worked out from metrics: where the line's baseline
// lands and how far each glyph reaches, at the size the screen draws it,
// depend on the font's hinting, and on some fonts differ by a pixel from
// what QFontMetricsF::tightBoundingRect() gives; at 1.5 and 2 device pixels
// to the pixel, by more.
std::optional<std::pair<qreal, qreal>> drawnRows(const QFont& font, const QString& text,
                                                 const QRect& rect, int flags, qreal ratio) {
    // Room above and below the rect, where letters the style would cut off
    // are drawn here in full; the rect starts on a whole device pixel, as a
    // widget does on the screen (Qt rounds each one's place to them).
    const int margin = static_cast<int>(std::ceil(QFontMetricsF(font).height() * ratio)) + 2;
    QImage picture(static_cast<int>(std::ceil(rect.width() * ratio)) + 2 * margin,
                   static_cast<int>(std::ceil(rect.height() * ratio)) + 2 * margin,
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    // Opaque, as the screen is: Qt draws text on it otherwise than on a
    // transparent picture, and its faintest edges differ.
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.translate(margin / ratio, margin / ratio);
        painter.drawText(QRect(QPoint(0, 0), rect.size()), flags | Qt::TextDontClip, text);
    }
    int first = -1;
    int last = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (255 - qGray(line[x]) >= kLetterCoverage) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    if (first < 0) {
        return std::nullopt;
    }
    return std::make_pair(rect.top() + (first - margin) / ratio,
                          rect.top() + (last + 1 - margin) / ratio);
}

// Whether a caption's letters, drawn as drawnRows() draws them, lie within
// `rect` and within the rows from `firstRow` up to `endRow`. The style clips
// a caption to its rect, so the letters keep off the rect's first and last
// row of device pixels: letters that reach them look cut off, whether or not
// they are.
bool lettersWithin(const QFont& font, const QString& text, const QRect& rect, int flags,
                   qreal firstRow, qreal endRow, qreal ratio) {
    const std::optional<std::pair<qreal, qreal>> rows = drawnRows(font, text, rect, flags, ratio);
    firstRow = std::max(firstRow, rect.top() + 1 / ratio);
    endRow = std::min(endRow, rect.top() + (std::ceil(rect.height() * ratio) - 1) / ratio);
    return !rows || (rows->first >= firstRow && rows->second <= endRow);
}

// What room a radio button has in the box, in the box's coordinates for its
// place and in its own for the rows.
struct RadioRoom {
    QAbstractButton* button;
    QRect place;   // its place in the layout, where its top-left corner stays
    int widest;    // the width it may grow to
    int tallest;   // the height it may grow to
    int firstRow;  // the first row its letters and indicator may take
    int endRow;    // its letters stay above this row (the frame's line)
};

// How far each radio button may grow: to the right up to the nearest
// control beside it or the inner edge of the frame, and down to the nearest
// control below it within those columns, or the frame's inner edge. It never
// shrinks below its place.
std::vector<RadioRoom> radioRooms(const QGroupBox* box, const QList<QAbstractButton*>& controls,
                                  const QList<QAbstractButton*>& radios) {
    const QStyleOptionGroupBox option = groupBoxOption(box);
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect inner = box->rect().adjusted(frame, frame, -frame, -frame);
    const int contentsTop = groupBoxContentsRect(box).top();

    std::vector<RadioRoom> rooms;
    for (QAbstractButton* radio : radios) {
        const QRect place = placeOf(radio);
        int right = inner.right() + 1;
        int bottom = inner.bottom() + 1;
        for (const QAbstractButton* other : controls) {
            const QRect there = placeOf(other);
            if (other != radio && rowsOverlap(place, there) && there.left() > place.right()) {
                right = std::min(right, there.left());
            }
        }
        const QRect across(place.topLeft(), QPoint(right - 1, place.bottom()));
        for (const QAbstractButton* other : controls) {
            const QRect there = placeOf(other);
            if (other != radio && columnsOverlap(across, there) && there.top() > place.bottom()) {
                bottom = std::min(bottom, there.top());
            }
        }
        RadioRoom room{radio,
                       place,
                       std::max(place.width(), right - place.left()),
                       std::max(place.height(), bottom - place.top()),
                       std::max(0, contentsTop + kClearOfTheFrameTop - place.top()),
                       std::min(inner.bottom() + 1, bottom) - place.top()};
        rooms.push_back(room);
    }
    return rooms;
}

// The size a radio button needs for its caption at `font`, within its room;
// nothing where the room is too small. Across, what the style asks for the
// indicator (at the style's own size), the text and the focus frame. Down,
// the style centres the caption's line and the indicator in the button: the
// button is made just tall enough that the letters and the indicator lie
// within the rows the room allows.
std::optional<QSize> radioSize(const RadioRoom& room, const QFont& font) {
    const QAbstractButton* button = room.button;
    const QStyle* style = button->style();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.fontMetrics = QFontMetrics(font);
    // The text's size as QRadioButton::sizeHint() measures it. Asked
    // without the button, the style gives its own indicator, not one fitted
    // to the buttons' heights as they stand before this fitting.
    const QSize label =
        style->itemTextRect(option.fontMetrics, QRect(), Qt::TextShowMnemonic, false, option.text)
            .size();
    const int across =
        style->sizeFromContents(QStyle::CT_RadioButton, &option, label, nullptr).width();
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, nullptr);
    if (across > room.widest) {
        return std::nullopt;
    }
    for (int height = room.place.height(); height <= room.tallest; ++height) {
        // FittedIndicatorStyle keeps a row free below the indicator, and
        // makes it no larger.
        const int shownIndicator = std::min(indicator, height - 1);
        if ((height - shownIndicator) / 2 >= room.firstRow &&
            lettersWithin(font, option.text, QRect(0, 0, label.width(), height),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, room.firstRow,
                          room.endRow, button->devicePixelRatioF())) {
            return QSize(std::max(room.place.width(), across), height);
        }
    }
    return std::nullopt;
}

// A push button's caption needs its text within the width the style leaves
// inside its frame, and its letters within the rows.
bool pushButtonFits(const QAbstractButton* button, const QFont& font) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return QFontMetricsF(font).horizontalAdvance(option.text) <= contents.width() &&
           lettersWithin(font, option.text, contents, Qt::AlignCenter | Qt::TextShowMnemonic,
                         contents.top(), contents.bottom() + 1, button->devicePixelRatioF());
}

// The title is measured as the style lays it out (some styles draw it bold
// or with margins), so the box wears each font while it is measured. Its
// room runs across the box, with the style's left margin kept on the right,
// and down to the first control.
void fitTitle(QGroupBox* box, const QList<QAbstractButton*>& controls, const QFont& font) {
    int firstTop = box->height();
    for (const QAbstractButton* control : controls) {
        firstTop = std::min(firstTop, placeOf(control).top());
    }
    box->setFont(font);
    const QRect atFont = groupBoxTitleRect(box);
    const int left = std::max(0, atFont.left());
    const int top = std::max(0, atFont.top());
    const QFont fitted = largestFitting(font, [&](const QFont& f) {
        box->setFont(f);
        const QRect title = groupBoxTitleRect(box);
        return title.width() <= box->width() - 2 * left && title.height() <= firstTop - top;
    });
    box->setFont(fitted);
}

}  // namespace

QRect groupBoxTitleRect(const QGroupBox* box) {
    const QStyleOptionGroupBox option = groupBoxOption(box);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
}

QRect groupBoxContentsRect(const QGroupBox* box) {
    const QStyleOptionGroupBox option = groupBoxOption(box);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents,
                                        box);
}

void fitDifficultyCaptions(QGroupBox* box, const QList<QAbstractButton*>& controls,
                           const QFont& playerFont) {
    // Each control is given its size explicitly, so that the title's size,
    // when it has to shrink, does not pass down to the captions that fit.
    QFont font = playerFont;
    if (playerFont.pointSizeF() > 0) {
        font.setPointSizeF(playerFont.pointSizeF());
    } else {
        font.setPixelSize(playerFont.pixelSize());
    }
    fitTitle(box, controls, font);

    QList<QAbstractButton*> radios;
    for (QAbstractButton* control : controls) {
        if (qobject_cast<QRadioButton*>(control) != nullptr) {
            radios.append(control);
        } else {
            control->setGeometry(placeOf(control));
            control->setFont(largestFitting(
                font, [control](const QFont& f) { return pushButtonFits(control, f); }));
        }
    }

    // The radio buttons read as one list: they share the largest size at
    // which every one of them fits its room.
    const std::vector<RadioRoom> rooms = radioRooms(box, controls, radios);
    const QFont shared = largestFitting(font, [&rooms](const QFont& f) {
        return std::all_of(rooms.begin(), rooms.end(),
                           [&f](const RadioRoom& room) { return radioSize(room, f).has_value(); });
    });
    for (const RadioRoom& room : rooms) {
        const QSize size = radioSize(room, shared).value_or(room.place.size());
        room.button->setFont(shared);
        room.button->setGeometry(QRect(room.place.topLeft(), size));
    }
}
