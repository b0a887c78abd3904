// The stepped FX lists shown as text: the width, shelf-width and ratio records as Init builds them
// (and as the UI manager holder's life makes and frees them), the detector types and slope names,
// and the traces of indices beyond the tables.
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/MultiBCompSPlanePEQBand.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"

#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace
{
// A null record gives an empty list, so a missing record shows up as a failed comparison and not
// as a crash.
QStringList Texts(const sRepresentedData* record)
{
    QStringList texts;
    for (int n = 0; record != nullptr && n < record->mCount; ++n)
    {
        texts << record->mTexts[n];
    }
    return texts;
}

// The 33 texts run from widest to narrowest, and the place in the list is the parameter value: 0
// is "2.25 oct" and 32 is "1/9 oct". Fractions and decimals are mixed, so the order is easy to
// break when editing: "3/4 oct" belongs between .78 and .7.
const QStringList kWidthTexts = {
    "2.25 oct", "2.1 oct", "1.9 oct", "1.7 oct", "1.5 oct", "1.4 oct", "1.27 oct", "1.2 oct", "1.12 oct",
    "1.1 oct",  "1.05 oct", "1 oct",  ".97 oct", ".94 oct", ".9 oct",  ".88 oct",  ".86 oct", ".8 oct",
    ".78 oct",  "3/4 oct", ".7 oct",  "2/3 oct", ".62 oct", ".55 oct", ".45 oct",  ".38 oct", "1/3 oct",
    ".28 oct",  "1/4 oct", ".2 oct",  "1/6 oct", ".15 oct", "1/9 oct"};

const QStringList kRatioTexts = {
    "1 :1",   "1.02 :1", "1.05 :1", "1.07 :1", "1.1 :1",  "1.12 :1", "1.15 :1", "1.17 :1", "1.2 :1",
    "1.25 :1", "1.3 :1", "1.35 :1", "1.4 :1",  "1.45 :1", "1.5 :1",  "1.55 :1", "1.6 :1",  "1.65 :1",
    "1.7 :1",  "1.75 :1", "1.8 :1", "1.9 :1",  "2.0 :1",  "2.1 :1",  "2.2 :1",  "2.3 :1",  "2.4 :1",
    "2.5 :1",  "2.6 :1",  "2.8 :1", "3.0 :1",  "3.2 :1",  "3.4 :1",  "3.6 :1",  "3.8 :1",  "4.0 :1",
    "4.2 :1",  "4.4 :1",  "4.6 :1", "4.8 :1",  "5.0 :1",  "5.2 :1",  "5.5 :1",  "6 :1",    "6.5 :1",
    "7 :1",    "7.5 :1",  "8 :1",   "9 :1",    "10 :1",   "12 :1",   "16 :1",   "20 :1"};

// Sets the trace sink for one test and puts the previous one back.
class cTraceScope
{
public:
    // The previous sink is saved in the initialiser, before the body replaces it. The destructor's
    // body runs before mLog is destroyed, so the sink is never left pointing at a dead log.
    cTraceScope() : mPrevious(cEventLoggerInterface::Instance()) { cEventLoggerInterface::SetInstance(&mLog); }
    ~cTraceScope() { cEventLoggerInterface::SetInstance(mPrevious); }
    cRecordingEventLogger mLog;

private:
    cEventLoggerInterface* mPrevious;
};

class FXGUIIdentityTablesTest : public ::testing::Test
{
protected:
    void SetUp() override { cFXGUIIdentity::Init(); }
    // The records are static, so they would outlast the test. The holder test below starts by
    // asserting that there are none.
    void TearDown() override { cFXGUIIdentity::CleanUp(); }
};

TEST_F(FXGUIIdentityTablesTest, WidthRecordsShareTheirValuesAndDifferOnlyAtTheShelf)
{
    const sRepresentedData* const widths = cFXGUIIdentity::GetDynEQ4WidthRepresentedData();
    const sRepresentedData* const shelves = cFXGUIIdentity::GetDynEQ4ShelfWidthRepresentedData();
    ASSERT_NE(widths, nullptr);
    ASSERT_NE(shelves, nullptr);
    EXPECT_EQ(widths->mCount, 33);
    EXPECT_EQ(shelves->mCount, 33);
    // This compares addresses, not contents: both records must point at the same array.
    EXPECT_EQ(widths->mValues, shelves->mValues) << "one value array for both";
    for (int n = 0; n < widths->mCount; ++n)
    {
        EXPECT_EQ(widths->mValues[n], n);
    }
    EXPECT_EQ(Texts(widths), kWidthTexts);
    // The copy detaches when its first text is changed, so kWidthTexts keeps "2.25 oct" for the
    // other tests.
    QStringList shelfTexts = kWidthTexts;
    shelfTexts[0] = "Shelf";
    EXPECT_EQ(Texts(shelves), shelfTexts);
}

TEST_F(FXGUIIdentityTablesTest, RatioRecordHoldsTheFiftyThreeRatiosByValue)
{
    const sRepresentedData* const ratios = cFXGUIIdentity::GetMBCRatioRepresentedData();
    ASSERT_NE(ratios, nullptr);
    // The test stops here on a wrong count, because index 52 is read directly further down.
    ASSERT_EQ(ratios->mCount, 53);
    for (int n = 0; n < ratios->mCount; ++n)
    {
        EXPECT_EQ(ratios->mValues[n], n);
    }
    EXPECT_EQ(Texts(ratios), kRatioTexts);
    EXPECT_EQ(ratios->mTexts[22], QStringLiteral("2.0 :1"));
    EXPECT_EQ(ratios->mTexts[52], QStringLiteral("20 :1"));
}

TEST_F(FXGUIIdentityTablesTest, RecordsAreNullAfterCleanUpAndBackAfterInit)
{
    // Pointers fetched before this call must not be used after it, so every check asks the getters
    // again. They must answer null and not build the records on demand.
    cFXGUIIdentity::CleanUp();
    EXPECT_EQ(cFXGUIIdentity::GetDynEQ4WidthRepresentedData(), nullptr);
    EXPECT_EQ(cFXGUIIdentity::GetDynEQ4ShelfWidthRepresentedData(), nullptr);
    EXPECT_EQ(cFXGUIIdentity::GetMBCRatioRepresentedData(), nullptr);
    // A second Init has to rebuild everything. TearDown then cleans up this new set.
    cFXGUIIdentity::Init();
    EXPECT_EQ(Texts(cFXGUIIdentity::GetDynEQ4WidthRepresentedData()), kWidthTexts);
}

TEST(FXGUIIdentityTypesTest, DetectorTypesGiveTheirValueManualFlagAndName)
{
    struct sCase
    {
        UBYTE mType;
        UBYTE mManual;
        const char* mName;
    };
    // The type equals the index, and only the first two, "Peak" and "RMS", carry the manual flag.
    // Init is not called in this test, so the look-up must not depend on the records.
    const sCase kTypes[] = {{0, 1, "Peak"},      {1, 1, "RMS"},        {2, 0, "Auto Punch"},
                            {3, 0, "Auto Opto"}, {4, 0, "Slow AutoF"}, {5, 0, "Fast AutoF"}};
    cTraceScope traces;
    for (UBYTE index = 0; index < 6; ++index)
    {
        const sMBCType type = cFXGUIIdentity::GetMBCType(index);
        EXPECT_EQ(type.mType, kTypes[index].mType) << int(index);
        EXPECT_EQ(type.mManual, kTypes[index].mManual) << int(index);
        EXPECT_EQ(type.mName, QString(kTypes[index].mName)) << int(index);
    }
    EXPECT_EQ(traces.mLog.ErrorCount(), 0u);
}

TEST(FXGUIIdentityTypesTest, DetectorTypeBeyondTheTableIsTracedAndGivesTheFirst)
{
    cTraceScope traces;
    // 6 is the first index past the six types and 255 the largest a UBYTE holds, so both ends of
    // the invalid range are tried.
    for (UBYTE index : {UBYTE(6), UBYTE(255)})
    {
        const sMBCType type = cFXGUIIdentity::GetMBCType(index);
        EXPECT_EQ(type.mType, 0);
        EXPECT_EQ(type.mManual, 1);
        EXPECT_EQ(type.mName, QStringLiteral("Peak"));
    }
    // The index must be traced as a number. A UBYTE streamed as a character would not give this
    // text.
    EXPECT_EQ(traces.mLog.CountErrors("Unhandled MBC type index: 6"), 1);
    EXPECT_EQ(traces.mLog.CountErrors("Unhandled MBC type index: 255"), 1);
}

TEST(FXGUIIdentityTypesTest, SlopeNamesByModeAndUnknownWithOneTraceBeyond)
{
    cTraceScope traces;
    EXPECT_EQ(cFXGUIIdentity::GetMBCSlopeName(MBCOMP_SLOPE_6), QStringLiteral("Slope 6"));
    EXPECT_EQ(cFXGUIIdentity::GetMBCSlopeName(MBCOMP_SLOPE_18), QStringLiteral("Slope 18"));
    EXPECT_EQ(cFXGUIIdentity::GetMBCSlopeName(MBCOMP_SLOPE_24), QStringLiteral("Slope 24"));
    EXPECT_EQ(traces.mLog.ErrorCount(), 0u);
    // The cast makes a mode outside the three named ones. It must give a usable name as well as a
    // trace.
    EXPECT_EQ(cFXGUIIdentity::GetMBCSlopeName(eMBCompSlopeMode(3)), QStringLiteral("Unknown"));
    EXPECT_EQ(traces.mLog.CountErrors("Unhandled Mode: 3"), 1);
    // The total is checked besides the matching text, so a second, differently worded error would
    // also fail.
    EXPECT_EQ(traces.mLog.ErrorCount(), 1u);
    // The multiband graph names its modes from the same table.
    EXPECT_EQ(sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_24)->mName, QStringLiteral("Slope 24"));
}

class FXGUIIdentityHolderTest : public nSyscallTest::cSyscallThreadFixture
{
};

TEST_F(FXGUIIdentityHolderTest, TheHolderMakesTheRecordsAndFreesThemWhenItGoes)
{
    // Without this check, records left behind by an earlier test could pass for the holder's work.
    ASSERT_EQ(cFXGUIIdentity::GetDynEQ4WidthRepresentedData(), nullptr);
    cUIManagerHolder::CreateInstance();
    // value(0) gives an empty string when the list is empty, so a missing record fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(Texts(cFXGUIIdentity::GetDynEQ4ShelfWidthRepresentedData()).value(0), QStringLiteral("Shelf"));
    EXPECT_EQ(Texts(cFXGUIIdentity::GetMBCRatioRepresentedData()).size(), 53);
    cUIManagerHolder::DeleteInstance();
    // All three getters are asked, since a record left out of the clean-up would still return its
    // old pointer.
    EXPECT_EQ(cFXGUIIdentity::GetDynEQ4WidthRepresentedData(), nullptr);
    EXPECT_EQ(cFXGUIIdentity::GetDynEQ4ShelfWidthRepresentedData(), nullptr);
    EXPECT_EQ(cFXGUIIdentity::GetMBCRatioRepresentedData(), nullptr);
}
} // namespace
