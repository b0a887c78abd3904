// The input mixer's model: registration, its stored records, the bus layout,
// resets and stereo pairs, and configuration changes.
#include "tests/StageBox/Core/InputMixerTestFixture.h"

#include <QFile>

#include <cstring>
#include <functional>
#include <vector>

using namespace nInputMixerTest;

namespace
{
// Adds nothing to the fixture; it just names the suite. GoogleTest makes a fresh instance for each
// TEST_F, so a test that needs a mixer must call Build() itself, after setting any state the mixer
// should find when it is built.
class InputMixerModelTest : public cInputMixerFixture
{
};

// Short aliases let the expected layouts below be written as one entry per bus, in bus order. G, A
// and X are single buses, while the pairs ending in L and R take two neighbouring slots.
constexpr eMixType G = MIX_TYPE_MONO_GROUP;
constexpr eMixType GL = MIX_TYPE_STEREO_GROUP_LEFT;
constexpr eMixType GR = MIX_TYPE_STEREO_GROUP_RIGHT;
constexpr eMixType A = MIX_TYPE_MONO_AUX;
constexpr eMixType AL = MIX_TYPE_STEREO_AUX_LEFT;
constexpr eMixType AR = MIX_TYPE_STEREO_AUX_RIGHT;
constexpr eMixType X = MIX_TYPE_MONO_MATRIX;
constexpr eMixType XL = MIX_TYPE_STEREO_MATRIX_LEFT;
constexpr eMixType XR = MIX_TYPE_STEREO_MATRIX_RIGHT;
constexpr eMixType L = MIX_TYPE_MAIN_L;
constexpr eMixType R = MIX_TYPE_MAIN_R;
constexpr eMixType C = MIX_TYPE_MAIN_C;
constexpr eMixType PL = MIX_TYPE_PAFL_LEFT;
constexpr eMixType PR = MIX_TYPE_PAFL_RIGHT;
constexpr eMixType U = MIX_TYPE_UNUSED;

// Fills a layout up to the 56 bus slots with the unused type, so a case lists just the buses at
// its front. resize() would also cut a longer list, so a table entry must not exceed 56.
std::vector<eMixType> Padded(std::vector<eMixType> types)
{
    types.resize(56, U);
    return types;
}

// Where the mixer's block lies in the storage file: it is the first to allocate there.
constexpr qint64 kRecordsOffset = 8;
// The stride from one input's record to the next. Input 7 starts at 8 + 7 * 2160 = 15128. A change
// to the record's size or field order has to be carried over to this number and to the field
// offsets used with it.
constexpr qint64 kRecordBytes = 2160;
// The closing sentinel follows the last of the 96 records directly: 8 + 96 * 2160 = 207368.
constexpr qint64 kEndSentinelOffset = kRecordsOffset + 96 * kRecordBytes;

// Returns the whole file as it is at the moment of the call. A failed open is recorded as a
// non-fatal failure and the test goes on, with nothing read.
QByteArray ReadStorage(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Copies the bytes out with memcpy, so the offset needs no alignment and the value is read in the
// host's byte order. The offset counts bytes, and the caller must keep the whole word inside the
// array, as nothing is checked here.
UWORD StoredWord(const QByteArray& bytes, qint64 offset)
{
    UWORD value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}
} // namespace

// ---------------------------------------------------------------- registration

TEST_F(InputMixerModelTest, RegistersBothObjectsUnderTheirNamesWithEveryParameter)
{
    Build();
    EXPECT_STREQ("Input Mixer", gRegistryRouter->GetObjectName(mMixer->GetHandle()));
    EXPECT_EQ(mMixer, gRegistryRouter->GetObject(mMixer->GetHandle()));
    // 36648 is 0x8F28. Counted back from the last id, 0x9F27, it puts the first parameter at
    // 0x1000.
    EXPECT_EQ(36648, mMixer->GetNumberOfParameters());
    EXPECT_STREQ("Input to Matrix Proxy", gRegistryRouter->GetObjectName(mMixer->GetMatrixProxy()->GetHandle()));
    // Four blocks, on, pre, level and pan, of 96 inputs by 56 buses: 4 * 5376 = 21504.
    EXPECT_EQ(21504, mMixer->GetMatrixProxy()->GetNumberOfParameters());
    // The last parameter, an input's solo-in-place safe switch, can be subscribed; the next cannot.
    EXPECT_TRUE(mMixer->AddObjectToInformList(0, mListener->GetHandle(), 0x9F27, 0x9F27, 0, 0, false));
    CaptureJVNetTraces(
        [&] { EXPECT_FALSE(mMixer->AddObjectToInformList(0, mListener->GetHandle(), 0x9F28, 0x9F28, 0, 0, false)); });
}

TEST_F(InputMixerModelTest, FollowsTheAutomaticMicMixerAssignmentsThroughItsLinks)
{
    // An assignment held before the mixer is built reaches it when the links are made.
    mHeldAMMAssignments[30] = true;
    const std::string errors = CaptureErrors([&] { Build(); });
    EXPECT_TRUE(errors.empty()) << errors;
    for (int input = 0; input < 96; ++input)
    {
        // One subscriber per assignment id shows that the links were made once: a missing link
        // would give 0 and a doubled one 2. The ids start at 0x1001 for input 0.
        EXPECT_EQ(1, mAutoMicMixer->GetNumberOfInformListItems(UWORD(0x1001 + input))) << input;
        // Compares the status with the test for input 30, so it fails both when 30 is missing and
        // when another input is wrongly assigned.
        EXPECT_EQ(input == 30, mDriver->GetAMMInputStatus(UBYTE(input))) << input;
    }

    // The change goes out through the mic mixer's own inform list and is not sent to the input
    // mixer, so it can arrive only by the link. Input 13, the neighbour, would show an index that
    // is off by one.
    cJVNetMessage change = MakeMessage(0xFFFF, 0xFFFF, 0xFFFF, 0x1001 + 12, Bytes({1}));
    mAutoMicMixer->InformOtherObjects(change);
    DeliverAll();
    EXPECT_TRUE(mDriver->GetAMMInputStatus(12));
    EXPECT_FALSE(mDriver->GetAMMInputStatus(13));
}

TEST_F(InputMixerModelTest, TakesTheLastParameterOfEveryBlockAndTellsItsSubscribers)
{
    Build(SurroundConfiguration().mConfiguration);
    ListenToAll();
    Forget();
    typedef cMixer::sInputAttributes tRecord;
    // One row per parameter block: the id to send to, the data, which of the two objects receives
    // it, and a predicate that looks in the record of input 95 for the stored result.
    struct sCase
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mData;
        bool mToProxy;
        std::function<bool(const tRecord&)> mTaken;
    };
    // Ids are block base plus stride * 95 plus the last index, for example 56 * 95 + 55 = 5375 for
    // a send and 24 * 95 + 23 = 2303 for a DCA. The order of rows matters: the "every input's"
    // rows undo what the single-input rows set before them. Send on is turned off first, so
    // turning it on for all inputs is a visible change; send pre and group are turned on first and
    // then cleared. Pan, image and divergence words arrive in the high byte, so 3 is stored as
    // 0x300.
    const sCase cases[] = {
        {"send gain", cInputMixer::RAW_GAIN + 56 * 95 + 55, Level(dB(-1)), false,
         [&](const tRecord&) { return Raw(95, 55) == dB(-1); }},
        {"main level", cInputMixer::MAIN_GAIN + 95, Level(dB(-2)), false,
         [](const tRecord& r) { return r.mMainGain.mCurrentGain == dB(-2); }},
        {"main on", cInputMixer::MAIN_ON + 95, Bytes({0}), false, [](const tRecord& r) { return !r.mMainOn; }},
        {"main mono on", cInputMixer::MAIN_MONO_ON + 95, Bytes({0}), false,
         [](const tRecord& r) { return !r.mMainMonoOn; }},
        {"mute", cInputMixer::MUTE + 95, Bytes({1}), false, [](const tRecord& r) { return r.mMute; }},
        {"image 1", cInputMixer::IMAGE_CONTROL_1 + 95, Word(3), false,
         [](const tRecord& r) { return r.mImageControl1.mCurrentValue == 0x300; }},
        {"image 2", cInputMixer::IMAGE_CONTROL_2 + 95, Word(4), false,
         [](const tRecord& r) { return r.mImageControl2.mCurrentValue == 0x400; }},
        {"LCR mode", cInputMixer::LCR_MODE + 95, Bytes({2}), false,
         [](const tRecord& r) { return r.mLCRMode == LCR_MODE_DIVERGENCE; }},
        {"divergence", cInputMixer::DIVERGENCE + 95, Word(5), false,
         [](const tRecord& r) { return r.mDivergence == 0x500; }},
        {"LFE send", cInputMixer::LFE_SEND + 95, Level(dB(-3)), false,
         [](const tRecord& r) { return r.mLFESend == dB(-3); }},
        {"non-LFE level", cInputMixer::NON_LFE_LEVEL + 95, Level(dB(-4)), false,
         [](const tRecord& r) { return r.mNonLFELevel == dB(-4); }},
        {"PAFL", cInputMixer::PAFL + 2 * 95 + 1, Bytes({1}), false, [](const tRecord& r) { return r.mPAFL[1]; }},
        {"PAFL twin", cInputMixer::PAFL_TWIN + 2 * 95, Bytes({1}), false, [](const tRecord& r) { return r.mPAFL[0]; }},
        {"group", cInputMixer::GROUP_ON + 56 * 95 + 55, Bytes({1}), false,
         [](const tRecord& r) { return r.mGroupOn[55]; }},
        {"send on", cInputMixer::AUX_ON + 56 * 95 + 55, Bytes({0}), false,
         [](const tRecord& r) { return !r.mAuxOn[55]; }},
        {"send pre", cInputMixer::AUX_PRE + 56 * 95 + 55, Bytes({1}), false,
         [](const tRecord& r) { return r.mAuxPre[55]; }},
        {"send level", cInputMixer::AUX_GAIN + 56 * 95 + 55, Level(dB(-5)), false,
         [](const tRecord& r) { return r.mAuxGain[55].mCurrentGain == dB(-5); }},
        {"send pan", cInputMixer::AUX_PAN + 56 * 95 + 55, Word(6), false,
         [](const tRecord& r) { return r.mAuxPan[55].mCurrentValue == 0x600; }},
        {"DCA", cInputMixer::DCA_ASSIGN + 24 * 95 + 23, Bytes({1}), false,
         [](const tRecord& r) { return r.mInDCAGroup[23]; }},
        {"wedge", cInputMixer::WEDGE_ON + 95, Bytes({7}), false, [](const tRecord& r) { return r.mWedgeOn; }},
        {"IEM", cInputMixer::IEM_ON + 95, Bytes({1}), false, [](const tRecord& r) { return r.mIEMOn; }},
        {"every input's send on", cInputMixer::ALL_AUX_ON + 55, Bytes({1}), false,
         [](const tRecord& r) { return r.mAuxOn[55]; }},
        {"every input's send pre", cInputMixer::ALL_AUX_PRE + 55, Bytes({0}), false,
         [](const tRecord& r) { return !r.mAuxPre[55]; }},
        {"every input's group", cInputMixer::ALL_GROUP_ON + 55, Bytes({0}), false,
         [](const tRecord& r) { return !r.mGroupOn[55]; }},
        {"solo-in-place safe", cInputMixer::SIP_SAFE + 95, Bytes({1}), false,
         [](const tRecord& r) { return r.mSIPSafe; }},
        {"matrix on", cInputToMatrixProxy::MATRIX_ON + 56 * 95 + 55, Bytes({0}), true,
         [](const tRecord& r) { return !r.mMatrixOn[55]; }},
        {"matrix pre", cInputToMatrixProxy::MATRIX_PRE + 56 * 95 + 55, Bytes({1}), true,
         [](const tRecord& r) { return r.mMatrixPre[55]; }},
        {"matrix level", cInputToMatrixProxy::MATRIX_GAIN + 56 * 95 + 55, Level(dB(-6)), true,
         [](const tRecord& r) { return r.mMatrixGain[55].mCurrentGain == dB(-6); }},
        {"matrix pan", cInputToMatrixProxy::MATRIX_PAN + 56 * 95 + 54, Word(8), true,
         [](const tRecord& r) { return r.mMatrixPan[54].mCurrentValue == 0x800; }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Both branches are cast to the common base because the conditional operator needs a
        // single type, and the mixer and its proxy are different classes.
        const cNetObject& to = c.mToProxy ? static_cast<const cNetObject&>(*mMixer->GetMatrixProxy())
                                          : static_cast<const cNetObject&>(*mMixer);
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData, &to); });
        EXPECT_TRUE(c.mTaken(Record(95)));
        // Comparing with a one-element list demands exactly one message from the addressed object
        // under the same id, carrying the data as it was sent. The wedge row therefore expects 7
        // back although the record holds a plain true.
        EXPECT_EQ((std::vector<QByteArray>{c.mData}), DataOf(From(TakeInforms(), to), c.mMethod));
        // Some rows may log the "requires" warning and others nothing; an error text without that
        // warning fails the row.
        EXPECT_TRUE(Contains(errors, "Warning - this fn requires") || errors.empty()) << errors;
    }
    // The automatic mic mixer's assignment is taken and told to no one.
    Send(cInputMixer::AMM_ASSIGN + 95, Bytes({1}));
    EXPECT_TRUE(mDriver->GetAMMInputStatus(95));
    EXPECT_TRUE(DataOf(TakeInforms(), cInputMixer::AMM_ASSIGN + 95).empty());
}

// ---------------------------------------------------------------- stored records

TEST_F(InputMixerModelTest, KeepsEveryRecordInStorageAtItsFixedPlaceAcrossARestart)
{
    Build();
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    Send(cInputMixer::MAIN_GAIN + 7, Level(dB(-10)));
    Send(cInputMixer::MUTE + 7, Bytes({1}));
    Send(cInputMixer::AUX_GAIN + 56 * 7 + aux, Level(dB(-3)));
    Send(cInputMixer::AUX_PRE + 56 * 7 + aux, Bytes({1}));
    Send(cInputMixer::IMAGE_CONTROL_1 + 7, Word(10));
    Send(cInputMixer::DCA_ASSIGN + 24 * 7 + 5, Bytes({1}));
    Send(cInputMixer::SIP_SAFE + 7, Bytes({1}));
    // Gives the neighbouring input another level, so a record read back one place off could not
    // pass as input 7's.
    Send(cInputMixer::MAIN_GAIN + 8, Level(0));
    // A copy, not a reference: the restart replaces the mixer whose record is being read, and the
    // comparison needs the values from before it.
    const cMixer::sInputAttributes before = Record(7);

    Restart();
    const cMixer::sInputAttributes& after = Record(7);
    // Compares the raw bytes of the record, so fields that are not checked by name below are
    // covered too, along with any padding between them.
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof(before)));
    EXPECT_EQ(dB(-10), after.mMainGain.mCurrentGain);
    EXPECT_TRUE(after.mMute);
    EXPECT_EQ(dB(-3), after.mAuxGain[aux].mCurrentGain);
    EXPECT_TRUE(after.mAuxPre[aux]);
    EXPECT_EQ(10 << 8, after.mImageControl1.mCurrentValue);
    EXPECT_TRUE(after.mInDCAGroup[5]);
    EXPECT_TRUE(after.mSIPSafe);

    const QByteArray stored = ReadStorage(StoragePath());
    EXPECT_EQ(0xBF6C, StoredWord(stored, 0));
    EXPECT_EQ(0xCFB2, StoredWord(stored, kEndSentinelOffset));
    // The main gain sits 2078 bytes into the record, so input 7's is at 8 + 15120 + 2078 = 17206.
    // The cast turns the negative level into the same bit pattern as the unsigned word read from
    // the file.
    EXPECT_EQ(UWORD(dB(-10)), StoredWord(stored, kRecordsOffset + 7 * kRecordBytes + 2078));
    // The first image control is at 2094 in the record. The word 10 sent above is kept shifted up
    // by eight bits, as 0x0A00.
    EXPECT_EQ(UWORD(10 << 8), StoredWord(stored, kRecordsOffset + 7 * kRecordBytes + 2094));
}

TEST_F(InputMixerModelTest, WritesExactlyTheGainsThatAreNotOffAtStartUp)
{
    Build();
    const int aux = FirstBus(MIX_TYPE_MONO_AUX);
    Send(cInputMixer::MAIN_GAIN + 3, Level(0));
    Send(cInputMixer::MAIN_GAIN + 40, Level(dB(-6)));
    Send(cInputMixer::AUX_GAIN + 56 * 41 + aux, Level(dB(-1)));
    // Input 41's main level is left alone, so its send can sound only because it is taken before
    // the fader.
    Send(cInputMixer::AUX_PRE + 56 * 41 + aux, Bytes({1}));
    Send(cInputMixer::MAIN_GAIN + 90, Level(0));
    Send(cInputMixer::MUTE + 90, Bytes({1}));

    Restart();
    // The expected set is worked out from the gains the restarted mixer reports, and the count of
    // five below keeps it from passing when those gains are all off.
    std::map<std::pair<int, int>, ULONG> expected;
    for (int input = 0; input < 96; ++input)
    {
        for (int bus = 0; bus < 56; ++bus)
        {
            if (Raw(input, bus) != kOff)
            {
                expected[{input, bus}] = cInputMixerDriver::GainToCoefficient(Raw(input, bus), 0);
            }
        }
    }
    // Input 3 into L and R, input 40 into L and R, input 41's pre-fader send; input 90 is muted.
    EXPECT_EQ(5u, expected.size());
    std::map<std::pair<int, int>, ULONG> written;
    for (const sCoefficientWrite& write : mStartUpWrites)
    {
        // emplace() returns false in its second member when the input and bus are already present,
        // so a coefficient written twice at start-up fails here.
        EXPECT_TRUE(written.emplace(std::make_pair(write.mInput, write.mBus), write.mCoefficient).second);
        EXPECT_EQ(3, write.mSourcePoint);
    }
    // Comparing whole maps catches a missing write, a write for a gain that is off and a wrong
    // coefficient alike.
    EXPECT_EQ(expected, written);
}

TEST_F(InputMixerModelTest, ResetsEveryRecordSilentlyWhenTheSentinelsAreWrong)
{
    Build();
    Send(cInputMixer::MAIN_GAIN + 7, Level(dB(-10)));
    Send(cInputMixer::SIP_SAFE + 7, Bytes({1}));
    // The mixer is taken down before its file is altered, so that the next Build() is the one to
    // meet the damaged sentinel.
    Destroy();
    {
        // The inner block ends the QFile's life, which flushes and closes the file before the
        // mixer is built on it again.
        QFile file(StoragePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(kEndSentinelOffset);
        // Overwrites two bytes of the closing sentinel and leaves the opening one as it was: one
        // bad sentinel is enough to reset the records.
        file.write("\x01\x02", 2);
    }
    Build();
    EXPECT_EQ(kOff, Record(7).mMainGain.mCurrentGain);
    EXPECT_FALSE(Record(7).mSIPSafe);
    // After the reset the gains are off, and gains that are off are not written at start-up.
    EXPECT_TRUE(mStartUpWrites.empty());
    const QByteArray stored = ReadStorage(StoragePath());
    // Both sentinels are back in place after the reset, so the following start would find a valid
    // block.
    EXPECT_EQ(0xBF6C, StoredWord(stored, 0));
    EXPECT_EQ(0xCFB2, StoredWord(stored, kEndSentinelOffset));
}

// ---------------------------------------------------------------- bus layout

TEST_F(InputMixerModelTest, LaysTheBusesOutForEachConfiguration)
{
    struct sCase
    {
        const char* mName;
        sMixerConfigurationSettings mConfiguration;
        std::vector<eMixType> mTypes;
        int mFirstMain;
        int mFirstPAFL;
    };
    // In the first row the third and fifth counts both add mono auxes (2 + 4 = 6), and the fourth
    // and sixth both add stereo ones (2 + 2 = 4 pairs). That puts the mains at 4 + 4 + 6 + 8 = 22.
    // Modes with three main buses get an unused fourth slot, so LR+M goes from 4 to 8. With no
    // mains, or no PAFL buses, the two start numbers are still given: None reports 2 for both, and
    // LR+M reports 8, where the matrices begin.
    const sCase cases[] = {
        {"every kind, LR", Configuration(4, 2, 2, 2, 4, 2, 2, 2, 1, nMixerConfig::LR),
         Padded({G,  G,  G,  G,  GL, GR, GL, GR, A,  A,  A, A, A,  A,  AL, AR,
                 AL, AR, AL, AR, AL, AR, L,  R,  PL, PR, X, X, XL, XR, XL, XR}),
         22, 24},
        {"5.1 Surround", Configuration(2, 0, 0, 0, 2, 0, 0, 0, 1, nMixerConfig::SURR_5P1),
         Padded({G, G, A, A, L, R, C, MIX_TYPE_MAIN_LFE, MIX_TYPE_MAIN_SURROUND_LEFT, MIX_TYPE_MAIN_SURROUND_RIGHT, PL,
                 PR}),
         4, 10},
        {"LR+M", Configuration(2, 0, 0, 0, 0, 1, 2, 0, 0, nMixerConfig::LRM),
         Padded({G, G, AL, AR, L, R, MIX_TYPE_MAIN_M, U, X, X}), 4, 8},
        {"LR+MSum", Configuration(0, 0, 0, 0, 0, 0, 0, 1, 2, nMixerConfig::LRM_SUM),
         Padded({L, R, MIX_TYPE_MAIN_M_SUM, U, PL, PR, PL, PR, XL, XR}), 0, 4},
        {"L C R", Configuration(0, 1, 2, 0, 0, 0, 0, 0, 0, nMixerConfig::LCR), Padded({GL, GR, A, A, L, R, C, U}), 4,
         8},
        {"None", Configuration(2, 0, 0, 0, 0, 0, 2, 0, 1, nMixerConfig::NONE), Padded({G, G, PL, PR, X, X}), 2, 2},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const std::string errors = CaptureErrors([&] { Build(c.mConfiguration); });
        EXPECT_TRUE(errors.empty()) << errors;
        std::vector<eMixType> types;
        for (int bus = 0; bus < 56; ++bus)
        {
            types.push_back(eMixType(mMixer->GetMixType(UWORD(bus))));
        }
        EXPECT_EQ(c.mTypes, types);
        EXPECT_EQ(c.mFirstMain, mMixer->GetFirstMainBusNumber());
        EXPECT_EQ(c.mFirstPAFL, mMixer->GetStartOfPAFLBusNumber());
        Destroy();
        // Removes the records stored under this layout, so the next configuration starts from a
        // new file. It follows Destroy(), when the mixer no longer uses the file.
        QFile::remove(StoragePath());
    }
}

TEST_F(InputMixerModelTest, LaysOutNoMainsForAnUnknownModeAndResetsTheRecordsAsForNone)
{
    const std::string errors =
        CaptureErrors([&] { Build(Configuration(2, 0, 0, 0, 0, 0, 0, 0, 1, nMixerConfig::eMainMixMode(7))); });
    EXPECT_TRUE(Contains(errors, "Unknown Main Mix Mode")) << errors;
    // The two mono groups take buses 0 and 1, and PAFL follows at once, so the unknown mode has
    // reserved no main slots.
    EXPECT_EQ(PL, mMixer->GetMixType(2));
    EXPECT_EQ(PR, mMixer->GetMixType(3));
    EXPECT_FALSE(Record(0).mMainOn);
}

TEST_F(InputMixerModelTest, KeepsThePAFLBusNumbersOfALargerCountButFeedsOnlyTwo)
{
    // The configuration's check lets any PAFL count through; the mixer keeps two.
    Build(Configuration(0, 0, 0, 0, 0, 0, 2, 0, 3, nMixerConfig::LR));
    EXPECT_EQ(2, mMixer->GetNumberOfPAFLBuses());
    // All three PAFL pairs keep their slots, 2 to 7, so the matrix lands on bus 8. Laying out just
    // the two that are fed would move it to bus 6.
    EXPECT_EQ(std::vector<eMixType>({L, R, PL, PR, PL, PR, PL, PR, X}),
              [&]
              {
                  std::vector<eMixType> types;
                  for (int bus = 0; bus < 9; ++bus)
                  {
                      types.push_back(eMixType(mMixer->GetMixType(UWORD(bus))));
                  }
                  return types;
              }());
    Send(cInputMixer::MAIN_GAIN + 0, Level(0));
    for (int bus = 0; bus < 2; ++bus)
    {
        mMixer->SetPAFLState(0, UBYTE(bus), true);
    }
    // Buses 2 and 4 are the left sides of the first two PAFL pairs and carry the input. Buses 6
    // and 7, the third pair, stay off.
    EXPECT_EQ(0, Raw(0, 2));
    EXPECT_EQ(0, Raw(0, 4));
    EXPECT_EQ(kOff, Raw(0, 6));
    EXPECT_EQ(kOff, Raw(0, 7));
    // Index 2 is the first one past the two that are kept. Each of these calls has to cope with
    // it, and the AFL mode must still read false afterwards.
    const std::string errors = CaptureErrors(
        [&]
        {
            mMixer->SetAFLMode(true, 2);
            mMixer->SetPAFLState(0, 2, true);
            mMixer->CancelPAFLs(2, true, true);
            mMixer->MutePAFLBuss(true, 2);
            mMixer->SetDCAGroupPAFLState(0, 2, true);
        });
    EXPECT_TRUE(Contains(errors, "AFL mode for PAFL bus 2 refused")) << errors;
    EXPECT_FALSE(mMixer->GetAFLMode(2));
}

// ---------------------------------------------------------------- resets

TEST_F(InputMixerModelTest, ResetsTheMainFeedsByTheMainMixMode)
{
    struct sCase
    {
        nMixerConfig::eMainMixMode mMode;
        bool mMainOn;
        SWORD mLeft;
        SWORD mRight;
        SWORD mCentre;
    };
    // LCR is the odd one out: its centre starts at 0 and left and right are off. The other modes
    // start with left and right at -1024 and the centre off, including 5.1 and LCR plus, which
    // have a centre. NONE and an unknown mode differ from LR only in leaving the main switch off.
    const sCase cases[] = {
        {nMixerConfig::NONE, false, -1024, -1024, kOff},
        {nMixerConfig::LR, true, -1024, -1024, kOff},
        {nMixerConfig::LRM_SUM, true, -1024, -1024, kOff},
        {nMixerConfig::LCR, true, kOff, kOff, 0},
        {nMixerConfig::SURR_5P1, true, -1024, -1024, kOff},
        {nMixerConfig::LCR_PLUS, true, -1024, -1024, kOff},
        {nMixerConfig::eMainMixMode(9), false, -1024, -1024, kOff},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.mMode));
        // Works on a free-standing record, so no mixer is built and nothing is stored. Index 17
        // stands as a sample for the arrays.
        cMixer::sInputAttributes record;
        record.Reset(c.mMode);
        EXPECT_EQ(c.mMainOn, record.mMainOn);
        EXPECT_EQ(c.mLeft, record.mMainLeftGain);
        EXPECT_EQ(c.mRight, record.mMainRightGain);
        EXPECT_EQ(c.mCentre, record.mMainCentreGain);
        EXPECT_TRUE(record.mMainMonoOn);
        EXPECT_TRUE(record.mAuxOn[17]);
        EXPECT_TRUE(record.mMatrixOn[17]);
        EXPECT_EQ(kOff, record.mAuxGain[17].mTargetGain);
        EXPECT_EQ(0x2500, record.mAuxPan[17].mCurrentValue);
        EXPECT_EQ(LCR_MODE_PAN_THROUGH_CENTRE, record.mLCRMode);
        EXPECT_EQ(0x4AFF, record.mDivergence);
        EXPECT_EQ(0, record.mImageControl2.mCurrentValue);
        EXPECT_EQ(0, record.mNonLFELevel);
        EXPECT_EQ(kOff, record.mTotalGain);
    }
}

// ---------------------------------------------------------------- stereo pairs

TEST_F(InputMixerModelTest, PairingTakesTheLeftInputsSafeFlagAndThePairedImageGains)
{
    Build();
    Send(cInputMixer::SIP_SAFE + 4, Bytes({1}));
    // Gives the right input a level of its own, to show below that pairing discards it and turns
    // that gain off.
    Send(cInputMixer::MAIN_GAIN + 5, Level(dB(-5)));
    PairInputs(4);
    for (int input : {4, 5})
    {
        SCOPED_TRACE(input);
        const cMixer::sInputAttributes& r = Record(input);
        EXPECT_TRUE(r.mStereo);
        EXPECT_EQ(input == 4, r.mLeft);
        // Input 5 never had its flag set, so it can only have come from input 4.
        EXPECT_TRUE(r.mSIPSafe);
        EXPECT_EQ(LCR_MODE_LEFT_RIGHT_ONLY, r.mLCRMode);
        EXPECT_EQ(kOff, r.mMainCentreGain);
        EXPECT_EQ(0, r.mGroupLeftGain);
        EXPECT_EQ(0, r.mGroupRightGain);
        EXPECT_EQ(0, r.mAuxPanLeftGain[20]);
        EXPECT_EQ(0, r.mMatrixPanRightGain[31]);
        // The PAFL gains are the exception: they stay at -1024 while the other paired gains go to
        // 0.
        EXPECT_EQ(-1024, r.mPAFLLeftGain);
        EXPECT_EQ(-1024, r.mPAFLRightGain);
        // The balance law at the centre: 0 dB on both sides.
        EXPECT_EQ(0, r.mMainLeftGain);
        EXPECT_EQ(0, r.mMainRightGain);
    }
    EXPECT_EQ(kOff, Record(5).mMainGain.mCurrentGain);

    // Makes the two flags differ before the split. Afterwards 4 is still safe and 5 is not, so
    // splitting copies nothing across.
    Send(cInputMixer::SIP_SAFE + 5, Bytes({0}));
    // The flags are kept per pair, so inputs 4 and 5 are entry 4 / 2 = 2. The driver call that
    // follows is what makes the mixer take the change up.
    mInputConfiguration.mIsStereo[2] = false;
    mDriver->NewInputStereoConfiguration();
    EXPECT_FALSE(Record(4).mStereo);
    EXPECT_FALSE(Record(5).mStereo);
    EXPECT_TRUE(Record(4).mLeft);
    EXPECT_TRUE(Record(4).mSIPSafe);
    EXPECT_FALSE(Record(5).mSIPSafe);
    EXPECT_EQ(LCR_MODE_PAN_THROUGH_CENTRE, Record(4).mLCRMode);
    EXPECT_EQ(LCR_MODE_PAN_THROUGH_CENTRE, Record(5).mLCRMode);
}

TEST_F(InputMixerModelTest, ANewPairTellsEverySettingOfItsLeftInputOnlyAndNoMatrixWedgeOrIEM)
{
    Build();
    ListenToAll();
    Forget();
    PairInputs(4);
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(1u, DataOf(informs, cInputMixer::MAIN_GAIN + 4).size());
    EXPECT_TRUE(DataOf(informs, cInputMixer::MAIN_GAIN + 5).empty());
    EXPECT_TRUE(DataOf(informs, cInputMixer::AUX_ON + 56 * 5 + 8).empty());
    EXPECT_EQ(1u, DataOf(informs, cInputMixer::AUX_ON + 56 * 4 + 8).size());
    // Input 95 is not part of the new pair, yet it is told as well: the announcement covers all
    // inputs except the right one, 5.
    EXPECT_EQ(1u, DataOf(informs, cInputMixer::SIP_SAFE + 95).size());
    // The range of 192 ids is two runs of 96 inputs, starting at the wedge switches.
    EXPECT_EQ(0u, CountIn(informs, cInputMixer::WEDGE_ON, 192));
    EXPECT_TRUE(From(informs, *mMixer->GetMatrixProxy()).empty());
    // Per left input: 13 items, 56 group switches, 4 x 56 send items, 24 memberships, total gain, safe.
    EXPECT_EQ(95u * (13 + 56 + 4 * 56 + 24 + 2), CountIn(informs, 0x2500, 0x9F28 - 0x2500));
}

// ---------------------------------------------------------------- configuration changes

TEST_F(InputMixerModelTest, ANewMixerConfigurationWritesAndTellsEveryGainOffOnceAndKeepsTheSafeFlags)
{
    Build();
    Send(cInputMixer::MAIN_GAIN + 1, Level(0));
    Send(cInputMixer::SIP_SAFE + 1, Bytes({1}));
    PairInputs(10);
    ListenToAll();
    Forget();
    // Changing the settings alone does nothing to the running mixer; the driver call after it
    // starts the change, and DeliverAll() must run before the messages are examined.
    mConfiguration = SurroundConfiguration().mConfiguration;
    mDriver->NewMixerConfiguration();
    DeliverAll();

    const std::vector<sCoefficientWrite> writes = TakeCoefficients();
    std::map<std::pair<int, int>, int> count;
    for (const sCoefficientWrite& write : writes)
    {
        EXPECT_EQ(0u, write.mCoefficient);
        ++count[{write.mInput, write.mBus}];
    }
    // The map holds one entry per distinct input and bus, so its size shows that each mix channel
    // of the hardware was reached for all 96 inputs, not just the buses in use.
    EXPECT_EQ(size_t(96 * mFPGA->GetNumberOfMixChannels()), count.size());
    const std::vector<sReceivedMessage> informs = TakeInforms();
    EXPECT_EQ(96u * 56, CountIn(informs, cInputMixer::RAW_GAIN, 96 * 56));
    for (const sReceivedMessage& message : informs)
    {
        // Ids below the main gains belong to the raw gain block, and a gain that is off is told as
        // the word 0. Other messages in the list are left out of this check.
        if (message.mMethod < cInputMixer::MAIN_GAIN)
        {
            EXPECT_EQ(Word(0), message.mData);
        }
    }
    // The level set before the change is gone, while the safe flag and the pairing of 10 and 11
    // outlive the reset.
    EXPECT_EQ(kOff, Record(1).mMainGain.mCurrentGain);
    EXPECT_TRUE(Record(1).mSIPSafe);
    EXPECT_TRUE(Record(10).mStereo && Record(10).mLeft);
    EXPECT_TRUE(Record(11).mStereo && !Record(11).mLeft);
    // The LFE bus is the fourth of the surround mains (L, R, C, LFE), so finding it at L + 3
    // proves that the new layout is in force.
    EXPECT_EQ(MIX_TYPE_MAIN_LFE, mMixer->GetMixType(UWORD(FirstBus(MIX_TYPE_MAIN_L) + 3)));
}
