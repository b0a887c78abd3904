/*
 * Exposes a gang to QML as properties over a single sChannelGang member. Reads come straight from
 * that member, and writes compare, store and then signal, so bindings follow both user edits and a
 * whole set loaded with SetGangAttributes. The isType properties are worked out from the strip
 * type on each read and have no state of their own.
 */
#pragma once

// One gang as the ganging page edits it: its strip type and the 13 attribute
// flags, each a QML property that tells its change. A local copy: nothing here
// reaches the engine until the page applies it through the gang's driver. GUI
// thread only; a child of the ganging page back end.
#include "StageBox/Core/ChannelGangingBase.h"

#include <QObject>

// Each writable property has its own change signal, while the four read-only isType properties
// share the strip type's, since they can change only with it. A new flag needs a property, a
// getter, a setter and a signal here, and a row in the table of the source file; without the row,
// SetGangAttributes would not tell its change.
class cChannelGangQObjectWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int gangChannelType READ GetGangChannelType WRITE SetGangChannelType NOTIFY gangChannelTypeChanged)
    Q_PROPERTY(bool gangedGainTrim READ GetGangedGainTrim WRITE SetGangedGainTrim NOTIFY gangedGainTrimChanged)
    Q_PROPERTY(bool gangedPolarity READ GetGangedPolarity WRITE SetGangedPolarity NOTIFY gangedPolarityChanged)
    Q_PROPERTY(bool gangedFilter READ GetGangedFilter WRITE SetGangedFilter NOTIFY gangedFilterChanged)
    Q_PROPERTY(bool gangedGate READ GetGangedGate WRITE SetGangedGate NOTIFY gangedGateChanged)
    Q_PROPERTY(bool gangedPEQ READ GetGangedPEQ WRITE SetGangedPEQ NOTIFY gangedPEQChanged)
    Q_PROPERTY(bool gangedCompressor READ GetGangedCompressor WRITE SetGangedCompressor NOTIFY gangedCompressorChanged)
    Q_PROPERTY(bool gangedGEQ READ GetGangedGEQ WRITE SetGangedGEQ NOTIFY gangedGEQChanged)
    Q_PROPERTY(bool gangedDeessLimiter READ GetGangedDeessLimiter WRITE SetGangedDeessLimiter NOTIFY
                   gangedDeessLimiterChanged)
    Q_PROPERTY(bool gangedDelay READ GetGangedDelay WRITE SetGangedDelay NOTIFY gangedDelayChanged)
    Q_PROPERTY(bool gangedMainGain READ GetGangedMainGain WRITE SetGangedMainGain NOTIFY gangedMainGainChanged)
    Q_PROPERTY(bool gangedMainMute READ GetGangedMainMute WRITE SetGangedMainMute NOTIFY gangedMainMuteChanged)
    Q_PROPERTY(bool gangedPans READ GetGangedPans WRITE SetGangedPans NOTIFY gangedPansChanged)
    Q_PROPERTY(bool gangedRouting READ GetGangedRouting WRITE SetGangedRouting NOTIFY gangedRoutingChanged)
    Q_PROPERTY(bool isTypeInput READ IsTypeInput NOTIFY gangChannelTypeChanged)
    Q_PROPERTY(bool isTypeInputOrGroup READ IsTypeInputOrGroup NOTIFY gangChannelTypeChanged)
    Q_PROPERTY(bool isTypeUnused READ IsTypeUnused NOTIFY gangChannelTypeChanged)
    Q_PROPERTY(bool isTypeMatrix READ IsTypeMatrix NOTIFY gangChannelTypeChanged)
public:
    // Short names for the member pointers that the setters pass to Store.
    typedef sChannelGang::sAttributes tAttributes;
    typedef cChannelGangQObjectWrapper tSelf;

    // An unused gang with no flag set.
    explicit cChannelGangQObjectWrapper(QObject* parent = nullptr);

    // Returns a reference to the live copy: it shows later edits and lasts only as long as this
    // object, so a caller that needs a snapshot has to copy it.
    const sChannelGang& GetGang() const { return mGang; }
    const tAttributes& GetGangAttributes() const { return mGang.mAttributes; }
    // All 13 flags at once; every change signal goes, the type's too, changed or not.
    void SetGangAttributes(const tAttributes& attributes);

    // The enum goes out as an int, matching the type of the QML property.
    int GetGangChannelType() const { return int(mGang.mChannelStripType); }
    // Accepts NO_CHANNEL up to STEREO_PAFL_CHANNEL, both included; anything else is traced and the
    // old type stays. The flags are not touched by a change of type.
    void SetGangChannelType(int type);
    // The type tests overlap: an input gang answers true here and in IsTypeInputOrGroup, while a
    // mono group answers true only in the latter.
    bool IsTypeInput() const { return mGang.mChannelStripType == INPUT_CHANNEL; }
    bool IsTypeInputOrGroup() const;
    // NO_CHANNEL marks an unused gang, whatever its flags say, so setting flags alone does not
    // make it used.
    bool IsTypeUnused() const { return mGang.mChannelStripType == NO_CHANNEL; }
    bool IsTypeMatrix() const;

    // The flag getters give the stored value whatever the strip type is; none of them checks
    // whether the flag suits that type.
    bool GetGangedGainTrim() const { return mGang.mAttributes.gangedGainTrim; }
    bool GetGangedPolarity() const { return mGang.mAttributes.gangedPolarity; }
    bool GetGangedFilter() const { return mGang.mAttributes.gangedFilter; }
    bool GetGangedGate() const { return mGang.mAttributes.gangedGate; }
    bool GetGangedPEQ() const { return mGang.mAttributes.gangedPEQ; }
    bool GetGangedCompressor() const { return mGang.mAttributes.gangedCompressor; }
    bool GetGangedGEQ() const { return mGang.mAttributes.gangedGEQ; }
    bool GetGangedDeessLimiter() const { return mGang.mAttributes.gangedDeessLimiter; }
    bool GetGangedDelay() const { return mGang.mAttributes.gangedDelay; }
    bool GetGangedMainGain() const { return mGang.mAttributes.gangedMainGain; }
    bool GetGangedMainMute() const { return mGang.mAttributes.gangedMainMute; }
    bool GetGangedPans() const { return mGang.mAttributes.gangedPans; }
    bool GetGangedRouting() const { return mGang.mAttributes.gangedRouting; }

    // Each stores and tells only a change.
    void SetGangedGainTrim(bool on) { Store(&tAttributes::gangedGainTrim, on, &tSelf::gangedGainTrimChanged); }
    // The flag and the signal in each of these calls must belong together. The compiler accepts
    // any pair, as all flags and all signals have the same types, and a mismatch would leave the
    // QML binding of the changed flag stale.
    void SetGangedPolarity(bool on) { Store(&tAttributes::gangedPolarity, on, &tSelf::gangedPolarityChanged); }
    void SetGangedFilter(bool on) { Store(&tAttributes::gangedFilter, on, &tSelf::gangedFilterChanged); }
    void SetGangedGate(bool on) { Store(&tAttributes::gangedGate, on, &tSelf::gangedGateChanged); }
    void SetGangedPEQ(bool on) { Store(&tAttributes::gangedPEQ, on, &tSelf::gangedPEQChanged); }
    void SetGangedCompressor(bool on) { Store(&tAttributes::gangedCompressor, on, &tSelf::gangedCompressorChanged); }
    void SetGangedGEQ(bool on) { Store(&tAttributes::gangedGEQ, on, &tSelf::gangedGEQChanged); }
    void SetGangedDeessLimiter(bool on) { Store(&tAttributes::gangedDeessLimiter, on, &tSelf::gangedDeessLimiterChanged); }
    void SetGangedDelay(bool on) { Store(&tAttributes::gangedDelay, on, &tSelf::gangedDelayChanged); }
    void SetGangedMainGain(bool on) { Store(&tAttributes::gangedMainGain, on, &tSelf::gangedMainGainChanged); }
    void SetGangedMainMute(bool on) { Store(&tAttributes::gangedMainMute, on, &tSelf::gangedMainMuteChanged); }
    void SetGangedPans(bool on) { Store(&tAttributes::gangedPans, on, &tSelf::gangedPansChanged); }
    void SetGangedRouting(bool on) { Store(&tAttributes::gangedRouting, on, &tSelf::gangedRoutingChanged); }

signals:
    // Carries no value, so receivers read the type again. It stands for gangChannelType and for
    // every isType property, and may arrive with the type unchanged after SetGangAttributes.
    void gangChannelTypeChanged();
    // The flag signals carry no value either. All of them take no arguments, which lets a single
    // pointer type, tSignal, address any one of them.
    void gangedGainTrimChanged();
    void gangedPolarityChanged();
    void gangedFilterChanged();
    void gangedGateChanged();
    void gangedPEQChanged();
    void gangedCompressorChanged();
    void gangedGEQChanged();
    void gangedDeessLimiterChanged();
    void gangedDelayChanged();
    void gangedMainGainChanged();
    void gangedMainMuteChanged();
    void gangedPansChanged();
    void gangedRoutingChanged();

private:
    // Points to a signal as an ordinary member function, which is how Qt declares signals, so
    // Store can emit whichever one it is given.
    typedef void (tSelf::*tSignal)();
    // The common path of all flag setters: does nothing if the flag already has the value,
    // otherwise stores it and emits the given signal.
    void Store(bool tAttributes::*attribute, bool on, tSignal changed);

    // Holds both the strip type and the flags. After construction, each change has to be followed
    // by the matching signal, or QML keeps showing the old value.
    sChannelGang mGang;
};
