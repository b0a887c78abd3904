#pragma once

// The preamp page of the processing screen ("Preamp" for inputs, "Ext In" for
// mixes): the selected channel's input source as a type and an index with an
// edit state and apply/cancel, the preamp controls linked once to the screen's
// channel selector (which follows the selection, so a new channel relinks
// nothing there), the trim meters, the scene safe of the socket that feeds the
// channel and the channel's preamp-on-surface flag (the only links that
// follow the channel), the valve panels, the library pop-up, the preamp
// options and the RF information panel. Only channels that can have a preamp
// are taken; any other selection leaves the page on its channel. GUI thread;
// the drivers make their net objects under the message-poll lock themselves,
// their values arrive queued from the syscall thread, and links are only
// queued on the system builder.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "StageBox/Core/StereoImage.h"
#include "TouchScreen/Forms/Processing/Preamp/DualStageBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampOptionsBackend.h"
#include "TouchScreen/Forms/Processing/Preamp/SigGenAudioSourceWrapper.h"
#include "TouchScreen/Forms/Processing/Preamp/TubeStageBackend.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

class cAudioSendPoint;
class cRFInfoPanelBackend;

class cPreampFormBackend : public QObject, public cControlData
{
    Q_OBJECT
public:
    enum eSourceSelection
    {
        UNASSIGN_SELECTION = 0,
        LOCAL_INPUT_SOCKET_SELECTION = 1,
        PZ_SELECTION = 2,
        IO_PORT_1_SELECTION = 3,
        IO_PORT_2_SELECTION = 4,
        USB_SELECTION = 5,
        RACK_FX_SELECTION = 6,
        SIG_GEN_SELECTION = 7,
        STEREO_PAFL_OUT_SELECTION = 8,
        MONO_GROUP_OUT_SELECTION = 9,
        STEREO_GROUP_OUT_SELECTION = 10,
        MONO_AUX_OUT_SELECTION = 11,
        STEREO_AUX_OUT_SELECTION = 12,
        STEREO_MAIN_OUT_SELECTION = 13,
        MONO_MATRIX_OUT_SELECTION = 14,
        STEREO_MATRIX_OUT_SELECTION = 15,
    };
    Q_ENUM(eSourceSelection)

private:
    Q_PROPERTY(cQtListBoxBackend<cPreampFormBackend::eSourceSelection>* sourceSelectBackend READ
                   GetSourceSelectBackend CONSTANT)
    Q_PROPERTY(cPreampFormBackend::eSourceSelection currentSourceType READ GetCurrentSourceType NOTIFY
                   currentSourceTypeChanged)
    Q_PROPERTY(int selectedSourceIndex READ GetSelectedSourceIndex WRITE setSelectedSourceIndex NOTIFY
                   selectedSourceIndexChanged)
    Q_PROPERTY(int currentSourceIndex READ GetCurrentSourceIndex NOTIFY currentSourceIndexChanged)
    Q_PROPERTY(QObject* sigGenAudioSources READ GetSigGenAudioSources CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(bool dirty READ IsDirty NOTIFY dirtyChanged)
    Q_PROPERTY(cQtBooleanSwitchDriver* virtualSoundCheckSwitchDriver READ GetVirtualSoundCheckSwitchDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* virtualSoundCheckModeDriver READ GetVirtualSoundCheckModeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* preampOnSurfaceDriver READ GetPreampOnSurfaceDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* phantom48VDriver READ GetPhantom48VDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* padDriver READ GetPadDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* sceneSafeDriver READ GetSceneSafeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* gainCompensationDriver READ GetGainCompensationDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* srcBypassDriver READ GetSRCBypassDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<nStereoImage::eMode>* stereoImageModeBackend READ GetStereoImageModeBackend CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* stereoImageWidthDriver READ GetStereoImageWidthDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* polarityDriver READ GetPolarityDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* trimDriver READ GetTrimDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* trimMeterDriverLeft READ GetTrimMeterDriverLeft CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* trimMeterDriverRight READ GetTrimMeterDriverRight CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* libraryPopupBackend READ GetLibraryPopupBackend CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* preampModelTypeDriver READ GetPreampModelTypeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* preampModelInDriver READ GetPreampModelInDriver CONSTANT)
    Q_PROPERTY(cTubeStageBackend* tubeStageBackend READ GetTubeStageBackend CONSTANT)
    Q_PROPERTY(cDualStageBackend* dualStageBackend READ GetDualStageBackend CONSTANT)
    Q_PROPERTY(cPreampOptionsBackend* preampOptionsBackend READ GetPreampOptionsBackend CONSTANT)
    Q_PROPERTY(bool displayExternalDeviceStatus READ GetDisplayExternalDeviceStatus NOTIFY
                   displayExternalDeviceStatusChanged)
    Q_PROPERTY(cRFInfoPanelBackend* rfInfoPanelBackend READ GetRFInfoPanelBackend CONSTANT)

public:
    typedef cQtListBoxBackend<eSourceSelection> tSourceSelectBackend;
    typedef cQtListBoxBackend<nStereoImage::eMode> tStereoImageBackend;

    // The valid current source of a channel: its type and index.
    struct sSourceSettings
    {
        eSourceSelection mType = UNASSIGN_SELECTION;
        int mIndex = 0;
        bool mValid = false;
    };

    static constexpr UWORD kPreampOnSurfaceParameter = 0x1000;
    static constexpr const char* kChannelMapperName = "Channel Mapper";
    static constexpr const char* kPreAmpOptionManagerName = "PreAmp Option Manager";
    static constexpr const char* kSceneSafeManagerName = "Scene safe manager";

    cPreampFormBackend(const cControlData& controlData, QObject* parent);
    ~cPreampFormBackend() override;

    // The first row of the model whose item (role 256) is object; -1 when there is none.
    static int FindObjectRowInModel(const QAbstractItemModel* model, const QObject* object);
    // The current source of a channel from its input send point; invalid without one.
    sSourceSettings CalculateCurrentSourceSettings(cChannel* channel) const;

    tSourceSelectBackend* GetSourceSelectBackend() const { return mSourceSelect; }
    eSourceSelection GetCurrentSourceType() const { return mCurrentSourceType; }
    int GetCurrentSourceTypeInt() const { return int(mCurrentSourceType); }
    int GetSelectedSourceIndex() const { return mSelectedSourceIndex; }
    int GetCurrentSourceIndex() const { return int(mCurrentSourceIndex); }
    QObject* GetSigGenAudioSources() const { return mSigGenAudioSources; }
    cChannel* GetChannel() const { return mChannel; }
    cSocket* GetSocket() const { return mSocket; }
    bool IsDirty() const;
    cQtBooleanSwitchDriver* GetVirtualSoundCheckSwitchDriver() const { return mVirtualSoundCheckSwitch; }
    cQtIntegerSwitchDriver* GetVirtualSoundCheckModeDriver() const { return mVirtualSoundCheckMode; }
    cQtBooleanSwitchDriver* GetPreampOnSurfaceDriver() const { return mPreampOnSurface; }
    cQtBooleanSwitchDriver* GetPhantom48VDriver() const { return mPhantom48V; }
    cQtBooleanSwitchDriver* GetPadDriver() const { return mPad; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGain; }
    cQtBooleanSwitchDriver* GetSceneSafeDriver() const { return mSceneSafe; }
    cQtBooleanSwitchDriver* GetGainCompensationDriver() const { return mGainCompensation; }
    cQtBooleanSwitchDriver* GetSRCBypassDriver() const { return mSRCBypass; }
    tStereoImageBackend* GetStereoImageModeBackend() const { return mStereoImageMode; }
    cQtSignalSlotContinuousControllerDriver* GetStereoImageWidthDriver() const { return mStereoImageWidth; }
    cQtBooleanSwitchDriver* GetPolarityDriver() const { return mPolarity; }
    cQtSignalSlotContinuousControllerDriver* GetTrimDriver() const { return mTrim; }
    cQtSignalSlotMeterDriver* GetTrimMeterDriverLeft() const { return mTrimMeterLeft; }
    cQtSignalSlotMeterDriver* GetTrimMeterDriverRight() const { return mTrimMeterRight; }
    cLibraryPopupBackend* GetLibraryPopupBackend() const { return mLibraryPopup; }
    cQtIntegerSwitchDriver* GetPreampModelTypeDriver() const { return mPreampModelType; }
    cQtBooleanSwitchDriver* GetPreampModelInDriver() const { return mPreampModelIn; }
    cTubeStageBackend* GetTubeStageBackend() const { return mTubeStage; }
    cDualStageBackend* GetDualStageBackend() const { return mDualStage; }
    cPreampOptionsBackend* GetPreampOptionsBackend() const { return mPreampOptions; }
    bool GetDisplayExternalDeviceStatus() const { return mDisplayExternalDeviceStatus; }
    cRFInfoPanelBackend* GetRFInfoPanelBackend() const { return mRFInfoPanel; }
    // The scene-safe parameters linked now, 0 for none; the preamp-on-surface parameter, 0 for none.
    UWORD GetSceneSafeParameter() const { return mSceneSafeParameter; }
    UWORD GetPairedSceneSafeParameter() const { return mPairedSceneSafeParameter; }
    UWORD GetPreampOnSurfaceParameter() const { return mPreampOnSurfaceParameter; }

    void setSelectedSourceIndex(int index);
    void DestroyDrivers();

    // The sources a type offers the selected channel, in the order its index counts them: for a
    // stereo channel the pairs of a socket, FX or PAFL list, and every output of a mix kind, of
    // which a stereo channel takes the even/odd pair around the one chosen of a stereo mix, and a
    // mono mix's one on both legs. Empty for no channel.
    QList<cAudioSendPoint*> SourcePointsOf(eSourceSelection type) const;
    // Their names as the page lists them ("Unassigned" for that type).
    Q_INVOKABLE QStringList sourceNames(int type) const;
    // Patches the channel from the chosen type and index: false, traced, when they name no source.
    Q_INVOKABLE bool applySelection();

public slots:
    void ChangeChannel(cChannel* channel);
    void ReceivePointUpdated(cChannel* channel);
    void apply(cAudioSendPoint* left, cAudioSendPoint* right);
    void cancel();

signals:
    void channelChanged(cChannel* channel);
    void currentSourceTypeChanged(cPreampFormBackend::eSourceSelection type);
    void currentSourceIndexChanged(int index);
    void displayExternalDeviceStatusChanged(bool shown);
    void selectedSourceIndexChanged();
    void dirtyChanged();

private:
    void CreateUI();
    void CreateStaticAssignments();
    void LinkPreampOnSurface(UBYTE remove);
    void UpdateToReceivePoint();
    cSocket* GetSocketForChannel(cChannel* channel) const;
    void CreateDynamicSocketAssignments(UBYTE remove);
    // The input socket's scene-safe parameter when it should have a link, else 0 (traced where the rules say).
    static UWORD SceneSafeParameterOf(const cSocket* socket);
    void LinkSceneSafe(UWORD parameter, UBYTE remove);

    QPointer<cChannel> mChannel;
    cAudioSendPoint* mSendPoint = nullptr;
    QPointer<cSocket> mSocket;
    QList<QMetaObject::Connection> mSocketConnections;
    eSourceSelection mCurrentSourceType = UNASSIGN_SELECTION;
    UWORD mCurrentSourceIndex = 0;
    int mSelectedSourceIndex = 0;
    cAudioSendPoint* mSigGenPoint = nullptr;
    QQmlObjectListModel<cSigGenAudioSourceWrapper>* mSigGenAudioSources = nullptr;
    bool mDisplayExternalDeviceStatus = false;
    bool mDriversDestroyed = false;
    UWORD mSceneSafeParameter = 0;
    UWORD mPairedSceneSafeParameter = 0;
    UWORD mPreampOnSurfaceParameter = 0;

    cRFInfoPanelBackend* mRFInfoPanel = nullptr;
    cQtIntegerSwitchDriver* mPreampModelType = nullptr;
    cQtBooleanSwitchDriver* mPreampModelIn = nullptr;
    cQtBooleanSwitchDriver* mVirtualSoundCheckSwitch = nullptr;
    cQtIntegerSwitchDriver* mVirtualSoundCheckMode = nullptr;
    tSourceSelectBackend* mSourceSelect = nullptr;
    cQtSignalSlotMeterDriver* mTrimMeterLeft = nullptr;
    cQtSignalSlotMeterDriver* mTrimMeterRight = nullptr;
    cQtBooleanSwitchDriver* mPolarity = nullptr;
    cQtSignalSlotContinuousControllerDriver* mTrim = nullptr;
    cQtBooleanSwitchDriver* mGainCompensation = nullptr;
    cQtBooleanSwitchDriver* mPhantom48V = nullptr;
    cQtBooleanSwitchDriver* mPad = nullptr;
    cQtBooleanSwitchDriver* mSRCBypass = nullptr;
    cQtBooleanSwitchDriver* mSceneSafe = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGain = nullptr;
    tStereoImageBackend* mStereoImageMode = nullptr;
    cQtSignalSlotContinuousControllerDriver* mStereoImageWidth = nullptr;
    cQtBooleanSwitchDriver* mPreampOnSurface = nullptr;
    cTubeStageBackend* mTubeStage = nullptr;
    cDualStageBackend* mDualStage = nullptr;
    cLibraryPopupBackend* mLibraryPopup = nullptr;
    cPreampOptionsBackend* mPreampOptions = nullptr;
};

// The RF panels take the page's source selection, so they come once the page's class is whole;
// the property above needs them whole where this header's meta code is built.
#include "TouchScreen/Forms/Processing/Preamp/RFInfoPanelBackend.h"
