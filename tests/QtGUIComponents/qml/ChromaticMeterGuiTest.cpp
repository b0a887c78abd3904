// The chromatic lamp "qrc:/qml/Trelon/ChromaticMeter.qml" drawn in a real X
// server: with a driver it glows in the driver's colour inside its grey ring
// and follows a new level; without one it shows light green.
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/ChromaticMeterDriver.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/SilentEventLogger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

// Outside any namespace: the resource's initialiser is a global function.
static void InitChromaticResource()
{
    Q_INIT_RESOURCE(chromatic);
}

namespace
{
constexpr int kSize = 100;

// Whether two colours are within a few units a channel (the gradient starts at the centre pixel).
bool Near(QRgb got, QRgb wanted, int tolerance = 6)
{
    return std::abs(qRed(got) - qRed(wanted)) <= tolerance && std::abs(qGreen(got) - qGreen(wanted)) <= tolerance &&
           std::abs(qBlue(got) - qBlue(wanted)) <= tolerance;
}

std::string Hex(QRgb colour)
{
    return QColor(colour).name().toStdString();
}

class cChromaticMeterGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        InitChromaticResource();
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        mMeter = std::make_unique<cQtSignalSlotMeterDriver>(nullptr, -32767, 0, 10240, -384, false,
                                                            BALLISTICS_NONE, nullptr);
        mLamp = std::make_unique<cChromaticMeterDriver>(nullptr, mMeter.get(), nullptr);
    }
    void TearDown() override
    {
        mView.reset();
        mLamp.reset();
        mMeter.reset();
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    void Show()
    {
        mView = std::make_unique<QQuickView>();
        mView->setColor(QColor("#202020"));
        mView->rootContext()->setContextProperty(QStringLiteral("lampDriver"), mLamp.get());
        mView->setResizeMode(QQuickView::SizeViewToRootObject);
        const QByteArray page(R"(
import QtQuick 2.12
import Trelon 1.0
import "qrc:/qml/Trelon"
Item {
    width: 220; height: 110
    ChromaticMeter { x: 5; y: 5; meterSize: 100; driver: lampDriver }
    ChromaticMeter { x: 115; y: 5; meterSize: 100 }
}
)");
        ASSERT_TRUE(mFolder.isValid());
        QFile file(mFolder.filePath(QStringLiteral("ChromaticPage.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page);
        file.close();
        mView->setSource(QUrl::fromLocalFile(file.fileName()));
        ASSERT_EQ(mView->status(), QQuickView::Ready) << mView->errors().value(0).toString().toStdString();
        mView->show();
        ASSERT_TRUE(WaitUntil([&] { return mView->isExposed(); }));
    }
    QImage Grab()
    {
        QCoreApplication::processEvents();
        return mView->grabWindow().convertToFormat(QImage::Format_RGB32);
    }

    cSilentEventLogger mLogger;
    QTemporaryDir mFolder;
    std::unique_ptr<cQtSignalSlotMeterDriver> mMeter;
    std::unique_ptr<cChromaticMeterDriver> mLamp;
    std::unique_ptr<QQuickView> mView;
};

TEST_F(cChromaticMeterGuiTest, TheLampGlowsInItsBandsColourInsideItsRing)
{
    // Band 2 at its own colour (profile 2), half glow.
    mLamp->SetIntensityForMeterBand(2, 2);
    mMeter->NewMeterValueLog(-9216, -9216);
    QCoreApplication::processEvents();
    ASSERT_EQ(mLamp->GetMeterColor(), QColor(0x008000));
    ASSERT_NO_FATAL_FAILURE(Show());

    QImage image;
    const int centre = 5 + kSize / 2;
    ASSERT_TRUE(WaitUntil([&] {
        image = Grab();
        return Near(image.pixel(centre, centre), qRgb(0, 128, 0));
    })) << Hex(image.pixel(centre, centre));
    EXPECT_TRUE(nImageContent::HasMoreThanOneColour(image));
    // The ring: grey around the lamp (80 of 100 across), 10 wide out to the square's edge.
    EXPECT_TRUE(Near(image.pixel(centre, 5 + 5), qRgb(0xb4, 0xb4, 0xb4))) << Hex(image.pixel(centre, 10));
    // Outside the ring, in the square's corner, the window's own background.
    EXPECT_TRUE(Near(image.pixel(7, 7), qRgb(0x20, 0x20, 0x20))) << Hex(image.pixel(7, 7));
    // The glow fades towards black going out from the centre.
    const int inner = qGreen(image.pixel(centre + 10, centre));
    const int outer = qGreen(image.pixel(centre + 30, centre));
    EXPECT_LT(outer, inner) << Hex(image.pixel(centre + 30, centre));
    EXPECT_LT(inner, 128) << Hex(image.pixel(centre + 10, centre));
    EXPECT_LT(outer, 48) << Hex(image.pixel(centre + 30, centre));
    // Without a driver: light green.
    EXPECT_TRUE(Near(image.pixel(115 + kSize / 2, centre), QColor("lightgreen").rgb()))
        << Hex(image.pixel(115 + kSize / 2, centre));

    // A new band: the top one, shaded by profile 2 in its own colour.
    mLamp->SetIntensityForMeterBand(0, 2);
    mMeter->NewMeterValueLog(0, 0);
    EXPECT_TRUE(WaitUntil([&] {
        image = Grab();
        return Near(image.pixel(centre, centre), qRgb(0xff, 0xa5, 0x00));
    })) << Hex(image.pixel(centre, centre));
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    KeepGLDriversLoaded();
    return result;
}
