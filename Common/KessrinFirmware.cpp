#include "Common/KessrinFirmware.h"

#include <vector>

namespace
{
// A placeholder image: the same bytes on every run for the same seed and size.
std::vector<UBYTE> MakeImage(ULONG seed, ULONG size)
{
    std::vector<UBYTE> image(size);
    ULONG state = seed;
    for (ULONG index = 0; index < size; ++index)
    {
        state = state * 1664525u + 1013904223u;
        image[index] = UBYTE(state >> 24);
    }
    return image;
}

enum eImageSize : ULONG
{
    KQ32_SIZE = 464752,
    KQ1608_SIZE = 445558,
    KQ1604_SIZE = 465028,
    KQ012_SIZE = 465028,
    KQ_HUB_SIZE = 1138296,
    OW2412_SIZE = 140088,
    PZ4816_SIZE = 464476,
    KQ1608LE_SIZE = 275791,
    KQ88LE_SIZE = 279584,
};

// Digests of the images as built (nKessrinFirmware::Digest of each).
constexpr ULONGLONG kKQ32Digest = 0x0B3E006D91AF52F5ULL;
constexpr ULONGLONG kKQ1608Digest = 0xAC9590DBD1FAFABAULL;
constexpr ULONGLONG kKQ1604Digest = 0x76357CDCBDBE1616ULL;
constexpr ULONGLONG kKQ012Digest = 0x476B470D490928A7ULL;
constexpr ULONGLONG kKQHubDigest = 0xC45FF003FAEB14F7ULL;
constexpr ULONGLONG kOW2412Digest = 0xC95288BD1BF0394DULL;
constexpr ULONGLONG kPZ4816Digest = 0x298E974ED5300A48ULL;
constexpr ULONGLONG kKQ1608LEDigest = 0xE275129695DA4FACULL;
constexpr ULONGLONG kKQ88LEDigest = 0x5716D7F1B1BFDCFBULL;
} // namespace

namespace nKessrinFirmware
{
#define OSTRAND_KESSRIN_IMAGE(function, seed, size)                                                                    \
    const UBYTE* function()                                                                                            \
    {                                                                                                                  \
        static const std::vector<UBYTE> image = MakeImage(seed, size);                                                 \
        return image.data();                                                                                           \
    }
OSTRAND_KESSRIN_IMAGE(KQ32Image, 32, KQ32_SIZE)
OSTRAND_KESSRIN_IMAGE(KQ1608Image, 1608, KQ1608_SIZE)
OSTRAND_KESSRIN_IMAGE(KQ1604Image, 1604, KQ1604_SIZE)
OSTRAND_KESSRIN_IMAGE(KQ012Image, 12, KQ012_SIZE)
OSTRAND_KESSRIN_IMAGE(KQHubImage, 9, KQ_HUB_SIZE)
OSTRAND_KESSRIN_IMAGE(OW2412Image, 2412, OW2412_SIZE)
OSTRAND_KESSRIN_IMAGE(PZ4816Image, 4816, PZ4816_SIZE)
OSTRAND_KESSRIN_IMAGE(KQ1608LEImage, 16080, KQ1608LE_SIZE)
OSTRAND_KESSRIN_IMAGE(KQ88LEImage, 88, KQ88LE_SIZE)
#undef OSTRAND_KESSRIN_IMAGE

ULONGLONG Digest(const UBYTE* bytes, ULONG size)
{
    ULONGLONG hash = 0xCBF29CE484222325ULL;
    for (ULONG index = 0; index < size; ++index)
    {
        hash = (hash ^ bytes[index]) * 0x100000001B3ULL;
    }
    return hash;
}

bool MatchesRecordedDigest(const sAudioRackFirmware& row)
{
    return row.mImage != nullptr && Digest(row.mImage(), row.mSize) == row.mDigest;
}
} // namespace nKessrinFirmware

using namespace nKessrinFirmware;

const sAudioRackFirmware cKessrinDeviceManager::kAudioRackFirmware[] = {
    {0x00, 0, KQ32Image, KQ32_SIZE, 200000, 0x080000, 50, 3, kKQ32Digest},
    {0x01, 0, KQ32Image, KQ32_SIZE, 200000, 0x080000, 50, 3, kKQ32Digest},
    {0x02, 0, KQ32Image, KQ32_SIZE, 200000, 0x080000, 50, 3, kKQ32Digest},
    {0x04, 1, KQ1608Image, KQ1608_SIZE, 200000, 0x080000, 50, 3, kKQ1608Digest},
    {0x0C, 2, KQ1604Image, KQ1604_SIZE, 200000, 0x080000, 50, 3, kKQ1604Digest},
    {0x28, 8, KQ012Image, KQ012_SIZE, 200000, 0x080000, 50, 3, kKQ012Digest},
    {0x08, 3, KQHubImage, KQ_HUB_SIZE, 300000, 0x200000, 51, 1, kKQHubDigest},
    {0x09, 3, KQHubImage, KQ_HUB_SIZE, 300000, 0x200000, 51, 1, kKQHubDigest},
    {0x00, 4, OW2412Image, OW2412_SIZE, 360000, 0x040000, 2, 6, kOW2412Digest},
    {0x01, 5, OW2412Image, OW2412_SIZE, 360000, 0x040000, 2, 6, kOW2412Digest},
    {0x02, 6, OW2412Image, OW2412_SIZE, 360000, 0x040000, 2, 6, kOW2412Digest},
    {0x30, 7, PZ4816Image, PZ4816_SIZE, 360000, 0x080000, 49, 2, kPZ4816Digest},
    {0x31, 7, PZ4816Image, PZ4816_SIZE, 360000, 0x080000, 49, 2, kPZ4816Digest},
    {0x2C, 1, KQ1608LEImage, KQ1608LE_SIZE, 200000, 0x000000, 52, 0, kKQ1608LEDigest},
    {0x54, 9, KQ88LEImage, KQ88LE_SIZE, 200000, 0x000000, 52, 0, kKQ88LEDigest},
};
const size_t cKessrinDeviceManager::kNumberOfFirmwareRows =
    sizeof(cKessrinDeviceManager::kAudioRackFirmware) / sizeof(cKessrinDeviceManager::kAudioRackFirmware[0]);
