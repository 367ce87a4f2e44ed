// Every caption wholly visible at the player's font, from 8 to 16 points and
// at the platform theme's own, at every screen scale (these tests also run
// with QT_SCALE_FACTOR 1.5 and 2, under GNOME's look, and under each font of
// the table in tests/CMakeLists.txt alone on the machine). The font is set as
// a desktop sets it: the application's font, before the window is built.
// What the player sees is measured on grabs of the window: the difficulty box
// with its captions and without them, whose difference is the captions' ink.

#include "qt/caption_fit.h"

#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "qt/wrapping_button.h"
#include "table_font.h"
#include "widget_support.h"

namespace widgets {
namespace {

// The platform theme's font as it comes: 9 points under Qt's own look, 10
// under GNOME's, the table's font in its runs.
constexpr qreal kPlatformFont = 0;

constexpr qreal kPointSizes[] = {kPlatformFont, 8, 9, 10, 11, 14, 16};

const char* const kOptions[] = {"OptGuarantee", "OptEasy", "OptMedium", "OptDifficult",
                                "OptImpossible"};

// The captions whose letters should show one height: those whose letters
// all stand on the baseline, and those with a letter that reaches below it.
const std::vector<std::vector<const char*>> kOfOneHeight = {
    {"OptGuarantee", "OptMedium", "OptDifficult"},
    {"OptEasy", "OptImpossible"},
};

// Each radio button's place in the window's layout, in the box, and the room
// it may grow into: to the right as far as the box's frame, or as far as OK
// for the rows beside it; downwards as far as the next one's top (the last
// one stands on the box's bottom edge already).
struct Room {
    const char* name;
    QRect place;
    bool besideOK;
    int bottom;
};
const Room kRooms[] = {
    {"OptGuarantee", QRect(8, 24, 105, 13), false, 48},
    {"OptEasy", QRect(8, 48, 73, 17), false, 72},
    {"OptMedium", QRect(8, 72, 73, 17), false, 96},
    {"OptDifficult", QRect(8, 96, 81, 17), true, 120},
    {"OptImpossible", QRect(8, 120, 81, 17), true, 137},
};
constexpr QRect kBoxPlace(120, 64, 153, 137);
constexpr QRect kOKPlace(112, 112, 41, 25);

// The first radio button's letters and indicator stand at least this many
// pixels below the frame's top line (the game keeps 3 or 4 rows free at a
// scale of 1; the rounding of a line at other scales can take one).
constexpr qreal kClearOfTheTopLine = 2;
// "Mow the Lawn!" keeps this far from the button's sides: its frame, and as
// much again clear of it.
constexpr int kMowSideMargin = 6;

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

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return option;
}

// A pixel counts as ink where it differs this much in grey from the same
// pixel without the caption (the letters' antialiased edges included), and
// as the frame's line where it differs this much from the box's face.
constexpr int kInk = 32;
constexpr int kLine = 12;
// The faintest edge of a letter that still counts when a test asks whether
// less room would do: fainter than the game counts (a sixteenth of the
// pixel, 15 levels here), so that a caption the game thought needed the room
// does not show as needing none.
constexpr int kFaintInk = 8;

bool differs(QRgb a, QRgb b, int by) {
    return std::abs(qGray(a) - qGray(b)) >= by;
}

// A rect in logical pixels as the rows and columns of device pixels it covers.
QRect inDevice(const QRect& r, qreal ratio) {
    return QRect(QPoint(static_cast<int>(std::floor(r.left() * ratio)),
                        static_cast<int>(std::floor(r.top() * ratio))),
                 QPoint(static_cast<int>(std::ceil((r.right() + 1) * ratio)) - 1,
                        static_cast<int>(std::ceil((r.bottom() + 1) * ratio)) - 1));
}

QImage grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A widget's grab, as it is and again with its caption (and those of the
// buttons it holds) taken away. In device pixels.
class Shot {
  public:
    explicit Shot(QWidget* widget) : m_ratio(widget->devicePixelRatioF()) {
        // No focus frame: it is drawn around a caption, and would differ.
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        m_shown = grabbed(widget);
        QList<QAbstractButton*> buttons = widget->findChildren<QAbstractButton*>();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            buttons.append(button);
        }
        QStringList texts;
        for (QAbstractButton* button : buttons) {
            texts.append(button->text());
            button->setText(QString());
        }
        m_bare = grabbed(widget);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            buttons[i]->setText(texts[i]);
        }
    }

    qreal ratio() const { return m_ratio; }
    const QImage& bare() const { return m_bare; }

    // The ink of the captions within `rect` (in the widget, in logical
    // pixels), in device pixels of the grab.
    QRect ink(const QRect& rect, int threshold = kInk) const {
        QRect ink;
        const QRect area = inDevice(rect, m_ratio) & m_shown.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (differs(m_shown.pixel(x, y), m_bare.pixel(x, y), threshold)) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        return ink;
    }

  private:
    qreal m_ratio;
    QImage m_shown;
    QImage m_bare;
};

// The difficulty box as the player sees it: the captions' ink, the
// indicators, and where its frame's lines run (in device pixels).
class BoxShot : public Shot {
  public:
    explicit BoxShot(QGroupBox* box) : Shot(box) {
        const qreal r = ratio();
        const QImage& frame = bare();
        // Nothing is drawn there but the box's face (the radio buttons,
        // without their captions, are clear but for their indicators).
        m_face = frame.pixel(static_cast<int>(76 * r), static_cast<int>(44 * r));
        const auto isLine = [&](int x, int y) { return differs(frame.pixel(x, y), m_face, kLine); };
        // The bottom and the right line, from the box's edge inwards, in
        // the empty column and row between the indicators and OK.
        const int column = static_cast<int>(60 * r);
        m_bottomLine = frame.height() - 1;
        while (m_bottomLine > 0 && isLine(column, m_bottomLine - 1)) {
            --m_bottomLine;
        }
        const int row = static_cast<int>(60 * r);
        m_rightLine = frame.width() - 1;
        while (m_rightLine > 0 && isLine(m_rightLine - 1, row)) {
            --m_rightLine;
        }
        // The top line, up from the first rows, left of the indicators.
        m_topLine = static_cast<int>(44 * r);
        while (m_topLine > 0 && !isLine(static_cast<int>(4 * r), m_topLine)) {
            --m_topLine;
        }
    }

    // The first row of the frame's bottom line, the first column of its right
    // line, and the last row of its top line.
    int bottomLine() const { return m_bottomLine; }
    int rightLine() const { return m_rightLine; }
    int topLine() const { return m_topLine; }

    // What is drawn of a radio button but its caption, inside the frame: its
    // indicator.
    QRect indicator(const QWidget* option) const {
        QRect drawn;
        const QRect area = inDevice(option->geometry(), ratio()) &
                           QRect(0, m_topLine + 1, m_rightLine, m_bottomLine - m_topLine - 1);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (differs(bare().pixel(x, y), m_face, kLine)) {
                    drawn |= QRect(x, y, 1, 1);
                }
            }
        }
        return drawn;
    }

  private:
    QRgb m_face = 0;
    int m_bottomLine = 0;
    int m_rightLine = 0;
    int m_topLine = 0;
};

// How strictly a caption is judged: how far its letters and indicator stay
// below the frame's top line, and how faint a letter's edge still counts.
struct Demand {
    qreal clearAbove;
    int ink;
};
// As the player must see every caption.
constexpr Demand kSeen{kClearOfTheTopLine, kInk};
// As the game fits them, a little stricter: what fails it with less room
// shows that the caption needed the room. (The game keeps the first
// button's letters and indicator 2 pixels below where the style begins the
// box's contents: 3 rows below the frame's line under Qt 6.4's Fusion, 4
// under Qt 6.8's.)
constexpr Demand kAsFitted{kClearOfTheTopLine + 2, kFaintInk};

// What is wrong with a radio button's caption as the player sees it, or
// nothing. Its letters and its indicator must lie inside the button, off its
// edge rows and columns (where the button would cut them), and clear of the
// frame's lines; the button must be as wide as Qt's size hint asks.
std::string shortfall(const BoxShot& shot, const QRadioButton* option,
                      const Demand& demand = kSeen) {
    const qreal r = shot.ratio();
    const QRect place = inDevice(option->geometry(), r);
    const QRect ink = shot.ink(option->geometry(), demand.ink);
    const QRect indicator = shot.indicator(option);
    const auto clear = [&](const QRect& drawn) {
        return (drawn.top() - shot.topLine() - 1) / r >= demand.clearAbove;
    };
    std::string wrong;
    const auto check = [&wrong](bool ok, const std::string& what) {
        if (!ok) {
            wrong += what + "; ";
        }
    };
    check(!ink.isEmpty(), "no caption drawn");
    if (ink.isEmpty()) {
        return wrong;
    }
    const std::string seen = "letters at " + describe(ink) + " in " + describe(place);
    check(ink.top() > place.top() && ink.bottom() < place.bottom(),
          seen + ": cut at the button's top or bottom");
    check(ink.right() < place.right(), seen + ": cut at the button's right");
    check(ink.bottom() < shot.bottomLine(),
          seen + ": on the frame's bottom line, row " + std::to_string(shot.bottomLine()));
    check(ink.right() < shot.rightLine(), seen + ": on the frame's right line");
    check(clear(ink),
          seen + ": against the frame's top line, row " + std::to_string(shot.topLine()));
    check(!indicator.isEmpty() && indicator.bottom() < place.bottom() && clear(indicator),
          "indicator at " + describe(indicator) + " cut or against the frame's top line");
    check(option->sizeHint().width() <= option->width(),
          "narrower than its size hint, " + std::to_string(option->sizeHint().width()));
    return wrong;
}

// The same font one pixel larger, in points like the player's.
QFont onePixelLarger(const QFont& font) {
    QFont larger = font;
    larger.setPointSizeF((QFontInfo(font).pixelSize() + 1) * 72.0 / QFontMetricsF(font).fontDpi());
    return larger;
}

// Whether OK's caption fits at the font it has now, as the player sees it:
// its letters inside the style's contents, off their edges, and its text no
// wider than them.
bool okFits(QAbstractButton* ok) {
    const QStyleOptionButton option = buttonOption(ok);
    const QRect contents = ok->style()->subElementRect(QStyle::SE_PushButtonContents, &option, ok);
    const Shot shot(ok);
    const QRect ink = shot.ink(ok->rect());
    const QRect within = inDevice(contents, shot.ratio()).adjusted(1, 1, -1, -1);
    return QFontMetricsF(ok->font()).horizontalAdvance(ok->text()) <= contents.width() &&
           !ink.isEmpty() && within.contains(ink);
}

// The right edge a radio button may grow to, in the box: OK's left, or the
// frame's right line.
int rightOfTheRoom(const Room& room, const BoxShot& shot) {
    return room.besideOK ? kOKPlace.left()
                         : static_cast<int>(std::floor(shot.rightLine() / shot.ratio()));
}

class CaptionFitTest : public testing::Test {
  protected:
    void SetUp() override {
        // A run of the font table needs its font; without it, Qt would
        // quietly measure another.
        if (const std::optional<QFont> asked = tableFont()) {
            const QString family = QFontInfo(*asked).family();
            if (family != asked->family()) {
                GTEST_SKIP() << "the font " << asked->family().toStdString()
                             << " is not installed (scripts/install-deps installs it); Qt gave "
                             << family.toStdString();
            }
        }
    }

    // A window under the player's font, with every caption on view.
    static std::unique_ptr<MainWindow> openedWindow() {
        auto opened = std::make_unique<MainWindow>(onlyFolder(realPictureFolder()));
        opened->load();
        opened->SetVisible(Control::Frame1, kTrue);
        opened->SetVisible(Control::CmdMow, kTrue);
        opened->SetVisible(Control::LblLives, kTrue);
        opened->SetLabelText("Number of lives = 3");
        opened->show();
        return opened;
    }

    void openWindow() { window = openedWindow(); }

    template <typename T = QWidget>
    T* find(const char* name) {
        T* object = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    QGroupBox* box() { return find<QGroupBox>("Frame1"); }

    std::unique_ptr<MainWindow> window;
};

TEST_F(CaptionFitTest, EveryCaptionLiesWhollyInsideItsControl) {
    for (const qreal points : kPointSizes) {
        SCOPED_TRACE(points);
        PlayerFont font(points);
        openWindow();

        const BoxShot shot(box());
        for (const char* name : kOptions) {
            SCOPED_TRACE(name);
            EXPECT_EQ(shortfall(shot, find<QRadioButton>(name)), "");
        }
        EXPECT_TRUE(okFits(find<QAbstractButton>("CmdOK")));

        const QRect title = groupBoxTitleRect(box());
        EXPECT_TRUE(box()->rect().contains(title)) << describe(title);
        EXPECT_LE(title.bottom(), find("OptGuarantee")->y())
            << "the first radio button covers the title";

        auto* label = find<QLabel>("LblLives");
        const QRectF lives = QFontMetricsF(label->font())
                                 .boundingRect(QRectF(label->contentsRect()),
                                               Qt::AlignLeft | Qt::AlignTop, label->text());
        EXPECT_TRUE(QRectF(label->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(lives));

        for (QAction* heading : window->menuBar()->actions()) {
            const QRect place = window->menuBar()->actionGeometry(heading);
            EXPECT_TRUE(window->menuBar()->rect().contains(place)) << heading->text().toStdString();
        }
    }
}

// The caption of the tall button is drawn wrapped, never cut and never
// crowding the frame: on the grab its letters keep kMowSideMargin pixels
// from the button's sides, and where one line would come closer, they span
// more than one line.
TEST_F(CaptionFitTest, MowCaptionWrapsInsideItsButton) {
    for (const qreal points : kPointSizes) {
        SCOPED_TRACE(points);
        PlayerFont font(points);
        openWindow();
        auto* mow = find<QPushButton>("CmdMow");
        EXPECT_EQ(mow->text(), QStringLiteral("Mow the Lawn!"));
        const Shot shot(mow);
        const qreal r = shot.ratio();
        const QRect ink = shot.ink(mow->rect());
        ASSERT_FALSE(ink.isEmpty()) << "no caption on the button";
        EXPECT_GE(ink.left() / r, kMowSideMargin) << describe(ink);
        EXPECT_LE((ink.right() + 1) / r, mow->width() - kMowSideMargin) << describe(ink);
        EXPECT_GT(ink.top(), 0);
        EXPECT_LT(ink.bottom(), static_cast<int>(mow->height() * r) - 1);

        const QFontMetricsF metrics(mow->font());
        if (metrics.horizontalAdvance(mow->text()) > mow->width() - 2 * kMowSideMargin) {
            EXPECT_GT(ink.height() / r, 1.5 * metrics.height()) << "the caption is on one line";
        }
    }
}

// The radio buttons' captions take one size, the player's where every one
// of them fits, otherwise the largest at which all five do: one pixel larger,
// even with each button grown as far as its room allows, one of them would no
// longer fit. OK and the box's title fit on their own, by no more than they
// must; the menus, the label and the other button keep the player's size
// throughout.
TEST_F(CaptionFitTest, DifficultyCaptionsShrinkOnlyAsFarAsTheyMust) {
    for (const qreal asked : kPointSizes) {
        SCOPED_TRACE(asked);
        PlayerFont font(asked);
        const qreal points = font.points();
        openWindow();

        std::vector<QRadioButton*> options;
        for (const char* name : kOptions) {
            options.push_back(find<QRadioButton>(name));
        }
        const QFont shared = options.front()->font();
        EXPECT_EQ(shared.family(), QApplication::font().family());
        for (QRadioButton* option : options) {
            EXPECT_EQ(QFontInfo(option->font()).pixelSize(), QFontInfo(shared).pixelSize())
                << option->objectName().toStdString();
        }
        if (shared.pointSizeF() < points) {
            const BoxShot room(box());
            for (const Room& each : kRooms) {
                auto* option = find<QRadioButton>(each.name);
                option->setFont(onePixelLarger(shared));
                option->setGeometry(QRect(each.place.topLeft(),
                                          QPoint(rightOfTheRoom(each, room) - 1, each.bottom - 1)));
            }
            const BoxShot larger(box());
            bool oneNoLongerFits = false;
            for (QRadioButton* option : options) {
                oneNoLongerFits = oneNoLongerFits || !shortfall(larger, option, kAsFitted).empty();
            }
            EXPECT_TRUE(oneNoLongerFits)
                << "shrunk further than needed, to " << shared.pointSizeF() << " points";
        } else {
            EXPECT_EQ(shared.pointSizeF(), points);
        }

        auto* ok = find<QAbstractButton>("CmdOK");
        const QFont fitted = ok->font();
        EXPECT_EQ(fitted.family(), QApplication::font().family());
        if (fitted.pointSizeF() < points) {
            ok->setFont(onePixelLarger(fitted));
            EXPECT_FALSE(okFits(ok))
                << "shrunk further than needed, to " << fitted.pointSizeF() << " points";
            ok->setFont(fitted);
        } else {
            EXPECT_EQ(fitted.pointSizeF(), points);
        }

        const QFont title = box()->font();
        if (title.pointSizeF() < points) {
            box()->setFont(onePixelLarger(title));
            const QRect larger = groupBoxTitleRect(box());
            EXPECT_TRUE(!box()->rect().contains(larger) || larger.bottom() > kRooms[0].place.top())
                << "the title shrank further than needed, to " << title.pointSizeF();
            box()->setFont(title);
        } else {
            EXPECT_EQ(title.pointSizeF(), points) << "the title took the radio buttons' size";
        }

        EXPECT_EQ(window->menuBar()->font().pointSizeF(), points);
        EXPECT_EQ(window->menuBar()->actions()[0]->menu()->font().pointSizeF(), points);
        EXPECT_EQ(find("LblLives")->font().pointSizeF(), points);
        EXPECT_EQ(find("CmdMow")->font().pointSizeF(), points);
    }
}

// The radio buttons keep their top-left corners and grow only into their
// room, and only as far as their captions need: across no wider than Qt's
// size hint (but for the indicator the style may draw smaller than its own),
// down only where one row less would bring the letters or the indicator
// against an edge, or nearer than 4 pixels to the frame's top line. The box,
// OK, the tall button and the label keep their places.
TEST_F(CaptionFitTest, RadioButtonsGrowOnlyIntoTheirRoom) {
    for (const qreal points : kPointSizes) {
        SCOPED_TRACE(points);
        PlayerFont font(points);
        openWindow();
        EXPECT_EQ(box()->geometry(), kBoxPlace);
        EXPECT_EQ(find("CmdOK")->geometry(), kOKPlace);
        EXPECT_EQ(find("CmdMow")->geometry(), QRect(328, 328, 97, 105));
        EXPECT_EQ(find("LblLives")->geometry(), QRect(0, 392, 329, 41));

        const BoxShot shot(box());
        QList<QRect> taken = {kOKPlace};
        for (const Room& room : kRooms) {
            SCOPED_TRACE(room.name);
            auto* option = find<QRadioButton>(room.name);
            const QRect place = option->geometry();
            EXPECT_EQ(place.topLeft(), room.place.topLeft());
            EXPECT_GE(place.width(), room.place.width());
            EXPECT_GE(place.height(), room.place.height());
            EXPECT_LE(place.right() + 1, rightOfTheRoom(room, shot)) << describe(place);
            EXPECT_LE(place.bottom() + 1, room.bottom) << describe(place);
            for (const QRect& other : taken) {
                EXPECT_FALSE(place.intersects(other))
                    << describe(place) << " on " << describe(other);
            }
            taken.append(place);

            if (place.width() > room.place.width()) {
                const QStyleOptionButton styleOption = buttonOption(option);
                const int own = QApplication::style()->pixelMetric(
                    QStyle::PM_ExclusiveIndicatorWidth, &styleOption, nullptr);
                const int shown = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth,
                                                               &styleOption, option);
                EXPECT_LE(place.width(), option->sizeHint().width() + own - shown);
            }
            if (place.height() > room.place.height()) {
                option->resize(place.width(), place.height() - 1);
                const BoxShot shorter(box());
                EXPECT_NE(shortfall(shorter, option, kAsFitted), "")
                    << "taller than its caption needs: " << describe(place) << ", letters at "
                    << describe(shorter.ink(option->geometry())) << ", indicator at "
                    << describe(shorter.indicator(option)) << ", top line " << shorter.topLine();
                option->setGeometry(place);
            }
        }
    }
}

// The ink of one letter of a radio button's caption on a grab of the button,
// in device pixels: in the columns the letter's advance covers (only its
// neighbours' faintest antialiasing reaches them, too light to count), the
// pixels at least 69 % as dark as the letter's darkest (a grey of 80 for a
// letter drawn black). Relative to the letter: on a screen of a fractional
// scale a thin stem, the I of Cantarell at 1.25, falls between two device
// columns, and no pixel of it is drawn darker than about half.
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
    int darkest = 255;
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < button.height(); ++y) {
            darkest = std::min(darkest, qGray(button.pixel(x, y)));
        }
    }
    const int threshold = darkest + (255 - darkest) * 80 / 255;
    QRect ink;
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < button.height(); ++y) {
            if (qGray(button.pixel(x, y)) < threshold) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The height of a caption's ink, in logical pixels.
qreal inkHeight(const BoxShot& shot, const QWidget* option) {
    return shot.ink(option->geometry()).height() / shot.ratio();
}

// What the player sees of the five radio buttons: their captions' capitals
// (where flat) all of one height, the captions whose letters stand on the baseline within
// a pixel of one height, those reaching below it too, and their indicators
// all of one size. (Before the captions shared a size, the capitals stood 8,
// 9, 9, 9 and 8 pixels tall at the platform's 9 points, and 8, 10, 9, 10 and
// 8 at 14.) At the table's own size, the captions stay near the player's
// size: "Medium" is at least two thirds of the font's pixel size tall (its
// letters were 7 pixels of Noto Sans at 10 points, 13.3 pixels, before they
// could grow into the room beside them).
TEST_F(CaptionFitTest, TheBoxShowsOneSizeOfCaptionAndOfIndicator) {
    for (const qreal points : kPointSizes) {
        SCOPED_TRACE(points);
        PlayerFont font(points);
        openWindow();
        const BoxShot shot(box());
        std::set<int> letterHeights;
        std::vector<int> indicatorWidths;
        std::vector<int> indicatorHeights;
        std::string seen;
        for (const char* name : kOptions) {
            auto* option = find<QRadioButton>(name);
            const QImage button = grabbed(option);
            // The capital of the caption's last word, where it is flat on
            // top and on the baseline: not the G or the W of "Guaranteed
            // Win", whose points some fonts draw lighter.
            const QRect letter =
                letterInk(option, button, static_cast<int>(option->text().lastIndexOf(' ') + 1));
            const QRect indicator = shot.indicator(option);
            if (option->objectName() != QLatin1String("OptGuarantee")) {
                letterHeights.insert(letter.height());
            }
            indicatorWidths.push_back(indicator.width());
            indicatorHeights.push_back(indicator.height());
            seen += std::string(" ") + name + ": letter " + std::to_string(letter.height()) +
                    " px, caption " + std::to_string(inkHeight(shot, option)) + " px, indicator " +
                    std::to_string(indicator.width()) + "x" + std::to_string(indicator.height()) +
                    ";";
        }
        // Where the screen's ratio is no whole number, a letter or an
        // indicator that stands between device pixels is drawn a row taller
        // or wider.
        const qreal r = shot.ratio();
        const int spread = r == std::round(r) ? 0 : 1;
        EXPECT_LE(*letterHeights.rbegin() - *letterHeights.begin(), spread) << seen;
        for (const std::vector<int>* sizes : {&indicatorWidths, &indicatorHeights}) {
            const auto [low, high] = std::minmax_element(sizes->begin(), sizes->end());
            EXPECT_LE(*high - *low, spread) << seen;
        }
        // Within a pixel at the player's own size. At the other sizes of the
        // table, two: "Easy" reaches up to its capital, "Impossible" to its b
        // and l, which some fonts draw taller, and where the top and the foot
        // each round by a pixel of their own the two differ by two (Inter on
        // Debian 13 at 9 points: 11 and 13 pixels).
        const qreal groupSpread = points == kPlatformFont ? 1.0 : 2.0;
        for (const std::vector<const char*>& group : kOfOneHeight) {
            std::vector<qreal> heights;
            for (const char* name : group) {
                heights.push_back(inkHeight(shot, find(name)));
            }
            const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
            EXPECT_LE(*high - *low, groupSpread) << seen;
        }
        if (points == kPlatformFont && tableFont() && r == 1) {
            const qreal pixels = QApplication::font().pointSizeF() * 96 / 72;
            EXPECT_GE(inkHeight(shot, find("OptMedium")), 0.66 * pixels) << seen;
        }
    }
}

// The places and sizes of the box's controls, and the box's own size.
std::string fittedBox(MainWindow& fitted) {
    std::string seen;
    auto* frame = fitted.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    seen += "title " + std::to_string(QFontInfo(frame->font()).pixelSize()) + " px;";
    for (const QAbstractButton* control : frame->findChildren<QAbstractButton*>()) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of " " + a string at -O3.
        seen.append(" ")
            .append(control->objectName().toStdString())
            .append(" ")
            .append(std::to_string(QFontInfo(control->font()).pixelSize()))
            .append(" px at ")
            .append(describe(control->geometry()))
            .append(";");
    }
    return seen;
}

// The player changes the desktop's font while the game runs: the box's
// controls are fitted again, as a window opened at the new size fits them.
TEST_F(CaptionFitTest, CaptionsFollowAFontChangeWhileTheGameRuns) {
    std::string at14;
    std::string at16;
    {
        PlayerFont large(14);
        at14 = fittedBox(*openedWindow());
    }
    {
        PlayerFont larger(16);
        at16 = fittedBox(*openedWindow());
    }
    PlayerFont small(8);
    openWindow();
    const std::string at8 = fittedBox(*window);
    ASSERT_NE(at8, at14);
    {
        PlayerFont large(14);
        EXPECT_EQ(fittedBox(*window), at14);
    }
    EXPECT_EQ(fittedBox(*window), at8);

    // Changed while the box is away, the font is fitted when the box comes back.
    window->SetVisible(Control::Frame1, kFalse);
    PlayerFont larger(16);
    window->SetVisible(Control::Frame1, kTrue);
    EXPECT_EQ(fittedBox(*window), at16);
}

// The radio buttons' indicators fit inside them on the screen: below the
// shortest button's indicator, its last whole row of device pixels shows the
// button's background (as at its far end, past its caption), not the
// indicator's outline cut off.
TEST_F(CaptionFitTest, RadioIndicatorIsNotCutAtTheBottom) {
    openWindow();
    auto* option = find<QRadioButton>("OptGuarantee");
    const QImage button = grabbed(option);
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
