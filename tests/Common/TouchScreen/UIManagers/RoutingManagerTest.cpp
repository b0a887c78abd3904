// The routing tables: the type translation, the page's source and destination lists and the
// channel counts as tables; each send's four parameter numbers in key form, the worked examples
// among them; and in channel form on the holder's channels while the engine runs the
// configuration that puts those channels on the buses of the examples.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using eType = cRoutingManager::eChannelType;
using nMixerConfig::eMainMixMode;
// Two tables below are indexed by the number behind these names, so a reordering of the enum
// shifts their expectations even though the aliases still compile.
constexpr eType kInput = cRoutingManager::CHANNEL_TYPE_INPUT;
constexpr eType kFXReturn = cRoutingManager::CHANNEL_TYPE_FX_RETURN;
constexpr eType kGroup = cRoutingManager::CHANNEL_TYPE_GROUP;
constexpr eType kAux = cRoutingManager::CHANNEL_TYPE_AUX;
constexpr eType kFXSend = cRoutingManager::CHANNEL_TYPE_FX_SEND;
constexpr eType kMain = cRoutingManager::CHANNEL_TYPE_MAIN;
constexpr eType kMainM = cRoutingManager::CHANNEL_TYPE_MAIN_M;
constexpr eType kMatrix = cRoutingManager::CHANNEL_TYPE_MATRIX;
constexpr eType kInvalid = cRoutingManager::CHANNEL_TYPE_INVALID;

sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return key;
}

// The expected side of a comparison, in the same order as the tables' braces: on, level, pre/post,
// pan. The sums in the tables are constant expressions that fit a UWORD, which is what lets them
// stand in braces without a cast.
struct sParams
{
    UWORD mOn;
    UWORD mLevel;
    UWORD mPrePost;
    UWORD mPan;
};
// Both overloads must list the four numbers in the same order, since the tests compare the two
// vectors element by element. Going through a vector also makes a failed comparison print all four
// numbers, not just the first that differs.
std::vector<UWORD> Numbers(const sRoutingParams& params)
{
    return {params.mOnParam, params.mLevelParam, params.mPrePostParam, params.mPanParam};
}
std::vector<UWORD> Numbers(const sParams& params)
{
    return {params.mOn, params.mLevel, params.mPrePost, params.mPan};
}
// Zero stands for "no such parameter". It fills all four places when a pair has no route, and
// single places when a send lacks one control, such as the pre/post of an input's send to the
// main.
constexpr sParams kNoRoute = {0, 0, 0, 0};

class cRoutingManagerTest : public cOfflineEngineFixture
{
protected:
    void SetUp() override { cOfflineEngineFixture::SetUp(); }
};

TEST_F(cRoutingManagerTest, StripTypesTranslateToRoutingTypesAndBack)
{
    struct sCase
    {
        sChannelStripKey mKey;
        eMainMixMode mMode;
        eType mType;
    };
    // The main strip is the one whose type depends on more than its strip type: number 2 is the M
    // main under LRM but an ordinary main under LRM_SUM, while number 1 is an ordinary main in
    // both. Mono and stereo strips of a kind share one type.
    const sCase cases[] = {
        {Key(INPUT_CHANNEL, 7), nMixerConfig::LR, kInput},
        {Key(MONO_GROUP_CHANNEL, 0), nMixerConfig::LR, kGroup},
        {Key(STEREO_GROUP_CHANNEL, 1), nMixerConfig::LR, kGroup},
        {Key(MONO_AUX_CHANNEL, 0), nMixerConfig::LR, kAux},
        {Key(STEREO_AUX_CHANNEL, 0), nMixerConfig::LR, kAux},
        {Key(MONO_FX_SEND_CHANNEL, 0), nMixerConfig::LR, kFXSend},
        {Key(STEREO_FX_SEND_CHANNEL, 0), nMixerConfig::LR, kFXSend},
        {Key(MAIN_CHANNEL, 2), nMixerConfig::LRM, kMainM},
        {Key(MAIN_CHANNEL, 2), nMixerConfig::LRM_SUM, kMain},
        {Key(MAIN_CHANNEL, 1), nMixerConfig::LRM, kMain},
        {Key(MAIN_CHANNEL, 1), nMixerConfig::LRM_SUM, kMain},
        {Key(MONO_MATRIX_CHANNEL, 0), nMixerConfig::LR, kMatrix},
        {Key(STEREO_MATRIX_CHANNEL, 0), nMixerConfig::LR, kMatrix},
        {Key(FX_RETURN_CHANNEL, 3), nMixerConfig::LR, kFXReturn},
    };
    for (const sCase& c : cases)
    {
        // The number is cast to int so that a failure prints digits, not the character with that
        // code.
        EXPECT_EQ(cRoutingManager::Translate(c.mKey, c.mMode), c.mType)
            << "strip type " << c.mKey.mChannelStripType << " number " << int(c.mKey.mChannelStripTypeNumber);
    }
    // This has to come before the loop below, which logs an error for each type it tries.
    EXPECT_EQ(mLog.ErrorCount(), 0u);
    // Strip types that take no part in routing give the invalid type and one error each. The
    // message carries the type's number, so each count of 1 belongs to its own type.
    for (eChannelStripType type : {NO_CHANNEL, DCA_CHANNEL, MONO_WEDGE_CHANNEL, MIDI_CHANNEL, STEREO_PAFL_CHANNEL})
    {
        EXPECT_EQ(cRoutingManager::Translate(Key(type, 0), nMixerConfig::LR), kInvalid);
        EXPECT_EQ(mLog.CountErrors("--- Unhandled ChannelStripType " + std::to_string(type) + " ---"), 1);
    }

    // The position in this table is the routing type's number. The way back is not a full inverse:
    // the main strip appears in one slot only, though two routing types come from it, and slots 6,
    // 8 and 9 expect an empty list.
    const std::vector<std::vector<eChannelStripType>> stripTypes = {
        {INPUT_CHANNEL}, {FX_RETURN_CHANNEL}, {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL},
        {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL}, {MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL}, {MAIN_CHANNEL},
        {}, {MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL}, {}, {}};
    for (int type = 0; type < int(stripTypes.size()); ++type)
    {
        EXPECT_EQ(cRoutingManager::ChannelTypeToStripType(eType(type)), stripTypes[size_t(type)]) << type;
    }
}

TEST_F(cRoutingManagerTest, ThePageListsTheTypesThatSendInAndOutInItsOrder)
{
    struct sCase
    {
        eType mType;
        QList<eType> mIn;
        QList<eType> mOut;
    };
    // The two columns mirror each other: wherever a type lists another under out, that one lists
    // it under in. Group has aux in its out list, for example, and aux has group in its in list.
    // The comparison also checks order, which runs up the enum for sources and down it for
    // destinations, so a new send needs an entry in both rows, at the right place.
    const sCase cases[] = {
        {kInput, {}, {kMatrix, kMainM, kMain, kFXSend, kAux, kGroup}},
        {kFXReturn, {}, {kMatrix, kMainM, kMain, kFXSend, kAux, kGroup}},
        {kGroup, {kInput, kFXReturn}, {kMatrix, kMainM, kMain, kFXSend, kAux}},
        {kAux, {kInput, kFXReturn, kGroup}, {kMatrix}},
        {kFXSend, {kInput, kFXReturn, kGroup}, {}},
        {kMain, {kInput, kFXReturn, kGroup}, {kMatrix}},
        {kMainM, {kInput, kFXReturn, kGroup}, {kMatrix}},
        {kMatrix, {kInput, kFXReturn, kGroup, kAux, kMain, kMainM}, {}},
        {eType(8), {}, {}},
        {kInvalid, {}, {}},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cRoutingManager::GetRelevantChannelTypesIn(c.mType), c.mIn) << int(c.mType);
        EXPECT_EQ(cRoutingManager::GetRelevantChannelTypesOut(c.mType), c.mOut) << int(c.mType);
    }
    // Indexed by the type's number. The 56 of the groups, auxes, FX sends and matrices is also the
    // step between sources in the send blocks tested below.
    const UBYTE counts[] = {96, 32, 56, 56, 56, 1, 1, 56};
    for (int type = 0; type < 8; ++type)
    {
        EXPECT_EQ(sRoutingParams::GetChannelTypeCount(eType(type)), counts[type]) << type;
    }
    // Checked before the two calls that log. It also shows that asking for the in and out lists of
    // types 8 and 9 above gave empty lists without an error, whereas asking for their counts
    // reports one.
    EXPECT_EQ(mLog.ErrorCount(), 0u);
    EXPECT_EQ(sRoutingParams::GetChannelTypeCount(eType(8)), 0);
    EXPECT_EQ(sRoutingParams::GetChannelTypeCount(kInvalid), 0);
    EXPECT_EQ(mLog.CountErrors("Invalid ChannelType (8)"), 1);
    EXPECT_EQ(mLog.CountErrors("Invalid ChannelType (9)"), 1);
}

TEST_F(cRoutingManagerTest, EachSendInKeyFormHasTheParametersOfItsBlock)
{
    struct sCase
    {
        const char* mLabel;
        sChannelStripKey mFrom;
        sChannelStripKey mTo;
        eMainMixMode mMode;
        sParams mParams;
    };
    // A send on a bus is a block base plus destination plus source times 56. Input 3 to aux 5
    // gives 5 + 3 * 56 = 173, or 0xad, and 0x3f40 + 0xad = 0x3fed. A send to a main has one entry
    // per source, so only the source is added: 0x2560 + 3 = 0x2563. For the M main an input's on
    // parameter has its own base, 0x25c0, while level and pan keep the bases of the ordinary main.
    const sCase cases[] = {
        // The worked examples.
        {"input 3 to aux 5", Key(INPUT_CHANNEL, 3), Key(MONO_AUX_CHANNEL, 5), nMixerConfig::LR,
         {0x3fed, 0x6940 + 173, 0x5440 + 173, 0x7e40 + 173}},
        {"input 3 to the main", Key(INPUT_CHANNEL, 3), Key(MAIN_CHANNEL, 0), nMixerConfig::LR,
         {0x2563, 0x2503, 0, 0x2683}},
        {"group 2 to matrix 40", Key(MONO_GROUP_CHANNEL, 2), Key(MONO_MATRIX_CHANNEL, 40), nMixerConfig::LR,
         {0x5008, 0x67f0 + 152, 0x5bb0 + 152, 0x7430 + 152}},
        // Looked up the same way both ways.
        {"FX send 1 from input 3", Key(MONO_FX_SEND_CHANNEL, 1), Key(INPUT_CHANNEL, 3), nMixerConfig::LR,
         {0x3f40 + 1 + 3 * 56, 0x6940 + 1 + 3 * 56, 0x5440 + 1 + 3 * 56, 0x7e40 + 1 + 3 * 56}},
        {"input 3 to FX send 1", Key(INPUT_CHANNEL, 3), Key(MONO_FX_SEND_CHANNEL, 1), nMixerConfig::LR,
         {0x3f40 + 1 + 3 * 56, 0x6940 + 1 + 3 * 56, 0x5440 + 1 + 3 * 56, 0x7e40 + 1 + 3 * 56}},
        // The mix mixer's layout: FX send bus plus group times 56, whichever way round.
        {"FX send 4 and group 1", Key(MONO_FX_SEND_CHANNEL, 4), Key(MONO_GROUP_CHANNEL, 1), nMixerConfig::LR,
         {0x1e70 + 4 + 56, 0x36f0 + 4 + 56, 0x2ab0 + 4 + 56, 0x4330 + 4 + 56}},
        {"group 1 to aux 4", Key(MONO_GROUP_CHANNEL, 1), Key(STEREO_AUX_CHANNEL, 4), nMixerConfig::LR,
         {0x1e70 + 4 + 56, 0x36f0 + 4 + 56, 0x2ab0 + 4 + 56, 0x4330 + 4 + 56}},
        {"FX return 5 to group 2", Key(FX_RETURN_CHANNEL, 5), Key(STEREO_GROUP_CHANNEL, 2), nMixerConfig::LR,
         {0x18c0 + 2 + 5 * 56, 0, 0, 0}},
        {"input 10 to main M", Key(INPUT_CHANNEL, 10), Key(MAIN_CHANNEL, 2), nMixerConfig::LRM,
         {0x25c0 + 10, 0x2500 + 10, 0, 0x2680 + 10}},
        {"group 3 to main M", Key(MONO_GROUP_CHANNEL, 3), Key(MAIN_CHANNEL, 2), nMixerConfig::LRM,
         {0x1ce8 + 3, 0, 0, 0x1d20 + 3}},
        // Every main shares one send of a source outside the matrix sends.
        {"input 3 to main 1", Key(INPUT_CHANNEL, 3), Key(MAIN_CHANNEL, 1), nMixerConfig::LR,
         {0x2563, 0x2503, 0, 0x2683}},
        // Pairs without an entry.
        {"aux and FX send", Key(MONO_AUX_CHANNEL, 1), Key(MONO_FX_SEND_CHANNEL, 1), nMixerConfig::LR, kNoRoute},
        {"aux and main", Key(MONO_AUX_CHANNEL, 1), Key(MAIN_CHANNEL, 0), nMixerConfig::LR, kNoRoute},
        {"two inputs", Key(INPUT_CHANNEL, 1), Key(INPUT_CHANNEL, 2), nMixerConfig::LR, kNoRoute},
        {"two matrices", Key(MONO_MATRIX_CHANNEL, 1), Key(STEREO_MATRIX_CHANNEL, 2), nMixerConfig::LR, kNoRoute},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Numbers(cRoutingManager::GetRoutingInfo(c.mFrom, c.mTo, c.mMode)), Numbers(c.mParams)) << c.mLabel;
    }
    // Pairs without an entry are answered with zeros silently; only a strip type that has no
    // routing type is logged.
    EXPECT_EQ(mLog.ErrorCount(), 0u);
    // A DCA on either side has no routing, and is reported.
    EXPECT_EQ(Numbers(cRoutingManager::GetRoutingInfo(Key(DCA_CHANNEL, 0), Key(MONO_AUX_CHANNEL, 0), nMixerConfig::LR)),
              Numbers(kNoRoute));
    EXPECT_EQ(Numbers(cRoutingManager::GetRoutingInfo(Key(INPUT_CHANNEL, 0), Key(DCA_CHANNEL, 0), nMixerConfig::LR)),
              Numbers(kNoRoute));
    // 12 is the number of DCA_CHANNEL. Two errors for two lookups means one per lookup, whether
    // the DCA is the source or the destination.
    EXPECT_EQ(mLog.CountErrors("--- Unhandled ChannelStripType 12 ---"), 2);
}

class cRoutingChannelsTest : public cHolderChannelsFixture
{
};

TEST_F(cRoutingChannelsTest, EachSendInChannelFormIsIndexedByTheChannelsBusesAndNumbers)
{
    // Groups on buses 0 to 2, auxes on 3 to 37, the mains on 38 and 39, the matrices on 40 and 41.
    const sMixerConfigurationSettings configuration = Configuration(3, 0, 35, 0, 0, 0, 2, 0, nMixerConfig::LR);
    // The expected numbers below rest on this bus layout, so a configuration that is refused ends
    // the test here.
    ASSERT_TRUE(configuration.IsValid());
    // The channels take their bus numbers from the running configuration, so this comes before the
    // lookups and the checks on those numbers.
    ChannelsFollow(configuration);
    cChannel* const input3 = mChannels->GetChannel(INPUT_CHANNEL, 3);
    cChannel* const aux2 = mChannels->GetChannel(MONO_AUX_CHANNEL, 2);
    cChannel* const group2 = mChannels->GetChannel(MONO_GROUP_CHANNEL, 2);
    cChannel* const matrix0 = mChannels->GetChannel(MONO_MATRIX_CHANNEL, 0);
    cChannel* const main0 = mChannels->GetChannel(MAIN_CHANNEL, 0);
    cChannel* const main1 = mChannels->GetChannel(MAIN_CHANNEL, 1);
    cChannel* const fxReturn1 = mChannels->GetChannel(FX_RETURN_CHANNEL, 1);
    cChannel* const dca0 = mChannels->GetChannel(DCA_CHANNEL, 0);
    // An assertion, because the lines after it dereference some of these pointers.
    for (cChannel* channel : {input3, aux2, group2, matrix0, main0, main1, fxReturn1, dca0})
    {
        ASSERT_NE(channel, nullptr);
    }
    // Channel form counts by bus, not by the strip's own number: aux 2 sits behind three groups,
    // on bus 3 + 2 = 5. That is why its row expects the same 173 as aux 5 does in key form. Matrix
    // 0 likewise follows 3 groups, 35 auxes and 2 mains, at 40.
    ASSERT_EQ(aux2->GetMixBusNumber(), 5);
    ASSERT_EQ(matrix0->GetChannelNumber(), 40);
    struct sCase
    {
        const char* mLabel;
        cChannel* mFrom;
        cChannel* mTo;
        sParams mParams;
    };
    // A null destination stands for the main, so input 3 gives the same numbers with nullptr as
    // with main 1. FX return 1 is expected at source index 2, not 1, giving 5 + 2 * 56 = 117 on
    // top of each base; key form above uses the return's number as it is.
    const sCase cases[] = {
        // The worked examples.
        {"input 3 to aux bus 5", input3, aux2, {0x3fed, 0x6940 + 173, 0x5440 + 173, 0x7e40 + 173}},
        {"input 3 to the main", input3, nullptr, {0x2563, 0x2503, 0, 0x2683}},
        {"group mix 2 to matrix mix 40", group2, matrix0, {0x5008, 0x67f0 + 152, 0x5bb0 + 152, 0x7430 + 152}},
        {"input 3 to main 1", input3, main1, {0x2563, 0x2503, 0, 0x2683}},
        {"aux bus 5 from input 3", aux2, input3, {0x3fed, 0x6940 + 173, 0x5440 + 173, 0x7e40 + 173}},
        // A main feeds a matrix by its own mix number.
        {"main mix 38 to matrix mix 40", main0, matrix0,
         {0x4f70 + 40 + 38 * 56, 0x67f0 + 40 + 38 * 56, 0x5bb0 + 40 + 38 * 56, 0x7430 + 40 + 38 * 56}},
        {"FX return leg 2 to aux bus 5", fxReturn1, aux2,
         {0x1fc0 + 5 + 2 * 56, 0x2dc0 + 5 + 2 * 56, 0x26c0 + 5 + 2 * 56, 0x34c0 + 5 + 2 * 56}},
        {"aux and the main", aux2, nullptr, kNoRoute},
        {"two inputs", input3, input3, kNoRoute},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Numbers(cRoutingManager::GetRoutingInfo(c.mFrom, c.mTo, nMixerConfig::LR)), Numbers(c.mParams))
            << c.mLabel;
    }
    // Drops whatever was logged so far, so that the exact counts below cover only the calls that
    // follow.
    mLog.Clear();
    EXPECT_EQ(Numbers(cRoutingManager::GetRoutingInfo(dca0, aux2, nMixerConfig::LR)), Numbers(kNoRoute));
    EXPECT_EQ(Numbers(cRoutingManager::GetRoutingInfo(input3, dca0, nMixerConfig::LR)), Numbers(kNoRoute));
    EXPECT_EQ(mLog.CountErrors("--- Unhandled ChannelStripType 12 ---"), 2);
    // The 0 returned for a DCA is also a valid index, as the first main's mix send shows below, so
    // only the third logged error tells the two apart.
    EXPECT_EQ(sRoutingParams::GetChannelNumber(dca0, nMixerConfig::LR, sRoutingParams::CAVEAT_NONE), 0);
    EXPECT_EQ(mLog.CountErrors("--- Unhandled ChannelStripType 12 ---"), 3);
    // The same main has two indexes, picked by the caveat: 0 for a mix send and its mix number,
    // 38, for a matrix send. The second is the 38 in the main-to-matrix row above.
    EXPECT_EQ(sRoutingParams::GetChannelNumber(main0, nMixerConfig::LR, sRoutingParams::CAVEAT_MIX_SEND), 0);
    EXPECT_EQ(sRoutingParams::GetChannelNumber(main0, nMixerConfig::LR, sRoutingParams::CAVEAT_MATRIX_SEND), 38);
    // Null is not symmetric: as a destination it means the main, but as a source it yields no
    // route and an error.
    EXPECT_EQ(Numbers(cRoutingManager::GetRoutingInfo(nullptr, aux2, nMixerConfig::LR)), Numbers(kNoRoute));
    EXPECT_TRUE(mLog.HasErrorContaining("Routing asked for without a source channel"));
}

} // namespace
