// Forms on their holder in the X server: the local layer's stacking over hide and show, real mouse
// and touch presses reaching the top entry, child forms, help forwarding and the failures.
#include "tests/QtGUIComponents/FormTestSupport.h"

#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"
#include "QtGUIComponents/Widgets/MenuHandlerBase.h"

#include <QSignalSpy>
#include <QTouchDevice>

#include <memory>

namespace
{
// The least that counts as help-linked: a bare widget that also has the link base. Beside a plain
// QWidget it shows which entries GetLinkedChild considers.
class cHelpWidget : public QWidget, public cHelpLinkedObject
{
public:
    explicit cHelpWidget(QWidget* parent = nullptr) : QWidget(parent) {}
};

// A coloured panel that counts the presses it reports.
cColouredWidget* Panel(const char* name, QColor colour, int& presses)
{
    // Made without a parent, because placing it on the local layer decides where it belongs.
    auto* const panel = new cColouredWidget(nullptr, colour);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetMouseReportingEnabled(true);
    // The counter is captured by reference and has to exist for as long as the panel can be
    // pressed. Naming the panel as context ends the connection with it.
    QObject::connect(panel, &cColouredWidget::Pressed, panel, [&presses] { ++presses; });
    return panel;
}

// Adds to the shared form fixture a way to read the real stacking from the holder, independent of
// what the layout reports.
class FormTest : public cFormTest
{
protected:
    // The order in which the holder stacks the given widgets, bottom first.
    std::vector<QWidget*> StackOrder(const std::vector<QWidget*>& widgets) const
    {
        // Qt keeps sibling widgets in their parent's child list in stacking order, the topmost
        // last, so walking the list gives the order directly.
        std::vector<QWidget*> order;
        for (QObject* child : mHolder->children())
        {
            for (QWidget* widget : widgets)
            {
                // Matches a widget that is the holder's own child or sits in a container that is.
                // One found in neither place is left out, so the result comes out shorter and the
                // comparison fails.
                if (child == widget || (widget->parent() == child && child->parent() == mHolder))
                {
                    order.push_back(widget);
                }
            }
        }
        return order;
    }
};

TEST_F(FormTest, LocalLayerKeepsItsStackingOverHideAndShowAndRealPressesReachTheTopEntry)
{
    ShowForm();
    int pressesLow = 0;
    int pressesLater = 0;
    int pressesTop = 0;
    cColouredWidget* const low = Panel("Low", Qt::red, pressesLow);
    cColouredWidget* const later = Panel("Later", Qt::green, pressesLater);
    cColouredWidget* const top = Panel("Top", Qt::blue, pressesTop);
    // Added top first: the layer decides, then the order of addition within a layer.
    mForm->AddToLocalLayer(top, QRect(300, 300, 100, 100), eUILayer(13), false);
    mForm->AddToLocalLayer(low, QRect(100, 100, 300, 300), eUILayer(5), false);
    mForm->AddToLocalLayer(later, QRect(200, 200, 300, 300), eUILayer(5), false);
    RunEvents();

    struct sProbe
    {
        QPoint mPoint;
        QWidget* mExpected;
    };
    // The panels overlap on purpose: (250, 250) lies in low and later, (350, 350) in all three,
    // (150, 150) in low alone, and (50, 50) on the bare form. The third point tests the layers,
    // the second the order of addition within layer 5.
    const std::vector<sProbe> probes = {
        {QPoint(150, 150), low}, {QPoint(250, 250), later}, {QPoint(350, 350), top}, {QPoint(50, 50), mForm}};
    // The first pass ends with a hide and show, so the second repeats the same checks on widgets
    // that have been put back. The pass after it leaves the form showing for the touch below.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "first show" : "after hide and show");
        EXPECT_EQ(StackOrder({top, low, later}), (std::vector<QWidget*>{low, later, top}));
        for (const sProbe& probe : probes)
        {
            EXPECT_EQ(TopWidgetAt(probe.mPoint), probe.mExpected) << probe.mPoint.x();
        }
        pressesLow = pressesLater = pressesTop = 0;
        MouseClick(mHolder, QPoint(250, 250));
        MouseClick(mHolder, QPoint(350, 350));
        RunEvents();
        // Low lies under both clicked points, so a count of 0 shows that a press does not pass
        // through to the widgets beneath.
        EXPECT_EQ(pressesLow, 0);
        EXPECT_EQ(pressesLater, 1);
        EXPECT_EQ(pressesTop, 1);

        // The form is told before its holder is hidden. It takes its widgets back, hidden, as its
        // own children, but keeps their entries.
        mHolder->AboutToHideForm();
        mHolder->hide();
        RunEvents();
        for (QWidget* widget : {static_cast<QWidget*>(top), static_cast<QWidget*>(low), static_cast<QWidget*>(later)})
        {
            EXPECT_TRUE(widget->isHidden());
            EXPECT_EQ(widget->parent(), mForm);
        }
        // The entries outlive hiding; they are what the form puts back on the holder when it is
        // shown again.
        EXPECT_EQ(mForm->GetLocalLayer().size(), 3);
        mHolder->AboutToShowForm();
        mHolder->show();
        RunEvents();
    }
    // A touch reaches the top entry too.
    pressesTop = 0;
    // The sequence returned by touchEvent sends its points when it is destroyed at the end of the
    // statement, so press and release arrive as two separate events.
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(mHolder, QPoint(360, 360)), Window());
    QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(mHolder, QPoint(360, 360)), Window());
    RunEvents();
    EXPECT_EQ(pressesTop, 1);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(FormTest, LocalLayerEdgeCases)
{
    // Each case names the state the form must be in, an action, and what is left afterwards. A
    // false mChildOfForm means that the parent is not checked, not that it must be another.
    struct sCase
    {
        const char* mWhat;
        bool mShowing;
        std::function<void(cFormBase&, QWidget*)> mAction;
        int mEntries;
        bool mVisible;
        bool mChildOfForm;
    };
    const std::vector<sCase> cases = {
        {"added twice: one entry, the last", true,
         [](cFormBase& form, QWidget* widget) {
             form.AddToLocalLayer(widget, QRect(0, 0, 10, 10), eUILayer(3), false);
             // The second call replaces the first one's layer and rectangle: the widget ends on
             // layer 4 at (5, 5) with size 20x20, and layer 3 is empty again.
             form.AddToLocalLayer(widget, QRect(5, 5, 20, 20), eUILayer(4), false);
         },
         1, true, false},
        {"added while hidden: waits hidden inside the form", false,
         [](cFormBase& form, QWidget* widget) {
             // With the form hidden, the entry is recorded but the widget is not placed on the
             // holder.
             form.AddToLocalLayer(widget, QRect(0, 0, 10, 10), eUILayer(3), false);
         },
         1, false, true},
        {"removed without an entry: still hidden and given back to the form", true,
         [](cFormBase& form, QWidget* widget) {
             // Puts the widget on the holder behind the form's back, so that the removal finds no
             // entry and still has to hide and reparent it.
             widget->setParent(form.GetFormHolder());
             widget->show();
             form.RemoveFromLocalLayer(widget);
         },
         0, false, true},
        {"a null widget is ignored", true,
         [](cFormBase& form, QWidget*) {
             // The case's own widget is never touched, so it stays hidden and the layer stays
             // empty.
             form.AddToLocalLayer(nullptr, QRect(), eUILayer(3), false);
             form.RemoveFromLocalLayer(nullptr);
         },
         0, false, false},
    };
    ShowForm();
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        // The showing state carries over from the case before, so the form is informed just when
        // it has to change.
        if (mForm->IsShowing() != test.mShowing)
        {
            test.mShowing ? mHolder->AboutToShowForm() : mHolder->AboutToHideForm();
        }
        auto* const widget = new QWidget();
        widget->hide();
        test.mAction(*mForm, widget);
        RunEvents();
        EXPECT_EQ(mForm->GetLocalLayer().size(), test.mEntries);
        if (test.mEntries == 1)
        {
            EXPECT_EQ(mForm->GetLocalLayer().last().mWidget, widget);
        }
        // These extra checks are tied to the word "twice" in the case's text, which must survive
        // any rewording.
        if (std::string(test.mWhat).find("twice") != std::string::npos)
        {
            EXPECT_EQ(mForm->GetLocalLayer().last().mLayer, 4);
            EXPECT_EQ(widget->geometry(), QRect(5, 5, 20, 20));
            EXPECT_EQ(mHolder->GetLayeredWidgetLayout()->GetLayerWidgets(3).size(), 0);
            EXPECT_EQ(mHolder->GetLayeredWidgetLayout()->GetLayerWidgets(4).size(), 1);
        }
        EXPECT_EQ(widget->isVisible(), test.mVisible);
        if (test.mChildOfForm)
        {
            EXPECT_EQ(widget->parent(), mForm);
        }
        // Done for cases without an entry as well, so removal must cope with an unknown widget.
        // The next case then starts from an empty layer.
        mForm->RemoveFromLocalLayer(widget);
        delete widget;
        EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(FormTest, AWidgetDestroyedOnTheLocalLayerLeavesIt)
{
    ShowForm();
    auto* const shown = new QWidget();
    auto* const waiting = new QWidget();
    mForm->AddToLocalLayer(shown, QRect(0, 0, 50, 50), eUILayer(6), false);
    // Destroyed while it sits on the holder, and the second one below while it waits in the hidden
    // form. In both states the entry has to go without a call to RemoveFromLocalLayer.
    delete shown;
    EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
    mHolder->AboutToHideForm();
    mForm->AddToLocalLayer(waiting, QRect(0, 0, 50, 50), eUILayer(6), false);
    delete waiting;
    EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
    // Nothing dangling is handed to the holder.
    mHolder->AboutToShowForm();
    mHolder->AboutToHideForm();
    mHolder->AboutToShowForm();
    RunEvents();
    EXPECT_EQ(mHolder->GetLayeredWidgetLayout()->GetLayerWidgets(6).size(), 0);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(FormTest, WithoutAHolderRequestsAreTracedAndNothingIsPlaced)
{
    // Made with no holder, which is the precondition that both requests below run into.
    cRecordingForm loose(mControlData, nullptr);
    loose.setObjectName(QStringLiteral("LooseForm"));
    QWidget widget;
    widget.setObjectName(QStringLiteral("Stray"));
    loose.AddToLocalLayer(&widget, QRect(0, 0, 10, 10), eUILayer(13), true);
    std::string traces = TakeErrors();
    EXPECT_NE(traces.find("\"Stray\" - Request to AddToLocalLayer when mFormHolder is NULL in \"LooseForm\""),
              std::string::npos)
        << traces;
    EXPECT_NE(traces.find("QtGUIComponents/Widgets/FormBase"), std::string::npos) << traces;
    EXPECT_NE(traces.find("107"), std::string::npos) << traces;
    EXPECT_TRUE(loose.GetLocalLayer().isEmpty());
    // The request was a blocking one, yet nothing was disconnected: it is refused before it has
    // any effect on the external controls.
    EXPECT_TRUE(mManager->mDisconnected.empty());
    loose.RemoveFromLocalLayer(&widget);
    traces = TakeErrors();
    EXPECT_NE(traces.find("\"Stray\" - Request to RemoveFromLocalLayer when mFormHolder is NULL in \"LooseForm\""),
              std::string::npos)
        << traces;
    EXPECT_NE(traces.find("148"), std::string::npos) << traces;
    EXPECT_EQ(widget.parent(), nullptr);
    // Without a parent form: a form outside any screen.
    cFormBase orphan(static_cast<cFormBase*>(nullptr));
    EXPECT_EQ(orphan.GetPosition(), nTouchScreen::Other);
    EXPECT_EQ(orphan.GetExternalControllerManager(), nullptr);
    EXPECT_EQ(orphan.ListSelectionWidgetParentWidth(), orphan.width());
}

TEST_F(FormTest, ABlockingEntryLetsTheBoundWidgetGoAndAPlainOneDoesNot)
{
    ShowForm();
    QObject bound;
    mManager->ConnectWidget(&bound, "Probe Source", 0x1000, 0, cExternalControllerManagerBase::ABSOLUTE_CONTROL);
    TakeErrors();  // no system builder in this process: the links are refused, the binding stands
    // A local variable, taken off the layer again before the test ends, so that the form holds no
    // entry for a widget that has gone.
    QWidget plain;
    mForm->AddToLocalLayer(&plain, QRect(0, 0, 10, 10), eUILayer(4), false);
    EXPECT_TRUE(mManager->mDisconnected.empty());
    EXPECT_EQ(mManager->GetWidget(), &bound);
    auto* const blocking = new QWidget();
    // The last argument makes the entry blocking; with false, as for the plain widget above, the
    // bound widget keeps its control.
    mForm->AddToLocalLayer(blocking, QRect(10, 10, 10, 10), eUILayer(13), true);
    EXPECT_EQ(mManager->mDisconnected, (std::vector<QObject*>{&bound}));
    EXPECT_EQ(mManager->GetWidget(), nullptr);
    mForm->RemoveFromLocalLayer(blocking);
    mForm->RemoveFromLocalLayer(&plain);
    delete blocking;
    TakeErrors();
}

TEST_F(FormTest, ChildFormsFollowTheActiveChildAndTheHolder)
{
    auto* const first = new cRecordingForm(mForm);
    auto* const second = new cRecordingForm(mForm);
    EXPECT_EQ(first->GetPosition(), nTouchScreen::Left);
    EXPECT_EQ(first->parentWidget(), mForm);
    // Having the form as parent is not enough: a child form counts, and gets the holder, once
    // AddChildForm is called.
    EXPECT_TRUE(mForm->GetChildForms().isEmpty());
    mForm->AddChildForm(first);
    mForm->AddChildForm(second);
    EXPECT_EQ(first->GetFormHolder(), mHolder);
    EXPECT_EQ(second->GetFormHolder(), mHolder);
    EXPECT_EQ(mForm->GetActiveChild(), first);

    QSignalSpy firstShown(first, &cFormBase::AboutToShowFormSignal);
    QSignalSpy firstHidden(first, &cFormBase::AboutToHideFormSignal);
    QSignalSpy secondShown(second, &cFormBase::AboutToShowFormSignal);
    // While hidden only the choice is recorded.
    mForm->UpdateActiveChildAndInform(second);
    EXPECT_EQ(mForm->GetActiveChild(), second);
    EXPECT_EQ(secondShown.count(), 0);
    // Chosen back while still hidden, so showing the form must inform first alone and leave second
    // hidden.
    mForm->UpdateActiveChildAndInform(first);
    ShowForm();
    EXPECT_EQ(firstShown.count(), 1);
    EXPECT_TRUE(first->IsShowing());
    EXPECT_FALSE(second->IsShowing());
    // On screen: the outgoing child hides before the incoming one shows.
    std::vector<std::string> order;
    QObject::connect(first, &cFormBase::AboutToHideFormSignal, [&] { order.push_back("first hides"); });
    QObject::connect(second, &cFormBase::AboutToShowFormSignal, [&] { order.push_back("second shows"); });
    mForm->UpdateActiveChildAndInform(second);
    EXPECT_EQ(order, (std::vector<std::string>{"first hides", "second shows"}));
    EXPECT_EQ(firstHidden.count(), 1);

    // Removing the active child leaves none; the next addition becomes active.
    mForm->RemoveChildForm(second);
    EXPECT_EQ(mForm->GetActiveChild(), nullptr);
    EXPECT_EQ(second->GetFormHolder(), nullptr);
    // Removing it a second time changes nothing: first is still the one remaining child.
    mForm->RemoveChildForm(second);
    EXPECT_EQ(mForm->GetChildForms().size(), 1);
    auto* const third = new cRecordingForm(mForm);
    mForm->AddChildForm(third);
    // It becomes active although first was there earlier, because an addition fills an empty
    // active place and removal does not promote a remaining child.
    EXPECT_EQ(mForm->GetActiveChild(), third);
    EXPECT_EQ(mForm->GetFormHolderOffset(), QPoint(0, 0));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(FormTest, LinkedChildIsTheTopHelpLinkedEntryOrTheActiveChild)
{
    ShowForm();
    auto* const child = new cRecordingForm(mForm);
    mForm->AddChildForm(child);
    EXPECT_EQ(mForm->GetLinkedChild(), child);

    struct sEntry
    {
        int mLayer;
        bool mHelpLinked;
    };
    struct sCase
    {
        const char* mWhat;
        std::vector<sEntry> mEntries;
        int mExpected;  // index of the entry, -1 for none
    };
    // The highest layer with a help-linked entry wins, and within a layer the entry added first,
    // although the one added last is stacked on top. Once the layer holds any entry, the active
    // child is no longer considered, even if none is help-linked.
    const std::vector<sCase> cases = {
        {"13, 13, 5 all help-linked: the first on 13", {{13, true}, {13, true}, {5, true}}, 0},
        {"5, 13, 13: the earlier on 13", {{5, true}, {13, true}, {13, true}}, 1},
        {"only the lower is help-linked", {{13, false}, {5, true}}, 1},
        {"none help-linked: none, despite the active child", {{13, false}, {5, false}}, -1},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        std::vector<std::unique_ptr<QWidget>> widgets;
        for (const sEntry& entry : test.mEntries)
        {
            widgets.emplace_back(entry.mHelpLinked ? new cHelpWidget() : new QWidget());
            mForm->AddToLocalLayer(widgets.back().get(), QRect(0, 0, 5, 5), eUILayer(entry.mLayer), false);
        }
        QObject* const expected = test.mExpected >= 0 ? widgets[size_t(test.mExpected)].get() : nullptr;
        EXPECT_EQ(mForm->GetLinkedChild(), expected);
        // The entries are withdrawn before the vector destroys the widgets, and the next case
        // starts from an empty layer.
        for (auto& widget : widgets)
        {
            mForm->RemoveFromLocalLayer(widget.get());
        }
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(FormTest, MenuHandlerOwnsItsHolderAndHidesIt)
{
    class cProbeMenuHandler : public cMenuHandlerBase
    {
    public:
        cProbeMenuHandler(const cControlData& data, cFormHolder* holder) : cMenuHandlerBase(data, nullptr)
        {
            mFormHolder = holder;
        }
        cFormHolder* GetCurrentForm() override { return mFormHolder; }
        void ResetStateToDefault() override {}
    };
    ShowForm();
    QSignalSpy hidden(mForm, &cFormBase::AboutToHideFormSignal);
    // A QPointer turns null when its object is destroyed, so the form's end can be checked without
    // touching freed memory.
    QPointer<cFormBase> form = mForm;
    {
        // The inner scope ends the handler before the last checks, since its destructor is what
        // has to delete the holder.
        cProbeMenuHandler handler(mControlData, mHolder);
        EXPECT_EQ(handler.property("form").value<QObject*>(), mForm);
        handler.HideCurrentFormAndNullParent();
        EXPECT_EQ(hidden.count(), 1);
        // Hiding also takes the holder out of its parent, so from here the handler alone is
        // responsible for deleting it.
        EXPECT_EQ(mHolder->parent(), nullptr);
        EXPECT_FALSE(mForm->IsShowing());
    }
    // The handler deleted the holder and with it the form.
    EXPECT_TRUE(form.isNull());
    // The fixture's pointers would otherwise still point at the deleted holder and form when the
    // test is torn down.
    mHolder = nullptr;
    mForm = nullptr;
}
} // namespace

namespace
{
// What a drag-and-drop framework is given: the layout its drag images go on.
struct sProbeFramework
{
    // The struct has no base class, so this method's name and signature are what the holder's
    // installer relies on.
    void SetLayeredWidgetLayout(cLayeredWidgetLayout* layout) { mLayout = layout; }
    cLayeredWidgetLayout* mLayout = nullptr;
};

TEST_F(FormTest, TheDragAndDropFrameworkDrawsOnTheHoldersLayout)
{
    ShowForm();
    sProbeFramework framework;
    mHolder->InstallDragAndDropFramework(&framework);
    // An assertion rather than an expectation, because the layout is used through this pointer
    // below.
    ASSERT_EQ(framework.mLayout, mHolder->GetLayeredWidgetLayout());
    // A drag image on layer 14 lies over a pop-up on layer 13.
    QWidget popup;
    QWidget image;
    mForm->AddToLocalLayer(&popup, QRect(0, 0, 100, 100), eUILayer(13), false);
    // Added straight to the layout, so the form has no entry for it and it must be removed through
    // the layout as well. The rectangles share (50, 50) to (99, 99), where the probe at (75, 75)
    // lies.
    framework.mLayout->AddToLayer(sLayeredWidgetDetail{&image, QRect(50, 50, 100, 100), 14, false});
    RunEvents();
    EXPECT_EQ(TopWidgetAt(QPoint(75, 75)), &image);
    // Both widgets are local variables and leave their layers before they are destroyed.
    framework.mLayout->RemoveFromLayer(&image);
    mForm->RemoveFromLocalLayer(&popup);
    mHolder->Resize(QSize(800, 600));
    EXPECT_EQ(mHolder->size(), QSize(800, 600));
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
