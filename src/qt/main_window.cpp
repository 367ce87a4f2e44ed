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
#include "game/timer_intervals.h"
#include "qt/app_icon.h"
#include "qt/caption_fit.h"
#include "qt/fitted_indicator_style.h"
#include "qt/kept_menu_window.h"
#include "qt/picture_view.h"
#include "qt/spoken_names.h"
#include "qt/window_layout.h"
#include "qt/wrapping_button.h"
#include "reader/picture_file.h"
#include "report/failure_report.h"

namespace {

// Prompts separate their lines with carriage returns alone.
QString promptText(const std::string& prompt) {
    QString text = QString::fromStdString(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Where a control, an option or a timer stands in the window's arrays.
std::size_t slotOf(Control control) {
    return static_cast<std::size_t>(control) - 1;
}
std::size_t slotOf(Option option) {
    return static_cast<std::size_t>(option);
}
std::size_t slotOf(Timer timer) {
    return static_cast<std::size_t>(timer);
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
        return control;
    };
    auto* cmdMow = new WrappingButton(QLatin1String(window_layout::kCmdMow.caption), m_clientArea);
    m_controls[slotOf(Control::CmdMow)] = placeControl(cmdMow, window_layout::kCmdMow);
    cmdMow->setAutoDefault(true);  // Enter presses it too, not Space alone

    // Opaque, in the platform's colours, over whatever picture lies behind.
    auto* frame1 = new QGroupBox(QLatin1String(window_layout::kFrame1.caption), m_clientArea);
    m_controls[slotOf(Control::Frame1)] = placeControl(frame1, window_layout::kFrame1);
    frame1->setAutoFillBackground(true);
    // When the box appears, the keyboard goes into it; Enter in it is OK.
    frame1->installEventFilter(this);

    // The radio buttons are as short as 13 pixels: their indicators are kept
    // within them. Only the player selects a difficulty; the group starts
    // with none.
    m_indicatorStyle = new FittedIndicatorStyle;
    m_indicatorStyle->setParent(this);
    m_difficulty = new QButtonGroup(this);
    m_difficulty->setObjectName(QStringLiteral("difficulty"));
    m_difficulty->setExclusive(true);
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        const window_layout::ControlLayout& layout = window_layout::kOptions[i];
        auto* option = new QRadioButton(QLatin1String(layout.caption), frame1);
        placeControl(option, layout);
        option->setStyle(m_indicatorStyle);
        option->installEventFilter(this);
        m_difficulty->addButton(option);
        m_options[i] = option;
    }

    m_cmdOK = new QPushButton(QLatin1String(window_layout::kCmdOK.caption), frame1);
    placeControl(m_cmdOK, window_layout::kCmdOK);
    m_cmdOK->installEventFilter(this);

    auto* lblLives = new QLabel(QLatin1String(window_layout::kLblLives.caption), m_clientArea);
    m_controls[slotOf(Control::LblLives)] = placeControl(lblLives, window_layout::kLblLives);
    lblLives->setTextFormat(Qt::PlainText);
    lblLives->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLives->setAutoFillBackground(true);

    // Tiles are transparent where their picture does not reach.
    for (int n = 1; n <= kTileCount; ++n) {
        auto* tile = new PictureView(m_clientArea);
        tile->setObjectName(QStringLiteral("ImgGrass%1").arg(n));
        tile->setGeometry(LawnTileAt(n).left, LawnTileAt(n).top, kTileWidth, kTileHeight);
        // Read out as what it shows: the mower, an explosion, a letter.
        tile->setAccessibleNaming(&spokenTileName);
        tile->setAccessibleDescription(QStringLiteral("Tile %1 of the lawn").arg(n));
        m_controls[slotOf(Tile(n))] = tile;
    }

    // Stacking, bottom to top: tile 1 to tile 24 as created, the label, then
    // the buttons and the group box.
    lblLives->raise();
    cmdMow->raise();
    frame1->raise();
}

// The difficulty captions are fitted to the font when the game first shows the
// box (SetVisible), not while the window is built: the box is hidden until a
// game is asked for, and the fonts the fitting measures cost the start-up time
// the title needs.
void MainWindow::fitCaptions() {
    QList<QAbstractButton*> controls = m_difficulty->buttons();
    controls.append(m_cmdOK);
    fitDifficultyCaptions(difficultyBox(), controls, font());
    m_captionsFitted = true;
}

// The player's font may change while the game runs (a desktop setting): the
// difficulty captions are fitted again to the new size, at once if the box
// is on view, otherwise when it is next shown.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange && difficultyBox() != nullptr) {
        m_captionsFitted = false;
        if (!difficultyBox()->isHidden()) {
            fitCaptions();
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only when the game shows the box, not when the window comes back from
    // being minimised.
    if (watched == difficultyBox() && event->type() == QEvent::Show && !event->spontaneous()) {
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
    return widget != nullptr &&
           (widget == difficultyBox() || difficultyBox()->isAncestorOf(widget));
}

// On the difficulty chosen, or on the first in the Tab order while there is
// none: giving it the focus selects nothing.
void MainWindow::focusDifficultyBox() {
    if (QWidget* focus = focusWidget(); focus != nullptr && difficultyBox()->isAncestorOf(focus)) {
        return;
    }
    QAbstractButton* chosen = m_difficulty->checkedButton();
    (chosen != nullptr ? chosen : optionFor(Option::OptEasy))->setFocus(Qt::OtherFocusReason);
}

// Every item of the layout's menus, each connected to its handler.
void MainWindow::createMenus() {
    for (const window_layout::MenuLayout& layout : window_layout::kMenus) {
        QMenu* menu = menuBar()->addMenu(QLatin1String(layout.caption));
        menu->setObjectName(QLatin1String(layout.name));
        for (const window_layout::MenuItemLayout& itemLayout : layout.items) {
            QAction* item = menu->addAction(QLatin1String(itemLayout.caption));
            item->setObjectName(QLatin1String(itemLayout.name));
            item->setMenuRole(QAction::NoRole);
            connect(item, &QAction::triggered, this,
                    [this, handler = itemLayout.click] { deliver(handler); });
        }
        keepMenuWindow(menu);
    }
}

void MainWindow::createTimers() {
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(window_layout::kTimers[i].name));
        timer->setInterval(TimerIntervalMs(static_cast<Timer>(i)));
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(false);
        m_timers[i] = timer;
    }
}

void MainWindow::connectEvents() {
    const auto to = [this](Handler handler) { return [this, handler] { deliver(handler); }; };
    connect(m_cmdOK, &QPushButton::clicked, this, to(&Form1::CmdOK_Click));
    // The next thing to do after OK is to mow: Space or Enter sets off.
    auto* cmdMow = controlAs<QPushButton>(Control::CmdMow);
    connect(m_cmdOK, &QPushButton::clicked, this, [cmdMow] {
        if (cmdMow->isVisible()) {
            cmdMow->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(cmdMow, &QPushButton::clicked, this, to(&Form1::CmdMow_Click));
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        connect(m_timers[i], &QTimer::timeout, this, to(window_layout::kTimers[i].tick));
    }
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
    const std::size_t slot = slotOf(control);
    return slot < m_controls.size() ? m_controls[slot] : nullptr;
}

QGroupBox* MainWindow::difficultyBox() const {
    return controlAs<QGroupBox>(Control::Frame1);
}

QTimer* MainWindow::timerFor(Timer timer) const {
    return m_timers.at(slotOf(timer));
}

QRadioButton* MainWindow::optionFor(Option option) const {
    return m_options.at(slotOf(option));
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
    auto* view = controlAs<PictureView>(tile);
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
    controlAs<QLabel>(Control::LblLives)->setText(QString::fromStdString(text));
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
