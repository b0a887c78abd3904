/*
 * Publishes one input channel to QML as properties, in two halves that share the object. The
 * engine half works through the CreateRemove methods, which take a direction flag for making or
 * removing, and keeps one record per link group in an array indexed by the link enum. The receiver
 * half takes device signals in through public slots, holds the latest values in plain members and
 * shows them through properties with notify signals. The channel is fixed at construction, while
 * the mix, the sockets and the receiver devices can change during the strip's life.
 */
#pragma once

// The processing overview's strip of one input channel: drivers of its preamp (gain, pad, 48V,
// SRC bypass, preamp model), polarity, gate and compressor graphs, insert summaries, filter and
// PEQ curves, pan, send and meters, linked by name to the channel's and its socket's engine
// objects, and the state of a wireless receiver channel that feeds it.
// Every link remembers what it was made with and is removed before it is made again, so a driver
// never holds two links after a configuration, socket or mix change; a removal pass takes the
// preamp meters too.
// Made by the counted handle on the QML engine thread and used there only; no lock. Links are
// queued on the system builder; the drivers take the message-poll lock themselves.
#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "TouchScreen/Forms/Processing/Overview/MultiChannelStripLink.h"

#include <QObject>
#include <QPointer>

#include <string>

// Forward declarations are enough here because the header only holds or passes pointers to these
// classes. Code that calls into a driver must include that driver's own header.
class cChannel;
class cCompGraphBackend;
class cExpanderGraphBackend;
class cInsertSummaryDriver;
class cMeterHubDriver;
class cPEQDriver;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtSignalSlotContinuousControllerDriver;
class cQtSignalSlotMeterDriver;
class cRoutingSendData;

// The input strip's link groups, each remembered on its own.
enum eMultiChannelInputLink
{
    // The values are used directly as indexes into mLinks, so they must stay consecutive from 0:
    // preamp gain is 0, the pan is 18 and the send is 19.
    INPUT_LINK_PREAMP_GAIN,
    INPUT_LINK_PAD,
    INPUT_LINK_48V,
    INPUT_LINK_POL,
    INPUT_LINK_SRC_BYPASS,
    INPUT_LINK_PREAMP_MODEL,
    INPUT_LINK_PREAMP_METER_LEFT,
    INPUT_LINK_PREAMP_METER_RIGHT,
    INPUT_LINK_FILTERS,
    INPUT_LINK_PEQ,
    INPUT_LINK_GATE_GRAPH,
    INPUT_LINK_GATE_GR_METER,
    INPUT_LINK_INSERT_A,
    INPUT_LINK_INSERT_B,
    INPUT_LINK_COMP_GRAPH,
    INPUT_LINK_COMP_GR_METER,
    INPUT_LINK_CHANNEL_METER_LEFT,
    INPUT_LINK_CHANNEL_METER_RIGHT,
    INPUT_LINK_PAN,
    INPUT_LINK_SEND,
    // Must stay last, because it sizes mLinks. With the twenty groups above it is 20, so a new
    // group put before it gets a record without any other change; a group put after it would index
    // past the array.
    INPUT_LINK_COUNT,
};

// Two kinds of driver property are declared here. Those marked CONSTANT have no notify signal, so
// a QML binding is not told if the pointer changes later; such a driver has to exist before QML
// first reads it. Values that change while the strip is shown have a NOTIFY signal instead, and a
// binding follows them only when that signal is emitted.
class cMultiChannelInputStripBackEnd : public cMultiChannelStripBackEnd
{
    Q_OBJECT
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* preampDriver MEMBER mPreampDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* padDriver MEMBER mPadDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* phantomPowerDriver MEMBER mPhantomPowerDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* polDriver MEMBER mPolDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* srcBypassDriver MEMBER mSRCBypassDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* preampModelTypeDriver MEMBER mPreampModelTypeDriver CONSTANT)
    Q_PROPERTY(cExpanderGraphBackend* gateGraphBackend MEMBER mGateGraphBackend CONSTANT)
    Q_PROPERTY(cInsertSummaryDriver* insertADriver MEMBER mInsertADriver CONSTANT)
    Q_PROPERTY(cPEQDriver* filtersGraphDriver MEMBER mFiltersGraphDriver CONSTANT)
    Q_PROPERTY(cPEQDriver* peqGraphDriver MEMBER mPEQGraphDriver CONSTANT)
    Q_PROPERTY(cCompGraphBackend* compGraphBackend MEMBER mCompGraphBackend CONSTANT)
    Q_PROPERTY(cInsertSummaryDriver* insertBDriver MEMBER mInsertBDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* panDriver MEMBER mPanDriver CONSTANT)
    Q_PROPERTY(cRoutingSendData* routingSendData MEMBER mRoutingSendData CONSTANT)
    Q_PROPERTY(cMeterHubDriver* channelMeterHubLeftDriver MEMBER mChannelMeterHubLeftDriver NOTIFY channelMeterHubLeftDriverChanged)
    Q_PROPERTY(cMeterHubDriver* channelMeterHubRightDriver MEMBER mChannelMeterHubRightDriver NOTIFY channelMeterHubRightDriverChanged)
    Q_PROPERTY(cMeterHubDriver* preampMeterHubLeftDriver MEMBER mPreampMeterHubLeftDriver NOTIFY preampMeterHubLeftDriverChanged)
    Q_PROPERTY(cMeterHubDriver* preampMeterHubRightDriver MEMBER mPreampMeterHubRightDriver NOTIFY preampMeterHubRightDriverChanged)
    Q_PROPERTY(cMeterHubDriver* gateGRMeterHubDriver MEMBER mGateGRMeterHubDriver NOTIFY gateGRMeterHubDriverChanged)
    Q_PROPERTY(cMeterHubDriver* compGRMeterHubDriver MEMBER mCompGRMeterHubDriver NOTIFY compGRMeterHubDriverChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterLeftDriver MEMBER mChannelMeterLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* channelMeterRightDriver MEMBER mChannelMeterRightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* preampMeterLeftDriver MEMBER mPreampMeterLeftDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* preampMeterRightDriver MEMBER mPreampMeterRightDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* gateGRMeterDriver MEMBER mGateGRMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* compGRMeterDriver MEMBER mCompGRMeterDriver CONSTANT)
    Q_PROPERTY(int panType READ GetPanType NOTIFY panTypeChanged)
    Q_PROPERTY(bool hasPreamp READ HasPreamp NOTIFY hasPreampChanged)
    Q_PROPERTY(bool hasSRCBypass READ HasSRCBypass NOTIFY hasSRCBypassChanged)
    Q_PROPERTY(cChannel* mixChannel READ GetMixChannel NOTIFY mixChannelChanged)
    Q_PROPERTY(bool displayExternalDeviceStatus READ GetDisplayExternalDeviceStatus NOTIFY displayExternalDeviceStatusChanged)
    Q_PROPERTY(bool externalDeviceDetectionEnabled READ GetExternalDeviceDetectionEnabled WRITE SetExternalDeviceDetectionEnabled NOTIFY externalDeviceDetectionEnabledChanged)
    Q_PROPERTY(bool associatedChannelIsInput READ GetAssociatedChannelIsInput WRITE setAssociatedChannelIsInput NOTIFY associatedChannelIsInputChanged)
    Q_PROPERTY(bool externalDevicePk READ GetExternalDevicePk NOTIFY externalDevicePkChanged)
    Q_PROPERTY(bool externalDeviceMute READ GetExternalDeviceMute NOTIFY externalDeviceMuteChanged)
    Q_PROPERTY(float externalDeviceRFLevelFloat READ GetExternalDeviceRFLevelFloat NOTIFY externalDeviceRFLevelFloatChanged)
    Q_PROPERTY(int externalDeviceBatteryBars READ GetExternalDeviceBatteryBars NOTIFY externalDeviceBatteryBarsChanged)
    Q_PROPERTY(int externalDeviceBatteryBarsInvalid READ GetExternalDeviceBatteryBarsInvalid CONSTANT)
    Q_PROPERTY(bool externalDeviceConnected READ GetExternalDeviceConnected NOTIFY externalDeviceConnectedChanged)
    Q_PROPERTY(bool displayExternalDeviceBatteryBars READ GetDisplayBatteryBars NOTIFY displayExternalDeviceBatteryBarsChanged)
    Q_PROPERTY(bool displayExternalDeviceBatteryBlank READ GetDisplayBatteryBlank NOTIFY displayExternalDeviceBatteryBlankChanged)
    Q_PROPERTY(bool displayExternalDeviceBatteryCalc READ GetDisplayBatteryCalc NOTIFY displayExternalDeviceBatteryCalcChanged)
    Q_PROPERTY(bool displayExternalDeviceBatteryExt READ GetDisplayBatteryExt NOTIFY displayExternalDeviceBatteryExtChanged)
    Q_PROPERTY(bool displayExternalDeviceBatteryTime READ GetDisplayBatteryTime NOTIFY displayExternalDeviceBatteryTimeChanged)
public:
    // The arguments must be a C string and then an int, in that order. A std::string path has to
    // be passed through c_str(), while a bool for the second one promotes to int and prints as 0
    // or 1.
    static constexpr const char* kEmptySRCPathTrace = "Empty SRC source path %s RemoveLinks %d";
    // Lies outside the range of 0 to kMaximumBatteryBars, so it cannot be mistaken for a real bar
    // count. QML gets the same number through externalDeviceBatteryBarsInvalid and needs no
    // literal of its own.
    static constexpr int kBatteryBarsInvalid = 255;
    static constexpr int kMaximumBatteryBars = 5;
    // The largest UBYTE is used because 0 is an ordinary index. An index of 255 therefore cannot
    // be told apart from having none.
    static constexpr UBYTE kNoIndex = 255;

    explicit cMultiChannelInputStripBackEnd(cChannel* channel, QObject* parent = nullptr);
    // Work that depends on this class's overrides has to be done in this destructor: by the time
    // the base destructor runs, a virtual call no longer reaches them.
    ~cMultiChannelInputStripBackEnd() override;

    eStripType GetStripType() const override { return Input; }
    cChannel* GetChannel() const override { return mChannel; }
    // One entry point serves both directions: remove true takes links away, false makes them.
    // Among the group methods below, only the insert one is also given partial.
    void CreateRemoveAllAssignments(bool remove, bool partial) override;
    // The CONSTANT driver properties cannot announce that a driver has gone, so QML must stop
    // using the drivers before this runs. AreDriversDestroyed lets C++ callers ask afterwards.
    void DestroyDrivers() override;
    bool IsValidChannel() const;

    // The enum is handed to QML as a plain int, so QML compares numbers. Renumbering
    // nPanTypes::ePanType would change the meaning of those comparisons without a compile error.
    int GetPanType() const { return int(mPanType); }
    bool HasPreamp() const { return mHasPreamp; }
    bool HasSRCBypass() const { return mHasSRCBypass; }
    cChannel* GetMixChannel() const { return mMixChannel; }
    bool AreDriversDestroyed() const { return mDestroyed; }
    // Whether a making pass stands (no removal or teardown since), and how many have been made.
    bool AreAssignmentsMade() const { return mAssignmentsMade; }
    // Differs from AreAssignmentsMade in that it is a count and not a state: two reads that differ
    // show that links were made again in between, even if the state is true both times.
    int GetTimesAssignmentsMade() const { return mTimesAssignmentsMade; }
    // What each link group holds now (empty when nothing), for the strip's checks.
    const sMultiChannelStripLink& GetLink(eMultiChannelInputLink link) const { return mLinks[link]; }
    // Read from the pan's link record and not worked out from the current pan type, so it tells
    // which parameter the link was recorded with, even if the pan type has changed since.
    UWORD GetPanParameter() const { return mLinks[INPUT_LINK_PAN].mParameter; }

    bool GetDisplayExternalDeviceStatus() const { return mDisplayStatus; }
    bool GetExternalDeviceDetectionEnabled() const { return mDetectionEnabled; }
    // Named as the WRITE accessor of its property, so QML assignments arrive here as well as C++
    // calls.
    void SetExternalDeviceDetectionEnabled(bool enabled);
    bool GetAssociatedChannelIsInput() const { return mAssociatedChannelIsInput; }
    bool GetExternalDevicePk() const { return mPk; }
    bool GetExternalDeviceMute() const { return mMute; }
    float GetExternalDeviceRFLevelFloat() const { return mRFLevel; }
    int GetExternalDeviceBatteryBars() const { return mBatteryBars; }
    int GetExternalDeviceBatteryBarsInvalid() const { return kBatteryBarsInvalid; }
    bool GetExternalDeviceConnected() const { return mConnected; }
    bool GetDisplayBatteryBars() const { return mBatteryImage[BATTERY_BARS]; }
    bool GetDisplayBatteryBlank() const { return mBatteryImage[BATTERY_BLANK]; }
    bool GetDisplayBatteryCalc() const { return mBatteryImage[BATTERY_CALC]; }
    bool GetDisplayBatteryExt() const { return mBatteryImage[BATTERY_EXT]; }
    bool GetDisplayBatteryTime() const { return mBatteryImage[BATTERY_TIME]; }
    // Null when no device is held, and also once the device has been deleted, because the member
    // is a QPointer. Callers should test the result at each use and not keep it. The inline
    // conversion needs the full class, which is why the device headers are included above.
    cUIExternalDevice* GetShureDevice() const { return mShureDevice; }
    cUISennheiserMediaControlDevice* GetSennheiserDevice() const { return mSennheiserDevice; }

    // The conversions of receiver values to what the strip shows.
    static float ShureRFLevel(SWORD level);
    // Takes a signed percentage, unlike the battery conversion, which takes an unsigned byte. All
    // three conversions are static, so they depend on their argument and on no strip's state, and
    // can be checked without making a strip.
    static float SennheiserRFLevel(SWORD percent);
    static int SennheiserBatteryBars(UBYTE percentage);

public slots:
    void RefreshSocketPreamp();
    void RefreshSocketSRCBypass();
    void RefreshMeterPoint();
    void UpdatePanVisibility();
    void InputConfigurationChanged() override;
    void SetMixChannel(cChannel* mix);
    // The lower-case first letter has to match the WRITE name in the Q_PROPERTY line; renaming
    // only one of them breaks the code that moc generates.
    void setAssociatedChannelIsInput(bool isInput);
    void ExternalRFSystemActiveStateChanged();
    void ExternalDeviceAudioSourceChanged(UBYTE deviceIndex, UBYTE channelIndex, sAudioSource source);
    void ExternalDeviceChannelValidityChanged(UBYTE channelIndex, bool valid);
    void SennheiserMediaControlDeviceAudioSourceChanged(UBYTE deviceIndex, UBYTE channelIndex, sAudioSource source);
    void SennheiserDeviceTypeValidChanged(UBYTE valid);
    // These slots differ from the strip's own signals only in the case of the first letter:
    // ExternalDeviceBatteryBarsChanged receives from a device, externalDeviceBatteryBarsChanged
    // tells QML. Mixing them up in a connect can still compile. The channel index says which of
    // the device's channels the value is for, so it has to be compared with mShureChannelIndex
    // before the value is shown.
    void ExternalDeviceBatteryBarsChanged(UBYTE channelIndex, UBYTE bars);
    void ExternalDeviceRFLevelChanged(UBYTE channelIndex, SWORD level);
    void ExternalDeviceMuteChanged(UBYTE channelIndex, UBYTE mute);
    void ExternalDeviceClipChanged(UBYTE channelIndex, UBYTE clip);
    void ExternalDeviceConnectedChanged(UBYTE channelIndex, bool connected);
    void ExternalDeviceBatteryTypeChanged(UBYTE channelIndex, UBYTE type);
    void ExternalDeviceBatteryMinsChanged(UBYTE channelIndex, UWORD minutes);
    void ExternalDevicePowerSourceChanged(UBYTE channelIndex, UBYTE source);
    // The WirelessMic slots carry no channel index, in line with the Sennheiser state below, which
    // keeps a device index but no channel index. Which channel the values belong to therefore has
    // to be settled when subscribing.
    void WirelessMicBatteryPercentageChanged(UBYTE percentage);
    void WirelessMicRFLevelPercentageChanged(SWORD percent);
    void WirelessMicMuteChanged(UBYTE mute);
    void WirelessMicClipChanged(UBYTE clip);

signals:
    // The hub properties are MEMBER properties, so the setter that moc generates emits these when
    // a write through the property system changes the pointer. A direct assignment in C++ emits
    // nothing.
    void channelMeterHubLeftDriverChanged();
    void channelMeterHubRightDriverChanged();
    void preampMeterHubLeftDriverChanged();
    void preampMeterHubRightDriverChanged();
    void gateGRMeterHubDriverChanged();
    void compGRMeterHubDriverChanged();
    void panTypeChanged();
    void hasPreampChanged();
    void hasSRCBypassChanged();
    // A notify signal may carry at most one argument, and it must have the property's type.
    // Changing the type of a property therefore means changing its signal too.
    void mixChannelChanged(cChannel* mix);
    void displayExternalDeviceStatusChanged(bool value);
    void externalDeviceDetectionEnabledChanged(bool value);
    void associatedChannelIsInputChanged(bool value);
    void externalDevicePkChanged(bool value);
    void externalDeviceMuteChanged(bool value);
    void externalDeviceRFLevelFloatChanged(float value);
    void externalDeviceBatteryBarsChanged(int value);
    void externalDeviceConnectedChanged(bool value);
    void displayExternalDeviceBatteryBarsChanged(bool value);
    void displayExternalDeviceBatteryBlankChanged(bool value);
    void displayExternalDeviceBatteryCalcChanged(bool value);
    void displayExternalDeviceBatteryExtChanged(bool value);
    void displayExternalDeviceBatteryTimeChanged(bool value);

private:
    enum eBatteryImage
    {
        // Indexes into mBatteryImage, with one flag and one bool property for each image.
        // BATTERY_IMAGE_COUNT sizes the array and must stay last.
        BATTERY_BARS,
        BATTERY_BLANK,
        BATTERY_CALC,
        BATTERY_EXT,
        BATTERY_TIME,
        BATTERY_IMAGE_COUNT,
    };

    void MakeDrivers();
    bool LinksThisStrip() const;
    // Concerns the number of users connected to this strip, not the wireless receiver; the
    // receiver's state is mConnected, read through GetExternalDeviceConnected.
    bool IsConnected() const { return GetConnectionCount() > 0; }
    // Returns the string by value. A c_str() taken from the temporary is valid only to the end of
    // that statement, so keep the string in a variable if the pointer is needed longer.
    std::string Name(const char* control) const;
    cSocket* InputSocket() const;

    void CreateRemovePreampAssignments(bool remove);
    void CreateRemoveDeAttenAssignments(bool remove);
    void CreateRemoveSRCBypassAssignments(bool remove);
    void CreateRemovePrempModelTypeAssignments(bool remove);
    void CreateRemovePreampLeftMeterAssignments(bool remove);
    void CreateRemovePreampRightMeterAssignments(bool remove);
    void CreateRemoveFiltersGraphAssignments(bool remove);
    void CreateRemoveEQAssignments(bool remove);
    void CreateRemoveGateGraphAssignments(bool remove);
    void CreateRemoveGateGRMeterAssignments(bool remove);
    void CreateRemoveInsertAssignments(bool remove, bool partial);
    void CreateRemoveCompGraphAssignments(bool remove);
    void CreateRemoveCompGRMeterAssignments(bool remove);
    void CreateRemoveChannelMeterLeftAssignments(bool remove);
    void CreateRemoveChannelMeterRightAssignments(bool remove);
    void CreateRemovePanAssignments(bool remove);
    void CreateRemoveSendAssignments(bool remove);
    // Driver and link must name the same meter. A mismatched pair would put one meter's link in
    // another's record, and a later removal would then work from the wrong record.
    void LinkMeter(cQtSignalSlotMeterDriver* driver, eMultiChannelInputLink link, UWORD parameter, bool remove);
    // Takes two engine object names but has a single group, INPUT_LINK_FILTERS, and a single graph
    // driver to serve, so the high and low filter links have to be made and removed as a pair.
    void LinkFilters(const std::string& hpf, const std::string& lpf, bool remove);
    void LinkEQ(const std::string& object, bool remove);

    void RefreshExternalDevices();
    // The device is passed in and not read from mShureDevice, so a caller can end the subscription
    // to one device and start it on another in either order relative to updating the member.
    void SubscribeToExternalDevice(cUIExternalDevice* device, UBYTE deviceIndex, UBYTE channelIndex, bool enable);
    void SubscribeToSennheiserMediaControlDevice(cUISennheiserMediaControlDevice* device, UBYTE deviceIndex,
                                                 bool enable);
    void CalculateBatteryImageStates();
    bool MatchesInputSource(sAudioSource source) const;
    // Go through these setters and do not assign the members directly: a plain assignment emits no
    // notify signal, and QML would keep showing the old value.
    void SetPanType(nPanTypes::ePanType type);
    void SetHasPreamp(bool value);
    void SetHasSRCBypass(bool value);
    void SetDisplayExternalDeviceStatus(bool value);
    void SetPk(bool value);
    void SetMute(bool value);
    void SetRFLevel(float value);
    void SetBatteryBars(int value);
    void SetConnected(bool value);
    // The battery type, minutes and power source have no property of their own. What QML can see
    // of the battery is the bar count and the image flags.
    void SetBatteryType(UBYTE value);
    void SetBatteryMins(UWORD value);
    void SetPowerSource(UBYTE value);
    void SetBatteryImage(eBatteryImage image, bool value);

    // Set once in the constructor. It is a plain pointer that is not cleared if the channel is
    // deleted, so the channel must outlive the strip's use of it.
    cChannel* const mChannel;
    // The mix now selected, which can differ from mSendMix: after a switch from mix A to mix B
    // this can already be B while the standing send link still belongs to A.
    cChannel* mMixChannel = nullptr;

    cQtSignalSlotMeterDriver* mPreampMeterLeftDriver = nullptr;
    cQtSignalSlotMeterDriver* mPreampMeterRightDriver = nullptr;
    cQtSignalSlotMeterDriver* mGateGRMeterDriver = nullptr;
    cQtSignalSlotMeterDriver* mCompGRMeterDriver = nullptr;
    cQtSignalSlotMeterDriver* mChannelMeterLeftDriver = nullptr;
    cQtSignalSlotMeterDriver* mChannelMeterRightDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPreampDriver = nullptr;
    cQtBooleanSwitchDriver* mPadDriver = nullptr;
    cQtBooleanSwitchDriver* mPhantomPowerDriver = nullptr;
    cQtBooleanSwitchDriver* mPolDriver = nullptr;
    cQtBooleanSwitchDriver* mSRCBypassDriver = nullptr;
    cExpanderGraphBackend* mGateGraphBackend = nullptr;
    cInsertSummaryDriver* mInsertADriver = nullptr;
    cPEQDriver* mFiltersGraphDriver = nullptr;
    cPEQDriver* mPEQGraphDriver = nullptr;
    cCompGraphBackend* mCompGraphBackend = nullptr;
    cInsertSummaryDriver* mInsertBDriver = nullptr;
    cQtSignalSlotContinuousControllerDriver* mPanDriver = nullptr;
    cRoutingSendData* mRoutingSendData = nullptr;
    cQtIntegerSwitchDriver* mPreampModelTypeDriver = nullptr;
    // Part of every strip's interface; this strip never sets them.
    cMeterHubDriver* mChannelMeterHubLeftDriver = nullptr;
    cMeterHubDriver* mChannelMeterHubRightDriver = nullptr;
    cMeterHubDriver* mPreampMeterHubLeftDriver = nullptr;
    cMeterHubDriver* mPreampMeterHubRightDriver = nullptr;
    cMeterHubDriver* mGateGRMeterHubDriver = nullptr;
    cMeterHubDriver* mCompGRMeterHubDriver = nullptr;

    nPanTypes::ePanType mPanType = nPanTypes::None;
    // Until the first refresh QML sees a strip with a preamp and without an SRC bypass.
    bool mHasPreamp = true;
    bool mHasSRCBypass = false;
    // The two sockets are remembered separately, so the preamp and the SRC bypass can each be tied
    // to a different socket. Either pointer turns null by itself if its socket is deleted.
    QPointer<cSocket> mPreampSocket;
    QPointer<cSocket> mSRCSocket;
    sMultiChannelStripLink mLinks[INPUT_LINK_COUNT];
    // The mix the send was linked to, so that it is taken from that mix.
    QPointer<cChannel> mSendMix;
    bool mDestroyed = false;
    bool mAssignmentsMade = false;
    int mTimesAssignmentsMade = 0;

    bool mDisplayStatus = false;
    bool mDetectionEnabled = false;
    bool mPk = false;
    bool mMute = false;
    float mRFLevel = 0.0F;
    int mBatteryBars = 0;
    bool mConnected = false;
    // The empty initialiser makes every flag false, so no battery image is shown until one is set.
    bool mBatteryImage[BATTERY_IMAGE_COUNT] = {};
    // This, the minutes and the power source start at the top of their types' ranges and not at 0,
    // so a 0 found here was stored later and is not just the starting value.
    UBYTE mBatteryType = 255;
    UWORD mBatteryMins = 0xFFFF;
    UBYTE mPowerSource = 255;
    bool mAssociatedChannelIsInput = false;

    QPointer<cUIExternalDevice> mShureDevice;
    UBYTE mShureDeviceIndex = kNoIndex;
    UBYTE mShureChannelIndex = kNoIndex;
    bool mShureChannelValid = false;
    // Deleting the device nulls mShureDevice, and Qt drops its connections, but this flag and the
    // indexes keep their values. Test the pointer along with the flag; the same goes for the
    // Sennheiser members.
    bool mShureSubscribed = false;
    QPointer<cUISennheiserMediaControlDevice> mSennheiserDevice;
    UBYTE mSennheiserDeviceIndex = kNoIndex;
    bool mSennheiserDeviceTypeValid = false;
    bool mSennheiserSubscribed = false;
};
