// The message boxes as the player meets them box after box: the buttons' icons where the
// style shows them, and a box over another of its kind, as a timer's handler may open one.

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <map>
#include <memory>

#include "open_boxes.h"
#include "support/box_poller.h"
#include "widget_support.h"

namespace widgets {
namespace {

// What a button's icon shows, at the size a button draws it.
QImage iconImage(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

struct ShownButton {
    QMessageBox::StandardButton button;
    QImage icon;
};

std::vector<ShownButton> shownButtons(QMessageBox* box) {
    std::vector<ShownButton> shown;
    for (QAbstractButton* button : box->buttons()) {
        shown.push_back({box->standardButton(button), iconImage(button->icon())});
    }
    return shown;
}

class MessageBoxIconTest : public testing::Test {
  protected:
    // The buttons of each of `count` boxes, of both kinds in turn.
    std::vector<std::vector<ShownButton>> showBoxes(MainWindow& window, int count) {
        std::vector<std::vector<ShownButton>> boxes;
        for (int n = 0; n < count; ++n) {
            BoxPoller watcher(BoxPoller::Handover::WhenOnScreen, [&boxes](QMessageBox* box) {
                boxes.push_back(shownButtons(box));
                box->button(box->button(QMessageBox::No) != nullptr ? QMessageBox::No
                                                                    : QMessageBox::Ok)
                    ->click();
            });
            window.ShowMessageBox("box", n % 2 == 0 ? kBoxOk : kBoxYesNoQuestion, std::nullopt);
        }
        return boxes;
    }
};

// Every box, the first and the later ones, shows on each button the icon the style gave the
// first box's: a tick on OK, and Yes and No each their own.
TEST_F(MessageBoxIconTest, EveryBoxShowsTheStylesIconsOnItsButtons) {
    ButtonIconStyleScope style;
    MainWindow window(onlyFolder(realPictureFolder()));
    const auto boxes = showBoxes(window, 6);
    ASSERT_EQ(boxes.size(), 6u);
    std::map<QMessageBox::StandardButton, QImage> first;
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        ASSERT_EQ(boxes[n].size(), n % 2 == 0 ? 1u : 2u) << "box " << n;
        for (const ShownButton& shown : boxes[n]) {
            SCOPED_TRACE(testing::Message() << "box " << n << ", button " << shown.button);
            EXPECT_FALSE(shown.icon.isNull());
            const auto [kept, isFirst] = first.emplace(shown.button, shown.icon);
            if (!isFirst) {
                EXPECT_EQ(shown.icon, kept->second);
            }
        }
    }
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[QMessageBox::Yes], first[QMessageBox::No]);
}

TEST_F(MessageBoxIconTest, NoBoxShowsIconsWhereTheStyleShowsNone) {
    if (QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons) != 0) {
        GTEST_SKIP() << "this desktop's look puts icons on dialog buttons";
    }
    MainWindow window(onlyFolder(realPictureFolder()));
    for (const auto& box : showBoxes(window, 4)) {
        for (const ShownButton& shown : box) {
            EXPECT_TRUE(shown.icon.isNull()) << "button " << shown.button;
        }
    }
}

// A box opened over another of its kind (the level's box over an explosion's, both OK) is a
// box of its own: each shows its own text, and each answer goes to the one who asked.
TEST_F(WindowTest, ABoxOverAnotherOfItsKindLeavesTheOneUnderAsItWas) {
    const struct {
        std::int16_t style;
        QMessageBox::StandardButton underAnswer;
        QMessageBox::StandardButton overAnswer;
        std::int16_t underCode;
        std::int16_t overCode;
    } cases[] = {
        {kBoxOk, QMessageBox::Ok, QMessageBox::Ok, kAnswerOk, kAnswerOk},
        {kBoxYesNoQuestion, QMessageBox::Yes, QMessageBox::No, kAnswerYes, kAnswerNo},
        {kBoxYesNoQuestion, QMessageBox::No, QMessageBox::Yes, kAnswerNo, kAnswerYes},
    };
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        std::int16_t overCode = 0;
        QString underTextAfter;
        QString overText;
        std::unique_ptr<BoxPoller> overWatcher;
        BoxPoller underWatcher(BoxPoller::Handover::WhenOnScreen, [&](QMessageBox* under) {
            overWatcher = std::make_unique<BoxPoller>(
                BoxPoller::Handover::WhenOnScreen, [&](QMessageBox* over) {
                    EXPECT_NE(over, under);
                    EXPECT_TRUE(under->isVisible()) << "the box under closed";
                    overText = over->text();
                    over->button(c.overAnswer)->click();
                });
            overCode = window.ShowMessageBox("over", c.style, std::nullopt);
            underTextAfter = under->text();
            under->button(c.underAnswer)->click();
        });
        const std::int16_t underCode = window.ShowMessageBox("under", c.style, std::nullopt);
        EXPECT_EQ(overText, QStringLiteral("over"));
        EXPECT_EQ(underTextAfter, QStringLiteral("under"));
        EXPECT_EQ(overCode, c.overCode);
        EXPECT_EQ(underCode, c.underCode);
    }
}

}  // namespace
}  // namespace widgets
