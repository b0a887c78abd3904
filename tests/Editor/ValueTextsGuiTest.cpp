// The value texts of the preamp, Bank, metering-ballistics, talkback, signal generator, Dimmer, delay
// options and scene manager pages in the editor's window in a real X server, reached as a user reaches
// them: an offline run, the left screen's tabs and buttons, by real mouse clicks. Each page shows
// the engine's words as values in their units (never the bare words), a finger on a control's
// slider or step moves the engine's parameter, and a value the engine changes comes back to the
// page's text. The Custom Rotary page's popout time-out, which only a console's screen shows, is
// made as the console shows it and stepped.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "Surface/Core/Drivers/LEDBrightnessUSBDriver.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "Common/StageBox/DelaySettings.h"
#include "TouchScreen/Forms/Processing/Delay/DelayFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/SoftRotary/SoftRotarySetupBackend.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"
#include "TouchScreen/Forms/Setup/Talkback/TalkbackSettingsBackend.h"
#include "TouchScreen/Forms/Setup/TalkbackFormBackend.h"
#include "tests/Editor/SetupPagesFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

constexpr UWORD kPreampGain = 0x1001;
constexpr UWORD kPreampPad = 0x1004;
constexpr UWORD kAttenuatorTrim = 0x1000;

// A driver of the test's own on an engine parameter: what the engine holds, and a peer's change.
class cEngineWatcher
{
public:
    cEngineWatcher(const std::string& object, UWORD parameter)
        : mDriver(std::make_unique<cQtSignalSlotContinuousControllerDriver>(
              ("Watcher " + object + " " + std::to_string(parameter)).c_str(), 0, 0xFFFF, false, 50, nullptr))
    {
        mDriver->Link(object.c_str(), parameter, 0, true);
    }
    ~cEngineWatcher() { mDriver->DestroyDriver(); }
    int Word() const { return mDriver->GetNetworkValue(); }
    void Set(int word) { mDriver->setNetworkValue(word); }

private:
    std::unique_ptr<cQtSignalSlotContinuousControllerDriver> mDriver;
};

class cValueTextsTest : public cSetupPagesTest
{
protected:
    // A shown value control of the page by its name, below the item of that name.
    QQuickItem* Control(const char* name) const
    {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            mScreen,
            [&](QQuickItem* item) { return item->objectName() == QLatin1String(name) && item->isVisible(); }, found);
        return found.empty() ? nullptr : found.front();
    }
    QString ValueText(const char* name) const
    {
        QQuickItem* const control = Control(name);
        QQuickItem* const text =
            control != nullptr ? Named(control, QString::fromLatin1(name) + QStringLiteral(" Value")) : nullptr;
        return text != nullptr ? text->property("text").toString() : QStringLiteral("<none>");
    }
    ::testing::AssertionResult Shows(const char* name, const char* text) const
    {
        if (WaitUntil([&] { return ValueText(name) == QString::fromUtf8(text); }))
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << name << " shows " << ValueText(name).toStdString() << ", not " << text;
    }
    // A finger on the control's slider at its left or right end.
    ::testing::AssertionResult Slide(const char* name, bool toEnd)
    {
        QQuickItem* const control = Control(name);
        QQuickItem* const slider =
            control != nullptr
                ? Named(control, control->property("label").toString() + QStringLiteral(" Slider"))
                : nullptr;
        if (slider == nullptr || !slider->isVisible() || !slider->isEnabled())
        {
            return ::testing::AssertionFailure() << name << " has no enabled slider";
        }
        // Where the user sees it: a page just shown may still be laid out again (the preamp page's
        // gain moved 40 px down under load) before the window draws it; taken once two drawn frames
        // agree.
        const auto drawnAt = [&](QPoint& place) {
            QSignalSpy synchronised(Window().quickWindow(), &QQuickWindow::afterSynchronizing);
            Window().quickWindow()->update();
            const bool drawn = WaitUntil([&] { return synchronised.count() > 0; });
            place = slider->mapToScene(QPointF(toEnd ? slider->width() - 1 : 1, slider->height() / 2)).toPoint();
            return drawn;
        };
        QPoint at;
        QPoint before(-1, -1);
        if (!WaitUntil([&] { return drawnAt(at) && std::exchange(before, at) == at; }))
        {
            return ::testing::AssertionFailure() << name << " never stood still in two drawn frames";
        }
        QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        return ::testing::AssertionSuccess();
    }
    // One row of a page: a finger at one end of the control's slider, the word the engine gets and
    // the text the page then shows.
    struct sSlide
    {
        const char* mControl;
        bool mToEnd;
        cEngineWatcher* mEngine;
        int mWord;
        const char* mText;
    };
    void ExpectSlides(const std::vector<sSlide>& slides)
    {
        for (const sSlide& s : slides)
        {
            SCOPED_TRACE(std::string(s.mControl) + (s.mToEnd ? " to its end" : " to its start"));
            ASSERT_TRUE(Slide(s.mControl, s.mToEnd));
            EXPECT_TRUE(WaitUntil([&] { return s.mEngine->Word() == s.mWord; })) << s.mEngine->Word();
            EXPECT_TRUE(Shows(s.mControl, s.mText));
        }
    }
    // The Setup tab, then a sub-tab by name, until the named page shows.
    ::testing::AssertionResult OpenSetup(const char* tab, const char* page)
    {
        if (!Press("tab6") || !Press(tab))
        {
            return ::testing::AssertionFailure() << tab << " not pressed";
        }
        if (Shown(page) == nullptr)
        {
            return ::testing::AssertionFailure() << page << " does not show";
        }
        // Its back end's drivers link to the engine as it opens, and each link brings the engine's
        // value: a slide before then reaches nothing and is undone when the link comes.
        if (!BuilderSettled())
        {
            return ::testing::AssertionFailure() << page << "'s links are not made";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(cValueTextsTest, TheBankStripAndThePreampPageShowThePreampsGainAndTrimInDecibels)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    // The Bank page: the first input strip's preamp section, its gain from the engine's preamp.
    ASSERT_TRUE(Press("tab9"));
    QQuickItem* strip = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            mScreen,
            [](QQuickItem* item) {
                return item->objectName() == QLatin1String("multiChannelInputStrip") && item->isVisible() &&
                       item->property("stripNumber").toInt() == 1;
            },
            found);
        strip = found.empty() ? nullptr : found.front();
        return strip != nullptr;
    }));
    auto* const input = qobject_cast<cChannel*>(strip->property("channel").value<QObject*>());
    ASSERT_NE(input, nullptr);
    auto* const socket = qobject_cast<cSocket*>(input->GetPreampSocket());
    ASSERT_NE(socket, nullptr) << "a fresh show feeds the first input from a socket with a preamp";
    cEngineWatcher gain(socket->GetPreampName(), kPreampGain);
    cQtBooleanSwitchDriver pad("Watcher Value Texts Pad", 50, true, nullptr);
    pad.Link(socket->GetPreampName(), kPreampPad, 0, 1, true);
    cEngineWatcher trim(input->GetDigitalAttenuatorName().toStdString(), kAttenuatorTrim);
    ASSERT_TRUE(BuilderSettled());
    ASSERT_FALSE(pad.GetValue());

    QQuickItem* const stripGain = Named(strip, QStringLiteral("preampGain"));
    ASSERT_NE(stripGain, nullptr);
    auto stripText = [&] { return stripGain->property("text").toString(); };
    // A peer's change: 30 dB, then the pad's 20 dB off it.
    gain.Set(0x8000 + 30 * 256);
    EXPECT_TRUE(WaitUntil([&] { return stripText() == QLatin1String("30.0 dB"); })) << stripText().toStdString();
    pad.SetValue(true);
    EXPECT_TRUE(WaitUntil([&] { return stripText() == QLatin1String("10.0 dB"); })) << stripText().toStdString();
    pad.SetValue(false);
    EXPECT_TRUE(WaitUntil([&] { return stripText() == QLatin1String("30.0 dB"); })) << stripText().toStdString();
    Shot("values-bank.png");

    // The strip's preamp section touched: the processing screen's Preamp tab on that input.
    QQuickItem* const section = Named(strip, QStringLiteral("preampSection"));
    ASSERT_NE(section, nullptr);
    const QPoint at = section->mapToScene(QPointF(section->width() / 2, section->height() / 2)).toPoint();
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(WaitUntil([&] {
        cProcessingFormBackend* const processing = mLeft->GetProcessingFormBackend();
        return mLeft->GetSelectedChannel() == input && processing != nullptr &&
               processing->GetTab() == cProcessingTabs::PREAMP_AND_EXT_IN && Shown("preampForm") != nullptr;
    }));
    EXPECT_TRUE(Shows("Preamp Gain", "30.0 dB"));
    const int trimWord = trim.Word();
    ASSERT_TRUE(WaitUntil([&] { return ValueText("Preamp Trim") != QLatin1String("<none>"); }));
    EXPECT_TRUE(ValueText("Preamp Trim").endsWith(QLatin1String(" dB"))) << ValueText("Preamp Trim").toStdString();
    EXPECT_NE(ValueText("Preamp Trim"), QString::number(trimWord));
    // The sliders' ends: the preamp's 5 to 60 dB and the trim's -24 to +24 dB reach the engine.
    ExpectSlides({{"Preamp Gain", false, &gain, 0x8500, "5.0 dB"},
                  {"Preamp Gain", true, &gain, 0xBC00, "60.0 dB"},
                  {"Preamp Trim", false, &trim, 0x6800, "-24.0 dB"},
                  {"Preamp Trim", true, &trim, 0x9800, "24.0 dB"}});
    // With the pad in, the gain reads 20 dB less.
    pad.SetValue(true);
    EXPECT_TRUE(Shows("Preamp Gain", "40.0 dB"));
    Shot("values-preamp.png");
    pad.SetValue(false);
    EXPECT_TRUE(Shows("Preamp Gain", "60.0 dB"));
    pad.DestroyDriver();
}

TEST_F(cValueTextsTest, TheMeteringTalkbackAndGeneratorPagesShowTheirValuesInTheirUnits)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    const std::string repeater = nDiscoveryPrefixes::Surface() + cMeteringBallisticsForm::kRepeaterName;
    const std::string generator = nDiscoveryPrefixes::StageBox() + cSigGenSettingsBackend::kManagerName;
    const std::string hpf = nDiscoveryPrefixes::StageBox() + "Talkback Highpass Filter - Intermediate";
    cEngineWatcher attack(repeater, cMeteringBallisticsForm::kRepeaterAttack);
    cEngineWatcher release(repeater, cMeteringBallisticsForm::kRepeaterRelease);
    cEngineWatcher hold(repeater, cMeteringBallisticsForm::kRepeaterPeakHold);
    cEngineWatcher level(generator, cSigGenSettingsBackend::kLevelParameter);
    cEngineWatcher frequency(generator, cSigGenSettingsBackend::kFrequencyParameter);
    cEngineWatcher hpfFrequency(hpf, cTalkbackSettingsBackend::kHPFFreqParameter);
    ASSERT_TRUE(BuilderSettled());

    // Metering ballistics: the repeater's 40 dB a frame is the fastest attack, about 5 ms for 10 dB;
    // its 25 frames of hold half a second.
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("meteringBallisticsButton"));
    ASSERT_NE(Shown("meteringBallisticsScreen"), nullptr);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_TRUE(Shows("attackControl", "5.00 ms"));
    EXPECT_TRUE(Shows("peakHoldControl", "500 ms"));
    // The slowest attack, 0.3 s for 10 dB, goes to the repeater as 2/3 dB a frame; -4 dB a frame of
    // release is 50 ms for 10 dB; a hold of 500 is for ever and travels as 0 frames.
    ExpectSlides({{"attackControl", true, &attack, 0x8000 + 170, "300 ms"},
                  {"releaseControl", false, &release, 0x8000 - 4 * 256, "50.00 ms"},
                  {"peakHoldControl", true, &hold, 0, "Inf"},
                  {"peakHoldControl", false, &hold, 1, "20 ms"}});
    // A peer's release comes back in the page's unit.
    release.Set(0x8000 - 2 * 256);
    EXPECT_TRUE(Shows("releaseControl", "100.0 ms"));
    Shot("values-metering-ballistics.png");
    ASSERT_TRUE(Press("closeButton"));

    // Talkback settings: the filter's frequency in Hz and kHz.
    ASSERT_TRUE(OpenSetup("setupTab3", "talkbackForm"));
    ASSERT_TRUE(Press("talkbackTab1"));
    ASSERT_NE(Shown("talkbackSettingsForm"), nullptr);
    ExpectSlides({{"talkbackHPFFreq", false, &hpfFrequency, 10699, "20.0 Hz"},
                  {"talkbackHPFFreq", true, &hpfFrequency, 41314, "2.00 kHz"}});
    hpfFrequency.Set(26007);
    EXPECT_TRUE(Shows("talkbackHPFFreq", "200 Hz"));
    Shot("values-talkback.png");

    // The signal generator: its level in dB (its bottom is off, sent as 0), its frequency in Hz.
    ASSERT_TRUE(OpenSetup("setupTab5", "sigGenForm"));
    auto* const settings = qobject_cast<cSigGenSettingsBackend*>(cUIManagerHolder::Instance()->sigGenSettingsBackend());
    ASSERT_NE(settings, nullptr);
    settings->GetSignalTypeDriver()->setCurrentIndex(0);
    ExpectSlides({{"sigGenLevel", true, &level, cSigGenSettingsBackend::kLevelMaximum, "18.0 dB"},
                  {"sigGenLevel", false, &level, 0, "-Inf dB"},
                  {"sigGenFrequency", false, &frequency, 10699, "20.0 Hz"},
                  {"sigGenFrequency", true, &frequency, 56622, "20.00 kHz"}});
    frequency.Set(36707);
    EXPECT_TRUE(Shows("sigGenFrequency", "1.00 kHz"));
    Shot("values-siggen.png");
}
// The Dimmer page: each brightness as its share of its rotary's top, in whole percent, halves up;
// the LEDs and switch backlights, which never go dark, show their bottom as it is. What the
// surface's "LED Brightness" holds, as a peer sets it, comes back to the page's text.
TEST_F(cValueTextsTest, TheDimmerPageShowsEachBrightnessAsAPercentageOfItsTop)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    const std::string lights = nDiscoveryPrefixes::Surface() + cLEDBrightnessNetObject::kName;
    cEngineWatcher leds(lights, 0x1000);
    cEngineWatcher backlights(lights, 0x1001);
    cEngineWatcher screen(lights, 0x1002);
    cEngineWatcher strip(lights, 0x1003);
    cEngineWatcher balance(lights, 0x1004);
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(OpenSetup("setupTab0", "controlPage"));
    ASSERT_TRUE(Press("controlTab3"));
    ASSERT_NE(Shown("brightnessSetupForm"), nullptr);
    // A fresh surface's levels: 512, 20, 512, 512 and 512.
    EXPECT_TRUE(Shows("LEDs", "50%"));
    EXPECT_TRUE(Shows("Switch Backlights", "10%"));
    EXPECT_TRUE(Shows("Touchscreen", "50%"));
    EXPECT_TRUE(Shows("LED Strip", "50%"));
    EXPECT_TRUE(Shows("LED Strip Balance", "25%"));
    struct sLevel
    {
        cEngineWatcher* mEngine;
        const char* mControl;
        int mWord;
        const char* mText;
    };
    const sLevel levels[] = {
        {&leds, "LEDs", 4, "0%"},
        {&leds, "LEDs", 1020, "100%"},
        {&leds, "LEDs", 515, "50%"},
        {&backlights, "Switch Backlights", 4, "2%"},
        {&backlights, "Switch Backlights", 101, "51%"},
        {&backlights, "Switch Backlights", 200, "100%"},
        {&screen, "Touchscreen", 0, "0%"},
        {&screen, "Touchscreen", 1020, "100%"},
        {&strip, "LED Strip", 1024, "100%"},
        {&strip, "LED Strip", 5, "0%"},
        {&balance, "LED Strip Balance", 1024, "50%"},
        {&balance, "LED Strip Balance", 2048, "100%"},
        {&balance, "LED Strip Balance", 0, "0%"},
    };
    for (const sLevel& level : levels)
    {
        SCOPED_TRACE(std::string(level.mControl) + " at " + std::to_string(level.mWord));
        level.mEngine->Set(level.mWord);
        EXPECT_TRUE(WaitUntil([&] { return level.mEngine->Word() == level.mWord; })) << level.mEngine->Word();
        EXPECT_TRUE(Shows(level.mControl, level.mText));
    }
    Shot("values-dimmer.png");
}

TEST_F(cValueTextsTest, TheDelayTemperatureAndTheSceneCrossFadeShowTheirUnitsAndStepTheEngine)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    mLeft->RequestChannelChange(input);
    ASSERT_TRUE(WaitUntil([&] { return mLeft->GetSelectedChannel() == input; }));
    cEngineWatcher temperature(nDiscoveryPrefixes::StageBox() + cDelaySettings::kName,
                               cDelayUnitsBackend::kTemperatureParameter);
    cEngineWatcher crossfade(nDiscoveryPrefixes::Surface() + cScenesFormBackend::kEngineSceneDataName,
                             cScenesFormBackend::kCrossfadeParameter);
    ASSERT_TRUE(BuilderSettled());

    // Processing > Delay > its options: the temperature in whole degrees Celsius, which a length
    // unit lets the user change; a step up reaches the engine.
    ASSERT_TRUE(Press("tab0"));
    ASSERT_TRUE(Press("processingTab8"));
    ASSERT_NE(Shown("DelayForm"), nullptr);
    cDelayUnitsBackend* const units = mLeft->GetProcessingFormBackend()->GetDelayFormBackend()->GetUnitsBackend();
    ASSERT_NE(units, nullptr);
    units->GetInputUnitsSelect()->setValue(cDelaySettings::DELAY_UNITS_METRES);
    temperature.Set(0x8000 + 20 * 256);
    ASSERT_TRUE(WaitUntil([&] { return units->GetTemperatureDriver()->GetNetworkValue() == 0x8000 + 20 * 256; }));
    ASSERT_TRUE(Press("Delay Options Button"));
    QQuickItem* const overlay = mScreen->window()->contentItem();
    QQuickItem* spin = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        spin = Named(overlay, QStringLiteral("Temperature"));
        return spin != nullptr && spin->isVisible() && spin->isEnabled() && spin->width() > 0;
    }));
    auto shownTemperature = [&] { return spin->property("displayText").toString(); };
    EXPECT_TRUE(WaitUntil([&] { return shownTemperature() == QString::fromUtf8("20 \u00b0C"); }))
        << shownTemperature().toStdString();
    auto* const upIndicator = spin->property("up").value<QObject*>()->property("indicator").value<QQuickItem*>();
    ASSERT_NE(upIndicator, nullptr);
    // The pop-up sits over the middle of its page, which settles its height just after the press:
    // the key is pressed once it stays where it is drawn.
    QPoint at;
    QElapsedTimer still;
    still.start();
    ASSERT_TRUE(WaitUntil([&] {
        const QPoint now = upIndicator->mapToScene(QPointF(upIndicator->width() / 2, upIndicator->height() / 2)).toPoint();
        if (now != at)
        {
            at = now;
            still.restart();
        }
        return still.elapsed() > 300;
    }));
    QTest::mouseMove(&Window(), at);
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(WaitUntil([&] { return temperature.Word() == 0x8000 + 21 * 256; })) << temperature.Word();
    EXPECT_TRUE(WaitUntil([&] { return shownTemperature() == QString::fromUtf8("21 \u00b0C"); }))
        << shownTemperature().toStdString();
    Shot("values-delay-temperature.png");
    QObject* const options = nEditorWindowItems::Object(Window(), "Delay Form Options Popup");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(options, "close"));
    ASSERT_TRUE(WaitUntil([&] { return !options->property("visible").toBool(); }));

    // Scenes: the selected scene's cross-fade in seconds to a tenth; a step up reaches the engine.
    ASSERT_TRUE(Press("tab4"));
    ASSERT_NE(Shown("sceneManagerTab"), nullptr);
    crossfade.Set(3 * 256);
    QQuickItem* const fade = Shown("crossfadeValue");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return fade->property("text").toString() == QLatin1String("3.0 s"); }))
        << fade->property("text").toString().toStdString();
    ASSERT_TRUE(Press("crossfadeUp"));
    EXPECT_TRUE(WaitUntil([&] { return crossfade.Word() == 3 * 256 + 26; })) << crossfade.Word();
    EXPECT_TRUE(WaitUntil([&] { return fade->property("text").toString() == QLatin1String("3.1 s"); }))
        << fade->property("text").toString().toStdString();
    Shot("values-scene-crossfade.png");
}

TEST_F(cValueTextsTest, TheConsolesPopoutTimeOutStepsItsWordInTenthsAndShowsItsSeconds)
{
    // The editor hides the time-out: its page is made here as a console's screen shows it, over
    // the Custom Rotary page's own back end, and pressed by real clicks.
    cControlFormBackend* const control = OpenControl();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(Press("controlTab5"));
    QQuickItem* const editorPage = Shown("softRotarySetupForm");
    ASSERT_NE(editorPage, nullptr);
    EXPECT_FALSE(Named(editorPage, QStringLiteral("Popout Timeout Up"))->isVisible());
    QQmlEngine* const engine = qmlEngine(editorPage);
    QQmlContext console(engine->contextForObject(editorPage));
    console.setContextProperty(QStringLiteral("_editor"), false);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Forms/Setup/Control/SoftRotarySetupForm.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("backend"), QVariant::fromValue<QObject*>(control->GetSoftRotarySetupBackend())}},
        &console)));
    ASSERT_NE(page, nullptr);
    page->setParentItem(editorPage);
    page->setSize(editorPage->size());
    page->setZ(1);

    cEastSoftRotaryControlNetObject* const east = cUIManagerHolder::Instance()->GetEastSoftControlNetObject();
    ASSERT_NE(east, nullptr);
    cEngineWatcher timeOut(nDiscoveryPrefixes::Surface() + cEastSoftRotaryControlNetObject::kManagerName,
                           cEastSoftRotaryControlNetObject::kTimerMethod);
    ASSERT_TRUE(BuilderSettled());
    // A peer's five seconds, then a step up and one down by real clicks: a tenth each, on the surface.
    timeOut.Set(5 * 256);
    ASSERT_TRUE(WaitUntil([&] { return east->GetTimerSelectionDriver()->GetNetworkValue() == 5 * 256; }));
    QQuickItem* const text = Named(page.get(), QStringLiteral("Popout Timeout Value"));
    QQuickItem* const up = Named(page.get(), QStringLiteral("Popout Timeout Up"));
    QQuickItem* const down = Named(page.get(), QStringLiteral("Popout Timeout Down"));
    ASSERT_TRUE(text != nullptr && up != nullptr && down != nullptr);
    EXPECT_TRUE(WaitUntil([&] { return text->property("text").toString() == QLatin1String("5.0 s"); }))
        << text->property("text").toString().toStdString();
    auto click = [&](QQuickItem* item) {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
    };
    click(up);
    EXPECT_TRUE(WaitUntil([&] { return timeOut.Word() == 5 * 256 + 26; })) << timeOut.Word();
    EXPECT_TRUE(WaitUntil([&] { return text->property("text").toString() == QLatin1String("5.1 s"); }))
        << text->property("text").toString().toStdString();
    click(down);
    click(down);
    EXPECT_TRUE(WaitUntil([&] { return timeOut.Word() == 5 * 256 - 26; })) << timeOut.Word();
    EXPECT_TRUE(WaitUntil([&] { return text->property("text").toString() == QLatin1String("4.8 s"); }))
        << text->property("text").toString().toStdString();
    // The top holds: no step past twenty seconds.
    timeOut.Set(cEastSoftRotaryControlNetObject::kTimerMaximum);
    EXPECT_TRUE(WaitUntil([&] { return text->property("text").toString() == QLatin1String("20.0 s"); }));
    click(up);
    QTest::qWait(200);
    EXPECT_EQ(east->GetTimerSelectionDriver()->GetNetworkValue(), cEastSoftRotaryControlNetObject::kTimerMaximum);
    Shot("values-popout-time-out.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
