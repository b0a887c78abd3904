// Arbitrary parameter and status messages to the preamp models, stereo images
// and inserts of a stereo input pair and to their intermediates, delivered
// through the registry as another unit's would be, with the insert's ticks
// between them.
//
// Input: a sequence of records, each an object byte (taken modulo the number
// of objects), a method byte (bit 7 set: one of the status methods 10, 11, 12,
// 14, 15 and 18 by the low bits; clear: parameter 0x1000 + the low four
// bits), a length byte n and n payload bytes; a record cut short by the end
// of the input is sent with what there is.
//
// Every reader must check the length and keep what it stores in its tables:
// after each message the preamp's stage 2 bias must still index the clip
// tables. The sanitizers watch the rest.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/InsertDriver.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/InsertNetObject.h"
#include "StageBox/Core/PreampModel.h"
#include "StageBox/Core/PreampModelDriver.h"
#include "StageBox/Core/PreampModelIntermediate.h"
#include "StageBox/Core/StereoImage.h"
#include "StageBox/Core/StereoImageDriver.h"
#include "StageBox/Core/StereoImageIntermediate.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("ProcessingStatusFuzz", what);
}

void DeliverUntilQuiet()
{
    if (!nFuzz::DeliverUntilQuiet())
    {
        Fail("the blocks did not come to rest");
    }
}

struct sBlocks
{
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    std::unique_ptr<cFPGAInputProc> mProcessor;
    std::vector<std::unique_ptr<cPreampModelDriver>> mPreamps;
    std::vector<std::unique_ptr<cStereoImageDriver>> mImages;
    std::vector<std::unique_ptr<cInsertDriver>> mInserts;
    std::vector<std::unique_ptr<cNetObject>> mIntermediates;
    std::unique_ptr<nFuzz::cAsker> mAsker;
    std::vector<UWORD> mObjects;
};

sBlocks* gBlocks = nullptr;

void Build()
{
    gBlocks = new sBlocks();
    cSyscallMessagesPollLocker pollLock;
    gBlocks->mStorage = std::make_unique<cNonVolatileStorageManager>(gBlocks->mFolder.filePath("NV.bin"), 0x10000,
                                                                     false, false);
    gBlocks->mProcessor = std::make_unique<cFPGAInputProc>(&gBlocks->mDriver);
    cFPGAInputProc* processor = gBlocks->mProcessor.get();
    for (UBYTE input = 0; input < 2; ++input)
    {
        char name[64];
        snprintf(name, sizeof(name), "Preamp Model Input Channel %02d", input + 1);
        gBlocks->mPreamps.push_back(std::make_unique<cPreampModelDriver>(
            name, processor, processor->GetPreAmpModelParameterList(input), *gBlocks->mStorage));
        snprintf(name, sizeof(name), "Stereo Image Input Channel %02d", input + 1);
        gBlocks->mImages.push_back(std::make_unique<cStereoImageDriver>(
            name, input == 0, *gBlocks->mStorage, input, processor, processor->GetStereoImageInputCoeffAddress(input),
            processor->GetStereoImageStereoContributionCoeffAddress(input)));
        gBlocks->mImages.back()->SetIsStereo(true);
        snprintf(name, sizeof(name), "Insert 1, Input Channel %02d", input + 1);
        gBlocks->mInserts.push_back(std::make_unique<cInsertDriver>(
            name, *gBlocks->mStorage, processor, processor->GetInsertSend1ParameterAddress(input),
            processor->GetInsertReturn1ParameterAddress(input), processor->GetInsertBypass1ParameterAddress(input),
            false));
    }
    gBlocks->mIntermediates.push_back(std::make_unique<cPreampModelIntermediate>(
        "Preamp Model Input Channel 01 - Intermediate", "Preamp Model Input Channel 01",
        "Preamp Model Input Channel 02"));
    gBlocks->mIntermediates.push_back(
        std::make_unique<cStereoImageIntermediate>("Stereo Image Input Channel 01 - Intermediate", 0));
    gBlocks->mIntermediates.push_back(std::make_unique<cInsertIntermediate>(
        "Insert 1, Input Channel 01 - Intermediate", "Insert 1, Input Channel 01", "Insert 1, Input Channel 02"));
    gBlocks->mAsker = std::make_unique<nFuzz::cAsker>("Fuzz Processing Asker");
    for (size_t i = 0; i < 2; ++i)
    {
        gBlocks->mObjects.push_back(gBlocks->mPreamps[i]->GetPreampModel()->GetHandle());
        gBlocks->mObjects.push_back(gBlocks->mImages[i]->GetStereoImage()->GetHandle());
        gBlocks->mObjects.push_back(gBlocks->mInserts[i]->GetInsert()->GetHandle());
    }
    for (const auto& intermediate : gBlocks->mIntermediates)
    {
        gBlocks->mObjects.push_back(intermediate->GetHandle());
    }
}

void Check()
{
    for (const auto& preamp : gBlocks->mPreamps)
    {
        if (preamp->GetPreampModel()->GetSetting(cPreampModel::SETTING_STAGE_2_BIAS) > nPreampModel::kHighestStage2Bias)
        {
            Fail("a stage 2 bias outside the clip tables was stored");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    Build();
    DeliverUntilQuiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static constexpr UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE,
                                               M_ALL_GET_CURRENT_STORE,
                                               M_ALL_COPY_DEFAULT_TO_CURRENT_STORE,
                                               M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                                               M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
                                               M_CURRENT_STORE_TRACKING_CHANGES};
    nFuzz::ForEachRecord<3>(
        data, size, 0,
        [](const uint8_t* header, const uint8_t* payload, size_t length)
        {
            const UBYTE selector = header[1];
            const UWORD method = (selector & 0x80) != 0 ? kStatusMethods[(selector & 0x7F) % 6]
                                                        : UWORD(PARAMETER_BASE + (selector & 0x0F));
            nFuzz::Post(gBlocks->mObjects[header[0] % gBlocks->mObjects.size()], gBlocks->mAsker->GetHandle(), method,
                        payload, length);
            DeliverUntilQuiet();
            {
                cSyscallMessagesPollLocker pollLock;
                for (const auto& insert : gBlocks->mInserts)
                {
                    insert->GetInsert()->ActionTick();
                }
            }
            Check();
        });
    return 0;
}
