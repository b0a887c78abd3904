#pragma once

// The assignment helpers of one soft-key owner as a net object: besides the
// base's answers it follows the channel mapper's short-return and short-send
// flag of each FX unit, which decide whether that unit's FX return and FX
// send strips are shown, and tells its listeners when one changes. Created,
// linked and deleted by its owner on the syscall thread (or under the
// message-poll lock); messages reach it there. No lock of its own.
#include "Common/SoftControls/SoftControlAssignmentHelpersBase.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/NetObject.h"

#include <vector>

// Told when a short FX flag changes; the controller managers implement it.
class cSCJVShortFXListener
{
public:
    virtual ~cSCJVShortFXListener() = default;
    virtual void ShortFXSendChanged() = 0;
    virtual void ShortFXReturnChanged() = 0;
};

class cSoftControlAssignmentHelpers : public cNetObject, public cSoftControlAssignmentHelpersBase
{
public:
    static constexpr UWORD kNumberOfParameters = 32;
    static constexpr UWORD kShortReturnMethod = 0x1000;
    static constexpr UWORD kShortSendMethod = 0x1010;
    // The channel mapper's flags this object follows, one per FX unit.
    static constexpr UWORD kMapperShortReturnMethod = 0x10F4;
    static constexpr UWORD kMapperShortSendMethod = 0x1104;

    // Asks the system builder for the links of the short flags.
    cSoftControlAssignmentHelpers(const char* name, const char* ownerPrefix, const char* enginePrefix,
                                  const char* meteringRepeaterName, const char* midiManagerName,
                                  const char* sceneManagerName, const sMixerConfigurationSettings& mixer,
                                  const sInputConfigurationSettings& input, eUnitType unitType);
    ~cSoftControlAssignmentHelpers() override;

    void CreateAssignments();
    void EntrypointMessage(cJVNetMessage& message) override;
    void OnFXShortReturn(UBYTE unit, bool state);
    void OnFXShortSend(UBYTE unit, bool state);
    void AddShortFXListener(cSCJVShortFXListener* listener);
    void RemoveShortFXListener(cSCJVShortFXListener* listener);

    bool ChannelIsNotHidden(sChannelStripKey key) const;
    bool MixSelectActiveForChannel(sChannelStripKey key, sChannelStripKey selected) const;
    UBYTE GetChannelNumber2(sChannelStripKey key) const;
    // The channel's meter on the metering repeater; 0 when it has none.
    UWORD GetMeterParameter(sChannelStripKey key) const;

    const char* GetMeteringRepeaterName() const { return mMeteringRepeaterName; }
    const char* GetMIDIManagerName() const { return mMIDIManagerName; }
    const char* GetSceneManagerName() const { return mSceneManagerName; }
    bool GetShortReturn(UBYTE unit) const { return unit < kNumberOfFXUnits && mShortReturn[unit] != 0; }
    bool GetShortSend(UBYTE unit) const { return unit < kNumberOfFXUnits && mShortSend[unit] != 0; }
    size_t GetNumberOfListeners() const { return mListeners.size(); }
    eUnitType GetUnitType() const { return mUnitType; }

private:
    void SetFlag(UBYTE* flags, UBYTE unit, bool state, bool isReturn);

    char mMeteringRepeaterName[kPrefixLength] = "";
    char mMIDIManagerName[kPrefixLength] = "";
    char mSceneManagerName[kPrefixLength] = "";
    UBYTE mShortReturn[kNumberOfFXUnits];
    UBYTE mShortSend[kNumberOfFXUnits];
    std::vector<cSCJVShortFXListener*> mListeners;
    eUnitType mUnitType;
};
