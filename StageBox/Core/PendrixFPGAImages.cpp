/*
 * Hands out each FPGA image as a pointer to one shared zero buffer with that image's own length,
 * so nothing is copied and no caller has to free anything.
 */
#include "StageBox/Core/PendrixFPGAImages.h"

namespace PendrixFPGAImages
{
namespace
{
// Zero-initialised and never written, so it costs no space in the program file.
UBYTE gBlank[kDSPFxFPGAImageSize];
// The buffer is as long as the largest image, 801462 bytes, so each size passed here stays inside
// it.
sFPGAImage Blank(ULONG size)
{
    return sFPGAImage{gBlank, size};
}
} // namespace

sFPGAImage PendrixFPGAImage()
{
    return Blank(0);
}
sFPGAImage PendrixFPGAImageHalf()
{
    return Blank(0);
}
sFPGAImage PZFPGAImage()
{
    return Blank(kPZFPGAImageSize);
}
sFPGAImage PZFPGAImageLattice()
{
    return Blank(kPZFPGAImageLatticeSize);
}
sFPGAImage DSPFxFPGAImage()
{
    return Blank(kDSPFxFPGAImageSize);
}
sFPGAImage FDSPFxSplitterFPGAImage16Fx()
{
    return Blank(kFDSPFxSplitterFPGAImage16FxSize);
}
sFPGAImage FDSPFxSplitterFPGAImage()
{
    return Blank(kFDSPFxSplitterFPGAImageSize);
}
sFPGAImage FDSPFxSplitterFPGAImage16FxLattice()
{
    return Blank(kFDSPFxSplitterFPGAImage16FxLatticeSize);
}
} // namespace PendrixFPGAImages
