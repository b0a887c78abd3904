// The stepped meters drawn in a real X server (Mesa's OpenGL on xcb), under
// the render loop the run names: the pixels of the lit steps and the peak
// step are those of the lit picture, all others those of the unlit one, for
// a driver, a pip meter's adaptor and an inverted meter; one texture pair per
// window and pictures, released when the last meter goes and forgotten with
// the window's scene graph; the graphics factory's pictures at the size their
// source names; missing sources and pictures trace and draw nothing.
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterItem.h"
#include "QtGUIComponents/qml/SteppedMeterNode.h"
#include "QtGUIComponents/qml/SteppedMeterShaderMaterial.h"
#include "QtGUIComponents/qml/SteppedMeterThresholds.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/QmlPageView.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGTexture>
#include <QTemporaryDir>
#include <private/qquickitem_p.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
constexpr GAIN kOff = -32767;
constexpr int kStep = 10;

cRecordingEventLogger& Traces()
{
    static cRecordingEventLogger logger;
    return logger;
}

// Only the basic loop renders on this thread, so only there may a test look at a node.
bool BasicRenderLoop()
{
    return qgetenv("QSG_RENDER_LOOP") == "basic";
}

QList<GAIN> FullHeight()
{
    return QList<GAIN>(nSteppedMeterThresholds::kFullHeight.cbegin(), nSteppedMeterThresholds::kFullHeight.cend());
}

class SteppedMeterGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Traces().Clear();
        mOff = QImage(QStringLiteral(":/South/Images/PAFLOffPips.png")).convertToFormat(QImage::Format_RGB32);
        mOn = QImage(QStringLiteral(":/South/Images/PAFLOnPips.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(mOff.isNull());
        ASSERT_EQ(mOff.size(), mOn.size());
        ASSERT_EQ(mOff.size(), QSize(12, 22 * kStep));
        mDriver = std::make_unique<cSteppedMeterDriver>(FullHeight(), 0, nullptr, nullptr, 0x7FFF, GAIN(0xFD00),
                                                        false, BALLISTICS_NONE);
        mPlainDriver = std::make_unique<cQtSignalSlotMeterDriver>(nullptr, nullptr, -32767, 2560, 0x7FFF,
                                                                  GAIN(0xFD00), false, BALLISTICS_NONE);
        mView = std::make_unique<QQuickView>();
        mView->setColor(Qt::blue);
        mView->resize(220, 260);
        mView->rootContext()->setContextProperty(QStringLiteral("steppedDriver"), mDriver.get());
        mView->rootContext()->setContextProperty(QStringLiteral("plainDriver"), mPlainDriver.get());
    }
    void TearDown() override
    {
        mView.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Show(const QByteArray& items)
    {
        const QByteArray page = "import QtQuick 2.15\nimport Trelon 1.0\nimport \"qrc:/qml/Trelon\"\n"
                                "Item {\n    width: 220; height: 260\n" + items + "}\n";
        ASSERT_TRUE(ShowQmlPage(*mView, mFolder, QStringLiteral("SteppedMeterPage.qml"), page));
    }
    QQuickItem* Item(const char* name) const
    {
        return mView->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    QImage Grab()
    {
        QCoreApplication::processEvents();
        return mView->grabWindow().convertToFormat(QImage::Format_RGB32);
    }
    // True when every pixel of the meter at x, y is the lit picture's where lit(pip) and the unlit
    // one's elsewhere; pips count from 0 at the bottom.
    ::testing::AssertionResult Shows(const QImage& frame, int x, int y, const std::function<bool(int row)>& lit) const
    {
        for (int py = 0; py < mOff.height(); ++py)
        {
            const int rowFromBottom = mOff.height() - 1 - py;
            const QImage& expected = lit(rowFromBottom) ? mOn : mOff;
            for (int px = 0; px < mOff.width(); ++px)
            {
                if (frame.pixel(x + px, y + py) != expected.pixel(px, py))
                {
                    return ::testing::AssertionFailure()
                           << "pixel " << px << "," << py << " is " << std::hex << frame.pixel(x + px, y + py)
                           << ", not " << expected.pixel(px, py);
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
    static std::function<bool(int)> Steps(int litPips, int litPeak)
    {
        return [=](int row) {
            const int pip = row / kStep;
            return pip < litPips || pip == litPeak - 1;
        };
    }
    // The texture pair of an item's node; basic render loop only.
    static std::shared_ptr<SteppedMeterNode::tTexturePair> TexturesOf(QQuickItem* item)
    {
        auto* const node = static_cast<SteppedMeterNode*>(QQuickItemPrivate::get(item)->paintNode);
        return node != nullptr ? node->GetMaterial()->mState.mTextures : nullptr;
    }

    QTemporaryDir mFolder;
    QImage mOff;
    QImage mOn;
    std::unique_ptr<cSteppedMeterDriver> mDriver;
    std::unique_ptr<cQtSignalSlotMeterDriver> mPlainDriver;
    std::unique_ptr<QQuickView> mView;
};

const QByteArray kMeters = R"(
    SteppedMeterItem {
        objectName: "driven"; x: 10; y: 10; step: 10; driver: steppedDriver
        backgroundSource: "qrc:/South/Images/PAFLOffPips.png"; foregroundSource: "qrc:/South/Images/PAFLOnPips.png"
    }
    PipMeter {
        objectName: "pip"; x: 40; y: 10; step: 10; meterDriver: plainDriver
        offSource: "qrc:/South/Images/PAFLOffPips.png"; onSource: "qrc:/South/Images/PAFLOnPips.png"
    }
    SteppedMeterItem {
        objectName: "inverted"; x: 70; y: 10; step: 10; driver: steppedDriver; inverted: true
        backgroundSource: "qrc:/South/Images/PAFLOffPips.png"; foregroundSource: "qrc:/South/Images/PAFLOnPips.png"
    }
)";

TEST_F(SteppedMeterGuiTest, LitStepsAndThePeakStepShowTheLitPictureAndAllOthersTheUnlitOne)
{
    ASSERT_NO_FATAL_FAILURE(Show(kMeters));
    QQuickItem* const driven = Item("driven");
    ASSERT_NE(driven, nullptr);
    // Exactly as large as the pictures, the step a fraction of the height.
    EXPECT_EQ(driven->size(), QSizeF(12, 220));
    EXPECT_FLOAT_EQ(static_cast<SteppedMeterItem*>(driven)->GetScaledStep(), 10.0f / 220.0f);

    // Nothing yet: every meter shows its unlit picture.
    QImage frame = Grab();
    EXPECT_TRUE(Shows(frame, 10, 10, Steps(0, 0)));
    EXPECT_TRUE(Shows(frame, 40, 10, Steps(0, 0)));
    // Inverted with nothing lit: everything from the start edge on is lit.
    EXPECT_TRUE(Shows(frame, 70, 10, [](int) { return true; }));

    // -20 dB with its peak at -3 dB: 13 pips and the top one; -12 dB with its peak at -6 dB on the pip meter.
    mDriver->NewMeterValueLog(-5120, -768);
    mPlainDriver->NewMeterValueLog(-3072, -1536);
    ASSERT_EQ(mDriver->meterState(), cMeterState(13, 22));
    ASSERT_TRUE(WaitUntil([&] {
        frame = Grab();
        return Shows(frame, 10, 10, Steps(13, 22)) && Shows(frame, 40, 10, Steps(19, 21));
    }));
    // Inverted: the first 13 steps dark, all beyond lit, no peak.
    EXPECT_TRUE(Shows(frame, 70, 10, [](int row) { return row >= 13 * kStep; }));

    // A peak step equal to the lit count lights nothing more; at minus infinity nothing lights.
    mDriver->NewMeterValueLog(-5120, -5120);
    ASSERT_TRUE(WaitUntil([&] { return Shows(frame = Grab(), 10, 10, Steps(13, 13)); }));
    mDriver->NewMeterValueLog(kOff, kOff);
    mPlainDriver->NewMeterValueLog(kOff, kOff);
    ASSERT_TRUE(WaitUntil([&] {
        frame = Grab();
        return Shows(frame, 10, 10, Steps(0, 0)) && Shows(frame, 40, 10, Steps(0, 0));
    }));
}

// A model's meter pictures from the graphics factory: painted at the size the source names, the item
// as large, lit step by step like file pictures; a factory source with no size, or one larger than
// any screen, gives no picture and a trace.
TEST_F(SteppedMeterGuiTest, FactoryPicturesArePaintedAtTheirNamedSizeAndLitLikeFiles)
{
    ASSERT_NO_FATAL_FAILURE(Show(R"(
    SteppedMeterItem {
        objectName: "strip"; x: 10; y: 10; step: 10; driver: steppedDriver
        backgroundSource: "image://graphicsfactory/STEPPED_METER STRIP_16T OFF Steps:22 Size:30x220 Marks:0=-58;21=-3"
        foregroundSource: "image://graphicsfactory/STEPPED_METER STRIP_16T ON Steps:22 Size:30x220 Marks:0=-58;21=-3"
    }
    SteppedMeterItem {
        objectName: "vu"; x: 50; y: 10; horizontal: true; step: 150 / 22; driver: steppedDriver
        backgroundSource: "image://graphicsfactory/STEPPED_METER VU_16 OFF Steps:22 Size:150x90"
        foregroundSource: "image://graphicsfactory/STEPPED_METER VU_16 ON Steps:22 Size:150x90"
    }
    SteppedMeterItem {
        objectName: "unsized"; x: 50; y: 120; step: 10; driver: steppedDriver
        backgroundSource: "image://graphicsfactory/STEPPED_METER VU_16 OFF Steps:22"
        foregroundSource: "image://graphicsfactory/STEPPED_METER VU_16 ON Steps:22"
    }
    SteppedMeterItem {
        objectName: "huge"; x: 50; y: 140; step: 10; driver: steppedDriver
        backgroundSource: "image://graphicsfactory/STEPPED_METER VU_16 OFF Steps:22 Size:100000x90"
        foregroundSource: "image://graphicsfactory/STEPPED_METER VU_16 ON Steps:22 Size:100000x90"
    }
)"));
    auto* const strip = static_cast<SteppedMeterItem*>(Item("strip"));
    auto* const vu = static_cast<SteppedMeterItem*>(Item("vu"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(vu, nullptr);
    EXPECT_EQ(strip->size(), QSizeF(30, 220));
    EXPECT_EQ(vu->size(), QSizeF(150, 90));
    EXPECT_EQ(strip->GetBackground(),
              tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::SteppedMeterFace>(
                  QSize(30, 220), QStringLiteral("STEPPED_METER STRIP_16T OFF Steps:22 Size:30x220 Marks:0=-58;21=-3")));
    EXPECT_NE(strip->GetBackground(), strip->GetForeground());
    EXPECT_EQ(Traces().Count("Stepped meter picture \"STEPPED_METER VU_16 OFF Steps:22\" names no size it can be "
                             "painted at"),
              1u);
    EXPECT_EQ(Item("unsized")->size(), QSizeF(0, 0));
    EXPECT_EQ(Item("huge")->size(), QSizeF(0, 0));

    // 13 steps lit: the strip's lower 13 pitches and the face's left 13 show the lit picture.
    mDriver->NewMeterValueLog(-5120, -5120);
    const auto shows = [&](const QImage& frame, const SteppedMeterItem& item, int originX, int originY) {
        const QImage off = item.GetBackground().convertToFormat(QImage::Format_RGB32);
        const QImage on = item.GetForeground().convertToFormat(QImage::Format_RGB32);
        const double edge = 13.0 * (item.horizontal() ? off.width() : off.height()) / 22.0;
        for (int y = 0; y < off.height(); ++y)
        {
            for (int x = 0; x < off.width(); ++x)
            {
                const double along = item.horizontal() ? x + 0.5 : off.height() - y - 0.5;
                // A pixel on a step's edge may fall either way.
                if (std::fabs(along - edge) < 1.0)
                {
                    continue;
                }
                const QImage& expected = along < edge ? on : off;
                if (frame.pixel(originX + x, originY + y) != expected.pixel(x, y))
                {
                    return false;
                }
            }
        }
        return true;
    };
    QImage frame;
    EXPECT_TRUE(WaitUntil([&] {
        frame = Grab();
        return shows(frame, *strip, 10, 10) && shows(frame, *vu, 50, 10);
    }));
}

TEST_F(SteppedMeterGuiTest, MetersOfOneWindowShareATexturePairReleasedWithTheLastAndForgottenWithTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Show(kMeters));
    QQuickWindow* const window = mView.get();
    ASSERT_TRUE(WaitUntil([&] {
        Grab();
        return SteppedMeterNode::KnownTextureCount(window) > 0;
    }));
    // One pair for the three meters of the same pictures and size.
    EXPECT_EQ(SteppedMeterNode::KnownTextureCount(window), 1);
    int released = 0;
    if (BasicRenderLoop())
    {
        const auto pair = TexturesOf(Item("driven"));
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair, TexturesOf(Item("inverted")));
        QObject::connect(pair->first, &QObject::destroyed, [&] { ++released; });
        QObject::connect(pair->second, &QObject::destroyed, [&] { ++released; });
    }
    // A meter that goes leaves the pair to the others.
    delete Item("driven");
    Grab();
    EXPECT_EQ(SteppedMeterNode::KnownTextureCount(window), 1);
    delete Item("inverted");
    delete Item("pip");
    ASSERT_TRUE(WaitUntil([&] {
        Grab();
        return SteppedMeterNode::KnownTextureCount(window) == 0;
    }));
    if (BasicRenderLoop())
    {
        ASSERT_TRUE(WaitUntil([&] { return released == 2; }));
    }
    // The window keeps its (empty) table until its scene graph goes with it.
    EXPECT_TRUE(SteppedMeterNode::HasWindow(window));
    mView.reset();
    EXPECT_FALSE(SteppedMeterNode::HasWindow(window));
}

// A window that goes with its meters showing: the textures its nodes let go of are deleted while its
// context is current, not later in another window's context, whose own textures they would take.
TEST_F(SteppedMeterGuiTest, AWindowsTexturesGoWithItsSceneGraphWhileMetersStillShow)
{
    ASSERT_NO_FATAL_FAILURE(Show(kMeters));
    QQuickWindow* const window = mView.get();
    ASSERT_TRUE(WaitUntil([&] {
        Grab();
        return SteppedMeterNode::KnownTextureCount(window) == 1;
    }));
    mView.reset();
    EXPECT_FALSE(SteppedMeterNode::HasWindow(window));
    // A new window of the same pictures makes its own pair.
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Show(kMeters));
    ASSERT_TRUE(WaitUntil([&] {
        Grab();
        return SteppedMeterNode::KnownTextureCount(mView.get()) == 1;
    }));
    mDriver->NewMeterValueLog(-768, -768);
    EXPECT_TRUE(WaitUntil([&] { return Shows(Grab(), 10, 10, Steps(22, 22)); }));
}

TEST_F(SteppedMeterGuiTest, TwoWindowsDrawAtOnceEachWithItsOwnTextures)
{
    ASSERT_NO_FATAL_FAILURE(Show(kMeters));
    QQuickView second;
    second.setColor(Qt::blue);
    second.rootContext()->setContextProperty(QStringLiteral("steppedDriver"), mDriver.get());
    second.rootContext()->setContextProperty(QStringLiteral("plainDriver"), mPlainDriver.get());
    const QByteArray page = "import QtQuick 2.15\nimport Trelon 1.0\nimport \"qrc:/qml/Trelon\"\n"
                            "Item {\n    width: 220; height: 260\n" + kMeters + "}\n";
    ASSERT_TRUE(ShowQmlPage(second, mFolder, QStringLiteral("SecondSteppedMeterPage.qml"), page));
    mDriver->NewMeterValueLog(-9728, -3072);
    // Under the threaded loop each window has a render thread of its own, both making shaders and textures.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        const QImage first = mView->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QImage other = second.grabWindow().convertToFormat(QImage::Format_RGB32);
        return Shows(first, 10, 10, Steps(3, 19)) && Shows(other, 10, 10, Steps(3, 19));
    }));
    EXPECT_EQ(SteppedMeterNode::KnownTextureCount(mView.get()), 1);
    EXPECT_EQ(SteppedMeterNode::KnownTextureCount(&second), 1);
    // One window going leaves the other's.
    mView.reset();
    EXPECT_EQ(SteppedMeterNode::KnownTextureCount(&second), 1);
    mDriver->NewMeterValueLog(-768, -768);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return Shows(second.grabWindow().convertToFormat(QImage::Format_RGB32), 10, 10, Steps(22, 22));
    }));
}

TEST_F(SteppedMeterGuiTest, MissingSourcesAndPicturesTraceAndDrawNothing)
{
    ASSERT_NO_FATAL_FAILURE(Show(R"(
    SteppedMeterItem {
        objectName: "noSource"; x: 10; y: 10; step: 10
        backgroundSource: "qrc:/South/Images/PAFLOffPips.png"; foregroundSource: "qrc:/South/Images/PAFLOnPips.png"
    }
    SteppedMeterItem {
        objectName: "noForeground"; x: 40; y: 10; step: 10; driver: steppedDriver
        backgroundSource: "qrc:/South/Images/PAFLOffPips.png"; foregroundSource: "qrc:/South/Images/Nothing.png"
    }
    SteppedMeterItem {
        objectName: "outside"; x: 70; y: 10; step: 10; driver: steppedDriver
        backgroundSource: "file:///etc/hostname"; foregroundSource: "qrc:/South/Images/PAFLOnPips.png"
    }
    SteppedMeterItem {
        objectName: "oneSource"; x: 100; y: 10; width: 5; height: 7; driver: steppedDriver
        foregroundSource: "qrc:/South/Images/PAFLOnPips.png"
    }
)"));
    mDriver->NewMeterValueLog(-768, -768);
    const QImage frame = Grab();
    ASSERT_TRUE(WaitUntil([&] { return Traces().Count("mDriver / mAdaptor is missing") > 0; }));
    EXPECT_GT(Traces().Count("mForeground is missing (Size: 12.000000x220.000000, mStyle: "
                             "qrc:/South/Images/Nothing.png)"),
              0u);
    // A picture from outside the resources is not read: the background one gives the size 0 x 0.
    EXPECT_TRUE(Traces().HasErrorContaining("Image file is not among the program's resources: \"e:///etc/hostname\""));
    EXPECT_EQ(Item("outside")->size(), QSizeF(0, 0));
    // With one source only no picture is loaded and the size stays.
    EXPECT_EQ(Item("oneSource")->size(), QSizeF(5, 7));
    // Nothing drawn, nothing made for the window.
    for (int y = 0; y < frame.height(); ++y)
    {
        for (int x = 0; x < frame.width(); ++x)
        {
            ASSERT_EQ(frame.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
        }
    }
    EXPECT_EQ(SteppedMeterNode::KnownTextureCount(mView.get()), 0);
    // The adaptor comes: the first meter draws.
    cSteppedMeterAdaptor adaptor;
    adaptor.NewMeterValueLog(-5120, -768);
    static_cast<SteppedMeterItem*>(Item("noSource"))->setAdaptor(&adaptor);
    EXPECT_TRUE(WaitUntil([&] { return Shows(Grab(), 10, 10, Steps(13, 22)); }));
    static_cast<SteppedMeterItem*>(Item("noSource"))->setAdaptor(nullptr);
}
TEST_F(SteppedMeterGuiTest, TheMainMetersShowTheLeftRightAndMonoPAFLDriversWithTheirScales)
{
    cSteppedMeterDriver right(FullHeight(), 0, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
    cSteppedMeterDriver mono(FullHeight(), 0, nullptr, nullptr, 0x7FFF, GAIN(0xFD00), false, BALLISTICS_NONE);
    QQmlPropertyMap backend;
    backend.insert(QStringLiteral("leftPAFLMeterDriver"), QVariant::fromValue(mDriver.get()));
    backend.insert(QStringLiteral("rightPAFLMeterDriver"), QVariant::fromValue(&right));
    backend.insert(QStringLiteral("monoPAFLMeterDriver"), QVariant::fromValue(&mono));
    backend.insert(QStringLiteral("showMonoMeter"), false);
    mView->rootContext()->setContextProperty(QStringLiteral("paflBackend"), &backend);
    ASSERT_NO_FATAL_FAILURE(Show("    MainMeters { objectName: \"mainMeters\"; x: 10; y: 10; backend: paflBackend }\n"));
    QQuickItem* const meters = Item("mainMeters");
    ASSERT_NE(meters, nullptr);
    const auto at = [&](const char* name) {
        QQuickItem* const item = Item(name);
        return item != nullptr ? item->mapToScene(QPointF(0, 0)).toPoint() : QPoint(-1, -1);
    };
    EXPECT_EQ(meters->property("columns").toInt(), 3);
    EXPECT_FALSE(Item("monoPAFLMeter")->isVisible());
    EXPECT_FALSE(Item("rightPAFLScale")->isVisible());

    mDriver->NewMeterValueLog(-5120, -768);
    right.NewMeterValueLog(-768, -768);
    QImage frame;
    ASSERT_TRUE(WaitUntil([&] {
        frame = Grab();
        return Shows(frame, at("leftPAFLMeter").x(), at("leftPAFLMeter").y(), Steps(13, 22)) &&
               Shows(frame, at("rightPAFLMeter").x(), at("rightPAFLMeter").y(), Steps(22, 22));
    }));
    // The scale sits between them, as high as the pips, with white labels on black.
    QQuickItem* const scale = Item("leftPAFLScale");
    EXPECT_GT(at("leftPAFLScale").x(), at("leftPAFLMeter").x());
    EXPECT_LT(at("leftPAFLScale").x(), at("rightPAFLMeter").x());
    EXPECT_EQ(scale->height(), 22 * 9 + 21);
    const QImage scaleImage =
        frame.copy(QRect(at("leftPAFLScale"), QSize(int(scale->width()), int(scale->height()))));
    int white = 0;
    for (int y = 0; y < scaleImage.height(); ++y)
    {
        for (int x = 0; x < scaleImage.width(); ++x)
        {
            white += qGray(scaleImage.pixel(x, y)) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20);

    // The mono meter shows when the back end asks for it, and gives way to an active PAFL.
    backend.insert(QStringLiteral("showMonoMeter"), true);
    mono.NewMeterValueLog(-14848, -14848);
    ASSERT_TRUE(WaitUntil([&] { return Item("monoPAFLMeter")->isVisible(); }));
    EXPECT_EQ(meters->property("columns").toInt(), 5);
    EXPECT_TRUE(Item("rightPAFLScale")->isVisible());
    ASSERT_TRUE(WaitUntil([&] {
        frame = Grab();
        return Shows(frame, at("monoPAFLMeter").x(), at("monoPAFLMeter").y(), Steps(1, 1));
    }));
    meters->setProperty("paflActive", true);
    EXPECT_FALSE(Item("monoPAFLMeter")->isVisible());
    EXPECT_EQ(meters->property("columns").toInt(), 3);
}
TEST(SteppedMeterParts, TheStepIsAFractionOfTheLengthInTheMetersDirection)
{
    SteppedMeterItem item;
    item.setSize(QSizeF(12, 220));
    EXPECT_FLOAT_EQ(item.GetScaledStep(), 10.0f / 220.0f);
    item.setHorizontal(true);
    EXPECT_FLOAT_EQ(item.GetScaledStep(), 10.0f / 12.0f);
    // A picture that changes only in width gives a new step.
    item.setWidth(200);
    EXPECT_FLOAT_EQ(item.GetScaledStep(), 10.0f / 200.0f);
    item.setStep(5.0f);
    EXPECT_FLOAT_EQ(item.GetScaledStep(), 5.0f / 200.0f);
    // No length: the step stays.
    item.setWidth(0);
    EXPECT_FLOAT_EQ(item.GetScaledStep(), 5.0f / 200.0f);
}

TEST(SteppedMeterParts, MaterialsOrderByKeyThenStepThenDirectionAndNeverByTexture)
{
    SteppedMeterShaderState base;
    base.mWidth = 12;
    base.mHeight = 220;
    base.mStyleHash = 0x80000000u;
    base.mScaledStep = 0.05f;
    const auto with = [&](const std::function<void(SteppedMeterShaderState&)>& change) {
        SteppedMeterShaderState state = base;
        change(state);
        return state;
    };
    const struct
    {
        SteppedMeterShaderState mOther;
        int mOrder;
    } cases[] = {
        {with([](SteppedMeterShaderState& s) { s.mTextures = std::make_shared<SteppedMeterNode::tTexturePair>(); }), 0},
        {with([](SteppedMeterShaderState& s) { s.mWidth = 13; }), -1},
        {with([](SteppedMeterShaderState& s) { s.mWidth = -1; s.mHeight = 999; }), 1},
        {with([](SteppedMeterShaderState& s) { s.mHeight = 221; s.mStyleHash = 0; }), -1},
        // The hash is unsigned: the high bit is large, not negative.
        {with([](SteppedMeterShaderState& s) { s.mStyleHash = 1; }), 1},
        {with([](SteppedMeterShaderState& s) { s.mScaledStep = 0.06f; s.mInverted = true; }), -1},
        {with([](SteppedMeterShaderState& s) { s.mHorizontal = true; }), -1},
        {with([](SteppedMeterShaderState& s) { s.mInverted = true; }), -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(base.compare(&c.mOther), c.mOrder);
        EXPECT_EQ(c.mOther.compare(&base), -c.mOrder);
    }
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Mesa's rasteriser draws on the calling thread: its own threads would end during the exit's
    // leak check.
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
    {
        qputenv("LP_NUM_THREADS", "0");
    }
    QGuiApplication application(argc, argv);
    cEventLoggerInterface::SetInstance(&Traces());
    // The theme the pip meter reads, the pictures and the programs, as the program makes them.
    InitWidgetGraphicsGlobals(1.0f);
    RegisterTouchScreenMetaTypes();
    const int result = RUN_ALL_TESTS();
    UnInitWidgetGraphicsGlobals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cProjectFontManager::Cleanup();
    cEventLoggerInterface::SetInstance(nullptr);
    KeepGLDriversLoaded();
    return result;
}
