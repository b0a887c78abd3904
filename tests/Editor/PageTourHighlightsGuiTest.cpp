// The highlights in use, toured as a user meets them in the editor run offline: the surface's Copy
// and Paste keys light the copy/paste targets on the Bank page's strips and on a processing page,
// a touch on a lit target copies it and a paste reaches the other channel's engine object (heard
// by a peer over TCP 51321); the Listen tab lights the listen points and a touch listens there
// until it is touched again; the Safes key shows each section's safe and a touch toggles it; the
// Freeze and Pre keys lay their highlights over the LCDs, whose touch freezes a strip or toggles its
// send between pre and post on the in-process surface. Each state is judged and shot as the page
// tour does (OSTRAND_PAGE_SHOTS=<folder>).
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/qml/SafeHighlightBackEnd.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/Processing/Insert/InsertFormBackend.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "StageBox/Core/SideChainPEQIntermediate.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/Strips/ChannelSendStrip.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/InsertTargetChoice.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;
using namespace nCopyPasteReset;

constexpr UWORD kGateThreshold = 0x1001;

class cHighlightsTourTest : public nPageTour::cPageTour
{
protected:
    void Start()
    {
        mUnit = "tarquel";
        mScreenName = "left";
        RunOffline("runOfflineButton", "leftScreenPage");
        ASSERT_FALSE(HasFatalFailure());
        HearErrors();
    }
    static cUIManagerHolder& Holder() { return *cUIManagerHolder::Instance(); }
    static cUICopyPasteResetManager& CopyPasteReset() { return *Holder().copyPasteResetManager(); }
    static cUIListenManager& Listen() { return *qobject_cast<cUIListenManager*>(Holder().listenManager()); }

    // The Bank tab pressed, and the input strips it shows, left to right.
    std::vector<QQuickItem*> BankInputStrips()
    {
        QQuickItem* const tab = Named(Named(mScreen, QStringLiteral("westPanel")), QStringLiteral("tab9"));
        EXPECT_TRUE(Touch(tab));
        Chosen(tab, kMainTabChosenMilliseconds);
        std::vector<QQuickItem*> strips;
        WaitUntil([&] {
            std::vector<QQuickItem*> found;
            nEditorWindowItems::Collect(
                mArea, [](QQuickItem* item) { return item->objectName() == QLatin1String("multiChannelInputStrip"); },
                found);
            strips.clear();
            std::copy_if(found.begin(), found.end(), std::back_inserter(strips), [](QQuickItem* strip) {
                return nPageChecks::Shown(strip) && strip->width() > 0 && Channel(strip) != nullptr;
            });
            return strips.size() >= 2;
        });
        std::sort(strips.begin(), strips.end(), [](QQuickItem* a, QQuickItem* b) {
            return nPageChecks::SceneRect(a).left() < nPageChecks::SceneRect(b).left();
        });
        Settle();
        return strips;
    }
    static cChannel* Channel(QQuickItem* strip)
    {
        return qobject_cast<cChannel*>(strip->property("channel").value<QObject*>());
    }
    // A section's overlay of that kind ("targetHighlight", "listenHighlight", "safeHighlight").
    static QQuickItem* Overlay(QQuickItem* strip, const char* section, const char* kind)
    {
        return Named(Named(strip, QString::fromLatin1(section)), QString::fromLatin1(kind));
    }
    static bool Lit(QQuickItem* overlay) { return overlay != nullptr && nPageChecks::Shown(overlay); }
    // The overlay's back end has taken the manager's pending task.
    static bool Heard(QQuickItem* overlay, eTask task)
    {
        QObject* const backEnd = overlay->property("backEnd").value<QObject*>();
        return backEnd != nullptr && backEnd->property("pendingTask").toInt() == int(task);
    }
    // The text an overlay shows: its shown entry's.
    static QString Caption(QQuickItem* overlay)
    {
        QString caption;
        nPageChecks::Walk(overlay, [&](QQuickItem* item) {
            if (item->objectName() == QLatin1String("highlightText") && nPageChecks::Shown(item))
            {
                caption = nPageChecks::TextOf(item);
                return false;
            }
            return true;
        });
        return caption;
    }
    // The status of the icon an overlay shows (1 once drawn), and its source.
    static std::string Icon(QQuickItem* overlay)
    {
        std::string icon = "no icon";
        nPageChecks::Walk(overlay, [&](QQuickItem* item) {
            if (item->objectName() == QLatin1String("highlightIcon") && nPageChecks::Shown(item))
            {
                icon = std::to_string(item->property("status").toInt()) + " " +
                       item->property("source").toString().toStdString();
                return false;
            }
            return true;
        });
        return icon;
    }
    // One press and release of a surface key: Copy, Paste and Safes latch, each press switching them
    // on or off, as the console's keys do.
    ::testing::AssertionResult Press(const char* name)
    {
        QQuickItem* const key = Named(Item(Window(), "embeddedSurface"), QString::fromLatin1(name));
        if (key == nullptr)
        {
            return ::testing::AssertionFailure() << "no surface key " << name;
        }
        if (!QMetaObject::invokeMethod(key, "pressed") || !QMetaObject::invokeMethod(key, "released"))
        {
            return ::testing::AssertionFailure() << name << " takes no press";
        }
        return ::testing::AssertionSuccess();
    }
    static bool Pending(eTask task) { return CopyPasteReset().GetPendingTask() == task; }
    // The gate threshold the strip's own gate curve follows, -1 without one.
    static int StripGateThreshold(QQuickItem* strip)
    {
        QObject* const backEnd = strip->property("backEnd").value<QObject*>();
        auto* const gate =
            backEnd != nullptr ? qobject_cast<cGateGraphBackend*>(backEnd->property("gateGraphBackend").value<QObject*>())
                               : nullptr;
        return gate != nullptr && gate->GetThresholdDriver() != nullptr ? int(gate->GetThresholdDriver()->GetNetworkValue())
                                                                        : -1;
    }
    // The first item of that name below that is shown, or null.
    static QQuickItem* ShownNamed(QQuickItem* below, const QString& name)
    {
        std::vector<QQuickItem*> found;
        if (below != nullptr)
        {
            nEditorWindowItems::Collect(
                below, [&](QQuickItem* item) { return item->objectName() == name && nPageChecks::Shown(item); }, found);
        }
        return found.empty() ? nullptr : found.front();
    }
    // The section's "More" button, while shown.
    static QQuickItem* MoreButton(QQuickItem* strip, const char* section)
    {
        return ShownNamed(Named(strip, QString::fromLatin1(section)), QStringLiteral("subTargetsButton"));
    }
    // The strip's unfolded sub-target list (it lies over the strip, above its sections), and its
    // shown entries by caption.
    static QQuickItem* SubTargetList(QQuickItem* strip) { return ShownNamed(strip, QStringLiteral("subTargetList")); }
    static std::map<QString, QQuickItem*> SubTargets(QQuickItem* strip)
    {
        std::map<QString, QQuickItem*> entries;
        QQuickItem* const list = SubTargetList(strip);
        if (list != nullptr)
        {
            nPageChecks::Walk(list, [&](QQuickItem* item) {
                if (item->objectName() == QLatin1String("subTargetHighlight") && nPageChecks::Shown(item))
                {
                    entries[Caption(item)] = item;
                }
                return true;
            });
        }
        return entries;
    }
    static std::string State(QQuickItem* strip, const char* section)
    {
        QQuickItem* const highlights = Named(Named(strip, QString::fromLatin1(section)), QStringLiteral("sectionHighlights"));
        if (highlights == nullptr)
        {
            return "no highlights";
        }
        QQuickItem* const list = SubTargetList(strip);
        return "pending " + std::to_string(highlights->property("taskPending").toBool()) + ", others shown " +
               std::to_string(highlights->property("otherTargetsShown").toInt()) + ", open " +
               std::to_string(highlights->property("showSubTargets").toBool()) + ", list " +
               (list != nullptr ? nPageChecks::Describe(list).toStdString() : std::string("none")) + ", entries " +
               Captions(SubTargets(strip)).toStdString();
    }
    static QString Captions(const std::map<QString, QQuickItem*>& entries)
    {
        QStringList captions;
        for (const auto& entry : entries)
        {
            captions << entry.first;
        }
        return captions.join(QStringLiteral(", "));
    }
    // What the in-process engine holds: a channel's first PEQ band's gain, and its gate side
    // chain's band-pass frequency; all ones without the object.
    static ULONG EngineLowGain(cChannel* channel)
    {
        cSyscallMessagesPollLocker pollLock;
        const auto* const peq =
            dynamic_cast<cParametricEQIntermediate*>(nVXBoxTest::FindLocal(channel->GetPEQIntermediateName()));
        return peq != nullptr ? ULONG(UWORD(peq->GetBand(0).mGain)) : ~ULONG(0);
    }
    static std::string SideChainName(cChannel* channel)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "SCF Gate, Input Channel %02d - Intermediate",
                      channel->GetKey().mChannelStripTypeNumber + 1);
        return name;
    }
    static ULONG EngineSideChainFrequency(cChannel* channel)
    {
        cSyscallMessagesPollLocker pollLock;
        const auto* const filter =
            dynamic_cast<cSideChainPEQIntermediate*>(nVXBoxTest::FindLocal(SideChainName(channel).c_str()));
        return filter != nullptr ? ULONG(filter->GetBandPassFrequency()) : ~ULONG(0);
    }
    static QByteArray Bytes(int word) { return QByteArray(1, char(word >> 8)) + QByteArray(1, char(word & 0xFF)); }
    // The engine's two-byte word of the peer's last news.
    static int Word(const QByteArray& bytes)
    {
        return bytes.size() == 2 ? (UBYTE(bytes[0]) << 8) | UBYTE(bytes[1]) : -1;
    }
};

// Copy pressed on the surface lights every strip's targets that the user may copy ("Copy Gate"), not
// an insert with no dynamics in it; a touch copies the first strip's gate; Paste pressed then lights
// only where that gate can go, and a touch on the second strip's gate brings it there in the engine.
TEST_F(cHighlightsTourTest, ACopyLightsTheStripsTargetsAndAPasteBringsTheGateToAnotherChannel)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U) << "two input strips on the Bank page";
    cChannel* const from = Channel(strips[0]);
    cChannel* const to = Channel(strips[1]);
    ASSERT_TRUE(BuilderSettled());

    // The first channel's gate threshold made one of its own, as the engine holds it.
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    const std::string fromGate = from->GetGateIntermediateName();
    const std::string toGate = to->GetGateIntermediateName();
    ASSERT_TRUE(peer.Watch(fromGate, {kGateThreshold})) << peer.Dump();
    ASSERT_TRUE(peer.Watch(toGate, {kGateThreshold})) << peer.Dump();
    const int before = Word(peer.Last(toGate, kGateThreshold));
    const int wanted = before == 0x8000 - 30 * 256 ? 0x8000 - 40 * 256 : 0x8000 - 30 * 256;
    peer.SendBytes(fromGate, kGateThreshold, QByteArray::fromHex(QByteArray::number(wanted, 16)));
    // The peer is not told its own change: the first strip's curve, linked to the same object, is.
    ASSERT_TRUE(WaitUntil([&] { return StripGateThreshold(strips[0]) == wanted; }))
        << StripGateThreshold(strips[0]) << "\n" << peer.Dump();
    EXPECT_FALSE(Lit(Overlay(strips[0], "gateSection", "targetHighlight"))) << "no task pending";

    ASSERT_TRUE(Press("copySwitch"));
    // A section's overlays are made once one may show.
    QQuickItem* gate = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        gate = Overlay(strips[0], "gateSection", "targetHighlight");
        return Pending(COPY_TASK) && Lit(gate);
    }))
        << "pending " << int(CopyPasteReset().GetPendingTask());
    const struct
    {
        const char* mSection;
        bool mLit;
        const char* mCaption;
    } copyTargets[] = {
        {"preampSection", true, "Copy Preamp"}, {"trimSection", true, "Copy Trim"},
        {"gateSection", true, "Copy Gate"},     {"filtersSection", true, "Copy LPF & HPF"},
        {"peqSection", true, "Copy PEQ"},       {"compSection", true, "Copy Comp"},
        // No dynamics unit in the inserts: nothing there to copy.
        {"insertASection", false, ""},          {"insertBSection", false, ""},
    };
    for (QQuickItem* const strip : {strips[0], strips[1]})
    {
        for (const auto& target : copyTargets)
        {
            QQuickItem* const overlay = Overlay(strip, target.mSection, "targetHighlight");
            ASSERT_NE(overlay, nullptr) << target.mSection;
            EXPECT_TRUE(WaitUntil([&] { return Lit(overlay) == target.mLit; })) << target.mSection;
            if (target.mLit)
            {
                EXPECT_EQ(Caption(overlay), QString::fromLatin1(target.mCaption)) << target.mSection;
            }
        }
    }
    EXPECT_TRUE(Caption(Overlay(strips[0], "outputSection", "targetHighlight")).endsWith(QStringLiteral(" Processing")))
        << Caption(Overlay(strips[0], "outputSection", "targetHighlight")).toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Icon(gate).rfind("1 ", 0) == 0; })) << Icon(gate);
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("copy-targets")});

    // A touch on the lit gate copies it; the strip's touch opens no page meanwhile.
    ASSERT_TRUE(Touch(gate));
    EXPECT_TRUE(WaitUntil([&] { return CopyPasteReset().GetMostRecentlyCopiedTarget() == GATE_TARGET; }));
    EXPECT_EQ(Dialog()->GetMainTabModel()->currentTab()->tabId(), 9) << "still the Bank page";
    ASSERT_TRUE(Press("copySwitch"));
    ASSERT_TRUE(WaitUntil([&] { return Pending(NO_TASK) && !Lit(gate); }));

    ASSERT_TRUE(Press("pasteSwitch"));
    QQuickItem* const toGateOverlay = Overlay(strips[1], "gateSection", "targetHighlight");
    ASSERT_TRUE(WaitUntil([&] { return Pending(PASTE_TASK) && Lit(toGateOverlay); }));
    EXPECT_EQ(Caption(toGateOverlay), QStringLiteral("Paste Gate"));
    // Only where a gate goes: the other sections stay dark, the whole channel's overlay names the gate.
    for (const char* section : {"preampSection", "peqSection", "compSection"})
    {
        EXPECT_FALSE(Lit(Overlay(strips[1], section, "targetHighlight"))) << section;
    }
    QQuickItem* const processing = Overlay(strips[1], "outputSection", "targetHighlight");
    EXPECT_TRUE(Lit(processing));
    EXPECT_EQ(Caption(processing), QStringLiteral("Paste Gate"));
    Judge({QStringLiteral("Bank"), QStringLiteral("paste-targets")});

    ASSERT_TRUE(Touch(toGateOverlay));
    EXPECT_TRUE(WaitUntil([&] { return Word(peer.Last(toGate, kGateThreshold)) == wanted; }))
        << "the second channel's gate threshold " << Word(peer.Last(toGate, kGateThreshold)) << ", the first's "
        << wanted << "\n"
        << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] { return StripGateThreshold(strips[1]) == wanted; })) << "the second strip's curve";
    ASSERT_TRUE(Press("pasteSwitch"));
    EXPECT_TRUE(WaitUntil([&] { return Pending(NO_TASK) && !Lit(toGateOverlay); }));
    Verdicts();
}

// The processing page of the selected channel takes the copy of what it shows: its gate.
TEST_F(cHighlightsTourTest, AProcessingPageLightsAsItsTargetAndATouchCopiesIt)
{
    RunOfflineToProcessing();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* gateTab = AwaitTab("Gate");
    ASSERT_TRUE(Touch(gateTab));
    Chosen(gateTab, kTabChosenMilliseconds);
    // The page's overlays are made once one may show: none lit before the task.
    QQuickItem* const before = Named(mArea, QStringLiteral("processingPageHighlights"));
    EXPECT_TRUE(before == nullptr || !Lit(Named(before, QStringLiteral("targetHighlight"))));
    ASSERT_TRUE(Press("copySwitch"));
    QQuickItem* target = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const highlights = Named(mArea, QStringLiteral("processingPageHighlights"));
        target = highlights != nullptr ? Named(highlights, QStringLiteral("targetHighlight")) : nullptr;
        return Pending(COPY_TASK) && target != nullptr && Lit(target);
    }));
    EXPECT_EQ(Caption(target), QStringLiteral("Copy Gate"));
    EXPECT_TRUE(WaitUntil([&] { return Icon(target).rfind("1 ", 0) == 0; })) << Icon(target);
    Settle();
    // It covers the page it stands for.
    QQuickItem* const page = Named(mArea, QStringLiteral("processingTabPage"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(nPageChecks::SceneRect(target), nPageChecks::SceneRect(page));
    Judge({QStringLiteral("Processing"), QStringLiteral("Gate"), QStringLiteral("copy-target")});
    ASSERT_TRUE(Touch(target));
    EXPECT_TRUE(WaitUntil([&] { return CopyPasteReset().GetMostRecentlyCopiedTarget() == GATE_TARGET; }));
    ASSERT_TRUE(Press("copySwitch"));
    EXPECT_TRUE(WaitUntil([&] { return Pending(NO_TASK) && !Lit(target); }));
    Verdicts();
}

// The Listen tab lights every strip's listen points; a touch on the second strip's gate listens
// there (the listen manager hears it back from the engine's monitor), lit faint on that strip
// alone, and a second touch switches listening off.
TEST_F(cHighlightsTourTest, TheListenTabLightsTheListenPointsAndATouchListensThereUntilTouchedAgain)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_FALSE(Lit(Overlay(strips[1], "gateSection", "listenHighlight"))) << "the switch is off";
    ASSERT_TRUE(Touch(Named(Named(mScreen, QStringLiteral("westPanel")), QStringLiteral("utilityListenButton"))));
    // A section's overlays are made once one may show.
    QQuickItem* gate = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        gate = Overlay(strips[1], "gateSection", "listenHighlight");
        return Listen().ListenSwitchPressed() && Lit(gate);
    }));
    for (const char* section : {"preampSection", "trimSection", "gateSection", "filtersSection", "peqSection",
                                "compSection"})
    {
        EXPECT_TRUE(Lit(Overlay(strips[0], section, "listenHighlight"))) << section;
    }
    // An insert's return is no point a user listens at.
    EXPECT_FALSE(Lit(Overlay(strips[0], "insertASection", "listenHighlight")));
    EXPECT_EQ(Caption(gate), QStringLiteral("Listen"));
    EXPECT_TRUE(WaitUntil([&] { return Icon(gate).rfind("1 ", 0) == 0; })) << Icon(gate);
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("listen-points")});

    ASSERT_TRUE(Touch(gate));
    const sChannelStripKey key = Channel(strips[1])->GetKey();
    ASSERT_TRUE(WaitUntil([&] {
        return gate->property("highlighted").toBool() && Listen().GetCurrentPoint() == nMonitor::SOURCE_POINT_GATE &&
               IsSameStripKey(Listen().GetCurrentKey(), key);
    })) << "listening at " << int(Listen().GetCurrentPoint());
    EXPECT_FALSE(Overlay(strips[0], "gateSection", "listenHighlight")->property("highlighted").toBool());
    EXPECT_EQ(Dialog()->GetMainTabModel()->currentTab()->tabId(), 9) << "still the Bank page";
    Judge({QStringLiteral("Bank"), QStringLiteral("listening-at-a-gate")});

    ASSERT_TRUE(Touch(gate));
    EXPECT_TRUE(WaitUntil([&] { return !gate->property("highlighted").toBool() && !Listen().listening(); }))
        << "listening at " << int(Listen().GetCurrentPoint());
    ASSERT_TRUE(Touch(Named(Named(mScreen, QStringLiteral("westPanel")), QStringLiteral("utilityListenButton"))));
    EXPECT_TRUE(WaitUntil([&] { return !Listen().ListenSwitchPressed() && !Lit(gate); }));
    Verdicts();
}

// The Safes key pressed shows each section's global safe; a touch toggles the gate's, on that strip
// alone.
TEST_F(cHighlightsTourTest, TheSafesKeyShowsEachSectionsSafeAndATouchTogglesIt)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U);
    ASSERT_TRUE(BuilderSettled());
    EXPECT_FALSE(Lit(Overlay(strips[0], "gateSection", "safeHighlight")));
    ASSERT_TRUE(Press("safesSwitch"));
    // A section's overlays are made once one may show.
    QQuickItem* gate = nullptr;
    QQuickItem* otherGate = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        gate = Overlay(strips[0], "gateSection", "safeHighlight");
        otherGate = Overlay(strips[1], "gateSection", "safeHighlight");
        return Lit(gate) && Lit(otherGate);
    }))
        << "overlays " << Holder().GetSafeSwitchManager()->overlaysVisible() << ", the gate's safe "
        << (gate != nullptr && gate->property("backEnd").value<QObject*>()->property("visible").toBool())
        << ", its cell "
        << (cSafeHighlightBackEnd::GetSafe(nSafeTypes::Inputs, Channel(strips[0]), nSafeTypes::INPUT_GATE, 0) != nullptr);
    for (const char* section : {"preampSection", "trimSection", "filtersSection", "peqSection", "compSection"})
    {
        EXPECT_TRUE(Lit(Overlay(strips[0], section, "safeHighlight"))) << section;
    }
    const QString was = Caption(gate);
    const QString other = Caption(otherGate);
    ASSERT_TRUE(was == QLatin1String("Off") || was == QLatin1String("On") || was == QLatin1String("Partial"))
        << was.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Icon(gate).rfind("1 ", 0) == 0; })) << Icon(gate);
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("safes")});
    ASSERT_TRUE(Touch(gate));
    const QString toggled = was == QLatin1String("On") ? QStringLiteral("Off") : QStringLiteral("On");
    EXPECT_TRUE(WaitUntil([&] { return Caption(gate) == toggled; })) << Caption(gate).toStdString();
    EXPECT_EQ(Caption(otherGate), other) << "the other channel's gate stays";
    EXPECT_TRUE(WaitUntil([&] { return Icon(gate).rfind("1 ", 0) == 0; })) << Icon(gate);
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("safes-gate-toggled")});
    ASSERT_TRUE(Press("safesSwitch"));
    EXPECT_TRUE(WaitUntil([&] { return !Lit(gate); }));
    Verdicts();
}
// The insert page's dynamics unit form lays a copy target of its own, a widget over the unit: with
// the unit patched to the selected channel's insert A, Copy pressed lights it (the touch screen tells
// it the channel and what the channel holds), and its touch copies the insert.
TEST_F(cHighlightsTourTest, ADynamicsInsertsOwnTargetLightsForTheSelectedChannelAndATouchCopiesIt)
{
    RunOfflineToProcessing();
    ASSERT_FALSE(HasFatalFailure());
    cUserInterfaceDialog* const dialog = Dialog();
    cChannel* const channel = dialog->GetSelectedChannel();
    ASSERT_NE(channel, nullptr);
    QQuickItem* const tab = AwaitTab("Ins A");
    ASSERT_TRUE(Touch(tab));
    Chosen(tab, kTabChosenMilliseconds);
    cInsertFormBackend* const backend = dialog->GetProcessingFormBackend()->GetInsertAFormBackend();
    ASSERT_NE(backend, nullptr);
    cInsertForm* insert = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        insert = backend->GetInsertForm();
        return insert != nullptr && insert->GetChannel() == channel && insert->isVisible();
    }));
    ASSERT_TRUE(ChooseInsertTarget(insert, SOURCE_SELECTION_WISTRO, 6));
    cSwitchWidget* const apply = insert->Ui().mApplyButton;
    ASSERT_TRUE(WaitUntil([&] { return apply->isEnabled() && apply->isVisible(); }));
    QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
    ASSERT_TRUE(WaitUntil([&] { return insert->dynamicsInsertForm() != nullptr && channel->HasValidDynamicsInsertA(); }));
    auto* const target =
        insert->dynamicsInsertForm()->findChild<cCPRHighlightWidget*>(QStringLiteral("CPRDynamicInsertAHighlightWidget"));
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->isVisible()) << "no task pending";

    ASSERT_TRUE(Press("copySwitch"));
    ASSERT_TRUE(WaitUntil([&] { return Pending(COPY_TASK) && target->isVisible(); }));
    Settle();
    Judge({QStringLiteral("Processing"), QStringLiteral("Ins A"), QStringLiteral("copy-target")});
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    EXPECT_TRUE(WaitUntil([&] { return CopyPasteReset().GetMostRecentlyCopiedTarget() == DYNAMICS_INSERT_A_TARGET; }))
        << int(CopyPasteReset().GetMostRecentlyCopiedTarget());
    ASSERT_TRUE(Press("copySwitch"));
    EXPECT_TRUE(WaitUntil([&] { return Pending(NO_TASK) && !target->isVisible(); }));
    Verdicts();
}

// Reset pressed: the PEQ section offers its bands in a list unfolded over the strip by its "More"
// button; a touch on one band resets that band's gain alone in the engine and folds the list. A copy
// offers no bands (only a reset acts on one), and the key let go folds an open list.
TEST_F(cHighlightsTourTest, AResetOffersThePEQsBandsInTheSectionsListAndResetsOneBandsGain)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U);
    cChannel* const channel = Channel(strips[0]);
    ASSERT_TRUE(BuilderSettled());
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    // The first band's gain lifted 6 dB by the peer, as the engine takes it; the peer hears the reset.
    const std::string peq = channel->GetPEQIntermediateName();
    const UWORD lowGain = UWORD(0x1002 + channel->GetNumberOfParamEQBands());
    ASSERT_TRUE(peer.Watch(peq, {lowGain})) << peer.Dump();
    ASSERT_EQ(Word(peer.Last(peq, lowGain)), 0x8000) << "a flat band at the start";
    const ULONG flat = EngineLowGain(channel);
    peer.SendBytes(peq, lowGain, Bytes(0x8000 + 6 * 256));
    ASSERT_TRUE(WaitUntil([&] { return EngineLowGain(channel) != flat; })) << EngineLowGain(channel);
    EXPECT_EQ(MoreButton(strips[0], "peqSection"), nullptr) << "no task pending: " << State(strips[0], "peqSection");

    ASSERT_TRUE(Press("resetSwitch"));
    // A section's overlays are made once one may show.
    QQuickItem* peqTarget = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        peqTarget = Overlay(strips[0], "peqSection", "targetHighlight");
        return Pending(RESET_TASK) && Lit(peqTarget) && MoreButton(strips[0], "peqSection");
    }));
    EXPECT_EQ(Caption(peqTarget), QStringLiteral("Reset PEQ"));
    ASSERT_TRUE(Touch(MoreButton(strips[0], "peqSection")));
    ASSERT_TRUE(WaitUntil([&] { return SubTargets(strips[0]).size() == 5; })) << State(strips[0], "peqSection");
    EXPECT_EQ(Captions(SubTargets(strips[0])), QStringLiteral("Reset HF, Reset HM, Reset LF, Reset LM, Reset PEQ"));
    EXPECT_FALSE(Lit(peqTarget)) << "the list stands for the section";
    // Over the strip, whole.
    EXPECT_TRUE(nPageChecks::SceneRect(strips[0]).contains(nPageChecks::SceneRect(SubTargetList(strips[0]))));
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("reset-peq-bands")});

    ASSERT_TRUE(Touch(SubTargets(strips[0])[QStringLiteral("Reset LF")]));
    EXPECT_TRUE(WaitUntil([&] { return Word(peer.Last(peq, lowGain)) == 0x8000 && EngineLowGain(channel) == flat; }))
        << Word(peer.Last(peq, lowGain)) << " " << EngineLowGain(channel);
    EXPECT_TRUE(WaitUntil([&] { return SubTargetList(strips[0]) == nullptr && Lit(peqTarget); })) << "folded";

    // Open again, then the key let go: the list folds with the task.
    ASSERT_TRUE(WaitUntil([&] { return MoreButton(strips[0], "peqSection") != nullptr; }));
    ASSERT_TRUE(Touch(MoreButton(strips[0], "peqSection")));
    ASSERT_TRUE(WaitUntil([&] { return SubTargetList(strips[0]) != nullptr; }));
    ASSERT_TRUE(Press("resetSwitch"));
    EXPECT_TRUE(WaitUntil([&] { return Pending(NO_TASK) && SubTargetList(strips[0]) == nullptr && !Lit(peqTarget); }));

    ASSERT_TRUE(Press("copySwitch"));
    ASSERT_TRUE(WaitUntil([&] { return Pending(COPY_TASK) && Lit(peqTarget) && MoreButton(strips[0], "gateSection"); }));
    EXPECT_EQ(MoreButton(strips[0], "peqSection"), nullptr) << "a copy takes no band";
    ASSERT_TRUE(Press("copySwitch"));
    EXPECT_TRUE(WaitUntil([&] { return Pending(NO_TASK); }));
    Verdicts();
}

// The gate section's list offers its side chain: copied from the first strip, the paste lights no
// gate on the second but its list offers the side chain alone, and a touch brings the first
// channel's side-chain filter there in the engine.
TEST_F(cHighlightsTourTest, TheGatesListCopiesItsSideChainAndAPasteBringsItToAnotherChannel)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U);
    cChannel* const from = Channel(strips[0]);
    cChannel* const to = Channel(strips[1]);
    ASSERT_TRUE(BuilderSettled());
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    const ULONG was = EngineSideChainFrequency(to);
    ASSERT_NE(was, ~ULONG(0)) << SideChainName(to);
    const int wanted = was == 30000 ? 31000 : 30000;
    ASSERT_TRUE(peer.Watch(SideChainName(from), {cSideChainPEQIntermediate::kBandPassFrequency})) << peer.Dump();
    peer.SendBytes(SideChainName(from), cSideChainPEQIntermediate::kBandPassFrequency, Bytes(wanted));
    ASSERT_TRUE(WaitUntil([&] { return EngineSideChainFrequency(from) == ULONG(wanted); }))
        << EngineSideChainFrequency(from);

    ASSERT_TRUE(Press("copySwitch"));
    ASSERT_TRUE(WaitUntil([&] { return Pending(COPY_TASK) && MoreButton(strips[0], "gateSection"); }));
    ASSERT_TRUE(Touch(MoreButton(strips[0], "gateSection")));
    ASSERT_TRUE(WaitUntil([&] { return SubTargets(strips[0]).size() == 2; })) << State(strips[0], "gateSection");
    EXPECT_EQ(Captions(SubTargets(strips[0])), QStringLiteral("Copy Gate, Copy Gate SC"));
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("copy-gate-side-chain")});
    ASSERT_TRUE(Touch(SubTargets(strips[0])[QStringLiteral("Copy Gate SC")]));
    EXPECT_TRUE(WaitUntil([&] { return CopyPasteReset().GetMostRecentlyCopiedTarget() == GATE_SC_TARGET; }))
        << int(CopyPasteReset().GetMostRecentlyCopiedTarget());
    ASSERT_TRUE(Press("copySwitch"));
    ASSERT_TRUE(WaitUntil([&] { return Pending(NO_TASK); }));

    ASSERT_TRUE(Press("pasteSwitch"));
    QQuickItem* const gate = Overlay(strips[1], "gateSection", "targetHighlight");
    ASSERT_NE(gate, nullptr) << "the copy made the second strip's overlays";
    // The manager hears the key on the message thread and its overlays by queued signals: until the
    // gate's has heard of the paste it still shows the copy that went before.
    ASSERT_TRUE(WaitUntil([&] {
        return Pending(PASTE_TASK) && Heard(gate, PASTE_TASK) && MoreButton(strips[1], "gateSection");
    }));
    EXPECT_FALSE(Lit(gate)) << "a side chain is no gate";
    ASSERT_TRUE(Touch(MoreButton(strips[1], "gateSection")));
    ASSERT_TRUE(WaitUntil([&] { return SubTargets(strips[1]).size() == 1; })) << State(strips[1], "gateSection");
    EXPECT_EQ(Captions(SubTargets(strips[1])), QStringLiteral("Paste Gate SC"));
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("paste-gate-side-chain")});
    ASSERT_TRUE(Touch(SubTargets(strips[1])[QStringLiteral("Paste Gate SC")]));
    EXPECT_TRUE(WaitUntil([&] { return EngineSideChainFrequency(to) == ULONG(wanted); })) << EngineSideChainFrequency(to);
    ASSERT_TRUE(Press("pasteSwitch"));
    EXPECT_TRUE(WaitUntil([&] { return Pending(NO_TASK) && SubTargetList(strips[1]) == nullptr; }));
    Verdicts();
}

// A section pressed lights under the finger until let go, and only while no overlay is on.
TEST_F(cHighlightsTourTest, APressedSectionLightsUntilLetGoWhileNoOverlayIsOn)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U);
    QQuickItem* const section = Named(strips[0], QStringLiteral("peqSection"));
    ASSERT_NE(section, nullptr);
    // The press light is made with the section's first press.
    const auto lit = [&] {
        QQuickItem* const fill =
            Named(Named(section, QStringLiteral("selectHighlight")), QStringLiteral("selectHighlightFill"));
        return fill != nullptr && nPageChecks::Shown(fill);
    };
    EXPECT_FALSE(lit());
    const QPoint centre = section->mapToScene(QPointF(section->width() / 2, section->height() / 2)).toPoint();
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(WaitUntil(lit)) << "pressed";
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("section-pressed")});
    QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(WaitUntil([&] { return !lit(); })) << "let go";
    // The release was a touch: the section's page opens.
    EXPECT_TRUE(WaitUntil([&] { return Dialog()->GetMainTabModel()->currentTab()->tabId() != 9; }));
    Verdicts();
}

// The Freeze key on lays a freeze highlight over each LCD of the screen's strips and hides the
// sections' press light; a touch freezes that strip on its bank in the engine, a second frees it.
TEST_F(cHighlightsTourTest, TheFreezeKeyLaysEachStripsFreezeOnItsLCDAndATouchFreezesThatStrip)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U);
    ASSERT_TRUE(BuilderSettled());
    const auto freezeLayer = [](UBYTE position) {
        cSyscallMessagesPollLocker pollLock;
        const auto* const bank = dynamic_cast<cBankSwitcher*>(nVXBoxTest::FindLocal("Channel Left Bank Switcher"));
        return bank != nullptr ? int(bank->GetChannelStripFreezeLayer(position)) : -1;
    };
    ASSERT_EQ(freezeLayer(0), 0xFF) << "not frozen";
    QQuickItem* const lcd = Named(mScreen, QStringLiteral("southLCD0"));
    QQuickItem* const other = Named(mScreen, QStringLiteral("southLCD1"));
    ASSERT_TRUE(lcd != nullptr && other != nullptr);
    QQuickItem* const freeze = Named(lcd, QStringLiteral("freezeHighlight"));
    EXPECT_FALSE(Lit(freeze));
    QQuickItem* const section = Named(strips[0], QStringLiteral("peqSection"));
    ASSERT_NE(section, nullptr);
    // The press light, made with the section's first press or once an overlay may show.
    const auto pressLight = [&] { return Named(section, QStringLiteral("selectHighlight")); };

    ASSERT_TRUE(Press("freezeSwitch"));
    ASSERT_TRUE(WaitUntil([&] { return Lit(Named(lcd, QStringLiteral("freezeHighlight"))); }));
    QQuickItem* const lit = Named(lcd, QStringLiteral("freezeHighlight"));
    EXPECT_TRUE(WaitUntil([&] { return Lit(Named(other, QStringLiteral("freezeHighlight"))); }));
    EXPECT_EQ(Caption(lit), QStringLiteral("Freeze"));
    EXPECT_TRUE(WaitUntil([&] { return pressLight() == nullptr || !pressLight()->isVisible(); }))
        << "no press light under an overlay";
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("freeze")});

    ASSERT_TRUE(Touch(lit));
    EXPECT_TRUE(WaitUntil([&] { return freezeLayer(0) != 0xFF && Caption(lit) == QLatin1String("Frozen"); }))
        << freezeLayer(0) << " " << Caption(lit).toStdString();
    EXPECT_EQ(freezeLayer(1), 0xFF) << "the next strip stays";
    EXPECT_EQ(Caption(Named(other, QStringLiteral("freezeHighlight"))), QStringLiteral("Freeze"));
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("strip-frozen")});
    ASSERT_TRUE(Touch(lit));
    EXPECT_TRUE(WaitUntil([&] { return freezeLayer(0) == 0xFF && Caption(lit) == QLatin1String("Freeze"); }))
        << freezeLayer(0);

    ASSERT_TRUE(Press("freezeSwitch"));
    EXPECT_TRUE(WaitUntil([&] { return !Lit(lit); }));
    EXPECT_TRUE(WaitUntil([&] { return pressLight() == nullptr || pressLight()->isVisible(); }))
        << "the press light back";
    // A press lights the section again.
    const QPoint centre = section->mapToScene(QPointF(section->width() / 2, section->height() / 2)).toPoint();
    QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const fill = Named(pressLight(), QStringLiteral("selectHighlightFill"));
        return fill != nullptr && nPageChecks::Shown(fill);
    })) << "pressed";
    QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    Verdicts();
}

// With an aux chosen on the surface as the mix, the Pre key on lays a pre/post highlight over each LCD
// of the screen's strips, naming where that strip's send to the aux is taken; a touch toggles the
// send of that strip alone between pre and post on the in-process surface, and the LCD's own Pre
// light and the highlight follow; the key off takes the highlights away.
TEST_F(cHighlightsTourTest, ThePreKeyLaysEachStripsPrePostOnItsLCDAndATouchTogglesThatStripsSendToTheMix)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QQuickItem*> strips = BankInputStrips();
    ASSERT_GE(strips.size(), 2U);
    ASSERT_TRUE(BuilderSettled());
    QQuickItem* const surface = Item(Window(), "embeddedSurface");
    ASSERT_NE(surface, nullptr);
    // The first aux the right bank holds: its layer and position.
    int auxLayer = -1;
    int auxPosition = -1;
    {
        cSyscallMessagesPollLocker pollLock;
        const auto* const right = dynamic_cast<cBankSwitcher*>(nVXBoxTest::FindLocal("Channel Right Bank Switcher"));
        ASSERT_NE(right, nullptr);
        for (int layer = 0; layer < 6 && auxLayer < 0; ++layer)
        {
            for (int position = 0; position < 12 && auxLayer < 0; ++position)
            {
                if (right->GetKey(UBYTE(layer), UBYTE(position)).mChannelStripType == MONO_AUX_CHANNEL)
                {
                    auxLayer = layer;
                    auxPosition = position;
                }
            }
        }
    }
    ASSERT_GE(auxLayer, 0) << "no aux on the right bank";
    // The two input strips of the left screen's first LCDs, as the in-process surface holds them.
    const auto surfaceStrip = [](int input) {
        char name[64];
        std::snprintf(name, sizeof(name), "Surface Strip, Input Channel %02d", input);
        return dynamic_cast<cChannelSendStrip*>(nVXBoxTest::FindLocal(name));
    };
    const auto pres = [&] {
        cSyscallMessagesPollLocker pollLock;
        std::string flags;
        for (int input : {1, 2})
        {
            const cChannelSendStrip* const strip = surfaceStrip(input);
            flags += strip == nullptr                                             ? '?'
                     : strip->GetSelectedMix().mChannelStripType != MONO_AUX_CHANNEL ? '-'
                     : strip->GetAuxPre(strip->GetSelectedMixNumber())             ? '1'
                                                                                    : '0';
        }
        return flags;
    };
    QQuickItem* const lcd = Named(mScreen, QStringLiteral("southLCD0"));
    QQuickItem* const other = Named(mScreen, QStringLiteral("southLCD1"));
    ASSERT_TRUE(lcd != nullptr && other != nullptr);
    ASSERT_EQ(pres().find('?'), std::string::npos) << pres();

    // The aux's layer shown on the right bank and its Mix key pressed: the aux is the surface's mix.
    QQuickItem* const layerKey = Named(surface, QStringLiteral("rightLayer%1").arg(auxLayer + 1));
    ASSERT_NE(layerKey, nullptr);
    ASSERT_TRUE(Touch(layerKey));
    QQuickItem* const auxStrip = Named(surface, QStringLiteral("strip%1").arg(13 + auxPosition));
    ASSERT_NE(auxStrip, nullptr);
    ASSERT_TRUE(BuilderSettled());
    ASSERT_TRUE(Touch(Named(auxStrip, QStringLiteral("mixSwitch"))));
    ASSERT_TRUE(WaitUntil([&] { return pres() == "00"; })) << "the aux is the inputs' mix, post: " << pres();
    EXPECT_FALSE(Lit(Named(lcd, QStringLiteral("prePostHighlight"))));

    ASSERT_TRUE(Press("preSwitch"));
    ASSERT_TRUE(WaitUntil([&] { return Lit(Named(lcd, QStringLiteral("prePostHighlight"))); }));
    QQuickItem* const lit = Named(lcd, QStringLiteral("prePostHighlight"));
    QQuickItem* const otherLit = Named(other, QStringLiteral("prePostHighlight"));
    EXPECT_TRUE(WaitUntil([&] { return Lit(otherLit); }));
    EXPECT_EQ(Caption(lit), QStringLiteral("Post"));
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("pre-post")});

    ASSERT_TRUE(Touch(lit));
    EXPECT_TRUE(WaitUntil([&] { return pres() == "10" && Caption(lit) == QLatin1String("Pre"); }))
        << pres() << " " << Caption(lit).toStdString();
    EXPECT_TRUE(lcd->property("display").value<QObject*>()->property("pre").toBool()) << "the LCD's Pre light";
    EXPECT_EQ(Caption(otherLit), QStringLiteral("Post"));
    Settle();
    Judge({QStringLiteral("Bank"), QStringLiteral("strip-pre")});
    ASSERT_TRUE(Touch(lit));
    EXPECT_TRUE(WaitUntil([&] { return pres() == "00" && Caption(lit) == QLatin1String("Post"); })) << pres();

    ASSERT_TRUE(Press("preSwitch"));
    EXPECT_TRUE(WaitUntil([&] { return !Lit(lit) && !Lit(otherLit); }));
    EXPECT_EQ(pres(), "00") << "the key off toggles nothing";
    Verdicts();
}
} // namespace
