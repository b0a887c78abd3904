// The automatic mic mixers' input assignment in the editor's window in a real X server, reached as a
// user reaches it: an offline run, Setup, Audio, "AMM" and its assign switch, all by real clicks. The
// strips are dragged with the real mouse and touch through the form's drag-and-drop framework onto
// the mixers' receivers; what they do is checked on the in-process engine's "AutoMicMixer" by value
// and on grabbed frames of the form.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelBlockDragSource.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDragSource.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDropReceiver.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMDropWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignForm.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignHost.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMListSelectionWidget.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <set>

namespace
{
using nEditorWindowItems::Named;
typedef cUIAutoMicMixerManager tManager;

// What the engine's mixer holds, read under the poll lock as the syscall thread would.
struct sEngineAMM
{
    bool mFound = false;
    UBYTE mCount = 0;
    UWORD mSlots[64] = {};
    SBYTE mPAFLSource = 0;
};

sEngineAMM Engine()
{
    sEngineAMM engine;
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(cAutoMicMixer::kName);
    const auto* const mixer =
        dynamic_cast<const cAutoMicMixer*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    if (mixer == nullptr || mixer->GetShared().mNumberOfAMMs == nullptr)
    {
        return engine;
    }
    engine.mFound = true;
    engine.mCount = *mixer->GetShared().mNumberOfAMMs;
    for (int k = 0; k < 64; ++k)
    {
        engine.mSlots[k] = mixer->GetShared().mAMMChannels[k];
    }
    engine.mPAFLSource = mixer->GetPAFLSource();
    return engine;
}

sChannelStripKey Input(UBYTE number)
{
    return sChannelStripKey{INPUT_CHANNEL, number};
}

class cSetupAMMInputAssignTest : public cSetupPagesTest
{
protected:
    // Runs to the AMM tab, clicks its assign switch and waits for the assignment over the screen.
    void OpenTheAssignment()
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_TRUE(Press("tab6"));
        ASSERT_TRUE(Press("setupTab1"));
        ASSERT_TRUE(Press("audioTab6"));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ammPlaceholder") != nullptr; }));
        cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance();
        auto* const pageHolder = qobject_cast<cFormHolder*>(legacy->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::AMMForm));
        ASSERT_NE(pageHolder, nullptr);
        mPage = qobject_cast<cAMMForm*>(pageHolder->GetForm());
        ASSERT_NE(mPage, nullptr);
        ASSERT_NE(mPage->GetInputAssign(), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return pageHolder->isVisible(); }));
        mManager = cUIManagerHolder::Instance()->ammManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Engine().mFound; }));
        // The engine keeps its settings in the run's data folder: every test starts from four empty mixers.
        SetCountAndWait(4);
        ClearAll();
        // Made on the first release of the assign switch.
        EXPECT_EQ(legacy->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::AMMInputAssign), nullptr);
        EXPECT_FALSE(mLeft->IsShowAMMInputAssign());
        ASSERT_TRUE(ClickOn(mPage->GetAssignSwitch()));
        ASSERT_TRUE(WaitUntil([&] { return legacy->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::AMMInputAssign) != nullptr; }));
        mHolder = qobject_cast<cFormHolder*>(legacy->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::AMMInputAssign));
        ASSERT_NE(mHolder, nullptr);
        mForm = qobject_cast<cAMMInputAssignForm*>(mHolder->GetForm());
        ASSERT_NE(mForm, nullptr);
        EXPECT_EQ(mPage->GetInputAssign()->GetForm(), mForm);
        ASSERT_TRUE(WaitUntil([&] { return mLeft->IsShowAMMInputAssign() && mHolder->isVisible(); }));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ammInputAssignPlaceholder") != nullptr; }));
        EXPECT_TRUE(mPage->GetInputAssign()->IsShown());
        ASSERT_TRUE(WaitUntil([&] { return mForm->GetDropWidget(0)->isVisible(); }));
    }
    void SetCountAndWait(int count)
    {
        mManager->SetNumberOfAMMs(count);
        mManager->FlushChangesToNetwork();
        ASSERT_TRUE(WaitUntil([&] { return Engine().mCount == count && mManager->GetNumberOfAMMs() == count; }));
    }
    void ClearAll()
    {
        QList<tManager::sInputToAMMAssignTask> tasks;
        for (int slot = 0; slot < 64; ++slot)
        {
            const int share = 64 / mManager->GetNumberOfAMMs();
            tasks.append({tManager::eAMMNumber(slot / share), UBYTE(slot % share), sChannelStripKey()});
        }
        mManager->PerformInputToAMMAssignTasks(tasks);
        mManager->FlushChangesToNetwork();
        ASSERT_TRUE(WaitUntil([&] {
            const sEngineAMM engine = Engine();
            return std::all_of(std::begin(engine.mSlots), std::end(engine.mSlots),
                               [](UWORD slot) { return slot == tManager::kNoInput; });
        }));
    }
    // The form scrolls inside its page where the page is smaller than the screen it is made for.
    void ScrollTo(QWidget* widget)
    {
        const char* const name = mForm != nullptr && mForm->isAncestorOf(widget) ? "ammInputAssignFlickable"
                                 : mPage->isAncestorOf(widget)                   ? "ammFlickable"
                                                                                 : nullptr;
        QQuickItem* const view = name != nullptr ? Named(mScreen, name) : nullptr;
        QWidget* const form = mForm != nullptr && mForm->isAncestorOf(widget) ? static_cast<QWidget*>(mForm) : mPage;
        if (view == nullptr)
        {
            return;
        }
        const QPoint centre = widget->mapTo(form, widget->rect().center());
        const qreal maxX = std::max<qreal>(0, view->property("contentWidth").toReal() - view->width());
        const qreal maxY = std::max<qreal>(0, view->property("contentHeight").toReal() - view->height());
        view->setProperty("contentX", std::min(maxX, std::max<qreal>(0, centre.x() - view->width() / 2)));
        view->setProperty("contentY", std::min(maxY, std::max<qreal>(0, centre.y() - view->height() / 2)));
        QCoreApplication::processEvents();
    }
    // Where the user touches the widget, once it lies topmost there; null point when it never does.
    bool Reach(QWidget* widget, QPoint& at, QPoint offset = QPoint())
    {
        if (widget == nullptr)
        {
            return false;
        }
        ScrollTo(widget);
        QWidget& window = Window();
        return WaitUntil([&] {
            at = nHostedFormPoints::InWindow(window, widget, widget->rect().center() + offset);
            QWidget* const target = nHostedFormPoints::TopmostAt(window, at);
            return widget->isVisible() && target != nullptr && (target == widget || widget->isAncestorOf(target));
        });
    }
    ::testing::AssertionResult ClickOn(QWidget* widget)
    {
        QPoint at;
        if (!Reach(widget, at))
        {
            return ::testing::AssertionFailure() << "the widget does not lie topmost";
        }
        QWidget* const target = nHostedFormPoints::TopmostAt(Window(), at);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, nHostedFormPoints::InWidget(Window(), target, at));
        return ::testing::AssertionSuccess();
    }
    // A real mouse drag through the window, so that the moves carry the held button as a real drag's do.
    ::testing::AssertionResult MouseDrag(QWidget* from, QWidget* to, QPoint toOffset = QPoint())
    {
        QPoint start;
        if (!Reach(from, start))
        {
            return ::testing::AssertionFailure() << "the drag's start does not lie topmost";
        }
        QWindow* const window = Window().windowHandle();
        const QPoint end = to != nullptr ? nHostedFormPoints::InWindow(Window(), to, to->rect().center() + toOffset) : toOffset;
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 8; ++step)
        {
            QTest::mouseMove(window, start + (end - start) * step / 8);
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
        QCoreApplication::processEvents();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TouchDrag(QWidget* from, QWidget* to)
    {
        static QTouchDevice* const device = QTest::createTouchDevice();
        QPoint start;
        if (!Reach(from, start))
        {
            return ::testing::AssertionFailure() << "the touch's start does not lie topmost";
        }
        const QPoint end = nHostedFormPoints::InWindow(Window(), to, to->rect().center());
        QTest::touchEvent(&Window(), device).press(0, start, &Window());
        for (int step = 1; step <= 8; ++step)
        {
            QTest::touchEvent(&Window(), device).move(0, start + (end - start) * step / 8, &Window());
            QCoreApplication::processEvents();
        }
        QTest::touchEvent(&Window(), device).release(0, end, &Window());
        QCoreApplication::processEvents();
        return ::testing::AssertionSuccess();
    }
    cAMMChannelStripDragSource* Source(int k) const
    {
        const QList<cChannelStripDragSource*>& strips = mForm->GetInputsFrame()->GetStrips();
        return k < strips.size() ? qobject_cast<cAMMChannelStripDragSource*>(strips[k]) : nullptr;
    }
    cAMMChannelStripDropReceiver* Receiver(int mixer, int channel) const
    {
        return mForm->GetDropWidget(mixer)->GetAMMReceiver(channel);
    }
    // The engine's slot of a mixer's channel under the current count.
    int SlotOf(int mixer, int channel) const { return mixer * (64 / mManager->GetNumberOfAMMs()) + channel; }
    bool SlotHolds(int mixer, int channel, UWORD input) const { return Engine().mSlots[SlotOf(mixer, channel)] == input; }
    // A row of the list's pop-up clicked as the user would.
    ::testing::AssertionResult Choose(cAMMListSelectionWidget* list, int row)
    {
        if (!ClickOn(list))
        {
            return ::testing::AssertionFailure() << "the list cannot be clicked";
        }
        if (!WaitUntil([&] { return list->GetPopup()->IsDisplayed() && list->GetUserControl()->isVisible(); }))
        {
            return ::testing::AssertionFailure() << "the list does not open";
        }
        if (!WaitUntil([&] { return mLeft->IsScreenTransitionDisabled(); }))
        {
            return ::testing::AssertionFailure() << "an open list leaves the screen's transitions on";
        }
        cListboxWidget* const box = list->GetUserControl();
        const int height = box->GetItemHeight();
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(60, 4 + row * height + height / 2));
        return WaitUntil([&] { return !list->GetPopup()->IsDisplayed(); })
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "the list stays open";
    }
    QWidget* PopupButton(cPopupMessage* popup, const char* name) const
    {
        return popup->findChild<QWidget*>(QString::fromLatin1(name));
    }
    void Keep(const QImage& image, const QString& name)
    {
        image.save(EditorTestFolder() + "/" + name);
        if (qEnvironmentVariableIsSet("SETUP_PAGES_SHOTS"))
        {
            image.save(qEnvironmentVariable("SETUP_PAGES_SHOTS") + "/" + name);
        }
    }

    cAMMForm* mPage = nullptr;
    cFormHolder* mHolder = nullptr;
    cAMMInputAssignForm* mForm = nullptr;
    tManager* mManager = nullptr;
};

TEST_F(cSetupAMMInputAssignTest, TheAssignSwitchOpensItLaidOutByTheCountAndTheCloseSwitchClosesIt)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    EXPECT_EQ(mForm->size(), QSize(cAMMInputAssignForm::kWidth, cAMMInputAssignForm::kHeight));
    // The first 64 visible inputs, in their order, on 2 rows of 32.
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    QList<cChannel*> visible;
    for (cChannel* const channel : channels->GetVisibleInputChannels())
    {
        if (channel != nullptr && visible.size() < 64)
        {
            visible.append(channel);
        }
    }
    const QList<cChannelStripDragSource*>& strips = mForm->GetInputsFrame()->GetStrips();
    ASSERT_EQ(strips.size(), visible.size());
    for (int k = 0; k < strips.size(); ++k)
    {
        EXPECT_TRUE(IsSameStripKey(strips[k]->GetKey(), visible[k]->GetKey())) << "strip " << k;
        EXPECT_EQ(strips[k]->objectName(), QStringLiteral("Channel Strip Drag Source %1").arg(k));
    }
    // A mono unassigned input is draggable, in its own colour, without an overlay.
    cAMMChannelStripDragSource* const first = Source(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsDraggable());
    EXPECT_EQ(first->GetAMMStripWidget()->GetAMMNumber(), cAMMChannelStripWidget::kNoAMM);
    EXPECT_FALSE(first->GetAMMStripWidget()->GetDisabledLayer()->isVisibleTo(first));

    // The drop widgets by the mixer count: which show, how many receivers, in how many rows.
    struct sCase
    {
        int mCount;
        int mShown;
        int mRows;
    };
    const sCase cases[] = {{4, 16, 2}, {2, 32, 2}, {1, 64, 4}, {4, 16, 2}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mCount << " mixers");
        SetCountAndWait(c.mCount);
        ASSERT_TRUE(WaitUntil([&] { return mForm->GetNumberOfAMMsList()->CurrentIndex() == (c.mCount == 4 ? 2 : c.mCount - 1); }));
        // Hidden while their assignments are brought up to date (folded, so up to 2 s).
        ASSERT_TRUE(WaitUntil(
            [&] {
                for (int mixer = 0; mixer < 4; ++mixer)
                {
                    if (mForm->GetDropWidget(mixer)->GetPendingUpdates() != 0 ||
                        mForm->GetDropWidget(mixer)->isVisibleTo(mForm) != (mixer < c.mCount))
                    {
                        return false;
                    }
                }
                return true;
            },
            6000));
        for (int mixer = 0; mixer < 4; ++mixer)
        {
            cAMMDropWidget* const drop = mForm->GetDropWidget(mixer);
            EXPECT_EQ(drop->isVisibleTo(mForm), mixer < c.mCount) << "mixer " << mixer;
            if (mixer >= c.mCount)
            {
                continue;
            }
            std::set<int> rows;
            int shown = 0;
            for (int k = 0; k < drop->MaxInputs(); ++k)
            {
                if (Receiver(mixer, k)->isVisibleTo(drop))
                {
                    ++shown;
                    rows.insert(Receiver(mixer, k)->y());
                }
            }
            EXPECT_EQ(shown, c.mShown) << "mixer " << mixer;
            EXPECT_EQ(int(rows.size()), c.mRows) << "mixer " << mixer;
            // Inside the drop panel, clear of the lists' column at its right.
            EXPECT_GE(drop->x(), 0);
            EXPECT_LE(drop->geometry().right(), 1538) << "mixer " << mixer;
        }
        const QImage shot = mForm->grab().toImage();
        EXPECT_GT(nImageContent::DistinctColours(shot), 8);
        Keep(shot, QStringLiteral("amm-input-assign-%1.png").arg(c.mCount));
    }
    // The drop widget's frame is drawn in its mixer's colour.
    const QImage drop = mForm->GetDropWidget(1)->grab().toImage();
    EXPECT_EQ(drop.pixelColor(drop.width() / 2, 3).rgb(), cAMMDropWidget::AMMColour(1).rgb());
    Shot("amm-input-assign-page.png");

    // The close switch: the dialog's view goes, the page is back and page changes no longer reopen it.
    ASSERT_TRUE(ClickOn(mForm->GetCloseSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return !mLeft->IsShowAMMInputAssign() && !mHolder->isVisible(); }));
    EXPECT_FALSE(mPage->GetInputAssign()->IsShown());
    EXPECT_FALSE(mLeft->IsScreenTransitionDisabled());
}

TEST_F(cSetupAMMInputAssignTest, DraggedStripsAssignSwapAndUnassignOnTheEngine)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    SetCountAndWait(2);
    ASSERT_TRUE(WaitUntil([&] { return Receiver(1, 0)->isVisible(); }));
    cAMMChannelStripDragSource* const source = Source(0);
    ASSERT_NE(source, nullptr);
    const UBYTE input = source->GetKey().mChannelStripTypeNumber;

    // Mouse: input 1 onto mixer 1's channel 3.
    ASSERT_TRUE(MouseDrag(source, Receiver(0, 3)));
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(0, 3, input); })) << "slot " << Engine().mSlots[SlotOf(0, 3)];
    ASSERT_TRUE(WaitUntil([&] { return IsSameStripKey(Receiver(0, 3)->GetKey(), Input(input)); }));
    // The source is taken: not draggable, teal under mixer 1's overlay.
    ASSERT_TRUE(WaitUntil([&] { return !source->IsDraggable(); }));
    cAMMChannelStripWidget* const picture = source->GetAMMStripWidget();
    EXPECT_EQ(picture->GetAMMNumber(), 0);
    EXPECT_TRUE(picture->GetDisabledLayer()->isVisibleTo(source));
    const QImage overlay = picture->GetDisabledLayer()->GetImage().convertToFormat(QImage::Format_ARGB32);
    const QColor centre = overlay.pixelColor(overlay.width() / 2, overlay.height() / 2);
    EXPECT_EQ(centre.alpha(), cAMMChannelStripWidget::kOverlayAlpha);
    // Dragging the taken source again does nothing.
    ASSERT_TRUE(MouseDrag(source, Receiver(0, 4)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(SlotHolds(0, 4, tManager::kNoInput));

    // Touch: input 2 onto mixer 2's channel 0.
    cAMMChannelStripDragSource* const second = Source(1);
    ASSERT_NE(second, nullptr);
    const UBYTE other = second->GetKey().mChannelStripTypeNumber;
    ASSERT_TRUE(TouchDrag(second, Receiver(1, 0)));
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(1, 0, other); })) << "slot " << Engine().mSlots[SlotOf(1, 0)];

    // A receiver onto a receiver of the other mixer: the two swap in one step.
    ASSERT_TRUE(WaitUntil([&] { return IsSameStripKey(Receiver(1, 0)->GetKey(), Input(other)); }));
    ASSERT_TRUE(MouseDrag(Receiver(0, 3), Receiver(1, 0)));
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(0, 3, other) && SlotHolds(1, 0, input); }))
        << Engine().mSlots[SlotOf(0, 3)] << " " << Engine().mSlots[SlotOf(1, 0)];
    ASSERT_TRUE(WaitUntil([&] {
        return IsSameStripKey(Receiver(0, 3)->GetKey(), Input(other)) &&
               IsSameStripKey(Receiver(1, 0)->GetKey(), Input(input));
    }));
    // And a swap onto an empty receiver moves it.
    ASSERT_TRUE(MouseDrag(Receiver(1, 0), Receiver(1, 5)));
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(1, 5, input) && SlotHolds(1, 0, tManager::kNoInput); }));

    // A receiver dragged off every receiver empties its channel; the input is offered again.
    ASSERT_TRUE(WaitUntil([&] { return IsSameStripKey(Receiver(1, 5)->GetKey(), Input(input)); }));
    ASSERT_TRUE(MouseDrag(Receiver(1, 5), mForm->GetCloseSwitch(), QPoint(0, 60)));
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(1, 5, tManager::kNoInput); }));
    ASSERT_TRUE(WaitUntil([&] { return source->IsDraggable(); }));
    EXPECT_EQ(source->GetAMMStripWidget()->GetAMMNumber(), cAMMChannelStripWidget::kNoAMM);
    // An empty receiver dragged off changes nothing.
    const sEngineAMM before = Engine();
    ASSERT_TRUE(MouseDrag(Receiver(1, 6), mForm->GetCloseSwitch(), QPoint(0, 60)));
    QCoreApplication::processEvents();
    const sEngineAMM after = Engine();
    EXPECT_TRUE(std::equal(std::begin(before.mSlots), std::end(before.mSlots), std::begin(after.mSlots)));
}

TEST_F(cSetupAMMInputAssignTest, ABlockFillsTheFollowingShownChannelsAndTheRestIsDropped)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_GE(mForm->GetInputsFrame()->GetStrips().size(), 10);
    // Block select on; strips 1 and 10 mark a block of ten.
    ASSERT_TRUE(ClickOn(mForm->GetBlockSelectSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetInputsFrame()->IsBlockSelectMode(); }));
    ASSERT_TRUE(ClickOn(Source(0)));
    ASSERT_TRUE(ClickOn(Source(9)));
    cChannelBlockDragSource* const block = mForm->GetInputsFrame()->GetBlockSource();
    ASSERT_TRUE(WaitUntil([&] { return block->mBlockState == cChannelBlockDragSource::BLOCK_COMPLETE; }));
    ASSERT_EQ(block->GetDraggableMembers().size(), 10);
    // Dropped on channel 12 of mixer 3, which shows 16 channels with four mixers.
    // The block's overlay lies over its strips: it is what the finger takes.
    ScrollTo(Source(0));
    const QPoint start = nHostedFormPoints::InWindow(Window(), Source(0), Source(0)->rect().center());
    ASSERT_TRUE(WaitUntil([&] {
        QWidget* const top = nHostedFormPoints::TopmostAt(Window(), start);
        return top == block || (top != nullptr && block->isAncestorOf(top));
    }));
    QWindow* const window = Window().windowHandle();
    cAMMChannelStripDropReceiver* const target = Receiver(2, 12);
    const QPoint end = nHostedFormPoints::InWindow(Window(), target, target->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 8; ++step)
    {
        QTest::mouseMove(window, start + (end - start) * step / 8);
        QCoreApplication::processEvents();
    }
    // While it hovers, only the four receivers that take it are marked.
    ASSERT_TRUE(WaitUntil([&] { return Receiver(2, 12)->IsHighlighted(); }));
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(Receiver(2, k)->IsHighlighted(), k >= 12) << "channel " << k;
    }
    EXPECT_EQ(mForm->GetDropWidget(2)->DoLayersHaveSpace(12, 10), cLayerWidgetBase::NO_SPACE);
    EXPECT_EQ(mForm->GetDropWidget(2)->DoLayersHaveSpace(12, 4), cLayerWidgetBase::SPACE_IN_LAYER);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] {
        for (int k = 0; k < 4; ++k)
        {
            if (!SlotHolds(2, 12 + k, Source(k)->GetKey().mChannelStripTypeNumber))
            {
                return false;
            }
        }
        return true;
    })) << Engine().mSlots[SlotOf(2, 12)];
    // Nothing spilled into mixer 4 or elsewhere.
    const sEngineAMM engine = Engine();
    int assigned = 0;
    for (UWORD slot : engine.mSlots)
    {
        assigned += slot != tManager::kNoInput ? 1 : 0;
    }
    EXPECT_EQ(assigned, 4);
}

TEST_F(cSetupAMMInputAssignTest, ClearAsksOnlyWithInputsAndYesEmptiesTheMixer)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    cAMMDropWidget* const drop = mForm->GetDropWidget(0);
    // An empty mixer asks nothing.
    ASSERT_TRUE(ClickOn(drop->GetClearSwitch()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(drop->GetClearPopup()->IsDisplaying());

    mManager->PerformInputToAMMAssignTasks({{tManager::AMM_1, 0, Input(0)}, {tManager::AMM_1, 7, Input(1)},
                                            {tManager::AMM_2, 0, Input(2)}});
    mManager->FlushChangesToNetwork();
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(0, 7, 1) && SlotHolds(1, 0, 2); }));
    ASSERT_TRUE(WaitUntil([&] { return drop->isVisible() && IsSameStripKey(Receiver(0, 7)->GetKey(), Input(1)); }));
    ASSERT_TRUE(ClickOn(drop->GetClearSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return drop->GetClearPopup()->IsDisplaying(); }));
    // "No" changes nothing.
    ASSERT_TRUE(ClickOn(PopupButton(drop->GetClearPopup(), "No Button")));
    ASSERT_TRUE(WaitUntil([&] { return !drop->GetClearPopup()->IsDisplaying(); }));
    EXPECT_TRUE(SlotHolds(0, 0, 0) && SlotHolds(0, 7, 1));
    // "Yes" empties mixer 1 only.
    ASSERT_TRUE(ClickOn(drop->GetClearSwitch()));
    ASSERT_TRUE(WaitUntil([&] { return drop->GetClearPopup()->IsDisplaying(); }));
    ASSERT_TRUE(ClickOn(PopupButton(drop->GetClearPopup(), "Yes Button")));
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(0, 0, tManager::kNoInput) && SlotHolds(0, 7, tManager::kNoInput); }));
    EXPECT_TRUE(SlotHolds(1, 0, 2));
}

TEST_F(cSetupAMMInputAssignTest, ACountThatUnassignsAsksAndNoKeepsIt)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    cAMMListSelectionWidget* const list = mForm->GetNumberOfAMMsList();
    // The count the manager has already: nothing asked, nothing changed.
    ASSERT_TRUE(Choose(list, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(mForm->GetNumberOfAMMsPopup()->IsDisplaying());
    EXPECT_FALSE(mLeft->IsScreenTransitionDisabled());
    // A count that unassigns nothing is set at once.
    ASSERT_TRUE(Choose(list, 1));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mCount == 2; }));
    EXPECT_FALSE(mLeft->IsScreenTransitionDisabled());

    // With an input on mixer 2, one mixer would unassign it: asked.
    ASSERT_TRUE(WaitUntil([&] { return mManager->GetNumberOfAMMs() == 2 && mForm->GetDropWidget(1)->isVisible(); }));
    mManager->SetAMMInput(tManager::AMM_2, 3, Input(5));
    mManager->FlushChangesToNetwork();
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(1, 3, 5); })) << [&] {
        std::string held;
        const sEngineAMM engine = Engine();
        for (int k = 0; k < 64; ++k)
        {
            if (engine.mSlots[k] != tManager::kNoInput)
            {
                held += std::to_string(k) + ":" + std::to_string(engine.mSlots[k]) + " ";
            }
        }
        return held + "count " + std::to_string(engine.mCount) + " manager " +
               std::to_string(mManager->GetNumberOfAMMs()) + " key " +
               std::to_string(int(mManager->GetChannelStripKeyFromAMMChannel(tManager::AMM_2, 3).mChannelStripType));
    }();
    ASSERT_TRUE(Choose(list, 0));
    cPopupMessage* const popup = mForm->GetNumberOfAMMsPopup();
    ASSERT_TRUE(WaitUntil([&] { return popup->IsDisplaying(); }));
    EXPECT_TRUE(mLeft->IsScreenTransitionDisabled()) << "held until answered";
    ASSERT_TRUE(ClickOn(PopupButton(popup, "No Button")));
    ASSERT_TRUE(WaitUntil([&] { return !popup->IsDisplaying(); }));
    EXPECT_EQ(list->CurrentIndex(), 1);
    EXPECT_FALSE(mLeft->IsScreenTransitionDisabled());
    EXPECT_EQ(Engine().mCount, 2);
    // "Yes" applies it.
    ASSERT_TRUE(Choose(list, 0));
    ASSERT_TRUE(WaitUntil([&] { return popup->IsDisplaying(); }));
    ASSERT_TRUE(ClickOn(PopupButton(popup, "Yes Button")));
    ASSERT_TRUE(WaitUntil([&] { return Engine().mCount == 1 && mForm->GetDropWidget(0)->ShownInputs() == 64; }));
    EXPECT_FALSE(mForm->GetDropWidget(1)->isVisibleTo(mForm));
    EXPECT_FALSE(mLeft->IsScreenTransitionDisabled());
}

TEST_F(cSetupAMMInputAssignTest, ClosingWithAPopupOpenDismissesItAndLetsTheTransitionsGo)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    mManager->SetAMMInput(tManager::AMM_4, 3, Input(5));
    mManager->FlushChangesToNetwork();
    ASSERT_TRUE(WaitUntil([&] { return SlotHolds(3, 3, 5); }));
    ASSERT_TRUE(Choose(mForm->GetNumberOfAMMsList(), 0));
    cPopupMessage* const popup = mForm->GetNumberOfAMMsPopup();
    ASSERT_TRUE(WaitUntil([&] { return popup->IsDisplaying(); }));
    ASSERT_TRUE(mLeft->IsScreenTransitionDisabled());
    // The close switch lies under the pop-up's blocking layer: the form is closed as its page hides.
    mPage->GetInputAssign()->PageAboutToHide();
    EXPECT_FALSE(popup->IsDisplaying());
    EXPECT_FALSE(mLeft->IsScreenTransitionDisabled());
    EXPECT_FALSE(mLeft->IsShowAMMInputAssign());
    EXPECT_EQ(mForm->GetNumberOfAMMsList()->CurrentIndex(), 2) << "back to the manager's count";
    EXPECT_EQ(Engine().mCount, 4);
    // Shown again with the page, as it was still open.
    mPage->GetInputAssign()->PageAboutToShow();
    EXPECT_TRUE(mLeft->IsShowAMMInputAssign());

    // A list left open when the close switch goes.
    ASSERT_TRUE(WaitUntil([&] { return mHolder->isVisible(); }));
    ASSERT_TRUE(ClickOn(mForm->GetPAFLSourceList()));
    ASSERT_TRUE(WaitUntil([&] { return mForm->GetPAFLSourceList()->GetPopup()->IsDisplayed(); }));
    ASSERT_TRUE(WaitUntil([&] { return mLeft->IsScreenTransitionDisabled(); }));
    mForm->CloseSwitchPressed();
    EXPECT_FALSE(mForm->GetPAFLSourceList()->GetPopup()->IsDisplayed());
    EXPECT_TRUE(WaitUntil([&] { return !mLeft->IsScreenTransitionDisabled(); }));
    EXPECT_FALSE(mPage->GetInputAssign()->IsShown());
}

TEST_F(cSetupAMMInputAssignTest, ThePointListsReachTheEngineAndShowWhatItHolds)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    cAMMListSelectionWidget* const paflList = mForm->GetPAFLSourceList();
    // Each entry sends its tap point.
    const UBYTE taps[] = {3, 4, 7, 0};
    const int rows[] = {1, 2, 3, 0};
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(testing::Message() << "row " << rows[k]);
        ASSERT_TRUE(Choose(paflList, rows[k]));
        mManager->FlushChangesToNetwork();
        EXPECT_TRUE(WaitUntil([&] { return Engine().mPAFLSource == SBYTE(taps[k]); })) << int(Engine().mPAFLSource);
        EXPECT_FALSE(mLeft->IsScreenTransitionDisabled());
    }
    // The manager's taps as the list shows them; those it does not offer show "Post Preamp" and send nothing.
    struct sShown
    {
        UBYTE mPoint;
        int mIndex;
    };
    const sShown shown[] = {{7, 3}, {1, 0}, {4, 2}, {5, 0}, {3, 1}, {6, 0}, {9, 0}, {2, 0}};
    for (const sShown& s : shown)
    {
        mForm->AMMInputPAFLSourceChanged(s.mPoint);
        EXPECT_EQ(paflList->CurrentIndex(), s.mIndex) << "point " << int(s.mPoint);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(mManager->GetAMMInputPAFLSourcePoint(), 0) << "showing sends nothing";

    // The metering point list: items, and a choice reaching the manager.
    cAMMListSelectionWidget* const meter = mForm->GetMeterSourceList();
    ASSERT_EQ(meter->Count(), 4);
    ASSERT_TRUE(Choose(meter, 2));
    EXPECT_TRUE(WaitUntil([&] { return int(mManager->GetAMMMeterSourcePoint()) == 4; }));
    EXPECT_EQ(meter->GetSelectedItemText(), QStringLiteral("Post Compressor (Pre AMM)"));
    ASSERT_TRUE(Choose(meter, 0));
    EXPECT_TRUE(WaitUntil([&] { return int(mManager->GetAMMMeterSourcePoint()) == 2; }));
    // A point outside the table leaves the list alone.
    mForm->AMMMeterSourceChanged(9);
    EXPECT_EQ(meter->CurrentIndex(), 0);
}

TEST_F(cSetupAMMInputAssignTest, ChangesWhileAnUpdateWaitsAreFoldedIntoOneTwoSecondsLater)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    cAMMDropWidget* const drop = mForm->GetDropWidget(0);
    // One change: updated as soon as the queued request is handled.
    mManager->SetAMMInput(tManager::AMM_1, 2, Input(4));
    ASSERT_TRUE(WaitUntil([&] { return drop->isVisible() && IsSameStripKey(Receiver(0, 2)->GetKey(), Input(4)); }));
    EXPECT_EQ(drop->GetPendingUpdates(), 0);
    EXPECT_FALSE(drop->IsFoldTimerRunning());

    // Three reports before the request is handled: hidden, then one update 2000 ms after the last.
    QElapsedTimer elapsed;
    drop->AMMInputsChanged();
    drop->AMMInputsChanged();
    mManager->SetAMMInput(tManager::AMM_1, 2, Input(6));
    drop->AMMInputsChanged();
    elapsed.start();
    EXPECT_FALSE(drop->isVisible());
    EXPECT_TRUE(drop->IsFoldTimerRunning());
    QCoreApplication::processEvents();
    EXPECT_FALSE(drop->isVisible()) << "the queued request does nothing while another waits";
    EXPECT_TRUE(IsSameStripKey(Receiver(0, 2)->GetKey(), Input(4)));
    ASSERT_TRUE(WaitUntil([&] { return drop->isVisible(); }, 6000));
    // A coarse timer, which Qt may fire up to 5 % of its interval early (the clock started just after it).
    EXPECT_GE(elapsed.elapsed(), cAMMDropWidget::kFoldMilliseconds * 94 / 100);
    EXPECT_TRUE(IsSameStripKey(Receiver(0, 2)->GetKey(), Input(6)));
    EXPECT_EQ(drop->GetPendingUpdates(), 0);
}

TEST_F(cSetupAMMInputAssignTest, WithoutTheRightTheStripsAndDropsAreCoveredAndADropChangesNothing)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    profiles->SetCurrentUserPermission(nPermissions::AMM_CONFIGURATION, false);
    // The strips and the drop widgets lie under their blocking layers.
    for (QWidget* const widget : {static_cast<QWidget*>(Source(0)), static_cast<QWidget*>(Receiver(0, 0))})
    {
        ScrollTo(widget);
        ASSERT_TRUE(WaitUntil([&] {
            QWidget* const top = nHostedFormPoints::TopmostAt(Window(), nHostedFormPoints::InWindow(Window(), widget, widget->rect().center()));
            return qobject_cast<cPermissionBlockingWidget*>(top) != nullptr;
        }));
    }
    // A drop that reaches a receiver by another path is refused where it acts.
    Receiver(0, 0)->DropAction(Source(0));
    Receiver(0, 1)->SwapStrips(Receiver(1, 0));
    mForm->GetDropWidget(0)->AssignMultiple(0, {Source(1), Source(2)});
    mManager->FlushChangesToNetwork();
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsSameStripKey(mManager->GetChannelStripKeyFromAMMChannel(tManager::AMM_1, 0), sChannelStripKey()));
    EXPECT_TRUE(IsSameStripKey(mManager->GetChannelStripKeyFromAMMChannel(tManager::AMM_1, 1), sChannelStripKey()));
    EXPECT_TRUE(IsSameStripKey(Receiver(0, 0)->GetKey(), sChannelStripKey()));
    // With the right back, the same drop acts.
    profiles->SetCurrentUserPermission(nPermissions::AMM_CONFIGURATION, true);
    Receiver(0, 0)->DropAction(Source(0));
    mManager->FlushChangesToNetwork();
    EXPECT_TRUE(WaitUntil([&] { return SlotHolds(0, 0, Source(0)->GetKey().mChannelStripTypeNumber); }));
}

TEST_F(cSetupAMMInputAssignTest, SourcesWithoutAChannelAreDisabledAndDestroyedSourcesAreForgotten)
{
    OpenTheAssignment();
    if (HasFatalFailure())
    {
        return;
    }
    // A key the channel model does not hold: disabled, not draggable.
    auto* const stray = new cAMMChannelStripDragSource(mManager, Input(250), mForm);
    EXPECT_FALSE(stray->IsDraggable());
    EXPECT_FALSE(stray->GetAMMStripWidget()->isEnabled());
    delete stray;

    // A drag under way when the input configuration rebuilds the strips: the drag is dropped with them.
    cDragAndDropFramework* const framework = mForm->GetDragAndDropFramework();
    QPoint start;
    ASSERT_TRUE(Reach(Source(0), start));
    QWindow* const window = Window().windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 4; ++step)
    {
        QTest::mouseMove(window, start + QPoint(0, 40 * step));
        QCoreApplication::processEvents();
    }
    ASSERT_NE(framework->GetDraggable(), nullptr) << "the drag did not start";
    mForm->InputConfigurationChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(framework->GetDraggable(), nullptr);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 160));
    QCoreApplication::processEvents();
    const sEngineAMM engine = Engine();
    EXPECT_TRUE(std::all_of(std::begin(engine.mSlots), std::end(engine.mSlots),
                            [](UWORD slot) { return slot == tManager::kNoInput; }));
    // The new strips drag as before.
    ASSERT_TRUE(WaitUntil([&] { return Source(0) != nullptr && Source(0)->isVisible(); }));
    ASSERT_TRUE(MouseDrag(Source(0), Receiver(0, 0)));
    EXPECT_TRUE(WaitUntil([&] { return SlotHolds(0, 0, Source(0)->GetKey().mChannelStripTypeNumber); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
