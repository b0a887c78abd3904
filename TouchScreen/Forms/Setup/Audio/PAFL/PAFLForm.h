/*
 * Declares one QObject that QML reads through two main kinds of property: constant pointers to
 * drivers and back ends, and stored flags and texts whose signals are raised through Store. The
 * drivers are created once and then relinked, so a bus change leaves the objects QML holds in
 * place. The gain table, the gain drivers and the visibility flags share one index, twice the leg
 * plus the PAFL side, and the named getters have it written in. The current bus number, the target
 * mix and the linked delay name record what is linked or listened to, so they must keep their old
 * values until the old link or listener has been removed.
 */
#pragma once

// The back end of the Audio tab's "PAFL" page: one PAFL bus at a time (the one the surface works
// with), its follow, additive and AFL options, delay and PFL trim, the mix routed into it with a
// gain per leg, and its external input: the source patched to it (applied or cancelled through the
// touch-screen patching model), its talk-to-PAFL switch, trim and meters, and the preamp of a
// socket feeding it. Every control is a driver linked by name to the surface's bank switcher
// manager or to the engine's PAFL objects; the links that depend on the bus are made again on every
// bus change and mixer configuration change.
//
// Made on first use by the Audio tab's lazy holder with the screen's control data, on the GUI
// thread, where all of it runs; driver values arrive queued from the syscall thread, and a name
// change heard on the message thread is passed on queued. The tab calls DestroyDrivers before it
// goes. The drivers, the target-mix control and the pop-up back ends are its Qt children. No lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <string>

class cAudioReceivePoint;
class cAudioSendPoint;
class cChannel;
class cDelayUnitsBackend;
class cSelMixToPAFLBackend;
class cSocket;
class cUITargetPAFLMixChannelControl;

// QObject comes first among the bases, as Qt's meta-object compiler requires. The properties
// marked CONSTANT have no change signal, so a driver pointer must not be replaced after
// construction: QML would go on using the old object.
class cPAFLForm : public QObject, public cControlData, public cNameChangeListener
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotMeterDriver* extIpMeterDriverLeft READ GetExtIpMeterDriverLeft CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* extIpMeterDriverRight READ GetExtIpMeterDriverRight CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* socketSourceListDriver READ GetSocketSourceListDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* paflNumberDriver READ GetPAFLNumberDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* delayDriver READ GetDelayDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* pflTrimDriver READ GetPFLTrimDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* sourceNumberDriver READ GetSourceNumberDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* extIpGainDriver READ GetExtIpGainDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* extIpTrimDriver READ GetExtIpTrimDriver CONSTANT)
    // The twelve gains, leg by leg (left, right, centre, LFE, left and right surround), each to the
    // PAFL bus's left then right side.
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainLeftToPAFLLeftDriver READ GetMainLeftToPAFLLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainLeftToPAFLRightDriver READ GetMainLeftToPAFLRightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainRightToPAFLLeftDriver READ GetMainRightToPAFLLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainRightToPAFLRightDriver READ GetMainRightToPAFLRightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainCentreToPAFLLeftDriver READ GetMainCentreToPAFLLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainCentreToPAFLRightDriver READ GetMainCentreToPAFLRightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainLFEToPAFLLeftDriver READ GetMainLFEToPAFLLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainLFEToPAFLRightDriver READ GetMainLFEToPAFLRightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainLSurrToPAFLLeftDriver READ GetMainLSurrToPAFLLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainLSurrToPAFLRightDriver READ GetMainLSurrToPAFLRightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainRSurrToPAFLLeftDriver READ GetMainRSurrToPAFLLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* mainRSurrToPAFLRightDriver READ GetMainRSurrToPAFLRightDriver CONSTANT)
    // Each gain widget shown or hidden by the target mix's legs.
    Q_PROPERTY(bool mainLeftToPAFLLeftVisible READ GetMainLeftToPAFLLeftVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainLeftToPAFLRightVisible READ GetMainLeftToPAFLRightVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainRightToPAFLLeftVisible READ GetMainRightToPAFLLeftVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainRightToPAFLRightVisible READ GetMainRightToPAFLRightVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainCentreToPAFLLeftVisible READ GetMainCentreToPAFLLeftVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainCentreToPAFLRightVisible READ GetMainCentreToPAFLRightVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainLFEToPAFLLeftVisible READ GetMainLFEToPAFLLeftVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainLFEToPAFLRightVisible READ GetMainLFEToPAFLRightVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainLSurrToPAFLLeftVisible READ GetMainLSurrToPAFLLeftVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainLSurrToPAFLRightVisible READ GetMainLSurrToPAFLRightVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainRSurrToPAFLLeftVisible READ GetMainRSurrToPAFLLeftVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(bool mainRSurrToPAFLRightVisible READ GetMainRSurrToPAFLRightVisible NOTIFY gainVisibleChanged)
    Q_PROPERTY(QString mixToPAFLLeftText READ GetMixToPAFLLeftText NOTIFY mixToPAFLLeftTextChanged)
    Q_PROPERTY(QString mixToPAFLRightText READ GetMixToPAFLRightText NOTIFY mixToPAFLRightTextChanged)
    Q_PROPERTY(QString mixToPAFLCentreText READ GetMixToPAFLCentreText NOTIFY mixToPAFLCentreTextChanged)
    Q_PROPERTY(cQtBooleanSwitchDriver* extIpSceneSafeDriver READ GetExtIpSceneSafeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* extIpPadDriver READ GetExtIpPadDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* extIp48VDriver READ GetExtIp48VDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* mixFollowsMixPAFLDriver READ GetMixFollowsMixPAFLDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* mixFollowsInputPAFLDriver READ GetMixFollowsInputPAFLDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* selFollowsPAFLDriver READ GetSelFollowsPAFLDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* additiveModeDriver READ GetAdditiveModeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* outputAFLDriver READ GetOutputAFLDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inputAFLDriver READ GetInputAFLDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* extIpTalkToPAFLDriver READ GetExtIpTalkToPAFLDriver CONSTANT)
    Q_PROPERTY(int mainsCount READ GetMainsCount NOTIFY mainsCountChanged)
    Q_PROPERTY(int mainMixModeInt READ GetMainMixModeInt NOTIFY mainMixModeIntChanged)
    Q_PROPERTY(bool applyButtonEnabled READ GetApplyButtonEnabled NOTIFY applyButtonEnabledChanged)
    Q_PROPERTY(bool cancelButtonEnabled READ GetCancelButtonEnabled NOTIFY cancelButtonEnabledChanged)
    Q_PROPERTY(bool sourceNumberWidgetVisible READ GetSourceNumberWidgetVisible NOTIFY
                   sourceNumberWidgetVisibleChanged)
    Q_PROPERTY(bool sourceNumberFxUnitWidgetVisible READ GetSourceNumberFxUnitWidgetVisible NOTIFY
                   sourceNumberFxUnitWidgetVisibleChanged)
    Q_PROPERTY(QString sourceNumberWidgetLabel READ GetSourceNumberWidgetLabel NOTIFY sourceNumberWidgetLabelChanged)
    Q_PROPERTY(bool sourceNumberWidgetSuffixVisible READ GetSourceNumberWidgetSuffixVisible NOTIFY
                   sourceNumberWidgetSuffixVisibleChanged)
    Q_PROPERTY(QString sourceNumberWidgetSuffix READ GetSourceNumberWidgetSuffix NOTIFY sourceNumberWidgetSuffixChanged)
    Q_PROPERTY(QString extIpPreampPanelTitle READ GetExtIpPreampPanelTitle NOTIFY extIpPreampPanelTitleChanged)
    Q_PROPERTY(bool extIpPreampPanelVisible READ GetExtIpPreampPanelVisible NOTIFY extIpPreampPanelVisibleChanged)
    Q_PROPERTY(bool extIP48VSwitchVisible READ GetExtIP48VSwitchVisible NOTIFY extIP48VSwitchVisibleChanged)
    Q_PROPERTY(bool extIpGainWidgetVisible READ GetExtIpGainWidgetVisible NOTIFY extIpGainWidgetVisibleChanged)
    Q_PROPERTY(bool extIpPadSwitchVisible READ GetExtIpPadSwitchVisible NOTIFY extIpPadSwitchVisibleChanged)
    Q_PROPERTY(bool extIpSceneSafeSwitchVisible READ GetExtIpSceneSafeSwitchVisible NOTIFY
                   extIpSceneSafeSwitchVisibleChanged)
    Q_PROPERTY(bool extIpTrimWidgetVisible READ GetExtIpTrimWidgetVisible NOTIFY extIpTrimWidgetVisibleChanged)
    Q_PROPERTY(bool extIpMeterVisible READ GetExtIpMeterVisible NOTIFY extIpMeterVisibleChanged)
    Q_PROPERTY(bool extIpRightMeterVisible READ GetExtIpRightMeterVisible NOTIFY extIpRightMeterVisibleChanged)
    Q_PROPERTY(bool fullPAFL READ GetFullPAFL NOTIFY fullPAFLChanged)
    Q_PROPERTY(bool paflNumberInRange READ GetPAFLNumberInRange NOTIFY paflNumberInRangeChanged)
    Q_PROPERTY(cDelayUnitsBackend* unitsBackend READ GetUnitsBackend CONSTANT)
    // The AUDIO user permission.
    Q_PROPERTY(int userPermission READ GetUserPermission CONSTANT)
    // Whether the current user has that permission: without it the page's controls are greyed.
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
    Q_PROPERTY(cSelMixToPAFLBackend* selMixToPAFLBackend READ GetSelMixToPAFLBackend CONSTANT)
    Q_PROPERTY(QString mixToPAFLPanelTitle READ GetMixToPAFLPanelTitle NOTIFY mixToPAFLPanelTitleChanged)
    Q_PROPERTY(bool showErrorImage READ GetShowErrorImage NOTIFY showErrorImageChanged)
public:
    // The values are used in arithmetic: leg n owns gains 2n and 2n + 1. A new order here needs
    // the same order in kGains and in the indices of the named getters.
    enum eLeg
    {
        LEG_LEFT = 0,
        LEG_RIGHT = 1,
        LEG_CENTRE = 2,
        LEG_LFE = 3,
        LEG_LEFT_SURROUND = 4,
        LEG_RIGHT_SURROUND = 5,
        // A count, not a leg; it sizes the gain arrays and must stay last.
        NUMBER_OF_LEGS = 6,
    };
    // Two gains for each leg, one for each side of the PAFL bus: 2 * 6 = 12.
    static constexpr int kNumberOfGains = 2 * NUMBER_OF_LEGS;
    // One gain driver: its name and the first of its two parameters (bus 0, then bus 1).
    struct sGainRow
    {
        // Handed to the driver as it stands, apart from the position prefix; no number is put in
        // for the "%d".
        const char* mName;
        // The parameter for bus 0. LinkBusDrivers adds the bus number, so the first row uses
        // 0x1002 or 0x1003, which is why the parameters lie two apart.
        UWORD mParameter;
    };
    // In driver order: leg by leg, to the PAFL bus's left then right side. The names keep "%d".
    static constexpr std::array<sGainRow, kNumberOfGains> kGains = {{
        {"Mains Ch%d To Left PAFL Textfield left", 0x1002},
        {"Mains Ch%d To Right PAFL Textfield left", 0x100E},
        {"Mains Ch%d To Left PAFL Textfield right", 0x1004},
        {"Mains Ch%d To Right PAFL Textfield right", 0x1010},
        {"Mains Ch%d To Left PAFL Textfield centre", 0x1006},
        {"Mains Ch%d To Right PAFL Textfield centre", 0x1012},
        {"Mains Ch%d To Left PAFL Textfield LFE", 0x1008},
        {"Mains Ch%d To Right PAFL Textfield LFE", 0x1014},
        {"Mains Ch%d To Left PAFL Textfield LSurr", 0x100A},
        {"Mains Ch%d To Right PAFL Textfield LSurr", 0x1016},
        {"Mains Ch%d To Left PAFL Textfield RSurr", 0x100C},
        {"Mains Ch%d To Right PAFL Textfield RSurr", 0x1018},
    }};
    // Both limits are given to all twelve gain drivers, which are the ones here made with the
    // level type set.
    static constexpr UWORD kGainMinimum = 0x5800;
    static constexpr UWORD kGainMaximum = 0x8000;

    // The objects the page links to, after the surface's or the stage box's prefix.
    static constexpr const char* kBankSwitcherName = "Bank Switcher Manager";
    // This and the names below take the stage box's prefix, while the bank switcher above takes
    // the surface's.
    static constexpr const char* kDCALevelsName = "DCA Levels and Mutes";
    static constexpr const char* kMonitorMixerName = "Monitor Mixer";
    // The number is the mix channel counted from 1 with at least two digits, and the bus is
    // already worked into it. A changed format must still fit the name buffer in LinkBusDrivers.
    static constexpr const char* kDelayNameFormat = "%sDelay, Mix Channel %02d - Intermediate";
    static constexpr const char* kMainPAFLGainsName = "Main PAFL Gains";
    static constexpr const char* kTalkToPAFLNameFormat = "%sExternal Talk To PAFL Digital Attenuator %02d";
    static constexpr const char* kMeteringRepeaterName = "Metering Repeater";
    // One parameter for the whole surface: its value is the bus number, so no bus offset is added.
    static constexpr UWORD kPAFLNumberParameter = 0x1012;
    static constexpr UWORD kMixFollowsMixPAFLParameter = 0x1003;
    static constexpr UWORD kMixFollowsInputPAFLParameter = 0x1002;
    static constexpr UWORD kSelFollowsPAFLParameter = 0x1001;
    static constexpr UWORD kAdditiveModeParameter = 0x1090; // + bus
    static constexpr UWORD kOutputAFLParameter = 0x1098;    // + bus
    // With two buses this takes 0x1096 and 0x1097, right up to the output AFL's first parameter at
    // 0x1098.
    static constexpr UWORD kInputAFLParameter = 0x1096;     // + bus
    // No bus offset: the bus is chosen by the name of the delay object instead.
    static constexpr UWORD kDelayParameter = 0x1000;
    static constexpr UWORD kPFLTrimParameter = 0x1004; // + bus
    static constexpr UWORD kTalkToPAFLParameter = 0x1002;
    static constexpr UWORD kExtIpTrimParameter = 0x1000;
    // Shared by the switches and continuous drivers that MakeSwitch and MakeContinuous create, and
    // by the number switch.
    static constexpr UBYTE kReadDivider = 50;
    // The page's PAFL-number entry is applied this long after the last change.
    static constexpr int kPAFLNumberApplyMilliseconds = 2000;
    // Bounds the bus offsets as well as the bus number. A third bus would run into its neighbours:
    // 0x1096 + 2 is the output AFL of bus 0, and 0x1002 + 2 is the gain of the right leg to PAFL
    // left. Raising it needs a new parameter layout.
    static constexpr UBYTE kNumberOfPAFLBuses = 2;

    // Builds the drivers and back ends and makes the first links, so it needs the GUI thread and
    // control data with the screen's position already set.
    cPAFLForm(const cControlData& controlData, QObject* parent);
    // Stops the timer and the name listener, then calls DestroyDrivers in case the owner has not.
    ~cPAFLForm() override;

    // The active main channels and the main buses of a main mix mode (0 for a mode beyond 6).
    static int MainsCountForMode(nMixerConfig::eMainMixMode mode);
    // Buses, not active channels: for mode 2 this gives 4 where MainsCountForMode gives 3.
    // Positions among the mix channels must be counted with this one.
    static int MainBusesForMode(nMixerConfig::eMainMixMode mode);
    // Where bus n's first channel lies among the mix channels of the configuration.
    static int DelayMixChannelIndex(const sMixerConfigurationSettings& configuration, UBYTE paflNumber);

    // Releases every driver's net object and unregisters the target-mix control; again, nothing.
    void DestroyDrivers();
    // May be called from another thread than the form's; the work is then queued to the form's
    // thread. Only the key matters, as the name is read again from the manager.
    void UpdateName(sChannelStripKey key, const QString& name) override;
    // Posts the pop-up's current target as the target mix of that bus.
    void SetTargetPAFLMix(UBYTE paflNumber);

    Q_INVOKABLE void selMixToPAFLPressed() {}
    Q_INVOKABLE void applyButtonTouched();
    Q_INVOKABLE void cancelButtonTouched();
    // Toggles one of the page's switch drivers; false for a driver not of this page.
    Q_INVOKABLE bool toggle(QObject* driver);

    // Counted from 0, and it can be a bus the configuration lacks; GetPAFLNumberInRange tells
    // whether it can be worked with.
    UBYTE GetCurrentPAFLNumber() const { return mCurrentPAFLNumber; }
    // Counted from 0, one less than the number in the linked delay's name. It keeps the value of
    // the last make pass that found the bus in range.
    int GetDelayMixChannelIndex() const { return mDelayMixChannelIndex; }
    // False after a remove pass, and while the current number has no bus in the configuration.
    bool ArePAFLNumberLinksMade() const { return mLinksMade; }
    // Whether a dialled PAFL number waits for its 2 s to pass.
    bool IsPAFLNumberApplyPending() const { return mApplyTimer != 0; }
    // A copy, so a caller's key does not change when the page moves to another bus.
    sChannelStripKey GetTargetMix() const { return mTargetMix; }
    // The delay intermediate the delay driver follows now ("" while no link is made).
    const std::string& GetLinkedDelayName() const { return mLinkedDelayName; }
    cUITargetPAFLMixChannelControl* GetTargetControl() const { return mTargetControl; }
    cQtIntegerSwitchDriver* GetPAFLNumberSwitchDriver() const { return mPAFLNumberSwitch; }
    // Null before one is followed and again once the receive point is deleted, since it is held in
    // a QPointer.
    cAudioReceivePoint* GetFollowedReceivePoint() const { return mReceivePoint; }
    // Held in a QPointer too, so it turns null when the socket is deleted; test it at each use.
    cSocket* GetCurrentSocket() const { return mCurrentSocket; }

    cQtSignalSlotMeterDriver* GetExtIpMeterDriverLeft() const { return mExtIpMeterLeft; }
    cQtSignalSlotMeterDriver* GetExtIpMeterDriverRight() const { return mExtIpMeterRight; }
    cQtListBoxBackendBase* GetSocketSourceListDriver() const { return mSourceList; }
    cQtSignalSlotContinuousControllerDriver* GetPAFLNumberDriver() const { return mPAFLNumber; }
    cQtSignalSlotContinuousControllerDriver* GetDelayDriver() const { return mDelay; }
    cQtSignalSlotContinuousControllerDriver* GetPFLTrimDriver() const { return mPFLTrim; }
    cQtSignalSlotContinuousControllerDriver* GetSourceNumberDriver() const { return mSourceNumber; }
    cQtSignalSlotContinuousControllerDriver* GetExtIpGainDriver() const { return mExtIpGain; }
    cQtSignalSlotContinuousControllerDriver* GetExtIpTrimDriver() const { return mExtIpTrim; }
    // The index follows kGains and is not checked: 0 to 11, where 2 * leg + 1 is the leg's gain to
    // the right PAFL side.
    cQtSignalSlotContinuousControllerDriver* GetGainDriver(int index) const { return mGains[size_t(index)]; }
    bool GetGainVisible(int index) const { return mGainVisible[size_t(index)]; }
    // These twelve getters name the rows of kGains by fixed index, so moving a row there means
    // changing them, and the visibility getters below, to match.
    cQtSignalSlotContinuousControllerDriver* GetMainLeftToPAFLLeftDriver() const { return mGains[0]; }
    cQtSignalSlotContinuousControllerDriver* GetMainLeftToPAFLRightDriver() const { return mGains[1]; }
    cQtSignalSlotContinuousControllerDriver* GetMainRightToPAFLLeftDriver() const { return mGains[2]; }
    cQtSignalSlotContinuousControllerDriver* GetMainRightToPAFLRightDriver() const { return mGains[3]; }
    cQtSignalSlotContinuousControllerDriver* GetMainCentreToPAFLLeftDriver() const { return mGains[4]; }
    cQtSignalSlotContinuousControllerDriver* GetMainCentreToPAFLRightDriver() const { return mGains[5]; }
    cQtSignalSlotContinuousControllerDriver* GetMainLFEToPAFLLeftDriver() const { return mGains[6]; }
    cQtSignalSlotContinuousControllerDriver* GetMainLFEToPAFLRightDriver() const { return mGains[7]; }
    cQtSignalSlotContinuousControllerDriver* GetMainLSurrToPAFLLeftDriver() const { return mGains[8]; }
    cQtSignalSlotContinuousControllerDriver* GetMainLSurrToPAFLRightDriver() const { return mGains[9]; }
    cQtSignalSlotContinuousControllerDriver* GetMainRSurrToPAFLLeftDriver() const { return mGains[10]; }
    cQtSignalSlotContinuousControllerDriver* GetMainRSurrToPAFLRightDriver() const { return mGains[11]; }
    // The same index as the driver getters. QML reads all twelve flags again on
    // gainVisibleChanged, whichever of them changed.
    bool GetMainLeftToPAFLLeftVisible() const { return mGainVisible[0]; }
    bool GetMainLeftToPAFLRightVisible() const { return mGainVisible[1]; }
    bool GetMainRightToPAFLLeftVisible() const { return mGainVisible[2]; }
    bool GetMainRightToPAFLRightVisible() const { return mGainVisible[3]; }
    bool GetMainCentreToPAFLLeftVisible() const { return mGainVisible[4]; }
    bool GetMainCentreToPAFLRightVisible() const { return mGainVisible[5]; }
    bool GetMainLFEToPAFLLeftVisible() const { return mGainVisible[6]; }
    bool GetMainLFEToPAFLRightVisible() const { return mGainVisible[7]; }
    bool GetMainLSurrToPAFLLeftVisible() const { return mGainVisible[8]; }
    bool GetMainLSurrToPAFLRightVisible() const { return mGainVisible[9]; }
    bool GetMainRSurrToPAFLLeftVisible() const { return mGainVisible[10]; }
    bool GetMainRSurrToPAFLRightVisible() const { return mGainVisible[11]; }
    const QString& GetMixToPAFLLeftText() const { return mMixToPAFLLeftText; }
    const QString& GetMixToPAFLRightText() const { return mMixToPAFLRightText; }
    const QString& GetMixToPAFLCentreText() const { return mMixToPAFLCentreText; }
    cQtBooleanSwitchDriver* GetExtIpSceneSafeDriver() const { return mExtIpSceneSafe; }
    cQtBooleanSwitchDriver* GetExtIpPadDriver() const { return mExtIpPad; }
    cQtBooleanSwitchDriver* GetExtIp48VDriver() const { return mExtIp48V; }
    cQtBooleanSwitchDriver* GetMixFollowsMixPAFLDriver() const { return mMixFollowsMixPAFL; }
    cQtBooleanSwitchDriver* GetMixFollowsInputPAFLDriver() const { return mMixFollowsInputPAFL; }
    cQtBooleanSwitchDriver* GetSelFollowsPAFLDriver() const { return mSelFollowsPAFL; }
    cQtBooleanSwitchDriver* GetAdditiveModeDriver() const { return mAdditiveMode; }
    cQtBooleanSwitchDriver* GetOutputAFLDriver() const { return mOutputAFL; }
    cQtBooleanSwitchDriver* GetInputAFLDriver() const { return mInputAFL; }
    cQtBooleanSwitchDriver* GetExtIpTalkToPAFLDriver() const { return mExtIpTalkToPAFL; }
    int GetMainsCount() const { return mMainsCount; }
    int GetMainMixModeInt() const { return mMainMixModeInt; }
    // The mode is stored as an int for the QML property, and this turns it back into the enum.
    nMixerConfig::eMainMixMode GetMainMixMode() const { return nMixerConfig::eMainMixMode(mMainMixModeInt); }
    bool GetApplyButtonEnabled() const { return mApplyButtonEnabled; }
    bool GetCancelButtonEnabled() const { return mCancelButtonEnabled; }
    bool GetSourceNumberWidgetVisible() const { return mSourceNumberWidgetVisible; }
    bool GetSourceNumberFxUnitWidgetVisible() const { return mSourceNumberFxUnitWidgetVisible; }
    const QString& GetSourceNumberWidgetLabel() const { return mSourceNumberWidgetLabel; }
    bool GetSourceNumberWidgetSuffixVisible() const { return mSourceNumberWidgetSuffixVisible; }
    const QString& GetSourceNumberWidgetSuffix() const { return mSourceNumberWidgetSuffix; }
    const QString& GetExtIpPreampPanelTitle() const { return mExtIpPreampPanelTitle; }
    bool GetExtIpPreampPanelVisible() const { return mExtIpPreampPanelVisible; }
    bool GetExtIP48VSwitchVisible() const { return mExtIP48VSwitchVisible; }
    bool GetExtIpGainWidgetVisible() const { return mExtIpGainWidgetVisible; }
    bool GetExtIpPadSwitchVisible() const { return mExtIpPadSwitchVisible; }
    bool GetExtIpSceneSafeSwitchVisible() const { return mExtIpSceneSafeSwitchVisible; }
    bool GetExtIpTrimWidgetVisible() const { return mExtIpTrimWidgetVisible; }
    bool GetExtIpMeterVisible() const { return mExtIpMeterVisible; }
    bool GetExtIpRightMeterVisible() const { return mExtIpRightMeterVisible; }
    bool GetFullPAFL() const { return mFullPAFL; }
    bool GetPAFLNumberInRange() const { return mPAFLNumberInRange; }
    cDelayUnitsBackend* GetUnitsBackend() const { return mUnitsBackend; }
    // A fixed value, which lets the property be CONSTANT. Whether the user holds the permission
    // can change and is read through HavePermission.
    int GetUserPermission() const { return 0; }
    // Asks again at each call, so nothing here can go stale; havePermissionChanged tells QML when
    // to ask.
    bool HavePermission() const;
    cSelMixToPAFLBackend* GetSelMixToPAFLBackend() const { return mSelMixToPAFL; }
    const QString& GetMixToPAFLPanelTitle() const { return mMixToPAFLPanelTitle; }
    bool GetShowErrorImage() const { return mShowErrorImage; }

public slots:
    // Runs on the number switch's change, so a bus chosen elsewhere on the surface and one dialled
    // on this page take the same path.
    void PAFLNumberChanged();
    // Only starts or restarts the wait. The number reaches the switch from timerEvent, so nothing
    // is relinked while the user is still dialling.
    void UserChangedPAFLMixNumber();
    // The links are made again even if the bus number stays the same, because the position of the
    // delay's mix channel depends on the counts of groups, FX sends and auxes.
    void MixerConfigurationChanged();
    // Hears changes for every bus, whoever made them, and acts just for the one shown.
    void UpdateTargetPAFLMixChannel(UBYTE paflNumber);
    // Runs when the pop-up's channel changes. The choice is posted for the current bus, so with no
    // usable bus it is dropped.
    void MixToPAFLChannelChanged(cChannel* channel);
    void SocketSourceListValueChanged();
    void SourceNumberValueChanged(int value);
    void ExtIpApplyPressed() { applyButtonTouched(); }
    void ExtIpCancelPressed() { cancelButtonTouched(); }
    void ExtIpSendPointHasChanged();
    void ExtIpHasPreampHasChanged();

signals:
    // Carries no value: the permission is not kept in the form, so QML has to read the property.
    void havePermissionChanged();
    // One signal for all twelve gains, without an index, so it cannot be raised through Store;
    // SetGainVisible sends it.
    void gainVisibleChanged();
    // From here on the signals carry the new value, because Store calls them with it. A signal for
    // a new stored property needs one argument of a fitting type.
    void mixToPAFLLeftTextChanged(QString text);
    void mixToPAFLRightTextChanged(QString text);
    void mixToPAFLCentreTextChanged(QString text);
    void mainsCountChanged(int count);
    void mainMixModeIntChanged(int mode);
    void applyButtonEnabledChanged(bool enabled);
    void cancelButtonEnabledChanged(bool enabled);
    void sourceNumberWidgetVisibleChanged(bool visible);
    void sourceNumberFxUnitWidgetVisibleChanged(bool visible);
    void sourceNumberWidgetLabelChanged(QString text);
    void sourceNumberWidgetSuffixVisibleChanged(bool visible);
    void sourceNumberWidgetSuffixChanged(QString text);
    void extIpPreampPanelTitleChanged(QString text);
    void extIpPreampPanelVisibleChanged(bool visible);
    void extIP48VSwitchVisibleChanged(bool visible);
    void extIpGainWidgetVisibleChanged(bool visible);
    void extIpPadSwitchVisibleChanged(bool visible);
    void extIpSceneSafeSwitchVisibleChanged(bool visible);
    void extIpTrimWidgetVisibleChanged(bool visible);
    void extIpMeterVisibleChanged(bool visible);
    void extIpRightMeterVisibleChanged(bool visible);
    void fullPAFLChanged(bool full);
    void paflNumberInRangeChanged(bool inRange);
    void mixToPAFLPanelTitleChanged(QString text);
    void showErrorImageChanged(bool show);

protected:
    // Handles the wait for a dialled bus number and passes other timers to the base class.
    void timerEvent(QTimerEvent* event) override;

private:
    // Called once, by the constructor. A second call would overwrite the pointers while QML and
    // the connections still hold the first drivers.
    void CreateDrivers();
    // Called at the end of CreateDrivers. The drivers it covers must be set by then, since toggle
    // and DestroyDrivers use them like the others.
    void CreateExternalInputDrivers();
    // The driver is made with this form as its parent, so Qt deletes it with the form and no
    // delete is needed.
    cQtBooleanSwitchDriver* MakeSwitch(const char* name);
    cQtSignalSlotContinuousControllerDriver* MakeContinuous(const char* name, UWORD minimum, UWORD maximum,
                                                            bool levelType);
    // Reads the mixer configuration the stage-box discovery object holds, and sets the mains.
    sMixerConfigurationSettings ReadMixerConfiguration();
    // remove: a remove pass; forMixerChange: made because the mixer configuration changed.
    void PAFLNumberLinks(bool remove, bool forMixerChange);
    // 0 makes the links, 1 removes them. Both work on mCurrentPAFLNumber, so the number must be
    // the same for a make and the remove that undoes it.
    void LinkBusDrivers(UBYTE remove);
    // Called from LinkBusDrivers with its flag, so the external input's links are made and removed
    // together with the bus's own.
    void LinkExternalInputDrivers(UBYTE remove);
    // Expects mMainMixModeInt to be current, as the legs of the mains are chosen from it, so the
    // configuration is read first.
    void MixToPAFLChanged(UBYTE paflNumber);
    // Needed after a change of the target mix, of its name or of the configuration, since the
    // title depends on all three.
    void UpdateMixToPAFLPanelTitle();
    // Takes an index from 0 to 11, unchecked, and sends the shared signal only when the flag
    // really changes.
    void SetGainVisible(int index, bool visible);
    // Takes an eLeg value and sets its two gains together; this can send gainVisibleChanged twice.
    void SetLegsVisible(int leg, bool visible);

    // The external input (PAFLFormExternalInput.cpp).
    void FollowReceivePoint(UBYTE paflNumber);
    void Refresh();
    void ShowActualSource(const cAudioSendPoint* sendPoint);
    void ShowTrimAndMeters(bool show);
    void LinkPreamp(UBYTE remove);
    void LinkSceneSafe(UBYTE remove);
    void SelectionChanged();
    void Validate();
    void UpdateSuffix();
    // The list's value and the number the current source would show; false for no source to show.
    bool SourceAgrees(const cAudioSendPoint* sendPoint, int value, int number) const;
    const cAudioSendPoint* SelectedSendPoint(int value, int number) const;
    int SocketRow(const cSocket* socket) const;
    void LoadSocketList(int location);
    void SetSelectionValue(int value);

    // Both values must be of exactly the same type, as one template parameter is deduced from the
    // two. That is why an enum is cast to int before it is stored in an int member.
    template <typename T, typename tSignal>
    void Store(T& member, const T& value, tSignal signal)
    {
        if (member != value)
        {
            // Assigned before the signal, so a handler that reads the getter sees the new value.
            // An equal value sends nothing, which also ends a loop of handlers setting the same
            // value.
            member = value;
            emit(this->*signal)(value);
        }
    }

    // Drivers.
    cQtSignalSlotContinuousControllerDriver* mPAFLNumber = nullptr;
    // The bus number in force on the surface. mPAFLNumber above is just the entry field and can
    // differ from it until the wait ends.
    cQtIntegerSwitchDriver* mPAFLNumberSwitch = nullptr;
    cQtBooleanSwitchDriver* mMixFollowsMixPAFL = nullptr;
    cQtBooleanSwitchDriver* mMixFollowsInputPAFL = nullptr;
    cQtBooleanSwitchDriver* mSelFollowsPAFL = nullptr;
    cQtBooleanSwitchDriver* mAdditiveMode = nullptr;
    cQtBooleanSwitchDriver* mOutputAFL = nullptr;
    cQtBooleanSwitchDriver* mInputAFL = nullptr;
    cQtSignalSlotContinuousControllerDriver* mDelay = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPFLTrim = nullptr;
    // Null until CreateDrivers fills it. Index n is row n of kGains, and all twelve are linked and
    // released in that order.
    std::array<cQtSignalSlotContinuousControllerDriver*, kNumberOfGains> mGains{};
    // DestroyDrivers uses this and the external input drivers below without null checks, so they
    // must be set by the time construction ends.
    cQtBooleanSwitchDriver* mExtIpTalkToPAFL = nullptr;
    cQtSignalSlotContinuousControllerDriver* mExtIpTrim = nullptr;
    cQtSignalSlotMeterDriver* mExtIpMeterLeft = nullptr;
    cQtSignalSlotMeterDriver* mExtIpMeterRight = nullptr;
    cQtListBoxBackend<cPreampFormBackend::eSourceSelection>* mSourceList = nullptr;
    cQtSignalSlotContinuousControllerDriver* mSourceNumber = nullptr;
    cQtSignalSlotContinuousControllerDriver* mExtIpGain = nullptr;
    cQtBooleanSwitchDriver* mExtIp48V = nullptr;
    cQtBooleanSwitchDriver* mExtIpPad = nullptr;
    cQtBooleanSwitchDriver* mExtIpSceneSafe = nullptr;

    // Holds the target mix of each bus. It is made under the message-poll lock and released last
    // in DestroyDrivers, under the same lock.
    cUITargetPAFLMixChannelControl* mTargetControl = nullptr;
    cDelayUnitsBackend* mUnitsBackend = nullptr;
    cSelMixToPAFLBackend* mSelMixToPAFL = nullptr;

    // Counted from 0. It must still hold the old bus during a remove pass, as the parameters to
    // unlink are this number plus a base.
    UBYTE mCurrentPAFLNumber = 0;
    // Kept from the last make pass with a bus in range; the remove pass goes by mLinkedDelayName
    // instead.
    int mDelayMixChannelIndex = 0;
    // Set when the delay is linked and cleared when it is unlinked, so an empty string also means
    // there is no delay link to remove.
    std::string mLinkedDelayName;
    // The id from startTimer, or 0 for no timer. It must return to 0 whenever the timer is killed,
    // since the pending state is read from it.
    int mApplyTimer = 0;
    // Lets a remove pass return at once when nothing is linked, as after a bus number out of
    // range.
    bool mLinksMade = false;
    // Also the key the name listener is registered under, so the listener must be withdrawn before
    // this changes.
    sChannelStripKey mTargetMix{MAIN_CHANNEL, 0};
    // Whether a registration for mTargetMix is held. It stays false for NO_CHANNEL and when there
    // is no name manager.
    bool mListeningToTarget = false;
    // Set once and not cleared: a form whose drivers are released cannot be linked again.
    bool mDestroyed = false;

    // The external input.
    QPointer<cAudioReceivePoint> mReceivePoint;
    // Identifies one connection, so it can be undone without touching other connections between
    // the same objects.
    QMetaObject::Connection mReceivePointConnection;
    // A QPointer turns null by itself when the socket is deleted, so no dangling pointer is left
    // behind.
    QPointer<cSocket> mCurrentSocket;
    QMetaObject::Connection mSocketConnection;
    // The input sockets of the selected location, or none.
    QList<cSocket*> mSockets;
    int mSocketLocation = 0;
    bool mPreampLinked = false;
    std::string mPreampName;
    bool mSceneSafeLinked = false;
    UWORD mSceneSafeParameter = 0;

    // Stored properties.
    std::array<bool, kNumberOfGains> mGainVisible{};
    QString mMixToPAFLLeftText;
    QString mMixToPAFLRightText;
    QString mMixToPAFLCentreText;
    // Stored together with the mode below by ReadMixerConfiguration, from one copy of the
    // configuration, so the two agree.
    int mMainsCount = 0;
    // An int so QML can read it. MixToPAFLChanged takes the mode from here, not from the
    // configuration, so a stale value would show the wrong legs.
    int mMainMixModeInt = 0;
    bool mApplyButtonEnabled = false;
    bool mCancelButtonEnabled = false;
    bool mSourceNumberWidgetVisible = false;
    bool mSourceNumberFxUnitWidgetVisible = false;
    QString mSourceNumberWidgetLabel;
    bool mSourceNumberWidgetSuffixVisible = false;
    QString mSourceNumberWidgetSuffix;
    QString mExtIpPreampPanelTitle;
    bool mExtIpPreampPanelVisible = false;
    bool mExtIP48VSwitchVisible = false;
    bool mExtIpGainWidgetVisible = false;
    bool mExtIpPadSwitchVisible = false;
    bool mExtIpSceneSafeSwitchVisible = false;
    bool mExtIpTrimWidgetVisible = false;
    bool mExtIpMeterVisible = false;
    bool mExtIpRightMeterVisible = false;
    bool mFullPAFL = false;
    // Set by the make pass before it links. While false, the bus-dependent drivers are not linked
    // by that pass.
    bool mPAFLNumberInRange = false;
    QString mMixToPAFLPanelTitle;
    // Set with the title: true when the configuration lacks the target mix, false again once it
    // exists.
    bool mShowErrorImage = false;
};
