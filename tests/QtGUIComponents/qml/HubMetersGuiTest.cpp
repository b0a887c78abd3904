// The scene-graph bar meter over a meter-hub driver, drawn in a real X
// server: frames through the hub light the share of the bar that the
// ballistics reached, and a meter whose driver went draws empty. (The stepped
// meters have their own test, SteppedMeterGuiTest.cpp.)
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/MeterItem.h"
#include "TouchScreen/Core/MeterHub.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/SilentEventLogger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>

namespace
{
// The lit image of the style below is solid green, the unlit one clear (black over the window).
const QRgb kBar = qRgb(0, 128, 0);
constexpr int kWidth = 40;
constexpr int kHeight = 200;

int CountColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

class cHubMetersGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        cMeterHub::CreateInstance();
        qmlRegisterType<MeterItem>("HubMetersTest", 1, 0, "MeterItem");
    }
    void TearDown() override
    {
        mView.reset();
        cMeterHub::DestroyInstance();
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // The mix post-fader block, every meter at one level, as the sources post it.
    static void SendMixFrame(GAIN level)
    {
        cJVNetMessage message(2 * 504);
        message.mMethod = 0x1003;
        for (int meter = 0; meter < 504; ++meter)
        {
            message.SetDataBufferSWORD(level, 2 * meter);
        }
        cMeterHub::Instance()->EntrypointMessage(message);
        QCoreApplication::processEvents();
    }

    QImage Grab()
    {
        QCoreApplication::processEvents();
        return mView->grabWindow().convertToFormat(QImage::Format_RGB32);
    }
    QImage Bar(const QImage& image) const { return image.copy(10, 10, kWidth, kHeight); }

    void Show()
    {
        mView = std::make_unique<QQuickView>();
        mView->setResizeMode(QQuickView::SizeRootObjectToView);
        mView->resize(130, 230);
        mView->setColor(Qt::black);
        const QByteArray page(R"(
import QtQuick 2.12
import HubMetersTest 1.0
Item {
    MeterItem {
        objectName: "bar"; x: 10; y: 10; width: 40; height: 200
        composedStyle: '{"style": "GEQ_RTA"}'; peakThickness: 2
    }
}
)");
        ASSERT_TRUE(mFolder.isValid());
        QFile file(mFolder.filePath(QStringLiteral("HubMetersPage.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page);
        file.close();
        mView->setSource(QUrl::fromLocalFile(file.fileName()));
        ASSERT_EQ(mView->status(), QQuickView::Ready) << mView->errors().value(0).toString().toStdString();
        mView->show();
        ASSERT_TRUE(WaitUntil([&] { return mView->isExposed(); }));
        mBarItem = mView->rootObject()->findChild<MeterItem*>("bar");
        ASSERT_NE(mBarItem, nullptr);
    }

    cSilentEventLogger mLogger;
    QTemporaryDir mFolder;
    std::unique_ptr<QQuickView> mView;
    MeterItem* mBarItem = nullptr;
};

TEST_F(cHubMetersGuiTest, TheMetersDrawWhatTheHubsFramesReached)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    std::unique_ptr<cMeterHubDriver> barDriver(
        cMeterHub::Instance()->GetHubDriver(METER_MIX_POST_FADER, 0, -18432, 0, true, false));
    mBarItem->setMeterHubDriver(barDriver.get());

    // No signal yet: nothing lit.
    QImage image = Grab();
    EXPECT_EQ(CountColour(Bar(image), kBar), 0);

    // Half way up the range: three updates rise from no signal to -36 dB.
    for (int frame = 0; frame < 3; ++frame)
    {
        SendMixFrame(-9216);
    }
    ASSERT_EQ(barDriver->GetGainValue(), -9216);
    EXPECT_TRUE(WaitUntil([&] {
        image = Grab();
        return CountColour(Bar(image), kBar) > 0;
    }));
    // Half the bar, the peak band inside its top.
    EXPECT_EQ(CountColour(Bar(image), kBar), kWidth * kHeight / 2);
    // A metering driver beside the hub driver: the hub's levels are drawn.
    cQtSignalSlotMeterDriver full(nullptr, -18432, 0, 0, 0, true, BALLISTICS_NONE, nullptr);
    mBarItem->setDriver(&full);
    EXPECT_EQ(CountColour(Bar(Grab()), kBar), kWidth * kHeight / 2);
    mBarItem->setDriver(nullptr);

    // Falling, the peak holds at its band while the value drops below it.
    for (int frame = 0; frame < 10; ++frame)
    {
        SendMixFrame(-18432);
    }
    image = Grab();
    const QImage bar = Bar(image);
    EXPECT_EQ(bar.pixel(kWidth / 2, kHeight / 2), kBar);
    EXPECT_EQ(bar.pixel(kWidth / 2, kHeight / 2 + 1), kBar);
    EXPECT_LT(CountColour(bar, kBar), kWidth * kHeight / 2);

    // A driver gone leaves its meter empty.
    barDriver.reset();
    mBarItem->update();
    image = Grab();
    EXPECT_EQ(CountColour(Bar(image), kBar), 0);
}

// The pages' hub meters read the published entry and post no signal of their own. A meter that
// asked for every frame kept the window drawing without end, a whole software-drawn frame after
// another on a still page.
TEST_F(cHubMetersGuiTest, AHubMeterPaintsWhenAMeteringUpdateMovesItAndOnlyThen)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    std::unique_ptr<cMeterHubDriver> barDriver(
        cMeterHub::Instance()->GetHubDriver(METER_MIX_POST_FADER, 0, -18432, 0, false, false));
    int frames = 0;
    QObject::connect(mView.get(), &QQuickWindow::frameSwapped, mView.get(), [&frames] { ++frames; });
    // The window's events for a while: the frames drawn meanwhile.
    const auto framesDuring = [&](int milliseconds) {
        const int before = frames;
        WaitUntil([] { return false; }, milliseconds);
        return frames - before;
    };
    mBarItem->setMeterHubDriver(barDriver.get());
    ASSERT_TRUE(WaitUntil([&] { return frames >= 1; }));
    framesDuring(200);
    // Nothing arrives: no frames.
    EXPECT_EQ(framesDuring(500), 0);

    // Rising to a level: painted.
    for (int update = 0; update < 3; ++update)
    {
        SendMixFrame(-9216);
    }
    ASSERT_EQ(barDriver->GetGainValue(), -9216);
    EXPECT_TRUE(WaitUntil([&] { return CountColour(Bar(Grab()), kBar) == kWidth * kHeight / 2; }));
    framesDuring(200);
    // Updates that leave value and peak where they are: no frames.
    const int before = frames;
    for (int update = 0; update < 5; ++update)
    {
        SendMixFrame(-9216);
    }
    EXPECT_EQ(framesDuring(300), 0);
    EXPECT_EQ(frames, before);

    // Falling: painted again, lower.
    SendMixFrame(-18432);
    EXPECT_TRUE(WaitUntil([&] { return frames > before; }));
    EXPECT_TRUE(WaitUntil([&] { return CountColour(Bar(Grab()), kBar) < kWidth * kHeight / 2; }));
    mBarItem->setMeterHubDriver(nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    KeepGLDriversLoaded();
    return result;
}
