#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>


namespace
{
// The factor at the screen height where the program's own scaling begins (1588 pixels).
constexpr double kEdgeFactor = 1588 * 0.68 / 1080;

TEST(ScreenScalingTest, FactorsStartAtOneAndFollowWhatTheProgramSets)
{
    EXPECT_DOUBLE_EQ(cScreenScaling::GetScalingFactor(), 1.0);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(), 1.0);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetPixelDenisty(), 1.0);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetPlatformDpiFontScale(), 1.0);

    // No application yet, then one without a screen: there is no ratio to read, the factor stands alone.
    cScreenScaling::SetScalingFactor(kEdgeFactor);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetScalingFactor(), kEdgeFactor);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(), kEdgeFactor);
    static int argc = 1;
    static char name[] = "ScreenScalingTest";
    static char* argv[] = {name, nullptr};
    {
        QCoreApplication core(argc, argv);
        cScreenScaling::SetScalingFactor(0.5);
        EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(), 0.5);
    }

    // With a GUI application the QML factor is the factor times the application's ratio.
    // Kept to the end of the process, as the program keeps its own.
    QGuiApplication* const application = new QGuiApplication(argc, argv);
    cScreenScaling::SetScalingFactor(kEdgeFactor);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(), kEdgeFactor * double(application->devicePixelRatio()));
    // The pixel density is kept apart from both.
    cScreenScaling::SetPixelDensity(2.0);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetPixelDenisty(), 2.0);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetScalingFactor(), kEdgeFactor);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetPlatformDpiFontScale(), 1.0);
}

TEST(ScreenScalingTest, QmlFontFactorIsTheFactorTimesTheScreensPixelRatio)
{
    if (QCoreApplication::instance() != nullptr)
    {
        GTEST_SKIP() << "needs a process of its own, as CTest runs it";
    }
    // Qt's own scaling makes the screen's device pixel ratio 2.
    qputenv("QT_SCALE_FACTOR", "2");
    static int argc = 1;
    static char name[] = "ScreenScalingTest";
    static char* argv[] = {name, nullptr};
    QGuiApplication* const application = new QGuiApplication(argc, argv);
    ASSERT_DOUBLE_EQ(double(application->devicePixelRatio()), 2.0);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(), 1.0);
    cScreenScaling::SetScalingFactor(0.7);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(), 1.4);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetScalingFactor(), 0.7);
}
} // namespace
