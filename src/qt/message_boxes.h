#pragma once

#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QString>

class QStyle;
class QWidget;

// The message boxes of the game's window: OK alone, or Yes and No with a question mark. Each
// box is built afresh, as Qt means a message box to be, but its buttons show icons made once,
// and from Qt 6.8 on its question mark too: new ones would leave their copies in Qt's pixmap
// cache, some kilobytes a box (docs/workarounds.md#button-icons and #question-mark, with the
// checks that tell whether each is still needed).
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
    // Forgets the pictures made for the boxes so far when the style or the icon theme of
    // `box` is not the one they were made under.
    void forgetPicturesOfAnotherLook(const QMessageBox& box);

    // Gives a question the style's question mark; from Qt 6.8 on, the picture the first
    // question at this device pixel ratio was given.
    void setQuestionMark(QMessageBox& box);

    // Gives each button of `box` the icon the first button of its kind was given, as long as
    // the style and the icon theme stay the same.
    void shareButtonIcons(QMessageBox& box);

    QWidget* m_window;
    QHash<int, QIcon> m_icons;
    QPixmap m_questionMark;
    qreal m_questionMarkRatio = 0;
    const QStyle* m_iconStyle = nullptr;
    QString m_iconTheme;
};
