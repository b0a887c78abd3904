// The console's surface on screen under the editor's screens, in a real X server: reached as a
// user reaches it (an offline run, "Continue"), drawn, and driving the offline surface's own
// objects when its switches are pressed; the layer keys of both banks move their bank to the layer
// clicked and it stays there; the half-size console has one bank of strips and 18 soft keys.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/NetObject.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EmbeddedSurfaceFixture.h"
#include "tests/Support/EventLoopWait.h"

#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QSet>
#include <QTest>

namespace
{
using nEditorWindowItems::Item;
int DistinctColours(const QImage& image) { return nImageContent::DistinctColours(image, 2); }

using nEmbeddedSurface::SurfaceSwitchState;
using nEmbeddedSurface::ViewOf;
QQuickItem* VisualChild(QQuickItem* item, const QString& name) { return nEditorWindowItems::Named(item, name); }

class cEmbeddedSurfaceGuiTest : public nEmbeddedSurface::cEmbeddedSurfaceTest
{
};

TEST_F(cEmbeddedSurfaceGuiTest, TheFullSizeSurfaceIsDrawnAndItsSwitchesDriveTheSurface)
{
    ASSERT_TRUE(Reach(TRELON_FULL));
    ASSERT_TRUE(WaitUntil([&] { return Surface() != nullptr && Surface()->isVisible(); }));
    auto* const controls =
        qobject_cast<cEmbeddedSurfaceControls*>(cUIManagerHolder::Instance()->embeddedSurfaceControls());
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(Surface()->property("controls").value<QObject*>(), controls);
    ASSERT_TRUE(WaitUntil([&] { return InStrip(24, "fader") != nullptr; }));
    for (int strip = 1; strip <= 24; ++strip)
    {
        EXPECT_NE(InStrip(strip, "muteSwitch"), nullptr) << strip;
    }

    // As the hardware key does: a latching key's press switches its surface object over and its
    // release leaves it so; a soft key is held while pressed.
    struct sPress
    {
        QQuickItem* mButton;
        const char* mSurfaceObject;
        bool mLatching;
    };
    const sPress presses[] = {
        {VisualChild(Surface(), QStringLiteral("preSwitch")), "Control Surface Pre Post Switch", true},
        {InStrip(1, "muteSwitch"), "Control Surface Channel 01 Mute Switch", true},
        {InStrip(13, "paflSwitch"), "Control Surface Channel 13 PAFL Switch", true},
        {VisualChild(Surface(), QStringLiteral("softKey24")), "Control Surface User 24 Switch", false},
        {VisualChild(Surface(), QStringLiteral("leftViewSwitch")), "Control Surface View Switch 01", true},
        {VisualChild(Surface(), QStringLiteral("rightViewSwitch")), "Control Surface View Switch 02", true},
    };
    for (const sPress& press : presses)
    {
        ASSERT_NE(press.mButton, nullptr) << press.mSurfaceObject;
        ASSERT_EQ(SurfaceSwitchState(press.mSurfaceObject), 0) << press.mSurfaceObject;
        for (const int after : {1, 0})
        {
            const int held = press.mLatching ? after : 1;
            const int released = press.mLatching ? after : 0;
            ASSERT_TRUE(QMetaObject::invokeMethod(press.mButton, "pressed"));
            EXPECT_TRUE(WaitUntil([&] { return SurfaceSwitchState(press.mSurfaceObject) == held; }))
                << press.mSurfaceObject;
            ASSERT_TRUE(QMetaObject::invokeMethod(press.mButton, "released"));
            EXPECT_TRUE(WaitUntil([&] { return SurfaceSwitchState(press.mSurfaceObject) == released; }))
                << press.mSurfaceObject;
            EXPECT_TRUE(WaitUntil([&] { return press.mButton->property("highlighted").toBool() == (released == 1); }))
                << press.mSurfaceObject;
        }
    }

    // A fader moved on screen sends its position through its driver.
    QQuickItem* const fader = InStrip(1, "fader");
    ASSERT_NE(fader, nullptr);
    cQtSignalSlotContinuousControllerDriver* const driver =
        controls->GetLeftBankStripControls().at(0)->GetFaderDriver();
    const double middle = (fader->property("from").toDouble() + fader->property("to").toDouble()) / 2;
    fader->setProperty("value", middle);
    ASSERT_TRUE(QMetaObject::invokeMethod(fader, "moved"));
    EXPECT_TRUE(WaitUntil([&] { return driver->GetNetworkValue() == int(middle + 0.5); }));

    QImage frame;
    ASSERT_TRUE(WaitUntil([&] {
        frame = Window().grabFramebuffer();
        return !frame.isNull();
    }));
    const QPointF corner = Surface()->mapToScene(QPointF(0, 0));
    const qreal scale = frame.width() / qreal(Window().width());
    const QImage drawn = frame.copy(QRectF(corner * scale, QSizeF(Surface()->width(), Surface()->height()) * scale)
                                        .toRect());
    // Kept for a look: in the tours' pictures folder when one is given, else in the test's own.
    const QString folder = qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS") ? EditorTestFolder()
                                                                           : qEnvironmentVariable("OSTRAND_PAGE_SHOTS");
    QDir().mkpath(folder);
    drawn.save(folder + "/embedded-surface.png");
    // Buttons, labels and faders, not one cleared colour.
    EXPECT_GT(DistinctColours(drawn), 8);
}

TEST_F(cEmbeddedSurfaceGuiTest, TheLayerKeysOfBothBanksMoveTheirBankAndItStays)
{
    ASSERT_TRUE(Reach(TRELON_FULL));
    ASSERT_TRUE(WaitUntil([&] { return VisualChild(Surface(), QStringLiteral("rightLayer6")) != nullptr; }));
    // A click as a user makes it, key by key; what the bank then shows at a position, by the default
    // layouts with every input mono: the left bank's inputs twelve a layer, the right bank's auxes,
    // groups and the input left over.
    struct sClick
    {
        const char* mPrefix;
        const char* mBank;
        int mKey;
        UBYTE mPosition;
        eChannelStripType mType;
        UBYTE mNumber;
    };
    const sClick clicks[] = {
        {"leftLayer", "Channel Left Bank Switcher", 3, 0, INPUT_CHANNEL, 24},
        {"leftLayer", "Channel Left Bank Switcher", 6, 3, INPUT_CHANNEL, 63},
        {"leftLayer", "Channel Left Bank Switcher", 1, 0, INPUT_CHANNEL, 0},
        {"rightLayer", "Channel Right Bank Switcher", 2, 3, MONO_GROUP_CHANNEL, 3},
        {"rightLayer", "Channel Right Bank Switcher", 3, 0, INPUT_CHANNEL, 63},
        {"rightLayer", "Channel Right Bank Switcher", 3, 0, INPUT_CHANNEL, 63},
        {"rightLayer", "Channel Right Bank Switcher", 1, 0, MONO_AUX_CHANNEL, 0},
    };
    for (const sClick& click : clicks)
    {
        const QString name = QStringLiteral("%1%2").arg(QLatin1String(click.mPrefix)).arg(click.mKey);
        SCOPED_TRACE(name.toStdString());
        QQuickItem* const key = VisualChild(Surface(), name);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->property("text").toString(), QStringLiteral("Layer %1").arg(click.mKey));
        const QPoint centre = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
        ASSERT_TRUE(Window().rect().contains(centre));
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_TRUE(WaitUntil([&] { return ViewOf(click.mBank, 0).mLayer == click.mKey - 1; }));
        // Twenty ticks later the bank still shows the layer, and only its key is lit.
        QTest::qWait(400);
        const nEmbeddedSurface::sBankView view = ViewOf(click.mBank, click.mPosition);
        EXPECT_EQ(view.mLayer, click.mKey - 1);
        EXPECT_EQ(view.mShown.mChannelStripType, click.mType);
        EXPECT_EQ(view.mShown.mChannelStripTypeNumber, click.mNumber);
        for (int other = 1; other <= cEmbeddedSurfaceControls::kNumberOfLayers; ++other)
        {
            QQuickItem* const otherKey =
                VisualChild(Surface(), QStringLiteral("%1%2").arg(QLatin1String(click.mPrefix)).arg(other));
            ASSERT_NE(otherKey, nullptr);
            EXPECT_TRUE(WaitUntil([&] { return otherKey->property("highlighted").toBool() == (other == click.mKey); }))
                << other;
        }
    }
    // The other bank kept its own layer throughout.
    EXPECT_EQ(ViewOf("Channel Left Bank Switcher", 0).mLayer, 0);
}

TEST_F(cEmbeddedSurfaceGuiTest, TheHalfSizeSurfaceHasOneBankOfStrips)
{
    ASSERT_TRUE(Reach(TRELON_HALF));
    ASSERT_TRUE(WaitUntil([&] { return Surface() != nullptr && InStrip(12, "fader") != nullptr; }));
    EXPECT_EQ(InStrip(13, "fader"), nullptr);
    auto* const controls =
        qobject_cast<cEmbeddedSurfaceControls*>(cUIManagerHolder::Instance()->embeddedSurfaceControls());
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->GetRightBankStripControls().count(), 0);
    QQuickItem* const rightKeys = VisualChild(Surface(), QStringLiteral("rightLayers"));
    ASSERT_NE(rightKeys, nullptr);
    EXPECT_FALSE(rightKeys->isVisible());
    // And its first 18 soft keys.
    QQuickItem* const last = VisualChild(Surface(), QStringLiteral("softKey18"));
    QQuickItem* const beyond = VisualChild(Surface(), QStringLiteral("softKey19"));
    ASSERT_NE(last, nullptr);
    ASSERT_NE(beyond, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_FALSE(beyond->isVisible());
    // And one view key: the second is the full-size console's.
    QQuickItem* const leftView = VisualChild(Surface(), QStringLiteral("leftViewSwitch"));
    QQuickItem* const rightView = VisualChild(Surface(), QStringLiteral("rightViewSwitch"));
    ASSERT_NE(leftView, nullptr);
    ASSERT_NE(rightView, nullptr);
    EXPECT_TRUE(leftView->isVisible());
    EXPECT_FALSE(rightView->isVisible());
    // Its last control, the right screen's outermost custom rotary, lies inside the surface.
    QQuickItem* const outermost = VisualChild(Surface(), QStringLiteral("customRotary4"));
    ASSERT_NE(outermost, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return outermost->width() > 0; }));
    const QRectF drawn = outermost->mapRectToItem(Surface(), QRectF(0, 0, outermost->width(), outermost->height()));
    EXPECT_TRUE(QRectF(0, 0, Surface()->width(), Surface()->height()).contains(drawn))
        << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height() << " in " << Surface()->width()
        << "x" << Surface()->height();
}
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
