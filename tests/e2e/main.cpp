// The end-to-end tests talk D-Bus through Qt, which wants an application
// object; they never run its event loop, and show nothing of their own.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
