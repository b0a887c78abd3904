// The list, list-selection, tab and progress-bar painters as pixel probes at scale 1 (offscreen):
// a row per style word and colour, the overlay's unknown styles, and every style of them painted
// through the factory by eight threads at once.
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/JVNetTestHelpers.h"

#include "tests/QtGUIComponents/PainterTestSupport.h"

#include <gtest/gtest.h>


#include <vector>

namespace
{
// Paints one image per table row and compares chosen pixels with the colours expected there. Small
// lambdas in the tests turn a style and a few colours into an sCase, and CheckCase paints it,
// checks the image format and walks its probes. The scale factor and this error recorder are
// global, so SetUp resets both before a test runs. The last test compares whole images instead: it
// draws a reference set directly, clears the factory's cache, then requests the same set from
// several threads. PainterTestLogger hands out this same recorder, which is how logged errors
// become visible to Take and Count.
cErrorRecorder gErrors;

using tPainter = QImage (*)(QSize, QString);
using cFactory = cProjectGraphicsFactory;

// One pixel of a painted image and the colour it must have, alpha included.
struct sProbe
{
    // Zero-based pixel position. It must lie inside the case's mSize, since pixelColor gives an
    // invalid colour outside the image.
    QPoint mPoint;
    QColor mColour;
};

// One table row. The tests fill it by position in braces, so a change to the order of the fields
// has to be carried into each of those lists.
struct sCase
{
    // Used only in the failure trace; it does not choose the painter, mPaint does.
    const char* mPainter;
    tPainter mPaint;
    QSize mSize;
    QString mStyle;
    // Compared exactly, and it also decides what an unpainted corner reads as: kClear with kAlpha,
    // kBlack with kOpaque.
    QImage::Format mFormat;
    std::vector<sProbe> mProbes;
};

// Fully transparent. It differs from kBlack only in alpha, so Near has to compare alpha to tell
// the two apart.
const QColor kClear(0, 0, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBody(60, 60, 60);
const QColor kDimBody(50, 50, 50);
// Also the fill of the progress bar, so a change here moves the expectations of two painters.
const QColor kSlider(209, 211, 212);
// Serves both as the face of the "Indicator" slider and as the border of the slider groove.
const QColor kIndicator(128, 130, 133);
const QColor kGrooveFace(29, 29, 29);
const QColor kGrey(102, 102, 102);
const QColor kGreen(57, 181, 74);
const QColor kOrange(241, 148, 41);
const QColor kYellow(249, 237, 50);
const QColor kSeparator(77, 77, 77);
const QColor kBlue(0, 0, 255);

// A function rather than a constant, so the theme object is asked when a test runs and not while
// globals are being initialised.
QColor Tft()
{
    return cThemeColours::Instance()->tftActiveColour;
}
// The lit colour of the tab marker. darker(133) divides the HSV value by 1.33, so a value of 200
// would become about 150.
QColor Marker()
{
    return cThemeColours::Instance()->mainThemeColour.darker(133);
}

// Exact away from the edges; the gradient's probes get a little room.
bool Near(QColor actual, QColor expected, int slack)
{
    // Each channel is held to the slack on its own: with a slack of 2, an expected 230 accepts 228
    // to 232 in that channel, and one channel further off fails the whole colour. A slack of 0
    // demands equality.
    return std::abs(actual.red() - expected.red()) <= slack && std::abs(actual.green() - expected.green()) <= slack &&
           std::abs(actual.blue() - expected.blue()) <= slack && std::abs(actual.alpha() - expected.alpha()) <= slack;
}

QString Describe(QColor colour)
{
    // Each arg call fills the lowest marker still left, so the order is red, green, blue, alpha;
    // kBody comes out as (60,60,60,255).
    return QStringLiteral("(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

// The slack applies to all probes of the case, flat colours as well as gradients, so a case that
// passes a slack loosens its exact probes too.
void CheckCase(const sCase& c, int slack = 0)
{
    // Adds painter and style to the failures below; without it a failing row of a table could not
    // be told from its neighbours.
    SCOPED_TRACE(std::string(c.mPainter) + " '" + c.mStyle.toStdString() + "'");
    const QImage image = c.mPaint(c.mSize, c.mStyle);
    // A fatal assertion leaves only this function. The probes of a null image are skipped, while
    // the caller's loop goes on to its next row.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), c.mFormat);
    for (const sProbe& probe : c.mProbes)
    {
        const QColor actual = image.pixelColor(probe.mPoint);
        // Not fatal, so one run reports all the wrong pixels of an image, which shows whether an
        // edge has shifted or a colour has changed.
        EXPECT_TRUE(Near(actual, probe.mColour, slack))
            << "at (" << probe.mPoint.x() << "," << probe.mPoint.y() << "): " << Describe(actual).toStdString()
            << " instead of " << Describe(probe.mColour).toStdString();
    }
}

class ListPaintersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // BordersRoundTheirScaledWidthsUp leaves the factor at 1.5; this line keeps that from
        // reaching the tests that run after it.
        gScaleFactor = 1.0;
        // Drops whatever earlier tests logged, so the later checks for an empty recorder speak of
        // the current test alone.
        gErrors.Take();
    }
};

constexpr QImage::Format kAlpha = QImage::Format_ARGB32;
// This format stores no alpha, so pixelColor reports 255 for it and a corner outside the drawn
// shape reads as opaque black.
constexpr QImage::Format kOpaque = QImage::Format_RGB32;

// The body is a pill; at 200 x 40 the frame ring runs from 3 to 5 and from 158 to 160 across,
// and from 3 to 5 and from 35 to 37 down.
TEST_F(ListPaintersTest, ListSelectionBodyByState)
{
    // Probes sit on both sides of each ring edge: across the left side x 1 is face, 4 ring and 6
    // face again, and 159 is ring where 157 is face. The frame ends 40 short of the right edge, so
    // (180, 20) must show bare body.
    const auto body = [](QString style, QImage::Format format, QColor corner, QColor face, QColor ring) {
        return sCase{"ListSelectionWidgetBase",
                     &cFactory::ListSelectionWidgetBase::GetPixmap,
                     QSize(200, 40),
                     style,
                     format,
                     {{{0, 0}, corner},
                      {{199, 0}, corner},
                      {{180, 20}, face},
                      {{1, 20}, face},
                      {{4, 20}, ring},
                      {{6, 20}, face},
                      {{80, 4}, ring},
                      {{80, 6}, face},
                      {{159, 20}, ring},
                      {{157, 20}, face},
                      {{80, 36}, ring},
                      {{80, 34}, face},
                      {{80, 38}, face}}};
    };
    // The short and the long spelling of a state must look the same. The opaque styles change only
    // format and corners; the disabled ones change only face and ring.
    for (const sCase& c : {body(QString(), kAlpha, kClear, kBody, kWhite),
                           body("LIST_SELECTION", kAlpha, kClear, kBody, kWhite),
                           body("LIST_SELECTION_OPAQUE", kOpaque, kBlack, kBody, kWhite),
                           body("DISABLED", kAlpha, kClear, kDimBody, kBlack),
                           body("LIST_SELECTION_DISABLED_OPAQUE", kOpaque, kBlack, kDimBody, kBlack)})
    {
        CheckCase(c);
    }
}

// A bevelled button (rim from 3 to 5, glossed upper face) under the triangle drawing.
TEST_F(ListPaintersTest, ListSelectionHandleByState)
{
    // The triangle probe at (20, 18) and the glossed one at (8, 12) lie in the upper half, while
    // (20, 32) is below both and shows the plain body.
    const auto handle = [](QString style, QColor body, QColor rim, QColor gloss, QColor mark) {
        return sCase{"ListSelectionWidgetHandle",
                     &cFactory::ListSelectionWidgetHandle::GetPixmap,
                     QSize(40, 40),
                     style,
                     kAlpha,
                     {{{0, 0}, kClear},
                      {{1, 20}, body},
                      {{4, 20}, rim},
                      {{20, 32}, body},
                      {{8, 12}, gloss},
                      {{20, 18}, mark}}};
    };
    // In the disabled rows the gloss colour equals the dim body, which means that no gloss may be
    // drawn there; mark and rim turn black together.
    for (const sCase& c : {handle(QString(), kBody, kWhite, QColor(90, 90, 90), kWhite),
                           handle("LIST_SELECTION_HANDLE", kBody, kWhite, QColor(90, 90, 90), kWhite),
                           handle("DISABLED", kDimBody, kBlack, kDimBody, kBlack),
                           handle("LIST_SELECTION_HANDLE_DISABLED", kDimBody, kBlack, kDimBody, kBlack)})
    {
        CheckCase(c);
    }
}

TEST_F(ListPaintersTest, ListboxBackgroundByState)
{
    // t is the frame width in pixels. With t = 2 the last frame row is y 1 and the inside starts
    // at y 2; on the right, x 97 must already be inside.
    const auto box = [](QString style, QColor frame, QColor inner, int t) {
        return sCase{"ListboxBackground",
                     &cFactory::ListboxBackground::GetPixmap,
                     QSize(100, 50),
                     style,
                     kAlpha,
                     {{{0, 0}, kClear}, {{50, t - 1}, frame}, {{50, t}, inner}, {{50, 25}, inner}, {{99 - t, 25}, inner}}};
    };
    // "TFTACTIVE INACTIVE" holds both words and must get the active frame, so the active word
    // takes precedence.
    for (const sCase& c : {box("TFTACTIVE", Tft(), kBlack, 2), box("LIST_BOX_BACKGROUND_TFTACTIVE", Tft(), kBlack, 2),
                           box("TFTACTIVE INACTIVE", Tft(), kBlack, 2),
                           box("LIST_BOX_BACKGROUND_INACTIVE", QColor(88, 89, 91), kBody, 2)})
    {
        CheckCase(c);
    }
    // The silver frame runs across the width: light in the middle, darker at the ends.
    for (const QString style : {"DEFAULT", "LIST_BOX_BACKGROUND_DEFAULT"})
    {
        // The top frame is one pixel high here, light at y 0 and black at y 1. The slack of 2 is
        // for the gradient between the middle and the ends.
        CheckCase({"ListboxBackground",
                   &cFactory::ListboxBackground::GetPixmap,
                   QSize(100, 50),
                   style,
                   kAlpha,
                   {{{50, 0}, QColor(230, 230, 230)}, {{0, 25}, QColor(167, 169, 172)}, {{50, 1}, kBlack}}},
                  2);
    }
}

TEST_F(ListPaintersTest, ListboxSliderAndGrooveByDirection)
{
    const tPainter slider = &cFactory::ListboxSlider::GetPixmap;
    const tPainter groove = &cFactory::ListboxSliderGroove::GetPixmap;
    // The horizontal slider is probed at y 0 and y 7 to show that it fills its full height of 8.
    // The groove has a one-pixel border: x 0 is border and x 1 already face, with the same on the
    // long sides when it lies flat.
    for (const sCase& c :
         {sCase{"ListboxSlider", slider, QSize(8, 28), "DEFAULT", kAlpha, {{{0, 0}, kClear}, {{4, 14}, kSlider}, {{4, 1}, kSlider}}},
          sCase{"ListboxSlider", slider, QSize(8, 28), "Indicator", kAlpha, {{{0, 0}, kClear}, {{4, 14}, kIndicator}}},
          sCase{"ListboxSlider",
                slider,
                QSize(28, 8),
                "CustomScrollBar Horizontal",
                kAlpha,
                {{{0, 0}, kClear}, {{27, 7}, kClear}, {{14, 0}, kSlider}, {{14, 7}, kSlider}, {{1, 4}, kSlider}}},
          sCase{"ListboxSlider", slider, QSize(8, 28), "CustomScrollBar Vertical", kAlpha, {{{0, 0}, kClear}, {{4, 14}, kSlider}}},
          sCase{"ListboxSliderGroove",
                groove,
                QSize(10, 100),
                "DEFAULT",
                kAlpha,
                {{{0, 0}, kClear}, {{0, 50}, kIndicator}, {{1, 50}, kGrooveFace}, {{5, 50}, kGrooveFace}}},
          sCase{"ListboxSliderGroove",
                groove,
                QSize(100, 10),
                "DEFAULT Horizontal",
                kAlpha,
                {{{0, 0}, kClear}, {{50, 0}, kIndicator}, {{50, 9}, kIndicator}, {{50, 5}, kGrooveFace}}}})
    {
        CheckCase(c);
    }
}

// The first matching row decides; the thick rows have a border of 3.
TEST_F(ListPaintersTest, ListboxItemBackgroundByState)
{
    // A thick border covers y 0, 1 and 2 with the face from y 3; a thin one covers only y 0. The
    // probes at y 1 and 2 therefore switch between border and face with the flag.
    const auto item = [](QString style, QColor face, QColor border, bool thick) {
        return sCase{"ListboxItemBackground",
                     &cFactory::ListboxItemBackground::GetPixmap,
                     QSize(100, 30),
                     style,
                     kAlpha,
                     {{{50, 0}, border}, {{50, 1}, thick ? border : face},
                      {{50, 2}, thick ? border : face}, {{50, 3}, face}, {{50, 15}, face}, {{50, 29}, border}}};
    };
    // The rows with several words pin the precedence. SPECIAL turns a selected item orange but
    // leaves a plain NEXT green, and the thick green border appears only when NEXT meets a
    // selected or active word.
    for (const sCase& c : {item("LIST_ITEM_SELECTED NEXT SPECIAL", kOrange, kGreen, true),
                           item("TFTACTIVE NEXT SPECIAL", kOrange, kGreen, true),
                           item("LIST_ITEM_SELECTED NEXT", kYellow, kGreen, true),
                           item("TFTACTIVE NEXT", kYellow, kGreen, true),
                           item("SELECTED SPECIAL", kOrange, kGrey, false),
                           item("SELECTED STORE", kYellow, kGrey, false),
                           item("SELECTED", QColor(0, 77, 54), kGrey, false),
                           item("LIST_ITEM_SELECTED", QColor(0, 77, 54), kGrey, false),
                           item("TFTACTIVE", QColor(0, 77, 54), kGrey, false),
                           item("NEXT", kGreen, kGrey, false),
                           item("NEXT SPECIAL", kGreen, kGrey, false),
                           item("TOUCHED", QColor(0, 255, 180), kGrey, false),
                           item("LIST_ITEM_TOUCHED", QColor(0, 255, 180), kGrey, false),
                           item("INACTIVE", kBody, QColor(88, 89, 91), false),
                           item("OVERWRITE", QColor(255, 0, 0).darker(130), kGrey, false),
                           item("STORE", kBlack, kGrey, false),
                           item("DEFAULT", kBlack, kGrey, false),
                           item("LIST_ITEM", kBlack, kGrey, false)})
    {
        CheckCase(c);
    }
}

// Borders are whole pixels rounded up from the scaled widths.
TEST_F(ListPaintersTest, BordersRoundTheirScaledWidthsUp)
{
    // The painters see this factor while the requested image sizes stay as written, so only the
    // border widths grow.
    gScaleFactor = 1.5;
    // t is the width after scaling: the frame must still be there at t - 1 and be gone at t, which
    // catches a border too thin as well as one too thick.
    const auto border = [](tPainter paint, const char* painter, QString style, QColor frame, QColor inner, int t) {
        return sCase{painter, paint, QSize(100, 40), style, kAlpha, {{{50, t - 1}, frame}, {{50, t}, inner}}};
    };
    const tPainter box = &cFactory::ListboxBackground::GetPixmap;
    const tPainter item = &cFactory::ListboxItemBackground::GetPixmap;
    // Widths of 2, 1 and 3 times 1.5 give 3, 1.5 and 4.5, expected as 3, 2 and 5. Truncation would
    // give 1 and 4 for the last two and fail the frame probe at t - 1.
    for (const sCase& c : {border(box, "ListboxBackground", "TFTACTIVE", Tft(), kBlack, 3),
                           border(box, "ListboxBackground", "INACTIVE", QColor(88, 89, 91), kBody, 3),
                           border(item, "ListboxItemBackground", "DEFAULT", kGrey, kBlack, 2),
                           border(item, "ListboxItemBackground", "SELECTED NEXT", kGreen, kYellow, 5)})
    {
        CheckCase(c);
    }
    // The groove's one-pixel border becomes 1.5 and so 2: x 1 is still border, x 2 is face.
    CheckCase({"ListboxSliderGroove", &cFactory::ListboxSliderGroove::GetPixmap, QSize(20, 100), "DEFAULT", kAlpha,
               {{{1, 50}, kIndicator}, {{2, 50}, kGrooveFace}}});
}

// The overlay's known colours all come out as plain blue, as they always have.
TEST_F(ListPaintersTest, ListboxItemOverlayKeepsItsBlueAndTracesUnknownStyles)
{
    const tPainter overlay = &cFactory::ListboxItemOverlay::GetPixmap;
    for (const QString style : {"INACTIVE", "ACTIVE", "HIGHLIGHTED", "GO ON TOUCH", "GO ON TOUCH LIGHT", "GO"})
    {
        CheckCase({"ListboxItemOverlay", overlay, QSize(100, 30), style, kAlpha, {{{0, 0}, kBlue}, {{50, 15}, kBlue}}});
    }
    // Only an outline is drawn, so the centre stays transparent. The outline itself is translucent
    // with alpha 190, and each channel may be off by 1.
    CheckCase({"ListboxItemOverlay",
               overlay,
               QSize(100, 30),
               "GO OUTLINE TOUCH",
               kAlpha,
               {{{50, 15}, kClear}, {{50, 1}, QColor(0, 255, 0, 190)}, {{1, 15}, QColor(0, 255, 0, 190)}}},
              1);
    // None of the styles above may be traced as unknown. This must come before the loop below,
    // which provokes errors on purpose.
    EXPECT_EQ(gErrors.Take(), "");
    // "go" and "TOUCH GO" show that case and word order matter: a near match is refused like any
    // other unknown style.
    for (const QString style : {"UNKNOWN", "go", "TOUCH GO"})
    {
        EXPECT_TRUE(overlay(QSize(100, 30), style).isNull()) << style.toStdString();
        // The tab after the name closes the match, so a longer style beginning with the same
        // letters would not be counted. Count has to run before Take empties the recorder.
        EXPECT_EQ(gErrors.Count("ERROR: Unhandled GraphicsType: " + style.toStdString() + "\t"), 1);
        gErrors.Take();
    }
}

TEST_F(ListPaintersTest, ProgressBarParts)
{
    const tPainter background = &cFactory::ProgressBarBackground::GetPixmap;
    const tPainter bar = &cFactory::ProgressBar::GetPixmap;
    const QColor track(29, 29, 29);
    // The fill keeps 2 pixels free on each side: in 20 x 10 it runs from (2, 2) to (17, 7), so x
    // 18 and y 8 are black again. At a height of 4 the same inset puts the bottom above the top,
    // and the image must stay black.
    for (const sCase& c :
         {sCase{"ProgressBarBackground", background, QSize(20, 10), "PROGRESS_BAR_BACKGROUND", kOpaque,
                {{{0, 0}, track}, {{19, 9}, track}}},
          sCase{"ProgressBar", bar, QSize(20, 10), "PROGRESS_BAR", kOpaque,
                {{{1, 1}, kBlack}, {{2, 2}, kSlider}, {{17, 7}, kSlider}, {{18, 7}, kBlack}, {{17, 8}, kBlack}}},
          // From (2, 2) to (7, 1): nothing drawn.
          sCase{"ProgressBar", bar, QSize(10, 4), "PROGRESS_BAR", kOpaque,
                {{{2, 1}, kBlack}, {{2, 2}, kBlack}, {{5, 1}, kBlack}, {{7, 2}, kBlack}}}})
    {
        CheckCase(c);
    }
    const QImage end = cFactory::ProgressBarEnd::GetPixmap(QSize(50, 10), "PROGRESS_BAR_END");
    // The requested width is not kept: 50 x 10 comes back as 10 x 10. CheckCase compares no sizes,
    // so this is checked directly.
    EXPECT_EQ(end.size(), QSize(10, 10));
    EXPECT_EQ(end.format(), kOpaque);
    EXPECT_EQ(end.pixelColor(9, 9), kBlack);
}

TEST_F(ListPaintersTest, TabBackgroundMarkerAndSeparator)
{
    const tPainter tab = &cFactory::TabBackground::GetPixmap;
    // Plain marker at 100 x 30: a bar to x 98 and y 26, notched up to y 21 in the middle.
    const auto plain = [tab](QString style, bool marker, bool separator) {
        // Without a marker the bar must be as black as its surroundings, so such a row can fail
        // only by showing a marker or by a wrong separator.
        const QColor lit = marker ? Marker() : kBlack;
        // (30, 23) lies in the bar and (50, 23) in its notch, so the pair shows the notch. At x 99
        // the separator is present at y 15 but not at y 2, so it stops short of the top.
        return sCase{"TabBackground", tab, QSize(100, 30), style, kOpaque,
                     {{{10, 10}, lit}, {{30, 23}, lit}, {{50, 23}, kBlack}, {{30, 28}, kBlack},
                      {{99, 15}, separator ? kSeparator : kBlack}, {{99, 2}, kBlack}}};
    };
    // "MAIN" marker: from x 4 to 96, to y 28, notched up to y 22.
    const auto main = [tab](QString style, bool marker, bool separator) {
        const QColor lit = marker ? Marker() : kBlack;
        // (2, 10) is black because this marker starts at x 4, and (30, 26) against (50, 26) shows
        // the notch.
        return sCase{"TabBackground", tab, QSize(100, 30), style, kOpaque,
                     {{{2, 10}, kBlack}, {{10, 10}, lit}, {{30, 26}, lit}, {{50, 26}, kBlack},
                      {{99, 15}, separator ? kSeparator : kBlack}}};
    };
    // Style words containing LAST drop the separator. An inactive tab has no marker unless it is
    // inverted, and then it is lit like an active one.
    for (const sCase& c : {plain("DEFAULT_GLASS_TAB NORMAL_TAB ACTIVE", true, true),
                           plain("TAB_ACTIVE_NORMAL_TAB", true, true),
                           plain("DEFAULT_GLASS_TAB NORMAL_TAB INACTIVE", false, true),
                           plain("TAB_DISABLED_NORMAL_TAB", false, true),
                           plain("TAB_INACTIVE_INVERTED", true, true),
                           plain("DEFAULT_GLASS_TAB LAST_TAB ACTIVE", true, false),
                           plain("TAB_INACTIVE_LAST_FREE", false, false),
                           main("TAB_INACTIVE_MAIN", false, true),
                           main("TAB_ACTIVE_LAST_MAIN", true, false),
                           main("TAB_ACTIVE_MAIN", true, true)})
    {
        CheckCase(c);
    }
    // Inverted "MAIN": of the middle rectangle only the notch keeps the colour.
    CheckCase({"TabBackground", tab, QSize(100, 30), "TAB_INACTIVE_MAIN_INVERTED", kOpaque,
               {{{10, 10}, kBlack}, {{30, 10}, kBlack}, {{50, 26}, Marker()}, {{30, 29}, kBlack}, {{99, 15}, kSeparator}}});
    // ... and where 0.14 W is less than 4, the strips left of 4 and right of W - 4.
    CheckCase({"TabBackground", tab, QSize(20, 30), "MAIN INVERTED LAST", kOpaque,
               {{{3, 10}, Marker()}, {{16, 10}, Marker()}, {{10, 10}, kBlack}, {{1, 10}, kBlack}}});
    // Vertical bars: the separator across the bottom.
    CheckCase({"TabBackground", tab, QSize(100, 30), "TAB_INACTIVE_NORMAL_TAB_VERTICAL", kOpaque,
               {{{50, 29}, kSeparator}, {{50, 28}, kSeparator}, {{10, 29}, kBlack}, {{99, 15}, kBlack}}});
}

TEST_F(ListPaintersTest, TabBarAndPane)
{
    for (const QString style : {"TOP_RIGHT", "", "ANYTHING"})
    {
        // The style must have no influence, so known, empty and arbitrary text all give the same
        // black image.
        CheckCase({"TabBar", &cFactory::TabBar::GetPixmap, QSize(60, 20), style, kOpaque,
                   {{{0, 0}, kBlack}, {{30, 10}, kBlack}, {{59, 19}, kBlack}}});
    }
    for (const QString style : {"DEFAULT Horizontal", "TRANSPARENT_PANE"})
    {
        // Compares whole images with Panel's, so a change to how Panel draws these styles needs no
        // new numbers here.
        EXPECT_EQ(cFactory::TabPane::GetPixmap(QSize(120, 80), style), cFactory::Panel::GetPixmap(QSize(120, 80), style));
    }
}

// Eight threads paint every style through the factory at once; each image is the one the painter
// draws alone.
TEST_F(ListPaintersTest, EightThreadsPaintEveryStyleThroughTheFactory)
{
    struct sRequest
    {
        // The factory route to the same painter that mPaint calls directly; the test requires both
        // to give equal images.
        QImage (*mThroughFactory)(QSize, const QString&);
        tPainter mPaint;
        QSize mSize;
        QString mStyle;
    };
    std::vector<sRequest> requests;
    // The first argument only carries a type: std::common_type<T> is an empty tag whose member
    // type is T, so no painter object is ever built. From it both function pointers of a request
    // are taken.
    const auto add = [&requests](auto painter, QSize size, std::initializer_list<const char*> styles) {
        using tClass = typename decltype(painter)::type;
        for (const char* style : styles)
        {
            requests.push_back({&tProjectGraphicsFactory::GetImage<tClass>, &tClass::GetPixmap, size, style});
        }
    };
    // Deduced as an initializer_list of C strings, which is the type add takes for its styles.
    const auto list = {"", "DISABLED", "LIST_SELECTION", "LIST_SELECTION_DISABLED_OPAQUE", "LIST_SELECTION_OPAQUE"};
    add(std::common_type<cFactory::ListSelectionWidgetBase>(), QSize(200, 40), list);
    add(std::common_type<cFactory::ListSelectionWidgetHandle>(), QSize(40, 40), {"", "DISABLED", "LIST_SELECTION_HANDLE"});
    add(std::common_type<cFactory::ListboxBackground>(), QSize(150, 90), {"DEFAULT", "TFTACTIVE", "LIST_BOX_BACKGROUND_INACTIVE"});
    add(std::common_type<cFactory::ListboxSlider>(), QSize(8, 28), {"DEFAULT", "CustomScrollBar Vertical", "Indicator"});
    add(std::common_type<cFactory::ListboxSlider>(), QSize(28, 8), {"CustomScrollBar Horizontal"});
    add(std::common_type<cFactory::ListboxSliderGroove>(), QSize(10, 90), {"DEFAULT"});
    add(std::common_type<cFactory::ListboxSliderGroove>(), QSize(90, 10), {"DEFAULT Horizontal"});
    add(std::common_type<cFactory::ListboxItemBackground>(), QSize(150, 30),
        {"DEFAULT", "TFTACTIVE", "SELECTED", "TOUCHED", "INACTIVE", "LIST_ITEM_SELECTED NEXT SPECIAL",
         "LIST_ITEM_SELECTED NEXT", "SELECTED SPECIAL", "SELECTED STORE", "NEXT", "OVERWRITE"});
    add(std::common_type<cFactory::ListboxItemOverlay>(), QSize(150, 30),
        {"INACTIVE", "ACTIVE", "HIGHLIGHTED", "GO ON TOUCH", "GO ON TOUCH LIGHT", "GO", "GO OUTLINE"});
    add(std::common_type<cFactory::TabBackground>(), QSize(110, 36),
        {"DEFAULT_GLASS_TAB NORMAL_TAB ACTIVE", "DEFAULT_GLASS_TAB NORMAL_TAB INACTIVE", "DEFAULT_GLASS_TAB LAST_TAB ACTIVE",
         "TAB_ACTIVE_MAIN", "TAB_INACTIVE_MAIN_INVERTED", "TAB_DISABLED_NORMAL_TAB_VERTICAL"});
    add(std::common_type<cFactory::TabBar>(), QSize(300, 40), {"TOP_RIGHT"});
    add(std::common_type<cFactory::TabPane>(), QSize(300, 200), {"DEFAULT Horizontal", "TRANSPARENT_PANE"});
    add(std::common_type<cFactory::ProgressBarBackground>(), QSize(300, 20), {"PROGRESS_BAR_BACKGROUND"});
    add(std::common_type<cFactory::ProgressBar>(), QSize(300, 20), {"PROGRESS_BAR"});
    add(std::common_type<cFactory::ProgressBarEnd>(), QSize(300, 20), {"PROGRESS_BAR_END"});

    // Painted one after another on this thread and past the factory, so the reference depends
    // neither on the cache nor on concurrency.
    std::vector<QImage> expected;
    for (const sRequest& request : requests)
    {
        expected.push_back(request.mPaint(request.mSize, request.mStyle));
    }
    // Without this, images cached earlier could answer the requests and the threads would not have
    // to paint at the same time.
    tProjectGraphicsFactory::Instance()->ClearCache();
    constexpr int kThreads = 8;
    // The outer vector gets its full size before the threads start. Each thread then touches only
    // its own row, so the results need no lock.
    std::vector<std::vector<QImage>> results(kThreads);
    RunOnThreadsAtOnce(kThreads, [&](int t) {
        // Each thread in its own order, so that some meet and some do not.
        results[t].resize(requests.size());
        for (size_t i = 0; i < requests.size(); ++i)
        {
            // Thread t starts at request t and steps by t + 1: thread 2 takes 2, 5, 8 and so on,
            // wrapping at the end. The 47 requests share no factor with the steps 1 to 8, so each
            // thread reaches all of them. With 48, thread 1 would visit only odd indices and leave
            // null images behind, so keep the count free of the factors 2, 3, 5 and 7.
            const size_t k = (i * (t + 1) + t) % requests.size();
            const sRequest& request = requests[k];
            // Stored under the request's index, not in visiting order, so that it lines up with
            // expected.
            results[t][k] = request.mThroughFactory(request.mSize, request.mStyle);
        }
    });
    for (int t = 0; t < kThreads; ++t)
    {
        for (size_t i = 0; i < requests.size(); ++i)
        {
            // QImage equality covers size, format and pixels, so a mixed-up cache entry shows even
            // where a few probes would have matched.
            EXPECT_EQ(results[t][i], expected[i]) << "thread " << t << ": " << requests[i].mStyle.toStdString();
        }
    }
    // Covers the direct painting as well as the threads: no style in the list may be traced as
    // unhandled.
    EXPECT_EQ(gErrors.Take(), "");
}
} // namespace

// Stands outside the unnamed namespace to have external linkage, while the recorder it returns
// stays private to this translation unit. The reference remains valid for the whole run because
// gErrors is a global.
cEventLoggerInterface& PainterTestLogger()
{
    return gErrors;
}
