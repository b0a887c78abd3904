// The QML image provider's dispatch by id: what each kind of id is drawn as, at which size, and
// the placeholder and trace for an id no painter draws.
#include "QtGUIComponents/QMLFactoryImageProvider.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace
{
TEST(cQMLFactoryImageProviderTest, EachIdIsDrawnByItsPainterAtItsSize)
{
    cRecordingEventLogger traces;
    cEventLoggerInterface::SetInstance(&traces);
    cQMLFactoryImageProvider provider;
    EXPECT_EQ(provider.imageType(), QQmlImageProviderBase::Image);
    EXPECT_TRUE(provider.flags() & QQmlImageProviderBase::ForceAsynchronousImageLoading);
    const QSize unset(-7, -7);
    struct sRow
    {
        const char* mId;
        QSize mRequested;
        QSize mReported;
        QSize mImage;
        // The pixel at (0, 0) when the row checks one; 0 for none.
        QRgb mCorner;
        int mTraces;
    };
    const sRow rows[] = {
        {"LED_GREEN*ON*", QSize(20, 20), QSize(20, 20), QSize(20, 20), 0, 0},
        {"SLIDER", QSize(100, 100), QSize(40, 20), QSize(40, 20), 0, 0},
        {"GEQ_RTA_PEAK", QSize(5, 7), QSize(5, 7), QSize(5, 7), 0xFFFF0000, 0},
        {"BUTTON_GEQ_RTA", QSize(5, 7), QSize(5, 7), QSize(5, 7), 0xFF00FF00, 0},
        {"FADER_STYLE_PLAIN", QSize(30, 30), QSize(0, 0), QSize(0, 0), 0, 0},
        {"NO_SUCH_STYLE", QSize(8, 6), QSize(8, 6), QSize(8, 6), 0xFFFF00FF, 1},
        {"LED_GREEN*ON*", QSize(0, 10), unset, QSize(0, 0), 0, 0},
        {"BI_GEQ_RTA", QSize(3, 3), QSize(3, 3), QSize(3, 3), 0xFF00FF00, 0},
        {"BI_LED", QSize(0, 10), QSize(0, 0), QSize(0, 0), 0, 0},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.mId);
        traces.Clear();
        QSize reported = unset;
        const QImage image = provider.requestImage(QLatin1String(row.mId), &reported, row.mRequested);
        EXPECT_EQ(reported, row.mReported);
        EXPECT_EQ(image.size(), row.mImage);
        if (row.mCorner != 0)
        {
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.pixel(0, 0), row.mCorner);
        }
        EXPECT_EQ(traces.CountErrors(std::string("Unhandled style in cQMLFactoryImageProvider: ") + row.mId),
                  row.mTraces);
    }
    cEventLoggerInterface::SetInstance(nullptr);
}
} // namespace

// The offscreen platform keeps its screen for the process's life.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    // The case listing runs without the suite's environment: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
