#include "qt/message_boxes.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

QMessageBox::StandardButton MessageBoxes::ask(Kind kind, const QString& title,
                                              const QString& text) {
    QMessageBox box(m_window);
    forgetPicturesOfAnotherLook(box);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (kind == Kind::YesNoQuestion) {
        setQuestionMark(box);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    shareButtonIcons(box);
    box.exec();
    if (kind == Kind::Ok) {
        return QMessageBox::Ok;
    }
    return box.clickedButton() == box.button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::No;
}

void MessageBoxes::forgetPicturesOfAnotherLook(const QMessageBox& box) {
    if (box.style() != m_iconStyle || QIcon::themeName() != m_iconTheme) {
        m_icons.clear();
        m_questionMark = QPixmap();
        m_iconStyle = box.style();
        m_iconTheme = QIcon::themeName();
    }
}

// Only from Qt 6.8 on. There each box's question mark is scaled afresh from a new icon of the
// style's, and the scaled copy, with its colour profile, stays in Qt's pixmap cache under a key
// nothing asks for again: about 11 kB a question, up to the cache's 10 MB of pictures (12 MB
// of heap). Qt 6.4 keeps no copy, and there the box is given its icon as Qt gives it.
// A question given its picture reports no icon of its own (QMessageBox::icon()), which
// changes nothing the player sees or hears: the picture is the same, and what the box tells
// a screen reader is its title and text. A question open while the style changes keeps the
// picture it opened with; the next one has the new style's. Measured on Qt 6.4, 6.8 and 6.11;
// `scripts/qt-check question-mark` tells whether a newer Qt still needs it
// (docs/workarounds.md#question-mark).
void MessageBoxes::setQuestionMark(QMessageBox& box) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    const qreal ratio = box.devicePixelRatio();
    if (!m_questionMark.isNull() && ratio == m_questionMarkRatio) {
        box.setIconPixmap(m_questionMark);
        return;
    }
    box.setIcon(QMessageBox::Question);
    m_questionMark = box.iconPixmap();
    m_questionMarkRatio = ratio;
#else
    box.setIcon(QMessageBox::Question);
#endif
}

void MessageBoxes::shareButtonIcons(QMessageBox& box) {
    const QList<QAbstractButton*> buttons = box.buttons();
    for (QAbstractButton* button : buttons) {
        if (button->icon().isNull()) {
            continue;  // the style shows no icons on a dialog's buttons
        }
        const int which = box.standardButton(button);
        const auto kept = m_icons.constFind(which);
        if (kept == m_icons.constEnd()) {
            m_icons.insert(which, button->icon());
        } else {
            button->setIcon(*kept);
        }
    }
}
