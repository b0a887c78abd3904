#pragma once

// The show manager page's back end ("ShowManagerFormBackend" in "Forms.Setup.Memory.Shows" 1.0):
// the internal (SBC) and USB show lists and the store, overwrite, recall, copy, rename and delete
// of a show, each handed to a show manager client, whose answers come back as its signals, heard
// queued on the GUI thread. It touches no file. An overwrite stores under a spare name first and
// only a stored show replaces the old one. Made by the memory page (or the editor after the login)
// as its Qt child; GUI thread only, no lock; the clients are not owned.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowKey.h"
#include "TouchScreen/Forms/Setup/Memory/ShowKeyHolder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class cShowManagerClient;
class cSystemBusyStatusClient;
class cUSBHotPlugFileManager;

class cShowManagerFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(int maxLengthShowName READ GetMaxLengthShowName CONSTANT)
    Q_PROPERTY(float popupProgress READ GetPopupProgress WRITE SetPopupProgress NOTIFY popupProgressChanged)
    Q_PROPERTY(bool popupInProgressVisible READ IsPopupInProgressVisible WRITE SetPopupInProgressVisible NOTIFY
                   popupInProgressVisibleChanged)
    Q_PROPERTY(QString progressTitle READ GetProgressTitle WRITE setProgressTitle NOTIFY progressTitleChanged)
    Q_PROPERTY(QQmlObjectListModel<cShowKeyHolder>* sbcShowsModel READ GetSBCShowsModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cShowKeyHolder>* usbShowsModel READ GetUSBShowsModel CONSTANT)
    Q_PROPERTY(int sbcSelectedShowIndex READ GetSBCSelectedShowIndex WRITE setSBCSelectedShowIndex NOTIFY
                   sbcSelectedShowIndexChanged)
    Q_PROPERTY(int usbSelectedShowIndex READ GetUSBSelectedShowIndex WRITE setUSBSelectedShowIndex NOTIFY
                   usbSelectedShowIndexChanged)
    Q_PROPERTY(bool usbKeyInserted READ IsUSBKeyInserted WRITE setUSBKeyInserted NOTIFY usbKeyInsertedChanged)
    // Whether the current user may manage shows; the page enables its buttons by it.
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
public:
    static constexpr int kMaxLengthShowName = 16;

    // usb null: the registered "USB Hotplug File Manager", if any. busy may be null.
    cShowManagerFormBackend(const cControlData& controlData, cShowManagerClient* client,
                            cSystemBusyStatusClient* busy, QObject* parent, cUSBHotPlugFileManager* usb = nullptr);
    ~cShowManagerFormBackend() override;

    // It makes no drivers.
    void DestroyDrivers() {}

    int GetMaxLengthShowName() const { return kMaxLengthShowName; }
    float GetPopupProgress() const { return mPopupProgress; }
    void SetPopupProgress(float progress);
    bool IsPopupInProgressVisible() const { return mPopupInProgressVisible; }
    void SetPopupInProgressVisible(bool visible);
    QString GetProgressTitle() const { return mProgressTitle; }
    QQmlObjectListModel<cShowKeyHolder>* GetSBCShowsModel() const { return mSBCShowsModel; }
    QQmlObjectListModel<cShowKeyHolder>* GetUSBShowsModel() const { return mUSBShowsModel; }
    int GetSBCSelectedShowIndex() const { return mSBCSelectedShowIndex; }
    int GetUSBSelectedShowIndex() const { return mUSBSelectedShowIndex; }
    bool IsUSBKeyInserted() const { return mUSBKeyInserted; }
    bool HavePermission() const;
    // An overwrite or a rename over another show is under way.
    bool IsReplacing() const { return mReplace.mStage != NOT_REPLACING; }

    Q_INVOKABLE void requestShowStore();
    Q_INVOKABLE void storeShow(QString ShowName, bool Overwrite = false);
    Q_INVOKABLE void overwriteShow(cShowKeyHolder* Show);
    Q_INVOKABLE void requestShowCopy(cShowKeyHolder* Show, bool Overwrite = false);
    Q_INVOKABLE void recallShow(cShowKeyHolder* Show, bool Legacy = false);
    Q_INVOKABLE void cancelLegacyRecall();
    Q_INVOKABLE void deleteShow(cShowKeyHolder* Show);
    Q_INVOKABLE void renameShow(cShowKeyHolder* Show, QString ShowName, bool Overwrite = false);
    Q_INVOKABLE bool isShowNameUnique(QString ShowName, bool USBShow = false) const;
    Q_INVOKABLE void requestShowUpload(cShowKeyHolder* Show, bool Overwrite = false);
    Q_INVOKABLE void requestShowDownload(cShowKeyHolder* Show, bool Overwrite = false);
    Q_INVOKABLE void requestRecallOnRemote(cShowKeyHolder* Show, bool Legacy);
    Q_INVOKABLE void requestStoreOnRemote(QString ShowName, bool OverWrite = false);

public slots:
    void setProgressTitle(QString Title);
    void setSBCSelectedShowIndex(int Index);
    void setUSBSelectedShowIndex(int Index);
    void setUSBKeyInserted(bool Inserted);
    void USBHotplugChanged(bool USBPresent);
    void ShowsChanged(eShowLocation Location);
    void ShowRecallResultSlot(nShowManager::eShowRecallCompleteResult Result);

private slots:
    void QueryShowSpaceReceivedSlot(bool EnoughSpace);
    void UpdateStoreProgressSlot(int Progress);
    void ShowStoreResultSlot(nShowManager::eShowArchiveCompleteResult Result);
    void ShowArchiveRequestSlot(nShowManager::eShowArchiveRequestResult Result);
    void ShowRecallRequestSlot(nShowManager::eShowRecallRequestResult Result);
    void SystemBusyNotification(bool SystemBusy);
    void ShowDeleteResultSlot(nShowManager::eShowDeleteResult Result);
    void ShowCopyResultSlot(nShowManager::eShowCopyResult Result);
    void ShowRenameResultSlot(nShowManager::eShowReNameResult Result);

signals:
    void querySpaceQueryReceivedSignal(bool EnoughSpace);
    void popupInProgressVisibleChanged();
    void popupProgressChanged();
    void showRenameResultSignal(nShowManager::eShowReNameResult Result);
    void showStoreResultSignal(nShowManager::eShowArchiveCompleteResult Result);
    void showRecallRequestResultSignal(nShowManager::eShowRecallRequestResult Result);
    void showDeleteResultSignal(nShowManager::eShowDeleteResult Result);
    void showCopyResultSignal(nShowManager::eShowCopyResult Result);
    void showRecallResultSignal(nShowManager::eShowRecallCompleteResult Result);
    void showArchiveRequestSignal(nShowManager::eShowArchiveRequestResult Result);
    void progressTitleChanged();
    void sbcSelectedShowIndexChanged(int index);
    void usbSelectedShowIndexChanged(int index);
    void adjustSBCSelectedShowIndex(int showIndex);
    void adjustUSBSelectedShowIndex(int showIndex);
    void usbKeyInsertedChanged(bool usbKeyInserted);
    void showUploadComplete();
    void havePermissionChanged();

private:
    // The steps of putting a show in another's place: the new show first exists under a spare
    // name (stored there, or renamed there), then the old one is deleted and the spare renamed.
    enum eReplaceStage
    {
        NOT_REPLACING,
        STORING_SPARE,
        RENAMING_TO_SPARE,
        DELETING_OLD,
        RENAMING_SPARE
    };
    struct sReplace
    {
        eReplaceStage mStage = NOT_REPLACING;
        // Whose result ends it: a store's (true) or a rename's.
        bool mStore = true;
        sShowKey mTarget;
        sShowKey mSpare;
    };

    void RefreshSBCShowsList();
    void RefreshUSBShowsList();
    void SetSBCShows(const QList<sShowKey>& shows);
    void SetUSBShows(const QList<sShowKey>& shows);
    // Fills a model, keeping the target selected; the index the page is asked to select.
    static int Rebuild(QQmlObjectListModel<cShowKeyHolder>* model, const QList<sShowKey>& shows,
                       const sShowKey& target, int selected);
    static sShowKey SelectedKey(const QQmlObjectListModel<cShowKeyHolder>* model, int index);
    sShowKey& PendingSelectKey(eShowLocation location);
    void CopyShowTo();
    void RecallShow();
    void ShowProgress(const char* title);
    void HideProgress();
    void DisableScreenTransition(bool disable);
    // Traced and false for a user without the show manager permission.
    bool Permitted(const char* action) const;
    // Traced and false for a name no show may carry.
    static bool IsUsableName(const QString& name, const char* action);
    // A name free at the target's location for the new show to wait under; empty when none is.
    QString SpareName(eShowLocation location) const;
    bool StartReplace(const sShowKey& target, bool store, const cShowKeyHolder* source);
    void FinishReplace(bool succeeded);

    bool mStoreSpaceQueryPending = false;
    bool mPopupInProgressVisible = false;
    bool mCopySpaceQueryPending = false;
    bool mCopyAfterDeletePending = false;
    bool mCopyOverwrite = false;
    bool mRecallLegacy = false;
    bool mRecallDeferred = false;
    float mPopupProgress = 0.0f;
    QString mProgressTitle;
    sShowKey mRecallShowKey;
    sShowKey mCopyShowKey;
    QQmlObjectListModel<cShowKeyHolder>* mSBCShowsModel = nullptr;
    int mSBCSelectedShowIndex = 0;
    QQmlObjectListModel<cShowKeyHolder>* mUSBShowsModel = nullptr;
    int mUSBSelectedShowIndex = 0;
    bool mUSBKeyInserted = false;
    // The show each list selects when it next lists it, after a store over it.
    sShowKey mPendingSelectShowKey;
    sShowKey mPendingSelectUSBShowKey;
    bool mSkipNextSBCRefresh = false;
    sReplace mReplace;
    QPointer<cShowManagerClient> mShowManagerClient;
    QPointer<cSystemBusyStatusClient> mSystemBusyStatusClient;
    QPointer<cUSBHotPlugFileManager> mUSB;
};
