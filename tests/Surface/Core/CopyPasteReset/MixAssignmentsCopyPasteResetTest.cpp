// The mix-assignments status object over real strips: the input list, the
// status formats and sizes of every kind of channel, get status read from the
// strips and set status written into another channel's strips, the resets,
// and the refusals that change nothing. First on a registry delivered by the
// test itself, then beside the in-process engine, where a pasted send must
// reach the engine's mixer.
//
// The channel list first: its header names a parameter "slots", which Qt's
// headers define away.
#include "Surface/Core/SurfaceChannels.h"

#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Strips/StripDCAChannel.h"
#include "Surface/Core/Strips/StripFXReturn.h"
#include "Surface/Core/Strips/StripGroupChannel.h"
#include "Surface/Core/Strips/StripInputChannel.h"
#include "Surface/Core/Strips/StripMainChannel.h"
#include "tests/Surface/Core/MixerCountsTestSupport.h"
#include "tests/Surface/Core/StripEngineFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cMixAssignmentsCopyPasteResetManager tManager;

using namespace nMixerCountsTest;

// Every kind of mix, mains LRM (Main 1 is L/R, Main 3 the mono main), input pair 0/1 stereo.
const sCounts kEveryKind{4, 1, 1, 1, 2, 1, 1, 1};

// The array copies the bytes, so the result stays valid after the message is gone. AllStatuses and
// the engine test's asker rely on this, because both keep data from messages that do not outlive
// the call.
QByteArray DataOf(const cJVNetMessage& message)
{
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// A set-status message as the copy/paste/reset manager sends it: version, the paste channel's key,
// then the copied status without its version.
QByteArray SetMessage(sChannelStripKey paste, const QByteArray& status)
{
    // The copied status keeps its own type and number behind the paste key, so a set message is
    // two bytes longer than the status it carries. An input's 648 bytes become 650, with the paste
    // channel in bytes 1 and 2 and the source channel in bytes 3 and 4.
    return status.left(1) + Bytes({int(paste.mChannelStripType), paste.mChannelStripTypeNumber}) + status.mid(1);
}

class cMixAssignmentsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mAsker = std::make_unique<cRecordingObject>("Mix Assignments Test Asker");
        mAsker->mPassToBase = false;
        // Each test starts from this desk unless it calls Build again. With pair 0/1 stereo, input
        // 1 has no strip of its own and input 0 stands for both sides.
        Build(Mixer(kEveryKind, nMixerConfig::LRM), Inputs({0}));
    }
    void TearDown() override
    {
        // The status object was given raw pointers to the channels and the manager, and the
        // channels one to the manager, so they go in the reverse order of their making, before the
        // base fixture takes down what they run on.
        mObject.reset();
        mChannels.reset();
        mManager.reset();
        mAsker.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Replaces the whole desk with fresh strips for the given mixer and inputs. References and
    // pointers to strips from an earlier Build dangle afterwards, so tests look strips up again
    // after calling it.
    void Build(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& inputs)
    {
        // The old objects are cleared before the new manager is assigned. Assigning first would
        // destroy the old manager while the old channels and status object still pointed to it.
        mObject.reset();
        mChannels.reset();
        mManager.reset();
        mManager = std::make_unique<cBankSwitcherManager>();
        mManager->SetMixerConfiguration(mixer);
        mChannels = std::make_unique<cSurfaceChannels>(mManager.get(), nullptr, 0, nullptr, nullptr);
        // The strips and the status object below get the same input configuration; if the two
        // differed, the input list would name channels that have no strip, or miss some that do.
        mChannels->UseEngine(sStripEngine("", mixer, inputs));
        mChannels->InitialEnquiryComplete(nullptr);
        mObject = std::make_unique<tManager>(mManager.get(), mChannels.get(), inputs);
        // Messages raised by the construction are delivered now and their traces dropped, so that
        // a test's counts of replies and errors start from nothing.
        DeliverAll();
        mErrors.Take();
    }
    // Without a template argument this gives the common strip control, which is enough for DCA,
    // main, wedge and IEM assignments. Callers name a derived type when they need its sends or
    // input assignments.
    template <typename tStrip = cChannelStripControl>
    tStrip& Strip(eChannelStripType type, UBYTE number)
    {
        auto* strip = dynamic_cast<tStrip*>(mChannels->GetChannel(type, number));
        EXPECT_NE(strip, nullptr) << type << "," << int(number);
        return *strip;
    }
    cStripInputChannel& Input(UBYTE n) { return Strip<cStripInputChannel>(INPUT_CHANNEL, n); }
    // Sends are indexed by mix number, not by channel number, and the mix number depends on the
    // mixer's counts. Looking it up keeps the tests right for the configuration that was built.
    UBYTE MixNumber(eChannelStripType type, UBYTE n) { return Strip(type, n).GetMixNumber(); }

    // Get status by message: the reply's method and data.
    sReceivedMessage Ask(UWORD method, const QByteArray& data)
    {
        // The count is taken before the request, so a second reply or a missing one is noticed,
        // even though earlier replies stay in the list.
        const size_t before = mAsker->mReceived.size();
        Deliver(kLocalConnection, mAsker->GetHandle(), mObject->GetHandle(), method, data);
        EXPECT_EQ(mAsker->mReceived.size(), before + 1) << "one reply";
        // Without a new reply an empty message is returned instead of the previous one, so a stale
        // answer cannot pass for this request's.
        return mAsker->mReceived.size() > before ? mAsker->mReceived.back() : sReceivedMessage{};
    }
    // Requests a status with two bytes, the channel's type and number, and returns the reply's
    // data with its 3-byte prefix. The streamed trace text is evaluated only if the expectation
    // fails, so a passing call leaves the recorded errors alone.
    QByteArray Status(sChannelStripKey key)
    {
        const sReceivedMessage reply = Ask(M_ALL_GET_CURRENT_STORE,
                                           Bytes({int(key.mChannelStripType), key.mChannelStripTypeNumber}));
        EXPECT_EQ(reply.mMethod, M_REPLY_OK) << mErrors.Take();
        return reply.mData;
    }
    // Writes a copied status into the channel named by the key. As there is no reply to look at,
    // success has to be judged from the strips, and refusal from the traces.
    void Paste(sChannelStripKey key, const QByteArray& status)
    {
        const size_t before = mAsker->mReceived.size();
        Deliver(kLocalConnection, mAsker->GetHandle(), mObject->GetHandle(), M_ALL_SET_CURRENT_STORE,
                SetMessage(key, status));
        EXPECT_EQ(mAsker->mReceived.size(), before) << "a set status is not answered";
    }
    // Takes the same two-byte key as a get request. A reset is not answered either, so callers
    // check the strips and the recorded errors.
    void Reset(sChannelStripKey key)
    {
        Deliver(kLocalConnection, mAsker->GetHandle(), mObject->GetHandle(), M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
                Bytes({int(key.mChannelStripType), key.mChannelStripTypeNumber}));
    }
    // Every status of the object's kinds, for a check that nothing changed.
    std::vector<QByteArray> AllStatuses()
    {
        // The order of the entries is the same for an unchanged desk, so two results can be
        // compared as whole vectors. FillStatus is called directly here, which adds no replies to
        // the asker and leaves the tests' reply counts undisturbed.
        std::vector<QByteArray> statuses;
        for (cChannelStripControl* strip : mObject->GetAllAudioChannelStrips())
        {
            cJVNetMessage status;
            // Strips whose type cannot be copied, such as the mains, have no status format and are
            // passed over.
            if (tManager::CanCopyPasteChannelType(strip->GetChannelStrip().mChannelStripType) &&
                mObject->FillStatus(strip->GetChannelStrip(), status))
            {
                statuses.push_back(DataOf(status));
            }
        }
        // DCAs are asked for by number, 0 to 15, since their status is put together from the
        // strips assigned to them.
        for (UBYTE dca = 0; dca < 16; ++dca)
        {
            cJVNetMessage status;
            mObject->FillStatus({DCA_CHANNEL, dca}, status);
            statuses.push_back(DataOf(status));
        }
        return statuses;
    }

    // The declaration order is the order of dependence. Members are destroyed in reverse, so the
    // status object would still go before the channels and the manager if TearDown did not run to
    // its end.
    std::unique_ptr<cRecordingObject> mAsker;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cSurfaceChannels> mChannels;
    std::unique_ptr<tManager> mObject;
};

// Stereo pair p covers inputs 2p and 2p + 1 and is listed once, under its even input. With 96
// inputs the count is therefore 96 less the number of pairs: pair 47 folds 94 and 95 together,
// which leaves 95 entries with 94 as the last.
TEST_F(cMixAssignmentsTest, TheInputListStandsForEachChannelOnceAndFollowsNewConfigurations)
{
    struct sCase
    {
        const char* mWhat;
        std::vector<int> mStereoPairs;
        UBYTE mCount;
        std::vector<UBYTE> mFirst;
        UBYTE mLast;
    };
    const sCase cases[] = {
        {"all mono", {}, 96, {0, 1, 2, 3}, 95},
        {"pair 0/1 stereo", {0}, 95, {0, 2, 3, 4}, 95},
        {"last pair stereo", {47}, 95, {0, 1, 2, 3}, 94},
        {"every pair stereo", [] {
             std::vector<int> all;
             for (int p = 0; p < 48; ++p)
             {
                 all.push_back(p);
             }
             return all;
         }(),
         48, {0, 2, 4, 6}, 94},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The configuration is changed on the living object, without a new Build, so the list has
        // to be worked out afresh and must not keep entries from the case before.
        mObject->SetInputConfigurationSettings(Inputs(c.mStereoPairs));
        // A wrong count ends the test here, because the lines below use it as an index into the
        // list.
        ASSERT_EQ(mObject->GetInputCount(), c.mCount);
        for (size_t k = 0; k < c.mFirst.size(); ++k)
        {
            EXPECT_EQ(mObject->GetInputListEntry(UBYTE(k)), c.mFirst[k]);
        }
        EXPECT_EQ(mObject->GetInputListEntry(UBYTE(c.mCount - 1)), c.mLast);
        // A group's status has one byte for each listed input, so its length moves with the list:
        // 131 bytes with 96 inputs, 130 with 95 and 83 with 48.
        EXPECT_EQ(mObject->GetStatusLength(MONO_GROUP_CHANNEL), c.mCount + 35);
    }
}

// The expected lengths are built from the strip counts. An input's or FX return's status is a
// fixed 648 bytes, groups and DCAs use one byte for each entry, and auxes, FX sends and matrices
// use five. Here that makes 130 for a group, 663 for an aux, 608 for a matrix and 128 for a DCA.
// Mains, wedges and IEMs can be reset but not copied, so a get for them must fail.
TEST_F(cMixAssignmentsTest, EveryKindAnswersItsStatusOfItsFormatsLengthAndTheOthersAreRefused)
{
    // 95 inputs (pair 0/1 stereo), 16 FX returns, 5 group strips, 3 aux strips, 2 FX sends, 2 mains,
    // 2 matrices.
    const int n = 95, g = 5, inputs = 95, returns = 16, auxes = 3, fxSends = 2, mains = 2, matrices = 2;
    struct sCase
    {
        sChannelStripKey mKey;
        int mLength; // 0: refused
    };
    const sCase cases[] = {
        {{INPUT_CHANNEL, 0}, 648},
        {{INPUT_CHANNEL, 95}, 648},
        {{FX_RETURN_CHANNEL, 15}, 648},
        {{MONO_GROUP_CHANNEL, 3}, n + 35},
        {{STEREO_GROUP_CHANNEL, 0}, n + 35},
        {{MONO_AUX_CHANNEL, 1}, 5 * (n + g) + 163},
        {{STEREO_AUX_CHANNEL, 0}, 5 * (n + g) + 163},
        {{MONO_FX_SEND_CHANNEL, 0}, 5 * (n + g) + 163},
        {{STEREO_FX_SEND_CHANNEL, 0}, 5 * (n + g) + 163},
        {{MONO_MATRIX_CHANNEL, 0}, 5 * (inputs + returns + g + auxes + mains) + 3},
        {{STEREO_MATRIX_CHANNEL, 0}, 5 * (inputs + returns + g + auxes + mains) + 3},
        {{DCA_CHANNEL, 15}, inputs + returns + g + auxes + fxSends + mains + matrices + 3},
        {{MAIN_CHANNEL, 0}, 0},
        {{MONO_WEDGE_CHANNEL, 0}, 0},
        {{STEREO_IEM_CHANNEL, 0}, 0},
        {{MIDI_CHANNEL, 0}, 0},
        {{NO_CHANNEL, 0}, 0},
    };
    EXPECT_EQ(n + 35, 130);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mKey.mChannelStripType) + "," + std::to_string(c.mKey.mChannelStripTypeNumber));
        const sReceivedMessage reply =
            Ask(M_ALL_GET_CURRENT_STORE, Bytes({int(c.mKey.mChannelStripType), c.mKey.mChannelStripTypeNumber}));
        EXPECT_EQ(reply.mDestination, mAsker->GetHandle());
        EXPECT_EQ(reply.mSource, mObject->GetHandle());
        if (c.mLength == 0)
        {
            // A refusal is still answered, unlike a refused set. The reply carries no data, and
            // exactly one trace names the type.
            EXPECT_EQ(reply.mMethod, M_REPLY_FAIL);
            EXPECT_TRUE(reply.mData.isEmpty());
            EXPECT_EQ(mErrors.Count("Cannot Copy mix assignments for channel type " +
                                    std::to_string(c.mKey.mChannelStripType)), 1);
        }
        else
        {
            EXPECT_EQ(reply.mMethod, M_REPLY_OK);
            EXPECT_EQ(reply.mData.size(), c.mLength);
            EXPECT_EQ(reply.mData.left(3),
                      Bytes({1, int(c.mKey.mChannelStripType), c.mKey.mChannelStripTypeNumber}));
            // The length that the object announces for a type must agree with the message it
            // really builds, since a paste is checked against a needed length.
            EXPECT_EQ(mObject->GetStatusLength(c.mKey.mChannelStripType), c.mLength);
        }
        // Clears the refusal's trace, so that the next case's count starts from zero.
        mErrors.Take();
    }
}

// Pins the byte offsets of an input's status. Group assignments start at 3, and five-byte send
// entries at 59, auxes before matrices. With eight aux buses the matrices start at 59 + 40 = 99,
// and four of them end at 119, where the main block begins. The DCAs follow at 132.
TEST_F(cMixAssignmentsTest, AnInputsStatusLaysItsSendsMainBlockAndDCAsOutByTheBusTypes)
{
    // Eight aux buses (four mono, two stereo) and four matrix buses (two mono, one stereo).
    Build(Mixer({2, 0, 0, 0, 4, 2, 2, 1}, nMixerConfig::LRM), Inputs({}));
    // Fetched after the Build above, which destroyed the strips that SetUp had made.
    cStripInputChannel& input = Input(4);
    const UBYTE secondAux = MixNumber(MONO_AUX_CHANNEL, 1);
    // A stereo mix takes two consecutive mix numbers, left then right, so the right side is one
    // above the strip's own number.
    const UBYTE stereoMatrixRight = UBYTE(MixNumber(STEREO_MATRIX_CHANNEL, 0) + 1);
    input.SetGroupAssign(true, 1);
    input.SetAuxAssign(true, secondAux);
    input.SetAuxGain(0x7300, secondAux);
    input.SetAuxPan(12, secondAux);
    input.SetMatrixGain(0x7400, stereoMatrixRight);
    input.SetMainAssign(true);
    input.SetMainPan(20);
    input.SetDCAAssign(true, 0);
    input.SetDCAAssign(true, 15);
    const QByteArray status = Status({INPUT_CHANNEL, 4});
    ASSERT_EQ(status.size(), 648);
    // Group 1 was assigned and its neighbours were not, so an entry shifted by one byte would
    // show.
    EXPECT_EQ(status.mid(3, 3), Bytes({0, 1, 0})) << "group assignments by mix number";
    // An entry is the assignment, the gain with its high byte first, and the pan in two bytes.
    // This one starts at 64: on, 0x7300, pan 12.
    EXPECT_EQ(status.mid(59 + 5 * 1, 5), Bytes({1, 0x73, 0x00, 0, 12})) << "the second aux bus's entry";
    // The matrix buses in order are mono, mono, stereo left and stereo right, so the last is entry
    // 3, at 99 + 15 = 114. Skipping its first byte leaves out the assignment, which this test has
    // not set.
    EXPECT_EQ(status.mid(59 + 5 * 8 + 5 * 3, 5).mid(1, 2), Bytes({0x74, 0x00})) << "the last matrix bus's gain";
    EXPECT_EQ(status.mid(119, 4), Bytes({1, 0, 0, 20})) << "main assign, mono assign, main pan";
    EXPECT_EQ(status.mid(132, 16), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})) << "DCAs at 132 to 147";
    // The rest is zero filling up to the fixed length, so an input's status has the same size
    // whatever the mixer's counts are.
    EXPECT_EQ(status.mid(148), QByteArray(648 - 148, '\0'));
}

// One copy and paste: what the source is given, and what the paste channel then shows.
struct sRoundTrip
{
    // The steps are functions because each case rebuilds the desk first. They have to look up
    // their strips when they run; references taken while the table is being filled would point to
    // destroyed strips.
    const char* mWhat;
    sChannelStripKey mFrom;
    sChannelStripKey mTo;
    std::function<void()> mGive;
    std::function<void()> mExpect;
};

TEST_F(cMixAssignmentsTest, APastedStatusGivesTheOtherChannelTheCopiedAssignments)
{
    // The number may be shared by the cases because each of them builds the same mixer, which
    // gives the same mix numbers.
    const UBYTE aux = MixNumber(STEREO_AUX_CHANNEL, 0);
    const sRoundTrip cases[] = {
        {"input to input", {INPUT_CHANNEL, 0}, {INPUT_CHANNEL, 5},
         [&] {
             cStripInputChannel& in = Input(0);
             in.SetGroupAssign(true, 2);
             in.SetAuxGain(0x7300, MixNumber(STEREO_AUX_CHANNEL, 0));
             in.SetMatrixAssign(true, MixNumber(MONO_MATRIX_CHANNEL, 0));
             in.SetMainMonoAssign(true);
             in.SetMainPan(5);
             in.SetDCAAssign(true, 7);
         },
         [&] {
             cStripInputChannel& in = Input(5);
             EXPECT_TRUE(in.GetGroupAssign(2));
             EXPECT_EQ(in.GetAuxGain(MixNumber(STEREO_AUX_CHANNEL, 0)), 0x7300);
             EXPECT_TRUE(in.GetMatrixAssign(MixNumber(MONO_MATRIX_CHANNEL, 0)));
             EXPECT_TRUE(in.GetMainMonoAssign());
             // The main pan is written with SetMainPan and read back through the strip's first
             // image control.
             EXPECT_EQ(in.GetImageControl1(), 5);
             EXPECT_TRUE(in.GetDCAAssign(7));
         }},
        {"input onto an FX return, through the return's setters", {INPUT_CHANNEL, 2}, {FX_RETURN_CHANNEL, 3},
         [&] {
             Input(2).SetAuxGain(0x7100, aux);
             Input(2).SetDCAAssign(true, 1);
         },
         [&] {
             auto& fxReturn = Strip<cStripFXReturnChannel>(FX_RETURN_CHANNEL, 3);
             EXPECT_EQ(fxReturn.GetAuxGain(aux), 0x7100);
             EXPECT_TRUE(fxReturn.GetDCAAssign(1));
         }},
        {"group to stereo group", {MONO_GROUP_CHANNEL, 0}, {STEREO_GROUP_CHANNEL, 0},
         [&] {
             auto& group = Strip<cStripGroupChannel>(MONO_GROUP_CHANNEL, 0);
             group.SetInputAssign(true, 0);
             // Input 95 is the last entry of the input list and return input 31 the highest one
             // used, so the ends of both ranges are carried. Input 2, checked below, is the
             // neighbour of entry 0 and must stay off.
             group.SetInputAssign(true, 95);
             group.SetFXReturnAssign(true, 31);
         },
         [&] {
             auto& group = Strip<cStripGroupChannel>(STEREO_GROUP_CHANNEL, 0);
             EXPECT_TRUE(group.GetInputAssign(0));
             EXPECT_TRUE(group.GetInputAssign(95));
             EXPECT_FALSE(group.GetInputAssign(2));
             EXPECT_TRUE(group.GetFXReturnAssign(31));
         }},
        {"aux to stereo aux", {MONO_AUX_CHANNEL, 0}, {STEREO_AUX_CHANNEL, 0},
         [&] {
             auto& from = Strip<cStripAuxChannel>(MONO_AUX_CHANNEL, 0);
             from.SetInputAuxAssign(true, 3);
             from.SetInputAuxGain(0x7000, 3);
             from.SetFXReturnAuxPan(60, 4);
             // The group's send into this aux is addressed by the group's mix number, while inputs
             // are addressed by their input number.
             from.SetGroupAuxGain(0x6000, MixNumber(STEREO_GROUP_CHANNEL, 0));
         },
         [&] {
             auto& to = Strip<cStripAuxChannel>(STEREO_AUX_CHANNEL, 0);
             EXPECT_TRUE(to.GetInputAuxAssign(3));
             EXPECT_EQ(to.GetInputAuxGain(3), 0x7000);
             EXPECT_EQ(to.GetFXReturnAuxPan(4), 60);
             EXPECT_EQ(to.GetGroupAuxGain(MixNumber(STEREO_GROUP_CHANNEL, 0)), 0x6000);
         }},
        {"FX send to FX send", {MONO_FX_SEND_CHANNEL, 0}, {STEREO_FX_SEND_CHANNEL, 0},
         [&] { Strip<cStripAuxChannel>(MONO_FX_SEND_CHANNEL, 0).SetInputAuxGain(0x7700, 94); },
         [&] { EXPECT_EQ(Strip<cStripAuxChannel>(STEREO_FX_SEND_CHANNEL, 0).GetInputAuxGain(94), 0x7700); }},
        {"mono matrix's sources to the stereo matrix", {MONO_MATRIX_CHANNEL, 0}, {STEREO_MATRIX_CHANNEL, 0},
         [&] {
             const UBYTE m = MixNumber(MONO_MATRIX_CHANNEL, 0);
             // A matrix's settings are held by the strips that feed it, so this case sets them on
             // an input, a group and a main. The copy gathers them from those strips, and the
             // paste writes them into the same strips for the other matrix's mix number.
             Input(3).SetMatrixGain(0x7200, m);
             Strip<cMixStrip>(MONO_GROUP_CHANNEL, 1).SetMatrixGain(0x6100, m);
             Strip<cMixStrip>(MAIN_CHANNEL, 0).SetMatrixAssign(true, m);
         },
         [&] {
             const UBYTE m = MixNumber(STEREO_MATRIX_CHANNEL, 0);
             EXPECT_EQ(Input(3).GetMatrixGain(m), 0x7200);
             EXPECT_EQ(Strip<cMixStrip>(MONO_GROUP_CHANNEL, 1).GetMatrixGain(m), 0x6100);
             EXPECT_TRUE(Strip<cMixStrip>(MAIN_CHANNEL, 0).GetMatrixAssign(m));
         }},
        {"DCA to DCA", {DCA_CHANNEL, 2}, {DCA_CHANNEL, 9},
         [&] {
             // DCA membership also lives in the member strips. Pasting DCA 2's status onto DCA 9
             // makes input 10 and the stereo matrix members of 9 as well, and input 11, which was
             // in neither, stays out.
             Input(10).SetDCAAssign(true, 2);
             Strip(STEREO_MATRIX_CHANNEL, 0).SetDCAAssign(true, 2);
         },
         [&] {
             EXPECT_TRUE(Input(10).GetDCAAssign(9));
             EXPECT_TRUE(Strip(STEREO_MATRIX_CHANNEL, 0).GetDCAAssign(9));
             EXPECT_FALSE(Input(11).GetDCAAssign(9));
         }},
    };
    for (const sRoundTrip& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Each case starts from fresh strips, so that settings of an earlier one cannot make a
        // later expectation pass.
        Build(Mixer(kEveryKind, nMixerConfig::LRM), Inputs({0}));
        c.mGive();
        const QByteArray copied = Status(c.mFrom);
        Paste(c.mTo, copied);
        EXPECT_EQ(mErrors.Take(), "");
        c.mExpect();
        // The first three bytes hold the version and the channel's own key, which differ between
        // source and target; from byte 3 on the two must match.
        EXPECT_EQ(Status(c.mTo).mid(3), copied.mid(3)) << "the paste channel now reads back as the copy";
    }
}

// A copied mono matrix reports pan 37 for each source, whatever pan the source's send holds: input
// 6 was set to 3 here and still reads 37. Pasting that onto a stereo matrix overwrites its pans of
// 70 with 37, for inputs and mixes alike.
TEST_F(cMixAssignmentsTest, AMonoMatrixCarriesCentredPansWhichCentreAStereoMatrixsSends)
{
    const UBYTE mono = MixNumber(MONO_MATRIX_CHANNEL, 0);
    const UBYTE stereo = MixNumber(STEREO_MATRIX_CHANNEL, 0);
    Input(6).SetMatrixPan(3, mono);
    Input(6).SetMatrixPan(70, stereo);
    Strip<cMixStrip>(MONO_AUX_CHANNEL, 1).SetMatrixPan(70, stereo);
    const QByteArray monoStatus = Status({MONO_MATRIX_CHANNEL, 0});
    // Walks the five-byte entries behind the 3-byte prefix; the pan is in the last two bytes of
    // each, at entry + 3.
    for (int entry = 3; entry + 5 <= monoStatus.size(); entry += 5)
    {
        ASSERT_EQ(monoStatus.mid(entry + 3, 2), Bytes({0, 37})) << "entry at " << entry;
    }
    const QByteArray stereoStatus = Status({STEREO_MATRIX_CHANNEL, 0});
    // Input 6 is the sixth entry: inputs 0, 2, 3, 4, 5, 6 (pair 0/1 is one).
    EXPECT_EQ(stereoStatus.mid(3 + 5 * 5 + 3, 2), Bytes({0, 70}));
    // Both strips held 70 for the stereo matrix, so reading 37 afterwards shows that the paste
    // wrote the pan and did not skip it.
    Paste({STEREO_MATRIX_CHANNEL, 0}, monoStatus);
    EXPECT_EQ(Input(6).GetMatrixPan(stereo), 37);
    EXPECT_EQ(Strip<cMixStrip>(MONO_AUX_CHANNEL, 1).GetMatrixPan(stereo), 37);
}

TEST_F(cMixAssignmentsTest, ABadStatusOrRequestIsTracedAndChangesNothing)
{
    cStripInputChannel& from = Input(0);
    // Gives the source something that differs from input 5, so a refused paste that wrote part of
    // its data would show up in the comparison below.
    from.SetAuxGain(0x7300, 8);
    from.SetDCAAssign(true, 4);
    const QByteArray status = Status({INPUT_CHANNEL, 0});
    const QByteArray group = Status({MONO_GROUP_CHANNEL, 0});
    // Taken after the source was set up and before the first bad message. Each case compares with
    // this one snapshot, so a change made by an earlier case would also be caught.
    const std::vector<QByteArray> before = AllStatuses();
    struct sCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
        // A distinctive part of the expected trace, enough to tell which check refused the
        // message.
        std::string mTrace;
    };
    QByteArray wrongVersion = SetMessage({INPUT_CHANNEL, 5}, status);
    // Only the version byte differs from a valid paste, so nothing else can be the reason for the
    // refusal.
    wrongVersion[0] = 2;
    // The needed length follows from the paste channel, not from the copied one: 648 + 2 = 650 for
    // an input and 663 + 2 = 665 for an aux, so a group's 130 + 2 = 132 bytes do not fit there.
    // The cases for a main, a paired right input and an input past the last carry a full input
    // status, so that their length is not what refuses them for an input.
    const sCase cases[] = {
        {"another version", M_ALL_SET_CURRENT_STORE, wrongVersion, "Version number mismatch"},
        {"no data", M_ALL_SET_CURRENT_STORE, QByteArray(), "Version number mismatch"},
        {"no channel", M_ALL_SET_CURRENT_STORE, Bytes({1, 1}), "has no channel"},
        {"a byte short", M_ALL_SET_CURRENT_STORE, SetMessage({INPUT_CHANNEL, 5}, status).chopped(1), "needs 650"},
        {"a byte long", M_ALL_SET_CURRENT_STORE, SetMessage({INPUT_CHANNEL, 5}, status) + Bytes({0}), "needs 650"},
        {"a group's status onto an aux", M_ALL_SET_CURRENT_STORE, SetMessage({MONO_AUX_CHANNEL, 0}, group),
         "needs 665"},
        {"onto a main", M_ALL_SET_CURRENT_STORE, SetMessage({MAIN_CHANNEL, 0}, status),
         "Cannot Paste mix assignments for channel type 8"},
        {"onto the right input of a pair", M_ALL_SET_CURRENT_STORE, SetMessage({INPUT_CHANNEL, 1}, status),
         "no channel of type 1 number 1"},
        {"onto an input past the last", M_ALL_SET_CURRENT_STORE, SetMessage({INPUT_CHANNEL, 200}, status),
         "no channel of type 1 number 200"},
        {"reset without a channel", M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, Bytes({1}), "has no channel"},
        {"reset of type 15", M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, Bytes({15, 0}),
         "Cannot Reset mix assignments for channel type 15"},
        {"reset of a missing aux", M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, Bytes({MONO_AUX_CHANNEL, 2}),
         "no channel of type 4 number 2"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const size_t replies = mAsker->mReceived.size();
        Deliver(kLocalConnection, mAsker->GetHandle(), mObject->GetHandle(), c.mMethod, c.mData);
        EXPECT_EQ(mAsker->mReceived.size(), replies) << "neither a set nor a reset is answered";
        EXPECT_EQ(mErrors.Count(c.mTrace), 1) << mErrors.Take();
        // The streamed Take above runs only when its expectation fails, so a passing case has to
        // clear its trace here.
        mErrors.Take();
        // Compares each copyable channel and DCA, not just the target, so a write that lands in
        // the wrong strip is found as well.
        EXPECT_EQ(AllStatuses(), before);
    }
    // A get needs both a type and a number of an existing channel. The requests are empty, without
    // a number, for the right input of the stereo pair, and for DCA 16, one past the last. Each is
    // answered with a failure and leaves one trace.
    for (const QByteArray& request : {QByteArray(), Bytes({1}), Bytes({INPUT_CHANNEL, 1}), Bytes({DCA_CHANNEL, 16})})
    {
        SCOPED_TRACE(request.toHex().toStdString());
        EXPECT_EQ(Ask(M_ALL_GET_CURRENT_STORE, request).mMethod, M_REPLY_FAIL);
        EXPECT_EQ(mErrors.Total(), 1) << mErrors.Take();
        mErrors.Take();
    }
}

// Each case first moves settings away from their defaults, resets one channel and then reads the
// strips. In these expectations a default send is assigned with gain 0 and pan 37, while group and
// DCA assignments are off.
TEST_F(cMixAssignmentsTest, AResetPutsEachKindBackToItsDefaults)
{
    const UBYTE stereoFX = MixNumber(STEREO_FX_SEND_CHANNEL, 0);
    const UBYTE monoMatrix = MixNumber(MONO_MATRIX_CHANNEL, 0);
    struct sCase
    {
        const char* mWhat;
        sChannelStripKey mKey;
        std::function<void()> mGive;
        std::function<void()> mExpect;
    };
    const sCase cases[] = {
        {"input", {INPUT_CHANNEL, 4},
         [&] {
             Input(4).SetGroupAssign(true, 0);
             // The send is switched off here because its default is on; otherwise the expectation
             // below could pass without the reset having done anything.
             Input(4).SetAuxAssign(false, 8);
             Input(4).SetAuxGain(0x7000, 8);
             Input(4).SetMainAssign(false);
             Input(4).SetMainGain(0x8000);
             Input(4).SetDCAAssign(true, 3);
         },
         [&] {
             EXPECT_FALSE(Input(4).GetGroupAssign(0));
             EXPECT_TRUE(Input(4).GetAuxAssign(8));
             EXPECT_EQ(Input(4).GetAuxGain(8), 0);
             EXPECT_EQ(Input(4).GetAuxPan(8), 37);
             EXPECT_TRUE(Input(4).GetMatrixAssign(monoMatrix));
             EXPECT_TRUE(Input(4).GetMainAssign());
             EXPECT_TRUE(Input(4).GetMainMonoAssign());
             EXPECT_EQ(Input(4).GetMainGain(), 0);
             EXPECT_EQ(Input(4).GetImageControl1(), 37);
             EXPECT_FALSE(Input(4).GetDCAAssign(3));
         }},
        {"FX return 1 leaves FX send 1 (counted from 0) off and the others on", {FX_RETURN_CHANNEL, 1}, [] {},
         [&] {
             auto& fxReturn = Strip<cStripFXReturnChannel>(FX_RETURN_CHANNEL, 1);
             EXPECT_TRUE(fxReturn.GetAuxAssign(MixNumber(MONO_FX_SEND_CHANNEL, 0)));
             // The stereo FX send is FX 1, so return 1 must not feed it, on either its left or its
             // right mix number; that would route the effect's output into its own input. The mono
             // send, FX 0, and the auxes stay on.
             EXPECT_FALSE(fxReturn.GetAuxAssign(stereoFX));
             EXPECT_FALSE(fxReturn.GetAuxAssign(UBYTE(stereoFX + 1)));
             EXPECT_TRUE(fxReturn.GetAuxAssign(MixNumber(STEREO_AUX_CHANNEL, 0)));
             EXPECT_EQ(fxReturn.GetAuxPan(stereoFX), 37);
         }},
        {"group", {MONO_GROUP_CHANNEL, 1},
         [&] {
             Strip<cStripGroupChannel>(MONO_GROUP_CHANNEL, 1).SetInputAssign(true, 7);
             Strip<cStripGroupChannel>(MONO_GROUP_CHANNEL, 1).SetFXReturnAssign(true, 3);
         },
         [&] {
             EXPECT_FALSE(Strip<cStripGroupChannel>(MONO_GROUP_CHANNEL, 1).GetInputAssign(7));
             EXPECT_FALSE(Strip<cStripGroupChannel>(MONO_GROUP_CHANNEL, 1).GetFXReturnAssign(3));
         }},
        {"aux", {STEREO_AUX_CHANNEL, 0}, [&] { Strip<cStripAuxChannel>(STEREO_AUX_CHANNEL, 0).SetInputAuxGain(0x7000, 9); },
         [&] {
             // Resetting an aux works on the sources that feed it, so inputs, FX return inputs and
             // groups are each checked through the aux strip.
             auto& aux = Strip<cStripAuxChannel>(STEREO_AUX_CHANNEL, 0);
             EXPECT_TRUE(aux.GetInputAuxAssign(9));
             EXPECT_EQ(aux.GetInputAuxGain(9), 0);
             EXPECT_EQ(aux.GetInputAuxPan(9), 37);
             EXPECT_TRUE(aux.GetFXReturnAuxAssign(31));
             EXPECT_TRUE(aux.GetGroupAuxAssign(MixNumber(MONO_GROUP_CHANNEL, 3)));
         }},
        {"stereo FX send (FX 1) leaves FX return 1's inputs off", {STEREO_FX_SEND_CHANNEL, 0}, [] {},
         [&] {
             auto& fxSend = Strip<cStripAuxChannel>(STEREO_FX_SEND_CHANNEL, 0);
             // The expectations below depend on this number. FX return 1 owns return inputs 2 and
             // 3, its number doubled and one more, so those two must be off while their neighbours
             // 1 and 4 stay on.
             ASSERT_EQ(fxSend.GetFXChannelNumber(), 1);
             EXPECT_TRUE(fxSend.GetFXReturnAuxAssign(1));
             EXPECT_FALSE(fxSend.GetFXReturnAuxAssign(2));
             EXPECT_FALSE(fxSend.GetFXReturnAuxAssign(3));
             EXPECT_TRUE(fxSend.GetFXReturnAuxAssign(4));
             EXPECT_TRUE(fxSend.GetInputAuxAssign(0));
         }},
        {"main 1 takes every input and return at gain off and drops every group", {MAIN_CHANNEL, 0},
         [&] {
             Input(9).SetMainAssign(false);
             Input(9).SetMainGain(0x8000);
             // Assigned beforehand because the reset treats groups the opposite way from inputs
             // and FX returns: it takes the group off the main.
             Strip(MONO_GROUP_CHANNEL, 2).SetMainAssign(true);
         },
         [&] {
             EXPECT_TRUE(Input(9).GetMainAssign());
             EXPECT_EQ(Input(9).GetMainGain(), 0);
             EXPECT_TRUE(Strip(FX_RETURN_CHANNEL, 5).GetMainAssign());
             EXPECT_FALSE(Strip(MONO_GROUP_CHANNEL, 2).GetMainAssign());
         }},
        {"main 3, the mono main of LRM, through the mono assignment", {MAIN_CHANNEL, 2},
         [&] {
             // The L/R assignment is turned off so that the test can show it is left alone:
             // resetting the mono main has to set the mono assignment and nothing on the L/R side.
             Input(9).SetMainAssign(false);
             Strip(MONO_GROUP_CHANNEL, 2).SetMainMonoAssign(true);
         },
         [&] {
             EXPECT_TRUE(Input(9).GetMainMonoAssign());
             EXPECT_FALSE(Input(9).GetMainAssign()) << "the L/R assignment is not this main's";
             EXPECT_FALSE(Strip(MONO_GROUP_CHANNEL, 2).GetMainMonoAssign());
         }},
        {"matrix", {MONO_MATRIX_CHANNEL, 0},
         [&] {
             Input(2).SetMatrixAssign(false, monoMatrix);
             Input(2).SetMatrixGain(0x7000, monoMatrix);
             // Mains feed matrices too, so the reset has to reach their strips as well as the
             // inputs'.
             Strip<cMixStrip>(MAIN_CHANNEL, 0).SetMatrixGain(0x7000, monoMatrix);
         },
         [&] {
             EXPECT_TRUE(Input(2).GetMatrixAssign(monoMatrix));
             EXPECT_EQ(Input(2).GetMatrixGain(monoMatrix), 0);
             EXPECT_EQ(Input(2).GetMatrixPan(monoMatrix), 37);
             EXPECT_EQ(Strip<cMixStrip>(MAIN_CHANNEL, 0).GetMatrixGain(monoMatrix), 0);
             EXPECT_TRUE(Strip<cMixStrip>(MONO_AUX_CHANNEL, 0).GetMatrixAssign(monoMatrix));
         }},
        {"DCA", {DCA_CHANNEL, 5},
         [&] {
             Input(2).SetDCAAssign(true, 5);
             Strip(STEREO_FX_SEND_CHANNEL, 0).SetDCAAssign(true, 5);
             // Membership of a second DCA is set to show that the reset clears DCA 5's entry alone
             // and not the strip's whole set.
             Input(2).SetDCAAssign(true, 6);
         },
         [&] {
             EXPECT_FALSE(Input(2).GetDCAAssign(5));
             EXPECT_FALSE(Strip(STEREO_FX_SEND_CHANNEL, 0).GetDCAAssign(5));
             EXPECT_TRUE(Input(2).GetDCAAssign(6)) << "another DCA keeps its members";
         }},
        {"wedge", {MONO_WEDGE_CHANNEL, 0},
         [&] {
             Input(2).SetWedgeAssign(true);
             Strip(STEREO_MATRIX_CHANNEL, 0).SetWedgeAssign(true);
             // The IEM assignment is a separate one on the same strip and has to survive the
             // wedge's reset.
             Input(2).SetIEMAssign(true);
         },
         [&] {
             EXPECT_FALSE(Input(2).GetWedgeAssign());
             EXPECT_FALSE(Strip(STEREO_MATRIX_CHANNEL, 0).GetWedgeAssign());
             EXPECT_TRUE(Input(2).GetIEMAssign());
         }},
        {"IEM", {STEREO_IEM_CHANNEL, 0}, [&] { Strip(MONO_GROUP_CHANNEL, 0).SetIEMAssign(true); },
         [&] { EXPECT_FALSE(Strip(MONO_GROUP_CHANNEL, 0).GetIEMAssign()); }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Build(Mixer(kEveryKind, nMixerConfig::LRM), Inputs({0}));
        c.mGive();
        Reset(c.mKey);
        // The errors are checked before the strips, so a refused reset is reported as such and not
        // just as wrong values.
        EXPECT_EQ(mErrors.Take(), "");
        c.mExpect();
    }
}

// The main mode decides which main fields exist. NONE and LR leave the LCR mode, divergence, LFE
// send and non-LFE level alone; LCR_PLUS adds the LCR mode and the divergence; SURR_5P1 adds the
// two LFE fields as well. Only NONE leaves the input unassigned from the mains after a reset.
TEST_F(cMixAssignmentsTest, TheMainModeDecidesWhichMainSettingsAResetAndAPasteTouch)
{
    struct sCase
    {
        nMixerConfig::eMainMixMode mMode;
        bool mRouted;
        UBYTE mMonoLCRMode;  // 0xFF: left alone
        UWORD mDivergence;   // 0xFFFF: left alone
        UWORD mNonLFELevel;  // 0xFFFF: left alone
    };
    const sCase cases[] = {
        {nMixerConfig::NONE, false, 0xFF, 0xFFFF, 0xFFFF},
        {nMixerConfig::LR, true, 0xFF, 0xFFFF, 0xFFFF},
        {nMixerConfig::LCR_PLUS, true, 1, 74, 0xFFFF},
        {nMixerConfig::SURR_5P1, true, 1, 74, 0x8000},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mMode));
        Build(Mixer(kEveryKind, c.mMode), Inputs({0}));
        // Input 0 is a stereo pair, input 2 is mono and the FX return is compared with the stereo
        // default, so both defaults of the LCR mode are covered.
        for (cChannelStripControl* strip : {&Strip(INPUT_CHANNEL, 0), &Strip(INPUT_CHANNEL, 2),
                                            &Strip(FX_RETURN_CHANNEL, 0)})
        {
            // The values 7 and 9 are none of those a reset writes to these fields, so finding them
            // afterwards proves that the field was not touched.
            strip->SetMainLCRMode(7);
            strip->SetMainDivergence(9);
            strip->SetMainNonLFELevel(9);
            strip->SetMainLFESend(9);
        }
        Reset({INPUT_CHANNEL, 0});
        Reset({INPUT_CHANNEL, 2});
        Reset({FX_RETURN_CHANNEL, 0});
        EXPECT_EQ(Input(2).GetMainAssign(), c.mRouted);
        EXPECT_EQ(Input(2).GetMainMonoAssign(), c.mRouted);
        // Where the mode has an LCR setting, a mono input goes to 1, while the stereo input and
        // the FX return below go to 0.
        EXPECT_EQ(Input(2).GetMainLCRMode(), c.mMonoLCRMode == 0xFF ? 7 : c.mMonoLCRMode);
        EXPECT_EQ(Input(0).GetMainLCRMode(), c.mMonoLCRMode == 0xFF ? 7 : 0) << "a stereo input";
        EXPECT_EQ(Strip(FX_RETURN_CHANNEL, 0).GetMainLCRMode(), c.mMonoLCRMode == 0xFF ? 7 : 0);
        EXPECT_EQ(Input(2).GetMainDivergence(), c.mDivergence == 0xFFFF ? 9 : c.mDivergence);
        EXPECT_EQ(Input(2).GetMainNonLFELevel(), c.mNonLFELevel == 0xFFFF ? 9 : c.mNonLFELevel);
        EXPECT_EQ(Input(2).GetMainLFESend(), c.mMode == nMixerConfig::SURR_5P1 ? 0 : 9);

        // A paste writes the same fields the mode has, and leaves the others as they are.
        Input(4).SetMainLCRMode(2);
        Input(4).SetMainNonLFELevel(0x7000);
        const QByteArray status = Status({INPUT_CHANNEL, 4});
        // Input 2 still has what the reset left, so each field shows whether the paste wrote it.
        // In LCR_PLUS its LCR mode goes from 7 to 1 by the reset and to 2 by the paste, while its
        // non-LFE level stays 9. In SURR_5P1 that level goes from 0x8000 to 0x7000.
        Paste({INPUT_CHANNEL, 2}, status);
        EXPECT_EQ(Input(2).GetMainLCRMode(), c.mMonoLCRMode == 0xFF ? 7 : 2);
        EXPECT_EQ(Input(2).GetMainNonLFELevel(),
                  c.mMode == nMixerConfig::SURR_5P1 ? 0x7000 : (c.mNonLFELevel == 0xFFFF ? 9 : c.mNonLFELevel));
        EXPECT_EQ(mErrors.Take(), "");
    }
}

TEST_F(cMixAssignmentsTest, OnlyCopyablePastableAndResettableTypesAreAccepted)
{
    // The range runs past both ends of the accepted types, so 0 and 15 to 17 are seen to be
    // refused by both checks. Type 8, the main, and types 13 and 14 may be reset but not copied.
    for (int type = 0; type <= 17; ++type)
    {
        const bool copyable = (type >= 1 && type <= 7) || (type >= 9 && type <= 12);
        EXPECT_EQ(tManager::CanCopyPasteChannelType(eChannelStripType(type)), copyable) << type;
        EXPECT_EQ(tManager::CanResetChannelType(eChannelStripType(type)), type >= 1 && type <= 14) << type;
    }
    // The prefix is the version, the channel type and the channel number; the tests that compare
    // from byte 3 on depend on it.
    EXPECT_EQ(tManager::GetStatusPrefixLength(), 3);
}

// ---------------------------------------------------------------- beside the engine

class cMixAssignmentsEngineTest : public cStripEngineFixture
{
protected:
    void SetUp() override
    {
        cStripEngineFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. This check stops
        // here too, before the objects below are built on an engine that did not start.
        ASSERT_FALSE(HasFatalFailure());
        // Holding the poll lock keeps the syscall thread from delivering messages while the
        // channels, the status object and the mirror are still being set up.
        cSyscallMessagesPollLocker pollLock;
        mChannels = std::make_unique<cSurfaceChannels>(mManager.get(), nullptr, 0, nullptr, nullptr);
        mChannels->UseEngine(Engine());
        mChannels->InitialEnquiryComplete(nullptr);
        mObject = std::make_unique<tManager>(mManager.get(), mChannels.get(), sInputConfigurationSettings());
        mAsker = std::make_unique<cAsker>();
        // A second strip of input 7 hears the engine only: what it shows, the engine holds.
        mMirror = std::make_unique<cStripInputChannel>("Surface Strip, Mirror Input", sChannelStripKey{INPUT_CHANNEL, 6},
                                                       mManager.get(), Engine(), nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        {
            // The objects are removed under the lock so that no message reaches one halfway
            // through its destruction. The inner block ends before the base TearDown, which
            // therefore does not run with this lock held.
            cSyscallMessagesPollLocker pollLock;
            mMirror.reset();
            mAsker.reset();
            mObject.reset();
            mChannels.reset();
        }
        cStripEngineFixture::TearDown();
    }

    // Replies arrive on the syscall thread; read them under the message-poll lock.
    class cAsker : public cNetObject
    {
    public:
        cAsker() : cNetObject("Mix Assignments Engine Test Asker", 0) {}
        // Unregistering here, while mReplies and the override still exist, matters because the
        // base destructor runs only after the derived part is gone.
        ~cAsker() override { Unregister(); }
        void EntrypointMessage(cJVNetMessage& message) override
        {
            if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
            {
                // Replies of both kinds are kept without their method. The test tells them apart
                // by size, since a failure carries no data.
                mReplies.push_back(DataOf(message));
                return;
            }
            cNetObject::EntrypointMessage(message);
        }
        std::vector<QByteArray> mReplies;
    };

    // Sends as the asker through the real message system, so the call returns before the object
    // has handled the message and the caller has to wait for the effect.
    void SendToObject(UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        // The message is filled before the lock is taken; the lock covers the use of both objects'
        // handles and the sending itself.
        cSyscallMessagesPollLocker pollLock;
        message.mDestination = mObject->GetHandle();
        message.mSource = mAsker->GetHandle();
        SyscallSendMessage(message);
    }

    std::unique_ptr<cSurfaceChannels> mChannels;
    std::unique_ptr<tManager> mObject;
    std::unique_ptr<cAsker> mAsker;
    std::unique_ptr<cStripInputChannel> mMirror;
};

TEST_F(cMixAssignmentsEngineTest, APastedSendLevelReachesTheEnginesMixer)
{
    // These are mix numbers in the engine fixture's mixer, as used to index sends, not channel
    // numbers.
    constexpr UBYTE kStereoAux = 8;
    constexpr UBYTE kStereoMatrix = 20;
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    {
        // The lock is limited to this block. Kept any longer, it would hold up the syscall thread
        // that has to deliver the messages the test waits for below.
        cSyscallMessagesPollLocker pollLock;
        auto* source = dynamic_cast<cStripInputChannel*>(mChannels->GetChannel(INPUT_CHANNEL, 2));
        ASSERT_NE(source, nullptr);
        source->SetAuxGain(0x7300, kStereoAux);
        source->SetMatrixGain(0x7400, kStereoMatrix);
        source->SetGroupAssign(true, 5);
    }
    SendToObject(M_ALL_GET_CURRENT_STORE, Bytes({INPUT_CHANNEL, 2}));
    QByteArray status;
    // The data is copied out while the lock is held, because the syscall thread appends to the
    // list of replies.
    ASSERT_TRUE(WaitUnderLock([&] {
        if (mAsker->mReplies.empty())
        {
            return false;
        }
        status = mAsker->mReplies.front();
        return true;
    }));
    // This also rules out a failure reply, whose data is empty, before the status is pasted on.
    ASSERT_EQ(status.size(), 648);
    SendToObject(M_ALL_SET_CURRENT_STORE, SetMessage({INPUT_CHANNEL, 6}, status));
    // The mirror is not one of the strips in mChannels, so the status object does not write to it.
    // A value seen there has come by way of the engine. Each setting gets its own wait because
    // they need not arrive together.
    EXPECT_TRUE(WaitUnderLock([&] { return mMirror->GetAuxGain(kStereoAux) == 0x7300; }));
    EXPECT_TRUE(WaitUnderLock([&] { return mMirror->GetMatrixGain(kStereoMatrix) == 0x7400; }));
    EXPECT_TRUE(WaitUnderLock([&] { return mMirror->GetGroupAssign(5); }));

    // A reset reaches the engine the same way.
    SendToObject(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, Bytes({INPUT_CHANNEL, 6}));
    // The mirror held 0x7300 and the group assignment just before, so both waits can end only once
    // the reset's values have arrived.
    EXPECT_TRUE(WaitUnderLock([&] { return mMirror->GetAuxGain(kStereoAux) == 0; }));
    EXPECT_TRUE(WaitUnderLock([&] { return !mMirror->GetGroupAssign(5); }));
}
} // namespace
