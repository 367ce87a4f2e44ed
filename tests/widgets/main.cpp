// The widget tests run on Qt's offscreen platform, whatever the environment
// says: they never open a window on the user's display.
#include <gtest/gtest.h>

#include <QApplication>

#include "table_font.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Turfwrath"));
    // A run of the font table sets the player's font as a desktop sets it:
    // the application's font, before any window is made.
    if (const std::optional<QFont> font = widgets::tableFont()) {
        QApplication::setFont(*font);
    }
    return RUN_ALL_TESTS();
}
