/*
 * Turns a controller setting into its message record or its storage image and back. WriteFields
 * and ReadFields hold the field order for both forms, and the public methods around them add the
 * size checks and move the caller's offset. Reading fills a trial copy, which replaces the setting
 * only once Accept has passed it. The utility functions at the end read into a local setting and
 * make a heap copy only when that succeeds.
 */
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"

#include "Common/SoftSettings/ChannelBasedSoftSetting.h"
#include "Common/SoftSettings/SoftSettingStream.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

using namespace nIPCtlrContinuousController;

cIPCtlrContinuousControllerSetting::cIPCtlrContinuousControllerSetting(eFunction function, sChannelStripKey key,
                                                                       sChannelStripKey toKey, UWORD minGain,
                                                                       UWORD maxGain, bool levelType,
                                                                       UBYTE sourceSelectorNumber, bool audioTaper)
    : mFunction(function), mChannelStripKey(key), mToChannelStripKey(toKey), mMinGain(minGain), mMaxGain(maxGain),
      mLevelType(levelType), mSourceSelectorNumber(sourceSelectorNumber), mAudioTaper(audioTaper)
{
}

cIPCtlrContinuousControllerSetting* cIPCtlrContinuousControllerSetting::CreateNewCopy() const
{
    return new cIPCtlrContinuousControllerSetting(*this);
}

// The order here must match ReadFields step for step, since neither form carries field names or
// tags. In a message the bytes add up as 1 version, 1 function, 2 for each of the two keys, 2 for
// each gain and 3 single bytes: 13. Adding a field means changing kMessageSize and kImageSize too.
void cIPCtlrContinuousControllerSetting::WriteFields(cSoftSettingWriter& writer) const
{
    writer.Version(CURRENT_VERSION);
    writer.Byte(UBYTE(mFunction));
    writer.Byte(UBYTE(mChannelStripKey.mChannelStripType));
    writer.Byte(mChannelStripKey.mChannelStripTypeNumber);
    writer.Byte(UBYTE(mToChannelStripKey.mChannelStripType));
    writer.Byte(mToChannelStripKey.mChannelStripTypeNumber);
    writer.Word(mMinGain);
    writer.Word(mMaxGain);
    writer.Bool(mLevelType);
    writer.Byte(mSourceSelectorNumber);
    writer.Bool(mAudioTaper);
}

void cIPCtlrContinuousControllerSetting::ReadFields(cSoftSettingReader& reader)
{
    // A storage image starts straight at the function byte, so reading a version there would shift
    // each later field by one. In a message the version is read and dropped, so a record marked 7
    // is read just like one marked 1.
    if (!reader.IsImage())
    {
        // Records of any version share this layout.
        reader.Byte();
    }
    // The byte is cast without a range check, so the result may be no listed function until Accept
    // has looked at it.
    mFunction = eFunction(reader.Byte());
    mChannelStripKey.mChannelStripType = eChannelStripType(reader.Byte());
    mChannelStripKey.mChannelStripTypeNumber = reader.Byte();
    mToChannelStripKey.mChannelStripType = eChannelStripType(reader.Byte());
    mToChannelStripKey.mChannelStripTypeNumber = reader.Byte();
    mMinGain = reader.Word();
    mMaxGain = reader.Word();
    mLevelType = reader.Bool();
    mSourceSelectorNumber = reader.Byte();
    mAudioTaper = reader.Bool();
}

// Runs after all the fields have been read, so values from a record that ended early exist only in
// the trial. Only the length and the function are judged: strip types, strip numbers and the order
// of the two gains pass as they were read. A function byte of 14 (SCENE_SELECT) is accepted, 15 is
// refused.
bool cIPCtlrContinuousControllerSetting::Accept(const cIPCtlrContinuousControllerSetting& trial,
                                                const cSoftSettingReader& reader, size_t start) const
{
    if (reader.IsShort())
    {
        DEBUG_ERR_TRACE("Controller setting needs %d bytes from offset %d, the data holds %d",
                        int(reader.IsImage() ? kImageSize : kMessageSize), int(start), int(reader.End()));
        return false;
    }
    // A function this system does not know could not drive the controller.
    if (trial.mFunction < UNUSED || trial.mFunction >= IPC_NUM_CONT_CTLR_FUNCTIONS)
    {
        DEBUG_ERR_TRACE("Unknown controller function %d at offset %d", int(trial.mFunction), int(start));
        return false;
    }
    return true;
}

bool cIPCtlrContinuousControllerSetting::SetLengthAndPackMessage(cJVNetMessage& message) const
{
    // The length has to be set first, because PackMessage measures the room against it.
    message.SetLength(kMessageSize);
    UWORD offset = 0;
    return PackMessage(message, offset);
}

bool cIPCtlrContinuousControllerSetting::PackMessage(cJVNetMessage& message, UWORD& offset) const
{
    // The record may end exactly at the end of the data: from offset 5 it fits a message of 18
    // bytes but not one of 17.
    if (size_t(offset) + kMessageSize > message.GetLength())
    {
        DEBUG_ERR_TRACE("Controller setting needs %d bytes from offset %d, the message holds %d", int(kMessageSize),
                        int(offset), int(message.GetLength()));
        return false;
    }
    cSoftSettingWriter writer(message, offset);
    WriteFields(writer);
    offset = UWORD(writer.Offset());
    return true;
}

bool cIPCtlrContinuousControllerSetting::UnpackMessage(const cJVNetMessage& message, UWORD& offset)
{
    // Starts as a copy of this setting and takes the reads in its place, so returning early leaves
    // this object untouched.
    cIPCtlrContinuousControllerSetting trial(*this);
    cSoftSettingReader reader(message, offset);
    trial.ReadFields(reader);
    if (!Accept(trial, reader, offset))
    {
        return false;
    }
    *this = trial;
    // Moved only after acceptance, so the caller can go on with the next record or still knows
    // where the refused one began.
    offset = UWORD(reader.Offset());
    return true;
}

bool cIPCtlrContinuousControllerSetting::WriteToBBSRAM(UBYTE* block, UWORD& offset, size_t size) const
{
    if (block == nullptr || size < kImageSize)
    {
        DEBUG_ERR_TRACE("Controller setting image needs %d bytes, the block holds %d", int(kImageSize), int(size));
        return false;
    }
    // size counts from offset, so the block must reach at least offset + size. Clearing all of it
    // leaves zeros behind the 12 image bytes when the block is larger, rather than remains of an
    // earlier image.
    memset(block + offset, 0, size);
    cSoftSettingWriter writer(block, offset, size);
    WriteFields(writer);
    offset = UWORD(writer.Offset());
    return true;
}

bool cIPCtlrContinuousControllerSetting::ReadFromBBSRAM(const UBYTE* block, UWORD& offset, size_t size)
{
    cIPCtlrContinuousControllerSetting trial(*this);
    cSoftSettingReader reader(block, offset, size);
    trial.ReadFields(reader);
    if (!Accept(trial, reader, offset))
    {
        return false;
    }
    *this = trial;
    offset = UWORD(reader.Offset());
    return true;
}

// Compares each field that the records carry, so two settings that are equal here also pack to the
// same bytes.
bool cIPCtlrContinuousControllerSetting::operator==(const cIPCtlrContinuousControllerSetting& other) const
{
    const auto sameKey = [](sChannelStripKey a, sChannelStripKey b)
    { return a.mChannelStripType == b.mChannelStripType && a.mChannelStripTypeNumber == b.mChannelStripTypeNumber; };
    return mFunction == other.mFunction && sameKey(mChannelStripKey, other.mChannelStripKey) &&
           sameKey(mToChannelStripKey, other.mToChannelStripKey) && mMinGain == other.mMinGain &&
           mMaxGain == other.mMaxGain && mLevelType == other.mLevelType &&
           mSourceSelectorNumber == other.mSourceSelectorNumber && mAudioTaper == other.mAudioTaper;
}

QVariantMap cIPCtlrContinuousControllerSetting::GetChannelStripKeyVariant() const
{
    return SoftSettingKeyToVariant(mChannelStripKey);
}

QVariantMap cIPCtlrContinuousControllerSetting::GetToChannelStripKeyVariant() const
{
    return SoftSettingKeyToVariant(mToChannelStripKey);
}

cIPCtlrContinuousControllerSetting* cIPCtlrCCSettingUtility::FromJVNetMessage(const cJVNetMessage& message,
                                                                              UWORD& offset)
{
    cIPCtlrContinuousControllerSetting setting;
    if (!setting.UnpackMessage(message, offset))
    {
        return nullptr;
    }
    return setting.CreateNewCopy();
}

cIPCtlrContinuousControllerSetting* cIPCtlrCCSettingUtility::FromBBSRAM(const UBYTE* image)
{
    cIPCtlrContinuousControllerSetting setting;
    UWORD offset = 0;
    // The null test comes first, so no reader is set up on a missing image.
    if (image == nullptr || !setting.ReadFromBBSRAM(image, offset, cIPCtlrContinuousControllerSetting::kImageSize))
    {
        return nullptr;
    }
    return setting.CreateNewCopy();
}
