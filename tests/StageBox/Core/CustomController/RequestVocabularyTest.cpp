// The published pattern list of the custom controllers' request paths, the assignment helper's
// name-and-colour managers and output balance, and the process-wide values a static initialiser
// elsewhere may read before main: none may be read empty or zero, whatever the order.
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/UserProfile.h"
#include "StageBox/Core/CustomController/AssignmentHelper.h"
#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
using CustomController::cAssignmentHelper;
using CustomController::cConfigManagerQRM;

// Read while this file's statics are built, before main and in no set order with the others.
struct sReadBeforeMain
{
    // These default member initialisers run in declaration order while the object below is
    // constructed, so each value is copied at that moment and the tests later look at what was
    // really seen then.
    size_t mPatterns = cConfigManagerQRM::AllObjectRequestRegExpStrs().size();
    std::string mFirstPattern = cConfigManagerQRM::AllObjectRequestRegExpStrs().front();
    ULONG mBlankHash = cEncryption::BlankPasswordHash();
    // Taken from a temporary profile that nobody has given a password, so it shows the hash a
    // newly made profile starts with.
    ULONG mNewProfileHash = cUserProfile().GetPasswordHash();
};
// Defining this object is what makes the early calls. It needs no initialiser although it is
// const, because each member has its own default; a member added without one could stop this line
// from compiling.
const sReadBeforeMain kReadBeforeMain;

TEST(RequestVocabularyTest, ValuesReadBeforeMainAreTheBuiltOnes)
{
    EXPECT_EQ(917u, kReadBeforeMain.mPatterns);
    EXPECT_EQ("ammchactive/\\d+", kReadBeforeMain.mFirstPattern);
    // Static storage is zeroed before any initialiser runs, so a hash read too early from a
    // variable not yet built would show up here as 0.
    EXPECT_NE(0u, kReadBeforeMain.mBlankHash);
    // The right-hand side is computed now, inside the test, and must agree with the copy taken
    // earlier. The blank password is a run of spaces, not an empty string.
    EXPECT_EQ(cEncryption::EncryptPassword("                "), kReadBeforeMain.mBlankHash);
    EXPECT_EQ(kReadBeforeMain.mBlankHash, kReadBeforeMain.mNewProfileHash);
}

TEST(RequestVocabularyTest, PatternListHasTheFormsInTheirOrder)
{
    const std::vector<std::string>& patterns = cConfigManagerQRM::AllObjectRequestRegExpStrs();
    // Fatal on purpose: the table below indexes up to 916, and a shorter list would be read out of
    // bounds.
    ASSERT_EQ(917u, patterns.size());
    // The rows mostly mark where a family of forms begins or ends. A family with one strip word
    // has up to 12 entries, such as faderonoff at 3 to 14. One with two strip words has 12 * 12 =
    // 144, such as sendlevel at 324 to 467, with the second word changing fastest: pan/sendlevel
    // aux/aux is 179, aux/dca 180 and dca/aux 179 + 12 = 191.
    const struct
    {
        size_t mIndex;
        const char* mPattern;
    } chosen[] = {
        {0, "ammchactive/\\d+"},
        {1, "amminout/\\d+"},
        {2, "custmidi"},
        {3, "faderonoff/aux/\\d+"},
        {14, "faderonoff/stmtx/\\d+"},
        {15, "faderstart/aux/\\d+"},
        {27, "grmeter/comp/aux/\\d+"},
        {29, "grmeter/comp/ip/\\d+"},
        {42, "grmeter/gate/stmtx/\\d+"},
        {43, "leveldown/aux/\\d+"},
        {66, "levelup/stmtx/\\d+"},
        {67, "mainlevel/aux/\\d+"},
        {79, "meter/ /fx/\\d+"},
        {82, "meter/ /stfx/\\d+"},
        {83, "meter/postcomp/aux/\\d+"},
        {91, "meter/postdelay/ip/\\d+"},
        {92, "meter/postfad/aux/\\d+"},
        {94, "meter/postfad/main/\\d+"},
        {112, "meter/postins/stmtx/\\d+"},
        {121, "meter/postpre/aux/\\d+"},
        {129, "mute/aux/\\d+"},
        {134, "mute/ip/\\d+"},
        {141, "mutegrp/\\d+"},
        {142, "outputBal/aux/\\d+"},
        {154, "pafl/aux/\\d+/\\d+"},
        {166, "paflclear/\\d+"},
        {167, "pan/mainlevel/aux/\\d+"},
        {179, "pan/sendlevel/aux/\\d+/aux/\\d+"},
        {180, "pan/sendlevel/aux/\\d+/dca/\\d+"},
        {191, "pan/sendlevel/dca/\\d+/aux/\\d+"},
        {322, "pan/sendlevel/stmtx/\\d+/stmtx/\\d+"},
        {323, "scenerecall"},
        {324, "sendlevel/aux/\\d+/aux/\\d+"},
        {468, "sendleveldown/aux/\\d+/aux/\\d+"},
        {612, "sendlevelup/aux/\\d+/aux/\\d+"},
        {756, "sendonoff/aux/\\d+/aux/\\d+"},
        {899, "sendonoff/stmtx/\\d+/stmtx/\\d+"},
        {900, "sourcesel/\\d+"},
        {901, "talkbackassign/aux/\\d+"},
        {912, "talkbackassign/stmtx/\\d+"},
        {913, "taptempo/\\d+/global/lefths"},
        {916, "taptempo/\\d+/local/righths"},
    };
    for (const auto& c : chosen)
    {
        EXPECT_EQ(c.mPattern, patterns[c.mIndex]) << "index " << c.mIndex;
    }
    // A set drops repeats, so the two sizes are equal only when all patterns differ.
    EXPECT_EQ(patterns.size(), std::set<std::string>(patterns.begin(), patterns.end()).size()) << "no form twice";
    // Each is a regular expression that matches its own form with numbers put in.
    for (const std::string& pattern : patterns)
    {
        // Construction throws std::regex_error on a malformed pattern, which also fails the test.
        const std::regex expression(pattern);
        // The raw string matches the literal characters backslash, d and plus, and every
        // occurrence is replaced: sendlevel/aux/\d+/aux/\d+ becomes sendlevel/aux/12/aux/12. A
        // form without a number, such as custmidi, stays as it is and must match itself.
        const std::string example = std::regex_replace(pattern, std::regex(R"(\\d\+)"), "12");
        EXPECT_TRUE(std::regex_match(example, expression)) << pattern << " against " << example;
    }
}

TEST(RequestVocabularyTest, NumberAndStripWords)
{
    const struct
    {
        const char* mWord;
        // -1 means refused. Leading zeros are allowed, but length counts: 00012 gives 12, while
        // the six digits of 000003 are refused although their value is small. The last word is a
        // byte outside ASCII, which is negative where char is signed.
        int mNumber;
    } numbers[] = {{"0", 0}, {"00012", 12}, {"99999", 99999}, {"000003", -1}, {"", -1}, {"-1", -1},
                   {"+1", -1}, {" 1", -1}, {"1a", -1}, {"\xD9", -1}};
    for (const auto& c : numbers)
    {
        EXPECT_EQ(c.mNumber, cConfigManagerQRM::ToPositiveInt(c.mWord)) << "\"" << c.mWord << "\"";
    }
    const struct
    {
        const char* mWord;
        // Matters for the word mon alone in this table: 0 gives a wedge, 1 a stereo IEM and 255 no
        // channel. The other words resolve with 255, and matching is case-sensitive, so IP is
        // unknown.
        UBYTE mMonitorKind;
        eChannelStripType mType;
    } strips[] = {
        {"ip", 255, INPUT_CHANNEL},           {"grp", 255, MONO_GROUP_CHANNEL},
        {"stgrp", 255, STEREO_GROUP_CHANNEL}, {"aux", 255, MONO_AUX_CHANNEL},
        {"staux", 255, STEREO_AUX_CHANNEL},   {"fx", 255, MONO_FX_SEND_CHANNEL},
        {"stfx", 255, STEREO_FX_SEND_CHANNEL}, {"main", 255, MAIN_CHANNEL},
        {"mtx", 255, MONO_MATRIX_CHANNEL},    {"stmtx", 255, STEREO_MATRIX_CHANNEL},
        {"fxret", 255, FX_RETURN_CHANNEL},    {"dca", 255, DCA_CHANNEL},
        {"mon", 0, MONO_WEDGE_CHANNEL},       {"mon", 1, STEREO_IEM_CHANNEL},
        {"mon", 255, NO_CHANNEL},             {"IP", 255, NO_CHANNEL},
        {"", 255, NO_CHANNEL},                {"midi", 255, NO_CHANNEL},
    };
    for (const auto& c : strips)
    {
        EXPECT_EQ(c.mType, cConfigManagerQRM::ToChannelStripType(c.mWord, c.mMonitorKind)) << c.mWord;
    }
}

// Small, uneven counts give each strip type its own place among the mixes. A stereo strip takes
// two, so the total is 2 + 2 + 1 + 2 + 2 + 2 + 2 + 1 + 2 = 16 mixes, numbered 0 to 15.
sMixerConfigurationSettings TwoMonoGroupsAndEveryStereoStrip()
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 2;
    c.mNumberOfStereoGroups = 1;
    c.mNumberOfMonoAuxes = 1;
    c.mNumberOfStereoAuxes = 1;
    c.mNumberOfMonoFXSends = 2;
    c.mNumberOfStereoFXSends = 1;
    c.mNumberOfMonoMatrices = 1;
    c.mNumberOfStereoMatrices = 1;
    c.mMainMixMode = nMixerConfig::LR;
    // Keep this after the assignments: a field changed later would not be seen by this call.
    c.UpdateCache();
    return c;
}

class AssignmentHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLog); }
    // The log is a member and dies with the fixture, so the global pointer to it must be cleared
    // first. A fresh fixture per test also means the error counts start from zero.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cRecordingEventLogger mLog;
};

TEST_F(AssignmentHelperTest, NameAndColourManagersOfEveryStripType)
{
    const cAssignmentHelper helper(TwoMonoGroupsAndEveryStereoStrip(), sInputConfigurationSettings());
    const struct
    {
        eChannelStripType mType;
        const char* mManager;
        int mCount;
        // Colour parameter of the type's first strip; later strips follow one by one.
        int mColour;
    } rows[] = {
        {INPUT_CHANNEL, "Input Channel Name Colour Manager", 64, 4192},
        {MONO_GROUP_CHANNEL, "Mono Group Channel Name Colour Manager", 2, 4152},
        {STEREO_GROUP_CHANNEL, "Stereo Group Channel Name Colour Manager", 1, 4124},
        {MONO_AUX_CHANNEL, "Mono Aux Channel Name Colour Manager", 1, 4152},
        {STEREO_AUX_CHANNEL, "Stereo Aux Channel Name Colour Manager", 1, 4124},
        {MONO_FX_SEND_CHANNEL, "Mono FX Send Channel Name Colour Manager", 2, 4112},
        {STEREO_FX_SEND_CHANNEL, "Stereo FX Send Channel Name Colour Manager", 1, 4112},
        {MAIN_CHANNEL, "Main Channel Name Colour Manager", 2, 4102},
        {MONO_MATRIX_CHANNEL, "Mono Matrix Channel Name Colour Manager", 1, 4152},
        {STEREO_MATRIX_CHANNEL, "Stereo Matrix Channel Name Colour Manager", 1, 4124},
        {FX_RETURN_CHANNEL, "FX Return Channel Name Colour Manager", 16, 4112},
        {DCA_CHANNEL, "DCA Channel Name Colour Manager", 16, 4112},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mManager);
        // Filled beforehand so that a call which writes nothing cannot pass for one that does.
        char name[cAssignmentHelper::kNameLength] = "x";
        helper.GetNameAndColourManagerName(name, row.mType);
        EXPECT_STREQ(row.mManager, name);
        int nameParameter = -7;
        int colourParameter = -7;
        helper.GetNameAndColourManagerParameters(nameParameter, colourParameter, row.mType, row.mCount - 1);
        // Names start at 4096 for each type, since each has its own manager. The last of 64 inputs
        // has name 4096 + 63 = 4159 and colour 4192 + 63 = 4255.
        EXPECT_EQ(4096 + row.mCount - 1, nameParameter);
        EXPECT_EQ(row.mColour + row.mCount - 1, colourParameter);
        // The first number past the end and the one before the start must leave both outputs at
        // -7, and neither may log an error.
        for (int outside : {row.mCount, -1})
        {
            nameParameter = -7;
            colourParameter = -7;
            helper.GetNameAndColourManagerParameters(nameParameter, colourParameter, row.mType, outside);
            EXPECT_EQ(-7, nameParameter) << outside;
            EXPECT_EQ(-7, colourParameter) << outside;
        }
    }
    EXPECT_EQ(0u, mLog.ErrorCount());
    // The main's range is the mode's, and no strip type beyond the DCAs has a manager.
    int nameParameter = 0;
    int colourParameter = 0;
    helper.GetNameAndColourManagerParameters(nameParameter, colourParameter, MAIN_CHANNEL, 1);
    EXPECT_EQ(4097, nameParameter);
    EXPECT_EQ(4103, colourParameter);
    for (eChannelStripType type : {NO_CHANNEL, MONO_WEDGE_CHANNEL, STEREO_PAFL_CHANNEL})
    {
        char name[cAssignmentHelper::kNameLength] = "x";
        helper.GetNameAndColourManagerName(name, type);
        EXPECT_STREQ("", name);
        nameParameter = 0;
        helper.GetNameAndColourManagerParameters(nameParameter, colourParameter, type, 0);
        EXPECT_EQ(0, nameParameter);
    }
    // Three types with two calls each make six calls, yet three errors are expected in total, so
    // not every refusal is logged.
    EXPECT_EQ(3, mLog.CountErrors("Not supported channel type"));
}

TEST_F(AssignmentHelperTest, OutputBalanceOnlyForExistingStereoMixStrips)
{
    const cAssignmentHelper helper(TwoMonoGroupsAndEveryStereoStrip(), sInputConfigurationSettings());
    // Mix numbers: groups 0-1, stereo group 2-3, mono FX 4-5, aux 6, stereo FX 7-8, stereo aux
    // 9-10, mains 11-12, matrix 13, stereo matrix 14-15.
    const struct
    {
        eChannelStripType mType;
        UBYTE mNumber;
        // The expected value is 34866 plus the strip's first mix number: the stereo aux at mix 9
        // gives 34875. Main 1 is the second main mix, 12, hence 34878. 0 means the strip has no
        // output balance.
        UWORD mParameter;
    } cases[] = {
        {STEREO_GROUP_CHANNEL, 0, 34868}, {STEREO_AUX_CHANNEL, 0, 34875}, {MAIN_CHANNEL, 0, 34877},
        {MAIN_CHANNEL, 1, 34878},         {STEREO_MATRIX_CHANNEL, 0, 34880},
        {MONO_GROUP_CHANNEL, 0, 0},       {MONO_AUX_CHANNEL, 0, 0},        {STEREO_FX_SEND_CHANNEL, 0, 0},
        {INPUT_CHANNEL, 0, 0},            {DCA_CHANNEL, 0, 0},
        // Strips the configuration does not have borrow no other strip's balance.
        {STEREO_GROUP_CHANNEL, 1, 0},     {MAIN_CHANNEL, 2, 0},            {STEREO_MATRIX_CHANNEL, 255, 0},
    };
    // Without a range check, stereo group 1 would land on mix 4, a mono FX send, and main 2 on mix
    // 13, the mono matrix.
    for (const auto& c : cases)
    {
        sChannelStripKey key;
        key.mChannelStripType = c.mType;
        key.mChannelStripTypeNumber = c.mNumber;
        // The casts make the type and number print as digits; a UBYTE would otherwise be streamed
        // as a character.
        EXPECT_EQ(c.mParameter, helper.GetOutputBalanceParameter(key)) << int(c.mType) << "/" << int(c.mNumber);
    }
    // Built quiet: invalid keys are answers, not faults.
    EXPECT_EQ(0u, mLog.ErrorCount());
}
} // namespace
