#pragma once

// The "Settings" page of the Setup screen's Talkback tab: what feeds the console's talkback input
// (nothing, an input socket of a location, or an FX output), the chosen socket's preamp (gain, pad,
// 48 V, scene safe), the talkback trim and high-pass filter, "Dim PAFL on Talkback" and the trim
// meter. Its drivers are Qt children linked by name to engine objects: the static links when it is
// made, the preamp and scene-safe links to the socket that feeds the input, moved (old removed
// before new made) whenever the patch changes. The patch itself goes through the touch-screen
// patching model. A change from the page needs the current user's audio permission (traced and
// refused otherwise). Made by the talkback tab back end as its Qt child; GUI thread only, no lock
// of its own; the patching model's change signal reaches it queued.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPair>
#include <QPointer>

#include <string>

class cAudioReceivePoint;
class cAudioSendPoint;
class cAudioSendReceivePointManager;
class cPEQDriver;
class cQtBooleanSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cSocket;
template <typename T>
class cQtListBoxBackend;

class cTalkbackSettingsBackend : public QObject, public cControlData
{
    Q_OBJECT
public:
    // Also the rows of the page's source list, in this order.
    enum eSourceSelection : int
    {
        UNASSIGN_SELECTION = 0,
        LOCAL_INPUT_SOCKET_SELECTION = 1,
        USB_SELECTION = 2,
        PZ_SELECTION = 3,
        IO_PORT_1_SELECTION = 4,
        IO_PORT_2_SELECTION = 5,
        RACK_FX_SELECTION = 6,
    };
    Q_ENUM(eSourceSelection)

private:
    Q_PROPERTY(eSourceSelection currentSourceType READ GetCurrentSourceType NOTIFY currentSourceTypeChanged)
    // -1 for a socket that is not in its location's list.
    Q_PROPERTY(int currentSourceIndex READ GetCurrentSourceIndex NOTIFY currentSourceIndexChanged)
    Q_PROPERTY(cSocket* currentSocket READ GetCurrentSocket NOTIFY currentSocketChanged)
    Q_PROPERTY(cAudioReceivePoint* talkbackReceivePoint READ GetTalkbackReceivePoint CONSTANT)
    Q_PROPERTY(cPEQDriver* hpfGraph READ GetHPFGraph CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* dimPAFLonTalkbackDriver READ GetDimPAFLDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* trimDriver READ GetTrimDriver CONSTANT)
    Q_PROPERTY(QObject* sourceSelectDriver READ GetSourceSelectObject CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* hpfInDriver READ GetHPFInDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* hpfFreqDriver READ GetHPFFreqDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* trimMeterDriver READ GetTrimMeterDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* phantom48VDriver READ GetPhantomDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* gainDriver READ GetGainDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* padDriver READ GetPadDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* sceneSafeDriver READ GetSceneSafeDriver CONSTANT)
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
    // The patching model, whose muted send points the page lists as "Unassigned".
    Q_PROPERTY(QObject* patchingManager READ GetPatchingManager CONSTANT)

public:
    typedef cQtListBoxBackend<eSourceSelection> tSourceList;
    static constexpr UBYTE kTalkbackTargetType = 31;
    static constexpr UBYTE kNoSourceType = 17;
    static constexpr UWORD kNotListed = 0xFFFF;
    static constexpr UBYTE kReadDivider = 50;
    static constexpr UWORD kDimPAFLParameter = 0x1006;
    static constexpr UWORD kTrimParameter = 0x1000;
    static constexpr UWORD kHPFBypassParameter = 0x1000;
    static constexpr UWORD kHPFFreqParameter = 0x1004;
    static constexpr UWORD kGainParameter = 0x1001;
    static constexpr UWORD kPhantomParameter = 0x1003;
    static constexpr UWORD kPadParameter = 0x1004;
    static constexpr UBYTE kTrimMeterType = 22;
    // 20 Hz to 2 kHz, and 200 Hz.
    static constexpr UWORD kHPFFreqMinimum = 10699;
    static constexpr UWORD kHPFFreqMaximum = 41314;
    static constexpr UWORD kBandPassFrequency = 26007;

    cTalkbackSettingsBackend(const cControlData& controlData, QObject* parent);
    ~cTalkbackSettingsBackend() override;

    // By the parent type of the point's parent: none, an FX unit, or a socket's location.
    static eSourceSelection MapAudioSource(const cAudioSendPoint* sendPoint);
    // The selection and the row the page shows for the receive point's current source.
    QPair<eSourceSelection, UWORD> CalculateCurrentSourceSettings() const;

    eSourceSelection GetCurrentSourceType() const { return mCurrentSourceType; }
    int GetCurrentSourceIndex() const { return mCurrentSourceIndex == kNotListed ? -1 : int(mCurrentSourceIndex); }
    cSocket* GetCurrentSocket() const;
    cAudioReceivePoint* GetTalkbackReceivePoint() const;
    cPEQDriver* GetHPFGraph() const { return mHPFGraph; }
    cQtBooleanSwitchDriver* GetDimPAFLDriver() const { return mDimPAFL; }
    cQtSignalSlotContinuousControllerDriver* GetTrimDriver() const { return mTrim; }
    tSourceList* GetSourceSelectDriver() const { return mSourceSelect; }
    QObject* GetSourceSelectObject() const;
    cQtBooleanSwitchDriver* GetHPFInDriver() const { return mHPFIn; }
    cQtSignalSlotContinuousControllerDriver* GetHPFFreqDriver() const { return mHPFFreq; }
    cQtSignalSlotMeterDriver* GetTrimMeterDriver() const { return mTrimMeter; }
    cQtBooleanSwitchDriver* GetPhantomDriver() const { return mPhantom; }
    cQtSignalSlotContinuousControllerDriver* GetGainDriver() const { return mGain; }
    cQtBooleanSwitchDriver* GetPadDriver() const { return mPad; }
    cQtBooleanSwitchDriver* GetSceneSafeDriver() const { return mSceneSafe; }
    bool HavePermission() const;
    QObject* GetPatchingManager() const;
    // The preamp object whose links the drivers have now, empty while none; for tests.
    std::string GetLinkedPreamp() const { return mLinkedPreamp; }
    UWORD GetLinkedSceneSafeParameter() const { return mLinkedSceneSafe; }

    // Every driver's net object; harmless to repeat.
    void DestroyDrivers();

public slots:
    // Patches the talkback input to the point; null patches it to no source.
    void apply(cAudioSendPoint* SendPoint);

signals:
    void currentSourceTypeChanged(eSourceSelection currentSourceType);
    void currentSourceIndexChanged(int currentSourceIndex);
    void currentSocketChanged(cSocket* CurrentSocket);
    void havePermissionChanged();

private slots:
    void SendPointHasChanged();
    void HasPreampHasChanged();

private:
    void CreateUI();
    void CreateStaticAssignments();
    void UpdatePreamp();
    void UpdateSource(const cAudioSendPoint* sendPoint);
    void CreateDynamicSocketAssignments(UBYTE remove);
    void LinkPreamp(UBYTE remove);
    static bool MayWrite(const char* what);

    cAudioSendReceivePointManager* mManager = nullptr;
    // The socket's own QObject: a socket list rebuilt under the page leaves it null, not dangling.
    QPointer<cSocket> mCurrentSocket;
    eSourceSelection mCurrentSourceType = UNASSIGN_SELECTION;
    UWORD mCurrentSourceIndex = 0;
    std::string mLinkedPreamp;
    UWORD mLinkedSceneSafe = 0;
    bool mDestroyed = false;

    cPEQDriver* mHPFGraph = nullptr;
    cQtBooleanSwitchDriver* mDimPAFL = nullptr;
    cQtSignalSlotContinuousControllerDriver* mTrim = nullptr;
    tSourceList* mSourceSelect = nullptr;
    cQtBooleanSwitchDriver* mHPFIn = nullptr;
    cQtSignalSlotContinuousControllerDriver* mHPFFreq = nullptr;
    cQtSignalSlotMeterDriver* mTrimMeter = nullptr;
    cQtBooleanSwitchDriver* mPhantom = nullptr;
    cQtSignalSlotContinuousControllerDriver* mGain = nullptr;
    cQtBooleanSwitchDriver* mPad = nullptr;
    cQtBooleanSwitchDriver* mSceneSafe = nullptr;
};
