#include "qt/caption_fit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// No caption is made smaller than this, in pixels: smaller still would be
// no easier to read than cut.
constexpr int kSmallestPixelSize = 6;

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

// The room a caption needs at a font: its width and height in pixels.
using Need = std::function<QSizeF(const QFont&)>;

bool fits(const QSizeF& need, const QSizeF& room) {
    return need.width() <= room.width() && need.height() <= room.height();
}

// The font, no larger than `font`, at which `need` fits `room`. What a
// caption needs grows in a straight line with the pixel size (text widths
// and line heights do, and a style's margins stay put), so the line through
// two measurements gives the largest size that fits. Hinting can round a
// glyph's width up at the smaller size; that pixel is taken off once.
QFont fittingFont(const QFont& font, const QSizeF& room, const Need& need) {
    const QSizeF here = need(font);
    if (fits(here, room)) {
        return font;
    }
    const int pixels = pixelSizeOf(font);
    const int reference = 2 * pixels;
    const QSizeF there = need(atPixelSize(font, reference));
    const auto largest = [&](qreal atHere, qreal atThere, qreal space) {
        const qreal slope = (atThere - atHere) / (reference - pixels);
        if (slope <= 0) {
            return pixels;
        }
        return static_cast<int>(std::floor(pixels + (space - atHere) / slope));
    };
    int fitted = std::min(largest(here.width(), there.width(), room.width()),
                          largest(here.height(), there.height(), room.height()));
    fitted = std::clamp(fitted, kSmallestPixelSize, std::max(kSmallestPixelSize, pixels - 1));
    if (fitted > kSmallestPixelSize && !fits(need(atPixelSize(font, fitted)), room)) {
        --fitted;
    }
    return atPixelSize(font, fitted);
}

// A caption needs its line's height within the button's height. Across, a
// radio button needs what the style asks for its indicator, its text and the
// focus frame around the text; a push button's text needs the width the
// style leaves inside its frame.
QFont fitButton(QAbstractButton* button, const QFont& font) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle* style = button->style();
    const QString text = button->text();
    if (qobject_cast<QRadioButton*>(button) != nullptr) {
        return fittingFont(font, QSizeF(button->size()), [&](const QFont& f) {
            const QFontMetrics metrics(f);
            const QSize label = metrics.size(Qt::TextShowMnemonic, text);
            const int across =
                style->sizeFromContents(QStyle::CT_RadioButton, &option, label, button).width();
            return QSizeF(across, QFontMetricsF(f).height());
        });
    }
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return fittingFont(font, QSizeF(contents.width(), button->height()), [&text](const QFont& f) {
        const QFontMetricsF metrics(f);
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    });
}

// The title is measured as the style lays it out (some styles draw it bold
// or with margins), so the box wears each font while it is measured. Its
// room runs across the box, with the style's left margin kept on the right,
// and down to the first control.
QFont fitTitle(QGroupBox* box, const QList<QAbstractButton*>& controls, const QFont& font) {
    int firstTop = box->height();
    for (const QAbstractButton* control : controls) {
        firstTop = std::min(firstTop, control->y());
    }
    box->setFont(font);
    const QRect atFont = groupBoxTitleRect(box);
    const QSizeF room(box->width() - 2 * std::max(0, atFont.left()),
                      firstTop - std::max(0, atFont.top()));
    const QFont fitted = fittingFont(font, room, [box](const QFont& f) {
        box->setFont(f);
        return QSizeF(groupBoxTitleRect(box).size());
    });
    box->setFont(fitted);
    return fitted;
}

}  // namespace

QRect groupBoxTitleRect(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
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
    // The radio buttons read as one list: they share the largest size at
    // which every one of them fits.
    QList<QAbstractButton*> options;
    QFont optionFont = font;
    for (QAbstractButton* control : controls) {
        const QFont fitted = fitButton(control, font);
        if (qobject_cast<QRadioButton*>(control) == nullptr) {
            control->setFont(fitted);
            continue;
        }
        options.append(control);
        if (pixelSizeOf(fitted) < pixelSizeOf(optionFont)) {
            optionFont = fitted;
        }
    }
    for (QAbstractButton* option : options) {
        option->setFont(optionFont);
    }
}
