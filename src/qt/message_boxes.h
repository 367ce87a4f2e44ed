#pragma once

#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QString>

class QStyle;
class QWidget;

// The message boxes of the game's window: OK alone, or Yes and No with a question mark. Each
// box is built afresh, as Qt means a message box to be, but its buttons show icons made once.
// Qt gives every new button a new icon, read again from the style's files, and the first
// painting of each such icon left a copy in Qt's pixmap cache that nothing would ask for
// again: about 2 kB more with every box, up to the cache's 10 MB. (A box built once and shown
// again keeps its icons, but Qt 6.4 then leaves a connection behind on the box's window each
// time it is activated.)
class MessageBoxes {
  public:
    enum class Kind { Ok, YesNoQuestion };

    // The boxes are children of `window`.
    explicit MessageBoxes(QWidget* window) : m_window(window) {}

    // Shows a modal box with the text, as plain text, and waits until it is closed; gives the
    // button that closed it: OK, or Yes or No. Escape and the frame's close button answer OK
    // or No; Yes is the default of a question.
    QMessageBox::StandardButton ask(Kind kind, const QString& title, const QString& text);

  private:
    // Gives each button of `box` the icon the first button of its kind was given, as long as
    // the style and the icon theme stay the same.
    void shareButtonIcons(QMessageBox& box);

    QWidget* m_window;
    QHash<int, QIcon> m_icons;
    const QStyle* m_iconStyle = nullptr;
    QString m_iconTheme;
};
