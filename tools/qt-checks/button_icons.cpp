// A QMessageBox's OK button, where the style shows icons on a dialog's buttons (as the
// X11 desktops' styles do): every box gives each button a new QIcon read again from the
// style's files, and the first painting of each leaves a pixmap in QPixmapCache that nothing
// asks for again. Shows 300 boxes after 100 and counts the heap in use (glibc's mallinfo2) a
// box. Runs on any platform (offscreen will do).
#include <malloc.h>

#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

namespace {

class IconsOnDialogButtons : public QProxyStyle {
  public:
    IconsOnDialogButtons() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void askOnce() {
    QMessageBox box;
    box.setText(QStringLiteral("About this program"));
    box.setStandardButtons(QMessageBox::Ok);
    // Answered once it is the active window and painted, as a user would answer it.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &box, [&box] {
        if (box.isActiveWindow()) {
            box.repaint();
            box.done(QMessageBox::Ok);
        }
    });
    answer.start(1);
    box.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new IconsOnDialogButtons);
    for (int n = 0; n < 100; ++n) {
        askOnce();
    }
    const double before = heapInUse();
    for (int n = 0; n < 300; ++n) {
        askOnce();
    }
    const double perBox = (heapInUse() - before) / 300;
    std::printf("heap growth a box with OK: %.0f B\n", perBox);
    const bool needed = perBox > 512;
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
