// The button painters as pixel probes at scale 1 (offscreen, device pixel ratio 1): the derived
// pressed and disabled looks, the dispatcher's routes, the bevelled, momentary and latching colour
// tables, the glass, flat, RTA, key, text-edit, text, round icon and status panel faces, the
// traces of unknown styles, and every style painted by eight threads at once through the factory.
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/JVNetTestHelpers.h"

#include "tests/QtGUIComponents/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace
{
// Collects what the painters log while a test runs. PainterTestLogger at the end of the file hands
// out this same object, so tests can assert on exact messages and counts. Take returns what has
// been gathered and empties the recorder, which is why loops call it between cases.
cErrorRecorder gErrors;

using tFactory = cProjectGraphicsFactory;

// Formats red, green, blue and alpha for Near's failure message. The numbers are written out
// because a bare QRgb would print as one integer.
std::string Text(QRgb pixel)
{
    return "(" + std::to_string(qRed(pixel)) + "," + std::to_string(qGreen(pixel)) + "," +
           std::to_string(qBlue(pixel)) + "," + std::to_string(qAlpha(pixel)) + ")";
}

// The pixel, straight alpha, within tolerance of the colour on each channel.
::testing::AssertionResult Near(const QImage& image, int x, int y, QColor colour, int tolerance = 1)
{
    // pixelColor undoes premultiplication, so the same expected colour works for the premultiplied
    // RTA images and for the straight-alpha or opaque ones.
    const QRgb pixel = image.pixelColor(x, y).rgba();
    const QRgb expected = colour.rgba();
    // Alpha is compared too, so an expected colour written as three numbers also demands an opaque
    // pixel. The default tolerance of 1 absorbs rounding in blending; call sites widen it where a
    // probe lies on an antialiased edge or inside a gradient.
    if (std::abs(qRed(pixel) - qRed(expected)) <= tolerance && std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance && std::abs(qAlpha(pixel) - qAlpha(expected)) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << Text(pixel) << ", expected "
                                         << Text(expected);
}

// colour with the (50, 50, 50, 180) veil over it.
QColor Veiled(QColor colour)
{
    // Source-over blending on an opaque colour: the veil's alpha of 180 leaves 75 of 255 for what
    // lies under it. White gives (255 * 75 + 50 * 180) / 255 = 110.3, so 110, and black gives 35.
    // The alpha of the input is ignored, so this holds for opaque colours.
    const auto mix = [](int under) { return int(std::lround((under * 75 + 50 * 180) / 255.0)); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

// Calls the dispatcher directly instead of going through GetImage, so the requested image itself
// is not fetched from the factory's cache. Derived looks may still leave their up image there, as
// the glass button test checks.
QImage Button(QSize size, const QString& style)
{
    return tFactory::Button::GetPixmap(size, style);
}

// Puts the process-wide state the painters depend on (two scale settings, the image cache and the
// recorded errors) into a known condition before each test. The probe coordinates in this file
// hold at scale 1 unless a test sets another scale itself.
class cButtonPaintersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gScaleFactor = 1.0;
        cScreenScaling::SetScalingFactor(1.0);
        // A cached image is looked up by painter, size and style, with no scale among them.
        // Without clearing, an image painted while another test had changed the scale could be
        // returned here.
        tProjectGraphicsFactory::Instance()->ClearCache();
        // Drops messages left from earlier work, so the counts in a test cover just that test.
        gErrors.Take();
    }
    // The text-edit test raises the scale factor to 2. Restoring it here also works when an
    // assertion ends that test early, and keeps the change away from tests outside this fixture.
    void TearDown() override { gScaleFactor = 1.0; }
};

// ---------------------------------------------------------------- derived states

// Every pixel tells where it came from: (x, y, 7), opaque.
QImage Numbered(int width, int height)
{
    // Encoding the position in the colour makes every pixel distinct, so a shift by a single pixel
    // shows. Coordinates must stay below 256, since qRgb keeps 8 bits per channel; the largest
    // image made here is 100 x 100.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            image.setPixel(x, y, qRgb(x, y, 7));
        }
    }
    return image;
}

// Checks the pressed look pixel by pixel. The image keeps its size and moves right and down;
// nothing is resampled, so the content that leaves at the right and bottom edges is simply lost.
TEST_F(cButtonPaintersTest, DownFromUpMovesTheUpImageWithoutScalingIt)
{
    struct sCase
    {
        int mWidth;
        int mHeight;
        float mFactor;
        // Expected shift to the right, in whole pixels; mDy is the shift downwards. The two differ
        // when the image is not square.
        int mDx;
        int mDy;
    };
    // The shifts agree with half the margin the factor leaves, rounded: 100 * 0.05 / 2 = 2.5 gives
    // 3, 41 * 0.05 / 2 = 1.025 gives 1, and 100 * 0.02 / 2 gives 1. In the 100 x 40 case the sides
    // are worked out separately, giving 3 across and 1 down. A factor of 1 leaves the image where
    // it was.
    const sCase cases[] = {{100, 100, 0.95f, 3, 3}, {100, 100, 0.98f, 1, 1}, {41, 41, 0.95f, 1, 1},
                           {100, 40, 0.95f, 3, 1},  {100, 100, 1.0f, 0, 0}};
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.mWidth) + "x" + std::to_string(test.mHeight) + " " +
                     std::to_string(test.mFactor));
        const QImage up = Numbered(test.mWidth, test.mHeight);
        const QImage down = cProjectUIUtility::CreateDownFromUp(up, test.mFactor);
        // An assertion rather than an expectation, because the loops below read both images by the
        // same coordinates.
        ASSERT_EQ(down.size(), up.size());
        EXPECT_EQ(down.format(), QImage::Format_ARGB32);
        for (int y = 0; y < test.mHeight; ++y)
        {
            for (int x = 0; x < test.mWidth; ++x)
            {
                // The uncovered strip at the left and top must be fully transparent; elsewhere the
                // source lies up and to the left. With a shift of (3, 1), pixel (3, 1) comes from
                // (0, 0) and pixel (99, 39) from (96, 38). The condition also keeps up.pixel from
                // being asked for negative coordinates.
                const QRgb expected =
                    (x < test.mDx || y < test.mDy) ? qRgba(0, 0, 0, 0) : up.pixel(x - test.mDx, y - test.mDy);
                // Stops at the first wrong pixel, since one wrong offset would otherwise report
                // thousands of failures.
                ASSERT_EQ(down.pixel(x, y), expected) << "at " << x << "," << y;
            }
        }
    }
}

// Checks that the disabled look lays its veil over the painted parts and leaves transparent parts
// transparent, so a button with rounded corners does not gain a grey rectangle behind it.
TEST_F(cButtonPaintersTest, DisabledFromUpVeilsOnlyWhatTheUpImageCovers)
{
    // One pixel for each situation: transparent, white, a mixed colour and black. The mixed one
    // shows that channels are veiled separately: (0, 40, 255) becomes (35, 47, 110).
    QImage up(4, 1, QImage::Format_ARGB32);
    up.setPixel(0, 0, qRgba(0, 0, 0, 0));
    up.setPixel(1, 0, qRgb(255, 255, 255));
    up.setPixel(2, 0, qRgb(0, 40, 255));
    up.setPixel(3, 0, qRgb(0, 0, 0));
    const QImage disabled = cProjectUIUtility::CreateDisabledFromUp(up);
    EXPECT_EQ(disabled.format(), QImage::Format_ARGB32);
    // Just the alpha is checked, because the colour channels of a fully transparent pixel have no
    // visible meaning.
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);
    EXPECT_TRUE(Near(disabled, 1, 0, Veiled(Qt::white)));
    EXPECT_TRUE(Near(disabled, 2, 0, Veiled(QColor(0, 40, 255))));
    EXPECT_TRUE(Near(disabled, 3, 0, Veiled(Qt::black)));

    QImage clear(20, 10, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage stillClear = cProjectUIUtility::CreateDisabledFromUp(clear);
    for (int y = 0; y < 10; ++y)
    {
        for (int x = 0; x < 20; ++x)
        {
            ASSERT_EQ(qAlpha(stillClear.pixel(x, y)), 0);
        }
    }
    // A null image must come back as null from both derivations, so a painter that produced
    // nothing stays recognisable as such after its derived looks are made.
    EXPECT_TRUE(cProjectUIUtility::CreateDisabledFromUp(QImage()).isNull());
    EXPECT_TRUE(cProjectUIUtility::CreateDownFromUp(QImage(), 0.95f).isNull());
}

// Checks the versions that work on a whole cSwitchImages set against the single-image functions
// tested above, first on a set without states and then on one with two.
TEST_F(cButtonPaintersTest, SetWideDerivationsFillEveryStateFromItsUpImage)
{
    // With no states there is no up image to read, so both calls must leave the set as it is.
    cSwitchImages none(0);
    cProjectUIUtility::SetDownPixmapsFromUpPixmaps(&none, 0.95f);
    cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(&none);
    EXPECT_EQ(none.GetNumberOfStates(), 0);

    cSwitchImages images(2);
    // The two up images differ in size, so a derived image taken from the wrong state cannot
    // compare equal.
    images.SetPixmap(0, cSwitchImages::UP, Numbered(40, 20));
    images.SetPixmap(1, cSwitchImages::UP, Numbered(30, 30));
    cProjectUIUtility::SetDownPixmapsFromUpPixmaps(&images, 0.95f);
    cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(&images);
    for (UBYTE state = 0; state < 2; ++state)
    {
        const QImage up = images.GetUpPixmap(state);
        // The single-image function is the reference here; its own pixels are covered by the tests
        // before this one.
        EXPECT_EQ(images.GetDownPixmap(state), cProjectUIUtility::CreateDownFromUp(up, 0.95f));
        EXPECT_EQ(images.GetDisabledPixmap(state), cProjectUIUtility::CreateDisabledFromUp(up));
    }
    EXPECT_EQ(gErrors.Take(), "");
}

// ---------------------------------------------------------------- dispatcher

TEST_F(cButtonPaintersTest, EachDispatchRowReachesItsPainter)
{
    const QSize size(120, 40);
    struct sRoute
    {
        const char* mStyle;
        // Painted while the table is being built, before the loop asks the dispatcher for the same
        // style.
        QImage mExpected;
    };
    const auto style = [](const char* text) { return QString::fromLatin1(text); };
    // EDITOR_BLUE_RECT_BUTTON contains BLUE_RECT_BUTTON but is expected from the flat editor
    // painter, so the dispatcher must not send it to the glass painter on account of that
    // substring. The colour arguments are part of what is checked: a route with the right painter
    // but another colour fails as well.
    const sRoute routes[] = {
        {"BLUE_RECT_BUTTON *OFF*", tFactory::CreateSimStyleButtonPixmap(size, style("BLUE_RECT_BUTTON *OFF*"),
                                                                         QColor(0, 40, 255))},
        {"BLUE_OVAL_BUTTON *OFF*", tFactory::CreateSimStyleButtonPixmap(size, style("BLUE_OVAL_BUTTON *OFF*"),
                                                                         QColor(0, 40, 255))},
        {"RED_OVAL_BUTTON *State:1*", tFactory::CreateSimStyleButtonPixmap(size, style("RED_OVAL_BUTTON *State:1*"),
                                                                            QColor(255, 0, 0))},
        {"GREY_OVAL_BUTTON *OFF*", tFactory::CreateSimStyleButtonPixmap(size, style("GREY_OVAL_BUTTON *OFF*"),
                                                                         QColor(128, 128, 128))},
        {"EDITOR_BLUE_RECT_BUTTON *State:1*",
         tFactory::CreateEditorStyleButtonPixmap(size, style("EDITOR_BLUE_RECT_BUTTON *State:1*"),
                                                 QColor(0, 180, 229), QColor())},
        {"MOMENTARY_RTA*ON**DOWN*", tFactory::CreateMomentaryRTAButtonPixmap(size, style("MOMENTARY_RTA*ON**DOWN*"))},
        {"LATCHING_RTA_DAMP*ON**UP*",
         tFactory::CreateLatchingRTAButtonPixmap(size, style("LATCHING_RTA_DAMP*ON**UP*"))},
        {"MOMENTARY_GREEN*ON**UP*", tFactory::CreateMomentaryButtonPixmap(size, style("MOMENTARY_GREEN*ON**UP*"))},
        {"LATCHING_GREY_GREEN*ON**UP*",
         tFactory::CreateLatchingButtonPixmap(size, style("LATCHING_GREY_GREEN*ON**UP*"))},
        {"TEXT_ENTRY_BUTTON *OFF*", tFactory::CreateKeyboardKeyPixmap(size, style("TEXT_ENTRY_BUTTON *OFF*"))},
        {"TEXT_EDIT_BUTTON *OFF*", tFactory::CreateTextEditBoxPixmap(size, style("TEXT_EDIT_BUTTON *OFF*"))},
        {"QUICK_NAME_BUTTON *State:1*",
         tFactory::CreateTextBasedButtonPixmap(size, style("QUICK_NAME_BUTTON *State:1*"), QColor(159, 255, 255))},
        {"ROUND_ICON_RED_POWER*ON**UP*",
         tFactory::CreateRoundIconButtonPixmap(size, style("ROUND_ICON_RED_POWER*ON**UP*"))},
        {"SYSTEM_STATUS_PANEL_BUTTON*ON*",
         tFactory::CreateSystemPanelButtonPixmap(size, style("SYSTEM_STATUS_PANEL_BUTTON*ON*"))},
        {"SYSTEM_STATUS_PANEL_FIRST_BUTTON",
         tFactory::CreateSystemPanelButtonPixmap(size, style("SYSTEM_STATUS_PANEL_FIRST_BUTTON"))},
        {"INDICATOR_ONLY *OFF*", tFactory::CreateBlankPixmap(size)},
        {"TYPE_SWITCH_LF_BELL", tFactory::Icon::GetPixmap(size, style("TYPE_SWITCH_LF_BELL"))},
    };
    for (const sRoute& route : routes)
    {
        SCOPED_TRACE(route.mStyle);
        // Two null QImages compare equal, so without this check a painter and a dispatcher that
        // both gave nothing would pass.
        ASSERT_FALSE(route.mExpected.isNull());
        // QImage equality covers size, format and pixels, so a route that ends in a similar
        // looking painter with another format also fails.
        EXPECT_EQ(Button(size, QString::fromLatin1(route.mStyle)), route.mExpected);
    }
    // The RTA rows come first: the plain momentary painter would give a bevelled button.
    EXPECT_NE(Button(size, style("MOMENTARY_RTA*ON**DOWN*")),
              tFactory::CreateMomentaryButtonPixmap(size, style("MOMENTARY_RTA*ON**DOWN*")));
    // The main left/right faces are the small painters' main-mix images.
    EXPECT_EQ(Button(size, style("MAIN_LR_GANGED_BUTTON *OFF*")),
              tFactory::CreateMainLRGangedPixmap(size, style("MAIN_LR_GANGED_BUTTON *OFF*")));
    EXPECT_EQ(Button(size, style("MAIN_LR_INDIVIDUAL_BUTTON *OFF*")),
              tFactory::CreateMainLRIndividualPixmap(size, style("MAIN_LR_INDIVIDUAL_BUTTON *OFF*")));
    // None of the styles used above may be reported as unhandled or cause any other message.
    EXPECT_EQ(gErrors.Take(), "");
}

// A style that no dispatch row matches must yield a null image and exactly one message, whether
// asked of the dispatcher or through the factory.
TEST_F(cButtonPaintersTest, UnknownStylesTraceAndGiveNoImage)
{
    // The last two differ from a known style just by letter case and by a leading space, so
    // matching has to respect case and begin at the first character.
    for (const char* style : {"", "NOPE *OFF*", "momentary_green", " MOMENTARY_GREEN"})
    {
        SCOPED_TRACE(style);
        EXPECT_TRUE(Button(QSize(60, 20), QString::fromLatin1(style)).isNull());
        EXPECT_EQ(gErrors.Count(std::string("Unhandled Switch Style: ") + style), 1);
        // Together with the count above, this shows that the message was logged once and that
        // nothing else was logged beside it.
        EXPECT_EQ(gErrors.Total(), 1);
        // Empties the recorder so that the total of 1 holds again for the next style.
        gErrors.Take();
    }
    EXPECT_TRUE(tProjectGraphicsFactory::GetImage<tFactory::Button>(QSize(60, 20), QStringLiteral("NOPE")).isNull());
    // The total was emptied at the end of the loop, so this message stems from the factory call
    // alone.
    EXPECT_EQ(gErrors.Count("Unhandled Switch Style: NOPE"), 1);
}

// ---------------------------------------------------------------- bevelled buttons

// At 200 x 60 and scale 1 the outer ring is rows 0 to 2, the rim rows 3 and 4, the face from row 5
// on, its upper half glossed.
struct sBevelProbe
{
    const char* mStyle;
    // Expected in two places: in the outer ring at the top and bottom, and in the lower half of
    // the face, which has no gloss.
    QColor mBody;
    // The thin line between the outer ring and the face, probed at row 4.
    QColor mRim;
    // The upper half of the face, probed at row 10. Where it equals mBody, as in the disabled
    // looks, the face appears flat.
    QColor mGloss;
};

// Walks down column 100, the middle of the button and far from its rounded ends, where the bands
// are horizontal. The rows are fixed, so the image has to be 200 x 60 at scale 1.
void ExpectBevelled(const QImage& image, const sBevelProbe& probe)
{
    SCOPED_TRACE(probe.mStyle);
    // A failed ASSERT leaves just this helper, so the calling loop still goes on to the next
    // style.
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_TRUE(Near(image, 100, 1, probe.mBody));
    // Row 58 mirrors row 1 in a 60-pixel height, so the ring is checked on both sides.
    EXPECT_TRUE(Near(image, 100, 58, probe.mBody));
    EXPECT_TRUE(Near(image, 100, 4, probe.mRim));
    EXPECT_TRUE(Near(image, 100, 10, probe.mGloss));
    EXPECT_TRUE(Near(image, 100, 45, probe.mBody));
    // The corner lies outside the rounded shape and must stay transparent.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST_F(cButtonPaintersTest, MomentaryColoursFollowTheFirstWordAndTheState)
{
    // The colour the painters show for a part that no known word in the style has set. Expecting
    // it in the tables pins which parts fall back to it.
    const QColor marker(255, 105, 180);
    // In the up state the body and gloss stay grey and the word sets the rim alone; pressing
    // brings the colour into body and gloss. Disabled drops the word's colour altogether.
    // MOMENTARY_PLAIN has no colour word: up, the marker shows just in the rim, and down it fills
    // all three parts. Both ways of writing the state, "*ON**DOWN*" and " *OFF*DOWN*", have to be
    // understood.
    const sBevelProbe probes[] = {
        {"MOMENTARY_RED*ON**UP*", {60, 60, 60}, {255, 0, 0}, {90, 90, 90}},
        {"MOMENTARY_RED*ON**DOWN*", {90, 0, 0}, {255, 0, 0}, {140, 0, 0}},
        {"MOMENTARY_GREEN*OFF**UP*", {60, 60, 60}, {0, 170, 0}, {90, 90, 90}},
        {"MOMENTARY_GREEN*OFF**DOWN*", {0, 40, 0}, {0, 170, 0}, {0, 80, 0}},
        {"MOMENTARY_BLUE*ON**UP*", {60, 60, 60}, {0, 132, 255}, {90, 90, 90}},
        {"MOMENTARY_BLUE *OFF*DOWN*", {0, 30, 60}, {0, 132, 255}, {0, 70, 120}},
        {"MOMENTARY_YELLOW*ON**UP*", {60, 60, 60}, {255, 255, 0}, {90, 90, 90}},
        {"MOMENTARY_YELLOW*ON**DOWN*", {100, 100, 0}, {255, 255, 0}, {150, 150, 0}},
        {"MOMENTARY_DEFAULT*ON**UP*", {60, 60, 60}, {255, 255, 255}, {90, 90, 90}},
        {"MOMENTARY_DEFAULT*ON**DOWN*", {30, 30, 30}, {255, 255, 255}, {60, 60, 60}},
        {"MOMENTARY_BORDER_RED_OVERLAY_PILL*ON**UP*", {60, 60, 60}, {255, 0, 0}, {90, 90, 90}},
        {"MOMENTARY_PLAIN*ON**UP*", {60, 60, 60}, marker, {90, 90, 90}},
        {"MOMENTARY_PLAIN*ON**DOWN*", marker, marker, marker},
        {"MOMENTARY_RED*ON**DISABLED*", {50, 50, 50}, {0, 0, 0}, {50, 50, 50}},
        {"MOMENTARY_DEFAULT *OFF*DISABLED*", {50, 50, 50}, {0, 0, 0}, {50, 50, 50}},
    };
    for (const sBevelProbe& probe : probes)
    {
        ExpectBevelled(Button(QSize(200, 60), QString::fromLatin1(probe.mStyle)), probe);
    }
}

// Same probes as for the momentary buttons, but here on and off count as well as up and down, and
// some colours come from the theme.
TEST_F(cButtonPaintersTest, LatchingColoursFollowTheStateThenTheFirstWord)
{
    const cThemeColours* const theme = cThemeColours::Instance();
    // The theme is dereferenced right below, so the test has to end here if there is none.
    ASSERT_NE(theme, nullptr);
    const QColor marker(255, 105, 180);
    // Read from the theme instead of written as numbers, so the expectations follow the theme
    // colours and just the adjustments made by the painter are pinned.
    const QColor v = theme->virtualSoundCheckColour;
    const QColor p = theme->routingPreColour;
    const QColor q = theme->routingPostColour;
    // Shorthand for shifting saturation and value while the remaining two adjustments stay 0. For
    // example, t(p, 0, -100) is the pre colour with its value lowered by 100.
    const auto t = [](QColor colour, int saturation, int value) {
        return cDrawingUtility::TransformColour(colour, 0, saturation, value, 0);
    };
    // Several rows share a look across words: the off-up grey is the same for GREY_GREEN,
    // SOFTKEY_WHITE and GREY_CYAN, LATCHING_MIX when on and up equals a pressed MOMENTARY_BLUE,
    // and LATCHING_MIX when off and down equals GREY_CYAN when on and up. ASSIGN_LED is flat in
    // the states listed, and its disabled grey (88, 89, 91) differs from the (50, 50, 50) of a
    // disabled GREY_GREEN.
    const sBevelProbe probes[] = {
        {"LATCHING_GREY_GREEN*ON**UP*", {0, 50, 0}, {0, 170, 0}, {0, 80, 0}},
        {"LATCHING_GREY_GREEN*OFF**UP*", {120, 120, 120}, {255, 255, 255}, {150, 150, 150}},
        {"LATCHING_GREY_GREEN *OFF*DOWN*", {30, 30, 30}, {128, 128, 128}, {60, 60, 60}},
        {"LATCHING_GREY_GREEN*ON**DOWN*", {0, 20, 0}, {0, 80, 0}, {0, 40, 0}},
        {"LATCHING_SOFTKEY_GREEN*ON**UP*", {0, 160, 0}, {255, 255, 255}, {0, 212, 0}},
        {"LATCHING_SOFTKEY_RED*ON**DOWN*", {200, 0, 0}, {179, 179, 179}, {255, 0, 0}},
        {"LATCHING_SOFTKEY_WHITE*OFF**UP*", {120, 120, 120}, {255, 255, 255}, {150, 150, 150}},
        {"LATCHING_GREY_CYAN*ON**UP*", {136, 174, 192}, {255, 255, 255}, {170, 217, 240}},
        {"LATCHING_GREY_CYAN*OFF**UP*", {120, 120, 120}, {255, 255, 255}, {150, 150, 150}},
        {"LATCHING_GREY_ORANGE*ON**DOWN*", {32, 22, 6}, {127, 90, 25}, {95, 68, 19}},
        {"LATCHING_GREY_RED*ON**UP*", {100, 0, 0}, {255, 0, 0}, {140, 0, 0}},
        {"LATCHING_GREY_YELLOW*ON**UP*", {100, 100, 0}, {255, 255, 0}, {150, 150, 0}},
        {"LATCHING_MIX*ON**UP*", {0, 30, 60}, {0, 132, 255}, {0, 70, 120}},
        {"LATCHING_MIX*OFF**DOWN*", {136, 174, 192}, {255, 255, 255}, {170, 217, 240}},
        {"LATCHING_ASSIGN_LED*ON**UP*", {0, 255, 0}, {0, 255, 0}, {0, 255, 0}},
        {"LATCHING_ASSIGN_LED*OFF**UP*", {50, 50, 50}, {50, 50, 50}, {50, 50, 50}},
        {"LATCHING_ASSIGN_LED*ON**DISABLED*", {88, 89, 91}, {88, 89, 91}, {88, 89, 91}},
        {"LATCHING_GREY_GREEN*ON**DISABLED*", {50, 50, 50}, {0, 0, 0}, {50, 50, 50}},
        {"LATCHING_GREY_VIRTUAL_SOUND_CHECK*ON**UP*", t(v, -20, -180), v, t(v, -20, -100)},
        {"LATCHING_GREY_VS_RECORD_SEND*ON**DOWN*", t(QColor(93, 30, 247), 0, -200), QColor(93, 30, 247),
         t(QColor(93, 30, 247), -20, -100)},
        {"LATCHING_PRE_POST*ON**UP*", t(p, 0, -100), p, t(p, 0, -40)},
        {"LATCHING_PRE_POST*OFF**DOWN*", t(q, 0, -180), t(q, -20, -80), t(q, 0, -100)},
        // No style in use has these words: the body stays at the marker colour.
        {"LATCHING_DEFAULT*ON**UP*", marker, {185, 223, 249}, {185, 223, 249}},
        {"LATCHING_DEFAULT*OFF**DOWN*", marker, {185, 223, 249}, {95, 114, 128}},
        {"LATCHING_BLACK*ON**UP*", marker, {40, 40, 40}, {0, 0, 0}},
        {"LATCHING_PLAIN*ON**UP*", marker, {185, 223, 249}, {255, 255, 255}},
        {"LATCHING_PLAIN*OFF**DOWN*", marker, {185, 223, 249}, {255, 255, 255}},
    };
    for (const sBevelProbe& probe : probes)
    {
        ExpectBevelled(Button(QSize(200, 60), QString::fromLatin1(probe.mStyle)), probe);
    }
    // The table header painter takes no style, so its look is fixed. The expected colours are
    // those of LATCHING_BLACK in the on and up state.
    ExpectBevelled(tFactory::CreateTableHeaderButtonPixmap(QSize(200, 60)),
                   {"table header", marker, {40, 40, 40}, {0, 0, 0}});
}

// Checks the layout along the middle row with single probes, then the whole image against one put
// together from the bevelled button and the icon painter.
TEST_F(cButtonPaintersTest, MomentaryIconSitsInAWellAtTheRightEnd)
{
    const QString style = QStringLiteral("MOMENTARY_GREEN*ON**UP*_ICON_LOCK");
    const QImage image = Button(QSize(200, 60), style);
    // Across the middle row: the face to x 136.5, its rim to 138.5, the body to the well at 141.5,
    // the well's rim, and from 197 the body again.
    EXPECT_TRUE(Near(image, 133, 30, QColor(60, 60, 60)));
    // Two green stretches are expected with grey between them: the face's own rim here and the rim
    // of the icon well from x 142. Missing the grey at x 140 would mean that the two have run
    // together.
    EXPECT_TRUE(Near(image, 137, 30, QColor(0, 170, 0)));
    EXPECT_TRUE(Near(image, 140, 30, QColor(60, 60, 60)));
    EXPECT_TRUE(Near(image, 142, 30, QColor(0, 170, 0)));
    // The wider tolerance allows for the antialiased curve of the rim at this column.
    EXPECT_TRUE(Near(image, 196, 30, QColor(0, 170, 0), 4));
    EXPECT_TRUE(Near(image, 198, 30, QColor(60, 60, 60)));
    // The icon is the icon painter's, 48 pixels square at (145, 6).
    QImage expected = CreateButtonPixmap(QSize(200, 60), QColor(60, 60, 60), QColor(0, 170, 0), QColor(90, 90, 90), true);
    {
        // The enclosing block ends the painter before the comparison, so drawing on the expected
        // image is finished by then.
        QPainter painter(&expected);
        cDrawingUtility::SetHighQuality(painter);
        // The 48-pixel square leaves 6 pixels above and below in the height of 60, and it ends at
        // x 193. Source and target sizes are equal, so the icon is not scaled. The full style goes
        // to the icon painter, which picks the icon from it.
        painter.drawImage(QRect(145, 6, 48, 48), tFactory::Icon::GetPixmap(QSize(48, 48), style));
    }
    EXPECT_EQ(image, expected);
    // Without "ICON" there is no well: the face runs on to x 195.
    const QImage plain = Button(QSize(200, 60), QStringLiteral("MOMENTARY_GREEN*ON**UP*"));
    // Column 160 would lie within the well of an icon button; here it has to show the ordinary
    // face.
    EXPECT_TRUE(Near(plain, 160, 30, QColor(60, 60, 60)));
    EXPECT_TRUE(Near(plain, 194, 30, QColor(60, 60, 60), 4));
    EXPECT_TRUE(Near(plain, 196, 30, QColor(0, 170, 0), 4));
}

// ---------------------------------------------------------------- glass and flat buttons

TEST_F(cButtonPaintersTest, GlassButtonIsDarkWhenOffAndBrightWhenOn)
{
    const QImage off = Button(QSize(100, 40), QStringLiteral("BLUE_RECT_BUTTON *OFF*"));
    const QImage on = Button(QSize(100, 40), QStringLiteral("BLUE_RECT_BUTTON *State:1*"));
    ASSERT_EQ(off.format(), QImage::Format_RGB32);
    // Outside the rounded corner: the black base; along the top the black outline darkens the
    // highlight's first row.
    EXPECT_TRUE(Near(off, 0, 0, Qt::black));
    EXPECT_TRUE(Near(on, 0, 0, Qt::black));
    // Row 0 must be more than 60 grey levels darker than row 2, enough to tell the outline from
    // the normal run of the highlight.
    EXPECT_LT(qGray(on.pixel(50, 0)) + 60, qGray(on.pixel(50, 2)));
    // Row 30 lies in the lower half of the 40-pixel height, below the highlight, where the
    // button's own colour shows best.
    const QColor offFace = off.pixelColor(50, 30);
    const QColor onFace = on.pixelColor(50, 30);
    EXPECT_GT(offFace.blue(), offFace.red());
    // value() is the largest of the three channels, here the blue one, so this limits how bright
    // the off face may be.
    EXPECT_LT(offFace.value(), 140);
    EXPECT_GT(onFace.value(), offFace.value() + 60);
    // The highlight: the top half is lighter than the bottom.
    EXPECT_GT(qGray(off.pixel(50, 5)), qGray(off.pixel(50, 30)));
    // An oval leaves the corners' black where a rounded rectangle's side is.
    const QImage oval = Button(QSize(100, 40), QStringLiteral("BLUE_OVAL_BUTTON *State:1*"));
    // The oval has half axes of 50 and 20 around (50, 20). For pixel (8, 4) the ellipse sum is
    // about 0.69 + 0.60 = 1.29, above 1 and therefore outside.
    EXPECT_TRUE(Near(oval, 8, 4, Qt::black));
    // In a negated check a larger tolerance is stricter: the rectangle's pixel must differ from
    // black by more than 20 in some channel.
    EXPECT_FALSE(Near(on, 8, 4, Qt::black, 20));
}

TEST_F(cButtonPaintersTest, OffGlassButtonsPressedOrDisabledTakeTheOnLook)
{
    const QSize size(100, 40);
    // The colour that the dispatcher gives to the BLUE_RECT_BUTTON row, needed here because the
    // painter is called directly.
    const QColor blue(0, 40, 255);
    // Taking "*DOWN*" out of " *OFF*DOWN*" also takes the off marker's closing star.
    const QImage onLook = tFactory::CreateSimStyleButtonPixmap(size, QStringLiteral("BLUE_RECT_BUTTON *OFF"), blue);
    const QImage offLook = tFactory::CreateSimStyleButtonPixmap(size, QStringLiteral("BLUE_RECT_BUTTON *OFF*"), blue);
    // If the two looks were equal, the comparisons below could not show which of them was used.
    ASSERT_NE(onLook, offLook);
    EXPECT_EQ(Button(size, QStringLiteral("BLUE_RECT_BUTTON *OFF*DOWN*")),
              cProjectUIUtility::CreateDownFromUp(onLook, 0.95f));
    EXPECT_EQ(Button(size, QStringLiteral("BLUE_RECT_BUTTON *OFF*DISABLED*")),
              cProjectUIUtility::CreateDisabledFromUp(onLook));
    const QImage onState = Button(size, QStringLiteral("BLUE_RECT_BUTTON *State:1*"));
    EXPECT_EQ(Button(size, QStringLiteral("BLUE_RECT_BUTTON *State:1*DOWN*")),
              cProjectUIUtility::CreateDownFromUp(onState, 0.95f));
    // The up image was asked of the frame, and so is cached.
    EXPECT_FALSE(tProjectGraphicsFactory::Instance()
                     ->FindCachedImage(&tFactory::Button::GetPixmap, size, QStringLiteral("BLUE_RECT_BUTTON *OFF"))
                     .isNull());
}

// Probes the middle of the button for the fill and the corner for the black base. Pressed and
// disabled looks of an off button are expected to build on the on colour.
TEST_F(cButtonPaintersTest, FlatEditorButtonFillsItsShapeWithTheStateColour)
{
    const QSize size(100, 40);
    // The fill for the off state when the caller passes an invalid QColor as off colour, as the
    // direct painter calls in this test do.
    const QColor grey(139, 139, 139);
    const QColor on(0, 180, 229);
    EXPECT_TRUE(Near(Button(size, QStringLiteral("EDITOR_BLUE_RECT_BUTTON *OFF*")), 50, 20, grey));
    EXPECT_TRUE(Near(Button(size, QStringLiteral("EDITOR_BLUE_RECT_BUTTON *OFF*DOWN*")), 50, 20, on));
    EXPECT_TRUE(Near(Button(size, QStringLiteral("EDITOR_BLUE_RECT_BUTTON *State:1*")), 50, 20, on));
    EXPECT_TRUE(Near(Button(size, QStringLiteral("EDITOR_BLUE_RECT_BUTTON *OFF*")), 0, 0, Qt::black));
    EXPECT_TRUE(Near(Button(size, QStringLiteral("EDITOR_BLUE_RECT_BUTTON *OFF*DISABLED*")), 50, 20, Veiled(on)));
    // "_ROUND_": the circle in the smaller side's square; no shape word: nothing drawn.
    const QImage round = tFactory::CreateEditorStyleButtonPixmap(size, QStringLiteral("X_ROUND_ *OFF*"), on, QColor());
    // In 100 x 40 the circle's square is 40 wide and starts at the left edge, so its centre is
    // (20, 20). The probe at (60, 20) lies beyond it and shows the base; a centred circle would
    // have covered that point.
    EXPECT_TRUE(Near(round, 20, 20, grey));
    EXPECT_TRUE(Near(round, 60, 20, Qt::black));
    const QImage plain = tFactory::CreateEditorStyleButtonPixmap(size, QStringLiteral("X *OFF*"), on, QColor());
    // A style without a shape word gives the blank image rather than a null one, and the check
    // after this requires that nothing is logged for it.
    EXPECT_EQ(plain, tFactory::CreateBlankPixmap(size));
    EXPECT_EQ(gErrors.Take(), "");
}

// Calls the RGB painter directly with a number between double stars and checks the fill, the
// fallback and the message for numbers outside the known range.
TEST_F(cButtonPaintersTest, EditorRGBButtonTakesItsOnColourFromTheNumber)
{
    struct sCase
    {
        const char* mNumber;
        QColor mColour;
        // Whether the number must be reported. "x" is not a number and gives the same grey as 0
        // without a message, while 8, 9 and -1 give that grey with one.
        bool mTrace;
    };
    const sCase cases[] = {{"0", {139, 139, 139}, false}, {"1", {255, 54, 73}, false},  {"2", {88, 206, 94}, false},
                           {"3", {230, 230, 25}, false},  {"4", {0, 180, 229}, false},  {"5", {255, 0, 255}, false},
                           {"6", {0, 255, 255}, false},   {"7", {239, 239, 239}, false}, {"x", {139, 139, 139}, false},
                           {"8", {139, 139, 139}, true},  {"9", {139, 139, 139}, true},  {"-1", {139, 139, 139}, true}};
    for (const sCase& test : cases)
    {
        // For the number 4 this yields "EDITOR_RGB_RECT_**4** *State:1*". The state marker stands
        // apart from the number, and both are read from the same string.
        const QString style = QStringLiteral("EDITOR_RGB_RECT_**%1** *State:1*").arg(QLatin1String(test.mNumber));
        SCOPED_TRACE(style.toStdString());
        EXPECT_TRUE(Near(tFactory::CreateEditorStyleRGBButtonPixmap(QSize(100, 40), style, QColor()), 50, 20,
                         test.mColour));
        // The message quotes the whole style, so it identifies the button concerned and not merely
        // the number.
        EXPECT_EQ(gErrors.Count("Unhandled RGB colour in style '" + style.toStdString() + "'"), test.mTrace ? 1 : 0);
        EXPECT_EQ(gErrors.Total(), test.mTrace ? 1 : 0);
        gErrors.Take();
    }
    const QString off = QStringLiteral("EDITOR_RGB_RECT_**4** *OFF*");
    // When off, the number 4 plays no part: an invalid off colour gives the default grey, and the
    // next check shows that a valid one replaces it.
    EXPECT_TRUE(Near(tFactory::CreateEditorStyleRGBButtonPixmap(QSize(100, 40), off, QColor()), 50, 20,
                     QColor(139, 139, 139)));
    EXPECT_TRUE(Near(tFactory::CreateEditorStyleRGBButtonPixmap(QSize(100, 40), off, QColor(10, 20, 30)), 50, 20,
                     QColor(10, 20, 30)));
}

// ---------------------------------------------------------------- RTA buttons

TEST_F(cButtonPaintersTest, RTAButtonsFillARoundedShapeByWordAndState)
{
    const cThemeColours* const theme = cThemeColours::Instance();
    ASSERT_NE(theme, nullptr);
    // The one fill in the table that comes from the theme, so it is read instead of written out.
    const QColor max = theme->rtaColours.maxLineColour;
    struct sCase
    {
        const char* mStyle;
        QColor mFill;
    };
    // The two families reach their disabled look differently. Momentary buttons have a fixed (50,
    // 50, 50), while latching ones keep their on or off fill and get the veil over it.
    // MOMENTARY_RTA_LIBRARY keeps its grey fill even when pressed, where the plain momentary
    // button turns green. SMALL_RADIUS changes the shape alone and keeps the ordinary green.
    const sCase cases[] = {
        {"MOMENTARY_RTA*ON**UP*", {70, 70, 70}},
        {"MOMENTARY_RTA*ON**DOWN*", {57, 181, 74}},
        {"MOMENTARY_RTA*ON**DISABLED*", {50, 50, 50}},
        {"MOMENTARY_RTA_LIBRARY*ON**DOWN*", {70, 70, 70}},
        {"MOMENTARY_RTA_LIBRARY*ON**DISABLED*", {50, 50, 50}},
        {"LATCHING_RTA*ON**UP*", {57, 181, 74}},
        {"LATCHING_RTA*ON**DOWN*", {57, 181, 74}},
        {"LATCHING_RTA*OFF**UP*", {70, 70, 70}},
        {"LATCHING_RTA_DAMP*ON**UP*", {0, 204, 0}},
        {"LATCHING_RTA_MUTE*ON**UP*", {200, 0, 0}},
        {"LATCHING_RTA_CREST*ON**UP*", {0, 125, 255}},
        {"LATCHING_RTA_MAX*ON**UP*", max},
        {"LATCHING_RTA_MAX*ON**DISABLED*", Veiled(max)},
        {"LATCHING_RTA_DAMP*OFF**DISABLED*", Veiled(QColor(70, 70, 70))},
        {"LATCHING_RTA_SMALL_RADIUS*ON**UP*", {57, 181, 74}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mStyle);
        const QImage image = Button(QSize(80, 40), QString::fromLatin1(test.mStyle));
        ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        // The middle of the 80 x 40 button, away from its edges. The tolerance of 2 leaves room
        // for the rounding of premultiplied storage and of the veil.
        EXPECT_TRUE(Near(image, 40, 20, test.mFill, 2));
        // Close to transparent rather than exactly zero, since the antialiased curve may leave a
        // trace of coverage in the corner pixel.
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 16);
    }
    // The library button's outline, 5 pixels in, in green unless disabled.
    const QImage library = Button(QSize(80, 40), QStringLiteral("MOMENTARY_RTA_LIBRARY*ON**UP*"));
    EXPECT_GT(qGreen(library.pixel(40, 5)), 100);
    // The green (57, 181, 74) has 124 between green and red, the grey fill has 0. Requiring a
    // difference between 20 and 120 means that the outline is a blend of the two: visibly green,
    // yet not at full strength.
    EXPECT_LT(qGreen(library.pixel(40, 5)) - qRed(library.pixel(40, 5)), 120);
    EXPECT_GT(qGreen(library.pixel(40, 5)) - qRed(library.pixel(40, 5)), 20);
    const QImage libraryOff = Button(QSize(80, 40), QStringLiteral("MOMENTARY_RTA_LIBRARY*ON**DISABLED*"));
    // Equal green and red mean that the disabled button has no green tint left in its outline.
    EXPECT_EQ(qGreen(libraryOff.pixel(40, 5)), qRed(libraryOff.pixel(40, 5)));
    // A small radius reaches nearer the corner than the usual 7.
    EXPECT_GT(qAlpha(Button(QSize(80, 40), QStringLiteral("LATCHING_RTA_SMALL_RADIUS*ON**UP*")).pixel(1, 1)), 100);
    // The same pixel for the usual radius is nearly empty, so the pair of limits, above 100 and
    // below 40, tells the two radii apart.
    EXPECT_LT(qAlpha(Button(QSize(80, 40), QStringLiteral("LATCHING_RTA*ON**UP*")).pixel(1, 1)), 40);
}

// ---------------------------------------------------------------- key, text-edit and text buttons

TEST_F(cButtonPaintersTest, KeyboardKeyRingAndFaceFollowTheState)
{
    struct sCase
    {
        const char* mStyle;
        QColor mRing;
        QColor mFace;
    };
    // Disabled looks the same whether on or off, with ring and face in one grey. Pressed, the ring
    // keeps that grey and the face alone tells the two states apart.
    const sCase cases[] = {
        {"TEXT_ENTRY_BUTTON *OFF*DISABLED*", {88, 89, 91}, {88, 89, 91}},
        {"TEXT_ENTRY_BUTTON *State:1*DISABLED*", {88, 89, 91}, {88, 89, 91}},
        {"TEXT_ENTRY_BUTTON *OFF*DOWN*", {88, 89, 91}, {128, 128, 128}},
        {"TEXT_ENTRY_BUTTON *State:1*DOWN*", {88, 89, 91}, {114, 117, 122}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mStyle);
        const QImage image = Button(QSize(100, 40), QString::fromLatin1(test.mStyle));
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(Near(image, 50, 1, test.mRing));
        EXPECT_TRUE(Near(image, 50, 20, test.mFace));
    }
    // Up, the ring and the off face are gradients; the on face is plain.
    const QImage on = Button(QSize(100, 40), QStringLiteral("TEXT_ENTRY_BUTTON *State:1*"));
    EXPECT_TRUE(Near(on, 50, 20, QColor(114, 117, 122)));
    // The same colour at row 3 as at row 20 shows that the on face has no gradient.
    EXPECT_TRUE(Near(on, 50, 3, QColor(114, 117, 122)));
    const QImage off = Button(QSize(100, 40), QStringLiteral("TEXT_ENTRY_BUTTON *OFF*"));
    // Rows 3 and 36 mirror each other in a height of 40, so a plain or symmetrical face would give
    // equal pixels here.
    EXPECT_NE(off.pixel(50, 3), off.pixel(50, 36));
}

// Finds the icon without pinning its drawing: some pixel in its square must differ from the face,
// and the surroundings must not.
TEST_F(cButtonPaintersTest, TextEditBoxShowsTheEditIconTopRightUnlessDisabled)
{
    // Doubles the scale for this test, and the icon positions below apply to that scale. The
    // fixture sets it back to 1 afterwards.
    gScaleFactor = 2.0;
    const QImage image = Button(QSize(200, 60), QStringLiteral("TEXT_EDIT_BUTTON *OFF*"));
    const QColor edge(185, 223, 249);
    // darker(300) divides the value by three, which turns the edge colour into about (62, 74, 83).
    const QColor face = edge.darker(300);
    EXPECT_TRUE(Near(image, 100, 0, edge));
    EXPECT_TRUE(Near(image, 100, 30, face));
    // The 50-pixel icon fills (148, 2) to (197, 51): nothing of it left of column 148 or below row 51.
    bool drawn = false;
    for (int y = 2; y < 52; ++y)
    {
        // The column directly left of the icon, at rows 6 to 55, has to be plain face.
        ASSERT_TRUE(Near(image, 147, y + 4 < 56 ? y + 4 : 55, face)) << y;
        for (int x = 148; x < 198; ++x)
        {
            // For y below 4 or x above 195 the pixel is compared with itself and so does not
            // count. The box's own edge may lie there, and it must not be mistaken for the icon.
            drawn = drawn || !Near(image, x, y, y < 4 || x > 195 ? image.pixelColor(x, y) : face);
        }
    }
    EXPECT_TRUE(drawn);
    for (int x = 150; x < 186; ++x)
    {
        // Row 54 lies below the icon's last row, 51, and still inside the box.
        ASSERT_TRUE(Near(image, x, 54, face)) << x;
    }
    // Disabled: the veiled box, no icon.
    const QImage disabled = Button(QSize(200, 60), QStringLiteral("TEXT_EDIT_BUTTON *OFF*DISABLED*"));
    // Row 26 runs through the middle of the place where the icon would be. Steps of 3 pixels are
    // enough to meet a drawing of that size.
    for (int x = 10; x < 196; x += 3)
    {
        ASSERT_TRUE(Near(disabled, x, 26, Veiled(face))) << x;
    }
}

// Probes the gradient just inside the top and bottom outline, at the mirrored rows 3 and 37 or
// close to it, for each state.
TEST_F(cButtonPaintersTest, TextButtonGradientFollowsTheState)
{
    const QSize size(100, 40);
    const QImage on = Button(size, QStringLiteral("QUICK_NAME_BUTTON *State:1*"));
    const QImage off = Button(size, QStringLiteral("QUICK_NAME_BUTTON *OFF*"));
    const QImage offDown = Button(size, QStringLiteral("QUICK_NAME_BUTTON *OFF*DOWN*"));
    EXPECT_TRUE(Near(on, 50, 1, Qt::black));
    // Row 3 is already a little way into the gradient, so it is near the end colour without
    // reaching it; hence the tolerance of 12. The off gradient spans a much smaller range, and 3
    // is enough there.
    EXPECT_TRUE(Near(on, 50, 3, Qt::white, 12));
    EXPECT_TRUE(Near(on, 50, 37, QColor(159, 255, 255), 12));
    EXPECT_TRUE(Near(off, 50, 3, QColor(246, 247, 250), 3));
    EXPECT_TRUE(Near(off, 50, 37, QColor(218, 219, 222), 3));
    // Pressing an off button swaps the two ends of its gradient, which makes it look sunken. The
    // image is not shifted as it is for the glass buttons.
    EXPECT_TRUE(Near(offDown, 50, 3, QColor(218, 219, 222), 3));
    EXPECT_TRUE(Near(offDown, 50, 37, QColor(246, 247, 250), 3));
    EXPECT_EQ(Button(size, QStringLiteral("QUICK_NAME_BUTTON *OFF*DISABLED*")),
              cProjectUIUtility::CreateDisabledFromUp(Button(size, QStringLiteral("QUICK_NAME_BUTTON *OFF"))));
}

// ---------------------------------------------------------------- round icon and status panel

TEST_F(cButtonPaintersTest, RoundIconCirclesSitInTheSquareOfTheSmallerSide)
{
    struct sCase
    {
        const char* mStyle;
        // The fill of the middle circle, probed near its top and bottom rows, where the icon in
        // the centre does not reach.
        QColor mMiddle;
    };
    // The default button turns lighter when pressed, and a disabled red one takes the grey of the
    // default button when up. ROUND_ICON_PLAIN has no known colour word and shows the marker
    // colour.
    const sCase cases[] = {
        {"ROUND_ICON_RED_POWER*ON**UP*", {237, 28, 36}},       {"ROUND_ICON_GREEN_WHITE_USER*ON**UP*", {0, 167, 129}},
        {"ROUND_ICON_BLUE_X*ON**DOWN*", {28, 117, 188}},       {"ROUND_ICON_YELLOW_WHITE_LOCK*ON**UP*", {255, 242, 0}},
        {"ROUND_ICON_DEFAULT_PLUS*ON**UP*", {88, 89, 91}},     {"ROUND_ICON_DEFAULT_PLUS*ON**DOWN*", {188, 190, 192}},
        {"ROUND_ICON_RED_POWER*ON**DISABLED*", {88, 89, 91}}, {"ROUND_ICON_PLAIN*ON**UP*", {255, 105, 180}},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mStyle);
        // 60 x 40: the outer circle in (10, 0, 40, 40), the middle one in (11, 1, 38, 38).
        const QImage wide = Button(QSize(60, 40), QString::fromLatin1(test.mStyle));
        ASSERT_EQ(wide.format(), QImage::Format_RGB32);
        // The circle's top and bottom rows are not quite covered.
        EXPECT_TRUE(Near(wide, 30, 1, test.mMiddle, 14));
        EXPECT_TRUE(Near(wide, 30, 38, test.mMiddle, 14));
        EXPECT_TRUE(Near(wide, 30, 0, Qt::black, 40));
        // The outer circle starts at (60 - 40) / 2 = 10, so column 9 is the last one outside on
        // the left and column 50 the first one outside on the right.
        EXPECT_TRUE(Near(wide, 9, 20, Qt::black));
        EXPECT_TRUE(Near(wide, 50, 20, Qt::black));
        // Columns 11 and 48 are the first and last of the middle circle. They have to be clearly
        // off black, which fixes its width from both sides.
        EXPECT_FALSE(Near(wide, 11, 20, Qt::black, 40));
        EXPECT_FALSE(Near(wide, 48, 20, Qt::black, 40));
        // 40 x 60: the same circles moved down by 10.
        const QImage tall = Button(QSize(40, 60), QString::fromLatin1(test.mStyle));
        // Row 11 is the 10 pixels of the centring plus the 1 by which the middle circle is inset.
        EXPECT_TRUE(Near(tall, 20, 11, test.mMiddle, 14));
        EXPECT_TRUE(Near(tall, 20, 9, Qt::black));
    }
}

// The outline belongs to both states and the fill to the on state alone, so an off button still
// shows its bounds on the black base.
TEST_F(cButtonPaintersTest, StatusPanelButtonIsOutlinedAndFilledWhenOn)
{
    const cThemeColours* const theme = cThemeColours::Instance();
    ASSERT_NE(theme, nullptr);
    const QColor main = theme->mainThemeColour;
    for (const char* name : {"SYSTEM_STATUS_PANEL_BUTTON", "SYSTEM_STATUS_PANEL_FIRST_BUTTON"})
    {
        SCOPED_TRACE(name);
        const QImage on = Button(QSize(100, 40), QLatin1String(name) + QStringLiteral("_*ON*"));
        const QImage off = Button(QSize(100, 40), QLatin1String(name) + QStringLiteral("_*OFF*"));
        EXPECT_TRUE(Near(on, 50, 20, main));
        EXPECT_TRUE(Near(off, 50, 20, Qt::black));
        // The middle of each side, on the outermost pixels: 99 and 39 are the last column and row
        // of 100 x 40.
        for (const QPoint& edge : {QPoint(0, 20), QPoint(99, 20), QPoint(50, 0), QPoint(50, 39)})
        {
            // darker(133) lowers the value to about three quarters, which sets the outline apart
            // from the fill of the same hue.
            EXPECT_TRUE(Near(on, edge.x(), edge.y(), main.darker(133)));
            EXPECT_TRUE(Near(off, edge.x(), edge.y(), main.darker(133)));
        }
    }
    EXPECT_EQ(Button(QSize(30, 20), QStringLiteral("INDICATOR_ONLY *OFF*")).pixel(15, 10), qRgb(0, 0, 0));
}

// ---------------------------------------------------------------- threads

TEST_F(cButtonPaintersTest, EightThreadsPaintEveryStyleThroughTheFactory)
{
    // Joined with the eight markers below, these 23 names give 184 styles. Markers of both
    // spellings go with every name, also where another test uses just one of them.
    const char* const bases[] = {
        "BLUE_RECT_BUTTON", "BLUE_OVAL_BUTTON", "RED_OVAL_BUTTON", "GREY_OVAL_BUTTON", "EDITOR_BLUE_RECT_BUTTON",
        "MOMENTARY_RTA_LIBRARY", "LATCHING_RTA_MAX", "LATCHING_RTA_SMALL_RADIUS", "MOMENTARY_GREEN",
        "MOMENTARY_YELLOW_ICON_YELLOW_LOCK_BUTTON", "LATCHING_GREY_GREEN", "LATCHING_SOFTKEY_BLUE",
        "LATCHING_PRE_POST", "LATCHING_GREY_VIRTUAL_SOUND_CHECK", "TEXT_ENTRY_BUTTON", "TEXT_EDIT_BUTTON",
        "QUICK_NAME_BUTTON", "ROUND_ICON_DEFAULT_PLUS", "SYSTEM_STATUS_PANEL_BUTTON", "INDICATOR_ONLY",
        "MAIN_LR_GANGED_BUTTON", "MAIN_LR_INDIVIDUAL_BUTTON", "TYPE_SWITCH_LF_BELL"};
    const char* const markers[] = {" *OFF*", " *OFF*DOWN*", " *OFF*DISABLED*", " *State:1*", " *State:1*DOWN*",
                                   " *State:1*DISABLED*", "*ON**UP*", "*OFF**DOWN*"};
    QStringList styles;
    for (const char* base : bases)
    {
        for (const char* marker : markers)
        {
            styles << QLatin1String(base) + QLatin1String(marker);
        }
    }
    std::vector<QImage> expected;
    for (const QString& style : styles)
    {
        expected.push_back(Button(QSize(90, 36), style));
        // A null reference would compare equal to a null result from a thread and so hide a
        // failure.
        ASSERT_FALSE(expected.back().isNull()) << style.toStdString();
    }
    // Painting the references can leave images in the cache, such as the up images behind derived
    // looks. Emptying it makes the threads paint and store them while competing with each other.
    tProjectGraphicsFactory::Instance()->ClearCache();
    // Atomic because all threads add to it. They count mismatches and leave the assertion to the
    // main thread, which reports one number at the end.
    std::atomic<int> wrong{0};
    // The lambda captures the styles, the references and the counter by reference, so those locals
    // have to outlive the threads; the counter is read after this call returns.
    RunOnThreadsAtOnce(8, [&](int thread) {
        for (int index = 0; index < styles.size(); ++index)
        {
            // Each thread starts at another style, so that they meet on every one.
            const int at = (index + thread * 7) % styles.size();
            const QImage image = tProjectGraphicsFactory::GetImage<tFactory::Button>(QSize(90, 36), styles[at]);
            // Compares with the image painted alone, so a half-painted image, or one stored under
            // another style, is counted as wrong.
            if (image != expected[size_t(at)])
            {
                wrong.fetch_add(1);
            }
        }
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(gErrors.Take(), "");
}
} // namespace

// Stands outside the unnamed namespace, so it has external linkage and can be called from other
// source files. It returns the recorder the tests inspect, a static object that lasts until the
// program ends.
cEventLoggerInterface& PainterTestLogger()
{
    return gErrors;
}
