// The widget tests run on Qt's offscreen platform, whatever the environment
// says: they never open a window on the user's display.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Turfwrath"));
    return RUN_ALL_TESTS();
}
