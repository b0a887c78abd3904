// The bank switcher manager's stored settings, its status message and its banks.
#include "Surface/Core/BankSwitcherManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/SpillManager.h"
#include "Surface/Core/Strips/ChannelStripControl.h"
#include "Surface/Core/SurfaceChannels.h"

#include <algorithm>
#include <cstring>

namespace
{
// A stored rotary definition is four ULONG words. The definitions are copied whole with memcpy, so
// the block size of 6 * 16 = 96 bytes must stay equal to the size of a [6][4] ULONG array.
constexpr UBYTE kRotaryDefinitionBytes = 16;
// On the wire each of the four words shrinks to its low byte, so a definition takes 4 bytes there.
constexpr UBYTE kRotaryWireBytes = 4;
// The six definitions fill status bytes 5..28 (5 + 6 * 4 = 29), directly in front of the active
// row's byte.
constexpr UBYTE kFirstRotaryStatusByte = 5;
constexpr UBYTE kActiveRotaryStatusByte = 29;
constexpr UBYTE kLayerLinkedStatusByte = 30;
// Row n is published as 4106 + n, so the rows take 4106..4111 and the linked layers follow at
// 4112. Row 3 gives 4109, which is CUSTOM_ROTARY_PARAMETER.
constexpr UWORD kFirstRotaryParameter = 4106;
constexpr UWORD kLayerLinkedParameter = 4112;
// First-strip number given to a bank that the hardware does not have; such a bank also gets 0
// strips.
constexpr UBYTE kNoBankFirstStrip = 24;

// Bytes of each stored block, in storage order.
constexpr UBYTE kBlockSizes[] = {2, 1, 1, 1, 1, 1, 6 * kRotaryDefinitionBytes, 1, 2, 1, 1, 1, 4, 1, 4, 4, 2, 1,
                                 1, 1, 1, 1, 1, 1, 2};

// Rotary function defaults: mode, send type, send number, option.
constexpr ULONG kDefaultRotaryFunctions[kNumberOfRotaryRows][4] = {
    {nRotaryMode::GAIN_TRIM, NO_CHANNEL, 0, 1},       {nRotaryMode::PAN_BALANCE, NO_CHANNEL, 0, 3},
    {nRotaryMode::SEND_ON_ROTARIES, NO_CHANNEL, 0, 4}, {nRotaryMode::PEQ_CONTROLS, NO_CHANNEL, 0, 0},
    {nRotaryMode::SEND_LEVEL, MONO_AUX_CHANNEL, 0, 6}, {nRotaryMode::CHANNEL_LEVEL, NO_CHANNEL, 0, 0},
};

// A one-byte status value: where it is stored and the parameter that publishes it.
struct sStatusByte
{
    UBYTE mStatusByte;
    // The eBlock value as a plain number, because that enum is private to the manager. Inserting a
    // block in the enum shifts these numbers and the positions in kBlockSizes, so all three must
    // change together.
    UBYTE mBlock;
    // Byte within the block; 1 is used for the second spill bank, which shares a block with the
    // first.
    UBYTE mOffset;
    UWORD mParameter;
    // Values at or above it are traced with mRefusal and skipped; 0 for any value.
    UBYTE mLimit;
    const char* mRefusal;
};

// Status bytes 1..4 and 29..44 other than the rotary functions and the linked layers, in the order applied.
constexpr sStatusByte kStatusBytes[] = {
    {1, 1, 0, 4097, 0, nullptr},  {2, 2, 0, 4098, 0, nullptr},  {3, 3, 0, 4099, 0, nullptr},
    {4, 5, 0, 4103, 0, nullptr},  {29, 7, 0, 4105, kNumberOfRotaryRows, "Unknown active rotary function"},
    {32, 9, 0, 4113, 0, nullptr}, {33, 13, 0, 4117, 0, nullptr}, {34, 14, 0, 4118, 2, "Unknown spill order"},
    {35, 15, 0, 4119, 2, "Unknown spill layout"}, {36, 16, 0, 4120, 0, nullptr}, {37, 16, 1, 4121, 0, nullptr},
    {38, 17, 0, 4123, 0, nullptr}, {39, 20, 0, 4126, 0, nullptr}, {40, 21, 0, 4127, 0, nullptr},
    {41, 22, 0, 4128, 0, nullptr}, {42, 23, 0, 4129, 0, nullptr}, {43, 18, 0, 4124, 0, nullptr},
    {44, 19, 0, 4125, 0, nullptr},
};

// Tells for which modes a difference in the fourth value alone makes a received rotary function
// count as changed.
bool OptionCounts(ULONG mode)
{
    return mode == nRotaryMode::DIRECT_OUT || mode == nRotaryMode::COMPRESSOR_THRESHOLD ||
           mode == nRotaryMode::AMM_PRIORITY || mode == nRotaryMode::DIVERGENCE;
}
} // namespace

// ---------------------------------------------------------------- storage

void cBankSwitcherManager::TakeStorage(cNonVolatileStorageManager& storage)
{
    mBlocks.clear();
    for (UBYTE size : kBlockSizes)
    {
        // A null result is pushed too, so that a block's index stays equal to its eBlock value.
        mBlocks.push_back(storage.AllocateBBSRAM(size));
    }
    // One failed allocation is enough to treat the manager as having no storage. The rotary code
    // copies from its block without a null check and relies on this flag.
    mStored = std::find(mBlocks.begin(), mBlocks.end(), nullptr) == mBlocks.end();
    if (!mStored)
    {
        DEBUG_ERR_TRACE("No storage for %s", GetName());
        return;
    }
    // The two sentinels frame the stored settings; when they do not match, the contents are not
    // taken over and the defaults are written first.
    if (!storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mBlocks[B_START_SENTINEL]), SENTINEL_BEGINNING,
                                     reinterpret_cast<UWORD*>(mBlocks[B_END_SENTINEL]), SENTINEL_END, GetName()))
    {
        WriteDefaults();
    }
    // These members are working copies of stored values, so they are read after the defaults may
    // have been written. Without storage they keep their initial values, 0 and true.
    mPAFLNumber = Byte(B_PAFL_NUMBER);
    mShowPeakBand = UBYTEToBool(Byte(B_RTA_SHOW_PEAK_BAND));
    ReadRotaryRows();
}

void cBankSwitcherManager::WriteDefaults()
{
    SetByte(B_RTA_SHOW_PEAK_BAND, 1);
    SetByte(B_SPILL_BANKS, 1, 0);
    SetByte(B_SPILL_BANKS, 1, 1);
    SetByte(B_MASTER_STRIPS_MODE, 1);
    SetByte(B_FADER_TOUCH_ENABLE, 1);
    // Copied without a null check: this runs only after TakeStorage has found every block present.
    memcpy(mBlocks[B_ROTARY_FUNCTIONS], kDefaultRotaryFunctions, sizeof(kDefaultRotaryFunctions));
    const UWORD start = SENTINEL_BEGINNING;
    const UWORD end = SENTINEL_END;
    // With both sentinels in place, the next sentinel check can accept the settings instead of
    // replacing them with defaults again.
    memcpy(mBlocks[B_START_SENTINEL], &start, sizeof(start));
    memcpy(mBlocks[B_END_SENTINEL], &end, sizeof(end));
}

UBYTE cBankSwitcherManager::Byte(eBlock block, UBYTE offset) const
{
    // A manager without storage has no blocks, so every setting reads as 0 there. An offset past
    // the block's size also reads as 0: Byte(B_SPILL_BANKS, 2) does, because that block has two
    // bytes.
    return block < mBlocks.size() && mBlocks[block] != nullptr && offset < kBlockSizes[block]
               ? mBlocks[block][offset]
               : 0;
}

void cBankSwitcherManager::SetByte(eBlock block, UBYTE value, UBYTE offset)
{
    // A write to a missing block or past its end is dropped silently, so callers need not check
    // for storage first.
    if (block < mBlocks.size() && mBlocks[block] != nullptr && offset < kBlockSizes[block])
    {
        mBlocks[block][offset] = value;
    }
}

void cBankSwitcherManager::ReadRotaryRows()
{
    ULONG words[kNumberOfRotaryRows][4] = {};
    // Copied into an aligned array because the block is plain bytes. Requires storage: the pointer
    // is not checked here.
    memcpy(words, mBlocks[B_ROTARY_FUNCTIONS], sizeof(words));
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        // Out-of-range stored values are replaced in mRotaryRows only, and the stored words stay
        // as they are. An unknown channel type becomes NO_CHANNEL, an unknown mode becomes mode 0,
        // and the number keeps its low byte.
        const ULONG type = words[row][1] <= ULONG(STEREO_PAFL_CHANNEL) ? words[row][1] : ULONG(NO_CHANNEL);
        mRotaryRows[row] = {nRotaryMode::eRotaryMode(words[row][0] <= nRotaryMode::DIVERGENCE ? words[row][0] : 0),
                            {eChannelStripType(type), UBYTE(words[row][2])}};
    }
}

bool cBankSwitcherManager::IsLayerLinked(eBank bank) const
{
    return bank < kNumberOfBanks && Byte(B_LAYER_LINKED, UBYTE(bank)) != 0;
}

bool cBankSwitcherManager::GetMasterStripsMode() const
{
    return Byte(B_MASTER_STRIPS_MODE) != 0;
}

void cBankSwitcherManager::ApplyMasterStripsMode(bool on)
{
    // Stored before the banks are told, so GetMasterStripsMode already answers the new mode while
    // they change.
    SetByte(B_MASTER_STRIPS_MODE, BoolToUBYTE(on));
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        if (switcher->CarriesMasterStrips())
        {
            switcher->SetMasterStripsMode(on);
        }
    }
}

bool cBankSwitcherManager::GetSingleChannelSelectMode() const
{
    return Byte(B_SINGLE_CHANNEL_SELECT) != 0;
}

// ---------------------------------------------------------------- banks

void cBankSwitcherManager::CreateBankSwitchers(cSwitchLEDUSBDriver* switchLEDs, cDisplayADriver** displays,
                                               cNonVolatileStorageManager& storage,
                                               cSurfaceHardwareDiscoveryBase* hardware)
{
    const eUnitType unitType = hardware != nullptr ? hardware->GetUnitType() : UNIT_TYPE_UNKNOWN;
    // A switcher is made for every listed bank number, even one the hardware lacks; that one has 0
    // strips and no displays.
    for (eBank bank : BANK_SWITCHER_NUMBERS)
    {
        UBYTE strips = 0;
        UBYTE first = kNoBankFirstStrip;
        if (hardware != nullptr && bank < hardware->GetNumberOfBanks())
        {
            strips = hardware->GetBankTable()[bank].mNumberOfStrips;
            first = hardware->GetBankTable()[bank].mFirstStrip;
        }
        // A bank's displays start at its first strip; the surface has one display a strip.
        const bool haveDisplays =
            displays != nullptr && strips > 0 && hardware != nullptr && first + strips <= hardware->GetNumberOfStrips();
        // The master strips sit on the right bank of a full unit and on the left bank of a half
        // unit; on other unit types no bank carries them.
        const bool masters = (bank == RIGHT_BANK && unitType == TRELON_FULL) || (bank == LEFT_BANK && unitType == TRELON_HALF);
        // Without hardware a default discovery object supplies the name. The string takes its own
        // copy before that temporary object goes.
        const std::string name = hardware != nullptr ? hardware->GetBankSwitcherName(bank)
                                                     : cSurfaceHardwareDiscoveryBase().GetBankSwitcherName(bank);
        // The channel list is passed as a raw pointer, so mChannels must be created before the
        // banks, or they get null.
        mBankSwitchers.push_back(std::make_unique<cBankSwitcher>(
            name.c_str(), this, switchLEDs, bank, haveDisplays ? displays + first : nullptr, storage, strips, first,
            kNumberOfLayers, mChannels.get(), NUMBER_OF_MASTER_STRIPS, GetMasterStripsMode(), masters));
        if (mEngine == nullptr)
        {
            // Without an engine object the surface's own unit type stands for the engine's.
            mBankSwitchers.back()->SetEngineUnitType(unitType);
        }
    }
    // The PAFL links are not among the constructor arguments, so the banks receive them here once
    // all of them exist.
    ApplyStatusFlagsToBanks();
}

void cBankSwitcherManager::CreateSpillManager(cSurfaceHardwareDiscoveryBase* hardware)
{
    // With incomplete storage mSpill stays null, and code that uses it has to test for that, as
    // BankLayerChanged does.
    if (!mStored)
    {
        return;
    }
    cSpillManager::sSettings settings;
    // The settings carry pointers into the stored blocks, not values, so they refer to the same
    // bytes that SetByte changes on a status restore.
    settings.mModeActive = mBlocks[B_SPILL_MODE_ACTIVE];
    settings.mOrder = mBlocks[B_SPILL_ORDER];
    settings.mLayout = mBlocks[B_SPILL_LAYOUT];
    settings.mBanks = mBlocks[B_SPILL_BANKS];
    settings.mRightToLeft = mBlocks[B_SPILL_DIRECTION];
    settings.mKeepFrozen = mBlocks[B_SPILL_KEEPS_FROZEN];
    settings.mPlaceSoftkeyDCA = mBlocks[B_SPILL_PLACES_SOFTKEY_DCA];
    std::vector<cBankSwitcherSpillInterface*> banks;
    // The banks must already exist: called before CreateBankSwitchers, this would hand over an
    // empty list.
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        banks.push_back(switcher.get());
    }
    const eUnitType unitType = hardware != nullptr ? hardware->GetUnitType() : UNIT_TYPE_UNKNOWN;
    mSpill = std::make_unique<cSpillManager>(settings, this, banks, mChannels.get(), unitType);
}

cBankSwitcher* cBankSwitcherManager::GetBankSwitcher(UBYTE bank) const
{
    return bank < mBankSwitchers.size() ? mBankSwitchers[bank].get() : nullptr;
}

void cBankSwitcherManager::ApplyStatusFlagsToBanks()
{
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        switcher->SetPAFLLinks(Byte(B_LINK_PAFL_TO_SELECT) != 0, Byte(B_LINK_INPUT_PAFL_TO_MIX) != 0,
                               Byte(B_LINK_MIX_PAFL_TO_MIX) != 0);
    }
}

void cBankSwitcherManager::BankLayerChanged(eBank bank)
{
    cBankSwitcher* changed = GetBankSwitcher(UBYTE(bank));
    // During a spill the banks that show it are linked; otherwise the stored link flags decide.
    const bool spilling = mSpill != nullptr && mSpill->CurrentlySpilling();
    auto linked = [this, spilling](eBank b) {
        // mSpill is reached only when spilling is true, which already implies that it is not null.
        return spilling ? mSpill->BankIsCurrentSpillBank(b) : IsLayerLinked(b);
    };
    // An unlinked bank changes alone. With only the right bank linked, a layer change on the left
    // one ends here.
    if (changed == nullptr || !linked(bank))
    {
        return;
    }
    const UBYTE layer = changed->GetEffectiveCurrentLayer();
    for (const std::unique_ptr<cBankSwitcher>& switcher : mBankSwitchers)
    {
        // Banks already on the layer are left alone. With both banks linked, the left going to
        // layer 3 while the right shows 1 moves the right to 3; had it shown 3, nothing would be
        // set.
        if (switcher.get() != changed && linked(switcher->GetBank()) &&
            switcher->GetEffectiveCurrentLayer() != layer)
        {
            switcher->SetCurrentLayer(layer);
        }
    }
}

// ---------------------------------------------------------------- status

void cBankSwitcherManager::FillStatus(cJVNetMessage& message) const
{
    message.SetLength(0);
    message.AppendDataBufferUBYTE(kStatusVersion);
    // All 45 bytes are laid down first, so the loops below can fill positions in any order and a
    // position with no setting goes out as 0.
    for (UBYTE statusByte = 1; statusByte < kStatusLength; ++statusByte)
    {
        message.AppendDataBufferUBYTE(0);
    }
    for (const sStatusByte& entry : kStatusBytes)
    {
        message.SetDataBufferUBYTE(Byte(eBlock(entry.mBlock), entry.mOffset), entry.mStatusByte);
    }
    // Taken from the stored words, not mRotaryRows, which has no option value. Without storage the
    // rows go out as zeros.
    ULONG words[kNumberOfRotaryRows][4] = {};
    if (mStored)
    {
        memcpy(words, mBlocks[B_ROTARY_FUNCTIONS], sizeof(words));
    }
    for (UBYTE function = 0; function < kNumberOfRotaryRows; ++function)
    {
        for (UBYTE word = 0; word < kRotaryWireBytes; ++word)
        {
            // Only the low byte of a word is sent. Function 2, word 3 lands in status byte 5 + 4 *
            // 2 + 3 = 16.
            message.SetDataBufferUBYTE(UBYTE(words[function][word]), kFirstRotaryStatusByte + 4 * function + word);
        }
    }
    message.SetDataBufferUBYTE(Byte(B_LAYER_LINKED, 0), kLayerLinkedStatusByte);
    message.SetDataBufferUBYTE(Byte(B_LAYER_LINKED, 1), kLayerLinkedStatusByte + 1);
}

bool cBankSwitcherManager::SetStatus(const cJVNetMessage& message)
{
    // ApplyRotaryFunction copies straight from the stored block, so the restore must not go
    // further without one.
    if (!mStored)
    {
        DEBUG_ERR_TRACE("%s: no stored settings to restore a status into", GetName());
        return false;
    }
    // An empty message reads as version 0 and is refused like any unknown version.
    const UBYTE version = message.GetLength() > 0 ? message.GetDataBufferUBYTE(0) : 0;
    if (version != 1 && version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Bank Switcher Manager - Mismatch version numbers");
        return false;
    }
    // Checked before anything is applied: a short status would otherwise be half restored.
    const UWORD expected = version == kStatusVersion ? kStatusLength : kStatusVersion1Length;
    if (message.GetLength() != expected)
    {
        DEBUG_ERR_TRACE("Length is wrong %d %d", expected, message.GetLength());
        return false;
    }
    for (const sStatusByte& entry : kStatusBytes)
    {
        // The rotary functions are applied just before the active row is, so the row that gets
        // selected already has its restored function.
        if (entry.mStatusByte == kActiveRotaryStatusByte)
        {
            for (UBYTE function = 0; function < kNumberOfRotaryRows; ++function)
            {
                ApplyRotaryFunction(message, function);
            }
        }
        // A version 1 status ends at byte 42, so the entries for bytes 43 and 44 are skipped and
        // those two spill settings keep their present values.
        if (entry.mStatusByte < expected)
        {
            ApplyStatusByte(message, entry.mStatusByte);
        }
        if (entry.mStatusByte == kActiveRotaryStatusByte)
        {
            // The linked layers are published on every status, changed or not.
            SetByte(B_LAYER_LINKED, message.GetDataBufferUBYTE(kLayerLinkedStatusByte), 0);
            SetByte(B_LAYER_LINKED, message.GetDataBufferUBYTE(kLayerLinkedStatusByte + 1), 1);
            if (HasSubscribers(kLayerLinkedParameter))
            {
                // mInformMessage is reused by every publication, so it is emptied before it is
                // filled.
                mInformMessage.SetLength(0);
                mInformMessage.AppendDataBufferUBYTE(Byte(B_LAYER_LINKED, 0));
                mInformMessage.AppendDataBufferUBYTE(Byte(B_LAYER_LINKED, 1));
                mInformMessage.mConnectionId = 0xFFFF;
                mInformMessage.mDestination = 0xFFFF;
                mInformMessage.mSource = GetHandle();
                mInformMessage.mMethod = kLayerLinkedParameter;
                InformOtherObjects(mInformMessage);
            }
        }
    }
    return true;
}

void cBankSwitcherManager::ApplyStatusByte(const cJVNetMessage& message, UBYTE statusByte)
{
    for (const sStatusByte& entry : kStatusBytes)
    {
        if (entry.mStatusByte != statusByte)
        {
            continue;
        }
        const UBYTE value = message.GetDataBufferUBYTE(statusByte);
        // A refused value costs only its own setting; the rest of the status is still applied.
        // With the limit of 6 for the active row, 5 passes and 6 is skipped.
        if (entry.mLimit != 0 && value >= entry.mLimit)
        {
            DEBUG_ERR_TRACE("%s", entry.mRefusal);
            return;
        }
        // An unchanged value is neither published nor passed on to the banks.
        if (Byte(eBlock(entry.mBlock), entry.mOffset) == value)
        {
            return;
        }
        // Stored before the steps below, because ApplyStatusFlagsToBanks reads the links back from
        // storage.
        SetByte(eBlock(entry.mBlock), value, entry.mOffset);
        PublishByte(entry.mParameter, value);
        if (entry.mBlock == B_MASTER_STRIPS_MODE)
        {
            ApplyMasterStripsMode(value != 0);
        }
        if (entry.mBlock == B_ACTIVE_ROTARY_FUNCTION)
        {
            SetActiveRotaryFunction(value);
        }
        if (entry.mBlock == B_NO_SENDS_ON_FADERS)
        {
            ApplyHideSendsOnFaders();
        }
        // Blocks 1..3 are the PAFL links, and no table entry uses block 0. The banks take all
        // three together, so a status that changes several links tells them once per changed link.
        if (entry.mBlock <= B_LINK_MIX_PAFL_TO_MIX)
        {
            ApplyStatusFlagsToBanks();
        }
        return;
    }
}

void cBankSwitcherManager::StoreRotaryFunction(UBYTE function, const std::array<UBYTE, 4>& bytes)
{
    ULONG words[kNumberOfRotaryRows][4] = {};
    memcpy(words, mBlocks[B_ROTARY_FUNCTIONS], sizeof(words));
    for (size_t word = 0; word < bytes.size(); ++word)
    {
        // All four words are replaced. The caller must have storage and pass a function of 0..5,
        // as neither is checked here.
        words[function][word] = bytes[word];
    }
    memcpy(mBlocks[B_ROTARY_FUNCTIONS], words, sizeof(words));
    // The rows are read again before the strips are told, so that they find the new function.
    // Nothing is published to subscribers here, unlike in ApplyRotaryFunction.
    ReadRotaryRows();
    NewRotaryMode(function);
}

UBYTE cBankSwitcherManager::RotaryOption(UBYTE function) const
{
    if (!mStored || function >= kNumberOfRotaryRows)
    {
        return 0;
    }
    ULONG words[kNumberOfRotaryRows][4] = {};
    memcpy(words, mBlocks[B_ROTARY_FUNCTIONS], sizeof(words));
    // The option is not kept in mRotaryRows, so it comes from the stored words. With the defaults,
    // row 1 answers 3.
    return UBYTE(words[function][3]);
}

bool cBankSwitcherManager::ApplyRotaryFunction(const cJVNetMessage& message, UBYTE function)
{
    ULONG words[kNumberOfRotaryRows][4] = {};
    memcpy(words, mBlocks[B_ROTARY_FUNCTIONS], sizeof(words));
    // Widened to ULONG so that the received values compare with the stored words and can be copied
    // over them directly.
    ULONG wire[4] = {};
    for (UBYTE word = 0; word < kRotaryWireBytes; ++word)
    {
        wire[word] = message.GetDataBufferUBYTE(kFirstRotaryStatusByte + 4 * function + word);
    }
    ULONG* stored = words[function];
    // Values that a mode does not use are ignored. GAIN_TRIM stored with option 1 and received
    // with option 2 counts as unchanged and keeps 1, while a SEND_LEVEL row also changes with its
    // target type or number.
    const bool changed = wire[0] != stored[0] || (OptionCounts(wire[0]) && wire[3] != stored[3]) ||
                         (wire[0] == nRotaryMode::SEND_LEVEL && (wire[1] != stored[1] || wire[2] != stored[2]));
    if (!changed)
    {
        return false;
    }
    // Once a change counts, all four values are stored, including those that were not compared.
    memcpy(stored, wire, sizeof(wire));
    memcpy(mBlocks[B_ROTARY_FUNCTIONS], words, sizeof(words));
    ReadRotaryRows();
    NewRotaryMode(function);
    if (HasSubscribers(UWORD(kFirstRotaryParameter + function)))
    {
        mInformMessage.SetLength(0);
        for (ULONG word : wire)
        {
            // Subscribers get the four values as received, not the range-checked copy in
            // mRotaryRows.
            mInformMessage.AppendDataBufferUBYTE(UBYTE(word));
        }
        mInformMessage.mConnectionId = 0xFFFF;
        mInformMessage.mDestination = 0xFFFF;
        mInformMessage.mSource = GetHandle();
        mInformMessage.mMethod = UWORD(kFirstRotaryParameter + function);
        InformOtherObjects(mInformMessage);
    }
    return true;
}

void cBankSwitcherManager::PublishByte(UWORD method, UBYTE value)
{
    if (!HasSubscribers(method))
    {
        return;
    }
    mInformMessage.SetLength(0);
    mInformMessage.AppendDataBufferUBYTE(value);
    mInformMessage.mConnectionId = 0xFFFF;
    mInformMessage.mDestination = 0xFFFF;
    mInformMessage.mSource = GetHandle();
    mInformMessage.mMethod = method;
    InformOtherObjects(mInformMessage);
}

void cBankSwitcherManager::Reply(const cJVNetMessage& request, bool withStatus)
{
    // A separate message is used, so a reply leaves mInformMessage untouched.
    cJVNetMessage reply;
    if (withStatus)
    {
        FillStatus(reply);
    }
    reply.mConnectionId = request.mConnectionId;
    // The requester's source becomes the destination and its connection is kept, which takes the
    // answer back to the asking object.
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    SyscallSendMessage(reply);
}
