// The Meters screen's RTA tab, reached as a user reaches it and judged as the tour judges its pages:
// with no audio board the in-process engine's analyser shows the signal generator's signal. A peer
// process over TCP sets the generator as a console's other unit would, and the page shows its level;
// the generator's mute, pressed on the RTA's own SigGen tab, reaches the engine and the page goes
// silent. Each view (line graph, bars, sonograms) is chosen by touch and judged; with
// OSTRAND_PAGE_SHOTS=<folder> each is saved there like the tour's pages.
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "StageBox/Core/SignalGeneratorManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/PageTour.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>
#include <QQuickItem>

#include <cmath>
#include <string>

namespace
{
using nEditorWindowItems::Named;

// A word as the generator's messages carry it, high byte first.
QByteArray WordBytes(UWORD word)
{
    return QByteArray::fromHex(QByteArray::number(word, 16).rightJustified(4, '0'));
}

class cMetersTourTest : public nPageTour::cPageTour
{
protected:
    void Start()
    {
        mUnit = "tarquel";
        mScreenName = "left";
        RunOffline("runOfflineButton", "leftScreenPage");
    }
    // The item of that name below the page's area, shown or not.
    QQuickItem* Below(const char* name) const { return Named(mArea, QString::fromLatin1(name)); }
    QString Text(const char* name) const { return nPageChecks::TextOf(Below(name)); }
    // What the window draws of the item.
    QImage Picture(QQuickItem* item)
    {
        const QImage frame = Window().grabFramebuffer();
        const QRectF area = nPageChecks::SceneRect(item);
        const qreal ratio = frame.devicePixelRatio();
        return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
    }
    // A view chosen by its button, once the manager holds it.
    ::testing::AssertionResult View(const char* button, int mode)
    {
        const ::testing::AssertionResult touched = Touch(Shown(button));
        if (!touched)
        {
            return touched;
        }
        cUIRTAControlManager* const rta = cUIManagerHolder::Instance()->GetRTAMeters();
        if (!WaitUntil([&] { return rta->GetVisualisationModeDriverObject()->property("value").toInt() == mode; }))
        {
            return ::testing::AssertionFailure() << button << " chooses no view " << mode;
        }
        Settle();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(cMetersTourTest, TheRTAShowsTheGeneratorsSignalInEachViewAndFallsSilentWhenItIsMuted)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainTab("tab1"));
    ASSERT_TRUE(Touch(Shown("meteringTab7")));
    ASSERT_TRUE(WaitUntil([&] { return Shown("rtaPage") != nullptr; }));
    Settle();
    cUIRTAControlManager* const rta = cUIManagerHolder::Instance()->GetRTAMeters();
    ASSERT_NE(rta, nullptr);

    // The peer sets pink noise at -6 dB, unmuted: the page shows the signal at that level.
    const std::string generator = nDiscoveryPrefixes::StageBox() + cSignalGeneratorManager::kName;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(generator, {cSignalGeneratorManager::kSignalTypeMethod, cSignalGeneratorManager::kLevelMethod,
                                       cSignalGeneratorManager::kMuteMethod}))
        << peer.Dump();
    peer.SendBytes(generator, cSignalGeneratorManager::kSignalTypeMethod, QByteArray(1, char(SIGNAL_GENERATOR_PINK_NOISE)));
    peer.SendBytes(generator, cSignalGeneratorManager::kLevelMethod, WordBytes(GainToUWORD(-6 * 256)));
    peer.SendBytes(generator, cSignalGeneratorManager::kMuteMethod, QByteArray(1, '\0'));
    EXPECT_TRUE(WaitUntil([&] { return Text("signalText").startsWith(QLatin1String("Signal -6.0 dB")); }))
        << Text("signalText").toStdString();

    // Line graph: the RMS curve through all 61 bands, pink noise level across them, 18 dB below the
    // signal (its power spread over 61 bands), inside the graph.
    ASSERT_TRUE(View("rtaModeLine", 0));
    QQuickItem* const lines = Shown("rtaLineGraphDriver");
    ASSERT_NE(lines, nullptr);
    const auto average = [&] {
        return qvariant_cast<QPainterPathWrapperBase*>(lines->property("averagePath"))->painterPath();
    };
    // y of a level shown in dB: +18 at the top, -60 at the bottom.
    const double bandLevel = -6.0 - 10.0 * std::log10(61.0);
    const double expectedY = (18.0 - bandLevel) * lines->height() / 78.0;
    ASSERT_TRUE(WaitUntil([&] {
        const QPainterPath path = average();
        return path.elementCount() == 61 && std::abs(path.elementAt(0).y - expectedY) < 2.0 &&
               std::abs(path.elementAt(60).y - expectedY) < 2.0;
    })) << "band 0 at y " << (average().elementCount() > 0 ? average().elementAt(0).y : -1) << ", " << expectedY
        << " expected";
    for (const char* mark : {"rtaLevelMark18", "rtaLevelMark-60", "rtaFrequencyMark20", "rtaFrequencyMark1k",
                             "rtaFrequencyMark20k"})
    {
        EXPECT_NE(Shown(mark), nullptr) << mark;
    }
    Judge(QStringList{QStringLiteral("Meters"), QStringLiteral("RTA"), QStringLiteral("line")});

    // Bars: every band raised to the same height.
    ASSERT_TRUE(View("rtaModeBars", 1));
    QQuickItem* const low = Shown("rmsBar0");
    QQuickItem* const high = Shown("rmsBar60");
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return low->height() > 0 && std::abs(low->height() - high->height()) < 2.0; }))
        << low->height() << " and " << high->height();
    Judge(QStringList{QStringLiteral("Meters"), QStringLiteral("RTA"), QStringLiteral("bars")});

    // Sonograms: four spans side by side, the 25-second one filling with the noise's colour, and the
    // range of their colours in dB beside them.
    ASSERT_TRUE(View("rtaModeSonogram", 2));
    for (const char* span : {"rtaSonogram0", "rtaSonogram1", "rtaSonogram2", "rtaSonogram3"})
    {
        QQuickItem* const sonogram = Shown(span);
        ASSERT_NE(sonogram, nullptr) << span;
        EXPECT_TRUE(nPageChecks::SceneRect(mArea).contains(nPageChecks::SceneRect(sonogram))) << span;
    }
    EXPECT_EQ(Text("rtaSonogramSpan0"), QStringLiteral("60 Min"));
    EXPECT_EQ(Text("rtaSonogramSpan3"), QStringLiteral("25 Sec"));
    QQuickItem* const recent = Shown("rtaSonogram3");
    EXPECT_TRUE(WaitUntil([&] { return nImageContent::DistinctColours(Picture(recent)) > 2; }))
        << "the 25-second sonogram draws no history";
    QQuickItem* const minimum = Shown("Sonogram Min");
    ASSERT_NE(minimum, nullptr);
    Judge(QStringList{QStringLiteral("Meters"), QStringLiteral("RTA"), QStringLiteral("sonogram")});

    // The generator muted on the RTA's SigGen tab: the engine hears it, and the analyser falls silent.
    ASSERT_TRUE(Touch(Shown("rtaTabSigGen")));
    Settle();
    ASSERT_TRUE(Touch(Shown("sigGenMute")));
    EXPECT_TRUE(WaitUntil([&] { return peer.Last(generator, cSignalGeneratorManager::kMuteMethod) == QByteArray(1, '\1'); }))
        << peer.Last(generator, cSignalGeneratorManager::kMuteMethod).toHex().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Text("signalText").startsWith(QLatin1String("Signal Off ")); }))
        << Text("signalText").toStdString();
    Verdicts();
}
} // namespace
