// The fader, rotary, pan and value-box painters read back pixel by pixel (drawing scale 1, device
// pixel ratio 1, offscreen): a row per skin, colour word and state, the unknown skin's trace, and
// all of them painted through the factory by eight threads at once.
#include "tests/QtGUIComponents/PainterTestSupport.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/HighDpiFactor.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QFile>
#include <QScreen>

#include <functional>
#include <string>
#include <vector>

namespace
{
using tFactory = cProjectGraphicsFactory;

// An expected pixel: colour and alpha within tolerance.
::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QColor expected, int tolerance = 6,
                                   int alphaTolerance = 6)
{
    // fromRgba keeps the alpha that QColor's constructor from a QRgb would drop.
    const QColor got = QColor::fromRgba(image.pixel(x, y));
    // Colour is compared even where the pixel is fully transparent, so such a pixel is expected as
    // QColor(0, 0, 0, 0). All bounds are inclusive.
    const bool near = std::abs(got.red() - expected.red()) <= tolerance &&
                      std::abs(got.green() - expected.green()) <= tolerance &&
                      std::abs(got.blue() - expected.blue()) <= tolerance &&
                      std::abs(got.alpha() - expected.alpha()) <= alphaTolerance;
    if (near)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << got.red() << "," << got.green() << ","
                                         << got.blue() << "," << got.alpha() << " not " << expected.red() << ","
                                         << expected.green() << "," << expected.blue() << "," << expected.alpha();
}

bool IsTransparent(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// The first column of row y with any alpha, -1 when none.
int LeftmostDrawn(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
    {
        // Alpha of 8 or less counts as empty, so a faint antialiased fringe does not move the
        // reported column.
        if (qAlpha(image.pixel(x, y)) > 8)
        {
            return x;
        }
    }
    return -1;
}

// Tests the order red, green, blue with gaps of more than 30, so that orange passes both alone and
// laid over something dark: (170, 110, 0) passes since 170 > 140 and 110 > 30, while the grey
// (115, 115, 115) fails. Alpha is not looked at.
bool IsOrange(QRgb pixel)
{
    return qRed(pixel) > 100 && qRed(pixel) > qGreen(pixel) + 30 && qGreen(pixel) > qBlue(pixel) + 30;
}

// Pins the global drawing scale at 1 for each test and puts the former value back afterwards, so a
// test may change gScaleFactor freely. The geometry expected below holds for scale 1 unless a test
// sets another.
class FaderRotaryPaintersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mScale = gScaleFactor;
        gScaleFactor = 1.0;
        // Drops errors left by earlier tests, so that a later check for an empty log speaks of
        // this test alone.
        WidgetTestErrors().Take();
    }
    // Runs after a failed ASSERT as well, so a scale of 2 set in a test body does not leak into
    // the next test.
    void TearDown() override { gScaleFactor = mScale; }

    double mScale = 1.0;
};


// Fader slots at 40 x 300 (centre column 20), inactive: the slot's leftmost drawn column on row
// 150 and the pixel at probe x.
struct sSlotCase
{
    // The skin without its state; users of the table append " ACTIVE" or " INACTIVE".
    const char* mSkin;
    // -1 stands for a row with nothing drawn, as LeftmostDrawn returns it.
    int mLeftmost;
    int mProbeX;
    QColor mProbe;
    // Wide for some translucent slots, and 0 where the probe has to be fully transparent.
    int mAlphaTolerance;
    // The probe's colour then holds just where the foam texture is missing from the resources.
    bool mTextured;
};
// The leftmost column gives the width of a centred slot: 17 in a 40 wide image leaves 40 - 2 x 17
// = 6. MINORITY_REPORT_FADER starts at 17 yet is transparent at column 20, so it is hollow there.
// EveryStyle() walks this table too, so a new row also joins the threaded test.
const sSlotCase kSlotCases[] = {
    {"FADER_STYLE_DEFAULT", 17, 20, QColor(0, 0, 0), 6, false},
    {"FADER_STYLE_FX", 17, 20, QColor(115, 115, 115), 6, false},
    {"SIMPLE_OVERVIEW_FADER", 19, 20, QColor(0, 0, 0, 75), 30, false},
    {"BACK_IN_BLACK_EDITOR_FADER", 17, 20, QColor(0, 0, 0, 128), 40, true},
    {"BACK_IN_BLACK_FADER", 16, 20, QColor(0, 0, 0, 128), 40, true},
    {"BACK_IN_BLACK_OVERVIEW_FADER", 18, 20, QColor(0, 0, 0), 6, false},
    {"BRUSHED_ALU_FADER", 16, 20, QColor(0, 0, 0), 6, false},
    {"BRUSHED_ALU_EDITOR_FADER", 17, 20, QColor(0, 0, 0), 6, false},
    {"BRUSHED_ALU_OVERVIEW_FADER", 18, 20, QColor(0, 0, 0), 6, false},
    {"PLASTIC_ALIEN_FADER", 10, 20, QColor(0, 0, 0, 200), 6, false},
    {"BAD_SCIENCE_FADER", 10, 20, QColor(0, 0, 0, 190), 6, false},
    {"BAD_SCIENCE_EDITOR_FADER", 14, 20, QColor(0, 0, 0, 190), 6, false},
    {"PLASTIC_ALIEN_OVERVIEW_FADER", 16, 20, QColor(0, 0, 0, 200), 6, false},
    {"BAD_SCIENCE_OVERVIEW_FADER", 16, 20, QColor(0, 0, 0, 200), 6, false},
    {"MINORITY_REPORT_FADER", 17, 20, QColor(0, 0, 0, 0), 0, false},
    {"MINORITY_REPORT_EDITOR_FADER", 18, 20, QColor(15, 15, 15, 128), 40, false},
    {"MINORITY_REPORT_OVERVIEW_FADER", 18, 20, QColor(15, 15, 15, 128), 40, false},
    {"FADER_STYLE_EDITOR_FADER", -1, 20, QColor(0, 0, 0, 0), 0, false},
};

TEST_F(FaderRotaryPaintersTest, EverySlotSkinHasItsWidthAndLookAndTurnsOrangeWhenActive)
{
    // With the texture present, the textured skins have no single colour to expect at the probe;
    // their width and their turning orange are checked either way.
    const bool texture = QFile::exists(QStringLiteral(":/Textures/Black_Foam_30x260.png"));
    for (const sSlotCase& entry : kSlotCases)
    {
        const QString skin = QLatin1String(entry.mSkin);
        const QImage inactive = tFactory::FaderSlot::GetPixmap(QSize(40, 300), skin + QStringLiteral(" INACTIVE"));
        // Stops the whole test, not just this row: the pixel checks that follow count on an image
        // with alpha.
        ASSERT_EQ(inactive.format(), QImage::Format_ARGB32) << entry.mSkin;
        EXPECT_EQ(LeftmostDrawn(inactive, 150), entry.mLeftmost) << entry.mSkin;
        if (!entry.mTextured || !texture)
        {
            EXPECT_TRUE(PixelIs(inactive, entry.mProbeX, 150, entry.mProbe, 6, entry.mAlphaTolerance)) << entry.mSkin;
        }
        // Applies to the textured skins as well, and gives the orange check on the active slot its
        // meaning.
        EXPECT_FALSE(IsOrange(inactive.pixel(entry.mProbeX, 150))) << entry.mSkin;

        const QImage active = tFactory::FaderSlot::GetPixmap(QSize(40, 300), skin + QStringLiteral(" ACTIVE"));
        EXPECT_TRUE(IsOrange(active.pixel(entry.mProbeX, 150))) << entry.mSkin;
        // Emptied once per skin, so an error is reported against the skin that caused it.
        EXPECT_EQ(WidgetTestErrors().Take(), std::string()) << entry.mSkin;
    }
}

TEST_F(FaderRotaryPaintersTest, DefaultSlotIsSixWideBlackAndOverlaidOrangeWhenActive)
{
    const QImage active = tFactory::FaderSlot::GetPixmap(QSize(40, 300), QStringLiteral("FADER_STYLE_DEFAULT ACTIVE"));
    // Six columns, 17 to 22. The overlay's share is 170 / 255, so (255, 165, 0) over black gives
    // 255 x 2/3 = 170 and 165 x 2/3 = 110.
    for (int x = 17; x < 23; ++x)
    {
        // Orange at alpha 170 over opaque black.
        EXPECT_TRUE(PixelIs(active, x, 150, QColor(170, 110, 0))) << x;
    }
    EXPECT_TRUE(IsTransparent(active, 16, 150));
    EXPECT_TRUE(IsTransparent(active, 23, 150));
    // The ends are rounded with radius 3.
    EXPECT_TRUE(IsTransparent(active, 17, 0));
    // Row 10 is well past the rounded end, so the overlay is seen to reach up the slot and not
    // just its middle.
    EXPECT_TRUE(PixelIs(active, 20, 10, QColor(170, 110, 0)));

    const QImage inactive =
        tFactory::FaderSlot::GetPixmap(QSize(40, 300), QStringLiteral("FADER_STYLE_DEFAULT INACTIVE"));
    EXPECT_TRUE(PixelIs(inactive, 20, 150, QColor(0, 0, 0)));

    // The width follows the drawing scale: 12 wide at 2.
    gScaleFactor = 2.0;
    // The painter reads gScaleFactor when called, while the image stays 40 wide: (40 - 12) / 2 =
    // 14, so the slot takes columns 14 to 25 and column 26 is empty.
    const QImage scaled =
        tFactory::FaderSlot::GetPixmap(QSize(40, 300), QStringLiteral("FADER_STYLE_DEFAULT INACTIVE"));
    EXPECT_EQ(LeftmostDrawn(scaled, 150), 14);
    EXPECT_TRUE(PixelIs(scaled, 25, 150, QColor(0, 0, 0)));
    EXPECT_TRUE(IsTransparent(scaled, 26, 150));
}

TEST_F(FaderRotaryPaintersTest, GroovedSkinsTurnOnlyTheIndicatorOrange)
{
    for (const char* skin : {"PLASTIC_ALIEN_FADER", "BAD_SCIENCE_FADER"})
    {
        const QImage active = tFactory::FaderSlot::GetPixmap(QSize(40, 300), QLatin1String(skin) + " ACTIVE");
        EXPECT_TRUE(IsOrange(active.pixel(20, 150))) << skin;
        // The groove's edge at x 10 stays dark.
        EXPECT_EQ(qRed(active.pixel(10, 150)), 0) << skin;
        // Red is 0 in an empty pixel too, so the alpha check is what shows that the groove is
        // really drawn here.
        EXPECT_GT(qAlpha(active.pixel(10, 150)), 60) << skin;
    }
    // The groove's indicator runs from 5.5 to 294.5, the capsule's from 7.5 to 292.5.
    const QImage groove = tFactory::FaderSlot::GetPixmap(QSize(40, 300), "PLASTIC_ALIEN_FADER ACTIVE");
    // Row 7 lies wholly inside the groove's indicator, which starts at 5.5. Row 6 below lies
    // wholly above the capsule's, which starts at 7.5.
    EXPECT_TRUE(IsOrange(groove.pixel(20, 7)));
    const QImage capsule = tFactory::FaderSlot::GetPixmap(QSize(40, 300), "BAD_SCIENCE_FADER ACTIVE");
    EXPECT_FALSE(IsOrange(capsule.pixel(20, 6)));
}

TEST_F(FaderRotaryPaintersTest, EditorSlotIsAnOrangeBarTwoWideWhenActiveAndEmptyWhenNot)
{
    const QImage active =
        tFactory::FaderSlot::GetPixmap(QSize(40, 300), QStringLiteral("FADER_STYLE_EDITOR_FADER ACTIVE"));
    // Nothing lies beneath this bar, so the pixel keeps the pure orange and its alpha of 170,
    // where the default slot shows the blend with black. Two wide in 40 puts it on columns 19 and
    // 20.
    EXPECT_TRUE(PixelIs(active, 19, 150, QColor(255, 165, 0, 170)));
    EXPECT_TRUE(PixelIs(active, 20, 150, QColor(255, 165, 0, 170)));
    EXPECT_TRUE(IsTransparent(active, 18, 150));
    EXPECT_TRUE(IsTransparent(active, 21, 150));

    const QImage inactive =
        tFactory::FaderSlot::GetPixmap(QSize(40, 300), QStringLiteral("FADER_STYLE_EDITOR_FADER INACTIVE"));
    // Agrees with the -1 this skin has in kSlotCases.
    EXPECT_EQ(DrawnPixels(inactive), 0);
}

TEST_F(FaderRotaryPaintersTest, UnknownSkinTracesAndDrawsTheDefaultSlot)
{
    const QImage unknown = tFactory::FaderSlot::GetPixmap(QSize(40, 300), QStringLiteral("NO_SUCH_SKIN ACTIVE"));
    // The trace carries the whole style, state word included. Taking it also empties the log;
    // otherwise this message would satisfy the shorter search made for the empty style below.
    EXPECT_NE(WidgetTestErrors().Take().find("Unhandled Fader Style: NO_SUCH_SKIN ACTIVE"), std::string::npos);
    // The fallback replaces the skin but keeps the state: an unknown active skin equals the
    // default active slot, orange and all.
    EXPECT_EQ(unknown, tFactory::FaderSlot::GetPixmap(QSize(40, 300), QStringLiteral("FADER_STYLE_DEFAULT ACTIVE")));
    // An empty style too.
    tFactory::FaderSlot::GetPixmap(QSize(40, 300), QString());
    EXPECT_NE(WidgetTestErrors().Take().find("Unhandled Fader Style: "), std::string::npos);
}

TEST_F(FaderRotaryPaintersTest, KnobHasItsBodyAndCentreLineAndAnOutlinePerState)
{
    // The two colours are read just for outlined rows, so the others leave them invalid.
    struct sCase
    {
        const char* mStyle;
        bool mOutlined;
        QColor mOutline; // on row 0
        QColor mSide;    // at (0, 15)
    };
    // The blue-to-black outline runs down the image's height: at its top colour on row 0, half of
    // it at mid-height.
    const sCase cases[] = {
        {"FADER_STYLE_DEFAULT INACTIVE", true, QColor(149, 188, 227), QColor(74, 94, 113)},
        {"FADER_STYLE_DEFAULT HIGHLIGHTED", true, QColor(247, 173, 52), QColor(247, 173, 52)},
        {"FADER_STYLE_DEFAULT ACTIVE", false, QColor(), QColor()},
        {"FADER_STYLE_KNOB_BRUSHED_ALU_FADER_ACTIVE", false, QColor(), QColor()},
    };
    // The last row joins its state with underscores and has another skin name, yet it must give
    // the same body and centre line as the default knob.
    for (const sCase& entry : cases)
    {
        const QImage knob = tFactory::FaderKnob::GetPixmap(QSize(40, 30), QLatin1String(entry.mStyle));
        ASSERT_EQ(knob.format(), QImage::Format_ARGB32);
        EXPECT_TRUE(PixelIs(knob, 10, 4, QColor(35, 31, 32))) << entry.mStyle;
        // Black from 10.5 to 19.5, light from 13.5 to 16.5.
        EXPECT_TRUE(PixelIs(knob, 10, 11, QColor(0, 0, 0))) << entry.mStyle;
        // Rows 11 and 18 sit in the black on either side of this light line, so the three probes
        // together fix its place and thickness.
        EXPECT_TRUE(PixelIs(knob, 10, 15, QColor(209, 211, 212))) << entry.mStyle;
        EXPECT_TRUE(PixelIs(knob, 10, 18, QColor(0, 0, 0))) << entry.mStyle;
        // The line runs over the whole width, under the outline (2 wide about x 1) where there is one.
        EXPECT_TRUE(PixelIs(knob, 3, 15, QColor(209, 211, 212))) << entry.mStyle;
        if (entry.mOutlined)
        {
            // The looser tolerance leaves room for a colour that changes from row to row. The
            // highlighted outline has no such fall: its colour is the same at the top and at the
            // side.
            EXPECT_TRUE(PixelIs(knob, 20, 0, entry.mOutline, 12)) << entry.mStyle;
            EXPECT_TRUE(PixelIs(knob, 0, 15, entry.mSide, 6)) << entry.mStyle;
        }
        else
        {
            EXPECT_TRUE(IsTransparent(knob, 20, 0)) << entry.mStyle;
            // With no outline to cover it, the centre line is seen right to column 0, while the
            // top row stays empty.
            EXPECT_TRUE(PixelIs(knob, 0, 15, QColor(209, 211, 212))) << entry.mStyle;
        }
    }
    // "INACTIVE" wins over "HIGHLIGHTED".
    const QImage both = tFactory::FaderKnob::GetPixmap(QSize(40, 30), "X HIGHLIGHTED INACTIVE");
    // Both state words are in the style; the blue expected here, and not the orange (247, 173,
    // 52), shows which one is taken.
    EXPECT_TRUE(PixelIs(both, 20, 0, QColor(149, 188, 227), 12));
}

TEST_F(FaderRotaryPaintersTest, EditorKnobIsTheArtFittedAndCentred)
{
    // The art is 40 x 20: in 80 x 80 it is 80 x 40, from row 20 to 60.
    const QImage knob =
        tFactory::FaderKnob::GetPixmap(QSize(80, 80), QStringLiteral("FADER_STYLE_EDITOR_FADER_ACTIVE"));
    // Rows 10 and 70 fall in the two 20 pixel margins that fitting a 2:1 picture into a square
    // leaves above and below.
    EXPECT_TRUE(IsTransparent(knob, 40, 10));
    EXPECT_TRUE(IsTransparent(knob, 40, 70));
    EXPECT_TRUE(PixelIs(knob, 40, 30, QColor(60, 60, 64)));
    // copy() with a top of -20 reaches outside the source, and Qt fills that part with transparent
    // pixels; the 40 rows of art thus land on rows 20 to 59. The conversion is needed because
    // QImage's comparison also requires equal formats.
    EXPECT_EQ(knob, cDrawingUtility::LoadSvgAtSize(QStringLiteral(":/Faders/Editor_Fader_knob.svg"), QSize(80, 40))
                        .copy(QRect(0, -20, 80, 80))
                        .convertToFormat(QImage::Format_ARGB32));
}

TEST_F(FaderRotaryPaintersTest, BackgroundIsBlackWithoutAlphaAndTheEditorScaleHasItsMarks)
{
    // "ANYTHING" is no known skin, yet the background takes it silently, unlike the slot painter,
    // which traces an unknown one. The editor skin has marks just when its style carries the SCALE
    // part.
    for (const char* style : {"FADER_STYLE_DEFAULT", "FADER_STYLE_FX", "ANYTHING", "FADER_STYLE_EDITOR_FADER"})
    {
        const QImage background = tFactory::FaderBackground::GetPixmap(QSize(40, 300), QLatin1String(style));
        EXPECT_EQ(background.format(), QImage::Format_RGB32) << style;
        EXPECT_EQ(DrawnPixels(background), 0) << style;
    }
    EXPECT_EQ(WidgetTestErrors().Take(), std::string());

    // k 1, travel margin t 40, height 300: "10" about row 20, "0" about row 20 + 260 x 0.231.
    const QImage scale = tFactory::FaderBackground::GetPixmap(
        QSize(100, 300), QStringLiteral("FADER_STYLE_EDITOR_FADER**1**x**40**SCALE"));
    // Counts the rows of a half-open rectangle that hold at least one pixel brighter than
    // mid-grey. The break makes a row count once however wide the text is on it.
    const auto whiteRows = [&scale](int fromX, int toX, int fromY, int toY) {
        int rows = 0;
        for (int y = fromY; y < toY; ++y)
        {
            for (int x = fromX; x < toX; ++x)
            {
                if (qGray(scale.pixel(x, y)) > 128)
                {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    // The texts are 32 pixels high, centred on their rows; nothing between them.
    EXPECT_GT(whiteRows(0, 36, 8, 32), 12);
    // Half of t is kept free at each end, so the travel is 300 - 40 = 260 rows from row 20. The
    // "0" is centred on 20 + 260 x 0.231 = 80.06, and the window of rows 68 to 91 lies around it.
    EXPECT_GT(whiteRows(0, 36, 68, 92), 12);
    // A text 32 high about row 20 ends at 36, and one about row 80 starts at 64, so rows 40 to 61
    // must be dark over the whole width, ticks included.
    EXPECT_EQ(whiteRows(0, 100, 40, 62), 0);
    // The lower text ends near row 96; below that the scale has no further marks.
    EXPECT_EQ(whiteRows(0, 100, 100, 300), 0);
    // The ticks end at x 55; the first lies on row 20.0, half on the rows either side.
    EXPECT_GT(qGray(scale.pixel(53, 19)), 80);
    EXPECT_GT(qGray(scale.pixel(53, 20)), 80);
    // Column 57 is past the tick's end at 55, so this bounds its length. Row 83 further down
    // bounds the thickness of the second tick.
    EXPECT_LT(qGray(scale.pixel(57, 20)), 10);
    EXPECT_GT(qGray(scale.pixel(53, 80)), 80);
    EXPECT_LT(qGray(scale.pixel(53, 83)), 10);
    EXPECT_LT(qGray(scale.pixel(57, 80)), 10);
}

TEST_F(FaderRotaryPaintersTest, EditorScaleWithAbsurdNumbersPaintsWithinItsImage)
{
    // Too large for an int, not finite, negative: no trap, nothing outside the image.
    for (const char* style :
         {"FADER_STYLE_EDITOR_FADER**1e300**x**40**SCALE", "FADER_STYLE_EDITOR_FADER**nan**x**inf**SCALE",
          "FADER_STYLE_EDITOR_FADER**-5**x**-1e300**SCALE", "FADER_STYLE_EDITOR_FADER**SCALE"})
    {
        // The numbers are taken from the text of the style. The last style has none at all, and it
        // too must give an image of the full size.
        const QImage scale = tFactory::FaderBackground::GetPixmap(QSize(100, 300), QLatin1String(style));
        EXPECT_EQ(scale.size(), QSize(100, 300)) << style;
    }
    // Below one pixel the text is 10 pixels high: "10" stays within rows 0 to 15 with t 0.
    const QImage small =
        tFactory::FaderBackground::GetPixmap(QSize(100, 300), "FADER_STYLE_EDITOR_FADER**0**x**0**SCALE");
    // Looks at the top left corner alone, where the "10" has to leave some pixels even at a factor
    // of 0.
    EXPECT_GT(DrawnPixels(small.copy(0, 0, 20, 10)), 0);
    EXPECT_EQ(WidgetTestErrors().Take(), std::string());
}

// The value box at 100 x 60: the rim's colour on row 6, the header band's on row 10.
struct sValueColour
{
    // Appended to a prefix such as "VALUE_INACTIVE_" to make the full style.
    const char* mWord;
    QColor mColour;
};
// The rows for bands 10 to 12 guard against a match on a shorter word: NEQ12_10_BAND must not take
// the colour of NEQ12_1_BAND. The last three cover CUSTOM: a hex colour is used as given, a colour
// word after it works as usual, and RED ahead of a custom colour wins over it.
const sValueColour kValueColours[] = {
    {"PEQ_BAND_1", QColor(255, 70, 255)},    {"PEQ_BAND_2", QColor(50, 190, 190)},
    {"PEQ_BAND_3", QColor(50, 100, 190)},    {"PEQ_BAND_4", QColor(250, 60, 60)},
    {"HPF_BAND", QColor(60, 230, 60)},       {"LPF_BAND", QColor(230, 230, 25)},
    {"NEQ12_1_BAND", QColor(109, 0, 123)},   {"NEQ12_2_BAND", QColor(0, 100, 0)},
    {"NEQ12_3_BAND", QColor(0, 65, 194)},    {"NEQ12_4_BAND", QColor(160, 0, 0)},
    {"NEQ12_5_BAND", QColor(152, 0, 207)},   {"NEQ12_6_BAND", QColor(0, 164, 0)},
    {"NEQ12_7_BAND", QColor(0, 140, 255)},   {"NEQ12_8_BAND", QColor(226, 0, 0)},
    {"NEQ12_9_BAND", QColor(192, 90, 225)},  {"NEQ12_10_BAND", QColor(0, 216, 94)},
    {"NEQ12_11_BAND", QColor(59, 224, 255)}, {"NEQ12_12_BAND", QColor(255, 44, 0)},
    {"GREEN", QColor(141, 198, 63)},         {"RED", QColor(237, 28, 36)},
    {"YELLOW", QColor(255, 255, 0)},         {"PURPLE", QColor(80, 80, 80)},
    {"CUSTOM_#0000ff", QColor(0, 0, 255)},   {"CUSTOM_RED", QColor(237, 28, 36)},
    {"RED_CUSTOM_#0000ff", QColor(237, 28, 36)},
};

TEST_F(FaderRotaryPaintersTest, ValueBoxTakesTheFirstColourWordOfItsStyle)
{
    for (const sValueColour& entry : kValueColours)
    {
        const QString style = QStringLiteral("VALUE_INACTIVE_") + QLatin1String(entry.mWord);
        const QImage box = tFactory::ValueWidgetBase::GetPixmap(QSize(100, 60), style);
        ASSERT_EQ(box.format(), QImage::Format_ARGB32);
        // Column 50 is the middle, clear of the rounded corners. Going down it, row 6 is the rim,
        // row 10 the band and row 20 the black box.
        EXPECT_TRUE(PixelIs(box, 50, 6, entry.mColour)) << entry.mWord;
        EXPECT_TRUE(PixelIs(box, 50, 10, entry.mColour)) << entry.mWord;
        EXPECT_TRUE(PixelIs(box, 50, 20, QColor(0, 0, 0))) << entry.mWord;
        // Column 2 lies in the 5 pixel margin where an active box has its halo.
        EXPECT_TRUE(IsTransparent(box, 2, 30)) << entry.mWord;
        // Disabled, every colour is (50,50,50).
        const QImage disabled = tFactory::ValueWidgetBase::GetPixmap(
            QSize(100, 60), QStringLiteral("VALUE_DISABLED_") + QLatin1String(entry.mWord));
        // Holds for custom colours as well, so the disabled state outranks whatever colour the
        // style asks for.
        EXPECT_TRUE(PixelIs(disabled, 50, 6, QColor(50, 50, 50))) << entry.mWord;
    }
}

TEST_F(FaderRotaryPaintersTest, ActiveValueBoxHasTheHaloAndTheBandReachesFurtherWithALabel)
{
    const QImage active =
        tFactory::ValueWidgetBase::GetPixmap(QSize(100, 60), QStringLiteral("VALUE_ACTIVE_SLIDER_PEQ_BAND_2"));
    const QColor halo(247, 173, 52);
    // The four probes take one point on each side, all in the 5 pixel margin outside the rim.
    EXPECT_TRUE(PixelIs(active, 50, 1, halo));
    EXPECT_TRUE(PixelIs(active, 2, 30, halo));
    EXPECT_TRUE(PixelIs(active, 97, 30, halo));
    EXPECT_TRUE(PixelIs(active, 50, 57, halo));
    // The halo's corner is rounded with radius 12.
    EXPECT_TRUE(IsTransparent(active, 0, 0));
    // The rim from 5 to 95 and from 5 to 55, two wide; the band to row 15, the black box below.
    EXPECT_TRUE(PixelIs(active, 5, 30, QColor(50, 190, 190)));
    // Two wide from 5 to 95 means columns 5 and 6 on the left, 93 and 94 on the right. Column 7
    // and row 52 are the first black just inside the rim.
    EXPECT_TRUE(PixelIs(active, 94, 30, QColor(50, 190, 190)));
    EXPECT_TRUE(PixelIs(active, 50, 54, QColor(50, 190, 190)));
    EXPECT_TRUE(PixelIs(active, 7, 30, QColor(0, 0, 0)));
    // Rows 14 and 15 pin the band's lower edge exactly: the last coloured row and the first black
    // one.
    EXPECT_TRUE(PixelIs(active, 50, 14, QColor(50, 190, 190)));
    EXPECT_TRUE(PixelIs(active, 50, 15, QColor(0, 0, 0)));
    EXPECT_TRUE(PixelIs(active, 50, 52, QColor(0, 0, 0)));

    const QImage label = tFactory::ValueWidgetBase::GetPixmap(
        QSize(100, 60), QStringLiteral("VALUE_INACTIVE_LABEL_CUSTOM_#ff8000"));
    EXPECT_TRUE(IsTransparent(label, 2, 30));
    EXPECT_TRUE(PixelIs(label, 5, 40, QColor(255, 128, 0)));
    // With LABEL in the style the band ends after row 30 instead of row 14. The colour is #ff8000
    // read as hex: 255, 128, 0.
    EXPECT_TRUE(PixelIs(label, 50, 30, QColor(255, 128, 0)));
    EXPECT_TRUE(PixelIs(label, 50, 31, QColor(0, 0, 0)));

    // Where Qt does not scale the screen the box keeps its own scale whatever the drawing scale.
    gScaleFactor = 2.0;
    // The whole images must match, in contrast to the fader slot, whose width doubles at scale 2.
    EXPECT_EQ(tFactory::ValueWidgetBase::GetPixmap(QSize(100, 60), QStringLiteral("VALUE_ACTIVE_SLIDER_PEQ_BAND_2")),
              active);
    gScaleFactor = 1.0;

    // "_ACTIVE" is a word of its own: a disabled box has no halo.
    const QImage disabled =
        tFactory::ValueWidgetBase::GetPixmap(QSize(100, 60), QStringLiteral("VALUE_DISABLED_GREEN"));
    // The underscore matters: "VALUE_INACTIVE_" contains ACTIVE but not "_ACTIVE", so an inactive
    // box stays without a halo too.
    EXPECT_TRUE(IsTransparent(disabled, 2, 30));
    EXPECT_TRUE(PixelIs(disabled, 50, 10, QColor(50, 50, 50)));
}

// Run again by CTest with QT_SCALE_FACTOR=2 (factor 2, ratio 2): the box then takes the drawing
// scale, v = 2 x 2 / 2.
TEST_F(FaderRotaryPaintersTest, ValueBoxTakesTheDrawingScaleWhereQtScalesTheScreen)
{
    // In a plain run the factor is 1 and the box ignores the drawing scale, so there is nothing to
    // measure here.
    if (PrimaryScreenHighDpiFactor() == 1.0)
    {
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    }
    // The pixel positions below are worked out for v = 2 alone; with another factor or ratio they
    // would fail for the wrong reason.
    ASSERT_EQ(PrimaryScreenHighDpiFactor(), 2.0);
    ASSERT_EQ(PrimaryScreenDevicePixelRatio(), 2.0);
    gScaleFactor = 2.0;
    // The image is still 100 x 60 pixels while the frame is drawn at v = 2, so the insets double:
    // the margin from 5 to 10, the rim from 2 to 4, the band's end from row 15 to row 30.
    const QImage box = tFactory::ValueWidgetBase::GetPixmap(QSize(100, 60), QStringLiteral("VALUE_INACTIVE_GREEN"));
    const QColor green(141, 198, 63);
    // Frame in by 10 (its corners of radius 14 reach row 36), rim 4 wide, band from 14 to row 30.
    EXPECT_TRUE(IsTransparent(box, 9, 30));
    EXPECT_TRUE(PixelIs(box, 10, 30, green));
    EXPECT_TRUE(PixelIs(box, 13, 30, green));
    EXPECT_TRUE(PixelIs(box, 14, 30, QColor(0, 0, 0)));
    // The right side mirrors the left: 100 - 10 = 90, so 89 is the last rim column and 90 is
    // already outside.
    EXPECT_TRUE(PixelIs(box, 89, 30, green));
    EXPECT_TRUE(IsTransparent(box, 90, 30));
    EXPECT_TRUE(PixelIs(box, 50, 29, green));
    EXPECT_TRUE(PixelIs(box, 50, 30, QColor(0, 0, 0)));
    // At drawing scale 1 it is the unscaled box.
    gScaleFactor = 1.0;
    // Here v = 2 x 1 / 2 = 1, which brings back the margin of 5 and the band's end at row 15.
    const QImage plain = tFactory::ValueWidgetBase::GetPixmap(QSize(100, 60), QStringLiteral("VALUE_INACTIVE_GREEN"));
    EXPECT_TRUE(PixelIs(plain, 5, 30, green));
    EXPECT_TRUE(PixelIs(plain, 50, 15, QColor(0, 0, 0)));
}

TEST_F(FaderRotaryPaintersTest, AmmValueBoxHasItsStripLitPerStyle)
{
    struct sCase
    {
        const char* mStyle;
        // Whether a strip is expected under the box; without it the white box fills the full
        // height.
        bool mSlider;
        QColor mInside; // invalid: black
    };
    // The last row has the ON and GLOW words but no slider, and so must show no strip at all: the
    // lit colours belong to the strip.
    const sCase cases[] = {
        {"AMM_VALUE_WIDGET_WITH_SLIDER_ON_GLOW", true, QColor(247, 173, 52)},
        {"AMM_VALUE_WIDGET_WITH_SLIDER_ON", true, QColor(0, 255, 255)},
        {"AMM_VALUE_WIDGET_WITH_SLIDER", true, QColor()},
        {"AMM_VALUE_WIDGET_ON_GLOW", false, QColor()},
    };
    for (const sCase& entry : cases)
    {
        // Through the value-box painter, which hands "AMM_VALUE_WIDGET" styles on.
        const QImage box = tFactory::ValueWidgetBase::GetPixmap(QSize(80, 64), QLatin1String(entry.mStyle));
        // Compares the two ways to the same picture, so the value-box painter must add nothing of
        // its own to these styles.
        EXPECT_EQ(box, tFactory::CreateAMMValueWidgetPixmap(QSize(80, 64), QLatin1String(entry.mStyle)));
        EXPECT_TRUE(PixelIs(box, 40, 0, Qt::white)) << entry.mStyle;
        EXPECT_TRUE(PixelIs(box, 40, 45, Qt::white)) << entry.mStyle;
        if (!entry.mSlider)
        {
            // Row 63 is the last of 64, so white here shows that the box was not shortened to make
            // room for a strip.
            EXPECT_TRUE(PixelIs(box, 40, 63, Qt::white)) << entry.mStyle;
            continue;
        }
        // Four empty rows part the white box, which ends at row 45, from the strip, which starts
        // at row 50.
        for (int y = 46; y < 50; ++y)
        {
            EXPECT_TRUE(IsTransparent(box, 40, y)) << entry.mStyle << " row " << y;
        }
        // The strip's black frame covers rows 50 to 53 and starts again at row 60; at the sides it
        // reaches column 3 and resumes at column 76. That leaves columns 4 to 75 and rows 54 to 59
        // for the inside.
        EXPECT_TRUE(PixelIs(box, 40, 50, Qt::black)) << entry.mStyle;
        EXPECT_TRUE(PixelIs(box, 40, 53, Qt::black)) << entry.mStyle;
        EXPECT_TRUE(PixelIs(box, 3, 56, Qt::black)) << entry.mStyle;
        EXPECT_TRUE(PixelIs(box, 76, 56, Qt::black)) << entry.mStyle;
        EXPECT_TRUE(PixelIs(box, 40, 60, Qt::black)) << entry.mStyle;
        const QColor inside = entry.mInside.isValid() ? entry.mInside : QColor(Qt::black);
        // The two probes are opposite corners of the inside, so an inside too small or shifted by
        // a pixel fails.
        EXPECT_TRUE(PixelIs(box, 4, 54, inside)) << entry.mStyle;
        EXPECT_TRUE(PixelIs(box, 75, 59, inside)) << entry.mStyle;
    }
}

TEST_F(FaderRotaryPaintersTest, PanIsItsArtTintedInOverlayWithTheHighlightUnlessInactive)
{
    const QSize size(140, 70);
    const QImage lr = cDrawingUtility::LoadSvgAtSize(QStringLiteral(":/ProjectGraphics/Pan_LR.svg"), size);
    // Without this, art that failed to load could compare equal to an equally blank result and the
    // checks below would prove nothing.
    ASSERT_GT(DrawnPixels(lr), 0);
    // Exact equality: an inactive pan without a tint is the plain art, with nothing drawn over it.
    EXPECT_EQ(tFactory::PanWidgetBase::GetPixmap(size, QStringLiteral("PAN_INACTIVE")), lr);
    EXPECT_EQ(tFactory::PanWidgetBase::GetPixmap(size, QStringLiteral("PAN_INACTIVE_NO_LR")),
              cDrawingUtility::LoadSvgAtSize(QStringLiteral(":/ProjectGraphics/Pan.svg"), size));

    // The highlight lies along the arc's middle (row 50 at the centre); disabled keeps it too.
    const QImage active = tFactory::PanWidgetBase::GetPixmap(size, QStringLiteral("PAN_ACTIVE"));
    EXPECT_GT(qGray(active.pixel(70, 50)), qGray(lr.pixel(70, 50)) + 40);
    // Three rows above the bright spot the art is untouched, which keeps the highlight narrow.
    EXPECT_EQ(active.pixel(70, 47), lr.pixel(70, 47));
    EXPECT_EQ(tFactory::PanWidgetBase::GetPixmap(size, QStringLiteral("PAN_DISABLED")), active);

    // Tinted green in overlay: the grey arc and the light L and R marks turn green, alpha kept.
    for (const char* style : {"PAN_ACTIVE#00ff00", "PAN_INACTIVE#00ff00"})
    {
        const QImage tinted = tFactory::PanWidgetBase::GetPixmap(size, QLatin1String(style));
        // One point on the arc and one on the L mark, so both parts of the art are seen to take
        // the tint, with and without the highlight.
        for (const QPoint point : {QPoint(70, 47), QPoint(5, 62)})
        {
            const QRgb pixel = tinted.pixel(point);
            // Overlay spreads the channels apart: by its usual formula an opaque grey of 200 under
            // pure green keeps about 145 in red and blue, while green rises to 255. The gap is
            // then 110, well over the 50 asked for.
            EXPECT_GT(qGreen(pixel), qRed(pixel) + 50) << style;
            EXPECT_GT(qGreen(pixel), qBlue(pixel) + 50) << style;
            EXPECT_EQ(qAlpha(pixel), qAlpha(lr.pixel(point))) << style;
        }
        // An empty place inside the arc; the tint must colour what is drawn and not fill the
        // image.
        EXPECT_TRUE(IsTransparent(tinted, 70, 20)) << style;
    }
    // An empty tint is none.
    EXPECT_EQ(tFactory::PanWidgetBase::GetPixmap(size, QStringLiteral("PAN_INACTIVE#")), lr);
}

TEST_F(FaderRotaryPaintersTest, RotaryIsOneTrackWhateverTheStyleAndTheDialLightsWhenOn)
{
    const QSize size(60, 60);
    const QImage track = cDrawingUtility::LoadSvgAtSize(QStringLiteral(":/ProjectGraphics/Rotary_Track.svg"), size);
    ASSERT_GT(DrawnPixels(track), 0);
    for (const char* style : {"ROTARY_RED*ON*", "ROTARY_BLUE*OFF*", "ROTARY*DISABLED*", "ROTARY_GLOW_SURFACE", ""})
    {
        // Colour and state words in the style make no difference to the track; the state shows in
        // the dial, which has a painter of its own.
        EXPECT_EQ(tFactory::Rotary::GetPixmap(size, QLatin1String(style)), track) << style;
    }
    const QImage on = tFactory::RotaryDial::GetPixmap(size, QStringLiteral("ROTARY_DIAL*ON*"));
    const QImage off = tFactory::RotaryDial::GetPixmap(size, QStringLiteral("ROTARY_DIAL*OFF*"));
    EXPECT_EQ(on, cDrawingUtility::LoadSvgAtSize(QStringLiteral(":/ProjectGraphics/Rotary_Knob_Active.svg"), size));
    EXPECT_EQ(off, cDrawingUtility::LoadSvgAtSize(QStringLiteral(":/ProjectGraphics/Rotary_Knob.svg"), size));
    // Also proves that the two pictures differ, which the two equalities above do not.
    EXPECT_GT(qGray(on.pixel(30, 40)), qGray(off.pixel(30, 40)));
    // With no state word the dial falls back to the unlit picture.
    EXPECT_EQ(tFactory::RotaryDial::GetPixmap(size, QStringLiteral("ROTARY_DIAL")), off);
}

// Every style of these painters, with its painter.
struct sStyleRequest
{
    // The same painter, style and size reached two ways: through the factory, and by calling the
    // painter itself. Their images must be equal, which is what the threaded test compares.
    std::function<QImage(QSize)> mThroughFactory;
    std::function<QImage(QSize)> mDirect;
};

// Both lambdas copy the style, because the requests outlive the local strings they are made from
// in EveryStyle().
template <class tPainter>
sStyleRequest Request(const QString& style)
{
    return {[style](QSize size) { return tProjectGraphicsFactory::GetImage<tPainter>(size, style); },
            [style](QSize size) { return tPainter::GetPixmap(size, style); }};
}

// Builds the list from the two tables above plus single styles; a position in it is the "style"
// number printed on failure. Unknown fader skins must stay out, as their trace would break the
// final check for an empty log.
std::vector<sStyleRequest> EveryStyle()
{
    std::vector<sStyleRequest> requests;
    // Three painters for two states of 18 skins, 108 requests, so number 0 is the default skin's
    // active slot.
    for (const sSlotCase& entry : kSlotCases)
    {
        for (const char* state : {" ACTIVE", " INACTIVE"})
        {
            const QString style = QLatin1String(entry.mSkin) + QLatin1String(state);
            requests.push_back(Request<tFactory::FaderSlot>(style));
            requests.push_back(Request<tFactory::FaderKnob>(style));
            requests.push_back(Request<tFactory::FaderBackground>(style));
        }
    }
    // Both styles go to both painters, so the knob also gets the scale style with its numbers.
    for (const char* style : {"FADER_STYLE_DEFAULT HIGHLIGHTED", "FADER_STYLE_EDITOR_FADER**1**x**40**SCALE"})
    {
        requests.push_back(Request<tFactory::FaderKnob>(QLatin1String(style)));
        requests.push_back(Request<tFactory::FaderBackground>(QLatin1String(style)));
    }
    // Three states for each of the 25 colour words, 75 requests.
    for (const sValueColour& entry : kValueColours)
    {
        for (const char* state : {"VALUE_ACTIVE_SLIDER_", "VALUE_INACTIVE_LABEL_", "VALUE_DISABLED_"})
        {
            requests.push_back(Request<tFactory::ValueWidgetBase>(QLatin1String(state) + QLatin1String(entry.mWord)));
        }
    }
    for (const char* style : {"AMM_VALUE_WIDGET_WITH_SLIDER_ON_GLOW", "AMM_VALUE_WIDGET_WITH_SLIDER_ON",
                              "AMM_VALUE_WIDGET_WITH_SLIDER", "AMM_VALUE_WIDGET"})
    {
        requests.push_back(Request<tFactory::ValueWidgetBase>(QLatin1String(style)));
    }
    for (const char* style : {"PAN_ACTIVE", "PAN_INACTIVE", "PAN_DISABLED", "PAN_ACTIVE#00ff00", "PAN_INACTIVE_NO_LR"})
    {
        requests.push_back(Request<tFactory::PanWidgetBase>(QLatin1String(style)));
    }
    for (const char* style : {"ROTARY_RED*ON*", "ROTARY_BLUE*OFF*", "ROTARY*DISABLED*"})
    {
        requests.push_back(Request<tFactory::Rotary>(QLatin1String(style)));
    }
    for (const char* style : {"ROTARY_DIAL*ON*", "ROTARY_DIAL*OFF*"})
    {
        requests.push_back(Request<tFactory::RotaryDial>(QLatin1String(style)));
    }
    return requests;
}

TEST_F(FaderRotaryPaintersTest, EightThreadsPaintEveryStyleThroughTheFactoryAsOneThreadDoes)
{
    // Built before the threads start and not changed after, so all of them can read it without a
    // lock.
    const std::vector<sStyleRequest> requests = EveryStyle();
    constexpr int kThreads = 8;
    // Two sizes per thread: one shared with every other thread, one of its own, both new to the cache.
    const auto sharedSize = QSize(61, 301);
    // Gives 62 x 302 up to 69 x 309, so no two threads have the same own size and none equals the
    // shared one. The shared size makes the threads meet on the same entries, while the own sizes
    // keep each of them painting.
    const auto ownSize = [](int thread) { return QSize(62 + thread, 302 + thread); };
    // Given its full length up front: each thread appends to its own inner vector and the outer
    // one never moves, so no lock is needed.
    std::vector<std::vector<QImage>> painted(kThreads);
    RunOnThreadsAtOnce(kThreads, [&](int thread) {
        for (const sStyleRequest& request : requests)
        {
            // The order matters to the comparison below: request i leaves its shared image at 2 x
            // i and its own at 2 x i + 1, so request 3 is found at 6 and 7.
            painted[size_t(thread)].push_back(request.mThroughFactory(sharedSize));
            painted[size_t(thread)].push_back(request.mThroughFactory(ownSize(thread)));
        }
    });
    for (int thread = 0; thread < kThreads; ++thread)
    {
        for (size_t i = 0; i < requests.size(); ++i)
        {
            // Painted now, on the test's thread and straight from the painter, so the reference
            // does not come out of the factory's cache.
            const QImage shared = requests[i].mDirect(sharedSize);
            // Two null images would compare equal, so the reference must be a real image before it
            // is used.
            ASSERT_FALSE(shared.isNull()) << i;
            EXPECT_EQ(painted[size_t(thread)][2 * i], shared) << "thread " << thread << " style " << i;
            EXPECT_EQ(painted[size_t(thread)][2 * i + 1], requests[i].mDirect(ownSize(thread)))
                << "thread " << thread << " style " << i;
        }
    }
    // Covers the threaded painting and the reference painting alike.
    EXPECT_EQ(WidgetTestErrors().Take(), std::string());
}
} // namespace

// Stands outside the unnamed namespace so that other source files can link to it. It returns the
// same collector the fixture empties, so what is logged through it shows up in the tests' Take()
// checks.
cEventLoggerInterface& PainterTestLogger()
{
    return WidgetTestErrors();
}
