#pragma once

// What one fader or rotary of an IP controller does: its function, the strips
// it works on, its value range and its taper. A plain value that travels in a
// 13-byte message record (big-endian, led by a version byte) and rests in a
// 12-byte storage image (host order, no version byte); readers refuse records
// that end early or name no known function, leaving the setting as it was.
// Used on its owner's thread only (the controller manager's, the syscall
// thread); the caller owns every copy and every setting the utility makes.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <QMetaType>
#include <QObject>
#include <QVariantMap>

#include <cstddef>

class cJVNetMessage;
class cSoftSettingReader;
class cSoftSettingWriter;

namespace nIPCtlrContinuousController
{
Q_NAMESPACE

// 32 bits in memory, one byte in both records.
enum eFunction : int
{
    UNUSED = 0,
    INPUT_LEVEL = 1,
    MIX_LEVEL = 2,
    DCA_LEVEL = 3,
    AUX_SEND_LEVEL = 4,
    FX_SEND_LEVEL = 5,
    MATRIX_SEND_LEVEL = 6,
    CHANNEL_PAN = 7,
    AUX_SEND_PAN = 8,
    FX_SEND_PAN = 9,
    MATRIX_SEND_PAN = 10,
    GAIN_LEVEL = 11,
    ZONE_CONTROL_LEVEL = 12,
    ZONE_CONTROL_SOURCE = 13,
    // minGain and maxGain hold the first and last scene times 100.
    SCENE_SELECT = 14,
    IPC_NUM_CONT_CTLR_FUNCTIONS = 15,
};
Q_ENUM_NS(eFunction)
} // namespace nIPCtlrContinuousController

// What a rotary's shift function does when quick set-up gives the rotary a channel. QML names the
// values through "IPCtlrUI".
namespace nIPCtlrCC
{
Q_NAMESPACE

enum eShiftFunction : int
{
    IP_CTLR_CC_NO_SHIFT_FUNCTION = 0,
    IP_CTLR_SHIFT_CC_FUNCTION_PAN = 1,
    NUM_IP_CTLR_SHIFT_CC_FUNCTIONS = 2,
};
Q_ENUM_NS(eShiftFunction)
} // namespace nIPCtlrCC

class cIPCtlrContinuousControllerSetting
{
    Q_GADGET
    Q_PROPERTY(nIPCtlrContinuousController::eFunction ccFunction READ GetFunction)
    Q_PROPERTY(QVariantMap channelStripKey READ GetChannelStripKeyVariant)
    Q_PROPERTY(QVariantMap toChannelStripKey READ GetToChannelStripKeyVariant)
    Q_PROPERTY(int minGain READ GetMinGainProperty)
    Q_PROPERTY(int maxGain READ GetMaxGainProperty)
    Q_PROPERTY(bool levelType READ GetLevelType)
    Q_PROPERTY(int sourceSelectorNumber READ GetSourceSelectorNumberProperty)
    Q_PROPERTY(bool audioTaper READ GetAudioTaper)

public:
    static constexpr UBYTE CC_SETTING_VERSION_1 = 1;
    static constexpr UBYTE CURRENT_VERSION = CC_SETTING_VERSION_1;
    static constexpr UWORD kMessageSize = 13;
    static constexpr UWORD kImageSize = 12;

    explicit cIPCtlrContinuousControllerSetting(
        nIPCtlrContinuousController::eFunction function = nIPCtlrContinuousController::UNUSED,
        sChannelStripKey key = sChannelStripKey(), sChannelStripKey toKey = sChannelStripKey(), UWORD minGain = 0,
        UWORD maxGain = 0xFFFF, bool levelType = false, UBYTE sourceSelectorNumber = 0, bool audioTaper = false);
    cIPCtlrContinuousControllerSetting(const cIPCtlrContinuousControllerSetting&) = default;
    cIPCtlrContinuousControllerSetting& operator=(const cIPCtlrContinuousControllerSetting&) = default;
    virtual ~cIPCtlrContinuousControllerSetting() = default;

    cIPCtlrContinuousControllerSetting* CreateNewCopy() const;
    UWORD GetSizeofData() const { return kMessageSize; }

    // Sets the data length to 13 and packs from offset 0.
    bool SetLengthAndPackMessage(cJVNetMessage& message) const;
    // Into data the caller has sized; false, with a trace and the offset kept,
    // when the 13 bytes do not fit.
    bool PackMessage(cJVNetMessage& message, UWORD& offset) const;
    // Any version is read; false, with a trace, nothing changed and the
    // offset kept, when the record ends early or its function is unknown.
    bool UnpackMessage(const cJVNetMessage& message, UWORD& offset);
    // Clears size bytes of the block from offset on and writes the image there.
    bool WriteToBBSRAM(UBYTE* block, UWORD& offset, size_t size) const;
    bool ReadFromBBSRAM(const UBYTE* block, UWORD& offset, size_t size);

    virtual bool operator==(const cIPCtlrContinuousControllerSetting& other) const;
    virtual bool operator!=(const cIPCtlrContinuousControllerSetting& other) const { return !(*this == other); }

    nIPCtlrContinuousController::eFunction GetFunction() const { return mFunction; }
    sChannelStripKey GetChannelStripKey() const { return mChannelStripKey; }
    sChannelStripKey GetToChannelStripKey() const { return mToChannelStripKey; }
    UWORD GetMinGain() const { return mMinGain; }
    UWORD GetMaxGain() const { return mMaxGain; }
    bool GetLevelType() const { return mLevelType; }
    UBYTE GetSourceSelectorNumber() const { return mSourceSelectorNumber; }
    bool GetAudioTaper() const { return mAudioTaper; }

private:
    // The one layout of both forms: the writer and reader leave the version
    // byte out of the image.
    void WriteFields(cSoftSettingWriter& writer) const;
    void ReadFields(cSoftSettingReader& reader);
    // Applies what the reader read, or refuses it with a trace.
    bool Accept(const cIPCtlrContinuousControllerSetting& trial, const cSoftSettingReader& reader,
                size_t start) const;

    QVariantMap GetChannelStripKeyVariant() const;
    QVariantMap GetToChannelStripKeyVariant() const;
    int GetMinGainProperty() const { return int(mMinGain); }
    int GetMaxGainProperty() const { return int(mMaxGain); }
    int GetSourceSelectorNumberProperty() const { return int(mSourceSelectorNumber); }

    nIPCtlrContinuousController::eFunction mFunction;
    sChannelStripKey mChannelStripKey;
    sChannelStripKey mToChannelStripKey;
    UWORD mMinGain;
    UWORD mMaxGain;
    bool mLevelType;
    UBYTE mSourceSelectorNumber;
    bool mAudioTaper;
};

Q_DECLARE_METATYPE(cIPCtlrContinuousControllerSetting)

// Reads both forms back into new settings, owned by the caller. A record that
// is refused (traced by the setting) gives null.
class cIPCtlrCCSettingUtility
{
public:
    // Advances offset by 13 on success; leaves it on refusal.
    static cIPCtlrContinuousControllerSetting* FromJVNetMessage(const cJVNetMessage& message, UWORD& offset);
    // From a 12-byte storage image.
    static cIPCtlrContinuousControllerSetting* FromBBSRAM(const UBYTE* image);
};
