// The short channel-type words of the IP controllers' LCD texts, and the
// types they have no word for.
#include "Common/SoftControls/IPCtlrChannelTypeNames.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <string>

namespace
{
class cIPCtlrChannelTypeNamesTest : public cErrorRecorderFixture
{
};

TEST_F(cIPCtlrChannelTypeNamesTest, EveryShownTypeHasItsWord)
{
    struct sCase
    {
        eChannelStripType type;
        const char* text;
    };
    const sCase cases[] = {
        {NO_CHANNEL, ""},
        {INPUT_CHANNEL, "Ip"},
        {MONO_GROUP_CHANNEL, "Grp"},
        {STEREO_GROUP_CHANNEL, "stGrp"},
        {MONO_AUX_CHANNEL, "Aux"},
        {STEREO_AUX_CHANNEL, "stAux"},
        {MONO_FX_SEND_CHANNEL, "FX"},
        {STEREO_FX_SEND_CHANNEL, "stFX"},
        {MAIN_CHANNEL, "Main"},
        {MONO_MATRIX_CHANNEL, "Mtx"},
        {STEREO_MATRIX_CHANNEL, "stMtx"},
        {FX_RETURN_CHANNEL, "FXRet"},
        {DCA_CHANNEL, "DCA"},
        {MONO_WEDGE_CHANNEL, "PAFL"},
        {STEREO_IEM_CHANNEL, "stPAFL"},
    };
    for (const sCase& c : cases)
    {
        // The number within the type plays no part.
        for (UBYTE number : {UBYTE(0), UBYTE(47)})
        {
            EXPECT_STREQ(cIPCtlrUtility::ChannelStripTypeString(sChannelStripKey{c.type, number}), c.text) << c.type;
        }
    }
    EXPECT_EQ(mRecorder.Total(), 0);
}

TEST_F(cIPCtlrChannelTypeNamesTest, ATypeWithoutAWordIsTracedAndGivesAnEmptyText)
{
    for (SLONG type : {15, 16, 17, 255, -1})
    {
        mRecorder.Take();
        const char* text = cIPCtlrUtility::ChannelStripTypeString(sChannelStripKey{eChannelStripType(type), 0});
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "") << type;
        EXPECT_EQ(mRecorder.Count("Invalid ChannelStripType: " + std::to_string(type)), 1) << type;
        EXPECT_EQ(mRecorder.Total(), 1) << type;
    }
}
} // namespace
