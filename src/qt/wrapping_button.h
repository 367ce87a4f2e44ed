#pragma once

#include <QPushButton>

// A push button whose caption wraps onto as many lines as its width needs,
// between words, centred in the button. The text stays the button's own
// (for its accessible name and its mnemonic), only the drawing differs.
class WrappingButton : public QPushButton {
    Q_OBJECT

  public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

    // The flags the caption is drawn with inside its rect.
    static constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

    // How far the caption's letters keep from the button's left and right
    // edges, in pixels: the frame of Qt's own look and of GNOME's takes 3,
    // and letters that run up to it read as cut off.
    static constexpr int kSideMargin = 6;

    // Where the caption is drawn: inside the style's contents, kSideMargin
    // clear of the sides.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
