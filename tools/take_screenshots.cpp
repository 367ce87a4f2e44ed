// Writes screenshots of the game for the README: a frame of the title
// animation with its caption, the title screen, the difficulty box over it, a
// run, an explosion and the victory, drawn by the real window on the offscreen
// platform. Usage: turfwrath_screenshots PICTURE_FOLDER OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "qt/main_window.h"

namespace {

bool save(MainWindow& window, const QDir& out, const char* name) {
    const QString path = out.filePath(QLatin1String(name));
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "turfwrath_screenshots: cannot write '%s'\n", qPrintable(path));
        return false;
    }
    return true;
}

void repeat(int times, MainWindow& window, void (Form1::*handler)()) {
    for (int i = 0; i < times; ++i) {
        (window.form().*handler)();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: turfwrath_screenshots PICTURE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "turfwrath_screenshots: cannot create '%s'\n", qPrintable(out.path()));
        return 1;
    }

    MainWindow window(PictureFolders{argv[1]});
    window.load();
    window.show();
    Form1& form = window.form();
    bool ok = true;

    // A frame of the title animation: the rock in the lawn grins at the mower
    // coming its way ("title 08.bmp", the seventh tick).
    repeat(7, window, &Form1::TmrStartup_Timer);
    ok = save(window, out, "screenshot-caption.png") && ok;

    // The title screen, once the animation has played.
    repeat(26 - 7, window, &Form1::TmrStartup_Timer);
    ok = save(window, out, "screenshot-title.png") && ok;

    // The difficulty box, over the title screen.
    form.mnuNew_Click();
    ok = save(window, out, "screenshot-new-game.png") && ok;

    // A run on the third row.
    form.CmdOK_Click();
    form.state().Counter = 12;
    form.TmrMow_Timer();
    ok = save(window, out, "screenshot-run.png") && ok;

    // The second frame of an explosion on the fourth row.
    form.CmdOK_Click();
    form.state().Counter = 16;
    form.TmrMow_Timer();
    repeat(2, window, &Form1::TmrBang_Timer);
    ok = save(window, out, "screenshot-explosion.png") && ok;

    // The victory: the word scrolls by and the party mower crosses the lawn.
    form.CmdOK_Click();
    form.state().Level1 = kFalse;
    form.state().Level15 = kTrue;
    form.state().Counter = 23;
    form.TmrMow_Timer();
    repeat(8, window, &Form1::TmrEnd_Timer);
    ok = save(window, out, "screenshot-victory.png") && ok;

    return ok ? 0 : 1;
}
