// The processing screen's frame in the editor's window in a real X server, worked as a user works
// it: every step a real click at the point where the control is drawn, delivered to whatever widget
// lies on top there (a hosted widget form left over a page takes the click, as it would a finger's).
// The side tab "Processing" with and without a selected channel; the insert tabs "Ins A" and
// "Ins B", each showing its own insert point's form only while its tab is shown; "Channel Options"
// and its question.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/ProcessingOrderingSelect.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/InsertTargetChoice.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

cChannel* Channel(eChannelStripType type, int number)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, UBYTE(number));
}

// Whether the channel's insert send reaches a target in the touch screen's patch model.
bool Sent(cChannel* channel, cChannel::eInsertPoint point)
{
    const cAudioSendPoint* const send = channel->GetInsertSendPoint(point);
    const cAudioReceivePoint* const first = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    return first != nullptr && !cInsertForm::IsInvalidTarget(first);
}

class cProcessingFrameTest : public cOfflineLeftScreenTest
{
protected:
    // A real click where the item is drawn, to the widget on top there.
    ::testing::AssertionResult Touch(QQuickItem* item)
    {
        if (!WaitUntil([&] {
                return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0 &&
                       item->height() > 0;
            }))
        {
            return ::testing::AssertionFailure() << "not shown enabled";
        }
        // Where it is drawn: a frame lays the scene out first.
        QImage frame;
        if (!Frame(frame))
        {
            return ::testing::AssertionFailure() << "no frame drawn";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QWidget* const top = Window().childAt(centre);
        QWidget* const target = top != nullptr ? top : &Window();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&Window(), centre));
        if (top != nullptr)
        {
            return ::testing::AssertionFailure() << "the widget " << top->metaObject()->className() << " "
                                                 << top->objectName().toStdString() << " lies over "
                                                 << item->objectName().toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    // A main tab of the west panel, by its id (Processing 0, Setup 6).
    QQuickItem* SideTab(int id) const
    {
        QQuickItem* const west = Named(mScreen, QStringLiteral("westPanel"));
        return west != nullptr ? Named(west, QStringLiteral("tab%1").arg(id)) : nullptr;
    }
    QQuickItem* Form() const { return Named(mScreen, "processingForm"); }
    QQuickItem* InForm(const QString& name) const
    {
        QQuickItem* const form = Form();
        return form != nullptr ? Named(form, name) : nullptr;
    }
    QQuickItem* Tab(int id) const { return InForm(QStringLiteral("processingTab%1").arg(id)); }
    // The hosted insert form of the point, and whether anything of it shows over the window.
    static cInsertForm* Hosted(cChannel::eInsertPoint point)
    {
        QWidget* const holder = cLegacyWidgetManager::Instance()->GetWidget(
            nTouchScreen::Left, point == cChannel::INSERT_A ? cLegacyWidgetManager::InsertAForm
                                                            : cLegacyWidgetManager::InsertBForm);
        return holder != nullptr ? holder->findChild<cInsertForm*>() : nullptr;
    }
    static bool Showing(cChannel::eInsertPoint point)
    {
        const cLegacyWidgetManager::eLegacyWidgetID id =
            point == cChannel::INSERT_A ? cLegacyWidgetManager::InsertAForm : cLegacyWidgetManager::InsertBForm;
        QWidget* const shown = cLegacyWidgetManager::Instance()->GetShownWidget(nTouchScreen::Left, id);
        cInsertForm* const form = Hosted(point);
        return shown != nullptr && shown->isVisible() && form != nullptr && form->isVisible();
    }
    // The widgets shown over the page area, the hosted forms' frames among them, and any other
    // window but the editor's: what would take a click meant for the page.
    QStringList WidgetsOverThePage()
    {
        QStringList found;
        QQuickItem* const area = Named(mScreen, QStringLiteral("mainArea"));
        const QRect page = area != nullptr ? area->mapRectToScene(QRectF(0, 0, area->width(), area->height())).toRect()
                                           : QRect();
        for (QWidget* child : Window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        {
            // The scene's own window, which holds the page, takes no click meant for it.
            if (child->isVisible() && !child->inherits("QMenuBar") &&
                !child->testAttribute(Qt::WA_TransparentForMouseEvents) && child->geometry().intersects(page))
            {
                found << QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(' ') + child->objectName();
            }
        }
        for (QWidget* window : QApplication::topLevelWidgets())
        {
            // A form drawn in a frame's scene is no window of its own.
            if (window != &Window() && window->isVisible() && window->graphicsProxyWidget() == nullptr)
            {
                found << QStringLiteral("window ") + QString::fromLatin1(window->metaObject()->className()) +
                             QLatin1Char(' ') + window->objectName();
            }
        }
        return found;
    }
    // The channel is taken once the editor runs: its model is then built on the running engine, as
    // the screens build it, and its patches reach the engine's channel mapper.
    void StartWith(eChannelStripType type, int number, cChannel*& channel)
    {
        RunOfflineToTheLeftScreen(mLeft, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        channel = Channel(type, number);
        OpenProcessingOn(channel);
    }
    void OpenProcessingOn(cChannel* channel)
    {
        ASSERT_NE(channel, nullptr);
        mLeft->RequestChannelChange(channel);
        ASSERT_TRUE(WaitUntil([&] { return mLeft->GetSelectedChannel() == channel; }));
        ASSERT_TRUE(Touch(SideTab(0)));
        ASSERT_TRUE(WaitUntil([&] { return Form() != nullptr && Form()->isVisible(); }));
        mBackend = mLeft->GetProcessingFormBackend();
        ASSERT_NE(mBackend, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetChannel() == channel; }));
    }

    cUserInterfaceDialog* mLeft = nullptr;
    QQuickItem* mScreen = nullptr;
    cProcessingFormBackend* mBackend = nullptr;
};

// Each insert tab shows its own point's form, and only while that tab is shown: PEQ, the other
// insert tab, Delay and another main tab take it away.
TEST_F(cProcessingFrameTest, EachInsertTabShowsItsOwnFormOnlyWhileItIsShown)
{
    cChannel* input = nullptr;
    StartWith(INPUT_CHANNEL, 2, input);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_NE(Hosted(cChannel::INSERT_A), nullptr);
    ASSERT_NE(Hosted(cChannel::INSERT_B), nullptr);
    EXPECT_FALSE(Showing(cChannel::INSERT_A));
    EXPECT_FALSE(Showing(cChannel::INSERT_B));

    const struct
    {
        const char* mStep;
        int mTab;
        bool mA;
        bool mB;
    } steps[] = {
        {"Ins A", cProcessingTabs::INSERT_A, true, false}, {"PEQ", cProcessingTabs::PEQ, false, false},
        {"Ins B", cProcessingTabs::INSERT_B, false, true}, {"Ins A again", cProcessingTabs::INSERT_A, true, false},
        {"Ins B again", cProcessingTabs::INSERT_B, false, true}, {"Delay", cProcessingTabs::DELAY, false, false},
        {"Ins A for Setup", cProcessingTabs::INSERT_A, true, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.mStep);
        ASSERT_TRUE(Touch(Tab(step.mTab)));
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetTab() == step.mTab; }));
        EXPECT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_A) == step.mA; }));
        EXPECT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_B) == step.mB; }));
        // Over the page lies the shown insert's frame, or nothing.
        EXPECT_TRUE(WaitUntil([&] { return WidgetsOverThePage().size() == ((step.mA || step.mB) ? 1 : 0); }))
            << WidgetsOverThePage().join(QStringLiteral(", ")).toStdString();
        // The shown form names its own point.
        if (step.mA || step.mB)
        {
            cInsertForm* const form = Hosted(step.mA ? cChannel::INSERT_A : cChannel::INSERT_B);
            EXPECT_EQ(form->Ui().mInsertLabel->GetText(), step.mA ? QStringLiteral("Insert A") : QStringLiteral("Insert B"));
            EXPECT_EQ(form->GetChannel(), input);
        }
    }
    // Another main tab: no insert form stays over its page.
    ASSERT_TRUE(Touch(SideTab(6)));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "setupPage") != nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return !Showing(cChannel::INSERT_A) && !Showing(cChannel::INSERT_B); }));
    EXPECT_TRUE(WaitUntil([&] { return WidgetsOverThePage().isEmpty(); }))
        << WidgetsOverThePage().join(QStringLiteral(", ")).toStdString();
}

// The way a new user opens an insert: a strip's "Ins A" section on the Bank page opens the
// processing screen on that tab; leaving the tab takes the form away.
TEST_F(cProcessingFrameTest, AStripsInsertSectionOpensItsFormWhichGoesWithItsTab)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    QQuickItem* const bank = Named(mScreen, QStringLiteral("bankPage"));
    ASSERT_NE(bank, nullptr);
    QQuickItem* section = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            bank, [](QQuickItem* item) { return item->objectName() == QLatin1String("insertASection") && item->isVisible(); },
            found);
        section = found.empty() ? nullptr : found.front();
        return section != nullptr && section->width() > 0;
    }));
    ASSERT_TRUE(Touch(section));
    ASSERT_TRUE(WaitUntil([&] { return Form() != nullptr && Form()->isVisible(); }));
    mBackend = mLeft->GetProcessingFormBackend();
    ASSERT_NE(mBackend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return mBackend->GetTab() == cProcessingTabs::INSERT_A; }));
    EXPECT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_A); }));
    ASSERT_TRUE(Touch(Tab(cProcessingTabs::PEQ)));
    EXPECT_TRUE(WaitUntil([&] { return !Showing(cChannel::INSERT_A) && !Showing(cChannel::INSERT_B); }));
    ASSERT_TRUE(Touch(Tab(cProcessingTabs::INSERT_B)));
    EXPECT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_B) && !Showing(cChannel::INSERT_A); }));
    ASSERT_TRUE(Touch(Tab(cProcessingTabs::DELAY)));
    EXPECT_TRUE(WaitUntil([&] { return !Showing(cChannel::INSERT_A) && !Showing(cChannel::INSERT_B); }));
    ASSERT_TRUE(Touch(SideTab(6)));
    EXPECT_TRUE(WaitUntil([&] { return !Showing(cChannel::INSERT_A) && !Showing(cChannel::INSERT_B); }));
}

// An insert patched to a unit shows that unit's controls on its tab; they go with the tab too.
TEST_F(cProcessingFrameTest, APatchedInsertsUnitControlsGoWithItsTab)
{
    cChannel* input = nullptr;
    StartWith(INPUT_CHANNEL, 2, input);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Touch(Tab(cProcessingTabs::INSERT_A)));
    cInsertForm* const form = Hosted(cChannel::INSERT_A);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_A) && form->GetChannel() == input; }));
    const struct
    {
        const char* mKind;
        eSourceSelection mSelection;
        int mUnit;
    } units[] = {{"FX unit 4", SOURCE_SELECTION_RACK_FX, 3}, {"dynamics unit 7", SOURCE_SELECTION_WISTRO, 6}};
    for (const auto& unit : units)
    {
        SCOPED_TRACE(unit.mKind);
        ASSERT_TRUE(ChooseInsertTarget(form, unit.mSelection, unit.mUnit));
        cSwitchWidget* const apply = form->Ui().mApplyButton;
        ASSERT_TRUE(WaitUntil([&] { return apply->isEnabled() && apply->isVisible(); }));
        QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
        ASSERT_TRUE(WaitUntil([&] {
            return unit.mSelection == SOURCE_SELECTION_RACK_FX ? form->GetShownFXUnit() != nullptr
                                                               : form->GetDynamicsLibraryPanelCanShow();
        }));
        ASSERT_TRUE(Touch(Tab(cProcessingTabs::PEQ)));
        EXPECT_TRUE(WaitUntil([&] { return WidgetsOverThePage().isEmpty(); }))
            << WidgetsOverThePage().join(QStringLiteral(", ")).toStdString();
        ASSERT_TRUE(Touch(Tab(cProcessingTabs::INSERT_A)));
        EXPECT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_A); }));
        ASSERT_TRUE(Touch(SideTab(6)));
        EXPECT_TRUE(WaitUntil([&] { return WidgetsOverThePage().isEmpty(); }))
            << WidgetsOverThePage().join(QStringLiteral(", ")).toStdString();
        ASSERT_TRUE(Touch(SideTab(0)));
        ASSERT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_A); }));
        form->ActionPopupResult(form->GetUnassignPopup(), POSITIVE_ACTION);
        ASSERT_TRUE(WaitUntil([&] { return form->Ui().mSendPanel->isVisible(); }));
    }
}

// Without a selected channel the side tab "Processing" is refused with its reason on this screen
// and Bank stays; a channel touched on the south strip then opens the processing screen on it.
TEST_F(cProcessingFrameTest, ProcessingWithoutAChannelSaysWhyAndOpensOnceOneIsTouched)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    // The offline start selects nothing.
    ASSERT_EQ(mLeft->GetSelectedChannel(), nullptr);
    ASSERT_TRUE(Touch(SideTab(0)));
    QQuickItem* const note = Named(mScreen, QStringLiteral("timedNotification"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return note->isVisible(); }));
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("No Selected Channel"));
    QImage refused;
    ASSERT_TRUE(Frame(refused));
    nEditorWindowItems::Region(refused, mScreen).save(EditorTestFolder() + "/processing-refused.png");
    EXPECT_EQ(mLeft->GetCachedTabId(), 0);
    EXPECT_NE(Named(mScreen, QStringLiteral("bankPage")), nullptr);
    EXPECT_EQ(Form(), nullptr);
    // The note is this screen's only.
    QQuickItem* const right = nEditorWindowItems::Item(Window(), "rightScreenPage");
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(Named(right, QStringLiteral("timedNotification"))->isVisible());

    // A channel selected (as the surface's Sel key does): the refused tab opens.
    cChannel* const input = Channel(INPUT_CHANNEL, 4);
    ASSERT_NE(input, nullptr);
    mLeft->RequestChannelChange(input);
    ASSERT_TRUE(WaitUntil([&] { return Form() != nullptr && Form()->isVisible(); }));
    cProcessingFormBackend* const backend = mLeft->GetProcessingFormBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return backend->GetChannel() == input; }));
    EXPECT_TRUE(WaitUntil([&] { return Tab(cProcessingTabs::PREAMP_AND_EXT_IN) != nullptr; }));
    EXPECT_FALSE(InForm(QStringLiteral("noChannelSelected"))->isVisible());
    // Gone after its time.
    EXPECT_TRUE(WaitUntil([&] { return !note->isVisible(); }));
}

// "Channel Options" by touch: the channel's own order moves the tabs, shows the mark and reaches
// the engine's order select; the all-inputs order asks first and reaches every input.
TEST_F(cProcessingFrameTest, ChannelOptionsSetTheChannelsOrderOrEveryInputsAfterItsQuestion)
{
    cChannel* input = nullptr;
    StartWith(INPUT_CHANNEL, 2, input);
    if (HasFatalFailure())
    {
        return;
    }
    const auto engineOrder = [](cChannel* channel) {
        cSyscallMessagesPollLocker pollLock;
        auto* const select = dynamic_cast<cProcessingOrderingSelect*>(
            nVXBoxTest::FindLocal(channel->GetProcessingOrderingSelectNetObjectName()));
        return select == nullptr ? -1 : int(select->IsPEQBeforeCompressor());
    };
    const auto peqBeforeComp = [&] {
        const cTabModel* const tabs = mBackend->GetInputTabModel();
        return tabs->indexOf(int(cProcessingTabs::PEQ)) < tabs->indexOf(int(cProcessingTabs::COMP));
    };
    const auto markShown = [&] {
        QQuickItem* const mark = InForm(QStringLiteral("peqCompSwapMark"));
        return mark != nullptr && mark->isVisible();
    };
    ASSERT_TRUE(WaitUntil([&] { return engineOrder(input) == 1; }));
    EXPECT_TRUE(peqBeforeComp());
    EXPECT_FALSE(markShown());
    QObject* const options = Form()->findChild<QObject*>(QStringLiteral("channelOptionsPopup"));
    ASSERT_NE(options, nullptr);
    const auto item = [&](const char* name) { return Form()->findChild<QQuickItem*>(QString::fromLatin1(name)); };

    // This channel's order: compressor first.
    ASSERT_TRUE(Touch(InForm(QStringLiteral("channelOptionsButton"))));
    ASSERT_TRUE(WaitUntil([&] { return options->property("opened").toBool(); }));
    ASSERT_TRUE(Touch(item("channelCompPEQButton")));
    EXPECT_TRUE(WaitUntil([&] { return engineOrder(input) == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return !peqBeforeComp() && markShown(); }));
    EXPECT_TRUE(WaitUntil([&] { return !options->property("visible").toBool(); }));
    cChannel* const other = Channel(INPUT_CHANNEL, 5);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(engineOrder(other), 1);

    // Every input's order: asked first; "No" changes nothing, "Yes" sets them all.
    QObject* const question = Form()->findChild<QObject*>(QStringLiteral("globalOrderQuestion"));
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(Touch(InForm(QStringLiteral("channelOptionsButton"))));
    ASSERT_TRUE(WaitUntil([&] { return options->property("opened").toBool(); }));
    ASSERT_TRUE(Touch(item("globalCompPEQButton")));
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    EXPECT_EQ(item("globalOrderQuestionText")->property("text").toString(),
              QStringLiteral("All Ip Channels will be affected.\nContinue?"));
    ASSERT_TRUE(Touch(item("globalOrderNo")));
    EXPECT_TRUE(WaitUntil([&] { return !question->property("visible").toBool(); }));
    EXPECT_EQ(engineOrder(other), 1);
    ASSERT_TRUE(Touch(item("globalCompPEQButton")));
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    ASSERT_TRUE(Touch(item("globalOrderYes")));
    EXPECT_TRUE(WaitUntil([&] { return engineOrder(other) == 0 && engineOrder(input) == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return !options->property("visible").toBool(); }));
    EXPECT_TRUE(markShown());

    ASSERT_TRUE(Touch(InForm(QStringLiteral("channelOptionsButton"))));
    ASSERT_TRUE(WaitUntil([&] { return options->property("opened").toBool(); }));
    ASSERT_TRUE(Touch(item("globalPEQCompButton")));
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    ASSERT_TRUE(Touch(item("globalOrderYes")));
    EXPECT_TRUE(WaitUntil([&] { return engineOrder(other) == 1 && engineOrder(input) == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return peqBeforeComp() && !markShown(); }));
}

// Each insert tab's form patches its own point: the patch model holds that point patched and the
// other not, and the engine's insert of that point, told by the channel mapper, reports itself
// assigned through its intermediate while the other stays unassigned.
TEST_F(cProcessingFrameTest, EachInsertTabsFormPatchesItsOwnPointInTheEngine)
{
    cChannel* input = nullptr;
    StartWith(INPUT_CHANNEL, 2, input);
    if (HasFatalFailure())
    {
        return;
    }
    // Whether the engine's insert and its intermediate both report the insert assigned.
    const auto engineAssigned = [](const char* insertName) {
        cSyscallMessagesPollLocker pollLock;
        const auto* insert = dynamic_cast<const cInsertNetObject*>(nVXBoxTest::FindLocal(insertName));
        const auto* intermediate = dynamic_cast<const cInsertIntermediate*>(
            nVXBoxTest::FindLocal(std::string(insertName) + " - Intermediate"));
        if (insert == nullptr || intermediate == nullptr)
        {
            ADD_FAILURE() << "no engine insert " << insertName;
            return false;
        }
        return insert->IsAssigned() && intermediate->IsAssigned();
    };
    const struct
    {
        const char* mTab;
        int mTabId;
        cChannel::eInsertPoint mPoint;
        const char* mInsert;
        const char* mOtherInsert;
    } points[] = {{"Ins A", cProcessingTabs::INSERT_A, cChannel::INSERT_A, "Insert 1, Input Channel 03",
                   "Insert 2, Input Channel 03"},
                  {"Ins B", cProcessingTabs::INSERT_B, cChannel::INSERT_B, "Insert 2, Input Channel 03",
                   "Insert 1, Input Channel 03"}};
    for (const auto& point : points)
    {
        SCOPED_TRACE(point.mTab);
        ASSERT_TRUE(Touch(Tab(point.mTabId)));
        cInsertForm* const form = Hosted(point.mPoint);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Showing(point.mPoint) && form->GetChannel() == input; }));
        ASSERT_TRUE(ChooseInsertTarget(form, SOURCE_SELECTION_RACK_FX, 2));
        cSwitchWidget* const apply = form->Ui().mApplyButton;
        ASSERT_TRUE(WaitUntil([&] { return apply->isEnabled() && apply->isVisible(); }));
        QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
        EXPECT_TRUE(WaitUntil([&] { return Sent(input, point.mPoint); }));
        EXPECT_FALSE(Sent(input, point.mPoint == cChannel::INSERT_A ? cChannel::INSERT_B : cChannel::INSERT_A));
        EXPECT_TRUE(WaitUntil([&] { return engineAssigned(point.mInsert); }));
        EXPECT_FALSE(engineAssigned(point.mOtherInsert));
        form->ActionPopupResult(form->GetUnassignPopup(), POSITIVE_ACTION);
        EXPECT_TRUE(WaitUntil([&] { return !Sent(input, point.mPoint); }));
        EXPECT_TRUE(WaitUntil([&] { return !engineAssigned(point.mInsert); }));
    }
}

// The tab bar follows the selected channel's kind through the back end's model of that kind; a
// kind without processing takes the screen back to Bank, and the next input brings Processing back.
TEST_F(cProcessingFrameTest, TheTabBarFollowsTheSelectedChannelsKind)
{
    cChannel* input = nullptr;
    StartWith(INPUT_CHANNEL, 2, input);
    if (HasFatalFailure())
    {
        return;
    }
    // The shown tab buttons' texts, left to right, once a frame has laid the bar out.
    const auto shownTabs = [&] {
        QImage frame;
        Frame(frame);
        std::vector<QQuickItem*> found;
        QQuickItem* const bar = InForm(QStringLiteral("processingTabs"));
        nEditorWindowItems::Collect(
            bar,
            [](QQuickItem* item) {
                return item->isVisible() && item->objectName().startsWith(QLatin1String("processingTab"));
            },
            found);
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        QStringList texts;
        for (QQuickItem* item : found)
        {
            texts << item->property("text").toString();
        }
        return texts;
    };
    const auto modelNames = [](const cTabModel* model) {
        QStringList names;
        for (int row = 0; model != nullptr && row < model->tabs()->count(); ++row)
        {
            names << model->tabs()->at(row)->name();
        }
        return names;
    };
    const struct
    {
        const char* mKind;
        eChannelStripType mType;
        int mNumber;
        QStringList mTabs;
    } kinds[] = {
        {"input", INPUT_CHANNEL, 2, {"Preamp", "Filter", "Gate", "Ins A", "PEQ", "Comp", "Ins B", "Delay"}},
        {"fx return", FX_RETURN_CHANNEL, 0, {"FX Unit", "PEQ"}},
        {"midi strip", MIDI_CHANNEL, 1, {"MIDI Strip"}},
        {"input again", INPUT_CHANNEL, 5, {"Preamp", "Filter", "Gate", "Ins A", "PEQ", "Comp", "Ins B", "Delay"}},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.mKind);
        cChannel* const channel = Channel(kind.mType, kind.mNumber);
        ASSERT_NE(channel, nullptr);
        mLeft->RequestChannelChange(channel);
        ASSERT_TRUE(WaitUntil([&] { return mBackend->GetChannel() == channel; }));
        EXPECT_EQ(modelNames(mBackend->TabModelFor(channel)), kind.mTabs);
        EXPECT_TRUE(WaitUntil([&] { return shownTabs() == kind.mTabs; })) << shownTabs().join(',').toStdString();
        EXPECT_FALSE(InForm(QStringLiteral("noChannelSelected"))->isVisible());
        EXPECT_EQ(InForm(QStringLiteral("channelOptionsButton"))->isVisible(), kind.mType == INPUT_CHANNEL);
    }
    // A DCA has no processing: Bank, with Processing kept for the next channel that has it.
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_NE(dca, nullptr);
    mLeft->RequestChannelChange(dca);
    EXPECT_TRUE(WaitUntil([&] { return Form() == nullptr && Named(mScreen, QStringLiteral("bankPage")) != nullptr; }));
    EXPECT_EQ(mBackend->TabModelFor(dca), nullptr);
    mLeft->RequestChannelChange(input);
    EXPECT_TRUE(WaitUntil([&] { return Form() != nullptr && Form()->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return shownTabs() == kinds[0].mTabs; })) << shownTabs().join(',').toStdString();
}
// An unassign made just before the editor quits is kept: the quit comes before the patch model's
// next tick sends it to the engine, and a fresh start in the same data folder finds the insert
// unassigned in the engine and in the patch model.
TEST_F(cProcessingFrameTest, AnUnassignJustBeforeTheQuitIsKeptForTheNextStart)
{
    cChannel* input = nullptr;
    StartWith(INPUT_CHANNEL, 2, input);
    if (HasFatalFailure())
    {
        return;
    }
    // The engine's insert return of input 3's insert A.
    const auto engineReturn = [] {
        cSyscallMessagesPollLocker pollLock;
        const auto* mapper = dynamic_cast<const cChannelMapper*>(nVXBoxTest::FindLocal(cChannelMapper::kName));
        return mapper == nullptr ? -1 : int(mapper->GetSection(cChannelMapper::SEC_INSERT_RETURN_1)[2].mSourceType);
    };
    ASSERT_TRUE(Touch(Tab(cProcessingTabs::INSERT_A)));
    cInsertForm* const form = Hosted(cChannel::INSERT_A);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Showing(cChannel::INSERT_A) && form->GetChannel() == input; }));
    ASSERT_TRUE(ChooseInsertTarget(form, SOURCE_SELECTION_WISTRO, 6));
    cSwitchWidget* const apply = form->Ui().mApplyButton;
    ASSERT_TRUE(WaitUntil([&] { return apply->isEnabled() && apply->isVisible(); }));
    QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
    ASSERT_TRUE(WaitUntil([&] { return engineReturn() == SOURCE_DYNAMICS_UNIT; }));

    // Ticks off, and those already queued handled: none sends the patch model's tables now.
    SyscallSetStartTicks(false);
    ASSERT_TRUE(WaitUntil([] { return SyscallGetNumberOfMessagesInBuffer() == 0; }));
    {
        cSyscallMessagesPollLocker roundDone;
    }
    form->ActionPopupResult(form->GetUnassignPopup(), POSITIVE_ACTION);
    ASSERT_FALSE(Sent(input, cChannel::INSERT_A));
    mProgram.ShutDown();

    mProgram.Start();
    StartWith(INPUT_CHANNEL, 2, input);
    if (HasFatalFailure())
    {
        return;
    }
    EXPECT_EQ(engineReturn(), SOURCE_MUTED_CHANNEL);
    EXPECT_FALSE(Sent(input, cChannel::INSERT_A));
}
} // namespace
