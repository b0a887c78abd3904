/*
 * These tests check the conversions between tempo, note, milliseconds and samples, and the queries
 * that tell which programs have tap-delay parameters and in what range. Everything is called
 * statically, and the recorder catches the trace of a note outside the table.
 */
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using tNote = cFXTapUtility::eFXTapNote;

class FXTapUtility : public cErrorRecorderFixture
{
protected:
    void SetUp() override
    {
        cErrorRecorderFixture::SetUp();
        cFXProgramDefine::Initialise();
    }
};
} // namespace

TEST_F(FXTapUtility, TempoNotesAndSamplesConvertAsTheNoteTableSays)
{
    EXPECT_DOUBLE_EQ(500.0, cFXTapUtility::BPMToMs(120, tNote(7)));
    // Note 7 is the quarter note, 60000 / 120 = 500 ms, and note 0 is a sixth of it.
    EXPECT_NEAR(83.333333325, cFXTapUtility::BPMToMs(120, tNote(0)), 1e-9);
    mRecorder.Take();
    // A note past the table is traced and treated as a quarter note.
    EXPECT_DOUBLE_EQ(500.0, cFXTapUtility::BPMToMs(120, tNote(15)));
    EXPECT_NE(std::string::npos, mRecorder.Take().find("Unhandled Note: 15"));
    EXPECT_EQ(259200u, cFXTapUtility::MsToSamples(2700));
    EXPECT_EQ(288000u, cFXTapUtility::BPMToSamples(120, tNote(14)));
    EXPECT_DOUBLE_EQ(1.5, cFXTapUtility::SamplesToMs(144));

    struct sTempo
    {
        double ms;
        UWORD bpm;
    };
    // The tempo is rounded up and held at 12000: 60000 / 2700 is 22.2 and gives 23, while 4 ms
    // would be 15000. Zero gives the limit too instead of a division by zero.
    for (const sTempo& c : {sTempo{2700, 23}, sTempo{4, 12000}, sTempo{500, 120}, sTempo{0, 12000}})
    {
        EXPECT_EQ(c.bpm, cFXTapUtility::MsToBPMQuaterNote(c.ms)) << c.ms;
    }
    EXPECT_EQ(120, cFXTapUtility::SamplesToBPMQuaterNote(48000));
    struct sLimit
    {
        UWORD bpm;
        int note;
    };
    // The result is the longest note that fits into 2700 ms. Note 14 lasts six quarters: 2687 ms
    // at 134 BPM, but 2707 ms at 133, where note 13 is the longest.
    for (const sLimit& c : {sLimit{29, 7}, sLimit{30, 8}, sLimit{44, 9}, sLimit{59, 10}, sLimit{66, 11},
                            sLimit{88, 12}, sLimit{133, 13}, sLimit{134, 14}, sLimit{12000, 14}})
    {
        EXPECT_EQ(c.note, cFXTapUtility::GetMaximumNoteForBPM(c.bpm)) << c.bpm;
    }
}

TEST_F(FXTapUtility, OnlyTheTwoTapDelayProgramsHaveTapParameters)
{
    const eJVFXProgramType bucket = eJVFXProgramType(21), delay = eJVFXProgramType(22), reverb = eJVFXProgramType(2);
    EXPECT_TRUE(cFXTapUtility::HasTapDelayParameter(bucket));
    EXPECT_FALSE(cFXTapUtility::HasTapDelayMeterParameter(reverb));
    EXPECT_EQ(5, cFXTapUtility::GetTapDelayParameterMin(delay, true));
    EXPECT_EQ(2700, cFXTapUtility::GetTapDelayParameterMax(bucket, false));
    EXPECT_EQ(0, cFXTapUtility::GetTapDelayParameterMax(reverb, false));
    EXPECT_EQ(3, cFXTapUtility::GetTapDelayParameterFormat(bucket, true));
    EXPECT_EQ(2, cFXTapUtility::GetTapDelayParameterFormat(delay, true));
    EXPECT_EQ(1, cFXTapUtility::GetTapDelayParameterFormat(reverb, true));
    EXPECT_EQ(0x8010, cFXTapUtility::GetTapDelayLinkedParameterMax(delay));
    EXPECT_TRUE(cFXTapUtility::IsTapDelayLinked(delay, 0x8010));
    EXPECT_FALSE(cFXTapUtility::IsTapDelayLockedToGlobal(delay, 0x8000));
    EXPECT_FALSE(cFXTapUtility::IsTapDelayInBPMMode(reverb, 0x8010));
    EXPECT_EQ(-1536, cFXTapUtility::GetGlobalTapMeterOnThreshold());
    EXPECT_EQ(0, GetGlobalMsLeftParameterIndex(delay));
    EXPECT_EQ(1, GetGlobalMsRightParameterIndex(bucket));
    // 0 is also the index of a real left parameter, so the index alone does not tell whether a
    // program has one; the Has functions do.
    EXPECT_EQ(0, GetGlobalMsRightParameterIndex(reverb));
    EXPECT_TRUE(HasGlobalLockParameter(bucket));
    EXPECT_FALSE(HasGlobalMsLeftParameter(reverb));
    EXPECT_EQ(2700, GetGlobalMsParameterMax(delay));
}
