// The bank switcher manager's message handlers: what the surface's bank
// switchers and bank switcher manager report.
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/ChannelStripAssignments.h"
#include "JVNet/Core/LinkedSender.h"
#include "Common/TouchScreen/UIManagers/Strip.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <vector>

// Takes in what the surface reports and turns it into the bank state and signals the pages see.
// EntrypointMessage looks the message's method up in this table, checks sender, length and bank,
// then calls the row's handler. The three strip handlers share ReadStripSettings, each with its
// own key set, under the assignment mutex. Handlers that lock change state first, note what
// changed, and emit signals or call listeners after the lock is released. A minimum length of 0
// marks a row whose handler checks the length itself, because it depends on the bank's strip
// count.
const cUIBankSwitcherManager::sHandler cUIBankSwitcherManager::kHandlers[] = {
    {STRIP_SETTINGS_PARAMETER, true, 0, &cUIBankSwitcherManager::NewBankChannelStripSettings, "strip settings"},
    {LAYER_LINKED_PARAMETER, false, 2, &cUIBankSwitcherManager::NewLayerLinkMessage, "layer linked"},
    {NO_SENDS_ON_FADERS_PARAMETER, false, 1, &cUIBankSwitcherManager::NewNoSendsOnFadersMessage,
     "no sends on faders"},
    {STRIP_SETTINGS_WITH_FREEZE_PARAMETER, true, 0, &cUIBankSwitcherManager::NewBankChannelStripSettingsWithFreeze,
     "strip settings with freeze"},
    {LAYER_PARAMETER, true, 1, &cUIBankSwitcherManager::StoreBankLayerChange, "layer"},
    {LAYER_PRESSED_PARAMETER, true, 1, &cUIBankSwitcherManager::BankLayerPressed, "layer pressed"},
    {SPILT_PARAMETER, true, 1, &cUIBankSwitcherManager::StoreBankSpiltChange, "spilt"},
    {STRIP_SPILL_SETTINGS_PARAMETER, true, 0, &cUIBankSwitcherManager::NewBankChannelStripSpillSettings,
     "spill strip settings"},
};

// The first matching row decides: a message that fails a check is dropped there and doesn't reach
// the base class, which gets only methods that no row names.
void cUIBankSwitcherManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    for (const sHandler& handler : kHandlers)
    {
        // A per-bank row also answers to the next number, for the right bank: 0x1001 matches the
        // strip settings row with right true. Rows without a bank must not do this, or 0x1003
        // would match the layer link row (0x1002) before its own.
        const bool right = handler.mPerBank && method == handler.mLeftMethod + 1;
        if (method != handler.mLeftMethod && !right)
        {
            continue;
        }
        if (!IsLinkedSender(message))
        {
            DEBUG_ERR_TRACE("%s: %s 0x%04X from connection %d handle %d, which no link put here; dropped", GetName(),
                            handler.mWhat, unsigned(method), int(message.mConnectionId), int(message.mSource));
            return;
        }
        // Lets the fixed-length handlers read their one or two bytes without a check of their own.
        if (message.GetLength() < handler.mMinimumLength)
        {
            DEBUG_ERR_TRACE("%s: %s 0x%04X of %u bytes, %u needed; dropped", GetName(), handler.mWhat,
                            unsigned(method), unsigned(message.GetLength()), unsigned(handler.mMinimumLength));
            return;
        }
        // Stands in for the bank in rows that have none. Its pointers are null, so a handler with
        // mPerBank false must not use its bank argument.
        static const sBankState kNoBank{};
        const sBankState* bank = &kNoBank;
        if (handler.mPerBank)
        {
            bank = FindBank(right ? RIGHT_BANK : LEFT_BANK);
            // FindBank has already traced the unknown bank.
            if (bank == nullptr)
            {
                return;
            }
        }
        (this->*handler.mHandler)(*bank, message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

bool cUIBankSwitcherManager::IsLinkedSender(const cJVNetMessage& message) const
{
    return nLinkedSender::IsLinkedSender(message, *this);
}

// The caller holds the assignment mutex and has checked that the message is either empty or at
// least 12 bytes per strip long; the reads here have no bounds check of their own. Each returned
// event carries the slot's new key.
QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> cUIBankSwitcherManager::ReadStripSettings(
    const sBankState& bank, const cJVNetMessage& message, cChannelStripAssignments& set) const
{
    // An empty message (a spill's end) empties every slot.
    const bool empty = message.GetLength() == 0;
    QList<sUIStripAssignmentEvent> changed;
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        for (UBYTE strip = 0; strip < bank.mNumberOfStrips; ++strip)
        {
            sChannelStripKey key;
            if (!empty)
            {
                // Two bytes per slot, type then number, with all strips of a layer together. With
                // 8 strips, layer 2 strip 3 is slot 2 * 8 + 3 = 19, so its bytes are 38 and 39.
                const int at = 2 * (layer * bank.mNumberOfStrips + strip);
                key.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(at));
                key.mChannelStripTypeNumber = message.GetDataBufferUBYTE(at + 1);
            }
            // Only real differences are stored and listed, so a repeated message gives an empty
            // list and its handler raises no change signal.
            if (!IsSameStripKey(key, set.GetChannelStripKey(layer, strip)))
            {
                set.SetChannelStripKey(layer, strip, key);
                changed.append(sUIStripAssignmentEvent{bank.mBank, layer, strip, key});
            }
        }
    }
    return changed;
}

// Updates both the assigned set and the strip objects the pages bind to, then tells strips and
// listeners.
void cUIBankSwitcherManager::NewBankChannelStripSettings(const sBankState& bank, cJVNetMessage& message)
{
    const UWORD needed = UWORD(kBytesPerStripAndLayer * bank.mNumberOfStrips);
    // For 8 strips 12 * 8 = 96 bytes are needed. An empty message is refused here for a bank with
    // strips, so it can't clear the assignments as it clears a spill. The message still goes to
    // InformOtherObjects.
    if (message.GetLength() < needed)
    {
        DEBUG_ERR_TRACE("%s: strip settings of bank %d of %u bytes, %u needed; not applied", GetName(),
                        int(bank.mBank), unsigned(message.GetLength()), unsigned(needed));
        InformOtherObjects(message);
        return;
    }
    QList<sUIStripAssignmentEvent> events;
    std::vector<cStrip*> strips;
    {
        QMutexLocker assignments(&mAssignmentMutex);
        events = ReadStripSettings(bank, message, *bank.mAssigned);
        for (const sUIStripAssignmentEvent& event : events)
        {
            cStrip* const strip = bank.mObject->GetStrip(event.mLayer, event.mStrip);
            // Strips whose stored key changed are kept for later, because their signal must not go
            // out while the mutex is held.
            if (strip != nullptr && strip->StoreKey(event.mKey))
            {
                strips.push_back(strip);
            }
        }
    }
    for (cStrip* strip : strips)
    {
        strip->EmitChannelChanged();
    }
    if (!events.isEmpty())
    {
        // The change came from the surface, so there is no initiator to leave out and every
        // listener is told.
        NotifyListeners(CreateListenerList(nullptr), events);
    }
    InformOtherObjects(message);
}

void cUIBankSwitcherManager::NewLayerLinkMessage(const sBankState&, cJVNetMessage& message)
{
    std::vector<cBank*> changed;
    // Byte 0 belongs to the first bank in mBankOrder and byte 1 to the second. The limit of 2
    // matches the minimum length in the table; with one bank, byte 1 is ignored.
    for (size_t index = 0; index < mBankOrder.size() && index < 2; ++index)
    {
        cBank* const bank = mBankOrder[index].mObject;
        if (bank->StoreLayerLinked(UBYTEToBool(message.GetDataBufferUBYTE(int(index)))))
        {
            changed.push_back(bank);
        }
    }
    // Signals wait until both links are stored, so a slot reacting to the first bank already sees
    // the second bank's new value.
    for (cBank* bank : changed)
    {
        bank->EmitLayerLinkedChanged();
    }
}

void cUIBankSwitcherManager::NewNoSendsOnFadersMessage(const sBankState&, cJVNetMessage& message)
{
    // Passes the flag on by signal only; mNoSendsOnFaders is not written here.
    emit NewNoSendsOnFaders(UBYTEToBool(message.GetDataBufferUBYTE(0)));
}

// Fills the visible set only. Strip objects and configuration listeners are untouched, and one
// signal covers all changed slots.
void cUIBankSwitcherManager::NewBankChannelStripSettingsWithFreeze(const sBankState& bank, cJVNetMessage& message)
{
    const UWORD needed = UWORD(kBytesPerStripAndLayer * bank.mNumberOfStrips);
    if (message.GetLength() < needed)
    {
        DEBUG_ERR_TRACE("%s: visible strip settings of bank %d of %u bytes, %u needed; not applied", GetName(),
                        int(bank.mBank), unsigned(message.GetLength()), unsigned(needed));
        InformOtherObjects(message);
        return;
    }
    bool changed = false;
    {
        QMutexLocker assignments(&mAssignmentMutex);
        changed = !ReadStripSettings(bank, message, *bank.mVisible).isEmpty();
    }
    if (changed)
    {
        emit VisibleChannelStripsAssignmentsChanged();
    }
    InformOtherObjects(message);
}

void cUIBankSwitcherManager::StoreBankLayerChange(const sBankState& bank, cJVNetMessage& message)
{
    const UBYTE layer = message.GetDataBufferUBYTE(0);
    // Layers run from 0 to 5; a byte of 6 or more is traced and leaves the current layer as it
    // was.
    if (layer > kMaximumLayer)
    {
        DEBUG_ERR_TRACE("%s: layer %d of bank %d ignored", GetName(), int(layer), int(bank.mBank));
        return;
    }
    bank.mObject->UpdateCurrentLayer(layer);
}

// Reports the press without changing the current layer, which only StoreBankLayerChange does here.
void cUIBankSwitcherManager::BankLayerPressed(const sBankState& bank, cJVNetMessage& message)
{
    const UBYTE layer = message.GetDataBufferUBYTE(0);
    if (layer > kMaximumLayer)
    {
        DEBUG_ERR_TRACE("%s: press of layer %d of bank %d ignored", GetName(), int(layer), int(bank.mBank));
        return;
    }
    // The spill state is copied under the mutex so that the signal can go out after it is
    // released.
    bool spilt = false;
    {
        QMutexLocker assignments(&mAssignmentMutex);
        spilt = bank.mObject->spilt();
    }
    emit BankSwitcherLayerPressed(bank.mBank, layer, spilt);
}

void cUIBankSwitcherManager::StoreBankSpiltChange(const sBankState& bank, cJVNetMessage& message)
{
    bool changed = false;
    {
        QMutexLocker assignments(&mAssignmentMutex);
        changed = bank.mObject->StoreSpilt(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    }
    if (changed)
    {
        bank.mObject->EmitSpiltChanged();
    }
}

void cUIBankSwitcherManager::NewBankChannelStripSpillSettings(const sBankState& bank, cJVNetMessage& message)
{
    const UWORD length = message.GetLength();
    bool changed = false;
    // Length 0 is valid and ends the spill. Otherwise the division must give the strip count: with
    // 8 strips, 96 / 12 = 8 is read, while 84 / 12 = 7 is refused.
    if (length != 0 && length / kBytesPerStripAndLayer != bank.mNumberOfStrips)
    {
        DEBUG_ERR_TRACE("Unexpected message length");
    }
    else
    {
        QMutexLocker assignments(&mAssignmentMutex);
        changed = !ReadStripSettings(bank, message, *bank.mSpill).isEmpty();
    }
    if (changed)
    {
        emit BankSpillConfigurationChanged(bank.mBank);
    }
    InformOtherObjects(message);
}
