/*
 * Drives a real cMainPAFLGains through delivered messages and compares its whole status with a
 * table that the tests keep themselves. sSettings holds that table and gives each parameter's
 * payload and place in the 53-byte status, so a change in the wrong place shows up as well as a
 * missing one. The fixture runs the object over a storage file in a temporary folder, and can
 * rebuild both over the same file to see what survives. mSender sets values and requests the
 * status, while mListener records what a subscriber is told. Requesting the status clears
 * mSender's record, so that record has to be checked first.
 */
#include "StageBox/Core/MainPAFLGains.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Two targets, one per PAFL bus, then 12 left and 12 right gains, one for each pair of six target
// buses and two PAFL buses.
constexpr UWORD kParameters = 26;
constexpr UWORD kOff = 0;
constexpr UWORD k0dB = 0x8000;

// The settings as the status lays them out, kept by the tests to say what the object should hold.
struct sSettings
{
    // The initial values here are those of a fresh start, so sSettings().Status() is the status
    // expected of an object that nobody has set.
    UBYTE mTargetType[2] = {MAIN_CHANNEL, MAIN_CHANNEL};
    UBYTE mTargetNumber[2] = {0, 0};
    UWORD mLeft[6][2] = {};  // [target bus][PAFL bus]
    UWORD mRight[6][2] = {}; // [target bus][PAFL bus]

    // Offsets of the status table: 5 + 4k and 7 + 4k on PAFL bus 0, 29 + 4k and 31 + 4k on PAFL bus 1.
    QByteArray Status() const
    {
        // The first byte is the version, followed by target type and number for PAFL bus 0 and
        // then for PAFL bus 1.
        QByteArray status = Bytes({1, mTargetType[0], mTargetNumber[0], mTargetType[1], mTargetNumber[1]});
        // 5 header bytes and 2 x 6 x 4 gain bytes make 53. The loop overwrites every byte added
        // here, so their content after the resize does not matter.
        status.resize(53);
        for (int k = 0; k < 6; ++k)
        {
            for (int b = 0; b < 2; ++b)
            {
                // For target bus 3 on PAFL bus 1 the left gain goes to 5 + 24 + 12 = 41 and the
                // right gain to 43.
                status.replace(5 + 24 * b + 4 * k, 2, Word(mLeft[k][b]));
                status.replace(7 + 24 * b + 4 * k, 2, Word(mRight[k][b]));
            }
        }
        return status;
    }
    // What parameter p carries: p 0, 1 the targets; 2 + 2k + b a left gain; 14 + 2k + b a right gain.
    QByteArray Value(int p) const
    {
        if (p < 2)
        {
            return Bytes({mTargetType[p], mTargetNumber[p]});
        }
        // Both gain ranges start at an even number, so p % 2 is the PAFL bus. Parameter 9 gives
        // mLeft[3][1], as (9 - 2) / 2 is 3, and parameter 25 gives mRight[5][1].
        return p < 14 ? Word(mLeft[(p - 2) / 2][p % 2]) : Word(mRight[(p - 14) / 2][p % 2]);
    }
    // Gives parameter p a value of its own.
    void SetDistinct(int p)
    {
        if (p < 2)
        {
            // The targets become stereo aux 10 and 11, different from each other and from the
            // default main 0.
            mTargetType[p] = STEREO_AUX_CHANNEL;
            mTargetNumber[p] = UBYTE(10 + p);
        }
        else if (p < 14)
        {
            // The gains run from 0x7E00 for parameter 2 down to 0x6700 for parameter 25. No two
            // are equal and none is kOff, so a value stored in another parameter's place cannot go
            // unnoticed.
            mLeft[(p - 2) / 2][p % 2] = UWORD(k0dB - 0x100 * p);
        }
        else
        {
            mRight[(p - 14) / 2][p % 2] = UWORD(k0dB - 0x100 * p);
        }
    }
};

// The order in which the whole settings are told: the targets, then per PAFL bus each target
// bus's left and right gain.
const UWORD kInformOrder[kParameters] = {0, 1, 2, 14, 4, 16, 6, 18, 8, 20, 10, 22, 12, 24,
                                         3, 15, 5, 17, 7, 19, 9, 21, 11, 23, 13, 25};

// mGains is built on *mStorage, so every path here makes the storage first and destroys the gains
// object before it.
class MainPAFLGainsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        Build();
        mListener = MakeRecorder("PAFL Listener");
        mSender = MakeRecorder("PAFL Sender");
    }
    void TearDown() override
    {
        // Members would otherwise be destroyed only after the base TearDown has run, so the
        // objects are released here while the fixture is still whole.
        mMixMixer.reset();
        mListener.reset();
        mSender.reset();
        mGains.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The path stays the same for the whole test, which is what lets a second Build find the
    // settings of the first.
    QString StoragePath() const { return mFolder.filePath("NonVolatile/StageBoxNVRAM.bin"); }
    void Build()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), 0x200000, false, false);
        // A failed mapping returns from Build at this point, before any gains object is made.
        ASSERT_TRUE(mStorage->IsMapped());
        mGains = std::make_unique<cMainPAFLGains>(*mStorage);
    }
    // The engine goes and comes back; its storage file stays.
    void Restart()
    {
        // Both are gone before Build opens the file again, so the new object can know the settings
        // only from the file.
        mGains.reset();
        mStorage.reset();
        Build();
    }

    // A restart over a cleared storage file.
    void StartAfresh()
    {
        mGains.reset();
        // The reset needs the manager still open but the gains object already gone. The object
        // built next then comes up with the defaults, as after a first start.
        mStorage->Reset();
        mStorage.reset();
        Build();
    }

    UWORD Handle() const { return mGains->GetHandle(); }

    // listener and sender follow parameter p, on methods of their own.
    void SubscribeBoth(int p)
    {
        // The method number names both the receiver and the parameter: a change of parameter 9
        // reaches the listener as 0x2009 and the sender as 0x3009.
        Subscribe(*mGains, kLocalConnection, mListener->GetHandle(), UWORD(0x2000 + p), UWORD(PARAMETER_BASE + p));
        Subscribe(*mGains, kLocalConnection, mSender->GetHandle(), UWORD(0x3000 + p), UWORD(PARAMETER_BASE + p));
    }
    void SendParameter(int p, const QByteArray& data)
    {
        // The message bears mSender's handle, which matters because the object leaves the sender
        // of a parameter out when it tells the subscribers.
        Deliver(kLocalConnection, mSender->GetHandle(), Handle(), UWORD(PARAMETER_BASE + p), data);
    }
    void SendStatus(UWORD method, const QByteArray& status)
    {
        Deliver(kLocalConnection, mSender->GetHandle(), Handle(), method, status);
    }

    // The status as the object answers a request.
    QByteArray Status()
    {
        // Cleared so that the reply is the only record. Any parameter messages the sender had
        // received are lost too, so callers look at those before asking for the status.
        mSender->mReceived.clear();
        Deliver(kLocalConnection, mSender->GetHandle(), Handle(), M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(1u, mSender->mReceived.size());
        // The EXPECT above does not stop the test, so an empty record must not reach back(). The
        // empty array returned then fails the caller's comparison as well.
        if (mSender->mReceived.empty())
        {
            return QByteArray();
        }
        const sReceivedMessage reply = mSender->mReceived.back();
        EXPECT_EQ(M_REPLY_OK, reply.mMethod);
        EXPECT_EQ(Handle(), reply.mSource);
        mSender->mReceived.clear();
        return reply.mData;
    }

    // Every parameter set to its own value through messages; what the object should hold.
    sSettings SetEveryParameter()
    {
        // The returned table starts from the defaults and has every entry replaced, so it is right
        // whatever the object held before. Tests that subscribe after this call do not see these
        // changes.
        sSettings settings;
        for (int p = 0; p < kParameters; ++p)
        {
            settings.SetDistinct(p);
            SendParameter(p, settings.Value(p));
        }
        return settings;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cMainPAFLGains> mGains;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cRecordingObject> mSender;
    // Made only by the test of the mix mixer's links and null in the others, where the reset in
    // TearDown does nothing.
    std::unique_ptr<cRecordingObject> mMixMixer;
};
} // namespace

// ---------------------------------------------------------------- storage

TEST_F(MainPAFLGainsTest, FreshStartFeedsBothPAFLBusesFromMainZeroWithEveryGainOff)
{
    // Link commands find the object by this name, so a changed spelling would break them.
    EXPECT_STREQ("Main PAFL Gains", mGains->GetName());
    EXPECT_EQ(kParameters, mGains->GetNumberOfParameters());
    EXPECT_EQ(sSettings().Status(), Status());
    for (UBYTE b = 0; b < 2; ++b)
    {
        EXPECT_EQ(MAIN_CHANNEL, mGains->GetTargetPAFLMix(b).mChannelStripType);
        EXPECT_EQ(0, mGains->GetTargetPAFLMix(b).mChannelStripTypeNumber);
        for (UBYTE k = 0; k < 6; ++k)
        {
            EXPECT_EQ(kOff, mGains->GetLeftGain(k, b));
            EXPECT_EQ(kOff, mGains->GetRightGain(k, b));
        }
    }
}

TEST_F(MainPAFLGainsTest, EverySettingSurvivesARestart)
{
    const sSettings settings = SetEveryParameter();
    // Checked before the restart too, so that a difference afterwards can only come from storing
    // or loading.
    ASSERT_EQ(settings.Status(), Status());

    Restart();

    EXPECT_EQ(settings.Status(), Status());
    EXPECT_EQ(STEREO_AUX_CHANNEL, mGains->GetTargetPAFLMix(1).mChannelStripType);
    // SetDistinct gives target p the number 10 + p, hence 11 for PAFL bus 1.
    EXPECT_EQ(11, mGains->GetTargetPAFLMix(1).mChannelStripTypeNumber);
}

TEST_F(MainPAFLGainsTest, WrongGuardAfterARestartBringsBackTheDefaultsAndNewGuards)
{
    // The object takes the storage's first blocks, unaligned: start guard at 0, targets, gains, end guard at 60.
    const struct
    {
        const char* mLabel;
        qint64 mOffset;
    } guards[] = {{"StartGuard", 0}, {"EndGuard", 60}};
    for (const auto& guard : guards)
    {
        SCOPED_TRACE(guard.mLabel);
        // Every setting is moved off its default first; otherwise the defaults expected after the
        // damage would prove nothing.
        SetEveryParameter();
        // The object and the storage manager are let go before the file is changed by hand, so
        // neither can write over the altered byte afterwards.
        mGains.reset();
        mStorage.reset();
        QFile file(StoragePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(guard.mOffset));
        // One wrong byte in either guard is enough for all the settings to be given up, though the
        // settings themselves are untouched in the file.
        ASSERT_EQ(1, file.write(QByteArray(1, char(0x5A))));
        file.close();

        Build();
        EXPECT_EQ(sSettings().Status(), Status());

        // The guards are whole again: what is set now is kept.
        sSettings settings;
        // Parameter 7 is the left gain of target bus 2 on PAFL bus 1. After the next restart it
        // must stand alone among defaults; with a guard still wrong it would be lost again.
        settings.SetDistinct(7);
        SendParameter(7, settings.Value(7));
        Restart();
        EXPECT_EQ(settings.Status(), Status());
    }
}

// ---------------------------------------------------------------- parameters

TEST_F(MainPAFLGainsTest, EveryParameterIsStoredInItsPlaceAndToldToEverySubscriberButItsSender)
{
    for (int p = 0; p < kParameters; ++p)
    {
        // Everything is subscribed before anything is set, so a message for a wrong parameter
        // would show as an extra or misnumbered record.
        SubscribeBoth(p);
    }
    sSettings settings;
    for (int p = 0; p < kParameters; ++p)
    {
        SCOPED_TRACE(p);
        mListener->mReceived.clear();
        mSender->mReceived.clear();
        // The table keeps the values of the earlier passes, so each status comparison also proves
        // that those have stayed.
        settings.SetDistinct(p);

        SendParameter(p, settings.Value(p));

        const std::vector<sReceivedMessage> told = Parameters(*mListener);
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ(0x2000 + p, told[0].mMethod);
        EXPECT_EQ(Handle(), told[0].mSource);
        EXPECT_EQ(settings.Value(p), told[0].mData);
        // The sender does subscribe to this parameter, so its empty record shows that it was left
        // out. This has to come before Status(), which clears the record.
        EXPECT_TRUE(Parameters(*mSender).empty());
        // Only this parameter's place in the status has moved.
        EXPECT_EQ(settings.Status(), Status());
    }
}

// The status table's places of a few parameters, written out.
TEST_F(MainPAFLGainsTest, GainParametersLandInTheStatusPlacesOfTheirTargetBusAndPAFLBus)
{
    // These offsets do not go through the arithmetic of sSettings::Status(), so a mistake made
    // both there and in the object would still be caught here.
    const struct
    {
        int mParameter;
        int mStatusOffset;
    } places[] = {
        {2, 5},   // left, target bus 0, PAFL 0
        {3, 29},  // left, target bus 0, PAFL 1
        {9, 41},  // left, target bus 3, PAFL 1
        {12, 25}, // left, target bus 5, PAFL 0
        {14, 7},  // right, target bus 0, PAFL 0
        {25, 51}, // right, target bus 5, PAFL 1
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.mParameter);
        // Without a cleared file the gain written in the previous pass would still be set, while
        // the expected status holds only one.
        StartAfresh();
        SendParameter(place.mParameter, Word(0x1234));

        QByteArray expected = sSettings().Status();
        expected.replace(place.mStatusOffset, 2, Word(0x1234));
        EXPECT_EQ(expected, Status());
    }
    // The last pass set parameter 25, and the getter must find it under target bus 5 and PAFL bus
    // 1.
    EXPECT_EQ(0x1234, mGains->GetRightGain(5, 1));
}

TEST_F(MainPAFLGainsTest, ShortPayloadIsTracedAndDroppedWhole)
{
    const sSettings before = SetEveryParameter();
    for (int p = 0; p < kParameters; ++p)
    {
        SubscribeBoth(p);
    }
    // Targets and gains both need two bytes, and these cases bring one or none.
    const struct
    {
        int mParameter;
        QByteArray mData;
    } cases[] = {{0, Bytes({STEREO_GROUP_CHANNEL})}, {1, QByteArray()}, {9, Bytes({0x80})}, {25, QByteArray()}};
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mParameter);
        mListener->mReceived.clear();
        const std::string errors = CaptureErrors([&] { SendParameter(testCase.mParameter, testCase.mData); });

        EXPECT_TRUE(Contains(errors, "Short message")) << errors;
        EXPECT_TRUE(Contains(errors, "Main PAFL Gains")) << errors;
        EXPECT_TRUE(Parameters(*mListener).empty());
        // For parameter 0 a target type did arrive, but it must not be stored without its number:
        // PAFL bus 0 stays on stereo aux 10.
        EXPECT_EQ(before.Status(), Status());
    }
}

TEST_F(MainPAFLGainsTest, DirectSettersStoreTheirOwnParametersAndTellNobody)
{
    for (int p = 0; p < kParameters; ++p)
    {
        SubscribeBoth(p);
    }
    using tSetter = bool (cMainPAFLGains::*)(const cJVNetMessage&);
    // The setters accept parameters 0 to 1, 2 to 13 and 14 to 25. The stored cases lie on the
    // edges of these ranges, and the refused ones, 2, 14 and 26, are each the first number past
    // the setter's own range.
    const struct
    {
        const char* mLabel;
        tSetter mSetter;
        int mParameter;
        bool mStored;
    } cases[] = {
        {"Target", &cMainPAFLGains::SetTargetPAFLMixChannel, 1, true},
        {"LeftGain", &cMainPAFLGains::SetMainPAFLLeftGain, 13, true},
        {"RightGain", &cMainPAFLGains::SetMainPAFLRightGain, 14, true},
        {"TargetSetterGivenAGain", &cMainPAFLGains::SetTargetPAFLMixChannel, 2, false},
        {"LeftSetterGivenARightGain", &cMainPAFLGains::SetMainPAFLLeftGain, 14, false},
        {"RightSetterGivenAnotherObjectsParameter", &cMainPAFLGains::SetMainPAFLRightGain, 26, false},
    };
    sSettings settings;
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mLabel);
        sSettings wanted = settings;
        // Parameter 26 has no entry in the table, so the remainder borrows the payload of
        // parameter 0. That is a full two bytes, so the refusal must come from the number and not
        // from the length.
        wanted.SetDistinct(testCase.mParameter % kParameters);
        const cJVNetMessage message =
            MakeMessage(kLocalConnection, mSender->GetHandle(), Handle(), UWORD(PARAMETER_BASE + testCase.mParameter),
                        wanted.Value(testCase.mParameter % kParameters));

        bool stored = false;
        const std::string errors = CaptureErrors([&] { stored = ((*mGains).*testCase.mSetter)(message); });
        // Lets anything that was queued arrive, so that the listener's empty record below does not
        // merely mean a message still on its way.
        DeliverAll();

        EXPECT_EQ(testCase.mStored, stored);
        EXPECT_EQ(!testCase.mStored, Contains(errors, "is not one of parameters")) << errors;
        // The table moves on only when the setter stored the value; after a refusal the status
        // must still match the last accepted one.
        if (testCase.mStored)
        {
            settings = wanted;
        }
        EXPECT_TRUE(Parameters(*mListener).empty());
        EXPECT_EQ(settings.Status(), Status());
    }
}

// ---------------------------------------------------------------- status

namespace
{
// The test parameter is the method that carries the status, so both ways of setting it have to
// pass the same checks.
class MainPAFLGainsStatusTest : public MainPAFLGainsTest, public ::testing::WithParamInterface<UWORD>
{
};
} // namespace

TEST_P(MainPAFLGainsStatusTest, StatusSetIsAnsweredWhole)
{
    // Only the table is filled here. The object still holds its defaults, so each value it tells
    // later must have come from the status message.
    sSettings settings;
    for (int p = 0; p < kParameters; ++p)
    {
        settings.SetDistinct(p);
    }
    // SetDistinct gives both targets the same type; with this one changed, types swapped between
    // the PAFL buses would show.
    settings.mTargetType[0] = MONO_MATRIX_CHANNEL;
    for (int p = 0; p < kParameters; ++p)
    {
        SubscribeBoth(p);
    }

    SendStatus(GetParam(), settings.Status());

    // Every subscriber is told every setting, the sender of the status too.
    for (const cRecordingObject* subscriber : {mListener.get(), mSender.get()})
    {
        const UWORD base = subscriber == mListener.get() ? 0x2000 : 0x3000;
        std::vector<UWORD> expectedMethods;
        for (UWORD p : kInformOrder)
        {
            expectedMethods.push_back(UWORD(base + p));
        }
        const std::vector<sReceivedMessage> told = Parameters(*subscriber);
        EXPECT_EQ(expectedMethods, Methods(told)) << subscriber->GetName();
        // The comparison above does not stop the test when it fails, so both bounds are needed to
        // stay inside told and kInformOrder.
        for (size_t i = 0; i < told.size() && i < kParameters; ++i)
        {
            EXPECT_EQ(settings.Value(kInformOrder[i]), told[i].mData) << kInformOrder[i];
        }
    }
    EXPECT_EQ(settings.Status(), Status());
}

INSTANTIATE_TEST_SUITE_P(Methods, MainPAFLGainsStatusTest,
                         ::testing::Values(UWORD(M_ALL_SET_CURRENT_STORE), UWORD(M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED)),
                         [](const ::testing::TestParamInfo<UWORD>& info) {
                             // GoogleTest makes these strings part of the test names, so they must
                             // differ and may hold only letters, digits and underscores.
                             return info.param == M_ALL_SET_CURRENT_STORE ? "SetCurrentStore" : "SetIfNotSafed";
                         });

TEST_F(MainPAFLGainsTest, StatusRequestFromAnotherUnitIsAnsweredOnItsConnection)
{
    const sSettings settings = SetEveryParameter();
    // Drops whatever went out earlier, so that the reply is the only message counted below.
    mTransport.mSent.clear();

    // The requester is on connection 3 and has no recorder here, so its reply is looked for in the
    // transport and must keep both connection and handle.
    Deliver(3, 0x0042, Handle(), M_ALL_GET_CURRENT_STORE);

    ASSERT_EQ(1u, mTransport.mSent.size());
    const sReceivedMessage& reply = mTransport.mSent[0];
    EXPECT_EQ(3, reply.mConnectionId);
    EXPECT_EQ(0x0042, reply.mDestination);
    EXPECT_EQ(Handle(), reply.mSource);
    EXPECT_EQ(M_REPLY_OK, reply.mMethod);
    EXPECT_EQ(settings.Status(), reply.mData);
}

TEST_F(MainPAFLGainsTest, RefusedStatusChangesNothingAndTellsNobody)
{
    const sSettings before = SetEveryParameter();
    for (int p = 0; p < kParameters; ++p)
    {
        SubscribeBoth(p);
    }
    // Differs from the present settings in every parameter, mostly by holding defaults, so even a
    // partly applied status would be seen.
    sSettings other;
    other.mTargetNumber[0] = 3;
    other.mLeft[2][1] = k0dB;
    QByteArray version2 = other.Status();
    version2[0] = 2;
    QByteArray version255 = other.Status();
    // Where char is signed this byte is -1, so the 255 expected in the trace also shows that the
    // version is read as unsigned.
    version255[0] = char(255);
    // The 52-byte case has a valid version and lacks only the last byte of the last right gain,
    // yet none of the 25 complete settings before it may be stored.
    const struct
    {
        const char* mLabel;
        QByteArray mStatus;
        const char* mError;
    } cases[] = {
        {"NewerVersion", version2, "Version number mismatch: 2"},
        {"MuchNewerVersion", version255, "Version number mismatch: 255"},
        {"OneByteShort", other.Status().left(52), "Short message"},
        {"VersionOnly", other.Status().left(1), "Short message"},
        {"Empty", QByteArray(), "Short message"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mLabel);
        mListener->mReceived.clear();
        const std::string errors = CaptureErrors([&] { SendStatus(M_ALL_SET_CURRENT_STORE, testCase.mStatus); });

        EXPECT_TRUE(Contains(errors, testCase.mError)) << errors;
        EXPECT_TRUE(Parameters(*mListener).empty());
        EXPECT_EQ(before.Status(), Status());
    }
}

// ---------------------------------------------------------------- new subscribers

TEST_F(MainPAFLGainsTest, NewSubscriberIsSentThePresentValueOfWhatItLinkedTo)
{
    const sSettings settings = SetEveryParameter();
    // The first and the last parameter of each kind: targets 0 and 1, left gains 2 and 13, right
    // gains 14 and 25.
    for (int p : {0, 1, 2, 13, 14, 25})
    {
        SCOPED_TRACE(p);
        mListener->mReceived.clear();

        // The final true asks for the present value at once. Every pass uses the same method
        // 0x4321, so the record is cleared each time to tell the answers apart.
        Subscribe(*mGains, kLocalConnection, mListener->GetHandle(), 0x4321, UWORD(PARAMETER_BASE + p), true);

        const std::vector<sReceivedMessage> told = Parameters(*mListener);
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ(0x4321, told[0].mMethod);
        EXPECT_EQ(settings.Value(p), told[0].mData);
    }
    // Not one of its parameters: the net object's own answer.
    const std::string errors = CaptureErrors([&] { mGains->UpdateNewObject(kLocalConnection, 7, 0x4321, 0x200); });
    EXPECT_TRUE(Contains(errors, "UpdateNewObject needs overloading")) << errors;
}

// ---------------------------------------------------------------- the mix mixer's links

// The mix mixer links every parameter p, sending the present value at once, to its method 0x8690 + p.
TEST_F(MainPAFLGainsTest, LinksAsTheMixMixerMakesThemCarryEveryParameterToItsPAFLMethods)
{
    const sSettings settings = SetEveryParameter();
    // A recorder under the name that the link commands use takes the mix mixer's place and shows
    // which method each value reaches.
    mMixMixer = MakeRecorder("Mix Mixer");
    // The gains come first, left and right per target bus, and the two targets last, unlike
    // kInformOrder, which begins with the targets.
    const UWORD queueOrder[kParameters] = {2, 14, 4, 16, 6, 18, 8, 20, 10, 22, 12, 24, 3,
                                           15, 5, 17, 7, 19, 9, 21, 11, 23, 13, 25, 0, 1};
    for (UWORD p : queueOrder)
    {
        ASSERT_TRUE(cAudioDriver::QueueLinkCommand("Main PAFL Gains", UWORD(PARAMETER_BASE + p), "Mix Mixer",
                                                   UWORD(0x8690 + p), false, true, false));
    }

    // So far the links are only queued; delivering carries them out and brings the present values
    // they ask for, which must arrive in the order of queueing.
    DeliverAll();

    std::vector<UWORD> expectedMethods;
    for (UWORD p : queueOrder)
    {
        expectedMethods.push_back(UWORD(0x8690 + p));
    }
    std::vector<sReceivedMessage> told = Parameters(*mMixMixer);
    EXPECT_EQ(expectedMethods, Methods(told));
    for (size_t i = 0; i < told.size() && i < kParameters; ++i)
    {
        EXPECT_EQ(settings.Value(queueOrder[i]), told[i].mData) << queueOrder[i];
    }

    // The left gain of target bus 3 on PAFL bus 1, and nothing else.
    mMixMixer->mReceived.clear();
    // Parameter 9 is linked to 0x8690 + 9 = 0x8699, and (9 - 2) / 2 = 3 with 9 % 2 = 1 leads to
    // GetLeftGain(3, 1).
    SendParameter(9, Word(0x7A00));
    told = Parameters(*mMixMixer);
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(0x8699, told[0].mMethod);
    EXPECT_EQ(Word(0x7A00), told[0].mData);
    EXPECT_EQ(0x7A00, mGains->GetLeftGain(3, 1));
}
