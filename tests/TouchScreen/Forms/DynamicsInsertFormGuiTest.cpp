// The dynamics insert form and its options back end in a real X server beside the in-process engine
// and the holder's real dynamics rack: one control form per unit, reused for stereo, units past
// the slots refused, a show restore dropping the forms after telling of it, the touch rules, and
// the options back end's description, type switch and insert-in switch.
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/DynamicsSetupOptionsPopup.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace
{
using namespace nFXFormTest;

cDynamicsUnitClient* Unit(int number)
{
    return cUIManagerHolder::Instance()->GetDynamicsRack()->GetDynamicsUnitClient(UBYTE(number));
}

cChannel* Input(int number)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(INPUT_CHANNEL, UBYTE(number));
}

class cDynamicsInsertFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        nHolderEngineBeside::Settle();
        mForm = new cDynamicsInsertForm(cControlData(&mRecord), mWindow);
        mForm->setGeometry(0, 0, 1161, 823);
        mForm->CreateComponents(cChannel::INSERT_A, "Insert A", Unit(0), Input(1));
        mForm->show();
        ShowWindow(QSize(1161, 823));
        RunEvents();
        TakeErrors();
    }
    void TearDown() override
    {
        delete mForm;
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }
    int Forms() const
    {
        int count = 0;
        for (int unit = 0; unit < cDynamicsInsertForm::kNumberOfSlots; ++unit)
        {
            count += mForm->GetSlotForm(unit) != nullptr ? 1 : 0;
        }
        return count;
    }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cDynamicsInsertForm* mForm = nullptr;
};

TEST_F(cDynamicsInsertFormTest, MakesItsPartsForTheFirstUnit)
{
    EXPECT_EQ(mForm->objectName(), QStringLiteral("DynamicsInsertForm: Insert A"));
    ASSERT_NE(mForm->GetSlotForm(0), nullptr);
    EXPECT_EQ(mForm->zezovuControlForm(), mForm->GetSlotForm(0));
    EXPECT_TRUE(mForm->GetSlotForm(0)->isVisible());
    ASSERT_NE(mForm->dynamicsOptionsPopup(), nullptr);
    EXPECT_EQ(mForm->dynamicsOptionsPopup()->objectName(), QStringLiteral("DynamicsInsertFormSetupOptionsPopup"));
    EXPECT_EQ(mForm->dynamicsOptionsPopup()->dynamicsUnitClient(), Unit(0));
    ASSERT_NE(mForm->GetHighlight(), nullptr);
    EXPECT_EQ(mForm->GetHighlight()->objectName(), QStringLiteral("CPRDynamicInsertAHighlightWidget"));
    EXPECT_EQ(int(mForm->GetHighlight()->GetTarget()), 36);
    EXPECT_EQ(mForm->GetHighlight()->size(), mForm->size());
    EXPECT_TRUE(mForm->testAttribute(Qt::WA_AcceptTouchEvents));
}

TEST_F(cDynamicsInsertFormTest, KeepsOneFormPerUnitAndReusesItForStereo)
{
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::MakeInputPairStereo(6));
    cChannel* const stereo = Input(12);
    ASSERT_TRUE(WaitEvents([&] { return stereo->IsStereo(); }));
    QSignalSpy changed(mForm, &cDynamicsInsertForm::activeZezovuControlFormChanged);
    mForm->SetDynamicsUnit(Unit(6), Input(1));
    cZezovuControlForm* const six = mForm->GetSlotForm(6);
    ASSERT_NE(six, nullptr);
    EXPECT_FALSE(six->dynamicsUnitStereo());
    mForm->SetDynamicsUnit(Unit(6), stereo);
    EXPECT_EQ(mForm->GetSlotForm(6), six) << "the same form, now stereo";
    EXPECT_TRUE(six->dynamicsUnitStereo());
    // The options back end keeps the description of a client it already has.
    EXPECT_EQ(mForm->dynamicsOptionsPopup()->dynamicsUnitDescription(), QStringLiteral("Wistro: 7"));
    EXPECT_EQ(changed.count(), 2);
    // Switching to unit 12 hides unit 6's form, which stays cached; the highlight stays on top.
    mForm->SetDynamicsUnit(Unit(12), Input(1));
    EXPECT_FALSE(six->isVisible());
    EXPECT_EQ(mForm->GetSlotForm(6), six);
    EXPECT_TRUE(mForm->GetSlotForm(12)->isVisible());
    EXPECT_EQ(mForm->children().last(), mForm->GetHighlight());
    EXPECT_EQ(mForm->dynamicsOptionsPopup()->dynamicsUnitClient(), Unit(12));
    EXPECT_EQ(changed.count(), 3);
    // Units 0 and 15 have slots; 16 and above do not and are refused.
    mForm->SetDynamicsUnit(Unit(15), Input(1));
    EXPECT_NE(mForm->GetSlotForm(15), nullptr);
    const int forms = Forms();
    mForm->SetDynamicsUnit(Unit(16), Input(1));
    mForm->SetDynamicsUnit(Unit(31), Input(1));
    EXPECT_EQ(Forms(), forms);
    EXPECT_EQ(mForm->GetSlotForm(16), nullptr);
    EXPECT_NE(TakeErrors().find("dynamics unit 17 has no slot"), std::string::npos);
    // A null client shows no form and keeps naming the hidden one.
    changed.clear();
    mForm->SetDynamicsUnit(Unit(15), Input(1));
    changed.clear();
    mForm->SetDynamicsUnit(nullptr, Input(1));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(mForm->zezovuControlForm(), mForm->GetSlotForm(15));
    EXPECT_FALSE(mForm->GetSlotForm(15)->isVisible());
}

TEST_F(cDynamicsInsertFormTest, AShowRestoreTellsOfItThenDropsEveryForm)
{
    mForm->SetDynamicsUnit(Unit(3), Input(1));
    QPointer<cZezovuControlForm> three = mForm->GetSlotForm(3);
    QPointer<cZezovuControlForm> zero = mForm->GetSlotForm(0);
    ASSERT_FALSE(three.isNull());
    cDynamicsSetupOptionsPopup* const popup = mForm->dynamicsOptionsPopup();
    const QString description = popup->dynamicsUnitDescription();
    QSignalSpy changed(mForm, &cDynamicsInsertForm::activeZezovuControlFormChanged);
    // Whoever hears of it finds no active form any more, and the old one not yet deleted.
    bool seenGone = false;
    QObject::connect(mForm, &cDynamicsInsertForm::activeZezovuControlFormChanged, mForm, [&] {
        seenGone = mForm->zezovuControlForm() == nullptr && !three.isNull() && !three->isVisible();
    });
    emit cUIManagerHolder::Instance()->mixerConfigurationChanged(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(seenGone);
    EXPECT_EQ(Forms(), 0);
    EXPECT_EQ(popup->dynamicsUnitClient(), nullptr);
    EXPECT_EQ(popup->dynamicsUnitDescription(), description);
    RunEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(three.isNull());
    EXPECT_TRUE(zero.isNull());
    // The next unit gets a fresh form.
    mForm->SetDynamicsUnit(Unit(3), Input(1));
    EXPECT_NE(mForm->GetSlotForm(3), nullptr);
    // A change that is no show restore keeps the forms.
    emit cUIManagerHolder::Instance()->mixerConfigurationChanged(false);
    EXPECT_NE(mForm->GetSlotForm(3), nullptr);
}

TEST_F(cDynamicsInsertFormTest, FollowsOneFingerAndTakesEveryTouch)
{
    // The control form takes the touches on its controls: with none shown, the form gets them all.
    mForm->SetDynamicsUnit(nullptr, Input(1));
    QWindow* const window = Window();
    const QPoint at = InWindow(mForm, QPoint(600, 700));
    QTest::touchEvent(window, WidgetTestTouchDevice()).press(4, at, window);
    RunEvents();
    EXPECT_TRUE(mForm->IsTouchTracking());
    const int primary = mForm->GetTrackedTouchId();
    EXPECT_NE(primary, -2);
    // A second finger joins: remembered, ignored; the first goes on.
    QTest::touchEvent(window, WidgetTestTouchDevice()).stationary(4).press(7, at + QPoint(40, 0), window);
    RunEvents();
    EXPECT_EQ(mForm->GetTrackedTouchId(), primary);
    EXPECT_EQ(mForm->GetSecondaryTouchIds().size(), 1);
    EXPECT_FALSE(mForm->GetSecondaryTouchIds().contains(primary));
    QTest::touchEvent(window, WidgetTestTouchDevice()).move(4, at + QPoint(5, 5), window).stationary(7);
    RunEvents();
    EXPECT_TRUE(mForm->IsTouchTracking());
    EXPECT_EQ(mForm->GetTrackedTouchId(), primary);
    QTest::touchEvent(window, WidgetTestTouchDevice()).release(4, at + QPoint(5, 5), window).release(7, at, window);
    RunEvents();
    EXPECT_FALSE(mForm->IsTouchTracking());
    EXPECT_TRUE(mForm->GetSecondaryTouchIds().isEmpty());
    // The next new finger is the primary one, not a secondary.
    QTest::touchEvent(window, WidgetTestTouchDevice()).press(9, at, window);
    RunEvents();
    EXPECT_TRUE(mForm->IsTouchTracking());
    EXPECT_TRUE(mForm->GetSecondaryTouchIds().isEmpty());
    QTest::touchEvent(window, WidgetTestTouchDevice()).release(9, at, window);
    RunEvents();
    // Disabled, it refuses touch events.
    mForm->setEnabled(false);
    QTouchEvent begin(QEvent::TouchBegin, WidgetTestTouchDevice());
    EXPECT_FALSE(mForm->event(&begin));
    mForm->setEnabled(true);
}

TEST_F(cDynamicsInsertFormTest, TheOptionsBackEndDescribesFollowsAndSwitches)
{
    cDynamicsSetupOptionsPopup* const popup = mForm->dynamicsOptionsPopup();
    EXPECT_EQ(popup->permissionType().value<nPermissions::eUserPermissions>(), nPermissions::LIBRARY);
    EXPECT_EQ(popup->permissionType().toInt(), 32);
    ASSERT_NE(popup->libraryPopupBackend(), nullptr);
    EXPECT_EQ(popup->libraryPopupBackend()->type(), nLibrary::TYPE_DYNAMICS);
    EXPECT_STREQ(popup->GetInsertInSwitchDriver()->netObjectName().toLatin1().constData(),
                 "Le Wistro Insert A In Switch");
    const struct
    {
        int mUnit;
        bool mStereo;
        const char* mText;
    } descriptions[] = {{4, true, "Wistro: 5/6"}, {4, false, "Wistro: 5"}, {5, true, "Wistro: 6"}, {0, false, "Wistro: 1"}};
    for (const auto& c : descriptions)
    {
        popup->SetDynamicsUnitClient(nullptr, false);
        popup->SetDynamicsUnitClient(Unit(c.mUnit), c.mStereo);
        EXPECT_EQ(popup->dynamicsUnitDescription(), QString::fromLatin1(c.mText)) << c.mUnit << c.mStereo;
    }
    // The same client again with another flag leaves the description.
    popup->SetDynamicsUnitClient(Unit(0), true);
    EXPECT_EQ(popup->dynamicsUnitDescription(), QStringLiteral("Wistro: 1"));
    // The three-band switch goes to the unit; the unit's type comes back.
    QSignalSpy type(popup, &cDynamicsSetupOptionsPopup::wistroMBCTypeSwitchOnChanged);
    popup->setWistroMBCTypeSwitchOn(true);
    EXPECT_EQ(type.count(), 1);
    ASSERT_TRUE(WaitEvents([&] { return Unit(0)->GetDynamicsType() == eDynamicsType(1); }));
    popup->setWistroMBCTypeSwitchOn(true);
    EXPECT_EQ(type.count(), 1) << "no change, no signal";
    // Switched back at once: the unit's report of the first switch does not undo the second.
    popup->setWistroMBCTypeSwitchOn(false);
    ASSERT_TRUE(WaitEvents([&] { return Unit(0)->GetDynamicsType() == eDynamicsType(0); }));
    RunEvents();
    EXPECT_FALSE(popup->wistroMBCTypeSwitchOn());
    // The unit reporting the three-band type sets the switch, once.
    type.clear();
    Unit(0)->UISetDynamicsType(eDynamicsType(1));
    ASSERT_TRUE(WaitEvents([&] { return popup->wistroMBCTypeSwitchOn(); }));
    EXPECT_EQ(type.count(), 1);
    popup->setWistroMBCTypeSwitchOn(false);
    ASSERT_TRUE(WaitEvents([&] { return Unit(0)->GetDynamicsType() == eDynamicsType(0); }));
    // The insert-in switch is the bypass negated.
    QSignalSpy in(popup, &cDynamicsSetupOptionsPopup::insertInChanged);
    popup->GetInsertInSwitchDriver()->setValue(false);
    RunEvents();
    in.clear();
    popup->setInsertIn(true);
    EXPECT_EQ(in.count(), 0) << "already in";
    popup->setInsertIn(false);
    EXPECT_TRUE(popup->GetInsertInSwitchDriver()->GetValue());
    ASSERT_GE(in.count(), 1);
    EXPECT_FALSE(in.last().at(0).toBool());
    EXPECT_FALSE(popup->insertIn());
    popup->setInsertIn(true);
}

TEST_F(cDynamicsInsertFormTest, AnInsertBOptionsBackEndFollowsItsOwnSwitch)
{
    cDynamicsSetupOptionsPopup popup(cControlData(&mRecord), nullptr, "Insert B", cChannel::INSERT_B);
    EXPECT_EQ(popup.objectName(), QStringLiteral("DynamicsSetupOptionsPopup"));
    EXPECT_EQ(popup.GetInsertInSwitchDriver()->netObjectName(), QStringLiteral("Le Wistro Insert B In Switch"));
    popup.GetInsertInSwitchDriver()->setValue(true);
    EXPECT_FALSE(popup.insertIn());
    popup.GetInsertInSwitchDriver()->setValue(false);
    EXPECT_TRUE(popup.insertIn());
    // Without a client the switch only changes its state.
    QSignalSpy type(&popup, &cDynamicsSetupOptionsPopup::wistroMBCTypeSwitchOnChanged);
    popup.setWistroMBCTypeSwitchOn(true);
    EXPECT_EQ(type.count(), 1);
    EXPECT_TRUE(popup.wistroMBCTypeSwitchOn());
    EXPECT_EQ(popup.dynamicsUnitDescription(), QString());
}
} // namespace
