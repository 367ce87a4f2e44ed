#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// Shows one picture at its own size from the top-left corner: never scaled
// to fit, cropped where it is larger than the widget. Where the picture does
// not reach, the widget shows its fill colour, or what lies behind it when it
// has none.
//
// The picture's size is in the window's pixels: a picture with a device pixel
// ratio of 2 (drawn at twice the size) takes the place of one of half its
// pixel size. Where the screen has more device pixels than the picture, each
// picture pixel becomes a crisp block when the factor is whole (2, 3) and is
// scaled smoothly when it is not (1.5), so that no line comes out thicker than
// its neighbour. Where it has fewer (a picture drawn at twice the size on a
// screen of 1.25 or 1.5), the picture is brought down once, each device pixel
// the average of the picture pixels it covers, and that copy is drawn one to
// one: painted through the smooth transform instead, which samples between
// the two nearest pixels, a line one pixel wide came out anywhere from 0.39 to
// 0.90 of its weight at 1.25, depending on where it fell.
class PictureView : public QWidget {
    Q_OBJECT

  public:
    explicit PictureView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture, const QString& name);

    // Gives the view the accessible name `naming` makes of each picture's
    // file name, from the next picture on; none (the default) leaves the
    // accessible name alone.
    using Naming = QString (*)(const QString& pictureName);
    void setAccessibleNaming(Naming naming) { m_naming = naming; }
    const QImage& picture() const { return m_picture; }
    // The file name the picture was loaded from, as the game gave it.
    const QString& pictureName() const { return m_pictureName; }

    // An invalid colour (the default) leaves the background transparent.
    void setFillColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The picture to draw on a screen of `screenRatio`: the picture itself, or
    // where the screen has fewer device pixels than it, its copy brought down to
    // the screen's (made at the first paint at that ratio).
    const QImage& pictureFor(qreal screenRatio);

    QImage m_picture;
    QImage m_reduced;
    QString m_pictureName;
    QColor m_fillColor;
    Naming m_naming = nullptr;
};
