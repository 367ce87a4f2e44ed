// What the game's start-up is measured against: a bare Qt window with the game's two menus and
// an empty client area of the game's size, which ends after its first frame.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "quit_after_first_frame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* game = window.menuBar()->addMenu(QStringLiteral("Game"));
    game->addAction(QStringLiteral("New Game"));
    game->addAction(QStringLiteral("Quit"));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"));
    help->addAction(QStringLiteral("Help"));
    auto* contents = new QWidget(&window);
    contents->setFixedSize(425, 435);
    window.setCentralWidget(contents);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    quitAfterFirstFrame(contents);
    window.show();
    return QApplication::exec();
}
