/*
 * Mirrors one channel LCD of the surface for QML: the strip it shows, its rotary and fader values,
 * icons, meters and GEQ band. Values come in as net messages; EntrypointMessage checks their
 * length, copies the payload and queues it to the GUI thread, where Apply stores it and emits the
 * change signals. CreateAssignments queues the links that feed this object and its drivers, and
 * DestroyDrivers ends both before deletion. Channels are found by key through the UI managers, so
 * the key is kept and resolved again when the configuration changes. A GEQ reset goes the other
 * way, out to the bank switcher.
 */
#include "TouchScreen/Core/DisplayABackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "TouchScreen/Core/AMMMeterBackend.h"
#include "TouchScreen/Core/GEQBandLabels.h"
#include "TouchScreen/Core/GEQFaderFlipState.h"
#include "TouchScreen/Core/NetObjectLinks.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QByteArray>
#include <QMetaObject>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// The meters' scale and ballistics, in 1/256 dB.
constexpr GAIN kMeterBottom = -10240;
// 4608 / 256 is +18 dB; the bottom, -10240, is -40 dB.
constexpr GAIN kMeterTop = 4608;
// Larger than the whole scale of 14848, so a single step can cover any rise.
constexpr GAIN kMeterAttackStep = 32767;
// -768 is 3 dB down for each step.
constexpr GAIN kMeterDecayStep = -768;
constexpr UBYTE kReadDivider = 50;

// The initial ranges: rotary +5 dB to +60 dB, fader -40 dB to +10 dB.
constexpr UWORD kRotaryMinimum = 0x8500;
// These words put 0 dB at 0x8000 with 256 steps per dB: 0xBC00 - 0x8000 = 15360, which is 60 dB.
constexpr UWORD kRotaryMaximum = 0xBC00;
constexpr UWORD kFaderMinimum = 0x5800;
constexpr UWORD kFaderMaximum = 0x8A00;

// The format must take exactly one int; text beyond 63 characters is cut.
std::string Format(const char* format, int number)
{
    char text[64];
    snprintf(text, sizeof(text), format, number);
    return text;
}

// Type in the first byte, number in the second. Needs two bytes, which the length check in
// EntrypointMessage has ensured.
sChannelStripKey KeyOf(const QByteArray& payload)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(UBYTE(payload.at(0)));
    key.mChannelStripTypeNumber = UBYTE(payload.at(1));
    return key;
}

// High byte first: 0x85 then 0x00 gives 0x8500. The casts to UBYTE matter because char may be
// signed, and 0x85 would then widen to a negative number.
UWORD WordAt(const QByteArray& payload, int offset)
{
    return UWORD((UWORD(UBYTE(payload.at(offset))) << 8) | UBYTE(payload.at(offset + 1)));
}

bool BoolOf(const QByteArray& payload)
{
    return UBYTEToBool(UBYTE(payload.at(0)));
}
} // namespace

// What one display-driver message carries: the bytes it needs at least.
struct cDisplayABackend::sHandler
{
    UWORD mMethod;
    UWORD mLength;
    const char* mName;
};

// The table is the gate for incoming messages: a method without a row goes to the base class and
// never reaches Apply. A new value therefore needs a row here, a case in Apply and a link in
// CreateAssignments, and its length must cover the bytes that Apply reads; rotary type and range
// needs 7, one for the type and three words.
const cDisplayABackend::sHandler* cDisplayABackend::HandlerOf(UWORD method)
{
    static const sHandler kHandlers[] = {
        {CHANNEL_STRIP, 2, "channel strip"},
        {MIX_CHANNEL_STRIP, 2, "mix channel strip"},
        {ROTARY_TYPE_AND_RANGE, 7, "rotary type and range"},
        {ROTARY_COLOUR, 1, "rotary colour"},
        {ON_ICON, 1, "on"},
        {PRE_ICON, 1, "pre"},
        {SAFE, 1, "safe"},
        {DCA, 1, "DCA"},
        {AMM_ACTIVE, 1, "AMM active"},
        {ROTARY_VALUE, 2, "rotary value"},
        {FADER_VALUE, 2, "fader value"},
        {GEQ_BAND, 1, "GEQ band"},
        {FADER_VALUE_OVERRIDE, 1, "fader value override"},
    };
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod == method)
        {
            return &handler;
        }
    }
    return nullptr;
}

// Gives the switcher's name and the freeze, pre/post and GEQ reset parameters for a display.
// Display 12 on bank 1 gets 0x101C + 12 = 0x1028, the same freeze parameter as display 0 on bank
// 0. For any other bank it returns false and leaves links untouched.
bool cDisplayABackend::BankLinksOf(int bank, UBYTE displayNumber, sBankLinks& links)
{
    switch (bank)
    {
    case 0:
        links = sBankLinks{kLeftBankSwitcher, UWORD(0x1028 + displayNumber), UWORD(0x1034 + displayNumber),
                           UWORD(0x1041 + displayNumber)};
        return true;
    case 1:
        // The right screen's displays are 12 to 23: the same strip-relative parameters as the left.
        links = sBankLinks{kRightBankSwitcher, UWORD(0x101C + displayNumber), UWORD(0x1028 + displayNumber),
                           UWORD(0x1035 + displayNumber)};
        return true;
    default:
        return false;
    }
}

// The prefix that goes before the surface's object names. It is empty when no surface is known or
// when local objects are enabled, so the names are then used as they stand.
std::string cDisplayABackend::SurfacePrefix()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    if (surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS)
    {
        return std::string();
    }
    return surface->GetHostPrefix();
}

cDisplayABackend::cDisplayABackend(UBYTE displayNumber, const char* name, cChannelStripManager* stripManager,
                                   const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cNetObject(name, kNumberOfParameters),
      mDisplayNumber(displayNumber),
      mControlData(controlData),
      mStripManager(stripManager),
      mRotaryColour(cProjectUIUtility::GetQColour(RGB_LED_OFF)),
      mRotaryValue(nChannelLCD::ROTARY_TYPE_NONE, kRotaryMinimum, kRotaryMaximum, kRotaryMinimum),
      mFaderValue(nChannelLCD::ROTARY_TYPE_LEVEL, kFaderMinimum, kFaderMaximum, kFaderMinimum)
{
    // The drivers below get names that carry the display number, so two back ends with the same
    // number would share driver names.
    setObjectName(QString::fromLatin1(name));
    const int n = displayNumber;
    mLeftMeter = new cQtSignalSlotMeterDriver(this, Format("Channel LCD %d Left Meter", n).c_str(), kMeterBottom,
                                              kMeterTop, kMeterAttackStep, kMeterDecayStep, false, BALLISTICS_DEFAULT);
    mRightMeter = new cQtSignalSlotMeterDriver(this, Format("Channel LCD %d Right Meter", n).c_str(), kMeterBottom,
                                               kMeterTop, kMeterAttackStep, kMeterDecayStep, false, BALLISTICS_DEFAULT);
    mLeftPeak = new cQtBooleanSwitchDriver(Format("Channel LCD %d Left Meter Peak LED", n).c_str(), kReadDivider,
                                           true, this);
    mRightPeak = new cQtBooleanSwitchDriver(Format("Channel LCD %d Right Meter Peak LED", n).c_str(), kReadDivider,
                                            true, this);
    mAMMMeter = new cAMMMeterBackend(QString::fromStdString(Format("Channel LCD %d ", n)), nullptr, this);
    mFaderTouch = new cQtBooleanSwitchDriver(Format("Channel LCD %d touch", n).c_str(), kReadDivider, true, this);
    mFreeze = new cQtBooleanSwitchDriver(Format("Channel LCD %d freeze", n).c_str(), kReadDivider, true, this);
    mPrePostToggle =
        new cQtBooleanSwitchDriver(Format("Channel LCD %d pre post toggle", n).c_str(), kReadDivider, true, this);
    if (mStripManager != nullptr)
    {
        // A default key stands in until the first channel arrives, so mStripBackend is set from
        // the start whenever there is a manager.
        mStripBackend = mStripManager->GetChannelStripBackend(sChannelStripKey{});
        // A channel's key that had to wait for its old strip back end to go has its own now.
        connect(mStripManager, &cChannelStripManager::keysFreed, this, [this] {
            // SetChannel may have been given the empty back end while the key was still taken.
            // Just that case is retried; a display without a channel, or with a back end of its
            // own, is left alone.
            if (mChannel != nullptr && mStripBackend.Get() == mStripManager->GetEmptyBackEnd())
            {
                mStripBackend = mStripManager->GetChannelStripBackend(mKey);
                emit channelChanged(mChannel);
            }
        });
    }
    // Sent from the GUI thread later, whatever thread asked.
    connect(this, &cDisplayABackend::ResetGEQSignal, this, &cDisplayABackend::SendGEQResetMessage,
            Qt::QueuedConnection);
    // Both managers are optional: without them the display still works but does not follow
    // configuration or flip changes.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cDisplayABackend::configurationChanged);
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cDisplayABackend::configurationChanged);
    }
    if (QObject* const flipManager = nGEQFaderFlipState::Manager())
    {
        // The slot is connected by its name as text, so renaming GEQFaderFlipStateChanged would
        // still compile here but break the connection.
        nGEQFaderFlipState::Connect(flipManager, "stateChanged", this, "GEQFaderFlipStateChanged");
    }
}

cDisplayABackend::~cDisplayABackend()
{
    // Covers an owner that did not call DestroyDrivers; after that call the object is no longer
    // registered and nothing is left to do. Unregistering under the poll lock keeps message
    // delivery out while the object goes.
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
}

// Queues the links by name, in the numbered order below. The meter, peak, touch and freeze links
// feed the drivers directly; the values in the first group and the surface preference come to this
// object and pass through EntrypointMessage.
void cDisplayABackend::CreateAssignments()
{
    const std::string prefix = SurfacePrefix();
    const std::string lcd = Format(kDisplayDriverFormat, mDisplayNumber);
    const char* const own = GetName();
    using nTouchScreenLinks::QueueLink;
    using nTouchScreenLinks::sLink;
    // 1: the display driver's values, each to the same parameter here, sent at once.
    for (UWORD method : {CHANNEL_STRIP, MIX_CHANNEL_STRIP, ROTARY_TYPE_AND_RANGE, ROTARY_COLOUR, ON_ICON, PRE_ICON,
                         SAFE, DCA, AMM_ACTIVE, ROTARY_VALUE, FADER_VALUE, GEQ_BAND})
    {
        // Source and destination use the same number, which is why HandlerOf can look up the
        // display driver's own method numbers.
        QueueLink(prefix.c_str(), sLink{lcd.c_str(), method, method, false, true}, own);
    }
    // 2, 3: the meters feed their drivers.
    const std::string fullLCD = prefix + lcd;
    mLeftMeter->Link(fullLCD.c_str(), LEFT_METER, false);
    mRightMeter->Link(fullLCD.c_str(), RIGHT_METER, false);
    // 4, 5: the peak LEDs.
    mLeftPeak->Link(fullLCD.c_str(), PEAK_LEFT, false, true, true);
    mRightPeak->Link(fullLCD.c_str(), PEAK_RIGHT, false, true, true);
    // 6: the fader's touch.
    const std::string fader = prefix + Format(kMotorFaderFormat, mDisplayNumber + 1);
    // Faders are numbered from one and displays from zero: display 0 listens to fader 1.
    mFaderTouch->Link(fader.c_str(), kMotorFaderTouch, false, true, true);
    // 7 to 9: the strip's freeze, pre/post toggle and GEQ fader reset on its bank's switcher.
    sBankLinks bank{};
    // A bank other than 0 or 1 has no switcher, so these three links are left out and the rest are
    // still made.
    if (BankLinksOf(mControlData.GetBank(), mDisplayNumber, bank))
    {
        const std::string switcher = prefix + bank.mSwitcher;
        mFreeze->Link(switcher.c_str(), bank.mFreeze, false, true, true);
        // ReverseLink, unlike the freeze above: the toggle is driven from the screen towards the
        // switcher.
        mPrePostToggle->ReverseLink(switcher.c_str(), bank.mPrePostToggle, false, false, false);
        // The reset goes from here to the switcher.
        QueueLink("", sLink{own, GEQ_FADER_RESET, bank.mGEQFaderReset, false, false}, switcher.c_str());
    }
    // 10: the surface preference that shows the fader value on the LCD. Its value is not asked for:
    // the surface's manager keeps none for a new subscriber yet and would refuse the sync-up.
    QueueLink(prefix.c_str(),
              sLink{kBankSwitcherManager, kShowFaderValuePreference, FADER_VALUE_OVERRIDE, false, false}, own);
}

void cDisplayABackend::DestroyDrivers()
{
    if (mDriversDestroyed)
    {
        return;
    }
    // Set before anything is taken down, so that a second call returns at once and Apply drops
    // values that are still queued.
    mDriversDestroyed = true;
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        // Unregistered ahead of the drivers, so no new message arrives for an LCD that is losing
        // them.
        Unregister();
    }
    // Each driver takes the message-poll lock itself.
    mLeftMeter->DestroyDriver();
    mRightMeter->DestroyDriver();
    mLeftPeak->DestroyDriver();
    mRightPeak->DestroyDriver();
    mAMMMeter->DestroyDrivers();
    mFaderTouch->DestroyDriver();
    mFreeze->DestroyDriver();
    mPrePostToggle->DestroyDriver();
}

// Sends a message without data to whatever is linked to GEQ_FADER_RESET, which is the bank's
// switcher. It runs from the queue, so it may come after DestroyDrivers; the registration is
// therefore tested under the same lock that guards the send, and an unregistered object sends
// nothing.
void cDisplayABackend::SendGEQResetMessage()
{
    cJVNetMessage message(0);
    message.mMethod = GEQ_FADER_RESET;
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        InformOtherObjects(message);
    }
}

// Checks on the delivering thread and changes no member here. Rows in HandlerOf's table are
// handled, everything else goes to the base class.
void cDisplayABackend::EntrypointMessage(cJVNetMessage& message)
{
    const sHandler* const handler = HandlerOf(message.mMethod);
    if (handler == nullptr)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A short message is dropped whole, so Apply can read its fixed offsets without testing them.
    // A longer one is accepted and its extra bytes are not copied.
    if (message.GetLength() < handler->mLength)
    {
        DEBUG_ERR_TRACE("%s: %s of %u bytes from handle %u dropped, %u needed", GetName(), handler->mName,
                        unsigned(message.GetLength()), unsigned(message.mSource), unsigned(handler->mLength));
        return;
    }
    // The byte is later cast to eRGBLEDColours to look up a colour, so values past the last one
    // are stopped here. Reading byte 0 relies on the length check above.
    if (message.mMethod == ROTARY_COLOUR && message.GetDataBufferUBYTE(0) > RGB_LED_WHITE)
    {
        DEBUG_ERR_TRACE("%s: unknown rotary colour %u dropped", GetName(), unsigned(message.GetDataBufferUBYTE(0)));
        return;
    }
    // Stored and told on the GUI thread, where the pages read it; the payload travels as a copy.
    const QByteArray payload(reinterpret_cast<const char*>(message.GetDataBuffer()), handler->mLength);
    // Copied out because the message is a reference that need not outlive this call, while the
    // lambda runs later.
    const UWORD method = message.mMethod;
    // With this object as context, Qt discards the call if the object is deleted first, and queued
    // values from one thread are applied in the order they came.
    QMetaObject::invokeMethod(this, [this, method, payload] { Apply(method, payload); }, Qt::QueuedConnection);
}

// Runs on the GUI thread with a payload of exactly the length in HandlerOf's table.
void cDisplayABackend::Apply(UWORD method, const QByteArray& payload)
{
    // A value queued before the release finds the LCD without its drivers: nothing to show it on.
    if (mDriversDestroyed)
    {
        return;
    }
    switch (method)
    {
    case CHANNEL_STRIP:
        mKey = KeyOf(payload);
        SetChannel(mKey);
        break;
    case MIX_CHANNEL_STRIP: SetMixChannel(KeyOf(payload)); break;
    case ROTARY_TYPE_AND_RANGE:
        // Offsets 1, 3 and 5 are minimum, maximum and value: after the type byte, 85 00 BC 00 85
        // 00 means 0x8500 to 0xBC00, standing at 0x8500.
        ApplyRotaryTypeAndRange(nChannelLCD::eChannelRotaryType(UBYTE(payload.at(0))), WordAt(payload, 1),
                                WordAt(payload, 3), WordAt(payload, 5));
        break;
    case ROTARY_COLOUR: ApplyRotaryColour(UBYTE(payload.at(0))); break;
    case ON_ICON: SetOn(BoolOf(payload)); break;
    case PRE_ICON: SetPre(BoolOf(payload)); break;
    case SAFE: SetSafe(BoolOf(payload)); break;
    case DCA: SetDCA(BoolOf(payload)); break;
    case AMM_ACTIVE: SetAMMActive(BoolOf(payload)); break;
    case ROTARY_VALUE: ApplyRotaryRawValue(WordAt(payload, 0)); break;
    case FADER_VALUE: ApplyFaderRawValue(WordAt(payload, 0)); break;
    case GEQ_BAND: SetGEQBand(UBYTE(payload.at(0))); break;
    case FADER_VALUE_OVERRIDE: SetFaderValueOverride(BoolOf(payload)); break;
    default: break;
    }
}

void cDisplayABackend::ApplyRotaryTypeAndRange(nChannelLCD::eChannelRotaryType type, UWORD minimum, UWORD maximum,
                                               UWORD value)
{
    // Told every time: the page redraws the rotary's scale on each.
    mRotaryValue = cDisplayValue(type, minimum, maximum, value);
    emit rotaryValueChanged();
    emit rotaryTypeChanged();
}

void cDisplayABackend::ApplyRotaryColour(UBYTE colour)
{
    mRotaryColour = cProjectUIUtility::GetQColour(eRGBLEDColours(colour));
    emit rotaryColourChanged();
}

// Emits even for an equal value, unlike the fader below.
void cDisplayABackend::ApplyRotaryRawValue(UWORD value)
{
    mRotaryValue.SetRawValue(value);
    emit rotaryValueChanged();
}

// Repeats of the same raw value are swallowed, so the page is not updated for them.
void cDisplayABackend::ApplyFaderRawValue(UWORD value)
{
    if (value != mFaderValue.GetRawValue())
    {
        mFaderValue.SetRawValue(value);
        emit faderValueChanged();
    }
}

// Takes a ready colour and is silent when nothing changes, whereas a colour from a message goes
// through ApplyRotaryColour and is announced each time.
void cDisplayABackend::SetRotaryColour(const QColor& colour)
{
    if (colour != mRotaryColour)
    {
        mRotaryColour = colour;
        emit rotaryColourChanged();
    }
}

// Gives null when the holder, its channel manager or the channel is missing; callers treat that as
// a display without a channel.
cChannel* cDisplayABackend::Resolve(sChannelStripKey key) const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}

void cDisplayABackend::SetChannel(sChannelStripKey key)
{
    // Kept even when no channel is found, because configurationChanged resolves the same key again
    // once the channels may exist.
    mKey = key;
    cChannel* const channel = Resolve(key);
    if (channel == mChannel)
    {
        return;
    }
    mChannel = channel;
    mAMMMeter->SetChannel(channel);
    // The type decides how the raw fader value is read, as a level or as a MIDI value. The text
    // may thus change while the number does not, which is why faderValueChanged is sent below.
    mFaderValue.SetType(channel != nullptr && channel->GetChannelType() == cChannel::MIDI_CHANNEL
                            ? nChannelLCD::FADER_TYPE_MIDI
                            : nChannelLCD::ROTARY_TYPE_LEVEL);
    if (mStripManager != nullptr)
    {
        // This can be the empty back end while the key's old one is still going; the keysFreed
        // handler from the constructor then fetches the right one.
        mStripBackend = mStripManager->GetChannelStripBackend(key);
    }
    // Both signals wait until channel, meter, fader type and strip back end are all set, so a slot
    // that reads any of them sees the new channel's state.
    emit faderValueChanged();
    emit channelChanged(channel);
}

void cDisplayABackend::SetMixChannel(sChannelStripKey key)
{
    cChannel* const channel = Resolve(key);
    if (channel != mMixChannel)
    {
        mMixChannel = channel;
        emit mixChannelChanged(channel);
    }
}

// Shared by the bool setters: the flag is stored before the signal, so a slot that reads it back
// gets the new value, and an equal value emits nothing.
void cDisplayABackend::StoreFlag(bool& flag, bool value, void (cDisplayABackend::*signal)(bool))
{
    if (flag != value)
    {
        flag = value;
        emit(this->*signal)(value);
    }
}

void cDisplayABackend::SetOn(bool on)
{
    StoreFlag(mOn, on, &cDisplayABackend::onChanged);
}

void cDisplayABackend::SetPre(bool pre)
{
    StoreFlag(mPre, pre, &cDisplayABackend::preChanged);
}

void cDisplayABackend::SetSafe(bool safe)
{
    StoreFlag(mSafe, safe, &cDisplayABackend::safeChanged);
}

void cDisplayABackend::SetDCA(bool dca)
{
    StoreFlag(mDCA, dca, &cDisplayABackend::dcaChanged);
}

void cDisplayABackend::SetAMMActive(bool active)
{
    StoreFlag(mAMMActive, active, &cDisplayABackend::ammActiveChanged);
}

// Not done through StoreFlag, since this signal is emitted without the value and does not fit its
// pointer type.
void cDisplayABackend::SetFaderValueOverride(bool override)
{
    if (override != mFaderValueOverride)
    {
        mFaderValueOverride = override;
        emit faderValueOverrideChanged();
    }
}

void cDisplayABackend::SetGEQBand(UBYTE band)
{
    if (int(band) == mGEQBand)
    {
        return;
    }
    // Number and label change together before the one signal, so the page never shows a label from
    // the previous band.
    mGEQBand = band;
    mGEQBandText = nGEQBandLabels::LabelOf(band);
    emit geqBandChanged();
}

// Acts on the change to off alone: the band is cleared along with its label, and a second off
// finds kNoGEQBand and emits nothing. Other states leave the band to SetGEQBand.
void cDisplayABackend::GEQFaderFlipStateChanged()
{
    if (nGEQFaderFlipState::StateOf(nGEQFaderFlipState::Manager()) == nGEQFaderFlipState::kOff &&
        mGEQBand != kNoGEQBand)
    {
        mGEQBand = kNoGEQBand;
        mGEQBandText.clear();
        emit geqBandChanged();
    }
}

void cDisplayABackend::select()
{
    // The cast gives null both for a missing owner and for one that is not a cUserInterfaceDialog,
    // so one test covers the two.
    cUserInterfaceDialog* const dialog = qobject_cast<cUserInterfaceDialog*>(mControlData.GetOwner());
    if (dialog == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no dialog to select a channel on", GetName());
        return;
    }
    // Works as a toggle: choosing the channel that is already selected requests null, which asks
    // for no selection.
    dialog->RequestChannelChange(mChannel == dialog->GetSelectedChannel() ? nullptr : mChannel);
}

// Looks the kept key up again; SetChannel returns without a signal if it still leads to the same
// channel object.
void cDisplayABackend::configurationChanged()
{
    SetChannel(mKey);
}

// Returns before anything is sent: the queued connection made in the constructor runs
// SendGEQResetMessage later on the GUI thread.
void cDisplayABackend::resetGEQ()
{
    emit ResetGEQSignal();
}

QString cDisplayABackend::GainToString(UWORD value)
{
    // Zero is the bottom of the scale and is shown as minus infinity instead of a number; the text
    // ends in a space.
    if (value == 0)
    {
        return QStringLiteral("-Inf ");
    }
    // Cuts to one decimal towards zero and does not round: a gain of 2600 is 10.156 dB and reads
    // 10.1, and -100 is -0.39 dB and reads -0.3.
    double decibels = std::trunc(double(UWORDToGain(value)) / 256.0 * 10.0) / 10.0;
    // The smallest steps either side of unity read as unity.
    if (decibels > -0.2 && decibels <= 0.1)
    {
        // After the cut, -0.1, 0 and 0.1 land here and -0.2 does not. A gain of -50 (-0.195 dB) is
        // cut to -0.1 and shown as 0.0. This also replaces a negative zero, which could otherwise
        // print with a minus sign.
        decibels = 0.0;
    }
    return QString::number(decibels, 'f', 1);
}
