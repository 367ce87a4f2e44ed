// Which event runs which handler, the message boxes the handlers show, and
// the end of the program.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <functional>
#include <iostream>

#include "widget_support.h"

namespace widgets {
namespace {

// Every event reaches its own handler and no other: each row fires one event
// on a freshly loaded window and compares everything the handlers change.
TEST(EventWiringTest, EachEventRunsItsOwnHandler) {
    // What a row compares after its event. The defaults describe a window that has just been
    // loaded: counters at zero, Frame1 hidden, the first title picture showing and no box opened.
    // A handler that ran by mistake therefore shows up as a difference from them.
    struct Outcome {
        int counter = 0;
        int bangCounter = 0;
        int lives = 0;
        bool frame1Shown = false;
        QString windowPicture = QStringLiteral("\\title 01.bmp");
        QStringList boxTitles;
    };
    const QString turfwrath = QStringLiteral("Turfwrath");
    // Each row holds one answer for every box title it expects, so a row without boxes has both
    // lists empty. TmrStartup, TmrMow and TmrEnd all bring Counter from 0 to 1, and only the
    // picture tells them apart: "title 02", the unchanged "title 01" and "black".
    const struct {
        const char* event;
        std::function<void(MainWindow&)> fire;
        std::vector<QMessageBox::StandardButton> answers;
        Outcome expected;
    } cases[] = {
        {"mnuNew",
         [](MainWindow& w) { w.findChild<QAction*>("mnuNew")->trigger(); },
         {},
         Outcome{0, 0, 0, true, QStringLiteral("\\title 01.bmp"), {}}},
        {"CmdOK",
         [](MainWindow& w) {
             // CmdOK lies inside Frame1, which starts hidden. Showing it first makes the expected
             // false meaningful: the handler has to have hidden the frame again.
             w.SetVisible(Control::Frame1, kTrue);
             w.findChild<QPushButton*>("CmdOK")->click();
         },
         {},
         Outcome{0, 0, 3, false, QStringLiteral("\\background.bmp"), {}}},
        {"CmdMow",
         [](MainWindow& w) {
             // Loading alone starts no game, so the row sets Level1 and shows the button itself.
             // Lives stays at 0 because CmdOK, whose row expects 3, has not run.
             w.form().state().Level1 = kTrue;
             w.SetVisible(Control::CmdMow, kTrue);
             w.findChild<QPushButton*>("CmdMow")->click();
         },
         {QMessageBox::Ok},
         Outcome{0, 0, 0, false, QStringLiteral("\\title 01.bmp"), {turfwrath}}},
        {"TmrStartup",
         [](MainWindow& w) { tick(w.findChild<QTimer*>("TmrStartup")); },
         {},
         Outcome{1, 0, 0, false, QStringLiteral("\\title 02.bmp"), {}}},
        {"TmrMow",
         [](MainWindow& w) { tick(w.findChild<QTimer*>("TmrMow")); },
         {},
         Outcome{1, 0, 0, false, QStringLiteral("\\title 01.bmp"), {}}},
        {"TmrBang",
         [](MainWindow& w) {
             w.SetVisible(Tile(1), kTrue);  // the explosion needs a tile to burn on
             tick(w.findChild<QTimer*>("TmrBang"));
         },
         {},
         Outcome{0, 1, 0, false, QStringLiteral("\\title 01.bmp"), {}}},
        {"TmrEnd",
         [](MainWindow& w) { tick(w.findChild<QTimer*>("TmrEnd")); },
         {},
         Outcome{1, 0, 0, false, QStringLiteral("\\black.bmp"), {}}},
        {"mnuQuit",
         [](MainWindow& w) { w.findChild<QAction*>("mnuQuit")->trigger(); },
         {QMessageBox::No},
         Outcome{0, 0, 0, false, QStringLiteral("\\title 01.bmp"), {QStringLiteral("Quit?")}}},
        {"mnuAbout",
         [](MainWindow& w) { w.findChild<QAction*>("mnuAbout")->trigger(); },
         {QMessageBox::Ok},
         Outcome{0, 0, 0, false, QStringLiteral("\\title 01.bmp"), {turfwrath}}},
        {"mnuHelpo",
         [](MainWindow& w) { w.findChild<QAction*>("mnuHelpo")->trigger(); },
         {QMessageBox::Ok, QMessageBox::Ok},
         Outcome{0, 0, 0, false, QStringLiteral("\\title 01.bmp"), {turfwrath, turfwrath}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // A window for each row keeps the counters and the picture of one event out of the next.
        MainWindow window(onlyFolder(realPictureFolder()));
        window.load();
        // The answerer has to be in place before the event fires: a message box holds up its
        // handler until it is answered, so fire would not return.
        BoxAnswerer answerer(c.answers);
        c.fire(window);

        const GameState& state = window.form().state();
        EXPECT_EQ(state.Counter, c.expected.counter);
        EXPECT_EQ(state.BangCounter, c.expected.bangCounter);
        EXPECT_EQ(state.Lives, c.expected.lives);
        EXPECT_EQ(window.IsVisible(Control::Frame1) == kTrue, c.expected.frame1Shown);
        EXPECT_EQ(window.findChild<PictureView*>("clientArea")->pictureName(),
                  c.expected.windowPicture);
        // The whole list is compared, so a missing box, an extra one or a wrong order fails, and
        // an empty list means that no box was opened.
        EXPECT_EQ(answerer.titles(), c.expected.boxTitles);
    }
}

// Closes every message box with Escape (No for a question) as soon as it shows, however many
// come, and keeps the title and the text of each.
class EveryBoxEscaped {
  public:
    const QStringList& boxes() const { return m_boxes; }

  private:
    QStringList m_boxes;
    BoxPoller m_poller{BoxPoller::Handover::WhenShown, [this](QMessageBox* box) {
                           m_boxes << box->windowTitle() + QLatin1Char('|') + box->text();
                           QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                           QCoreApplication::sendEvent(box, &escape);
                       }};
};

// What the player sees and the game holds after an event on a fresh window: enough to tell
// each handler of the menus from every other, and from none.
std::string whatFollowed(MainWindow& window, const EveryBoxEscaped& boxes) {
    const GameState& state = window.form().state();
    QString seen = QStringLiteral("boxes [%1]; picture %2; Frame1 %3; CmdMow %4; ")
                       .arg(boxes.boxes().join(QStringLiteral("] [")),
                            window.findChild<PictureView*>("clientArea")->pictureName())
                       .arg(window.IsVisible(Control::Frame1))
                       .arg(window.IsVisible(Control::CmdMow));
    seen += QStringLiteral("Counter %1; BangCounter %2; Lives %3; level %4; timers")
                .arg(state.Counter)
                .arg(state.BangCounter)
                .arg(state.Lives)
                .arg(CurrentLevel(state));
    for (const char* timer : {"TmrStartup", "TmrMow", "TmrBang", "TmrEnd"}) {
        if (window.findChild<QTimer*>(timer)->isActive()) {
            seen += QLatin1Char(' ') + QLatin1String(timer);
        }
    }
    return seen.toStdString();
}

// Every item of the menus runs the handler written down for it here, and every item written
// down here is in the menus. Each item is chosen on a fresh window, and what follows is held
// to what its handler does when the game runs it itself on another: an item connected to no
// handler, or to another's, shows here. The title animation is stopped on each window once
// loaded, so that it cannot tick under a box on one window and not on the other.
TEST(MenuWiringTest, EveryItemRunsTheHandlerWrittenDownForIt) {
    const struct {
        const char* item;
        void (Form1::*handler)();
    } expected[] = {
        {"mnuNew", &Form1::mnuNew_Click},
        {"mnuQuit", &Form1::mnuQuit_Click},
        {"mnuAbout", &Form1::mnuAbout_Click},
        {"mnuHelpo", &Form1::mnuHelpo_Click},
    };
    const auto freshWindow = [] {
        auto window = std::make_unique<MainWindow>(onlyFolder(realPictureFolder()));
        window->load();
        window->SetTimerEnabled(Timer::TmrStartup, kFalse);
        return window;
    };

    const std::unique_ptr<MainWindow> untouched = freshWindow();
    QStringList items;
    for (const QAction* heading : untouched->menuBar()->actions()) {
        for (const QAction* item : heading->menu()->actions()) {
            items << item->objectName();
        }
    }
    QStringList written;
    for (const auto& e : expected) {
        written << QLatin1String(e.item);
    }
    EXPECT_EQ(items.join(QLatin1Char(' ')).toStdString(),
              written.join(QLatin1Char(' ')).toStdString())
        << "every item of the menus needs its handler written down here";
    const std::string nothing = whatFollowed(*untouched, EveryBoxEscaped());

    for (const auto& e : expected) {
        SCOPED_TRACE(e.item);
        const std::unique_ptr<MainWindow> ran = freshWindow();
        std::string afterHandler;
        {
            const EveryBoxEscaped boxes;
            (ran->form().*e.handler)();
            afterHandler = whatFollowed(*ran, boxes);
        }
        ASSERT_NE(afterHandler, nothing) << "the handler changes nothing to tell it by";

        const std::unique_ptr<MainWindow> chosen = freshWindow();
        auto* item = chosen->findChild<QAction*>(QLatin1String(e.item));
        ASSERT_NE(item, nullptr);
        const EveryBoxEscaped boxes;
        item->trigger();
        EXPECT_EQ(whatFollowed(*chosen, boxes), afterHandler);
    }
}

// Qt only delivers clicks to controls on view.
TEST_F(WindowTest, HiddenControlsTakeNoClicks) {
    // The window needs its native handle for the events sent below, and windowHandle() gives none
    // before it has been created.
    window.show();
    auto* mow = find<QPushButton>("CmdMow");
    auto* ok = find<QPushButton>("CmdOK");
    int mowClicks = 0;
    int okClicks = 0;
    QObject::connect(mow, &QPushButton::clicked, [&] { ++mowClicks; });
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });

    // The click goes to the native window at the target's centre, and Qt itself looks for the
    // widget under that point. Sent straight to the button, the event would skip that search,
    // which is what leaves hidden controls out.
    const auto clickAt = [this](QWidget* target) {
        const QPointF at = target->mapTo(&window, target->rect().center());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The fourth argument is the button that changed, the fifth those still held: left
            // during the press, none after the release.
            QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(window.windowHandle(), &event);
        }
    };
    // The shown row comes first and proves that both points hit their buttons, so the zero clicks
    // of the hidden row cannot come from a missed position.
    const struct {
        std::int16_t shown;
        int clicks;
    } cases[] = {{kTrue, 1}, {kFalse, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        mowClicks = 0;
        okClicks = 0;
        window.SetVisible(Control::CmdMow, c.shown);
        // CmdOK is shown and hidden through its group box, while CmdMow is switched directly.
        window.SetVisible(Control::Frame1, c.shown);
        clickAt(mow);
        clickAt(ok);
        EXPECT_EQ(mowClicks, c.clicks);
        EXPECT_EQ(okClicks, c.clicks);
    }
}

// A Qt widget is visible only while all its parents are, so switching Frame1 is enough for the
// controls inside it. The window is shown first because otherwise isVisible() would be false for
// them in either case.
TEST_F(WindowTest, HidingTheGroupBoxHidesItsControls) {
    window.show();
    window.SetVisible(Control::Frame1, kFalse);
    for (const char* name :
         {"OptEasy", "OptMedium", "OptDifficult", "OptImpossible", "OptGuarantee", "CmdOK"}) {
        EXPECT_FALSE(find(name)->isVisible()) << name;
    }
    window.SetVisible(Control::Frame1, kTrue);
    EXPECT_TRUE(find("CmdOK")->isVisible());
}

// The answer to a box is what the game reads; its look is what the player
// reads.
TEST_F(WindowTest, MessageBoxesShowThePromptAndReturnTheAnswer) {
    const QMessageBox::StandardButton kEscape = QMessageBox::NoButton;
    const struct {
        const char* prompt;
        std::int16_t style;
        std::optional<std::string> title;
        QMessageBox::StandardButton answer;
        const char* text;
        const char* shownTitle;
        QMessageBox::StandardButtons buttons;
        bool questionMark;
        std::int16_t code;
    } cases[] = {
        {"one line", kBoxOk, std::nullopt, QMessageBox::Ok, "one line", "Turfwrath",
         QMessageBox::Ok, false, kAnswerOk},
        {"first\rsecond", kBoxOk, std::nullopt, QMessageBox::Ok, "first\nsecond", "Turfwrath",
         QMessageBox::Ok, false, kAnswerOk},
        {"text\r\rafter an empty line", kBoxOk, std::nullopt, kEscape,
         "text\n\nafter an empty line", "Turfwrath", QMessageBox::Ok, false, kAnswerOk},
        {"<b>not bold</b> & <i>not</i>", kBoxOk, "Own title", QMessageBox::Ok,
         "<b>not bold</b> & <i>not</i>", "Own title", QMessageBox::Ok, false, kAnswerOk},
        {"Are you sure you want to quit?", kBoxYesNoQuestion, "Quit?", QMessageBox::Yes,
         "Are you sure you want to quit?", "Quit?", QMessageBox::Yes | QMessageBox::No, true,
         kAnswerYes},
        {"Would you like to play again?", kBoxYesNoQuestion, "Quit?", QMessageBox::No,
         "Would you like to play again?", "Quit?", QMessageBox::Yes | QMessageBox::No, true,
         kAnswerNo},
        {"Escape is No", kBoxYesNoQuestion, "Quit?", kEscape, "Escape is No", "Quit?",
         QMessageBox::Yes | QMessageBox::No, true, kAnswerNo},
    };
    // The style's question mark, as Qt draws it beside a question.
    QMessageBox question;
    question.setIcon(QMessageBox::Question);
    const QImage questionMark = question.iconPixmap().toImage();
    ASSERT_FALSE(questionMark.isNull());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        BoxAnswerer answerer({c.answer});
        const std::int16_t code = window.ShowMessageBox(c.prompt, c.style, c.title);
        EXPECT_EQ(code, c.code);
        ASSERT_EQ(answerer.seen().size(), 1u);
        const SeenBox& box = answerer.seen().front();
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.textFormat, Qt::PlainText);
        EXPECT_EQ(box.title, QString::fromUtf8(c.shownTitle));
        EXPECT_EQ(box.buttons, c.buttons);
        if (c.questionMark) {
            EXPECT_TRUE(box.iconPicture == questionMark) << "not the style's question mark";
        } else {
            EXPECT_TRUE(box.iconPicture.isNull());
        }
    }
}

// The default button is the one Enter presses. The box is opened directly rather than through
// mnuQuit, so no handler acts on the answer.
TEST_F(WindowTest, YesIsTheDefaultAnswerOfAQuestion) {
    BoxAnswerer answerer({QMessageBox::No});
    window.ShowMessageBox("Sure?", kBoxYesNoQuestion, "Quit?");
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen().front().defaultButton, QMessageBox::Yes);
}

TEST_F(WindowTest, QuitAnsweredNoKeepsTheGameGoing) {
    window.load();
    BoxAnswerer answerer({QMessageBox::No});
    find<QAction>("mnuQuit")->trigger();
    // The title shows that the question was really asked; without it, a menu entry that did
    // nothing would pass too.
    EXPECT_EQ(answerer.titles(), QStringList{QStringLiteral("Quit?")});
    EXPECT_TRUE(find<QTimer>("TmrStartup")->isActive());
}

// Each child process builds its own window and must end with status 0 before
// the statement's end, where it would fail loudly instead.
TEST(EndProgramDeathTest, QuitAnsweredYesEndsTheProcessAtOnce) {
    // In this style the child runs the test program anew up to this statement, instead of going on
    // from a fork of a process where Qt is already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any error output, so the exit status decides. Code that gets past
    // Quit leaves with 3, which cannot be mistaken for the expected 0.
    EXPECT_EXIT(
        {
            MainWindow window(onlyFolder(realPictureFolder()));
            window.load();
            BoxAnswerer answerer({QMessageBox::Yes});
            window.findChild<QAction*>("mnuQuit")->trigger();
            std::cerr << "the program went on after Quit" << std::endl;
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

// The order matters here: the timer is set before About is triggered, and it fires from the event
// loop that the open box runs. Quit is thus handled while the About handler is still waiting
// further up the stack.
TEST(EndProgramDeathTest, EndsFromInsideANestedBox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MainWindow window(onlyFolder(realPictureFolder()));
            window.load();
            // While the About box is open, Quit is chosen and confirmed: the
            // About handler never gets to return.
            std::unique_ptr<BoxAnswerer> answerer;
            QTimer::singleShot(0, &window, [&window, &answerer] {
                // Created only once the About box is open, so that its single Yes is there for the
                // Quit question.
                answerer = std::make_unique<BoxAnswerer>(
                    std::vector<QMessageBox::StandardButton>{QMessageBox::Yes});
                window.findChild<QAction*>("mnuQuit")->trigger();
            });
            window.findChild<QAction*>("mnuAbout")->trigger();
            std::cerr << "the About box returned" << std::endl;
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

// No answerer is set up, as closing the window must end the program without asking. The end has to
// come from within close(), because the next statements report a failure and exit with 3.
TEST(EndProgramDeathTest, ClosingTheWindowEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MainWindow window(onlyFolder(realPictureFolder()));
            window.load();
            window.show();
            window.close();
            std::cerr << "the window closed without ending the program" << std::endl;
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace widgets
