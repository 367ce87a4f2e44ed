#pragma once

#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QString>

class QStyle;
class QWidget;

// The message boxes of the game's window: OK alone, or Yes and No with a question mark. Each
// box is built afresh, as Qt means a message box to be, but its buttons show icons made once:
// new icons would leave about 2 kB a box in Qt's pixmap cache (docs/architecture.md).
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
