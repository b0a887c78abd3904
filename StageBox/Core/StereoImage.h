#pragma once

// Model object of one input's stereo image, "Stereo Image Input Channel
// %02d": keeps the width (0 to 100) and mode in non-volatile storage and
// has its driver write the channel's own-input and partner-input gains; a
// channel outside a stereo pair passes its own input at unity whatever is
// stored. Joining or leaving a pair returns it to its defaults. A plain net
// object (it always informs), not ticked. Syscall thread only; owned by its
// cStereoImageDriver, and it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/CurrentStoreTracking.h"

#include <QObject>

class cJVNetMessage;
class cNonVolatileStorageManager;
class cStereoImageDriver;

namespace nStereoImage
{
Q_NAMESPACE
enum eMode : UBYTE
{
    LEFT_RIGHT_STEREO_IMAGE_MODE = 0,
    RIGHT_LEFT_STEREO_IMAGE_MODE = 1,
    LEFT_INVERT_RIGHT_STEREO_IMAGE_MODE = 2,
    RIGHT_INVERT_LEFT_STEREO_IMAGE_MODE = 3,
    MONO_STEREO_IMAGE_MODE = 4,
    LEFT_LEFT_STEREO_IMAGE_MODE = 5,
    RIGHT_RIGHT_STEREO_IMAGE_MODE = 6,
    MID_SIDE_STEREO_IMAGE_MODE = 7,
    NUMBER_OF_STEREO_IMAGE_MODES = 8,
};
Q_ENUM_NS(eMode)
constexpr UWORD kMaximumWidth = 100;
} // namespace nStereoImage

class cStereoImage : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kWidthParameter = 0x1000;
    static constexpr UWORD kModeParameter = 0x1001;
    static constexpr UBYTE STEREO_IMAGE_VERSION1 = 1;
    static constexpr UWORD kStatusLength = 4; // version, width, mode
    static constexpr UWORD SENTINEL_BEGINNING = 11093;
    static constexpr UWORD SENTINEL_END = 38769;

    cStereoImage(const char* name, cStereoImageDriver* driver, UBYTE channel, cNonVolatileStorageManager& storage);
    ~cStereoImage() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Width 100, mode 0; written and told.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }
    // The words of the stored width and mode, or unity for a channel outside a pair.
    void UpdateDriver();
    // Reads whether its pair is stereo; a change returns it to its defaults.
    void NewInputStereoConfiguration();
    void SetIsStereo(bool stereo) { mIsStereo = stereo; }

    UBYTE GetChannel() const { return mChannel; }
    bool IsStereo() const { return mIsStereo; }
    UWORD GetWidth() const { return mStored.Get<STORED_WIDTH>().Read(); }
    UBYTE GetMode() const { return mStored.Get<STORED_MODE>(); }
    cStereoImageDriver* GetDriver() const { return mDriver; }
    bool HasChanged() const { return mStoreTracking.HasChanged(); }

    // Set: scene recalls (method 14) leave the block alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    void SetStatus(const cJVNetMessage& message);
    // A width or mode message: stored as it comes and written; relayed when relay is set.
    void SetValue(const cJVNetMessage& message, bool relay);
    void InformObjectsOfNewSettings();
    void AppendStatus(cJVNetMessage& reply) const;
    bool ReadPairIsStereo() const;

    cStereoImageDriver* mDriver;
    UBYTE mChannel;
    bool mIsStereo = false;
    cCurrentStoreTracking mStoreTracking{false};

    enum eStoredPiece : size_t
    {
        STORED_WIDTH = 0,
        STORED_MODE = 1,
    };
    cGuardedStorageBlock<sUnalignedValue<UWORD>, UBYTE> mStored;
};
