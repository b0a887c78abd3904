#pragma once

// The back end of the Setup screen's "RF Devices" page: the receiver systems' switches and
// capacity warnings, one list of every receiver channel of both makes (rebuilt whole, at most
// once a second for device traffic, sorted by the surface preference before the rows reach the
// model), the clean-ups, locate, and the choice of an input socket for the selected receiver
// channel with the requests that associate them. It reads and changes the receivers only through
// the holder's two receiver mirrors; the switches, clean-ups and association need the current
// user's CONFIG permission. Made on first use by the Config tab's back end, its Qt child, under
// the message-poll lock (its two drivers are net objects); GUI thread only; no lock of its own.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

#include <QObject>
#include <QPointer>

class QTimer;
class cChannel;
class cSocket;
class cUIExternalDeviceManager;
class cUISennheiserMediaControlManager;

class cExternalDeviceBrowserBackend : public QObject, public cControlData
{
    Q_OBJECT
public:
    enum eRFDeviceListSortOrder
    {
        SORT_BY_NODE = 0,
        SORT_BY_DEVICE = 1,
        SORT_BY_CHANNEL = 2,
        SORT_BY_ASSIGNED = 3,
    };
    Q_ENUM(eRFDeviceListSortOrder)

    typedef cQtListBoxBackend<cPreampFormBackend::eSourceSelection> tSocketSourceList;
    typedef QQmlObjectListModel<cExternalRFDeviceChannelHolderBase> tChannelsModel;
    static constexpr UBYTE kNone = 0xFF;
    static constexpr int kRebuildIntervalMs = 1000;

private:
    Q_PROPERTY(bool shureDeviceDetectionEnabled READ GetShureDeviceDetectionEnabled WRITE
                   SetShureDeviceDetectionEnabled NOTIFY shureDeviceDetectionEnabledChanged)
    Q_PROPERTY(bool sennheiserMediaControlEnabled READ GetSennheiserMediaControlEnabled WRITE
                   SetSennheiserMediaControlEnabled NOTIFY sennheiserMediaControlEnabledChanged)
    Q_PROPERTY(QQmlObjectListModelBase* externalDeviceChannelsModel READ GetChannelsModelBase CONSTANT)
    Q_PROPERTY(int externalDeviceSelectedIndex READ GetExternalDeviceSelectedIndex NOTIFY
                   externalDeviceSelectedIndexChanged)
    Q_PROPERTY(int externalDeviceChannelSelectedIndex READ GetExternalDeviceChannelSelectedIndex NOTIFY
                   externalDeviceChannelSelectedIndexChanged)
    Q_PROPERTY(eExternalRFDeviceTypes externalDeviceType READ GetExternalDeviceType NOTIFY externalDeviceTypeChanged)
    Q_PROPERTY(bool isAssociated READ isAssociated WRITE setIsAssociated NOTIFY isAssociatedChanged)
    Q_PROPERTY(int currentListIndex READ GetCurrentListIndex WRITE setCurrentListIndex NOTIFY currentListIndexChanged)
    Q_PROPERTY(cQtListBoxBackend<cPreampFormBackend::eSourceSelection>* socketSourceListDriver READ
                   GetSocketSourceListDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* sourceNumberDriver READ GetSourceNumberDriver CONSTANT)
    Q_PROPERTY(bool sourceNumberWidgetVisible READ GetSourceNumberWidgetVisible WRITE setSourceNumberWidgetVisible
                   NOTIFY sourceNumberWidgetVisibleChanged)
    Q_PROPERTY(bool sourceNumberWidgetSuffixVisible READ GetSourceNumberWidgetSuffixVisible WRITE
                   setSourceNumberWidgetSuffixVisible NOTIFY sourceNumberWidgetSuffixVisibleChanged)
    Q_PROPERTY(bool socketSelectionDirty READ GetSocketSelectionDirty WRITE setSocketSelectionDirty NOTIFY
                   socketSelectionDirtyChanged)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cPreampFormBackend::eSourceSelection currentPreampSource READ GetCurrentPreampSource NOTIFY
                   currentPreampSourceChanged)
    Q_PROPERTY(bool shureDeviceCapacityExceeded READ GetShureDeviceCapacityExceeded NOTIFY
                   shureDeviceCapacityExceededChanged)
    Q_PROPERTY(bool sennheiserMediaControlDeviceCapacityExceeded READ GetSennheiserDeviceCapacityExceeded NOTIFY
                   sennheiserMediaControlDeviceCapacityExceededChanged)

public:
    cExternalDeviceBrowserBackend(const cControlData& controlData, QObject* parent);
    ~cExternalDeviceBrowserBackend() override;

    // Both drivers' net objects, under the message-poll lock; again, nothing.
    void DestroyDrivers();

    bool GetShureDeviceDetectionEnabled() const { return mShureDeviceDetectionEnabled; }
    bool GetSennheiserMediaControlEnabled() const { return mSennheiserMediaControlEnabled; }
    // Store only: the systems switch through the enable methods.
    void SetShureDeviceDetectionEnabled(bool enabled);
    void SetSennheiserMediaControlEnabled(bool enabled);
    tChannelsModel* GetChannelsModel() const { return mChannels; }
    QQmlObjectListModelBase* GetChannelsModelBase() const { return mChannels; }
    int GetExternalDeviceSelectedIndex() const { return mExternalDeviceSelectedIndex; }
    int GetExternalDeviceChannelSelectedIndex() const { return mExternalDeviceChannelSelectedIndex; }
    eExternalRFDeviceTypes GetExternalDeviceType() const { return mExternalDeviceType; }
    int GetCurrentListIndex() const { return mCurrentListIndex; }
    tSocketSourceList* GetSocketSourceListDriver() const { return mSocketSourceList; }
    cQtSignalSlotContinuousControllerDriver* GetSourceNumberDriver() const { return mSourceNumber; }
    bool GetSourceNumberWidgetVisible() const { return mSourceNumberWidgetVisible; }
    bool GetSourceNumberWidgetSuffixVisible() const { return mSourceNumberWidgetSuffixVisible; }
    bool GetSocketSelectionDirty() const { return mSocketSelectionDirty; }
    cChannel* GetChannel() const { return mChannel; }
    cPreampFormBackend::eSourceSelection GetCurrentPreampSource() const { return mCurrentPreampSource; }
    UWORD GetCurrentPreampSocketNumber() const { return mCurrentPreampSocketNumber; }
    bool GetCurrentPreampSourceValid() const { return mCurrentPreampSourceValid; }
    bool GetShureDeviceCapacityExceeded() const { return mShureDeviceCapacityExceeded; }
    bool GetSennheiserDeviceCapacityExceeded() const { return mSennheiserDeviceCapacityExceeded; }
    eRFDeviceListSortOrder GetSortOrder() const { return mSortOrder; }
    bool IsRebuildRequested() const { return mRebuildRequested; }
    int GetRebuildCount() const { return mRebuildCount; }

    // The chosen location (Unassigned when the list names none) and socket, as an audio source:
    // no source (type 17, number 0) outside the four socket locations.
    cPreampFormBackend::eSourceSelection ChosenLocation() const;
    sAudioSource ChosenSocketSource() const;
    // Whether the chosen socket is the selected row's present source; false without a row.
    bool CheckIfSelectedSocketMatchesCurrentAssignment() const;

    // The system switches and the clean-ups; each needs CONFIG, else a trace and nothing.
    Q_INVOKABLE void enableShureDeviceDetectionButtonPressed(bool enable = true);
    Q_INVOKABLE void enableSennheiserMediaControlButtonPressed(bool enable = true);
    Q_INVOKABLE void unassignAllDevicesPressed();
    Q_INVOKABLE void unassignAllOfflineDevicesPressed();
    Q_INVOKABLE void clearOfflineDevicesPressed();
    // Toggles the selected receiver's locate indication; the argument is not consulted.
    Q_INVOKABLE void locateButtonPressed(int externalDeviceIndex);
    // Makes the row the selected one and proposes its socket; out of range, nothing.
    Q_INVOKABLE void selectNewExternalDeviceChannelListItem(int listItemIndex);

    // Frees the chosen socket from its present user and associates it with the selected row
    // (CONFIG, else a trace and nothing).
    Q_INVOKABLE void applyButtonTouched();
    Q_INVOKABLE void cancelButtonTouched();
    Q_INVOKABLE bool wouldMoveAssociation() const;
    Q_INVOKABLE int listIndexForAssignedSocket() const;
    Q_INVOKABLE int firstUnassignedDeviceChannelListIndex() const;
    Q_INVOKABLE void setSelectedSocketToCurrentChannelSocket();

    // Whether any receiver channel of either make has the chosen socket as its source.
    bool isAssociated() const;
    Q_INVOKABLE void setIsAssociated(bool associated);
    Q_INVOKABLE void setCurrentListIndex(int index);
    Q_INVOKABLE void setSourceNumberWidgetVisible(bool visible);
    Q_INVOKABLE void setSourceNumberWidgetSuffixVisible(bool visible);
    Q_INVOKABLE void setSocketSelectionDirty(bool dirty);

    // Type 1 device 0..49 channel 0..3, type 2 device 0..49 channel 0: posts the source for it.
    void CreateAssociation(UBYTE type, UBYTE deviceIndex, UBYTE channel, const sAudioSource& source);
    // The socket manager's input sockets of a socket location; none for any other value.
    static QList<cSocket*> GetInputSocketsBySourceSelectIndex(UBYTE selection);

public slots:
    void SetExternalDeviceChannelSelectedIndex(UBYTE index);
    void SetExternalDeviceSelectedIndex(UBYTE externalDeviceSelectedIndex, eExternalRFDeviceTypes externalDeviceType);
    void RebuildDeviceChannelList();
    void shureSystemActiveStateChanged();
    void sennheiserMediaControlSystemEnabledChanged();
    void SelectedChannelChanged(cChannel* channel);
    void ReceivePointUpdated(cChannel* channel);

signals:
    void shureDeviceDetectionEnabledChanged(bool enabled);
    void sennheiserMediaControlEnabledChanged(bool enabled);
    void externalDeviceSelectedIndexChanged(int index);
    void externalDeviceChannelSelectedIndexChanged(int index);
    void externalDeviceTypeChanged(eExternalRFDeviceTypes type);
    void isAssociatedChanged(bool associated);
    void currentListIndexChanged(int index);
    void sourceNumberWidgetVisibleChanged(bool visible);
    void sourceNumberWidgetSuffixVisibleChanged(bool visible);
    void socketSelectionDirtyChanged(bool dirty);
    void channelChanged(cChannel* channel);
    void currentPreampSourceChanged(cPreampFormBackend::eSourceSelection selection);
    void currentPreampSourceValidChanged(bool valid);
    void shureDeviceCapacityExceededChanged(bool exceeded);
    void sennheiserMediaControlDeviceCapacityExceededChanged(bool exceeded);

private slots:
    void SlotRebuildTimerElapsed();
    void SlotRequestListRebuild();
    void PreferenceManagerSortOrderChanged(UBYTE sortOrder);
    void ShureDeviceCapacityUpdated();
    void SennheiserMediaControlDeviceCapacityUpdated();
    void SocketSourceListValueChanged();
    void SourceNumberValueChanged(int value);

private:
    static eRFDeviceListSortOrder MapSortOrder(UBYTE value);
    static bool MayConfigure(const char* what);
    void ConnectManagers();
    void ConnectDevices();
    void EmptyList();
    void ProposeForItem(const cExternalRFDeviceChannelHolderBase& item);
    void DirtyFromMatch();
    void UpdateSourceNumberSuffix();
    void UpdateToReceivePoint();
    void UpdateSocketSelectionForChannelChange();
    void ClearChannelSocket();
    void SetCurrentPreampSourceValid(bool valid);
    void ChooseSocket(int listIndex, int number);
    int ChosenNumber() const;
    cExternalRFDeviceChannelHolderBase* CurrentItem() const;

    QPointer<cUIExternalDeviceManager> mShure;
    QPointer<cUISennheiserMediaControlManager> mSennheiser;
    bool mShureDeviceDetectionEnabled = false;
    bool mSennheiserMediaControlEnabled = false;
    UBYTE mExternalDeviceSelectedIndex = kNone;
    eExternalRFDeviceTypes mExternalDeviceType = EXTERNAL_RF_DEVICE_NONE;
    UBYTE mExternalDeviceChannelSelectedIndex = kNone;
    bool mIsAssociated = false;
    int mCurrentListIndex = -1;
    bool mSourceNumberWidgetVisible = false;
    bool mSourceNumberWidgetSuffixVisible = false;
    bool mSocketSelectionDirty = false;
    bool mRebuildRequested = false;
    int mRebuildCount = 0;
    bool mShureDeviceCapacityExceeded = false;
    bool mSennheiserDeviceCapacityExceeded = false;
    eRFDeviceListSortOrder mSortOrder = SORT_BY_NODE;
    // The chosen location's input sockets (the socket manager's; not owned), empty for none.
    QList<QPointer<cSocket>> mBorrowedSockets;
    QPointer<cChannel> mChannel;
    cPreampFormBackend::eSourceSelection mCurrentPreampSource = cPreampFormBackend::UNASSIGN_SELECTION;
    UWORD mCurrentPreampSocketNumber = 0;
    bool mCurrentPreampSourceValid = false;
    // Children of this object.
    QTimer* mRebuildTimer = nullptr;
    tChannelsModel* mChannels = nullptr;
    tSocketSourceList* mSocketSourceList = nullptr;
    cQtSignalSlotContinuousControllerDriver* mSourceNumber = nullptr;
};
