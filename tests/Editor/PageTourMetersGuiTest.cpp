// The Meters screen's RTA and user views, reached as a user reaches them and judged as the tour judges
// its pages. The RTA:
// with no audio board the in-process engine's analyser shows the signal generator's signal. A peer
// process over TCP sets the generator as a console's other unit would, and the page shows its level;
// the generator's mute, pressed on the RTA's own SigGen tab, reaches the engine and the page goes
// silent. Each view (line graph, bars, sonograms) is chosen by touch and judged; with
// OSTRAND_PAGE_SHOTS=<folder> each is saved there like the tour's pages. A user view: its options
// pop-up edits the view strip by strip by touch, "Apply" keeps it in the surface's custom-metering
// file and the page shows it, and a peer's change of the surface's view comes back to both.
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "StageBox/Core/SignalGeneratorManager.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/PageTour.h"
#include "tests/Support/ImageContent.h"
#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/MeteringFormBackend.h"
#include "Editor/Application.h"
#include "Surface/Core/CustomMeteringManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Forms/Processing/MeterStripBackend.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QQuickItem>

#include <cmath>
#include <string>
#include <vector>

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

namespace
{
// The keys of a view's row as the pop-up holds them.
std::vector<std::pair<int, int>> RowKeys(const cCustomMeterConfig* view, int row)
{
    std::vector<std::pair<int, int>> keys;
    for (const cMeterStrip* strip : view->GetRow(row)->toList())
    {
        keys.emplace_back(int(strip->GetKey().mChannelStripType), int(strip->GetKey().mChannelStripTypeNumber));
    }
    return keys;
}

std::vector<std::pair<int, int>> LayoutKeys(const QList<sChannelStripKey>& row)
{
    std::vector<std::pair<int, int>> keys;
    for (const sChannelStripKey& key : row)
    {
        keys.emplace_back(int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
    }
    return keys;
}

// The strips a user view draws, spacers included.
size_t DrawnStrips(QQuickItem* form)
{
    std::vector<QQuickItem*> found;
    nEditorWindowItems::Collect(form,
                                [](QQuickItem* item) {
                                    return item->isVisible() && (item->objectName().startsWith(QLatin1String("meterStrip ")) ||
                                                                 item->objectName() == QLatin1String("meterSpacer"));
                                },
                                found);
    return found.size();
}

TEST_F(cMetersTourTest, AUserViewIsEditedStripByStripKeptInTheSurfacesFileAndAPeersChangeComesBack)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(MainTab("tab1"));
    ASSERT_TRUE(Touch(Shown("meteringTab3")));
    ASSERT_TRUE(WaitUntil([&] { return Shown("emptyViewText") != nullptr; }));
    Settle();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cCustomMeterConfig* const view =
        holder->GetCustomMeteringManagerClient()->GetViews()->at(0);
    ASSERT_NE(view, nullptr);
    auto* const meters = qobject_cast<cMeteringFormBackend*>(holder->meteringFormBackend());
    ASSERT_NE(meters, nullptr);

    // "Metering Options" opens the view's pop-up.
    ASSERT_TRUE(Touch(Shown("meteringOptions")));
    QObject* const popupObject = nEditorWindowItems::Object(Window(), "customMeteringOptionsPopup");
    ASSERT_NE(popupObject, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return popupObject->property("opened").toBool(); }));
    auto* const content = popupObject->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    QQuickItem* const popup = content->parentItem();
    Settle();
    const auto inPopup = [&](const QString& name) { return Named(popup, name); };
    const auto touch = [&](const QString& name) {
        QQuickItem* const item = inPopup(name);
        const ::testing::AssertionResult touched = TouchInPopup(item);
        if (touched)
        {
            Settle();
        }
        return touched ? ::testing::AssertionSuccess() : (::testing::AssertionFailure() << name.toStdString());
    };
    const auto channelButton = [&](int family, int n) -> QString {
        MetersModel* const list = family == 0 ? meters->GetInputMeters() : meters->GetMixMeters();
        return QStringLiteral("customAdd ") + list->at(n)->GetChannel()->ShortName();
    };
    const auto key = [&](int family, int n) {
        MetersModel* const list = family == 0 ? meters->GetInputMeters() : meters->GetMixMeters();
        const sChannelStripKey k = list->at(n)->GetChannel()->GetKey();
        return std::make_pair(int(k.mChannelStripType), int(k.mChannelStripTypeNumber));
    };

    // Inputs 1, 2 and 3 and a spacer into row 1; input 3 moved to the front.
    for (int input = 0; input < 3; ++input)
    {
        ASSERT_TRUE(touch(channelButton(0, input)));
    }
    ASSERT_TRUE(touch(QStringLiteral("customAddSpacer")));
    ASSERT_TRUE(touch(QStringLiteral("customStrip0_2")));
    ASSERT_TRUE(touch(QStringLiteral("customMoveLeft")));
    ASSERT_TRUE(touch(QStringLiteral("customMoveLeft")));
    const std::pair<int, int> spacer{0, 0};
    EXPECT_EQ(RowKeys(view, 0), (std::vector<std::pair<int, int>>{key(0, 2), key(0, 0), key(0, 1), spacer}));
    // The first mix into row 2; input 1 moved down to it, input 2 removed.
    ASSERT_TRUE(touch(QStringLiteral("customAddToRow1")));
    ASSERT_TRUE(touch(QStringLiteral("customFamilyTab1")));
    ASSERT_TRUE(touch(channelButton(1, 0)));
    ASSERT_TRUE(touch(QStringLiteral("customStrip0_1")));
    ASSERT_TRUE(touch(QStringLiteral("customOtherRow")));
    ASSERT_TRUE(touch(QStringLiteral("customStrip0_1")));
    ASSERT_TRUE(touch(QStringLiteral("customRemove")));
    // A channel shows once a row: its button is offered only for the other row.
    EXPECT_FALSE(inPopup(channelButton(1, 0))->isEnabled());
    const std::vector<std::pair<int, int>> row1{key(0, 2), spacer};
    const std::vector<std::pair<int, int>> row2{key(1, 0), key(0, 0)};
    EXPECT_EQ(RowKeys(view, 0), row1);
    EXPECT_EQ(RowKeys(view, 1), row2);
    EXPECT_TRUE(WaitUntil([&] { return view->IsDirty(); }));
    EXPECT_EQ(nPageChecks::TextOf(inPopup(QStringLiteral("customRowTitle0"))), QStringLiteral("Row 1: 2 strips"));
    Judge(QStringList{QStringLiteral("Meters"), QStringLiteral("User 1"), QStringLiteral("options")}, popup);

    // "Apply": the surface keeps the view in its file, and the page draws it once it comes back.
    ASSERT_TRUE(touch(QStringLiteral("applyCustomMeters")));
    cCustomMeteringManager* const manager = cApplication::Instance()->GetSurface()->GetCustomMeteringManager();
    ASSERT_NE(manager, nullptr);
    const QString file = QDir(manager->GetFolder()).filePath(QStringLiteral("Custom1.dat"));
    const auto line = [](int type, int number) { return QStringLiteral("%1,%2;").arg(type).arg(number); };
    const QString expected = line(row1[0].first, row1[0].second) + line(0, 0) + QLatin1Char('\n') +
                             line(row2[0].first, row2[0].second) + line(row2[1].first, row2[1].second) + QLatin1Char('\n');
    const auto fileHolds = [&](const QString& rows) {
        QFile stored(file);
        return stored.open(QIODevice::ReadOnly) && QString::fromLatin1(stored.readAll()).endsWith(rows);
    };
    const auto surfaceRows = [&] {
        cSyscallMessagesPollLocker pollLock;
        std::vector<std::vector<std::pair<int, int>>> rows;
        for (const QList<sChannelStripKey>& row : manager->GetLayout(0))
        {
            rows.push_back(LayoutKeys(row));
        }
        return rows;
    };
    EXPECT_TRUE(WaitUntil([&] { return surfaceRows() == std::vector<std::vector<std::pair<int, int>>>{row1, row2}; }));
    EXPECT_TRUE(WaitUntil([&] { return fileHolds(expected); })) << file.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !view->IsDirty(); }));
    ASSERT_TRUE(touch(QStringLiteral("closeCustomMeters")));
    ASSERT_TRUE(WaitUntil([&] { return !popupObject->property("opened").toBool(); }));
    QQuickItem* const form = Shown("userMeteringForm0");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return DrawnStrips(form) == 4; }));
    Judge(QStringList{QStringLiteral("Meters"), QStringLiteral("User 1"), QStringLiteral("applied")});

    // A peer sets the surface's view to one row of input 10: file, pop-up and page follow.
    const std::string name = nDiscoveryPrefixes::Surface() + cCustomMeteringManager::kName;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(name, {cCustomMeteringManager::kFirstLayoutMethod})) << peer.Dump();
    const int inputType = key(0, 9).first;
    peer.SendBytes(name, cCustomMeteringManager::kFirstLayoutMethod,
                   QByteArray::fromHex(QByteArray("0101") + QByteArray::number(inputType, 16).rightJustified(2, '0') + "09"));
    EXPECT_TRUE(WaitUntil([&] { return RowKeys(view, 0) == std::vector<std::pair<int, int>>{key(0, 9)}; }));
    EXPECT_TRUE(view->GetRow(1)->isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return fileHolds(line(inputType, 9) + QLatin1Char('\n')); }));
    EXPECT_TRUE(WaitUntil([&] { return DrawnStrips(form) == 1; }));
    Verdicts();
}
} // namespace
