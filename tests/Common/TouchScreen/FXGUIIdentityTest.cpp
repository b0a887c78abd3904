// What panel an FX program gets and its display name, the effect identities, and the panel
// geometry at the scaling factors the panels run at.
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the panel, names and geometry that cFXGUIIdentity gives, mostly from tables of literal
// expectations. One table maps program numbers to a display name and a panel type, another maps
// design rectangles and a factor to scaled ones. The tests keep no state and can run in any order.
// A failing table row is identified by the program or the rectangle streamed into the check.
struct sProgramCase
{
    ULONG mProgram;
    const char* mName;
    eFXUnitType mEffect;
    const char* mEffectName;
};

// Name and panel are listed apart because they do not follow each other: programs 2 to 5 have four
// names but one SMR panel, while 25, 26 and 28 keep their own names on the empty rack.
const sProgramCase kPrograms[] = {
    {0, "Empty Rack", FX_UNIT_EMPTY_RACK, "Empty Rack"},
    {1, "Bypass", FX_UNIT_EMPTY_RACK, "Empty Rack"},
    {2, "Classic", FX_UNIT_SMR, "SMR"},
    {3, "Hall", FX_UNIT_SMR, "SMR"},
    {4, "EMT", FX_UNIT_SMR, "SMR"},
    {5, "Room", FX_UNIT_SMR, "SMR"},
    {9, "Chorus", FX_UNIT_SYMPHONIC, "Symphonic"},
    {13, "Deesser", FX_UNIT_DE_ESSER, "De Esser"},
    {21, "Bucket Brigade", FX_UNIT_BUCKET_BRIGADE, "Bucket Brigade"},
    {25, "Memory Scrub", FX_UNIT_EMPTY_RACK, "Empty Rack"},
    {26, "Dimension Chorus", FX_UNIT_EMPTY_RACK, "Empty Rack"},
    {27, "SDRAM Test", FX_UNIT_SDRAM_TEST, "SDRAM Test"},
    {28, "Mute", FX_UNIT_EMPTY_RACK, "Empty Rack"},
    // Beyond the table: program 0's name and the empty rack.
    {29, "Empty Rack", FX_UNIT_EMPTY_RACK, "Empty Rack"},
    {4000, "Empty Rack", FX_UNIT_EMPTY_RACK, "Empty Rack"},
};

TEST(FXGUIIdentityTest, ProgramsGiveTheirPanelAndTheNameInTheirDefinition)
{
    for (const sProgramCase& c : kPrograms)
    {
        const sFXUnitType type = cFXGUIIdentity::GetSFXUnitTypeOfProgram(c.mProgram);
        EXPECT_EQ(type.mType, c.mEffect) << c.mProgram;
        EXPECT_EQ(QString(type.mName).toStdString(), c.mEffectName) << c.mProgram;
        EXPECT_EQ(cFXGUIIdentity::GetNameAsQString(c.mProgram).toStdString(), c.mName) << c.mProgram;
    }
}

TEST(FXGUIIdentityTest, EffectTypesOutsideTheTableGiveTheEmptyRack)
{
    for (const SLONG type : {0, 22, 100, -1})
    {
        EXPECT_EQ(cFXGUIIdentity::GetSFXUnitType(eFXUnitType(type)).mType, FX_UNIT_EMPTY_RACK) << type;
    }
    // The class name is a separate text from the display name: SDRAM Test has the class name of
    // the empty rack, and "De Esser" on screen is "De-Esser" here.
    EXPECT_EQ(QString(cFXGUIIdentity::GetSFXUnitType(FX_UNIT_SDRAM_TEST).mClassName), QStringLiteral("Empty Rack"));
    EXPECT_EQ(QString(cFXGUIIdentity::GetSFXUnitType(FX_UNIT_VOCAL_SHIFT).mClassName),
              QString(cFXGUIIdentity::GetSFXUnitType(FX_UNIT_PITCH_DOUBLER).mClassName));
    EXPECT_EQ(QString(cFXGUIIdentity::GetSFXUnitType(FX_UNIT_DE_ESSER).mClassName), QStringLiteral("De-Esser"));
}

struct sRectCase
{
    double mFactor;
    QRect mDesign;
    QRect mScaled;
};

// Position affects the scaled size: at 1.25 a side of 10 starting at 2 becomes 13, but starting at
// 1 it becomes 12.
const sRectCase kRects[] = {
    {1.0, QRect(100, 40, 50, 30), QRect(100, 40, 50, 30)},
    {1.0, QRect(0, 0, 1118, 382), QRect(0, 0, 1118, 382)},
    {1.25, QRect(100, 40, 50, 30), QRect(125, 50, 62, 37)},
    {1.25, QRect(2, 1, 10, 10), QRect(2, 1, 13, 12)},
    {1.25, QRect(0, 0, 1118, 382), QRect(0, 0, 1399, 479)},
    {0.5, QRect(100, 40, 50, 30), QRect(49, 19, 25, 15)},
    {0.5, QRect(2, 1, 10, 10), QRect(0, 1, 5, 4)},
    {0.5, QRect(0, 0, 1118, 382), QRect(0, 0, 558, 190)},
    {1.001, QRect(0, 0, 1118, 382), QRect(0, 0, 1120, 382)},
    {1.001, QRect(100, 40, 50, 30), QRect(100, 40, 50, 30)},
};

TEST(FXGUIIdentityTest, DesignRectanglesScaleOnePixelPerStepFromTheOrigin)
{
    for (const sRectCase& c : kRects)
    {
        const QRect& d = c.mDesign;
        EXPECT_EQ(cFXGUIIdentity::GetResizedRect(d.x(), d.y(), d.width(), d.height(), c.mFactor), c.mScaled)
            << c.mFactor << " " << d.x() << "," << d.y() << "," << d.width() << "," << d.height();
    }
    // The panel size is not the scaled full rectangle: at 1.25 it is 1398 by 478, from 1397.5 and
    // 477.5, where the rectangle above gives 1399 by 479.
    EXPECT_EQ(cFXGUIIdentity::GetFXSize(1.0), QSize(1118, 382));
    EXPECT_EQ(cFXGUIIdentity::GetFXSize(1.25), QSize(1398, 478));
    EXPECT_EQ(cFXGUIIdentity::GetFXSize(0.5), QSize(559, 191));
    EXPECT_EQ(cFXGUIIdentity::GetFXSize(1.001), QSize(1119, 382));
    // This one enlarges even at factor 1.0, by about 1.4: a width of 160 becomes 224 and a height
    // of 31 becomes 43.
    EXPECT_EQ(cFXGUIIdentity::FXZentrelUpscale(26, 23, 160, 31, 1.0), QRect(36, 32, 224, 43));
}

TEST(FXGUIIdentityTest, HalvesRoundUpOnBothSidesOfZero)
{
    EXPECT_EQ(cFXGUIIdentity::NearestInteger(1397.5), 1398);
    EXPECT_EQ(cFXGUIIdentity::NearestInteger(-2.5), -2);
    // Together with the line above this fixes the rule: -2.5 goes up to -2, where rounding away
    // from zero would give -3, while -2.6 still goes to -3.
    EXPECT_EQ(cFXGUIIdentity::NearestInteger(-2.6), -3);
    EXPECT_EQ(cFXGUIIdentity::NearestInteger(0.49), 0);
}
} // namespace
