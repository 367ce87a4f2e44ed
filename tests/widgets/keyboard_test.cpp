// The game played from the keyboard alone: the menu bar through Alt and the
// arrow keys, Tab and Space through the difficulty box, Space on the buttons,
// Enter and Escape in the message boxes. Keys are sent as the platform sends
// them, to whatever has the focus (or to the open menu).

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QtTest/QTest>

#include "widget_support.h"

namespace widgets {
namespace {

// What a window manager does and the offscreen platform does not: once a
// menu or a box has closed, the window it belonged to is active again. (The
// offscreen platform activates every window it shows, menus included, and
// leaves the last one active when it hides.)
void settleWindows(QWidget* main) {
    QCoreApplication::processEvents();
    QWidget* active = QApplication::activeWindow();
    if (QApplication::activePopupWidget() == nullptr &&
        QApplication::activeModalWidget() == nullptr &&
        (active == nullptr || !active->isVisible())) {
        main->activateWindow();
        QCoreApplication::processEvents();
    }
}

// Where the player's keys go: the open menu, else the focused widget, else
// the active window.
QWidget* keyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus;
    }
    return QApplication::activeWindow();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) != nullptr && top->isVisible()) {
            settleWindows(top);
        }
    }
    QWidget* target = keyTarget();
    ASSERT_NE(target, nullptr) << "nothing takes the keys";
    QTest::keyClick(target, key, modifiers);
}

// Answers each message box with a key, once the box is the active window and
// the key would reach it; records the boxes and which button had the focus.
class KeyAnswerer {
  public:
    explicit KeyAnswerer(std::vector<Qt::Key> keys) : m_keys(std::move(keys)) {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        if (!m_keys.empty()) {
            m_poll.start();
        }
    }
    ~KeyAnswerer() { EXPECT_EQ(m_texts.size(), m_keys.size()) << "boxes left unanswered"; }

    const QStringList& texts() const { return m_texts; }
    const QStringList& focused() const { return m_focused; }

  private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        if (QApplication::activeWindow() != box || focus == nullptr || focus->window() != box) {
            // The box has not taken the keyboard yet; a player would wait.
            if (++m_waits > 10000) {
                ADD_FAILURE() << "the box never took the keyboard";
                box->done(0);
            }
            return;
        }
        m_waits = 0;
        m_texts << box->text();
        const auto* button = qobject_cast<QAbstractButton*>(focus);
        // Without its mnemonic, which the look decides ("&OK" under GNOME's).
        m_focused << (button != nullptr ? QString(button->text()).remove(QLatin1Char('&'))
                                        : QString());
        const Qt::Key key = m_keys[static_cast<std::size_t>(m_texts.size() - 1)];
        if (static_cast<std::size_t>(m_texts.size()) == m_keys.size()) {
            m_poll.stop();
        }
        QTest::keyClick(focus, key);
    }

    std::vector<Qt::Key> m_keys;
    QStringList m_texts;
    QStringList m_focused;
    int m_waits = 0;
    QTimer m_poll;
};

class KeyboardTest : public WindowTest {
  protected:
    void SetUp() override {
        if (!window.style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr,
                                       window.menuBar())) {
            GTEST_SKIP() << "this style opens no menu with Alt";
        }
        window.load();
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &window);
    }

    // Alt alone puts the menu bar under the keyboard, on its first menu.
    void openMenuBar() {
        press(Qt::Key_Alt, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), window.menuBar()) << "Alt did not reach the menus";
        ASSERT_NE(window.menuBar()->activeAction(), nullptr);
    }

    // Alt, then Right to the menu, Down to open it and to the item, Enter.
    void chooseFromMenu(int menu, int item) {
        openMenuBar();
        for (int i = 0; i < menu; ++i) {
            press(Qt::Key_Right);
        }
        press(Qt::Key_Down);
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "the menu did not open";
        ASSERT_EQ(open, window.menuBar()->actions()[menu]->menu());
        for (int i = 0; i < item; ++i) {
            press(Qt::Key_Down);
        }
        ASSERT_EQ(open->activeAction(), open->actions()[item]);
        press(Qt::Key_Return);
        settleWindows(&window);
    }

    QWidget* focused() {
        settleWindows(&window);
        return QApplication::focusWidget();
    }

    // Tab until the named control has the focus, as a player would.
    void tabTo(const char* name) {
        for (int i = 0; i < 12 && focused() != find(name); ++i) {
            press(Qt::Key_Tab);
        }
        ASSERT_EQ(focused(), find(name)) << "Tab never reached " << name;
    }
};

TEST_F(KeyboardTest, APlayerPlaysALevelWithoutAMouse) {
    chooseFromMenu(0, 0);  // Game > New Game
    ASSERT_TRUE(find("Frame1")->isVisible());
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(find("Frame1")->isAncestorOf(focused())) << "the keyboard is not in the box";
    for (const char* name :
         {"OptEasy", "OptMedium", "OptDifficult", "OptImpossible", "OptGuarantee"}) {
        EXPECT_FALSE(find<QRadioButton>(name)->isChecked()) << "focus selected " << name;
    }

    // Tab enters the group of radio buttons once; the arrows move within it
    // (carrying the choice along once there is one), Space chooses.
    ASSERT_EQ(focused(), find("OptEasy"));
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), find("OptGuarantee"));
    press(Qt::Key_Space);
    EXPECT_EQ(window.IsOptionSelected(Option::OptGuarantee), kTrue);
    tabTo("CmdOK");
    press(Qt::Key_Space);
    ASSERT_EQ(window.form().state().Lives, 3) << "OK did not lay out a new game";
    EXPECT_EQ(focused(), find("CmdMow")) << "after OK the keyboard is nowhere";

    QTimer* mow = find<QTimer>("TmrMow");
    {
        KeyAnswerer answer({Qt::Key_Return});
        press(Qt::Key_Space);
        EXPECT_EQ(answer.texts(), QStringList{"Prepare for Level 1 ..."});
        EXPECT_EQ(answer.focused(), QStringList{"OK"});
    }
    EXPECT_TRUE(mow->isActive());
    EXPECT_EQ(focused(), find("CmdMow"));

    {
        KeyAnswerer answer({Qt::Key_Return});
        for (int step = 1; step <= 24; ++step) {
            tick(mow);
        }
        ASSERT_EQ(answer.texts().size(), 1);
        EXPECT_TRUE(answer.texts()[0].startsWith("Level 1 cleared ..."));
    }
    EXPECT_EQ(window.form().state().Level2, kTrue);
    EXPECT_EQ(focused(), find("CmdMow")) << "the box did not give the focus back";

    // And on to the next level, with Enter this time.
    KeyAnswerer answer({Qt::Key_Return});
    press(Qt::Key_Return);
    EXPECT_EQ(answer.texts(), QStringList{"Prepare for Level 2 ..."});
    EXPECT_TRUE(mow->isActive());
}

// Escape answers a question with No, and the boxes of the Help menu close
// with Enter; the focus is where it was afterwards.
TEST_F(KeyboardTest, BoxesAnswerToEnterAndEscape) {
    chooseFromMenu(0, 0);
    tabTo("CmdOK");
    {
        KeyAnswerer answer({Qt::Key_Escape});
        chooseFromMenu(0, 1);  // Game > Quit
        EXPECT_EQ(answer.texts(), QStringList{"Are you sure you want to quit?"});
        EXPECT_EQ(answer.focused(), QStringList{"Yes"});
    }
    EXPECT_TRUE(window.isVisible()) << "Escape quit the game";
    EXPECT_EQ(focused(), find("CmdOK"));

    KeyAnswerer answer({Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape});
    chooseFromMenu(1, 1);  // Help > Help: two boxes
    chooseFromMenu(1, 0);  // Help > About
    ASSERT_EQ(answer.texts().size(), 3);
    EXPECT_TRUE(answer.texts()[0].startsWith("How to play Turfwrath:"));
    EXPECT_TRUE(answer.texts()[1].startsWith("And that's all there is to it!"));
    EXPECT_TRUE(answer.texts()[2].startsWith("Turfwrath"));
    EXPECT_EQ(focused(), find("CmdOK"));
}

// Return, or Enter on the keypad, is OK whichever control of the difficulty
// box has the focus, under every look: some (GNOME's) make Return press the
// focused button as Space does, which would keep it from the box. The
// difficulty the player chose stays chosen.
TEST_F(KeyboardTest, EnterIsOkWhereverTheFocusIsInTheBox) {
    const char* const controls[] = {"OptGuarantee", "OptEasy",       "OptMedium",
                                    "OptDifficult", "OptImpossible", "CmdOK"};
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (const char* name : controls) {
            SCOPED_TRACE(testing::Message() << name << (key == Qt::Key_Enter ? ", Enter" : ""));
            window.form().state().Lives = 0;
            chooseFromMenu(0, 0);
            press(Qt::Key_Space);  // the first difficulty, Easy
            find(name)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(focused(), find(name));
            press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_FALSE(find("Frame1")->isVisible()) << "the box stayed open";
            EXPECT_EQ(window.form().state().Lives, 3) << "no new game";
            EXPECT_EQ(window.IsOptionSelected(Option::OptEasy), kTrue);
        }
    }
}

// A new game asked for again: the keyboard goes into the box to the difficulty already
// chosen, which stays chosen.
TEST_F(KeyboardTest, TheBoxOpensOnTheDifficultyChosenBefore) {
    chooseFromMenu(0, 0);
    press(Qt::Key_Down);
    ASSERT_EQ(focused(), find("OptMedium"));
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    ASSERT_EQ(window.form().state().Lives, 3) << "Enter in the box was not OK";
    ASSERT_EQ(focused(), find("CmdMow"));
    chooseFromMenu(0, 0);
    EXPECT_EQ(focused(), find("OptMedium"));
    EXPECT_EQ(window.IsOptionSelected(Option::OptMedium), kTrue);
}

// The last mower blown up, Enter through the boxes answers Yes to playing
// again: the difficulty box comes back with the keyboard in it.
TEST_F(KeyboardTest, PlayingAgainPutsTheKeyboardInTheBox) {
    chooseFromMenu(0, 0);
    press(Qt::Key_Space);  // the first difficulty, Easy
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), find("CmdMow"));
    window.form().state().Lives = 1;
    window.SetVisible(Tile(7), kTrue);  // the mower's tile, where the rock was

    KeyAnswerer answer({Qt::Key_Return, Qt::Key_Return, Qt::Key_Return});
    for (int tick = 1; tick <= 7; ++tick) {
        widgets::tick(find<QTimer>("TmrBang"));
    }
    ASSERT_EQ(answer.texts().size(), 3);
    EXPECT_EQ(answer.texts()[2], QStringLiteral("Would you like to play again?"));
    EXPECT_EQ(answer.focused()[2], QStringLiteral("Yes"));
    ASSERT_TRUE(find("Frame1")->isVisible());
    EXPECT_EQ(focused(), find("OptEasy"));
}

// Escape leaves the menu bar and gives the keys back to the control that had
// them.
TEST_F(KeyboardTest, EscapeLeavesTheMenusWithoutChoosing) {
    chooseFromMenu(0, 0);
    tabTo("CmdOK");
    openMenuBar();
    press(Qt::Key_Down);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(focused(), find("CmdOK"));
    EXPECT_EQ(window.form().state().Lives, 0) << "a menu item was chosen";
}

}  // namespace
}  // namespace widgets
