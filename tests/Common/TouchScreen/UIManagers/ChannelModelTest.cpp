// The touch screen's channel model beside the in-process engine: the holder
// made at its login, fed by a local stage-box discovery object, with the
// real registry, system builder and ticks; the channels' drivers linked to
// the engine's mixers, "DCA Levels and Mutes" and intermediates, their patch
// points exchanged with the engine's channel mapper.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/VXIdentification.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/OfflineEngineFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThread>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The main thread's queued work, deferred deletions included.
void Settle()
{
    // The rounds let work that one round queues run in the next, such as an object that posts a
    // deletion while its own event is handled. processEvents alone leaves deferred deletions
    // pending when no event loop is running, so they are sent by hand. Five rounds is a bound, not
    // a wait: work arriving later from the engine's threads needs WaitUntil or WaitForLinks
    // instead.
    for (int round = 0; round < 5; ++round)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The number counts from zero within its type, so the key for "Input 5" carries 4. Mute groups
// share the DCA type and continue its numbers, which makes Key(DCA_CHANNEL, 16) the first mute
// group.
sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// The cases fill this by position, mono before stereo for each kind of bus, so the member order
// must stay as it is. It differs from the order of the mixes themselves: the mono auxes come
// before the stereo FX sends there.
struct sCounts
{
    UBYTE mMonoGroups, mStereoGroups, mMonoFX, mStereoFX, mMonoAuxes, mStereoAuxes, mMonoMatrices, mStereoMatrices;
    nMixerConfig::eMainMixMode mMode;
    bool mPaired;
};

sMixerConfigurationSettings Config(const sCounts& c)
{
    sMixerConfigurationSettings config;
    config.mNumberOfMonoGroups = c.mMonoGroups;
    config.mNumberOfStereoGroups = c.mStereoGroups;
    config.mNumberOfMonoFXSends = c.mMonoFX;
    config.mNumberOfStereoFXSends = c.mStereoFX;
    config.mNumberOfMonoAuxes = c.mMonoAuxes;
    config.mNumberOfStereoAuxes = c.mStereoAuxes;
    config.mNumberOfMonoMatrices = c.mMonoMatrices;
    config.mNumberOfStereoMatrices = c.mStereoMatrices;
    // No PAFLs are asked for, yet the monitor rows for the wedge and the in-ear pair are there in
    // the tests below, so they do not hang on this count.
    config.mNumberOfPAFLs = 0;
    config.mMainMixMode = c.mMode;
    config.mStereoLRChannels = c.mPaired;
    // Called last, once the counts, the mode and the pairing are all set, so that nothing it works
    // out is based on a half-filled configuration.
    config.UpdateCache();
    return config;
}

// The numbers are pairs, not channels: pair n covers inputs 2n and 2n + 1, so Inputs({5}) makes
// inputs 10 and 11 stereo. Pairs not listed keep the default, which is mono. The index is used as
// it comes, without a range check.
sInputConfigurationSettings Inputs(std::initializer_list<int> stereoPairs)
{
    sInputConfigurationSettings inputs;
    for (int pair : stereoPairs)
    {
        inputs.mIsStereo[pair] = true;
    }
    return inputs;
}


// A socket as the patching model sees one: a point parent of kind 3 with a preamp flag.
class cTestSocket : public QObject, public cAudioSendPointParent
{
    Q_OBJECT
    Q_PROPERTY(bool HasPreamp READ HasPreamp NOTIFY HasPreampChanged)
    Q_PROPERTY(QString preampName READ PreampName CONSTANT)
public:
    // The class has signals, so it needs Q_OBJECT, and being defined in a .cpp file it needs the
    // moc include at the very end. QObject must stay the first base for moc to accept it.
    cTestSocket() : cAudioSendPointParent(AUDIO_POINT_PARENT_SOCKET) {}
    // The flag changes while a test runs, so its property has a notify signal. The name stays the
    // same for the life of the socket and its property is constant.
    bool HasPreamp() const { return mHasPreamp; }
    QString PreampName() const { return QStringLiteral("Local Preamp 4"); }
    void SetHasPreamp(bool has)
    {
        // The flag is stored before the signal goes out, so a listener that reads the property
        // back from its slot sees the new value. The signal is sent on every call, also when the
        // value is the same as before.
        mHasPreamp = has;
        emit HasPreampChanged();
    }
    void UpdateSendPoint() override {}

signals:
    void HasPreampChanged();

private:
    bool mHasPreamp = false;
};

class cChannelModelTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override
    {
        cOfflineEngineFixture::SetUp();
        // A failed assertion here leaves SetUp and skips the test body, but TearDown still runs,
        // with the pointers below still null.
        ASSERT_TRUE(StartEngine());
        gSystemBuilder->SetRetryTimeLimit(0);
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        // The discovery object is given the address of mReports, a member of this fixture, so it
        // has to be deleted before the fixture is. TearDown does that first.
        cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &mReports, false, ENABLE_LOCAL_OBJECTS);
        // The flag is atomic because the report is not made by the waiting thread. Going on before
        // the enquiry has happened would complete a login on a holder that has not heard from its
        // stage box.
        ASSERT_TRUE(WaitUntil([&] { return mReports.mEnquired.load(); }));
        // The channels find the name and colour manager there from their first synchronisation.
        ASSERT_NE(mHolder->GetUINameColourManager(), nullptr);
        // The enquiry completes before the login, and the login is what builds the managers. The
        // channel manager and the patching model are therefore fetched further down, after the
        // login has settled and the drivers have linked.
        mHolder->InitialEnquiryComplete();
        mHolder->InitialUserLoginComplete(nullptr, nullptr);
        Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        mChannels = mHolder->GetChannelManager();
        ASSERT_NE(mChannels, nullptr);
        mPatching = mHolder->GetAudioSendReceivePointManager();
    }
    void TearDown() override
    {
        // No report reaches the holder once it goes.
        cDiscovery::DeleteInstance();
        // The holder goes while the engine is still running, so its drivers can still take leave
        // of the objects they are linked to. Settle then delivers the deletions this posted,
        // before the base class takes the engine away. The fixture's raw pointers into the holder
        // are dead from here on.
        cUIManagerHolder::DeleteInstance();
        Settle();
        cOfflineEngineFixture::TearDown();
    }
    // Both configurations as the holder hands them on, straight to the channels.
    void Apply(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& inputs)
    {
        // This calls the channel manager directly, so a change takes effect without a trip through
        // the engine's message thread, and the tests can check the result right after Settle. Each
        // call gets both configurations, the mixer's first.
        mChannels->NewMixerConfiguration(mixer, inputs, false);
        mChannels->NewInputConfiguration(mixer, inputs);
        Settle();
    }
    // Rows are positions in the full list, which the first test lays out: 64 inputs, 42 mixes, 24
    // FX return legs, 16 DCAs, 8 mute groups, 3 monitors and 32 MIDI strips, making rows 0 to 188.
    // The helpers below add the first row of their block and do not check the number they are
    // given.
    cChannel* Row(int row) const { return mChannels->allChannels()->at(row); }
    cChannel* Mix(int mix) const { return Row(cChannelManager::kNumberOfInputs + mix); }
    cChannel* Input(int n) const { return Row(n); }
    // Each FX unit has two legs side by side, left then right, so leg = 2 * unit + side.
    // FXReturn(7) is the right leg of unit 3, in row 113.
    cChannel* FXReturn(int leg) const { return Row(106 + leg); }
    // Monitor 0 is the mono wedge; 1 and 2 are the left and right legs of the stereo in-ear
    // monitor.
    cChannel* Monitor(int n) const { return Row(154 + n); }
    sAudioSource Patched(cChannelMapper::eSection section, int entry)
    {
        // The lock is held over both the lookup and the read, and the entry is returned by value,
        // so the caller keeps nothing that points into the engine's table. Without a mapper the
        // result is a default source, which lets a caller's WaitUntil run into its time limit and
        // fail there instead of crashing.
        sAudioSource source;
        cSyscallMessagesPollLocker pollLock;
        auto* const mapper = dynamic_cast<cChannelMapper*>(nVXBoxTest::FindLocal("Channel Mapper"));
        if (mapper != nullptr)
        {
            source = mapper->GetSection(section)[entry];
        }
        return source;
    }

    cHolderReports mReports;
    // Borrowed pointers: the holder owns the managers, and DeleteInstance in TearDown ends them.
    // Channel pointers obtained through the row helpers have the same lifetime, and they stay with
    // their rows when the configuration changes.
    cUIManagerHolder* mHolder = nullptr;
    cChannelManager* mChannels = nullptr;
    cAudioSendReceivePointManager* mPatching = nullptr;
};

// ---------------------------------------------------------------- the list and its views

TEST_F(cChannelModelTest, TheListHoldsItsRowsInTableOrderAndTheViewsPassTheModelTester)
{
    QQmlObjectListModel<cChannel>* const list = mChannels->allChannels();
    // An assertion and not an expectation, since the loops below index the list up to its last
    // row.
    ASSERT_EQ(list->size(), cChannelManager::kNumberOfChannels);
    struct sGroup
    {
        int mFirstRow;
        cChannel::eChannelType mKind;
        int mFirstNumber;
        int mCount;
    };
    // The blocks follow one another without a gap: each first row is the previous first row plus
    // its count, for example 64 + 42 = 106. The mute groups start at number 16 because they carry
    // on from the sixteen DCAs.
    const sGroup groups[] = {{0, cChannel::INPUT_CHANNEL, 0, 64},        {64, cChannel::MIX_CHANNEL, 0, 42},
                             {106, cChannel::FX_RETURN_CHANNEL, 0, 24},  {130, cChannel::DCA_CHANNEL, 0, 16},
                             {146, cChannel::MUTE_GROUP_CHANNEL, 16, 8}, {154, cChannel::MONITOR_CHANNEL, 0, 3},
                             {157, cChannel::MIDI_CHANNEL, 0, 32}};
    for (const sGroup& group : groups)
    {
        for (int i = 0; i < group.mCount; ++i)
        {
            const cChannel* const channel = list->at(group.mFirstRow + i);
            EXPECT_EQ(channel->GetChannelType(), group.mKind) << group.mFirstRow + i;
            EXPECT_EQ(channel->GetChannelNumber(), group.mFirstNumber + i) << group.mFirstRow + i;
        }
    }
    // Partners for the life of the channels, whatever the configuration makes of them.
    Apply(Config({2, 1, 2, 1, 2, 1, 1, 1, nMixerConfig::LR, true}), Inputs({0, 5}));
    EXPECT_EQ(Input(0)->GetPairedChannel(), Input(1));
    EXPECT_EQ(Input(1)->GetPairedChannel(), Input(0));
    EXPECT_EQ(Input(2)->GetPairedChannel(), nullptr) << "mono";
    // The in-ear legs are partners without any setting asking for it, unlike the inputs, where a
    // partner is reported while the pair is stereo.
    EXPECT_EQ(Monitor(1)->GetPairedChannel(), Monitor(2));

    struct sView
    {
        const char* mProperty;
        int mRows;
    };
    // The visible views leave out right legs and buses the configuration lacks. Pairs 0 and 5 hide
    // two right legs, so 62 of 64 inputs are visible, and the mono view loses both legs of each,
    // leaving 60. The visible mixes are 3 groups, 3 FX sends, 3 auxes, 2 matrices and one paired
    // main, 12 in all; without the FX sends 9, and with the two visible monitors added 11.
    const sView views[] = {{"inputChannels", 64},        {"visibleInputChannels", 62},
                           {"monoInputChannels", 60},     {"mixOutputChannels", 42},
                           {"monoGroupChannels", 2},      {"stereoGroupChannels", 1},
                           {"monoAuxChannels", 2},        {"stereoAuxChannels", 1},
                           {"monoFXSendChannels", 2},     {"stereoFXSendChannels", 1},
                           {"monoMatrixChannels", 1},     {"stereoMatrixChannels", 1},
                           {"mainChannels", 1},           {"allMainChannels", 2},
                           {"fxReturnChannels", 24},      {"visibleFXReturnChannels", 12},
                           {"dcaChannels", 16},           {"visibleDCAChannels", 16},
                           {"muteGroupChannels", 8},      {"visibleMuteGroupChannels", 8},
                           {"monitorChannels", 3},        {"monitorAudioChannels", 3},
                           {"visibleMonitorChannels", 2}, {"visibleMonitorAudioChannels", 2},
                           {"stereoIEMChannel", 1},       {"monoWedgeChannel", 1},
                           {"midiStrips", 32},            {"visibleMIDIStrips", 32},
                           {"visibleFXSendChannels", 3},  {"visibleFXChannels", 15},
                           {"visibleMixOutputChannels", 12},
                           {"visibleMixOutputChannelsWithoutFXSends", 9},
                           {"visibleMixOutputChannelsWithMonitorsButNotFXSends", 11}};
    for (const sView& view : views)
    {
        // Looking the view up as a property checks what QML will bind to. A missing or misspelt
        // name, or another type, yields a null pointer and fails with the name in the message.
        auto* const model = mChannels->property(view.mProperty).value<cSimpleFilterModelObject*>();
        ASSERT_NE(model, nullptr) << view.mProperty;
        EXPECT_EQ(model->rowCount(), view.mRows) << view.mProperty;
    }
    EXPECT_EQ(mChannels->stereoIEMChannel()->index(0, 0).data(cChannelManager::mObjectRole).value<QObject*>(),
              Monitor(1));
    // Every view, and the list, through the model tester while the configuration changes under them.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    testers.push_back(std::make_unique<QAbstractItemModelTester>(list));
    for (int view = 0; view < cChannelManager::NUMBER_OF_VIEWS; ++view)
    {
        // A tester in Fatal mode ends the process at the first breach of the model rules, such as
        // a row count that changes without its begin and end signals. The testers watch from here
        // on, so the Apply below is what they really check.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            mChannels->View(cChannelManager::eView(view)), QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    // The new layout has groups on mixes 0 to 3, one aux on mix 4 and unpaired left, right and
    // centre mains on 5 to 7. Every count of the old layout changes or moves, which makes the
    // views insert and remove rows under the testers.
    Apply(Config({4, 0, 0, 0, 1, 0, 0, 0, nMixerConfig::LCR, false}), Inputs({}));
    EXPECT_EQ(mChannels->monoAuxChannels()->rowCount(), 1);
    EXPECT_EQ(mChannels->stereoAuxChannels()->rowCount(), 0);
    EXPECT_EQ(mChannels->mixOutputChannels()->rowCount(), 42) << "invalid mixes stay in the list";
    EXPECT_EQ(mChannels->visibleInputChannels()->rowCount(), 64);
    // There are no FX sends or gaps in front of mix 5 in this layout, so its place in the view
    // equals its mix number. Mix 10 lies beyond the eight mixes in use and is invalid.
    EXPECT_EQ(mChannels->GetViewChannels(cChannelManager::VIEW_MIX_OUTPUT_WITHOUT_FX_SENDS).indexOf(Mix(5)), 5);
    EXPECT_FALSE(Mix(10)->IsValid());
}

TEST_F(cChannelModelTest, LookupsStepsAndViewsOnRequest)
{
    // Mixes here run: mono groups 0 and 1, stereo group 2 and 3, mono FX sends 4 and 5, mono auxes
    // 6 to 9, then the stereo FX send, stereo aux, mains and matrices. The lookups below resolve
    // against this.
    Apply(Config({2, 1, 2, 1, 4, 1, 1, 1, nMixerConfig::LR, true}), Inputs({0}));
    EXPECT_EQ(mChannels->GetChannel(Key(DCA_CHANNEL, 16)), Row(146)) << "the first mute group";
    EXPECT_EQ(mChannels->GetChannel(Key(NO_CHANNEL, 0)), nullptr);
    EXPECT_EQ(mChannels->GetChannel(Key(FX_RETURN_CHANNEL, 3)), FXReturn(6)) << "the left leg";
    EXPECT_EQ(mChannels->GetChannel(INPUT_CHANNEL, 1), Input(1));
    EXPECT_EQ(mChannels->getChannel(mChannels->constructChannelStripKey(MIDI_CHANNEL, 4)), Row(161));
    // A second configuration that is passed to the lookup and not applied. It has one group on mix
    // 0 and one aux on mix 1, so mono aux 0 resolves to Mix(1) there, while in the live
    // configuration it is on mix 6. FX returns do not move with the mixer configuration.
    const sMixerConfigurationSettings fewer = Config({1, 0, 0, 0, 1, 0, 0, 0, nMixerConfig::LR, true});
    EXPECT_NE(mChannels->GetChannel(Key(MONO_GROUP_CHANNEL, 1)), nullptr);
    EXPECT_EQ(mChannels->GetChannel(Key(MONO_GROUP_CHANNEL, 1), fewer), nullptr) << "not in that configuration";
    EXPECT_EQ(mChannels->GetChannel(Key(MONO_AUX_CHANNEL, 0), fewer), Mix(1)) << "by its mix number there";
    EXPECT_EQ(mChannels->GetChannel(Key(FX_RETURN_CHANNEL, 2), fewer), FXReturn(4));

    cChannel* const wedge = Monitor(0);
    cChannel* const iem = Monitor(1);
    // Stepping goes over visible channels and stops at the ends: the first or last channel returns
    // itself, not null and not the other end. It also stays within its kind, as the last mono aux
    // shows, although more buses follow it in the list.
    EXPECT_EQ(mChannels->GetNextChannel(wedge), iem);
    EXPECT_EQ(mChannels->GetPreviousChannel(iem), wedge);
    EXPECT_EQ(mChannels->GetPreviousChannel(wedge), wedge);
    cChannel* const lastAux = mChannels->GetChannel(Key(MONO_AUX_CHANNEL, 3));
    EXPECT_EQ(mChannels->GetNextChannel(lastAux), lastAux);
    EXPECT_EQ(mChannels->GetNextChannel(mChannels->GetChannel(Key(MONO_AUX_CHANNEL, 0))),
              mChannels->GetChannel(Key(MONO_AUX_CHANNEL, 1)));
    EXPECT_EQ(mChannels->GetPreviousChannel(Input(2)), Input(0)) << "the right leg of pair 0 is not visible";

    // Each request makes a new model. It is parented to the channel manager, which therefore
    // deletes it, so the test must not.
    cSimpleFilterModel* const first = mChannels->channelsAsModel(DCA_CHANNEL);
    cSimpleFilterModel* const second = mChannels->channelsAsModel(DCA_CHANNEL);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->rowCount(), 24) << "sixteen DCAs, then eight mute groups";
    EXPECT_EQ(first->parent(), mChannels);
    // One stereo key stands for two channels, its left and right legs, so the result holds both
    // and they share the strip type.
    const ListModelHelper<cChannel> stereoGroups = mChannels->GetChannels(QList<sChannelStripKey>{Key(STEREO_GROUP_CHANNEL, 0)});
    int legs = 0;
    for (cChannel* channel : stereoGroups)
    {
        EXPECT_EQ(channel->GetChannelStripType(), STEREO_GROUP_CHANNEL);
        ++legs;
    }
    EXPECT_EQ(legs, 2);
    // With a null parent nobody else owns the returned model, hence the unique_ptr. It shows three
    // rows: two mono groups and the stereo group's left leg.
    std::unique_ptr<cSimpleFilterModelObject> visible(
        mChannels->GetVisibleChannelsAsModel(QVector<eChannelStripType>{MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL}, nullptr));
    EXPECT_EQ(visible->rowCount(), 3);
}

// ---------------------------------------------------------------- synchronisation

TEST_F(cChannelModelTest, SyncStateGivesEachConfigurationItsKeysLabelsPartsAndLinks)
{
    // One row per configuration and channel, with all the values that synchronisation derives for
    // it. The members are filled by position, so a new one must be added to each case in the same
    // place.
    struct sCase
    {
        const char* mLabel;
        sCounts mCounts;
        std::initializer_list<int> mPairs;
        int mRow;
        sChannelStripKey mKey;
        bool mStereo;
        bool mLeft;
        const char* mNumber;
        const char* mShort;
        const char* mReallyShort;
        const char* mLong;
        const char* mPart;
        UWORD mMute;
        const char* mMixer;
    };
    // The mixes of this layout are: mono groups 0 and 1, stereo group 2 and 3, mono FX sends 4 and
    // 5, mono auxes 6 and 7, stereo FX send 8 and 9, stereo aux 10 and 11, mains 12 and 13, mono
    // matrix 14, stereo matrix 15 and 16. The rows in the cases are 64 plus such a number.
    const sCounts plain{2, 1, 2, 1, 2, 1, 1, 1, nMixerConfig::LR, false};
    // Both legs of a stereo input or of paired mains share the left leg's mute parameter: inputs 4
    // and 5 both have 0x2624, and the paired right main on mix 13 uses 0x1C78 + 12. Unpaired, the
    // same main uses its own, 0x1C78 + 13. FX return legs do not share: leg 7 has 0x1760 + 7. DCAs
    // and mute groups run on in one range, so mute group 1 is 0x1018 + 16 = 0x1028.
    const sCase cases[] = {
        {"mono input 0", plain, {}, 0, Key(INPUT_CHANNEL, 0), false, true, "1", "Ip1", "Ip1", "Input 1", "", 0x2620,
         "Input Mixer"},
        {"stereo input left", plain, {2}, 4, Key(INPUT_CHANNEL, 4), true, true, "5/6", "StIp5/6", "SIp5",
         "St Input 5/6", "L", 0x2624, "Input Mixer"},
        {"stereo input right", plain, {2}, 5, Key(INPUT_CHANNEL, 5), true, false, "5/6", "StIp5/6", "SIp5",
         "St Input 5/6", "R", 0x2624, "Input Mixer"},
        {"a missing mix", plain, {}, 64 + 41, Key(NO_CHANNEL, 0), false, true, "1", "1", "1", " 1", "", 0x1C78 + 41,
         "Mix Mixer"},
        {"mono FX send", plain, {}, 64 + 4, Key(MONO_FX_SEND_CHANNEL, 0), false, true, "1", "FX1", "FX1", "Mono FX 1",
         "", 0x1010, "FX Send Mixer"},
        {"stereo FX send right", plain, {}, 64 + 9, Key(STEREO_FX_SEND_CHANNEL, 0), true, false, "1", "StFX1", "StFX1",
         "Stereo FX 1", "R", 0x1012, "FX Send Mixer"},
        {"mains LR unpaired, right", plain, {}, 64 + 13, Key(MAIN_CHANNEL, 1), false, true, "2", "Main", "Main",
         "Main", "R", 0x1C78 + 13, "Mix Mixer"},
        {"mains LR paired, right", {2, 1, 2, 1, 2, 1, 1, 1, nMixerConfig::LR, true}, {}, 64 + 13,
         Key(MAIN_CHANNEL, 0), true, false, "1/2", "Main", "Main", "Main", "R", 0x1C78 + 12, "Mix Mixer"},
        {"LRM paired, mono", {2, 1, 2, 1, 2, 1, 1, 1, nMixerConfig::LRM, true}, {}, 64 + 14, Key(MAIN_CHANNEL, 2),
         false, true, "3", "Main", "Main", "Main", "M", 0x1C78 + 14, "Mix Mixer"},
        {"LCR unpaired", {2, 1, 2, 1, 2, 1, 1, 1, nMixerConfig::LCR, false}, {}, 64 + 14, Key(MAIN_CHANNEL, 2), false,
         true, "3", "Main", "Main", "Main", "C", 0x1C78 + 14, "Mix Mixer"},
        {"5.1 paired surround right", {0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::SURR_5P1, true}, {}, 64 + 5,
         Key(MAIN_CHANNEL, 4), true, false, "5/6", "Main", "Main", "Main", "sR", 0x1C78 + 4, "Mix Mixer"},
        {"5.1 unpaired LFE", {0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::SURR_5P1, false}, {}, 64 + 3,
         Key(MAIN_CHANNEL, 3), false, true, "4", "Main", "Main", "Main", "LFE", 0x1C78 + 3, "Mix Mixer"},
        {"stereo aux left", plain, {}, 64 + 10, Key(STEREO_AUX_CHANNEL, 0), true, true, "1", "StAux1", "SAux1",
         "Stereo Aux 1", "L", 0x1C78 + 10, "Mix Mixer"},
        {"wedge", plain, {}, 154, Key(MONO_WEDGE_CHANNEL, 0), false, true, "", "PAFL", "PAFL", "Mono Wedge", "",
         0x1001, "Monitor Mixer"},
        {"IEM right", plain, {}, 156, Key(STEREO_IEM_CHANNEL, 0), true, false, "", "PAFL", "PAFL", "Stereo IEM", "R",
         0, "Monitor Mixer"},
        {"mute group 1", plain, {}, 146, Key(DCA_CHANNEL, 16), false, true, "1", "DCA1", "DCA17", "DCA 1", "", 0x1028,
         "DCA Levels and Mutes"},
        {"DCA 16", plain, {}, 145, Key(DCA_CHANNEL, 15), false, true, "16", "DCA16", "DCA16", "DCA 16", "", 0x1027,
         "DCA Levels and Mutes"},
        {"FX return right", plain, {}, 113, Key(FX_RETURN_CHANNEL, 3), true, false, "4", "FXRet4", "FXR4",
         "FX Return 4", "R", 0x1760 + 7, "FX Return Mixer"},
    };
    for (const sCase& row : cases)
    {
        // The cases run on one set of channels, each starting from whatever the case before left
        // behind. This also checks that nothing of an earlier configuration sticks to a channel.
        Apply(Config(row.mCounts), Inputs(row.mPairs));
        const cChannel* const channel = Row(row.mRow);
        EXPECT_TRUE(IsSameStripKey(channel->GetKey(), row.mKey))
            << row.mLabel << ": " << int(channel->GetChannelStripType()) << "/" << int(channel->GetIndex());
        EXPECT_EQ(channel->IsStereo(), row.mStereo) << row.mLabel;
        // A mono channel counts as the left side, so code that handles left legs covers mono
        // channels as well.
        EXPECT_EQ(channel->LeftHandSide(), row.mLeft) << row.mLabel;
        EXPECT_EQ(channel->GetChannelNumberString().toStdString(), row.mNumber) << row.mLabel;
        // The names are compared for channels the configuration has. The key, number, part, mute
        // parameter and mixer are checked for a missing mix too, because it keeps those values:
        // its mute parameter still follows its mix number.
        if (channel->IsValid())
        {
            EXPECT_EQ(channel->ShortName().toStdString(), row.mShort) << row.mLabel;
            EXPECT_EQ(channel->reallyShortName().toStdString(), row.mReallyShort) << row.mLabel;
            EXPECT_EQ(channel->longTypeNameAndNumber().toStdString(), row.mLong) << row.mLabel;
            EXPECT_EQ(channel->GetMuteObjectName(), std::string(row.mMixer)) << row.mLabel;
        }
        EXPECT_EQ(channel->GetPart().toStdString(), row.mPart) << row.mLabel;
        EXPECT_EQ(channel->GetMuteParam(), row.mMute) << row.mLabel;
        EXPECT_EQ(channel->GetMixerName(), std::string(row.mMixer)) << row.mLabel;
    }
}

TEST_F(cChannelModelTest, AChangeAnnouncesWhatChangedAndMovesTheLinks)
{
    // Groups take mixes 0 and 1, so the watched channel starts as mono group 2. The spies are made
    // after this first Apply and do not count its signals.
    Apply(Config({2, 0, 0, 0, 2, 0, 0, 0, nMixerConfig::LR, true}), Inputs({}));
    cChannel* const mix = Mix(1);
    ASSERT_TRUE(IsSameStripKey(mix->GetKey(), Key(MONO_GROUP_CHANNEL, 1)));
    EXPECT_EQ(mix->GetSIPSafeObjectName(), std::string("Mix Mixer"));
    QSignalSpy key(mix, &cChannel::ChannelStripKeyChanged);
    QSignalSpy part(mix, &cChannel::partChanged);
    QSignalSpy shortName(mix, &cChannel::ShortNameChanged);
    QSignalSpy muted(mix, &cChannel::IsMutedChanged);
    QSignalSpy valid(mix, &cChannel::IsValidChanged);
    // The engine's mapper says its sends are short at the link; this one starts from a long send.
    mHolder->GetFXRack()->GetFXUnit(0)->SetFXSendIsShort(false);
    // Mix 1 becomes an FX send: a new mixer object and parameter.
    Apply(Config({1, 0, 2, 0, 2, 0, 0, 0, nMixerConfig::LR, true}), Inputs({}));
    // One group now takes mix 0 and the two FX sends take mixes 1 and 2. The channel object and
    // its row are the same; what it stands for has changed.
    EXPECT_TRUE(IsSameStripKey(mix->GetKey(), Key(MONO_FX_SEND_CHANNEL, 0)));
    EXPECT_EQ(key.count(), 1);
    EXPECT_EQ(shortName.count(), 1);
    EXPECT_EQ(muted.count(), 1);
    // The channel was valid as a group and is valid as an FX send, so there is no change of
    // validity to announce.
    EXPECT_EQ(valid.count(), 0);
    EXPECT_EQ(mix->GetMuteObjectName(), std::string("FX Send Mixer"));
    EXPECT_EQ(mix->GetMuteParam(), 0x1010);
    EXPECT_FALSE(mix->HasMixProcessing());
    EXPECT_TRUE(mix->isHiddenFX()) << "until its unit says the send is short";
    // The mode alone: among the labels only the part is announced.
    cChannel* const main = Mix(6);
    // The pairing changes here, before the spies are made, so the next Apply differs in the main
    // mode alone. Mixes 5 and 6 are the mains in both, and mix 6 keeps the key of main number 1.
    Apply(Config({1, 0, 2, 0, 2, 0, 0, 0, nMixerConfig::LR, false}), Inputs({}));
    QSignalSpy mainShort(main, &cChannel::ShortNameChanged);
    QSignalSpy mainPart(main, &cChannel::partChanged);
    QSignalSpy mainNumber(main, &cChannel::ChannelNumberStringChanged);
    const sChannelStripKey before = main->GetKey();
    Apply(Config({1, 0, 2, 0, 2, 0, 0, 0, nMixerConfig::LRM, false}), Inputs({}));
    ASSERT_TRUE(IsSameStripKey(main->GetKey(), before));
    // The part is worked out from the main mode as well as the key: the third main is "M" in LRM
    // and "C" in LCR. A change of mode is therefore announced for the part even though the key
    // stands still.
    EXPECT_EQ(mainPart.count(), 1);
    EXPECT_EQ(mainShort.count(), 0);
    EXPECT_EQ(mainNumber.count(), 0);
    // A mix whose number the configuration lacks: invalid, its links kept, still announced.
    cChannel* const last = Mix(40);
    QSignalSpy lastMuted(last, &cChannel::IsMutedChanged);
    Apply(Config({0, 0, 0, 0, 1, 0, 0, 0, nMixerConfig::LR, false}), Inputs({}));
    EXPECT_FALSE(last->IsValid());
    EXPECT_FALSE(last->HasPEQ());
    EXPECT_GE(lastMuted.count(), 1);
}

// Over a run of configurations each mix channel announces its labels and name once when its key or
// stereo state changed, also when both change in one synchronisation, and not at all when neither
// did; its safe rows only when they changed.
TEST_F(cChannelModelTest, EachChangeIsAnnouncedOnceAndAnUnchangedChannelAnnouncesNoLabel)
{
    // The steps cover a change of key, a block that shifts by one mix, the same configuration
    // twice, and a switch from mono to stereo kinds and back. Step 3 repeats step 2 on purpose and
    // is the one where nothing may be announced; the last check of the loop names it by its index,
    // so a step added before it must change that number.
    const sCounts steps[] = {
        {2, 0, 0, 0, 2, 0, 0, 0, nMixerConfig::LR, true},  {1, 1, 0, 0, 2, 0, 0, 0, nMixerConfig::LR, true},
        {1, 1, 0, 0, 3, 0, 0, 0, nMixerConfig::LR, true},  {1, 1, 0, 0, 3, 0, 0, 0, nMixerConfig::LR, true},
        {0, 2, 2, 1, 0, 2, 1, 1, nMixerConfig::LR, true},  {2, 0, 0, 0, 2, 0, 0, 0, nMixerConfig::LR, true},
    };
    enum eSignal
    {
        SHORT_NAME,
        REALLY_SHORT_NAME,
        TYPE_NAME,
        NAME,
        STEREO,
        MIX_SAFE_ROW,
        FX_SEND_SAFE_ROW,
        NUMBER_OF_SIGNALS
    };
    for (size_t step = 0; step < sizeof(steps) / sizeof(steps[0]); ++step)
    {
        SCOPED_TRACE(step);
        struct sBefore
        {
            sChannelStripKey mKey;
            bool mStereo;
            bool mLeft;
            nSafeTypes::eMixRow mMixRow;
            nSafeTypes::eFXSendRow mFXSendRow;
        };
        std::vector<sBefore> before;
        // Sized in full before any connection is made. The lambdas below hold references to its
        // elements, and growing the vector later would leave them dangling.
        std::vector<std::array<int, NUMBER_OF_SIGNALS>> counts(cChannelManager::kNumberOfMixes);
        // The context object of all the connections. It is declared after the counters, so it is
        // destroyed before them at the end of each step, and that cuts the connections before the
        // counters they write to are gone.
        QObject receiver;
        for (int mix = 0; mix < cChannelManager::kNumberOfMixes; ++mix)
        {
            cChannel* const channel = Mix(mix);
            // The state is copied and not referenced, since the channel overwrites it in the Apply
            // that follows.
            before.push_back({channel->GetKey(), channel->IsStereo(), channel->LeftHandSide(), channel->mixSafeRow(),
                              channel->fxSendSafeRow()});
            std::array<int, NUMBER_OF_SIGNALS>& count = counts[size_t(mix)];
            count.fill(0);
            QObject::connect(channel, &cChannel::ShortNameChanged, &receiver, [&count] { ++count[SHORT_NAME]; });
            QObject::connect(channel, &cChannel::reallyShortNameChanged, &receiver,
                             [&count] { ++count[REALLY_SHORT_NAME]; });
            QObject::connect(channel, &cChannel::typeNameChanged, &receiver, [&count] { ++count[TYPE_NAME]; });
            QObject::connect(channel, &cChannel::NameChanged, &receiver, [&count] { ++count[NAME]; });
            QObject::connect(channel, &cChannel::StereoChanged, &receiver, [&count] { ++count[STEREO]; });
            QObject::connect(channel, &cChannel::mixSafeRowChanged, &receiver, [&count] { ++count[MIX_SAFE_ROW]; });
            QObject::connect(channel, &cChannel::fxSendSafeRowChanged, &receiver,
                             [&count] { ++count[FX_SEND_SAFE_ROW]; });
        }
        Apply(Config(steps[step]), Inputs({}));
        int keysChanged = 0;
        for (int mix = 0; mix < cChannelManager::kNumberOfMixes; ++mix)
        {
            SCOPED_TRACE(mix);
            const cChannel* const channel = Mix(mix);
            const sBefore& was = before[size_t(mix)];
            const std::array<int, NUMBER_OF_SIGNALS>& count = counts[size_t(mix)];
            const bool stereo = channel->IsStereo() != was.mStereo;
            // A bus that changes sides in a block that moves by one changes its labels too.
            const bool side = channel->LeftHandSide() != was.mLeft;
            const bool changed = !IsSameStripKey(channel->GetKey(), was.mKey) || stereo || side;
            keysChanged += changed ? 1 : 0;
            EXPECT_EQ(count[SHORT_NAME], changed ? 1 : 0);
            EXPECT_EQ(count[REALLY_SHORT_NAME], changed ? 1 : 0);
            EXPECT_EQ(count[TYPE_NAME], changed ? 1 : 0);
            // Just an upper bound: the name also depends on what is stored for the key, so a new
            // key need not come with a new name.
            EXPECT_LE(count[NAME], 1);
            EXPECT_EQ(count[STEREO], stereo ? 1 : 0);
            EXPECT_EQ(count[MIX_SAFE_ROW], channel->mixSafeRow() != was.mMixRow ? 1 : 0);
            EXPECT_EQ(count[FX_SEND_SAFE_ROW], channel->fxSendSafeRow() != was.mFXSendRow ? 1 : 0);
        }
        // The same configuration again changes no channel; every other step changes some.
        EXPECT_EQ(keysChanged == 0, step == 3);
    }
}

TEST_F(cChannelModelTest, MuteGroupsAndDCAsFollowDCALevelsAndMutesAndTheSIPSafeReachesTheInputMixer)
{
    // Row 133 is DCA 4, number 3 in its type, and row 146 is the first mute group.
    cChannel* const dca = Row(130 + 3);
    cChannel* const group = Row(146);
    EXPECT_EQ(group->GetName(), QLatin1String("Mute Group 1"));
    EXPECT_EQ(group->GetColour(), RGB_LED_OFF);
    // A mute group has a fixed name made from its number and takes no other, unlike the strips a
    // user can name.
    group->SetName(QStringLiteral("Ignored"));
    EXPECT_EQ(group->GetName(), QLatin1String("Mute Group 1"));
    ASSERT_FALSE(dca->IsMuted());
    // One byte that holds the new switch state, on.
    cJVNetMessage on(1);
    on.SetDataBufferUBYTE(1, 0);
    // Sent to the engine's object as another client would, so the mute comes back to the channel
    // over its driver's link. That takes the message thread, hence the wait. DCA number 3 listens
    // at 0x1018 + 3 and the first mute group at 0x1018 + 16, the parameters the channels report as
    // their mute parameters.
    ASSERT_TRUE(SendFromNowhere("DCA Levels and Mutes", UWORD(0x1018 + 3), on));
    ASSERT_TRUE(WaitUntil([&] { return dca->IsMuted(); }));
    cJVNetMessage groupOn(1);
    groupOn.SetDataBufferUBYTE(1, 0);
    ASSERT_TRUE(SendFromNowhere("DCA Levels and Mutes", UWORD(0x1018 + 16), groupOn));
    ASSERT_TRUE(WaitUntil([&] { return group->IsMuted(); }));
    // Two-way: what the touch screen sets reaches the engine, whose other subscribers hear it.
    cQtBooleanSwitchDriver* probe = nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        // An independent subscriber to the same parameter. Asking the channel itself would just
        // return the value it was given, while the probe changes when the engine has taken the
        // value and passed it on. It is created under the lock and linked after the lock is
        // released.
        probe = new cQtBooleanSwitchDriver("SIP Safe Probe", 50, true, nullptr);
    }
    // The parameter goes up by one per input, so the offset 2 belongs to Input(2), which is set
    // below.
    probe->Link("Input Mixer", UWORD(0x9EC8 + 2), 0, 1, false);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    Input(2)->SetSIPSafe(true);
    EXPECT_TRUE(WaitUntil([&] { return probe->GetValue(); }));
    // The driver is taken down with DestroyDriver before the object is deleted, in that order, and
    // while the engine it is linked to still runs.
    probe->DestroyDriver();
    delete probe;
}

// ---------------------------------------------------------------- engine objects and meters

TEST_F(cChannelModelTest, EngineObjectNamesPredicatesAndMetersByKind)
{
    // One group on mix 0, four mono FX sends on 1 to 4, one mono aux on 5 and two stereo auxes on
    // 6 to 9.
    Apply(Config({1, 0, 4, 0, 1, 2, 0, 0, nMixerConfig::LR, true}), Inputs({}));
    cChannel* const input = Input(4);
    // Names count from one with two digits, so input number 4 reads "05". Meter points keep the
    // zero-based number.
    EXPECT_EQ(input->GetHPFAudioObjectName(), QLatin1String("Highpass Filter Input Channel 05"));
    EXPECT_STREQ(input->GetHPFIntermediateName(), "Highpass Filter Input Channel 05 - Intermediate");
    EXPECT_STREQ(input->GetProcessingOrderingSelectNetObjectName(), "Processing Ordering Select, Input Channel 05");
    EXPECT_EQ(input->GetMainMeterPoint().mType, METER_INPUT_POST_DELAY);
    EXPECT_EQ(input->GetMainMeterPoint().mNumber, 4);
    EXPECT_EQ(input->GetGateGRMeterPoint().mType, METER_INPUT_GATE_GAIN_REDUCTION);
    // Stereo aux 1 is mix 8 and 9 here.
    cChannel* const auxLeft = Mix(8);
    cChannel* const auxRight = Mix(9);
    ASSERT_TRUE(IsSameStripKey(auxLeft->GetKey(), Key(STEREO_AUX_CHANNEL, 1)));
    // The two names of one channel count differently. The audio object goes by type, number within
    // the type and side, here "Stereo Aux Channel 02", while the intermediate goes by mix, here
    // mix 9 as "Mix Channel 10". Mixing them up would link to another object.
    EXPECT_EQ(auxLeft->GetCompAudioObjectName(), QLatin1String("Compressor, Stereo Aux Channel 02 Left"));
    EXPECT_EQ(auxRight->GetGEQAudioObjectName(), QLatin1String("Graphic EQ, Stereo Aux Channel 02 Right"));
    EXPECT_STREQ(auxRight->GetCompIntermediateName(), "Compressor, Mix Channel 10 - Intermediate");
    EXPECT_EQ(auxRight->GetMainMeterPoint().mNumber, 9);
    cChannel* const fxSend = Mix(4);
    ASSERT_TRUE(IsSameStripKey(fxSend->GetKey(), Key(MONO_FX_SEND_CHANNEL, 3)));
    // The trailing space belongs to the name: the side would follow it, and a mono channel has
    // none. Names must match letter for letter to find their object.
    EXPECT_EQ(fxSend->GetDelayAudioObjectName(), QLatin1String("Mix Delay, Mono FX Channel 04 "));
    EXPECT_TRUE(fxSend->GetCompAudioObjectName().isNull());
    EXPECT_EQ(fxSend->GetMainMeterPoint().mType, METER_FX_SEND_MONO);
    EXPECT_EQ(fxSend->GetMainMeterPoint().mNumber, 3);
    EXPECT_EQ(FXReturn(7)->GetFXUnitPreEQMeterPoint().mType, METER_FX_RETURN_PRE_EQ_RIGHT);
    EXPECT_EQ(FXReturn(6)->GetMainMeterPoint().mType, METER_FX_RETURN_POST_EQ_LEFT);
    // The FX return meters are numbered by unit, with the side in the meter type. Legs 6 and 7 are
    // both number 3, one of a left type and one of a right type.
    EXPECT_EQ(FXReturn(6)->GetMainMeterPoint().mNumber, 3);
    EXPECT_STREQ(FXReturn(6)->GetFXUnitPEQIntermediateName(), "Parametric EQ, FX Return 04 - Intermediate");
    EXPECT_TRUE(FXReturn(6)->GetPEQAudioObjectName().isNull());
    EXPECT_EQ(Monitor(2)->GetMainMeterPoint().mType, METER_IN_EAR_RIGHT);
    cChannel* const dca = Row(130);
    EXPECT_EQ(dca->GetNumberOfParamEQBands(), 0);
    EXPECT_EQ(dca->GetMainMeterPoint().mType, METER_TYPE_NONE);

    // The flags stand in the order in which the loop below checks them, from the parametric EQ to
    // the preamp.
    struct sPredicates
    {
        cChannel* mChannel;
        bool mPEQ, mFXUnitPEQ, mGate, mComp, mGEQ, mInsertA, mInsertB, mDelays, mPreamp;
    };
    // An input has both inserts and a gate, an aux has insert A and a graphic EQ instead. The EQ
    // of an FX return belongs to its FX unit, so it answers to HasFXUnitPEQ and not to HasPEQ;
    // code that looks for an EQ on any channel has to ask both.
    const sPredicates table[] = {
        {input, true, false, true, true, false, true, true, true, true},
        {auxLeft, true, false, false, true, true, true, false, true, true},
        {fxSend, false, false, false, false, false, false, false, false, false},
        {FXReturn(6), false, true, false, false, false, false, false, false, false},
        {dca, false, false, false, false, false, false, false, false, false},
        {Monitor(0), false, false, false, false, false, false, false, false, false},
    };
    for (const sPredicates& row : table)
    {
        const std::string name = row.mChannel->ShortName().toStdString();
        EXPECT_EQ(row.mChannel->HasPEQ(), row.mPEQ) << name;
        EXPECT_EQ(row.mChannel->HasFXUnitPEQ(), row.mFXUnitPEQ) << name;
        EXPECT_EQ(row.mChannel->HasGate(), row.mGate) << name;
        EXPECT_EQ(row.mChannel->HasComp(), row.mComp) << name;
        EXPECT_EQ(row.mChannel->HasGEQ(), row.mGEQ) << name;
        EXPECT_EQ(row.mChannel->HasInserts(cChannel::INSERT_A), row.mInsertA) << name;
        EXPECT_EQ(row.mChannel->HasInserts(cChannel::INSERT_B), row.mInsertB) << name;
        EXPECT_EQ(row.mChannel->HasDelays(), row.mDelays) << name;
        EXPECT_EQ(row.mChannel->HasChannelTypeGotPreamp(), row.mPreamp) << name;
    }
}

// ---------------------------------------------------------------- patch points

TEST_F(cChannelModelTest, ClaimsTasksAndStereoValidationReachTheMapper)
{
    Apply(Config({2, 1, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true}), Inputs({0}));
    const auto types = [](const cChannel* channel) {
        std::vector<int> sources;
        for (const cAudioSendPoint* point : channel->GetClaimedSendPoints())
        {
            // Packs type and number into one integer so that a failure prints both: 4001 is source
            // type 4, number 1. This works while source numbers stay below 1000.
            sources.push_back(point->GetSource().mSourceType * 1000 + point->GetSource().mSourceNumber);
        }
        return sources;
    };
    // An input claims three send points, all under its own channel number. The stereo group's
    // right leg, on mix 3, claims two with number 1, counted in legs within the stereo groups: 2 *
    // 0 + 1.
    EXPECT_EQ(types(Input(1)), (std::vector<int>{4001, 5001, 6001}));
    EXPECT_EQ(types(Mix(3)), (std::vector<int>{10001, 19001})) << "the stereo group's right leg";
    EXPECT_TRUE(types(Row(130)).empty()) << "a DCA claims nothing";
    EXPECT_EQ(FXReturn(3)->GetClaimedReceivePoints().size(), 1);
    EXPECT_EQ(FXReturn(3)->GetClaimedReceivePoints().first()->GetTarget().mTargetNumber, 3);
    EXPECT_TRUE(FXReturn(3)->GetClaimedSendPoints().isEmpty());

    QSignalSpy start(Input(0), &cChannel::ChannelStartReceivePointUpdated);
    // For a stereo pair the sources of both legs are set through the left channel, which passes
    // the second one to its partner.
    Input(0)->SetInputSource(mPatching->GetSendPoint(SOURCE_LOCAL_INPUT, 3), mPatching->GetSendPoint(SOURCE_LOCAL_INPUT, 4));
    Settle();
    EXPECT_EQ(Input(1)->GetInputSource()->GetSource().mSourceNumber, 4);
    EXPECT_GE(start.count(), 1);
    EXPECT_TRUE(Input(0)->HasInputAssigned());
    // The right leg patched elsewhere is put back, and the mapper hears the corrected table.
    mPatching->PerformTasks(Input(1)->CreateSetInputTask(mPatching->GetSendPoint(SOURCE_LOCAL_INPUT, 9)));
    Settle();
    EXPECT_EQ(Input(1)->GetInputSource()->GetSource().mSourceNumber, 4);
    // The engine's table is updated by messages, some time after the patching model, so this one
    // needs a wait where the check before it does not.
    EXPECT_TRUE(WaitUntil([&] { return Patched(cChannelMapper::SEC_INPUT_CHANNELS, 1) == MakeAudioSource(0, 4); }));
    // A mono group output feeds both legs alike.
    Input(0)->SetInputSource(mPatching->GetSendPoint(SOURCE_MONO_GROUP, 0), nullptr);
    Settle();
    EXPECT_EQ(Input(1)->GetInputSource()->GetSource().mSourceType, SOURCE_MONO_GROUP);
    EXPECT_EQ(Input(1)->GetInputSource()->GetSource().mSourceNumber, 0);
    // Builders without their points: traced, no tasks.
    mLog.Clear();
    EXPECT_TRUE(Row(130)->CreateSetInputTask(mPatching->GetMutedSendPoint()).isEmpty());
    EXPECT_TRUE(mLog.HasErrorContaining("Input source not set."));
    // A channel with no start point answers with the shared unassigned point and not with null, so
    // callers compare against that point.
    EXPECT_EQ(Row(130)->GetChannelStart(), mPatching->GetUnassignedReceivePoint());
}

TEST_F(cChannelModelTest, InsertsOntoFXAndDynamicsUnitsAndThePreampSocket)
{
    // Pair 1 makes inputs 2 and 3 stereo for the dynamics part further down; input 0 stays mono
    // for the FX insert.
    Apply(Config({0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true}), Inputs({1}));
    // A mono input inserted on FX unit 0: its send feeds both unit inputs.
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(0);
    constexpr UBYTE kFXUnitInput = 33;
    // The unit's two inputs are claimed before their points are fetched and used as insert
    // targets. They are given back after the FX part with ReleaseAllReceivePoints.
    unit->ClaimChildTarget(kFXUnitInput, 0, mPatching, false);
    unit->ClaimChildTarget(kFXUnitInput, 1, mPatching, false);
    cChannel::sChannelInsertTargetAndSourcePoints points;
    points.mLeftTarget = mPatching->GetReceivePoint(kFXUnitInput, 0);
    points.mRightTarget = mPatching->GetReceivePoint(kFXUnitInput, 1);
    // One return source is enough for a mono channel, so mRightSource is left as it is
    // constructed. Both targets are set, because the mono send has to feed the left and the right
    // input of the unit.
    points.mLeftSource = mPatching->GetSendPoint(SOURCE_FX_RETURN, 0);
    Input(0)->SetInserts(points, cChannel::INSERT_A);
    Settle();
    const cAudioSendPoint* const send = Input(0)->GetInsertSendPoint(cChannel::INSERT_A);
    EXPECT_EQ(send->GetReceivePoints().size(), 2);
    EXPECT_EQ(Input(0)->GetInsertReturnPoint(cChannel::INSERT_A)->GetSendPoint(), points.mLeftSource);
    // Unassigned as the insert page does it: the send is cut, and nothing is refused on the way.
    cChannel::sChannelInsertTargetAndSourcePoints none;
    // Unassigning is expressed with real points: the unassigned receive point for both targets and
    // the muted send point for both sources. Targets must not take the muted point or sources the
    // unassigned one.
    none.mLeftTarget = mPatching->GetUnassignedReceivePoint();
    none.mRightTarget = none.mLeftTarget;
    none.mLeftSource = mPatching->GetMutedSendPoint();
    none.mRightSource = none.mLeftSource;
    mLog.Clear();
    Input(0)->SetInserts(none, cChannel::INSERT_A);
    Settle();
    // Two end states are accepted: a send with no receivers at all, or one that has just the
    // shared unassigned point. In both the FX unit no longer hears the channel.
    EXPECT_TRUE(send->GetReceivePoints().isEmpty() ||
                (send->GetReceivePoints().size() == 1 &&
                 send->GetReceivePoints().first() == mPatching->GetUnassignedReceivePoint()));
    EXPECT_FALSE(mLog.HasErrorContaining("INVALID_TARGET"));
    // Repeats the first insert with the same points, which shows that the unassignment left no
    // claim behind that would block them.
    Input(0)->SetInserts(points, cChannel::INSERT_A);
    Settle();
    EXPECT_EQ(send->GetReceivePoints().size(), 2) << "inserted again after the unassignment";
    unit->ReleaseAllReceivePoints();

    // A stereo pair on dynamics units 2 and 3, then on 3 and 4: the holder's rack owns their points,
    // and the reset of the unit inserted on reaches the engine's unit, which warns of it.
    cDynamicsRack* const rack = mHolder->GetDynamicsRack();
    ASSERT_NE(rack, nullptr);
    // The connection below has no context object, so the lambda runs directly in whichever thread
    // emits the signal. The counter is atomic for that reason.
    std::atomic<int> resets{0};
    QObject::connect(rack->GetDynamicsUnitClient(2), &cDynamicsUnitClient::SetStatusWarning,
                     [&resets] { ++resets; });
    const auto insert = [&](UWORD u) {
        cChannel::sChannelInsertTargetAndSourcePoints stereo;
        // Unit u takes the left leg and u + 1 the right, for targets and sources alike. The sum is
        // an int after promotion, which is why it is cast back to UWORD.
        stereo.mLeftTarget = mPatching->GetReceivePoint(34, u);
        stereo.mRightTarget = mPatching->GetReceivePoint(34, UWORD(u + 1));
        stereo.mLeftSource = mPatching->GetSendPoint(35, u);
        stereo.mRightSource = mPatching->GetSendPoint(35, UWORD(u + 1));
        Input(2)->SetInserts(stereo, cChannel::INSERT_B);
        Settle();
    };
    insert(2);
    EXPECT_TRUE(Input(2)->HasValidDynamicsInsertB());
    // The question may be put to either leg, and the answer is about the pair as a whole.
    EXPECT_TRUE(Input(3)->HasValidDynamicsInsertB()) << "asked of the right leg";
    EXPECT_TRUE(WaitUntil([&] { return resets.load() >= 1; }));
    insert(3);
    // Units 3 and 4 are neighbours, but a stereo pair has to start on an even unit: 2 and 3 fit, 3
    // and 4 do not. The insert itself is still made; it just does not count as a valid dynamics
    // insert.
    EXPECT_FALSE(Input(2)->HasValidDynamicsInsertB()) << "the left unit must be even";
    EXPECT_FALSE(Input(2)->HasValidDynamicsInsertA());

    // The socket feeding an input is its preamp socket, and tells of its preamp.
    cTestSocket socket;
    // The socket becomes the parent of local input source 7. A channel patched to that source
    // finds its preamp socket through the point's parent.
    socket.ClaimChildSource(SOURCE_LOCAL_INPUT, 7, mPatching, false);
    QSignalSpy preamp(Input(6), &cChannel::HasPreampChanged);
    Input(6)->SetInputSource(mPatching->GetSendPoint(SOURCE_LOCAL_INPUT, 7), nullptr);
    Settle();
    EXPECT_EQ(Input(6)->GetPreampSocket(), &socket);
    EXPECT_FALSE(Input(6)->HasPreamp());
    // The answer changes at once, without Settle in between, because the signal and its slots run
    // in the same thread.
    socket.SetHasPreamp(true);
    EXPECT_TRUE(Input(6)->HasPreamp());
    EXPECT_EQ(Input(6)->GetPreampName(), QLatin1String("Local Preamp 4"));
    EXPECT_GE(preamp.count(), 1);
    // The socket is a local object, so it gives up its send point before it goes out of scope.
    // Otherwise the patching model would keep a parent that no longer exists.
    socket.ReleaseAllSendPoints();
}

// ---------------------------------------------------------------- mends

TEST_F(cChannelModelTest, AChannelStopsListeningWhenItsDriversGoAndWhenItGoes)
{
    cUINameColourManager* const names = mHolder->GetUINameColourManager();
    // Tells whether this very channel is registered under its key. The list holds listener
    // pointers, so the channel is cast to that base before comparing: with several bases the
    // address of the base part can differ from that of the channel.
    const auto listens = [names](const cChannel* channel) {
        const std::vector<cNameChangeListener*> listeners = names->GetNameListeners(channel->GetKey());
        return std::count(listeners.begin(), listeners.end(),
                          static_cast<cNameChangeListener*>(const_cast<cChannel*>(channel))) != 0;
    };
    ASSERT_TRUE(listens(Input(7)));
    // The channel object lives on after this; what it drops is its drivers and its place with the
    // name manager.
    Input(7)->DestroyDrivers();
    EXPECT_FALSE(listens(Input(7)));
    // Made without a parent, so the test owns it and may delete it. It has the number of a DCA
    // already in the holder's list, and both listen under one key, so the check looks for this
    // pointer and not for an empty list.
    auto* const alone = new cChannel(cChannel::DCA_CHANNEL, 5, mPatching, sMixerConfigurationSettings(),
                                     sInputConfigurationSettings(), false, nullptr);
    // The key and the listener pointer are taken while the channel still exists, since neither can
    // be asked of it after the delete. The pointer is compared below and not followed.
    const sChannelStripKey key = alone->GetKey();
    ASSERT_TRUE(listens(alone));
    const cNameChangeListener* const gone = alone;
    delete alone;
    const std::vector<cNameChangeListener*> after = names->GetNameListeners(key);
    EXPECT_EQ(std::count(after.begin(), after.end(), gone), 0);
}

TEST_F(cChannelModelTest, AnFXSendFollowsOnlyItsCurrentUnitAndIntermediateNamesStayWhereTheyWere)
{
    // Both FX sends come first here, so mix 1 is send number 1 and follows unit 1. After the next
    // configuration a group takes mix 0 and mix 1 becomes send number 0 on unit 0.
    Apply(Config({0, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR, true}), Inputs({}));
    cChannel* const send = Mix(1);
    ASSERT_EQ(send->GetFXUnitNumber(), 1);
    // Keeps both the address and a copy of the text. Drivers hold on to the bare pointer, so the
    // storage must stay put when the channel gets a new key; the copy is what the text is compared
    // with later.
    const char* const held = send->GetCompIntermediateName();
    const std::string text = held;
    // Mix 1 becomes FX send 0's successor: unit 2 in a layout with a mono group first.
    Apply(Config({1, 0, 3, 0, 0, 0, 0, 0, nMixerConfig::LR, true}), Inputs({}));
    ASSERT_EQ(send->GetFXUnitNumber(), 0);
    // The engine's mapper says its sends are short at the link; these start from long sends.
    mHolder->GetFXRack()->GetFXUnit(0)->SetFXSendIsShort(false);
    mHolder->GetFXRack()->GetFXUnit(1)->SetFXSendIsShort(false);
    // Created after both units have been set to long, so it counts nothing but the two changes
    // below. The old unit is changed first: a connection left over from it would show as a count
    // of one.
    QSignalSpy shortSend(send, &cChannel::IsShortFXSendChanged);
    mHolder->GetFXRack()->GetFXUnit(1)->SetFXSendIsShort(true);
    EXPECT_EQ(shortSend.count(), 0) << "the unit it followed before";
    mHolder->GetFXRack()->GetFXUnit(0)->SetFXSendIsShort(true);
    EXPECT_EQ(shortSend.count(), 1);
    EXPECT_FALSE(send->isHiddenFX());
    // The pointer a driver was given still reads a name, rebuilt in place for the new key.
    EXPECT_EQ(std::string(held), "");
    EXPECT_EQ(send->GetCompIntermediateName(), held);
    // The text is the same as before although the send number went from 1 to 0, since the name
    // goes by the mix, and that has not changed.
    EXPECT_EQ(std::string(held), text);
}

TEST_F(cChannelModelTest, AConfigurationFromAnotherThreadReachesTheChannelsOnTheGUIThread)
{
    std::atomic<Qt::HANDLE> emitter{nullptr};
    // The direct connection runs the lambda in the thread that emits, so the stored id is the
    // emitter's. A queued or automatic connection could move the call to the receiver's thread and
    // hide an emission from the wrong one.
    QObject::connect(Mix(4), &cChannel::ChannelStripKeyChanged, Mix(4),
                     [&] { emitter = QThread::currentThreadId(); }, Qt::DirectConnection);
    // Through the engine: the discovery object reports on the message thread.
    ASSERT_TRUE(ApplyMixerConfiguration(Config({3, 0, 0, 0, 1, 0, 0, 0, nMixerConfig::LR, true})));
    ASSERT_TRUE(WaitUntil([&] { return mChannels->monoGroupChannels()->rowCount() == 3; }));
    EXPECT_EQ(emitter.load(), QThread::currentThreadId());
    // And the input configuration, from a thread of the test's own.
    {
        // The lock covers both the search for the engine's object and the call on it, and ends
        // with the block, so the wait that follows does not hold up the messages it is waiting
        // for.
        cSyscallMessagesPollLocker pollLock;
        auto* const identification = dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
        ASSERT_NE(identification, nullptr);
        cJVNetMessage message;
        for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
        {
            // One byte per input pair, 1 for stereo, followed by one further byte. Pair 3 is
            // inputs 6 and 7.
            message.AppendDataBufferUBYTE(i == 3 ? 1 : 0);
        }
        message.AppendDataBufferUBYTE(0);
        identification->SetInputStereoConfiguration(message, false);
    }
    ASSERT_TRUE(WaitUntil([&] { return Input(6)->IsStereo(); }));
    // One stereo pair hides one right leg from the visible view, 64 - 1 = 63, and takes both legs
    // out of the mono view, 64 - 2 = 62.
    EXPECT_EQ(mChannels->visibleInputChannels()->rowCount(), 63);
    EXPECT_EQ(mChannels->monoInputChannels()->rowCount(), 62);
    std::atomic<Qt::HANDLE> inputs{nullptr};
    QObject::connect(Input(8), &cChannel::StereoChanged, Input(8), [&] { inputs = QThread::currentThreadId(); },
                     Qt::DirectConnection);
    // The call comes from a foreign thread while this one is blocked in join. It therefore has to
    // return without waiting for the GUI thread, or the two would wait for each other; the work it
    // causes is done later, when events are processed.
    std::thread other([&] { mHolder->NewInputConfiguration(); });
    other.join();
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const identification = dynamic_cast<cVXIdentification*>(nVXBoxTest::FindLocal(cVXIdentification::kName));
        cJVNetMessage message;
        for (int i = 0; i < sIPStereoConfigurationData::kNumberOfInputPairs; ++i)
        {
            // The message carries the whole table, so pair 4 becomes stereo and pair 3 goes back
            // to mono. Input 8, the left leg of pair 4, is the one whose signal is watched.
            message.AppendDataBufferUBYTE(i == 4 ? 1 : 0);
        }
        message.AppendDataBufferUBYTE(0);
        identification->SetInputStereoConfiguration(message, false);
    }
    ASSERT_TRUE(WaitUntil([&] { return Input(8)->IsStereo(); }));
    EXPECT_EQ(inputs.load(), QThread::currentThreadId());
}

// ---------------------------------------------------------------- bad input

TEST_F(cChannelModelTest, BadKindsTypesAndUnitsAreTracedWithNeutralResults)
{
    mLog.Clear();
    // A kind the constructor does not handle. It must still leave a usable object: invalid, with
    // neutral answers from its getters, and able to be destroyed at the end of the test.
    cChannel unhandled(cChannel::eChannelType(6), 0, mPatching, sMixerConfigurationSettings(),
                       sInputConfigurationSettings(), false, nullptr);
    EXPECT_TRUE(mLog.HasErrorContaining("Unhandled Channel Type"));
    EXPECT_FALSE(unhandled.IsValid());
    EXPECT_STREQ(unhandled.GetMixerName(), "");
    EXPECT_TRUE(unhandled.GetName().isEmpty());
    // Values below and above the known strip types. A negative one matters because a check against
    // the upper end alone would let it through to a lookup.
    for (int type : {-1, 16, 200})
    {
        mLog.Clear();
        EXPECT_TRUE(cChannel::TypeName(eChannelStripType(type), false).isNull()) << type;
        EXPECT_TRUE(mLog.HasErrorContaining("Unhandled Channel Type in typeName")) << type;
    }
    // The log is cleared before each call, so every check sees the trace of its own call and not
    // one left by the call before.
    mLog.Clear();
    // Unit 0 is also a real unit, so the result alone does not tell a caller that the question was
    // wrong; the trace does. The "1:0" in it is the strip type and the number of the channel
    // asked.
    EXPECT_EQ(Input(0)->GetFXUnitNumber(), 0);
    EXPECT_TRUE(mLog.HasErrorContaining("GetFXUnitNumber called on Invalid Channel Type, 1:0"));
    mLog.Clear();
    EXPECT_EQ(Input(0)->GetMixPostInsertMeterPoint().mType, METER_TYPE_NONE);
    EXPECT_TRUE(mLog.HasErrorContaining("No MixPostInsert Meter for ChannelStripType: 1"));
    mLog.Clear();
    // This getter returns a null pointer for a channel without a compressor, so callers must test
    // it before using it as a string.
    EXPECT_EQ(Row(130)->GetCompIntermediateName(), nullptr);
    EXPECT_TRUE(mLog.HasErrorContaining("Asking to GetCompIntermediateName() on an invalid channel!"));
}

class cChannelWithoutHolderTest : public cOfflineEngineFixture
{
};

TEST_F(cChannelWithoutHolderTest, ChannelsWithoutTheHoldersManagersHaveEmptyNamesAndNoUnits)
{
    // The holder is created without discovery, enquiry or login, so it exists but has built none
    // of its managers. This is the state that channels meet when they are made too early.
    ASSERT_TRUE(StartEngine());
    cUIManagerHolder::CreateInstance();
    {
        // No name manager, FX rack or patching model: nothing to listen to or follow.
        cChannelManager channels(nullptr, sMixerConfigurationSettings(), Inputs({0}), nullptr);
        cChannel* const input = channels.GetChannel(INPUT_CHANNEL, 0);
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->GetName().isEmpty());
        EXPECT_EQ(input->GetColour(), RGB_LED_OFF);
        // There is no manager to store the name, and the call must simply come back.
        input->SetName(QStringLiteral("Lost"));
        cChannel* const fxReturn = channels.GetChannel(FX_RETURN_CHANNEL, 0);
        ASSERT_NE(fxReturn, nullptr);
        // A return without a unit counts as long and hidden, so a strip with nothing behind it is
        // not shown.
        EXPECT_FALSE(fxReturn->IsShortFXReturn());
        EXPECT_TRUE(fxReturn->isHiddenFX());
        EXPECT_EQ(input->GetInputSource(), nullptr);
        EXPECT_TRUE(input->GetInputSourceTasks(nullptr, nullptr).isEmpty());
        // The stereo state comes from the configuration handed to the constructor and needs none
        // of the managers.
        EXPECT_TRUE(input->IsStereo());
        // The drivers go before the channels do, and while the engine is still running.
        channels.DestroyDrivers();
    }
    cUIManagerHolder::DeleteInstance();
}
} // namespace

#include "ChannelModelTest.moc"
