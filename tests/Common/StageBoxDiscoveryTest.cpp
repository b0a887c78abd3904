/*
 * Runs the stage-box discovery object against scripted engine objects in the same process and
 * checks what it asks, links, stores and reports. sFakeEngine holds the answers and parameter
 * values, the fixture creates the object under test, and cRecordingApplication turns its callbacks
 * into strings that a test compares in order. Messages are queued, so an enquiry advances when
 * DeliverAll() runs them, while the waits between finds advance through Tick(). A test builds the
 * engine and adjusts its script before the first DeliverAll(), because that call carries an
 * answered enquiry to its end. The remote case has no engine object; the test itself answers what
 * the transport recorded.
 */
#include "Common/StageBoxDiscoveryObject.h"

#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/DiscoveryTestHelpers.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kUnitTypeText = "Trelon V1.30 - Rev. 80199";
constexpr const char* kObjectName = "StageBox Discovery Object";

// ---------------------------------------------------------------- payloads

sMixerConfigurationSettings Configuration(UBYTE monoGroups, UBYTE monoFXSends, UBYTE monoAuxes)
{
    // The three arguments are the counts that tests vary; the rest is fixed so that two results
    // differ only where a test means them to. UpdateCache() comes after the last field is set, and
    // a test that alters a field of the result has to call it again, as the invalid configuration
    // further down does.
    sMixerConfigurationSettings settings;
    settings.mNumberOfMonoGroups = monoGroups;
    settings.mNumberOfStereoGroups = 2;
    settings.mNumberOfMonoFXSends = monoFXSends;
    settings.mNumberOfStereoFXSends = 2;
    settings.mNumberOfMonoAuxes = monoAuxes;
    settings.mNumberOfStereoAuxes = 2;
    settings.mNumberOfMonoMatrices = 2;
    settings.mNumberOfStereoMatrices = 1;
    settings.mNumberOfPAFLs = 2;
    settings.mMainMixMode = nMixerConfig::LR;
    settings.mStereoLRChannels = true;
    settings.UpdateCache();
    return settings;
}

// The engine's mixer-configuration parameter: the 11-byte wire form and a flag byte.
QByteArray MixerConfigurationBytes(const sMixerConfigurationSettings& settings, UBYTE flag)
{
    // The message is sized for the settings alone and the flag is appended afterwards, giving 11 +
    // 1 = 12 bytes. Cutting the result with left(11) therefore removes exactly the flag, which the
    // short-parameter test relies on.
    cJVNetMessage message(sMixerConfigurationSettings::kJVNetMessageLength);
    settings.PackJVNetMessage(message, 0);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()) +
           Bytes({flag});
}

// The numbers are zero-based pair indexes, not channel numbers: StereoPairs({0, 7, 47}) marks
// three pairs and leaves the others as the default constructor set them. An index is used
// unchecked, so it must lie within mIsStereo.
sInputConfigurationSettings StereoPairs(std::initializer_list<int> pairs)
{
    sInputConfigurationSettings settings;
    for (int pair : pairs)
    {
        settings.mIsStereo[pair] = true;
    }
    return settings;
}

QByteArray InputConfigurationBytes(const sInputConfigurationSettings& settings, UBYTE flag)
{
    // Built like the mixer payload, with the packed settings first and the flag as the last byte.
    cJVNetMessage message(sInputConfigurationSettings::kJVNetMessageLength);
    settings.PackJVNetMessage(message, 0);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength()) +
           Bytes({flag});
}

// ---------------------------------------------------------------- stand-ins for the engine

// The engine objects the stage-box discovery object asks and links to, answering as a healthy
// engine of this version does.
struct sFakeEngine
{
    sFakeEngine()
    {
        // Each Script() call prepares the reply to one query number. The data members below are
        // initialised before this body runs, so the two configurations can already be packed here
        // although they are declared further down.
        mIdentification.Script(0x100, cFakeUnitObject::ANSWER, Text(kUnitTypeText));
        mIdentification.Script(0x102, cFakeUnitObject::ANSWER, QByteArray("V1.30 - Rev. 80199"));
        mIdentification.Script(0x103, cFakeUnitObject::ANSWER, Padded("FOH Engine", 16));
        mIdentification.Script(0x105, cFakeUnitObject::ANSWER,
                               NetworkSettingsBytes("192.168.1.80", "255.255.255.0", "192.168.1.254"));
        mIdentification.Script(0x107, cFakeUnitObject::ANSWER, Padded("10.1.1.5", 48));
        mIdentification.Script(0x108, cFakeUnitObject::ANSWER, Text("DSP 4.2.17"));
        mIdentification.Script(0x113, cFakeUnitObject::ANSWER, Bytes({1, 0, 0, 1}));
        // Boot status 0 is the normal boot; it is what makes the discovery object go on to ask
        // 0x114 and 0x115. The IDs 7 and 9 differ so that a mix-up of the two answers would show.
        mIdentification.Script(0x101, cFakeUnitObject::ANSWER, Bytes({0}));
        mIdentification.Script(0x114, cFakeUnitObject::ANSWER, Bytes({7}));
        mIdentification.Script(0x115, cFakeUnitObject::ANSWER, Bytes({9}));
        // A new subscriber is sent the current configuration with flag byte 255.
        mIdentification.SetValue(0x1002, MixerConfigurationBytes(mMixerConfiguration, 255));
        mIdentification.SetValue(0x1003, InputConfigurationBytes(mInputConfiguration, 255));
        // The value 1 says that the audio core exists, so the links that depend on it are made at
        // once. The boot-status test sets 0 here to hold them back.
        mIdentification.SetValue(0x1004, Bytes({1}));
        mChannelSelectorManager.SetValue(0x1000, Bytes({3}));
        mMIDIManager.SetValue(0x1000, Bytes({6}));
        // One assignment in each block is on, talkback 5 at 0x1084 and signal generator 55 at
        // 0x10F3. Different positions reveal swapped blocks, and the last index reveals a loop
        // that stops one short.
        for (int n = 0; n < 56; ++n)
        {
            mChannelMapper.SetValue(UWORD(0x107F + n), Bytes({n == 5 ? 1 : 0}));
            mChannelMapper.SetValue(UWORD(0x10BC + n), Bytes({n == 55 ? 1 : 0}));
        }
    }

    // These two are kept as members so that a test can compare what the discovery object ended up
    // with against what the engine sent.
    sMixerConfigurationSettings mMixerConfiguration = Configuration(4, 4, 8);
    sInputConfigurationSettings mInputConfiguration = StereoPairs({0, 7, 47});
    // The second argument has to cover the highest parameter used, counted from 0x1000: five reach
    // 0x1004.
    cFakeUnitObject mIdentification{"VX Box Identification", 5};
    cFakeUnitObject mChannelSelectorManager{"Channel Selector Manager", 1};
    // This comes to 0xBC + 56 = 244 parameters, so the last one is 0x10F3, the signal-generator
    // assignment 55.
    cFakeUnitObject mChannelMapper{"Channel Mapper", 0x10BC + 56 - 0x1000};
    cFakeUnitObject mMIDIManager{"MIDI Manager", 1};
};

// ---------------------------------------------------------------- the application

class cRecordingApplication : public cApplicationStageboxInterface
{
public:
    void NewMixerConfiguration(bool showRecall, bool changed) override
    {
        // Both arguments go into one string, so a single comparison checks the order of events and
        // their flags, for example "mixer recall changed".
        mEvents.push_back(std::string("mixer ") + (showRecall ? "recall " : "user ") +
                          (changed ? "changed" : "unchanged"));
    }
    void NewInputConfiguration() override { mEvents.push_back("input"); }
    void StageBoxInitialEnquiryComplete() override
    {
        // The input configuration is copied at this very moment. Read after DeliverAll() it would
        // be in place whatever the order of arrival; the copy proves that it was there before the
        // application was told of completion.
        mEvents.push_back("complete");
        if (mWatched != nullptr)
        {
            mInputAtCompletion = mWatched->GetInputConfiguration();
        }
    }
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase* discovery) override
    {
        // The three failure callbacks also keep the object that reported, so that a test can check
        // that it is the one it connected.
        mEvents.push_back("timeout");
        mReporter = discovery;
    }
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase* discovery) override
    {
        mEvents.push_back("version mismatch");
        mReporter = discovery;
    }
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase* discovery) override
    {
        mEvents.push_back("unit type invalid");
        mReporter = discovery;
    }

    std::vector<std::string> mEvents;
    // Not owned. ConnectOffline() and Make() set it once the object exists; while it is null,
    // completion is still recorded but no configuration is copied.
    const cStageBoxDiscoveryObjectBase* mWatched = nullptr;
    sInputConfigurationSettings mInputAtCompletion;
    // Stays null unless one of the failure callbacks ran.
    cStageBoxDiscoveryObjectBase* mReporter = nullptr;
};

// ---------------------------------------------------------------- fixture

class cStageBoxDiscoveryTest : public cDiscoveryFixture
{
protected:
    void TearDown() override
    {
        // The singleton would otherwise live on into the next test. It was given a pointer to
        // mApplication, so it is deleted while the fixture, and with it that member, still exists.
        // A test's local sFakeEngine is already destroyed by then. The call is also made after
        // tests that use only Make() and never ask for the singleton.
        cDiscovery::DeleteInstance();
        cDiscoveryFixture::TearDown();
    }

    // As the application connects offline: the engine in this process, with a channel selector.
    cStageBoxDiscoveryObjectBase* ConnectOffline()
    {
        // The object belongs to the singleton, so the returned pointer must not be deleted and is
        // good until TearDown(). The cast gives null if there is no object of the expected type,
        // which the first test asserts against.
        cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", &mApplication, true, ENABLE_LOCAL_OBJECTS);
        auto* discovery = dynamic_cast<cStageBoxDiscoveryObjectBase*>(
            cDiscovery::Instance()->GetStageBoxDiscoveryObject());
        mApplication.mWatched = discovery;
        return discovery;
    }

    // Builds the object directly, without the singleton, and hands ownership to the caller. This
    // allows the host name, the channel selector and the local objects to be varied, and lets a
    // test destroy one object before making another. With the arguments left out there is no host
    // prefix and the local objects are enabled.
    std::unique_ptr<cStageBoxDiscoveryObject> Make(const char* hostName = "", bool createChannelSelector = true,
                                                   eEnableLocalObjects localObjects = ENABLE_LOCAL_OBJECTS)
    {
        auto discovery = std::make_unique<cStageBoxDiscoveryObject>(
            localObjects, DONT_FORCE_LOCAL_CONNECTION, kObjectName, hostName, createChannelSelector,
            cStageBoxDiscoveryObjectBase::DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES, true, &mApplication);
        mApplication.mWatched = discovery.get();
        return discovery;
    }

    cRecordingApplication mApplication;
};

// ---------------------------------------------------------------- the enquiry

TEST_F(cStageBoxDiscoveryTest, OfflineEnquiryAsksInOrderLinksAndCompletesOnTheFirstMixerConfiguration)
{
    // The engine has to be there before DeliverAll() runs the find. Without it the object would
    // keep seeking, as the absent-engine test shows.
    sFakeEngine engine;
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    ASSERT_NE(discovery, nullptr);
    EXPECT_STREQ(discovery->GetName(), kObjectName);
    DeliverAll();

    // The order is part of the check. The board IDs, 0x114 and 0x115, come after the boot status
    // 0x101 because its answer decides whether they are asked at all.
    EXPECT_EQ(engine.mIdentification.QueryMethods(),
              (std::vector<UWORD>{0x100, 0x102, 0x103, 0x105, 0x107, 0x108, 0x113, 0x101, 0x114, 0x115}));
    EXPECT_EQ(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_DONE);
    EXPECT_TRUE(discovery->IsFirmwareChecked());
    EXPECT_STREQ(discovery->GetDSPVersion(), "DSP 4.2.17");
    // The answer {1, 0, 0, 1} holds one byte per jumper, so jumpers 0 and 3 are set.
    EXPECT_TRUE(discovery->GetJumperValue(0));
    EXPECT_FALSE(discovery->GetJumperValue(1));
    EXPECT_TRUE(discovery->GetJumperValue(3));
    EXPECT_EQ(discovery->GetInputAudioBoardID(), 7);
    EXPECT_EQ(discovery->GetMainBoardID(), 9);
    EXPECT_EQ(discovery->GetUnitName(), "FOH Engine");
    EXPECT_STREQ(discovery->GetSocketNetworkSettings().mAddress, "10.1.1.5");

    // The links brought the engine's current values, the input stereo configuration before the mixer one.
    EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"complete"}));
    // Both configurations have arrived, yet "complete" is the sole event: the first mixer
    // configuration ends the enquiry and is not also reported as a new one, nor is the input
    // configuration that came before it.
    EXPECT_FALSE(discovery->IsInitialEnquiryPending());
    EXPECT_EQ(mApplication.mInputAtCompletion, engine.mInputConfiguration);
    EXPECT_EQ(discovery->GetMixerConfiguration(), engine.mMixerConfiguration);
    // The engine sends 255 as the flag to a new subscriber, and the object takes that as set, just
    // like the 1 used in the next test.
    EXPECT_TRUE(discovery->GetShowRecallFlag());
    EXPECT_EQ(discovery->GetChannelSelectorInstanceNumber(), 3);
    EXPECT_EQ(discovery->GetMIDIChannelNumber(), 6);
    // Index 5 at 0x1084 on the engine arrives as index 5 here, while its neighbour 4 stays off, so
    // the two numberings are aligned.
    EXPECT_TRUE(discovery->GetTalkBackAssign(5));
    EXPECT_FALSE(discovery->GetTalkBackAssign(4));
    EXPECT_TRUE(discovery->GetSigGenAssign(55));
    EXPECT_FALSE(discovery->GetSigGenAssign(0));

    // Assignments and the MIDI channel are linked both ways; the configurations one way.
    EXPECT_EQ(engine.mChannelMapper.GetNumberOfInformListItems(0x107F + 5), 1);
    // A two-way link leaves one subscriber on either side. The same assignment has a different
    // number on each: signal generator 55 is 0x10BC + 55 on the channel mapper and 0x103C + 55
    // here.
    EXPECT_EQ(engine.mChannelMapper.GetNumberOfInformListItems(0x10BC + 55), 1);
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1004 + 5), 1);
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x103C + 55), 1);
    EXPECT_EQ(engine.mMIDIManager.GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(engine.mIdentification.GetNumberOfInformListItems(0x1002), 1);
    // Nobody subscribes to the mixer configuration held here, so a change to it does not travel
    // back to the engine by a link.
    EXPECT_EQ(discovery->GetNumberOfInformListItems(0x1001), 0);
    // The sum is 117 commands. The 56 + 56 assignments are linked both ways yet counted once each,
    // so a two-way link is a single command. An empty queue afterwards shows that all of them were
    // carried out.
    EXPECT_EQ(gSystemBuilder->GetRequested(), 1u + 1u + 2u + 56u + 56u + 1u);
    EXPECT_EQ(gSystemBuilder->GetQueued(), 0);
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

TEST_F(cStageBoxDiscoveryTest, LaterConfigurationsAreReportedWithTheirFlagAndWhetherTheyChanged)
{
    sFakeEngine engine;
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    ASSERT_EQ(mApplication.mEvents, (std::vector<std::string>{"complete"}));
    // Clearing removes the "complete" of the enquiry, so the list compared at the end holds only
    // what the later publications caused.
    mApplication.mEvents.clear();

    const sMixerConfigurationSettings other = Configuration(8, 2, 6);
    sMixerConfigurationSettings invalid = Configuration(4, 4, 8);
    // Thirteen mono FX sends make this configuration invalid. The assertion guards the test
    // itself: if 13 became acceptable, the refusal below would no longer be exercised.
    invalid.mNumberOfMonoFXSends = 13;
    invalid.UpdateCache();
    ASSERT_FALSE(invalid.IsValid());

    // The same configuration with flag 0 is still reported, as "mixer user unchanged"; reporting
    // does not depend on a difference.
    engine.mIdentification.Publish(0x1002, MixerConfigurationBytes(engine.mMixerConfiguration, 0));
    DeliverAll();
    engine.mIdentification.Publish(0x1002, MixerConfigurationBytes(other, 1));
    DeliverAll();
    EXPECT_EQ(discovery->GetMixerConfiguration(), other);
    const std::string errors = CaptureErrors(
        [&]
        {
            // The refused configuration is traced and the stored one stays, but the application is
            // told all the same, with "unchanged".
            engine.mIdentification.Publish(0x1002, MixerConfigurationBytes(invalid, 0));
            DeliverAll();
        });
    EXPECT_TRUE(Contains(errors, "invalid mixer configuration not stored")) << errors;
    EXPECT_EQ(discovery->GetMixerConfiguration(), other);
    // The flag is taken even from the refused message: it was 1 after the previous publication and
    // is 0 now.
    EXPECT_FALSE(discovery->GetShowRecallFlag());

    engine.mIdentification.Publish(0x1003, InputConfigurationBytes(StereoPairs({1}), 0));
    DeliverAll();
    EXPECT_EQ(discovery->GetInputConfiguration(), StereoPairs({1}));

    EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"mixer user unchanged", "mixer recall changed",
                                                              "mixer user unchanged", "input"}));
}

struct sBootCase
{
    const char* mName;
    UBYTE mBootStatus;
    // The complete expected sequence, compared in order, so a query too many fails as well as one
    // missing.
    std::vector<UWORD> mQueries;
    // Whether the object subscribes to the engine's audio-core parameter 0x1004. If not, the
    // enquiry is expected to complete without any link.
    bool mLinked;
};

// GoogleTest finds this overload through the namespace of the type and uses it to describe the
// parameter; without it the raw bytes of the struct would be printed.
void PrintTo(const sBootCase& bootCase, std::ostream* out)
{
    *out << "boot status " << int(bootCase.mBootStatus);
}

class cBootStatusTest : public cStageBoxDiscoveryTest, public ::testing::WithParamInterface<sBootCase>
{
};

TEST_P(cBootStatusTest, OnlyANormalBootAsksTheBoardIDsAndWaitsForTheAudioCore)
{
    const sBootCase& bootCase = GetParam();
    sFakeEngine engine;
    // Replace() discards the normal answer scripted by the constructor; a further Script() would
    // queue behind it and not be reached.
    engine.mIdentification.Replace(0x101, cFakeUnitObject::ANSWER, Bytes({bootCase.mBootStatus}));
    // The audio core is not there yet.
    engine.mIdentification.SetValue(0x1004, Bytes({0}));
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();

    EXPECT_EQ(engine.mIdentification.QueryMethods(), bootCase.mQueries);
    EXPECT_EQ(discovery->GetBootStatus(), bootCase.mBootStatus);
    EXPECT_EQ(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_DONE);
    EXPECT_EQ(engine.mIdentification.GetNumberOfInformListItems(0x1004), bootCase.mLinked ? 1 : 0);
    // Zero in both cases: after a failed boot there are no links, and after a normal one the
    // configuration links wait until the audio core reports 1.
    EXPECT_EQ(engine.mIdentification.GetNumberOfInformListItems(0x1002), 0);
    if (!bootCase.mLinked)
    {
        EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"complete"}));
        return;
    }
    // Waiting for the audio core; once it exists the links are made and the enquiry completes.
    EXPECT_TRUE(mApplication.mEvents.empty());
    EXPECT_TRUE(discovery->IsInitialEnquiryPending());
    // Publishing 1 reaches the object through its one existing link and sets off the remaining
    // ones. They bring the mixer configuration, and that completes the enquiry.
    engine.mIdentification.Publish(0x1004, Bytes({1}));
    DeliverAll();
    EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(discovery->GetMixerConfiguration(), engine.mMixerConfiguration);
}

// The second row is the first one cut off after 0x101: with boot status 5 the board IDs are not
// asked.
const sBootCase kBootCases[] = {
    {"Normal", 0, {0x100, 0x102, 0x103, 0x105, 0x107, 0x108, 0x113, 0x101, 0x114, 0x115}, true},
    {"HardwareFailure", 5, {0x100, 0x102, 0x103, 0x105, 0x107, 0x108, 0x113, 0x101}, false},
};

// The name becomes part of the test's name, so it has to be unique within the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Boots, cBootStatusTest, ::testing::ValuesIn(kBootCases),
                         [](const ::testing::TestParamInfo<sBootCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------- unit type and firmware

struct sUnitTypeCase
{
    const char* mName;
    // Sent as exactly these bytes, without a NUL.
    const char* mText;
    // The one event expected, spelt exactly as cRecordingApplication records it.
    const char* mOutcome;
    // Checked against both the analogue inputs and the analogue outputs. Rows that do not complete
    // carry 0, which is not compared, because the test returns earlier.
    UBYTE mAnalogueSockets;
    UBYTE mDigitalOutputSockets;
};

void PrintTo(const sUnitTypeCase& unitTypeCase, std::ostream* out)
{
    *out << '"' << unitTypeCase.mText << '"';
}

class cStageBoxUnitTypeTest : public cStageBoxDiscoveryTest, public ::testing::WithParamInterface<sUnitTypeCase>
{
};

TEST_P(cStageBoxUnitTypeTest, UnitTypeTextDecidesWhetherTheEnquiryGoesOn)
{
    const sUnitTypeCase& unitTypeCase = GetParam();
    sFakeEngine engine;
    // QByteArray takes the characters up to the terminating NUL and does not count it, so the
    // empty text becomes an answer of no bytes.
    engine.mIdentification.Replace(0x100, cFakeUnitObject::ANSWER, QByteArray(unitTypeCase.mText));
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();

    // This is an assertion, not an expectation, because the next lines index the first event.
    ASSERT_EQ(mApplication.mEvents.size(), 1u);
    EXPECT_EQ(mApplication.mEvents[0], unitTypeCase.mOutcome);
    // Either failure ends the enquiry at once: the state is DONE, nothing after 0x100 was asked
    // and the firmware does not count as checked.
    if (mApplication.mEvents[0] != "complete")
    {
        EXPECT_EQ(mApplication.mReporter, discovery);
        EXPECT_EQ(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_DONE);
        EXPECT_EQ(engine.mIdentification.QueryMethods(), (std::vector<UWORD>{0x100}));
        EXPECT_FALSE(discovery->IsFirmwareChecked());
        return;
    }
    EXPECT_EQ(discovery->GetNumberOfAnalogueInputSockets(), unitTypeCase.mAnalogueSockets);
    EXPECT_EQ(discovery->GetNumberOfAnalogueOutputSockets(), unitTypeCase.mAnalogueSockets);
    EXPECT_EQ(discovery->GetNumberOfDigitalInputSockets(), 2);
    EXPECT_EQ(discovery->GetNumberOfDigitalOutputSockets(), unitTypeCase.mDigitalOutputSockets);
}

// The maker is judged before the version: "OtherMaker" carries the right version and is still an
// invalid unit type, while "NoVersion" has a known name and is a mismatch. The version must go
// beyond "V1.3": a following 0 or b is accepted, a 1 or nothing is not. The revision text is not
// needed, as "BuildLetter" shows. An unrecognised model of the family gets the full socket counts,
// 12 and 4.
const sUnitTypeCase kUnitTypeCases[] = {
    {"Full", "Trelon V1.30 - Rev. 80199", "complete", 12, 4},
    {"ModelOfTheFamilyNotRecognised", "TrelonUnknown V1.30 - Rev. 80199", "complete", 12, 4},
    {"Half", "Tarquel Pocra V1.30 - Rev. 80199", "complete", 6, 2},
    {"BuildLetter", "Trelon V1.3b", "complete", 12, 4},
    {"OtherBuild", "Trelon V1.31", "version mismatch", 0, 0},
    {"OtherMinor", "Tarquel Pocra V1.20", "version mismatch", 0, 0},
    {"VersionCutShort", "Trelon V1.3", "version mismatch", 0, 0},
    {"BareV", "Trelon V", "version mismatch", 0, 0},
    {"NoVersion", "Trelon", "version mismatch", 0, 0},
    {"OtherMaker", "Mixotron V1.30", "unit type invalid", 0, 0},
    {"Empty", "", "unit type invalid", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, cStageBoxUnitTypeTest, ::testing::ValuesIn(kUnitTypeCases),
                         [](const ::testing::TestParamInfo<sUnitTypeCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------- retries and refusals

TEST_F(cStageBoxDiscoveryTest, AbsentEngineIsSoughtTwelveTimesTwoAndAHalfSecondsApartThenTimesOut)
{
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    // The first find is made while connecting, before any tick, and so counts as tick 0.
    std::vector<int> findTicks = {0};
    // Twelve finds 125 ticks apart fall at 0 to 1375. A thirteenth would fall at 1500, so running
    // on to 1625 proves that none is made and leaves time for the timeout.
    for (int tick = 1; tick <= 13 * 125; ++tick)
    {
        Tick();
        if (FindsBy(*discovery).size() > findTicks.size())
        {
            findTicks.push_back(tick);
        }
    }
    ASSERT_EQ(findTicks.size(), 12u);
    for (size_t find = 1; find < findTicks.size(); ++find)
    {
        EXPECT_EQ(findTicks[find] - findTicks[find - 1], 125) << "find " << find;
    }
    // What is sought is the engine's identification object, named by its path without a prefix
    // since no host name was given.
    EXPECT_EQ(FindsBy(*discovery)[0].mData, PathBytes("VX Box Identification"));
    EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"timeout"}));
    EXPECT_EQ(mApplication.mReporter, discovery);
    EXPECT_EQ(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_DONE);
}

TEST_F(cStageBoxDiscoveryTest, CancelledAttemptEndsOnTheNextTickOfTheWait)
{
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    // The second find comes at tick 125, so after 135 ticks the object is ten ticks into its
    // second wait, with most of that period still to run.
    for (int tick = 0; tick < 125 + 10; ++tick)
    {
        Tick();
    }
    ASSERT_EQ(FindsBy(*discovery).size(), 2u);
    ASSERT_TRUE(mApplication.mEvents.empty());

    discovery->ConnectionCanceled();
    EXPECT_TRUE(discovery->IsConnectionCanceled());
    Tick();
    // Cancelling is reported through the same callback as running out of attempts, and it comes on
    // the next tick instead of at the end of the 125.
    EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"timeout"}));
    EXPECT_EQ(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_DONE);
    // Two whole periods pass, enough for two more finds; the counts show that neither a find nor a
    // second report follows.
    for (int tick = 0; tick < 2 * 125; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(FindsBy(*discovery).size(), 2u);
    EXPECT_EQ(mApplication.mEvents.size(), 1u);
}

class cStageBoxRefusalTest : public cStageBoxDiscoveryTest, public ::testing::WithParamInterface<sRefusalCase>
{
};

TEST_P(cStageBoxRefusalTest, RefusedQueryIsAskedAgainOrLeavesTheEnquiryWaiting)
{
    const sRefusalCase& refusalCase = GetParam();
    sFakeEngine engine;
    // The three calls line up two refusals and then an answer, so a query that is repeated after
    // each refusal is asked exactly three times. One that is not repeated never gets as far as the
    // answer.
    engine.mIdentification.Replace(refusalCase.mMethod, cFakeUnitObject::REFUSE);
    engine.mIdentification.Script(refusalCase.mMethod, cFakeUnitObject::REFUSE);
    // Four zero bytes suit each of the repeated queries apart from 0x100: the jumper query needs
    // four, and the board ID queries accept them without an error being traced.
    const QByteArray answer = refusalCase.mMethod == 0x100 ? Text(kUnitTypeText) : Bytes({0, 0, 0, 0});
    engine.mIdentification.Script(refusalCase.mMethod, cFakeUnitObject::ANSWER, answer);
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();

    int asked = 0;
    for (UWORD method : engine.mIdentification.QueryMethods())
    {
        asked += method == refusalCase.mMethod ? 1 : 0;
    }
    if (refusalCase.mAskedAgain)
    {
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"complete"}));
    }
    else
    {
        EXPECT_EQ(asked, 1);
        // The refused query is the last one sent. The enquiry then simply stands still: it is not
        // done, and the application hears neither of completion nor of a timeout.
        EXPECT_EQ(engine.mIdentification.QueryMethods().back(), refusalCase.mMethod);
        EXPECT_NE(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_DONE);
        EXPECT_TRUE(mApplication.mEvents.empty());
    }
    EXPECT_EQ(mErrors.Total(), 0) << mErrors.Take();
}

// The flag says whether a refusal leads to the query being asked again. Each query of the enquiry
// appears once.
const sRefusalCase kRefusalCases[] = {
    {0x100, true},  {0x113, true},  {0x114, true},  {0x115, true},  {0x102, false},
    {0x103, false}, {0x105, false}, {0x107, false}, {0x108, false}, {0x101, false},
};

// The method number is put in hexadecimal, so 0x113 gives the test name "Method113".
INSTANTIATE_TEST_SUITE_P(Queries, cStageBoxRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<sRefusalCase>& info)
                         { return "Method" + QString::number(info.param.mMethod, 16).toUpper().toStdString(); });

// ---------------------------------------------------------------- payload lengths

TEST_F(cStageBoxDiscoveryTest, ShortAnswersAreTracedAndKeepWhatWasThere)
{
    sFakeEngine engine;
    // All three bytes are 1, so storing even part of the short answer would turn a jumper on; the
    // loop below finds all four off.
    engine.mIdentification.Replace(0x113, cFakeUnitObject::ANSWER, Bytes({1, 1, 1}));
    engine.mIdentification.Replace(0x114, cFakeUnitObject::ANSWER, QByteArray());
    engine.mIdentification.Replace(0x108, cFakeUnitObject::ANSWER, QByteArray("A DSP version far too long"));
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    const std::string errors = CaptureErrors([] { DeliverAll(); });

    EXPECT_TRUE(Contains(errors, "jumper answer of 3 bytes, 4 expected")) << errors;
    EXPECT_TRUE(Contains(errors, "empty input audio board ID answer")) << errors;
    // One line break per error gives exactly two errors. The DSP version that is too long is
    // therefore shortened, to its first 12 characters, without a trace.
    EXPECT_EQ(CountOf(errors, "\n"), 2u) << errors;
    for (int jumper = 0; jumper < 4; ++jumper)
    {
        EXPECT_FALSE(discovery->GetJumperValue(jumper));
    }
    EXPECT_EQ(discovery->GetInputAudioBoardID(), 0);
    EXPECT_STREQ(discovery->GetDSPVersion(), "A DSP versio");
    // The enquiry went on.
    EXPECT_EQ(mApplication.mEvents, (std::vector<std::string>{"complete"}));
}

struct sShortParameterCase
{
    const char* mName;
    UWORD mMethod;
    QByteArray mData;
    const char* mError;
};

TEST_F(cStageBoxDiscoveryTest, ShortParametersAreTracedAndChangeNothing)
{
    sFakeEngine engine;
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    DeliverAll();
    mApplication.mEvents.clear();
    // Copies are taken after the enquiry so that any change made by the short messages can be
    // detected.
    const sMixerConfigurationSettings mixer = discovery->GetMixerConfiguration();
    const sInputConfigurationSettings input = discovery->GetInputConfiguration();
    const ULONG linksBefore = gSystemBuilder->GetRequested();

    // Each entry sends a parameter number of the discovery object as the method. 0x1009 is 0x1004
    // + 5 and 0x1073 is 0x103C + 55, the two assignments the engine has switched on, so a payload
    // wrongly read as zero would be noticed.
    const sShortParameterCase cases[] = {
        {"mixer configuration without its flag", 0x1001,
         MixerConfigurationBytes(Configuration(8, 2, 6), 0).left(11), "mixer configuration of 11 bytes, 12 expected"},
        {"input configuration", 0x1002, InputConfigurationBytes(StereoPairs({3}), 0).left(47),
         "input stereo configuration of 47 bytes, 48 expected"},
        {"audio core", 0x1003, QByteArray(), "empty parameter 0x1003"},
        {"talkback assignment", 0x1009, QByteArray(), "empty parameter 0x1009"},
        {"signal-generator assignment", 0x1073, QByteArray(), "empty parameter 0x1073"},
        {"channel selector", 0x1074, QByteArray(), "empty parameter 0x1074"},
        {"MIDI channel", 0x1000, QByteArray(), "empty MIDI channel"},
    };
    for (const sShortParameterCase& shortCase : cases)
    {
        const std::string errors = CaptureErrors(
            [&] { Deliver(kLocalConnection, engine.mIdentification.GetHandle(), discovery->GetHandle(),
                          shortCase.mMethod, shortCase.mData); });
        EXPECT_TRUE(Contains(errors, shortCase.mError)) << shortCase.mName << ": " << errors;
    }
    EXPECT_EQ(discovery->GetMixerConfiguration(), mixer);
    EXPECT_EQ(discovery->GetInputConfiguration(), input);
    // The values expected here are all different from zero or false, so they can only have
    // survived if the empty payloads were ignored.
    EXPECT_TRUE(discovery->GetTalkBackAssign(5));
    EXPECT_TRUE(discovery->GetSigGenAssign(55));
    EXPECT_EQ(discovery->GetChannelSelectorInstanceNumber(), 3);
    EXPECT_EQ(discovery->GetMIDIChannelNumber(), 6);
    EXPECT_TRUE(mApplication.mEvents.empty());
    // An empty audio-core message must not count as the core appearing, which would request the
    // links a second time.
    EXPECT_EQ(gSystemBuilder->GetRequested(), linksBefore);
}

TEST_F(cStageBoxDiscoveryTest, FindAnswerWithoutAHandleIsSoughtAgainAfterThePeriod)
{
    auto discovery = Make();
    std::string errors = CaptureErrors(
        [&]
        {
            // Queued behind the find, so it arrives before the registry's own answer.
            gRegistryRouter->AddMessageToMessageBuffer(
                MakeMessage(kLocalConnection, kRegistryHandle, discovery->GetHandle(), M_REPLY_OK, Bytes({0x12})));
            DeliverAll();
        });
    // A handle takes two bytes and the reply holds one. The object does not treat the engine as
    // found and stays in the waiting state until it is time for the next find.
    EXPECT_TRUE(Contains(errors, "holds no handle")) << errors;
    EXPECT_FALSE(discovery->IsFound());
    EXPECT_EQ(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_WAITING);
}

// ---------------------------------------------------------------- operations for the application

TEST_F(cStageBoxDiscoveryTest, AssignmentSettersInformTheirParameterOnly)
{
    auto discovery = Make();
    cRecordingObject subscriber("Assignment Subscriber", 1);
    // Both source parameters, 0x1009 for talkback 5 and 0x1073 for signal generator 55, are
    // directed to the subscriber's single parameter 0x1000, so the informs are told apart by their
    // order.
    Subscribe(*discovery, kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1009);
    Subscribe(*discovery, kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1073);
    subscriber.mPassToBase = false;

    EXPECT_TRUE(discovery->SetTalkBackAssign(5, true));
    EXPECT_TRUE(discovery->SetSigGenAssign(55, true));
    // Nobody subscribes to assignment 6. The value is stored, as checked below, but adds no
    // inform, which leaves the count at two.
    EXPECT_TRUE(discovery->SetTalkBackAssign(6, true));
    std::string errors = CaptureErrors(
        [&]
        {
            // Valid indexes are 0 to 55, so 56 is the first one refused. A refused call returns
            // false and traces the number.
            EXPECT_FALSE(discovery->SetTalkBackAssign(56, true));
            EXPECT_FALSE(discovery->SetSigGenAssign(200, true));
        });
    EXPECT_TRUE(Contains(errors, "talkback assignment 56 out of range")) << errors;
    EXPECT_TRUE(Contains(errors, "signal-generator assignment 200 out of range")) << errors;
    DeliverAll();

    const std::vector<sReceivedMessage> informs = Parameters(subscriber);
    ASSERT_EQ(informs.size(), 2u);
    EXPECT_EQ(informs[0].mData, Bytes({1}));
    EXPECT_EQ(informs[1].mData, Bytes({1}));
    EXPECT_TRUE(discovery->GetTalkBackAssign(5));
    EXPECT_TRUE(discovery->GetTalkBackAssign(6));
    EXPECT_TRUE(discovery->GetSigGenAssign(55));
    EXPECT_FALSE(discovery->GetTalkBackAssign(56));
}

TEST_F(cStageBoxDiscoveryTest, CommandsCarryTheirWireFormsToTheFoundEngine)
{
    sFakeEngine engine;
    cStageBoxDiscoveryObjectBase* discovery = ConnectOffline();
    // Before the engine is found the file-system and expander commands have nowhere to go.
    discovery->SendSyncFSMessage();
    discovery->LoadVirtualKessrinDevice(2);
    DeliverAll();
    // Drops the queries of the enquiry, so the indexes below count only the commands sent from
    // here on.
    engine.mIdentification.mReceived.clear();

    const sMixerConfigurationSettings mixer = Configuration(8, 2, 6);
    const sInputConfigurationSettings input = StereoPairs({2, 3});
    discovery->SendMixerConfigurationSetMessage(&mixer, true);
    discovery->SendInputConfigurationSetMessage(&input, false);
    discovery->SendSyncFSMessage();
    discovery->LoadVirtualKessrinDevice(3);
    DeliverAll();

    const std::vector<sReceivedMessage>& received = engine.mIdentification.mReceived;
    // The commands arrive in the order in which they were called. The assertion also protects the
    // four indexed reads that follow.
    ASSERT_EQ(Methods(received), (std::vector<UWORD>{0x109, 0x10A, 0x111, 0x112}));
    // The set command: the wire form, the flag, then 56 unread bytes sent as zeros.
    EXPECT_EQ(received[0].mData, MixerConfigurationBytes(mixer, 1) + QByteArray(56, char(0)));
    // Unlike the mixer command, this one ends with its flag and has no zeros behind it.
    EXPECT_EQ(received[1].mData, InputConfigurationBytes(input, 0));
    EXPECT_TRUE(received[2].mData.isEmpty());
    EXPECT_EQ(received[3].mData, Bytes({3}));
    for (const sReceivedMessage& message : received)
    {
        EXPECT_EQ(message.mSource, discovery->GetHandle());
    }
}

TEST_F(cStageBoxDiscoveryTest, OutOfRangeJumperAndUnaskedChannelSelectorAreTraced)
{
    // With neither a channel selector asked for nor local objects enabled, there is no instance
    // number to give: the getter returns 0 and traces why. Jumpers are numbered 0 to 3, so 4 and
    // -1 lie just outside either end.
    auto remote = Make("console1", false, DISABLE_LOCAL_OBJECTS);
    std::string errors = CaptureErrors(
        [&]
        {
            EXPECT_FALSE(remote->GetJumperValue(4));
            EXPECT_FALSE(remote->GetJumperValue(-1));
            EXPECT_EQ(remote->GetChannelSelectorInstanceNumber(), 0);
        });
    EXPECT_EQ(CountOf(errors, "Jumper: 4,  Out of range"), 1u) << errors;
    EXPECT_EQ(CountOf(errors, "Jumper: -1,  Out of range"), 1u) << errors;
    EXPECT_TRUE(Contains(errors, "Getting instance nummber without asking for a channel selector to be created"))
        << errors;
    // Both objects are created under the same name, so the first is destroyed before the second is
    // made.
    remote.reset();

    // Asking for a channel selector, or running the engine's objects here, is reason enough.
    auto local = Make("", false, ENABLE_LOCAL_OBJECTS);
    errors = CaptureErrors([&] { local->GetChannelSelectorInstanceNumber(); });
    EXPECT_EQ(errors, "");
}

TEST_F(cStageBoxDiscoveryTest, RemoteEngineIsFoundAndLinkedThroughItsHostPrefix)
{
    constexpr UWORD kConnection = 3;
    constexpr UWORD kEngineHandle = 77;
    // Maps the host name to a connection number, under which everything sent to "console1" is then
    // recorded.
    mTransport.mConnections["console1"] = kConnection;
    auto discovery = Make("console1", false, DISABLE_LOCAL_OBJECTS);
    DeliverAll();
    // Just the find has gone out, since the queries need the engine's handle. The host prefix has
    // been turned into the connection and is no longer part of the path.
    ASSERT_EQ(mTransport.mSent.size(), 1u);
    EXPECT_EQ(mTransport.mSent[0].mConnectionId, kConnection);
    EXPECT_EQ(mTransport.mSent[0].mData, PathBytes("VX Box Identification"));

    // The remote engine answers each question in turn.
    const std::map<UWORD, QByteArray> answers = {
        {0x100, Text(kUnitTypeText)}, {0x102, QByteArray("V1.30")}, {0x103, Padded("Remote", 16)},
        {0x105, NetworkSettingsBytes("10.0.0.2", "255.0.0.0", "10.0.0.1")}, {0x107, Padded("10.0.0.2", 48)},
        {0x108, Text("DSP")}, {0x113, Bytes({0, 0, 0, 0})}, {0x101, Bytes({0})}, {0x114, Bytes({1})},
        {0x115, Bytes({2})},
    };
    // The registry's reply supplies handle 77, which makes the object send its first query; the
    // loop takes over from there.
    Deliver(kConnection, kRegistryHandle, discovery->GetHandle(), M_REPLY_OK, Word(kEngineHandle));
    // Index 0 is the find, so the queries start at 1. The list grows while the loop runs, because
    // each answer brings out the next query. The bound of ten answers keeps the loop from replying
    // to anything sent after the enquiry.
    for (size_t asked = 1; asked < mTransport.mSent.size() && asked <= answers.size(); ++asked)
    {
        // Taken as a copy, because Deliver() adds the next query to the list and a reference into
        // it might not survive that.
        const sReceivedMessage query = mTransport.mSent[asked];
        ASSERT_EQ(query.mConnectionId, kConnection);
        ASSERT_EQ(query.mDestination, kEngineHandle);
        // at() throws for a method that is not in the table, so an unexpected query fails the
        // test.
        Deliver(kConnection, kEngineHandle, discovery->GetHandle(), M_REPLY_OK, answers.at(query.mMethod));
    }
    EXPECT_EQ(discovery->GetState(), cStageBoxDiscoveryObjectBase::STATE_DONE);
    EXPECT_EQ(discovery->GetUnitName(), "Remote");

    // The audio-core link names the engine's object with the prefix, and this object bare.
    sParameterLinkingCommand head = gSystemBuilder->GetHead();
    EXPECT_STREQ(head.mSourcePath, "console1/VX Box Identification");
    // The audio core is 0x1004 on the engine but 0x1003 here, where 0x1004 is the first talkback
    // assignment. It heads the queue because the other links wait for its value.
    EXPECT_EQ(head.mSourceParameter, 0x1004);
    EXPECT_STREQ(head.mDestinationPath, kObjectName);
    EXPECT_EQ(head.mDestinationParameter, 0x1003);
    EXPECT_TRUE(head.mSync);
}
} // namespace
