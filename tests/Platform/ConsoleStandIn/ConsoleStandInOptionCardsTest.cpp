// The console stand-in's touch screen with I/O port cards fitted by its
// settings, as a real process on 127.0.0.1: this process, a second unit,
// finds the touch screen's card models by name over TCP and sees each one
// linked to its card's status object on the stand-in's engine, byte for byte
// both ways, and bad input to a card change nothing.
#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"
#include "Common/TouchScreen/OptionCards/PortBPlusDanteOptionCard.h"
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <string>

namespace
{
constexpr UWORD kMode = cRUVOptionCard::M_RUV_OPTION_CARD_MODE;
constexpr UWORD kStatusRedundant = cRUVOptionCard::kStatusEnableRedundantParameter;

class cConsoleStandInOptionCardsTest : public cConsoleStandInHarness
{
protected:
    // Starts the stand-in with these cards (hexadecimal IDs) in the engine's two slots.
    bool StartWithCards(const char* cards)
    {
        if (!QDir().mkpath(QDir(SettingsFolder()).filePath("Jorvane")))
        {
            return false;
        }
        QFile settings(QDir(SettingsFolder()).filePath("Jorvane/ConsoleStandIn.ini"));
        if (!settings.open(QIODevice::WriteOnly))
        {
            return false;
        }
        settings.write(QByteArray("[Setup]\nPendrixOptionCards=") + cards + "\n");
        settings.close();
        return StartStandIn();
    }
    // Whether the stand-in has traced this, reading what it writes as it comes.
    bool Traced(const std::string& trace)
    {
        return WaitUntil([&] { return mStandIn.Errors().find(trace) != std::string::npos; });
    }
    // A parameter's value once it is what is wanted: the current one, or the next ones told.
    QByteArray Reaches(const sRemote& object, UWORD parameter, const QByteArray& wanted)
    {
        QByteArray value = Subscribe(object, parameter);
        for (size_t told = 1; value != wanted && told < 4; ++told)
        {
            value = Next(object, parameter, told);
        }
        return value;
    }
};

TEST_F(cConsoleStandInOptionCardsTest, TheRUVCardsModeFollowsAndSetsTheEnginesRUVCardOverTCP)
{
    // An RUV card on the port-B adapter in slot 1, a Dante card in slot 2.
    ASSERT_TRUE(StartWithCards("03, 20"));
    const sRemote card = Find("127.0.0.1/RUV Option Card, Port 1");
    const sRemote status = Find("127.0.0.1/RUV Option Card Status. Option Card, 01");
    EXPECT_NE(Find("127.0.0.1/Dante Option Card, Port 2").mHandle, kNoHandle);
    // The engine's fresh card has redundancy on and routing 0: mode 0.
    EXPECT_EQ(Reaches(card, kMode, Bytes({0})), Bytes({0})) << mStandIn.Dump();
    EXPECT_EQ(Subscribe(status, kStatusRedundant), Bytes({1}));

    // Mode 1 sent to the card turns the engine's redundancy off.
    Send(card, kMode, Bytes({1}));
    EXPECT_EQ(Next(status, kStatusRedundant, 1), Bytes({0})) << mStandIn.Dump();
    // Routing 1 set on the engine's card reaches the model: mode 2.
    size_t modes = mRecorder->From(card.mHandle, kMode).size();
    Send(status, cRUVOptionCard::kStatusInputRoutingModeParameter, Bytes({1}));
    EXPECT_EQ(Next(card, kMode, modes), Bytes({2})) << mStandIn.Dump();

    // A mode without a record, a setting without its byte and an unknown method are dropped: the
    // engine hears nothing of them, and routing 0 from the engine then makes mode 1.
    modes = mRecorder->From(card.mHandle, kMode).size();
    Send(card, kMode, Bytes({3}));
    Send(card, cRUVOptionCard::M_RUV_OPTION_CARD_ENABLE_REDUNDANT);
    Send(card, UWORD(PARAMETER_BASE + 7), Bytes({1}));
    Send(status, cRUVOptionCard::kStatusInputRoutingModeParameter, Bytes({0}));
    EXPECT_EQ(Next(card, kMode, modes), Bytes({1})) << mStandIn.Dump();
    EXPECT_EQ(mRecorder->From(status.mHandle, kStatusRedundant).size(), 2u);
    for (const char* trace : {"RUV mode 3 has no record, ignored", "Short message 0x1000 for \"RUV Option Card, Port 1\"",
                              "Unknown Method: 4103"})
    {
        EXPECT_TRUE(Traced(trace)) << trace;
    }

    // A version text set on the engine's Dante card reaches its model, on the touch screen's thread.
    Send(Find("127.0.0.1/Port B Plus Dante Option Card, 02"), cPortBPlusDanteOptionCard::kStatusVersionParameter,
         QByteArray("UF V9.9", 8));
    EXPECT_TRUE(Traced("Update Version String UF V9.9")) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInOptionCardsTest, TheGigaRUVCardsFormatReachesTheEnginesStatusObjectOverTCP)
{
    // A gigaRUV card in slot 1, a Dante V3 card in slot 2.
    ASSERT_TRUE(StartWithCards("11, 2C"));
    const sRemote card = Find("127.0.0.1/GigaRUV Option Card, Port 1");
    const sRemote status = Find("127.0.0.1/Port B Giga RUV Status - Port 1");
    EXPECT_NE(Find("127.0.0.1/Dante Option Card, Port 2").mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(card, cGigaRUVOptionCard::kTxFormatParameter), Bytes({1}));
    EXPECT_EQ(Subscribe(status, cGigaRUVOptionCard::kStatusTxFormatParameter), Bytes({1}));

    // A format the link does not know is dropped; format 2 reaches the engine.
    Send(card, cGigaRUVOptionCard::kTxFormatParameter, Bytes({5}));
    Send(card, cGigaRUVOptionCard::kTxFormatParameter, Bytes({2}));
    EXPECT_EQ(Next(status, cGigaRUVOptionCard::kStatusTxFormatParameter, 1), Bytes({2})) << mStandIn.Dump();
    EXPECT_TRUE(Traced("GigaRUV Option Card, Port 1: transmit format 5 refused"));
    // The engine's status object may go back to the format its link reports: the refused one never came.
    for (const QByteArray& told : mRecorder->From(status.mHandle, cGigaRUVOptionCard::kStatusTxFormatParameter))
    {
        EXPECT_TRUE(told == Bytes({1}) || told == Bytes({2})) << told.toHex().toStdString();
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The table's main-thread checks and the connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
