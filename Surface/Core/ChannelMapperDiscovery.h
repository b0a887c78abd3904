#pragma once

// The surface's copy of the engine's patch bay ("Channel Mapper Discovery"):
// every patch list of the engine's "Channel Mapper" arrives whole on a
// two-way link and is kept here, so the surface answers the same source
// queries as the engine and can tell whether a channel's source has a mic
// preamp, a trim or a sample-rate converter bypass. Each single source that a
// list message changes is announced before and after the change; the surface
// form uses that to move the strips' preamp links to the new source.
// Created by the surface (or the online editor) under the message-poll lock
// after the engine's first answer; messages arrive on the syscall thread; no lock.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/ChannelMapperBase.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <memory>

class cKessrinStatusManager;
class cPortBSocketType;
class cStageBoxDiscoveryObjectBase;
class cZerodBInput;

class cChannelMapperDiscovery : public cChannelMapperBase
{
public:
    static constexpr UWORD kNumberOfParameters = 122;
    static constexpr UBYTE kNumberOfPortBSlots = 2;
    static constexpr const char* kEngineMapperName = "Channel Mapper";
    static constexpr UWORD kLocalOutputs = 16;
    static constexpr UWORD kIOModuleOutputs = 128;
    static constexpr UWORD kPZOutputs = 128;
    static constexpr UWORD kZYOutputs = 40;
    static constexpr UWORD kMiniIOPortOutputs = 256;
    static constexpr UWORD kEntryBytes = 3;

    enum ePatchEvent : UBYTE
    {
        INPUT_SOURCE = 0,
        VIRTUAL_SOUND_CHECK_SOURCE = 1,
        INSERT_A_RETURN = 2,
        INSERT_B_RETURN = 3,
        LOCAL_OUTPUT = 4,
        MIX_INSERT_RETURN = 5,
        MIX_EXTERNAL_INPUT = 6,
        PZ_OUTPUT = 7,
        ZY_OUTPUT = 8,
        NO_PATCH_EVENT = 0xFF,
    };
    enum eAudioChannelType : UBYTE
    {
        INPUT_AUDIO_CHANNEL = 0,
        MIX_AUDIO_CHANNEL = 2,
    };
    // This object's own parameters.
    enum eParameter : UWORD
    {
        INPUT_SOURCES = 0x1000,
        VIRTUAL_SOURCES = 0x1001,
        RANGE_START = 0x1002,
        RANGE_END = 0x1003,
        FIRST_VIRTUAL_INPUT_ACTIVE = 0x1004,
        VIRTUAL_MODE = 0x1064,
        LOCAL_OUTPUT_PATCH = 0x1065,
        INSERT_A_RETURNS = 0x1066,
        INSERT_B_RETURNS = 0x1067,
        IO_MODULE_1_PATCH = 0x1068,
        IO_MODULE_2_PATCH = 0x1069,
        PZ_OUTPUT_PATCH = 0x106A,
        ZY_OUTPUT_PATCH = 0x106B,
        FIRST_MIX_INSERT_RETURNS = 0x106C,
        FIRST_MIX_EXTERNAL_INPUTS = 0x1073,
    };

    // engine may be null (an empty configuration and prefix); expanders and socketTypes may be null
    // or hold nulls: a source behind them then has neither a preamp nor an SRC bypass.
    cChannelMapperDiscovery(const char* name, cStageBoxDiscoveryObjectBase* engine, const cKessrinStatusManager* expanders,
                            const cKessrinStatusManager* const* portBExpanders, const cPortBSocketType* const* socketTypes);
    ~cChannelMapperDiscovery() override;

    // Links every list to the engine's mapper, two-way, asking for the current values.
    void CreateAssignments();
    void EntrypointMessage(cJVNetMessage& message) override;

    bool HasChannelGotMicPre(eAudioChannelType type, UBYTE number) const;
    bool HasChannelGotTrim(eAudioChannelType type, UBYTE number) const;
    bool HasChannelGotSRCBypass(eAudioChannelType type, UBYTE number) const;
    bool HasAudioSourceGotMicPre(const sAudioSource& source) const;
    bool HasAudioSourceGotTrim(const sAudioSource& source) const;
    bool HasAudioSourceGotSRCBypass(const sAudioSource& source) const;
    // Stores the source and sends the whole input list to the engine; an input past the list is refused.
    bool SetInputChannelSource(UBYTE input, const sAudioSource& source);

    const sAudioSource& GetLocalOutput(UWORD output) const { return mLocalOutputs[output % kLocalOutputs]; }
    const sAudioSource& GetPZOutput(UWORD output) const { return mPZOutputs[output % kPZOutputs]; }
    const sAudioSource& GetIOModuleOutput(UBYTE module, UWORD output) const;
    UBYTE GetVirtualSoundCheckMode() const override { return UBYTE(mVirtualMode); }
    UBYTE GetVirtualSoundCheckRangeStart() const override { return mRangeStart; }
    UBYTE GetVirtualSoundCheckRangeEnd() const override { return mRangeEnd; }
    UBYTE GetVirtualSoundCheckPort() const { return mVirtualPort; }

protected:
    // Per input and mix list read from a message: the list, its size, what a change means.
    struct sTable
    {
        UWORD mParameter;
        sAudioSource* mEntries;
        UWORD mCount;
        ePatchEvent mEvent;
        eChannelStripType mStripType;
    };

    // Each reads one list; false when the message was refused.
    virtual bool NewIPChannelPatch(cJVNetMessage& message);
    virtual bool NewIOModule1Patch(cJVNetMessage& message);
    virtual bool NewIOModule2Patch(cJVNetMessage& message);
    virtual bool NewLocalOutputPatch(cJVNetMessage& message);
    virtual bool NewPZOutputPatch(cJVNetMessage& message);
    virtual bool NewZYOutputPatch(cJVNetMessage& message);
    // No parameter carries it; kept for a caller that holds the list.
    virtual bool NewModMiniIOPortOutputPatch(cJVNetMessage& message);
    virtual void VirtualSoundCheckUpdated() = 0;
    virtual void VirtualSoundCheckUpdated(UBYTE input) = 0;
    virtual void AboutToChangeSource(ePatchEvent, UWORD, eChannelStripType) {}
    virtual void HaveChangedSource(ePatchEvent, UWORD, eChannelStripType) {}

    // Reads a whole list; a message that does not hold every entry is refused and nothing changes.
    bool ReadTable(const sTable& table, const cJVNetMessage& message);
    // The source that feeds an input: the virtual sound check's while it owns the input.
    sAudioSource InputFeed(UBYTE input) const;

    cStageBoxDiscoveryObjectBase* mEngine;

private:
    const sTable* FindTable(UWORD parameter) const;
    bool ReceiveSetting(cJVNetMessage& message);
    void BuildTables();

    const cKessrinStatusManager* mExpanders;
    std::array<const cPortBSocketType*, kNumberOfPortBSlots> mSocketTypes{};
    std::array<const cKessrinStatusManager*, kNumberOfPortBSlots> mPortBExpanders{};

    std::array<sAudioSource, kNumberOfInputChannels> mInputChannels{};
    std::array<sAudioSource, kNumberOfInputChannels> mVirtualInputs{};
    std::array<sAudioSource, kNumberOfInputChannels> mInsertAReturns{};
    std::array<sAudioSource, kNumberOfInputChannels> mInsertBReturns{};
    std::array<std::array<sAudioSource, 56>, kNumberOfMixLists> mExternalInputs{};
    std::array<std::array<sAudioSource, 56>, kNumberOfMixLists> mMixInsertReturns{};
    std::array<sAudioSource, kLocalOutputs> mLocalOutputs{};
    std::array<std::array<sAudioSource, kIOModuleOutputs>, 2> mIOModuleOutputs{};
    std::array<sAudioSource, kPZOutputs> mPZOutputs{};
    std::array<sAudioSource, kZYOutputs> mZYOutputs{};
    std::array<sAudioSource, kMiniIOPortOutputs> mMiniIOPortOutputs{};
    std::array<sAudioSource, kNumberOfVirtualOutputs> mVirtualOutputs{};
    std::array<bool, kNumberOfInputChannels> mVirtualInputActive{};
    UBYTE mRangeStart = 0;
    UBYTE mRangeEnd = 128;
    ULONG mVirtualMode = 0;
    UBYTE mVirtualPort = 3;
    std::array<sTable, 9 + 2 * kNumberOfMixLists> mTables{};
    sTable mMiniIOTable{};
};

// Whoever re-links preamp controls when a source changes: the surface's strips, and the online
// editor's channel selectors.
class cPreAmpLinks
{
public:
    virtual ~cPreAmpLinks() = default;
    virtual void LinkInputPreAmp(UBYTE input, UBYTE remove) = 0;
    virtual void LinkExternalInput(UBYTE mixNumber, UBYTE remove) = 0;
    virtual void UpdateInputPreAmps() {}
    virtual void UpdateInputPreAmp(UBYTE) {}
};

// The form the surface makes: it moves the preamp links of the strips (and of a channel selector
// manager's selectors) from an input's or a mix external input's old source to its new one, and
// owns the fixed 0 dB input that stands in for a source without a preamp.
class cHV5000ChannelMapperDiscovery : public cChannelMapperDiscovery
{
public:
    static constexpr const char* kName = "Channel Mapper Discovery";
    static constexpr const char* kZerodBInputName = "Surace Zero dB Input";

    cHV5000ChannelMapperDiscovery(const char* name, cStageBoxDiscoveryObjectBase* engine,
                                  const cKessrinStatusManager* expanders,
                                  const cKessrinStatusManager* const* portBExpanders,
                                  const cPortBSocketType* const* socketTypes);
    ~cHV5000ChannelMapperDiscovery() override;

    // Stored only: a selector manager reaches its selectors through the links given with SetSelectorLinks.
    void SetChannelSelectorManager(cChannelSelectorManager* manager) override { mChannelSelectorManager = manager; }
    cChannelSelectorManager* GetChannelSelectorManager() const { return mChannelSelectorManager; }
    // The surface's strips (the bank switcher manager's channels); null re-links none.
    void SetStripLinks(cPreAmpLinks* strips) { mStripLinks = strips; }
    // The channel selectors' side, while a selector manager is registered; null re-links none.
    void SetSelectorLinks(cPreAmpLinks* selectors) { mSelectorLinks = selectors; }

    void NewMixerConfiguration();
    void NewInputStereoConfiguration();
    void LinkInputMicPre(UBYTE input, UBYTE remove);
    void LinkExternalInput(UBYTE mixNumber, UBYTE remove);
    const cZerodBInput& GetZerodBInput() const { return *mZerodBInput; }

protected:
    void VirtualSoundCheckUpdated() override;
    void VirtualSoundCheckUpdated(UBYTE input) override;
    void AboutToChangeSource(ePatchEvent event, UWORD index, eChannelStripType type) override;
    void HaveChangedSource(ePatchEvent event, UWORD index, eChannelStripType type) override;

private:
    void RelinkSource(ePatchEvent event, UWORD index, eChannelStripType type, UBYTE remove);

    cChannelSelectorManager* mChannelSelectorManager = nullptr;
    cPreAmpLinks* mStripLinks = nullptr;
    cPreAmpLinks* mSelectorLinks = nullptr;
    std::unique_ptr<cZerodBInput> mZerodBInput;
};
