// The FX library form in a real X server beside the in-process engine, over the UI manager holder's
// real library client following the real library file manager on the test's own library files:
// both views and their lists, the pop-up's geometry at two scales, store new through the pop-up
// keyboard with the names it refuses, the overwrite question answered either way or after its
// library went, recall reaching the unit's engine FX manager, full library memory, and one refresh
// per burst of changes. Last, the library forms of the rack form and of the FX unit form.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/PolygonPanel.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "TouchScreen/Forms/FX/FXUnitForm.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXLibraryTestSupport.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <QSignalSpy>

#include <sstream>
#include <string>

using namespace nLibrary;
using namespace nFXLibraryTest;

namespace
{
// Writes each key as name@location, so a whole list and its order compare in one step and
// libraries of one name stay distinct. The numbers seen here are 0 for factory, 1 for local and 2
// for USB: the USB Vox is "Vox@2".
QStringList Names(const QList<sLibraryKey>& keys)
{
    QStringList names;
    for (const sLibraryKey& key : keys)
    {
        names << key.mName + "@" + QString::number(key.mLocation);
    }
    return names;
}

// The library client belongs to the UI manager holder and is not made per case, so SetUp waits for
// it to finish before a case begins. The form is not built in SetUp, because cases differ in
// scale, in whether a unit is set and in which form hosts it; each calls Make or builds its own
// host into mHolder.
class cFXLibraryFormTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mClient = cUIManagerHolder::Instance()->libraryManager();
        ASSERT_NE(mClient, nullptr);
        ASSERT_TRUE(Idle());
        nHolderEngineBeside::Settle();
        TakeErrors();
    }
    void TearDown() override
    {
        // The holder takes the host and the library form with it, so those two pointers are dead
        // from here on. A case that deleted its holder itself has set the pointer to null, which
        // makes this delete harmless. The scale goes back to 1.0 for the next case.
        delete mHolder;
        mHolder = nullptr;
        cScreenScaling::SetScalingFactor(1.0);
        cWidgetTest::TearDown();
        nHolderEngineBeside::Settle();
    }

    // The form as the rack embeds it: at the bottom left of a 1160 by 892 form, its pop-up's top at 217.
    void Make(double scale = 1.0, bool setUnit = true)
    {
        // The scale has to be set before any widget is built, as the geometry below is computed
        // from it.
        cScreenScaling::SetScalingFactor(scale);
        mHost = new cFormBase(cControlData(&mRecord), nullptr);
        mHost->resize(int(1160 * scale), int(892 * scale));
        // Panel width, panel height and the pop-up's top, all unscaled. The pop-up reaches down to
        // the panel's bottom: 629 + 251 = 880, and 880 - 217 gives its height of 663.
        mForm = new cFXLibraryForm("FXForm", 185, 251, 217, *mHost, mHost);
        mForm->setGeometry(cQRMScreenScaling::GetScaledGeometry(12, 629, 185, 251));
        mHost->AddChildForm(mForm);
        mHolder = new cFormHolder(cControlData(&mRecord), mHost, QSize(int(1160 * scale), int(892 * scale)));
        mHolder->setParent(mWindow);
        mHolder->move(0, 0);
        mHolder->show();
        ShowWindow(QSize(int(1160 * scale), int(892 * scale)));
        // The form acts on the outside library switch only between AboutToShowForm and
        // AboutToHideForm, so showing the widget is not enough.
        mHolder->AboutToShowForm();
        if (setUnit)
        {
            mForm->SetFXUnit(0);
        }
        RunEvents();
    }
    void Tap(QWidget* widget) { MouseClick(widget, widget->rect().center()); }
    // The traces but for the one every factory refresh gives for the library that names no effect.
    static std::string OtherErrors()
    {
        // Goes line by line and puts back the newline that getline removes, so an empty result
        // means that nothing but the expected trace was there.
        std::string kept;
        std::istringstream lines(TakeErrors());
        for (std::string line; std::getline(lines, line);)
        {
            if (line.find("LibraryData invalid: Broken") == std::string::npos)
            {
                kept += line + '\n';
            }
        }
        return kept;
    }
    // Expects a closed pop-up. A fatal ASSERT only leaves the function it stands in, so callers
    // wrap this helper, and the others that assert, in ASSERT_NO_FATAL_FAILURE to stop the case as
    // well.
    void Open()
    {
        Tap(mForm->GetLibraryButton());
        RunEvents();
        ASSERT_TRUE(mForm->IsPopupOpen());
        ASSERT_TRUE(mForm->GetPopupPanel()->isVisible());
    }
    void ToUserView()
    {
        MousePress(mForm->GetUserUSBButton(), mForm->GetUserUSBButton()->rect().center());
        MouseRelease(mForm->GetUserUSBButton(), mForm->GetUserUSBButton()->rect().center());
        RunEvents();
        ASSERT_FALSE(mForm->IsFactoryView());
    }
    void Answer(cPopupMessage* message, const char* button)
    {
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(message->IsDisplaying());
        // Buttons are found by object name, the label followed by " Button": "Yes" looks for "Yes
        // Button". A wrong label fails here and not as a null pointer in Tap.
        auto* const yes = message->findChild<cSwitchWidget*>(QString(button) + " Button");
        ASSERT_NE(yes, nullptr) << button;
        Tap(yes);
        RunEvents();
    }
    // True once the client is at rest. Both conditions count, since an idle state with a command
    // still queued would mean that work is yet to come. It returns false when the wait runs out,
    // so callers check the result.
    bool Idle()
    {
        return WaitUntil([this] {
            return mClient->GetState() == cLibraryManagerClient::IDLE && mClient->GetQueuedCommandCount() == 0;
        });
    }
    // Selects the user list's row of a library; false when the list does not show it.
    bool SelectUserRow(const QString& name, eLocation location)
    {
        // The position in the form's key list is used as the row in the list widget, which holds
        // only while both keep the same order. indexOf gives -1 for a key that is not there.
        const int row = mForm->GetKeys(cFXLibraryForm::kUserList).indexOf(sLibraryKey(name, location, TYPE_FX));
        if (row < 0)
        {
            return false;
        }
        mForm->GetUserUSBList()->SetSelectedIndex(row);
        return true;
    }
    // Asks the form's own list, which follows the client only after a refresh. Holds, below, asks
    // the client directly, so a library just stored can be held and not yet shown.
    bool Shows(const QString& name, eLocation location) const
    {
        return mForm->GetKeys(cFXLibraryForm::kUserList).contains(sLibraryKey(name, location, TYPE_FX));
    }
    bool Holds(const QString& name, eLocation location) const
    {
        QList<sLibraryKey> keys;
        mClient->GetLibraries(keys, location, TYPE_FX);
        return keys.contains(sLibraryKey(name, location, TYPE_FX));
    }
    // Reads the effect type out of the library's stored data, not out of its key. After a store
    // the data arrives later than the key, so callers wait for Idle or poll this value.
    eFXUnitType StoredEffect(const QString& name, eLocation location) const
    {
        const sLibraryKey key(name, location, TYPE_FX);
        return cFXUnit::GetFXUnitTypeFromLibrary(key, mClient->GetCopyOfLibraryDataList(key)).mType;
    }
    int LocalFXCount() const
    {
        QList<sLibraryKey> keys;
        mClient->GetLibraries(keys, LOCAL_LIBRARIES, TYPE_FX);
        return keys.size();
    }
    // Puts a known effect on a unit, counted from 0, and returns only when the engine has stored
    // it. Without the wait, a store or recall that follows could still meet the old program.
    void LoadProgram(UBYTE unit, eFXUnitType type)
    {
        const UWORD program = ProgramOf(type);
        ASSERT_NO_FATAL_FAILURE(nFXFormTest::SendProgram(unit, program));
        ASSERT_TRUE(WaitUntil([&] { return StoredProgram(unit) == program; }));
    }
    // Enters the text key by key on the form's keyboard, so it only takes characters that have a
    // key; the first one without a key ends the helper with a fatal failure that names it.
    void Type(const QString& text)
    {
        cKeyboardForm* const keyboard = mForm->GetKeyboard();
        ASSERT_NE(keyboard, nullptr);
        for (const QChar character : text)
        {
            ASSERT_TRUE(nKeyboardFormKeys::Type(keyboard, character)) << character.toLatin1();
        }
        RunEvents();
    }

    // Held by value, so it outlives the forms that TearDown deletes and that were built on it.
    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cLibraryManagerClient* mClient = nullptr;
    cFormHolder* mHolder = nullptr;
    cFormBase* mHost = nullptr;
    cFXLibraryForm* mForm = nullptr;
};
} // namespace

// ---------------------------------------------------------------- views and geometry

TEST_F(cFXLibraryFormTest, TheFactoryViewFilesLibrariesByClassAndTheUserViewListsUserAndUSBTogether)
{
    Make();
    EXPECT_EQ(mForm->objectName(), QStringLiteral("FXLibraryForm - FXForm"));
    EXPECT_EQ(mForm->GetFXManagerName(), QStringLiteral("FX Manager 01"));
    ASSERT_EQ(mForm->GetClassTypeList()->GetItemCount(), 15u);
    EXPECT_EQ(mForm->GetClassTypeList()->GetItemDescriptionAtIndex(0), QStringLiteral("Reverbs"));
    EXPECT_EQ(mForm->GetClassTypeList()->GetItemDescriptionAtIndex(3), QStringLiteral("Echo"));
    EXPECT_EQ(mForm->GetClassTypeList()->GetItemDescriptionAtIndex(14), QStringLiteral("Empty Rack"));
    // Case-insensitive name order within a class; a library whose data names no effect under the empty
    // rack; the gate libraries nowhere.
    EXPECT_EQ(Names(mForm->GetKeys(0)), QStringList({"arena@0", "Hall@0", "Plate@0"}));
    EXPECT_EQ(Names(mForm->GetKeys(3)), QStringList({"Slap@0"}));
    EXPECT_EQ(Names(mForm->GetKeys(14)), QStringList({"Broken@0"}));
    // Class 5 has no library in the test's files; the case about the actions needs such a class
    // too.
    EXPECT_TRUE(mForm->GetKeys(5).isEmpty());
    // Order ignores case, so bass comes before Drums although a capital D sorts first by character
    // code. Where the names are equal, the USB library stands before the local one.
    EXPECT_EQ(Names(mForm->GetKeys(cFXLibraryForm::kUserList)),
              QStringList({"bass@1", "Drums@1", "Vox@2", "Vox@1"}));

    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(mForm->IsFactoryView());
    EXPECT_TRUE(mForm->GetClassTypeList()->isVisible());
    EXPECT_TRUE(mForm->GetFactoryList(0)->isVisible());
    EXPECT_FALSE(mForm->GetUserUSBList()->isVisible());
    // Choosing a class shows its list alone.
    mForm->GetClassTypeList()->SetSelectedIndex(3);
    RunEvents();
    EXPECT_TRUE(mForm->GetFactoryList(3)->isVisible());
    EXPECT_FALSE(mForm->GetFactoryList(0)->isVisible());
    EXPECT_EQ(mForm->GetFactoryList(3)->GetItemDescriptionAtIndex(0), QStringLiteral("Slap"));

    // Made after the pop-up opened, so it counts only the changes of view: one for the narrower
    // user view, 504 wide, and one for the way back to 804.
    QSignalSpy resized(mForm, &cFXLibraryForm::LibraryPopupAreaResized);
    ASSERT_NO_FATAL_FAILURE(ToUserView());
    EXPECT_EQ(resized.count(), 1);
    EXPECT_FALSE(mForm->GetClassTypeList()->isVisible());
    EXPECT_FALSE(mForm->GetFactoryList(3)->isVisible());
    EXPECT_TRUE(mForm->GetUserUSBList()->isVisible());
    EXPECT_EQ(mForm->GetPopupPanel()->width(), 504);
    // The user and the USB library of one name are told apart by location.
    ASSERT_TRUE(SelectUserRow("Vox", USB_LIBRARIES));
    // Nothing changed in the libraries; the signal alone makes the form refresh its user list. The
    // rows come back as they were, bass, Drums, the USB Vox and the local Vox, and the selection
    // has to be on row 2 again, counted from 0.
    emit mClient->LibraryChangedSignal(LOCAL_LIBRARIES);
    ASSERT_TRUE(WaitUntil([this] { return mForm->GetUserRefreshCount() >= 2; }));
    EXPECT_EQ(mForm->GetUserUSBList()->GetSelectedIndex(), 2);
    // Back to the factory view: the pop-up widens again.
    MousePress(mForm->GetFactoryButton(), mForm->GetFactoryButton()->rect().center());
    RunEvents();
    EXPECT_TRUE(mForm->IsFactoryView());
    EXPECT_EQ(mForm->GetPopupPanel()->width(), 804);
    EXPECT_TRUE(mForm->GetFactoryList(3)->isVisible());
    EXPECT_EQ(resized.count(), 2);
}

TEST_F(cFXLibraryFormTest, ThePopupLeavesThePanelVisibleAtEitherScale)
{
    // The expected rectangles are written out so that the rounding is pinned as well. Scaled
    // values are cut, not rounded: at 1.5 the panel's 185 by 251 is 277.5 by 376.5 and becomes 277
    // by 376, and the pop-up's height of 663 becomes 994. The second button lies at 54 + 44 + 54 =
    // 152, which scales to 228.
    struct sCase
    {
        double mScale;
        QRect mPanel;
        QRect mLibrary;
        QRect mStoreNew;
        QRect mPopup;
        QRect mRecall;
    };
    // Buttons at x = (185 - 161) / 2 = 12; the panel's gap (251 - 88) / 3 = 54.
    const sCase cases[] = {
        {1.0, QRect(0, 0, 185, 251), QRect(12, 54, 161, 44), QRect(12, 152, 161, 44), QRect(12, 217, 804, 663),
         QRect(12, 245, 161, 44)},
        {1.5, QRect(0, 0, 277, 376), QRect(18, 81, 241, 66), QRect(18, 228, 241, 66), QRect(18, 325, 1206, 994),
         QRect(18, 367, 241, 66)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mScale);
        Make(c.mScale);
        EXPECT_EQ(mForm->GetLibraryPanel()->geometry(), c.mPanel);
        EXPECT_EQ(mForm->GetLibraryButton()->geometry(), c.mLibrary);
        EXPECT_EQ(mForm->GetStoreNewButton()->geometry(), c.mStoreNew);
        EXPECT_EQ(mForm->GetLibraryButton()->GetLabelText(), QStringLiteral("Library"));
        QSignalSpy closed(mForm, &cFXLibraryForm::PopupClosedHasChanged);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(mForm->GetLibraryButton()->GetLabelText(), QStringLiteral("Exit Library"));
        ASSERT_EQ(closed.count(), 1);
        // The signal carries whether the pop-up is closed: false on opening, true on closing.
        EXPECT_FALSE(closed.at(0).at(0).toBool());
        EXPECT_EQ(mForm->GetPopupRect(), c.mPopup);
        EXPECT_EQ(mForm->GetPopupPanel()->geometry(), c.mPopup);
        EXPECT_EQ(mForm->GetRecallButton()->geometry(), c.mRecall);
        // The pop-up's bottom meets the panel's, and its bottom-left corner is cut around the panel.
        const QPoint panelTop = mForm->mapTo(mHolder, QPoint(0, 0));
        EXPECT_EQ(mForm->GetPopupPanel()->geometry().bottom(), panelTop.y() + mForm->GetLibraryPanel()->height() - 1);
        // A point in the pop-up's own coordinates, at the middle of the area the panel takes in
        // its bottom-left corner. At scale 1 it is (92, 538), and the mask must leave it out; the
        // pop-up's centre, checked next, must be in.
        const QPoint inCorner(c.mPanel.width() / 2, c.mPopup.height() - c.mPanel.height() / 2);
        EXPECT_FALSE(mForm->GetPopupPanel()->mask().contains(inCorner));
        EXPECT_TRUE(mForm->GetPopupPanel()->mask().contains(QPoint(c.mPopup.width() / 2, c.mPopup.height() / 2)));
        const QImage shot = mHolder->grab().toImage();
        // The lists and buttons drawn; the pop-up's grey between its buttons, and the panel's own dark
        // face where the pop-up's corner is cut away.
        EXPECT_GT(DrawnPixels(shot.copy(c.mPopup)), c.mPopup.width() * c.mPopup.height() / 4);
        // Unscaled, (100, 420) lies inside the pop-up and above the panel, whose top is at 629.
        // (100, 650) lies on the panel, in the gap above its first button, which starts at 629 +
        // 54 = 683.
        EXPECT_GT(qGray(shot.pixel(int(100 * c.mScale), int(420 * c.mScale))), 40);
        EXPECT_LT(qGray(shot.pixel(int(100 * c.mScale), int(650 * c.mScale))), 20);
        // Opening what is open changes nothing.
        mForm->LibraryButtonClicked(1);
        EXPECT_EQ(closed.count(), 1);
        // Closes from code. The second signal shows that this way announces itself as well.
        mForm->SetPopupState(false);
        RunEvents();
        EXPECT_FALSE(mForm->GetPopupPanel()->isVisible());
        ASSERT_EQ(closed.count(), 2);
        EXPECT_TRUE(closed.at(1).at(0).toBool());
        // The next round builds everything anew at its own scale. The null pointer keeps TearDown
        // from deleting the holder a second time if this was the last round.
        delete mHolder;
        mHolder = nullptr;
    }
}

TEST_F(cFXLibraryFormTest, TheActionsWaitForAUnitAndFollowTheSelection)
{
    Make(1.0, false);
    EXPECT_TRUE(mForm->GetFXManagerName().isEmpty());
    EXPECT_FALSE(mForm->GetStoreNewButton()->isEnabled());
    EXPECT_FALSE(mForm->GetRecallButton()->isEnabled());
    EXPECT_FALSE(mForm->GetOverwriteButton()->isEnabled());
    // Store New is disabled without a unit, so the name is handed to the form directly: the form
    // has to refuse by itself and not rely on the button.
    mForm->KeyboardApplyButtonPressed(QStringLiteral("Nothing"));
    EXPECT_FALSE(Holds("Nothing", LOCAL_LIBRARIES));

    // Units count from 0 and engine managers from 01, so unit 6 is "FX Manager 07".
    mForm->SetFXUnit(6);
    EXPECT_EQ(mForm->GetFXManagerName(), QStringLiteral("FX Manager 07"));
    ASSERT_NO_FATAL_FAILURE(Open());
    // A factory library can be recalled, never overwritten.
    EXPECT_TRUE(mForm->GetRecallButton()->isEnabled());
    EXPECT_FALSE(mForm->GetOverwriteButton()->isEnabled());
    EXPECT_TRUE(mForm->GetStoreNewButton()->isEnabled());
    // A class without libraries: nothing to recall, a new one can still be stored.
    mForm->GetClassTypeList()->SetSelectedIndex(5);
    RunEvents();
    EXPECT_FALSE(mForm->GetRecallButton()->isEnabled());
    EXPECT_FALSE(mForm->GetOverwriteButton()->isEnabled());
    EXPECT_TRUE(mForm->GetStoreNewButton()->isEnabled());
    ASSERT_NO_FATAL_FAILURE(ToUserView());
    // The user view comes up with a row already selected, which is why both actions are available
    // without choosing one.
    EXPECT_TRUE(mForm->GetRecallButton()->isEnabled());
    EXPECT_TRUE(mForm->GetOverwriteButton()->isEnabled());
    // A change of user closes the pop-up.
    cUIUserProfileManager* const users = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(users->SetCurrentUser(1));
    RunEvents();
    EXPECT_FALSE(mForm->IsPopupOpen());
    // The profile manager is the holder's and outlives this case, so the administrator is put back
    // for the cases that follow.
    ASSERT_TRUE(users->SetCurrentUser(cUIUserProfileManager::kAdministrator));
    RunEvents();
}

TEST_F(cFXLibraryFormTest, WithoutTheLibraryPermissionThePanelIsBlockedAndTheSwitchActsOnlyWhileShown)
{
    Make();
    cUIUserProfileManager* const users = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(users, nullptr);
    users->SetCurrentUserPermission(nPermissions::LIBRARY, false);
    RunEvents();
    Tap(mForm->GetLibraryButton());
    RunEvents();
    EXPECT_FALSE(mForm->IsPopupOpen());
    // The tap above landed on this blocker, which lies over the panel and answers with a message
    // of its own. The message is dismissed before the permission is given back.
    auto* const blocker = mForm->GetLibraryPanel()->findChild<cPermissionBlockingWidget*>();
    ASSERT_NE(blocker, nullptr);
    ASSERT_NO_FATAL_FAILURE(Answer(blocker->GetPopup(), "OK"));
    users->SetCurrentUserPermission(nPermissions::LIBRARY, true);
    RunEvents();
    ASSERT_NO_FATAL_FAILURE(Open());
    // Starts the switch checks from a closed pop-up; otherwise the check that a hidden form
    // ignores the switch would fail on the pop-up opened above.
    mForm->SetPopupState(false);

    // The outside library switch follows the form's showing.
    QSignalSpy disabled(mForm, &cFXLibraryForm::LibrarySwitchDisabled);
    // Hiding sends the signal with true and showing sends it with false. In between, switching the
    // library on must not open the pop-up.
    mHolder->AboutToHideForm();
    ASSERT_EQ(disabled.count(), 1);
    EXPECT_TRUE(disabled.at(0).at(0).toBool());
    mForm->LibrarySwitchStatusChanged(true);
    EXPECT_FALSE(mForm->IsPopupOpen());
    mHolder->AboutToShowForm();
    ASSERT_EQ(disabled.count(), 2);
    EXPECT_FALSE(disabled.at(1).at(0).toBool());
    mForm->LibrarySwitchStatusChanged(true);
    RunEvents();
    EXPECT_TRUE(mForm->IsPopupOpen());
    EXPECT_TRUE(mForm->GetPopupPanel()->isVisible());
    mForm->LibrarySwitchStatusChanged(false);
    EXPECT_FALSE(mForm->IsPopupOpen());
}

// ---------------------------------------------------------------- recall

TEST_F(cFXLibraryFormTest, ARecallReachesTheUnitsEngineFXManagerAndClosesThePopup)
{
    Make();
    // Starts unit 2 from the empty rack, so the echo found later can only come from the recall and
    // not from a program that was there before.
    ASSERT_NO_FATAL_FAILURE(LoadProgram(2, FX_UNIT_EMPTY_RACK));
    mForm->SetFXUnit(2);
    ASSERT_NO_FATAL_FAILURE(Open());
    mForm->GetClassTypeList()->SetSelectedIndex(3);
    RunEvents();
    // Choosing a class selects the first row of its list, here Slap, so Recall works without a tap
    // on the list.
    ASSERT_EQ(mForm->GetFactoryList(3)->GetSelectedIndex(), 0);
    Tap(mForm->GetRecallButton());
    RunEvents();
    EXPECT_FALSE(mForm->IsPopupOpen());
    const UWORD echo = ProgramOf(FX_UNIT_ECHO);
    EXPECT_TRUE(WaitUntil([&] { return StoredProgram(2) == echo; })) << StoredProgram(2);
    // The rack's unit hears its engine object's new program.
    EXPECT_TRUE(WaitUntil([&] { return nFXFormTest::Rack()->GetFXUnit(2)->GetProgramType() == echo; }));
    // Unit 0 must stay as it was: the recall goes to the unit set on the form and not to the first
    // one. This needs unit 0 to hold something other than echo beforehand.
    EXPECT_EQ(StoredProgram(0) == echo, false);
    // A user library from the user view.
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ToUserView());
    ASSERT_TRUE(SelectUserRow("Vox", LOCAL_LIBRARIES));
    Tap(mForm->GetRecallButton());
    // The local Vox holds a different effect from the echo just recalled, so the change of program
    // proves the second recall. The wait for Idle after it lets the recall finish inside this
    // case.
    EXPECT_TRUE(WaitUntil([&] { return StoredProgram(2) == ProgramOf(FX_UNIT_SMR); })) << StoredProgram(2);
    EXPECT_TRUE(Idle());
}

// ---------------------------------------------------------------- store new

TEST_F(cFXLibraryFormTest, StoreNewStoresTheUnitsSettingsAsAUserLibraryNamedOnTheKeyboard)
{
    Make();
    // Gives the unit a known effect; the stored library is checked for the same one below.
    ASSERT_NO_FATAL_FAILURE(LoadProgram(1, FX_UNIT_SMR));
    mForm->SetFXUnit(1);
    Tap(mForm->GetStoreNewButton());
    RunEvents();
    cKeyboardForm* const keyboard = mForm->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->isVisible());
    EXPECT_EQ(keyboard->GetLocation(), QRect(28, 155, 734, 327));
    EXPECT_EQ(keyboard->GetMaxLength(), 18);
    EXPECT_EQ(keyboard->GetCharSet(), nCharSets::RESTRICTED_CHARS);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("mix 2")));
    EXPECT_EQ(nKeyboardFormKeys::ShownText(keyboard), QStringLiteral("mix 2"));
    ASSERT_TRUE(nKeyboardFormKeys::Click(keyboard, QStringLiteral("Apply")));
    RunEvents();
    EXPECT_FALSE(keyboard->isVisible());
    // A successful store turns the form to the user view, where the new library is listed. The
    // full-memory case below checks that a refused store leaves the view alone.
    EXPECT_FALSE(mForm->IsFactoryView());
    // The client knows the key as soon as Apply returns, but the settings come from the engine.
    // The effect can be compared only after Idle.
    ASSERT_TRUE(Holds("mix 2", LOCAL_LIBRARIES));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(StoredEffect("mix 2", LOCAL_LIBRARIES), FX_UNIT_SMR);
    // The unit's program takes the library's name.
    EXPECT_TRUE(WaitUntil([] { return StoredName(1) == "mix 2"; })) << StoredName(1);
    EXPECT_TRUE(WaitUntil([this] { return Shows("mix 2", LOCAL_LIBRARIES); }));
    // A name that differs from a user library's only in case is a new library, asked nothing.
    mForm->KeyboardApplyButtonPressed(QStringLiteral("VOX"));
    // The question is not built until it is first needed, so a null pointer also means that
    // nothing was asked.
    EXPECT_TRUE(mForm->GetConfirmOverwriteMessage() == nullptr ||
                !mForm->GetConfirmOverwriteMessage()->IsDisplaying());
    EXPECT_TRUE(Holds("VOX", LOCAL_LIBRARIES));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(OtherErrors(), "");
}

TEST_F(cFXLibraryFormTest, ANameOutsideTheKeyboardsSetOrOverEighteenCharactersStoresNothing)
{
    Make();
    // The first two names sit on either side of the limit, with 18 and 19 characters. The others
    // are short enough and fail on a character: a slash, dots, a tab and an accented letter, which
    // is written as two UTF-8 bytes and becomes one character in the QString.
    const struct
    {
        const char* mName;
        bool mStored;
    } cases[] = {
        {"Up To Eighteen 123", true}, {"Nineteen characters", false}, {"slash/name", false}, {"dot.name", false},
        {"..", false},                {"tab\tname", false},           {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const QString name = QString::fromUtf8(c.mName);
        // Taken anew for each name, as the accepted one raises the count for those after it.
        // Comparing the number as well as the name also catches a library stored under an altered
        // name.
        const int before = LocalFXCount();
        mForm->KeyboardApplyButtonPressed(name);
        EXPECT_EQ(Holds(name, LOCAL_LIBRARIES), c.mStored);
        EXPECT_EQ(LocalFXCount(), before + (c.mStored ? 1 : 0));
        // A refusal is traced exactly once and a success not at all. TakeErrors at the end of each
        // round empties the traces, so every round counts from zero.
        EXPECT_EQ(WidgetTestErrors().Count("refused to store"), c.mStored ? 0 : 1);
        ASSERT_TRUE(Idle());
        TakeErrors();
    }
    // An empty name asks for one.
    mForm->KeyboardApplyButtonPressed(QString());
    RunEvents();
    EXPECT_TRUE(mForm->GetEmptyNameMessage()->IsDisplaying());
    ASSERT_NO_FATAL_FAILURE(Answer(mForm->GetEmptyNameMessage(), "OK"));
    // The keyboard itself refuses a text set from code that it could not have typed.
    Tap(mForm->GetStoreNewButton());
    RunEvents();
    const int before = LocalFXCount();
    // Setting the text passes by the keys. Apply must then be stopped by the keyboard itself,
    // which the trace's "Keyboard:" shows, before the form gets the name.
    mForm->GetKeyboard()->SetText(QStringLiteral("no/way"));
    RunEvents();
    ASSERT_TRUE(nKeyboardFormKeys::Click(mForm->GetKeyboard(), QStringLiteral("Apply")));
    RunEvents();
    EXPECT_EQ(LocalFXCount(), before);
    EXPECT_EQ(WidgetTestErrors().Count("Keyboard: refused"), 1);
}

TEST_F(cFXLibraryFormTest, StoreNewWithAFullLibraryMemoryStoresNothing)
{
    Make();
    QList<sLibraryKey> local;
    // Asked without a type, because the limit counts local libraries of every type. The loop
    // starts at the number already held and adds just enough to reach the maximum.
    mClient->GetLibraries(local, LOCAL_LIBRARIES);
    QList<sLibraryKey> fillers;
    for (int index = local.size(); index < cLibraryManagerClient::kMaximumLocalLibraries; ++index)
    {
        // Gate libraries fill the memory without touching the FX count compared below.
        fillers << sLibraryKey(QStringLiteral("Filler %1").arg(index), LOCAL_LIBRARIES, TYPE_GATE);
        ASSERT_TRUE(mClient->AddLibrary(new cLibraryData(fillers.last().mName, LOCAL_LIBRARIES, TYPE_GATE)));
    }
    ASSERT_FALSE(mClient->localLibraryMemoryFree());
    const int before = LocalFXCount();
    mForm->KeyboardApplyButtonPressed(QStringLiteral("One Too Many"));
    RunEvents();
    EXPECT_TRUE(mForm->GetMemoryErrorMessage()->IsDisplaying());
    EXPECT_EQ(LocalFXCount(), before);
    EXPECT_TRUE(mForm->IsFactoryView());
    ASSERT_NO_FATAL_FAILURE(Answer(mForm->GetMemoryErrorMessage(), "OK"));
    // The client is shared with other cases, so the memory is freed again; a full one would make
    // their stores fail.
    for (const sLibraryKey& key : fillers)
    {
        mClient->DeleteLibrary(key);
    }
    EXPECT_TRUE(mClient->localLibraryMemoryFree());
    EXPECT_TRUE(Idle());
}

// ---------------------------------------------------------------- overwrite

TEST_F(cFXLibraryFormTest, YesOverwritesTheLibraryTheQuestionNamedAndNoNothing)
{
    Make();
    // The unit holds echo while bass and Vox hold another effect, so an overwrite shows in the
    // library's data.
    ASSERT_NO_FATAL_FAILURE(LoadProgram(0, FX_UNIT_ECHO));
    ASSERT_NO_FATAL_FAILURE(Open());
    // Nothing to overwrite in the factory view.
    Tap(mForm->GetOverwriteButton());
    EXPECT_EQ(mForm->GetConfirmOverwriteMessage(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ToUserView());
    ASSERT_TRUE(SelectUserRow("bass", LOCAL_LIBRARIES));
    Tap(mForm->GetOverwriteButton());
    RunEvents();
    EXPECT_EQ(mForm->GetConfirmKey(), sLibraryKey("bass", LOCAL_LIBRARIES, TYPE_FX));
    ASSERT_NO_FATAL_FAILURE(Answer(mForm->GetConfirmOverwriteMessage(), "No"));
    // The wait comes before the check on purpose: an overwrite started in spite of the No would
    // otherwise finish unseen after it.
    ASSERT_TRUE(Idle());
    EXPECT_EQ(StoredEffect("bass", LOCAL_LIBRARIES), FX_UNIT_SMR);

    // Asked about bass; the list moves on to Vox before the answer.
    Tap(mForm->GetOverwriteButton());
    RunEvents();
    // The library to overwrite is fixed when the question is asked, not when it is answered. If
    // Yes used the current selection, Vox would turn to echo and bass would stay as it was.
    ASSERT_TRUE(SelectUserRow("Vox", LOCAL_LIBRARIES));
    ASSERT_NO_FATAL_FAILURE(Answer(mForm->GetConfirmOverwriteMessage(), "Yes"));
    ASSERT_TRUE(WaitUntil([this] { return StoredEffect("bass", LOCAL_LIBRARIES) == FX_UNIT_ECHO; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(StoredEffect("Vox", LOCAL_LIBRARIES), FX_UNIT_SMR);
    EXPECT_TRUE(WaitUntil([] { return StoredName(0) == "bass"; })) << StoredName(0);

    // Store New of an existing user library's exact name asks first, and Yes overwrites it.
    ASSERT_NO_FATAL_FAILURE(LoadProgram(0, FX_UNIT_SMR));
    const int before = LocalFXCount();
    mForm->KeyboardApplyButtonPressed(QStringLiteral("bass"));
    RunEvents();
    EXPECT_EQ(mForm->GetConfirmKey(), sLibraryKey("bass", LOCAL_LIBRARIES, TYPE_FX));
    // The form also moves the selection to the library it asks about, so the list and the question
    // name the same one.
    EXPECT_EQ(mForm->GetUserUSBList()->GetSelectedIndex(),
              mForm->GetKeys(cFXLibraryForm::kUserList).indexOf(sLibraryKey("bass", LOCAL_LIBRARIES, TYPE_FX)));
    ASSERT_NO_FATAL_FAILURE(Answer(mForm->GetConfirmOverwriteMessage(), "Yes"));
    ASSERT_TRUE(WaitUntil([this] { return StoredEffect("bass", LOCAL_LIBRARIES) == FX_UNIT_SMR; }));
    // An overwrite replaces the data under the same key, so the number of libraries stays the
    // same.
    EXPECT_EQ(LocalFXCount(), before);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(OtherErrors(), "");
}

TEST_F(cFXLibraryFormTest, YesAfterTheLibraryWentStoresNothingAndSaysSo)
{
    Make();
    mClient->CreateLibrary(sLibraryKey("Passing", LOCAL_LIBRARIES, TYPE_FX), {QStringLiteral("FX Manager 01")});
    ASSERT_TRUE(Idle());
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ToUserView());
    // The client has the library already, but its row appears only with the form's next refresh,
    // and without the row it can't be selected.
    ASSERT_TRUE(WaitUntil([this] { return Shows("Passing", LOCAL_LIBRARIES); }));
    ASSERT_TRUE(SelectUserRow("Passing", LOCAL_LIBRARIES));
    Tap(mForm->GetOverwriteButton());
    RunEvents();
    // Removes the library while the question about it is still open. The wait that follows makes
    // sure the form has heard of it before Yes is pressed.
    mClient->DeleteLibrary(sLibraryKey("Passing", LOCAL_LIBRARIES, TYPE_FX));
    ASSERT_TRUE(WaitUntil([this] { return !Shows("Passing", LOCAL_LIBRARIES); }));
    TakeErrors();
    ASSERT_NO_FATAL_FAILURE(Answer(mForm->GetConfirmOverwriteMessage(), "Yes"));
    // Location 1 is the local one. The form finds the key missing by itself and stops there; the
    // last check of this case shows that the client was not asked for a library it no longer has.
    EXPECT_EQ(WidgetTestErrors().Count("\"Passing\" (location 1) is gone; nothing overwritten"), 1);
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(Holds("Passing", LOCAL_LIBRARIES));
    EXPECT_EQ(WidgetTestErrors().Count("Library not found"), 0);
}

// ---------------------------------------------------------------- refresh

TEST_F(cFXLibraryFormTest, ABurstOfChangesRefreshesTheirListOnce)
{
    Make();
    const QStringList names = {"Burst A", "Burst B", "Burst C"};
    for (const QString& name : names)
    {
        mClient->CreateLibrary(sLibraryKey(name, LOCAL_LIBRARIES, TYPE_FX), {QStringLiteral("FX Manager 01")});
    }
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(WaitUntil([this] { return Shows("Burst C", LOCAL_LIBRARIES); }));
    // Lets every refresh due from the creations run out before the counts are read; a late one
    // would be added to those of the deletions.
    nHolderEngineBeside::Settle();
    const int users = mForm->GetUserRefreshCount();
    const int factory = mForm->GetFactoryRefreshCount();
    // The three deletions follow each other without running events in between, which is what makes
    // them one burst. The refresh has to come after the last of them, so that all three names are
    // gone after a single one.
    for (const QString& name : names)
    {
        mClient->DeleteLibrary(sLibraryKey(name, LOCAL_LIBRARIES, TYPE_FX));
    }
    ASSERT_TRUE(WaitUntil([this] { return !Shows("Burst A", LOCAL_LIBRARIES); }));
    nHolderEngineBeside::Settle();
    EXPECT_EQ(mForm->GetUserRefreshCount(), users + 1);
    EXPECT_EQ(mForm->GetFactoryRefreshCount(), factory);
    for (const QString& name : names)
    {
        EXPECT_FALSE(Shows(name, LOCAL_LIBRARIES)) << name.toStdString();
    }
    // A burst at the factory location refreshes the factory lists once, and keeps the user list.
    for (int burst = 0; burst < 4; ++burst)
    {
        // The signals are sent without any real change, as only the number of refreshes matters
        // here: four signals, one refresh of the factory lists and none of the user list.
        emit mClient->LibraryChangedSignal(FACTORY_LIBRARIES);
    }
    nHolderEngineBeside::Settle();
    EXPECT_EQ(mForm->GetFactoryRefreshCount(), factory + 1);
    EXPECT_EQ(mForm->GetUserRefreshCount(), users + 1);
    EXPECT_TRUE(Idle());
}

// ---------------------------------------------------------------- in the rack

TEST_F(cFXLibraryFormTest, TheRackKeepsItsLibraryFormOnTheSelectedUnit)
{
    // Make is not used here: the rack form builds its own library form. It still goes into
    // mHolder, so TearDown deletes it like the others.
    cFXForm* const rack = new cFXForm(cControlData(&mRecord), nullptr);
    mHolder = new cFormHolder(cControlData(&mRecord), rack, QSize(1160, 892));
    mHolder->setParent(mWindow);
    mHolder->show();
    ShowWindow(QSize(1160, 892));
    mHolder->AboutToShowForm();
    RunEvents();
    cFXLibraryForm* const library = rack->GetLibraryForm();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->objectName(), QStringLiteral("FXLibraryForm - FXForm"));
    EXPECT_EQ(library->geometry(), QRect(12, 629, 185, 251));
    EXPECT_TRUE(library->isVisible());
    EXPECT_EQ(library->GetFXManagerName(), QStringLiteral("FX Manager 01"));
    EXPECT_FALSE(library->IsLibrarySwitchDisabled());
    // Selecting a unit on the rack is all that happens; the library form has to be moved on by the
    // rack. Index 4 is "FX Manager 05".
    rack->FXUnitSelected(4, true);
    EXPECT_EQ(library->GetFXManagerName(), QStringLiteral("FX Manager 05"));
    Tap(library->GetLibraryButton());
    RunEvents();
    ASSERT_TRUE(library->IsPopupOpen());
    EXPECT_EQ(library->GetPopupPanel()->geometry(), QRect(12, 217, 804, 663));
    // Turning to the back panel closes the pop-up.
    rack->BackPanelButton();
    RunEvents();
    EXPECT_FALSE(library->IsPopupOpen());
    // Only the rack's holder is told of the hiding, so the rack has to pass it on to the library
    // form inside it.
    mHolder->AboutToHideForm();
    EXPECT_TRUE(library->IsLibrarySwitchDisabled());
}

TEST_F(cFXLibraryFormTest, TheFXUnitFormsLibraryFormFollowsTheChannelsUnit)
{
    cFXUnitForm* const form = new cFXUnitForm(cControlData(&mRecord), nullptr);
    mHolder = new cFormHolder(cControlData(&mRecord), form, QSize(1160, 892));
    mHolder->setParent(mWindow);
    mHolder->show();
    ShowWindow(QSize(1160, 892));
    mHolder->AboutToShowForm();
    RunEvents();
    cFXLibraryForm* const library = form->GetLibraryForm();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->objectName(), QStringLiteral("FXLibraryForm - FXUnitForm"));
    // This form places the panel 70 higher than the rack does, at 559 and not 629, and the pop-up
    // moves with it, from 217 to 147.
    EXPECT_EQ(library->geometry(), QRect(12, 559, 185, 251));
    EXPECT_EQ(library->GetFXManagerName(), QStringLiteral("FX Manager 01"));
    // The front panel stays the active child.
    EXPECT_EQ(form->GetActiveChild(), static_cast<cFormBase*>(form->GetFrontPanel(0)));
    cChannel* fxReturn = nullptr;
    // Takes the first FX return whose unit number is 3; the null check keeps a later match from
    // replacing it. Unit numbers count from 0, so the library form must then name "FX Manager 04".
    for (cChannel* const channel : cUIManagerHolder::Instance()->GetChannelManager()->GetAllFXReturnChannels())
    {
        if (fxReturn == nullptr && channel->GetFXUnitNumber() == 3)
        {
            fxReturn = channel;
        }
    }
    ASSERT_NE(fxReturn, nullptr);
    form->ChangeChannel(fxReturn);
    EXPECT_EQ(library->GetFXManagerName(), QStringLiteral("FX Manager 04"));
    Tap(library->GetLibraryButton());
    RunEvents();
    ASSERT_TRUE(library->IsPopupOpen());
    // Its pop-up's bottom meets the panel's at 559 + 251.
    EXPECT_EQ(library->GetPopupPanel()->geometry(), QRect(12, 147, 804, 663));
    // A change of tab has to close the pop-up, which would otherwise stay open over the next tab's
    // content.
    form->TabChanged();
    EXPECT_FALSE(library->IsPopupOpen());
}
