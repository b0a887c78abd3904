#pragma once

// The mix assignments of a channel (which mixes it feeds, at what send level
// and pan, its main routing, its DCA membership) live in the surface strips,
// spread over the channel's own strip and those of its sources. This object
// makes them look like one status object to the copy/paste/reset manager:
// get status reads the strips, set status writes them back onto another
// channel, reset puts them to their defaults; the strips then tell the engine.
// Created by the surface after its initial enquiry and deleted by it under the
// message-poll lock; messages on the syscall thread; no lock of its own.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <initializer_list>
#include <vector>

class cBankSwitcherManager;
class cChannelStripControl;
class cStripAuxChannel;
class cStripGroupChannel;
class cStripMatrixChannel;
class cSurfaceChannels;

class cMixAssignmentsCopyPasteResetManager : public cNetObject
{
public:
    static constexpr const char* kName = "Mix Assignments Copy Paste Reset Manager";
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kPrefixLength = 3;
    // A set status carries the paste channel's key and the copied channel's key before the data.
    static constexpr UWORD kSetStatusDataOffset = 5;
    static constexpr UWORD kSendEntryLength = 5;
    static constexpr UWORD kChannelStatusLength = 648;
    static constexpr UWORD kMainBlockLength = 13;
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfFXReturnInputs = 32;
    static constexpr UBYTE kNumberOfDCAs = 16;
    // The centre of the 0 to 74 pan range, and the widest divergence.
    static constexpr UWORD kCentrePan = 37;
    static constexpr UWORD kFullDivergence = 74;

    // Neither is owned; both outlive this object.
    cMixAssignmentsCopyPasteResetManager(cBankSwitcherManager* manager, cSurfaceChannels* channels,
                                         const sInputConfigurationSettings& inputs);
    ~cMixAssignmentsCopyPasteResetManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // Copies the configuration and rebuilds the input list from it.
    void SetInputConfigurationSettings(const sInputConfigurationSettings& inputs);
    UBYTE GetInputCount() const { return mInputCount; }
    // The input that stands for list entry k (a stereo pair by its left input).
    UBYTE GetInputListEntry(UBYTE k) const { return k < mInputCount ? mInputList[k] : UBYTE(0); }

    static bool CanCopyPasteChannelType(eChannelStripType type);
    static bool CanResetChannelType(eChannelStripType type);

    // The length of a strip type's whole status (prefix included) under the current
    // configurations; 0 for a type that has none.
    UWORD GetStatusLength(eChannelStripType type) const;
    static UWORD GetStatusPrefixLength() { return kPrefixLength; }
    // Writes the version and the last asked key at position; returns the position after them.
    UWORD AddGetStatusPrefixToMessage(cJVNetMessage& message, UWORD position) const;

    // The status of a channel as get status answers it; false, with a trace, when it has none.
    bool FillStatus(sChannelStripKey key, cJVNetMessage& status);
    // A set-status message's data written into the strips; false, with a trace and nothing
    // changed, for a wrong version, a wrong length or a channel without mix assignments.
    bool ApplyStatus(const cJVNetMessage& message);
    // False, with a trace and nothing changed, for a type outside 1 to 14 or a missing strip.
    bool ResetChannel(sChannelStripKey key);
    void RefrechSurface();

    // The strips the formats walk, each in number order without gaps.
    std::vector<cChannelStripControl*> GetAllInputChannelStrips() const;
    std::vector<cChannelStripControl*> GetAllFXReturnChannelStrips() const;
    std::vector<cChannelStripControl*> GetAllGroupChannelStrips() const;
    std::vector<cChannelStripControl*> GetAllAuxChannelStrips() const;
    std::vector<cChannelStripControl*> GetAllFXSendChannelStrips() const;
    std::vector<cChannelStripControl*> GetAllMainChannelStrips() const;
    std::vector<cChannelStripControl*> GetAllMatrixChannelStrips() const;
    std::vector<cChannelStripControl*> GetAllAudioChannelStrips() const;

    // Cursors over a status message's data: one byte a boolean, words big-endian.
    struct sWriter
    {
        cJVNetMessage& mMessage;
        UWORD mPosition;

        void Byte(UBYTE value)
        {
            mMessage.SetDataBufferUBYTE(value, mPosition);
            mPosition = UWORD(mPosition + 1);
        }
        void Flag(bool on) { Byte(BoolToUBYTE(on)); }
        void Word(UWORD value)
        {
            mMessage.SetDataBufferUWORD(value, mPosition);
            mPosition = UWORD(mPosition + 2);
        }
        void Send(bool on, UWORD gain, UWORD pan)
        {
            Flag(on);
            Word(gain);
            Word(pan);
        }
    };

    // The caller has checked the message's length against the layout.
    struct sReader
    {
        const cJVNetMessage& mMessage;
        UWORD mPosition;

        UBYTE Byte()
        {
            const UBYTE value = mMessage.GetDataBufferUBYTE(mPosition);
            mPosition = UWORD(mPosition + 1);
            return value;
        }
        bool Flag() { return UBYTEToBool(Byte()); }
        // The on-byte of an input's or FX return's aux and matrix sends: any non-zero value is on.
        bool On() { return Byte() != 0; }
        UWORD Word()
        {
            const UWORD value = mMessage.GetDataBufferUWORD(mPosition);
            mPosition = UWORD(mPosition + 2);
            return value;
        }
    };

private:
    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void ResetStatus(const cJVNetMessage& message);
    // The strip of a key with mix assignments; null, with a trace naming the task, when there is none.
    cChannelStripControl* StripOf(sChannelStripKey key, const char* task) const;
    // Which strip types and numbers a strip list asks the channel list for, in order.
    struct sStripRange
    {
        eChannelStripType mType;
        UBYTE mCount;
    };
    std::vector<cChannelStripControl*> StripsOf(std::initializer_list<sStripRange> ranges) const;
    const sMixerConfigurationSettings& Mixer() const;
    // The strips whose sends to a matrix its status carries: inputs, FX returns, groups, auxes, mains.
    std::vector<cChannelStripControl*> MatrixSources() const;

    // Readers: each writes its data after the prefix.
    void GetInputChannelStatus(cChannelStripControl& strip, sWriter& out) const;
    void GetFXReturnChannelStatus(cChannelStripControl& strip, sWriter& out) const;
    void GetGroupChannelStatus(cStripGroupChannel& strip, sWriter& out) const;
    void GetAuxChannelStatus(cStripAuxChannel& strip, sWriter& out) const;
    void GetFXSendChannelStatus(cStripAuxChannel& strip, sWriter& out) const;
    void GetMatrixChannelStatus(cStripMatrixChannel& strip, sWriter& out) const;
    void GetDCAChannelStatus(cChannelStripControl& strip, sWriter& out) const;
    bool ReadStatus(cChannelStripControl& strip, sWriter& out) const;

    // Writers: each reads the data at the reader's position.
    void SetInputChannelStatus(cChannelStripControl& strip, sReader& in);
    void SetFXReturnChannelStatus(cChannelStripControl& strip, sReader& in);
    void SetGroupChannelStatus(cStripGroupChannel& strip, sReader& in);
    void SetAuxChannelStatus(cStripAuxChannel& strip, sReader& in);
    void SetFXSendChannelStatus(cStripAuxChannel& strip, sReader& in);
    void SetMatrixChannelStatus(cStripMatrixChannel& strip, sReader& in);
    void SetDCAChannelStatus(cChannelStripControl& strip, sReader& in);
    bool WriteStatus(cChannelStripControl& strip, sReader& in);

    void ResetInputChannel(cChannelStripControl& strip);
    void ResetGroupChannel(cStripGroupChannel& strip);
    void ResetAuxChannel(cStripAuxChannel& strip);
    void ResetFXSendChannel(cStripAuxChannel& strip);
    // Every send into an aux or FX send on at gain off, centred; the returns of FX ownFX off.
    void ResetAuxSends(cStripAuxChannel& strip, int ownFX);
    void ResetMainChannel(cChannelStripControl& strip);
    void ResetMatrixChannel(cChannelStripControl& strip);
    void ResetFXReturnChannel(cChannelStripControl& strip);
    void ResetDCAChannel(cChannelStripControl& strip);
    void ResetWedgeChannel();
    void ResetIEMChannel();
    bool ResetByType(cChannelStripControl& strip);
    // The main routing of an input or FX return back to its defaults, then the main-mode settings.
    void ResetMain(cChannelStripControl& strip, bool fxReturn);
    void ResetMainModeSettings(cChannelStripControl& strip, bool fxReturn);

    cBankSwitcherManager* mBankSwitcherManager;
    cSurfaceChannels* mSurfaceChannels;
    sChannelStripKey mLastKey;
    sInputConfigurationSettings mInputConfiguration;
    UBYTE mInputCount = kNumberOfInputs;
    UBYTE mInputList[kNumberOfInputs] = {};
};
