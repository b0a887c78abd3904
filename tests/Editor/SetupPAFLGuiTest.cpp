// The Audio tab's "PAFL" page in the editor's window in a real X server, reached as a user reaches
// it: an offline run, then Setup, Audio and "PAFL" by real mouse clicks. Its switches reach the
// in-process surface's bank switcher manager and the engine's "DCA Levels and Mutes" for the bus
// being edited; the mains as target show the columns of the main mix mode under "Mains To PAFL". A
// PAFL number dialled and dialled back within 2 s applies nothing; one left for 2 s reaches the
// surface, and as the offline engine runs one PAFL bus, the second bus shows the red cross, hides
// the bus's controls and links nothing. Checked on screenshots.
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Audio/AudioFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/PAFL/PAFLForm.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SendAsItsLink.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <thread>

namespace
{
using nEditorWindowItems::Named;

int SurfacePAFLNumber()
{
    cSyscallMessagesPollLocker pollLock;
    cSurface* const surface = cApplication::Instance()->GetSurface();
    cBankSwitcherManager* const manager = surface != nullptr ? surface->GetBankSwitcherManager() : nullptr;
    return manager != nullptr ? manager->GetPAFLNumber() : -1;
}

int EngineAdditive(UBYTE bus)
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(cDCALevelsAndMutes::kName);
    const auto* const dca =
        dynamic_cast<const cDCALevelsAndMutes*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    return dca != nullptr ? int(dca->GetPAFLAddMode(bus)) : -1;
}

// The bus's additive mode set in the engine as a peer's link would set it.
bool SetEngineAdditive(UBYTE bus, bool on)
{
    return SendAsItsLink(cDCALevelsAndMutes::kName, UWORD(cDCALevelsAndMutes::PAFL_ADD_MODE + bus),
                         QByteArray(1, char(BoolToUBYTE(on))));
}

sMixerConfigurationSettings Configuration()
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const stageBox =
        dynamic_cast<const cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    return stageBox != nullptr ? stageBox->GetMixerConfiguration() : sMixerConfigurationSettings();
}

class cSetupPAFLTest : public cSetupPagesTest
{
protected:
    // Before the page links the bus's switches: the engine's additive mode of the bus set to the
    // opposite of what the page's switch shows, so that the switch comes to show the engine's only
    // once its link has answered. (A press before that would go nowhere, and the link's answer
    // would then set the switch back.)
    void FlipEngineAdditiveBeforeTheLink(UBYTE bus, bool shown)
    {
        const int before = EngineAdditive(bus);
        ASSERT_EQ(before, int(shown));
        ASSERT_TRUE(SetEngineAdditive(bus, !shown));
        ASSERT_TRUE(WaitUntil([&] { return EngineAdditive(bus) == 1 - before; }));
    }
    // The additive switch of the bus being edited, once linked, flips on the engine's bus and
    // comes back.
    void ExpectAdditiveReaches(UBYTE bus)
    {
        SCOPED_TRACE(int(bus));
        const int before = EngineAdditive(bus);
        ASSERT_GE(before, 0);
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetAdditiveModeDriver()->GetValue() == (before != 0); }))
            << "the link's answer did not come";
        ASSERT_TRUE(Press("PAFL Additive Mode Button"));
        EXPECT_TRUE(WaitUntil([&] { return EngineAdditive(bus) == 1 - before; })) << EngineAdditive(bus);
        EXPECT_EQ(EngineAdditive(UBYTE(1 - bus)), mOtherBusAdditive);
    }

    cPAFLForm* mBackend = nullptr;
    int mOtherBusAdditive = -1;
};

TEST_F(cSetupPAFLTest, TheBusDialledReachesTheSurfaceAfterTwoSecondsAndTheSwitchesFollowIt)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    cAudioFormBackend* const audio = mLeft->GetSetupFormBackend()->GetAudioFormBackend();
    ASSERT_NE(audio, nullptr);
    // The page's switches start off.
    FlipEngineAdditiveBeforeTheLink(0, false);
    ASSERT_TRUE(Press("audioTab0"));
    QQuickItem* const page = Shown("paflScreen");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(audio->IsPAFLBuilt());
    mBackend = audio->GetPAFLFormBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(mBackend));
    EXPECT_EQ(mBackend->objectName(), QStringLiteral("PAFLForm"));
    const sMixerConfigurationSettings configuration = Configuration();
    ASSERT_EQ(configuration.mNumberOfPAFLs, 1) << "the offline engine runs one PAFL bus";
    ASSERT_EQ(SurfacePAFLNumber(), 0);
    EXPECT_TRUE(mBackend->GetPAFLNumberInRange());
    EXPECT_TRUE(mBackend->ArePAFLNumberLinksMade());
    EXPECT_EQ(mBackend->GetDelayMixChannelIndex(), cPAFLForm::DelayMixChannelIndex(configuration, 0));
    EXPECT_FALSE(Named(mScreen, "PAFL Number Out Of Range")->isVisible());

    // The switch reaches its own bus only.
    mOtherBusAdditive = EngineAdditive(1);
    ExpectAdditiveReaches(0);

    // The mains as the target: the main mix mode's columns under "Mains To PAFL".
    ASSERT_EQ(mBackend->GetTargetMix().mChannelStripType, MAIN_CHANNEL);
    const int mains = cPAFLForm::MainsCountForMode(configuration.mMainMixMode);
    EXPECT_EQ(mBackend->GetMainsCount(), mains);
    EXPECT_EQ(mBackend->GetMixToPAFLPanelTitle(), QStringLiteral("Mains To PAFL"));
    EXPECT_FALSE(mBackend->GetShowErrorImage());
    EXPECT_EQ(Shown("Mix To PAFL Left Column") != nullptr, mains > 1);
    EXPECT_EQ(Named(mScreen, "Mix To PAFL Centre Column")->isVisible(), mains > 2);
    EXPECT_EQ(Named(mScreen, "Mix To PAFL LFE Column")->isVisible(), mains > 4);
    // The delay in the mix delay units (milliseconds at first) and the PFL trim in dB, each a step
    // further at a press, never the bare words.
    mBackend->GetDelayDriver()->setNetworkValue(0);
    mBackend->GetPFLTrimDriver()->setNetworkValue(0x8000 - 1280);
    const auto shown = [&](const char* name) { return Named(mScreen, name)->property("text").toString(); };
    EXPECT_TRUE(WaitUntil([&] { return shown("PAFL Delay Value") == QLatin1String("0.00 ms"); }))
        << shown("PAFL Delay Value").toStdString();
    EXPECT_TRUE(WaitUntil([&] { return shown("PFL Trim Value") == QLatin1String("-5.0 dB"); }))
        << shown("PFL Trim Value").toStdString();
    ASSERT_TRUE(Press("PAFL Delay Up"));
    ASSERT_TRUE(Press("PFL Trim Up"));
    EXPECT_TRUE(WaitUntil([&] { return shown("PAFL Delay Value") == QLatin1String("0.50 ms"); }))
        << shown("PAFL Delay Value").toStdString();
    EXPECT_TRUE(WaitUntil([&] { return shown("PFL Trim Value") == QLatin1String("-4.5 dB"); }))
        << shown("PFL Trim Value").toStdString();
    Shot("setup-audio-pafl.png");

    // Up and down again within the 2 s: nothing applied once the time has passed.
    ASSERT_TRUE(Press("PAFL Number Up"));
    ASSERT_TRUE(Press("PAFL Number Down"));
    EXPECT_TRUE(mBackend->IsPAFLNumberApplyPending());
    ASSERT_TRUE(WaitUntil([&] { return !mBackend->IsPAFLNumberApplyPending(); }));
    EXPECT_EQ(SurfacePAFLNumber(), 0);
    EXPECT_EQ(mBackend->GetCurrentPAFLNumber(), 0);

    // Up and left: the surface takes bus 2 (number 1) after the 2 s, and the page edits it; the
    // engine has no second bus, so the bus's controls hide behind the red cross, unlinked.
    ASSERT_TRUE(Press("PAFL Number Up"));
    EXPECT_EQ(Named(mScreen, "PAFL Number Value")->property("text").toString(), QStringLiteral("2"));
    EXPECT_EQ(SurfacePAFLNumber(), 0);
    ASSERT_TRUE(WaitUntil([] { return SurfacePAFLNumber() == 1; })) << SurfacePAFLNumber();
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetCurrentPAFLNumber() == 1; }));
    EXPECT_FALSE(mBackend->GetPAFLNumberInRange());
    EXPECT_FALSE(mBackend->ArePAFLNumberLinksMade());
    EXPECT_TRUE(mBackend->GetLinkedDelayName().empty());
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "PAFL Number Out Of Range")->isVisible(); }));
    for (const char* hidden : {"PAFL Additive Mode Button", "PAFL Output AFL Button", "PAFL Input AFL Button",
                               "PAFL Delay", "PFL Trim", "Mix to PAFL Set Mix Button"})
    {
        EXPECT_FALSE(Named(mScreen, hidden)->isVisible()) << hidden;
    }
    Shot("setup-audio-pafl-out-of-range.png");
    // Bus 1's links undone, its mode changes in the engine meanwhile.
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->HasLinksUnderWay(); }));
    FlipEngineAdditiveBeforeTheLink(0, mBackend->GetAdditiveModeDriver()->GetValue());

    // And back to bus 1: everything again, linked to bus 0, showing the engine's mode.
    ASSERT_TRUE(Press("PAFL Number Down"));
    EXPECT_TRUE(WaitUntil([] { return SurfacePAFLNumber() == 0; }));
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetPAFLNumberInRange(); }));
    EXPECT_TRUE(Shown("PAFL Additive Mode Button") != nullptr);
    mOtherBusAdditive = EngineAdditive(1);
    ExpectAdditiveReaches(0);
}

// A reading as the meter's net object hands it on: on another thread, under the message-poll lock.
void Feed(cQtSignalSlotMeterDriver* driver, GAIN level)
{
    std::thread message([&] {
        cSyscallMessagesPollLocker pollLock;
        driver->NewMeterValueLog(level, level);
    });
    message.join();
}

// The pips a pip meter of the page lights now; -1 without its adaptor.
int LitPips(QQuickItem* meter)
{
    auto* const adaptor =
        meter != nullptr ? qobject_cast<cSteppedMeterAdaptor*>(meter->property("adaptor").value<QObject*>()) : nullptr;
    return adaptor != nullptr ? adaptor->meterState().litPips : -1;
}

// The external input fed from the main mix, a stereo source, by the source list and "Apply": its
// meter is a pip meter on each of the input's two drivers, each lit by its own leg's readings.
TEST_F(cSetupPAFLTest, TheExternalInputsMeterLightsEachLegFromItsOwnDriver)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    ASSERT_TRUE(Press("audioTab0"));
    ASSERT_NE(Shown("paflScreen"), nullptr);
    mBackend = mLeft->GetSetupFormBackend()->GetAudioFormBackend()->GetPAFLFormBackend();
    ASSERT_NE(mBackend, nullptr);
    // A fresh engine feeds the input from nothing: no trim or meter, and no empty panel for them.
    QQuickItem* const panel = Named(mScreen, "Ext Ip Preamp Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(mBackend->GetExtIpMeterVisible());
    EXPECT_FALSE(panel->isVisible());
    QQuickItem* const list = Shown("Ext Ip Source List");
    ASSERT_NE(list, nullptr);
    int main = -1;
    ASSERT_TRUE(QMetaObject::invokeMethod(list, "find", Q_RETURN_ARG(int, main), Q_ARG(QString, QStringLiteral("Main"))));
    ASSERT_GE(main, 0);
    QObject* const source = mBackend->property("socketSourceListDriver").value<QObject*>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->setProperty("currentIndex", main));
    ASSERT_TRUE(Press("Ext Ip to PAFL Apply Button"));
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetExtIpMeterVisible() && mBackend->GetExtIpRightMeterVisible(); }));
    QQuickItem* const left = Shown("Ext Ip Meter Left");
    QQuickItem* const right = Shown("Ext Ip Meter Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return panel->isVisible() && left->isVisible() && right->isVisible(); }));
    EXPECT_NE(Shown("Ext Ip Meter Scale"), nullptr);
    EXPECT_EQ(left->property("meterDriver").value<QObject*>(), mBackend->GetExtIpMeterDriverLeft());
    EXPECT_EQ(right->property("meterDriver").value<QObject*>(), mBackend->GetExtIpMeterDriverRight());

    // Loud on the left, quiet on the right: the left lights more pips; then the other way round.
    for (const bool louderLeft : {true, false})
    {
        Feed(mBackend->GetExtIpMeterDriverLeft(), GAIN(louderLeft ? 0 : -30 * 256));
        Feed(mBackend->GetExtIpMeterDriverRight(), GAIN(louderLeft ? -30 * 256 : 0));
        EXPECT_TRUE(WaitUntil([&] {
            const int l = LitPips(left);
            const int r = LitPips(right);
            return l > 0 && r > 0 && (louderLeft ? l > r : r > l);
        })) << louderLeft << ": " << LitPips(left) << " left, " << LitPips(right) << " right";
    }
    Shot("setup-audio-pafl-external-input.png");
}

// A source of the external input chosen on the list and its number stepped up by touch: the number
// as the main mix mode names the main's buses, and under it the name of the mix output it picks (a
// red cross for one the mixer configuration lacks); the rack's FX units as "FX Unit n OP 1/2".
struct sSourceCase
{
    const char* mSource;
    int mNumber;
    eChannelStripType mType;
    // The channel's number as the configuration counts mixes of its kind; -1 for an FX unit.
    int mMix;
};

TEST_F(cSetupPAFLTest, TheExternalInputsNumberNamesTheMixOutputItPicks)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    ASSERT_TRUE(Press("audioTab0"));
    ASSERT_NE(Shown("paflScreen"), nullptr);
    mBackend = mLeft->GetSetupFormBackend()->GetAudioFormBackend()->GetPAFLFormBackend();
    ASSERT_NE(mBackend, nullptr);
    QQuickItem* const list = Shown("Ext Ip Source List");
    ASSERT_NE(list, nullptr);
    QObject* const source = mBackend->property("socketSourceListDriver").value<QObject*>();
    ASSERT_NE(source, nullptr);
    const sMixerConfigurationSettings configuration = Configuration();
    const int mode = mBackend->GetMainMixModeInt();
    // The main's buses by mode: LR, its mono sum and LRM, LCR and LCR+.
    const auto mainText = [&](int number) {
        const char* const suffix = (mode == 4 || mode == 6) ? (number == 1 ? " (LR)" : " (C)")
                                   : (mode == 2 || mode == 3) ? (number == 1 ? " (LR)" : " (M)")
                                   : (mode == 1 && number == 1) ? " (LR) "
                                                                : "";
        return QString::number(number) + QString::fromLatin1(suffix);
    };
    const auto text = [&](const char* name) { return Named(mScreen, name)->property("text").toString(); };
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    ASSERT_NE(channels, nullptr);
    const std::vector<sSourceCase> cases = {
        {"Mono Aux", 3, MONO_AUX_CHANNEL, 2},
        {"Stereo Group", 2, STEREO_GROUP_CHANNEL, 1},
        {"Mono Group", 1, MONO_GROUP_CHANNEL, 0},
        {"Main", 1, MAIN_CHANNEL, 0},
        {"Main", 2, MAIN_CHANNEL, 1},
        {"Stereo Matrix", 3, STEREO_MATRIX_CHANNEL, 2},
        {"Rack FX", 4, NO_CHANNEL, -1},
    };
    for (const sSourceCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.mSource) + " " + std::to_string(c.mNumber));
        int row = -1;
        ASSERT_TRUE(QMetaObject::invokeMethod(list, "find", Q_RETURN_ARG(int, row), Q_ARG(QString, c.mSource)));
        ASSERT_GE(row, 0);
        ASSERT_TRUE(source->setProperty("currentIndex", row));
        const bool fx = c.mMix < 0;
        const char* const up = fx ? "Ext Ip Source FX Unit Up" : "Ext Ip Source Number Up";
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetSourceNumberDriver()->GetNetworkValue() == 1; }));
        for (int number = 1; number < c.mNumber; ++number)
        {
            ASSERT_TRUE(Press(up));
            ASSERT_TRUE(WaitUntil([&] { return mBackend->GetSourceNumberDriver()->GetNetworkValue() == number + 1; }));
        }
        if (fx)
        {
            EXPECT_TRUE(WaitUntil([&] { return text("Ext Ip Source FX Unit Value") == QStringLiteral("FX Unit 4 OP 1/2"); }))
                << text("Ext Ip Source FX Unit Value").toStdString();
            EXPECT_FALSE(Named(mScreen, "Ext Ip Source Name")->isVisible());
            continue;
        }
        const QString number = c.mType == MAIN_CHANNEL ? mainText(c.mNumber) : QString::number(c.mNumber);
        EXPECT_TRUE(WaitUntil([&] { return text("Ext Ip Source Number Value") == number; }))
            << text("Ext Ip Source Number Value").toStdString() << ", not " << number.toStdString();
        // The main's LR pair where the mode has one, its third bus (the second strip) where it has
        // three; any other mix as the configuration has it.
        const int mains = cPAFLForm::MainsCountForMode(configuration.mMainMixMode);
        cChannel* const mix =
            c.mType == MAIN_CHANNEL
                ? (mains >= c.mNumber + 1 ? channels->GetChannel(MAIN_CHANNEL, UBYTE(c.mMix)) : nullptr)
                : channels->GetChannel(sChannelStripKey{c.mType, UBYTE(c.mMix)}, configuration);
        const QString name = mix != nullptr ? mix->GetName() : QString();
        EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "Ext Ip Source Name")->isVisible(); }));
        EXPECT_EQ(text("Ext Ip Source Name"), name);
        EXPECT_EQ(Named(mScreen, "Ext Ip Source Missing")->isVisible(), mix == nullptr);
        if (c.mNumber == 3 && c.mType == MONO_AUX_CHANNEL)
        {
            Shot("setup-audio-pafl-source-name.png");
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
