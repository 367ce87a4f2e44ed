#include "qt/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "game/lawn.h"
#include "qt/app_icon.h"
#include "qt/caption_fit.h"
#include "qt/failure_report.h"
#include "qt/fitted_indicator_style.h"
#include "qt/kept_menu_window.h"
#include "qt/picture_view.h"
#include "qt/spoken_names.h"
#include "qt/window_layout.h"
#include "qt/wrapping_button.h"
#include "reader/picture_file.h"

namespace {

// Prompts separate their lines with carriage returns alone.
QString promptText(const std::string& prompt) {
    QString text = QString::fromStdString(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QTimer* makeTimer(QObject* parent, const char* name, Timer timer) {
    auto* t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setInterval(TimerIntervalMs(timer));
    t->setTimerType(Qt::PreciseTimer);
    t->setSingleShot(false);
    return t;
}

}  // namespace

MainWindow::MainWindow(PictureFolders pictureFolders, QWidget* parent)
    : QMainWindow(parent), m_pictures(std::move(pictureFolders)), m_form(*this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Turfwrath"));
    setWindowIcon(turfwrathIcon());

    createControls();
    createMenus();
    createTimers();
    connectEvents();

    // The client area has a fixed size; the window is as large as it and the
    // menu bar need, and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
    m_clientArea = new PictureView(this);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    m_clientArea->setFixedSize(window_layout::kClientArea);
    m_clientArea->setFillColor(Qt::black);
    m_clientArea->setAccessibleName(QStringLiteral("Lawn"));
    m_clientArea->setAccessibleDescription(
        QStringLiteral("The lawn the mower crosses, row by row, in 24 tiles"));
    setCentralWidget(m_clientArea);

    // Created in the order the Tab key visits them. The tall button wraps its
    // caption when a large font needs more than one line.
    const auto placeControl = [](QWidget* control, const window_layout::ControlLayout& layout) {
        control->setObjectName(QLatin1String(layout.name));
        control->setGeometry(layout.place);
    };
    m_cmdMow = new WrappingButton(QLatin1String(window_layout::kCmdMow.caption), m_clientArea);
    placeControl(m_cmdMow, window_layout::kCmdMow);
    m_cmdMow->setAutoDefault(true);  // Enter presses it too, not Space alone

    // Opaque, in the platform's colours, over whatever picture lies behind.
    m_frame1 = new QGroupBox(QLatin1String(window_layout::kFrame1.caption), m_clientArea);
    placeControl(m_frame1, window_layout::kFrame1);
    m_frame1->setAutoFillBackground(true);
    // When the box appears, the keyboard goes into it; Enter in it is OK.
    m_frame1->installEventFilter(this);

    // The radio buttons are as short as 13 pixels: their indicators are kept
    // within them.
    m_indicatorStyle = new FittedIndicatorStyle;
    m_indicatorStyle->setParent(this);
    const auto makeOption = [this, &placeControl](const window_layout::ControlLayout& layout) {
        auto* option = new QRadioButton(QLatin1String(layout.caption), m_frame1);
        placeControl(option, layout);
        option->setStyle(m_indicatorStyle);
        option->installEventFilter(this);
        return option;
    };
    m_optEasy = makeOption(window_layout::kOptEasy);
    m_optMedium = makeOption(window_layout::kOptMedium);
    m_optDifficult = makeOption(window_layout::kOptDifficult);
    m_optImpossible = makeOption(window_layout::kOptImpossible);
    m_optGuarantee = makeOption(window_layout::kOptGuarantee);

    // Only the player selects a difficulty; the group starts with none.
    m_difficulty = new QButtonGroup(this);
    m_difficulty->setObjectName(QStringLiteral("difficulty"));
    m_difficulty->setExclusive(true);
    for (QRadioButton* option :
         {m_optEasy, m_optMedium, m_optDifficult, m_optImpossible, m_optGuarantee}) {
        m_difficulty->addButton(option);
    }

    m_cmdOK = new QPushButton(QLatin1String(window_layout::kCmdOK.caption), m_frame1);
    placeControl(m_cmdOK, window_layout::kCmdOK);
    m_cmdOK->installEventFilter(this);

    m_lblLives = new QLabel(QLatin1String(window_layout::kLblLives.caption), m_clientArea);
    placeControl(m_lblLives, window_layout::kLblLives);
    m_lblLives->setTextFormat(Qt::PlainText);
    m_lblLives->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblLives->setAutoFillBackground(true);

    // Tiles are transparent where their picture does not reach.
    for (int n = 1; n <= kTileCount; ++n) {
        auto* tile = new PictureView(m_clientArea);
        tile->setObjectName(QStringLiteral("ImgGrass%1").arg(n));
        tile->setGeometry(LawnTileAt(n).left, LawnTileAt(n).top, kTileWidth, kTileHeight);
        // Read out as what it shows: the mower, an explosion, a letter.
        tile->setAccessibleNaming(&spokenTileName);
        tile->setAccessibleDescription(QStringLiteral("Tile %1 of the lawn").arg(n));
        m_tiles[static_cast<std::size_t>(n - 1)] = tile;
    }

    // Stacking, bottom to top: tile 1 to tile 24 as created, the label, then
    // the buttons and the group box.
    m_lblLives->raise();
    m_cmdMow->raise();
    m_frame1->raise();
}

// The difficulty captions are fitted to the font when the game first shows the
// box (SetVisible), not while the window is built: the box is hidden until a
// game is asked for, and the fonts the fitting measures cost the start-up time
// the title needs.
void MainWindow::fitCaptions() {
    QList<QAbstractButton*> controls = m_difficulty->buttons();
    controls.append(m_cmdOK);
    fitDifficultyCaptions(m_frame1, controls, font());
    m_captionsFitted = true;
}

// The player's font may change while the game runs (a desktop setting): the
// difficulty captions are fitted again to the new size, at once if the box
// is on view, otherwise when it is next shown.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_frame1 != nullptr) {
        m_captionsFitted = false;
        if (!m_frame1->isHidden()) {
            fitCaptions();
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only when the game shows the box, not when the window comes back from
    // being minimised.
    if (watched == m_frame1 && event->type() == QEvent::Show && !event->spontaneous()) {
        focusDifficultyBox();
    }
    // Enter in the difficulty box is OK, as in a dialog, whichever control
    // has the focus. The key is taken on its way to the control: some
    // platform themes (GNOME's) make Enter press a button as Space does, and
    // the focused radio button would keep it from the box.
    if (event->type() == QEvent::KeyPress && inDifficultyBox(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_cmdOK->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::inDifficultyBox(const QObject* object) const {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr && (widget == m_frame1 || m_frame1->isAncestorOf(widget));
}

// On the difficulty chosen, or on the first in the Tab order while there is
// none: giving it the focus selects nothing.
void MainWindow::focusDifficultyBox() {
    if (QWidget* focus = focusWidget(); focus != nullptr && m_frame1->isAncestorOf(focus)) {
        return;
    }
    QAbstractButton* chosen = m_difficulty->checkedButton();
    (chosen != nullptr ? chosen : m_optEasy)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::createMenus() {
    const auto makeItem = [this](QMenu* menu, const char* name, const char* text) {
        QAction* item = menu->addAction(QLatin1String(text));
        item->setObjectName(QLatin1String(name));
        item->setMenuRole(QAction::NoRole);
        return item;
    };

    m_mnuGame = menuBar()->addMenu(QStringLiteral("Game"));
    m_mnuGame->setObjectName(QStringLiteral("mnuGame"));
    m_mnuNew = makeItem(m_mnuGame, "mnuNew", "New Game");
    m_mnuQuit = makeItem(m_mnuGame, "mnuQuit", "Quit");

    m_mnuHelp = menuBar()->addMenu(QStringLiteral("Help"));
    m_mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    m_mnuAbout = makeItem(m_mnuHelp, "mnuAbout", "About");
    m_mnuHelpo = makeItem(m_mnuHelp, "mnuHelpo", "Help");
    keepMenuWindow(m_mnuGame);
    keepMenuWindow(m_mnuHelp);
}

void MainWindow::createTimers() {
    m_tmrStartup = makeTimer(this, "TmrStartup", Timer::TmrStartup);
    m_tmrMow = makeTimer(this, "TmrMow", Timer::TmrMow);
    m_tmrBang = makeTimer(this, "TmrBang", Timer::TmrBang);
    m_tmrEnd = makeTimer(this, "TmrEnd", Timer::TmrEnd);
}

void MainWindow::connectEvents() {
    const auto to = [this](Handler handler) { return [this, handler] { deliver(handler); }; };
    connect(m_mnuNew, &QAction::triggered, this, to(&Form1::mnuNew_Click));
    connect(m_cmdOK, &QPushButton::clicked, this, to(&Form1::CmdOK_Click));
    // The next thing to do after OK is to mow: Space or Enter sets off.
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        if (m_cmdMow->isVisible()) {
            m_cmdMow->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(m_cmdMow, &QPushButton::clicked, this, to(&Form1::CmdMow_Click));
    connect(m_tmrStartup, &QTimer::timeout, this, to(&Form1::TmrStartup_Timer));
    connect(m_tmrMow, &QTimer::timeout, this, to(&Form1::TmrMow_Timer));
    connect(m_tmrBang, &QTimer::timeout, this, to(&Form1::TmrBang_Timer));
    connect(m_tmrEnd, &QTimer::timeout, this, to(&Form1::TmrEnd_Timer));
    connect(m_mnuQuit, &QAction::triggered, this, to(&Form1::mnuQuit_Click));
    connect(m_mnuAbout, &QAction::triggered, this, to(&Form1::mnuAbout_Click));
    connect(m_mnuHelpo, &QAction::triggered, this, to(&Form1::mnuHelpo_Click));
}

void MainWindow::load() {
    deliver(&Form1::Form_Load);
}

// A picture that cannot be read no longer reaches here (LoadPictureFile
// reports it); this is the last guard for anything else a handler throws.
void MainWindow::deliver(Handler handler) {
    try {
        (m_form.*handler)();
    } catch (const std::bad_alloc&) {
        reportFailure("ran out of memory in the middle of a step of the game (ulimit -v)");
    } catch (const std::exception& error) {
        reportFailure(error.what());
    } catch (...) {
        reportFailure("unexpected failure in a game handler");
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    EndProgram();
}

QWidget* MainWindow::widgetFor(Control control) const {
    if (IsTile(control)) {
        return m_tiles[static_cast<std::size_t>(TileNumber(control) - 1)];
    }
    switch (control) {
        case Control::LblLives:
            return m_lblLives;
        case Control::CmdMow:
            return m_cmdMow;
        case Control::Frame1:
            return m_frame1;
        default:
            return nullptr;
    }
}

QTimer* MainWindow::timerFor(Timer timer) const {
    switch (timer) {
        case Timer::TmrStartup:
            return m_tmrStartup;
        case Timer::TmrMow:
            return m_tmrMow;
        case Timer::TmrBang:
            return m_tmrBang;
        case Timer::TmrEnd:
            return m_tmrEnd;
    }
    return nullptr;
}

QRadioButton* MainWindow::optionFor(Option option) const {
    switch (option) {
        case Option::OptEasy:
            return m_optEasy;
        case Option::OptMedium:
            return m_optMedium;
        case Option::OptDifficult:
            return m_optDifficult;
        case Option::OptImpossible:
            return m_optImpossible;
        case Option::OptGuarantee:
            return m_optGuarantee;
    }
    return nullptr;
}

// A file that cannot be read is named on stderr with the reason; the
// control it was meant for keeps its picture and the handler goes on.
Picture MainWindow::LoadPictureFile(const std::string& fileName) {
    try {
        // The window's own ratio once it is on a screen: asked of the widget,
        // Qt looks the screen up afresh at every call.
        const QWindow* shown = windowHandle();
        return m_pictures.load(fileName,
                               shown != nullptr ? shown->devicePixelRatio() : devicePixelRatioF());
    } catch (const PictureLoadError& error) {
        reportFailure(error.what());
    } catch (const std::bad_alloc&) {
        reportFailure(PictureLoadError(plainPictureName(fileName), "not enough memory").what());
    } catch (const std::exception& error) {
        reportFailure(PictureLoadError(plainPictureName(fileName), error.what()).what());
    }
    return Picture::NotLoaded(fileName);
}

void MainWindow::SetWindowPicture(const Picture& picture) {
    if (!picture.loaded) {
        return;
    }
    m_clientArea->setPicture(keepShownRegion(pictureImage(picture), window_layout::kClientArea),
                             QString::fromStdString(picture.name));
}

void MainWindow::SetTilePicture(Control tile, const Picture& picture) {
    if (!IsTile(tile) || !picture.loaded) {
        return;
    }
    auto* view = m_tiles[static_cast<std::size_t>(TileNumber(tile) - 1)];
    // A tile keeps only the part it shows, not the window-sized picture read.
    view->setPicture(keepShownRegion(pictureImage(picture), {kTileWidth, kTileHeight}),
                     QString::fromStdString(picture.name));
}

void MainWindow::SetVisible(Control control, std::int16_t visible) {
    if (control == Control::Frame1 && visible == kTrue && !m_captionsFitted) {
        fitCaptions();
    }
    if (QWidget* widget = widgetFor(control)) {
        widget->setVisible(visible == kTrue);
    }
}

// The visibility last set, whether or not the window itself is on screen.
std::int16_t MainWindow::IsVisible(Control control) {
    const QWidget* widget = widgetFor(control);
    return widget != nullptr && !widget->isHidden() ? kTrue : kFalse;
}

void MainWindow::SetLabelText(const std::string& text) {
    m_lblLives->setText(QString::fromStdString(text));
}

std::int16_t MainWindow::IsOptionSelected(Option option) {
    return optionFor(option)->isChecked() ? kTrue : kFalse;
}

// Enabling a running timer leaves its rhythm alone.
void MainWindow::SetTimerEnabled(Timer timer, std::int16_t enabled) {
    QTimer* t = timerFor(timer);
    if (enabled != kTrue) {
        t->stop();
    } else if (!t->isActive()) {
        t->start();
    }
}

std::int16_t MainWindow::ShowMessageBox(const std::string& prompt, std::int16_t style,
                                        const std::optional<std::string>& title) {
    // The game asks either with OK alone, or with Yes and No and a question mark.
    const MessageBoxes::Kind kind =
        style == kBoxYesNoQuestion ? MessageBoxes::Kind::YesNoQuestion : MessageBoxes::Kind::Ok;
    // The focus goes back where the player left it, once the box is closed.
    const QPointer<QWidget> returnTo = focusWidget();
    const QMessageBox::StandardButton answer =
        m_boxes.ask(kind, title ? QString::fromStdString(*title) : QStringLiteral("Turfwrath"),
                    promptText(prompt));
    if (returnTo != nullptr && returnTo->isVisible() && returnTo->isEnabled()) {
        returnTo->setFocus(Qt::OtherFocusReason);
    }
    if (kind == MessageBoxes::Kind::Ok) {
        return kAnswerOk;
    }
    return answer == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

std::string MainWindow::NumberToText(std::int16_t value) {
    return std::to_string(value);
}

void MainWindow::SeedRandomFromClock() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    m_random.seed(seed);
}

// The distribution may round up to exactly 1; such draws are drawn again.
float MainWindow::NextRandom() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (;;) {
        const float r = unit(m_random);
        if (r < 1.0f) {
            return r;
        }
    }
}

// Ends the process on the spot, from however deep a nested message box: no
// further handler runs, and nothing is left to save.
void MainWindow::EndProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}
