// The sonogram and the RTA line graph fed by the touch screen's real RTA manager, made by the
// UI manager holder as the pages reach it: frames delivered to its net object on a thread of their
// own, as the syscall thread delivers them, while the GUI thread draws; the pixels and the paths
// follow once the queued signals have run.
#include "tests/QtGUIComponents/QmlGraphs/QmlGraphsTestSupport.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "QtGUIComponents/qml/RTALineGraphDriver.h"
#include "QtGUIComponents/qml/SonogramItem.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QQuickView>
#include <QTest>

#include <atomic>
#include <thread>

namespace
{
QByteArray Packed(const sRTASonogramCombinedMeterData& frame)
{
    cJVNetMessage message;
    UWORD position = 0;
    frame.PackMessage(message, position);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray Packed(const sRTACombinedMeterData& frame)
{
    cJVNetMessage message;
    UWORD position = 0;
    frame.PackMessage(message, position);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

class cRTAManagerFeedTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        cUIManagerHolder::CreateInstance();
        {
            cSyscallMessagesPollLocker pollLock;
            mMeters = cUIManagerHolder::Instance()->GetRTAMeters();
        }
        DeliverAll();
        ASSERT_NE(mMeters, nullptr);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            cUIManagerHolder::DeleteInstance();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DeliverAll();
        cRegistryWithBuilderFixture::TearDown();
        cEventLoggerInterface::SetInstance(&QmlGraphsTestErrors());
    }
    // As the syscall thread does: queue each message and deliver it, under the poll lock.
    void FeedOnAnotherThread(const QByteArray& sonogram, const QByteArray& combined, int frames)
    {
        const UWORD handle = mMeters->GetHandle();
        std::thread feeder([&, handle] {
            for (int frame = 0; frame < frames; ++frame)
            {
                gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(
                    kLocalConnection, 0x7777, handle, cUIRTAControlManager::SONOGRAM_METER_DATA, sonogram));
                gRegistryRouter->AddMessageToMessageBuffer(MakeMessage(
                    kLocalConnection, 0x7777, handle, cUIRTAControlManager::COMBINED_METER_DATA, combined));
                DeliverAll();
                mDelivered.fetch_add(1);
            }
        });
        // The GUI thread keeps drawing while the frames come in.
        while (mDelivered.load() < frames)
        {
            QCoreApplication::processEvents();
        }
        feeder.join();
    }

    cUIRTAControlManager* mMeters = nullptr;
    std::atomic<int> mDelivered{0};
};
} // namespace

TEST_F(cRTAManagerFeedTest, FramesFromTheMessageThreadReachThePictureAndThePaths)
{
    QQuickView view;
    view.resize(100, 122);
    auto* sonogram = new cSonogramItem(view.contentItem());
    sonogram->setFramesPerPixel(1);
    sonogram->setHistoryLengthSeconds(2);
    sonogram->setHeight(122);
    sonogram->setMinDB(0x8000 - 60 * 256);
    sonogram->setMaxDB(0x8000 + 18 * 256);
    auto* graph = new cRTALineGraphDriver(view.contentItem());
    graph->setWidth(100);
    graph->setHeight(312);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    sRTACombinedMeterData combined;
    for (sRTABandData& band : combined.mProcessedData.mBands)
    {
        band.SetAllBandData(-10 * 256);
    }
    FeedOnAnotherThread(Packed(SonogramFrame(-39 * 256)), Packed(combined), 150);

    const QColor middle = cProjectUIUtility::GetSonogramColour(0.5);
    QRgb seen = 0;
    const bool drawn = QTest::qWaitFor(
        [&] {
            seen = view.grabWindow().pixel(50, 60);
            return std::abs(qRed(seen) - middle.red()) <= 4 && std::abs(qGreen(seen) - middle.green()) <= 4 &&
                   std::abs(qBlue(seen) - middle.blue()) <= 4;
        },
        10000);
    EXPECT_TRUE(drawn) << std::hex << seen;
    // -10 dB on the RTA, 4 pixels a dB below the top at +18 shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->averagePath()->painterPath().elementCount() == 61; }, 10000));
    EXPECT_NEAR(graph->averagePath()->painterPath().elementAt(20).y, 10 * 4 + 0.5, 1e-9);
    delete graph;
    delete sonogram;
}
