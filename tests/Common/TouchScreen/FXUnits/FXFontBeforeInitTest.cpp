// The FX panels' fonts are a start-up matter: asking for them before Init ends the program with a
// message naming the font manager's source.
#include "Common/TouchScreen/FXUnits/FXGUIFontManager.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

// The font library and the offscreen platform keep what they allocate until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libqoffscreen.so\nleak:libQt5Gui.so\n";
}

namespace
{
TEST(cFXFontBeforeInitDeathTest, UsingTheFontsBeforeInitIsFatal)
{
    ASSERT_FALSE(cFXGUIFontManager::HasInstance());
    EXPECT_DEATH(cFXGUIFontManager::Instance(), "FXGUIFontManager.cpp Cannot use fonts before Init in main e.g. globals");
}

TEST(cFXFontBeforeInitDeathTest, InitMakesThemOnceAndCleanupTakesThemAway)
{
    cFXGUIFontManager::Init(0.1f);
    ASSERT_TRUE(cFXGUIFontManager::HasInstance());
    // At factor 0.1 every style's font is 4 points but the 32-point handwriting's, 3.2 + 2 = 5.
    for (int index = 0; index < cFXGUIFontManager::kNumberOfNamedStyles; ++index)
    {
        const int expected = cFXGUIFontManager::GetNamedStyleDesignSize(index) == 32 ? 5 : 4;
        EXPECT_EQ(cFXGUIFontManager::Instance()->GetNamedStyle(index)->mFont->mFont.pointSize(), expected)
            << cFXGUIFontManager::GetNamedStyleName(index);
    }
    cFXGUIFontManager::Cleanup();
    EXPECT_FALSE(cFXGUIFontManager::HasInstance());
    cFXGUIFontManager::Cleanup();
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // Fonts need a GUI application; no screen is drawn on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
