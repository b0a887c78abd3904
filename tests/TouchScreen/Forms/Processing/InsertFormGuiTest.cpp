// The insert page in a real X server beside the in-process engine and the holder's real patching
// model, FX rack and dynamics rack: what it is before a channel, the pending choice and its check
// as tables, the send and return coupling of FX and dynamics units, the proposed free unit, Apply
// and Unassign through the channel's patch, and the display modes they lead to.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "TouchScreen/Forms/FX/FXInsertControlForm.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Forms/DynamicsInsertForm.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"
#include "TouchScreen/Forms/ZezovuControlForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <QSignalSpy>

namespace
{
using namespace nFXFormTest;

constexpr UBYTE kDynamicsInput = 34;
constexpr UBYTE kDynamicsOutput = 35;

cUIManagerHolder* Holder()
{
    return cUIManagerHolder::Instance();
}

cAudioSendReceivePointManager* Points()
{
    return Holder()->GetAudioSendReceivePointManager();
}

cChannel* Channel(eChannelStripType type, int number)
{
    return Holder()->GetChannelManager()->GetChannel(type, UBYTE(number));
}

class cInsertFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_NE(Rack(), nullptr);
        ASSERT_NE(Points(), nullptr);
        nHolderEngineBeside::Settle();
        mForm = new cInsertForm(cControlData(&mRecord), cChannel::INSERT_A);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        mHolder->setParent(mWindow);
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        mHolder->AboutToShowForm();
        RunEvents();
        TakeErrors();
    }
    void TearDown() override
    {
        // Each case leaves the inserts it patched as it found them.
        for (cChannel* const channel : mPatched)
        {
            Unpatch(channel, cChannel::INSERT_A);
        }
        delete mHolder;
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }
    const cInsertFormUi& Ui() const { return mForm->Ui(); }
    void Unpatch(cChannel* channel, cChannel::eInsertPoint point)
    {
        cChannel::sChannelInsertTargetAndSourcePoints points;
        points.mLeftTarget = Points()->GetUnassignedReceivePoint();
        points.mRightTarget = points.mLeftTarget;
        points.mLeftSource = Points()->GetMutedSendPoint();
        points.mRightSource = points.mLeftSource;
        channel->SetInserts(points, point);
        WaitEvents([&] { return !Sent(channel, point); });
    }
    // Whether the insert send of the channel feeds anything.
    static bool Sent(cChannel* channel, cChannel::eInsertPoint point)
    {
        const cAudioSendPoint* const send = channel->GetInsertSendPoint(point);
        const cAudioReceivePoint* const first = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
        return first != nullptr && !cInsertForm::IsInvalidTarget(first);
    }
    void Show(cChannel* channel)
    {
        mForm->ChangeChannel(channel);
        RunEvents();
    }
    // Picks a kind in a list and, for a number, the representer's value, as the user would.
    void Pick(cTrelonListSelectionWidget* list, eSourceSelection kind)
    {
        cInsertForm::SetSelection(kind, list);
        RunEvents();
    }
    // The representer's value comes back through its driver: until then the page has not heard of it.
    void Number(cUserControlDataRepresenter* driver, int value)
    {
        driver->SetSelectedData(SWORD(value));
        EXPECT_TRUE(WaitEvents([&] { return driver->GetSelectedData() == value; })) << value;
        RunEvents();
    }
    // Until the page's check agrees with what the test expects of the settled choice.
    bool ApplyBecomes(bool enabled)
    {
        return WaitEvents([&] {
            mForm->TestForDirtyStatus();
            return Ui().mApplyButton->isEnabled() == enabled;
        });
    }
    void Apply(cChannel* channel)
    {
        mPatched.append(channel);
        mForm->ApplyPressed();
        WaitEvents([&] { return Sent(channel, cChannel::INSERT_A); });
        RunEvents();
    }

    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cFormHolder* mHolder = nullptr;
    cInsertForm* mForm = nullptr;
    QList<cChannel*> mPatched;
};

TEST_F(cInsertFormTest, BeforeAChannelNothingMayBeOperated)
{
    EXPECT_EQ(mForm->objectName(), QStringLiteral("InsertAForm"));
    EXPECT_EQ(mForm->size(), QSize(1160, 822));
    EXPECT_EQ(Ui().mControlPanel->geometry(), QRect(12, 12, 1136, 123));
    EXPECT_EQ(Ui().mSendPanel->geometry(), QRect(12, 147, 1136, 324));
    EXPECT_EQ(mForm->GetSendLeftTargetSelect()->geometry(), QRect(22, 132, 294, 40));
    EXPECT_EQ(Ui().mInsertLabel->GetText(), QStringLiteral("Insert A"));
    EXPECT_EQ(Ui().mInSwitch->size(), QSize(90, 45));
    EXPECT_TRUE(mForm->IsDirtyTestSuspended());
    EXPECT_TRUE(mForm->AreFXControlsShown()) << "the library form is shown from the start";
    for (QWidget* const widget : {static_cast<QWidget*>(mForm->GetSendLeftTargetSelect()),
                                  static_cast<QWidget*>(mForm->GetReturnSourceSelect()),
                                  static_cast<QWidget*>(Ui().mApplyButton), static_cast<QWidget*>(Ui().mCancelButton),
                                  static_cast<QWidget*>(Ui().mUnassignSwitch)})
    {
        EXPECT_FALSE(widget->isEnabled()) << qPrintable(widget->objectName());
    }
    // The list texts in their order.
    const QStringList sends = {"Unassigned", "Wistro", "Rack FX", "Local Sockets", "Ulvrin", "I/O Port 1",
                               "I/O Port 2"};
    ASSERT_EQ(mForm->GetSendLeftTargetSelect()->Count(), sends.size());
    EXPECT_EQ(mForm->GetSendRightTargetSelect()->Count(), 4);
    EXPECT_EQ(mForm->GetOperatingLevelModeSelect()->Count(), 3);
    // Slots reached without a channel do nothing, and Apply patches nothing.
    mForm->SendLeftTargetSelectChanged(0);
    mForm->ReturnSocketViewChanged(QString());
    mForm->ApplyPressed();
    mForm->UnassignPressed();
    EXPECT_FALSE(mForm->GetUnassignPopup()->IsDisplaying());
    EXPECT_NE(TakeErrors().find("Apply without a channel"), std::string::npos);
}

TEST_F(cInsertFormTest, BadSelectionsAndLocationsAreTracedWithTheirFallbacks)
{
    const struct
    {
        int mSelection;
        cSocket::eSocketLocation mLocation;
    } selections[] = {{1, cSocket::LOC_LOCAL}, {4, cSocket::LOC_PZ}, {0, cSocket::LOC_VIRTUAL_SOUND_CHECK},
                      {5, cSocket::LOC_VIRTUAL_SOUND_CHECK}, {7, cSocket::LOC_VIRTUAL_SOUND_CHECK}};
    for (const auto& c : selections)
    {
        EXPECT_EQ(cInsertForm::SocketLocationFromSelection(eSourceSelection(c.mSelection)), c.mLocation)
            << c.mSelection;
    }
    EXPECT_NE(TakeErrors().find("Selection is not a socket type"), std::string::npos);
    const struct
    {
        int mLocation;
        int mSelection;
    } locations[] = {{1, 1}, {3, 3}, {4, 4}, {0, 0}, {5, 0}, {7, 0}};
    for (const auto& c : locations)
    {
        EXPECT_EQ(cInsertForm::SelectionFromSocketLocation(cSocket::eSocketLocation(c.mLocation)), c.mSelection)
            << c.mLocation;
    }
    EXPECT_NE(TakeErrors().find("Invalid socket for insert"), std::string::npos);
}

// One pending choice on an unpatched mono input and what the check makes of it.
struct sChoice
{
    const char* mLabel;
    eSourceSelection mSend;
    int mSendNumber;
    eSourceSelection mReturn;
    int mReturnNumber;
    bool mApply;
};

TEST_F(cInsertFormTest, TheCheckEnablesApplyForValidChoicesOnly)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    ASSERT_NE(input, nullptr);
    ASSERT_FALSE(input->IsStereo());
    Show(input);
    EXPECT_FALSE(mForm->IsDirtyTestSuspended());
    EXPECT_TRUE(mForm->GetSendLeftTargetSelect()->isEnabled());
    const sChoice choices[] = {
        {"what the channel has", SOURCE_SELECTION_UNASSIGNED, 0, SOURCE_SELECTION_UNASSIGNED, 0, false},
        {"socket send, no return", SOURCE_SELECTION_LOCAL_SOCKETS, 2, SOURCE_SELECTION_UNASSIGNED, 0, false},
        {"socket send, socket return", SOURCE_SELECTION_LOCAL_SOCKETS, 2, SOURCE_SELECTION_LOCAL_SOCKETS, 3, true},
        {"no send, socket return", SOURCE_SELECTION_UNASSIGNED, 0, SOURCE_SELECTION_LOCAL_SOCKETS, 3, false},
        {"FX send, same FX return", SOURCE_SELECTION_RACK_FX, 3, SOURCE_SELECTION_RACK_FX, 3, true},
        {"FX send, other FX return", SOURCE_SELECTION_RACK_FX, 3, SOURCE_SELECTION_RACK_FX, 4, false},
        {"dynamics send and return", SOURCE_SELECTION_WISTRO, 5, SOURCE_SELECTION_WISTRO, 5, true},
    };
    for (const sChoice& c : choices)
    {
        SCOPED_TRACE(c.mLabel);
        // The return first: a unit return resets a socket send and the other way round.
        Pick(mForm->GetReturnSourceSelect(), c.mReturn);
        Pick(mForm->GetSendLeftTargetSelect(), c.mSend);
        if (c.mSend != SOURCE_SELECTION_UNASSIGNED)
        {
            Number(mForm->GetSendLeftSocketDriver(), c.mSendNumber);
        }
        Pick(mForm->GetReturnSourceSelect(), c.mReturn);
        if (c.mReturn != SOURCE_SELECTION_UNASSIGNED)
        {
            Number(mForm->GetReturnSocketDriver(), c.mReturnNumber);
        }
        EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetSendLeftTargetSelect()), c.mSend);
        EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetReturnSourceSelect()), c.mReturn);
        EXPECT_TRUE(ApplyBecomes(c.mApply));
        const cInsertForm::sCheckResult result = mForm->TestForDirtyStatus();
        EXPECT_EQ(Ui().mApplyButton->isEnabled(), c.mApply)
            << "differs " << result.mDiffers << " valid " << result.mValid;
        EXPECT_FALSE(result.mBroken);
    }
}

TEST_F(cInsertFormTest, UnitSendsAndReturnsAreCoupledSocketsAreNot)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    Show(input);
    // Rack FX chosen for the send and the list closed: the return follows.
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_RACK_FX);
    mForm->SendLeftTargetDisplayStateChanged(true);
    EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetReturnSourceSelect()), SOURCE_SELECTION_UNASSIGNED)
        << "nothing while the list opens";
    mForm->SendLeftTargetDisplayStateChanged(false);
    EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetReturnSourceSelect()), SOURCE_SELECTION_RACK_FX);
    EXPECT_EQ(Ui().mSendLeftSocketLabel->GetText(), QStringLiteral("FX Unit"));
    // The unit the pick set comes back through the driver's net object; until then it reports the last one heard.
    EXPECT_TRUE(WaitEvents([&] { return mForm->GetSendLeftSocketDriver()->GetText() == QStringLiteral("1"); }))
        << mForm->GetSendLeftSocketDriver()->GetText().toStdString();
    // A socket send resets a unit return, and a socket return a unit send.
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_LOCAL_SOCKETS);
    EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetReturnSourceSelect()), SOURCE_SELECTION_UNASSIGNED);
    Pick(mForm->GetReturnSourceSelect(), SOURCE_SELECTION_WISTRO);
    mForm->ReturnSourceDisplayStateChanged(false);
    EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetSendLeftTargetSelect()), SOURCE_SELECTION_WISTRO);
    EXPECT_EQ(Ui().mSendLeftSocketLabel->GetText(), QStringLiteral("Wistro"));
    Pick(mForm->GetReturnSourceSelect(), SOURCE_SELECTION_IO_PORT_1);
    EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetSendLeftTargetSelect()), SOURCE_SELECTION_UNASSIGNED);
    EXPECT_EQ(Ui().mReturnSocketLabel->GetText(), QStringLiteral("Socket"));
}

TEST_F(cInsertFormTest, TheProposedDynamicsUnitIsTheRacksFirstFreeOne)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    cChannel* const other = Channel(INPUT_CHANNEL, 6);
    cDynamicsRack* const rack = Holder()->GetDynamicsRack();
    ASSERT_NE(rack, nullptr);
    const UBYTE free = rack->FindFirstFreeUnit(true);
    ASSERT_LT(free, 15);
    // The other channel takes the free unit: the next one is proposed.
    cChannel::sChannelInsertTargetAndSourcePoints points;
    points.mLeftTarget = Points()->GetReceivePoint(kDynamicsInput, free);
    points.mRightTarget = Points()->GetUnassignedReceivePoint();
    points.mLeftSource = Points()->GetSendPoint(kDynamicsOutput, free);
    points.mRightSource = Points()->GetMutedSendPoint();
    mPatched.append(other);
    other->SetInserts(points, cChannel::INSERT_A);
    ASSERT_TRUE(WaitEvents([&] { return Sent(other, cChannel::INSERT_A); }));
    Show(input);
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_WISTRO);
    EXPECT_TRUE(WaitEvents(
        [&] { return mForm->GetSendLeftSocketDriver()->GetSelectedData() == rack->FindFirstFreeUnit(true); }));
    EXPECT_NE(mForm->GetSendLeftSocketDriver()->GetSelectedData(), free);
    // The taken unit, chosen all the same, warns that it will be reset.
    Number(mForm->GetSendLeftSocketDriver(), free);
    EXPECT_TRUE(WaitEvents(
        [&] { return Ui().mSendWistroResetWarning->GetText() == QStringLiteral("Wistro will be reset on Apply"); }));
    Number(mForm->GetSendLeftSocketDriver(), rack->FindFirstFreeUnit(true));
    EXPECT_TRUE(WaitEvents([&] { return Ui().mSendWistroResetWarning->GetText().isEmpty(); }));
}

TEST_F(cInsertFormTest, ApplyToADynamicsUnitShowsItsFormAndUnassignTakesItAway)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    Show(input);
    QSignalSpy shown(mForm, &cInsertForm::dynamicsLibraryPanelCanShow);
    QSignalSpy made(mForm, &cInsertForm::dynamicsInsertFormChanged);
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_WISTRO);
    mForm->SendLeftTargetDisplayStateChanged(false);
    Number(mForm->GetSendLeftSocketDriver(), 9);
    Number(mForm->GetReturnSocketDriver(), 9);
    ASSERT_TRUE(ApplyBecomes(true));
    Ui().mInSwitch->SetState(1);
    Apply(input);
    ASSERT_TRUE(WaitEvents([&] { return mForm->GetCurrentDynamicsUnit() != nullptr; }));
    EXPECT_EQ(mForm->GetCurrentDynamicsUnit()->GetDynamicsUnitNumber(), 9);
    EXPECT_EQ(Ui().mInSwitch->GetCurrentState(), 0) << "Apply puts the insert in";
    // The dynamics mode: the dynamics insert form over the page, the control panel hidden.
    EXPECT_TRUE(mForm->GetDynamicsLibraryPanelCanShow());
    ASSERT_NE(mForm->dynamicsInsertForm(), nullptr);
    EXPECT_EQ(made.count(), 1);
    EXPECT_GE(shown.count(), 1);
    EXPECT_TRUE(mForm->dynamicsInsertForm()->isVisible());
    EXPECT_FALSE(Ui().mControlPanel->isVisible());
    EXPECT_FALSE(Ui().mSendPanel->isVisible());
    EXPECT_FALSE(mForm->AreFXControlsShown());
    ASSERT_NE(mForm->dynamicsInsertForm()->GetSlotForm(9), nullptr);
    EXPECT_EQ(mForm->dynamicsInsertForm()->zezovuControlForm(), mForm->dynamicsInsertForm()->GetSlotForm(9));
    // Shown again, the page names its help by the mode.
    mHolder->AboutToHideForm();
    EXPECT_TRUE(mForm->GetActiveHelpTags().isEmpty());
    mHolder->AboutToShowForm();
    EXPECT_EQ(mForm->GetActiveHelpTags(), QStringList{QStringLiteral("InsertDynamics")});
    // Unassign asks; "No" leaves the patch, "Yes" takes it away and bypasses the insert.
    mForm->UnassignPressed();
    EXPECT_TRUE(mForm->GetUnassignPopup()->IsDisplaying());
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), NEGATIVE_ACTION);
    RunEvents();
    EXPECT_TRUE(Sent(input, cChannel::INSERT_A));
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), POSITIVE_ACTION);
    ASSERT_TRUE(WaitEvents([&] { return !Sent(input, cChannel::INSERT_A); }));
    ASSERT_TRUE(WaitEvents([&] { return !mForm->GetDynamicsLibraryPanelCanShow(); }));
    EXPECT_EQ(Ui().mInSwitch->GetCurrentState(), 1);
    EXPECT_TRUE(Ui().mControlPanel->isVisible());
    EXPECT_TRUE(Ui().mSendPanel->isVisible());
    EXPECT_FALSE(mForm->dynamicsInsertForm()->isVisible());
}

TEST_F(cInsertFormTest, ApplyToAnFXUnitShowsItsControlsAndCancelReloads)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    Show(input);
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_RACK_FX);
    mForm->SendLeftTargetDisplayStateChanged(false);
    Number(mForm->GetSendLeftSocketDriver(), 2);
    Number(mForm->GetReturnSocketDriver(), 2);
    ASSERT_TRUE(ApplyBecomes(true));
    Apply(input);
    ASSERT_TRUE(WaitEvents([&] { return mForm->GetShownFXUnit() == Rack()->GetFXUnit(2); }));
    ASSERT_TRUE(WaitEvents([&] { return mForm->GetFXControlUnit(2) != nullptr; }));
    EXPECT_TRUE(mForm->AreFXControlsShown());
    EXPECT_TRUE(mForm->GetFXControlUnit(2)->isVisible());
    ASSERT_NE(mForm->GetFXInsertControlForm(), nullptr);
    EXPECT_TRUE(mForm->GetFXInsertControlForm()->isVisible());
    ASSERT_NE(mForm->GetFXUnitBorder(), nullptr);
    EXPECT_FALSE(Ui().mSendPanel->isVisible());
    EXPECT_TRUE(Ui().mControlPanel->isVisible());
    EXPECT_TRUE(ApplyBecomes(false)) << "the choice is what the channel has";
    // A different pending choice, then Cancel: the channel's patch again.
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_LOCAL_SOCKETS);
    EXPECT_TRUE(Ui().mCancelButton->isEnabled());
    mForm->CancelPressed();
    RunEvents();
    EXPECT_EQ(cInsertForm::CurrentSelection(mForm->GetSendLeftTargetSelect()), SOURCE_SELECTION_RACK_FX);
    EXPECT_TRUE(WaitEvents([&] { return mForm->GetSendLeftSocketDriver()->GetSelectedData() == 2; }));
    EXPECT_TRUE(WaitEvents([&] {
        mForm->TestForDirtyStatus();
        return !Ui().mCancelButton->isEnabled();
    }));
    const QImage shot = mHolder->grab().toImage();
    EXPECT_GT(DrawnPixels(shot), 1000);
    shot.save(QStringLiteral("insert-form-fx.png"));
}

TEST_F(cInsertFormTest, AHalfPatchedInsertIsBrokenAndCannotBeCancelled)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    // Only the send goes to the first local output socket.
    cSocketManager* const sockets = Holder()->GetSocketManager();
    ASSERT_NE(sockets, nullptr);
    const ListModelHelper<cSocket> outputs = sockets->GetOutputSockets(cSocket::LOC_LOCAL);
    cSocket* const socket = *outputs.begin();
    ASSERT_NE(socket, nullptr);
    ASSERT_NE(socket->GetReceivePoint(), nullptr);
    cChannel::sChannelInsertTargetAndSourcePoints points;
    points.mLeftTarget = socket->GetReceivePoint();
    points.mRightTarget = Points()->GetUnassignedReceivePoint();
    points.mLeftSource = Points()->GetMutedSendPoint();
    points.mRightSource = Points()->GetMutedSendPoint();
    mPatched.append(input);
    input->SetInserts(points, cChannel::INSERT_A);
    ASSERT_TRUE(WaitEvents([&] { return Sent(input, cChannel::INSERT_A); }));
    Show(input);
    const cInsertForm::sCheckResult result = mForm->TestForDirtyStatus();
    EXPECT_TRUE(result.mBroken);
    EXPECT_TRUE(Ui().mCancelCross->isVisible());
    EXPECT_FALSE(Ui().mCancelButton->isEnabled());
    // Partly patched: the socket mode with the operating level and the in switch shown.
    EXPECT_TRUE(Ui().mSendPanel->isVisible());
    EXPECT_TRUE(Ui().mInSwitch->isVisible());
    EXPECT_TRUE(mForm->GetOperatingLevelModeSelect()->isVisible());
    EXPECT_FALSE(mForm->GetDynamicsLibraryPanelCanShow());
}

// Unassign patches the insert, so it needs the insert-patching permission both when pressed and
// when its question is answered: a permission taken away in between refuses the "Yes".
TEST_F(cInsertFormTest, UnassignActsOnlyWithTheInsertPatchingPermission)
{
    cUIUserProfileManager* const users = Holder()->GetUserProfileManager();
    ASSERT_NE(users, nullptr);
    // Whatever the case ends with, the next case has the permission again.
    struct sRestore
    {
        cUIUserProfileManager* mUsers;
        ~sRestore() { mUsers->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, true); }
    } restore{users};
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    cSocketManager* const sockets = Holder()->GetSocketManager();
    ASSERT_NE(sockets, nullptr);
    const ListModelHelper<cSocket> outputs = sockets->GetOutputSockets(cSocket::LOC_LOCAL);
    cSocket* const socket = *outputs.begin();
    ASSERT_NE(socket, nullptr);
    cChannel::sChannelInsertTargetAndSourcePoints points;
    points.mLeftTarget = socket->GetReceivePoint();
    points.mRightTarget = Points()->GetUnassignedReceivePoint();
    points.mLeftSource = Points()->GetMutedSendPoint();
    points.mRightSource = Points()->GetMutedSendPoint();
    mPatched.append(input);
    input->SetInserts(points, cChannel::INSERT_A);
    ASSERT_TRUE(WaitEvents([&] { return Sent(input, cChannel::INSERT_A); }));
    Show(input);
    ASSERT_TRUE(Ui().mUnassignSwitch->isEnabled());
    const cAudioReceivePoint* const patched = input->GetInsertSendPoint(cChannel::INSERT_A)->GetFirstReceivePoint();

    // Pressed without the permission: no question, nothing sent.
    users->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, false);
    RunEvents();
    TakeErrors();
    mForm->UnassignPressed();
    RunEvents();
    EXPECT_FALSE(mForm->GetUnassignPopup()->IsDisplaying());
    EXPECT_NE(TakeErrors().find("Unassign refused: the current user lacks permission 31"), std::string::npos);
    EXPECT_EQ(input->GetInsertSendPoint(cChannel::INSERT_A)->GetFirstReceivePoint(), patched);

    // Pressed with it, answered "Yes" after it was taken away: refused, the patch unchanged.
    users->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, true);
    RunEvents();
    mForm->UnassignPressed();
    ASSERT_TRUE(mForm->GetUnassignPopup()->IsDisplaying());
    users->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, false);
    RunEvents();
    TakeErrors();
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), POSITIVE_ACTION);
    RunEvents();
    EXPECT_NE(TakeErrors().find("Unassign refused: the current user lacks permission 31"), std::string::npos);
    nHolderEngineBeside::Settle();
    RunEvents();
    EXPECT_TRUE(Sent(input, cChannel::INSERT_A));
    EXPECT_EQ(input->GetInsertSendPoint(cChannel::INSERT_A)->GetFirstReceivePoint(), patched);
    mForm->GetUnassignPopup()->Close();
    RunEvents();

    // With the permission the same "Yes" unassigns.
    users->SetCurrentUserPermission(nPermissions::OUTPUT_INSERT_FX_ROUTING, true);
    RunEvents();
    mForm->UnassignPressed();
    ASSERT_TRUE(mForm->GetUnassignPopup()->IsDisplaying());
    mForm->ActionPopupResult(mForm->GetUnassignPopup(), POSITIVE_ACTION);
    EXPECT_TRUE(WaitEvents([&] { return !Sent(input, cChannel::INSERT_A); }));
    mForm->GetUnassignPopup()->Close();
    RunEvents();
}

TEST_F(cInsertFormTest, InsertBOfAMixIsRecordedNotLoaded)
{
    delete mHolder;
    mForm = new cInsertForm(cControlData(&mRecord), cChannel::INSERT_B);
    mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
    mHolder->setParent(mWindow);
    mHolder->show();
    RunEvents();
    cChannel* mix = nullptr;
    for (const eChannelStripType type : {MONO_GROUP_CHANNEL, MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL, MAIN_CHANNEL})
    {
        for (int n = 0; mix == nullptr && n < 8; ++n)
        {
            cChannel* const channel = Channel(type, n);
            mix = channel != nullptr && channel->HasInserts() ? channel : nullptr;
        }
    }
    ASSERT_NE(mix, nullptr) << "a mix with insert A";
    Show(mix);
    EXPECT_EQ(mForm->GetChannel(), mix);
    EXPECT_FALSE(mForm->HasLoadedChannel());
    EXPECT_TRUE(mForm->IsDirtyTestSuspended());
    EXPECT_FALSE(mForm->GetSendLeftTargetSelect()->isEnabled());
    EXPECT_FALSE(Ui().mApplyButton->isEnabled());
    mForm->ApplyPressed();
    EXPECT_NE(TakeErrors().find("Apply without a channel that has insert B"), std::string::npos);
    // The next input loads normally.
    Show(Channel(INPUT_CHANNEL, 1));
    EXPECT_TRUE(mForm->HasLoadedChannel());
    EXPECT_FALSE(mForm->IsDirtyTestSuspended());
    EXPECT_TRUE(mForm->GetSendLeftTargetSelect()->isEnabled());
}

TEST_F(cInsertFormTest, AStereoSocketSendProposesTheNextSocketAndRefusesTheSameOne)
{
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::MakeInputPairStereo(5));
    cChannel* const left = Channel(INPUT_CHANNEL, 10);
    ASSERT_TRUE(WaitEvents([&] { return left->IsStereo(); }));
    Show(left);
    EXPECT_NE(mForm->GetPairedInsertSendPoint(), Points()->GetMutedSendPoint());
    EXPECT_TRUE(Ui().mCurrentSendRightLabel->isVisible());
    EXPECT_EQ(Ui().mCurrentSendLeftLabel->GetText(), QStringLiteral("Current Left:"));
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_LOCAL_SOCKETS);
    EXPECT_TRUE(mForm->GetSendRightTargetSelect()->isVisible());
    EXPECT_EQ(Ui().mSendLeftSocketLabel->GetText(), QStringLiteral("Left Socket"));
    // Proposed at once, even while the drivers have still to hear the form's first values.
    EXPECT_TRUE(WaitEvents([&] { return mForm->GetSendRightSocketDriver()->GetSelectedData() == 1; }))
        << "the next socket of the location; left " << mForm->GetSendLeftSocketDriver()->GetSelectedData()
        << ", right " << mForm->GetSendRightSocketDriver()->GetSelectedData();
    EXPECT_TRUE(mForm->GetSendRightTargetSelect()->isVisible());
    // The return offers pairs.
    Pick(mForm->GetReturnSourceSelect(), SOURCE_SELECTION_LOCAL_SOCKETS);
    EXPECT_TRUE(WaitEvents([&] { return mForm->GetReturnSocketDriver()->GetText() == QStringLiteral("1/2"); }));
    EXPECT_TRUE(ApplyBecomes(true));
    // The right target the same as the left: "Same as Left", no Apply.
    Number(mForm->GetSendRightSocketDriver(), mForm->GetSendLeftSocketDriver()->GetSelectedData());
    const cInsertForm::sCheckResult result = mForm->TestForDirtyStatus();
    EXPECT_TRUE(result.mSame);
    EXPECT_TRUE(Ui().mSendLeftSameAsRightLabel->isVisible());
    EXPECT_FALSE(Ui().mApplyButton->isEnabled());
    // Dynamics units come in pairs on a stereo channel.
    Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_WISTRO);
    EXPECT_TRUE(WaitEvents([&] { return mForm->GetSendLeftSocketDriver()->GetText().contains('/'); }));
    EXPECT_EQ(mForm->GetSendLeftSocketDriver()->GetSelectedData() % 2, 0);
    EXPECT_TRUE(mForm->GetSendLeftSocketDriver()->GetText().contains('/'));
}

// A pick sets the left socket back to the location's first and proposes the one after it on the right,
// while the left's driver still reports the socket it held before: its new value has yet to go round
// through its net object. The proposal follows the pick, not that report.
TEST_F(cInsertFormTest, APickProposesTheSocketAfterTheNewLeftOneNotAfterTheOneItHeld)
{
    ASSERT_NO_FATAL_FAILURE(nHolderEngineBeside::MakeInputPairStereo(5));
    cChannel* const left = Channel(INPUT_CHANNEL, 10);
    ASSERT_TRUE(WaitEvents([&] { return left->IsStereo(); }));
    Show(left);
    struct sCase
    {
        int mHeld;
        // Picked between, or the socket kind again at once.
        eSourceSelection mBetween;
    };
    // The last socket too, where a proposal after it would stop at the range's end.
    const sCase cases[] = {{3, SOURCE_SELECTION_LOCAL_SOCKETS}, {15, SOURCE_SELECTION_UNASSIGNED}};
    for (const sCase& row : cases)
    {
        Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_LOCAL_SOCKETS);
        Number(mForm->GetSendLeftSocketDriver(), row.mHeld);
        if (row.mBetween != SOURCE_SELECTION_LOCAL_SOCKETS)
        {
            Pick(mForm->GetSendLeftTargetSelect(), row.mBetween);
        }
        ASSERT_EQ(mForm->GetSendLeftSocketDriver()->GetSelectedData(), row.mHeld) << "heard before the pick";
        Pick(mForm->GetSendLeftTargetSelect(), SOURCE_SELECTION_LOCAL_SOCKETS);
        EXPECT_TRUE(WaitEvents([&] {
            return mForm->GetSendLeftSocketDriver()->GetSelectedData() == 0 &&
                   mForm->GetSendRightSocketDriver()->GetSelectedData() == 1;
        })) << row.mHeld << ": left " << mForm->GetSendLeftSocketDriver()->GetSelectedData() << ", right "
            << mForm->GetSendRightSocketDriver()->GetSelectedData();
        EXPECT_TRUE(mForm->GetSendRightTargetSelect()->isVisible());
    }
}
} // namespace
