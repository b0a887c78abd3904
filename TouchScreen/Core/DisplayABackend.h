#pragma once

// The back end of one strip LCD of the south area: a net object that a
// surface display driver ("LCD Driver NetObject %d") informs of the strip it
// shows, and the drivers of the LCD's meters, peak LEDs and switches. Messages
// arrive on the syscall thread, are checked there and handed whole to the GUI
// thread by queued invocation, where every value is stored and signalled: the
// pages and the back end's own reads never race the syscall thread, so there
// is no lock. Made, linked and destroyed on the GUI thread by its south strips
// object, which calls DestroyDrivers before it deletes it.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEndPtr.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/DisplayValue.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <string>

class cAMMMeterBackend;
class cChannel;
class cChannelStripManager;
class cJVNetMessage;
class cMultiChannelStripBackEnd;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;
class cQtSignalSlotMeterDriver;

class cDisplayABackend : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mixChannel READ GetMixChannel NOTIFY mixChannelChanged)
    Q_PROPERTY(bool on READ IsOn NOTIFY onChanged)
    Q_PROPERTY(bool pre READ IsPre NOTIFY preChanged)
    Q_PROPERTY(bool safe READ IsSafe NOTIFY safeChanged)
    Q_PROPERTY(bool dca READ IsDCA NOTIFY dcaChanged)
    Q_PROPERTY(bool ammActive READ IsAMMActive NOTIFY ammActiveChanged)
    Q_PROPERTY(QString overrideText READ GetOverrideText NOTIFY overrideTextChanged)
    Q_PROPERTY(cDisplayValue rotaryValue READ GetRotaryValue NOTIFY rotaryValueChanged)
    Q_PROPERTY(cDisplayValue faderValue READ GetFaderValue NOTIFY faderValueChanged)
    Q_PROPERTY(QColor rotaryColour READ GetRotaryColour WRITE SetRotaryColour NOTIFY rotaryColourChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* leftMeterDriver READ GetLeftMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* rightMeterDriver READ GetRightMeterDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* leftMeterPeakLEDDriver READ GetLeftMeterPeakLEDDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rightMeterPeakLEDDriver READ GetRightMeterPeakLEDDriver CONSTANT)
    Q_PROPERTY(cAMMMeterBackend* ammMeterBackend READ GetAMMMeterBackend CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* faderTouchDriver READ GetFaderTouchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* freezeDriver READ GetFreezeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* prePostToggleDriver READ GetPrePostToggleDriver CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* faderTouchDriverDebug READ GetFaderTouchDriverDebug CONSTANT)
    Q_PROPERTY(int geqBand READ GetGEQBand NOTIFY geqBandChanged)
    Q_PROPERTY(QString geqBandText READ GetGEQBandText NOTIFY geqBandChanged)
    Q_PROPERTY(cMultiChannelStripBackEnd* stripBackend READ GetStripBackend NOTIFY channelChanged)
    Q_PROPERTY(bool faderValueOverride READ IsFaderValueOverride NOTIFY faderValueOverrideChanged)
public:
    static constexpr UWORD kNumberOfParameters = 18;
    enum eMethod : UWORD
    {
        CHANNEL_STRIP = 0x1000,
        MIX_CHANNEL_STRIP = 0x1001,
        ROTARY_TYPE_AND_RANGE = 0x1002,
        ROTARY_COLOUR = 0x1003,
        LEFT_METER = 0x1004,
        RIGHT_METER = 0x1005,
        PEAK_LEFT = 0x1006,
        PEAK_RIGHT = 0x1007,
        ON_ICON = 0x1008,
        PRE_ICON = 0x1009,
        SAFE = 0x100A,
        DCA = 0x100B,
        AMM_ACTIVE = 0x100C,
        ROTARY_VALUE = 0x100D,
        FADER_VALUE = 0x100E,
        GEQ_BAND = 0x100F,
        FADER_VALUE_OVERRIDE = 0x1010,
        GEQ_FADER_RESET = 0x1011,
    };
    static constexpr int kNoGEQBand = 28;
    static constexpr UBYTE kDisplaysPerBank = 12;
    // The surface objects and parameters the links reach; n is the display number.
    static constexpr const char* kDisplayDriverFormat = "LCD Driver NetObject %d";
    static constexpr const char* kMotorFaderFormat = "Control Surface Motor Fader %02d";
    static constexpr const char* kLeftBankSwitcher = "Channel Left Bank Switcher";
    static constexpr const char* kRightBankSwitcher = "Channel Right Bank Switcher";
    static constexpr const char* kBankSwitcherManager = "Bank Switcher Manager";
    static constexpr UWORD kMotorFaderTouch = 0x1001;
    static constexpr UWORD kShowFaderValuePreference = 0x1020;
    static constexpr UWORD kMeterInput = 0x1001;

    // The bank switcher a screen's bank links to, and its parameters for one display; false for
    // a bank without a switcher.
    struct sBankLinks
    {
        const char* mSwitcher;
        UWORD mFreeze;
        UWORD mPrePostToggle;
        UWORD mGEQFaderReset;
    };
    static bool BankLinksOf(int bank, UBYTE displayNumber, sBankLinks& links);
    // The surface discovery object's host prefix; empty while it serves this process's own objects.
    static std::string SurfacePrefix();

    cDisplayABackend(UBYTE displayNumber, const char* name, cChannelStripManager* stripManager,
                     const cControlData& controlData, QObject* parent);
    ~cDisplayABackend() override;

    // Queues the links to the surface's objects on the system builder. GUI thread.
    void CreateAssignments();
    // Unregisters the net object and destroys every driver; idempotent. GUI thread.
    void DestroyDrivers();
    // GUI thread: the reset message to the bank switcher, under the message-poll lock.
    void SendGEQResetMessage();
    // Syscall thread: checked here, applied on the GUI thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // "-Inf " for off; otherwise the gain in dB, truncated to one decimal.
    static QString GainToString(UWORD value);

    UBYTE GetDisplayNumber() const { return mDisplayNumber; }
    sChannelStripKey GetKey() const { return mKey; }
    cChannel* GetChannel() const { return mChannel; }
    cChannel* GetMixChannel() const { return mMixChannel; }
    bool IsOn() const { return mOn; }
    bool IsPre() const { return mPre; }
    bool IsSafe() const { return mSafe; }
    bool IsDCA() const { return mDCA; }
    bool IsAMMActive() const { return mAMMActive; }
    const QString& GetOverrideText() const { return mOverrideText; }
    const cDisplayValue& GetRotaryValue() const { return mRotaryValue; }
    const cDisplayValue& GetFaderValue() const { return mFaderValue; }
    const QColor& GetRotaryColour() const { return mRotaryColour; }
    void SetRotaryColour(const QColor& colour);
    int GetGEQBand() const { return mGEQBand; }
    const QString& GetGEQBandText() const { return mGEQBandText; }
    bool IsFaderValueOverride() const { return mFaderValueOverride; }
    cMultiChannelStripBackEnd* GetStripBackend() const { return mStripBackend.Get(); }

    cQtSignalSlotMeterDriver* GetLeftMeterDriver() const { return mLeftMeter; }
    cQtSignalSlotMeterDriver* GetRightMeterDriver() const { return mRightMeter; }
    cQtBooleanSwitchDriver* GetLeftMeterPeakLEDDriver() const { return mLeftPeak; }
    cQtBooleanSwitchDriver* GetRightMeterPeakLEDDriver() const { return mRightPeak; }
    cAMMMeterBackend* GetAMMMeterBackend() const { return mAMMMeter; }
    cQtBooleanSwitchDriver* GetFaderTouchDriver() const { return mFaderTouch; }
    cQtBooleanSwitchDriver* GetFreezeDriver() const { return mFreeze; }
    cQtBooleanSwitchDriver* GetPrePostToggleDriver() const { return mPrePostToggle; }
    cQtIntegerSwitchDriver* GetFaderTouchDriverDebug() const { return nullptr; }

public slots:
    void SetChannel(sChannelStripKey key);
    void SetMixChannel(sChannelStripKey key);
    void SetOn(bool on);
    void SetPre(bool pre);
    void SetSafe(bool safe);
    void SetDCA(bool dca);
    void SetAMMActive(bool active);
    void SetGEQBand(UBYTE band);
    void SetFaderValueOverride(bool override);
    void select();
    void configurationChanged();
    void resetGEQ();
    // The GEQ fader-flip manager's state changed: off clears the band.
    void GEQFaderFlipStateChanged();

signals:
    void channelChanged(cChannel* channel);
    void mixChannelChanged(cChannel* channel);
    void onChanged(bool on);
    void preChanged(bool pre);
    void safeChanged(bool safe);
    void dcaChanged(bool dca);
    void ammActiveChanged(bool active);
    void overrideTextChanged(QString text);
    void rotaryValueChanged();
    void faderValueChanged();
    void rotaryColourChanged();
    void geqBandChanged();
    void faderValueOverrideChanged();
    void rotaryTypeChanged();
    void ResetGEQSignal();

private:
    struct sHandler;
    static const sHandler* HandlerOf(UWORD method);
    // GUI thread: one checked message's payload.
    void Apply(UWORD method, const QByteArray& payload);
    void ApplyRotaryTypeAndRange(nChannelLCD::eChannelRotaryType type, UWORD minimum, UWORD maximum, UWORD value);
    void ApplyRotaryColour(UBYTE colour);
    void ApplyRotaryRawValue(UWORD value);
    void ApplyFaderRawValue(UWORD value);
    void StoreFlag(bool& flag, bool value, void (cDisplayABackend::*signal)(bool));
    cChannel* Resolve(sChannelStripKey key) const;

    const UBYTE mDisplayNumber;
    const cControlData mControlData;
    cChannelStripManager* const mStripManager;
    sChannelStripKey mKey;
    cChannel* mChannel = nullptr;
    cChannel* mMixChannel = nullptr;
    bool mOn = false;
    bool mPre = false;
    bool mSafe = false;
    bool mDCA = false;
    bool mAMMActive = false;
    QColor mRotaryColour;
    cDisplayValue mRotaryValue;
    cDisplayValue mFaderValue;
    QString mOverrideText;
    int mGEQBand = kNoGEQBand;
    QString mGEQBandText;
    bool mFaderValueOverride = false;
    cMultiChannelStripBackEndPtr mStripBackend;
    bool mDriversDestroyed = false;

    cQtSignalSlotMeterDriver* mLeftMeter = nullptr;
    cQtSignalSlotMeterDriver* mRightMeter = nullptr;
    cQtBooleanSwitchDriver* mLeftPeak = nullptr;
    cQtBooleanSwitchDriver* mRightPeak = nullptr;
    cAMMMeterBackend* mAMMMeter = nullptr;
    cQtBooleanSwitchDriver* mFaderTouch = nullptr;
    cQtBooleanSwitchDriver* mFreeze = nullptr;
    cQtBooleanSwitchDriver* mPrePostToggle = nullptr;
};
