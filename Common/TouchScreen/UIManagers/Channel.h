#pragma once

// The touch screen's model of one channel of the console. Made once, with a
// fixed kind and number, by the channel manager; its channel strip key, its
// stereo pairing, its part text, the engine objects it mirrors and the patch
// points it owns follow from the mixer and input configurations and are
// recomputed by SyncState. Names and colours live in the name and colour
// manager, which this forwards to and listens to. Four switch drivers mirror
// the channel mute, the DCA mute, the solo-in-place safe and (inputs) the
// virtual sound-check input.
// A QObject of the GUI thread: made, synchronised (the holder carries every
// configuration over to the GUI thread) and read there. UpdateName and
// UpdateColour may come on the message thread and only emit signals. The
// patching model's notifications come on the GUI thread. No lock of its own.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class cAudioSendReceivePointManager;
class cFXUnit;
class cQtBooleanSwitchDriver;

class cChannel : public QObject,
                 public cAudioReceivePointParent,
                 public cAudioSendPointParent,
                 public cNameChangeListener,
                 public cColourChangeListener
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(QString ShortName READ ShortName NOTIFY ShortNameChanged)
    Q_PROPERTY(QString shortName READ ShortName NOTIFY ShortNameChanged)
    Q_PROPERTY(QString longTypeNameAndNumber READ longTypeNameAndNumber NOTIFY ShortNameChanged)
    Q_PROPERTY(QString typeName READ typeName NOTIFY typeNameChanged)
    Q_PROPERTY(QString reallyShortName READ reallyShortName NOTIFY reallyShortNameChanged)
    Q_PROPERTY(bool Stereo READ IsStereo NOTIFY StereoChanged)
    Q_PROPERTY(bool stereo READ IsStereo NOTIFY StereoChanged)
    Q_PROPERTY(bool LeftHandSide READ LeftHandSide NOTIFY LeftHandSideChanged)
    Q_PROPERTY(bool leftHandSide READ LeftHandSide NOTIFY LeftHandSideChanged)
    Q_PROPERTY(QColor colour READ GetQColour NOTIFY ColourChanged)
    Q_PROPERTY(eRGBLEDColours rgbColour READ GetColour WRITE SetColour NOTIFY ColourChanged)
    Q_PROPERTY(bool isValid READ IsValid NOTIFY IsValidChanged)
    Q_PROPERTY(bool IsValid READ IsValid NOTIFY IsValidChanged)
    Q_PROPERTY(bool HasGate READ HasGate CONSTANT)
    Q_PROPERTY(bool HasComp READ HasComp CONSTANT)
    Q_PROPERTY(bool HasPEQ READ HasPEQ CONSTANT)
    Q_PROPERTY(bool HasFXUnitPEQ READ HasFXUnitPEQ CONSTANT)
    Q_PROPERTY(bool HasLPF READ HasLPF CONSTANT)
    Q_PROPERTY(bool HasHPF READ HasHPF CONSTANT)
    Q_PROPERTY(bool HasPreamp READ HasPreamp NOTIFY HasPreampChanged)
    Q_PROPERTY(bool isInput READ isInput CONSTANT)
    Q_PROPERTY(bool isMixOutput READ isMixOutput CONSTANT)
    Q_PROPERTY(bool isDCA READ isDCA CONSTANT)
    Q_PROPERTY(bool isMuteGroup READ isMuteGroup CONSTANT)
    Q_PROPERTY(bool isFXReturn READ isFXReturn CONSTANT)
    Q_PROPERTY(bool isMonitor READ isMonitor CONSTANT)
    Q_PROPERTY(bool isMIDI READ isMIDI CONSTANT)
    Q_PROPERTY(bool isFX READ isFX CONSTANT)
    Q_PROPERTY(bool isFXSend READ IsFXSend NOTIFY ChannelStripKeyChanged)
    Q_PROPERTY(bool isMain READ IsMain NOTIFY ChannelStripKeyChanged)
    Q_PROPERTY(bool isGroup READ IsGroup NOTIFY ChannelStripKeyChanged)
    Q_PROPERTY(bool HasInputAssigned READ HasInputAssigned NOTIFY HasInputAssignedChanged)
    Q_PROPERTY(bool HasVirtualInputAssigned READ HasVirtualInputAssigned NOTIFY HasVirtualInputAssignedChanged)
    Q_PROPERTY(int ChannelNumber READ GetChannelNumberInt CONSTANT)
    Q_PROPERTY(UBYTE channelNumber READ GetChannelNumber CONSTANT)
    Q_PROPERTY(QString channelNumberString READ GetChannelNumberString NOTIFY ChannelNumberStringChanged)
    Q_PROPERTY(bool isShortFXReturn READ IsShortFXReturn NOTIFY IsShortFXReturnChanged)
    Q_PROPERTY(bool isShortFXSend READ IsShortFXSend NOTIFY IsShortFXSendChanged)
    Q_PROPERTY(bool isVisible READ IsVisible NOTIFY IsVisibleChanged)
    Q_PROPERTY(bool isHiddenFX READ isHiddenFX NOTIFY isHiddenFXChanged)
    Q_PROPERTY(QString part READ GetPart NOTIFY partChanged)
    Q_PROPERTY(bool virtualInputActive READ virtualInputActive WRITE setVirtualInputActive NOTIFY
                   virtualInputActiveChanged)
    Q_PROPERTY(QObject* socket READ socket NOTIFY socketChanged)
    Q_PROPERTY(QObject* preampSocket READ GetPreampSocket NOTIFY preampSocketChanged)
    Q_PROPERTY(QObject* virtualInputSocket READ GetVirtualInputSocket NOTIFY VirtualSourceReceivePointUpdated)
    Q_PROPERTY(nSafeTypes::eMixRow mixSafeRow READ mixSafeRow NOTIFY mixSafeRowChanged)
    Q_PROPERTY(nSafeTypes::eFXSendRow fxSendSafeRow READ fxSendSafeRow NOTIFY fxSendSafeRowChanged)
    Q_PROPERTY(bool isMuted READ IsMuted NOTIFY IsMutedChanged)
    Q_PROPERTY(bool isSIPSafe READ IsSIPSafe WRITE SetSIPSafe NOTIFY IsSIPSafeChanged)
    Q_PROPERTY(eChannelStripType channelType READ GetChannelStripType NOTIFY ChannelStripKeyChanged)
    Q_PROPERTY(cChannel* pairedChannel READ GetPairedChannel NOTIFY pairedChannelChanged)
    Q_PROPERTY(cAudioReceivePoint* channelStartReceivePoint READ GetChannelStart NOTIFY ReceivePointUpdated)
    Q_PROPERTY(QString defaultName READ defaultName NOTIFY ChannelStripKeyChanged)
    Q_PROPERTY(eRGBLEDColours defaultColour READ defaultColour NOTIFY ChannelStripKeyChanged)
    Q_PROPERTY(sChannelStripKey channelStripKey READ GetKey NOTIFY ChannelStripKeyChanged)
    Q_PROPERTY(bool followPan READ GetFollowPanSetting WRITE SetFollowPanSetting NOTIFY followPanSettingsChanged)
    Q_PROPERTY(int ammNumber READ GetAMMNumber WRITE setAMMNumber NOTIFY ammNumberChanged)
public:
    // The kind, fixed at construction. 6 is not used and is treated as unhandled.
    enum eChannelType
    {
        INPUT_CHANNEL = 0,
        MIX_CHANNEL = 1,
        FX_RETURN_CHANNEL = 2,
        DCA_CHANNEL = 3,
        MONITOR_CHANNEL = 4,
        MIDI_CHANNEL = 5,
        MUTE_GROUP_CHANNEL = 7,
    };
    Q_ENUM(eChannelType)

    enum eInsertPoint
    {
        INSERT_A = 0,
        INSERT_B = 1,
    };
    Q_ENUM(eInsertPoint)

    // The points SetInserts patches: the targets the left and right insert sends feed and the
    // sources that feed the left and right insert returns.
    struct sChannelInsertTargetAndSourcePoints
    {
        cAudioReceivePoint* mLeftTarget = nullptr;
        cAudioReceivePoint* mRightTarget = nullptr;
        cAudioSendPoint* mLeftSource = nullptr;
        cAudioSendPoint* mRightSource = nullptr;
    };

    typedef QList<sAudioPatchTask> tTasks;
    static constexpr int kNameLength = 128;

    cChannel(eChannelType kind, UBYTE number, cAudioSendReceivePointManager* patchManager,
             const sMixerConfigurationSettings& mixerConfig, const sInputConfigurationSettings& inputConfig,
             bool deferSync, QObject* parent);
    ~cChannel() override;

    void SyncState(const sMixerConfigurationSettings& mixerConfig, const sInputConfigurationSettings& inputConfig,
                   bool initial);
    // Ends the channel's presence on the network and releases its patch points; harmless twice.
    void DestroyDrivers();

    // The other leg of the strip, or null; the channel manager pairs the buses by their blocks again
    // on every mixer configuration, before the channels follow it, and leaves announcing a right
    // leg's labels to that (a bus's partner changes only with its side or its stereo state).
    void SetPairedChannel(cChannel* other, bool announce = true);
    // The partner while stereo, else null.
    cChannel* GetPairedChannel() const { return mStereo ? mPairedChannel : nullptr; }

    // Identity.
    eChannelType GetChannelType() const { return mChannelType; }
    UBYTE GetChannelNumber() const { return mChannelNumber; }
    int GetChannelNumberInt() const { return mChannelNumber; }
    sChannelStripKey GetKey() const;
    eChannelStripType GetChannelStripType() const { return mCST; }
    // The number within the strip type.
    UBYTE GetIndex() const { return mCSTN; }
    UBYTE GetMixBusNumber() const { return mMixBusNumber; }
    bool HasMixProcessing() const { return mHasMixProcessing; }
    bool IsStereo() const { return mStereo; }
    bool LeftHandSide() const { return mLeftHandSide; }
    bool IsValid() const { return mCST != NO_CHANNEL; }
    bool IsVisible() const { return IsValid() && mLeftHandSide; }
    bool IsFXSend() const { return mCST == MONO_FX_SEND_CHANNEL || mCST == STEREO_FX_SEND_CHANNEL; }
    bool IsMain() const { return mCST == MAIN_CHANNEL; }
    bool IsAux() const { return mCST == MONO_AUX_CHANNEL || mCST == STEREO_AUX_CHANNEL; }
    bool IsMatrix() const { return mCST == MONO_MATRIX_CHANNEL || mCST == STEREO_MATRIX_CHANNEL; }
    bool IsPAFL() const { return mCST == MONO_WEDGE_CHANNEL || mCST == STEREO_IEM_CHANNEL; }
    bool IsGroup() const { return mCST == MONO_GROUP_CHANNEL || mCST == STEREO_GROUP_CHANNEL; }
    bool isInput() const { return mChannelType == INPUT_CHANNEL; }
    bool isMixOutput() const { return mChannelType == MIX_CHANNEL; }
    bool isDCA() const { return mChannelType == DCA_CHANNEL; }
    bool isMuteGroup() const { return mChannelType == MUTE_GROUP_CHANNEL; }
    bool isFXReturn() const { return mChannelType == FX_RETURN_CHANNEL; }
    bool isMonitor() const { return mChannelType == MONITOR_CHANNEL; }
    bool isMIDI() const { return mChannelType == MIDI_CHANNEL; }
    bool isFX() const { return IsFXSend() || mChannelType == FX_RETURN_CHANNEL; }
    UBYTE GetFXUnitNumber() const;
    UBYTE GetMixSourceNumber() const;
    nSafeTypes::eMixRow mixSafeRow() const;
    nSafeTypes::eFXSendRow fxSendSafeRow() const;

    // Names and colours, at the holder's name and colour manager; empty and off without one.
    QString GetName() const;
    void SetName(const QString& name);
    void ResetName();
    eRGBLEDColours GetColour() const;
    void SetColour(eRGBLEDColours colour);
    QColor GetQColour() const;
    QString defaultName() const;
    eRGBLEDColours defaultColour() const;
    void UpdateName(sChannelStripKey key, const QString& name) override;
    void UpdateColour(sChannelStripKey key, eRGBLEDColours colour) override;
    Q_INVOKABLE QColor getQColorWithAlpha(int alpha) const;
    Q_INVOKABLE double getContrastRatio(QColor lighter, QColor darker) const;
    Q_INVOKABLE QString getChannelTypeShortName() const { return GetChannelTypeShortName(); }

    // Labels (ChannelLabels.cpp). Null strings, with a trace, for a strip type outside 0..15.
    QString GetChannelTypeName() const;
    QString GetChannelTypeShortName() const;
    QString GetReallyShortChannelTypeName() const;
    static QString TypeName(eChannelStripType type, bool stereo);
    QString typeName() const { return TypeName(mCST, mStereo); }
    QString GetChannelNumberString() const;
    QString ShortName() const;
    QString reallyShortName() const;
    QString longTypeNameAndNumber() const;
    QString GetPart() const { return mPart; }
    void CreatePart();

    // Mute, DCA mute and solo-in-place safe.
    bool IsMuted() const;
    bool IsSIPSafe() const;
    void SetSIPSafe(bool value);
    UWORD GetMuteParam() const;
    UWORD GetDCAMuteParam() const;
    UWORD GetSIPSafeParam() const;
    // 0 makes the link, 255 removes it.
    void LinkMute(UBYTE remove);
    void LinkDCAMute(UBYTE remove);
    void LinkSIPSafe(UBYTE remove);
    const char* GetMixerName() const { return mMixerName; }
    const char* GetInputToMatrixProxyName() const { return mInputToMatrixProxyName; }
    const char* GetMuteObjectName() const { return mMuteObjectName; }
    const char* GetSIPSafeObjectName() const { return mSIPSafeObjectName; }
    cQtBooleanSwitchDriver* GetMuteDriver() const { return mMuteDriver; }
    cQtBooleanSwitchDriver* GetDCAMuteDriver() const { return mDCAMuteDriver; }
    cQtBooleanSwitchDriver* GetSIPSafeDriver() const { return mChannelSIPSafeDriver; }
    cQtBooleanSwitchDriver* GetVirtualInputDriver() const { return mVirtualInputDriver; }

    bool virtualInputActive() const;
    bool IsShortFXSend() const { return mShortFXSend; }
    bool IsShortFXReturn() const { return mShortFXReturn; }
    bool isHiddenFX() const;
    void SetFollowPanSetting(bool value);
    bool GetFollowPanSetting() const { return mFollowPan; }
    int GetAMMNumber() const { return mAMMNumber; }

    // Engine objects and meter points (ChannelEngineObjects.cpp): null names and (0, 0) meters,
    // with a trace, where the channel has no such block.
    QString GetHPFAudioObjectName() const;
    QString GetLPFAudioObjectName() const;
    QString GetGateAudioObjectName() const;
    QString GetGateSCFAudioObjectName() const;
    QString GetStereoImageAudioObjectName() const;
    QString GetPreampModelAudioObjectName() const;
    QString GetCompAudioObjectName() const;
    QString GetPEQAudioObjectName() const;
    QString GetFXUnitPEQAudioObjectName() const;
    QString GetGEQAudioObjectName() const;
    QString GetDelayAudioObjectName() const;
    QString GetDigitalAttenuatorName() const;
    // Built once per strip key into the channel's buffers; a caller keeps only the pointer, and
    // only until the next synchronisation.
    const char* GetHPFIntermediateName();
    const char* GetLPFIntermediateName();
    const char* GetGateIntermediateName();
    const char* GetCompIntermediateName();
    const char* GetPEQIntermediateName();
    const char* GetFXUnitPEQIntermediateName();
    const char* GetProcessingOrderingSelectNetObjectName();
    bool HasPEQ() const;
    bool HasFXUnitPEQ() const;
    bool HasStereoImage() const;
    bool HasPreampModel() const;
    bool HasGate() const;
    bool HasHPF() const;
    bool HasLPF() const;
    bool HasComp() const;
    bool HasGEQ() const;
    bool HasInserts() const { return HasInserts(INSERT_A); }
    bool HasInserts(eInsertPoint point) const;
    bool HasDelays() const;
    bool HasChannelTypeGotPreamp() const;
    UBYTE GetNumberOfParamEQBands() const;
    sMeterPoint GetMainMeterPoint() const;
    sMeterPoint GetPostDigitalAttenMeterPoint() const;
    sMeterPoint GetPostPreampModelMeterPoint() const;
    sMeterPoint GetPostPEQMeterPoint() const;
    sMeterPoint GetPostCompMeterPoint() const;
    sMeterPoint GetPostDelayMeterPoint() const;
    sMeterPoint GetPostGateSCMeterPoint() const;
    sMeterPoint GetPostCompSCMeterPoint() const;
    sMeterPoint GetGateGRMeterPoint() const;
    sMeterPoint GetCompGRMeterPoint() const;
    sMeterPoint GetPostMixMatrixMeterPoint() const;
    sMeterPoint GetPostGEQMeterPoint() const;
    sMeterPoint GetMixPostFaderMuteMeterPoint() const;
    sMeterPoint GetMixPostInsertMeterPoint() const;
    sMeterPoint GetFXSendMeterPoint() const;
    sMeterPoint GetFXUnitPreEQMeterPoint() const;
    sMeterPoint GetFXUnitPostEQMeterPoint() const;
    sMeterPoint GetPAFLChannelMeterPoint() const;

    // Patch points (ChannelPatchPoints.cpp). Lookups fall back to the muted send point and the
    // unassigned receive point.
    void ClaimAudioParentage();
    void ReleaseAllParentage();
    bool IsParentageClaimed() const { return mParentageClaimed; }
    cAudioReceivePoint* GetChannelStart() const;
    cAudioReceivePoint* GetChannelVirtualStart() const;
    // The send points feeding the input and the virtual input.
    cAudioSendPoint* GetInputSource() const;
    cAudioSendPoint* GetVirtualInputSource() const;
    bool HasInputAssigned() const;
    bool HasVirtualInputAssigned() const;
    cAudioSendPoint* GetInsertSendPoint(eInsertPoint point) const;
    cAudioReceivePoint* GetInsertReturnPoint(eInsertPoint point) const;
    cAudioSendPoint* GetMixOutputSendPoint(int = 0) const;
    // Sockets are the point parents of kind 3; read through their "HasPreamp" and "preampName"
    // properties, announced by HasPreampChanged().
    QObject* GetPreampSocket() const { return mPreampSocket; }
    bool HasPreamp() const;
    QString GetPreampName() const;
    QObject* socket() const;
    QObject* GetVirtualInputSocket() const;
    bool IsDynamicsInsertValid(eInsertPoint point) const;
    bool HasValidDynamicsInsertA() const { return IsDynamicsInsertValid(INSERT_A); }
    bool HasValidDynamicsInsertB() const { return IsDynamicsInsertValid(INSERT_B); }
    void SetInputSource(const cAudioSendPoint* left, const cAudioSendPoint* right);
    tTasks GetInputSourceTasks(const cAudioSendPoint* left, const cAudioSendPoint* right) const;
    void SetVirtualInputSource(const cAudioSendPoint* left, const cAudioSendPoint* right);
    tTasks GetVirtualInputSourceTasks(const cAudioSendPoint* left, const cAudioSendPoint* right) const;
    void SetInserts(sChannelInsertTargetAndSourcePoints points, eInsertPoint point);
    tTasks CreateSetInputTask(const cAudioSendPoint* source) const;
    tTasks CreateSetVirtualInputTask(const cAudioSendPoint* source) const;
    tTasks CreateSetInsertSendTargetTask(cAudioReceivePoint* target, eInsertPoint point, bool unassignFirst) const;
    tTasks CreateSetInsertReturnSourceTask(const cAudioSendPoint* source, eInsertPoint point) const;
    tTasks StereoInputAndMixValidation() const;
    tTasks StereoVirtualInputValidation() const;
    tTasks InsertValidation(eInsertPoint point) const;
    void PrintSendReceivePoints() const;

    // The patching model's notifications.
    void UpdateReceivePoint() override;
    void UpdateSendPoint() override;
    void ValidateReceivePointChanges() override { ValidateAllChanges(); }
    void ValidateSendPointChanges() override { ValidateAllChanges(); }

signals:
    void ChannelNameChanged(QString NewName, cChannel* Channel);
    void ChannelColourChanged(eRGBLEDColours LCDColour, QColor Colour, cChannel* Channel);
    void ChannelNumberStringChanged(QString NewNumberString);
    void ReceivePointUpdated(cChannel* channel);
    void SendPointUpdated(cChannel* channel);
    void ChannelStartReceivePointUpdated(cChannel* channel);
    void InsertReturnReceivePointUpdated(cChannel* channel);
    void InsertSendPointUpdated(cChannel* channel);
    void VirtualSourceReceivePointUpdated(cChannel* channel);
    void NameChanged(QString name);
    void StereoChanged(bool stereo);
    void pairedChannelChanged();
    void ColourChanged(QColor colour);
    void LeftHandSideChanged(bool left);
    void ShortNameChanged(QString name);
    void reallyShortNameChanged(QString name);
    void typeNameChanged(QString name);
    void IsValidChanged(bool valid);
    void HasInputAssignedChanged(bool assigned);
    void IsShortFXReturnChanged(bool isShort);
    void IsShortFXSendChanged(bool isShort);
    void IsVisibleChanged(bool visible);
    void partChanged(QString part);
    void isHiddenFXChanged(bool hidden);
    void HasPreampChanged();
    void ChannelStripKeyChanged();
    void HasVirtualInputAssignedChanged(bool assigned);
    void virtualInputActiveChanged();
    void IsMutedChanged(bool muted);
    void IsSIPSafeChanged(bool safe);
    void socketChanged();
    void preampSocketChanged();
    void mixSafeRowChanged(nSafeTypes::eMixRow row);
    void fxSendSafeRowChanged(nSafeTypes::eFXSendRow row);
    void followPanSettingsChanged();
    void ammNumberChanged(int number);

public slots:
    void IsShortFXSendChangedSlot(bool value);
    void IsShortFXReturnChangedSlot(bool value);
    void setVirtualInputActive(bool value);
    void setAMMNumber(int number);

private slots:
    void IsMutedUpdated();
    void IsSIPSafeUpdated();

private:
    struct sNewIdentity
    {
        eChannelStripType mType = NO_CHANNEL;
        UBYTE mNumber = 0;
        UBYTE mBus = 0;
        bool mProcessing = false;
    };
    sNewIdentity WorkOutIdentity(const sMixerConfigurationSettings& mixerConfig) const;
    bool WorkOutStereo(const sMixerConfigurationSettings& mixerConfig,
                       const sInputConfigurationSettings& inputConfig) const;
    // The partner when it is a left leg, else null: what a right leg's labels come from.
    const cChannel* LeftLeg() const;
    // Whether the channel is mono or the left leg of its stereo strip.
    bool WorkOutLeftHandSide(const sMixerConfigurationSettings& mixerConfig, bool stereo) const;
    void CreateMixerName();
    void CreateVirtualInputDriver();
    void LinkVirtualInput();
    void ConnectFXSend();
    void MakeInitialLinks();
    void MoveLinks(eChannelStripType previousType);
    void ListenToNamesAndColours(bool listen);
    // Empties the intermediate names for a new key; frees them only when the channel goes.
    void ClearNameCaches(bool free);
    cQtBooleanSwitchDriver* MakeDriver(const char* format);
    // The intermediate names' common frame: cached, or built when the kind allows.
    const char* CachedName(char*& cache, bool allowed, const char* refusal, const char* format, int number);
    QString MixObjectName(const char* what) const;
    // Meter points: (type, number) when the strip type is in the set, else (0, 0) with the trace.
    sMeterPoint Meter(bool has, eMeterType type, UBYTE number, const char* what) const;
    bool IsInputOrMixWithInput() const;
    void SetCurrentPreampProperties();
    void ValidateAllChanges();
    cAudioReceivePoint* FirstReceivePoint(bool (*inGroup)(UBYTE type)) const;
    cAudioSendPoint* FirstSendPoint(bool (*inGroup)(UBYTE type)) const;
    cAudioSendPoint* MutedSendPoint() const;
    cAudioReceivePoint* UnassignedReceivePoint() const;
    cFXUnit* FXUnit(UBYTE number) const;
    static cUINameColourManager* Names();

    const eChannelType mChannelType;
    const UBYTE mChannelNumber;
    cAudioSendReceivePointManager* const mPatchManager;
    bool mParentageClaimed = false;
    eChannelStripType mCST = NO_CHANNEL;
    UBYTE mCSTN = 0;
    bool mStereo = false;
    bool mLeftHandSide = true;
    bool mShortFXSend = false;
    bool mShortFXReturn = false;
    UBYTE mMixBusNumber = 0;
    bool mHasMixProcessing = false;
    cChannel* mPairedChannel = nullptr;
    char* mMixerName = nullptr;
    char* mInputToMatrixProxyName = nullptr;
    char* mHPFIntermediateName = nullptr;
    char* mLPFIntermediateName = nullptr;
    char* mGateIntermediateName = nullptr;
    char* mCompIntermediateName = nullptr;
    char* mPEQIntermediateName = nullptr;
    char* mFXUnitPEQIntermediateName = nullptr;
    char* mProcessingOrderingSelectName = nullptr;
    QPointer<QObject> mPreampSocket;
    QMetaObject::Connection mPreampConnection;
    QString mPart;
    cQtBooleanSwitchDriver* mVirtualInputDriver = nullptr;
    cQtBooleanSwitchDriver* mMuteDriver = nullptr;
    cQtBooleanSwitchDriver* mDCAMuteDriver = nullptr;
    cQtBooleanSwitchDriver* mChannelSIPSafeDriver = nullptr;
    char mMuteObjectName[kNameLength] = "";
    char mSIPSafeObjectName[kNameLength] = "";
    UWORD mMuteParam = 0;
    UWORD mDCAMuteParam = 0;
    UWORD mSIPSafeParam = 0;
    bool mFollowPan = false;
    int mAMMNumber = 4;
    // The FX unit whose send-is-short flag this follows; cut before another is followed.
    QMetaObject::Connection mFXSendConnection;
    // Where the channel listens for its key's names and colours; cleared when it stops.
    QPointer<cUINameColourManager> mListeningAt;
    sChannelStripKey mListeningKey;
    // The configuration of the last synchronisation: the mains' mode and pairing, the FX sends.
    sMixerConfigurationSettings mMixerConfig;
    bool mDriversDestroyed = false;
};

Q_DECLARE_METATYPE(cChannel*)
