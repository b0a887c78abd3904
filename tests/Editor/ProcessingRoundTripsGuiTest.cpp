// Round trips of the processing pages through the in-process engine, in the editor's window in a
// real X server, each page reached as a user reaches it (the Processing tab, then the page's tab):
// a drag or a touch on the page changes the engine's own object, as a second registry client over
// TCP sees it; a value that client sets at the same object moves the page's control, its value
// text, its curve and the channel's section of the Bank page.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "StageBox/Core/Gate.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPointer>
#include <QQmlListReference>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

enum eGesture
{
    // A drag along the control's slider from its handle.
    SLIDE,
    // A touch on the button or switch.
    PRESS,
    // A drag of a fader's knob upwards.
    FADER,
    // Nothing on the page sets it: the peer's set alone.
    NONE,
};

// What a value control, switch, fader, button or lamp shows, as one text: the value text, "on" or
// "off", the fader's position, or the label.
QString ShownText(QQuickItem* item)
{
    if (item == nullptr)
    {
        return QStringLiteral("<none>");
    }
    if (item->metaObject()->indexOfProperty("valueText") >= 0)
    {
        return item->property("valueText").toString();
    }
    if (item->inherits("QQuickSwitch"))
    {
        return item->property("checked").toBool() ? QStringLiteral("on") : QStringLiteral("off");
    }
    if (item->metaObject()->indexOfProperty("position") >= 0 && item->metaObject()->indexOfProperty("touched") >= 0)
    {
        return QString::number(item->property("position").toDouble(), 'f', 2);
    }
    if (item->metaObject()->indexOfProperty("lit") >= 0)
    {
        return item->property("lit").toBool() ? QStringLiteral("on") : QStringLiteral("off");
    }
    return item->property("text").toString();
}

QPainterPath PathOf(QObject* owner, const char* property)
{
    auto* const wrapper = owner != nullptr ? owner->property(property).value<QPainterPathWrapperBase*>() : nullptr;
    return wrapper != nullptr ? wrapper->painterPath() : QPainterPath();
}

// A curve drawn across its graph: from one side to the other, within its area's height (a curve
// may run past its top or bottom, where the graph clips it). One drawn for another size, unseen.
QString Drawn(const QPainterPath& path, double width, double height)
{
    if (path.elementCount() < 2)
    {
        return QStringLiteral("not drawn");
    }
    const QRectF bounds = path.boundingRect();
    const bool across = std::abs(bounds.left()) <= 2 && std::abs(bounds.width() - width) <= std::max(4.0, width / 20);
    if (across && bounds.intersects(QRectF(0, 0, width, height)))
    {
        return QStringLiteral("drawn");
    }
    return QStringLiteral("drawn %1 wide from %2, %3, across a graph %4 x %5")
        .arg(bounds.width())
        .arg(bounds.x())
        .arg(bounds.y())
        .arg(width)
        .arg(height);
}

// A graph's curve back end: a page's graph names it by a property, a Bank strip's curve holds it
// as a child of that name.
QObject* BackEndOf(QQuickItem* graph, const char* property, const char* child)
{
    if (graph == nullptr)
    {
        return nullptr;
    }
    if (QObject* const named = graph->property(property).value<QObject*>())
    {
        return named;
    }
    return graph->findChild<QObject*>(QString::fromLatin1(child));
}

// The area a dynamics graph draws its curve in: a Bank strip's keeps a meter beside its plot.
QSizeF PlotOf(QQuickItem* graph)
{
    auto* const plot = graph->property("plot").value<QQuickItem*>();
    return plot != nullptr ? plot->size() : graph->size();
}

// A dynamics graph (its curve back end and in state): the curve's values and whether its path is drawn.
QString GateCurve(QQuickItem* graph)
{
    QObject* const curve = BackEndOf(graph, "curve", "gateCurveBackEnd");
    if (curve == nullptr)
    {
        return QStringLiteral("<no curve>");
    }
    return QStringLiteral("threshold %1 dB, depth %2 dB, %3, %4")
        .arg(curve->property("upperThreshold").toDouble())
        .arg(curve->property("depth").toDouble())
        .arg(graph->property("active").toBool() ? QStringLiteral("in") : QStringLiteral("out"))
        .arg(Drawn(PathOf(curve, "yPixelCoords"), PlotOf(graph).width(), PlotOf(graph).height()));
}

QString CompCurve(QQuickItem* graph)
{
    QObject* const curve = BackEndOf(graph, "curve", "compCurveBackEnd");
    if (curve == nullptr)
    {
        return QStringLiteral("<no curve>");
    }
    return QStringLiteral("threshold %1 dB, ratio %2, %3, %4")
        .arg(curve->property("threshold").toDouble())
        .arg(curve->property("ratio").toInt())
        .arg(graph->property("active").toBool() ? QStringLiteral("in") : QStringLiteral("out"))
        .arg(Drawn(PathOf(curve, "yPixelCoords"), PlotOf(graph).width(), PlotOf(graph).height()));
}

// An EQ graph's band: its handle's place as shares of the graph's frequency and gain ranges (so
// that a small graph and a large one of the same ranges read alike), whether it is bypassed, and
// the whole EQ's. A filter's handle lies at 0 dB, which the Bank strip's small filters plot puts at
// its top, as the small filter graphs do, where the page's graph has it within its range: a filter
// band is read without its gain.
QString EQBand(QQuickItem* graph, int band, bool withGain = true)
{
    QObject* const backEnd = BackEndOf(graph, "backEnd", "eqCurveBackEnd");
    if (backEnd == nullptr)
    {
        return QStringLiteral("<no graph>");
    }
    QQmlListReference bands(backEnd, "bandList");
    if (!bands.isValid() || bands.count() <= band)
    {
        return QStringLiteral("<no band %1>").arg(band);
    }
    QObject* const item = bands.at(band);
    const QPointF at = item->property("graphDragPoint").toPointF();
    const QPainterPath line = PathOf(item, "linePath");
    const QString drawn = Drawn(line.elementCount() > 1 ? line : PathOf(item, "path"), graph->width(), graph->height());
    return QStringLiteral("at %1, %2, band %3, EQ %4, %5")
        .arg(at.x(), 0, 'f', 3)
        .arg(withGain ? QString::number(at.y(), 'f', 3) : QStringLiteral("-"))
        .arg(item->property("bypassed").toBool() ? QStringLiteral("out") : QStringLiteral("in"))
        .arg(backEnd->property("fullyBypassed").toBool() ? QStringLiteral("out") : QStringLiteral("in"))
        .arg(drawn);
}
// A graphic EQ's curve: its peak, as a share of the graph's height (to a tenth, as graphs of other
// widths sample it at other points), and whether it is bypassed.
QString GEQCurve(QQuickItem* graph)
{
    QObject* const backend = BackEndOf(graph, "backend", "geqCurveBackEnd");
    if (backend == nullptr)
    {
        return QStringLiteral("<no graph>");
    }
    const QPainterPath path = PathOf(backend, "path");
    const double height = backend->property("height").toDouble();
    return QStringLiteral("peak %1, %2, %3")
        .arg(height > 0 ? path.boundingRect().top() / height : -1, 0, 'f', 1)
        .arg(backend->property("bypassed").toBool() ? QStringLiteral("out") : QStringLiteral("in"))
        .arg(Drawn(path, backend->property("width").toDouble(), height));
}
QString HPFBand(QQuickItem* graph)
{
    return EQBand(graph, 0, false);
}
QString MidBand(QQuickItem* graph)
{
    return EQBand(graph, 1);
}

// The engine's objects of the channel, as a peer finds them.
std::string SocketPreamp(cChannel* channel)
{
    const cAudioSendPoint* const point = channel->GetInputSource();
    auto* const socket = point != nullptr ? dynamic_cast<cSocket*>(point->GetParent()) : nullptr;
    return socket != nullptr ? socket->GetPreampName() : std::string();
}
std::string Attenuator(cChannel* channel)
{
    return channel->GetDigitalAttenuatorName().toStdString();
}
std::string HPF(cChannel* channel)
{
    return channel->GetHPFIntermediateName();
}
std::string Gate(cChannel* channel)
{
    return channel->GetGateIntermediateName();
}
std::string Comp(cChannel* channel)
{
    return channel->GetCompIntermediateName();
}
std::string PEQ(cChannel* channel)
{
    return channel->GetPEQIntermediateName();
}
std::string GraphicEQ(cChannel* channel)
{
    char name[80];
    std::snprintf(name, sizeof(name), "%sGraphic EQ, Mix Channel %02d - Intermediate",
                  cUIManagerHolder::GetStageBoxPrefix().c_str(), int(channel->GetMixBusNumber()) + 1);
    return name;
}
// The first mono aux, on the right bank's first layer, with a graphic EQ.
cChannel* FirstAux()
{
    sChannelStripKey key;
    key.mChannelStripType = MONO_AUX_CHANNEL;
    key.mChannelStripTypeNumber = 0;
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(key);
}
// The second input, on the left screen's south strip.
cChannel* SecondInput()
{
    sChannelStripKey key;
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = 1;
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(key);
}
std::string Delay(cChannel* channel)
{
    char name[80];
    std::snprintf(name, sizeof(name), "%sDelay, Input Channel %02d - Intermediate",
                  cUIManagerHolder::GetStageBoxPrefix().c_str(), int(channel->GetIndex()) + 1);
    return name;
}

struct sRoundTrip
{
    const char* mTab;
    // The shown part of the page the control stands in, by its path of names; "Delay Cell" is the
    // selected channel's cell.
    const char* mPart;
    const char* mControl;
    eGesture mGesture;
    std::string (*mObject)(cChannel*);
    UWORD mParameter;
    // The payload's bytes: a byte or a big-endian word.
    int mBytes;
    // What the peer sets, and what the control then shows.
    UWORD mPeerWord;
    const char* mPeerText;
    // The page's item that draws the value (a graph, or the control itself), the Bank strip's item
    // that shows it, and how either is read; none where the page or the strip has none.
    const char* mPageShows;
    const char* mBankShows;
    QString (*mRead)(QQuickItem*);
    // The channel the case works, as the surface's select key chooses it, and on which screen; the
    // left screen's own unless given.
    cChannel* (*mChannel)();
    bool mRightScreen;
};

// The preamp's gain, trim, pad, 48 V and polarity; the high-pass's frequency and in; the gate's
// threshold and in; the compressor's threshold, ratio and in; the low-mid band's gain and
// frequency and the PEQ's in; the channel's delay and its in; an aux's PEQ band, compressor and
// graphic EQ band.
const sRoundTrip kRoundTrips[] = {
    {"Preamp", "preampPanel", "Preamp Gain", SLIDE, SocketPreamp, 0x1001, 2, 0xA000, "32.0 dB", "Preamp Gain",
     "preampGain", ShownText, nullptr, false},
    {"Preamp", "trimPanel", "Preamp Trim", SLIDE, Attenuator, 0x1000, 2, 0x8000 - 3 * 256, "-3.0 dB", nullptr,
     nullptr, nullptr, nullptr, false},
    {"Preamp", "preampPanel", "padSwitch", PRESS, SocketPreamp, 0x1004, 1, 0, "off", "padSwitch", "padLamp", ShownText,
     nullptr, false},
    {"Preamp", "preampPanel", "phantomSwitch", PRESS, SocketPreamp, 0x1003, 1, 0, "off", "phantomSwitch",
     "phantomLamp", ShownText, nullptr, false},
    {"Preamp", "trimPanel", "polaritySwitch", PRESS, Attenuator, 0x1001, 1, 0, "off", "polaritySwitch",
     "polarityLamp", ShownText, nullptr, false},
    {"Filter", "FiltersForm", "HPF Frequency", SLIDE, HPF, 0x1001, 2, 36707, "1.00 kHz", "Filters Form Graph",
     "filtersSection/eqCurve", HPFBand, nullptr, false},
    {"Filter", "FiltersForm", "HPF In Button", PRESS, HPF, 0x1000, 1, 1, "Out", "Filters Form Graph",
     "filtersSection/eqCurve", HPFBand, nullptr, false},
    {"Gate", "GatePanel", "Threshold", SLIDE, Gate, 0x1001, 2, 0x8000 - 2560, "-10.0 dB", "Expander Graph",
     "gateSection/gateCurve", GateCurve, nullptr, false},
    {"Gate", "GateForm", "Gate In Button", PRESS, Gate, 0x1009, 1, 0, "Out", "Expander Graph", "gateSection/gateCurve",
     GateCurve, nullptr, false},
    {"Comp", "ManualCompressorPanel", "Threshold", SLIDE, Comp, 0x1000, 2, 0x8000 - 2560, "-10.0 dB", "Comp Graph",
     "compSection/compCurve", CompCurve, nullptr, false},
    {"Comp", "ManualCompressorPanel", "Ratio", SLIDE, Comp, 0x1002, 2, 24, "4 : 1", "Comp Graph", "compSection/compCurve",
     CompCurve, nullptr, false},
    {"Comp", "CompressorForm", "Comp In Button", PRESS, Comp, 0x1007, 1, 0, "Out", "Comp Graph", "compSection/compCurve",
     CompCurve, nullptr, false},
    {"PEQ", "PEQ Bands/Band 1", "Gain", SLIDE, PEQ, 0x1007, 2, 0x8000 + 768, "3.0 dB", "PEQ Graph", "peqSection/eqCurve",
     MidBand, nullptr, false},
    {"PEQ", "PEQ Bands/Band 1", "Freq", SLIDE, PEQ, 0x100B, 2, 36707, "1.00 kHz", "PEQ Graph", "peqSection/eqCurve", MidBand,
     nullptr, false},
    {"PEQ", "PEQForm", "PEQ In Button", PRESS, PEQ, 0x1000, 1, 0, "In", "PEQ Graph", "peqSection/eqCurve", MidBand, nullptr,
     false},
    {"Delay", "Delay Cell", "Delay In Button", PRESS, Delay, 0x1001, 1, 0, "In", nullptr, nullptr, nullptr,
     nullptr, false},
    // 960 samples at 96 kHz.
    {"Delay", "Delay Cell", "Delay Value", NONE, Delay, 0x1000, 2, 960, "10.00 ms", nullptr, nullptr, nullptr,
     nullptr, false},
    // An aux's PEQ band, compressor and graphic EQ band, on the right screen: a fader shows its gain
    // in dB over it (the unit stands once beside the row).
    {"PEQ", "PEQ Bands/Band 1", "Gain", SLIDE, PEQ, 0x1007, 2, 0x8000 + 768, "3.0 dB", "PEQ Graph", "peqSection/eqCurve",
     MidBand, FirstAux, true},
    {"Comp", "ManualCompressorPanel", "Threshold", SLIDE, Comp, 0x1000, 2, 0x8000 - 2560, "-10.0 dB", "Comp Graph",
     "compSection/compCurve", CompCurve, FirstAux, true},
    {"NEQ", "GEQ Faders", "knob", FADER, GraphicEQ, 0x1022, 2, 0x8600, "6.0", "GEQ Graph", "geqSection/geqCurve", GEQCurve,
     FirstAux, true},
};

QByteArray Payload(UWORD word, int bytes)
{
    QByteArray payload;
    if (bytes == 2)
    {
        payload.append(char(word >> 8));
    }
    payload.append(char(word & 0xFF));
    return payload;
}

int WordOf(const QByteArray& payload)
{
    if (payload.size() == 1)
    {
        return UBYTE(payload.at(0));
    }
    if (payload.size() == 2)
    {
        return (UBYTE(payload.at(0)) << 8) | UBYTE(payload.at(1));
    }
    return -1;
}

class cProcessingRoundTripsTest : public nPageTour::cPageTour
{
protected:
    void SetUp() override
    {
        nPageTour::cPageTour::SetUp();
        RunOfflineToProcessing();
        ASSERT_FALSE(HasFatalFailure());
        mChannel = Dialog()->GetSelectedChannel();
        ASSERT_NE(mChannel, nullptr);
        ASSERT_TRUE(mChannel->isInput());
        ASSERT_TRUE(mPeer.Connect()) << mPeer.Dump();
    }

    // The shown items of that name below below.
    static QQuickItem* ShownNamed(QQuickItem* below, const QString& name)
    {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            below, [&](QQuickItem* item) { return item->objectName() == name && nPageChecks::Shown(item); }, found);
        return found.empty() ? nullptr : found.front();
    }
    // The processing page's tab of that name touched, and its page made.
    ::testing::AssertionResult OpenTab(const char* name)
    {
        QQuickItem* const tab = AwaitTab(name);
        if (tab == nullptr)
        {
            return ::testing::AssertionFailure() << "no \"" << name << "\" tab";
        }
        const ::testing::AssertionResult touched = Touch(tab);
        if (touched)
        {
            Chosen(tab, kTabChosenMilliseconds);
        }
        return touched;
    }
    QQuickItem* Part(const sRoundTrip& trip)
    {
        if (std::string(trip.mPart) != "Delay Cell")
        {
            QQuickItem* part = mArea;
            for (const QString& name : QString::fromLatin1(trip.mPart).split(QLatin1Char('/')))
            {
                part = part != nullptr ? ShownNamed(part, name) : nullptr;
            }
            return part;
        }
        std::vector<QQuickItem*> cells;
        nEditorWindowItems::Collect(
            mArea,
            [](QQuickItem* item) {
                return item->objectName().startsWith(QLatin1String("Delay Cell ")) &&
                       item->property("selected").toBool();
            },
            cells);
        return cells.empty() ? nullptr : cells.front();
    }
    // The control; a fader by its knob.
    QQuickItem* Control(const sRoundTrip& trip)
    {
        QQuickItem* const part = Part(trip);
        QQuickItem* const control = part != nullptr ? ShownNamed(part, QString::fromLatin1(trip.mControl)) : nullptr;
        return control != nullptr && trip.mGesture == FADER ? control->parentItem() : control;
    }
    QQuickItem* PageShows(const sRoundTrip& trip)
    {
        return ShownNamed(mArea, QString::fromLatin1(trip.mPageShows));
    }
    static QObject* DriverOf(QQuickItem* control)
    {
        return control != nullptr ? control->property("driver").value<QObject*>() : nullptr;
    }
    static QQuickItem* SliderOf(QQuickItem* control)
    {
        std::vector<QQuickItem*> sliders;
        nEditorWindowItems::Collect(control, [](QQuickItem* item) { return item->inherits("QQuickSlider"); }, sliders);
        return sliders.empty() ? nullptr : sliders.front();
    }

    // A drag along the control's slider from its handle, half the way to the end with more room.
    ::testing::AssertionResult Slide(QQuickItem* control)
    {
        QQuickItem* const slider = SliderOf(control);
        QQuickItem* const handle = slider != nullptr ? slider->property("handle").value<QQuickItem*>() : nullptr;
        if (handle == nullptr)
        {
            return ::testing::AssertionFailure() << "no slider with a handle";
        }
        const QPoint from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        const int left = from.x() - int(slider->mapToScene(QPointF(0, 0)).x());
        const int right = int(slider->mapToScene(QPointF(slider->width(), 0)).x()) - from.x();
        const int by = right > left ? right / 2 : -left / 2;
        if (std::abs(by) < 10)
        {
            return ::testing::AssertionFailure() << "no room to drag";
        }
        Drag(from, from + QPoint(by, 0), 8);
        return ::testing::AssertionSuccess();
    }

    // The Bank tab touched: the strip of the channel once it shows.
    QQuickItem* BankStrip(cChannel* channel)
    {
        QQuickItem* const bank = Named(Named(mScreen, QStringLiteral("westPanel")), QStringLiteral("tab9"));
        if (!Touch(bank))
        {
            ADD_FAILURE() << "no Bank tab";
            return nullptr;
        }
        Chosen(bank, kMainTabChosenMilliseconds);
        QQuickItem* strip = nullptr;
        WaitUntil([&] {
            std::vector<QQuickItem*> strips;
            nEditorWindowItems::Collect(
                mScreen,
                [&](QQuickItem* item) {
                    return (item->objectName() == QLatin1String("multiChannelInputStrip") ||
                            item->objectName() == QLatin1String("multiChannelMixOutputStrip")) &&
                           nPageChecks::Shown(item) && item->property("channel").value<QObject*>() == channel;
                },
                strips);
            strip = strips.empty() ? nullptr : strips.front();
            return strip != nullptr;
        });
        return strip;
    }

    // The peer hears the engine's object take the page's driver's word.
    ::testing::AssertionResult EngineFollows(const std::string& object, UWORD parameter, QObject* driver)
    {
        const auto word = [&] { return driver->property("networkValue").toInt(); };
        if (WaitUntil([&] { return WordOf(mPeer.Last(object, parameter)) == word(); }))
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the engine has " << WordOf(mPeer.Last(object, parameter))
                                             << ", the page " << word();
    }

    // One case, from the Processing tab: a case that fails leaves the next its own start.
    void RoundTrip(const sRoundTrip& trip)
    {
        mScreenName = trip.mRightScreen ? "right" : "left";
        mScreen = Item(Window(), trip.mRightScreen ? "rightScreenPage" : "leftScreenPage");
        ASSERT_NE(mScreen, nullptr);
        mArea = Named(mScreen, QStringLiteral("mainArea"));
        ASSERT_NE(mArea, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Dialog() != nullptr && Dialog()->IsReady(); }));
        cChannel* const channel = trip.mChannel != nullptr ? trip.mChannel() : mChannel;
        ASSERT_NE(channel, nullptr);
        if (Dialog()->GetSelectedChannel() != channel)
        {
            Dialog()->RequestChannelChange(channel);
            ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetSelectedChannel() == channel; }));
        }
        TouchProcessing();
        ASSERT_TRUE(OpenTab(trip.mTab));
        QQuickItem* control = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (control = Control(trip)) != nullptr; }))
            << trip.mControl << " not shown in " << trip.mPart;
        const std::string object = trip.mObject(channel);
        ASSERT_FALSE(object.empty());
        ASSERT_TRUE(mPeer.Watch(object, {trip.mParameter})) << object << "\n" << mPeer.Dump();
        const QByteArray engineBefore = mPeer.Last(object, trip.mParameter);

        // (1) The page's gesture reaches the engine's object, as the peer hears it.
        if (trip.mGesture == SLIDE)
        {
            QObject* const driver = DriverOf(control);
            ASSERT_NE(driver, nullptr);
            const int before = driver->property("networkValue").toInt();
            ASSERT_TRUE(Slide(control));
            ASSERT_TRUE(WaitUntil([&] { return driver->property("networkValue").toInt() != before; }))
                << "the drag moved nothing";
            EXPECT_TRUE(EngineFollows(object, trip.mParameter, driver));
        }
        else if (trip.mGesture == FADER)
        {
            QObject* const driver = DriverOf(control);
            QQuickItem* const knob = ShownNamed(control, QString::fromLatin1(trip.mControl));
            ASSERT_NE(driver, nullptr);
            ASSERT_NE(knob, nullptr);
            const int before = driver->property("networkValue").toInt();
            const QPoint from = knob->mapToScene(QPointF(knob->width() / 2, knob->height() / 2)).toPoint();
            const int room = from.y() - int(control->mapToScene(QPointF(0, 0)).y());
            ASSERT_GT(room, 20) << "room to push the fader up";
            // To the top, well clear of where the peer then puts it.
            Drag(from, from - QPoint(0, room), 8);
            ASSERT_TRUE(WaitUntil([&] { return driver->property("networkValue").toInt() != before; }))
                << "the drag moved nothing";
            EXPECT_TRUE(EngineFollows(object, trip.mParameter, driver));
        }
        else if (trip.mGesture == PRESS)
        {
            const QString before = ShownText(control);
            ASSERT_TRUE(Touch(control));
            EXPECT_TRUE(WaitUntil([&] { return ShownText(control) != before; })) << "still " << before.toStdString();
            EXPECT_TRUE(WaitUntil([&] {
                const QByteArray now = mPeer.Last(object, trip.mParameter);
                return now.size() == trip.mBytes && now != engineBefore;
            })) << "the engine's " << engineBefore.toHex().toStdString() << " stays";
        }
        Settle();

        // (2) The peer's own value moves the control, its text, the page's curve and the Bank's section.
        const QString textBefore = ShownText(control);
        ASSERT_NE(textBefore, QString::fromUtf8(trip.mPeerText)) << "the peer's value would change nothing";
        const QString pageBefore = trip.mPageShows != nullptr ? trip.mRead(PageShows(trip)) : QString();
        mPeer.SendBytes(object, trip.mParameter, Payload(trip.mPeerWord, trip.mBytes));
        EXPECT_TRUE(WaitUntil([&] { return ShownText(control) == QString::fromUtf8(trip.mPeerText); }))
            << "shows \"" << ShownText(control).toStdString() << "\" (" << ShownText(control).toUtf8().toHex().toStdString()
            << ")\n"
            << mPeer.Dump();
        if (QQuickItem* const slider = trip.mGesture == SLIDE ? SliderOf(control) : nullptr)
        {
            EXPECT_TRUE(WaitUntil([&] {
                return slider->property("value").toDouble() == DriverOf(control)->property("networkValue").toDouble();
            })) << "the slider stays at " << slider->property("value").toDouble();
        }
        QString page;
        if (trip.mPageShows != nullptr)
        {
            EXPECT_TRUE(WaitUntil([&] {
                page = trip.mRead(PageShows(trip));
                return page != pageBefore;
            })) << trip.mPageShows << " stays " << pageBefore.toStdString();
        }
        Judge(QStringList{QStringLiteral("Processing"), QString::fromLatin1(trip.mTab),
                          QString::fromLatin1(trip.mControl) + QStringLiteral(" from the peer")});
        if (trip.mBankShows == nullptr)
        {
            return;
        }
        QQuickItem* const strip = BankStrip(channel);
        ASSERT_NE(strip, nullptr) << "the channel's strip on the Bank page";
        // "section/item": the item within that section of the strip.
        QQuickItem* bank = strip;
        for (const QString& name : QString::fromLatin1(trip.mBankShows).split(QLatin1Char('/')))
        {
            bank = bank != nullptr ? ShownNamed(bank, name) : nullptr;
        }
        ASSERT_NE(bank, nullptr) << "no " << trip.mBankShows << " on the channel's strip";
        EXPECT_TRUE(WaitUntil([&] { return trip.mRead(bank) == page; }))
            << trip.mBankShows << " shows " << trip.mRead(bank).toStdString() << ", the page " << page.toStdString();
        Judge(QStringList{QStringLiteral("Bank"),
                          QString::fromLatin1(trip.mControl) + QStringLiteral(" from the peer")});
    }

    // A touch on the screen's south strip LCD that shows the channel, which then is the screen's.
    void SelectOnSouth(bool rightScreen, cChannel* channel)
    {
        mScreen = Item(Window(), rightScreen ? "rightScreenPage" : "leftScreenPage");
        ASSERT_NE(mScreen, nullptr);
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Dialog() != nullptr && Dialog()->IsReady(); }));
        if (Dialog()->GetSelectedChannel() == channel)
        {
            return;
        }
        cSouthChannelStrips* const south = Dialog()->GetSouthFormBackend();
        ASSERT_NE(south, nullptr);
        int shown = -1;
        ASSERT_TRUE(WaitUntil([&] {
            for (int row = 0; row < south->GetDisplays()->count(); ++row)
            {
                if (south->GetDisplays()->at(row)->GetChannel() == channel)
                {
                    shown = row;
                }
            }
            return shown >= 0;
        })) << "the channel is not on the south strip";
        QQuickItem* const lcd = Named(mScreen, QStringLiteral("southLCD%1").arg(shown));
        ASSERT_NE(lcd, nullptr);
        ASSERT_TRUE(Touch(Named(lcd, QStringLiteral("touchArea"))));
        ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetSelectedChannel() == channel; }));
    }

    cChannel* mChannel = nullptr;
    cEnginePeerProcess mPeer;
};

// The channel chosen on the screen itself, by a touch on its south strip: the page's drivers reach
// the engine through that screen's channel selector. A gate attack on an input on the left screen, a
// graphic EQ band of an aux on the right.
TEST_F(cProcessingRoundTripsTest, AGateAttackAndAGraphicEQFaderOnAChannelTouchedOnTheScreenReachTheEngine)
{
    const sRoundTrip trips[] = {
        {"Gate", "GatePanel", "Attack", SLIDE, Gate, cGate::kAttackParameter, 2, 10123, "50.0 \u00b5s", nullptr,
         nullptr, nullptr, SecondInput, false},
        {"NEQ", "GEQ Faders", "knob", FADER, GraphicEQ, 0x1022, 2, 0x8600, "6.0", "GEQ Graph", "geqSection/geqCurve",
         GEQCurve, FirstAux, true},
    };
    for (const sRoundTrip& trip : trips)
    {
        SCOPED_TRACE(std::string(trip.mRightScreen ? "right " : "left ") + trip.mTab + " " + trip.mControl);
        SelectOnSouth(trip.mRightScreen, trip.mChannel());
        ASSERT_FALSE(HasFatalFailure());
        RoundTrip(trip);
    }
    Verdicts();
}

// An FX send chosen while the processing screen shows an input's delays: an FX send has no delay of
// its own, so the screen shows its one tab, "FX Unit", and its page, with no delay cell left over.
TEST_F(cProcessingRoundTripsTest, AnFXSendChosenWhileTheDelaysShowGetsItsFXUnitPage)
{
    mScreen = Item(Window(), "leftScreenPage");
    ASSERT_NE(mScreen, nullptr);
    mArea = Named(mScreen, QStringLiteral("mainArea"));
    ASSERT_NE(mArea, nullptr);
    // The default layout has no FX send: a pair of mono FX sends, as the mixer configuration page
    // steps them.
    auto* const stageBox =
        dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    ASSERT_NE(stageBox, nullptr);
    sMixerConfigurationSettings configuration = stageBox->GetMixerConfiguration();
    sChannelStripKey key;
    key.mChannelStripType = MONO_FX_SEND_CHANNEL;
    key.mChannelStripTypeNumber = 0;
    if (configuration.mNumberOfMonoFXSends == 0)
    {
        configuration.mNumberOfMonoFXSends = UBYTE(configuration.mNumberOfMonoFXSends + 2);
        stageBox->SendMixerConfigurationSetMessage(&configuration, false);
    }
    cChannel* send = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        send = cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(key);
        return send != nullptr && send->IsVisible();
    }, nEditorWindowItems::kOfflineStartTimeOutMilliseconds));
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(WaitUntil([&] { return Dialog() != nullptr && Dialog()->IsReady(); }));
    if (Dialog()->GetSelectedChannel() != mChannel)
    {
        Dialog()->RequestChannelChange(mChannel);
        ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetSelectedChannel() == mChannel; }));
    }
    TouchProcessing();
    ASSERT_TRUE(OpenTab("Delay"));
    const sRoundTrip delays{"Delay", "Delay Cell", "Delay In Button", PRESS, Delay, 0x1001, 1, 0, "In", nullptr,
                            nullptr, nullptr, nullptr, false};
    ASSERT_TRUE(WaitUntil([&] { return Part(delays) != nullptr; })) << "no delay cell of the input";

    Dialog()->RequestChannelChange(send);
    ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetSelectedChannel() == send; }));
    cProcessingFormBackend* const processing = Dialog()->GetProcessingFormBackend();
    ASSERT_NE(processing, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return processing->GetTab() == cProcessingTabs::FX; })) << int(processing->GetTab());
    EXPECT_NE(AwaitTab("FX Unit"), nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        for (const QPointer<QQuickItem>& button : TabButtons(mArea))
        {
            if (TabName(button.data()) == QLatin1String("Delay"))
            {
                return false;
            }
        }
        std::vector<QQuickItem*> cells;
        nEditorWindowItems::Collect(
            mArea,
            [](QQuickItem* item) {
                return item->objectName().startsWith(QLatin1String("Delay Cell ")) && nPageChecks::Shown(item);
            },
            cells);
        return cells.empty();
    })) << "the delays still show";
    Judge(QStringList{QStringLiteral("Processing"), QStringLiteral("FX send from the delays")});
    Verdicts();
}

TEST_F(cProcessingRoundTripsTest, EachPagesGestureReachesTheEngineAndAPeersValueComesBackToThePageAndTheBank)
{
    for (const sRoundTrip& trip : kRoundTrips)
    {
        SCOPED_TRACE(std::string(trip.mRightScreen ? "right " : "left ") + trip.mTab + " " + trip.mControl);
        RoundTrip(trip);
    }
    Verdicts();
}
} // namespace
