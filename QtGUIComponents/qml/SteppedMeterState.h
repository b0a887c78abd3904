#pragma once

// What a stepped meter shows: the number of lit steps from the start of the
// meter and the number of the peak step. A plain value that crosses threads
// by copy; QML reads both fields as properties. The drivers keep it packed in
// one 64-bit word (Pack, Unpack) so that a reader on the render thread never
// sees the count of one update with the peak of another.
#include <QMetaType>
#include <QObject>

#include <cstdint>

class cMeterState
{
    Q_GADGET
    Q_PROPERTY(int litPips MEMBER litPips)
    Q_PROPERTY(int litPeak MEMBER litPeak)
public:
    cMeterState() = default;
    cMeterState(int pips, int peak) : litPips(pips), litPeak(peak) {}
    cMeterState(const cMeterState&) = default;
    cMeterState& operator=(const cMeterState&) = default;
    virtual ~cMeterState() = default;

    bool operator==(const cMeterState& other) const { return litPips == other.litPips && litPeak == other.litPeak; }
    bool operator!=(const cMeterState& other) const { return !(*this == other); }

    // The lit count in the low half, the peak step in the high half.
    static std::uint64_t Pack(const cMeterState& state)
    {
        return std::uint64_t(std::uint32_t(state.litPips)) | (std::uint64_t(std::uint32_t(state.litPeak)) << 32);
    }
    static cMeterState Unpack(std::uint64_t word)
    {
        return cMeterState(int(std::int32_t(std::uint32_t(word & 0xFFFFFFFFu))), int(std::int32_t(std::uint32_t(word >> 32))));
    }

    int litPips = 0;
    int litPeak = 0;
};

Q_DECLARE_METATYPE(cMeterState)
