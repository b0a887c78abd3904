// The panel, icon, cell and small painters as pixel probes at scale 1 (offscreen): each style
// word's fill, border and shape, the custom part between bars, title bars, icon choice and fit,
// the matrix and calendar cells, LEDs, radio buttons, pager dots, arrows, glows, the main-mix
// buttons, images read only from the program's resources, and every painter's styles painted by
// eight threads at once through the factory.
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/ProjectGradients.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "tests/Support/RecordingEventLogger.h"

#include "tests/QtGUIComponents/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using tFactory = cProjectGraphicsFactory;
using tPainterFunction = QImage (*)(QSize, QString);

// One logger serves both the program's entry, through PainterTestLogger, and the fixture's checks.
// As a local static it is made at first use, so it does not depend on the order in which globals
// are initialised.
cRecordingEventLogger& Traces()
{
    static cRecordingEventLogger traces;
    return traces;
}

// The fill expected from the plain PANEL style and below or beside a TITLE bar. The loud pink
// cannot be mistaken for one of the other fills in the tables.
const QColor kMarker(255, 105, 180);
const QColor kSilverEdge(167, 169, 172);
// Near compares the colour channels as well as alpha, so a clear pixel has to read as zero in all
// four.
const QColor kClear(0, 0, 0, 0);

::testing::AssertionResult Near(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    // Compares channel by channel, alpha included, so one channel out of range fails the pixel.
    // With the default tolerance of 2, a red of 84 passes for an expected 82 and 85 does not.
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance &&
        std::abs(actual.alpha() - expected.alpha()) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << qPrintable(actual.name(QColor::HexArgb)) << ", expected "
                                         << qPrintable(expected.name(QColor::HexArgb));
}

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Whether an opaque pixel is base (drawn over black at its alpha) under a white sheen of alpha 50 to 200.
::testing::AssertionResult UnderSheen(const QColor& pixel, const QColor& base)
{
    // Solves the blend backwards. Over black the base shows as b = channel * alpha, and white at
    // alpha t on top gives p = b + t * (1 - b), so t = (p - b) / (1 - b). Each base channel must
    // stay below full strength at its alpha, or the division has a zero below it.
    const double a = base.alphaF();
    const double channels[3][2] = {{pixel.redF(), base.redF() * a},
                                   {pixel.greenF(), base.greenF() * a},
                                   {pixel.blueF(), base.blueF() * a}};
    double low = 1;
    double high = 0;
    for (const auto& channel : channels)
    {
        const double t = (channel[0] - channel[1]) / (1 - channel[1]);
        low = std::min(low, t);
        high = std::max(high, t);
    }
    // One sheen covers the three channels, so they must agree on t within 0.04; another hue would
    // spread them. The limits are 50/255 = 0.196 and 200/255 = 0.784, each widened by 0.03. For an
    // opaque base of (206, 68, 79) and t = 0.5, the pixel would be about (230, 161, 167).
    if (high - low < 0.04 && low > 50 / 255.0 - 0.03 && high < 200 / 255.0 + 0.03)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << qPrintable(pixel.name()) << " is not "
                                         << qPrintable(base.name(QColor::HexArgb)) << " under the sheen";
}

// Base of the pixel tests. A test starts at scale 1 with an empty trace log and fails at its end
// if error traces are left over, so one that provokes a trace has to take it out with TracedOnce.
class PanelPaintersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests may change the global scale and leave it so; this reset is what keeps the next
        // test's pixel positions right.
        gScaleFactor = 1.0;
        Traces().Clear();
    }
    // The streamed part is evaluated only when the check fails. The comma expression then empties
    // the log and yields the text as the message.
    void TearDown() override { EXPECT_EQ(Traces().ErrorCount(), 0u) << (Traces().Clear(), "unexpected traces"); }
    // Exactly one error trace, the given one.
    static ::testing::AssertionResult TracedOnce(const char* expected)
    {
        // Both counts are read before the log is cleared. Clearing happens whatever the outcome,
        // so that TearDown does not report the same trace a second time.
        const size_t all = Traces().ErrorCount();
        const int wanted = Traces().CountErrors(expected);
        Traces().Clear();
        // The total must be 1 as well as the match: an expected trace accompanied by another one
        // is a failure.
        if (all == 1 && wanted == 1)
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << all << " traces, " << wanted << " of " << expected;
    }
};

// ---------------------------------------------------------------- panels

struct sPanelCase
{
    // The style handed to the painter, and the label SCOPED_TRACE puts on a failure.
    const char* mStyle;
    QColor mFill;   // at the centre
    QColor mBorder; // at the left edge, half-way down
};

// Fill and border are looked up separately: DEFAULT_PALE_BORDER takes its fill from DEFAULT and
// its border from PALE_BORDER.
TEST_F(PanelPaintersTest, PanelFillAndBorderFollowTheFirstWordOfEachTable)
{
    // The centre probe lies half-way through the panel's gradient, so the expected fill of these
    // two styles is the gradient's middle colour, read from the gradient itself.
    const QColor silverMiddle = cProjectGradients::FS_SilverGradent().mMiddleColour;
    const QColor greyBlueMiddle = cProjectGradients::FS_Grey_Blue().mMiddleColour;
    // Several styles contain another's word, and the order of lookup decides. LIST_POPUP_PANEL
    // holds PANEL but is black, not pink; NEQ12_10_BAND begins like NEQ12_1 yet has its own green;
    // TEXT_ENTRY_PALE_BORDER_BLUE_BORDER names two borders and gets the pale one, (5, 151, 192).
    // Moving a word in the painter's tables can break such rows first.
    const sPanelCase cases[] = {
        {"PANEL", kMarker, kSilverEdge},
        {"GREY_BLUE_BACKGROUND", greyBlueMiddle, kSilverEdge},
        {"BLACK_BACKGROUND", QColor(0, 0, 0), kSilverEdge},
        {"PEQ_BAND_1", QColor(195, 54, 195), kSilverEdge},
        {"PEQ_BAND_2", QColor(34, 130, 130), kSilverEdge},
        {"PEQ_BAND_3", QColor(34, 68, 130), kSilverEdge},
        {"PEQ_BAND_4", QColor(190, 45, 45), kSilverEdge},
        {"NEQ12_1_BAND", QColor(109, 0, 123), kSilverEdge},
        {"NEQ12_2_BAND", QColor(0, 100, 0), kSilverEdge},
        {"NEQ12_3_BAND", QColor(0, 65, 194), kSilverEdge},
        {"NEQ12_4_BAND", QColor(160, 0, 0), kSilverEdge},
        {"NEQ12_5_BAND", QColor(152, 0, 207), kSilverEdge},
        {"NEQ12_6_BAND", QColor(0, 164, 0), kSilverEdge},
        {"NEQ12_7_BAND", QColor(0, 140, 255), kSilverEdge},
        {"NEQ12_8_BAND", QColor(226, 0, 0), kSilverEdge},
        {"NEQ12_9_BAND", QColor(192, 90, 225), kSilverEdge},
        {"NEQ12_10_BAND", QColor(0, 216, 94), kSilverEdge},
        {"NEQ12_11_BAND", QColor(59, 224, 255), kSilverEdge},
        {"NEQ12_12_BAND", QColor(255, 44, 0), kSilverEdge},
        {"SOUTH", QColor(0, 0, 0, 225), kSilverEdge},
        {"GREY_INNER_SUB_PANEL", QColor(80, 80, 80), QColor(82, 87, 92)},
        {"TEXT_ENTRY", QColor(255, 255, 255), kSilverEdge},
        {"NORTH_WEST_MAIN", QColor(0, 0, 0), kSilverEdge},
        {"NORTH_EAST_MAIN", QColor(0, 0, 0), kSilverEdge},
        {"WEST_MAIN", QColor(82, 87, 92), kSilverEdge},
        {"EAST_MAIN", QColor(82, 87, 92), kSilverEdge},
        {"IO_SLIDEOUT", QColor(35, 31, 32), kSilverEdge},
        {"CLOCK", silverMiddle, kSilverEdge},
        {"LIST_POPUP_PANEL", QColor(0, 0, 0), kSilverEdge},
        {"STATUS_SLIDEOUT", QColor(42, 57, 61), kSilverEdge},
        {"TRANSPARENT", kClear, kClear},
        {"INSET", kClear, kSilverEdge},
        {"DEFAULT", QColor(82, 87, 92), kSilverEdge},
        {"AMM_SETUP", QColor(60, 90, 100), QColor(182, 214, 194)},
        {"FAKE_QML_STYLE", QColor(0, 0, 0), QColor(0, 0, 0)},
        {"AMM_INPUT_ASSIGN_INPUTS", QColor(20, 60, 70), QColor(182, 214, 194)},
        {"AMM_INPUT_ASSIGN_MAIN", QColor(60, 90, 100), QColor(60, 90, 100)},
        {"AMM_INPUT_ASSIGN_DROP_WIDGET", QColor(60, 90, 100), QColor(182, 214, 194)},
        {"AMM_CHANNEL_STRIP", QColor(20, 60, 70), QColor(182, 214, 194)},
        {"AMM_STRIP_NAME", QColor(60, 90, 100), QColor(182, 214, 194)},
        {"DEFAULT_PALE_BORDER", QColor(82, 87, 92), QColor(5, 151, 192)},
        {"DEFAULT_SILVER_BORDER", QColor(82, 87, 92), kSilverEdge},
        {"DEFAULT_BLUE_BORDER", QColor(82, 87, 92), QColor(0, 173, 238)},
        {"TEXT_ENTRY_PALE_BORDER_BLUE_BORDER", QColor(255, 255, 255), QColor(5, 151, 192)},
    };
    for (const sPanelCase& entry : cases)
    {
        SCOPED_TRACE(entry.mStyle);
        const QImage image = tFactory::Panel::GetPixmap(QSize(100, 60), QLatin1String(entry.mStyle));
        ASSERT_EQ(image.size(), QSize(100, 60));
        // Holds for the opaque fills too: the panel's image keeps an alpha channel whatever its
        // style.
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_TRUE(Near(At(image, 50, 30), entry.mFill, 3));
        // Half-way down the left edge the probe is clear of the corners, whose rounding would mix
        // in transparency.
        EXPECT_TRUE(Near(At(image, 0, 30), entry.mBorder, 3));
    }
}

TEST_F(PanelPaintersTest, PanelWidthsAndShapesFollowTheStyle)
{
    // Border widths: five pixels for the assign inputs, two for the set-up, none for the main.
    const QImage inputs = tFactory::Panel::GetPixmap(QSize(100, 60), QStringLiteral("AMM_INPUT_ASSIGN_INPUTS"));
    // Columns 0 to 4 are border, so 4 is its last pixel and 5 the first of the fill.
    EXPECT_TRUE(Near(At(inputs, 4, 30), QColor(182, 214, 194)));
    EXPECT_TRUE(Near(At(inputs, 5, 30), QColor(20, 60, 70)));
    // Its top corners are round, its bottom ones square and its bottom open.
    EXPECT_EQ(At(inputs, 0, 0).alpha(), 0);
    // The bottom-left pixel is border colour at full strength, so that corner is square, while the
    // middle of the same row below shows fill: no border runs along the bottom.
    EXPECT_TRUE(Near(At(inputs, 0, 59), QColor(182, 214, 194)));
    EXPECT_TRUE(Near(At(inputs, 50, 59), QColor(20, 60, 70)));
    const QImage setup = tFactory::Panel::GetPixmap(QSize(100, 60), QStringLiteral("AMM_SETUP"));
    // Two pixels of border are columns 0 and 1; the fill starts at column 2.
    EXPECT_TRUE(Near(At(setup, 1, 30), QColor(182, 214, 194)));
    EXPECT_TRUE(Near(At(setup, 2, 30), QColor(60, 90, 100)));
    const QImage main = tFactory::Panel::GetPixmap(QSize(100, 60), QStringLiteral("AMM_INPUT_ASSIGN_MAIN"));
    // Opposite corners in the fill colour show a square panel without a border. That is also why
    // the table above lists the same colour for this style's fill and border.
    EXPECT_TRUE(Near(At(main, 0, 0), QColor(60, 90, 100)));
    EXPECT_TRUE(Near(At(main, 99, 59), QColor(60, 90, 100)));
    const QImage drop = tFactory::Panel::GetPixmap(QSize(100, 60), QStringLiteral("AMM_INPUT_ASSIGN_DROP_WIDGET"));
    // Unlike the set-up panel's inputs, this one is bordered right into a square corner.
    EXPECT_TRUE(Near(At(drop, 0, 0), QColor(182, 214, 194)));
    EXPECT_TRUE(Near(At(drop, 5, 5), QColor(60, 90, 100)));
    // The plain panel: a 1-pixel border and corners of 3 that leave the very corner clear.
    const QImage plain = tFactory::Panel::GetPixmap(QSize(100, 60), QStringLiteral("PANEL"));
    // Antialiasing may leave a trace of border colour on the corner pixel, so the test allows some
    // alpha, up to 31 of 255, instead of asking for zero.
    EXPECT_LT(At(plain, 0, 0).alpha(), 32);
    EXPECT_TRUE(Near(At(plain, 1, 30), kMarker));
    const QImage strip = tFactory::Panel::GetPixmap(QSize(100, 60), QStringLiteral("AMM_CHANNEL_STRIP"));
    // Clear one pixel further in than the plain panel's corner probe, so the rounding here reaches
    // past (1, 1). The next probe finds fill at column 1, which limits the border to one pixel.
    EXPECT_EQ(At(strip, 1, 1).alpha(), 0);
    EXPECT_TRUE(Near(At(strip, 1, 30), QColor(20, 60, 70)));
}

TEST_F(PanelPaintersTest, EffectsPanelIsABlackRoundedRectangleWhateverElseTheStyleSays)
{
    // The style also holds TEXT_ENTRY, which alone gives white, a blue border and a custom green
    // fill. Black at the centre and at the edge shows that the effects word overrides the three of
    // them.
    const QImage image = tFactory::Panel::GetPixmap(
        QSize(80, 80), QStringLiteral("FX_PANEL_STYLE_TEXT_ENTRY_BLUE_BORDER|-BGCOLOUR:#ff00ff00-|"));
    EXPECT_TRUE(Near(At(image, 40, 40), QColor(0, 0, 0)));
    EXPECT_TRUE(Near(At(image, 0, 40), QColor(0, 0, 0)));
    EXPECT_EQ(At(image, 0, 0).alpha(), 0);
    EXPECT_EQ(At(image, 1, 1).alpha(), 0);
}

TEST_F(PanelPaintersTest, CustomPartSetsColoursAndPattern)
{
    // The custom section opens with "|-" and closes with "-|", and its tokens are framed by
    // dashes. Colours are written alpha first: #ff405060 is the opaque (64, 80, 96). BGCOLOUR
    // replaces the fill and FGCOLOUR the border, and what is not named stays as the words set it.
    // The three rows with a stray space or without a bar fall back to the words, with no trace.
    struct sCase
    {
        const char* mStyle;
        QColor mFill;
        QColor mBorder;
    } const cases[] = {
        {"DEFAULT|-BGCOLOUR:#ff00ff00-|", QColor(0, 255, 0), kSilverEdge},
        {"DEFAULT|-FGCOLOUR:#ff405060-|", QColor(82, 87, 92), QColor(64, 80, 96)},
        {"DEFAULT|-BGCOLOUR:#ff102030--FGCOLOUR:#ff405060-|", QColor(16, 32, 48), QColor(64, 80, 96)},
        // Later tokens win; an empty pattern changes nothing.
        {"DEFAULT|-BGCOLOUR:#ffff0000--BGCOLOUR:#ff0000ff--BGPATTERN:-|", QColor(0, 0, 255), kSilverEdge},
        // A space breaks the section: the words alone apply.
        {"DEFAULT|-BGCOLOUR:#ff00ff00- |", QColor(82, 87, 92), kSilverEdge},
        {"DEFAULT -BGCOLOUR:#ff00ff00-", QColor(82, 87, 92), kSilverEdge},
        {"DEFAULT|-BGCOLOUR:#ff00ff00-", QColor(82, 87, 92), kSilverEdge},
        {"PANEL|-BGCOLOUR:#8000ff00-|", QColor(0, 255, 0, 128), kSilverEdge},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.mStyle);
        const QImage image = tFactory::Panel::GetPixmap(QSize(100, 60), QLatin1String(entry.mStyle));
        // In the last row #80 is alpha 128. Reading exactly (0, 255, 0, 128) shows that the custom
        // colour replaces the pink fill: painted over the opaque pink, it would have come out
        // opaque.
        EXPECT_TRUE(Near(At(image, 50, 30), entry.mFill, 3));
        EXPECT_TRUE(Near(At(image, 0, 30), entry.mBorder, 3));
    }

    // The construction stripes replace the panel from the top-left corner at their own size, untiled.
    const QImage stripes(QStringLiteral(":/Textures/Red_Construction_Lines_Tilable_364x364.png"));
    // The probes below reach column 363, the last of the texture, so a texture of another size
    // would make them meaningless.
    ASSERT_EQ(stripes.size(), QSize(364, 364));
    // The panel is larger than the texture by 36 pixels each way, which leaves an area where
    // tiling would show.
    const QImage patterned = tFactory::Panel::GetPixmap(
        QSize(400, 400), QStringLiteral("DEFAULT|-BGPATTERN:CONSTRUCTION_STRIPES--FGCOLOUR:#ff405060-|"));
    for (const QPoint point : {QPoint(0, 0), QPoint(100, 120), QPoint(363, 2)})
    {
        // Compared exactly, without a tolerance: the stripes are copied, neither scaled nor
        // blended. At (0, 0) this also shows that they cover the panel's rounded corner.
        EXPECT_EQ(patterned.pixelColor(point), stripes.pixelColor(point)) << point.x() << "," << point.y();
    }
    // Beyond column and row 363 the usual fill is back; a tiled pattern would have put stripes
    // here. The next probe, on the left edge below the stripes, finds the custom border colour, so
    // pattern and FGCOLOUR work together.
    EXPECT_TRUE(Near(At(patterned, 380, 380), QColor(82, 87, 92)));
    EXPECT_TRUE(Near(At(patterned, 0, 380), QColor(64, 80, 96)));
    const QImage unknown =
        tFactory::Panel::GetPixmap(QSize(100, 60), QStringLiteral("DEFAULT|-BGPATTERN:DOTS-|"));
    // An unknown pattern name leaves the fill alone, and quietly: a trace would fail the test in
    // TearDown.
    EXPECT_TRUE(Near(At(unknown, 50, 30), QColor(82, 87, 92)));
}

TEST_F(PanelPaintersTest, TabBarWordsMoveThePanelEdges)
{
    const QImage top = tFactory::Panel::GetPixmap(QSize(100, 100), QStringLiteral("DEFAULT_TABBAR_TOP"));
    // The panel's top edge moves down by 30 pixels. Row 29 is empty, row 30 carries the border and
    // row 60 is well inside the fill. Half-way across, the border shows the silver gradient's
    // middle colour, where probes on the left edge expect kSilverEdge.
    EXPECT_EQ(At(top, 50, 29).alpha(), 0);
    EXPECT_TRUE(Near(At(top, 50, 30), cProjectGradients::FS_SilverGradent().mMiddleColour, 3));
    EXPECT_TRUE(Near(At(top, 50, 60), QColor(82, 87, 92)));
    const QImage left = tFactory::Panel::GetPixmap(QSize(100, 100), QStringLiteral("DEFAULT_TABBAR_LEFT"));
    EXPECT_EQ(At(left, 29, 50).alpha(), 0);
    // Column 30 belongs to the border, as row 30 does for the top bar, so the fill is probed from
    // 31.
    EXPECT_TRUE(Near(At(left, 31, 50), QColor(82, 87, 92)));
    // Right and bottom push the edge off the image: the fill runs to it.
    const QImage right = tFactory::Panel::GetPixmap(QSize(100, 100), QStringLiteral("DEFAULT_TABBAR_RIGHT_BOTTOM"));
    // The right and bottom borders, and the rounding between them, fall outside the image; even
    // the corner pixel (99, 99) is plain fill.
    EXPECT_TRUE(Near(At(right, 99, 50), QColor(82, 87, 92)));
    EXPECT_TRUE(Near(At(right, 50, 99), QColor(82, 87, 92)));
    EXPECT_TRUE(Near(At(right, 99, 99), QColor(82, 87, 92)));
    // Without "TABBAR" the words do nothing.
    const QImage plain = tFactory::Panel::GetPixmap(QSize(100, 100), QStringLiteral("DEFAULT_TOP"));
    // Row 10 would be empty if TOP alone had moved the edge to row 30.
    EXPECT_TRUE(Near(At(plain, 50, 10), QColor(82, 87, 92)));
}

TEST_F(PanelPaintersTest, TitleBarsAcrossTheTopOrDownTheSide)
{
    // For a title style FGCOLOUR colours the bar. A pure blue stands apart from the bar's black
    // frame and from the pink panel.
    const QColor blue(0, 0, 255);
    const QImage bar = tFactory::Panel::GetPixmap(QSize(100, 100), QStringLiteral("TITLE|-FGCOLOUR:#ff0000ff-|"));
    // The bar takes rows 0 to 29: black frame at the outside, blue from (3, 3), still blue at row
    // 26, black again at 28 and 29. The panel begins at row 30.
    EXPECT_TRUE(Near(At(bar, 1, 1), QColor(0, 0, 0)));
    EXPECT_TRUE(Near(At(bar, 3, 3), blue));
    EXPECT_TRUE(Near(At(bar, 50, 26), blue));
    EXPECT_TRUE(Near(At(bar, 50, 28), QColor(0, 0, 0)));
    EXPECT_TRUE(Near(At(bar, 50, 29), QColor(0, 0, 0)));
    EXPECT_TRUE(Near(At(bar, 50, 30), kMarker));
    // The bar covers the panel's corners too: the image is opaque there.
    EXPECT_EQ(At(bar, 0, 0).alpha(), 255);

    const QImage twoLine =
        tFactory::Panel::GetPixmap(QSize(100, 100), QStringLiteral("TITLE_TWO_LINE|-FGCOLOUR:#ff0000ff-|"));
    // Two lines make the bar 50 pixels high, so row 46 is still blue and row 50 is panel.
    EXPECT_TRUE(Near(At(twoLine, 50, 46), blue));
    EXPECT_TRUE(Near(At(twoLine, 50, 50), kMarker));
    const QImage compressed = tFactory::Panel::GetPixmap(
        QSize(100, 100), QStringLiteral("TITLE_TWO_LINE_COMPRESSED|-FGCOLOUR:#ff0000ff-|"));
    // Row 35 would be blue in the uncompressed two-line bar; here the panel has already begun.
    EXPECT_TRUE(Near(At(compressed, 50, 35), kMarker));
    const QImage side =
        tFactory::Panel::GetPixmap(QSize(100, 100), QStringLiteral("TITLE_SIDE|-FGCOLOUR:#ff0000ff-|"));
    // Turned on its side, the bar runs down the left at full height: row 98 is its bottom frame,
    // and (50, 15), which would lie in a bar across the top, is panel.
    EXPECT_TRUE(Near(At(side, 15, 50), blue));
    EXPECT_TRUE(Near(At(side, 15, 98), QColor(0, 0, 0)));
    EXPECT_TRUE(Near(At(side, 50, 15), kMarker));

    // Called directly, the function returns the bar alone: 30 wide and as high as the panel. With
    // no FGCOLOUR its inside is black like its frame.
    const QImage plainBar = tFactory::CreatePanelTitleBar(QSize(100, 80), QStringLiteral("TITLE_SIDE"));
    EXPECT_EQ(plainBar.size(), QSize(30, 80));
    EXPECT_FALSE(plainBar.hasAlphaChannel());
    EXPECT_TRUE(Near(At(plainBar, 15, 40), QColor(0, 0, 0)));
    EXPECT_EQ(tFactory::CreatePanelTitleBar(QSize(100, 80), QStringLiteral("TITLE_TWO_LINE")).size(), QSize(100, 50));
    // The bar's thickness follows the scale, 30 * 1.5 = 45, while its length stays the requested
    // width.
    gScaleFactor = 1.5;
    EXPECT_EQ(tFactory::CreatePanelTitleBar(QSize(100, 80), QStringLiteral("TITLE")).size(), QSize(100, 45));
}

// ---------------------------------------------------------------- icons and cells

// The resource's own drawing at the probe points, rendered the plain way.
QImage ReferenceIcon(const QString& resource, QSize size)
{
    // The constructor leaves the pixels uninitialised, so they must be cleared before the drawing
    // goes on top.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Stretches the drawing over the whole rectangle with no regard to its proportions, so the
    // result can stand for the factory's only where the icon's shape matches the size asked for.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

TEST_F(PanelPaintersTest, IconsComeFromTheFirstWordOfTheTable)
{
    // Pairs a style with the drawing it must pick. Longer words have to win over the shorter ones
    // inside them: ICON_LOCK_LIST is Padlock_list, not Padlock. Banana is the answer when no known
    // word is found, as for a bare ICON_; icon_tick gets it too, so case matters. WHITE_LOCK shows
    // that the ICON_ prefix is not needed for a match.
    const std::pair<const char*, const char*> rows[] = {
        {"ICON_POWER", "Power"}, {"ICON_WHITE_LOCK", "Padlock"}, {"ICON_WHITE_USER", "User_white"},
        {"ICON_BELL", "Bell"}, {"ICON_LF_SHELF", "LF_shelf"}, {"ICON_LPASS", "LPass"},
        {"ICON_HF_SHELF", "HF_shelf"}, {"ICON_HPASS", "HPass"}, {"ICON_HELP_EDIT_NEW", "HelpEditNew"},
        {"ICON_HELP_EDIT_SAVE", "HelpEditSave"}, {"ICON_HELP_EDIT_RELOAD", "HelpEditReload"}, {"ICON_EDIT", "Edit"},
        {"ICON_DOT_SCENE_SAFE", "Scene_safe"}, {"ICON_DOT_FILTER", "Dot_filter"},
        {"ICON_DELETE_BUTTON", "Delete_button"}, {"ICON_YELLOW_LOCK_BUTTON", "Padlock_button_yellow"},
        {"ICON_LOCK_BUTTON", "Padlock_button"}, {"ICON_FILTER_BUTTON", "Filter_button"},
        {"ICON_EMBEDDED_RECALL_BUTTON", "Embedded_recall_button"}, {"ICON_RECALL_BUTTON", "Recall_button"},
        {"ICON_PASTE_BUTTON", "Banana"}, {"ICON_LOCK_LIST", "Padlock_list"}, {"ICON_TICK_LIST", "Tick_list"},
        {"ICON_FILTER_LIST", "Filter_list"}, {"ICON_EMBEDDED_RECALL_LIST", "Embedded_recall_list"},
        {"ICON_DELETE_LIST", "Delete_list"}, {"ICON_DELETE", "Delete"}, {"ICON_LOCK", "Padlock"},
        {"ICON_FILTER", "Filter"}, {"ICON_CROSSFADE", "Stopwatch"}, {"ICON_EMBEDDED_RECALL", "Embedded_recall"},
        {"ICON_STORE", "Store_button"}, {"ICON_LAST_RECALLED", "Small_play_list"}, {"ICON_RECALL", "Recall"},
        {"ICON_SCENE", "Scene"}, {"ICON_TICK", "Green_tick"}, {"ICON_CROSS", "Red_cross"}, {"ICON_USER", "User"},
        {"ICON_INFORMATION", "Information"}, {"ICON_WARNING", "Warning"}, {"ICON_ERROR", "Error"},
        {"ICON_WAITING", "Waiting"}, {"ICON_UPDATING", "Blue_arrow"}, {"ICON_IP_CONNECTING", "IP_Connecting"},
        {"ICON_IP_CONNECTED", "IP_Connected"}, {"ICON_IP_NOT_CONNECTED", "IP_Not_Connected"},
        {"ICON_QUESTION", "Question"}, {"ICON_LANGUAGES", "Languages"}, {"ICON_FACTORY", "Factory"},
        {"ICON_USB", "USB"}, {"ICON_SOCKET_IN", "Socket_in"}, {"ICON_SOCKET_OUT", "Socket_out"},
        {"ICON_OPTIONS_INDICATOR_ICON", "Options_Indicator"}, {"COPY_INDICATOR_ICON", "Copy_Indicator"},
        {"PASTE_INDICATOR_ICON", "Paste_Indicator"}, {"RESET_INDICATOR_ICON", "Reset_Indicator"},
        {"LISTEN_INDICATOR_ICON", "Listen_Indicator"}, {"ICON_UPDATE_INDICATOR_ICON", "Update_Indicator"},
        {"ICON_LISTEN_NOTIFICATION", "Listen_Yellow"}, {"ICON_DROP_HERE", "Drag_drop"},
        {"ICON_BACKSPACE", "Backspace"}, {"ICON_PLUS", "Plus"}, {"ICON_MINUS", "Minus"},
        {"ICON_RETURN", "KeyB_Return"}, {"ICON_TAB_INDICATOR", "TabSelector"}, {"ICON_", "Banana"},
        {"icon_tick", "Banana"}, {"WHITE_LOCK", "Padlock"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.first);
        const QString resource = QStringLiteral(":/Icons/%1.svg").arg(QLatin1String(row.second));
        // A misspelt resource would render as an empty reference, and clear pixels could then
        // match clear pixels. Stopping here keeps the comparison meaningful.
        ASSERT_TRUE(QFile::exists(resource)) << qPrintable(resource);
        const QImage image = tFactory::Icon::GetPixmap(QSize(32, 32), QLatin1String(row.first));
        const QImage reference = ReferenceIcon(resource, QSize(32, 32));
        EXPECT_TRUE(image.hasAlphaChannel());
        // Inside the shape, off its ring, and a corner outside the rounding.
        for (const QPoint point : {QPoint(16, 5), QPoint(5, 16), QPoint(16, 16)})
        {
            // Top, left and centre together tell drawings apart that happen to share one of these
            // pixels. The tolerance of 3 allows for small differences in rendering.
            EXPECT_TRUE(Near(image.pixelColor(point), reference.pixelColor(point), 3)) << point.x() << "," << point.y();
        }
        EXPECT_EQ(At(image, 0, 0).alpha(), 0);
    }
    // The logo lives elsewhere and is wider than high.
    const QImage logo = tFactory::Icon::GetPixmap(QSize(64, 32), QStringLiteral("ICON_ZENTREL_LOGO"));
    EXPECT_TRUE(Near(At(logo, 32, 4), ReferenceIcon(QStringLiteral(":/Logos/ZentrelLogo.svg"), QSize(64, 32)).pixelColor(32, 4)));
}

TEST_F(PanelPaintersTest, IconsFitTheirSizeKeepingTheirShape)
{
    // A width of zero or a negative height gives a null image and no trace, which TearDown
    // confirms.
    EXPECT_TRUE(tFactory::Icon::GetPixmap(QSize(0, 16), QStringLiteral("ICON_TICK")).isNull());
    EXPECT_TRUE(tFactory::Icon::GetPixmap(QSize(16, -1), QStringLiteral("ICON_TICK")).isNull());
    // The swap icon is twice as wide as high: in a square it fills the width, centred, with clear bands.
    const QImage swap = tFactory::Icon::GetPixmap(QSize(32, 32), QStringLiteral("ICON_SWAP"));
    // At 32 wide the icon is 16 high and takes rows 8 to 23. Rows 6 and 25 are therefore clear,
    // rows 10 and 22 drawn, and column 1 is drawn because the full width is used.
    EXPECT_EQ(At(swap, 16, 6).alpha(), 0);
    EXPECT_EQ(At(swap, 16, 25).alpha(), 0);
    EXPECT_EQ(At(swap, 16, 10).alpha(), 255);
    EXPECT_EQ(At(swap, 16, 22).alpha(), 255);
    EXPECT_EQ(At(swap, 1, 16).alpha(), 255);
    // A square icon in a wide request: centred across, clear at the sides.
    const QImage tick = tFactory::Icon::GetPixmap(QSize(64, 32), QStringLiteral("ICON_TICK"));
    // The icon is 32 wide in 64, so it takes columns 16 to 47: 10 and 53 are outside it, 20 is
    // inside.
    EXPECT_EQ(At(tick, 10, 16).alpha(), 0);
    EXPECT_EQ(At(tick, 20, 16).alpha(), 255);
    EXPECT_EQ(At(tick, 53, 16).alpha(), 0);
}

bool Reddish(const QColor& c)
{
    // Judges the hue by bounds instead of an exact colour, so the overlay's shade may vary between
    // the two points where a cell's body is probed. The green and orange tests below work the same
    // way.
    return c.red() > 100 && c.green() < 60 && c.blue() < 60;
}
bool Greenish(const QColor& c)
{
    return c.green() > 80 && c.red() < 60 && c.blue() < 80;
}
bool Orangeish(const QColor& c)
{
    return c.red() > 100 && c.green() > 50 && c.blue() < 30;
}
bool PlainBody(const QColor& c)
{
    // Exact, because a plain body has no overlay. The colour also fails the three hue tests: green
    // 185 is too high for red, red 163 too high for green and blue 195 too high for orange.
    return c == QColor(163, 185, 195);
}

// The dark label pixels in a rectangle.
int LabelPixels(const QImage& image, const QRect& rect)
{
    // Counts pixels whose three channels are all below 90; the plain body (163, 185, 195) is far
    // from that. QRect's bottom() and right() are the last row and column inside it, hence the <=
    // in both loops. The rectangle must lie within the image.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
    {
        for (int x = rect.left(); x <= rect.right(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            count += (c.red() < 90 && c.green() < 90 && c.blue() < 90) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(PanelPaintersTest, CellsCarryTheirOverlaysAndLabels)
{
    // Pairs a style with the test its body must pass and with whether the halves are labelled. A
    // VS or VSRECORD ending overrides INVALID: CELL_INVALID_VS is green, not red. STEREO adds the
    // labels without changing the body's colour.
    struct sCase
    {
        const char* mStyle;
        bool (*mBody)(const QColor&);
        bool mLabels;
    } const cases[] = {
        {"CELL", PlainBody, false},
        {"CELL_VS", Greenish, false},
        {"CELL_VSRECORD", Orangeish, false},
        {"CELL_INVALID", Reddish, false},
        {"CELL_INVALID_VS", Greenish, false},
        {"CELL_INVALID_VSRECORD", Orangeish, false},
        {"CELL_STEREO", PlainBody, true},
        {"CELL_STEREO_VS", Greenish, true},
        {"CELL_STEREO_VSRECORD", Orangeish, true},
        {"CELL_STEREO_INVALID", Reddish, true},
        {"CELL_STEREO_INVALID_VS", Greenish, true},
        {"CELL_STEREO_INVALID_VSRECORD", Orangeish, true},
        // "VS" must end the style.
        {"CELL_VS_OLD", PlainBody, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.mStyle);
        const QImage image = tFactory::Cell::GetPixmap(QSize(80, 40), QLatin1String(entry.mStyle));
        ASSERT_EQ(image.size(), QSize(80, 40));
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_EQ(At(image, 0, 0), QColor(0, 0, 0));
        EXPECT_TRUE(Near(At(image, 1, 20), QColor(200, 200, 200)));
        EXPECT_TRUE(Near(At(image, 40, 0), QColor(200, 200, 200)));
        // The body, in each half, away from the labels.
        EXPECT_TRUE(entry.mBody(At(image, 4, 4))) << qPrintable(At(image, 4, 4).name());
        // The second probe lies in the right half, so an overlay that covered just one half of a
        // stereo cell would fail here.
        EXPECT_TRUE(entry.mBody(At(image, 76, 35))) << qPrintable(At(image, 76, 35).name());
        // The rectangles sit centrally in the 40-pixel halves: columns 10 to 29 and 50 to 69, rows
        // 8 to 31.
        const int left = LabelPixels(image, QRect(10, 8, 20, 24));
        const int right = LabelPixels(image, QRect(50, 8, 20, 24));
        // Works in both directions: a stereo cell needs more than 10 dark pixels out of the 480 in
        // the rectangle, and a mono cell may have 10 at the most.
        EXPECT_EQ(left > 10, entry.mLabels) << left;
        EXPECT_EQ(right > 10, entry.mLabels) << right;
    }
    // A stereo cell's stripes are stretched over each half: the halves match away from the labels.
    const QImage stereo = tFactory::Cell::GetPixmap(QSize(80, 40), QStringLiteral("CELL_STEREO_INVALID"));
    // Probes columns 3, 8 and so on to 33 against their counterparts 40 further right, along row
    // 4, above the labels. Equality is exact, so a pattern running on across the whole cell
    // instead of starting afresh in the right half would fail.
    for (int x = 3; x < 37; x += 5)
    {
        EXPECT_EQ(At(stereo, x, 4), At(stereo, x + 40, 4)) << x;
    }
}

TEST_F(PanelPaintersTest, CellLabelsGrowWithTheCellHeight)
{
    // Both cells have the same width, so a difference in the labels can come from the height
    // alone.
    const QImage low = tFactory::Cell::GetPixmap(QSize(80, 40), QStringLiteral("CELL_STEREO"));
    const QImage high = tFactory::Cell::GetPixmap(QSize(80, 80), QStringLiteral("CELL_STEREO"));
    const int lowInk = LabelPixels(low, QRect(4, 4, 32, 32));
    const int highInk = LabelPixels(high, QRect(4, 4, 32, 72));
    // Lettering twice as high and twice as wide covers about four times the area. Asking for more
    // than three times leaves room for rounding, yet text stretched in one direction, at about
    // twice the area, would fail.
    EXPECT_GT(highInk, lowInk * 3) << lowInk << " " << highInk;
}

TEST_F(PanelPaintersTest, CalendarCellsInThreeStates)
{
    // ENABLED and DISABLED take precedence over SELECTED, so the blue body appears only when
    // SELECTED stands without them. DAY holds none of the three words and yields a black image.
    struct sCase
    {
        const char* mStyle;
        QColor mFrame;
        QColor mBody;
    } const cases[] = {
        {"SELECTED", QColor(185, 223, 249), QColor(0, 173, 238)},
        {"DISABLED", QColor(188, 190, 192), QColor(0, 0, 0)},
        {"ENABLED", QColor(188, 190, 192), QColor(82, 84, 83)},
        {"DISABLED_SELECTED", QColor(188, 190, 192), QColor(0, 0, 0)},
        {"ENABLED_SELECTED", QColor(188, 190, 192), QColor(82, 84, 83)},
        {"DAY", QColor(0, 0, 0), QColor(0, 0, 0)},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.mStyle);
        const QImage image = tFactory::CalendarCell::GetPixmap(QSize(30, 20), QLatin1String(entry.mStyle));
        EXPECT_FALSE(image.hasAlphaChannel());
        // Probes the frame at the middle of the left and of the top edge, then the body at the
        // centre.
        EXPECT_TRUE(Near(At(image, 0, 10), entry.mFrame));
        EXPECT_TRUE(Near(At(image, 15, 0), entry.mFrame));
        EXPECT_TRUE(Near(At(image, 15, 10), entry.mBody));
    }
}

// ---------------------------------------------------------------- small painters

TEST_F(PanelPaintersTest, LedsAndRadioButtonsByColourAndState)
{
    const QColor red(206, 68, 79);
    const QColor green(125, 186, 93);
    const QColor yellow(211, 171, 83);
    // The colour of an unlit lamp: half the brightness and half the alpha. UnderSheen then
    // multiplies by that alpha, so red 206 goes to 103, and at alpha 127 over black to about 51.
    const auto dim = [](QColor c) {
        c = c.darker(200);
        c.setAlpha(c.alpha() / 2);
        return c;
    };
    struct sCase
    {
        const char* mStyle;
        QColor mColour;
    } const leds[] = {
        {"LED_RED *ON*", red},
        {"LED_RED *OFF*", dim(red)},
        {"LED *ON*", red},
        {"LED_GREEN *ON*", green},
        {"LED_GREEN", dim(green)},
        {"LED_YELLOW *ON*", yellow},
        {"LED_YELLOW *OFF*", dim(yellow)},
        {"LED_GREEN_YELLOW *ON*", green},
        {"LED_BLUE *ON*", red},
    };
    for (const auto& entry : leds)
    {
        SCOPED_TRACE(entry.mStyle);
        const QImage image = tFactory::LED::GetPixmap(QSize(20, 20), QLatin1String(entry.mStyle));
        EXPECT_FALSE(image.hasAlphaChannel());
        EXPECT_TRUE(UnderSheen(At(image, 10, 10), entry.mColour));
        // The disc leaves the corner uncovered, and the image has no alpha, so the corner is
        // black.
        EXPECT_EQ(At(image, 0, 0), QColor(0, 0, 0));
    }
    // A 14 by 10 LED: an 8-pixel disc whose square starts at (3, 1).
    const QImage small = tFactory::LED::GetPixmap(QSize(14, 10), QStringLiteral("LED *ON*"));
    // The disc spans columns 3 to 10 and rows 1 to 8. Columns 2 and 12 and row 0 are outside it,
    // columns 4 and 9 just inside at its middle height.
    EXPECT_EQ(At(small, 2, 5), QColor(0, 0, 0));
    EXPECT_TRUE(UnderSheen(At(small, 4, 5), red));
    EXPECT_TRUE(UnderSheen(At(small, 9, 5), red));
    EXPECT_EQ(At(small, 12, 5), QColor(0, 0, 0));
    EXPECT_EQ(At(small, 7, 0), QColor(0, 0, 0));

    const QImage on = tFactory::RadioButton::GetPixmap(QSize(20, 20), QStringLiteral("RADIO_BUTTON *ON*"));
    EXPECT_TRUE(on.hasAlphaChannel());
    // Radio buttons keep an alpha channel, so the corner outside the disc is clear here, where an
    // LED has black.
    EXPECT_EQ(At(on, 0, 0).alpha(), 0);
    EXPECT_EQ(At(on, 10, 10).alpha(), 255);
    EXPECT_TRUE(UnderSheen(At(on, 10, 10), QColor(0, 173, 238)));
    const QImage off = tFactory::RadioButton::GetPixmap(QSize(20, 20), QStringLiteral("RADIO_BUTTON *OFF*"));
    EXPECT_EQ(At(off, 0, 0).alpha(), 0);
    const QColor grey = At(off, 10, 10);
    // The unlit disc is see-through, but the sheen adds to its alpha, so the value lies above one
    // half and below full. UnderSheen does not fit such a pixel, since it expects an opaque one;
    // red and blue are compared instead to show a neutral grey.
    EXPECT_GT(grey.alpha(), 127);
    EXPECT_LT(grey.alpha(), 255);
    EXPECT_LE(std::abs(grey.red() - grey.blue()), 6);
    EXPECT_GT(grey.red(), 141);
}

TEST_F(PanelPaintersTest, PagerDotsAndEditorArrows)
{
    const QColor dotGrey(209, 211, 212);
    const QImage dot = tFactory::FlickablePagerDot::GetPixmap(QSize(20, 20), QStringLiteral("PAGER_DOT"));
    // Exact colours in the middle and one pixel in from the left show a flat disc that fills the
    // image's width.
    EXPECT_EQ(At(dot, 10, 10), dotGrey);
    EXPECT_EQ(At(dot, 1, 10), dotGrey);
    EXPECT_EQ(At(dot, 0, 0), QColor(0, 0, 0));
    const QImage ring = tFactory::FlickablePagerDot::GetPixmap(QSize(20, 20), QStringLiteral("PAGER_DOT_OFF"));
    // The OFF dot is a thin outline: grey at column 1 and at row 18, black at the centre and
    // already black again at row 3.
    EXPECT_EQ(At(ring, 10, 10), QColor(0, 0, 0));
    EXPECT_EQ(At(ring, 1, 10), dotGrey);
    EXPECT_EQ(At(ring, 10, 18), dotGrey);
    EXPECT_EQ(At(ring, 10, 3), QColor(0, 0, 0));

    const QColor blue(40, 170, 225);
    const QImage down = tFactory::EditorArrow::GetPixmap(QSize(20, 12), QStringLiteral("EDITOR_ARROW"));
    EXPECT_FALSE(down.hasAlphaChannel());
    // Without ENABLED the arrow is an outline, so its inside is black. Its upper edge runs along
    // row 1: that row is bright blue, and row 0 has less than half as much.
    EXPECT_EQ(At(down, 10, 4), QColor(0, 0, 0));
    EXPECT_GT(At(down, 10, 1).blue(), 100);
    EXPECT_LT(At(down, 10, 0).blue(), At(down, 10, 1).blue() / 2);
    const QImage filledDown = tFactory::EditorArrow::GetPixmap(QSize(20, 12), QStringLiteral("EDITOR_ARROW_ENABLED"));
    // The same pixel that was black in the outline now carries the full blue.
    EXPECT_EQ(At(filledDown, 10, 4), blue);
    const QImage up = tFactory::EditorArrow::GetPixmap(QSize(20, 12), QStringLiteral("EDITOR_ARROW_UP_ENABLED"));
    // Pointing up, the wide side is at the bottom: (10, 8) is inside, (3, 2) lies beside the tip
    // and stays black, and (3, 10) meets the base.
    EXPECT_EQ(At(up, 10, 8), blue);
    EXPECT_EQ(At(up, 3, 2), QColor(0, 0, 0));
    EXPECT_GT(At(up, 3, 10).blue(), 100);
    const QImage upOutline = tFactory::EditorArrow::GetPixmap(QSize(20, 12), QStringLiteral("EDITOR_ARROW_UP"));
    EXPECT_EQ(At(upOutline, 10, 8), QColor(0, 0, 0));
}

TEST_F(PanelPaintersTest, SelectionGlowsForRotariesAndPans)
{
    // At alpha 175 over black, (247, 173, 52) comes out as about (169, 118, 35).
    const QImage rotary = tFactory::SelectionGlow::GetPixmap(QSize(100, 100), QStringLiteral("GLOW_EFFECT_ROTARY"));
    EXPECT_FALSE(rotary.hasAlphaChannel());
    // The theme's active colour at alpha 175 over black in the middle, nothing at the rim.
    EXPECT_TRUE(Near(At(rotary, 50, 50), QColor(247 * 175 / 255, 173 * 175 / 255, 52 * 175 / 255), 3));
    EXPECT_EQ(At(rotary, 0, 0), QColor(0, 0, 0));
    // Inside the focal circle (radius 30) the first stop holds; beyond it the glow fades.
    EXPECT_EQ(At(rotary, 50, 21), At(rotary, 50, 50));
    // Row 21 is 29 pixels from the centre, just inside the focal circle; row 5 is 45 away, where
    // less than half of the red may remain.
    EXPECT_LT(At(rotary, 50, 5).red(), At(rotary, 50, 21).red() / 2);

    const QImage pan = tFactory::SelectionGlow::GetPixmap(QSize(100, 100), QStringLiteral("GLOW_EFFECT_PAN"));
    EXPECT_EQ(At(pan, 50, 50), QColor(247, 173, 52));
    // The pan glow is a flat bar, 40 pixels wide about the centre: columns 30 to 69 have the full
    // colour, and 29 and 70 have none. There is no fading at its sides.
    EXPECT_EQ(At(pan, 30, 50), QColor(247, 173, 52));
    EXPECT_EQ(At(pan, 29, 50), QColor(0, 0, 0));
    EXPECT_EQ(At(pan, 69, 50), QColor(247, 173, 52));
    EXPECT_EQ(At(pan, 70, 50), QColor(0, 0, 0));
    // At scale 2 the bar is 80 wide and starts near column 10, so 11 is lit and 9 is not. The
    // image itself keeps the size asked for.
    gScaleFactor = 2.0;
    const QImage bigPan = tFactory::SelectionGlow::GetPixmap(QSize(100, 100), QStringLiteral("GLOW_EFFECT_PAN"));
    EXPECT_EQ(At(bigPan, 11, 50), QColor(247, 173, 52));
    EXPECT_EQ(At(bigPan, 9, 50), QColor(0, 0, 0));

    const QImage unknown = tFactory::SelectionGlow::GetPixmap(QSize(40, 40), QStringLiteral("GLOW_EFFECT"));
    // Takes the expected trace out of the log, without which TearDown would fail the test. The
    // caller still gets a black image of the requested size, not a null one.
    EXPECT_TRUE(TracedOnce("Unkown style \"GLOW_EFFECT\""));
    ASSERT_EQ(unknown.size(), QSize(40, 40));
    EXPECT_EQ(unknown.pixelColor(20, 20), QColor(0, 0, 0));
}

// Pixels of the label colour (or near it) in a rectangle.
int LightPixels(const QImage& image, const QRect& rect)
{
    // Takes a lightness above 150 as lettering. The faders' grey (120, 124, 128) has a lightness
    // of 124 and is not counted, nor is the black ground.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
    {
        for (int x = rect.left(); x <= rect.right(); ++x)
        {
            count += image.pixelColor(x, y).lightness() > 150 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(PanelPaintersTest, MainMixButtonsPlaceTheirFadersAndLabels)
{
    const QColor faderGrey(120, 124, 128);
    const QImage individual = tFactory::CreateMainLRIndividualPixmap(QSize(120, 100), QStringLiteral("MAIN *OFF*"));
    EXPECT_FALSE(individual.hasAlphaChannel());
    // Fader images 30 wide at x = 20 and 70, 60 high from y = 20; their stems are 12 to 17 across.
    EXPECT_EQ(At(individual, 20 + 12, 30), faderGrey);
    // The stems cover offsets 12 to 17 of a fader image: columns 32 to 37 on the left and 82 to 87
    // on the right. Probing the first column of one and the last of the other, then the columns
    // just outside, fixes position and width.
    EXPECT_EQ(At(individual, 70 + 17, 30), faderGrey);
    EXPECT_EQ(At(individual, 20 + 11, 30), QColor(0, 0, 0));
    EXPECT_EQ(At(individual, 70 + 18, 30), QColor(0, 0, 0));
    EXPECT_EQ(At(individual, 60, 30), QColor(0, 0, 0));
    // Row 19 is the last one above the fader images, which start at row 20.
    EXPECT_EQ(At(individual, 20 + 15, 19), QColor(0, 0, 0));
    // Labels in both margins: "L" and "R" over the faders, "Individual" across the bottom.
    EXPECT_GT(LightPixels(individual, QRect(20, 3, 30, 15)), 3);
    EXPECT_GT(LightPixels(individual, QRect(70, 3, 30, 15)), 3);
    // The gap between the two upper labels has to be empty, so that one long text across the top
    // could not pass for "L" and "R".
    EXPECT_EQ(LightPixels(individual, QRect(52, 3, 16, 15)), 0);
    EXPECT_GT(LightPixels(individual, QRect(10, 82, 100, 15)), 20);
    // Off: a silver frame.
    const QColor frame = At(individual, 60, 0);
    EXPECT_GT(frame.red(), 100);
    // Silver is neutral: red and blue stay within 10 of each other, which the blue frame of a lit
    // button would not.
    EXPECT_LE(std::abs(frame.red() - frame.blue()), 10);

    const QImage ganged = tFactory::CreateMainLRGangedPixmap(QSize(120, 100), QStringLiteral("MAIN *ON*"));
    // One fader at x = 45, on the lit blue wash; a blue frame.
    EXPECT_EQ(At(ganged, 45 + 12, 30), faderGrey);
    // Probed left of the single fader. The wash is the blue (0, 173, 238) at alpha 51, one fifth,
    // over black: about (0, 34, 47).
    const QColor wash = At(ganged, 30, 30);
    EXPECT_TRUE(Near(wash, QColor(0, 173 * 51 / 255, 238 * 51 / 255), 2));
    EXPECT_GT(At(ganged, 60, 0).blue(), 150);
    EXPECT_LT(At(ganged, 60, 0).red(), 40);
    // With one fader, its label is looked for centrally, in columns 40 to 79, instead of over two
    // places.
    EXPECT_GT(LightPixels(ganged, QRect(40, 3, 40, 15)), 3);
    EXPECT_GT(LightPixels(ganged, QRect(10, 82, 100, 15)), 20);
}

// Qt's warnings while a test runs (a painter opened on a null image warns).
int& QtWarnings()
{
    // A Qt message handler is a plain function and can capture nothing, so the count lives in a
    // static that the handler and the test both reach.
    static int count = 0;
    return count;
}
void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    // Debug and info messages add 0, other kinds add 1. The two are named one by one because
    // QtInfoMsg's number does not follow its severity, so a comparison by size would misjudge it.
    QtWarnings() += type == QtDebugMsg || type == QtInfoMsg ? 0 : 1;
}

TEST_F(PanelPaintersTest, NegativeSizesGiveNullImagesQuietly)
{
    // The painters share one signature and can be run through one loop. ImageFromFile is left out
    // because it does not use the size: it returns an image at the file's own.
    const tPainterFunction painters[] = {
        &tFactory::Panel::GetPixmap, &tFactory::Icon::GetPixmap, &tFactory::Cell::GetPixmap,
        &tFactory::CalendarCell::GetPixmap, &tFactory::EditorArrow::GetPixmap, &tFactory::SelectionGlow::GetPixmap,
        &tFactory::LED::GetPixmap, &tFactory::RadioButton::GetPixmap, &tFactory::FlickablePagerDot::GetPixmap,
        &tFactory::CreatePanelBackground, &tFactory::CreateMainLRGangedPixmap,
        &tFactory::CreateMainLRIndividualPixmap,
    };
    QtWarnings() = 0;
    // Replaces the handler for the whole process, so the old one is put back below. The loop uses
    // EXPECT, which does not return early and so cannot skip that.
    const QtMessageHandler previous = qInstallMessageHandler(&CountWarnings);
    for (const tPainterFunction painter : painters)
    {
        // A negative width, a negative height and an empty size, since a guard on one dimension
        // would let the other through.
        for (const QSize size : {QSize(-1, 10), QSize(10, -3), QSize(0, 0)})
        {
            // The style mixes words from several painters, to get past the choice of style and on
            // to the painting itself.
            EXPECT_TRUE(painter(size, QStringLiteral("TITLE_ROTARY_STEREO_ENABLED *ON*")).isNull());
        }
    }
    qInstallMessageHandler(previous);
    // Catches a painter that opened a QPainter on the null image: the result would still be null,
    // but Qt would have warned. The program's own traces are checked in TearDown.
    EXPECT_EQ(QtWarnings(), 0);
}

// ---------------------------------------------------------------- images from files

// The bundle's Resources folder, made for the test and removed after it.
class ImageFromFileTest : public PanelPaintersTest
{
protected:
    void SetUp() override
    {
        PanelPaintersTest::SetUp();
        mResources = cFileLocations::FactoryDataDirectory();
        // Has to be asked before mkpath, after which the folder exists in either case. TearDown
        // relies on the answer to leave alone a folder that was there already.
        mMadeResources = !QDir(mResources).exists();
        ASSERT_TRUE(QDir().mkpath(mResources));
        ASSERT_TRUE(mOutside.isValid());
    }
    void TearDown() override
    {
        // The files go first, because rmdir removes a folder only when it is empty.
        for (const QString& file : mFiles)
        {
            QFile::remove(file);
        }
        if (mMadeResources)
        {
            QDir().rmdir(mResources);
        }
        PanelPaintersTest::TearDown();
    }
    QString WriteImage(const QString& path, QSize size)
    {
        // One flat colour in PNG, which loses nothing, so a test can compare the pixel it reads
        // back exactly.
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        EXPECT_TRUE(image.save(path, "PNG")) << qPrintable(path);
        // Noted for removal in TearDown, which also runs when an assertion ends the test early.
        mFiles.push_back(path);
        return path;
    }

    QString mResources;
    bool mMadeResources = false;
    QTemporaryDir mOutside;
    QStringList mFiles;
};

TEST_F(ImageFromFileTest, ReadsResourcesAndTheBundleOnly)
{
    // The textures at their named sizes.
    EXPECT_EQ(tFactory::ImageFromFile::GetPixmap(QSize(1, 1), QStringLiteral(":/Textures/Black_Foam_30x260.png")).size(),
              QSize(30, 260));
    // Even an invalid size, as QSize() is, makes no difference: the image comes back at its own
    // size.
    EXPECT_EQ(tFactory::ImageFromFile::GetPixmap(
                  QSize(), QStringLiteral(":/Textures/Red_Construction_Lines_Tilable_364x364.png"))
                  .size(),
              QSize(364, 364));
    // A missing resource: a null image, quietly.
    EXPECT_TRUE(tFactory::ImageFromFile::GetPixmap(QSize(1, 1), QStringLiteral(":/Textures/None.png")).isNull());

    const QString inside = WriteImage(QDir(mResources).filePath(QStringLiteral("panels-test.png")), QSize(7, 5));
    const QImage read = tFactory::ImageFromFile::GetPixmap(QSize(100, 100), inside);
    // Asked for at 100 by 100 and returned at 7 by 5: files in the bundle are not scaled either.
    EXPECT_EQ(read.size(), QSize(7, 5));
    EXPECT_EQ(read.pixelColor(3, 3), QColor(10, 200, 30));

    const QString outside = WriteImage(mOutside.filePath(QStringLiteral("outside.png")), QSize(7, 5));
    // The %1 takes the path as the caller gave it, so a refusal is traced with the original text
    // and not with a resolved path.
    const char* const kRefused = "Image file is not among the program's resources: \"%1\"";
    const QString escaping = mResources + QDir(mResources).relativeFilePath(outside);
    ASSERT_TRUE(escaping.contains(QLatin1String("..")));
    // The path above is joined without a separator, so the resources folder's name must end in
    // one. This check proves that the path leads to a real file, and hence that the refusal below
    // is not just a file that cannot be found.
    ASSERT_TRUE(QFile::exists(escaping));
    const QString link = QDir(mResources).filePath(QStringLiteral("panels-link.png"));
    // QFile::link fails if the name is taken, for instance by a link left from a run that was cut
    // short.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(outside, link));
    // Removing this entry in TearDown deletes the link, not the file it points to.
    mFiles.push_back(link);
    // Five ways that must end in a refusal: a file elsewhere, a path that starts in the folder and
    // climbs out with "..", a link inside the folder to a file outside, a relative path, and the
    // folder itself. The ".." and the link show that the place a path leads to counts, not how it
    // begins.
    for (const QString& path : {outside, escaping, link, QStringLiteral("relative.png"), mResources})
    {
        SCOPED_TRACE(qPrintable(path));
        EXPECT_TRUE(tFactory::ImageFromFile::GetPixmap(QSize(10, 10), path).isNull());
        // Clears the log as well, so the next path starts again from no traces.
        EXPECT_TRUE(TracedOnce(qPrintable(QString::fromLatin1(kRefused).arg(path))));
    }
}

// ---------------------------------------------------------------- threads

using tPainter = QImage (*)(QSize, QString);
struct sThreadCase
{
    const char* mName;
    tPainter mPainter;
    const char* mStyle;
};

// The factory's way in, one function per painter class.
template <class tPainterClass>
QImage ThroughFactory(QSize size, const QString& style)
{
    // Gives the factory's template call the form of an ordinary function, so that a table can hold
    // one pointer per painter class. Its style is a reference where the painters take theirs by
    // value, hence the two pointer types in a row.
    return tProjectGraphicsFactory::GetImage<tPainterClass>(size, style);
}

TEST_F(PanelPaintersTest, EightThreadsPaintEveryStyleThroughTheFactory)
{
    using tGet = QImage (*)(QSize, const QString&);
    // Ties a style to two ways of painting it: through the factory, as the threads do, and
    // directly, as the reference.
    struct sRow
    {
        tGet mGet;
        tPainter mDirect;
        const char* mStyle;
    };
    std::vector<sRow> rows;
    // Adds one row per style, so a painter's two functions are named just once.
    const auto add = [&rows](tGet get, tPainter direct, std::initializer_list<const char*> styles) {
        for (const char* style : styles)
        {
            rows.push_back({get, direct, style});
        }
    };
    add(&ThroughFactory<tFactory::Panel>, &tFactory::Panel::GetPixmap,
        {"PANEL", "GREY_BLUE_BACKGROUND", "CLOCK", "PEQ_BAND_3", "SOUTH", "AMM_SETUP", "FAKE_QML_STYLE",
         "AMM_INPUT_ASSIGN_INPUTS", "AMM_INPUT_ASSIGN_MAIN", "AMM_CHANNEL_STRIP", "FX_PANEL_STYLE",
         "DEFAULT_TABBAR_TOP", "TITLE_TWO_LINE|-FGCOLOUR:#ff0000ff-|",
         "DEFAULT|-BGCOLOUR:#ff102030--BGPATTERN:CONSTRUCTION_STRIPES-|"});
    add(&ThroughFactory<tFactory::Icon>, &tFactory::Icon::GetPixmap,
        {"ICON_", "ICON_TICK_LIST", "ICON_SWAP", "ICON_IP_NOT_CONNECTED", "ICON_ZENTREL_LOGO"});
    add(&ThroughFactory<tFactory::Cell>, &tFactory::Cell::GetPixmap,
        {"CELL", "CELL_STEREO", "CELL_INVALID_VS", "CELL_STEREO_INVALID_VSRECORD"});
    add(&ThroughFactory<tFactory::CalendarCell>, &tFactory::CalendarCell::GetPixmap,
        {"DISABLED", "ENABLED", "SELECTED"});
    add(&ThroughFactory<tFactory::EditorArrow>, &tFactory::EditorArrow::GetPixmap,
        {"EDITOR_ARROW", "EDITOR_ARROW_UP_ENABLED"});
    add(&ThroughFactory<tFactory::SelectionGlow>, &tFactory::SelectionGlow::GetPixmap,
        {"GLOW_EFFECT_ROTARY", "GLOW_EFFECT_PAN"});
    add(&ThroughFactory<tFactory::LED>, &tFactory::LED::GetPixmap, {"LED_RED *ON*", "LED_GREEN", "LED_YELLOW *ON*"});
    add(&ThroughFactory<tFactory::RadioButton>, &tFactory::RadioButton::GetPixmap,
        {"RADIO_BUTTON *ON*", "RADIO_BUTTON *OFF*"});
    add(&ThroughFactory<tFactory::FlickablePagerDot>, &tFactory::FlickablePagerDot::GetPixmap,
        {"PAGER_DOT", "PAGER_DOT_OFF"});
    add(&ThroughFactory<tFactory::ImageFromFile>, &tFactory::ImageFromFile::GetPixmap,
        {":/Textures/Black_Foam_30x260.png"});

    // Each thread its own sizes, so that all of them paint at once rather than wait for one another.
    constexpr int kThreads = 8;
    // Sized before the threads start: a thread then touches only its own element, and the outer
    // vector does not move under the others. No lock is needed for that.
    std::vector<std::vector<QImage>> painted(kThreads);
    RunOnThreadsAtOnce(kThreads, [&rows, &painted](int t) {
        // The second round repeats the requests while other threads may still be painting. Its
        // images are not kept; it is there for the repeated access.
        for (int round = 0; round < 2; ++round)
        {
            for (const sRow& row : rows)
            {
                // Thread 0 asks for 60 by 40, thread 7 for 67 by 47, so no two threads share a
                // size.
                const QImage image = row.mGet(QSize(60 + t, 40 + t), QLatin1String(row.mStyle));
                if (round == 0)
                {
                    // Stored in the order of the rows, which lets the comparison below use one
                    // index for both.
                    painted[t].push_back(image);
                }
            }
        }
    });
    // The threads have ended by now, so their images can be read without locking. The reference is
    // painted here, on a single thread.
    for (int t = 0; t < kThreads; ++t)
    {
        for (size_t i = 0; i < rows.size(); ++i)
        {
            // Compares whole images exactly, so a single pixel disturbed by another thread's
            // painting would show. The style and the thread number name the culprit.
            EXPECT_EQ(painted[t][i], rows[i].mDirect(QSize(60 + t, 40 + t), QLatin1String(rows[i].mStyle)))
                << rows[i].mStyle << " in thread " << t;
        }
    }
    // The main-mix images are not factory painters of their own: the button painters call them.
    std::vector<QImage> mixes(kThreads);
    // Even threads paint the ganged image and odd ones the individual one, so the two painters run
    // side by side, four threads each.
    RunOnThreadsAtOnce(kThreads, [&mixes](int t) {
        mixes[t] = t % 2 == 0 ? tFactory::CreateMainLRGangedPixmap(QSize(120, 100), QStringLiteral("MAIN *OFF*"))
                              : tFactory::CreateMainLRIndividualPixmap(QSize(120, 100), QStringLiteral("MAIN"));
    });
    for (int t = 2; t < kThreads; ++t)
    {
        // Thread 0 is the reference for 2, 4 and 6, and thread 1 for 3, 5 and 7.
        EXPECT_EQ(mixes[t], mixes[t % 2]) << t;
    }
}
} // namespace

// Stands outside the unnamed namespace because the entry, compiled on its own, has to link to it.
// It hands out the logger that the fixture reads, so the painters' traces end up where TearDown
// and TracedOnce look.
cEventLoggerInterface& PainterTestLogger()
{
    return Traces();
}
