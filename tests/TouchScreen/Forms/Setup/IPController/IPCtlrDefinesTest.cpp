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
class IPCtlrDefinesTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cRecordingEventLogger mTraces;
};

TEST_F(IPCtlrDefinesTest, NoInstanceBeforeStartUpIsATracedNull)
{
    ASSERT_EQ(gIPCtlrDefines, nullptr);
    EXPECT_EQ(cIPCtlrDefines::Instance(), nullptr);
    EXPECT_EQ(cIPCtlrDefines::SingletonProvider(nullptr, nullptr), nullptr);
    EXPECT_EQ(mTraces.CountErrors("gIPCtlrDefines is NULL"), 2);
}

TEST_F(IPCtlrDefinesTest, TheFirstMadeIsTheInstanceUntilItGoes)
{
    auto first = std::make_unique<cIPCtlrDefines>();
    auto second = std::make_unique<cIPCtlrDefines>();
    EXPECT_EQ(cIPCtlrDefines::Instance(), first.get());
    EXPECT_EQ(cIPCtlrDefines::SingletonProvider(nullptr, nullptr), first.get());
    first.reset();
    EXPECT_EQ(gIPCtlrDefines, nullptr);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(IPCtlrDefinesTest, NamesAreTheFunctionsOwnDisplayNames)
{
    const cIPCtlrDefines defines;
    for (const auto& [codes, names] : {std::make_pair(&defines.GetChannelStripFunctions(),
                                                      &defines.GetChannelStripFunctionNames()),
                                       std::make_pair(&defines.GetAllSoftKeyFunctions(),
                                                      &defines.GetAllSoftKeyFunctionNames()),
                                       std::make_pair(&defines.GetAllGPIFunctions(), &defines.GetAllGPIFunctionNames()),
                                       std::make_pair(&defines.GetAllGPOFunctions(), &defines.GetAllGPOFunctionNames())})
    {
        ASSERT_EQ(codes->size(), names->size());
        for (int i = 0; i < codes->size(); ++i)
        {
            EXPECT_EQ(names->at(i),
                      cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::eFunction(codes->at(i).toInt())));
        }
    }
    const QStringList expected = {"Unused", "Pan", "Aux Send Pan", "FX Send Pan", "Matrix Send Pan",
                                  "Source Selector Source", "Scene Select"};
    EXPECT_EQ(defines.GetRotaryShiftFunctionNames(), expected);
    EXPECT_EQ(defines.GetAllSoftKeyFunctionNames().last(), QString("Virtual SoundCheck"));
    EXPECT_EQ(defines.GetAllGPOFunctionNames().at(7), QString("Static Output"));
}

TEST_F(IPCtlrDefinesTest, UtilityNamesAndColoursCoverEveryCodeAndTraceTheRest)
{
    EXPECT_EQ(cIPCtlrUIUtility::GetContinuousControllerFunctionName(nIPCtlrContinuousController::GAIN_LEVEL),
              QString("Gain"));
    EXPECT_TRUE(cIPCtlrUIUtility::GetContinuousControllerFunctionName(
                    nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS)
                    .isEmpty());
    EXPECT_EQ(mTraces.CountErrors("Unknown Fader Function 15"), 1);
    EXPECT_EQ(cIPCtlrUIUtility::GetQColour(RGB_LED_RED), QColor(255, 69, 74));
    EXPECT_EQ(cIPCtlrUIUtility::GetQColour(eRGBLEDColours(9)), QColor(30, 30, 30));
}
} // namespace
