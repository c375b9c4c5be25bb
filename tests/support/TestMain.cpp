// The main of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <QLocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Shown numbers follow the default locale (the desktop's): the tests read them in the C locale's separators
    // whatever the machine's LANG, and a test that means another sets it (ScopedDefaultLocale).
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
