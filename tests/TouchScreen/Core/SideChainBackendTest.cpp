// The side-chain panel's back ends. Beside a probe channel selector on a real registry and system
// builder: the drivers' names and ranges per screen and panel, and each of the seven side-chain
// parameters of the gate and of the compressor carried both ways between the selector and the
// drivers and graph bands linked to it. Beside the in-process engine and the UI manager holder: the
// key source that the selector reports, its kind by the mixer configuration, the right-hand stereo
// input shown as its pair, a choice sent to the engine's side-chain select, and a choice without a
// channel refused.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/qml/PEQNetObject2.h"
#include "TouchScreen/Core/SideChainBackend.h"
#include "TouchScreen/Core/SideChainSelectQObject.h"
#include "StageBox/Core/SideChainPEQIntermediate.h"
#include "StageBox/Core/SideChainSelectIntermediate.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>

namespace
{
// A left-hand screen's back end finds its channel selector by this name, since Link takes
// parameter numbers only. The probe tests register their own object under it, and the source tests
// send to the engine's selector of the same name.
constexpr const char* kLeftSelector = "Control Surface Channel Selector 01";

// A screen's control data for a test: its record goes with the holder object.
struct sScreen
{
    // The record is made with new and held through mData as a handle, so the destructor has to end
    // it by an explicit DestroyControlData. Declare the holder before the back end that uses it,
    // so that the back end goes first.
    explicit sScreen(nTouchScreen::ePosition position)
        : mData(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr))
    {
    }
    ~sScreen() { mData.DestroyControlData(); }
    cControlData mData;
};

// The channel selector as far as the side chain sees it: every control parameter, each told to its
// subscribers on demand, and what it is sent kept.
class cProbeSelector : public cRecordingObject
{
public:
    explicit cProbeSelector(const char* name) : cRecordingObject(name, 0x90) { mPassToBase = true; }
    // Plays a parameter change on the selector: the data goes to those subscribed to this method
    // number. The message names no connection and no destination of its own, because
    // InformOtherObjects works from the subscriber list.
    void Inform(UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        message.mMethod = method;
        message.mConnectionId = kNoConnection;
        message.mDestination = kNoHandle;
        InformOtherObjects(message);
    }
};

// The selector here is only a probe, so these tests see both directions directly: Inform pushes a
// value towards the drivers, and the probe's record shows what the drivers send back. Nothing
// arrives until Settle has run.
class cSideChainProbeTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The Qt application has to exist before the first Settle, which runs processEvents.
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mSelector = std::make_unique<cProbeSelector>(kLeftSelector);
        Settle();
    }
    void TearDown() override
    {
        // The probe goes while the registry and the builder still exist, and Settle then works off
        // whatever its going has queued before the base fixture takes them down.
        mSelector.reset();
        Settle();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Brings messages, links and Qt events to rest. One pass is not enough: a delivered message
    // can post a Qt event, and handling that event can queue another message or link, so the whole
    // sequence runs ten times.
    static void Settle()
    {
        for (int round = 0; round < 10; ++round)
        {
            // This inner loop has no limit of its own. It ends when the builder is neither busy
            // nor has anything queued, so a link that never completes would hold the test here.
            while (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                DeliverAll();
            }
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }
    // High byte first, as the parameters carry words: 40000 is 0x9C40 and becomes the bytes 9C 40.
    static QByteArray Word(UWORD value) { return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value & 0xFF)); }
    static QByteArray Byte(UBYTE value) { return QByteArray(1, char(value)); }

    std::unique_ptr<cProbeSelector> mSelector;
};

TEST_F(cSideChainProbeTest, DriversAreNamedByScreenAndPanelWithTheirRanges)
{
    struct sCase
    {
        nTouchScreen::ePosition mPosition;
        const char* mName;
        bool mCompressor;
        const char* mPrefix;
    };
    // Each prefix is the screen's two letters and the panel's name, so the left gate gives "Le
    // Gate". The two rows differ in screen, name and compressor flag together, and between them
    // cover both values of each.
    const sCase cases[] = {
        {nTouchScreen::Left, "Gate", false, "Le Gate"},
        {nTouchScreen::Right, "Comp", true, "Ri Comp"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mPrefix);
        sScreen screen(c.mPosition);
        cSideChainBackend backend(c.mName, c.mCompressor, screen.mData, nullptr);
        const std::string p = c.mPrefix;
        EXPECT_EQ(backend.GetLowPassBandTypeDriver()->netObjectName().toStdString(), p + " Side Chain LPF Type Switch");
        EXPECT_EQ(backend.GetHighPassBandTypeDriver()->netObjectName().toStdString(), p + " Side Chain HPF Type Switch");
        EXPECT_EQ(backend.GetBandPassEnableDriver()->netObjectName().toStdString(),
                  p + " Side Chain Band Pass Type Switch");
        EXPECT_EQ(backend.GetLowPassFrequencyDriver()->netObjectName().toStdString(), p + " Side Chain LPF TFT Edit Box");
        EXPECT_EQ(backend.GetHighPassFrequencyDriver()->netObjectName().toStdString(),
                  p + " Side Chain HPF TFT Edit Box");
        EXPECT_EQ(backend.GetBandPassFrequencyDriver()->netObjectName().toStdString(),
                  p + " Side Chain Band Pass TFT Edit Box");
        EXPECT_EQ(backend.GetBypassDriver()->netObjectName().toStdString(), p + " Side Chain In Out Switch");
        EXPECT_EQ(std::string(backend.GetGraphDriver()->GetNetObject()->GetName()), p + " Side Chain Graph");
        EXPECT_EQ(std::string(backend.GetSelectBackend()->GetSelectObject()->GetName()), p + " Side Chain Select");
        // Two bands, one for each filter side: band 0 is the high-pass and band 1 the low-pass, as
        // the parameter test below shows.
        EXPECT_EQ(backend.GetGraphDriver()->GetNumberOfBands(), 2);

        // The three frequency ranges differ, so a driver built with another one's limits fails
        // here. The low-pass and high-pass limits appear again as the graph's band ranges once it
        // is linked.
        EXPECT_EQ(backend.GetLowPassFrequencyDriver()->GetMinimumValue(), 22611);
        EXPECT_EQ(backend.GetLowPassFrequencyDriver()->GetMaximumValue(), 56622);
        EXPECT_EQ(backend.GetHighPassFrequencyDriver()->GetMinimumValue(), 10699);
        EXPECT_EQ(backend.GetHighPassFrequencyDriver()->GetMaximumValue(), 47406);
        EXPECT_EQ(backend.GetBandPassFrequencyDriver()->GetMinimumValue(), 16791);
        EXPECT_EQ(backend.GetBandPassFrequencyDriver()->GetMaximumValue(), 53226);
        // Nothing has been linked or sent yet, so 26007 is the value the driver starts with. It
        // lies inside the range 16791 to 53226.
        EXPECT_EQ(backend.GetBandPassFrequencyDriver()->GetNetworkValue(), 26007);
        // The drivers go while the screen's control data still exists, and Settle clears what that
        // queued before the next row builds its own set.
        backend.DestroyDrivers();
        Settle();
    }
}

TEST_F(cSideChainProbeTest, EachSideChainParameterReachesItsDriversAndGraphBandsAndGoesBack)
{
    typedef std::function<bool(cSideChainBackend&)> tHeard;
    struct sRole
    {
        const char* mRole;
        // A pointer to member lets one table serve both panels: the row names the role, and the
        // loop reads the number from the gate's or the compressor's parameter set.
        UWORD cSideChainBackend::sParameters::*mParameter;
        QByteArray mValue;
        tHeard mHeard;
    };
    // The rows build on each other, because values stay in the drivers from one row to the next.
    // Each frequency lies inside its driver's range, for example 40000 between 22611 and 56622, so
    // no limit can alter it.
    const sRole roles[] = {
        {"low-pass frequency", &cSideChainBackend::sParameters::mLowPassFrequency, Word(40000),
         [](cSideChainBackend& b) {
             // The value must reach band 1 and must not reach band 0; the second half catches
             // swapped bands.
             return b.GetLowPassFrequencyDriver()->GetNetworkValue() == 40000 &&
                    b.GetGraphDriver()->ReadBandFreq(1) == 40000 && b.GetGraphDriver()->ReadBandFreq(0) != 40000;
         }},
        {"high-pass frequency", &cSideChainBackend::sParameters::mHighPassFrequency, Word(30000),
         [](cSideChainBackend& b) {
             // Band 1 still holds 40000 from the row before, so a high-pass value landing there as
             // well would show as 30000.
             return b.GetHighPassFrequencyDriver()->GetNetworkValue() == 30000 &&
                    b.GetGraphDriver()->ReadBandFreq(0) == 30000 && b.GetGraphDriver()->ReadBandFreq(1) != 30000;
         }},
        {"low-pass type", &cSideChainBackend::sParameters::mLowPassType, Byte(3),
         [](cSideChainBackend& b) {
             return b.GetLowPassBandTypeDriver()->GetIntegerValue() == 3 && b.GetGraphDriver()->ReadBandEQType(1) == 3;
         }},
        {"high-pass type", &cSideChainBackend::sParameters::mHighPassType, Byte(4),
         [](cSideChainBackend& b) {
             return b.GetHighPassBandTypeDriver()->GetIntegerValue() == 4 && b.GetGraphDriver()->ReadBandEQType(0) == 4;
         }},
        {"in/out", &cSideChainBackend::sParameters::mInOut, Byte(1),
         [](cSideChainBackend& b) {
             // One parameter drives three things: the switch and the bypass of both bands. A value
             // of 1 reads as bypassed.
             return b.GetBypassDriver()->GetValue() && b.GetGraphDriver()->ReadBandBypassed(0) &&
                    b.GetGraphDriver()->ReadBandBypassed(1);
         }},
        {"band pass", &cSideChainBackend::sParameters::mBandPass, Byte(1),
         [](cSideChainBackend& b) { return b.GetBandPassEnableDriver()->GetValue() && b.GetGraphDriver()->ReadBandPass(); }},
        {"band-pass frequency", &cSideChainBackend::sParameters::mBandPassFrequency, Word(30000),
         [](cSideChainBackend& b) {
             return b.GetBandPassFrequencyDriver()->GetNetworkValue() == 30000 &&
                    b.GetGraphDriver()->ReadBandPassFreq() == 30000;
         }},
    };
    // Both panels run against the same probe selector, so the gate's drivers must be destroyed and
    // settled before the compressor's back end is linked.
    for (const bool compressor : {false, true})
    {
        const cSideChainBackend::sParameters& parameters =
            compressor ? cSideChainBackend::kCompressorParameters : cSideChainBackend::kGateParameters;
        sScreen screen(nTouchScreen::Left);
        cSideChainBackend backend(compressor ? "Comp" : "Gate", compressor, screen.mData, nullptr);
        // Link only starts the work. The subscriptions exist once Settle has let the builder
        // finish, and the checks on the graph and the subscriber list depend on that.
        ASSERT_TRUE(backend.Link(parameters));
        Settle();
        // The graph's fixed values: the two sides' ranges.
        cPEQDriver& graph = *backend.GetGraphDriver();
        // No value has been sent by the probe at this point, so these numbers come from the back
        // end itself. Band 0 has the high-pass driver's limits and band 1 the low-pass driver's.
        EXPECT_EQ(graph.ReadBandFreqRangeMin(0), 10699);
        EXPECT_EQ(graph.ReadBandFreqRangeMax(0), 47406);
        EXPECT_EQ(graph.ReadBandFreqRangeMin(1), 22611);
        EXPECT_EQ(graph.ReadBandFreqRangeMax(1), 56622);
        EXPECT_EQ(graph.ReadBandGain(0), 0);
        EXPECT_EQ(graph.ReadBandWidthIndex(1), 0);
        for (const sRole& role : roles)
        {
            SCOPED_TRACE(std::string(compressor ? "compressor " : "gate ") + role.mRole);
            // Resolves the role for this panel, so the same row uses different parameter numbers
            // wherever the two sets differ.
            const UWORD parameter = parameters.*role.mParameter;
            // Two-way: the selector's subscribers include a driver for each role.
            EXPECT_GE(mSelector->GetNumberOfInformListItems(parameter), 1);
            mSelector->Inform(parameter, role.mValue);
            Settle();
            EXPECT_TRUE(role.mHeard(backend));
        }
        // A change on the page goes to the selector on the next tick; the graph's unlinked gain does not.
        mSelector->mReceived.clear();
        backend.GetHighPassFrequencyDriver()->setNetworkValue(20000);
        // Band 0's gain has no parameter on the selector. The write is here to show that it stays
        // on the page: the loop below fails on any method other than the high-pass frequency.
        graph.WriteBandGain(0, 512);
        // The tick has to come before Settle: the write alone only marks the change, the tick
        // sends it, and Settle carries it to the probe.
        Tick();
        Settle();
        const std::vector<sReceivedMessage> told = Parameters(*mSelector);
        // Exactly one, although the edit box driver and graph band 0 are both linked to this
        // parameter. An echo from the graph would make it two.
        ASSERT_EQ(DataOf(told, parameters.mHighPassFrequency).size(), 1u);
        EXPECT_EQ(DataOf(told, parameters.mHighPassFrequency).front(), Word(20000));
        for (const sReceivedMessage& message : told)
        {
            EXPECT_TRUE(message.mMethod == parameters.mHighPassFrequency) << message.mMethod;
        }
        backend.DestroyDrivers();
        Settle();
        // The graph reference is still valid, because the back end object lives to the end of the
        // loop body. Only its network object has gone.
        EXPECT_EQ(graph.GetNetObject(), nullptr);
    }
}

TEST_F(cSideChainProbeTest, GraphDriverTakesEveryFieldOnceAndSendsOnlyWhatChanged)
{
    // Six bands as the channel EQ has them: 47 parameters; 4125 is band 0's Q type, 4143 past the last.
    cPEQDriver driver("Probe Graph", 6, nullptr);
    cNetObject& object = *driver.GetNetObject();
    // The spies count the signals over the whole table, to show that a field which was taken tells
    // the page once and a refused one does not.
    QSignalSpy gains(&driver, &cPEQDriver::GainChanged);
    QSignalSpy ranges(&driver, &cPEQDriver::FreqRangeChanged);
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        std::function<bool()> mTaken;
        const char* mTrace;
    };
    // Gains travel with an offset of 0x8000, so 0x8000 + 512 reads as 512. A range is two words,
    // minimum then maximum. The bypass row sends 9 to show that a flag need not be exactly 1. The
    // last two rows are not taken and must leave a trace instead.
    const sCase cases[] = {
        {4101 + 2, Word(0x8000 + 512), [&] { return driver.ReadBandGain(2) == 512; }, ""},
        {4107 + 5, Word(41314), [&] { return driver.ReadBandFreq(5) == 41314; }, ""},
        {4113, Word(7), [&] { return driver.ReadBandWidthIndex(0) == 7; }, ""},
        {4119 + 1, Byte(2), [&] { return driver.ReadBandEQType(1) == 2; }, ""},
        {4131 + 3, Byte(9), [&] { return driver.ReadBandBypassed(3); }, ""},
        {4137 + 4, Word(10699) + Word(47406),
         [&] { return driver.ReadBandFreqRangeMin(4) == 10699 && driver.ReadBandFreqRangeMax(4) == 47406; }, ""},
        {0x1000, Byte(1), [&] { return driver.ReadFullyBypassed(); }, ""},
        {0x1001, Byte(1), [&] { return driver.ReadBandPass(); }, ""},
        {0x1002, Word(30000), [&] { return driver.ReadBandPassFreq() == 30000; }, ""},
        {0x1003, Byte(3), [&] { return driver.ReadBandHPFType() == 3; }, ""},
        {0x1004, Byte(4), [&] { return driver.ReadBandLPFType() == 4; }, ""},
        {4125, Byte(1), [] { return true; }, "PEQ Graph Driver QType. Handling NYI"},
        {4101, Byte(1), [&] { return driver.ReadBandGain(0) == 0; }, "Short message"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        // The event loop runs inside the capture, so an error traced while a queued event is
        // handled counts for this row too.
        const std::string errors = CaptureErrors([&] {
            Deliver(kLocalConnection, kNoHandle, object.GetHandle(), c.mMethod, c.mData);
            QCoreApplication::processEvents();
        });
        EXPECT_TRUE(c.mTaken());
        // An empty expected trace is a demand of its own: the row must then produce no error at
        // all.
        EXPECT_TRUE(c.mTrace[0] == '\0' ? errors.empty() : Contains(errors, c.mTrace)) << errors;
    }
    // Of the two gain rows only band 2's counts. The one-byte message for band 0 was dropped
    // before any signal.
    EXPECT_EQ(gains.count(), 1);
    EXPECT_EQ(ranges.count(), 1);
    // The same gain again is no change.
    Deliver(kLocalConnection, kNoHandle, object.GetHandle(), 4101 + 2, Word(0x8000 + 512));
    QCoreApplication::processEvents();
    EXPECT_EQ(gains.count(), 1);

    // What came from the engine is not sent back; a page change goes once.
    auto listener = MakeRecorder("Graph Listener", 0x40);
    // Three subscriptions for three questions: the gain of band 2 was received above and is
    // changed below, the frequency of band 0 is never touched, and the range of band 0 is only
    // written locally.
    for (UWORD method : {UWORD(4101 + 2), UWORD(4107), UWORD(4137)})
    {
        Subscribe(object, kLocalConnection, listener->GetHandle(), method, method);
    }
    Tick();
    // Band 2's gain did change, but by a received message. Sending it on would return the engine's
    // own value to it.
    EXPECT_TRUE(TakeParameters(*listener).empty());
    driver.WriteBandGain(2, -256);
    // The range has a listener on 4137, yet the single message expected below is the gain, so a
    // range written on the page is not sent.
    driver.WriteBandFreqRange(0, 1, 2);
    Tick();
    // The second tick shows that a change is sent once and not repeated on each tick.
    Tick();
    const std::vector<sReceivedMessage> sent = TakeParameters(*listener);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().mMethod, 4101 + 2);
    // The offset again, now below the middle: -256 goes out as 0x8000 - 256 = 0x7F00.
    EXPECT_EQ(sent.front().mData, Word(0x8000 - 256));
    driver.DestroyDriver();
    // A second call must do nothing, and linking afterwards must answer false instead of working
    // on the network object that has gone.
    driver.DestroyDriver();
    EXPECT_FALSE(driver.LinkBypass("Anything", 1, 0));
}

// Here the selector, the side-chain select and the filters belong to the in-process engine, and
// the channels come from the manager's mixer configuration. The back end is therefore built only
// after that configuration has settled.
class cSideChainSourceTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // Qt needs the key registered as a metatype before it can carry it in a queued signal from
        // one thread to another.
        qRegisterMetaType<sChannelStripKey>();
        // Two mono groups, a stereo aux, a mono FX send, a mono matrix; inputs 5 and 6 (4, 5 from 0) a pair.
        ChannelsFollow(Configuration(2, 0, 0, 1, 1, 0, 1, 0, nMixerConfig::LR));
        sInputConfigurationSettings inputs;
        // The stereo flags count pairs, not inputs: index 2 covers inputs 4 and 5 from 0.
        inputs.mIsStereo[2] = true;
        mChannels->NewMixerConfiguration(mChannels->GetMixerConfiguration(), inputs, false);
        mChannels->NewInputConfiguration(mChannels->GetMixerConfiguration(), inputs);
        Settle();
        mBackend = std::make_unique<cSideChainBackend>("Gate", false, mScreen.mData, nullptr);
        // Borrowed from the back end, which owns it, so it must not be used after mBackend is
        // reset in TearDown.
        mSelect = mBackend->GetSelectBackend();
    }
    void TearDown() override
    {
        mBackend->DestroyDrivers();
        mBackend.reset();
        cHolderChannelsFixture::TearDown();
    }
    // Gives null when the present configuration has no such channel. Tests that compare with this
    // result check for null separately, since two nulls would compare equal.
    cChannel* Channel(eChannelStripType type, UBYTE number) const
    {
        sChannelStripKey key;
        key.mChannelStripType = type;
        key.mChannelStripTypeNumber = number;
        return mChannels->GetChannel(key);
    }
    // Hands the select a source key directly, in the place of a report from the engine, so no
    // waiting is needed before the result is checked.
    void Report(eChannelStripType type, UBYTE number)
    {
        sChannelStripKey key;
        key.mChannelStripType = type;
        key.mChannelStripTypeNumber = number;
        mSelect->SetTargetChannelStripKey(key);
    }

    // Declared before mBackend so that the control data outlives the back end that was given it.
    sScreen mScreen{nTouchScreen::Left};
    std::unique_ptr<cSideChainBackend> mBackend;
    cSideChainSelectBackend* mSelect = nullptr;
};

TEST_F(cSideChainSourceTest, TheReportedKeySourceShowsItsKindByTheMixerConfiguration)
{
    typedef cSideChainSelectBackend tSelect;
    ASSERT_NE(Channel(INPUT_CHANNEL, 0), nullptr);
    QSignalSpy changes(mSelect, &tSelect::sourceChannelChanged);
    // Nothing chosen: self keyed.
    EXPECT_EQ(mSelect->sourceType(), tSelect::SELF_KEYED);
    // Sets the channel whose dynamics are being keyed, not the source. With no source reported,
    // the answer stays self keyed.
    mSelect->SetChannel(Channel(INPUT_CHANNEL, 0));
    EXPECT_EQ(mSelect->sourceType(), tSelect::SELF_KEYED);
    struct sCase
    {
        eChannelStripType mType;
        UBYTE mNumber;
        eChannelStripType mShownType;
        UBYTE mShownNumber;
        tSelect::eSideChainSourceType mKind;
    };
    // The rows cover three kinds of result: a source shown as it is, a right-hand input shown as
    // its left (5 becomes 4), and a source that is held but reads as self keyed, as the keyed
    // channel itself and the FX send do.
    const sCase cases[] = {
        {INPUT_CHANNEL, 0, INPUT_CHANNEL, 0, tSelect::SELF_KEYED}, // the keyed channel itself
        {INPUT_CHANNEL, 7, INPUT_CHANNEL, 7, tSelect::INPUT},
        {INPUT_CHANNEL, 4, INPUT_CHANNEL, 4, tSelect::INPUT},
        {INPUT_CHANNEL, 5, INPUT_CHANNEL, 4, tSelect::INPUT}, // right-hand side of a pair: its left
        {MONO_GROUP_CHANNEL, 1, MONO_GROUP_CHANNEL, 1, tSelect::MONO_GROUP},
        {STEREO_AUX_CHANNEL, 0, STEREO_AUX_CHANNEL, 0, tSelect::STEREO_AUX},
        {MAIN_CHANNEL, 0, MAIN_CHANNEL, 0, tSelect::MONO_MAIN},
        {MONO_MATRIX_CHANNEL, 0, MONO_MATRIX_CHANNEL, 0, tSelect::MONO_MATRIX},
        {MONO_FX_SEND_CHANNEL, 0, MONO_FX_SEND_CHANNEL, 0, tSelect::SELF_KEYED},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.mType)) + "/" + std::to_string(int(c.mNumber)));
        const int before = changes.count();
        Report(c.mType, c.mNumber);
        // One signal for each report, even from input 4 to input 5, where the channel shown stays
        // the same.
        EXPECT_EQ(changes.count(), before + 1);
        ASSERT_NE(mSelect->GetSourceChannel(), nullptr);
        EXPECT_EQ(mSelect->GetSourceChannel(), Channel(c.mShownType, c.mShownNumber));
        EXPECT_EQ(mSelect->sourceType(), c.mKind);
    }
    // A key the channel manager has no channel for reads as self keyed.
    Report(MONO_GROUP_CHANNEL, 9);
    EXPECT_EQ(mSelect->GetSourceChannel(), nullptr);
    EXPECT_EQ(mSelect->sourceType(), tSelect::SELF_KEYED);

    // The aux goes in a reconfiguration: still held, shown as self keyed.
    Report(STEREO_AUX_CHANNEL, 0);
    cChannel* const aux = mSelect->GetSourceChannel();
    ASSERT_NE(aux, nullptr);
    // The fourth count, the stereo auxes, drops from 1 to 0. The select keeps its channel pointer,
    // and only the kind is worked out anew from the configuration, which no longer has that strip.
    ASSERT_TRUE(ApplyMixerConfiguration(Configuration(2, 0, 0, 0, 1, 0, 1, 0, nMixerConfig::LR)));
    EXPECT_EQ(mSelect->GetSourceChannel(), aux);
    EXPECT_EQ(mSelect->sourceType(), tSelect::SELF_KEYED);

    // Runs through the strip types without any channel or configuration. Inputs and the types from
    // mono group to stereo matrix may be key sources, the two FX sends among them excepted; the
    // others must map to self keyed.
    for (int kind = 0; kind <= STEREO_PAFL_CHANNEL; ++kind)
    {
        const tSelect::eSideChainSourceType type = tSelect::GetSourceTypeForChannelType(eChannelStripType(kind));
        const bool keys = kind == INPUT_CHANNEL || (kind >= MONO_GROUP_CHANNEL && kind <= STEREO_MATRIX_CHANNEL &&
                                                    kind != MONO_FX_SEND_CHANNEL && kind != STEREO_FX_SEND_CHANNEL);
        EXPECT_EQ(type != tSelect::SELF_KEYED, keys) << kind;
    }
}

TEST_F(cSideChainSourceTest, AChosenSourceReachesTheEngineAndAChoiceWithoutChannelIsRefused)
{
    // No channel yet: refused, nothing changed.
    QSignalSpy changes(mSelect, &cSideChainSelectBackend::sourceChannelChanged);
    // SetChannel has not been called, so there is no channel whose source could be set. The
    // refusal must leave the source null, send no signal and log an error.
    mSelect->apply(Channel(INPUT_CHANNEL, 7));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(mSelect->GetSourceChannel(), nullptr);
    EXPECT_TRUE(mLog.HasErrorContaining("no channel!"));

    // The selector's selected channel is input 4 (3 from 0), the page's channel too.
    QByteArray select;
    // Three bytes: the strip type, a zero, and the channel number counted from 0, so 3 selects
    // input 4.
    select.append(char(INPUT_CHANNEL)).append(char(0)).append(char(3));
    ASSERT_TRUE(SendFromNowhere(kLeftSelector, 0x10DA, select));
    ASSERT_TRUE(BuilderSettled());
    // The selector and the page are told separately. The selector decides which intermediate the
    // choice reaches, while the page's channel supplies the key that "self keyed" stands for.
    mSelect->SetChannel(Channel(INPUT_CHANNEL, 3));
    auto engineSource = [&] {
        // The lock covers the lookup and both reads, and is released when the lambda returns, so
        // it is not held between two tries of WaitUntil.
        cSyscallMessagesPollLocker pollLock;
        auto* const intermediate = dynamic_cast<cSideChainSelectIntermediate*>(
            nVXBoxTest::FindLocal("SC Select Gate, Input Channel 04 - Intermediate"));
        // When the object is missing or of another type the pair is 0xFF and 0xFF. That equals
        // none of the expected pairs, so the wait simply goes on.
        return intermediate != nullptr ? std::make_pair(intermediate->GetSourceType(), intermediate->GetSourceNumber())
                                       : std::make_pair(ULONG(0xFF), UBYTE(0xFF));
    };
    mSelect->apply(Channel(MONO_GROUP_CHANNEL, 1));
    // Checked without waiting: the page shows the chosen source at once, before the engine has
    // taken it.
    EXPECT_EQ(mSelect->GetSourceChannel(), Channel(MONO_GROUP_CHANNEL, 1));
    EXPECT_TRUE(WaitUntil([&] { return engineSource() == std::make_pair(ULONG(MONO_GROUP_CHANNEL), UBYTE(1)); }));
    // Self keyed: the own channel's key goes out.
    mSelect->apply(nullptr);
    EXPECT_TRUE(WaitUntil([&] { return engineSource() == std::make_pair(ULONG(INPUT_CHANNEL), UBYTE(3)); }));
    // The page hears of it from the engine's echo, on the GUI thread after the engine took it.
    EXPECT_TRUE(WaitUntil([&] { return mSelect->sourceType() == cSideChainSelectBackend::SELF_KEYED; }))
        << mSelect->sourceType();

    // The gate's side-chain filter of the selected channel reaches the panel.
    ASSERT_TRUE(mBackend->Link(cSideChainBackend::kGateParameters));
    ASSERT_TRUE(BuilderSettled());
    // The bytes 75 30 are 0x7530, which is 30000. The length is given explicitly, so the array
    // does not depend on a terminating zero.
    ASSERT_TRUE(SendFromNowhere("SCF Gate, Input Channel 04 - Intermediate", 0x1008, QByteArray("\x75\x30", 2)));
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return mBackend->GetHighPassFrequencyDriver()->GetNetworkValue() == 30000 &&
               mBackend->GetGraphDriver()->ReadBandFreq(0) == 30000;
    }));
    // The way back, on the other filter side: the low-pass frequency set on the page must arrive
    // in band 1 of the same channel's filter intermediate.
    mBackend->GetLowPassFrequencyDriver()->setNetworkValue(40000);
    auto lowPass = [&] {
        cSyscallMessagesPollLocker pollLock;
        auto* const filter = dynamic_cast<cSideChainPEQIntermediate*>(
            nVXBoxTest::FindLocal("SCF Gate, Input Channel 04 - Intermediate"));
        // A missing filter reads as 0, which is not the awaited 40000, so the wait continues until
        // the object is there and has the value.
        return filter != nullptr ? filter->GetBand(1).mFrequency : UWORD(0);
    };
    EXPECT_TRUE(WaitUntil([&] { return lowPass() == 40000; }));
}
} // namespace
