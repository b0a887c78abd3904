// The entry of a test program whose tests make widgets without showing them: the offscreen
// platform unless the run names another, one widgets application for the whole run, then the
// tests. Listed among a target's sources with NO_GTEST_MAIN.
#include <gtest/gtest.h>

#include <QApplication>

// The font library and the offscreen platform keep what they allocate until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
