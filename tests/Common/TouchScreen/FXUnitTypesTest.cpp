// The FX type table looked up by type, never by position, the FX class indices by name, and the
// input pick-off names in their table order.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "Common/TouchScreen/InputSourcePointNames.h"

#include <gtest/gtest.h>

#include <QString>

#include <iterator>

namespace
{
TEST(FXUnitTypesTest, RecordsAreFoundByTheirType)
{
    struct sCase
    {
        SLONG mType;
        const char* mName;
        const char* mClass;
    };
    const sCase cases[] = {
        // Declared after types 10 and 11.
        {9, "De Esser", "De-Esser"},
        {10, "Vocal Shift", "Pitch Shift"},
        {11, "Pitch Doubler", "Pitch Shift"},
        {13, "Dynamic EQ4", "Dynamic EQ"},
        {16, "Transient", "Transient Controller"},
        {21, "SDRAM Test", "Empty Rack"},
        {1, "SMR", "Reverbs"},
        // Outside 1 to 21: the empty rack.
        {0, "Empty Rack", "Empty Rack"},
        {22, "Empty Rack", "Empty Rack"},
        {-1, "Empty Rack", "Empty Rack"},
    };
    for (const sCase& c : cases)
    {
        const sFXUnitType& record = nFXUnitTypes::Of(c.mType);
        EXPECT_EQ(record.mName, QLatin1String(c.mName)) << c.mType;
        EXPECT_EQ(record.mClassName, QLatin1String(c.mClass)) << c.mType;
        EXPECT_EQ(record.mWord, 0x0200);
        EXPECT_EQ(record.mByte, 2);
    }
    ASSERT_EQ(std::size(FX_UNIT_TYPES), 22u);
    for (SLONG type = 1; type <= 21; ++type)
    {
        EXPECT_EQ(nFXUnitTypes::Of(type).mType, type);
    }
}

TEST(FXUnitTypesTest, ClassIndicesByExactName)
{
    struct sCase
    {
        const char* mClass;
        int mIndex;
    };
    const sCase cases[] = {
        {"Reverbs", 0},          {"Stereo Tap Delay", 1}, {"Dimension Chorus", 13}, {"Empty Rack", 14},
        {"De-Esser", 11},        {"Gated Verb", 10},
        // The five classes without a place, a display name that is not a class, and case.
        {"Pitch Shift", 14},     {"Rotary Speaker", 14},  {"Dynamic EQ", 14},       {"Multi Band Comp 3", 14},
        {"Multi Band Comp 4", 14}, {"De Esser", 14},      {"reverbs", 14},          {"", 14},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(nFXUnitTypes::ClassIndexOf(QString::fromLatin1(c.mClass)), c.mIndex) << c.mClass;
    }
    // Each listed type's class gives its place, or 14.
    EXPECT_EQ(nFXUnitTypes::ClassIndexOf(nFXUnitTypes::Of(FX_UNIT_PITCH_DOUBLER).mClassName), 14);
    EXPECT_EQ(nFXUnitTypes::ClassIndexOf(nFXUnitTypes::Of(FX_UNIT_ECHO).mClassName), 3);
}
TEST(FXUnitTypesTest, PickOffNamesInTableOrder)
{
    const QStringList names = InputSourcePointTexts();
    const QList<eInputChannelSourcePoint> points = InputSourcePoints();
    ASSERT_EQ(names.size(), 8);
    ASSERT_EQ(points.size(), 8);
    EXPECT_EQ(names.first(), QStringLiteral("Post Preamp"));
    EXPECT_EQ(names.last(), QStringLiteral("Post Delay"));
    for (int index = 0; index < 8; ++index)
    {
        // The table's values run 0 to 7 in its order.
        EXPECT_EQ(int(points.at(index)), index) << qPrintable(names.at(index));
    }
}
} // namespace
