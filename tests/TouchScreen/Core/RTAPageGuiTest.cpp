// The analyser page in a real X server, drawn by the software renderer: the page binds to the touch screen's
// RTA model; with the bars chosen by touch a frame that reaches the model raises its bars and marks its
// peak band once the GUI thread has run, and the line graph lies over the same labelled axes.
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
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

// The item of that name below below, through the items a repeater or loader made.
QQuickItem* ItemNamed(QQuickItem* below, const char* name)
{
    for (QQuickItem* child : below->childItems())
    {
        if (child->objectName() == QLatin1String(name))
        {
            return child;
        }
        if (QQuickItem* found = ItemNamed(child, name))
        {
            return found;
        }
    }
    return nullptr;
}

class cRTAPageGuiTest : public cRegistryWithBuilderFixture
{
protected:
    // The value controls' interpreter and the painters, as the editor sets them up.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        InitWidgetGraphicsGlobals(1.0f);
    }
    void TearDown() override
    {
        UnInitWidgetGraphicsGlobals();
        cRegistryWithBuilderFixture::TearDown();
    }
};

TEST_F(cRTAPageGuiTest, AFrameRaisesTheBarsAndDrawsTheLineGraphOverTheAxes)
{
    // The touch screen's QML types, as the editor registers them before its first page.
    RegisterTouchScreenMetaTypes();
    cUIRTAControlManager* meters = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        meters = new cUIRTAControlManager(nullptr);
    }
    DeliverAll();
    QQuickView view;
    view.rootContext()->setContextProperty("rtaMeters", meters);
    view.setSource(QUrl::fromLocalFile(RTA_PAGE_QML));
    ASSERT_EQ(view.status(), QQuickView::Ready) << (view.errors().isEmpty() ? "" : view.errors().front().toString().toStdString());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto click = [&view](const char* name) {
        QQuickItem* item = ItemNamed(view.rootObject(), name);
        if (item == nullptr || !item->isVisible())
        {
            return false;
        }
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    };
    // The bars, chosen as a user chooses them.
    ASSERT_TRUE(click("rtaModeBars"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meters->GetVisualisationModeDriverObject()->property("value").toInt() == 1; }, 5000));
    // The peak band is drawn apart only while its switch is on.
    ASSERT_TRUE(click("rtaShowPeakBand"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meters->GetRtaShowPeakBandSwitchDriverObject()->property("value").toBool(); }, 5000));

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return signal->property("text").toString().startsWith("Signal 8.0 dB"); }, 5000))
        << signal->property("text").toString().toStdString() << ": the signal meter's level, 18 dB up as the graph shows the bands";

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

    // The line graph over the same axes (its curves follow the holder's manager, which the editor's
    // tests drive), each marked level and frequency labelled.
    ASSERT_TRUE(click("rtaModeLine"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ItemNamed(view.rootObject(), "rtaLineGraphDriver") != nullptr && !graph->isVisible(); }, 5000));
    for (const char* mark : {"rtaLevelMark18", "rtaLevelMark0", "rtaLevelMark-60", "rtaFrequencyMark20",
                             "rtaFrequencyMark1k", "rtaFrequencyMark20k"})
    {
        QQuickItem* text = ItemNamed(view.rootObject(), mark);
        ASSERT_NE(text, nullptr) << mark;
        EXPECT_TRUE(text->isVisible()) << mark;
    }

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
