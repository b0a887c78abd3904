// The analyser page in a real X server, drawn by the software renderer: the page binds to the touch screen's
// RTA model, and a frame that reaches the model raises its bars and marks
// its peak band once the GUI thread has run.
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QtTest/QTest>

namespace
{
QByteArray Frame(GAIN band, UBYTE dominant)
{
    sRTACombinedMeterData data;
    for (int i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        data.mProcessedData.mBands[i].SetAllBandData(GAIN(band - 128 * i));
    }
    data.mProcessedData.mDominantBand = dominant;
    data.mProcessedData.mDominantGEQBand = 255;
    data.mProcessedData.mSignalLevel = -2560;
    cJVNetMessage message;
    UWORD position = 0;
    data.PackMessage(message, position);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

class cRTAPageGuiTest : public cRegistryWithBuilderFixture
{
};

TEST_F(cRTAPageGuiTest, AFrameRaisesTheBarsOfThePage)
{
    cUIRTAControlManager::RegisterQmlTypes();
    cUIRTAControlManager* meters = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        meters = new cUIRTAControlManager(nullptr);
    }
    DeliverAll();
    QQuickView view;
    view.rootContext()->setContextProperty("rtaMeters", meters);
    view.setSource(QUrl::fromLocalFile(RTA_PAGE_QML));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    QQuickItem* graph = view.rootObject()->findChild<QQuickItem*>("rtaGraph");
    ASSERT_NE(graph, nullptr);
    // The delegates are the graph's items, after the repeater itself.
    auto barOf = [graph](int band) -> QQuickItem* {
        for (QQuickItem* item : graph->childItems())
        {
            for (QQuickItem* child : item->childItems())
            {
                if (child->objectName() == QString("rmsBar%1").arg(band))
                {
                    return child;
                }
            }
        }
        return nullptr;
    };
    ASSERT_EQ(graph->childItems().size(), 62) << "61 bands and the repeater";
    QQuickItem* bar = barOf(10);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), 0.0) << "no frame yet: every band at the bottom of its meter";

    Deliver(kLocalConnection, 0x7777, meters->GetHandle(), cUIRTAControlManager::COMBINED_METER_DATA,
            Frame(-1280, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->height() > 0.0; }, 5000));
    QQuickItem* lower = barOf(50);
    ASSERT_NE(lower, nullptr);
    EXPECT_GT(bar->height(), lower->height()) << "band 10 is louder than band 50";
    QObject* signal = view.rootObject()->findChild<QObject*>("signalText");
    ASSERT_NE(signal, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return signal->property("text").toString().startsWith("Signal -10.0 dB"); }, 5000))
        << signal->property("text").toString().toStdString() << ": the signal meter's level";

    const QImage image = view.grabWindow();
    const QRgb peakColour = image.pixel(int(bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 2)).x()),
                                        int(bar->mapToScene(QPointF(bar->width() / 2, bar->height() - 2)).y()));
    EXPECT_EQ(QColor(peakColour).name(), QString("#f0c040")) << "the peak band is drawn in its own colour";
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
    {
        for (int x = 0; x < image.width(); x += 3)
        {
            colours.insert(image.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 4);

    meters->DestroyDrivers();
    delete meters;
}
} // namespace

int main(int argc, char** argv)
{
    // The page is drawn by Qt Quick's software renderer: no GL driver stays loaded past the end.
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
