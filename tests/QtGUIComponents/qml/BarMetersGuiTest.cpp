// The scene-graph bar meters in a real X server through Mesa's OpenGL: each look's lit rows and
// peak band, judged row by row against a fully lit and an unlit meter of the same style beside it;
// the textures shared by the meters of one window and released per window (counted); the traces
// of bad and empty styles and missing images; and the QML meters over the item.
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/qml/DrawingWarmUp.h"
#include "QtGUIComponents/qml/MeterItem.h"
#include "QtGUIComponents/qml/MeterNode.h"
#include "QtGUIComponents/qml/MeterShader.h"
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/QmlPageView.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QQmlContext>
#include <QQuickView>
#include <QSGTexture>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One logger serves the whole program: main hands it to the graphics run, and the view fixture
// clears it before and after each of its tests, so that nothing recorded by one test is left for
// the next.
cRecordingEventLogger gLogger;

// These two must match the width and height written in the reference page, because rows are
// counted against kMeterHeight while the images are cut to the items' real size.
constexpr int kMeterWidth = 20;
constexpr int kMeterHeight = 200;
// Gains count 256 to the decibel, so the scale runs from -100 dB to 0 dB. A gain's place on the
// meter is (gain - kBottom) / (kTop - kBottom).
constexpr GAIN kBottom = -25600;
constexpr GAIN kTop = 0;
// Half way up, and 80% up.
constexpr GAIN kHalf = -12800;
// (-5120 + 25600) / 25600 = 0.8, and kHalf gives 12800 / 25600 = 0.5 in the same way. The expected
// rows further down rest on these two fractions.
constexpr GAIN kEightyPercent = -5120;

// A test's own meters, fed with no net object.
std::unique_ptr<cQtSignalSlotMeterDriver> MakeDriver(GAIN level, GAIN peak)
{
    // The scale given here also enters the composed style of the meter the driver is set on, so
    // drivers made here give meters of one size and look the same images. The caller owns the
    // driver; the meters are handed a bare pointer.
    auto driver = std::make_unique<cQtSignalSlotMeterDriver>(nullptr, kBottom, kTop, 0, 0, false, BALLISTICS_NONE,
                                                             nullptr);
    driver->NewMeterValueLog(level, peak);
    return driver;
}

QImage Grab(QQuickView& view)
{
    // Pending events run first, so that queued property and layout changes are in the frame that
    // grabWindow then renders. The conversion to RGB32 makes every pixel opaque, which lets tests
    // compare pixel() directly with qRgb(), whose alpha is 255.
    QCoreApplication::processEvents();
    return view.grabWindow().convertToFormat(QImage::Format_RGB32);
}

QImage Part(const QImage& window, const QQuickItem* item)
{
    // Item coordinates are used as image pixels, which holds at a device pixel ratio of 1. The
    // probe at (70, 10) gives the rectangle 70, 10, 20 x 200. An item at a fractional place is
    // rounded to the nearest pixel.
    const QPointF at = item->mapToScene(QPointF(0, 0));
    return window.copy(QRect(at.toPoint(), QSize(qRound(item->width()), qRound(item->height()))));
}

// What the actions wrote through the plain trace (standard output), from any thread.
std::string Traced(const std::function<void()>& actions)
{
    // Google Test allows one capture of standard output at a time, so the actions must not call
    // Traced themselves. Whatever has to be in the text must be written before the actions return,
    // which is why callers grab a frame inside them.
    testing::internal::CaptureStdout();
    actions();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    // Matches are counted without overlap, since the search goes on behind the whole match. The
    // part must not be empty: its length is what moves the search forward.
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

bool RowsEqual(const QImage& a, int rowA, const QImage& b, int rowB)
{
    // Each colour channel may differ by up to 2, so 200 and 202 count as equal and 200 and 203 do
    // not. Alpha is ignored. The width comes from the first image, so the second must be at least
    // as wide.
    for (int x = 0; x < a.width(); ++x)
    {
        const QRgb p = a.pixel(x, rowA);
        const QRgb q = b.pixel(x, rowB);
        if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
            std::abs(qBlue(p) - qBlue(q)) > 2)
        {
            return false;
        }
    }
    return true;
}

// Repeater and Loader items are found by their item parents, not their object parents.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    // A null root gives null, so the result of a failed lookup can be passed straight in. The
    // search goes depth first and takes an item before its children; with duplicate names the
    // first one met wins.
    if (root == nullptr)
    {
        return nullptr;
    }
    if (root->objectName() == name)
    {
        return root;
    }
    for (QQuickItem* child : root->childItems())
    {
        if (QQuickItem* found = FindItem(child, name))
        {
            return found;
        }
    }
    return nullptr;
}

MeterItem* FindMeter(QQuickItem* root, const QString& name)
{
    // Null means either that no item has the name or that the first item with it is no MeterItem;
    // the caller can't tell the two apart.
    return qobject_cast<MeterItem*>(FindItem(root, name));
}

bool RowIsWhite(const QImage& image, int row)
{
    // Unlike RowsEqual this allows no tolerance: one pixel off pure white fails the row.
    for (int x = 0; x < image.width(); ++x)
    {
        if (image.pixel(x, row) != qRgb(255, 255, 255))
        {
            return false;
        }
    }
    return true;
}

// The page of the tests: the window's meters of the default style, made by the test.
const QByteArray kReferencePage = R"(
import QtQuick 2.15
import "qrc:/qml/Trelon"
Item {
    Meter { objectName: "unlit"; x: 10; y: 10; width: 20; height: 200; peakThickness: 2 }
    Meter { objectName: "lit"; x: 40; y: 10; width: 20; height: 200; peakThickness: 2 }
    Meter { objectName: "probe"; x: 70; y: 10; width: 20; height: 200; peakThickness: 2 }
}
)";

// UNLIT and LIT are judged by comparison with the same row of the reference meters, so they need
// no known colours. WHITE is an absolute colour, as neither reference shows it.
enum class eRow
{
    UNLIT,
    LIT,
    WHITE,
};

// The table below fills the fields by position, so a field added or moved here must be added or
// moved in every entry. The name becomes part of the test's name and may hold only letters, digits
// and underscores. The expectation is a plain function pointer, so its lambda can't capture
// anything.
struct sLookCase
{
    const char* mName;
    bool mInverted;
    bool mRTA;
    bool mHideAllExceptPeak;
    float mPeakThickness;
    GAIN mLevel;
    GAIN mPeak;
    // What the row whose centre is texY (0 at the bottom, 1 at the top) shows.
    eRow (*mExpected)(double texY);
};

bool Below(double texY, double edge)
{
    // Whether the edge itself counts as below makes no difference to these tests, because no row
    // centre falls on one. Around 0.5, row 99 has its centre at 0.5025 and row 100 at 0.4975, so a
    // level half way up lights rows 100 to 199.
    return texY < edge;
}
// The 2-pixel band just below 80% of a 200-pixel meter.
bool InPeakBand(double texY)
{
    // Two rows have their centres in this range: row 40 at 0.7975 and row 41 at 0.7925. Row 39 at
    // 0.8025 and row 42 at 0.7875 lie outside. The width of 0.01 is 2 pixels of 200, so a case
    // with another thickness or peak needs another band.
    return texY < 0.8 && texY > 0.79;
}

// The level of -17920 is (-17920 + 25600) / 25600 = 0.3 of the scale. The gains -32767 and 2560
// lie outside the scale on purpose, and there the peak must not add or leave out a row either.
// Cases without thickness still have a peak at 80%, so a band drawn by mistake would show up.
const sLookCase kLookCases[] = {
    {"StandardLevelAndPeakBand", false, false, false, 2, kHalf, kEightyPercent,
     [](double y) { return Below(y, 0.5) || InPeakBand(y) ? eRow::LIT : eRow::UNLIT; }},
    {"StandardNoPeakBandOfNoThickness", false, false, false, 0, kHalf, kEightyPercent,
     [](double y) { return Below(y, 0.5) ? eRow::LIT : eRow::UNLIT; }},
    {"StandardBelowBottomLightsNothing", false, false, false, 2, -32767, -32767,
     [](double) { return eRow::UNLIT; }},
    {"StandardAboveTopLightsAll", false, false, false, 2, 2560, 2560, [](double) { return eRow::LIT; }},
    // 30% up: lit above, dark at and below; no peak band.
    {"InvertedLitAboveTheLevel", true, false, false, 2, -17920, kEightyPercent,
     [](double y) { return Below(y, 0.3) ? eRow::UNLIT : eRow::LIT; }},
    // Inverted wins over the RTA look.
    {"InvertedWinsOverRTA", true, true, false, 2, -17920, kEightyPercent,
     [](double y) { return Below(y, 0.3) ? eRow::UNLIT : eRow::LIT; }},
    {"RTABarAndWhitePeakBand", false, true, false, 2, kHalf, kEightyPercent,
     [](double y) { return InPeakBand(y) ? eRow::WHITE : (Below(y, 0.5) ? eRow::LIT : eRow::UNLIT); }},
    {"RTAPeakAloneWhenHidden", false, true, true, 2, kHalf, kEightyPercent,
     [](double y) { return InPeakBand(y) ? eRow::WHITE : eRow::UNLIT; }},
    {"RTANoPeakOfNoThickness", false, true, false, 0, kHalf, kEightyPercent,
     [](double y) { return Below(y, 0.5) ? eRow::LIT : eRow::UNLIT; }},
};

// The order of the members matters when the fixture goes: the drivers are destroyed first, then
// the view, and last the folder its page was written to. The three meter pointers don't own
// anything; the items belong to the page, so a test that deletes one must clear its pointer.
class cBarMeterView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLogger.Clear();
        mView.setResizeMode(QQuickView::SizeRootObjectToView);
        // Dark blue is what shows wherever no meter draws. Tests that expect nothing drawn compare
        // with exactly this colour, so the two must change together. The size of 100 x 220 holds
        // the three reference meters with a margin of 10.
        mView.setColor(QColor(0, 0, 128));
        mView.resize(100, 220);
    }
    void TearDown() override { gLogger.Clear(); }

    void ShowReferences()
    {
        // A failed ASSERT returns from this helper alone and not from the test that called it.
        // Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with
        // null meters.
        ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("BarMeters.qml"), kReferencePage));
        // The OpenGL scene graph, not the software one.
        ASSERT_TRUE(WaitUntil([&] { return mView.openglContext() != nullptr; }));
        mUnlit = Find("unlit");
        mLit = Find("lit");
        mProbe = Find("probe");
        // The unlit reference gets a level below the bottom of the scale and the lit one a level
        // at its top, with the peaks at the same places, so no peak band stands apart in either.
        // The probe is left without a driver for the test to set up.
        mUnlitDriver = MakeDriver(-32767, -32767);
        mLitDriver = MakeDriver(kTop, kTop);
        mUnlit->setDriver(mUnlitDriver.get());
        mLit->setDriver(mLitDriver.get());
    }
    MeterItem* Find(const char* name)
    {
        MeterItem* item = FindMeter(mView.rootObject(), QLatin1String(name));
        // This records a failure but still returns, so the caller may get null and has to check
        // before using the meter.
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    QTemporaryDir mFolder;
    QQuickView mView;
    MeterItem* mUnlit = nullptr;
    MeterItem* mLit = nullptr;
    MeterItem* mProbe = nullptr;
    std::unique_ptr<cQtSignalSlotMeterDriver> mUnlitDriver;
    std::unique_ptr<cQtSignalSlotMeterDriver> mLitDriver;
};

class cBarMeterLookTest : public cBarMeterView, public ::testing::WithParamInterface<sLookCase>
{
};
} // namespace

TEST_P(cBarMeterLookTest, RowsAreLitByTheLooksRule)
{
    const sLookCase& look = GetParam();
    ASSERT_NO_FATAL_FAILURE(ShowReferences());
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(look.mLevel, look.mPeak);
    // The look is set up completely before the driver is attached, and the one grab that follows
    // takes all three meters from the same frame.
    mProbe->setInverted(look.mInverted);
    mProbe->setRTAStyle(look.mRTA);
    mProbe->setHideAllExceptPeak(look.mHideAllExceptPeak);
    mProbe->setPeakThickness(look.mPeakThickness);
    mProbe->setDriver(driver.get());
    const QImage window = Grab(mView);
    const QImage unlit = Part(window, mUnlit);
    const QImage lit = Part(window, mLit);
    const QImage probe = Part(window, mProbe);
    int differing = 0;
    for (int row = 0; row < kMeterHeight; ++row)
    {
        // This counts the rows in which the two references can be told apart. Where they look the
        // same, being lit and being unlit would both pass, so such rows prove nothing.
        differing += RowsEqual(lit, row, unlit, row) ? 0 : 1;
        // Image rows count down from the top while texY counts up from the bottom, and the half
        // takes the centre of the row. Row 0 gives 0.9975 and row 199 gives 0.0025.
        const double texY = 1.0 - (row + 0.5) / kMeterHeight;
        switch (look.mExpected(texY))
        {
        case eRow::UNLIT:
            EXPECT_TRUE(RowsEqual(probe, row, unlit, row)) << "row " << row << " should be unlit";
            break;
        case eRow::LIT:
            EXPECT_TRUE(RowsEqual(probe, row, lit, row)) << "row " << row << " should be lit";
            break;
        case eRow::WHITE:
            EXPECT_TRUE(RowIsWhite(probe, row)) << "row " << row << " should be the white peak band";
            break;
        }
    }
    // The references tell lit from unlit nearly everywhere, so the rows above prove something.
    EXPECT_GT(differing, kMeterHeight * 2 / 3);
}

// The generator uses each case's name as the suffix of its test, so the names in the table must be
// unique.
INSTANTIATE_TEST_SUITE_P(Looks, cBarMeterLookTest, ::testing::ValuesIn(kLookCases),
                         [](const ::testing::TestParamInfo<sLookCase>& info) { return info.param.mName; });

TEST_F(cBarMeterView, MetersOfOneSizeAndStyleShareOnePairUntilTheLastGoes)
{
    // LiveTextures counts across all windows, so the test looks at the growth since this point.
    // KnownTexturePairs counts for one window and is compared directly. A pair is a background and
    // a foreground, hence two textures for each pair.
    const int before = MeterNode::LiveTextures();
    ASSERT_NO_FATAL_FAILURE(ShowReferences());
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(kHalf, kHalf);
    mProbe->setDriver(driver.get());
    Grab(mView);
    // Three meters, one pair.
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 1);
    EXPECT_EQ(MeterNode::LiveTextures() - before, 2);
    // The size is part of what a pair is shared by, so the probe needs a pair of its own at the
    // new height. The first pair stays, because the two references still use it.
    mProbe->setHeight(150);
    Grab(mView);
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 2);
    EXPECT_EQ(MeterNode::LiveTextures() - before, 4);
    // The two of the first size let go: that pair is released with deleteLater.
    delete mUnlit;
    delete mLit;
    mUnlit = mLit = nullptr;
    // Deleting the items does not take their scene-graph nodes away at once; that happens with the
    // next frame. The textures go later still, when the event loop runs the deferred deletion, so
    // the count is waited for and not read straight away.
    Grab(mView);
    EXPECT_TRUE(WaitUntil([&] { return MeterNode::LiveTextures() - before == 2; }));
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 1);
    // A meter without a driver has no node, so this releases the last pair while the item itself
    // lives on.
    mProbe->setDriver(nullptr);
    Grab(mView);
    EXPECT_TRUE(WaitUntil([&] { return MeterNode::LiveTextures() == before; }));
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 0);
}

TEST_F(cBarMeterView, PersistentPairOutlivesItsNodesAndGoesWithTheWindow)
{
    const int before = MeterNode::LiveTextures();
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(kHalf, kHalf);
    {
        // This view is local, not the fixture's, because the test must see what is left after the
        // window has been destroyed. It is shown and destroyed inside the braces.
        QQuickView view;
        view.resize(100, 220);
        ASSERT_TRUE(ShowQmlPage(view, mFolder, QStringLiteral("Persistent.qml"), kReferencePage));
        auto* first = view.rootObject()->findChild<MeterItem*>(QStringLiteral("unlit"));
        auto* second = view.rootObject()->findChild<MeterItem*>(QStringLiteral("lit"));
        ASSERT_NE(first, nullptr);
        first->setPersistTextures(true);
        first->setDriver(driver.get());
        Grab(view);
        EXPECT_EQ(MeterNode::PersistentTexturePairs(&view), 1);
        EXPECT_EQ(MeterNode::LiveTextures() - before, 2);
        // No node holds it now, and the pair stays.
        first->setDriver(nullptr);
        Grab(view);
        // Deferred deletions are forced through here. Otherwise a pair wrongly released by the
        // frame before could still be counted as alive and the next check would pass by accident.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(MeterNode::LiveTextures() - before, 2);
        // A later meter of the same key takes it; letting go of persistence rebuilds nothing.
        second->setDriver(driver.get());
        Grab(view);
        EXPECT_EQ(MeterNode::LiveTextures() - before, 2);
        // Turning persistence on and off again must neither drop the pair nor build a second one,
        // as the second meter is using it all the while.
        second->setPersistTextures(true);
        second->setPersistTextures(false);
        Grab(view);
        EXPECT_EQ(MeterNode::LiveTextures() - before, 2);
        EXPECT_EQ(MeterNode::KnownTexturePairs(&view), 1);
    }
    // The window's scene graph went: its entries and textures with it, so that a window made later
    // at the same address finds none.
    EXPECT_TRUE(WaitUntil([&] { return MeterNode::LiveTextures() == before; }));
}

TEST_F(cBarMeterView, EmptyStyleDrawsNothingAndNamesTheMissingImages)
{
    ASSERT_NO_FATAL_FAILURE(ShowReferences());
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(kHalf, kHalf);
    // A MeterItem made directly, not through the QML Meter, has the empty style {} and so no
    // images to draw. The window's content item becomes its parent and owns it.
    auto* bare = new MeterItem(mView.contentItem());
    bare->setPosition(mProbe->position());
    bare->setSize(mProbe->size());
    // The bare meter lies exactly over the probe, which is hidden so that the window's own colour
    // shows through if nothing is drawn.
    mProbe->setVisible(false);
    QImage drawn;
    std::string traces = Traced([&] {
        bare->setDriver(driver.get());
        drawn = Part(Grab(mView), bare);
    });
    for (int row = 0; row < kMeterHeight; ++row)
    {
        ASSERT_EQ(drawn.pixel(0, row), qRgb(0, 0, 128)) << row;
    }
    // The trace may be written more than once while the frame is made, so at least one is asked
    // for. The alternative images must not be named yet, as that look isn't shown.
    EXPECT_GE(Occurrences(traces, "mBackground is missing (Size: 20.000000x200.000000, mStyle: {})"), 1u);
    EXPECT_GE(Occurrences(traces, "mForeground is missing (Size: 20.000000x200.000000, mStyle: {})"), 1u);
    EXPECT_EQ(Occurrences(traces, "mAltBackground is missing"), 0u);
    // Shown, the alternative look names its own.
    traces = Traced([&] {
        bare->setUseAlt(true);
        Grab(mView);
    });
    EXPECT_GE(Occurrences(traces, "mAltBackground is missing (Size: 20.000000x200.000000, mStyle: {})"), 1u);
    EXPECT_GE(Occurrences(traces, "mAltForeground is missing (Size: 20.000000x200.000000, mStyle: {})"), 1u);
}

TEST_F(cBarMeterView, BadJsonKeepsTheEarlierImagesAndNoSourceDrawsNothingSilently)
{
    ASSERT_NO_FATAL_FAILURE(ShowReferences());
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(kHalf, kHalf);
    mProbe->setDriver(driver.get());
    const QImage before = Part(Grab(mView), mProbe);
    // This keeps the image as it is now. Comparing QImages compares their contents, so the later
    // checks prove that the picture is unchanged, not merely that one exists.
    const QImage background = mProbe->background();
    // The closing brace is left out on purpose. The bad text must be reported once and the meter
    // must go on drawing what it drew before, pixel for pixel.
    std::string traces = Traced([&] { mProbe->setStyle(QStringLiteral("{\"style\": \"METER_STYLE_DEFAULT\"")); });
    EXPECT_EQ(Occurrences(traces, "JSON parse error: "), 1u);
    EXPECT_EQ(Occurrences(traces, "Json: {\"style\": \"METER_STYLE_DEFAULT\""), 1u);
    EXPECT_EQ(mProbe->background(), background);
    EXPECT_EQ(Part(Grab(mView), mProbe), before);
    // JSON that is no object names no meter either.
    traces = Traced([&] { mProbe->setStyle(QStringLiteral("[1, 2]")); });
    EXPECT_EQ(Occurrences(traces, "JSON parse error: not a JSON object"), 1u);
    EXPECT_EQ(Occurrences(traces, "Json: [1, 2]"), 1u);
    EXPECT_EQ(mProbe->background(), background);
    // A fresh meter that never had a valid style draws nothing.
    auto* fresh = new MeterItem(mView.contentItem());
    // The size comes first, because a meter without one has no images whatever its style. With the
    // size set, the null background can be put down to the bad style.
    fresh->setSize(QSizeF(kMeterWidth, kMeterHeight));
    traces = Traced([&] { fresh->setStyle(QStringLiteral("not json")); });
    EXPECT_EQ(Occurrences(traces, "Json: not json"), 1u);
    EXPECT_TRUE(fresh->background().isNull());
    // No source: nothing drawn, and nothing said.
    QImage gone;
    traces = Traced([&] {
        mProbe->setDriver(nullptr);
        gone = Part(Grab(mView), mProbe);
    });
    EXPECT_EQ(Occurrences(traces, "is missing"), 0u);
    // Row 150 lies at 0.2475 of the height, below the level of one half, so this pixel would be
    // lit if the meter were still drawn.
    EXPECT_EQ(gone.pixel(5, 150), qRgb(0, 0, 128));
}

TEST_F(cBarMeterView, AlternativeLookIsRenderedUnseenAndShownOnSwitch)
{
    ASSERT_NO_FATAL_FAILURE(ShowReferences());
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(kTop, kTop);
    mProbe->setDriver(driver.get());
    Grab(mView);
    const int textures = MeterNode::LiveTextures();
    // The alternative style starts as a copy of the probe's own composed style with one entry
    // replaced, so that its size, scale and colours agree and the drawing style alone differs.
    QJsonObject alt = QJsonDocument::fromJson(mProbe->composedStyle().toLatin1()).object();
    alt.insert(QStringLiteral("style"), QStringLiteral("GEQ_RTA_PEAK"));
    mProbe->setAltStyle(QString::fromLatin1(QJsonDocument(alt).toJson(QJsonDocument::Compact)));
    // The alternative image is rendered as soon as the style is set, but as a plain image. Its
    // textures are made when the look is first shown, which is why the texture count below has not
    // moved.
    EXPECT_FALSE(mProbe->altForeground().isNull());
    Grab(mView);
    // Not shown: the node and its pair stay.
    EXPECT_EQ(MeterNode::LiveTextures(), textures);
    mProbe->setUseAlt(true);
    const QImage shown = Part(Grab(mView), mProbe);
    EXPECT_EQ(shown.pixel(10, 100), qRgb(255, 0, 0));
    // One pair belongs to the references, which the probe has left, and the other to the
    // alternative look.
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 2);
}

TEST_F(cBarMeterView, AnRTABandFeedsTheBarAndAnEmptyScaleGivesNothingLit)
{
    ASSERT_NO_FATAL_FAILURE(ShowReferences());
    cRTABand band(1000.0, nullptr);
    band.SetInitialRange(kBottom, kTop);
    sRTABandData data;
    // The bar and the peak band come from different fields: the level is half way up and mMax is
    // at 80%. The rows checked below would tell if the two were mixed up.
    data.mRMS = kHalf;
    data.mPeak = kHalf;
    data.mMax = kEightyPercent;
    band.NewMeterData(data, false);
    // The scale of the references' drivers, so that the images are theirs.
    mProbe->setProperty("min", int(kBottom));
    mProbe->setProperty("max", int(kTop));
    mProbe->setRtaDriver(&band);
    QImage probe = Part(Grab(mView), mProbe);
    const QImage lit = Part(Grab(mView), mLit);
    const QImage unlit = Part(Grab(mView), mUnlit);
    // Row 150 at 0.2475 is in the bar, row 41 at 0.7925 is in the peak band fed by mMax, and row
    // 60 at 0.6975 is in the dark gap between them.
    EXPECT_TRUE(RowsEqual(probe, 150, lit, 150));
    EXPECT_TRUE(RowsEqual(probe, 41, lit, 41));
    EXPECT_TRUE(RowsEqual(probe, 60, unlit, 60));
    // Bottom equal to top would divide by nothing: the band lights nothing.
    band.setTopOfMeter(kBottom);
    probe = Part(Grab(mView), mProbe);
    EXPECT_TRUE(RowsEqual(probe, 150, unlit, 150));
}

TEST(cMeterNodeTest, MaterialByLookAndBlendingOnlyForRTABands)
{
    // The window is never shown. The material, its state and the geometry can be read from a node
    // without drawing it.
    QQuickWindow window;
    struct sCase
    {
        bool mInverted;
        bool mRTA;
        bool mOpaque;
        QSGMaterialType* mType;
    };
    // The last case shows that the type and the blending are decided apart: inverted wins the
    // choice of material over RTA, while blending still follows the opaque flag.
    const sCase cases[] = {
        {false, false, true, MeterShaderMaterialImpl<StandardMeter>().type()},
        {true, false, true, MeterShaderMaterialImpl<InvertedMeter>().type()},
        {false, true, false, MeterShaderMaterialImpl<RTAMeter>().type()},
        {true, true, false, MeterShaderMaterialImpl<InvertedMeter>().type()},
    };
    const QImage image(4, 10, QImage::Format_RGB32);
    for (const sCase& look : cases)
    {
        MeterNode node(QSize(4, 10), QStringLiteral("{}"), &window, image, image, 0.25f, look.mInverted, false,
                       look.mRTA, true, look.mOpaque);
        EXPECT_EQ(node.material()->type(), look.mType);
        EXPECT_EQ(bool(node.material()->flags() & QSGMaterial::Blending), !look.mOpaque);
        const MeterShaderState& state = node.GetMaterial()->mState;
        EXPECT_EQ(state.mWidth, 4);
        EXPECT_EQ(state.mHeight, 10);
        EXPECT_EQ(state.mStyleHash, unsigned(qHash(QStringLiteral("{}"), 0)));
        EXPECT_FLOAT_EQ(state.mScaledPeakThickness, 0.25f);
        EXPECT_FLOAT_EQ(state.mHideValue, 0.0f);
        EXPECT_EQ(node.geometry()->vertexCount(), 4);
        EXPECT_EQ(node.geometry()->attributeCount(), 3);
        // A vertex is six floats of 4 bytes: two for the position, two for the texture and two for
        // level and peak. The three attributes are these pairs.
        EXPECT_EQ(node.geometry()->sizeOfVertex(), 24);
    }
}

TEST(cMeterNodeTest, VerticesInStripOrderCarryLevelAndPeak)
{
    QQuickWindow window;
    const QImage image(4, 10, QImage::Format_RGB32);
    MeterNode node(QSize(4, 10), QStringLiteral("{}"), &window, image, image, 0.1f, false, false, false, false, true);
    node.setRect(QRectF(1, 2, 4, 10));
    node.setMeterValue(0.5f, 0.75f);
    // The pointer looks into the node's own vertex buffer, so it shows later changes too. Fields 4
    // and 5 of each vertex are the level and the peak.
    const float* v = static_cast<const float*>(node.geometry()->vertexData());
    // The order is top left, bottom left, top right, bottom right, as a triangle strip needs it.
    // The rectangle at (1, 2) of 4 x 10 ends at x = 5 and y = 12. Texture y is 0 at the item's top
    // edge here, the other way round from texY in the look cases.
    const float expected[4][6] = {
        {1, 2, 0, 0, 0.5f, 0.75f}, {1, 12, 0, 1, 0.5f, 0.75f}, {5, 2, 1, 0, 0.5f, 0.75f}, {5, 12, 1, 1, 0.5f, 0.75f}};
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        for (int field = 0; field < 6; ++field)
        {
            EXPECT_FLOAT_EQ(v[vertex * 6 + field], expected[vertex][field]) << vertex << "," << field;
        }
    }
    // Unchanged values leave the geometry clean.
    node.markDirty(QSGNode::DirtyGeometry);
    node.setRect(QRectF(1, 2, 4, 10));
    node.setMeterValue(0.5f, 0.75f);
    EXPECT_FLOAT_EQ(v[4], 0.5f);
}

TEST(cMeterShaderStateTest, ComparedByKeyThenThicknessThenHideNotByTextures)
{
    MeterShaderState a;
    a.mWidth = 10;
    a.mHeight = 100;
    a.mStyleHash = 7;
    MeterShaderState b = a;
    // The states now differ in their textures alone and must still compare as equal, so that
    // materials with the same key can count as the same.
    b.mTextures = std::make_shared<tMeterTexturePair>(nullptr, nullptr);
    EXPECT_EQ(a.compare(&b), 0);
    struct sCase
    {
        void (*mChange)(MeterShaderState&);
    };
    const sCase cases[] = {
        {[](MeterShaderState& s) { s.mWidth = 11; }},
        {[](MeterShaderState& s) { s.mHeight = 101; }},
        {[](MeterShaderState& s) { s.mStyleHash = 8; }},
        {[](MeterShaderState& s) { s.mScaledPeakThickness = 0.02f; }},
        {[](MeterShaderState& s) { s.mHideValue = 2.0f; }},
    };
    for (const sCase& difference : cases)
    {
        // Each case raises one field and compares in both directions, since an order that is not
        // mirrored could not be used for sorting.
        MeterShaderState larger = a;
        difference.mChange(larger);
        EXPECT_EQ(a.compare(&larger), -1);
        EXPECT_EQ(larger.compare(&a), 1);
    }
    // Width decides before a smaller hash.
    MeterShaderState wider = a;
    wider.mWidth = 11;
    wider.mStyleHash = 1;
    EXPECT_EQ(wider.compare(&a), 1);
}

TEST(cMeterItemTest, SettersSignalOnlyChangesAndThicknessScalesByHeight)
{
    // The item has no window and no size. Without a height the default thickness of 1 scales to
    // 0.01; once the height is 220, a thickness of 2 scales to 2 / 220, about 0.0091.
    MeterItem item;
    EXPECT_EQ(item.composedStyle(), QStringLiteral("{}"));
    EXPECT_FLOAT_EQ(item.peakThickness(), 1.0f);
    EXPECT_FLOAT_EQ(item.scaledPeakThickness(), 0.01f);
    int announced = 0;
    QObject::connect(&item, &MeterItem::invertedChanged, [&] { ++announced; });
    QObject::connect(&item, &MeterItem::peakThicknessChanged, [&] { ++announced; });
    QObject::connect(&item, &MeterItem::meterHubDriverChanged, [&] { ++announced; });
    // These three calls set the values the item already has, so none of them may signal. The later
    // count of 1 then belongs to the thickness alone.
    item.setInverted(false);
    item.setPeakThickness(1.0f);
    item.setMeterHubDriver(nullptr);
    EXPECT_EQ(announced, 0);
    item.setHeight(220);
    item.setPeakThickness(2.0f);
    EXPECT_EQ(announced, 1);
    EXPECT_FLOAT_EQ(item.scaledPeakThickness(), 2.0f / 220);
    // No size: no images, whatever the style.
    gLogger.Clear();
    item.setStyle(QStringLiteral("{\"style\": \"METER_STYLE_DEFAULT\"}"));
    EXPECT_TRUE(item.background().isNull());
    // The style given earlier is kept while the item has no width, and the images are made as soon
    // as the size is complete, without setting the style again.
    item.setWidth(10);
    EXPECT_FALSE(item.background().isNull());
    EXPECT_EQ(item.background().size(), QSize(10, 220));
}

namespace
{
// The page reads testBands from the root context, so each test must set that property before it
// loads the page, even when it needs no bands and passes an empty model.
const QByteArray kComponentsPage = R"(
import QtQuick 2.15
import "qrc:/qml/Trelon"
Item {
    Meter { objectName: "plain" }
    StereoReadyMeter { objectName: "pair"; y: 110; stereo: false }
    RTABars {
        objectName: "bars"; x: 100; width: 300; height: 150
        bandModel: testBands
        xOfFrequency: function(frequency) { return frequency / 10 }
    }
}
)";
} // namespace

TEST_F(cBarMeterView, MeterComposesItsStyleFromPlainProperties)
{
    mView.resize(420, 240);
    QQmlObjectListModel<cRTABand> bands;
    mView.rootContext()->setContextProperty(QStringLiteral("testBands"), &bands);
    ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("Components.qml"), kComponentsPage));
    auto* plain = Find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->objectName(), QStringLiteral("plain"));
    EXPECT_DOUBLE_EQ(plain->width(), 8);
    EXPECT_DOUBLE_EQ(plain->height(), 100);
    // The composed style is JSON text built from the meter's QML properties. It is parsed again so
    // that the checks don't depend on the order of its keys.
    const QJsonObject style = QJsonDocument::fromJson(plain->composedStyle().toLatin1()).object();
    EXPECT_EQ(style.value("style").toString(), QStringLiteral("METER_STYLE_DEFAULT"));
    // No driver: minus infinity to +10 dB, each raised by 18 dB.
    EXPECT_EQ(style.value("min").toInt(), -32767 + 4608);
    EXPECT_EQ(style.value("max").toInt(), 2560 + 4608);
    EXPECT_EQ(style.value("scale").toBool(), true);
    EXPECT_EQ(style.value("labelScale").toBool(), false);
    EXPECT_EQ(style.value("borderColour").toString(), QStringLiteral("#606060"));
    EXPECT_EQ(style.value("background").toString(), QStringLiteral("#ff00ff"));
    EXPECT_EQ(style.value("stereo").toBool(), false);
    // A driver's scale and name.
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(kHalf, kHalf);
    plain->setDriver(driver.get());
    // With the driver attached, the scale in the style is the driver's own, raised by the same
    // 4608: -20992 to 4608.
    const QJsonObject driven = QJsonDocument::fromJson(plain->composedStyle().toLatin1()).object();
    EXPECT_EQ(driven.value("min").toInt(), kBottom + 4608);
    EXPECT_EQ(driven.value("max").toInt(), kTop + 4608);
    // The driver goes out of scope before the fixture's view does, so the meter lets go of it
    // first.
    plain->setDriver(nullptr);
}

TEST_F(cBarMeterView, StereoReadyMeterIsOneWideBarOrAPairWithADivider)
{
    mView.resize(420, 240);
    QQmlObjectListModel<cRTABand> bands;
    mView.rootContext()->setContextProperty(QStringLiteral("testBands"), &bands);
    ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("Components.qml"), kComponentsPage));
    QQuickItem* pair = FindItem(mView.rootObject(), QStringLiteral("pair"));
    ASSERT_NE(pair, nullptr);
    auto* left = qobject_cast<MeterItem*>(pair->property("leftMeter").value<QObject*>());
    ASSERT_NE(left, nullptr);
    // One bar takes the full width of 21. In stereo the left one shrinks to 10, and a second one
    // as wide leaves 1 pixel for the divider.
    EXPECT_DOUBLE_EQ(left->width(), 21);
    // The right meter does not exist at all until stereo is switched on; it is not merely hidden.
    // That is why it is looked up again after the switch.
    EXPECT_EQ(FindMeter(pair, QStringLiteral("rightMeter")), nullptr);
    pair->setProperty("stereo", true);
    EXPECT_DOUBLE_EQ(left->width(), 10);
    MeterItem* right = FindMeter(pair, QStringLiteral("rightMeter"));
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->property("rhs").toBool());
    EXPECT_TRUE(right->property("stereo").toBool());
    EXPECT_TRUE(left->property("stereo").toBool());
    ASSERT_NE(FindItem(pair, QStringLiteral("stereoDivider")), nullptr);
    EXPECT_TRUE(FindItem(pair, QStringLiteral("stereoDivider"))->isVisible());
    EXPECT_EQ(QJsonDocument::fromJson(right->composedStyle().toLatin1()).object().value("style").toString(),
              QStringLiteral("METER_STEREO_STYLE_DEFAULT"));
}

TEST_F(cBarMeterView, RTABarsFollowTheirBandsAndKeepTheirTexturesAcrossLooks)
{
    mView.resize(420, 240);
    mView.setColor(Qt::black);
    QQmlObjectListModel<cRTABand> bands;
    for (double frequency : {500.0, 1000.0, 2000.0})
    {
        // The bands are children of the model, which deletes them with itself. The second argument
        // of NewMeterData marks the 1000 Hz band as the peak band, and the check of useAlt on
        // bars[1] relies on that.
        auto* band = new cRTABand(frequency, &bands);
        band->SetInitialRange(kBottom, kTop);
        sRTABandData data;
        data.mRMS = kHalf;
        data.mPeak = kHalf;
        data.mMax = kEightyPercent;
        band->NewMeterData(data, frequency == 1000.0);
        bands.append(band);
    }
    mView.rootContext()->setContextProperty(QStringLiteral("testBands"), &bands);
    ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("Components.qml"), kComponentsPage));
    QQuickItem* barsItem = FindItem(mView.rootObject(), QStringLiteral("bars"));
    ASSERT_NE(barsItem, nullptr);
    std::vector<MeterItem*> bars;
    for (int i = 0; i < 3; ++i)
    {
        bars.push_back(FindMeter(barsItem, QStringLiteral("rtaBar%1").arg(i)));
        ASSERT_NE(bars.back(), nullptr) << i;
        EXPECT_TRUE(bars.back()->rtaStyle());
        EXPECT_TRUE(bars.back()->persistTextures());
        EXPECT_DOUBLE_EQ(bars.back()->width(), 11);
        EXPECT_DOUBLE_EQ(bars.back()->height(), 150);
    }
    // The bar is centred on its frequency: 1000 / 10 = 100, less half of the width of 11.
    EXPECT_DOUBLE_EQ(bars[1]->x(), 100 - 5.5);
    QImage window = Grab(mView);
    const QImage bar = Part(window, bars[0]);
    // The white peak band: 1 pixel of 150 just below 80%; the bar's lit middle column below half way.
    EXPECT_EQ(bar.pixel(5, 30), qRgb(255, 255, 255));
    // Row 28 of 150 has its centre at 0.81, just above the band; row 30 at about 0.797 is in it.
    // Row 120 at about 0.197 is below the level and row 60 at about 0.597 above it.
    EXPECT_EQ(bar.pixel(5, 28), qRgb(0, 0, 0));
    EXPECT_NE(bar.pixel(5, 120), qRgb(0, 0, 0));
    EXPECT_EQ(bar.pixel(5, 60), qRgb(0, 0, 0));
    // Both looks of the peak band kept: switching back and forth makes no texture.
    barsItem->setProperty("showPeakBand", true);
    EXPECT_TRUE(bars[1]->useAlt());
    EXPECT_FALSE(bars[0]->useAlt());
    Grab(mView);
    // The count is taken after both looks have been drawn once, so any texture made by the
    // switching that follows would show as a difference.
    const int textures = MeterNode::LiveTextures();
    barsItem->setProperty("showPeakBand", false);
    Grab(mView);
    barsItem->setProperty("showPeakBand", true);
    Grab(mView);
    EXPECT_EQ(MeterNode::LiveTextures(), textures);
    // The three bars are of one size and share their pairs, so there is one for the normal look
    // and one for the peak band's look.
    EXPECT_EQ(MeterNode::PersistentTexturePairs(&mView), 2);
    // Current off: only the peak line over the unlit image; maximum off: no line.
    barsItem->setProperty("showCurrent", false);
    window = Grab(mView);
    EXPECT_EQ(Part(window, bars[0]).pixel(5, 120), qRgb(0, 0, 0));
    EXPECT_EQ(Part(window, bars[0]).pixel(5, 30), qRgb(255, 255, 255));
    barsItem->setProperty("showMaximum", false);
    window = Grab(mView);
    EXPECT_EQ(Part(window, bars[0]).pixel(5, 30), qRgb(0, 0, 0));
}

namespace
{
// Two windows at once, each with meters of many sizes that change size every frame: with the
// threaded loop their render threads make and release pairs in the shared tables together.
const QByteArray kBusyPage = R"(
import QtQuick 2.15
import "qrc:/qml/Trelon"
Item {
    property int frame: 0
    Repeater {
        model: 40
        Meter { x: index * 6; width: 5; height: 40 + (index + frame) % 20 }
    }
}
)";
} // namespace

TEST_F(cBarMeterView, TwoWindowsShareTheTablesSafely)
{
    const int before = MeterNode::LiveTextures();
    std::unique_ptr<cQtSignalSlotMeterDriver> driver = MakeDriver(kHalf, kEightyPercent);
    {
        QQuickView first;
        QQuickView second;
        // Both windows show the same page and one driver feeds all their meters. The children of
        // the root include the Repeater itself, so the cast below picks out the meters.
        for (QQuickView* view : {&first, &second})
        {
            view->resize(260, 80);
            ASSERT_TRUE(ShowQmlPage(*view, mFolder, QStringLiteral("Busy.qml"), kBusyPage));
            for (QQuickItem* meter : view->rootObject()->childItems())
            {
                if (auto* bar = qobject_cast<MeterItem*>(meter))
                {
                    bar->setDriver(driver.get());
                }
            }
        }
        // A new frame number moves every meter to the next height, with 59 going back to 40. No
        // grab is made inside the loop, so that neither window has to wait for the other's
        // picture.
        for (int frame = 1; frame <= 30; ++frame)
        {
            first.rootObject()->setProperty("frame", frame);
            second.rootObject()->setProperty("frame", frame);
            QCoreApplication::processEvents();
        }
        Grab(first);
        Grab(second);
        // Twenty heights in each window, one pair each.
        EXPECT_TRUE(WaitUntil([&] {
            // The heights are 40 + (index + frame) % 20, so 40 meters take the 20 heights from 40
            // to 59 twice over, whatever the frame. More pairs than that would mean that old ones
            // were not released.
            return MeterNode::KnownTexturePairs(&first) == 20 && MeterNode::KnownTexturePairs(&second) == 20;
        }));
    }
    EXPECT_TRUE(WaitUntil([&] { return MeterNode::LiveTextures() == before; }));
}

// The warm-up draws its examples, the meters' among them, into a picture of the pages' kind: the
// first is a standard meter at half, lit below and unlit above, filling the picture. It is drawn
// once, says so, and once it goes its meters' textures go with it.
TEST_F(cBarMeterView, TheDrawingWarmUpDrawsItsExamplesOnceAndLetsGoOfThem)
{
    const int before = MeterNode::LiveTextures();
    ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("WarmUp.qml"), R"(
import QtQuick 2.15
import Trelon 1.0
Item {
    Item {
        objectName: "picture"
        x: 10; y: 10; width: 9; height: 27
        layer.enabled: true
        layer.smooth: false
        layer.format: ShaderEffectSource.RGB
        DrawingWarmUp { objectName: "warmUp"; anchors.fill: parent }
    }
}
)"));
    QQuickItem* const warmUp = mView.rootObject()->findChild<QQuickItem*>(QStringLiteral("warmUp"));
    QQuickItem* const picture = mView.rootObject()->findChild<QQuickItem*>(QStringLiteral("picture"));
    ASSERT_NE(warmUp, nullptr);
    ASSERT_NE(picture, nullptr);
    // The item reports through its drawn property that its examples have been rendered. The
    // texture counts mean nothing before that, so this wait must come first.
    ASSERT_TRUE(WaitUntil([&] { return warmUp->property("drawn").toBool(); }));
    // The three meter looks share one pair of the warm-up's own.
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 1);
    EXPECT_EQ(MeterNode::LiveTextures() - before, 2);
    EXPECT_EQ(DrawingWarmUp::MeterKinds(), 3);
    EXPECT_GT(DrawingWarmUp::Kinds(), DrawingWarmUp::MeterKinds());
    const QImage shown = Part(Grab(mView), picture);
    ASSERT_EQ(shown.size(), QSize(9, 27));
    // In a picture 27 pixels high, a level of one half lies at 13.5 from either end. Row 25 is
    // well below it and row 1 well above, clear of the edge.
    EXPECT_EQ(QColor(shown.pixel(4, 25)), QColor(60, 200, 60)) << "lit below the level";
    EXPECT_EQ(QColor(shown.pixel(4, 1)), QColor(20, 24, 28)) << "unlit above it";
    // Drawn once: a later frame makes nothing again.
    mView.update();
    Grab(mView);
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 1);
    delete warmUp;
    // As with the meters, the nodes go with the next frame after the item is deleted, and the
    // textures after that.
    Grab(mView);
    EXPECT_TRUE(WaitUntil([&] { return MeterNode::LiveTextures() == before; }));
    EXPECT_EQ(MeterNode::KnownTexturePairs(&mView), 0);
}

namespace
{
// After the widget graphics are made: their QML singletons and the meter's type.
class cQmlTypes : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // An environment's SetUp runs when the tests are started and before the first of them.
        // Registering from main directly would come before RunWithWidgetGraphics has made the
        // graphics these types depend on.
        RegisterWidgetGraphicsQmlTypes();
        qmlRegisterType<MeterItem>("Trelon", 1, 0, "MeterItem");
        qmlRegisterType<DrawingWarmUp>("Trelon", 1, 0, "DrawingWarmUp");
    }
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new cQmlTypes());
    // Google Test has already taken its own flags out of the arguments by now. It also owns the
    // environment passed to it, so that object must not be deleted here.
    return RunWithWidgetGraphics(argc, argv, gLogger, [] { KeepGLDriversLoaded(); });
}
