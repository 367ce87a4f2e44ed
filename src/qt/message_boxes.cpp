/*
 * Builds a message box on the stack, runs it modally and reduces the outcome to OK, Yes or No.
 * Before the box is shown, its button icons are swapped for ones kept from earlier boxes, which
 * are held per standard button until the style or icon theme changes.
 */
#include "qt/message_boxes.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

QMessageBox::StandardButton MessageBoxes::ask(Kind kind, const QString& title,
                                              const QString& text) {
    QMessageBox box(m_window);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (kind == Kind::YesNoQuestion) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    // Comes after the standard buttons are set, since it walks the buttons the box has by then.
    shareButtonIcons(box);
    box.exec();
    if (kind == Kind::Ok) {
        return QMessageBox::Ok;
    }
    // Whatever is not the Yes button counts as No, including no clicked button.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::No;
}

void MessageBoxes::shareButtonIcons(QMessageBox& box) {
    // The style is compared by address alone and not used through the kept pointer. On the first
    // call that pointer is null, so the check also fills in both keys.
    if (box.style() != m_iconStyle || QIcon::themeName() != m_iconTheme) {
        m_icons.clear();
        m_iconStyle = box.style();
        m_iconTheme = QIcon::themeName();
    }
    const QList<QAbstractButton*> buttons = box.buttons();
    for (QAbstractButton* button : buttons) {
        if (button->icon().isNull()) {
            continue;  // the style shows no icons on a dialog's buttons
        }
        const int which = box.standardButton(button);
        const auto kept = m_icons.constFind(which);
        // The first button of a kind supplies the icon; later ones receive that same icon in place
        // of their own.
        if (kept == m_icons.constEnd()) {
            m_icons.insert(which, button->icon());
        } else {
            button->setIcon(*kept);
        }
    }
}
