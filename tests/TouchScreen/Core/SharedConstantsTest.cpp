// The shared constant tables: each described value with its number and text,
// the lists the pages build from them, the pick-off points' doubled texts,
// the greys and the unity graph band. All are compile-time constants, so a
// list copied from them while the program starts (as below) is already whole.
#include "Common/PickOffPointDescriptions.h"
#include "QtGUIComponents/GreyShades.h"
#include "StageBox/Core/UnityGraphBand.h"
#include "TouchScreen/Core/DescribedValues.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <vector>

// Built before main, as the pages' class-level lists are.
static_assert(CLOCK_SOURCE_DESCRIPTIONS[3].mValue == CLOCK_SOURCE_BNC, "a compile-time constant");
static_assert(PICK_OFF_POINT_DESCRIPTIONS[7].mDescription.size() == 11, "a compile-time constant");
constexpr QColor kDarkerGreyAtCompileTime = DARKER_GREY;

namespace
{
template <typename tEnum, size_t tCount>
QStringList ListOf(const sDescribedValue<tEnum> (&set)[tCount], std::initializer_list<int> values)
{
    QStringList list;
    for (int value : values)
    {
        const sDescribedValue<tEnum>* const described = FindDescribedValue(set, tEnum(value));
        list << (described != nullptr ? described->Description() : QStringLiteral("?"));
    }
    return list;
}

const QStringList kAudioSyncClockListAtStart = ListOf(CLOCK_SOURCE_DESCRIPTIONS, {0, 3, 1, 2, 4});

template <typename tEnum, size_t tCount>
std::vector<std::pair<int, std::string>> Rows(const sDescribedValue<tEnum> (&set)[tCount])
{
    std::vector<std::pair<int, std::string>> rows;
    for (const sDescribedValue<tEnum>& described : set)
    {
        rows.emplace_back(int(described.mValue), described.Description().toStdString());
    }
    return rows;
}

using tRows = std::vector<std::pair<int, std::string>>;

TEST(DescribedValues, EverySetHoldsItsValuesAndTextsInDefinitionOrder)
{
    EXPECT_EQ(Rows(USB_AUDIO_PLAYBACK_MODE_DESCRIPTIONS),
              (tRows{{0, "Play Single"}, {1, "Play All"}, {2, "Repeat Single"}, {3, "Repeat All"}}));
    EXPECT_EQ(Rows(TALKBACK_SOURCE_SELECTION_DESCRIPTIONS),
              (tRows{{0, "Unassigned"}, {1, "Local Input"}, {2, "USB"}, {3, "Ulvrin"}, {4, "IO Port 1"},
                     {5, "IO Port 2"}, {6, "Rack FX"}}));
    EXPECT_EQ(Rows(CLOCK_SOURCE_DESCRIPTIONS), (tRows{{0, "Internal (96kHz)"}, {1, "I/O Port 1"}, {2, "I/O Port 2"},
                                                      {3, "Ext BNC (96kHz only)"}, {4, "Ulvrin"}}));
    EXPECT_EQ(Rows(WORD_CLOCK_OUT_DESCRIPTIONS), (tRows{{0, "Off"}, {1, "44.1kHz"}, {2, "48kHz"}, {3, "96kHz"}}));
    EXPECT_EQ(Rows(AES_SAMPLE_RATE_DESCRIPTIONS),
              (tRows{{0, "44.1kHz (SRC Enabled)"}, {1, "48kHz (SRC Enabled)"}, {2, "96kHz (SRC Bypass)"}}));
    EXPECT_EQ(Rows(MAIN_MIX_MODE_DESCRIPTIONS), (tRows{{0, "None"}, {1, "LR"}, {2, "LR+MSum"}, {3, "LR+M"},
                                                       {4, "L C R"}, {6, "L C R +"}, {5, "5.1 Surround"}}));
    EXPECT_EQ(Rows(PICK_OFF_POINT_DESCRIPTIONS),
              (tRows{{1, "Post Digital Attenuation"}, {2, "Post Preamp"}, {3, "Post Gate/PEQ"},
                     {4, "Post Compressor"}, {5, "Post Delay"}, {6, "Post Gate Sidechain"},
                     {7, "Post Compressor Sidechain"}, {10, "Post Preamp"}, {11, "Post Mix Matrix"}, {12, "Post PEQ"},
                     {13, "Post NEQ"}, {14, "Post Compressor"}, {15, "Post Fader"}, {16, "Post Insert Return"},
                     {17, "Post Compressor Sidechain"}}));
    // The main mix modes are one byte wide, the others as wide as they are kept.
    EXPECT_EQ(sizeof(MAIN_MIX_MODE_DESCRIPTIONS[0].mValue), 1u);
    EXPECT_EQ(sizeof(CLOCK_SOURCE_DESCRIPTIONS[0].mValue), 4u);
    EXPECT_EQ(sizeof(TALKBACK_SOURCE_SELECTION_DESCRIPTIONS[0].mValue), 4u);
}

TEST(DescribedValues, PagesBuildTheirListsInTheirOwnOrder)
{
    // The audio-sync page shows the external word clock second, although its value is 3; the list was
    // copied before main.
    EXPECT_EQ(kAudioSyncClockListAtStart, (QStringList{"Internal (96kHz)", "Ext BNC (96kHz only)", "I/O Port 1",
                                                        "I/O Port 2", "Ulvrin"}));
    EXPECT_EQ(ListOf(WORD_CLOCK_OUT_DESCRIPTIONS, {1, 2, 3}), (QStringList{"44.1kHz", "48kHz", "96kHz"}));
    // The mixer-configuration page: six modes, no "5.1 Surround", "L C R +" last.
    const QStringList mixModes = ListOf(MAIN_MIX_MODE_DESCRIPTIONS, {0, 1, 2, 3, 4, 6});
    EXPECT_EQ(mixModes.size(), 6);
    EXPECT_EQ(mixModes.last(), QStringLiteral("L C R +"));
    EXPECT_FALSE(mixModes.contains(QStringLiteral("5.1 Surround")));
    // The automatic mic mixer's input points, two of them labelled around the mixer.
    EXPECT_EQ(ListOf(PICK_OFF_POINT_DESCRIPTIONS, {4}).first() + " (Pre AMM)", QStringLiteral("Post Compressor (Pre AMM)"));
    EXPECT_EQ(ListOf(PICK_OFF_POINT_DESCRIPTIONS, {10, 16, 12, 13, 14, 15}),
              (QStringList{"Post Preamp", "Post Insert Return", "Post PEQ", "Post NEQ", "Post Compressor",
                           "Post Fader"}));
}

TEST(DescribedValues, PickOffTextsRepeatAcrossInputsAndMixesAndSomeValuesHaveNone)
{
    const auto text = [](int value) {
        const sDescribedValue<eMeterType>* const described =
            FindDescribedValue(PICK_OFF_POINT_DESCRIPTIONS, eMeterType(value));
        return described != nullptr ? described->Description() : QString();
    };
    EXPECT_EQ(text(10), text(2));
    EXPECT_EQ(text(14), text(4));
    EXPECT_EQ(text(17), text(7));
    for (int value : {0, 8, 9, 18, 67})
    {
        EXPECT_EQ(FindDescribedValue(PICK_OFF_POINT_DESCRIPTIONS, eMeterType(value)), nullptr) << value;
    }
    // The meter table names its meters by them: one copy of each text.
    for (const sDescribedValue<eMeterType>& described : PICK_OFF_POINT_DESCRIPTIONS)
    {
        EXPECT_EQ(cMeteringUtility::GetMeterSourceName(described.mValue), described.mDescription.data());
    }
    EXPECT_EQ(cMeteringUtility::GetMeterSourceName(METER_INPUT_GATE_GAIN_REDUCTION), nullptr);
}

TEST(GreyShades, TheThreeGreysAreOpaqueAndNotRoundedUp)
{
    const std::pair<QColor, QColor> greys[] = {{MID_GREY, QColor(127, 127, 127, 255)},
                                               {DARK_GREY, QColor(63, 63, 63, 255)},
                                               {DARKER_GREY, QColor(31, 31, 31, 255)}};
    for (const auto& grey : greys)
    {
        EXPECT_EQ(grey.first, grey.second) << grey.second.name().toStdString();
        EXPECT_EQ(grey.first.alpha(), 255);
        EXPECT_EQ(kDarkerGreyAtCompileTime, DARKER_GREY);
    }
}

TEST(UnityGraphBand, OneInTwentyEightFractionBitsThenZeros)
{
    EXPECT_EQ(UNITY_GRAPH_BAND_COEFFICIENTS, (std::array<SLONG, 5>{268435456, 0, 0, 0, 0}));
}
} // namespace
