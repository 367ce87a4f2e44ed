// QMessageBox::setIcon(QMessageBox::Question), box after box: from Qt 6.8 each box scales the
// style's question mark afresh from a new QIcon, and the scaled copy stays in QPixmapCache
// under a key nothing asks for again. Shows and closes 300 questions after 100 and counts the
// heap in use (glibc's mallinfo2) a question. Runs on any platform (offscreen will do).
#include <malloc.h>

#include <QApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QStyle>
#include <QTimer>
#include <cstdio>

namespace {

double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void askOnce() {
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setText(QStringLiteral("Play again?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Answered once it is the active window and painted, as a user would answer it.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &box, [&box] {
        if (box.isActiveWindow()) {
            box.repaint();
            box.done(QMessageBox::No);
        }
    });
    answer.start(1);
    box.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (int n = 0; n < 100; ++n) {
        askOnce();
    }
    const double before = heapInUse();
    for (int n = 0; n < 300; ++n) {
        askOnce();
    }
    const double perQuestion = (heapInUse() - before) / 300;
    std::printf("heap growth a question: %.0f B (style %s, QPixmapCache limit %d kB)\n",
                perQuestion, qPrintable(QApplication::style()->name()), QPixmapCache::cacheLimit());
    const bool needed = perQuestion > 1024;
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
