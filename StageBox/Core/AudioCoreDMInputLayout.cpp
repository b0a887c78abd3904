// The audio core's input intermediates: one set per mono input and one per
// stereo pair (named after its left input, reaching both inputs' blocks),
// the links that keep a stereo pair's right attenuator and processing order
// with the left ones, and the FX returns' EQ intermediates.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/IntermediateFactory.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/DelayIntermediate.h"
#include "StageBox/Core/GateIntermediate.h"
#include "StageBox/Core/HighPassFilterIntermediate.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/InsertIntermediate.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "StageBox/Core/PreampModelIntermediate.h"
#include "StageBox/Core/SideChainPEQIntermediate.h"
#include "StageBox/Core/SideChainSelectIntermediate.h"
#include "StageBox/Core/StereoImageIntermediate.h"
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace
{
constexpr UBYTE kInputParametricEQBands = 4;
constexpr UBYTE kLowPassFilterBands = 1;
constexpr UBYTE kGateSideChainFilterBands = 2;
constexpr UBYTE kFXReturnParametricEQBands = 4;
constexpr const char* kFXReturnPEQIntermediateNameFormat = "Parametric EQ, FX Return %02d - Intermediate";
constexpr const char* kFXChannelPEQNameFormat = "Parametric EQ, FX Channel %02d";
// The four parameters by which a stereo pair's right attenuator follows its left one, and the one of its
// processing order.
constexpr UWORD kAttenuatorFirstParameter = 0x1000;
// Covers parameters 0x1000 to 0x1003.
constexpr UWORD kAttenuatorParameters = 4;
constexpr UWORD kProcessingOrderParameter = 0x1000;

// One intermediate of an input built from its block's names: its own name (the input number from 1) and the
// input channel's block it reaches, on the left input and, for a stereo pair, on the right one.
struct sInputIntermediateRow
{
    // Ties the row to its kind, so the rows may stand in any order; the creation order comes from
    // kMonoOrder and kStereoOrder.
    cAudioCoreDM::eInputIntermediate mKind;
    const char* mNameFormat;
    cInputChannel::eBlock mObject;
    // Called with the intermediate's own name, the left block's name and the right block's name,
    // the last being null for a mono input.
    tIntermediateFactory mCreate;
};

// The number of bands is a template argument, so that each instantiation has the plain factory
// signature and its address fits in the table.
template <typename tIntermediate, UBYTE kBands>
std::unique_ptr<cNetObject> MakeBanded(const char* name, const char* object, const char* secondObject)
{
    return std::make_unique<tIntermediate>(name, kBands, object, secondObject);
}

// A stereo pair's gate intermediate drives only the left gate, which pairs itself with its partner.
std::unique_ptr<cNetObject> MakeGate(const char* name, const char* object, const char*)
{
    return std::make_unique<cGateIntermediate>(name, object);
}

// Holds every kind except the virtual sound check and the stereo image, which
// CreateInputIntermediate builds itself because their constructors take channel numbers instead of
// block names. Each name format must take exactly one int, the input number from 1.
constexpr sInputIntermediateRow kInputIntermediates[] = {
    {cAudioCoreDM::INPUT_PREAMP_MODEL, "Preamp Model Input Channel %02d - Intermediate",
     cInputChannel::BLOCK_PREAMP_MODEL, &MakeIntermediate<cPreampModelIntermediate>},
    {cAudioCoreDM::INPUT_HIGH_PASS_FILTER, "Highpass Filter Input Channel %02d - Intermediate",
     cInputChannel::BLOCK_HIGH_PASS_FILTER, &MakeIntermediate<cHighPassFilterIntermediate>},
    {cAudioCoreDM::INPUT_LOW_PASS_FILTER, "Lowpass Filter Input Channel %02d - Intermediate",
     cInputChannel::BLOCK_LOW_PASS_FILTER, &MakeBanded<cParametricEQIntermediate, kLowPassFilterBands>},
    {cAudioCoreDM::INPUT_GATE_SIDE_CHAIN_FILTER, "SCF Gate, Input Channel %02d - Intermediate",
     cInputChannel::BLOCK_GATE_SIDE_CHAIN_FILTER, &MakeBanded<cSideChainPEQIntermediate, kGateSideChainFilterBands>},
    {cAudioCoreDM::INPUT_PARAMETRIC_EQ, "Parametric EQ, Input Channel %02d - Intermediate",
     cInputChannel::BLOCK_PARAMETRIC_EQ, &MakeBanded<cParametricEQIntermediate, kInputParametricEQBands>},
    {cAudioCoreDM::INPUT_GATE, "Gate, Input Channel %02d - Intermediate", cInputChannel::BLOCK_GATE, &MakeGate},
    {cAudioCoreDM::INPUT_GATE_SIDE_CHAIN_SELECT, "SC Select Gate, Input Channel %02d - Intermediate",
     cInputChannel::BLOCK_GATE_SIDE_CHAIN_SOURCE, &MakeIntermediate<cSideChainSelectIntermediate>},
    {cAudioCoreDM::INPUT_COMPRESSOR, "Compressor, Input Channel %02d - Intermediate", cInputChannel::BLOCK_COMPRESSOR,
     &MakeIntermediate<cCompressorIntermediate>},
    {cAudioCoreDM::INPUT_COMPRESSOR_SIDE_CHAIN_SELECT, "SC Select Compressor, Input Channel %02d - Intermediate",
     cInputChannel::BLOCK_COMPRESSOR_SIDE_CHAIN_SOURCE, &MakeIntermediate<cSideChainSelectIntermediate>},
    {cAudioCoreDM::INPUT_INSERT_1, "Insert 1, Input Channel %02d - Intermediate", cInputChannel::BLOCK_INSERT_1,
     &MakeIntermediate<cInsertIntermediate>},
    {cAudioCoreDM::INPUT_INSERT_2, "Insert 2, Input Channel %02d - Intermediate", cInputChannel::BLOCK_INSERT_2,
     &MakeIntermediate<cInsertIntermediate>},
    {cAudioCoreDM::INPUT_DELAY, "Delay, Input Channel %02d - Intermediate", cInputChannel::BLOCK_DELAY,
     &MakeIntermediate<cDelayIntermediate>},
};

// The creation orders: a stereo pair adds its stereo image and moves the EQ after the gate's select.
constexpr cAudioCoreDM::eInputIntermediate kMonoOrder[] = {
    cAudioCoreDM::INPUT_VIRTUAL_SOUND_CHECK,  cAudioCoreDM::INPUT_PREAMP_MODEL,
    cAudioCoreDM::INPUT_HIGH_PASS_FILTER,     cAudioCoreDM::INPUT_LOW_PASS_FILTER,
    cAudioCoreDM::INPUT_GATE_SIDE_CHAIN_FILTER, cAudioCoreDM::INPUT_PARAMETRIC_EQ,
    cAudioCoreDM::INPUT_GATE,                 cAudioCoreDM::INPUT_GATE_SIDE_CHAIN_SELECT,
    cAudioCoreDM::INPUT_COMPRESSOR,           cAudioCoreDM::INPUT_COMPRESSOR_SIDE_CHAIN_SELECT,
    cAudioCoreDM::INPUT_INSERT_1,             cAudioCoreDM::INPUT_INSERT_2,
    cAudioCoreDM::INPUT_DELAY,
};
constexpr cAudioCoreDM::eInputIntermediate kStereoOrder[] = {
    cAudioCoreDM::INPUT_VIRTUAL_SOUND_CHECK,    cAudioCoreDM::INPUT_STEREO_IMAGE,
    cAudioCoreDM::INPUT_PREAMP_MODEL,           cAudioCoreDM::INPUT_HIGH_PASS_FILTER,
    cAudioCoreDM::INPUT_LOW_PASS_FILTER,        cAudioCoreDM::INPUT_GATE_SIDE_CHAIN_FILTER,
    cAudioCoreDM::INPUT_GATE,                   cAudioCoreDM::INPUT_GATE_SIDE_CHAIN_SELECT,
    cAudioCoreDM::INPUT_PARAMETRIC_EQ,          cAudioCoreDM::INPUT_COMPRESSOR,
    cAudioCoreDM::INPUT_COMPRESSOR_SIDE_CHAIN_SELECT, cAudioCoreDM::INPUT_INSERT_1,
    cAudioCoreDM::INPUT_INSERT_2,               cAudioCoreDM::INPUT_DELAY,
};
// The two assertions check lengths only. A new kind has to be entered in kStereoOrder, in
// kMonoOrder if it applies to mono inputs, and needs either a table row or its own branch in
// CreateInputIntermediate.
static_assert(std::size(kMonoOrder) + 1 == cAudioCoreDM::NUMBER_OF_INPUT_INTERMEDIATES,
              "every kind but the stereo image for a mono input");
static_assert(std::size(kStereoOrder) == cAudioCoreDM::NUMBER_OF_INPUT_INTERMEDIATES, "every kind for a pair");

// Returns null for a kind without a row. The pointer refers to the constant table and stays valid.
const sInputIntermediateRow* FindRow(cAudioCoreDM::eInputIntermediate kind)
{
    for (const sInputIntermediateRow& row : kInputIntermediates)
    {
        if (row.mKind == kind)
        {
            return &row;
        }
    }
    return nullptr;
}

// An input channel's block name, formed as the input channel forms it; input counts from 0.
std::string InputObjectName(cInputChannel::eBlock block, int input)
{
    // Longer names would be cut at 63 characters and then no longer match the block they are meant
    // for.
    char name[64];
    snprintf(name, sizeof(name), cInputChannel::kBlockNames[block], input + 1);
    return name;
}

// Queues the links from a block of input channel to the same block of the next one.
void LinkToNextInput(cInputChannel::eBlock block, UBYTE channel, UWORD firstParameter, UWORD count, UBYTE removeFlag)
{
    // The channel is the left input counted from 0, so channel 4 links input 5 to input 6 as the
    // names count them. There must be a next input.
    const std::string from = InputObjectName(block, channel);
    const std::string to = InputObjectName(block, channel + 1);
    // Each parameter is linked to the one with the same number on the other side. A first
    // parameter of 0x1000 and a count of 4 queue four commands, for 0x1000 to 0x1003.
    for (UWORD parameter = firstParameter; parameter < firstParameter + count; ++parameter)
    {
        // Any flag other than kMakeLinks removes. Making and removing share this loop, so a
        // removal names exactly the parameters that were linked.
        cAudioDriver::QueueLinkCommand(from.c_str(), parameter, to.c_str(), parameter,
                                       removeFlag != cAudioCoreDM::kMakeLinks, true, false);
    }
}
} // namespace

// Fills the slot of the given kind and channel. For a stereo pair, channel is the left input and
// only its slot is filled; the right input's slots stay empty. Whatever the slot held before is
// destroyed when the new intermediate is assigned.
void cAudioCoreDM::CreateInputIntermediate(eInputIntermediate kind, UBYTE channel, bool stereo)
{
    std::unique_ptr<cNetObject>& slot = mInputIntermediates[kind][channel];
    char name[128];
    if (kind == INPUT_VIRTUAL_SOUND_CHECK)
    {
        snprintf(name, sizeof(name), cVirtualSoundCheckIntermediate::kNameFormat, int(channel) + 1);
        auto intermediate = std::make_unique<cVirtualSoundCheckIntermediate>(name, channel, stereo);
        // The channel mapper is built before every intermediate.
        intermediate->CreateAssignments();
        // The assignments are made before this move, which leaves the local pointer null.
        slot = std::move(intermediate);
        return;
    }
    if (kind == INPUT_STEREO_IMAGE)
    {
        snprintf(name, sizeof(name), "Stereo Image Input Channel %02d - Intermediate", int(channel) + 1);
        // Takes only the left channel, as this kind is built for stereo pairs alone.
        slot = std::make_unique<cStereoImageIntermediate>(name, channel);
        return;
    }
    const sInputIntermediateRow* row = FindRow(kind);
    // An unknown kind is traced and leaves the slot as it was.
    if (row == nullptr)
    {
        DEBUG_ERR_TRACE("No input intermediate of kind %d", int(kind));
        return;
    }
    snprintf(name, sizeof(name), row->mNameFormat, int(channel) + 1);
    const std::string object = InputObjectName(row->mObject, channel);
    // Kept in a local, because the factory gets a pointer into the string and it must outlive the
    // call.
    const std::string second = stereo ? InputObjectName(row->mObject, channel + 1) : std::string();
    // Null, not an empty name, marks a mono input. For the compressor on channel 4 of a stereo
    // pair, the intermediate is named for input 05 and reaches the compressor blocks of inputs 5
    // and 6.
    slot = row->mCreate(name, object.c_str(), stereo ? second.c_str() : nullptr);
}

void cAudioCoreDM::CreateMonoInputIntermediates(UBYTE channel)
{
    // The channel indexes the slots directly, so one out of range is refused before anything is
    // built.
    if (channel >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Input channel %d does not exist: no intermediates built", int(channel) + 1);
        return;
    }
    for (eInputIntermediate kind : kMonoOrder)
    {
        CreateInputIntermediate(kind, channel, false);
    }
}

void cAudioCoreDM::CreateStereoInputIntermediates(UBYTE channel)
{
    // A pair starts on an even channel counted from 0. An odd one would join inputs of two
    // different pairs, such as channels 1 and 2.
    if (channel % 2 != 0 || channel >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Input channel %d does not start a stereo pair: no intermediates built", int(channel) + 1);
        return;
    }
    for (eInputIntermediate kind : kStereoOrder)
    {
        CreateInputIntermediate(kind, channel, true);
    }
}

// Expects the stereo modes to be set and the links of former pairs to be removed already, as
// RebuildInputIntermediates does; it only adds links.
void cAudioCoreDM::CreateInputIntermediates()
{
    UBYTE channel = 0;
    while (channel < kNumberOfInputs)
    {
        // Both inputs of a mono pair ask for the same pair number and get the same answer, so a
        // stereo pair is always met on its left, even channel. With pair 0 mono and pair 1 stereo,
        // channels 0 and 1 are built singly, 2 as a pair, and the walk goes on at 4.
        if (!IsStereoPair(UBYTE(channel / 2)))
        {
            CreateMonoInputIntermediates(channel);
            ++channel;
            continue;
        }
        // The right side follows the left before anything links to the pair's intermediates.
        LinkInputDattens(channel, kMakeLinks);
        LinkProcessingOrderingSelects(channel, kMakeLinks);
        CreateStereoInputIntermediates(channel);
        channel = UBYTE(channel + 2);
    }
}

// Clears every slot, including the right inputs' empty ones, where reset does nothing. The links
// between the inputs' blocks stay, and the caller has to remove them separately.
void cAudioCoreDM::DestroyInputIntermediates()
{
    for (auto& kind : mInputIntermediates)
    {
        for (std::unique_ptr<cNetObject>& intermediate : kind)
        {
            intermediate.reset();
        }
    }
}

void cAudioCoreDM::LinkInputDattens(UBYTE channel, UBYTE removeFlag)
{
    // The channel must be a pair's left input; this is not checked here.
    LinkToNextInput(cInputChannel::BLOCK_DIGITAL_ATTENUATOR, channel, kAttenuatorFirstParameter,
                    kAttenuatorParameters, removeFlag);
}

void cAudioCoreDM::LinkProcessingOrderingSelects(UBYTE channel, UBYTE removeFlag)
{
    // A single parameter, so one command is queued for each pair.
    LinkToNextInput(cInputChannel::BLOCK_PROCESSING_ORDER, channel, kProcessingOrderParameter, 1, removeFlag);
}

// These do not depend on the input pairing and are not touched when the input intermediates are
// rebuilt. Calling this again replaces the existing ones.
void cAudioCoreDM::CreateFXReturnPEQIntermediate()
{
    for (UBYTE fx = 0; fx < kNumberOfFXReturns; ++fx)
    {
        char name[64];
        char object[64];
        snprintf(name, sizeof(name), kFXReturnPEQIntermediateNameFormat, int(fx) + 1);
        snprintf(object, sizeof(object), kFXChannelPEQNameFormat, int(fx) + 1);
        // The first return, fx 0, reaches the block "Parametric EQ, FX Channel 01". The null
        // second name means that each return has just one block.
        mFXReturnPEQIntermediates[fx] =
            std::make_unique<cParametricEQIntermediate>(name, kFXReturnParametricEQBands, object, nullptr);
    }
}

// Leaves null pointers in all slots, so calling it twice does no harm.
void cAudioCoreDM::DestroyFXReturnPEQIntermediate()
{
    for (std::unique_ptr<cParametricEQIntermediate>& intermediate : mFXReturnPEQIntermediates)
    {
        intermediate.reset();
    }
}
