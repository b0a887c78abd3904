// The preamp page's back end beside the in-process engine and the UI manager holder: its drivers'
// names and ranges as a table; the links to the screen's channel selector counted on the engine's
// selector; a control moving the selected channel's engine value and another selection showing
// that channel's value without a relink; the channels the page takes and those it leaves; the
// per-channel preamp-on-surface link; the current source of each kind of patch, with dirty,
// apply and cancel; the valve panels' meter links and the tube type's rounding.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ChannelSelector.h"
#include "StageBox/Core/DigitalAttenuator.h"
#include "TouchScreen/Forms/Processing/Preamp/ExternalDevicePreampPanelBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/SennheiserMediaControlDevicePreampPanelBackend.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>

namespace
{
// The object both sides of a check use: Subscribers counts links on it and SelectOnEngine sends
// selections to it. It has to stay the selector of the screen mScreen is built for (Left), or
// Build() would leave these counts unchanged.
constexpr const char* kLeftSelector = "Control Surface Channel Selector 01";
typedef cPreampFormBackend P;

// Holds the control data a back end is built on and tears it down by an explicit
// DestroyControlData call. It has to outlive any back end that was given mData.
struct sScreen
{
    explicit sScreen(nTouchScreen::ePosition position)
        : mData(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr))
    {
    }
    ~sScreen() { mData.DestroyControlData(); }
    cControlData mData;
};

// Counts the links on one parameter of an engine object found by name, or gives -1 when there is
// no such object, so a missing object can't be mistaken for one with no links. The poll lock spans
// both the lookup and the count, so the pointer is used under the same lock it was found under.
int Subscribers(const char* object, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    cNetObject* const found = nVXBoxTest::FindLocal(object);
    return found != nullptr ? found->GetNumberOfInformListItems(parameter) : -1;
}

// Fixture for the whole page: SetUp shapes the mixer, the test body calls Build() when it wants
// the page, and TearDown takes the page down before the engine and the holder. Channel, socket and
// input numbers passed to its helpers are 0-based, so Channel(INPUT_CHANNEL, 4) is input 5.
class cPreampFormTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because mChannels, used just below, belongs to it.
        cHolderChannelsFixture::SetUp();
        // Two mono groups, a stereo aux, a mono FX send, a mono matrix; inputs 5 and 6 a pair.
        ChannelsFollow(Configuration(2, 0, 0, 1, 1, 0, 1, 0, nMixerConfig::LR));
        sInputConfigurationSettings inputs;
        // The index counts pairs, not inputs: pair 2 covers inputs 2 * 2 and 2 * 2 + 1, that is 4
        // and 5 counted from 0, or inputs 5 and 6 on the desk.
        inputs.mIsStereo[2] = true;
        mChannels->NewMixerConfiguration(mChannels->GetMixerConfiguration(), inputs, false);
        mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), inputs);
        Settle();
        ASSERT_TRUE(BuilderSettled());
    }
    void TearDown() override
    {
        // Null when SetUp failed before the body ran, since gtest still calls TearDown then, or
        // when a test never built the page.
        if (mBackend != nullptr)
        {
            // The drivers' links are dropped while the engine objects they point to still exist;
            // only then is the back end freed. A test may have called DestroyDrivers already, as
            // the link-counting one does, so the call has to bear being repeated.
            mBackend->DestroyDrivers();
            mBackend.reset();
        }
        Settle();
        cHolderChannelsFixture::TearDown();
    }
    // Kept out of SetUp so that a test can count the selector's links before the page adds its
    // own. Returns once the builder has settled, so links made during construction are in place
    // for the next line.
    void Build()
    {
        mBackend = std::make_unique<cPreampFormBackend>(mScreen.mData, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        sChannelStripKey key;
        key.mChannelStripType = type;
        key.mChannelStripTypeNumber = number;
        return mChannels->GetChannel(key);
    }
    // The engine's selector selects this input (0-based), as a surface's select key would.
    static void SelectOnEngine(UBYTE input)
    {
        // Three bytes: the strip type, a zero, then the 0-based number. Selecting input 4 sends
        // INPUT_CHANNEL, 0, 3. The wait below then polls the selector until its selected number is
        // 3, taking the poll lock afresh on each try so that messages can be handled in between.
        QByteArray select;
        select.append(char(INPUT_CHANNEL)).append(char(0)).append(char(input));
        ASSERT_TRUE(SendFromNowhere(kLeftSelector, 0x10DA, select));
        ASSERT_TRUE(WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            auto* const selector = dynamic_cast<cChannelSelector*>(nVXBoxTest::FindLocal(kLeftSelector));
            return selector != nullptr && selector->GetSelectedNumber() == input;
        }));
        // The selector links its parameters to the newly selected channel's objects after it takes the
        // selection: a value sent before those links are made reaches the channel selected before.
        ASSERT_TRUE(BuilderSettled());
    }
    // Engine names count from 1 with two digits, so input 3 is looked up as "Digital Attenuator
    // Input Channel 04". Gives null if the object is missing or of another class. It takes no lock
    // itself: the caller must hold the poll lock over both this call and the use of the pointer.
    static cDigitalAttenuator* Attenuator(UBYTE input)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Digital Attenuator Input Channel %02d", input + 1);
        return dynamic_cast<cDigitalAttenuator*>(nVXBoxTest::FindLocal(name));
    }
    // Reads the engine's own state rather than the driver's, so it shows whether a setting really
    // arrived. A missing attenuator reads as not inverted.
    static bool Inverted(UBYTE input)
    {
        cSyscallMessagesPollLocker pollLock;
        cDigitalAttenuator* const attenuator = Attenuator(input);
        return attenuator != nullptr && attenuator->IsInverted();
    }
    // The engine's trim in its signed gain form; compare it with UWORDToGain of the network word,
    // not with the word itself. 0x7FFF, the largest SWORD, stands for a missing attenuator, since
    // 0 could pass for a real gain.
    static SWORD Trim(UBYTE input)
    {
        cSyscallMessagesPollLocker pollLock;
        cDigitalAttenuator* const attenuator = Attenuator(input);
        return attenuator != nullptr ? attenuator->GetGain() : SWORD(0x7FFF);
    }
    cAudioSendReceivePointManager* Points() const { return mHolder->GetAudioSendReceivePointManager(); }
    // The send point of an input socket by 0-based row: row 2 is socket 3. Null when the
    // configuration has no such socket, which callers check where that can happen.
    cAudioSendPoint* SocketPoint(cSocket::eSocketLocation location, int row) const
    {
        cSocket* const socket = mHolder->GetSocketManager()->GetSocket(location, cSocket::Input, row);
        return socket != nullptr ? socket->GetSendPoint() : nullptr;
    }
    // Patches a channel and waits for the page to show the new source.
    bool PatchAndWait(cChannel* channel, cAudioSendPoint* left, cAudioSendPoint* right, P::eSourceSelection type,
                      int index)
    {
        // Three things must agree before this succeeds: the channel's source, and the type and
        // index the page derived from it. The page learns of the patch through Qt events, so they
        // are pumped on every try. Only the left leg is compared; a test that cares about the
        // right one checks it separately. False means the wait ran out.
        mBackend->apply(left, right);
        return WaitUntil([&] {
            QCoreApplication::processEvents();
            return channel->GetInputSource() == left && mBackend->GetCurrentSourceType() == type &&
                   mBackend->GetCurrentSourceIndex() == index;
        });
    }

    // Declared before mBackend because members are destroyed in reverse order: the back end, built
    // on mScreen.mData, has to go first.
    sScreen mScreen{nTouchScreen::Left};
    std::unique_ptr<cPreampFormBackend> mBackend;
};

// No channel is given to the page here, so names, ranges and lists have to be right from
// construction alone. The "Le" in front of each name comes from the Left position of mScreen.
TEST_F(cPreampFormTest, DriversAreNamedByScreenWithTheirRanges)
{
    Build();
    struct sName
    {
        QString mActual;
        const char* mExpected;
    };
    const sName names[] = {
        {mBackend->GetPreampModelTypeDriver()->netObjectName(), "Le Preamp Model Mode Control"},
        {mBackend->GetPreampModelInDriver()->netObjectName(), "Le Preamp Model In Switch"},
        {mBackend->GetVirtualSoundCheckSwitchDriver()->netObjectName(), "Le Preamp Virtual SoundCheck Switch"},
        {mBackend->GetVirtualSoundCheckModeDriver()->netObjectName(), "Le PreampForm Preamp Virtual SoundCheck Mode"},
        {mBackend->GetTrimMeterDriverLeft()->netObjectName(), "Le Preamp Trim Meter Left"},
        {mBackend->GetTrimMeterDriverRight()->netObjectName(), "Le Preamp Trim Meter Right"},
        {mBackend->GetPolarityDriver()->netObjectName(), "Le Preamp Form Preamp Polarity Switch"},
        {mBackend->GetTrimDriver()->netObjectName(), "Le Preamp Form Preamp Trim Textfield"},
        {mBackend->GetGainCompensationDriver()->netObjectName(), "Le Preamp Gain Compensation Switch"},
        {mBackend->GetPhantom48VDriver()->netObjectName(), "Le Preamp Form Preamp 48V Switch"},
        {mBackend->GetPadDriver()->netObjectName(), "Le Preamp Pad Switch"},
        {mBackend->GetSRCBypassDriver()->netObjectName(), "Le Preamp Form Preamp SRC Bypass Switch"},
        {mBackend->GetSceneSafeDriver()->netObjectName(), "Le Preamp Scene Safe Switch"},
        {mBackend->GetGainDriver()->netObjectName(), "Le Preamp Form Preamp Gain Textfield"},
        {mBackend->GetStereoImageWidthDriver()->netObjectName(), "Le Preamp Stereo Image Width Textfield"},
        {mBackend->GetPreampOnSurfaceDriver()->netObjectName(), "Le Preamp Preamp On Surface Switch"},
        {mBackend->GetDualStageBackend()->GetHarmonicGainDriver()->netObjectName(), "Le Preamp Model Harmonic Control"},
        {mBackend->GetDualStageBackend()->GetMeterDriverRight()->netObjectName(), "Le Preamp Model Meter Right"},
        {mBackend->GetTubeStageBackend()->GetLevelDriver()->netObjectName(), "Le Preamp Model SSV Level Control"},
        {mBackend->GetTubeStageBackend()->GetMeterDriverLeft()->netObjectName(), "Le Preamp Model SSV Meter Left"},
    };
    for (const sName& n : names)
    {
        // Compared as std::string so that a failure prints readable text instead of a QString's
        // raw contents.
        EXPECT_EQ(n.mActual.toStdString(), n.mExpected);
    }
    struct sRange
    {
        const char* mName;
        cQtSignalSlotContinuousControllerDriver* mDriver;
        int mMinimum;
        int mMaximum;
    };
    // Limits are in the units each driver sends. Those near 0x8000 are offset words: trim's 0x6800
    // to 0x9800 is 0x1800 to either side of 0x8000, and harmonic's 0x7700 to 0x8900 is 0x900 to
    // either side. The out trim and the tube stage's level have equal limits and must keep them
    // so, as both drive parameter 0x1018.
    const sRange ranges[] = {
        {"trim", mBackend->GetTrimDriver(), 0x6800, 0x9800},
        {"gain", mBackend->GetGainDriver(), 0x8500, 0xBC00},
        {"width", mBackend->GetStereoImageWidthDriver(), 0, 100},
        {"harmonic", mBackend->GetDualStageBackend()->GetHarmonicGainDriver(), 0x7700, 0x8900},
        {"bias", mBackend->GetDualStageBackend()->GetStage2BiasDriver(), 0, 22},
        {"hf", mBackend->GetDualStageBackend()->GetHFDriver(), 0x8000, 0x8600},
        {"out trim", mBackend->GetDualStageBackend()->GetOutTrimDriver(), 0x6800, 0x8C00},
        {"ssv type", mBackend->GetTubeStageBackend()->GetTypeDriver(), 0x8000, 0x8050},
        {"ssv drive", mBackend->GetTubeStageBackend()->GetDriveDriver(), 0, 256},
        {"ssv level", mBackend->GetTubeStageBackend()->GetLevelDriver(), 0x6800, 0x8C00},
    };
    for (const sRange& r : ranges)
    {
        SCOPED_TRACE(r.mName);
        EXPECT_EQ(r.mDriver->GetMinimumValue(), r.mMinimum);
        EXPECT_EQ(r.mDriver->GetMaximumValue(), r.mMaximum);
    }
    // The two valve panels carry the page's own object name, not names of their own.
    EXPECT_EQ(mBackend->objectName(), QStringLiteral("PreampForm"));
    EXPECT_EQ(mBackend->GetDualStageBackend()->objectName(), QStringLiteral("PreampForm"));
    EXPECT_EQ(mBackend->GetTubeStageBackend()->objectName(), QStringLiteral("PreampForm"));
    // The order matters as much as the texts: the other tests choose a type by setting this back
    // end's value to an eSourceSelection number.
    EXPECT_EQ(mBackend->GetSourceSelectBackend()->GetDescriptions(),
              QStringList({"Unassigned", "Local Sockets", "Ulvrin", "I/O Port 1", "I/O Port 2", "USB", "Rack FX",
                           "SigGen", "Mono Group", "Stereo Group", "Mono Aux", "Stereo Aux", "Main", "Mono Matrix",
                           "Stereo Matrix", "Stereo PAFL"}));
    EXPECT_EQ(mBackend->GetStereoImageModeBackend()->GetDescriptions(),
              QStringList({"L / R", "R / L", "L -Pol / R", "R -Pol / L", "Mono", "L / L", "R / R", "M / S"}));
    EXPECT_TRUE(mBackend->GetDisplayExternalDeviceStatus());
    ASSERT_NE(mBackend->GetRFInfoPanelBackend(), nullptr);
    // Both family panels, named as the page's meters are, by screen.
    ASSERT_NE(mBackend->GetRFInfoPanelBackend()->GetExternalDevicePanel(), nullptr);
    ASSERT_NE(mBackend->GetRFInfoPanelBackend()->GetMediaControlDevicePanel(), nullptr);
    EXPECT_EQ(mBackend->GetRFInfoPanelBackend()->GetExternalDevicePanel()->GetRFMeterDriver()->netObjectName(),
              QString::fromStdString(cControlData::ApplyPrefix(nTouchScreen::Left, "Preamp External Device RF Meter")
                                         .Text()));
    EXPECT_EQ(mBackend->GetSigGenAudioSources()->property("count").toInt(), 2);
}

// Links are made to the selector, not to a channel, so the number of subscribers should rise once
// when the page is built, stay put through channel changes and fall back when the drivers are
// destroyed.
TEST_F(cPreampFormTest, TheControlsAreLinkedOnceToTheScreensChannelSelector)
{
    // Parameters that gain exactly one subscriber from the page. 0x1018 is left out and counted by
    // itself below, because two drivers link to it.
    const UWORD parameters[] = {0x100F, 0x1010, 0x1000, 0x100C, 0x1009, 0x101B, 0x100A, 0x100B,
                                0x100E, 0x1008, 0x1002, 0x1001, 0x1012, 0x1017, 0x1016, 0x1014,
                                0x1015, 0x1013, 0x1019, 0x101A};
    std::map<UWORD, int> before;
    for (UWORD parameter : parameters)
    {
        // A baseline rather than an assumed zero: the selector may have subscribers of its own
        // before the page exists, and only the difference belongs to the page.
        before[parameter] = Subscribers(kLeftSelector, parameter);
    }
    const int trimBefore = Subscribers(kLeftSelector, 0x1018);
    Build();
    for (UWORD parameter : parameters)
    {
        EXPECT_EQ(Subscribers(kLeftSelector, parameter), before[parameter] + 1) << std::hex << parameter;
    }
    // The dual stage's out trim and the tube stage's level share one parameter.
    EXPECT_EQ(Subscribers(kLeftSelector, 0x1018), trimBefore + 2);
    // Another channel relinks none of them.
    mBackend->ChangeChannel(Channel(INPUT_CHANNEL, 3));
    // An input and then a mix, so both kinds of channel the page accepts are covered before the
    // links are counted again.
    mBackend->ChangeChannel(Channel(MONO_GROUP_CHANNEL, 0));
    ASSERT_TRUE(BuilderSettled());
    for (UWORD parameter : parameters)
    {
        EXPECT_EQ(Subscribers(kLeftSelector, parameter), before[parameter] + 1) << std::hex << parameter;
    }
    mBackend->DestroyDrivers();
    ASSERT_TRUE(BuilderSettled());
    for (UWORD parameter : parameters)
    {
        // Back to the baseline exactly: a higher count would be a link left behind by a destroyed
        // driver, a lower one a link removed that wasn't the page's.
        EXPECT_EQ(Subscribers(kLeftSelector, parameter), before[parameter]) << std::hex << parameter;
    }
}

// Follows a value both ways: from driver through the selector to the selected channel's
// attenuator, and from a newly selected channel back to the same driver.
TEST_F(cPreampFormTest, AControlMovesTheSelectedChannelAndAnotherSelectionShowsItsOwnValue)
{
    Build();
    // The engine's selection decides which channel a driver's value reaches; ChangeChannel only
    // tells the page. The selection is made and settled first so that the values set below land on
    // input 4.
    SelectOnEngine(3);
    mBackend->ChangeChannel(Channel(INPUT_CHANNEL, 3));
    mBackend->GetPolarityDriver()->setValue(true);
    mBackend->GetTrimDriver()->setNetworkValue(0x8A00);
    EXPECT_TRUE(WaitUntil([&] { return Inverted(3) && Trim(3) == UWORDToGain(0x8A00); }));
    // Input 8 must be untouched, otherwise the check after the next selection couldn't tell its
    // value from input 4's.
    EXPECT_FALSE(Inverted(7));

    // Input 8 selected on the engine: the same drivers show its values, nothing relinked.
    const int links = Subscribers(kLeftSelector, 0x100C);
    // ChangeChannel is deliberately not called here: the new values have to arrive through the
    // existing links, driven by the engine's selection alone.
    SelectOnEngine(7);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !mBackend->GetPolarityDriver()->GetValue() && mBackend->GetTrimDriver()->GetNetworkValue() != 0x8A00;
    }));
    EXPECT_EQ(Subscribers(kLeftSelector, 0x100C), links);
    // Going back shows that 0x8A00 and the inverted polarity were kept by input 4, not merely left
    // over in the drivers, which showed input 8's values in between.
    SelectOnEngine(3);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mBackend->GetPolarityDriver()->GetValue() && mBackend->GetTrimDriver()->GetNetworkValue() == 0x8A00;
    }));
}

// A refused channel must leave the page as it was, with the same channel, the same link and no
// signal; an accepted mix must replace the input and drop the input's link.
TEST_F(cPreampFormTest, OnlyChannelsWithAPreampAreTakenAndOnlyInputsLinkPreampOnSurface)
{
    Build();
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    const std::string manager = "PreAmp Option Manager";
    const int before = Subscribers(manager.c_str(), 0x1003);
    mBackend->ChangeChannel(input);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(mBackend->GetChannel(), input);
    EXPECT_EQ(mBackend->GetPreampOnSurfaceParameter(), 0x1003);
    // Input 4, number 3, is linked at parameter 0x1003 of the option manager. The subscriber count
    // proves the link exists there, where the getter alone would only show that the page remembers
    // a number.
    EXPECT_EQ(Subscribers(manager.c_str(), 0x1003), before + 1);

    // Created after the first accepted change, so the count starts at 0 and covers only what
    // follows.
    QSignalSpy channels(mBackend.get(), &cPreampFormBackend::channelChanged);
    const struct
    {
        const char* mKind;
        eChannelStripType mType;
    } refused[] = {{"dca", DCA_CHANNEL}, {"fx send", MONO_FX_SEND_CHANNEL}, {"midi", MIDI_CHANNEL},
                   {"fx return", FX_RETURN_CHANNEL}};
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.mKind);
        cChannel* const channel = Channel(c.mType, 0);
        // Makes sure the channel exists; otherwise its refusal would be no different from the null
        // case checked after the loop.
        ASSERT_NE(channel, nullptr);
        mBackend->ChangeChannel(channel);
        EXPECT_EQ(mBackend->GetChannel(), input);
        EXPECT_EQ(mBackend->GetPreampOnSurfaceParameter(), 0x1003);
    }
    // Null is refused like an unsuitable channel: the page keeps its last channel instead of
    // becoming empty.
    mBackend->ChangeChannel(nullptr);
    EXPECT_EQ(mBackend->GetChannel(), input);
    EXPECT_EQ(channels.count(), 0);

    // A mix: its preamp-on-surface switch is off and nothing is linked to the option manager.
    mBackend->GetPreampOnSurfaceDriver()->setValue(true);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 1);
    mBackend->ChangeChannel(group);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_EQ(mBackend->GetChannel(), group);
    EXPECT_EQ(channels.count(), 1);
    // The switch was turned on just before, so an off value here can only come from the change to
    // the mix.
    EXPECT_FALSE(mBackend->GetPreampOnSurfaceDriver()->GetValue());
    EXPECT_EQ(mBackend->GetPreampOnSurfaceParameter(), 0);
    // The input's link has been removed from the manager as well, not just forgotten by the page
    // when its parameter went to 0.
    EXPECT_EQ(Subscribers(manager.c_str(), 0x1003), before);
    // The valve panels follow the page.
    EXPECT_EQ(mBackend->GetDualStageBackend()->GetChannel(), group);
    EXPECT_EQ(mBackend->GetTubeStageBackend()->GetChannel(), group);
}

// The page works out type and index from whatever send point the channel has, so the patches are
// made with apply(point, point) and the result is read back. Dirty compares the chosen type and
// index with that current pair.
TEST_F(cPreampFormTest, TheCurrentSourceFollowsEachKindOfPatch)
{
    Build();
    cChannel* const mono = Channel(INPUT_CHANNEL, 0);
    mBackend->ChangeChannel(mono);
    struct sCase
    {
        const char* mKind;
        cAudioSendPoint* mPoint;
        P::eSourceSelection mType;
        int mIndex;
    };
    // Indexes are 0-based within their type: socket 3 is 2 and group 2 is 1. Each case differs in
    // type from the one before it, so a page that failed to follow couldn't pass on the previous
    // result.
    const sCase cases[] = {
        {"local socket 3", SocketPoint(cSocket::SOCKET_LOCATION_LOCAL, 2), P::LOCAL_INPUT_SOCKET_SELECTION, 2},
        {"signal generator", Points()->GetSendPoint(SOURCE_SIGNAL_GENERATOR, 0), P::SIG_GEN_SELECTION, 0},
        {"mono group 2", Points()->GetSendPoint(SOURCE_MONO_GROUP, 1), P::MONO_GROUP_OUT_SELECTION, 1},
        {"nothing", Points()->GetMutedSendPoint(), P::UNASSIGN_SELECTION, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mKind);
        ASSERT_NE(c.mPoint, nullptr);
        EXPECT_TRUE(PatchAndWait(mono, c.mPoint, nullptr, c.mType, c.mIndex))
            << mBackend->GetCurrentSourceType() << " " << mBackend->GetCurrentSourceIndex();
        // The chosen type follows a new patch by itself, while the chosen index has to be set by
        // the caller, as the next step does.
        EXPECT_EQ(mBackend->GetSourceSelectBackend()->GetValue(), int(c.mType));
        // The page copies the current index into its chosen one.
        mBackend->setSelectedSourceIndex(c.mIndex);
        EXPECT_FALSE(mBackend->IsDirty());
    }

    // A stereo input on local sockets 5 and 6 shows the pair's index.
    cChannel* const stereo = Channel(INPUT_CHANNEL, 4);
    ASSERT_TRUE(stereo->IsStereo());
    mBackend->ChangeChannel(stereo);
    // Sockets are counted by pairs on a stereo channel: rows 4 and 5 make pair 4 / 2 = 2, the
    // third one.
    EXPECT_TRUE(PatchAndWait(stereo, SocketPoint(cSocket::SOCKET_LOCATION_LOCAL, 4),
                             SocketPoint(cSocket::SOCKET_LOCATION_LOCAL, 5), P::LOCAL_INPUT_SOCKET_SELECTION, 2));
    EXPECT_TRUE(mBackend->IsDirty()); // the chosen index is still 0
    mBackend->setSelectedSourceIndex(2);
    EXPECT_FALSE(mBackend->IsDirty());
    // The local socket has a preamp: its scene safe is linked, and its partner's.
    EXPECT_NE(mBackend->GetSceneSafeParameter(), 0);

    // Another type chosen is dirty; the current one again is not; cancel restores both.
    QSignalSpy dirty(mBackend.get(), &cPreampFormBackend::dirtyChanged);
    mBackend->GetSourceSelectBackend()->setValue(UBYTE(P::RACK_FX_SELECTION));
    EXPECT_TRUE(mBackend->IsDirty());
    EXPECT_GE(dirty.count(), 1);
    mBackend->GetSourceSelectBackend()->setValue(UBYTE(P::LOCAL_INPUT_SOCKET_SELECTION));
    EXPECT_FALSE(mBackend->IsDirty());
    mBackend->GetSourceSelectBackend()->setValue(UBYTE(P::MONO_AUX_OUT_SELECTION));
    mBackend->setSelectedSourceIndex(7);
    mBackend->cancel();
    EXPECT_EQ(mBackend->GetSourceSelectBackend()->GetValue(), int(P::LOCAL_INPUT_SOCKET_SELECTION));
    EXPECT_EQ(mBackend->GetCurrentSourceIndex(), 2);

    // A stereo input patched to a stereo group keeps the group's own number.
    EXPECT_TRUE(PatchAndWait(stereo, Points()->GetSendPoint(SOURCE_MONO_GROUP, 0),
                             Points()->GetSendPoint(SOURCE_MONO_GROUP, 1), P::MONO_GROUP_OUT_SELECTION, 0));
    // A group output has no socket preamp behind it, so the scene-safe link made for the local
    // sockets above has to be gone.
    EXPECT_EQ(mBackend->GetSceneSafeParameter(), 0);

    // apply(point, null) on a mono channel clears the right side with the no-source point.
    mBackend->ChangeChannel(mono);
    EXPECT_TRUE(PatchAndWait(mono, SocketPoint(cSocket::SOCKET_LOCATION_LOCAL, 1), nullptr,
                             P::LOCAL_INPUT_SOCKET_SELECTION, 1));
    mBackend->apply(Points()->GetMutedSendPoint(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return mono->GetInputSource() == Points()->GetMutedSendPoint(); }));
}

// The page's choice of a type and an index patches the source it names: a socket or a pair of
// them, a mono mix's output (on both legs of a stereo channel) or a stereo mix's pair around the
// one chosen, the signal generator on both legs, or nothing; an index beyond the type's list patches nothing and says so.
TEST_F(cPreampFormTest, TheChosenTypeAndIndexPatchTheSourceTheyName)
{
    // These cases run the opposite way from the previous test: they start from a type and an index
    // and let applySelection find the send points.
    Build();
    cChannel* const mono = Channel(INPUT_CHANNEL, 0);
    cChannel* const stereo = Channel(INPUT_CHANNEL, 4);
    ASSERT_TRUE(stereo->IsStereo());
    cAudioSendPoint* const sigGen = Points()->GetSendPoint(SOURCE_SIGNAL_GENERATOR, 0);
    // One choice and the patch it should give. A null mRight means the right leg isn't checked,
    // and mShown of -1 means the page should show mIndex itself.
    struct sCase
    {
        const char* mKind;
        cChannel* mChannel;
        P::eSourceSelection mType;
        int mIndex;
        cAudioSendPoint* mLeft;
        cAudioSendPoint* mRight;
        // The current index the page shows then: the chosen one, but for a mix pair its left leg's.
        int mShown = -1;
    };
    // The index is read differently by kind. On a stereo channel, local index 2 means sockets 5
    // and 6 (rows 4 and 5), a mono group's index 1 goes to both legs, and stereo aux index 1 is
    // the right leg, so the patch takes legs 0 and 1 and the page then shows 0.
    const sCase cases[] = {
        {"local socket 3", mono, P::LOCAL_INPUT_SOCKET_SELECTION, 2, SocketPoint(cSocket::SOCKET_LOCATION_LOCAL, 2), nullptr},
        {"mono group 2", mono, P::MONO_GROUP_OUT_SELECTION, 1, Points()->GetSendPoint(SOURCE_MONO_GROUP, 1), nullptr},
        {"signal generator", mono, P::SIG_GEN_SELECTION, 0, sigGen, nullptr},
        {"nothing", mono, P::UNASSIGN_SELECTION, 0, Points()->GetMutedSendPoint(), nullptr},
        {"local sockets 5 and 6", stereo, P::LOCAL_INPUT_SOCKET_SELECTION, 2,
         SocketPoint(cSocket::SOCKET_LOCATION_LOCAL, 4), SocketPoint(cSocket::SOCKET_LOCATION_LOCAL, 5)},
        {"mono group 2 on both legs", stereo, P::MONO_GROUP_OUT_SELECTION, 1,
         Points()->GetSendPoint(SOURCE_MONO_GROUP, 1), Points()->GetSendPoint(SOURCE_MONO_GROUP, 1)},
        {"the stereo aux's legs around its right", stereo, P::STEREO_AUX_OUT_SELECTION, 1,
         Points()->GetSendPoint(SOURCE_STEREO_AUX, 0), Points()->GetSendPoint(SOURCE_STEREO_AUX, 1), 0},
        {"signal generator on both legs", stereo, P::SIG_GEN_SELECTION, 0, sigGen, sigGen},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mKind);
        ASSERT_NE(c.mLeft, nullptr);
        // The channel goes first, because whether it is mono or stereo decides what an index means
        // and which names sourceNames lists.
        mBackend->ChangeChannel(c.mChannel);
        mBackend->GetSourceSelectBackend()->setValue(UBYTE(c.mType));
        mBackend->setSelectedSourceIndex(c.mIndex);
        EXPECT_GT(mBackend->sourceNames(c.mType).size(), c.mIndex);
        ASSERT_TRUE(mBackend->applySelection());
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return c.mChannel->GetInputSource() == c.mLeft && mBackend->GetCurrentSourceType() == c.mType &&
                   mBackend->GetCurrentSourceIndex() == (c.mShown >= 0 ? c.mShown : c.mIndex);
        })) << mBackend->GetCurrentSourceType() << " " << mBackend->GetCurrentSourceIndex();
        if (c.mRight != nullptr)
        {
            // The right leg of a stereo channel is a channel of its own with its own source, so it
            // is fetched and waited for separately.
            cChannel* const right = c.mChannel->GetPairedChannel();
            ASSERT_NE(right, nullptr);
            EXPECT_TRUE(WaitUntil([&] { return right->GetInputSource() == c.mRight; }))
                << "the right leg's source " << right->GetInputSource()->GetShortDescription().toStdString();
        }
    }

    // A stereo channel lists the local sockets by pairs, a mono one by one.
    mBackend->ChangeChannel(mono);
    // sourceNames answers for the page's present channel, so each list is taken right after its
    // ChangeChannel and kept for the comparison.
    const QStringList single = mBackend->sourceNames(P::LOCAL_INPUT_SOCKET_SELECTION);
    mBackend->ChangeChannel(stereo);
    const QStringList pairs = mBackend->sourceNames(P::LOCAL_INPUT_SOCKET_SELECTION);
    EXPECT_EQ(pairs.size(), single.size() / 2);
    ASSERT_FALSE(pairs.isEmpty());
    EXPECT_EQ(pairs.front(), single.at(0) + QStringLiteral(" + ") + single.at(1));
    EXPECT_EQ(mBackend->sourceNames(P::UNASSIGN_SELECTION), QStringList(QStringLiteral("Unassigned")));
    // A number that is no source type gives an empty list, not an error.
    EXPECT_TRUE(mBackend->sourceNames(99).isEmpty());

    // An index beyond the list: nothing patched.
    cAudioSendPoint* const before = stereo->GetInputSource();
    mBackend->GetSourceSelectBackend()->setValue(UBYTE(P::LOCAL_INPUT_SOCKET_SELECTION));
    // The first index past the end: with n pairs the valid ones are 0 to n - 1. The mono list,
    // twice as long, would still have had an entry here.
    mBackend->setSelectedSourceIndex(pairs.size());
    EXPECT_FALSE(mBackend->applySelection());
    // Gives a patch sent by mistake time to arrive; comparing at once would pass before it could
    // show.
    Settle();
    EXPECT_EQ(stereo->GetInputSource(), before);
}

// Meter links are made per channel, unlike the controls' links to the selector, so ChangeChannel
// has to replace or clear them each time.
TEST_F(cPreampFormTest, TheValvePanelsLinkTheirMetersToTheChannelsPostModelPoints)
{
    Build();
    cDualStageBackend* const dual = mBackend->GetDualStageBackend();
    cTubeStageBackend* const tube = mBackend->GetTubeStageBackend();
    // Zero means unlinked, the state before any channel is given.
    EXPECT_EQ(dual->GetMeterLinks().GetLeftParameter(), 0);
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    mBackend->ChangeChannel(input);
    const UWORD left = cMeteringUtility::GetParamPoint(input->GetPostPreampModelMeterPoint());
    // Without this, a meter point that resolved to 0 would make the two comparisons below hold
    // with nothing linked.
    EXPECT_NE(left, 0);
    EXPECT_EQ(dual->GetMeterLinks().GetLeftParameter(), left);
    EXPECT_EQ(tube->GetMeterLinks().GetLeftParameter(), left);
    // Mixes have no post-model meter: both sides unlinked.
    mBackend->ChangeChannel(Channel(MONO_GROUP_CHANNEL, 0));
    EXPECT_EQ(dual->GetMeterLinks().GetLeftParameter(), 0);
    EXPECT_EQ(dual->GetMeterLinks().GetRightParameter(), 0);

    // A tube type is a step of 0x10 from 0x8000, with the remainder cut off toward zero. 0x8045 is
    // 69 above, 69 / 16 gives 4; 0x800F is 15 above and still 0. Below the centre, 0x7FF0 is -16
    // and gives -1, but 0x7FF8 is -8 and gives 0, where rounding down would give -1.
    const struct
    {
        UWORD mWord;
        int mCase;
    } words[] = {{0x8000, 0}, {0x8045, 4}, {0x8050, 5}, {0x7FF0, -1}, {0x7FF8, 0}, {0x800F, 0}, {0x8010, 1}};
    for (const auto& w : words)
    {
        EXPECT_EQ(tube->fxToSigned(w.mWord), w.mCase) << std::hex << w.mWord;
    }
}
} // namespace

namespace
{
TEST_F(cPreampFormTest, ASourceOfAnotherLocationIsTracedAndLeavesTheCurrentSource)
{
    Build();
    cChannel* const mono = Channel(INPUT_CHANNEL, 0);
    mBackend->ChangeChannel(mono);
    // Puts the page on a known source other than the unassigned default, so that keeping it can be
    // told apart from being reset.
    ASSERT_TRUE(PatchAndWait(mono, Points()->GetSendPoint(SOURCE_MONO_GROUP, 1), nullptr,
                             P::MONO_GROUP_OUT_SELECTION, 1));
    // A virtual sound-check socket is no location the page lists.
    cAudioSendPoint* const virtualSocket = SocketPoint(cSocket::SOCKET_LOCATION_VIRTUAL_SOUNDCHECK, 0);
    if (virtualSocket == nullptr)
    {
        GTEST_SKIP() << "no virtual sound-check input socket in this configuration";
    }
    // Counted beforehand, as the log may already hold this error; only an increase belongs to the
    // patch below.
    const int before = mLog.CountErrors("Unhandled Socket Type");
    mBackend->apply(virtualSocket, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        // The channel does take the socket; it is the page that can't show it. Waiting for the log
        // entry also proves the page has handled the change, so the unchanged type and index below
        // aren't just values read too early.
        return mono->GetInputSource() == virtualSocket && mLog.CountErrors("Unhandled Socket Type") > before;
    }));
    EXPECT_EQ(mBackend->GetCurrentSourceType(), P::MONO_GROUP_OUT_SELECTION);
    EXPECT_EQ(mBackend->GetCurrentSourceIndex(), 1);
    EXPECT_EQ(mBackend->GetSceneSafeParameter(), 0);
}
} // namespace
