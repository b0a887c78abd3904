#include "StageBox/Core/FXProgramImages.h"

#include <array>

using FPGAControlBus::sDataWord;

namespace nFXProgramImages
{
namespace
{
// Instruction-run lengths of the 50 images, in the set's order.
constexpr UWORD kRunLengths[kNumberOfImages] = {
    0,    0,    // no program (types 0 and 1)
    1024, 0,    // the four reverbs
    441,  0,    // flanger
    499,  0,    // chorus
    461,  461,  // doubler
    493,  0,    // symphonic
    709,  709,  // sub-harmonic synth
    613,  390,  // gated reverb
    947,  0,    // phaser
    989,  72,   // de-esser
    813,  0,    // vocal shift
    0,    0,    // pitch doubler
    0,    0,    // rotary speaker
    321,  704,  // dynamic EQ
    377,  744,  // four-band compressor
    273,  604,  // three-band compressor
    1024, 0,    // transient controller
    521,  0,    // bucket-brigade delay
    273,  0,    // stereo beat delay
    573,  0,    // space echo
    395,  0,    // dimension chorus
    295,  295,  // memory scrub
    1024, 1024, // intermediate scrub
    209,  210,  // SDRAM test
    23,   0,    // the short program of types 10 and 20 with the option off
};

// The images of each program type, sub-channel 0 then 1.
constexpr UBYTE kTypeImages[kNumberOfProgramTypes][2] = {
    {0, 1},   {0, 1},   {2, 3},   {2, 3},   {2, 3},   {2, 3},   {4, 5},   {6, 7},   {8, 9},   {10, 11},
    {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21}, {22, 23}, {24, 25}, {26, 27}, {28, 29}, {30, 31},
    {32, 33}, {34, 35}, {36, 37}, {38, 39}, {40, 41}, {42, 43}, {44, 45}, {46, 47},
};
constexpr UBYTE kShortProgramImages[2] = {48, 49};
constexpr UBYTE kShortProgramTypes[] = {10, 20};

constexpr ULONGLONG kInstructionMask = 0x0000FFFFFFFFFFFFull;

using tImage = std::array<sDataWord, kImageWords>;

// Stand-in instructions: 48-bit words, never zero, different in every image.
ULONGLONG Instruction(UBYTE image, UWORD word)
{
    const ULONGLONG value = (ULONGLONG(image + 1) << 40) | (ULONGLONG(word) << 12) | 0x0A5;
    return value & kInstructionMask;
}

const std::array<tImage, kNumberOfImages>& Images()
{
    static const std::array<tImage, kNumberOfImages> images = [] {
        std::array<tImage, kNumberOfImages> built{};
        for (UBYTE image = 0; image < kNumberOfImages; ++image)
        {
            for (UWORD word = 0; word < kRunLengths[image]; ++word)
            {
                built[image][word].mValue = Instruction(image, word);
            }
        }
        return built;
    }();
    return images;
}

sImagePair PairOf(const UBYTE (&images)[2])
{
    return {GetImage(images[0]), GetImage(images[1])};
}
} // namespace

static_assert(sizeof(std::array<std::array<sDataWord, kImageWords>, kNumberOfImages>) == 409600,
              "50 images of 8192 bytes");

const sDataWord* GetImage(UBYTE image)
{
    return Images()[image < kNumberOfImages ? image : 0].data();
}

UWORD GetRunLength(UBYTE image)
{
    return image < kNumberOfImages ? kRunLengths[image] : 0;
}

sImagePair GetImagePair(UBYTE programType, bool option)
{
    if (programType >= kNumberOfProgramTypes)
    {
        return PairOf(kTypeImages[0]);
    }
    if (!option)
    {
        for (UBYTE type : kShortProgramTypes)
        {
            if (type == programType)
            {
                return PairOf(kShortProgramImages);
            }
        }
    }
    return PairOf(kTypeImages[programType]);
}

sImagePair GetMemoryScrubPair()
{
    return PairOf(kTypeImages[kMemoryScrubProgramType]);
}

sImagePair GetIntermediateScrubPair()
{
    return PairOf(kTypeImages[kIntermediateScrubProgramType]);
}
} // namespace nFXProgramImages
