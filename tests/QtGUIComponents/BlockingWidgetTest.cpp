// Blocking overlays over a form in the X server: real mouse and touch presses blocked with
// "Permission denied!", the permission source followed as it comes and goes, and the failures.
#include "tests/QtGUIComponents/FormTestSupport.h"

#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <QMouseEvent>
#include <QSignalSpy>

#include <bitset>

namespace
{
// The user-profile manager's part the overlays reach.
class cProbePermissionSource : public cUserPermissionSource
{
public:
    cProbePermissionSource() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return !mDenied.test(size_t(permission));
    }
    void Set(nPermissions::eUserPermissions permission, bool has)
    {
        // Stored before the signal goes out, so a receiver that asks back gets the new answer.
        mDenied.set(size_t(permission), !has);
        emit PermissionChanged(has, permission);
    }
    // A set bit means denied, so a new source grants everything. Setting a bit here directly
    // changes the answer without emitting PermissionChanged, so an overlay that already exists is
    // not told.
    std::bitset<nPermissions::NUMBER_OF_PERMISSIONS> mDenied;
};

// A form with one button that counts its presses, which shows whether a press was stopped by an
// overlay or reached what lies under it.
class BlockingWidgetTest : public cFormTest
{
protected:
    void SetUp() override
    {
        cFormTest::SetUp();
        mButton = new cColouredWidget(mForm, Qt::darkGreen);
        mButton->setGeometry(100, 100, 200, 100);
        mButton->SetMouseReportingEnabled(true);
        QObject::connect(mButton, &cColouredWidget::Pressed, [this] { ++mButtonPresses; });
    }
    // Gives an empty string when there is no pop-up, when it is not displaying or not visible, or
    // when its first line is not found, so one comparison with the expected text checks all of
    // these.
    QString DisplayedMessage(cBlockingWidget& overlay) const
    {
        cPopupMessage* const popup = overlay.GetPopup();
        if (popup == nullptr || !popup->IsDisplaying() || !popup->isVisible())
        {
            return QString();
        }
        auto* const line = popup->findChild<cTextDisplay*>(QStringLiteral("Message Label Line 1"));
        return line != nullptr ? line->GetText() : QString();
    }
    void ClickButton() { MouseClick(mButton, QPoint(50, 50)); RunEvents(); }
    void TouchButton()
    {
        const QPoint point = InWindow(mButton, QPoint(60, 60));
        // A touch sequence sends its events when it is destroyed, here at the end of the
        // statement, so the press is delivered before the release.
        QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, point, Window());
        QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, point, Window());
        RunEvents();
    }

    cColouredWidget* mButton = nullptr;
    int mButtonPresses = 0;
};

TEST_F(BlockingWidgetTest, ABlockedPressShowsPermissionDeniedOnTheFormAtEveryPress)
{
    cProbePermissionSource source;
    // Denied before the overlay is made, so it must block from its construction, without a signal.
    source.Set(nPermissions::SCENE_STORE, false);
    auto* const overlay = new cPermissionBlockingWidget(mForm, nPermissions::SCENE_STORE);
    EXPECT_EQ(overlay->objectName(), QStringLiteral("PermissionBlockingWidget"));
    EXPECT_TRUE(overlay->GetBlockingEnabled());
    QSignalSpy blocked(overlay, &cBlockingWidget::PermissionBlocked);
    ShowForm();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->size(), mForm->size());

    ClickButton();
    EXPECT_EQ(mButtonPresses, 0);
    EXPECT_EQ(blocked.count(), 1);
    EXPECT_EQ(DisplayedMessage(*overlay), QStringLiteral("Permission denied!"));
    cPopupMessage* const popup = overlay->GetPopup();
    EXPECT_EQ(popup->objectName(), QStringLiteral("User PermissionsPopup"));
    // Blocking: the holder is dimmed under it. A press on it again (touch this time) shows the same one.
    EXPECT_EQ(mHolder->findChildren<QWidget*>(QStringLiteral("BlockingLayerWidget for User PermissionsPopup")).size(),
              1);
    // Closed first, so that the message seen after the touch comes from the second press and is
    // not left over from the first.
    popup->Close();
    TouchButton();
    EXPECT_EQ(mButtonPresses, 0);
    EXPECT_EQ(blocked.count(), 2);
    EXPECT_EQ(overlay->GetPopup(), popup);
    EXPECT_EQ(DisplayedMessage(*overlay), QStringLiteral("Permission denied!"));

    // "OK" answers the form and closes it.
    auto* const ok = popup->findChild<QWidget*>(QStringLiteral("OK Button"));
    ASSERT_NE(ok, nullptr);
    MouseClick(ok, QPoint(ok->width() / 2, ok->height() / 2));
    RunEvents();
    // One result in all: the Close() above gave the form none, only the press on "OK" did.
    ASSERT_EQ(mForm->mResults.size(), 1u);
    EXPECT_EQ(mForm->mResults[0].second, POSITIVE_ACTION);
    EXPECT_FALSE(popup->IsDisplaying());

    // Granted: the overlay goes and presses reach the form.
    source.Set(nPermissions::SCENE_STORE, true);
    EXPECT_FALSE(overlay->isVisible());
    ClickButton();
    EXPECT_EQ(mButtonPresses, 1);
    // Still 2, as a press let through must not signal a block.
    EXPECT_EQ(blocked.count(), 2);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(BlockingWidgetTest, PermissionOverlayStates)
{
    // Each action runs on an overlay that is already blocking for LIBRARY; mBlocking is the state
    // expected after it.
    struct sCase
    {
        const char* mWhat;
        std::function<void(cProbePermissionSource&, cPermissionBlockingWidget&)> mAction;
        bool mBlocking;
    };
    const std::vector<sCase> cases = {
        {"lacking the permission blocks", [](cProbePermissionSource&, cPermissionBlockingWidget&) {}, true},
        {"a change of another permission changes nothing",
         [](cProbePermissionSource& source, cPermissionBlockingWidget&) { source.Set(nPermissions::AUDIO, true); },
         true},
        {"its own enable flag cleared lets presses through",
         [](cProbePermissionSource&, cPermissionBlockingWidget& overlay) { overlay.SetEnabled(false); }, false},
        {"another permission that the user has",
         [](cProbePermissionSource&, cPermissionBlockingWidget& overlay) {
             // CONFIG is not among the permissions denied below, so the overlay must look up the
             // new permission at once.
             overlay.SetPermission(nPermissions::CONFIG);
         },
         false},
    };
    ShowForm();
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        cProbePermissionSource source;
        // Set directly, since the overlay made below reads the source when it is constructed.
        // AUDIO is denied as well, so that granting it in the second case is a real change.
        source.mDenied.set(size_t(nPermissions::LIBRARY));
        source.mDenied.set(size_t(nPermissions::AUDIO));
        // Declared after the source and so destroyed before it, at the end of each turn.
        cPermissionBlockingWidget overlay(mButton, mForm, nPermissions::LIBRARY);
        test.mAction(source, overlay);
        RunEvents();
        EXPECT_EQ(overlay.IsBlocking(), test.mBlocking);
        EXPECT_EQ(overlay.isVisible(), test.mBlocking);
        // The button outlives the cases, so its count starts again for each.
        mButtonPresses = 0;
        ClickButton();
        EXPECT_EQ(mButtonPresses, test.mBlocking ? 0 : 1);
        // A blocked click has left a pop-up in the form's layer; it has to go before the next case
        // puts its own there.
        overlay.DestroyPopup();
        EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(BlockingWidgetTest, AnOverlayMadeBeforeTheProfileManagerFollowsItOnceItExists)
{
    ShowForm();
    cPermissionBlockingWidget overlay(mForm, nPermissions::ROLES);
    // With no source to ask, the overlay lets presses through.
    EXPECT_FALSE(overlay.IsBlocking());
    {
        auto source = std::make_unique<cProbePermissionSource>();
        // Registering alone changes nothing, as the new source denies nothing yet.
        EXPECT_FALSE(overlay.IsBlocking());
        source->Set(nPermissions::ROLES, false);
        EXPECT_TRUE(overlay.IsBlocking());
        EXPECT_TRUE(overlay.isVisible());
        // A source made denying already is read at once.
        auto second = std::make_unique<cProbePermissionSource>();
        second->mDenied.set(size_t(nPermissions::ROLES));
        second.reset();
        // The first source still exists and still denies ROLES, yet the overlay does not return to
        // blocking when the second one goes.
        EXPECT_FALSE(overlay.IsBlocking());
    }
    auto denying = std::make_unique<cPermissionBlockingWidget>(mForm, nPermissions::ROLES);
    // Declared after both overlays, so it is destroyed while they still exist.
    cProbePermissionSource late;
    late.mDenied.set(size_t(nPermissions::ROLES));
    overlay.UpdateBlockingEnabled();
    // The bit is set already, so what this adds is the signal. The other overlay was not asked to
    // update and can learn of the denial from it.
    late.Set(nPermissions::ROLES, false);
    EXPECT_TRUE(overlay.IsBlocking());
    EXPECT_TRUE(denying->IsBlocking());
    EXPECT_FALSE(overlay.GetPermissionState());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(BlockingWidgetTest, EventsEatenOnlyWhileBlockingAndPopupChoices)
{
    ShowForm();
    // The plain overlay knows no permission: blocking is switched by hand.
    cBlockingWidget overlay(mButton, mForm);
    QSignalSpy blocked(&overlay, &cBlockingWidget::PermissionBlocked);
    struct sEvent
    {
        QEvent::Type mType;
        bool mEatenWhileBlocking;
    };
    const std::vector<sEvent> events = {
        {QEvent::MouseButtonPress, true}, {QEvent::MouseButtonDblClick, true}, {QEvent::MouseButtonRelease, true},
        {QEvent::MouseMove, true},        {QEvent::Resize, false},             {QEvent::Show, false},
        {QEvent::Enter, false},
    };
    // Blocking comes last on purpose: the clicks after the loop rely on the overlay being left in
    // that state.
    for (bool blocking : {false, true})
    {
        overlay.SetWillCreatePopup(false);
        overlay.SetBlockingEnabled(blocking);
        EXPECT_EQ(overlay.isVisible(), blocking);
        for (const sEvent& event : events)
        {
            QEvent plain(event.mType);
            // Mouse types must travel in a real QMouseEvent, because a handler may cast by the
            // type. Both objects are built each time, but only the fitting one is handed over.
            QMouseEvent mouse(event.mType, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            const bool isMouse = event.mType == QEvent::MouseButtonPress || event.mType == QEvent::MouseMove ||
                                 event.mType == QEvent::MouseButtonRelease ||
                                 event.mType == QEvent::MouseButtonDblClick;
            EXPECT_EQ(overlay.ProcessEvent(isMouse ? &mouse : &plain), blocking && event.mEatenWhileBlocking)
                << event.mType;
        }
    }
    // Without pop-ups a blocked press only signals.
    const int before = blocked.count();
    ClickButton();
    // Compared with the count taken just before, since the events handed to ProcessEvent in the
    // loop may have signalled too.
    EXPECT_EQ(blocked.count(), before + 1);
    EXPECT_EQ(overlay.GetPopup(), nullptr);
    // A displayed pop-up goes from the form's layer when the overlay lets it go.
    overlay.SetWillCreatePopup(true);
    ClickButton();
    ASSERT_NE(overlay.GetPopup(), nullptr);
    EXPECT_EQ(mForm->GetLocalLayer().size(), 1);
    // Even setting the same form again drops the pop-up, so a pointer got from GetPopup() must not
    // be kept across this call.
    overlay.SetParentForm(mForm);
    EXPECT_EQ(overlay.GetPopup(), nullptr);
    EXPECT_TRUE(mForm->GetLocalLayer().isEmpty());
    // The holder's layout is checked apart from the form's own list, as the pop-up must be gone
    // from both.
    EXPECT_EQ(mHolder->GetLayeredWidgetLayout()->GetLayerWidgets(13).size(), 0);
    // Follows its widget: hidden with it, back with it.
    mButton->hide();
    // Only the button is hidden, shown and resized here; the overlay is never told directly.
    EXPECT_FALSE(overlay.isVisible());
    mButton->show();
    EXPECT_TRUE(overlay.isVisible());
    mButton->resize(120, 80);
    EXPECT_EQ(overlay.size(), QSize(120, 80));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(BlockingWidgetTest, WithoutAParentFormABlockedPressIsTracedAndShowsNothing)
{
    ShowForm();
    // No form is given, so there is nowhere to show a pop-up, although creating one has not been
    // switched off.
    cBlockingWidget overlay(mButton, nullptr);
    QSignalSpy blocked(&overlay, &cBlockingWidget::PermissionBlocked);
    overlay.SetBlockingEnabled(true);
    ClickButton();
    const std::string traces = TakeErrors();
    EXPECT_NE(traces.find("Parent form has not been set yet, cannot display popup"), std::string::npos) << traces;
    EXPECT_NE(traces.find("QtGUIComponents/Widgets/BlockingWidget"), std::string::npos) << traces;
    EXPECT_NE(traces.find("180"), std::string::npos) << traces;
    // Unlike the case with pop-ups switched off, the signal is missing here too.
    EXPECT_EQ(blocked.count(), 0);
    EXPECT_EQ(overlay.GetPopup(), nullptr);
    // The press is still eaten: a missing form costs the message and the signal, not the blocking.
    EXPECT_EQ(mButtonPresses, 0);
}
} // namespace
