#pragma once

#include <QPushButton>

// A push button whose caption wraps onto as many lines as its width needs,
// between words, centred in the button. The text stays the button's own
// (for its accessible name and its mnemonic), only the drawing differs.
class WrappingButton : public QPushButton {
    Q_OBJECT

  public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);

    // The flags the caption is drawn with inside the style's contents rect.
    static constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
