// The Setup screen's Talkback and SigGen tabs beside the in-process engine, made as the page reads
// them (through the setup back end) and the signal generator's settings made by the UI manager
// holder: every control moves its engine parameter and follows a change made elsewhere, the
// talkback source follows the patch with its preamp and scene-safe links moving from socket to
// socket, the audio permission refuses changes from the pages, and teardown leaves none of their
// net objects registered.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "QtGUIComponents/ChannelStripAssignWidget.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/MonitorMixer.h"
#include "StageBox/Core/SignalGeneratorManager.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "TouchScreen/Forms/Setup/SigGenFormBackend.h"
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"
#include "TouchScreen/Forms/Setup/Talkback/TalkbackSettingsBackend.h"
#include "TouchScreen/Forms/Setup/TalkbackFormBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Moves every tested control from two sides: the page's driver, and a probe linked to the same
// engine parameter that stands for another party. Changes travel between threads, so a result is
// waited for with WaitUntil, and a change that must not happen is checked after the fixture has
// settled. The setup back end is made on first use and owns the Talkback and SigGen tabs, while
// the generator's settings belong to the holder. Probes, back end and holder are taken down in
// that order.
typedef cTalkbackSettingsBackend S;

// A second party's driver counts the values it hears: its link's first answer, the engine's value, is
// in once it has heard one, whatever that value is. Syscall thread.
class cHeard
{
public:
    // Read from the test's thread while the count is raised on the syscall thread, hence the
    // atomic.
    int Heard() const { return mHeard.load(); }

protected:
    std::atomic<int> mHeard{0};
};

// A switch driver that counts what it is told. SwitchProbe waits for the first count before
// handing the probe to a test.
class cSwitchProbe : public cQtBooleanSwitchDriver, public cHeard
{
public:
    using cQtBooleanSwitchDriver::cQtBooleanSwitchDriver;
    // Also reached after TearDown has called DestroyDriver on the probe, so a second call must do
    // nothing more.
    ~cSwitchProbe() override { DestroyDriver(); }
    void WriteSwitch(UBYTE value) override
    {
        cQtBooleanSwitchDriver::WriteSwitch(value);
        // Raised after the base class has taken the value in, so whoever sees the count above zero
        // can already read that value from the probe.
        mHeard.fetch_add(1);
    }
};

// The counterpart of the switch probe for continuous parameters.
class cLevelProbe : public cQtSignalSlotContinuousControllerDriver, public cHeard
{
public:
    using cQtSignalSlotContinuousControllerDriver::cQtSignalSlotContinuousControllerDriver;
    ~cLevelProbe() override { DestroyDriver(); }
    UWORD WriteAndReadBackControllerValue(UWORD value) override
    {
        const UWORD read = cQtSignalSlotContinuousControllerDriver::WriteAndReadBackControllerValue(value);
        mHeard.fetch_add(1);
        // Passes on what the base class read back, so counting does not change the value the
        // driver reports.
        return read;
    }
};

// Keeps the probes as raw pointers and deletes them itself in TearDown, because their drivers have
// to leave before the back end and the holder do. The setup back end appears with the first call
// to Tabs, so a test that uses only the holder's generator settings runs without the tabs.
class cTalkbackSigGenBackendsTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // An ASSERT that fails in the base class's SetUp returns from that function alone. This
        // check stops here as well, before anything relies on the holder.
        ASSERT_FALSE(HasFatalFailure());
        // Gives the mixes that the assign grid test lists: two auxes, one matrix, two groups and
        // the two mains.
        ChannelsFollow(Configuration(2, 0, 2, 0, 0, 0, 1, 0, nMixerConfig::LR));
        Settle();
        // The permission is given by default; the refusal test withdraws it for itself.
        Permit(true);
    }
    void TearDown() override
    {
        for (cQtBooleanSwitchDriver* probe : mSwitchProbes)
        {
            // Unlinks and unregisters the probe while the engine is still there, then frees it.
            probe->DestroyDriver();
            delete probe;
        }
        for (cQtSignalSlotContinuousControllerDriver* probe : mProbes)
        {
            probe->DestroyDriver();
            delete probe;
        }
        // Null when the test did not call Tabs, or when it has already released the back end
        // itself.
        if (mSetup != nullptr)
        {
            mSetup->DestroyDrivers();
            mSetup.reset();
        }
        Settle();
        // The back end was built with this control data, so it is destroyed after the back end has
        // gone and its last messages have been handled.
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }

    void Permit(bool allowed)
    {
        mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::AUDIO, allowed);
        // Waits for the change to be handled, so the next line of a test already runs under the
        // new permission.
        Settle();
    }
    cSetupFormBackend& Tabs()
    {
        // Built once and reused, so the pointers to tabs and drivers that a test has taken stay
        // valid over further calls.
        if (mSetup == nullptr)
        {
            mSetup = std::make_unique<cSetupFormBackend>(mScreen, nullptr);
        }
        return *mSetup;
    }
    // Comes from the holder and not from Tabs, which is why the generator's controls are
    // registered even when no tab was made.
    cSigGenSettingsBackend* SigGen() { return qobject_cast<cSigGenSettingsBackend*>(mHolder->sigGenSettingsBackend()); }

    // A second party on an engine parameter: what it sets, the engine tells the page's driver. It is
    // handed over once it holds the engine's value: the link's answer overwrites what the probe holds,
    // so a set made before the answer came could be undone before a tick sent it, and a probe still
    // at its own start value would take a set to that value as no change.
    cQtBooleanSwitchDriver* SwitchProbe(const std::string& object, UWORD parameter)
    {
        // Numbered by the count of earlier probes, as in "Probe 0" and "Probe 1", so that no two
        // net objects of a test share a name.
        auto* const probe =
            new cSwitchProbe(("Probe " + std::to_string(mSwitchProbes.size())).c_str(), 50, true, nullptr);
        probe->Link(object.c_str(), parameter, 0, 1, true);
        // Listed before the waits: the EXPECTs do not return, and TearDown frees the probe even
        // when its link does not come up.
        mSwitchProbes.push_back(probe);
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        EXPECT_TRUE(WaitUntil([&] { return probe->Heard() > 0; })) << object << " " << parameter;
        return probe;
    }
    // The same on a continuous parameter.
    cQtSignalSlotContinuousControllerDriver* Probe(const std::string& object, UWORD parameter, UWORD minimum,
                                                   UWORD maximum, bool levelType = false)
    {
        // Has a prefix of its own because the two lists count separately; with a shared prefix the
        // first switch and the first level probe would have the same name.
        auto* const probe = new cLevelProbe(("Level Probe " + std::to_string(mProbes.size())).c_str(), minimum,
                                            maximum, levelType, 50, nullptr);
        probe->Link(object.c_str(), parameter, 0, true);
        mProbes.push_back(probe);
        EXPECT_TRUE(nVXBoxTest::WaitForLinks());
        EXPECT_TRUE(WaitUntil([&] { return probe->Heard() > 0; })) << object << " " << parameter;
        return probe;
    }

    template <class T>
    static T* Engine(const char* name)
    {
        // Gives null when the object is of another type. The callers hold
        // cSyscallMessagesPollLocker around the lookup and the read, which keeps the syscall
        // thread from changing the object meanwhile.
        return dynamic_cast<T*>(nVXBoxTest::FindLocal(name));
    }

    // The row counts from zero and is the number the settings report as the current source index:
    // row 2 reads back as 2.
    cSocket* InputSocket(cSocket::eSocketLocation location, int row) const
    {
        return mHolder->GetSocketManager()->GetSocket(location, cSocket::Input, row);
    }
    // As the page's Apply does, and the patch comes back from the engine.
    void Patch(S& settings, cAudioSendPoint* point)
    {
        settings.apply(point);
        cAudioReceivePoint* const talkback = settings.GetTalkbackReceivePoint();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(talkback, nullptr);
        // Patching null does not leave the receive point empty. It ends on the manager's send
        // point of type kNoSourceType, and that is what has to be waited for.
        const cAudioSendPoint* const wanted =
            point != nullptr ? point : mHolder->GetAudioSendReceivePointManager()->GetSendPoint(S::kNoSourceType, 0);
        ASSERT_TRUE(WaitUntil([&] {
            // Settling inside the condition lets the engine's answer be handled between two looks
            // at the receive point.
            Settle();
            return talkback->GetSendPoint() == wanted;
        }));
        Settle();
        // The new source brings new preamp and scene-safe links, and a caller may compare values
        // over them straight away.
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cSetupFormBackend> mSetup;
    std::vector<cQtBooleanSwitchDriver*> mSwitchProbes;
    std::vector<cQtSignalSlotContinuousControllerDriver*> mProbes;
};

TEST_F(cTalkbackSigGenBackendsTest, TheGeneratorsControlsAreTheHoldersOneSetMovingTheEngineAndFollowingIt)
{
    cSigGenSettingsBackend* const settings = SigGen();
    ASSERT_NE(settings, nullptr);
    // Asked twice, the holder gives the same object: there is one set of generator controls and
    // not one per page.
    EXPECT_EQ(SigGen(), settings);
    for (const char* name : {"SigGen Signal Type ListBox", "SigGen Level TextField", "SigGen Frequency TextField",
                             "SigGen Mute Button", "SigGen Meter"})
    {
        // Tabs has not been called in this test, so these objects were registered by the holder.
        EXPECT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    }
    ASSERT_TRUE(BuilderSettled());
    auto* const manager = [&] {
        cSyscallMessagesPollLocker lock;
        return Engine<cSignalGeneratorManager>(cSignalGeneratorManager::kName);
    }();
    ASSERT_NE(manager, nullptr);
    // Takes the lock for one read and lets it go again. Held over a whole WaitUntil, it would
    // block the syscall thread that has to deliver the awaited change.
    auto engine = [&](auto read) {
        cSyscallMessagesPollLocker lock;
        return read();
    };

    // Each way for each control: the page's change reaches the engine, another party's reaches the page.
    settings->GetSignalTypeDriver()->setCurrentIndex(nSigGen::PINK_NOISE);
    EXPECT_TRUE(WaitUntil([&] { return engine([&] { return manager->GetSignalType(); }) == nSigGen::PINK_NOISE; }));
    settings->GetFreqDriver()->setNetworkValue(41314);
    EXPECT_TRUE(WaitUntil([&] { return engine([&] { return manager->GetFrequency(); }) == 41314; }));
    // Set to the opposite of the engine's state, so that the wait below cannot be met by the value
    // that was there before.
    settings->GetMuteSwitchDriver()->setValue(!engine([&] { return manager->GetMute(); }));
    const bool muted = settings->GetMuteSwitchDriver()->GetValue();
    EXPECT_TRUE(WaitUntil([&] { return engine([&] { return manager->GetMute(); }) == muted; }));

    cQtSignalSlotContinuousControllerDriver* const frequency =
        Probe(cSignalGeneratorManager::kName, cSigGenSettingsBackend::kFrequencyParameter, 10699, 56622);
    // Differs from the 41314 that the page set above and lies in the probe's range of 10699 to
    // 56622, so the page's driver has to move to match it.
    frequency->setNetworkValue(26007);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetFreqDriver()->GetNetworkValue() == 26007; }));
    cQtBooleanSwitchDriver* const mute = SwitchProbe(cSignalGeneratorManager::kName, cSigGenSettingsBackend::kMuteParameter);
    // The probe holds the engine's state.
    EXPECT_TRUE(WaitUntil([&] { return mute->GetValue() == muted; }));
    mute->setValue(!muted);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetMuteSwitchDriver()->GetValue() == !muted; }));

    // The level's minimum is "off": 0 on the wire, and 0 from elsewhere puts it at the minimum.
    cQtSignalSlotContinuousControllerDriver* const level =
        Probe(cSignalGeneratorManager::kName, cSigGenSettingsBackend::kLevelParameter, 0, 0xFFFF);
    // Puts the probe at 0x8000 first, so the 0 awaited after it is a real change. The 0x9000 below
    // does the same for the way back.
    settings->GetLevelDriver()->setNetworkValue(0x8000);
    EXPECT_TRUE(WaitUntil([&] { return level->GetNetworkValue() == 0x8000; }));
    settings->GetLevelDriver()->setNetworkValue(cSigGenSettingsBackend::kLevelMinimum);
    EXPECT_TRUE(WaitUntil([&] { return level->GetNetworkValue() == 0; }));
    level->setNetworkValue(0x9000);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetLevelDriver()->GetNetworkValue() == 0x9000; }));
    level->setNetworkValue(0);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetLevelDriver()->GetNetworkValue() == 0; }));
}

TEST_F(cTalkbackSigGenBackendsTest, WithoutTheAudioPermissionThePagesChangesAreRefusedAndTheEnginesStillShow)
{
    cSigGenSettingsBackend* const settings = SigGen();
    cSigGenFormBackend* const form = Tabs().GetSigGenFormBackend();
    cTalkbackSettingsBackend* const talkback = Tabs().GetTalkbackFormBackend()->GetSettingsBackend();
    ASSERT_TRUE(BuilderSettled());
    // The values before the refusal, kept to show that the page's attempts leave the controls
    // where they were.
    const bool muted = settings->GetMuteSwitchDriver()->GetValue();
    const int frequency = settings->GetFreqDriver()->GetNetworkValue();
    const bool dim = talkback->GetDimPAFLDriver()->GetValue();
    const QList<cChannelStripAssignWidget*> switches = form->GetAssignBackend()->assignObjects()->toList();
    ASSERT_FALSE(switches.isEmpty());
    cQtBooleanSwitchDriver* const assign = switches.front()->switchDriver();

    Permit(false);
    EXPECT_FALSE(settings->HavePermission());
    QSignalSpy springBack(settings->GetMuteSwitchDriver(), &cQtBooleanSwitchDriver::valueChanged);
    settings->GetMuteSwitchDriver()->setValue(!muted);
    // Chooses a target that differs from the present frequency: 30000 if it is 20000, otherwise
    // 20000. Setting the same value would show nothing about the refusal.
    settings->GetFreqDriver()->setNetworkValue(frequency == 20000 ? 30000 : 20000);
    talkback->GetDimPAFLDriver()->setValue(!dim);
    assign->setValue(!assign->GetValue());
    const bool assigned = assign->GetValue();
    const int patchedBefore = talkback->GetCurrentSourceType();
    const cAudioSendPoint* const sourceBefore = talkback->GetTalkbackReceivePoint()->GetSendPoint();
    talkback->apply(InputSocket(cSocket::LOC_LOCAL, 0)->GetSendPoint());
    // Gives a change that slipped through the time to arrive before the controls are compared.
    Settle();
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(settings->GetMuteSwitchDriver()->GetValue(), muted);
    // The refused change still sends valueChanged once, although the value is the old one, so that
    // a button which has already flipped reads its state again and springs back.
    EXPECT_EQ(springBack.count(), 1);
    EXPECT_EQ(settings->GetFreqDriver()->GetNetworkValue(), frequency);
    EXPECT_EQ(talkback->GetDimPAFLDriver()->GetValue(), dim);
    EXPECT_EQ(assign->GetValue(), assigned);
    EXPECT_EQ(talkback->GetCurrentSourceType(), patchedBefore);
    EXPECT_EQ(talkback->GetTalkbackReceivePoint()->GetSendPoint(), sourceBefore);

    // Another party still moves them.
    cQtBooleanSwitchDriver* const mute = SwitchProbe(cSignalGeneratorManager::kName, cSigGenSettingsBackend::kMuteParameter);
    // The probe holds the engine's state.
    EXPECT_TRUE(WaitUntil([&] { return mute->GetValue() == muted; }));
    mute->setValue(!muted);
    // The permission limits what the pages send, not what they show: a change from the engine's
    // side is still followed.
    EXPECT_TRUE(WaitUntil([&] { return settings->GetMuteSwitchDriver()->GetValue() == !muted; }));

    Permit(true);
    settings->GetMuteSwitchDriver()->setValue(muted);
    // The probe sees the page's change again, so the refusal ended with the permission and left no
    // control stuck.
    EXPECT_TRUE(WaitUntil([&] { return mute->GetValue() == muted; }));
}

// Runs the same checks on both grids. For each visible mix the page's switch must set the channel
// mapper's state for that mix, and a change by another party must clear the switch again.
TEST_F(cTalkbackSigGenBackendsTest, AssignGridsHaveASwitchPerVisibleMixDrivingTheChannelMappersTalkbackAndGenerator)
{
    cTalkbackFormBackend* const talkback = Tabs().GetTalkbackFormBackend();
    cSigGenFormBackend* const sigGen = Tabs().GetSigGenFormBackend();
    EXPECT_EQ(Tabs().GetTalkbackFormBackend(), talkback);
    EXPECT_EQ(Tabs().GetSigGenFormBackend(), sigGen);
    ASSERT_TRUE(BuilderSettled());

    struct sGrid
    {
        cChannelStripAssignContainerWidget* mContainer;
        const char* mPrefix;
        // Points to the mapper's getter that belongs to the grid, so one loop can read the
        // talkback and the generator states.
        bool (cChannelMapper::*mState)(UBYTE) const;
    };
    const sGrid grids[] = {{talkback->GetAssignBackend(), "Le Talkback Assign Switch ",
                            &cChannelMapper::GetTalkbackAssignState},
                           {sigGen->GetAssignBackend(), "Le SigGen Assign Switch ",
                            &cChannelMapper::GetSignalGeneratorAssignState}};
    const sMixerConfigurationSettings mixes = mChannels->GetMixerConfiguration();
    for (const sGrid& grid : grids)
    {
        // Two auxes, the matrix, two groups and the two mains, in that order.
        const QList<cChannelStripAssignWidget*> widgets = grid.mContainer->assignObjects()->toList();
        std::vector<eChannelStripType> types;
        for (cChannelStripAssignWidget* const widget : widgets)
        {
            types.push_back(widget->channel()->GetChannelStripType());
            // With a start position of 0, rfind looks at the beginning alone, so the result is 0
            // exactly when the name starts with the prefix.
            EXPECT_EQ(widget->switchDriver()->netObjectName().toStdString().rfind(grid.mPrefix, 0), 0u)
                << widget->switchDriver()->netObjectName().toStdString();
        }
        const std::vector<eChannelStripType> expected = {MONO_AUX_CHANNEL,   MONO_AUX_CHANNEL, MONO_MATRIX_CHANNEL,
                                                         MONO_GROUP_CHANNEL, MONO_GROUP_CHANNEL, MAIN_CHANNEL,
                                                         MAIN_CHANNEL};
        EXPECT_EQ(types, expected) << grid.mPrefix;
        for (cChannelStripAssignWidget* const widget : widgets)
        {
            // The mix's number in the engine. The same number picks the state in the mapper and
            // the parameter to link to: mix 3 is read with the getter at 3 and linked at
            // kAssignParameter plus 3.
            const UBYTE mix = mixes.GetNumberOfMixChannel(widget->channel()->GetKey());
            cQtBooleanSwitchDriver* const driver = widget->switchDriver();
            driver->setValue(true);
            EXPECT_TRUE(WaitUntil([&] {
                cSyscallMessagesPollLocker lock;
                // Looked up again on each try, with the lock held, so no pointer to the mapper is
                // kept while the lock is free.
                cChannelMapper* const mapper = Engine<cChannelMapper>("Channel Mapper");
                return mapper != nullptr && (mapper->*grid.mState)(mix);
            })) << grid.mPrefix << int(mix);
            // The mapper's change from elsewhere comes back.
            cQtBooleanSwitchDriver* const other =
                SwitchProbe("Channel Mapper", UWORD((grid.mContainer == talkback->GetAssignBackend()
                                                         ? cTalkbackFormBackend::kAssignParameter
                                                         : cSigGenFormBackend::kAssignParameter) +
                                                    mix));
            // The probe holds the mapper's state.
            EXPECT_TRUE(WaitUntil([&] { return other->GetValue(); })) << grid.mPrefix << int(mix);
            other->setValue(false);
            EXPECT_TRUE(WaitUntil([&] { return !driver->GetValue(); })) << grid.mPrefix << int(mix);
        }
    }
}

TEST_F(cTalkbackSigGenBackendsTest, TheTalkbackTabHasItsTwoTabsAndItsStaticControlsMoveTheEngine)
{
    cTalkbackFormBackend* const form = Tabs().GetTalkbackFormBackend();
    const cTabModel* const tabs = form->GetTabModel();
    // Asserted before the entries are read by index.
    ASSERT_EQ(tabs->tabs()->count(), 2);
    EXPECT_EQ(tabs->tabs()->at(0)->name().toStdString(), "Assign");
    EXPECT_EQ(tabs->tabs()->at(1)->name().toStdString(), "Settings");
    EXPECT_EQ(tabs->tabs()->at(1)->tabId(), cTalkbackFormBackend::SETTINGS);
    // The talkback form opens on the Assign tab.
    EXPECT_EQ(tabs->currentTab()->tabId(), cTalkbackFormBackend::ASSIGN);
    S* const settings = form->GetSettingsBackend();
    ASSERT_TRUE(BuilderSettled());
    // Names are matched letter for letter with the registered ones, spelling included.
    for (const char* name : {"Le Talkback Source HPF Graph", "Le Dim PAFL on Talkback switch", "Le Trim Texfield Name",
                             "Le Talkback Source Combo", "Le Talkback Source HPF InOut Switch",
                             "Le Talkback Source HPF Freq Textfield", "Le Talkback Source Trim Meter",
                             "Le Talkback Source Phantom Power Switch", "Le Talkback Source Gain Textfield",
                             "Le Talkback Source Pad Switch", "Le Talkback Source Scene Safe Switch"})
    {
        EXPECT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    }

    // Dim PAFL both ways at the monitor mixer.
    const bool dim = settings->GetDimPAFLDriver()->GetValue();
    settings->GetDimPAFLDriver()->setValue(!dim);
    EXPECT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker lock;
        cMonitorMixer* const mixer = Engine<cMonitorMixer>("Monitor Mixer");
        // Both sides are compared with the opposite of the starting value, so a page change that
        // never arrived would fail here.
        return mixer != nullptr && mixer->GetDimPAFLOnTalkback() == !dim;
    }));
    cQtBooleanSwitchDriver* const dimOther = SwitchProbe("Monitor Mixer", S::kDimPAFLParameter);
    EXPECT_TRUE(WaitUntil([&] { return dimOther->GetValue() == !dim; }));
    dimOther->setValue(dim);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetDimPAFLDriver()->GetValue() == dim; }));

    // Trim, HPF in/out and frequency against a second party on the same engine parameters.
    struct sContinuous
    {
        cQtSignalSlotContinuousControllerDriver* mDriver;
        const char* mObject;
        UWORD mParameter;
        // mPage and mOther have to lie between mMinimum and mMaximum and differ from each other.
        // The trim row uses 0x7000 and 0x9000 within 0x6800 to 0x9800; with equal values the
        // second wait would pass without any change.
        UWORD mMinimum, mMaximum, mPage, mOther;
    };
    const sContinuous continuous[] = {
        {settings->GetTrimDriver(), "Talkback Digital Attenuator", S::kTrimParameter, 0x6800, 0x9800, 0x7000, 0x9000},
        {settings->GetHPFFreqDriver(), "Talkback Highpass Filter - Intermediate", S::kHPFFreqParameter, 10699, 41314,
         26007, 20000},
    };
    for (const sContinuous& row : continuous)
    {
        cQtSignalSlotContinuousControllerDriver* const other =
            Probe(row.mObject, row.mParameter, row.mMinimum, row.mMaximum);
        row.mDriver->setNetworkValue(row.mPage);
        EXPECT_TRUE(WaitUntil([&] { return other->GetNetworkValue() == row.mPage; })) << row.mObject;
        other->setNetworkValue(row.mOther);
        EXPECT_TRUE(WaitUntil([&] { return row.mDriver->GetNetworkValue() == row.mOther; })) << row.mObject;
    }
    // The graph's one band is the same filter: the frequency the other party set, in the filter's
    // range, and its bypass (the filter out) with the page's switch.
    cPEQDriver* const graph = settings->GetHPFGraph();
    // 20000 is the mOther value of the frequency row, the last one the loop set. Changing that row
    // means changing this line.
    EXPECT_TRUE(WaitUntil([&] { return graph->ReadBandFreq(0) == 20000; })) << graph->ReadBandFreq(0);
    EXPECT_EQ(graph->ReadBandFreqRangeMin(0), 10699);
    EXPECT_EQ(graph->ReadBandFreqRangeMax(0), 41314);
    cQtBooleanSwitchDriver* const hpfOther = SwitchProbe("Talkback Highpass Filter - Intermediate", S::kHPFBypassParameter);
    // The switch carries the bypass: it reads true when the graph's band is bypassed, that is,
    // when the filter is out.
    const bool out = settings->GetHPFInDriver()->GetValue();
    EXPECT_TRUE(WaitUntil([&] { return graph->ReadBandBypassed(0) == out; }));
    settings->GetHPFInDriver()->setValue(!out);
    EXPECT_TRUE(WaitUntil([&] { return hpfOther->GetValue() == !out; }));
    // With a single band, bypassing that band also makes the whole graph read as bypassed.
    EXPECT_TRUE(WaitUntil([&] { return graph->ReadBandBypassed(0) == !out && graph->ReadFullyBypassed() == !out; }));
    hpfOther->setValue(out);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetHPFInDriver()->GetValue() == out; }));
    EXPECT_TRUE(WaitUntil([&] { return graph->ReadBandBypassed(0) == out; }));
}

// Repatches the talkback in steps: a socket, another socket, a channel's direct output, a USB
// socket, and nothing. After each step it checks the source shown and the preamp linked. Probes
// stay on the preamps of the first two sockets and show whether the page's switch still reaches
// them.
TEST_F(cTalkbackSigGenBackendsTest, TheSourceFollowsThePatchAndThePreampLinksMoveFromSocketToSocket)
{
    S* const settings = Tabs().GetTalkbackFormBackend()->GetSettingsBackend();
    ASSERT_TRUE(BuilderSettled());
    // Unpatched: nothing to show.
    EXPECT_EQ(settings->GetCurrentSourceType(), S::UNASSIGN_SELECTION);
    EXPECT_EQ(settings->GetCurrentSourceIndex(), 0);
    EXPECT_EQ(settings->GetCurrentSocket(), nullptr);
    EXPECT_EQ(settings->GetLinkedPreamp(), "");

    cSocket* const first = InputSocket(cSocket::LOC_LOCAL, 2);
    cSocket* const second = InputSocket(cSocket::LOC_LOCAL, 5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first socket has to be one that can have a preamp, since the link checks below compare
    // with its preamp's name.
    ASSERT_TRUE(first->CouldHavePreamp());
    QSignalSpy types(settings, &S::currentSourceTypeChanged);
    Patch(*settings, first->GetSendPoint());
    EXPECT_EQ(settings->GetCurrentSourceType(), S::LOCAL_INPUT_SOCKET_SELECTION);
    EXPECT_EQ(settings->GetCurrentSourceIndex(), 2);
    EXPECT_EQ(settings->GetCurrentSocket(), first);
    // The source list follows the patch too, although the test did not touch it.
    EXPECT_EQ(settings->GetSourceSelectDriver()->GetValue(), S::LOCAL_INPUT_SOCKET_SELECTION);
    EXPECT_GE(types.count(), 1);
    EXPECT_EQ(settings->GetLinkedPreamp(), first->GetPreampName());
    EXPECT_EQ(settings->GetLinkedSceneSafeParameter(), first->GetSceneSafeParam());

    // The page's 48 V and gain reach the socket's preamp, and the preamp's own change comes back.
    cQtBooleanSwitchDriver* const phantom = SwitchProbe(first->GetPreampName(), S::kPhantomParameter);
    // The probe was handed over with the engine's value in it, so this is the real state and its
    // opposite is a real change.
    const bool on = phantom->GetValue();
    settings->GetPhantomDriver()->setValue(!on);
    EXPECT_TRUE(WaitUntil([&] { return phantom->GetValue() == !on; }));
    phantom->setValue(on);
    EXPECT_TRUE(WaitUntil([&] { return settings->GetPhantomDriver()->GetValue() == on; }));
    cQtBooleanSwitchDriver* const safe = SwitchProbe("Scene safe manager", first->GetSceneSafeParam());
    settings->GetSceneSafeDriver()->setValue(!safe->GetValue());
    const bool safeNow = settings->GetSceneSafeDriver()->GetValue();
    EXPECT_TRUE(WaitUntil([&] { return safe->GetValue() == safeNow; }));

    // Repatched: the first socket's links go before the second's come; the first no longer moves.
    Patch(*settings, second->GetSendPoint());
    EXPECT_EQ(settings->GetCurrentSocket(), second);
    EXPECT_EQ(settings->GetCurrentSourceIndex(), 5);
    EXPECT_EQ(settings->GetLinkedPreamp(), second->GetPreampName());
    // This probe is still linked to the first socket's preamp, while the page's driver should now
    // be on the second.
    const bool before = phantom->GetValue();
    settings->GetPhantomDriver()->setValue(!settings->GetPhantomDriver()->GetValue());
    // Waits before checking that nothing happened. Without it the comparison could run before a
    // stray change had arrived, and pass.
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(phantom->GetValue(), before);
    cQtBooleanSwitchDriver* const secondPhantom = SwitchProbe(second->GetPreampName(), S::kPhantomParameter);
    EXPECT_TRUE(WaitUntil([&] { return secondPhantom->GetValue() == settings->GetPhantomDriver()->GetValue(); }));

    // A source whose parent is not a socket (an input's direct output): no socket kept, the old
    // socket's links gone, so the page's 48 V no longer reaches it.
    cAudioSendPoint* const directOut = mHolder->GetAudioSendReceivePointManager()->GetSendPoint(SOURCE_INPUT_DIRECT_OUT, 0);
    ASSERT_NE(directOut, nullptr);
    ASSERT_EQ(directOut->GetParentType(), AUDIO_POINT_PARENT_CHANNEL);
    Patch(*settings, directOut);
    EXPECT_EQ(settings->GetCurrentSocket(), nullptr);
    // The receive point has a real source here, but the type still reads unassigned, because the
    // page's source types shown here go by the socket.
    EXPECT_EQ(settings->GetCurrentSourceType(), S::UNASSIGN_SELECTION);
    EXPECT_EQ(settings->GetLinkedPreamp(), "");
    // Zero stands for no scene-safe link.
    EXPECT_EQ(settings->GetLinkedSceneSafeParameter(), 0);
    const bool secondBefore = secondPhantom->GetValue();
    // The driver still changes its own value; without a link there is no preamp for it to reach.
    settings->GetPhantomDriver()->setValue(!settings->GetPhantomDriver()->GetValue());
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(secondPhantom->GetValue(), secondBefore);

    // A USB socket carries no preamp: its row, no preamp or scene-safe link.
    cSocket* const usb = InputSocket(cSocket::LOC_USB, 1);
    ASSERT_NE(usb, nullptr);
    Patch(*settings, usb->GetSendPoint());
    EXPECT_EQ(settings->GetCurrentSourceType(), S::USB_SELECTION);
    EXPECT_EQ(settings->GetCurrentSourceIndex(), 1);
    // A USB socket is shown like any other, with its type and row, but the links stay empty.
    EXPECT_EQ(settings->GetLinkedPreamp(), "");
    EXPECT_EQ(settings->GetLinkedSceneSafeParameter(), 0);

    // Null patches to no source: unassigned again.
    Patch(*settings, nullptr);
    EXPECT_EQ(settings->GetCurrentSourceType(), S::UNASSIGN_SELECTION);
    EXPECT_EQ(settings->GetCurrentSourceIndex(), 0);
    EXPECT_EQ(settings->GetCurrentSocket(), nullptr);
}

// Gathers the names while the objects exist, destroys the tabs, and then looks each name up in the
// registry.
TEST_F(cTalkbackSigGenBackendsTest, TeardownLeavesNoneOfTheTabsNetObjectsRegistered)
{
    cTalkbackFormBackend* const talkback = Tabs().GetTalkbackFormBackend();
    cSigGenFormBackend* const sigGen = Tabs().GetSigGenFormBackend();
    ASSERT_TRUE(BuilderSettled());
    // Patches a local socket first, so the teardown runs with a source in place and not just from
    // the unassigned state.
    Patch(*talkback->GetSettingsBackend(), InputSocket(cSocket::LOC_LOCAL, 0)->GetSendPoint());
    std::vector<std::string> names;
    for (auto* container : {talkback->GetAssignBackend(), sigGen->GetAssignBackend()})
    {
        for (cChannelStripAssignWidget* const widget : container->assignObjects()->toList())
        {
            // Copied into a std::string, because the widgets and their drivers are gone by the
            // time the names are looked up.
            names.push_back(widget->switchDriver()->netObjectName().toStdString());
        }
    }
    ASSERT_FALSE(names.empty());
    names.push_back("Le Talkback Source Gain Textfield");
    names.push_back("Le Talkback Source HPF Graph");
    Tabs().DestroyDrivers();
    // Destroying twice has to be allowed: TearDown and the tests can both ask for it.
    Tabs().DestroyDrivers();
    // Leaves mSetup null, so TearDown skips its own destruction of the back end.
    mSetup.reset();
    Settle();
    ASSERT_TRUE(BuilderSettled());
    for (const std::string& name : names)
    {
        EXPECT_FALSE(nVXBoxTest::IsRegistered(name)) << name;
    }
    // The holder's generator controls go when it releases them.
    mHolder->DestroyDrivers();
    // The generator's controls outlive the tabs and leave the registry when the holder destroys
    // its drivers.
    EXPECT_FALSE(nVXBoxTest::IsRegistered("SigGen Mute Button"));
}
} // namespace
