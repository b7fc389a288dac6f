#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // offscreen, unless scripts/desktop-test.sh runs the program on its desktop
    if (qEnvironmentVariableIsEmpty("VELQUOR_DESKTOP"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
