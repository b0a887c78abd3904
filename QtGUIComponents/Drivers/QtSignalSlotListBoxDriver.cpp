/*
 * Keeps one byte picked from an ordered map of values and shows it as an index to the pages and as
 * a fixed-point position to rotary deltas. Page changes enter through SetCurrentIndex and SetValue
 * and network bytes through WriteSwitch; these settle the byte first, then set mPosition and
 * signal. WriteSwitchDelta moves mPosition first and ends in SetCurrentIndex, so small deltas add
 * up until they reach another entry.
 */
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"

#include "QtGUIComponents/Drivers/DriverSignals.h"

#include "JVNet/Core/Syscall.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kUnitsPerEntry = 256;
constexpr int kMaxStep = 256;
// Cap that keeps a position inside a UWORD: key 256 would give 65536 and wrap to 0.
constexpr int kTopPosition = 0xFFFF;
} // namespace

cQtSignalSlotListBoxDriver::cQtSignalSlotListBoxDriver(QObject* parent, const char* name, QList<UBYTE> values,
                                                       UBYTE readDivider)
    : cQtSwitchDriverBase(parent, readDivider)
{
    for (int i = 0; i < values.size(); ++i)
    {
        mValueMap[i] = values[i];
    }
    // The first value (0 for an empty list) at position 0, without a signal.
    StoreByte(mValueMap.empty() ? UBYTE(0) : mValueMap.begin()->second);
    // Named only after the byte is stored, because the new net object takes that byte as its
    // starting state.
    if (name != nullptr)
    {
        setNetObjectName(QString::fromLocal8Bit(name), true);
    }
}

cQtSignalSlotListBoxDriver::~cQtSignalSlotListBoxDriver()
{
    // Before this part goes: the net object calls its overrides.
    DestroyDriver();
}

int cQtSignalSlotListBoxDriver::KeyOf(UBYTE value) const
{
    // The map runs in ascending key order, so duplicates resolve to the lowest key: with values 5,
    // 7, 5, selecting index 2 reads back as 0.
    for (const auto& entry : mValueMap)
    {
        if (entry.second == value)
        {
            return entry.first;
        }
    }
    return -1;
}

UWORD cQtSignalSlotListBoxDriver::PositionOf(UBYTE value) const
{
    const int key = KeyOf(value);
    return key < 0 ? kNotInList : UWORD(std::min(key * kUnitsPerEntry, kTopPosition));
}

void cQtSignalSlotListBoxDriver::AddValue(UBYTE value)
{
    const bool named = mAudioObject != nullptr;
    if (named)
    {
        SyscallMessagesPollLock();
    }
    // Keys run from 0 without gaps, which lets WriteSwitchDelta treat count - 1 as the last key.
    const int key = mValueMap.empty() ? 0 : mValueMap.rbegin()->first + 1;
    mValueMap[key] = value;
    if (named)
    {
        SyscallMessagesPollUnLock();
    }
}

void cQtSignalSlotListBoxDriver::ClearValues()
{
    const bool named = mAudioObject != nullptr;
    if (named)
    {
        SyscallMessagesPollLock();
    }
    mValueMap.clear();
    if (named)
    {
        SyscallMessagesPollUnLock();
    }
}

int cQtSignalSlotListBoxDriver::GetCurrentIndex() const
{
    return KeyOf(GetByte());
}

void cQtSignalSlotListBoxDriver::SetCurrentIndex(int Index)
{
    const auto entry = mValueMap.find(Index);
    const UBYTE value = entry != mValueMap.end() ? entry->second : UBYTE(0);
    // An unchanged byte leaves mPosition alone, which preserves the partial step a delta has just
    // stored there.
    if (!ChangeByteLocally(value))
    {
        return;
    }
    mPosition.store(PositionOf(value), std::memory_order_relaxed);
    // The tick sends the new value.
    nDriverSignals::Emit(this, [this] { emit CurrentIndexChanged(); });
}

void cQtSignalSlotListBoxDriver::SetValue(UBYTE arg)
{
    if (arg == GetByte() || KeyOf(arg) < 0)
    {
        return;
    }
    ChangeByteLocally(arg);
    mPosition.store(PositionOf(arg), std::memory_order_relaxed);
    nDriverSignals::Emit(this, [this, arg] { emit ValueChanged(arg); });
}

void cQtSignalSlotListBoxDriver::WriteSwitch(UBYTE value)
{
    // Kept even when no entry holds it: the page shows index -1.
    if (ChangeByteFromNetwork(value) == cUnsentSwitchChange::NETWORK_VALUE_REFUSED)
    {
        return;
    }
    mPosition.store(PositionOf(value), std::memory_order_relaxed);
    nDriverSignals::Emit(this, [this, value] {
        emit ValueChanged(value);
        emit CurrentIndexChanged();
    });
}

void cQtSignalSlotListBoxDriver::WriteSwitchDelta(SWORD delta)
{
    const int count = int(mValueMap.size());
    if (count == 0)
    {
        // No step means anything on an empty list: value 0, index -1, as it stands.
        return;
    }
    // Longer lists move faster per delta unit, up to one entry. With 5 entries the step is 12: a
    // delta of 10 moves 0 to 120, which rounds to index 0; a second gives 240, which rounds to
    // index 1, and SetCurrentIndex then snaps the position to 256.
    const int step = count == 1 ? 1 : std::min(3 * (count - 1), kMaxStep);
    const int moved = int(GetPosition()) + int(SWORD(UWORD(step * delta)));
    const int position = std::clamp(moved, 0, std::min(kUnitsPerEntry * (count - 1), kTopPosition));
    mPosition.store(UWORD(position), std::memory_order_relaxed);
    SetCurrentIndex(int(std::roundf(float(position) / kUnitsPerEntry)));
}
