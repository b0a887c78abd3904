// The console's surface on screen works the offline console as its hardware does, in a real X server:
// a fader dragged with the mouse moves from where it stands and sets its channel's level in the
// engine, which the screen's LCD shows; a level set in the engine moves the fader; the strips' keys
// mute, listen to and select their channels in the engine and light as the screens show it; a layer
// key gives the strips, their keys and LCDs the layer's channels; both unit types. And what a user
// may get wrong: a fader dragged past its ends, a key held while the layer changes, a fader moved
// on a strip with no channel.
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/PAFLManager.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/FaderLookup.h"
#include "StageBox/Core/InputMixer.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EmbeddedSurfaceFixture.h"
#include "tests/Editor/EngineWatch.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <functional>
#include <memory>
#include <vector>
#include <string>

namespace
{
using nEditorWindowItems::Named;
using nEmbeddedSurface::SurfaceSwitchState;

constexpr UBYTE kFaderTop = 255;


// The touched state of the offline surface's motor fader n (1 to 24), -1 while there is none.
int FaderTouched(int fader)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Control Surface Motor Fader %02d", fader);
    cSyscallMessagesPollLocker pollLock;
    auto* const object = dynamic_cast<cContinuousController*>(gRegistryRouter->GetNameTable().Find(name));
    return object != nullptr ? object->GetTouched() : -1;
}

class cEmbeddedSurfaceConsoleTest : public nEmbeddedSurface::cEmbeddedSurfaceTest
{
protected:
    // The surface reached on the unit type, every link the screens and the surface asked for made.
    void Start(eUnitType unit = TRELON_FULL)
    {
        ASSERT_TRUE(Reach(unit));
        ASSERT_TRUE(WaitUntil([&] { return InStrip(12, "fader") != nullptr; }));
        mLeft = cApplication::Instance()->GetLeftUserInterfaceDialog();
        ASSERT_NE(mLeft, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mLeft->IsReady() && mLeft->GetSouthFormBackend() != nullptr; }));
        const int strips = unit == TRELON_FULL ? 24 : 12;
        ASSERT_TRUE(WaitUntil([&] { return nEmbeddedSurface::StripsLinked(strips); },
                              nEditorWindowItems::kOfflineStartTimeOutMilliseconds));
        // The bank has given its positions their strips: each LCD over the left bank names its channel.
        ASSERT_TRUE(WaitUntil([&] {
            for (int strip = 1; strip <= 12; ++strip)
            {
                if (LCD(strip) == nullptr || LCD(strip)->GetChannel() != Input(strip))
                {
                    return false;
                }
            }
            return true;
        }));
        ASSERT_TRUE(BuilderSettled());
    }
    // The left screen's LCD over strip n (1 to 12).
    cDisplayABackend* LCD(int strip)
    {
        cSouthChannelStrips* const south = mLeft->GetSouthFormBackend();
        return south != nullptr && strip - 1 < south->GetDisplays()->count() ? south->GetDisplays()->at(strip - 1)
                                                                              : nullptr;
    }
    static cChannel* Input(int number)
    {
        return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(number - 1));
    }
    // The mouse as a finger moves it, the button held from the press to the release.
    void Mouse(QEvent::Type type, const QPoint& at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, Window().mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&Window(), &event);
        QCoreApplication::processEvents();
    }
    // The window's point of a fader's handle, and the pixels of its travel per position.
    QPoint Handle(QQuickItem* fader)
    {
        QQuickItem* const handle = fader->property("handle").value<QQuickItem*>();
        return handle != nullptr ? Centre(handle) : Centre(fader);
    }

    // A press at an item's centre, a drag by pixels (negative: up) a few at a time, and the release.
    void Drag(QQuickItem* item, int pixels)
    {
        const QPoint from = Centre(item);
        Mouse(QEvent::MouseButtonPress, from);
        const int step = pixels < 0 ? -3 : 3;
        for (int moved = step; std::abs(moved) <= std::abs(pixels); moved += step)
        {
            Mouse(QEvent::MouseMove, from + QPoint(0, moved));
        }
        Mouse(QEvent::MouseButtonRelease, from + QPoint(0, pixels));
    }
    // The value of the offline surface's continuous controller of that name, -1 while there is none.
    static int SurfaceControllerValue(const char* name)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const object = dynamic_cast<cContinuousController*>(gRegistryRouter->GetNameTable().Find(name));
        return object != nullptr ? object->GetValue() : -1;
    }
    // A one-byte parameter sent to the offline surface's object of that name, as its links send it.
    static bool SendToSurfaceObject(const char* name, UWORD method, bool on)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = gRegistryRouter->GetNameTable().Find(name);
        if (object == nullptr)
        {
            return false;
        }
        cJVNetMessage message;
        message.AppendDataBufferUBYTE(on ? 1 : 0);
        message.mConnectionId = kLocalConnection;
        message.mSource = object->GetHandle();
        message.mDestination = object->GetHandle();
        message.mMethod = method;
        SyscallSendMessage(message);
        return true;
    }

    cUserInterfaceDialog* mLeft = nullptr;
};

// Touched while pressed, moved from where it stands by the pointer's moves (no jump), the channel's
// level in the engine the fader law's for the position, the LCD over the strip showing it; past the
// top the fader stays at its top. The touch by message is the fader's: nothing is refused.
class cEmbeddedSurfaceFaderTest : public cEmbeddedSurfaceConsoleTest, public ::testing::WithParamInterface<eUnitType>
{
};

TEST_P(cEmbeddedSurfaceFaderTest, AFaderDraggedWithTheMouseMovesItsChannelFromWhereItStands)
{
    Start(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* const fader = InStrip(1, "fader");
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return fader->property("to").toDouble() == kFaderTop; }))
        << fader->property("to").toDouble();
    cEngineWatch engine("Input Mixer", UWORD(cInputMixer::MAIN_GAIN + 0), 0xFFFF, "Watcher Input 1 Level");
    cDisplayABackend* const lcd = LCD(1);
    ASSERT_NE(lcd, nullptr);
    const double start = fader->property("value").toDouble();
    EditorTestLogger().Clear();

    const QPoint from = Handle(fader);
    Mouse(QEvent::MouseButtonPress, from);
    EXPECT_TRUE(WaitUntil([] { return FaderTouched(1) == 1; }));
    // A few pixels at a time, toward the far end: past the drag's threshold the fader follows the
    // pointer, never further than it went, and ends where it was taken to.
    QQuickItem* const handle = fader->property("handle").value<QQuickItem*>();
    ASSERT_NE(handle, nullptr);
    const double perPixel = kFaderTop / (fader->property("availableHeight").toDouble() - handle->height());
    const int up = start < kFaderTop / 2 ? 1 : -1;
    constexpr int kPixels = 3;
    constexpr int kSteps = 12;
    double last = start;
    int movedSince = 0;
    for (int step = 1; step <= kSteps; ++step)
    {
        Mouse(QEvent::MouseMove, from - QPoint(0, up * kPixels * step));
        movedSince += kPixels;
        const double now = fader->property("value").toDouble();
        EXPECT_GE(up * (now - last), 0) << step;
        EXPECT_LE(up * (now - last), (movedSince + 1.5) * perPixel) << "a jump at step " << step;
        movedSince = now != last ? 0 : movedSince;
        last = now;
    }
    EXPECT_NEAR(last, start + up * kSteps * kPixels * perPixel, 2 * perPixel);
    const UWORD position = UWORD(fader->property("value").toDouble() + 0.5);
    EXPECT_TRUE(WaitUntil([&] { return engine.Value() == kFaderLaw.mEntries[position]; }))
        << engine.Value() << " for position " << position;
    EXPECT_TRUE(WaitUntil([&] { return lcd->GetFaderValue().GetRawValue() == kFaderLaw.mEntries[position]; }))
        << lcd->GetFaderValue().GetRawValue();
    // Past the bottom and past the top: it stops at each.
    Mouse(QEvent::MouseMove, from + QPoint(0, int(fader->height()) * 2));
    EXPECT_EQ(fader->property("value").toDouble(), 0);
    EXPECT_TRUE(WaitUntil([&] { return engine.Value() == kFaderLaw.mEntries[0]; })) << engine.Value();
    Mouse(QEvent::MouseMove, from - QPoint(0, int(fader->height()) * 2));
    EXPECT_EQ(fader->property("value").toDouble(), kFaderTop);
    EXPECT_TRUE(WaitUntil([&] { return engine.Value() == kFaderLaw.mEntries[kFaderTop]; })) << engine.Value();
    Mouse(QEvent::MouseButtonRelease, from - QPoint(0, int(fader->height()) * 2));
    EXPECT_TRUE(WaitUntil([] { return FaderTouched(1) == 0; }));
    EXPECT_FALSE(EditorTestLogger().HasErrorContaining("is read only"));
    EXPECT_FALSE(EditorTestLogger().HasErrorContaining("out of range"));

    // A level set in the engine, as a page or a scene recall sets it, moves the fader and the LCD.
    const UBYTE elsewhere = 100;
    engine.Set(kFaderLaw.mEntries[elsewhere]);
    EXPECT_TRUE(WaitUntil([&] { return fader->property("value").toDouble() == elsewhere; }))
        << fader->property("value").toDouble();
    EXPECT_TRUE(WaitUntil([&] { return lcd->GetFaderValue().GetRawValue() == kFaderLaw.mEntries[elsewhere]; }));
}
INSTANTIATE_TEST_SUITE_P(BothUnitTypes, cEmbeddedSurfaceFaderTest, ::testing::Values(TRELON_FULL, TRELON_HALF),
                         [](const ::testing::TestParamInfo<eUnitType>& unit) {
                             return std::string(unit.param == TRELON_FULL ? "FullSize" : "HalfSize");
                         });

// A strip key as the hardware key works it: each press latches the other state, in the engine, on
// the key's light and on the screens; the second press takes it back.
TEST_F(cEmbeddedSurfaceConsoleTest, TheStripKeysMuteAndListenToTheirChannelsAsTheScreensShow)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    cPAFLObject* const pafl = cUIManagerHolder::Instance()->GetPAFLManager()->GetPAFLObject(0);
    ASSERT_NE(pafl, nullptr);
    struct sKey
    {
        int mStrip;
        const char* mKey;
        UWORD mEngineParameter;
        const char* mScreens;
        std::function<bool()> mShown;
    };
    const sKey keys[] = {
        {1, "muteSwitch", UWORD(cInputMixer::MUTE + 0), "input 1 muted", [] { return Input(1)->IsMuted(); }},
        {5, "muteSwitch", UWORD(cInputMixer::MUTE + 4), "input 5 muted", [] { return Input(5)->IsMuted(); }},
        // An input's first PAFL bus, and the screens' "PAFL 1" active.
        {2, "paflSwitch", UWORD(cInputMixer::PAFL + 2 * 1 + 0), "PAFL 1 active",
         [pafl] { return pafl->GetActiveDriver()->GetValue(); }},
    };
    for (const sKey& key : keys)
    {
        SCOPED_TRACE(std::string(key.mKey) + " " + std::to_string(key.mStrip));
        QQuickItem* const button = InStrip(key.mStrip, key.mKey);
        ASSERT_NE(button, nullptr);
        cEngineSwitchWatch engine("Input Mixer", key.mEngineParameter, "Watcher Strip Key");
        ASSERT_FALSE(engine.Value());
        ASSERT_FALSE(key.mShown()) << key.mScreens;
        for (const bool on : {true, false})
        {
            QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(button));
            const QString surfaceKey = QStringLiteral("Control Surface Channel %1 %2 Switch")
                                           .arg(key.mStrip, 2, 10, QLatin1Char('0'))
                                           .arg(QLatin1String(key.mKey[1] == 'u' ? "Mute" : "PAFL"));
            EXPECT_TRUE(WaitUntil([&] { return engine.Value() == on; }))
                << "engine " << on << ", surface key " << SurfaceSwitchState(surfaceKey) << ", on-screen key "
                << button->property("driver").value<QObject*>()->property("value").toBool();
            EXPECT_TRUE(WaitUntil([&] { return key.mShown() == on; })) << key.mScreens << " " << on;
            EXPECT_TRUE(WaitUntil([&] { return button->property("highlighted").toBool() == on; })) << "lit " << on;
        }
    }
}

// A layer key gives the bank's strips the layer's channels: the LCDs name them, the keys light by
// them and move them. A mute key held down while the layer changes latched the channel it was
// pressed on, and its release after the change touches neither that channel nor the new one.
TEST_F(cEmbeddedSurfaceConsoleTest, ALayerKeyGivesTheStripsItsChannelsAndAHeldKeyReleasesCleanly)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* const mute = InStrip(1, "muteSwitch");
    QQuickItem* const layer1 = OnSurface(QStringLiteral("leftLayer1"));
    QQuickItem* const layer2 = OnSurface(QStringLiteral("leftLayer2"));
    ASSERT_NE(mute, nullptr);
    ASSERT_NE(layer1, nullptr);
    ASSERT_NE(layer2, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LCD(1) != nullptr && LCD(1)->GetChannel() == Input(1); }));

    ASSERT_TRUE(QMetaObject::invokeMethod(mute, "pressed"));
    EXPECT_TRUE(WaitUntil([] { return Input(1)->IsMuted(); }));
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(layer2));
    EXPECT_TRUE(WaitUntil([&] { return LCD(1)->GetChannel() == Input(13) && LCD(12)->GetChannel() == Input(24); }));
    EXPECT_TRUE(WaitUntil([&] { return layer2->property("highlighted").toBool() && !layer1->property("highlighted").toBool(); }));
    ASSERT_TRUE(QMetaObject::invokeMethod(mute, "released"));
    // The key shows the new channel's state.
    EXPECT_TRUE(WaitUntil([&] { return !mute->property("highlighted").toBool(); }));
    ASSERT_TRUE(BuilderSettled());
    EXPECT_TRUE(Input(1)->IsMuted());
    EXPECT_FALSE(Input(13)->IsMuted());

    // The key now mutes the layer's channel; back on layer 1 it shows the first one's mute again.
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(mute));
    EXPECT_TRUE(WaitUntil([] { return Input(13)->IsMuted(); }));
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(layer1));
    EXPECT_TRUE(WaitUntil([&] { return LCD(1)->GetChannel() == Input(1); }));
    EXPECT_TRUE(WaitUntil([&] { return mute->property("highlighted").toBool(); }));
}

// The left bank's sixth layer holds the last four inputs and eight empty positions: a fader moved
// on one of those sets no channel's level and goes back to rest.
TEST_F(cEmbeddedSurfaceConsoleTest, AFaderMovedOnAStripWithNoChannelSetsNothing)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* const layer6 = OnSurface(QStringLiteral("leftLayer6"));
    ASSERT_NE(layer6, nullptr);
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(layer6));
    ASSERT_TRUE(WaitUntil([] { return nEmbeddedSurface::ViewOf("Channel Left Bank Switcher", 0).mLayer == 5; }));
    ASSERT_EQ(nEmbeddedSurface::ViewOf("Channel Left Bank Switcher", 7).mShown.mChannelStripType, NO_CHANNEL);
    ASSERT_TRUE(BuilderSettled());
    QQuickItem* const fader = InStrip(8, "fader");
    ASSERT_NE(fader, nullptr);
    // Every input the eighth strip shows on another layer.
    std::vector<std::unique_ptr<cEngineWatch>> levels;
    std::vector<int> before;
    for (int layer = 0; layer < 5; ++layer)
    {
        const int input = 12 * layer + 8;
        levels.push_back(std::make_unique<cEngineWatch>("Input Mixer", UWORD(cInputMixer::MAIN_GAIN + input - 1), 0xFFFF,
                                                        ("Watcher Input " + std::to_string(input)).c_str()));
        before.push_back(levels.back()->Value());
    }
    const double rest = fader->property("value").toDouble();
    const QPoint from = Handle(fader);
    Mouse(QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 6; ++step)
    {
        Mouse(QEvent::MouseMove, from - QPoint(0, 5 * step));
    }
    Mouse(QEvent::MouseButtonRelease, from - QPoint(0, 30));
    EXPECT_TRUE(WaitUntil([&] { return fader->property("value").toDouble() == rest; }))
        << fader->property("value").toDouble() << " for " << rest;
    ASSERT_TRUE(BuilderSettled());
    for (size_t index = 0; index < levels.size(); ++index)
    {
        EXPECT_EQ(levels[index]->Value(), before[index]) << "input " << 12 * index + 8;
    }
}

// A rotary of a strip turned up on screen by a drag, as a finger turns it, turns up its row's setting of
// the strip's channel in the engine: by the default rows, the pan (row 2) and the level (row 6).
TEST_F(cEmbeddedSurfaceConsoleTest, AStripsRotariesTurnTheirRowsSettingOfItsChannel)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    struct sRotary
    {
        int mRotary;
        UWORD mEngineParameter;
        const char* mSetting;
    };
    const sRotary rotaries[] = {
        {2, UWORD(cInputMixer::IMAGE_CONTROL_1 + 0), "input 1's pan"},
        {6, UWORD(cInputMixer::MAIN_GAIN + 0), "input 1's level"},
    };
    for (const sRotary& rotary : rotaries)
    {
        SCOPED_TRACE(rotary.mSetting);
        QQuickItem* const dial = InStrip(1, QStringLiteral("rotary%1").arg(rotary.mRotary).toLatin1().constData());
        ASSERT_NE(dial, nullptr);
        // The row's range has come from the bank.
        ASSERT_TRUE(WaitUntil([&] { return dial->property("to").toDouble() != 65535; })) << dial->property("to").toDouble();
        cEngineWatch engine("Input Mixer", rotary.mEngineParameter, 0xFFFF, "Watcher Strip Rotary");
        const int before = engine.Value();
        const double turned = dial->property("value").toDouble();
        Drag(dial, -24);
        EXPECT_GT(dial->property("value").toDouble(), turned);
        EXPECT_TRUE(WaitUntil([&] { return engine.Value() > before; })) << engine.Value() << " from " << before;
    }
}

// An encoder-function key chooses the row of the strips' rotaries: the surface's encoder functions and
// its banks take the row, only that key lights, and the strips light that row's rotary.
TEST_F(cEmbeddedSurfaceConsoleTest, AnEncoderFunctionKeyChoosesTheRowTheStripsLight)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    for (const int key : {3, 6, 1})
    {
        SCOPED_TRACE(key);
        QQuickItem* const button = OnSurface(QStringLiteral("encoderFunction%1").arg(key));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(button));
        EXPECT_TRUE(WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            auto* const manager = dynamic_cast<cBankSwitcherManager*>(
                gRegistryRouter->GetNameTable().Find(cBankSwitcherManager::kName));
            return manager != nullptr && manager->GetActiveRotaryFunction() == key - 1;
        }));
        for (int other = 1; other <= cEmbeddedSurfaceControls::kNumberOfRotaryModes; ++other)
        {
            QQuickItem* const otherKey = OnSurface(QStringLiteral("encoderFunction%1").arg(other));
            ASSERT_NE(otherKey, nullptr);
            EXPECT_TRUE(WaitUntil([&] { return otherKey->property("highlighted").toBool() == (other == key); }))
                << "key " << other;
            QQuickItem* const dial = InStrip(7, QStringLiteral("rotary%1").arg(other).toLatin1().constData());
            ASSERT_NE(dial, nullptr);
            // The strip's light comes by a message of its own, as the key's does.
            EXPECT_TRUE(WaitUntil([&] { return dial->property("lit").toBool() == (other == key); }))
                << "rotary " << other;
        }
    }
}

// The custom rotaries beside the screens turn the surface's soft rotaries they stand for, numbered
// from the outside in: 3, 2, 1 on the left and 6, 5, 4 on the right.
TEST_F(cEmbeddedSurfaceConsoleTest, TheCustomRotariesTurnTheSurfacesSoftRotaries)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    for (const int rotary : {3, 1, 6, 4})
    {
        SCOPED_TRACE(rotary);
        QQuickItem* const dial = OnSurface(QStringLiteral("customRotary%1").arg(rotary));
        ASSERT_NE(dial, nullptr);
        char name[64];
        std::snprintf(name, sizeof(name), "Control Surface Soft Rotary %02d", rotary);
        const int before = SurfaceControllerValue(name);
        ASSERT_GE(before, 0);
        Drag(dial, -30);
        EXPECT_TRUE(WaitUntil([&] { return SurfaceControllerValue(name) > before; }))
            << SurfaceControllerValue(name) << " from " << before;
    }
}

// A layer key's peak LED lights while a channel of that layer peaks, as the engine's meters tell the
// channel's strip, and goes out when it no longer does; the other layers' stay out.
TEST_F(cEmbeddedSurfaceConsoleTest, ALayersPeakLEDLightsWhileAChannelOfTheLayerPeaks)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        int mLayer;
        const char* mStrip;
    } peaks[] = {
        {2, "Surface Strip, Input Channel 14"},
        {6, "Surface Strip, Input Channel 62"},
    };
    const auto lit = [&](int layer) {
        QQuickItem* const lamp = OnSurface(QStringLiteral("leftLayerPeakLED%1").arg(layer));
        return lamp != nullptr && lamp->property("lit").toBool();
    };
    for (const auto& peak : peaks)
    {
        SCOPED_TRACE(peak.mStrip);
        ASSERT_NE(OnSurface(QStringLiteral("leftLayerPeakLED%1").arg(peak.mLayer)), nullptr);
        ASSERT_FALSE(lit(peak.mLayer));
        for (const bool on : {true, false})
        {
            ASSERT_TRUE(SendToSurfaceObject(peak.mStrip, cChannelStripControl::PEAK_LEFT, on));
            EXPECT_TRUE(WaitUntil([&] { return lit(peak.mLayer) == on; })) << on;
            for (int other = 1; other <= cEmbeddedSurfaceControls::kNumberOfLayers; ++other)
            {
                EXPECT_TRUE(other == peak.mLayer || !lit(other)) << "layer " << other;
            }
        }
    }
}

// The mix key of a mix's strip makes that mix the surface's selected mix, as the LCDs show it, and
// lights; a second press goes back to the default mix, the main.
TEST_F(cEmbeddedSurfaceConsoleTest, TheMixKeyOfAMixsStripSelectsTheMixAndASecondPressTheMain)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* const mix = InStrip(13, "mixSwitch");
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(nEmbeddedSurface::ViewOf("Channel Right Bank Switcher", 0).mShown.mChannelStripType, MONO_AUX_CHANNEL);
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    cChannel* const aux = channels->GetChannel(MONO_AUX_CHANNEL, 0);
    cChannel* const main = channels->GetChannel(MAIN_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LCD(1)->GetMixChannel() == main; }))
        << (LCD(1)->GetMixChannel() != nullptr ? LCD(1)->GetMixChannel()->GetName().toStdString() : "none");
    EXPECT_FALSE(mix->property("highlighted").toBool());
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(mix));
    EXPECT_TRUE(WaitUntil([&] { return LCD(1)->GetMixChannel() == aux; }));
    EXPECT_TRUE(WaitUntil([&] { return mix->property("highlighted").toBool(); }));
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(mix));
    EXPECT_TRUE(WaitUntil([&] { return LCD(1)->GetMixChannel() == main; }));
    EXPECT_TRUE(WaitUntil([&] { return !mix->property("highlighted").toBool(); }));
}

// The copy, paste, reset, safes and freeze keys latch the surface's one held mode, a second mode's key
// taking over from the first, as their lights show; with Assign latched a strip's mix key assigns its
// input to the selected mix (the main) in the engine instead of selecting a mix.
TEST_F(cEmbeddedSurfaceConsoleTest, TheModeKeysLatchOneModeAndAssignMakesAMixKeyAssign)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const char* const modes[] = {"copySwitch", "pasteSwitch", "resetSwitch", "safesSwitch", "freezeSwitch"};
    const auto lit = [&](const char* name) { return OnSurface(QString::fromLatin1(name))->property("highlighted").toBool(); };
    for (const char* name : modes)
    {
        ASSERT_NE(OnSurface(QString::fromLatin1(name)), nullptr) << name;
        ASSERT_FALSE(lit(name)) << name;
    }
    for (const char* name : modes)
    {
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(OnSurface(QString::fromLatin1(name))));
        EXPECT_TRUE(WaitUntil([&] {
            return std::all_of(std::begin(modes), std::end(modes),
                               [&](const char* other) { return lit(other) == (other == name); });
        })) << name;
    }
    // The last one latched is let go by its own key.
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(OnSurface(QStringLiteral("freezeSwitch"))));
    EXPECT_TRUE(WaitUntil([&] { return !lit("freezeSwitch"); }));

    cEngineSwitchWatch routed("Input Mixer", UWORD(cInputMixer::MAIN_ON + 0), "Watcher Input 1 Main");
    const bool before = routed.Value();
    QQuickItem* const assign = OnSurface(QStringLiteral("assignSwitch"));
    QQuickItem* const mix = InStrip(1, "mixSwitch");
    ASSERT_NE(assign, nullptr);
    ASSERT_NE(mix, nullptr);
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(assign));
    EXPECT_TRUE(WaitUntil([&] { return assign->property("highlighted").toBool(); }));
    ASSERT_TRUE(BuilderSettled());
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(mix));
    EXPECT_TRUE(WaitUntil([&] { return routed.Value() != before; }));
    EXPECT_FALSE(mix->property("highlighted").toBool()) << "no mix selected";
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(assign));
    EXPECT_TRUE(WaitUntil([&] { return !assign->property("highlighted").toBool(); }));
}

// A soft key given a function, as the soft-key pages give it (the setting sent to the surface's soft
// controls), does that function when pressed on screen: here it mutes and unmutes an input, and lights
// in its LED's colour while the input is muted.
TEST_F(cEmbeddedSurfaceConsoleTest, ASoftKeyDoesItsFunctionAndLightsByItsLED)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const cChannelBasedSoftSetting mute(nSoftKey::MUTE_FUNCTION, sChannelStripKey{INPUT_CHANNEL, 2}, RGB_LED_RED);
    for (const UWORD method : {cSurfaceSoftControlManager::kSwitchSettingMethod, cSurfaceSoftControlManager::kLEDSettingMethod})
    {
        cJVNetMessage message;
        ASSERT_TRUE(mute.SetLengthAndPackMessage(message));
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const keys = gRegistryRouter->GetNameTable().Find(cSurfaceSoftControlManager::kName);
        ASSERT_NE(keys, nullptr);
        message.mConnectionId = kLocalConnection;
        message.mSource = keys->GetHandle();
        message.mDestination = keys->GetHandle();
        message.mMethod = method;
        SyscallSendMessage(message);
    }
    ASSERT_TRUE(BuilderSettled());
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const keys = dynamic_cast<cSurfaceSoftControlManager*>(
            gRegistryRouter->GetNameTable().Find(cSurfaceSoftControlManager::kName));
        ASSERT_NE(keys, nullptr);
        ASSERT_EQ(keys->GetSetting(0).GetFunction(), nSoftKey::MUTE_FUNCTION);
        ASSERT_NE(keys->GetControl(0), nullptr);
    }
    QQuickItem* const key = OnSurface(QStringLiteral("softKey1"));
    ASSERT_NE(key, nullptr);
    cEngineSwitchWatch engine("Input Mixer", UWORD(cInputMixer::MUTE + 2), "Watcher Soft Key Mute");
    ASSERT_FALSE(engine.Value());
    for (const bool on : {true, false})
    {
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, Centre(key));
        EXPECT_TRUE(WaitUntil([&] { return engine.Value() == on; })) << on;
        EXPECT_TRUE(WaitUntil([&] { return Input(3)->IsMuted() == on; })) << on;
        EXPECT_TRUE(WaitUntil([&] { return key->property("highlighted").toBool() == on; })) << on;
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
