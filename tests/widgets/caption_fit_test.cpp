// Every caption wholly visible at the player's font, from 8 to 16 points and
// at the platform theme's own, at every screen scale (these tests also run
// with QT_SCALE_FACTOR 1.5 and 2, and under GNOME's look). The font is set as
// a desktop sets it: the application's font, before the window is built.

#include "qt/caption_fit.h"

#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <set>

#include "widget_support.h"

namespace widgets {
namespace {

// The platform theme's font as it comes: 9 points under Qt's own look, 10
// under GNOME's.
constexpr qreal kPlatformFont = 0;

constexpr qreal kPointSizes[] = {kPlatformFont, 8, 9, 10, 11, 14, 16};

const char* const kOptions[] = {"OptGuarantee", "OptEasy", "OptMedium", "OptDifficult",
                                "OptImpossible"};

// The player's font for as long as it lives (kPlatformFont: the platform
// theme's, left as it is).
class PlayerFont {
  public:
    explicit PlayerFont(qreal points) : m_saved(QApplication::font()) {
        if (points != kPlatformFont) {
            QFont font = m_saved;
            font.setPointSizeF(points);
            apply(font);
        }
    }
    ~PlayerFont() { apply(m_saved); }
    PlayerFont(const PlayerFont&) = delete;
    PlayerFont& operator=(const PlayerFont&) = delete;

    qreal points() const { return QApplication::font().pointSizeF(); }

  private:
    // Qt tells the widgets of a new application font by posted events, as
    // the desktop's change would arrive.
    static void apply(const QFont& font) {
        QApplication::setFont(font);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationFontChange);
    }

    QFont m_saved;
};

// Half a pixel for the rounding of a centred line.
bool within(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - 0.5 && inner.top() >= outer.top() - 0.5 &&
           inner.right() <= outer.right() + 0.5 && inner.bottom() <= outer.bottom() + 0.5;
}

std::string describe(const QRectF& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return option;
}

// Where a button's caption lies as the style lays it out: its line of text
// in the place the style gives it.
QRectF captionRect(const QAbstractButton* button, int flags) {
    const QStyleOptionButton option = buttonOption(button);
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const QRect contents = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    return QFontMetricsF(button->font()).boundingRect(QRectF(contents), flags, button->text());
}

// Whether a difficulty caption fits at the font the control has now: a radio
// button's size hint (indicator, text and focus frame) within its width, a
// push button's text within its frame, and the line's height within the
// control's height.
bool captionFits(const QAbstractButton* button) {
    const QFontMetricsF metrics(button->font());
    if (metrics.height() > button->height()) {
        return false;
    }
    if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        return button->sizeHint().width() <= button->width();
    }
    const QStyleOptionButton option = buttonOption(button);
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return metrics.horizontalAdvance(button->text()) <= contents.width();
}

// The same font one pixel larger, in points like the player's.
QFont onePixelLarger(const QFont& font) {
    QFont larger = font;
    larger.setPointSizeF((QFontInfo(font).pixelSize() + 1) * 72.0 / QFontMetricsF(font).fontDpi());
    return larger;
}

// Dark enough to be text: the style's frames and faces are far lighter.
bool isInk(QRgb pixel) {
    return qGray(pixel) < 80;
}

class CaptionFitTest : public testing::Test {
  protected:
    // The window under the player's font, with every caption on view.
    void openWindow() {
        window = std::make_unique<MainWindow>(onlyFolder(realPictureFolder()));
        window->load();
        window->SetVisible(Control::Frame1, kTrue);
        window->SetVisible(Control::CmdMow, kTrue);
        window->SetVisible(Control::LblLives, kTrue);
        window->SetLabelText("Number of lives = 3");
        window->show();
        shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    template <typename T = QWidget>
    T* find(const char* name) {
        T* object = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    std::unique_ptr<MainWindow> window;
    QImage shot;
};

TEST_F(CaptionFitTest, EveryCaptionLiesWhollyInsideItsControl) {
    for (const qreal points : kPointSizes) {
        SCOPED_TRACE(points);
        PlayerFont font(points);
        openWindow();

        const int left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        const int centred = Qt::AlignCenter | Qt::TextShowMnemonic;
        for (const char* name : kOptions) {
            SCOPED_TRACE(name);
            auto* option = find<QRadioButton>(name);
            const QRectF text = captionRect(option, left);
            EXPECT_TRUE(within(text, option->rect())) << describe(text);
            const QStyleOptionButton styleOption = buttonOption(option);
            const QRect indicator = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator,
                                                                    &styleOption, option);
            EXPECT_TRUE(option->rect().contains(indicator)) << describe(indicator);
            EXPECT_LE(indicator.right(), text.left()) << "the text runs under the indicator";
        }
        auto* ok = find<QPushButton>("CmdOK");
        EXPECT_TRUE(within(captionRect(ok, centred), ok->rect()))
            << describe(captionRect(ok, centred));

        auto* mow = find<QPushButton>("CmdMow");
        EXPECT_EQ(mow->text(), QStringLiteral("Mow the Lawn!"));
        const QRectF wrapped = captionRect(mow, centred | Qt::TextWordWrap);
        EXPECT_TRUE(within(wrapped, mow->rect())) << describe(wrapped);

        auto* box = find<QGroupBox>("Frame1");
        const QRect title = groupBoxTitleRect(box);
        EXPECT_TRUE(box->rect().contains(title)) << describe(title);
        EXPECT_LE(title.bottom(), find("OptGuarantee")->y())
            << "the first radio button covers the title";

        auto* label = find<QLabel>("LblLives");
        const QRectF lives = QFontMetricsF(label->font())
                                 .boundingRect(QRectF(label->contentsRect()),
                                               Qt::AlignLeft | Qt::AlignTop, label->text());
        EXPECT_TRUE(within(lives, label->rect())) << describe(lives);

        for (QAction* heading : window->menuBar()->actions()) {
            const QRect place = window->menuBar()->actionGeometry(heading);
            EXPECT_TRUE(window->menuBar()->rect().contains(place)) << heading->text().toStdString();
        }
    }
}

// The caption of the tall button is drawn wrapped, never cut: on the grab
// its ink stays clear of the button's sides, and at the larger sizes, where
// one line cannot hold it, it spans more than one line.
TEST_F(CaptionFitTest, MowCaptionWrapsInsideItsButton) {
    for (const qreal points : kPointSizes) {
        SCOPED_TRACE(points);
        PlayerFont font(points);
        openWindow();
        auto* mow = find<QPushButton>("CmdMow");
        const QRectF place(mow->mapTo(window.get(), QPoint(0, 0)), QSizeF(mow->size()));
        const qreal r = window->devicePixelRatioF();

        int top = shot.height();
        int bottom = -1;
        int leftmost = shot.width();
        int rightmost = -1;
        // Inside the rounded corners, where the picture behind shows.
        const QRectF inside = place.adjusted(2, 2, -2, -2);
        for (int y = static_cast<int>(inside.top() * r); y < static_cast<int>(inside.bottom() * r);
             ++y) {
            for (int x = static_cast<int>(inside.left() * r);
                 x < static_cast<int>(inside.right() * r); ++x) {
                if (isInk(shot.pixel(x, y))) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        ASSERT_GE(bottom, 0) << "no caption on the button";
        // Three logical pixels clear of each side: the frame is there, and a
        // cut caption would run into it.
        EXPECT_GE(leftmost / r, place.left() + 3);
        EXPECT_LE((rightmost + 1) / r, place.right() - 3);
        const qreal line = QFontMetricsF(mow->font()).height();
        const bool oneLineFits =
            QFontMetricsF(mow->font()).horizontalAdvance(mow->text()) <= mow->width() - 6;
        if (!oneLineFits) {
            EXPECT_GT((bottom - top + 1) / r, 1.5 * line) << "the caption is on one line";
        }
    }
}

// The radio buttons' captions take one size, the player's where every one
// of them fits, otherwise the largest at which all five do: one pixel larger
// and one of them would no longer fit. OK and the box's title fit on their
// own, by no more than they must; the menus, the label and the other button
// keep the player's size throughout.
TEST_F(CaptionFitTest, DifficultyCaptionsShrinkOnlyAsFarAsTheyMust) {
    for (const qreal asked : kPointSizes) {
        SCOPED_TRACE(asked);
        PlayerFont font(asked);
        const qreal points = font.points();
        openWindow();

        std::vector<QAbstractButton*> options;
        for (const char* name : kOptions) {
            options.push_back(find<QAbstractButton>(name));
        }
        const QFont shared = options.front()->font();
        EXPECT_EQ(shared.family(), QApplication::font().family());
        for (QAbstractButton* option : options) {
            SCOPED_TRACE(option->objectName().toStdString());
            EXPECT_EQ(QFontInfo(option->font()).pixelSize(), QFontInfo(shared).pixelSize());
            EXPECT_TRUE(captionFits(option));
        }
        if (shared.pointSizeF() < points) {
            bool oneNoLongerFits = false;
            for (QAbstractButton* option : options) {
                option->setFont(onePixelLarger(shared));
                oneNoLongerFits = oneNoLongerFits || !captionFits(option);
                option->setFont(shared);
            }
            EXPECT_TRUE(oneNoLongerFits)
                << "shrunk further than needed, to " << shared.pointSizeF() << " points";
        } else {
            EXPECT_EQ(shared.pointSizeF(), points);
        }

        auto* ok = find<QAbstractButton>("CmdOK");
        const QFont fitted = ok->font();
        EXPECT_EQ(fitted.family(), QApplication::font().family());
        EXPECT_TRUE(captionFits(ok));
        if (fitted.pointSizeF() < points) {
            ok->setFont(onePixelLarger(fitted));
            EXPECT_FALSE(captionFits(ok))
                << "shrunk further than needed, to " << fitted.pointSizeF() << " points";
            ok->setFont(fitted);
        } else {
            EXPECT_EQ(fitted.pointSizeF(), points);
        }

        auto* box = find<QGroupBox>("Frame1");
        const QFont title = box->font();
        if (title.pointSizeF() < points) {
            box->setFont(onePixelLarger(title));
            const QRect larger = groupBoxTitleRect(box);
            EXPECT_TRUE(!box->rect().contains(larger) ||
                        larger.bottom() > find("OptGuarantee")->y())
                << "the title shrank further than needed, to " << title.pointSizeF();
            box->setFont(title);
        } else {
            EXPECT_EQ(title.pointSizeF(), points) << "the title took the radio buttons' size";
        }

        EXPECT_EQ(window->menuBar()->font().pointSizeF(), points);
        EXPECT_EQ(window->menuBar()->actions()[0]->menu()->font().pointSizeF(), points);
        EXPECT_EQ(find("LblLives")->font().pointSizeF(), points);
        EXPECT_EQ(find("CmdMow")->font().pointSizeF(), points);
    }
}

// The ink of one letter of a radio button's caption on a grab of the button,
// in device pixels: in the columns the letter's advance covers (only its
// neighbours' faintest antialiasing reaches them, too light to count).
QRect letterInk(const QRadioButton* option, const QImage& button, int index) {
    const QStyleOptionButton styleOption = buttonOption(option);
    const QRect contents =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, option);
    const QFontMetricsF metrics(option->font());
    const QString text = option->text();
    const qreal r = option->devicePixelRatioF();
    const int from = static_cast<int>(
        std::floor((contents.left() + metrics.horizontalAdvance(text.left(index))) * r));
    const int to = static_cast<int>(
        std::ceil((contents.left() + metrics.horizontalAdvance(text.left(index + 1))) * r));
    QRect ink;
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < button.height(); ++y) {
            if (isInk(button.pixel(x, y))) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// What differs from the button's background inside `rect` of a grab.
QRect drawnWithin(const QImage& button, const QRect& rect, QRgb background) {
    QRect drawn;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (button.pixel(x, y) != background) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    return drawn;
}

// What the player sees of the five radio buttons: their captions' capitals
// all of one height, their indicators all of one size. (Before the captions
// shared a size, the capitals stood 8, 9, 9, 9 and 8 pixels tall at the
// platform's 9 points, and 8, 10, 9, 10 and 8 at 14.)
TEST_F(CaptionFitTest, TheBoxShowsOneSizeOfCaptionAndOfIndicator) {
    for (const qreal points : kPointSizes) {
        SCOPED_TRACE(points);
        PlayerFont font(points);
        openWindow();
        std::set<int> letterHeights;
        std::set<std::pair<int, int>> indicatorSizes;
        std::string seen;
        for (const char* name : kOptions) {
            auto* option = find<QRadioButton>(name);
            const QImage button = option->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const qreal r = option->devicePixelRatioF();
            const QStyleOptionButton styleOption = buttonOption(option);
            const QRect indicator = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator,
                                                                    &styleOption, option);
            const QRect inDevice(QPoint(static_cast<int>(indicator.left() * r),
                                        static_cast<int>(indicator.top() * r)),
                                 QPoint(static_cast<int>((indicator.right() + 1) * r) - 1,
                                        static_cast<int>((indicator.bottom() + 1) * r) - 1));
            const QRgb background = button.pixel(button.width() - 1, button.height() - 1);
            const QRect drawn = drawnWithin(button, inDevice & button.rect(), background);
            // The capital of the caption's last word: flat on top and on
            // the baseline, unlike the G of "Guaranteed".
            const QRect letter =
                letterInk(option, button, static_cast<int>(option->text().lastIndexOf(' ') + 1));
            letterHeights.insert(letter.height());
            indicatorSizes.insert({drawn.width(), drawn.height()});
            seen += std::string(" ") + name + ": letter " + std::to_string(letter.height()) +
                    " px, indicator " + std::to_string(drawn.width()) + "x" +
                    std::to_string(drawn.height()) + ";";
        }
        EXPECT_EQ(letterHeights.size(), 1u) << seen;
        EXPECT_EQ(indicatorSizes.size(), 1u) << seen;
    }
}

// The player changes the desktop's font while the game runs: the captions
// are fitted again, at the new size.
TEST_F(CaptionFitTest, CaptionsFollowAFontChangeWhileTheGameRuns) {
    PlayerFont small(8);
    openWindow();
    auto* ok = find<QAbstractButton>("CmdOK");
    ASSERT_EQ(ok->font().pointSizeF(), 8);
    {
        PlayerFont large(14);
        EXPECT_EQ(ok->font().pointSizeF(), 14);
        for (const char* name : kOptions) {
            EXPECT_TRUE(captionFits(find<QAbstractButton>(name))) << name;
        }
    }
    EXPECT_EQ(ok->font().pointSizeF(), 8);

    // Changed while the box is away, the font is fitted when the box comes back.
    window->SetVisible(Control::Frame1, kFalse);
    PlayerFont large(16);
    window->SetVisible(Control::Frame1, kTrue);
    EXPECT_EQ(ok->font().pointSizeF(), 16);
    for (const char* name : kOptions) {
        EXPECT_TRUE(captionFits(find<QAbstractButton>(name))) << name;
    }
}

// The radio buttons' indicators fit inside them on the screen: below the
// shortest button's indicator, its last whole row of device pixels shows the
// button's background (as at its far end, past its caption), not the
// indicator's outline cut off.
TEST_F(CaptionFitTest, RadioIndicatorIsNotCutAtTheBottom) {
    openWindow();
    auto* option = find<QRadioButton>("OptGuarantee");
    const QImage button = option->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal r = option->devicePixelRatioF();
    const QStyleOptionButton styleOption = buttonOption(option);
    const QRect indicator =
        option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, option);
    const int lastRow = static_cast<int>(option->height() * r) - 1;
    const QRgb background = button.pixel(button.width() - 1, lastRow);
    int drawn = 0;
    for (int x = static_cast<int>(indicator.left() * r);
         x < static_cast<int>((indicator.right() + 1) * r); ++x) {
        EXPECT_EQ(button.pixel(x, lastRow), background) << "device column " << x;
        for (int y = 0; y < lastRow; ++y) {
            drawn += button.pixel(x, y) != background;
        }
    }
    EXPECT_GT(drawn, 0) << "no indicator drawn at all";
}

}  // namespace
}  // namespace widgets
