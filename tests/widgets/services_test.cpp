// The small services: visibility, the lives label, numbers and dice.

#include <QLabel>

#include "widget_support.h"

namespace widgets {
namespace {

// The game asks what it last set, whether or not the window is on screen.
TEST_F(WindowTest, VisibilityIsWhatWasLastSet) {
    // The checks below use the remembered state, so tiles, a label, a button and the group box
    // must all answer alike.
    const Control controls[] = {Tile(1), Tile(24), Control::LblLives, Control::CmdMow,
                                Control::Frame1};
    for (Control control : controls) {
        SCOPED_TRACE(static_cast<int>(control));
        window.SetVisible(control, kFalse);
        EXPECT_EQ(window.IsVisible(control), kFalse);
        window.SetVisible(control, kTrue);
        EXPECT_EQ(window.IsVisible(control), kTrue);
    }
    // The window has not been shown yet, so the widgets' own isVisible would still be false
    // although IsVisible just gave kTrue.
    EXPECT_FALSE(window.isVisible());
    window.show();
    // The last value set was kTrue, so showing the window brings tile 24 onto the screen without
    // another call.
    EXPECT_TRUE(tile(24)->isVisible());
}

TEST_F(WindowTest, LabelShowsItsTextPlainly) {
    window.SetLabelText("Number of lives = 3");
    auto* label = find<QLabel>("LblLives");
    EXPECT_EQ(label->text(), QStringLiteral("Number of lives = 3"));
    // Qt's default, AutoText, would render text that looks like markup as rich text.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(WindowTest, NumbersAreWrittenInDecimalWithoutBlanks) {
    // The last two cases are the ends of the 16-bit range; -32768 has no positive counterpart in
    // 16 bits, so its sign cannot simply be stripped there.
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, "0"}, {3, "3"}, {-1, "-1"}, {32767, "32767"}, {-32768, "-32768"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(window.NumberToText(value), text);
    }
}

TEST_F(WindowTest, RandomNumbersStayInTheUnitInterval) {
    window.SeedRandomFromClock();
    // Each extreme starts at the opposite end of the interval, so the first draw replaces both.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float r = window.NextRandom();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // Of 200000 even draws about 200 fall below 0.001 and as many above 0.999, so a miss points to
    // a generator with too narrow a range.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST_F(WindowTest, ReseedingFromTheClockChangesTheSequence) {
    const auto draws = [this] {
        window.SeedRandomFromClock();
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(window.NextRandom());
        }
        return values;
    };
    const std::vector<float> first = draws();
    std::vector<float> second = draws();
    // Equal lists mean that both seeds came from the same clock reading, so up to 100 further
    // seedings are tried before the test fails.
    for (int attempt = 0; attempt < 100 && second == first; ++attempt) {
        second = draws();  // the clock may not have moved yet
    }
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace widgets
