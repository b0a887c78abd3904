#pragma once

// The FPGA configuration images the rack's loaders send, by their sizes. The
// designs themselves are not part of this program: every image is a run of
// zero bytes of its image's length, and the mix FPGA images are empty.
#include "JVNet/Core/Types.h"

struct sFPGAImage
{
    const UBYTE* mBytes;
    ULONG mSize;
};

namespace PendrixFPGAImages
{
constexpr ULONG kPZFPGAImageSize = 464752;
constexpr ULONG kPZFPGAImageLatticeSize = 584690;
constexpr ULONG kDSPFxFPGAImageSize = 801462;
constexpr ULONG kFDSPFxSplitterFPGAImage16FxSize = 415196;
constexpr ULONG kFDSPFxSplitterFPGAImageSize = 397508;
constexpr ULONG kFDSPFxSplitterFPGAImage16FxLatticeSize = 130997;

sFPGAImage PendrixFPGAImage();
sFPGAImage PendrixFPGAImageHalf();
sFPGAImage PZFPGAImage();
sFPGAImage PZFPGAImageLattice();
sFPGAImage DSPFxFPGAImage();
sFPGAImage FDSPFxSplitterFPGAImage16Fx();
sFPGAImage FDSPFxSplitterFPGAImage();
sFPGAImage FDSPFxSplitterFPGAImage16FxLattice();
} // namespace PendrixFPGAImages
