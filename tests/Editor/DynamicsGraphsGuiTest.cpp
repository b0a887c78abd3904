// The gate and compressor pages' curves, meters and histograms in the editor's window in a real X
// server, reached as a user reaches them: an offline run, input 2 selected, the left screen's
// Processing tab, then the "Gate" and "Comp" tabs. Each gate kind and the manual compressor draw
// their curve from the engine's values and redraw it when a value changes on the page; a drag of a
// curve's handle changes the engine's gate or compressor; the histograms draw what their back ends
// hold; every meter of every panel is drawn from its driver, the stepped ones from their model's own
// pictures; the source expander's curve follows its own law; the filters and PEQ graphs draw their
// dB and frequency scales where their back ends put those levels. Each compressor model's panel
// shows its controls with their value texts inside the page, and a drag or a tap on them changes
// the engine's compressor.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/CompQmlBackEnd.h"
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"
#include "QtGUIComponents/qml/ExpanderGraphQmlBackend.h"
#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"
#include "QtGUIComponents/qml/MeterItem.h"
#include "QtGUIComponents/qml/PEQQmlBackEnd2.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterItem.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/GateIntermediate.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/DualExpander.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/SourceExpander.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Editor/PageChecks.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainterPath>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
using nEditorWindowItems::Named;
using nEditorWindowItems::Region;

// The gate intermediate's and the compressor intermediate's threshold, upper threshold and ratio.
constexpr UWORD kGateThreshold = 0x1001;
constexpr UWORD kGateUpperThreshold = 0x1002;
constexpr UWORD kGateDepth = 0x1006;
constexpr UWORD kCompThreshold = 0x1000;
constexpr UWORD kCompRatio = 0x1002;

QPainterPath PathOf(QObject* curve)
{
    auto* const wrapper =
        curve != nullptr ? curve->property("yPixelCoords").value<QPainterPathWrapperBase*>() : nullptr;
    return wrapper != nullptr ? wrapper->painterPath() : QPainterPath();
}

// What the engine's gate or compressor of the channel last told of a parameter.
ULONG GateValue(cChannel* channel, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const gate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(channel->GetGateIntermediateName()));
    return gate != nullptr ? gate->GetValue(parameter) : 0xFFFFFFFF;
}

// The compressor intermediate keeps a gain as the signed word, 0 at 0 dB.
ULONG CompGain(int word)
{
    return UWORD(word - 0x8000);
}

ULONG CompValue(cChannel* channel, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const comp =
        dynamic_cast<cCompressorIntermediate*>(nVXBoxTest::FindLocal(channel->GetCompIntermediateName()));
    return comp != nullptr ? comp->GetValue(parameter) : 0xFFFFFFFF;
}

// A reading as the meter's net object hands it on: on another thread, under the message-poll lock.
void Feed(cQtSignalSlotMeterDriver* driver, GAIN level)
{
    std::thread message([&] {
        cSyscallMessagesPollLocker pollLock;
        driver->NewMeterValueLog(level, level);
    });
    message.join();
}

class cDynamicsGraphsTest : public cOfflineLeftScreenTest
{
protected:
    QQuickItem* Form() const { return Named(mScreen, "processingForm"); }
    // The first shown item of that name below the form.
    QQuickItem* Shown(const char* name, QQuickItem* below = nullptr) const
    {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            below != nullptr ? below : Form(),
            [&](QQuickItem* item) { return item->objectName() == QLatin1String(name) && item->isVisible(); }, found);
        return found.empty() ? nullptr : found.front();
    }
    bool OpenTab(int tabId, const char* pageName)
    {
        if (!Click(Shown(QStringLiteral("processingTab%1").arg(tabId).toLatin1().constData())))
        {
            ADD_FAILURE() << "no tab " << tabId;
            return false;
        }
        return WaitUntil([&] { return Shown(pageName) != nullptr; }) && BuilderSettled();
    }
    void OpenProcessingOnInputTwo()
    {
        cUserInterfaceDialog* left = nullptr;
        RunOfflineToTheLeftScreen(left, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        mInput = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, 2);
        ASSERT_NE(mInput, nullptr);
        left->RequestChannelChange(mInput);
        ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == mInput; }));
        ASSERT_TRUE(Click(Named(mScreen, "tab0")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "processingForm") != nullptr; }));
        mBackend = left->GetProcessingFormBackend();
        ASSERT_NE(mBackend, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetChannel() == mInput; }));
    }
    // A real click where the item is drawn, through the window as a finger's touch arrives.
    ::testing::AssertionResult Touch(QQuickItem* item)
    {
        if (!WaitUntil([&] { return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0; }))
        {
            return ::testing::AssertionFailure() << "not shown enabled";
        }
        // Where it is drawn: a frame lays the scene out first.
        QImage frame;
        if (!Frame(frame))
        {
            return ::testing::AssertionFailure() << "no frame drawn";
        }
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return ::testing::AssertionSuccess();
    }
    // The item as drawn now; an empty picture when no frame comes.
    QImage Drawn(QQuickItem* item)
    {
        QImage frame;
        return item != nullptr && Frame(frame) ? Region(frame, item) : QImage();
    }
    // Waits for the item to be drawn otherwise than before.
    bool Redrawn(QQuickItem* item, const QImage& before)
    {
        return WaitUntil([&] {
            const QImage now = Drawn(item);
            return !now.isNull() && now != before;
        });
    }
    // Kept for a look: in the tour's pictures folder when one is given, else in the test's own.
    void Shot(QQuickItem* item, const QString& name)
    {
        const QString folder = qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS")
                                   ? EditorTestFolder()
                                   : qEnvironmentVariable("OSTRAND_PAGE_SHOTS");
        QDir().mkpath(folder);
        Drawn(item).save(folder + QStringLiteral("/dynamics-%1.png").arg(name));
    }
    // Every meter of the panel drawn from a driver: a bar meter with its driver and images, or a
    // stepped meter's segments; as many as the panel names. A new reading (-10 dB, or -20 dB for a
    // driver another panel read -10 dB on) redraws each.
    void ExpectMetersDrawn(QQuickItem* panel, const std::vector<const char*>& names)
    {
        ASSERT_NE(panel, nullptr);
        for (const char* name : names)
        {
            SCOPED_TRACE(name);
            QQuickItem* const bar = Shown(name, panel);
            ASSERT_NE(bar, nullptr);
            auto* const driver = qobject_cast<cQtSignalSlotMeterDriver*>(bar->property("driver").value<QObject*>());
            ASSERT_NE(driver, nullptr);
            const GAIN reading = driver->GetGainValue() == GAIN(-2560) ? GAIN(-5120) : GAIN(-2560);
            if (bar->property("stepped").toBool())
            {
                ExpectSteppedMeterDrawn(bar, qobject_cast<cSteppedMeterDriver*>(driver), reading);
                continue;
            }
            auto* const meter = qobject_cast<MeterItem*>(bar->property("meter").value<QObject*>());
            ASSERT_NE(meter, nullptr);
            EXPECT_TRUE(meter->isVisible());
            EXPECT_EQ(static_cast<QObject*>(meter->driver()), bar->property("driver").value<QObject*>());
            EXPECT_TRUE(WaitUntil([&] { return !meter->background().isNull() && !meter->foreground().isNull(); }));
            const QImage before = Drawn(meter);
            EXPECT_GT(nImageContent::DistinctColours(before, 1), 2);
            Feed(driver, reading);
            EXPECT_TRUE(Redrawn(meter, before));
        }
    }
    // A stepped meter: the model's own pictures, painted by the graphics factory for its look, lit
    // from its driver: after a reading the steps it reached show the lit picture and the rest the
    // unlit one (a gain reduction strip lit from the top down, beyond the steps reached).
    void ExpectSteppedMeterDrawn(QQuickItem* bar, cSteppedMeterDriver* driver, GAIN reading)
    {
        ASSERT_NE(driver, nullptr);
        auto* const item = qobject_cast<SteppedMeterItem*>(Shown("steppedMeterItem", bar));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->driver(), driver);
        const QString look = bar->property("look").toString();
        const QString prefix = QStringLiteral("image://graphicsfactory/STEPPED_METER ") + look;
        EXPECT_TRUE(item->backgroundSource().startsWith(prefix + QStringLiteral(" OFF "))) << qPrintable(item->backgroundSource());
        EXPECT_TRUE(item->foregroundSource().startsWith(prefix + QStringLiteral(" ON "))) << qPrintable(item->foregroundSource());
        ASSERT_TRUE(WaitUntil([&] { return !item->GetBackground().isNull() && !item->GetForeground().isNull(); }));
        EXPECT_NE(item->GetBackground(), item->GetForeground());
        EXPECT_EQ(QSizeF(item->GetBackground().size()), item->size());
        // Inside its page: the nearest "...Form" above it.
        QQuickItem* page = item->parentItem();
        while (page != nullptr && !page->objectName().endsWith(QLatin1String("Form")))
        {
            page = page->parentItem();
        }
        ASSERT_NE(page, nullptr);
        const QRectF onPage = item->mapRectToItem(page, QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(QRectF(0, 0, page->width(), page->height()).contains(onPage))
            << qPrintable(look) << " at " << onPage.x() << "," << onPage.y() << " " << onPage.width() << "x"
            << onPage.height() << " on a page of " << page->width() << "x" << page->height();
        const QImage before = Drawn(item);
        EXPECT_GT(nImageContent::DistinctColours(before, 1), 2);
        Feed(driver, reading);
        const int lit = driver->GetPipIndex(reading);
        ASSERT_TRUE(WaitUntil([&] { return driver->meterState().litPips == lit; }));
        EXPECT_TRUE(Redrawn(item, before));
        // What the meter shows for a count, composed from its two pictures (a gain reduction's way up
        // follows its first reading). The window scales and places the page by fractions of a pixel,
        // so the drawn meter is judged by which count's picture it resembles most: the one reached,
        // not two steps either side, nor none or all.
        const auto composed = [&](int count) {
            const bool horizontal = item->horizontal();
            const int length = horizontal ? item->GetBackground().width() : item->GetBackground().height();
            const double edge = double(count) * length / driver->GetStepCount();
            QImage picture = item->GetBackground().convertToFormat(QImage::Format_RGB32);
            const QImage on = item->GetForeground().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
            {
                for (int x = 0; x < picture.width(); ++x)
                {
                    const double along = horizontal ? x + 0.5 : picture.height() - y - 0.5;
                    if ((along < edge) != item->inverted())
                    {
                        picture.setPixel(x, y, on.pixel(x, y));
                    }
                }
            }
            return picture;
        };
        const int steps = driver->GetStepCount();
        std::vector<int> others = {0, steps};
        if (lit >= 2)
        {
            others.push_back(lit - 2);
        }
        if (lit + 2 <= steps)
        {
            others.push_back(lit + 2);
        }
        double reached = 0.0;
        double best = 0.0;
        EXPECT_TRUE(WaitUntil([&] {
            const QImage drawn = Drawn(item);
            reached = nImageContent::MatchingFraction(drawn, composed(lit), 24);
            best = 0.0;
            for (const int other : others)
            {
                best = std::max(best, other == lit ? 0.0 : nImageContent::MatchingFraction(drawn, composed(other), 24));
            }
            return reached > 0.8 && reached > best;
        })) << qPrintable(look) << " lit " << lit << " of " << steps << ": " << reached << " against " << best;
        EXPECT_GT(lit, 0) << qPrintable(look);
        EXPECT_LT(lit, driver->GetStepCount()) << qPrintable(look);
    }
    // Presses the handle and moves it by (dx, dy) in steps, as a finger does: through the window, so
    // that the moves carry the pressed button.
    void Drag(QQuickItem* handle, int dx, int dy)
    {
        ASSERT_NE(handle, nullptr);
        QWindow* const window = Window().window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint start =
            Window().mapTo(Window().window(), handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 5; ++step)
        {
            QTest::mouseMove(window, start + QPoint(dx * step / 5, dy * step / 5));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, dy));
    }
    // A finger's tap on the middle of the item, through the window.
    void Tap(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        QWindow* const window = Window().window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint at =
            Window().mapTo(Window().window(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    }

    QQuickItem* mScreen = nullptr;
    cChannel* mInput = nullptr;
    cProcessingFormBackend* mBackend = nullptr;
};

TEST_F(cDynamicsGraphsTest, EachGateKindDrawsItsCurveFromTheEngineAndItsHandleMovesTheGate)
{
    OpenProcessingOnInputTwo();
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(OpenTab(3, "GateForm"));
    cGateFormBackend* const gate = mBackend->GetGateFormBackend();
    ASSERT_NE(gate, nullptr);
    cGateGraphBackend* const graph = gate->GetGraphBackend();
    cDualExpander* const dual = gate->GetDualExpanderBackend();
    // In, so that the curves are drawn in their colours.
    graph->GetBypassDriver()->setValue(true);

    const struct
    {
        int mKind;
        const char* mPanel;
        const char* mGraph;
        // What moves the curve, as the page's own control would.
        cQtSignalSlotContinuousControllerDriver* mThreshold;
    } kinds[] = {
        {0, "GatePanel", "Expander Graph", graph->GetThresholdDriver()},
        {1, "DuckerPanel", "Ducker Graph", graph->GetThresholdDriver()},
        {2, "DualThresholdExpander", "Expander Graph", dual->GetUpperThresholdDriver()},
        {3, "SourceExpander", "Expander Graph", gate->GetSourceExpanderBackend()->GetThresholdDriver()},
    };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.mPanel);
        graph->GetTypeDriver()->setValue(k.mKind);
        ASSERT_TRUE(WaitUntil([&] { return Shown(k.mPanel) != nullptr; }));
        ASSERT_TRUE(BuilderSettled());
        QQuickItem* const panel = Shown(k.mPanel);
        QQuickItem* const curve = Shown(k.mGraph, panel);
        ASSERT_NE(curve, nullptr);
        ExpectMetersDrawn(panel, {"Side Chain Meter", "GR Meter"});

        // A threshold from the page: the curve moves.
        k.mThreshold->setNetworkValue(0x8000 - 40 * 256);
        ASSERT_TRUE(WaitUntil([&] { return k.mThreshold->GetNetworkValue() == 0x8000 - 40 * 256; }));
        const QImage before = Drawn(curve);
        const QPainterPath pathBefore = PathOf(Shown("Expander Curve", panel));
        k.mThreshold->setNetworkValue(0x8000 - 20 * 256);
        EXPECT_TRUE(Redrawn(curve, before));
        if (std::string(k.mGraph) == "Expander Graph")
        {
            const QPainterPath path = PathOf(Shown("Expander Curve", panel));
            EXPECT_GT(path.elementCount(), 12);
            EXPECT_NE(path, pathBefore);
        }
        Shot(Shown("GateForm"), QStringLiteral("gate-kind-%1").arg(k.mKind));
    }

    // The gate's handle dragged right: a higher threshold reaches the engine's gate.
    graph->GetTypeDriver()->setValue(0);
    ASSERT_TRUE(WaitUntil([&] { return Shown("GatePanel") != nullptr; }));
    ASSERT_TRUE(BuilderSettled());
    graph->GetThresholdDriver()->setNetworkValue(0x8000 - 40 * 256);
    ASSERT_TRUE(WaitUntil([&] { return GateValue(mInput, kGateThreshold) == 0x8000 - 40 * 256; }))
        << GateValue(mInput, kGateThreshold);
    Drag(Shown("Threshold Handle", Shown("GatePanel")), 40, 0);
    EXPECT_TRUE(WaitUntil([&] {
        const int now = graph->GetThresholdDriver()->GetNetworkValue();
        return now > 0x8000 - 40 * 256 && GateValue(mInput, kGateThreshold) == ULONG(now);
    })) << graph->GetThresholdDriver()->GetNetworkValue() << " engine " << GateValue(mInput, kGateThreshold);

    // The ducker's handle dragged up: less depth on the engine.
    graph->GetTypeDriver()->setValue(1);
    ASSERT_TRUE(WaitUntil([&] { return Shown("DuckerPanel") != nullptr; }));
    ASSERT_TRUE(BuilderSettled());
    graph->GetDepthDriver()->setNetworkValue(0x8000 + 30 * 256);
    ASSERT_TRUE(WaitUntil([&] { return GateValue(mInput, kGateDepth) == 0x8000 + 30 * 256; }))
        << GateValue(mInput, kGateDepth);
    Drag(Shown("Threshold Handle", Shown("DuckerPanel")), 0, -30);
    EXPECT_TRUE(WaitUntil([&] {
        const int now = graph->GetDepthDriver()->GetNetworkValue();
        return now < 0x8000 + 30 * 256 && GateValue(mInput, kGateDepth) == ULONG(now);
    })) << graph->GetDepthDriver()->GetNetworkValue() << " engine " << GateValue(mInput, kGateDepth);

    // The dual expander's upper handle dragged left: a lower upper threshold on the engine.
    graph->GetTypeDriver()->setValue(2);
    ASSERT_TRUE(WaitUntil([&] { return Shown("DualThresholdExpander") != nullptr; }));
    ASSERT_TRUE(BuilderSettled());
    const int upper = dual->GetUpperThresholdDriver()->GetNetworkValue();
    Drag(Shown("Upper Threshold Handle", Shown("DualThresholdExpander")), -30, 0);
    EXPECT_TRUE(WaitUntil([&] {
        const int now = dual->GetUpperThresholdDriver()->GetNetworkValue();
        return now < upper && GateValue(mInput, kGateUpperThreshold) == ULONG(now);
    })) << dual->GetUpperThresholdDriver()->GetNetworkValue() << " engine " << GateValue(mInput, kGateUpperThreshold);

    // The source expander's curve by its own law, from its threshold and depth: full depth up to
    // the knee's foot 16 dB under the threshold, none from the threshold on, the smooth knee
    // between; its handle at the foot drags the threshold on the engine.
    graph->GetTypeDriver()->setValue(3);
    ASSERT_TRUE(WaitUntil([&] { return Shown("SourceExpander") != nullptr; }));
    ASSERT_TRUE(BuilderSettled());
    cSourceExpander* const source = gate->GetSourceExpanderBackend();
    source->GetThresholdDriver()->setNetworkValue(0x8000 - 20 * 256);
    source->GetDepthDriver()->setNetworkValue(0x8000 + 30 * 256);
    auto* const sourceCurve = qobject_cast<cExpanderGraphQmlBackend*>(Shown("Expander Curve", Shown("SourceExpander")));
    ASSERT_NE(sourceCurve, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return sourceCurve->upperThreshold() == -20.0f && sourceCurve->depth() == 30.0f; }))
        << sourceCurve->upperThreshold() << " " << sourceCurve->depth();
    EXPECT_TRUE(sourceCurve->sourceExpander());
    EXPECT_FLOAT_EQ(sourceCurve->curveLowerThreshold(), -36.0f);
    const auto law = [](double in) {
        const double t = (in - -36.0) / 16.0;
        const double weight = t <= 0.0 ? 1.0 : (t >= 1.0 ? 0.0 : 1.0 - 3.0 * t * t + 2.0 * t * t * t);
        return in - 30.0 * weight;
    };
    const QPainterPath sourcePath = PathOf(sourceCurve);
    ASSERT_EQ(sourcePath.elementCount(), sourceCurve->numberOfPoints() + 1);
    for (const double level : {-60.0, -36.0, -32.0, -28.0, -24.0, -20.0, 0.0})
    {
        SCOPED_TRACE(level);
        // The column nearest the level.
        const int column = qRound((level + 72.0) * (sourceCurve->numberOfPoints() + 1) / 92.0);
        const double in = sourceCurve->levelInAt(column);
        EXPECT_NEAR(sourcePath.elementAt(column).y, sourceCurve->pointAt(in, law(in)).y(), 0.05);
    }
    QQuickItem* const foot = Shown("Threshold Handle", Shown("SourceExpander"));
    ASSERT_NE(foot, nullptr);
    const QPointF footAt = sourceCurve->pointAt(-36.0, -66.0);
    EXPECT_NEAR(foot->x() + foot->width() / 2, footAt.x(), 1.0);
    EXPECT_NEAR(foot->y() + foot->height() / 2, footAt.y(), 1.0);
    ASSERT_TRUE(WaitUntil([&] { return GateValue(mInput, kGateUpperThreshold) == 0x8000 - 20 * 256; }))
        << GateValue(mInput, kGateUpperThreshold);
    Drag(foot, 30, 0);
    EXPECT_TRUE(WaitUntil([&] {
        const int now = source->GetThresholdDriver()->GetNetworkValue();
        return now > 0x8000 - 20 * 256 && GateValue(mInput, kGateUpperThreshold) == ULONG(now);
    })) << source->GetThresholdDriver()->GetNetworkValue() << " engine " << GateValue(mInput, kGateUpperThreshold);
    Shot(Shown("GateForm"), QStringLiteral("gate-source-expander"));

    // The histogram draws what its back end holds, from the top edge down to each reduction.
    cHistogramBackend* const histogram = gate->GetHistogramBackend();
    QQuickItem* const shown = Shown("Gate Histogram");
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(histogram->GetWidth(), shown->width());
    EXPECT_DOUBLE_EQ(histogram->GetHeight(), shown->height());
    const QImage quiet = Drawn(shown);
    for (int i = 0; i < 250; ++i)
    {
        histogram->NewMeterValueLog(GAIN(-(i % 25) * 256));
    }
    EXPECT_TRUE(Redrawn(shown, quiet));
    EXPECT_GT(histogram->GetPath()->painterPath().boundingRect().height(), shown->height() / 2);
    Shot(Shown("GateForm"), QStringLiteral("gate-histogram"));
}

// The filters and PEQ graphs' scales: a line and a level every 5 dB of the page's gain range, the
// top one with its unit, and a line and a frequency for 30 Hz to 10 kHz, each where the graph's
// back end puts that gain and that frequency; the labels drawn inside the graph.
TEST_F(cDynamicsGraphsTest, TheFiltersAndPEQGraphsDrawTheirScalesOnTheirBackEndsAxes)
{
    OpenProcessingOnInputTwo();
    if (HasFatalFailure())
    {
        return;
    }
    const struct
    {
        int mTab;
        const char* mPage;
        const char* mGraph;
        std::vector<const char*> mGains;
    } pages[] = {
        {1, "FiltersForm", "Filters Form Graph", {"+5 dB", "0", "-5", "-10", "-15", "-20", "-25"}},
        {4, "PEQForm", "PEQ Graph", {"+20 dB", "+15", "+10", "+5", "0", "-5", "-10", "-15", "-20"}},
    };
    const std::vector<const char*> frequencies = {"30", "50", "100", "200", "500", "1k", "2k", "5k", "10k Hz"};
    const int hz[] = {30, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.mPage);
        ASSERT_TRUE(OpenTab(p.mTab, p.mPage));
        QQuickItem* const graph = Shown(p.mGraph, Shown(p.mPage));
        ASSERT_NE(graph, nullptr);
        auto* const axes = graph->findChild<cPEQQmlBackEnd2*>(QStringLiteral("peqBackEnd"));
        ASSERT_NE(axes, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return axes->GetPixelHeight() > 0 && axes->GetGraphWidth() > 0; }));
        const double rowsPerPixel = graph->height() / axes->GetPixelHeight();
        const auto labelsOf = [&](const char* name) {
            std::vector<QQuickItem*> found;
            nEditorWindowItems::Collect(
                graph, [&](QQuickItem* item) { return item->objectName() == QLatin1String(name) && item->isVisible(); },
                found);
            return found;
        };
        const std::vector<QQuickItem*> gains = labelsOf("Gain Scale Label");
        ASSERT_EQ(gains.size(), p.mGains.size());
        for (size_t i = 0; i < gains.size(); ++i)
        {
            SCOPED_TRACE(p.mGains[i]);
            EXPECT_EQ(gains[i]->property("text").toString(), QString::fromUtf8(p.mGains[i]));
            QQuickItem* const line = gains[i]->parentItem();
            const int gain = line->property("gain").toInt();
            EXPECT_NEAR(line->y(), axes->GetGraphPosFromGain(gain) * rowsPerPixel, 1.0);
            const QRectF inGraph = gains[i]->mapRectToItem(graph, QRectF(0, 0, gains[i]->width(), gains[i]->height()));
            EXPECT_GE(inGraph.top(), 0.0);
            EXPECT_LE(inGraph.bottom(), graph->height());
        }
        const std::vector<QQuickItem*> marks = labelsOf("Frequency Scale Label");
        ASSERT_EQ(marks.size(), frequencies.size());
        for (size_t i = 0; i < marks.size(); ++i)
        {
            SCOPED_TRACE(frequencies[i]);
            EXPECT_EQ(marks[i]->property("text").toString(), QString::fromUtf8(frequencies[i]));
            const UWORD word = UWORD(std::floor(4608.0 * std::log2(hz[i] / 4.0)));
            EXPECT_NEAR(marks[i]->parentItem()->x(), axes->GetGraphPosFromFreq(word), 1.0);
        }
        // The labels are drawn: the top gain's corner holds text's colours over the black.
        const QImage corner = Drawn(gains.front());
        EXPECT_GT(nImageContent::DistinctColours(corner, 1), 2);
        Shot(Shown(p.mPage), QStringLiteral("scales-%1").arg(QString::fromLatin1(p.mPage)));
    }
}

TEST_F(cDynamicsGraphsTest, TheManualCompressorsCurveFollowsThePageAndItsHandlesMoveTheCompressor)
{
    OpenProcessingOnInputTwo();
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(OpenTab(6, "CompressorForm"));
    cCompressorFormBackend* const comp = mBackend->GetCompressorFormBackend();
    ASSERT_NE(comp, nullptr);
    cCompManualBackend* const manual = comp->GetCompManualBackend();
    cCompGraphBackend* const graph = manual->GetGraphDriver();
    comp->GetTypeDriver()->setValue(1);
    comp->GetInOutDriver()->setValue(true);
    ASSERT_TRUE(WaitUntil([&] { return Shown("ManualCompressorPanel") != nullptr; }));
    ASSERT_TRUE(BuilderSettled());
    QQuickItem* const panel = Shown("ManualCompressorPanel");
    auto* const curve = qobject_cast<cCompQmlBackEnd*>(Shown("Comp Curve", panel));
    ASSERT_NE(curve, nullptr);
    QQuickItem* const drawn = Shown("Comp Graph", panel);
    ExpectMetersDrawn(panel, {"Side Chain Meter", "GR Meter", "Left Output Meter"});

    // The page's threshold and ratio controls (drivers of their own) reach the curve through the
    // engine, which tells the graph's drivers too.
    manual->GetThresholdDriver()->setNetworkValue(0x8000 - 30 * 256);
    manual->GetRatioDriver()->setNetworkValue(24);
    ASSERT_TRUE(WaitUntil([&] { return curve->threshold() == -30.0f && curve->ratio() == 24; }))
        << curve->threshold() << " " << curve->ratio();
    EXPECT_EQ(curve->numberOfPoints(), qRound(drawn->width()) + 2);
    QPainterPath path = PathOf(curve);
    EXPECT_GT(path.elementCount(), 100);
    QImage before = Drawn(drawn);
    manual->GetRatioDriver()->setNetworkValue(36);
    ASSERT_TRUE(WaitUntil([&] { return curve->ratio() == 36; }));
    EXPECT_NE(PathOf(curve), path);
    EXPECT_TRUE(Redrawn(drawn, before));
    path = PathOf(curve);
    before = Drawn(drawn);
    manual->GetThresholdDriver()->setNetworkValue(0x8000 - 10 * 256);
    ASSERT_TRUE(WaitUntil([&] { return curve->threshold() == -10.0f; }));
    EXPECT_NE(PathOf(curve), path);
    EXPECT_TRUE(Redrawn(drawn, before));
    Shot(Shown("CompressorForm"), QStringLiteral("comp-manual"));

    // The threshold handle dragged left: a lower threshold on the engine's compressor and on the
    // page's threshold control.
    ASSERT_TRUE(WaitUntil([&] { return CompValue(mInput, kCompThreshold) == CompGain(0x8000 - 10 * 256); }))
        << CompValue(mInput, kCompThreshold);
    Drag(Shown("Threshold Handle", panel), -50, 0);
    EXPECT_TRUE(WaitUntil([&] {
        const int now = graph->GetThresholdDriver()->GetNetworkValue();
        return now < 0x8000 - 10 * 256 && CompValue(mInput, kCompThreshold) == CompGain(now) &&
               manual->GetThresholdDriver()->GetNetworkValue() == now;
    })) << graph->GetThresholdDriver()->GetNetworkValue() << " engine " << CompValue(mInput, kCompThreshold);
    // The ratio handle dragged up, toward the 1:1 line: a gentler ratio on the engine.
    ASSERT_TRUE(WaitUntil([&] { return CompValue(mInput, kCompRatio) == 36; }));
    Drag(Shown("Ratio Handle", panel), 0, -40);
    EXPECT_TRUE(WaitUntil([&] {
        const int now = graph->GetRatioDriver()->GetNetworkValue();
        return now < 36 && CompValue(mInput, kCompRatio) == ULONG(now) && curve->ratio() == now;
    })) << graph->GetRatioDriver()->GetNetworkValue() << " engine " << CompValue(mInput, kCompRatio);

    // The histogram.
    cHistogramBackend* const histogram = comp->GetHistogramBackend();
    QQuickItem* const shown = Shown("Comp Histogram");
    ASSERT_NE(shown, nullptr);
    const QImage quiet = Drawn(shown);
    for (int i = 0; i < 250; ++i)
    {
        histogram->NewMeterValueLog(GAIN(-(i % 50) * 128));
    }
    EXPECT_TRUE(Redrawn(shown, quiet));
    EXPECT_GT(histogram->GetPath()->painterPath().boundingRect().height(), shown->height() / 2);

    // Each other model's meters, drawn from their drivers.
    const struct
    {
        int mModel;
        const char* mPanel;
        std::vector<const char*> mMeters;
    } models[] = {
        {2, "Opto", {"VU Meter", "GR Meter"}},
        {3, "Comp16T", {"Threshold Meter", "Strip Meter", "GR Meter"}},
        {4, "Comp16VU", {"VU Meter", "Threshold Meter"}},
        {5, "DuckerPanel", {"Side Chain Meter", "GR Meter"}},
        {6, "Amplifier76", {"VU Meter"}},
        {7, "DynaComp", {"Input Meter", "Output Meter", "GR Meter", "Left Peak Meter"}},
        {8, "LevelAmp", {"VU Meter"}},
        {9, "BUS", {"Input Meter", "GR Meter", "Left Output Meter"}},
    };
    for (const auto& m : models)
    {
        SCOPED_TRACE(m.mPanel);
        comp->GetTypeDriver()->setValue(m.mModel);
        ASSERT_TRUE(WaitUntil([&] { return Shown(m.mPanel) != nullptr; }));
        ExpectMetersDrawn(Shown(m.mPanel), m.mMeters);
        Shot(Shown("CompressorForm"), QStringLiteral("comp-model-%1").arg(m.mModel));
    }
}

// The page checks the preamp page passes, on the dynamics and PEQ pages: in every gate kind, with
// every compressor model (of a mono and a stereo input) and on the PEQ page each panel holds its
// meters, graphs and controls, no meter or graph lies over another control, the panels lie clear of
// one another and everything lies inside the page.
TEST_F(cDynamicsGraphsTest, EveryPanelOfTheGateCompressorAndPEQPagesHoldsItsMetersAndControls)
{
    OpenProcessingOnInputTwo();
    if (HasFatalFailure())
    {
        return;
    }
    static const QStringList kPanels{
        QStringLiteral("GatePanel"),        QStringLiteral("DuckerPanel"),   QStringLiteral("DualThresholdExpander"),
        QStringLiteral("SourceExpander"),   QStringLiteral("Gate Side Chain"), QStringLiteral("Gate Histogram"),
        QStringLiteral("ManualCompressorPanel"), QStringLiteral("Opto"),  QStringLiteral("Comp16T"),
        QStringLiteral("Comp16VU"),         QStringLiteral("Amplifier76"),   QStringLiteral("DynaComp"),
        QStringLiteral("LevelAmp"),         QStringLiteral("BUS"),           QStringLiteral("Comp Side Chain"),
        QStringLiteral("Parallel Path"),    QStringLiteral("Comp Histogram"), QStringLiteral("PEQ Graph"),
        QStringLiteral("PEQ Bands")};
    // A band's column of controls is a panel; the graph's band handles share its name.
    const auto isPanel = [](QQuickItem* item) {
        const QQuickItem* const up = item->parentItem();
        return kPanels.contains(item->objectName())
               || (item->objectName().startsWith(QLatin1String("Band ")) && up != nullptr
                   && up->objectName() == QLatin1String("PEQ Bands"));
    };
    // The page as drawn in the window's next frame, judged.
    const auto judge = [&](const char* pageName, const char* panelName, const QString& shot) {
        QQuickItem* const page = Shown(pageName);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(Shown(panelName, page), nullptr);
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        QStringList faults;
        nPageChecks::CheckPanels(page, isPanel, faults);
        nPageChecks::CheckContent(page, nPageChecks::SceneRect(page), faults);
        nPageChecks::CheckTexts(page, nPageChecks::SceneRect(page), faults);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        EXPECT_TRUE(nPageChecks::SceneRect(Form()).contains(nPageChecks::SceneRect(page)))
            << qPrintable(nPageChecks::Rect(nPageChecks::SceneRect(page)));
        Shot(page, shot);
    };

    ASSERT_TRUE(OpenTab(3, "GateForm"));
    cGateGraphBackend* const graph = mBackend->GetGateFormBackend()->GetGraphBackend();
    const char* const kinds[] = {"GatePanel", "DuckerPanel", "DualThresholdExpander", "SourceExpander"};
    for (int kind = 0; kind < 4; ++kind)
    {
        SCOPED_TRACE(kinds[kind]);
        graph->GetTypeDriver()->setValue(kind);
        ASSERT_TRUE(WaitUntil([&] { return Shown(kinds[kind]) != nullptr; }));
        ASSERT_TRUE(BuilderSettled());
        judge("GateForm", kinds[kind], QStringLiteral("panels-gate-kind-%1").arg(kind));
    }

    ASSERT_TRUE(OpenTab(4, "PEQForm"));
    judge("PEQForm", "PEQ Graph", QStringLiteral("panels-peq"));

    // Every model of a mono input, then those with a right-hand meter of a stereo one: input 2 paired
    // with input 3 (and back to mono after, as the run's data folder keeps it for the next case).
    ASSERT_TRUE(OpenTab(6, "CompressorForm"));
    cCompressorFormBackend* const comp = mBackend->GetCompressorFormBackend();
    const char* const models[] = {"ManualCompressorPanel", "ManualCompressorPanel", "Opto", "Comp16T", "Comp16VU",
                                  "DuckerPanel", "Amplifier76", "DynaComp", "LevelAmp", "BUS"};
    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    const auto pairInputs = [&](bool stereo) {
        sInputConfigurationSettings inputs = stageBox->GetInputConfiguration();
        inputs.mIsStereo[1] = stereo;
        stageBox->SendInputConfigurationSetMessage(&inputs, false);
        return WaitUntil([&] { return mInput->IsStereo() == stereo; }, 30000);
    };
    for (const bool stereo : {false, true})
    {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        if (stereo)
        {
            // The pair is selected again as its strip's select key would, and its page shown.
            ASSERT_TRUE(pairInputs(true));
            cUserInterfaceDialog* const left = cApplication::Instance()->GetLeftUserInterfaceDialog();
            left->RequestChannelChange(mInput);
            ASSERT_TRUE(WaitUntil([&] { return mBackend->GetChannel() == mInput && mInput->IsStereo(); }));
            ASSERT_TRUE(OpenTab(6, "CompressorForm"));
        }
        for (int model = 0; model < 10; ++model)
        {
            if (stereo && model != 1 && model != 2 && model != 7 && model != 9)
            {
                continue;
            }
            SCOPED_TRACE(model);
            comp->GetTypeDriver()->setValue(model);
            ASSERT_TRUE(WaitUntil([&] {
                return comp->GetTypeDriver()->GetIntegerValue() == model && Shown(models[model]) != nullptr;
            }));
            ASSERT_TRUE(BuilderSettled());
            if (stereo && model != 2)
            {
                const char* const right = model == 7 ? "Right Peak Meter" : "Right Output Meter";
                EXPECT_TRUE(WaitUntil([&] { return Shown(right, Shown(models[model])) != nullptr; })) << right;
            }
            judge("CompressorForm", models[model],
                  QStringLiteral("panels-comp-model-%1%2").arg(model).arg(stereo ? "-stereo" : ""));
        }
    }
    ASSERT_TRUE(pairInputs(false));
}

// How the engine's compressor keeps what a control sends: the word itself (an index or a position),
// a gain as the signed word, or the table's value at a stepped control's position (a time code, or a
// gain kept as the signed word).
enum class eKept
{
    WORD,
    GAIN,
    TABLE,
    TABLE_GAIN,
};

TEST_F(cDynamicsGraphsTest, EachCompressorModelsPanelShowsItsControlsWithTheirTextsAndTheyMoveTheCompressor)
{
    OpenProcessingOnInputTwo();
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(OpenTab(6, "CompressorForm"));
    cCompressorFormBackend* const comp = mBackend->GetCompressorFormBackend();
    ASSERT_NE(comp, nullptr);
    comp->GetInOutDriver()->setValue(true);
    nPageChecks::cQmlWarnings warnings;

    // A tap and what the engine then holds; -1: a switch, the opposite of what it held.
    struct sTap
    {
        const char* mButton;
        UWORD mParameter;
        int mHeld;
    };
    const struct
    {
        int mModel;
        const char* mPanel;
        // Every value control of the panel, with the end of its text: its unit, or "" for a scale
        // of the model's own.
        std::vector<std::pair<const char*, const char*>> mValues;
        const char* mDragged;
        UWORD mParameter;
        eKept mKept;
        std::vector<sTap> mTaps;
    } models[] = {
        {2, "Opto", {{"Threshold", "dB"}, {"Ratio", ""}, {"Gain", "dB"}}, "Ratio", 0x1002, eKept::WORD,
         {{"Attack 3 ms", 0x100A, 0}, {"Attack 10 ms", 0x100A, 2}, {"Recovery 2", 0x100B, 1}, {"Recovery 3", 0x100B, 2},
          {"Burn", 0x100C, -1}, {"Transient", 0x100D, -1}}},
        {3, "Comp16T", {{"Threshold", "dB"}, {"Ratio", ""}, {"Gain", "dB"}}, "Threshold", 0x1000, eKept::GAIN,
         {{"Soft Knee", 0x1001, -1}}},
        {4, "Comp16VU", {{"Threshold", "dB"}, {"Ratio", ""}, {"Gain", "dB"}}, "Ratio", 0x1002, eKept::WORD, {}},
        {6, "Amplifier76", {{"Input", ""}, {"Output", ""}, {"Attack", ""}, {"Release", ""}}, "Attack", 0x1011,
         eKept::TABLE, {{"Ratio 8 : 1", 0x1010, 2}, {"Ratio All", 0x1010, 0}, {"A/B", 0x1013, -1}}},
        {7, "DynaComp", {{"Threshold", "dB"}, {"Release", "s/20dB"}, {"Gain", "dB"}}, "Threshold", 0x1017,
         eKept::TABLE_GAIN, {{"Detector", 0x1016, -1}}},
        {8, "LevelAmp", {{"R37", ""}, {"Gain", ""}, {"Peak", ""}}, "R37", 0x1019, eKept::WORD,
         {{"A/B", 0x1013, -1}, {"Limit", 0x101A, -1}}},
        {9, "BUS", {{"Threshold", ""}, {"Ratio", ""}, {"Attack", ""}, {"Release", ""}, {"Gain", "dB"}}, "Threshold",
         0x101D, eKept::WORD, {}},
    };
    for (const auto& m : models)
    {
        SCOPED_TRACE(m.mPanel);
        comp->GetTypeDriver()->setValue(m.mModel);
        ASSERT_TRUE(WaitUntil([&] { return Shown(m.mPanel) != nullptr; }));
        ASSERT_TRUE(BuilderSettled());
        QQuickItem* const panel = Shown(m.mPanel);
        QQuickItem* const page = Shown("CompressorForm");
        ASSERT_NE(page, nullptr);

        for (const auto& value : m.mValues)
        {
            SCOPED_TRACE(value.first);
            QQuickItem* const control = Shown(value.first, panel);
            ASSERT_NE(control, nullptr);
            EXPECT_NE(control->property("driver").value<QObject*>(), nullptr);
            EXPECT_TRUE(control->property("formatKnown").toBool());
            const QString text = control->property("valueText").toString();
            EXPECT_FALSE(text.isEmpty());
            EXPECT_TRUE(text.endsWith(QLatin1String(value.second))) << qPrintable(text);
            QQuickItem* const shown = Shown((std::string(value.first) + " Value").c_str(), control);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->property("text").toString(), text);
        }

        // The page checks: every text whole and inside the page, no value its driver's bare word
        // (the level amplifier's gain and peak are the model's plain 0 to 100 dial).
        QStringList faults;
        nPageChecks::CheckTexts(page, nPageChecks::SceneRect(page), faults);
        QStringList values;
        nPageChecks::CheckValueTexts(panel, values);
        for (const QString& fault : values)
        {
            if (!(m.mModel == 8 && (fault.contains(QLatin1String("Gain")) || fault.contains(QLatin1String("Peak")))))
            {
                faults << fault;
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        EXPECT_TRUE(nPageChecks::SceneRect(page).contains(nPageChecks::SceneRect(panel)))
            << qPrintable(nPageChecks::Rect(nPageChecks::SceneRect(panel)));
        Shot(page, QStringLiteral("comp-panel-%1").arg(m.mModel));

        // One control dragged by a finger: the engine's compressor follows the driver.
        QQuickItem* const dragged = Shown(m.mDragged, panel);
        ASSERT_NE(dragged, nullptr);
        QObject* const driver = dragged->property("driver").value<QObject*>();
        ASSERT_NE(driver, nullptr);
        const int before = driver->property("networkValue").toInt();
        const auto kept = [&] {
            const int word = driver->property("networkValue").toInt();
            switch (m.mKept)
            {
            case eKept::GAIN:
                return CompGain(word);
            case eKept::TABLE:
                return ULONG(UWORD(driver->property("dbValue").toInt()));
            case eKept::TABLE_GAIN:
                return CompGain(driver->property("dbValue").toInt());
            case eKept::WORD:
                break;
            }
            return ULONG(word);
        };
        const int middle = (driver->property("min").toInt() + driver->property("max").toInt()) / 2;
        Drag(Shown((std::string(m.mDragged) + " Slider").c_str(), dragged), before > middle ? -60 : 60, 0);
        EXPECT_TRUE(WaitUntil([&] {
            return driver->property("networkValue").toInt() != before && CompValue(mInput, m.mParameter) == kept();
        })) << before << " now " << driver->property("networkValue").toInt() << " engine "
            << CompValue(mInput, m.mParameter) << " for " << kept();
        EXPECT_TRUE(WaitUntil([&] { return !dragged->property("valueText").toString().isEmpty(); }));

        for (const sTap& tap : m.mTaps)
        {
            SCOPED_TRACE(tap.mButton);
            QQuickItem* const button = Shown(tap.mButton, panel);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(nEditorWindowItems::NameIsWhole(button, button->property("text").toString()));
            const ULONG held = CompValue(mInput, tap.mParameter);
            const ULONG wanted = tap.mHeld >= 0 ? ULONG(tap.mHeld) : ULONG(held == 0 ? 1 : 0);
            Tap(button);
            EXPECT_TRUE(WaitUntil([&] { return CompValue(mInput, tap.mParameter) == wanted; }))
                << "engine " << CompValue(mInput, tap.mParameter) << " wanted " << wanted;
            // The button shows the state it set: a state's button lit, a switch lit while on.
            const bool lit = tap.mHeld >= 0 || wanted != 0;
            EXPECT_TRUE(WaitUntil([&] { return button->property("highlighted").toBool() == lit; }));
        }
    }
    EXPECT_TRUE(warnings.Take().isEmpty());
}

// A button whose word a touch changes draws the new word whole in the window's next frame: the
// compressor's and the gate's in buttons from "Out" to "In", the parallel path's from "Off" to "On",
// reached as a user reaches them (the Processing side tab, then the "Comp" or "Gate" tab).
TEST_F(cDynamicsGraphsTest, AButtonsWordChangedByATouchIsDrawnWhole)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    mInput = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, 2);
    ASSERT_NE(mInput, nullptr);
    left->RequestChannelChange(mInput);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == mInput; }));
    ASSERT_TRUE(Touch(Named(Named(mScreen, "westPanel"), "tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Form() != nullptr && Form()->isVisible(); }));

    const struct
    {
        int mTab;
        const char* mPage;
        const char* mButton;
        const char* mBefore;
        const char* mAfter;
    } cases[] = {
        {6, "CompressorForm", "Comp In Button", "Out", "In"},
        {6, "CompressorForm", "Parallel Path Button", "Off", "On"},
        {3, "GateForm", "Gate In Button", "Out", "In"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mButton);
        ASSERT_TRUE(Touch(Shown(QStringLiteral("processingTab%1").arg(c.mTab).toLatin1().constData())));
        ASSERT_TRUE(WaitUntil([&] { return Shown(c.mPage) != nullptr; }));
        ASSERT_TRUE(BuilderSettled());
        QQuickItem* const button = Shown(c.mButton, Shown(c.mPage));
        ASSERT_NE(button, nullptr);
        const auto word = [&] { return button->property("text").toString(); };
        ASSERT_TRUE(word() == QLatin1String(c.mBefore) || word() == QLatin1String(c.mAfter)) << qPrintable(word());
        EXPECT_EQ(nPageChecks::ButtonWordFault(button).toStdString(), "");
        // A block the start left in is first switched out: the word changes either way.
        for (const char* next : {c.mBefore, c.mAfter})
        {
            SCOPED_TRACE(next);
            if (word() == QLatin1String(next))
            {
                continue;
            }
            ASSERT_TRUE(Touch(button));
            ASSERT_TRUE(WaitUntil([&] { return word() == QLatin1String(next); })) << qPrintable(word());
            // The whole window as the user sees it once the word has changed.
            QImage frame;
            ASSERT_TRUE(Frame(frame));
            EXPECT_EQ(nPageChecks::ButtonWordFault(button).toStdString(), "");
            // Its word's ink: more than the button's face in the box where the word lies.
            auto* const content = button->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(content, nullptr);
            EXPECT_GT(nImageContent::DistinctColours(Region(frame, content), 1), 2);
            QStringList faults;
            nPageChecks::CheckTexts(button, nPageChecks::SceneRect(Shown(c.mPage)), faults);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        }
        Shot(Window().rootObject(),
             QStringLiteral("touched-%1").arg(QString::fromLatin1(c.mButton).toLower().replace(QLatin1Char(' '), QLatin1Char('-'))));
    }
}
} // namespace
