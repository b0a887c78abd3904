// The shared constants as their readers take them: object names losing exactly three characters,
// the FX forms' geometry through the screen's scaling, the octave graphs' grids, the shared value
// formats and the font families in their declaration order.
#include "QtGUIComponents/ColourPalette.h"
#include "QtGUIComponents/HeaderConstants.h"
#include "QtGUIComponents/Widgets/FaderStyleNames.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace
{
// Read while the constants are constant-initialised: nothing here runs before them.
static_assert(FX_PANEL_TOP == 226 && FX_PANEL_FRAME_TOP == 217 && FX_BOTTOM_PANEL_TOP == 629 &&
                  FX_BOTTOM_PANEL_HEIGHT == 251,
              "the panels' places follow the form's top offset");
// QRect's bottom() is top plus height minus 1, so the insert panel from 166 to 527 is 362 pixels
// high, the same as the rack panel.
static_assert(FX_RACK_PEQ_RECT.width() == 1029 && FX_RACK_PEQ_RECT.height() == 362 && FX_RACK_PEQ_RECT.top() == 236 &&
                  INSERT_PEQ_RECT.top() == 166 && INSERT_PEQ_RECT.bottom() == 527,
              "the PEQ panel's two places, by their inclusive corners");

TEST(HeaderConstantsTest, ObjectNamesLoseExactlyTheThreeCharactersInOrder)
{
    struct sCase
    {
        const char* mProposed;
        const char* mKept;
    };
    // In the first case the apostrophe, the backslash and the line break go while the space stays.
    // The last case shows that double quotes and slashes are kept.
    const sCase cases[] = {
        {"Bob's\\ Mic\nLeft", "Bobs MicLeft"},
        {"'\\\n", ""},
        {"Plain Name", "Plain Name"},
        // A removal never joins two characters into a new illegal one.
        {"\\\\''\n\n", ""},
        {"a\"b/c", "a\"b/c"},
    };
    for (const sCase& c : cases)
    {
        // The function changes the string it is given, so each case works on a fresh QString.
        QString name = QString::fromLatin1(c.mProposed);
        cSquishableWidget::ClearObjectNameIllegalChars(name);
        EXPECT_EQ(name, QString::fromLatin1(c.mKept)) << c.mProposed;
    }
    // Fixes the count before the entries are indexed; the checks after it fix the order as well.
    ASSERT_EQ(std::size(OBJECT_NAME_ILLEGAL_CHARACTERS), 3u);
    EXPECT_EQ(OBJECT_NAME_ILLEGAL_CHARACTERS[0], QLatin1String("\n"));
    EXPECT_EQ(OBJECT_NAME_ILLEGAL_CHARACTERS[1], QLatin1String("'"));
    EXPECT_EQ(OBJECT_NAME_ILLEGAL_CHARACTERS[2], QLatin1String("\\"));
}

TEST(HeaderConstantsTest, GeometryIsScaledOnceWhereItIsUsed)
{
    // At a scaling factor of 1.5 the front panel sits 339 pixels below the form's top.
    const double factor = 1.5;
    EXPECT_EQ(int(std::trunc(FX_PANEL_TOP * factor)), 339);
    // Scaling a second time would give 226 * 1.5 * 1.5 = 508.5, cut to 508. A constant that
    // already held a scaled value would go wrong in the same way.
    EXPECT_NE(int(std::trunc(FX_PANEL_TOP * factor * factor)), 339);
}

TEST(HeaderConstantsTest, TheOctaveGraphsShareOneGridButNotItsLength)
{
    struct sCase
    {
        const char* mGraph;
        const sGainFreqGraphLineDataWithLegend& mGrid;
        int mFrequencyLines;
        UWORD mLastLine;
    };
    // The multiband compressor has one minor line more, and its last one lies at 52014, the place
    // of the 10 kHz major line. The dynamic EQ's minor lines stop before it, at 51313.
    const sCase cases[] = {
        {"dynamic EQ", DynamicEQGraphGrid(), 26, 51313},
        {"multiband compressor", MultibandCompressorGraphGrid(), 27, 52014},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mGraph);
        const sGainFreqGraphLineData& lines = *c.mGrid.mLines;
        EXPECT_EQ(lines.mNumMinorFreqs, c.mFrequencyLines);
        EXPECT_EQ(lines.mMinorFreqs[lines.mNumMinorFreqs - 1], c.mLastLine);
        EXPECT_EQ(lines.mNumMinorGains, 4);
        EXPECT_EQ(lines.mNumMajorFreqs, 3);
        EXPECT_EQ(lines.mNumMajorGains, 1);
        EXPECT_EQ(lines.mMajorFreqs[2], 52014) << "10 kHz is a major line of both";
        EXPECT_EQ(lines.mMajorGains[0], 0);
        // The legend counts are asserted because the checks below index up to the ninth entry.
        ASSERT_EQ(c.mGrid.mNumFreqLegends, 9);
        ASSERT_EQ(c.mGrid.mNumGainLegends, 5);
        EXPECT_EQ(c.mGrid.mFreqLegends[8].mText, QStringLiteral("10k"));
        EXPECT_EQ(c.mGrid.mFreqLegends[8].mPosition, 52014);
        EXPECT_EQ(c.mGrid.mGainLegends[0].mText, QStringLiteral("-12"));
        // A gain legend's position is the gain itself, so text and position carry the same number.
        EXPECT_EQ(c.mGrid.mGainLegends[0].mPosition, -12);
    }
    // Both calls must give the same address, so a reader may keep a reference to the grid, as the
    // table above does.
    EXPECT_EQ(&DynamicEQGraphGrid(), &DynamicEQGraphGrid()) << "made once";
    EXPECT_EQ(qAlpha(OCTAVE_GRAPH_COLOURS[2]), 0);
}

TEST(HeaderConstantsTest, SharedValueFormatsByTheirType)
{
    using eType = cJVCCFormat::eJVCCType;
    struct sCase
    {
        eType mType;
        cJVCCFormat::eJVCCTypeDecimalPlaces mPlaces;
    };
    // One decimal place goes to the three gain offsets and to TIME_8_DOT_8_SECONDS; the other four
    // types show whole numbers.
    const sCase cases[] = {
        {eType::NO_UNITS, cJVCCFormat::NO_DECIMAL_PLACES},
        {eType::DONT_INTERPRET, cJVCCFormat::NO_DECIMAL_PLACES},
        {eType::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE},
        {eType::GAIN_OFFSET_DB_FORCE_ZERO, cJVCCFormat::ONE_DECIMAL_PLACE},
        {eType::GAIN_OFFSET_DB_NO_UNITS, cJVCCFormat::ONE_DECIMAL_PLACE},
        {eType::TIME_SEC, cJVCCFormat::NO_DECIMAL_PLACES},
        {eType::FREQ_HZ, cJVCCFormat::NO_DECIMAL_PLACES},
        {eType::TIME_8_DOT_8_SECONDS, cJVCCFormat::ONE_DECIMAL_PLACE},
    };
    for (const sCase& c : cases)
    {
        const cJVCCFormat* const format = SharedValueFormat(c.mType);
        // Stops the test on null, since the format is dereferenced right after.
        ASSERT_NE(format, nullptr) << int(c.mType);
        EXPECT_EQ(format->jvCCType(), c.mType);
        EXPECT_EQ(format->decimalPlaces(), c.mPlaces) << int(c.mType);
        EXPECT_FALSE(format->compressUnits()) << int(c.mType);
        EXPECT_EQ(SharedValueFormat(c.mType), format) << "one object per format";
    }
    // A type without a shared format gives null and not some default, so a caller has to check the
    // result.
    EXPECT_EQ(SharedValueFormat(eType::TEMP_C), nullptr);
}

TEST(HeaderConstantsTest, DerivedColoursComeFromTheColourTheyName)
{
    // An alpha variant of widget colour 7, and three darkened by Qt itself, not by hand.
    const QColor alpha = GraphicsFactoryColour(9);
    // rgb() leaves the alpha out, so this compares the base colour alone and the next line checks
    // the alpha. Colour 7 is at index 6 because the numbers count from 1.
    EXPECT_EQ(alpha.rgb(), WIDGET_COLOURS[6].rgb());
    EXPECT_EQ(alpha.alpha(), 150);
    struct sCase
    {
        int mNumber;
        QColor mFrom;
        int mFactor;
    };
    // darker() divides the brightness by the factor over 100: 200 halves it, 300 leaves a third,
    // and 130 takes pure red from 255 to about 196.
    const sCase cases[] = {
        {10, QColor(29, 29, 29), 200},
        {45, QColor(185, 223, 249), 300},
        {56, QColor(255, 0, 0), 130},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(GraphicsFactoryColour(c.mNumber), c.mFrom.darker(c.mFactor)) << c.mNumber;
        // Catches an entry that returns its source colour without darkening it.
        EXPECT_NE(GraphicsFactoryColour(c.mNumber), c.mFrom) << c.mNumber;
    }
    // Plain entries at both ends and the translucent ones the highlights take.
    EXPECT_EQ(GraphicsFactoryColour(1), QColor(93, 30, 247));
    EXPECT_EQ(GraphicsFactoryColour(40), QColor(119, 219, 108, 178));
    EXPECT_EQ(GraphicsFactoryColour(43), QColor(255, 150, 0, 178));
    EXPECT_EQ(GraphicsFactoryColour(58), QColor(88, 89, 91));
    // The numbers run from 1 to 58. One step outside at either end gives a fully transparent
    // colour.
    EXPECT_EQ(GraphicsFactoryColour(0).alpha(), 0);
    EXPECT_EQ(GraphicsFactoryColour(59).alpha(), 0);
    EXPECT_EQ(WIDGET_COLOURS[0], QColor(Qt::transparent));
    EXPECT_EQ(AMM_COLOURS[3], QColor(255, 74, 0));
    // Ties each count constant to the real length of its array, so an entry added to one without
    // the other fails here.
    EXPECT_EQ(std::size(WIDGET_COLOURS), size_t(NUMBER_OF_WIDGET_COLOURS));
    EXPECT_EQ(std::size(AMM_COLOURS), size_t(NUMBER_OF_AMM_COLOURS));
}

TEST(HeaderConstantsTest, MicMixerColoursAndTheirValuesAgreeInOrder)
{
    // The panel tables read the values, the theme and pages the colours: one entry, two forms.
    const QColor expected[] = {{182, 214, 194}, {60, 90, 100},   {20, 60, 70},   {255, 74, 0}, {197, 255, 139},
                               {206, 0, 174},   {227, 199, 0},   {200, 200, 200}, {47, 26, 54}, {0, 0, 0}};
    // Asserted first because the loop uses the length of expected to index the other tables.
    ASSERT_EQ(std::size(AMM_RGBA), std::size(expected));
    for (size_t index = 0; index < std::size(expected); ++index)
    {
        EXPECT_EQ(AMM_COLOURS[index], expected[index]) << index + 1;
        // fromRgba() takes the alpha from the value too. An entry written without full alpha would
        // differ from the opaque expected colour even if red, green and blue agreed.
        EXPECT_EQ(QColor::fromRgba(AMM_RGBA[index]), expected[index]) << index + 1;
    }
}

TEST(HeaderConstantsTest, NamesInTheirDeclarationOrder)
{
    // The length is asserted before index 15 is read. Checking the first and last family catches
    // an entry added, dropped or moved at either end.
    ASSERT_EQ(std::size(PROJECT_FONT_FAMILIES), 16u);
    EXPECT_EQ(PROJECT_FONT_FAMILIES[0], QLatin1String("Arial Narrow"));
    EXPECT_EQ(PROJECT_FONT_FAMILIES[15], QLatin1String("Exo 2"));
    EXPECT_EQ(DEFAULT_FONT_FAMILY, QLatin1String("Arial"));
    // The style's value is the same text as its constant's name.
    EXPECT_EQ(QString(nFaderStyleNames::FADER_STYLE_FX), QStringLiteral("FADER_STYLE_FX"));
}
} // namespace
