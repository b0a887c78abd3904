// The controllers' vocabulary before and after start-up made it: no instance is a traced null,
// the first one made is the instance the pages get, and its names are the key and fader
// functions' own display names.
#include "tests/Support/RecordingEventLogger.h"

#include "TouchScreen/Forms/Setup/IPCtlrDefines.h"

#include "Common/SoftSettings/SoftKeyTypes.h"
#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Records the errors traced during one test and detaches the recorder before it is destroyed with
// the fixture.
class IPCtlrDefinesTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cRecordingEventLogger mTraces;
};

// Holds only while no cIPCtlrDefines is alive in the program, so the other tests here keep theirs
// local and let them go at their end.
TEST_F(IPCtlrDefinesTest, NoInstanceBeforeStartUpIsATracedNull)
{
    // Stops the test at once if an instance was left over, as the checks below would then say
    // nothing about the state before start-up.
    ASSERT_EQ(gIPCtlrDefines, nullptr);
    EXPECT_EQ(cIPCtlrDefines::Instance(), nullptr);
    EXPECT_EQ(cIPCtlrDefines::SingletonProvider(nullptr, nullptr), nullptr);
    // One error from Instance() and one from SingletonProvider(); reading the global pointer
    // directly traces nothing.
    EXPECT_EQ(mTraces.CountErrors("gIPCtlrDefines is NULL"), 2);
}

// Construction registers the object only when none is registered yet, and destruction of the
// registered one clears the pointer.
TEST_F(IPCtlrDefinesTest, TheFirstMadeIsTheInstanceUntilItGoes)
{
    auto first = std::make_unique<cIPCtlrDefines>();
    auto second = std::make_unique<cIPCtlrDefines>();
    EXPECT_EQ(cIPCtlrDefines::Instance(), first.get());
    // The provider hands out the registered object and makes none of its own; null arguments are
    // enough for it here.
    EXPECT_EQ(cIPCtlrDefines::SingletonProvider(nullptr, nullptr), first.get());
    first.reset();
    // The second object is still alive at this point, yet it does not take the first one's place:
    // the pointer goes to null.
    EXPECT_EQ(gIPCtlrDefines, nullptr);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// Walks each list of codes beside its list of names and compares every name with the one the
// utility gives for the code at the same index.
TEST_F(IPCtlrDefinesTest, NamesAreTheFunctionsOwnDisplayNames)
{
    const cIPCtlrDefines defines;
    // The pairs hold addresses, so the lists are not copied. An initialiser list needs one element
    // type, so the four code lists must share a type and the four name lists must too.
    for (const auto& [codes, names] : {std::make_pair(&defines.GetChannelStripFunctions(),
                                                      &defines.GetChannelStripFunctionNames()),
                                       std::make_pair(&defines.GetAllSoftKeyFunctions(),
                                                      &defines.GetAllSoftKeyFunctionNames()),
                                       std::make_pair(&defines.GetAllGPIFunctions(), &defines.GetAllGPIFunctionNames()),
                                       std::make_pair(&defines.GetAllGPOFunctions(), &defines.GetAllGPOFunctionNames())})
    {
        // An assertion and not an expectation, because the loop uses one index for both lists and
        // would run past a shorter list of names.
        ASSERT_EQ(codes->size(), names->size());
        for (int i = 0; i < codes->size(); ++i)
        {
            EXPECT_EQ(names->at(i),
                      cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::eFunction(codes->at(i).toInt())));
        }
    }
    // Written out by hand: the entries 0, 7 to 10, 13 and 14 of the full function table further
    // down. Gain, entry 11, is not offered for a shifted rotary.
    const QStringList expected = {"Unused", "Pan", "Aux Send Pan", "FX Send Pan", "Matrix Send Pan",
                                  "Source Selector Source", "Scene Select"};
    EXPECT_EQ(defines.GetRotaryShiftFunctionNames(), expected);
    // The loop above would still pass if a code and its name moved together; these two fixed
    // positions catch a changed order.
    EXPECT_EQ(defines.GetAllSoftKeyFunctionNames().last(), QString("Virtual SoundCheck"));
    EXPECT_EQ(defines.GetAllGPOFunctionNames().at(7), QString("Static Output"));
}

// A function past the last gives an empty name and an error, while an unknown colour falls back to
// a shade.
TEST_F(IPCtlrDefinesTest, UtilityNamesAndColoursCoverEveryCodeAndTraceTheRest)
{
    EXPECT_EQ(cIPCtlrUIUtility::GetContinuousControllerFunctionName(nIPCtlrContinuousController::GAIN_LEVEL),
              QString("Gain"));
    EXPECT_TRUE(cIPCtlrUIUtility::GetContinuousControllerFunctionName(
                    nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS)
                    .isEmpty());
    EXPECT_EQ(mTraces.CountErrors("Unknown Fader Function 15"), 1);
    EXPECT_EQ(cIPCtlrUIUtility::GetQColour(RGB_LED_RED), QColor(255, 69, 74));
    // Code 9 is past the last colour and gets the dark grey of code 0.
    EXPECT_EQ(cIPCtlrUIUtility::GetQColour(eRGBLEDColours(9)), QColor(30, 30, 30));
}
// Every fader function's name and every LED colour's shade, as the set-up pages show them.
TEST_F(IPCtlrDefinesTest, EveryFunctionNameAndLEDColourIsTheTables)
{
    // Indexed by function code, so the order matters: "Gain" is entry 11 and "Scene Select" is
    // entry 14.
    const char* const names[] = {"Unused",          "Input Level",       "Mix Level",   "DCA Level",
                                 "Aux Send Level",  "FX Send Level",     "Matrix Send Level", "Pan",
                                 "Aux Send Pan",    "FX Send Pan",       "Matrix Send Pan",   "Gain",
                                 "Source Selector Level", "Source Selector Source", "Scene Select"};
    // Keeps the loop below inside the table: a function added without a name stops the build.
    static_assert(sizeof(names) / sizeof(names[0]) == nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS,
                  "one name per function");
    for (int function = 0; function < nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS; ++function)
    {
        EXPECT_EQ(cIPCtlrUIUtility::GetContinuousControllerFunctionName(
                      nIPCtlrContinuousController::eFunction(function)),
                  QString(names[function]))
            << function;
    }
    // The lower bound is guarded too: a negative code has no name.
    EXPECT_TRUE(cIPCtlrUIUtility::GetContinuousControllerFunctionName(nIPCtlrContinuousController::eFunction(-1))
                    .isEmpty());
    // Indexed by colour code, 0 to 7. A new colour needs its shade here, since the loop below runs
    // to the enumeration's count.
    const QColor shades[] = {{30, 30, 30},    {255, 69, 74},   {46, 204, 113}, {245, 215, 110},
                             {68, 108, 179},  {200, 80, 200},  {78, 205, 196}, {225, 225, 225}};
    for (int colour = 0; colour < nRGBLEDColours::NUMBER_OF_RGB_LED_COLOURS; ++colour)
    {
        EXPECT_EQ(cIPCtlrUIUtility::GetQColour(eRGBLEDColours(colour)), shades[colour]) << colour;
        EXPECT_EQ(cIPCtlrUIUtility::GetQColour(eRGBLEDColours(colour)).alpha(), 255) << colour;
    }
    // Codes just outside either end, -1 and 8, both get the shade of code 0.
    EXPECT_EQ(cIPCtlrUIUtility::GetQColour(eRGBLEDColours(-1)), shades[0]);
    EXPECT_EQ(cIPCtlrUIUtility::GetQColour(eRGBLEDColours(8)), shades[0]);
}

// The function a strip's fader or rotary gets, by the strip and the mix it works on; a mix that
// takes no sends, or a strip type past the last, is traced and unused.
TEST_F(IPCtlrDefinesTest, TheLevelFunctionFollowsTheStripAndItsMix)
{
    using namespace nIPCtlrContinuousController;
    // Takes plain integers and casts them, so that a row can use a strip type past the last, such
    // as 15.
    const auto key = [](int type, int number) { return sChannelStripKey{eChannelStripType(type), UBYTE(number)}; };
    // With a mix of type 0 the strip's type decides: 1 and 11 give the input level, 12 the DCA
    // level. With a mix, the mix's type decides: input key (1, 5) on mix type 4 or 5 gives an aux
    // send, on 6 or 7 an FX send and on 9 or 10 a matrix send. Strip type 0 is unused without an
    // error.
    struct
    {
        sChannelStripKey mChannel;
        sChannelStripKey mMix;
        eFunction mExpected;
        const char* mTrace;
    } const cases[] = {
        {key(0, 0), key(0, 0), UNUSED, nullptr},
        {key(1, 5), key(0, 0), INPUT_LEVEL, nullptr},
        {key(11, 3), key(0, 0), INPUT_LEVEL, nullptr},
        {key(2, 0), key(0, 0), MIX_LEVEL, nullptr},
        {key(8, 0), key(0, 0), MIX_LEVEL, nullptr},
        {key(10, 1), key(0, 0), MIX_LEVEL, nullptr},
        {key(13, 0), key(0, 0), MIX_LEVEL, nullptr},
        {key(14, 1), key(0, 0), MIX_LEVEL, nullptr},
        {key(12, 7), key(0, 0), DCA_LEVEL, nullptr},
        {key(15, 0), key(0, 0), UNUSED, "Invalid Channel Level Type"},
        {key(1, 5), key(4, 0), AUX_SEND_LEVEL, nullptr},
        {key(1, 5), key(5, 1), AUX_SEND_LEVEL, nullptr},
        {key(1, 5), key(6, 0), FX_SEND_LEVEL, nullptr},
        {key(1, 5), key(7, 2), FX_SEND_LEVEL, nullptr},
        {key(1, 5), key(9, 0), MATRIX_SEND_LEVEL, nullptr},
        {key(1, 5), key(10, 0), MATRIX_SEND_LEVEL, nullptr},
        {key(1, 1), key(2, 2), UNUSED, "Invalid Mix Type: 2"},
        {key(1, 1), key(8, 0), UNUSED, "Invalid Mix Type: 8"},
        {key(1, 1), key(12, 0), UNUSED, "Invalid Mix Type: 12"},
    };
    for (const auto& test : cases)
    {
        // The traces are not cleared between rows, so a row that expects no error compares with
        // the count it started from.
        const size_t before = mTraces.ErrorCount();
        EXPECT_EQ(cIPCtlrUIUtility::GetChannelLevelFunctionType(test.mChannel, test.mMix), test.mExpected)
            << int(test.mChannel.mChannelStripType) << " on " << int(test.mMix.mChannelStripType);
        if (test.mTrace != nullptr)
        {
            // Counts over all rows so far, so each expected text may appear in one row only; the
            // type at its end keeps the mix errors apart.
            EXPECT_EQ(mTraces.CountErrors(test.mTrace), 1) << test.mTrace;
        }
        else
        {
            EXPECT_EQ(mTraces.ErrorCount(), before) << int(test.mChannel.mChannelStripType);
        }
    }
}
} // namespace
