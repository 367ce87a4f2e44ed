#pragma once

// Shared pieces of the widget tests: a window on the real picture files or on
// a scratch folder, an automatic answerer for message boxes, and bitmap files
// made to order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <memory>
#include <vector>

#include "qt/main_window.h"
#include "qt/picture_view.h"
#include "reader/picture_file.h"
#include "support/box_poller.h"
#include "support/system_path.h"

namespace widgets {

inline QString realPictureFolder() {
    return QStringLiteral(TURFWRATH_PICTURE_DIR);
}

// The folders of a window on the pictures of one folder.
inline PictureFolders onlyFolder(const QString& folder) {
    return {systemPath(folder)};
}

// A box as the player saw it.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QImage iconPicture;  // the picture beside the text; none for a box without
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next message boxes, one answer per box, in order: a standard
// button is clicked; NoButton presses Escape.
class BoxAnswerer {
  public:
    explicit BoxAnswerer(std::vector<QMessageBox::StandardButton> answers)
        : m_answers(std::move(answers)) {
        if (m_answers.empty()) {
            m_poller.stop();
        }
    }

    const std::vector<SeenBox>& seen() const { return m_seen; }

    QStringList titles() const {
        QStringList result;
        for (const SeenBox& box : m_seen) {
            result << box.title;
        }
        return result;
    }

  private:
    void answer(QMessageBox* box) {
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.textFormat = box->textFormat();
        seen.iconPicture = box->iconPixmap().toImage();
        seen.buttons = box->standardButtons();
        if (box->defaultButton() != nullptr) {
            seen.defaultButton = box->standardButton(box->defaultButton());
        }
        m_seen.push_back(seen);

        const QMessageBox::StandardButton answer = m_answers[m_seen.size() - 1];
        if (m_seen.size() == m_answers.size()) {
            m_poller.stop();
        }
        if (answer == QMessageBox::NoButton) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &escape);
        } else if (QAbstractButton* button = box->button(answer)) {
            button->click();
        } else {
            ADD_FAILURE() << "the box has no button " << answer;
            box->done(0);
        }
    }

    std::vector<QMessageBox::StandardButton> m_answers;
    std::vector<SeenBox> m_seen;
    BoxPoller m_poller{BoxPoller::Handover::WhenShown, [this](QMessageBox* box) { answer(box); }};
};

// A bitmap file's bytes, as Qt writes them (bottom-up rows, 24 bits a pixel
// for an opaque image).
inline QByteArray bitmapBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A PNG file's bytes.
inline QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A click of the left mouse button at `at` in `widget`, handed to the widget's window as the
// platform hands over the player's clicks (menus take them only that way on Qt 6.8).
inline void clickAt(QWidget* widget, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr) << "the widget is on no window";
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

// Opens `menu` of the window's menu bar with a click on its title.
inline void openWithMouse(QMainWindow& window, QMenu* menu) {
    clickAt(window.menuBar(), window.menuBar()->actionGeometry(menu->menuAction()).center());
    QCoreApplication::processEvents();
}

// Chooses the item named `item` of the menu named `menu` with the mouse, as the player does:
// a click on the menu's title, and one on the item once the menu is open. Whatever box the
// item opens is open until it is answered, within the second click.
inline void chooseWithMouse(QMainWindow& window, const char* menu, const char* item) {
    auto* opened = window.findChild<QMenu*>(QLatin1String(menu));
    auto* chosen = window.findChild<QAction*>(QLatin1String(item));
    ASSERT_TRUE(opened != nullptr && chosen != nullptr) << "no " << menu << " or " << item;
    openWithMouse(window, opened);
    ASSERT_TRUE(opened->isVisible()) << "the menu " << menu << " did not open";
    clickAt(opened, opened->actionGeometry(chosen).center());
    QCoreApplication::processEvents();
}

// Emits a timer's timeout as if its interval had passed.
inline void tick(QTimer* timer) {
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

inline QImage solidImage(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The window on the real picture files, not yet loaded.
class WindowTest : public testing::Test {
  protected:
    template <typename T = QWidget>
    T* find(const char* name) {
        T* object = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(object, nullptr) << "no " << name;
        return object;
    }
    PictureView* clientArea() { return find<PictureView>("clientArea"); }
    PictureView* tile(int n) {
        return find<PictureView>(QStringLiteral("ImgGrass%1").arg(n).toLatin1().constData());
    }

    MainWindow window{onlyFolder(realPictureFolder())};
};

// The window on a scratch folder that holds only the pictures a test puts in.
class ScratchWindowTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString pathOf(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    void copyRealPicture(const QString& name) {
        ASSERT_TRUE(QFile::copy(realPictureFolder() + QLatin1Char('/') + name, pathOf(name)));
    }

    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(onlyFolder(folder.path()));
};

}  // namespace widgets
