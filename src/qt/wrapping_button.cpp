#include "qt/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QRect WrappingButton::captionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this) &
           rect().adjusted(kSideMargin, 0, -kSideMargin, 0);
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the button, its focus frame included, without a
    // caption; the caption is drawn wrapped where the style would put it,
    // clear of the sides.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect contents = captionRect();
    if (option.state & (QStyle::State_On | QStyle::State_Sunken)) {
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.drawItemText(contents, kTextFlags, option.palette, isEnabled(), caption,
                         QPalette::ButtonText);
}
