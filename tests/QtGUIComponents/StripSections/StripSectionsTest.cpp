// The strip sections and their highlights under the UI manager holder's real overlay manager: the
// override of every highlight type against every active overlay, the select highlight's
// visibility, the sub-target list closed by its blocking parent, and a page in the X server whose
// drawn highlights follow the overlays.
#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/qml/SectionHighlightBase.h"
#include "QtGUIComponents/qml/SelectHighlight.h"
#include "QtGUIComponents/qml/StripSectionBase.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
using nOverlays::eType;

// Each test makes and deletes its own UI manager holder, so an overlay left on by one test does
// not reach the next.
class cStripSectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The logger goes in before the holder is created, so that traces from its construction
        // land in mTraces.
        cEventLoggerInterface::SetInstance(&mTraces);
        cUIManagerHolder::CreateInstance();
        mOverlays = qobject_cast<cOverlayManager*>(cUIManagerHolder::Instance()->overlayManager());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // mOverlays without a check of their own.
        ASSERT_NE(mOverlays, nullptr);
    }
    void TearDown() override
    {
        cUIManagerHolder::DeleteInstance();
        // Objects handed to deleteLater wait for an event loop, and none runs here. Sending the
        // deferred deletes by hand finishes them while the logger is still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // mTraces dies with the fixture, so the global pointer to it has to be cleared first.
        cEventLoggerInterface::SetInstance(nullptr);
    }
    // Only this overlay on (None: all off).
    void Activate(eType type)
    {
        // One call goes out per overlay type, true for the wanted one and false for the others.
        // Moving from a later type to an earlier one turns the new overlay on before the old one
        // goes off, so two are on for a moment; only the state after the loop counts.
        for (int other = 1; other < nOverlays::kNumberOfTypes; ++other)
        {
            mOverlays->OverlayVisibilityChanged(eType(other), other == type);
        }
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_EQ(mOverlays->activeOverlay(), type);
    }

    cRecordingEventLogger mTraces;
    cOverlayManager* mOverlays = nullptr;
};

// ---------------------------------------------------------------- section highlights

struct sOverrideCase
{
    eType mType;
    // The overlay that is on when the override is read, as opposed to mType, which belongs to the
    // highlight.
    eType mActive;
    bool mSubTargetsShown;
    bool mAdditional;
    // The visibleOverride expected once the other four values are in place.
    bool mOverride;
};

// Most rows come in pairs that differ in one input. CopyPasteReset under Pre, for instance, is
// overridden with the sub-targets open and not overridden with them closed, which pins the result
// on the sub-targets.
const sOverrideCase kOverrideCases[] = {
    // A mode highlight is overridden exactly while its own overlay is active.
    {nOverlays::Pre, nOverlays::Pre, false, false, true},
    {nOverlays::Pre, nOverlays::Safes, false, false, false},
    {nOverlays::Safes, nOverlays::Safes, false, false, true},
    {nOverlays::Safes, nOverlays::None, false, false, false},
    {nOverlays::Freeze, nOverlays::Freeze, false, false, true},
    {nOverlays::Freeze, nOverlays::Listen, false, false, false},
    {nOverlays::Listen, nOverlays::Listen, false, false, true},
    {nOverlays::Listen, nOverlays::CopyPasteReset, false, false, false},
    // additionalOverrides is for type None only.
    {nOverlays::Listen, nOverlays::None, false, true, false},
    // Copy/paste/reset also while its section's sub-targets are open.
    {nOverlays::CopyPasteReset, nOverlays::CopyPasteReset, false, false, true},
    {nOverlays::CopyPasteReset, nOverlays::None, true, false, true},
    {nOverlays::CopyPasteReset, nOverlays::Pre, true, false, true},
    {nOverlays::CopyPasteReset, nOverlays::Pre, false, false, false},
    // None follows the page's own flag whatever the overlay.
    {nOverlays::None, nOverlays::Pre, false, false, false},
    {nOverlays::None, nOverlays::Pre, false, true, true},
    {nOverlays::None, nOverlays::None, true, true, true},
    // A type outside the enumeration is never overridden.
    {eType(9), nOverlays::Pre, false, true, false},
};

TEST_F(cStripSectionsTest, EachHighlightTypeIsOverriddenByItsOwnOverlayOrState)
{
    for (const sOverrideCase& c : kOverrideCases)
    {
        // The label spells out the row's inputs as numbers and flags, because a failure inside the
        // loop would otherwise not say which row it came from.
        const std::string what = "type " + std::to_string(c.mType) + " active " + std::to_string(c.mActive) +
                                 (c.mSubTargetsShown ? " sub-targets" : "") + (c.mAdditional ? " additional" : "");
        // Overlays are cleared before the section and highlight exist, so no row starts with the
        // overlay of the row before.
        Activate(nOverlays::None);
        // The section is declared ahead of the highlight that points to it and is therefore
        // destroyed after it.
        cStripSectionBase section;
        cSectionHighlightBase highlight;
        highlight.setStripSection(&section);
        highlight.setOverlayType(c.mType);
        section.setShowSubTargets(c.mSubTargetsShown);
        highlight.setAdditionalOverrides(c.mAdditional);
        Activate(c.mActive);
        // In rows whose active overlay is None the second Activate changes nothing, and setting
        // the type does not recompute either. The explicit update has every row judged on its
        // final inputs.
        highlight.updateVisibleOverride();
        EXPECT_EQ(highlight.visibleOverride(), c.mOverride) << what;
    }
}

TEST_F(cStripSectionsTest, TypeNoneWithAdditionalOverridesIsOverriddenAtOnceAndStaysSoThroughOverlays)
{
    // No type is set here: the test relies on a new highlight starting out as None.
    cSectionHighlightBase highlight;
    QSignalSpy overrides(&highlight, &cSectionHighlightBase::visibleOverrideChanged);
    QSignalSpy additional(&highlight, &cSectionHighlightBase::additionalOverridesChanged);
    highlight.setAdditionalOverrides(true);
    EXPECT_TRUE(highlight.visibleOverride());
    ASSERT_EQ(overrides.count(), 1);
    EXPECT_TRUE(overrides.at(0).at(0).toBool());
    EXPECT_EQ(additional.count(), 1);
    // Setting the same value again must stay silent, so the count below remains 1.
    highlight.setAdditionalOverrides(true);
    EXPECT_EQ(additional.count(), 1);
    for (eType active : {nOverlays::Pre, nOverlays::Listen, nOverlays::None})
    {
        Activate(active);
        EXPECT_TRUE(highlight.visibleOverride()) << active;
    }
    // The three overlay changes each leave the override true, so the only signal is still the one
    // from the first set.
    EXPECT_EQ(overrides.count(), 1);
}

TEST_F(cStripSectionsTest, ACopyPasteResetHighlightFollowsItsSectionsSubTargetsWhicheverIsSetFirst)
{
    // The page may assign the two properties in either order, and the link to the section's
    // sub-targets must not depend on it.
    for (bool typeFirst : {true, false})
    {
        cStripSectionBase section;
        cSectionHighlightBase highlight;
        if (typeFirst)
        {
            highlight.setOverlayType(nOverlays::CopyPasteReset);
            highlight.setStripSection(&section);
        }
        else
        {
            highlight.setStripSection(&section);
            highlight.setOverlayType(nOverlays::CopyPasteReset);
        }
        // The spy starts after the set-up, so its count of two is one signal for opening and one
        // for closing.
        QSignalSpy overrides(&highlight, &cSectionHighlightBase::visibleOverrideChanged);
        section.setShowSubTargets(true);
        EXPECT_TRUE(highlight.visibleOverride()) << typeFirst;
        section.setShowSubTargets(false);
        EXPECT_FALSE(highlight.visibleOverride()) << typeFirst;
        EXPECT_EQ(overrides.count(), 2) << typeFirst;
    }
    // Setting the type does not recompute: the override follows at the next change.
    Activate(nOverlays::Pre);
    // This highlight is made when Pre is already active and so has seen no overlay change; its
    // override is still false although its own overlay is on.
    cSectionHighlightBase pre;
    pre.setOverlayType(nOverlays::Pre);
    EXPECT_FALSE(pre.visibleOverride());
    Activate(nOverlays::Safes);
    Activate(nOverlays::Pre);
    EXPECT_TRUE(pre.visibleOverride());
}

// ---------------------------------------------------------------- select highlights

TEST_F(cStripSectionsTest, ASelectHighlightShowsOnlyWithoutOverlaysSubTargetsOrNoSelect)
{
    cStripSectionBase section;
    cSelectHighlight select;
    // Setting the section computes nothing: the item's default visibility stays.
    select.setStripSection(&section);
    // This is the first change the highlight sees, and so the first time its visibility is
    // computed.
    Activate(nOverlays::Freeze);
    EXPECT_FALSE(select.isVisible());
    Activate(nOverlays::None);
    EXPECT_TRUE(select.isVisible());
    // Returning to None after each overlay proves that the highlight comes back, and not merely
    // that it stays hidden from the round before. Freeze was covered above.
    for (eType active : {nOverlays::Pre, nOverlays::Safes, nOverlays::CopyPasteReset, nOverlays::Listen})
    {
        Activate(active);
        EXPECT_FALSE(select.isVisible()) << active;
        Activate(nOverlays::None);
        EXPECT_TRUE(select.isVisible()) << active;
    }
    section.setNoSelect(true);
    EXPECT_FALSE(select.isVisible());
    section.setNoSelect(false);
    EXPECT_TRUE(select.isVisible());
    section.setShowSubTargets(true);
    EXPECT_FALSE(select.isVisible());
    // A section no longer its own does not steer it.
    cStripSectionBase other;
    select.setStripSection(&other);
    // The highlight was hidden by this section's open list. A connection left over from it would
    // recompute now, find nothing to hide for in the new section, and show the highlight.
    section.setShowSubTargets(false);
    EXPECT_FALSE(select.isVisible());
    // Switching on and off again gives the new section two changes to announce; the second one
    // leaves no reason to hide.
    other.setNoSelect(true);
    other.setNoSelect(false);
    EXPECT_TRUE(select.isVisible());
    // Without a section it hides at the next overlay change.
    select.setStripSection(nullptr);
    // One overlay goes on and off so that the visibility is recomputed. With no section, even None
    // active is not enough to show the highlight.
    Activate(nOverlays::Pre);
    Activate(nOverlays::None);
    EXPECT_FALSE(select.isVisible());
}

TEST_F(cStripSectionsTest, EnteringTwiceSelectsOnceAndLeavingDeselects)
{
    cSelectHighlight select;
    QSignalSpy selected(&select, &cSelectHighlight::selectedChanged);
    // The pointer signals are emitted by hand, which exercises the highlight's own reaction
    // without a window or a mouse.
    emit select.entered();
    emit select.entered();
    EXPECT_TRUE(select.selected());
    EXPECT_EQ(selected.count(), 1);
    emit select.released();
    // Releasing does not deselect; only leaving does.
    EXPECT_TRUE(select.selected());
    emit select.exited();
    emit select.exited();
    EXPECT_FALSE(select.selected());
    // One signal for selecting and one for deselecting: the repeated enter and exit add none.
    EXPECT_EQ(selected.count(), 2);
}

// ---------------------------------------------------------------- strip sections

TEST_F(cStripSectionsTest, HidingTheBlockingParentClosesOpenSubTargetsOnly)
{
    cStripSectionBase section;
    EXPECT_EQ(section.blockingParent(), &section);
    QSignalSpy shown(&section, &cStripSectionBase::showSubTargetsChanged);
    // A new section is its own blocking parent: hiding it closes its list.
    section.setShowSubTargets(true);
    section.setVisible(false);
    EXPECT_FALSE(section.showSubTargets());
    // The first signal is the opening and the second the closing, whose argument is the new value,
    // false.
    ASSERT_EQ(shown.count(), 2);
    EXPECT_FALSE(shown.at(1).at(0).toBool());

    QQuickItem blocker;
    QSignalSpy parents(&section, &cStripSectionBase::blockingParentChanged);
    section.setBlockingParent(&blocker);
    ASSERT_EQ(parents.count(), 1);
    EXPECT_EQ(parents.at(0).at(0).value<QQuickItem*>(), &blocker);
    // Opening and closing show and hide the blocking parent.
    section.setShowSubTargets(true);
    EXPECT_TRUE(blocker.isVisible());
    section.setShowSubTargets(false);
    EXPECT_FALSE(blocker.isVisible());
    shown.clear();
    // Hidden while closed: nothing.
    blocker.setVisible(true);
    blocker.setVisible(false);
    EXPECT_EQ(shown.count(), 0);
    // Hidden while open: closed once.
    section.setShowSubTargets(true);
    shown.clear();
    blocker.setVisible(false);
    EXPECT_FALSE(section.showSubTargets());
    // Closing hides the blocking parent in turn, but it is hidden already, so no further change
    // follows and the list is closed once.
    ASSERT_EQ(shown.count(), 1);
    EXPECT_FALSE(shown.at(0).at(0).toBool());
    // The old blocking parent no longer closes the list.
    section.setBlockingParent(nullptr);
    EXPECT_EQ(parents.count(), 2);
    section.setShowSubTargets(true);
    // The blocker is still hidden from before, so it is shown first: hiding a hidden item would
    // change nothing and prove nothing.
    blocker.setVisible(true);
    blocker.setVisible(false);
    EXPECT_TRUE(section.showSubTargets());
}

TEST_F(cStripSectionsTest, PlainSettersSignalOnlyChanges)
{
    cStripSectionBase section;
    QSignalSpy tab(&section, &cStripSectionBase::processingTabChanged);
    QSignalSpy compact(&section, &cStripSectionBase::compactChanged);
    // Three sets give one signal: the first equals the starting value, the second changes it to
    // COMP, and the third repeats COMP.
    section.setProcessingTab(cProcessingTabs::PREAMP_AND_EXT_IN);
    section.setProcessingTab(cProcessingTabs::COMP);
    section.setProcessingTab(cProcessingTabs::COMP);
    section.setCompact(true);
    section.setCompact(true);
    EXPECT_EQ(section.processingTab(), cProcessingTabs::COMP);
    EXPECT_EQ(tab.count(), 1);
    EXPECT_EQ(compact.count(), 1);
}

// ---------------------------------------------------------------- a page in the X server

int CountColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            // The whole value is compared, alpha included. qRgb sets alpha to 255, which an RGB32
            // image also reports for its pixels.
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST_F(cStripSectionsTest, APagesDrawnHighlightsFollowTheActiveOverlay)
{
    // The types have to be registered before the page is loaded, or its Trelon import fails.
    RegisterTouchScreenMetaTypes();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(300, 200);
    // The background must be neither of the two counted colours.
    view.setColor(Qt::black);
    // The two squares cover x 20 to 140 and x 160 to 280, both at y 20 to 140. They neither
    // overlap nor leave the 300 by 200 view, so each fills its full area when drawn.
    const QByteArray page(R"(
import QtQuick 2.12
import Trelon 1.0
Item {
    StripSectionBase {
        id: section; objectName: "section"; x: 20; y: 20; width: 120; height: 120
        SelectHighlightBase {
            objectName: "select"; anchors.fill: parent; stripSection: section
            Rectangle { anchors.fill: parent; color: "#00ff00" }
        }
    }
    SectionHighlightBase {
        id: safes; objectName: "safes"; x: 160; y: 20; width: 120; height: 120
        overlayType: Overlays.Safes; stripSection: section
        Rectangle { anchors.fill: parent; color: "#0000ff"; visible: safes.visibleOverride }
    }
}
)");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("StripSectionsPage.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page);
    // Closing flushes the page to disk before the view reads it.
    file.close();
    // A local file loads synchronously, so the status can be asserted right after.
    view.setSource(QUrl::fromLocalFile(file.fileName()));
    ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    view.show();
    ASSERT_TRUE(WaitUntil([&] { return view.isExposed(); }));
    const QRgb green = qRgb(0, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // 120 * 120 gives 14400 pixels, as long as one QML unit is one pixel; at a device pixel ratio
    // of 2 the grab would hold four times as many.
    const int area = 120 * 120;
    // Pending events run before the grab, and the conversion gives every pixel the opaque alpha
    // that CountColour compares.
    auto grab = [&] {
        QCoreApplication::processEvents();
        return view.grabWindow().convertToFormat(QImage::Format_RGB32);
    };
    QImage image = grab();
    EXPECT_EQ(CountColour(image, green), area);
    EXPECT_EQ(CountColour(image, blue), 0);
    Activate(nOverlays::Safes);
    image = grab();
    // Any active overlay hides the select highlight and the green rectangle with it, while blue is
    // bound to the override that only Safes brings.
    EXPECT_EQ(CountColour(image, green), 0);
    EXPECT_EQ(CountColour(image, blue), area);
    Activate(nOverlays::None);
    image = grab();
    EXPECT_EQ(CountColour(image, green), area);
    EXPECT_EQ(CountColour(image, blue), 0);
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest has already taken its own flags out of argv, so Qt sees only what remains.
    QGuiApplication application(argc, argv);
    // The result is kept so that the drivers can be held after the last test while the application
    // still exists.
    const int result = RUN_ALL_TESTS();
    KeepGLDriversLoaded();
    return result;
}
