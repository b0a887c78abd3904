#pragma once

// The small library panel of one FX unit, at the bottom left of the FX rack, FX unit and insert
// forms: "Library" opens a pop-up over the embedding form with the factory libraries by FX class,
// or the user and USB libraries, to recall into the unit's "FX Manager %02d" or overwrite with it;
// "Store New" names a new user library on the pop-up keyboard. The libraries are the UI manager
// holder's library client's; the form only names the FX manager and the keys. GUI thread: made by
// its embedding form as a child form and owned by it. The client's change notices arrive queued
// and are refreshed once per burst, by location. An overwrite acts on the key its question was
// asked for, and stores nothing (traced) when that library is gone by the answer. No lock.
#include "Common/Surface/LibraryData.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>

class cFXClassTypeListWidgetPainter;
class cKeyboardForm;
class cLibraryListWidgetPainter;
class cLibraryManagerClient;
class cListboxControlDriverWrapper;
class cListboxWidget;
class cPolygonPanel;
class cQRMListboxWidget;
class cSwitchWidget;
class cTrelonStyledPanel;
class cUIUserProfileManager;

class cFXLibraryForm : public cFormBase
{
    Q_OBJECT
public:
    // Design units; the keyboard's place is not scaled.
    static constexpr int kKeyboardLeft = 28;
    static constexpr int kKeyboardTop = 155;
    static constexpr int kKeyboardWidth = 734;
    static constexpr int kKeyboardHeight = 327;
    static constexpr int POPUP_PANEL_MARGIN = 2;
    static constexpr SWORD LIST_WIDGETS_PAD = 4;
    static constexpr SWORD LIST_WIDGETS_WIDTH = 294;
    static constexpr int kFactoryPopupWidth = 804;
    static constexpr int kUserPopupWidth = 504;
    static constexpr int kPopupHeight = 663;
    static constexpr SWORD LIST_WIDGETS_HEIGHT = kPopupHeight - 8;
    static constexpr int kPopupLeft = 12;
    static constexpr int kButtonWidth = 161;
    static constexpr int kButtonHeight = 44;
    static constexpr int kListLeft = 200;
    static constexpr int kPopupLayer = 3;
    static constexpr int kNumberOfClasses = 15;
    // The key list of the user and USB libraries, after the fifteen classes'.
    static constexpr int kUserList = kNumberOfClasses;
    static constexpr int kMaximumNameLength = 18;

    cFXLibraryForm(const char* name, int width, int height, int popupTop, const cControlData& controlData,
                   QWidget* parent);
    ~cFXLibraryForm() override;

    static QRect KeyboardPosition() { return QRect(kKeyboardLeft, kKeyboardTop, kKeyboardWidth, kKeyboardHeight); }
    // What a new library may be called: 1 to 18 characters of the keyboard's restricted set.
    static bool IsAcceptableStoreName(const QString& name);

    void SetFXUnit(UBYTE unit);
    void SetPopupState(bool open);
    void DisableLibrarySwitchAction(bool disabled);
    void AboutToShowForm() override;
    void AboutToHideForm() override;
    void ActionPopupResult(cPopupMessage* message, eMessageResult result) override;

    QString GetHelpTag() const { return QStringLiteral("FXLibrary"); }
    UBYTE GetFXUnitNumber() const { return mFXUnitNumber; }
    const QString& GetFXManagerName() const { return mFXManagerName; }
    bool IsFactoryView() const { return mFactoryView; }
    bool IsPopupOpen() const { return mPopupOpen; }
    bool IsLibrarySwitchDisabled() const { return mLibrarySwitchDisabled; }
    QRect GetPopupRect() const { return mPopupRect; }
    cPolygonPanel* GetPopupPanel() const { return mPopupPanel; }
    cTrelonStyledPanel* GetLibraryPanel() const { return mLibraryPanel; }
    cSwitchWidget* GetLibraryButton() const { return mLibraryButton; }
    cSwitchWidget* GetStoreNewButton() const { return mStoreNewButton; }
    cSwitchWidget* GetRecallButton() const { return mRecallButton; }
    cSwitchWidget* GetOverwriteButton() const { return mOverwriteButton; }
    cSwitchWidget* GetFactoryButton() const { return mFactoryButton; }
    cSwitchWidget* GetUserUSBButton() const { return mUserUSBButton; }
    cQRMListboxWidget* GetClassTypeList() const { return mClassTypeList; }
    cQRMListboxWidget* GetFactoryList(int classIndex) const;
    cQRMListboxWidget* GetUserUSBList() const { return mUserList; }
    // The keys a list shows, in its rows' order: 0 to 14 the factory classes', kUserList the user
    // and USB libraries.
    const QList<sLibraryKey>& GetKeys(int list) const;
    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    cPopupMessage* GetRecallErrorMessage() const { return mRecallError; }
    cPopupMessage* GetOverwriteErrorMessage() const { return mOverwriteError; }
    cPopupMessage* GetEmptyNameMessage() const { return mEmptyNameMessage; }
    cPopupMessage* GetMemoryErrorMessage() const { return mMemoryError; }
    cPopupMessage* GetConfirmOverwriteMessage() const { return mConfirmOverwrite; }
    const sLibraryKey& GetConfirmKey() const { return mConfirmKey; }
    // How many times the factory lists and the user and USB list were filled.
    int GetFactoryRefreshCount() const { return mFactoryRefreshes; }
    int GetUserRefreshCount() const { return mUserRefreshes; }

signals:
    void LibraryPopupAreaResized();
    void PopupClosedHasChanged(bool IsClosed);
    void LibrarySwitchDisabled(bool Disabled, bool Shown);

public slots:
    void KeyboardApplyButtonPressed(QString name);
    void KeyboardCancelButtonPressed() {}
    void LibraryButtonClicked(UBYTE NewState);
    void RecallButtonClicked();
    void StoreNewButtonClicked();
    void OverwriteButtonClicked();
    void FactoryButtonClicked();
    void UserUSBButtonClicked();
    void LibrariesChanged(nLibrary::eLocation Location);
    void SelectedLibraryChanged();
    void SelectedLibraryTypeChanged();
    void KeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void UserChanged();
    void LibrarySwitchStatusChanged(bool LibrarySwitchPressed);

private slots:
    // The holder's library client or user-profile manager came or went.
    void FollowManagers();

private:
    void Init(const char* name, int width, int height);
    void CreateMessagePopups();
    void CreateDrivers(const char* name);
    void ConnectSignals();
    cPopupMessage* MakeMessage(const QString& title, const QString& text, const sButtonDetail* buttons,
                               eMessageIcon icon);
    void CreateConfirmOverwriteMessage(const sLibraryKey& key);
    void SetPopupPolygon();
    void ResetEnabledStatus();
    void RefreshLibraryLists(nLibrary::eLocation location);
    void RefreshFactoryLibraryLists();
    void RefreshUserAndUSBLibraryLists();
    void SelectLibraryByNameAndLocation(const QString& name, nLibrary::eLocation location);
    // The list box the current view selects from: the selected class's, or the user and USB one.
    cQRMListboxWidget* CurrentList() const;
    int CurrentListIndex() const;
    int SelectedClass() const;
    // The key of a list's selected row; false when no row is selected.
    bool SelectedKey(int list, sLibraryKey& key) const;
    bool HoldsLibrary(const sLibraryKey& key) const;
    void FillList(int list, const QList<sLibraryKey>& keys);
    void ClearList(int list);
    void DisconnectFromExternalControl(cListboxWidget* list);
    void ToUserUSBView();
    void PerformRecall();
    void PerformAdd(const QString& name);
    void ActionAdd(const QString& name);
    void PerformOverwrite();
    cLibraryManagerClient* Client() const;

    const nLibrary::eType mLibraryType = nLibrary::TYPE_FX;
    const int mPopupTop;
    UBYTE mFXUnitNumber = 0;
    QString mFXManagerName;
    QPointer<cLibraryManagerClient> mClient;
    QPointer<cUIUserProfileManager> mUsers;
    cKeyboardForm* mKeyboard = nullptr;

    QList<cFXClassTypeListWidgetPainter*> mClassTypePainters;
    cQRMListboxWidget* mClassTypeList = nullptr;
    // The fifteen factory lists, then the user and USB list; painters in each list's row order.
    std::array<cQRMListboxWidget*, kNumberOfClasses + 1> mLists{};
    std::array<QList<cLibraryListWidgetPainter*>, kNumberOfClasses + 1> mPainters;
    std::array<QList<sLibraryKey>, kNumberOfClasses + 1> mKeys;
    cQRMListboxWidget* mUserList = nullptr;
    bool mFactoryView = true;

    cTrelonStyledPanel* mLibraryPanel = nullptr;
    cSwitchWidget* mLibraryButton = nullptr;
    cSwitchWidget* mStoreNewButton = nullptr;
    cSwitchWidget* mRecallButton = nullptr;
    cSwitchWidget* mOverwriteButton = nullptr;
    cSwitchWidget* mFactoryButton = nullptr;
    cSwitchWidget* mUserUSBButton = nullptr;
    bool mPopupOpen = false;
    bool mLibrarySwitchDisabled = true;
    QRect mPopupRect;
    cPolygonPanel* mPopupPanel = nullptr;

    cPopupMessage* mRecallError = nullptr;
    cPopupMessage* mOverwriteError = nullptr;
    cPopupMessage* mEmptyNameMessage = nullptr;
    cPopupMessage* mMemoryError = nullptr;
    cPopupMessage* mConfirmOverwrite = nullptr;
    // The library the confirm message asks about; what its "Yes" overwrites.
    sLibraryKey mConfirmKey;

    bool mFactoryStale = true;
    bool mUserStale = true;
    bool mUSBStale = true;
    int mFactoryRefreshes = 0;
    int mUserRefreshes = 0;
};
