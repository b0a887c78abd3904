// The engine's scene safes and role profiles through real net objects, a
// registry with the system builder and a storage file in a temporary folder:
// fresh defaults, the all-safes switches with their stereo partners, the
// nine-message status, the profile and status messages, and what is refused.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/VXIdentification.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace nEngineNeighbourTest;

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;
using sInput = sInputSceneSafeRecallFilterBase;

// Sizes of the status messages in the order they are sent, starting with the lone version byte.
// Entry 1 is also the size in which PARAMETER_BASE + 1 is published, and the refused lengths
// tested below are one byte off entries 1, 6 and 7.
constexpr UWORD kStatusLengths[] = {1, 41472, 20888, 32, 464, 13504, 72, 591, 11};

class cSceneSafeManagerTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mRecorder = MakeRecorder("Safes Listener");
        MakeIdentification();
    }
    void TearDown() override
    {
        // The recorder goes before the base takes down the surroundings it was made in.
        mRecorder.reset();
        cEngineNeighbourFixture::TearDown();
    }

    // Two mono groups, two stereo auxes, two mono FX sends, stereo mains; inputs 4 and 5 a stereo pair.
    void MakeIdentification()
    {
        // Built on the storage that is open now, so a test that closes and reopens the storage has
        // to call this again before it makes another manager.
        mIdentification = &Make<cVXIdentification>(nullptr, *mStorage, mFolder.filePath("OstrandUnitName.dat"));
        sMixerConfigurationSettings configuration;
        configuration.mNumberOfMonoGroups = 2;
        configuration.mNumberOfStereoAuxes = 2;
        configuration.mNumberOfMonoFXSends = 2;
        configuration.mMainMixMode = nMixerConfig::eMainMixMode(1);
        configuration.mStereoLRChannels = true;
        // Comes after the last field is set, so that the check and the packing below work on the
        // finished settings.
        configuration.UpdateCache();
        ASSERT_TRUE(configuration.IsValid());
        cJVNetMessage mixer;
        mixer.SetLength(UWORD(sMixerConfigurationSettings::kJVNetMessageLength + 1));
        // The packing is an argument of the outer call, so it has run in full before the outer
        // call writes its byte. The message was made one byte longer than the packed settings
        // beforehand.
        mixer.SetDataBufferUBYTE(0, configuration.PackJVNetMessage(mixer, 0));
        mIdentification->SetMixerConfiguration(mixer, false);
        sInputConfigurationSettings stereo;
        // One entry covers two neighbouring inputs: entry 2 is the pair 2 * 2 = 4 and 5.
        stereo.mIsStereo[2] = true;
        cJVNetMessage inputs(cVXIdentification::kInputStereoConfigurationMessageLength);
        inputs.SetDataBufferUBYTE(0, stereo.PackJVNetMessage(inputs, 0));
        ASSERT_TRUE(mIdentification->SetInputStereoConfiguration(inputs, false));
        DeliverAll();
    }

    // Hands over the identification as it stands, so MakeIdentification must have run first. The
    // name tells managers on one storage apart, as the status test does with a second one.
    cSceneSafeManager& MakeSafes(const char* name = cSceneSafeManager::kGlobalName)
    {
        return Make<cSceneSafeManager>(name, *mStorage, mIdentification);
    }

    // Sent under the recorder's own handle, so replies come to it. A test that also subscribes the
    // recorder still hears the switches it sends itself, unlike the role tests further down.
    void Send(const cNetObject& to, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mRecorder->GetHandle(), to.GetHandle(), method, data);
    }

    // Clears the recorder first and polls once after asking, so the list holds just the answer. It
    // is returned unfiltered and in order of arrival, since callers address the messages by index.
    std::vector<sReceivedMessage> AskStatus(const cSceneSafeManager& safes)
    {
        mRecorder->mReceived.clear();
        Send(safes, M_ALL_GET_CURRENT_STORE, QByteArray());
        gRegistryRouter->SyscallPoll();
        return mRecorder->mReceived;
    }

    cVXIdentification* mIdentification = nullptr;
    std::unique_ptr<cRecordingObject> mRecorder;
};

template <typename tRecord>
bool AllOn(const tRecord& record)
{
    // The number of flags comes from the record's own type, so the same check serves mix, FX
    // return and DCA records of different sizes.
    return nSceneSafeFlags::AllOf(record.mFlags, tRecord::kNumberOfFlags);
}

template <typename tRecord>
bool AnyOn(const tRecord& record)
{
    return nSceneSafeFlags::AnyOf(record.mFlags, tRecord::kNumberOfFlags);
}

// Stricter than a negated "all on": with on false, a single set flag is enough to fail. So it
// proves that an input was left alone completely, and it walks the flags through IsSet up to
// kNumberOfAllFlags.
bool InputRecordIs(const cFilter& safes, UBYTE input, bool on)
{
    const sInputSceneSafeRecallFilter& record = safes.GetInputSceneSafeRecallFilter(input);
    for (int flag = 0; flag < sInputSceneSafeRecallFilter::kNumberOfAllFlags; ++flag)
    {
        if (record.IsSet(flag) != on)
        {
            return false;
        }
    }
    return true;
}

TEST_F(cSceneSafeManagerTest, FreshStorageHasOnlyTheVirtualSoundcheckSafeAndStoredSafesSurviveARestart)
{
    cSceneSafeManager& safes = MakeSafes();
    cFilter expected;
    expected.Reset();
    // Flag 3 of the other block is the virtual soundcheck safe, the one flag that a fresh set has
    // on.
    expected.GetOtherSceneSafeRecallFilter().mFlags[3] = true;
    expected.SetMixerConfiguration(mIdentification->GetMixerConfiguration());
    EXPECT_TRUE(safes.GetSceneSafes() == expected);

    // Input 7 is outside the stereo pair 4/5, so its switch concerns that input alone.
    Send(safes, PARAMETER_BASE + cSceneSafeManager::kFirstInputAllSafe + 7, Bytes({1}));
    ASSERT_TRUE(InputRecordIs(safes.GetSceneSafes(), 7, true));
    // A restart: the file is closed and opened again but not removed, and both objects are built
    // anew, so the flags read from the second manager can only come from the file.
    CloseStorage();
    OpenStorage();
    MakeIdentification();
    cSceneSafeManager& again = MakeSafes();
    EXPECT_TRUE(InputRecordIs(again.GetSceneSafes(), 7, true));
    EXPECT_TRUE(again.GetChannelAllSafe(7));
    EXPECT_TRUE(again.GetSceneSafes().GetOtherSceneSafeRecallFilter().mFlags[3]);
}

TEST_F(cSceneSafeManagerTest, AllSafesSwitchesTakeTheirStereoPartnersAndTheRoutingIntoThem)
{
    struct sCase
    {
        const char* mWhat;
        // Offset from PARAMETER_BASE. The switches lie in runs: inputs from 8, mixes from 104, FX
        // returns from 176 and DCA entries from 208. Input 4 is therefore 12 and FX return 2 is
        // 178.
        UWORD mParameter;
        std::function<bool(const cFilter&)> mExpected;
    };
    sChannelStripKey firstAux;
    firstAux.mChannelStripType = STEREO_AUX_CHANNEL;
    // The mix number is asked of the configuration, because it depends on how many groups and
    // auxes are set up.
    const UBYTE aux = mIdentification->GetMixerConfiguration().GetNumberOfMixChannel(firstAux);
    // The checks below read up to aux + 2, which this keeps at 51 or less, under the mix 55 that
    // another case reads.
    ASSERT_LT(aux, 50);
    // Only from the left side does the switch take a partner, and only then is aux + 1 the right
    // side of the same aux.
    ASSERT_TRUE(mIdentification->GetMixerConfiguration().IsMixChannelStereoLHS(aux));
    const std::vector<sCase> cases = {
        {"input 4 of the stereo pair 4/5", 8 + 4,
         [](const cFilter& s) { return InputRecordIs(s, 4, true) && InputRecordIs(s, 5, true); }},
        {"input 5 alone", 8 + 5,
         [](const cFilter& s) { return InputRecordIs(s, 5, true) && InputRecordIs(s, 4, false); }},
        {"group mix 0: its assign in every input and FX return",
         104 + 0,
         [](const cFilter& s) {
             // Starts with the mix's own record and stays true only while each input and each FX
             // return has its assign to group 0 safed.
             bool all = AllOn(s.GetMixSceneSafeRecallFilter(0));
             for (UBYTE i = 0; i < cFilter::kNumberOfInputs; ++i)
             {
                 all = all && s.GetInputSceneSafeRecallFilter(i).mFlags[sInput::GROUP_ASSIGN + 0];
             }
             for (UBYTE r = 0; r < cFilter::kNumberOfFXReturnRecords; ++r)
             {
                 all = all && s.GetFXReturnSceneSafeRecallFilter(r).mFlags[sInput::GROUP_ASSIGN + 0];
             }
             // The neighbouring group's assign and record must still be off, or the switch reached
             // too far.
             return all && !s.GetInputSceneSafeRecallFilter(0).mFlags[sInput::GROUP_ASSIGN + 1] &&
                    !AnyOn(s.GetMixSceneSafeRecallFilter(1));
         }},
        {"stereo aux: both sides and the sends to both", UWORD(104 + aux),
         [aux](const cFilter& s) {
             // Inputs and mixes both send to the aux, so one record of either kind is looked at,
             // one for the left side and one for the right. The send to aux + 2, the next bus,
             // must stay off.
             return AllOn(s.GetMixSceneSafeRecallFilter(aux)) && AllOn(s.GetMixSceneSafeRecallFilter(aux + 1)) &&
                    s.GetInputSceneSafeRecallFilter(60).mFlags[sInput::SEND_ON + aux + 1] &&
                    s.GetMixSceneSafeRecallFilter(0).mFlags[sMixSceneSafeRecallFilter::SEND_LEVEL + aux] &&
                    !s.GetInputSceneSafeRecallFilter(60).mFlags[sInput::SEND_ON + aux + 2];
         }},
        {"FX return 2 with its right side 3", 176 + 2,
         [](const cFilter& s) {
             // The even return is the left side and takes the right one with it. The next case
             // starts from the right side, which moves alone.
             return AllOn(s.GetFXReturnSceneSafeRecallFilter(2)) &&
                    AllOn(s.GetFXReturnSceneSafeRecallFilter(3));
         }},
        {"FX return 3 alone", 176 + 3,
         [](const cFilter& s) {
             return AllOn(s.GetFXReturnSceneSafeRecallFilter(3)) &&
                    !AnyOn(s.GetFXReturnSceneSafeRecallFilter(2));
         }},
        {"DCA entry 16 is mute group 1 everywhere", 208 + 16,
         [](const cFilter& s) {
             // The entry's own record is safed and so is membership 16 in the other kinds of
             // record. The offset differs by kind: FX send records have their memberships from
             // flag 3, so entry 16 is flag 19. Membership 15 next to it must stay off.
             return AllOn(s.GetDCASceneSafeRecallFilter(16)) &&
                    s.GetInputSceneSafeRecallFilter(95).mFlags[sInput::DCA_MEMBERSHIP + 16] &&
                    s.GetFXReturnSceneSafeRecallFilter(31).mFlags[sInput::DCA_MEMBERSHIP + 16] &&
                    s.GetMixSceneSafeRecallFilter(55).mFlags[sMixSceneSafeRecallFilter::DCA_MEMBERSHIP + 16] &&
                    s.GetFXSendSceneSafeRecallFilter(15).mFlags[3 + 16] &&
                    !s.GetInputSceneSafeRecallFilter(0).mFlags[sInput::DCA_MEMBERSHIP + 15];
         }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cSceneSafeManager& safes = MakeSafes();
        Subscribe(safes, kLocalConnection, mRecorder->GetHandle(), PARAMETER_BASE + c.mParameter,
                  PARAMETER_BASE + c.mParameter);
        mRecorder->mReceived.clear();
        Send(safes, PARAMETER_BASE + c.mParameter, Bytes({1}));
        EXPECT_TRUE(c.mExpected(safes.GetSceneSafes()));
        // A fresh storage file for the next case.
        CloseStorage();
        // Without the removal the flags would be read back from the file. The first case leaves
        // inputs 4 and 5 safed, and the second then expects input 4 to be off.
        ASSERT_TRUE(QFile::remove(StoragePath()));
        OpenStorage();
        MakeIdentification();
    }
}

TEST_F(cSceneSafeManagerTest, SwitchesPublishTheirFamiliesAndOnlyEvenFXReturnFlags)
{
    cSceneSafeManager& safes = MakeSafes();
    const UWORD input4 = PARAMETER_BASE + 8 + 4, input5 = PARAMETER_BASE + 8 + 5;
    const UWORD return2 = PARAMETER_BASE + 176 + 2, return3 = PARAMETER_BASE + 176 + 3;
    // The two family parameters carry whole blocks, the others a single switch each. The recorder
    // subscribes to both kinds to see which are told.
    for (UWORD method : {UWORD(PARAMETER_BASE + 1), UWORD(PARAMETER_BASE + 5), input4, input5, return2, return3})
    {
        Subscribe(safes, kLocalConnection, mRecorder->GetHandle(), method, method);
    }
    TakeParameters(*mRecorder);

    Send(safes, input4, Bytes({1}));
    std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    // Two inputs changed, yet the input block is told once and whole, after which each switch of
    // the pair is told by itself.
    ASSERT_EQ(1u, DataOf(informs, PARAMETER_BASE + 1).size());
    EXPECT_EQ(41472, DataOf(informs, PARAMETER_BASE + 1)[0].size());
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(informs, input4));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(informs, input5));

    Send(safes, return3, Bytes({1}));
    informs = TakeParameters(*mRecorder);
    // The flags of return 3 did change, so the block is told, though neither single switch is.
    EXPECT_EQ(1u, DataOf(informs, PARAMETER_BASE + 5).size());
    EXPECT_TRUE(DataOf(informs, return3).empty());
    EXPECT_TRUE(DataOf(informs, return2).empty()) << "return 2 is not whole without its own flags";

    Send(safes, return2, Bytes({1}));
    informs = TakeParameters(*mRecorder);
    // Now both sides are whole, and the even switch speaks for the pair; return 3 stays silent
    // although it is on.
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(informs, return2));
    EXPECT_TRUE(DataOf(informs, return3).empty());
}

TEST_F(cSceneSafeManagerTest, StatusIsNineMessagesThatRestoreTheWholeSetUnderTheCurrentConfiguration)
{
    cSceneSafeManager& from = MakeSafes();
    // Three switches of different kinds, so that flags are set in several of the status messages.
    // Port B preamp 200 is slot 1, socket 72, as each slot takes 128 numbers.
    Send(from, PARAMETER_BASE + 8 + 4, Bytes({1}));
    Send(from, PARAMETER_BASE + 208 + 3, Bytes({1}));
    Send(from, PARAMETER_BASE + cSceneSafeManager::kFirstPortBPreamp + 200, Bytes({1}));
    const std::vector<sReceivedMessage> status = AskStatus(from);
    ASSERT_EQ(9u, status.size());
    for (size_t i = 0; i < status.size(); ++i)
    {
        EXPECT_EQ(M_REPLY_OK, status[i].mMethod);
        EXPECT_EQ(int(kStatusLengths[i]), status[i].mData.size()) << i;
    }
    EXPECT_EQ(Bytes({1}), status[0].mData);

    // A second manager with its own name on the same storage. It starts from fresh defaults, so
    // what it holds afterwards came from the status.
    cSceneSafeManager& to = MakeSafes("Role Scene Safe Manager 1");
    // Another configuration in the status: the flags arrive as sent, the current configuration is kept.
    QByteArray otherConfiguration = status[8].mData;
    otherConfiguration[0] = char(4);
    for (size_t i = 0; i < status.size(); ++i)
    {
        // The messages carry no number of their own that the test adds: the manager goes by their
        // order, version byte first, so they must be sent in sequence and complete.
        Send(to, M_ALL_SET_CURRENT_STORE, i == 8 ? otherConfiguration : status[i].mData);
    }
    EXPECT_TRUE(to.GetSceneSafes() == from.GetSceneSafes());
    EXPECT_TRUE(to.GetSceneSafes().GetMixerConfiguration() == mIdentification->GetMixerConfiguration());
    EXPECT_TRUE(to.GetChannelAllSafe(4) && to.GetChannelAllSafe(5));
}

TEST_F(cSceneSafeManagerTest, WrongVersionsAndWrongLengthsAreTracedAndStoreNothing)
{
    cSceneSafeManager& safes = MakeSafes();
    const std::vector<sReceivedMessage> status = AskStatus(safes);
    ASSERT_EQ(9u, status.size());
    Subscribe(safes, kLocalConnection, mRecorder->GetHandle(), PARAMETER_BASE + 1, PARAMETER_BASE + 1);
    TakeParameters(*mRecorder);
    // A copy and not a reference, as it has to keep the old flags for the comparisons below.
    const cFilter before = safes.GetSceneSafes();

    // The right length with every flag on, so that storing even part of it would show against the
    // fresh set.
    QByteArray allInputs = status[1].mData;
    allInputs.fill(char(1));
    // Version 2: every message is refused as a first one.
    std::string errors = CaptureErrors([&] {
        Send(safes, M_ALL_SET_CURRENT_STORE, Bytes({2}));
        Send(safes, M_ALL_SET_CURRENT_STORE, allInputs);
    });
    // One error for each message: after the refused version the manager is still waiting for a
    // first message, so the input block is not taken as the second.
    EXPECT_EQ(2u, CountOf(errors, "Version mismatch"));
    EXPECT_TRUE(safes.GetSceneSafes() == before);

    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // One byte too few and one too many for the inputs, one too few for blocks 6 and 7 (72 and 591
    // bytes), nothing at all, and two bytes for a single switch.
    const std::vector<sCase> cases = {
        {UWORD(PARAMETER_BASE + 1), allInputs.left(41471)},
        {UWORD(PARAMETER_BASE + 1), allInputs + Bytes({1})},
        {UWORD(PARAMETER_BASE + 6), QByteArray(71, char(1))},
        {UWORD(PARAMETER_BASE + 7), QByteArray(590, char(1))},
        {UWORD(PARAMETER_BASE + 8), QByteArray()},
        {UWORD(PARAMETER_BASE + 300), Bytes({1, 1})},
    };
    TakeParameters(*mRecorder);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        errors = CaptureErrors([&] { Send(safes, c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, "refused")) << errors;
        EXPECT_TRUE(safes.GetSceneSafes() == before);
    }
    EXPECT_TRUE(TakeParameters(*mRecorder).empty()) << "nothing refused is passed on";
}

TEST_F(cSceneSafeManagerTest, OtherBlockInformsEveryPreampFlagThatChanged)
{
    cSceneSafeManager& safes = MakeSafes();
    const UWORD local3 = PARAMETER_BASE + cSceneSafeManager::kFirstLocalPreamp + 3;
    // Port B preamps are numbered slot * 128 + socket, so slot 1, socket 0 is 1 * 128 + 0 = 128.
    const UWORD slot1Socket0 = PARAMETER_BASE + cSceneSafeManager::kFirstPortBPreamp + 128;
    Subscribe(safes, kLocalConnection, mRecorder->GetHandle(), local3, local3, true);
    Subscribe(safes, kLocalConnection, mRecorder->GetHandle(), slot1Socket0, slot1Socket0, true);
    // A new subscriber hears the flag as it stands.
    const std::vector<sReceivedMessage> first = TakeParameters(*mRecorder);
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(first, local3));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({0})}, DataOf(first, slot1Socket0));
    // Starts from a copy of the present set, so the block packed from it differs in the two flags
    // set below and in nothing else.
    cFilter changed = safes.GetSceneSafes();
    changed.GetLocalInputSceneSafeRecallFilter(3).mFlags[0] = true;
    changed.GetPortBSceneSafeRecallFilter(1, 0).mFlags[0] = true;
    cJVNetMessage other;
    changed.AddOtherSceneSafesOrRecallFilterToJVNetMessage(other);
    Send(safes, PARAMETER_BASE + 7, QByteArray(reinterpret_cast<const char*>(other.GetDataBuffer()), other.GetLength()));
    const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    // The whole block was sent, but each changed flag is told under its own parameter.
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(informs, local3));
    EXPECT_EQ(std::vector<QByteArray>{Bytes({1})}, DataOf(informs, slot1Socket0));
    EXPECT_TRUE(safes.GetSceneSafes().GetPortBSceneSafeRecallFilter(1, 0).mFlags[0]);
}

// ---------------------------------------------------------------- roles

class cRoleManagerTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        // Two objects with separate parts: the editor sends the changes and gets the replies, the
        // listener subscribes and shows what is passed on.
        mRecorder = MakeRecorder("Role Listener");
        mSender = MakeRecorder("Role Editor");
    }
    void TearDown() override
    {
        mSender.reset();
        mRecorder.reset();
        cEngineNeighbourFixture::TearDown();
    }
    // From another object than the listener: what is passed on goes to all but the sender.
    void Send(const cNetObject& to, UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mSender->GetHandle(), to.GetHandle(), method, data);
    }
    void SubscribeAll(const cRoleManager& roles)
    {
        for (UWORD role = 0; role < 5; ++role)
        {
            Subscribe(roles, kLocalConnection, mRecorder->GetHandle(), PARAMETER_BASE + role, PARAMETER_BASE + role);
        }
        // Empties the recorder, so that what a test takes later stems from its own messages.
        TakeParameters(*mRecorder);
    }

    std::unique_ptr<cRecordingObject> mRecorder;
    std::unique_ptr<cRecordingObject> mSender;
};

// The layout on the wire: first and last scene as words, then the name up to its NUL. That makes 2
// + 2 + 3 + 1 = 8 bytes for "FOH" and 5 for an empty name.
QByteArray Profile(UWORD first, UWORD last, const char* name)
{
    return Word(first) + Word(last) + QByteArray(name) + Bytes({0});
}

std::string Text(const sRoleProfile& profile)
{
    return std::to_string(profile.mStartScene) + "-" + std::to_string(profile.mEndScene) + " '" +
           profile.mRoleName + "'";
}

TEST_F(cRoleManagerTest, ProfilesAreCutToEightCharactersAndOnlyChangesArePassedOnRole0Fixed)
{
    cRoleManager& roles = Make<cRoleManager>(*mStorage);
    for (UBYTE role = 0; role < 5; ++role)
    {
        EXPECT_EQ("0-499 ''", Text(roles.GetRoleProfile(role)));
    }
    SubscribeAll(roles);

    // Well formed, but role 0 keeps its full range and empty name, and the attempt is not passed
    // on.
    Send(roles, PARAMETER_BASE + 0, Profile(5, 6, "Zero"));
    EXPECT_EQ("0-499 ''", Text(roles.GetRoleProfile(0)));
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());

    // Twelve characters are sent and the first eight, "Monitors", are kept.
    Send(roles, PARAMETER_BASE + 2, Profile(10, 20, "Monitors12ch"));
    EXPECT_EQ("10-20 'Monitors'", Text(roles.GetRoleProfile(2)));
    EXPECT_EQ(1u, DataOf(TakeParameters(*mRecorder), PARAMETER_BASE + 2).size());
    // Differs from the last one only behind the eighth character. The comparison is made on the
    // cut name, so this counts as no change.
    Send(roles, PARAMETER_BASE + 2, Profile(10, 20, "MonitorsXX"));
    EXPECT_TRUE(TakeParameters(*mRecorder).empty()) << "the same first 8 characters and range";

    // No NUL behind the name, so the profile has no end and is refused together with its valid
    // scene range.
    const std::string errors = CaptureErrors([&] { Send(roles, PARAMETER_BASE + 3, Word(1) + Word(2) + "NoEnd"); });
    EXPECT_TRUE(Contains(errors, "refused")) << errors;
    EXPECT_EQ("0-499 ''", Text(roles.GetRoleProfile(3)));
    EXPECT_EQ("0-499 ''", Text(roles.GetRoleProfile(7))) << "a role above 4 reads as the defaults";
}

TEST_F(cRoleManagerTest, StatusIsSixtySixBytesAndSetStatusStoresRoles1To4AndInformsAllFive)
{
    cRoleManager& roles = Make<cRoleManager>(*mStorage);
    Send(roles, PARAMETER_BASE + 1, Profile(1, 9, "FOH"));
    mSender->mReceived.clear();
    Send(roles, M_ALL_GET_CURRENT_STORE, QByteArray());
    gRegistryRouter->SyscallPoll();
    ASSERT_EQ(1u, mSender->mReceived.size());
    const QByteArray status = mSender->mReceived[0].mData;
    // One version byte and room for five profiles at their longest: 2 + 2 + 8 + 1 = 13 bytes each,
    // so 1 + 5 * 13 = 66.
    EXPECT_EQ(66, status.size());
    // Shorter profiles follow each other without gaps: version, role 0 in 5 bytes, role 1 in 8 and
    // role 2 in 5.
    EXPECT_EQ(Bytes({1}) + Profile(0, 499, "") + Profile(1, 9, "FOH") + Profile(0, 499, ""),
              status.left(1 + 5 + 8 + 5));

    SubscribeAll(roles);
    // Carries a profile for role 0, which must not be stored, and a name longer than eight
    // characters for role 4.
    const QByteArray newStatus = Bytes({1}) + Profile(7, 8, "Fixed") + Profile(2, 3, "A") + Profile(4, 5, "B") +
                                 Profile(6, 7, "C") + Profile(8, 9, "LongerThan8");
    std::string errors = CaptureErrors([&] {
        Send(roles, M_ALL_SET_CURRENT_STORE, Bytes({2}) + newStatus.mid(1));
        // Cuts into the last name. The four profiles before it are complete, yet role 1 is still
        // "FOH" afterwards, so nothing is stored from a status that fails further on.
        Send(roles, M_ALL_SET_CURRENT_STORE, newStatus.left(newStatus.size() - 3));
    });
    EXPECT_TRUE(Contains(errors, "Bad version number in cRoleManager message, Version = 2")) << errors;
    EXPECT_TRUE(Contains(errors, "ends inside a profile")) << errors;
    EXPECT_EQ("1-9 'FOH'", Text(roles.GetRoleProfile(1)));
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());

    // These are 1 + 10 + 6 + 6 + 6 + 16 = 45 bytes: a status need not be filled up to 66 to be
    // taken.
    Send(roles, M_ALL_SET_CURRENT_STORE, newStatus);
    EXPECT_EQ("0-499 ''", Text(roles.GetRoleProfile(0)));
    EXPECT_EQ("2-3 'A'", Text(roles.GetRoleProfile(1)));
    EXPECT_EQ("8-9 'LongerTh'", Text(roles.GetRoleProfile(4)));
    const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    // Role 0 is told as well, although it cannot change; an editor that sent "Fixed" for it is
    // thus put right by the defaults checked below.
    EXPECT_EQ((std::vector<UWORD>{PARAMETER_BASE, PARAMETER_BASE + 1, PARAMETER_BASE + 2, PARAMETER_BASE + 3,
                                  PARAMETER_BASE + 4}),
              Methods(informs));
    EXPECT_EQ(Profile(0, 499, ""), DataOf(informs, PARAMETER_BASE)[0]);
}
} // namespace
