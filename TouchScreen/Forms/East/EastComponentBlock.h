#pragma once

// One block of a screen's east pop-out column: the parameter the user chose
// for one of the six assignable soft rotaries, of a fixed channel or of the
// selected or mixed channel. It gives the QML page a rotary driver, a colour
// and texts, and puts the same parameter on the surface's soft rotary beside
// the screen, whose LED it colours. The popout back end makes three per
// screen, calls DestroyDriver() and deletes them later when the configuration
// changes; the configuration of a block never changes. GUI thread only, and
// made outside the message-poll lock: construction waits (bounded) for the
// system builder to carry out the links queued so far. The drivers make and
// release their net objects under that lock themselves.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"
// Whole types: the properties hand the drivers to QML.
#include "QtGUIComponents/Drivers/QtContinuousControlDriverWrapper.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <string>

class cChannel;
class cFXUnit;
class cQtBooleanSwitchDriver;
class cRoutingSendData;
class cUIAutoMicMixerManager;
class cUIUserProfileManager;
class cUserInterfaceDialog;

class cEastComponentBlock : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtContinuousControlDriverWrapper* rotaryDriver READ rotaryDriver NOTIFY rotaryDriverChanged)
    Q_PROPERTY(cQtIntegerSwitchDriver* colourDriver READ colourDriver CONSTANT)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY channelNameChanged)
    Q_PROPERTY(QString channelInfo READ channelInfo WRITE setChannelInfo NOTIFY channelInfoChanged)
    Q_PROPERTY(QString controlLabel READ controlLabel WRITE setControlLabel NOTIFY controlLabelChanged)
    Q_PROPERTY(QString controlLabel2 READ controlLabel2 WRITE setControlLabel2 NOTIFY controlLabel2Changed)
    Q_PROPERTY(QColor rotaryColour READ rotaryColour NOTIFY rotaryColourChanged)
    Q_PROPERTY(bool controlVisible READ controlVisible WRITE SetControlVisibility NOTIFY controlVisibleChanged)
    Q_PROPERTY(int valueFormat READ getCCFormatValue NOTIFY valueFormatChanged)
    Q_PROPERTY(int decimalPlaces READ getDecimalPlaces NOTIFY valueFormatChanged)
    Q_PROPERTY(bool isFXControl READ isFXControl CONSTANT)
    Q_PROPERTY(bool hideFXValue READ hideFXValue NOTIFY hideFXValueChanged)
    Q_PROPERTY(bool permitted READ permitted NOTIFY permittedChanged)
public:
    // The compressor models the block tells apart (the selector's numbering).
    static constexpr int kCompressorOpto = 2;
    static constexpr int kCompressor16VU = 4;
    static constexpr int kCompressorDucker = 5;
    static constexpr int kCompressorDynaComp = 7;
    static constexpr int kCompressorLevelAmp = 8;
    // FX_SUPPRESS_UNITS_AND_VALUES.
    static constexpr int kFXSuppressUnitsAndValues = 51;
    // How long a block waits for the system builder before it links anyway.
    static constexpr int kBuilderWaitMilliseconds = 2000;

    cEastComponentBlock(UBYTE index, const cControlData& controlData, sSoftControlBlock block, QObject* parent);
    ~cEastComponentBlock() override;
    cEastComponentBlock(const cEastComponentBlock&) = delete;
    cEastComponentBlock& operator=(const cEastComponentBlock&) = delete;

    // Releases every driver's net object; afterwards the block makes no new driver.
    void DestroyDriver();

    const sSoftControlBlock& GetBlock() const { return mBlock; }
    UBYTE GetBlockIndex() const { return mBlockIndex; }
    // 1..3 on the left screen, 4..6 on every other.
    UBYTE GetSurfaceRotaryNumber() const;

    cQtContinuousControlDriverWrapper* rotaryDriver() const { return mRotaryDriver; }
    cQtIntegerSwitchDriver* colourDriver() const { return mColourDriver; }
    QString title() const { return mTitle; }
    QString channelName() const { return mChannelName; }
    QString channelInfo() const { return mChannelInfo; }
    QString controlLabel() const { return mControlLabel; }
    QString controlLabel2() const { return mControlLabel2; }
    QColor rotaryColour() const;
    bool controlVisible() const { return mControlVisible; }
    int getCCFormatValue() const;
    int getDecimalPlaces() const;
    bool isFXControl() const { return IsFXControl(mBlock.mControlType); }
    bool hideFXValue() const { return mHideFXValue; }
    bool permitted() const { return mPermitted; }

    void setTitle(const QString& text);
    void setChannelName(const QString& text);
    void setChannelInfo(const QString& text);
    void setControlLabel(const QString& text);
    void setControlLabel2(const QString& text);
    void SetControlVisibility(bool visible);

    // The type the block acts on: a model-mapped compressor control passes through the current
    // compressor model; every other type is used as stored.
    nSoftRotary::eControlType GetForcedControl(const nSoftRotary::eControlType& type) const;
    nSoftRotary::eControlType GetEffectiveControl() const { return GetForcedControl(mBlock.mControlType); }
    static bool IsFXControl(nSoftRotary::eControlType type);
    static bool IsGateControl(nSoftRotary::eControlType type);
    static bool IsCompressorControl(nSoftRotary::eControlType type);
    // The compressor controls without hold, depth and side-chain emphasis.
    static bool IsModelMappedControl(nSoftRotary::eControlType type);
    static QString GetTitle(nSoftRotary::eControlType type);
    static QColor EnumToColour(eRGBLEDColours colour);

    // State the tests and the popout read.
    int GetCompressorType() const { return mCompressorType; }
    int GetGateType() const { return mGateType; }
    ULONG GetFXProgramType() const { return mFXProgramType; }
    bool IsSendLinked() const { return mSendLinked; }
    bool IsAMMLinked() const { return mAMMLinked; }
    UWORD GetAMMParameter() const { return mAMMParameter; }
    cChannel* GetSelectedChannel() const { return mSelectedChannel; }
    cChannel* GetMixChannel() const { return mMixChannel; }
    cRoutingSendData* GetSendData() const { return mSendData; }
    cQtBooleanSwitchDriver* GetPadListener() const { return mPadListener; }
    cQtIntegerSwitchDriver* GetCompTypeWatcher() const { return mCompTypeWatcher; }
    cQtIntegerSwitchDriver* GetGateTypeWatcher() const { return mGateTypeWatcher; }

    // Linking (the UWORD is always 0; the index is the block's).
    bool AttemptToLink(nSoftRotary::eControlType type, UBYTE index, UWORD unused);
    bool FollowSelLink(nSoftRotary::eControlType type, UBYTE index);
    bool FollowMixLink(nSoftRotary::eControlType type, UBYTE index);
    bool ChannelLockedLink(nSoftRotary::eControlType type, UBYTE index, UWORD unused);
    bool CreateDynamicFollowSelLink(nSoftRotary::eControlType type, UBYTE index, UBYTE remove);
    bool CreateDynamicFollowMixLink(nSoftRotary::eControlType type, UBYTE index, UBYTE remove);
    bool CreateSendLevelLink(cChannel* channel, UBYTE index, UBYTE remove);
    bool CreateAMMPriorityLink(cChannel* channel, UBYTE index, UBYTE remove);
    void LinkRotaryToSurfaceControls(UBYTE remove);
    bool CouldControlBeConnected() const;
    void UpdatePermission();

    // Texts.
    QString getTitle() const;
    QString GetControlLabel();
    QString GetControlLabel2() const;

public slots:
    void FXProgramTypeChanged(cFXUnit* unit);
    void ChangeChannel(cChannel* channel);
    void MixChannelChanged(cChannel* channel);
    void PreampStateChanged();
    void FXProgramNameChanged(QString name);
    void ChannelNameChanged(QString name);
    void ResetControlLabel2s();
    void CompressorStateChanged();
    void GateTypeChanged();
    void CheckPermisionsAndLinks();
    void UpdateAMMNOMMode();
    void UpdateAMMChannels();

signals:
    void channelNameChanged();
    void titleChanged();
    void channelInfoChanged();
    void controlLabelChanged();
    void controlLabel2Changed();
    void rotaryColourChanged();
    void rotaryDriverChanged();
    void controlVisibleChanged();
    void valueFormatChanged();
    void hideFXValueChanged();
    void permittedChanged();

private:
    // Construction and drivers.
    void CreateRotaryDriver();
    void CreateFXRotaryDriver(nSoftRotary::eControlType type);
    void CreateRotaryLEDDriver();
    void CreatePeampPadListener();
    void ReleaseRotaryDriver();
    void WaitForSystemBuilder() const;
    void GateRotaryDriver();
    bool QueueSurfaceLink(UWORD parameter, UBYTE remove, bool sync, bool twoWay) const;
    sScreenObjectName RotaryNetObjectName() const;
    sScreenObjectName ScreenName(const char* format) const;
    void ConnectPreampListener(bool connectIt);
    // The type's colour while shown and permitted, else off.
    void SetColourForState();
    bool IsBlockChannelInput() const;
    bool ComputePermission() const;

    // Links.
    std::string SelectorName() const;
    bool LinkSendTo(cChannel* channel);
    bool LinkToChannelObject(nSoftRotary::eControlType type, cChannel* channel);
    bool LinkAMMPriority(cChannel* channel);
    bool LinkFXParameter(const sJVFXCCParameter& parameter);
    void UnlinkAMMPriority();

    // Compressor and gate.
    void CreateCompGateWatchers();
    bool AttemptToLinkCompressorStateWatchers();
    bool AttemptToLinkGateTypeWatcher();
    void ForceControls();
    void CreateCompRotaryDriver();
    void LinkCompControls(nSoftRotary::eControlType type, UBYTE index);
    void CompFollowSellLink(nSoftRotary::eControlType type, UBYTE index);
    void CompChannelLockedLink(nSoftRotary::eControlType type, UBYTE index);
    static std::string CompIntermediateName(cChannel* channel);
    // The first of the source channel's pair when it has a compressor intermediate, else null.
    cChannel* LockedCompressorChannel() const;

    // Texts.
    void ListenToLabelChanges();
    void SetChannelNameInfo();
    void DisconnectChannelNameConnection();
    void SetRotaryColourFromBlock();
    void SetHideFXValue(bool hide);
    void RenewControlLabel();
    // Shows the channel's name and description and hears its renames only; null empties both.
    void ShowChannel(cChannel* channel);
    static QString ChannelDescription(const cChannel* channel);

    // The block's channel by behaviour (not replaced by its pair), or null.
    cChannel* BehaviourChannel() const;
    cChannel* SourceChannel() const;
    cFXUnit* FXUnit() const;
    cUserInterfaceDialog* Dialog() const;
    cUIUserProfileManager* Profiles() const;
    cUIAutoMicMixerManager* AMMManager() const;
    static cChannel* FindChannel(sChannelStripKey key);
    // A second channel of a stereo pair gives its partner; every other channel itself.
    static cChannel* FirstOfPair(cChannel* channel);

    const UBYTE mBlockIndex;
    const sSoftControlBlock mBlock;
    QString mTitle;
    QString mChannelName;
    QString mChannelInfo;
    ULONG mFXProgramType = 0;
    int mFXValueFormat = 0;
    int mFXDecimalPlaces = 0;
    cQtIntegerSwitchDriver* mCompTypeWatcher = nullptr;
    int mCompressorType = 0;
    cQtBooleanSwitchDriver* mPadListener = nullptr;
    cQtIntegerSwitchDriver* mGateTypeWatcher = nullptr;
    int mGateType = 0;
    QString mControlLabel;
    QString mControlLabel2;
    bool mControlVisible = false;
    bool mSendLinked = false;
    bool mAMMLinked = false;
    UWORD mAMMParameter = 0;
    cChannel* mSelectedChannel = nullptr;
    cChannel* mMixChannel = nullptr;
    cQtContinuousControlDriverWrapper* mRotaryDriver = nullptr;
    cQtIntegerSwitchDriver* mColourDriver = nullptr;
    cRoutingSendData* mSendData = nullptr;
    bool mPermitted = false;
    bool mDestroyed = false;
    bool mHideFXValue = false;
    // The net-object name the surface rotary is linked with.
    sScreenObjectName mRotaryName;
    // The one channel-name connection and the preamp connection; each to one channel at a time.
    QMetaObject::Connection mNameConnection;
    QMetaObject::Connection mPreampConnection;
};
