#pragma once

// Names the net object that holds each piece of a channel's state (the
// vocabulary the engine creates its objects under) and answers the channel
// questions copy, paste and reset ask: does it exist, is it stereo, what feeds
// it, has that a preamp, which dynamics unit sits in its inserts. One per
// process: Instance() and DeleteInstance() take a static mutex and may be
// called from any thread; the surface sets the collaborators (none owned) and
// deletes it. Every other call runs on the syscall thread, without a lock.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

#include <atomic>
#include <mutex>

class cChannelMapperBase;
class cKessrinStatusManager;
class cStageBoxDiscoveryObjectBase;

class cCopyPasteResetHelpers
{
public:
    // The size of every name buffer handed to the getters, NUL included.
    static constexpr int kNameLength = 132;
    static constexpr UBYTE kNumberOfPortBSlots = 2;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr const char* kMixAssignmentsName = "Mix Assignments Copy Paste Reset Manager";

    // One row of the name table, in data-type order: how the name is formed (a form of the
    // source's own), the input (or only) format, the mix format and the refusal trace.
    struct sNameRow
    {
        UBYTE mDataType;
        UBYTE mForm;
        const char* mFormat;
        const char* mMixFormat;
        const char* mRefusal;
    };

    static cCopyPasteResetHelpers* Instance();
    static void DeleteInstance();
    virtual ~cCopyPasteResetHelpers();

    cCopyPasteResetHelpers(const cCopyPasteResetHelpers&) = delete;
    cCopyPasteResetHelpers& operator=(const cCopyPasteResetHelpers&) = delete;

    // The surface's patch mirror and the expander status managers (portB: the slot 1 and slot 2
    // ones, or null); any may be null, and a question that needs a missing one answers no.
    void SetHelpers(const cChannelMapperBase* mapper, const cKessrinStatusManager* stageBoxExpanders,
                    const cKessrinStatusManager* const* portB);
    // Where the engine's name prefix, socket count and configurations come from; without one the
    // process's stage-box discovery object, and without that the mapper's copies and no prefix.
    void SetStageBox(cStageBoxDiscoveryObjectBase* stageBox) { mStageBox = stageBox; }

    // True with the NUL-terminated name in name (kNameLength bytes); false, traced, with name empty.
    bool GetDataNetObjectName(UBYTE dataType, sChannelStripKey key, bool right, char* name) const;
    bool GetPreampNetObjectName(sChannelStripKey key, bool right, char* name) const;
    bool GetPreampNetObjectNameFromAudioSource(const sAudioSource& source, char* name) const;

    bool ChannelExists(sChannelStripKey key) const;
    bool ChannelIsStereo(sChannelStripKey key) const;
    static bool IsMixChannel(sChannelStripKey key);
    static bool ChannelCanHaveAudioSource(sChannelStripKey key);
    bool ChannelHasPreamp(sChannelStripKey key) const;
    sAudioSource GetChannelAudioSource(sChannelStripKey key) const;
    bool AudioSourceHasPreamp(const sAudioSource& source) const;
    sAudioSource GetChannelInsertASource(sChannelStripKey key) const;
    sAudioSource GetChannelInsertBSource(sChannelStripKey key) const;
    bool ChannelHasDynamicsInsertATarget(sChannelStripKey key) const;
    bool ChannelHasDynamicsInsertBTarget(sChannelStripKey key) const;

    // Empty, traced, for a type that is no mix.
    static const char* GetMixTypeName(eChannelStripType type);
    static const char* GetLeftRightString(bool right) { return right ? "Right" : "Left"; }

    // The engine's state as the names see it.
    const char* GetPrefix() const;
    sMixerConfigurationSettings GetMixerConfiguration() const;
    sInputConfigurationSettings GetInputConfiguration() const;

private:
    cCopyPasteResetHelpers() = default;

    bool NameFromRow(const sNameRow& row, sChannelStripKey key, bool right, char* name) const;
    bool MixFormName(const char* format, sChannelStripKey key, bool right, char* name) const;
    bool MixNumberName(const char* format, sChannelStripKey key, char* name) const;
    bool DynamicsUnitName(const sAudioSource& source, sChannelStripKey key, char* name) const;
    UBYTE GetNumberOfAnalogueInputSockets() const;
    cStageBoxDiscoveryObjectBase* StageBox() const;

    static std::atomic<cCopyPasteResetHelpers*> sInstance;
    static std::mutex sInstanceLock;

    const cChannelMapperBase* mMapper = nullptr;
    const cKessrinStatusManager* mStageBoxExpanders = nullptr;
    const cKessrinStatusManager* mPortBExpanders[kNumberOfPortBSlots] = {};
    cStageBoxDiscoveryObjectBase* mStageBox = nullptr;
};
