#pragma once

#include <QMainWindow>
#include <array>
#include <random>

#include "game/form1.h"
#include "game/form_services.h"
#include "qt/message_boxes.h"
#include "qt/picture_loader.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStyle;
class QTimer;
class PictureView;

// The game's window: the controls, menus and timers the game logic drives,
// and the platform operations it asks of them. Every event of a control is
// handed to its one handler in Form1, and no failure of a handler reaches
// Qt's event loop.
class MainWindow : public QMainWindow, public FormServices {
    Q_OBJECT

  public:
    // Each picture is read from the first of `pictureFolders` that holds it
    // (qt/picture_folders.h); folders have no trailing separator.
    explicit MainWindow(PictureFolders pictureFolders, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the window's start-up handler; call it once, before show().
    void load();

    Form1& form() { return m_form; }
    const PictureFolders& pictureFolders() const { return m_pictures.folders(); }

    Picture LoadPictureFile(const std::string& fileName) override;
    void SetWindowPicture(const Picture& picture) override;
    void SetTilePicture(Control tile, const Picture& picture) override;
    void SetVisible(Control control, std::int16_t visible) override;
    std::int16_t IsVisible(Control control) override;
    void SetLabelText(const std::string& text) override;
    std::int16_t IsOptionSelected(Option option) override;
    void SetTimerEnabled(Timer timer, std::int16_t enabled) override;
    std::int16_t ShowMessageBox(const std::string& prompt, std::int16_t style,
                                const std::optional<std::string>& title) override;
    std::string NumberToText(std::int16_t value) override;
    void SeedRandomFromClock() override;
    float NextRandom() override;
    [[noreturn]] void EndProgram() override;

  protected:
    // Closing the window through its frame ends the game at once, as Quit
    // does once confirmed, but without asking.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Handler = void (Form1::*)();

    void createControls();
    void fitCaptions();
    void focusDifficultyBox();
    bool inDifficultyBox(const QObject* object) const;
    void createMenus();
    void createTimers();
    void connectEvents();

    // The one way into the game logic: runs the handler and reports on stderr
    // whatever it throws, so that no failure reaches Qt's event loop.
    void deliver(Handler handler);

    QWidget* widgetFor(Control control) const;
    // The control as the widget it is: a PictureView for a tile, a QGroupBox
    // for Frame1 and so on.
    template <typename Widget>
    Widget* controlAs(Control control) const {
        return static_cast<Widget*>(widgetFor(control));
    }
    QGroupBox* difficultyBox() const;
    QTimer* timerFor(Timer timer) const;
    QRadioButton* optionFor(Option option) const;

    PictureLoader m_pictures;
    Form1 m_form;

    PictureView* m_clientArea = nullptr;
    // The controls the game names, by Control (tile n at n - 1), the
    // difficulty options by Option and the timers by Timer.
    std::array<QWidget*, kControlCount> m_controls{};
    std::array<QRadioButton*, kOptionCount> m_options{};
    std::array<QTimer*, kTimerCount> m_timers{};
    bool m_captionsFitted = false;
    QButtonGroup* m_difficulty = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QStyle* m_indicatorStyle = nullptr;

    MessageBoxes m_boxes{this};

    std::mt19937 m_random;
};
