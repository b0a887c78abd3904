#pragma once

// The touch screen's model of one audio connector: a socket on the engine
// rack, on a port-B option card, on an expander behind the PZ link, a USB
// channel, a ZY output or a virtual sound-check input. It knows where it is,
// what it can do (preamp, phantom power, polarity, sample-rate conversion),
// the names of the engine objects the pages link to, whether it is present,
// and it owns the one patch point of its source or target: an input is the
// parent of its send point, an output of its receive point, and the socket
// tells what that point is patched to. Created once by the socket manager,
// its QObject parent, and read and changed on the GUI thread; the drivers'
// values arrive from the syscall thread through queued signals. It holds no
// lock.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <string>

class cChannel;
class cFXUnit;
class cOptionCard;
class cPAFLObject;
class cQtBooleanSwitchDriver;

class cSocket : public QObject, public cAudioReceivePointParent, public cAudioSendPointParent
{
    Q_OBJECT
    // Nothing asks whether one of its signals is connected: the socket list hears all of them
    // through one connection per socket.
    Q_CLASSINFO("ListModelHearsAllSignals", "true")
    Q_PROPERTY(QString Name READ GetName CONSTANT)
    Q_PROPERTY(QString shortDescription READ ShortDescription NOTIFY ShortDescriptionChanged)
    Q_PROPERTY(int SocketIndex READ GetSocketIndex CONSTANT)
    Q_PROPERTY(QString reallyShortNameMono READ GetReallyShortNameMono CONSTANT)
    Q_PROPERTY(QString reallyShortNameStereo READ GetReallyShortNameStereo CONSTANT)
    Q_PROPERTY(bool Assigned READ Assigned NOTIFY AssignedChanged)
    Q_PROPERTY(QString AssignmentsDescription READ GetAssignmentsDescription NOTIFY AssignmentsDescriptionChanged)
    Q_PROPERTY(bool AssignedInvalid READ GetAssignedInvalid WRITE setAssignedInvalid NOTIFY AssignedInvalidChanged)
    Q_PROPERTY(bool IsInput READ IsInput CONSTANT)
    Q_PROPERTY(eSocketType SocketType READ GetSocketType WRITE SetSocketType NOTIFY SocketTypeChanged)
    Q_PROPERTY(bool Polarity READ GetPolarity WRITE setPolarity NOTIFY PolarityChanged)
    Q_PROPERTY(bool PhantomPower READ GetPhantomPower WRITE setPhantomPower NOTIFY PhantomPowerChanged)
    Q_PROPERTY(bool HasPreamp READ HasPreamp NOTIFY HasPreampChanged)
    // The engine's preamp object, as the channel's libraries and the soft rotary name it; read, never
    // bound, as it is written once with the socket's names.
    Q_PROPERTY(QString preampName READ GetPreampNameText)
    Q_PROPERTY(bool HasPolarity READ GetHasPolarity NOTIFY HasPolarityChanged)
    Q_PROPERTY(bool HasSRC READ HasSRC NOTIFY HasSRCChanged)
    Q_PROPERTY(bool HasSRCBypass READ HasSRCBypass NOTIFY HasSRCBypassChanged)
    Q_PROPERTY(bool HasDeluxePreamp READ HasDeluxePreamp NOTIFY HasDeluxePreampChanged)
    Q_PROPERTY(bool HasMode READ HasMode NOTIFY HasModeChanged)
    Q_PROPERTY(bool IsSurfaceDigitalOut READ IsSurfaceDigitalOut CONSTANT)
    Q_PROPERTY(bool Exists READ GetExists WRITE setExists NOTIFY ExistsChanged)
    Q_PROPERTY(bool OtherTypeFitted READ GetOtherTypeFitted WRITE setOtherTypeFitted NOTIFY OtherTypeFittedChanged)
    Q_PROPERTY(eKessrinSlotType SlotType READ GetSlotType WRITE setSlotType NOTIFY SlotTypeChanged)
    Q_PROPERTY(bool IsPendrixLocalAnalogueSocket READ IsPendrixLocalAnalogueSocket CONSTANT)
    Q_PROPERTY(bool IsPendrixLocalDigitalSocket READ IsPendrixLocalDigitalSocket CONSTANT)
    Q_PROPERTY(bool IsZYOutputSocket READ IsZYOutputSocket CONSTANT)
    Q_PROPERTY(bool IsIOPortSocket READ IsIOPortSocket CONSTANT)
    Q_PROPERTY(bool IsKessrinSocket READ IsKessrinSocket NOTIFY IsKessrinSocketChanged)
    Q_PROPERTY(bool IsVirtualSoundCheckSocket READ IsVirtualSoundCheckSocket CONSTANT)
    Q_PROPERTY(bool SocketOutOfRange READ GetSocketOutOfRange WRITE setSocketOutOfRange NOTIFY SocketOutOfRangeChanged)
    Q_PROPERTY(bool ZYStereoLink READ GetZYStereoLink WRITE setZYStereoLink NOTIFY ZYStereoLinkChanged)
    Q_PROPERTY(bool virtualInputActive READ virtualInputActive NOTIFY virtualInputActiveChanged)
    Q_PROPERTY(QString virtualSource READ VirtualAssignmentDescription NOTIFY virtualSourceChanged)
    Q_PROPERTY(QString virtualOutputSource READ VirtualOutputSource NOTIFY virtualSourceChanged)
    Q_PROPERTY(bool virtualRecordSendActive READ GetVirtualRecordSendActive WRITE setVirtualRecordSendActive NOTIFY
                   virtualRecordSendActiveChanged)
    Q_PROPERTY(bool hasSafe READ CouldHavePreamp NOTIFY IsKessrinSocketChanged)
    Q_PROPERTY(bool IsAESOptionCardSocket READ IsAESOptionCardSocket CONSTANT)
    Q_PROPERTY(cAudioSendPoint* audioSendPoint READ GetSendPoint NOTIFY SocketAudioChanged)
    Q_PROPERTY(cAudioReceivePoint* audioReceivePoint READ GetReceivePoint NOTIFY SocketAudioChanged)

public:
    enum eDirection : int
    {
        Input = 0,
        Output = 1,
        DIRECTION_INPUT = Input,
        DIRECTION_OUTPUT = Output,
    };
    Q_ENUM(eDirection)
    enum eSocketType : int
    {
        SOCKET_XLR = 0,
        SOCKET_AES = 1,
        SOCKET_USB = 2,
        SOCKET_REMOTE = 3,
    };
    Q_ENUM(eSocketType)
    enum eSocketLocation : int
    {
        LOC_HEADPHONES = 0,
        LOC_LOCAL = 1,
        LOC_IO_PORT_1 = 2,
        LOC_IO_PORT_2 = 3,
        LOC_PZ = 4,
        LOC_USB = 5,
        LOC_ZY = 6,
        LOC_VIRTUAL_SOUND_CHECK = 7,
        NUMBER_OF_SOCKET_LOCATIONS = 8,
        // The names the older callers and the configuration files use.
        SOCKET_LOCATION_LOCAL = LOC_LOCAL,
        SOCKET_LOCATION_IO_PORT_1 = LOC_IO_PORT_1,
        SOCKET_LOCATION_IO_PORT_2 = LOC_IO_PORT_2,
        SOCKET_LOCATION_ULVRIN_LINK = LOC_PZ,
        SOCKET_LOCATION_USB = LOC_USB,
        SOCKET_LOCATION_ZY = LOC_ZY,
        SOCKET_LOCATION_VIRTUAL_SOUNDCHECK = LOC_VIRTUAL_SOUND_CHECK,
        NO_LOCATION = NUMBER_OF_SOCKET_LOCATIONS,
        LOCAL = LOC_LOCAL,
        IO_PORT_1 = LOC_IO_PORT_1,
        IO_PORT_2 = LOC_IO_PORT_2,
        PZ_PORT = LOC_PZ,
        SERIAL_IO = LOC_USB,
    };
    Q_ENUM(eSocketLocation)
    enum eKessrinSlotType : int
    {
        KessrinInputSlot = 0,
        KessrinOutputSlot = 1,
        Kessrin1608Slot = 2,
        Kessrin1604Slot = 3,
        KessrinPZ4816Slot = 4,
        Kessrin012Slot = 5,
        QuarvelSlot = 6,
        DualMasterSlot = 7,
        KessrinEmptySlot = 8,
    };
    Q_ENUM(eKessrinSlotType)

    static constexpr UWORD kNumberOfLocalPreamps = 12;
    static constexpr UWORD kNumberOfPortPreamps = 128;
    static constexpr int kNameLength = 128;
    static constexpr UWORD kPhantomPowerParameter = 0x1003;
    static constexpr UBYTE kReadDivider = 50;

    // An input socket, the parent of the send point (sourceType, number).
    cSocket(QObject* parent, eAudioSourceType sourceType, UWORD number, eSocketLocation location, UWORD socketIndex,
            eSocketType type);
    // An output socket, the parent of the receive point (targetType, number).
    cSocket(QObject* parent, eAudioTargetType targetType, int number, eSocketLocation location, int socketIndex,
            eSocketType type);
    ~cSocket() override;

    // The preamp object of a socket (number from 0) on the engine whose names carry the prefix;
    // empty when the location has no preamps or the number is beyond them. Any thread.
    static std::string PreampName(const std::string& stageBoxPrefix, eSocketLocation location, UWORD number);
    static eSocketLocation IOPortToLocation(int port);
    static int LocationToIOPort(eSocketLocation location);
    static QString GetLocationName(eSocketLocation location);
    static QString GetShortLocationName(eSocketLocation location) { return GetLocationName(location); }
    static QString GenerateDescription(eSocketLocation location, bool isInput);

    // What it is.
    QString GetName() const { return mName; }
    QString GetDescription() const { return mDescription; }
    int GetSocketIndex() const { return mSocketIndex; }
    UWORD SocketIndex() const { return mSocketIndex; }
    int GetIndex() const { return mSocketIndex; }
    UWORD GetNumber() const { return mNumber; }
    bool IsInput() const { return mIsInput; }
    eDirection GetDirection() const { return mIsInput ? Input : Output; }
    eSocketLocation GetLocation() const { return mLocation; }
    eAudioSourceType GetSourceType() const { return mSourceType; }
    eAudioTargetType GetTargetType() const { return mTargetType; }
    QString GetReallyShortNameMono() const;
    QString GetReallyShortNameStereo() const;
    QString GetSocketName() const override { return mName; }

    // State.
    eSocketType GetSocketType() const { return mSocketType; }
    bool IsAES() const { return mSocketType == SOCKET_AES; }
    bool GetExists() const { return mExists; }
    bool GetOtherTypeFitted() const { return mOtherTypeFitted; }
    eKessrinSlotType GetSlotType() const { return mSlotType; }
    bool GetSocketOutOfRange() const { return mSocketOutOfRange; }
    bool GetVirtualRecordSendActive() const { return mVirtualRecordSendActive; }
    bool GetHasPolarity() const { return mHasPolarity; }
    bool GetAssignedInvalid() const { return mAssignedInvalid; }
    QString GetAssignmentsDescription() const { return mAssignmentsDescription; }
    UBYTE GetInputSocketType() const { return UBYTE(mInputSocketType); }
    // The card behind the socket that the expander status last named, fitting it or not; 0 for none
    // or one the card table does not know.
    int GetCardId() const { return mCardId; }
    bool GetPolarity() const;
    bool GetPhantomPower() const;
    bool GetZYStereoLink() const;
    // By the socket manager: the port-B input socket type; HasPreampChanged and
    // HasDeluxePreampChanged when it changes.
    void SetInputSocketType(UBYTE type);

    // Capabilities.
    bool CouldHavePreamp() const;
    bool CouldHaveDigitalIn() const;
    bool CouldHaveDigitalOut() const;
    bool CouldHavePolSwitch() const;
    bool LocationCanHavePolarity() const;
    bool HasPreamp() const;
    bool HasDeluxePreamp() const;
    bool HasSRC() const { return mExists && mSocketType == SOCKET_AES && !mIsInput; }
    bool HasSRCBypass() const { return mExists && mSocketType == SOCKET_AES && mIsInput; }
    bool HasMode() const { return HasSRC(); }
    bool IsKessrinSocket() const;
    bool IsDanteSocket() const;
    bool IsAESOptionCardSocket() const;
    bool IsIOPortSocket() const { return mLocation == LOC_IO_PORT_1 || mLocation == LOC_IO_PORT_2; }
    bool IsPendrixLocalAnalogueSocket() const { return mLocation == LOC_LOCAL && mNumber < 12; }
    bool IsPendrixLocalDigitalSocket() const { return mLocation == LOC_LOCAL && mNumber > 11; }
    bool IsSurfaceDigitalOut() const { return mLocation == LOC_LOCAL && mSocketIndex > 11; }
    bool IsZYOutputSocket() const { return mLocation == LOC_ZY; }
    bool IsVirtualSoundCheckSocket() const { return mLocation == LOC_VIRTUAL_SOUND_CHECK; }
    bool IsMMOAviom() const { return false; }

    // Engine object names and parameters, for the pages' own links.
    const char* GetPreampName() const { return mPreampName; }
    QString GetPreampNameText() const { return QString::fromLatin1(mPreampName); }
    const char* GetDigitalInputName() const { return mDigitalInputName; }
    const char* GetDigitalOutputName() const { return mDigitalOutputName; }
    const char* GetSceneSafeManagerName() const { return mSceneSafeManagerName; }
    UWORD GetDigitalInputSRCBypassParameter() const;
    UWORD GetDigitalOutputModeParameter() const;
    UWORD GetDigitalOutputSampleRateParameter() const { return 0x1000; }
    UWORD GetPolarityParam() const;
    UWORD GetSceneSafeParam() const;
    UWORD GetAviomRelativeMask() const;
    UWORD GetAviomRelativeParam() const;
    QString GetAviomSourceName() const;
    void CreateDigitalInputName();
    void CreateDigitalOutputName();
    // The port-B and PZ digital names of one direction into name; false for a location without them.
    bool WritePortDigitalName(char* name, size_t size, const char* portFormat, const char* pzFormat) const;

    // Made while the current cSocketBuildTexts relayed the holder's new mixer configuration: the
    // socket does not hear it itself, and its maker calls MixerConfigurationChanged in its place.
    bool ConfigurationRelayed() const { return mConfigurationRelayed; }
    void MixerConfigurationChanged() { UpdateAssignmentsDescription(); }

    void SetPairedSocket(cSocket* socket) { mPairedSocket = socket; }
    cSocket* GetPairedSocket() const { return mPairedSocket; }
    void DestroyDrivers();
    void CreateStaticAssignments();
    void CreateDynamicAssignments(UBYTE remove);

    // Patching.
    void UpdateReceivePoint() override;
    void UpdateSendPoint() override;
    cAudioSendPoint* GetSendPoint() const;
    cAudioReceivePoint* GetReceivePoint() const;
    bool Assigned() const;
    bool TieLineAssigned() const;
    bool HasMultiple() const;
    eAudioPointParent GetAudioPointParentType() const;
    cChannel* GetChannel() const;
    cPAFLObject* GetPAFLObject() const;
    cFXUnit* GetFXUnit() const;
    cSocket* GetTieLineSocket() const;
    QString ShortDescription() const;
    cAudioSendReceivePointManager::sASRPMTask CreateSetOutputSourceTask(cAudioSendPoint* source) const;
    void AddSetOutputSourceTask(cAudioSendPoint* source, QList<cAudioSendReceivePointManager::sASRPMTask>& tasks) const;
    QList<cAudioSendReceivePointManager::sASRPMTask> CreateSetInputTargetTask(cAudioReceivePoint* target) const;

    // Virtual sound check.
    bool virtualInputActive() const;
    QString VirtualAssignmentDescription() const;
    QString VirtualOutputSource() const;
    QList<cAudioSendReceivePointManager::sASRPMTask> VirtualSoundCheckValidation() const;

public slots:
    void setPolarity(bool Polarity);
    void setPhantomPower(bool PhantomPower);
    void SetSocketAndSlotType(cSocket::eSocketType SocketType, cSocket::eKessrinSlotType SlotType);
    void SetSocketType(cSocket::eSocketType SocketType);
    void KessrinDeviceChanged(bool Present, int CardID);
    void setExists(bool exists);
    void setZYStereoLink(bool link);
    void setOtherTypeFitted(bool fitted);
    void setSlotType(cSocket::eKessrinSlotType slotType);
    void setSocketOutOfRange(bool outOfRange);
    void setVirtualRecordSendActive(bool VirtualRecordSendActive);

signals:
    void SocketAudioChanged();
    void AssignedChanged(bool assigned);
    void AssignmentsDescriptionChanged(QString description);
    void PolarityChanged(bool polarity);
    void PhantomPowerChanged(bool phantomPower);
    void AssignedInvalidChanged(bool invalid);
    void HasPreampChanged();
    void HasDeluxePreampChanged();
    void HasPolarityChanged(bool hasPolarity);
    void HasSRCChanged(bool hasSRC);
    void HasSRCBypassChanged(bool hasSRCBypass);
    void HasModeChanged(bool hasMode);
    void SocketTypeChanged();
    void ExistsChanged(bool exists);
    void ZYStereoLinkChanged(bool link);
    void OtherTypeFittedChanged(bool fitted);
    void SlotTypeChanged(cSocket::eKessrinSlotType slotType);
    void IsKessrinSocketChanged(bool isKessrinSocket);
    void SocketOutOfRangeChanged(bool outOfRange);
    void virtualInputActiveChanged();
    void virtualSourceChanged(QString virtualSource);
    void virtualRecordSendActiveChanged(bool virtualRecordSendActive);
    void ShortDescriptionChanged();
    // After every expander update of the socket, changed or not.
    void kessrinDeviceChanged();

private slots:
    void UpdateAssignmentsDescription();
    void UpdateAssignedInvalid();
    void setAssignedInvalid(bool AssignedInvalid);

private:
    void Construct();
    void PrimaryInit(eSocketType type);
    // The engine's name prefix, shared by the sockets of one build (cSocketBuildTexts).
    static std::string StageBoxPrefix();
    void CreateDescriptions();
    void CreatePreampName();
    void CreateSceneSafeManagerName();
    void CreatePhantomPowerDriver();
    void CreatePolarityDriver();
    void CreateZYStereoLinkDriver();
    void SetHasPolarity(bool has);
    void UpdateHasPolarity();
    bool PolarityRule() const;
    bool PhantomPowerLinkCondition() const;
    void LinkPhantomPower(bool remove);
    void ClaimAudioParentage();
    bool InputAssignedInvalid(const QList<cAudioReceivePoint*>& fed, const cAudioReceivePoint* none) const;
    bool OutputAssignedInvalid(const cAudioSendPoint* source) const;
    void EmitCapabilities();
    // The card in the slot of an I/O port location; null for another location or an empty slot.
    const cOptionCard* SlotCard() const;
    // The receive points the socket's send point feeds, a copy.
    QList<cAudioReceivePoint*> FedReceivePoints() const;
    // The receive point a walk starts from: the first fed one (input), or the output's own.
    cAudioSendPoint* SourceOfReceivePoint() const;
    cAudioSendPoint* NoneSendPoint() const;
    cAudioReceivePoint* NoneReceivePoint() const;

    QPointer<cAudioSendReceivePointManager> mPointManager;
    cQtBooleanSwitchDriver* mPolarityDriver = nullptr;
    cQtBooleanSwitchDriver* mPhantomPowerDriver = nullptr;
    cQtBooleanSwitchDriver* mZYStereoLinkDriver = nullptr;
    eAudioSourceType mSourceType = SOURCE_MUTED_CHANNEL;
    eAudioTargetType mTargetType = TARGET_NONE;
    UWORD mNumber;
    UWORD mSocketIndex;
    bool mIsInput;
    QString mDescription;
    QString mName;
    char mPreampName[kNameLength];
    char mDigitalInputName[kNameLength];
    char mDigitalOutputName[kNameLength];
    char mSceneSafeManagerName[kNameLength];
    eSocketLocation mLocation;
    eSocketType mSocketType = SOCKET_XLR;
    bool mExists = true;
    bool mOtherTypeFitted = false;
    eKessrinSlotType mSlotType = KessrinEmptySlot;
    QString mAssignmentsDescription;
    bool mSocketOutOfRange = false;
    bool mAssignedInvalid = false;
    cSocket* mPairedSocket = nullptr;
    bool mVirtualRecordSendActive = false;
    bool mHasPolarity = false;
    SLONG mInputSocketType = 0;
    int mCardId = 0;
    bool mConfigurationRelayed = false;
};


