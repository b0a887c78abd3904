#pragma once

// The ganging page's mirror of one gang of the engine's "Channel Ganging":
// linked both ways to that gang's parameter, it holds the gang's strip type,
// members and attributes, takes the page's edits and sends the latest of them
// on the next action tick. The page's readers and writers run on the GUI
// thread, the tick and the gang master's messages on the syscall thread; both
// sides take the settings mutex. Lock order: the settings mutex, then the flag
// mutex; the tick only tries them, so it never waits on the GUI thread. A new
// gang's signal goes out on the driver's thread outside the delivery. Owned
// by the ganging page back end, which calls DestroyDriver() before deleting it.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ChannelGangingBase.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <array>
#include <atomic>

class cJVNetMessage;

class cGangDriverQObject : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kSettingsMethod = 0x1000;
    static constexpr UBYTE kNumberOfGangs = cChannelGangingBase::kNumberOfGangs;
    static constexpr UBYTE kNumberOfMembers = sChannelGang::kNumberOfMembers;
    static constexpr UBYTE kNumberOfAttributes = sChannelGang::kNumberOfAttributes;
    static constexpr UBYTE kEmptySlot = sChannelGang::kEmptySlot;

    // The gang settings message: strip type, the members in slot order, the attributes.
    static constexpr UWORD kStripTypeOffset = 0;
    static constexpr UWORD kMembersOffset = 1;
    static constexpr UWORD kAttributesOffset = kMembersOffset + kNumberOfMembers;
    static constexpr UWORD kSettingsLength = kAttributesOffset + kNumberOfAttributes;
    static_assert(kSettingsLength == 30, "a gang's settings are 30 bytes");
    static_assert(kSettingsLength == cChannelGangingBase::kGangRecordLength, "the gang master's record");

    // The attributes in message order.
    static constexpr std::array<bool sChannelGang::sAttributes::*, kNumberOfAttributes> kAttributeOrder = {{
        &sChannelGang::sAttributes::gangedGainTrim,
        &sChannelGang::sAttributes::gangedPolarity,
        &sChannelGang::sAttributes::gangedFilter,
        &sChannelGang::sAttributes::gangedGate,
        &sChannelGang::sAttributes::gangedPEQ,
        &sChannelGang::sAttributes::gangedCompressor,
        &sChannelGang::sAttributes::gangedGEQ,
        &sChannelGang::sAttributes::gangedDeessLimiter,
        &sChannelGang::sAttributes::gangedDelay,
        &sChannelGang::sAttributes::gangedMainGain,
        &sChannelGang::sAttributes::gangedMainMute,
        &sChannelGang::sAttributes::gangedPans,
        &sChannelGang::sAttributes::gangedRouting,
    }};

    // Fader and mute ganged, nothing else.
    static sChannelGang::sAttributes DefaultAttributes();

    // GUI thread under the message-poll lock: registers and links to the gang master's gang.
    cGangDriverQObject(UBYTE gang, const char* name, QObject* parent);
    ~cGangDriverQObject() override;

    void LinkToGangMaster();
    // Caller holds the message-poll lock.
    void DestroyDriver();

    UBYTE GetGangNumber() const { return mGang; }

    // Readers, any thread, under the settings mutex.
    eChannelStripType GetStripType() const;
    sChannelGang::sAttributes GetGangAttributes() const;
    QList<sChannelStripKey> GetGangMembers() const;
    QList<UBYTE> GetMemberChannelNumbers() const;
    bool Contains(sChannelStripKey key) const;

    // Writers, GUI thread. The plain one changes the members and sends nothing; the others mark the
    // settings for the next tick.
    void SetGangMembers(const QList<sChannelStripKey>& members);
    void SetGangMembersAndInform(const QList<sChannelStripKey>& members);
    void SetGangAttributesAndInform(const sChannelGang::sAttributes& attributes);
    void SetGangAndInform(const QList<sChannelStripKey>& members, const sChannelGang::sAttributes& attributes);
    void FlushSettingsToNetwork();
    void ResetGangToDefaults();
    // Any thread: whether settings wait for a tick.
    bool IsDirty() const;

    // Syscall thread.
    void ActionTick() override;
    void SendSettingsToGangMaster();
    void EntrypointMessage(cJVNetMessage& message) override;
    void NewGangSettings(const cJVNetMessage& message);

signals:
    // Syscall thread, once per settings message taken.
    void ReceivedNewGangSettings();

private:
    struct sSettings
    {
        eChannelStripType mStripType;
        std::array<UBYTE, kNumberOfMembers> mMembers;
        sChannelGang::sAttributes mAttributes;
    };
    static sSettings DefaultSettings();
    // Under the settings mutex.
    static void PutMembers(sSettings& settings, const QList<sChannelStripKey>& members);
    void MarkDirty();
    static void Pack(const sSettings& settings, cJVNetMessage& message);

    const UBYTE mGang;
    mutable QMutex mSettingsMutex;
    sSettings mSettings;
    mutable QMutex mFlagMutex;
    // Written under the flag mutex; the tick looks at it first without a lock, so that an idle tick
    // takes no mutex (an edit it just misses goes out on the next tick).
    std::atomic<bool> mDirty{false};
};
