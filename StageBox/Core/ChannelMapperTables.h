#pragma once

// The router's constant tables, read by the channel mapper: its ports, the
// order in which the destination sections of the channel map are stored, the
// source ranges the mixer feeds take, and how each kind of patchable source
// becomes a router address. Constant data; any thread.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AudioSource.h"

#include <cstddef>

enum eChannelMapperPorts : UBYTE
{
    PORT_MIXER = 0,
    PORT_INPUT_PROCESSOR = 1,
    PORT_MIX_PROCESSOR = 2,
    PORT_DELAY_UNIT = 3,
    PORT_SERIAL_IO = 4,
    PORT_CONSOLE_INPUTS = 5,
    PORT_IO_MODULE_1 = 6,
    PORT_IO_MODULE_2 = 7,
    PORT_FX = 8,
    PORT_PZ = 9,
    PORT_MONITOR_PROCESSOR = 10,
    PORT_DYNAMICS_PROCESSOR = 12,
    PORT_LOCAL_IO = 13,
    PORT_MOD_MINI_IO_PORT = 14,
    PORT_SILENCE = 15,
};

namespace RouterStructures
{
// One destination of the router. The five value fields first, so that a
// comparison of an entry's values is one memcmp of kValueBytes.
struct sChannelMap
{
    UWORD mCoefficientIndex = 0;
    UBYTE mMute = 1;
    UBYTE mInvert = 0;
    UWORD mSourceElement = 0;
    UBYTE mSourcePort = 0;
    bool mDirty = false;

    static constexpr size_t kValueBytes = 7;
    bool SameValues(const sChannelMap& other) const
    {
        return mCoefficientIndex == other.mCoefficientIndex && mMute == other.mMute &&
               mInvert == other.mInvert && mSourcePort == other.mSourcePort &&
               mSourceElement == other.mSourceElement;
    }
};
static_assert(offsetof(sChannelMap, mSourcePort) == 6 && offsetof(sChannelMap, mDirty) == 7,
              "the value fields come first");

struct sSequenceRow
{
    UBYTE mPort;
    UWORD mFirstElement;
    UWORD mNumberOfEntries;
    UBYTE mStep;
};

// Inputs to the mixer feeds and fixed routes: a range of one port's source elements.
struct sInputSource
{
    UBYTE mPortNumber;
    UWORD mStartElement;
    UWORD mNumberOfElements;
};
} // namespace RouterStructures

namespace nChannelMapperTables
{
using RouterStructures::sInputSource;
using RouterStructures::sSequenceRow;

constexpr UWORD kChannelMapSize = 3740;
constexpr UWORD kNumberOfGainEntries = 794;
constexpr UBYTE kNumberOfSequenceRows = 19;

constexpr sSequenceRow mSequenceRAMDefinition[kNumberOfSequenceRows] = {
    {13, 0, 18, 1},  {4, 0, 4, 1},    {1, 0, 1024, 1}, {0, 0, 384, 1},  {0, 384, 4, 4},
    {0, 400, 32, 4}, {0, 528, 4, 4},  {0, 544, 224, 1}, {0, 768, 4, 4}, {0, 784, 4, 4},
    {2, 0, 384, 1},  {3, 0, 256, 1},  {6, 0, 128, 1},  {7, 0, 128, 1},  {9, 0, 128, 1},
    {12, 0, 96, 1},  {8, 0, 32, 1},   {10, 0, 64, 1},  {14, 0, 256, 1},
};

constexpr UWORD SequenceEntries()
{
    UWORD total = 0;
    for (const sSequenceRow& row : mSequenceRAMDefinition)
    {
        total = UWORD(total + row.mNumberOfEntries);
    }
    return total;
}
static_assert(SequenceEntries() == 3174, "the rows hold 3,174 entries");

constexpr sInputSource DEFAULT_SOURCE = {15, 0, 1};
constexpr sInputSource INPUT_PROCESSOR_MIX_SOURCE_POINTS[4] = {{1, 384, 96}, {1, 512, 96}, {1, 640, 96}, {1, 768, 96}};
constexpr sInputSource INPUT_PROCESSOR_LISTEN_POINTS = {1, 96, 4};
constexpr sInputSource DYNAMICS_PROCESSOR_LISTEN_POINTS = {12, 32, 4};
constexpr sInputSource MIX_PROCESSOR_MIX_SOURCE_POINTS[4] = {{2, 128, 56}, {2, 192, 56}, {2, 256, 56}, {2, 320, 56}};
constexpr sInputSource MIX_PROCESSOR_LISTEN_POINTS = {2, 56, 4};
constexpr sInputSource MIX_PROCESSOR_OUTPUTS = {2, 384, 64};
constexpr sInputSource MIX_PROCESSOR_INSERT_SEND = {2, 64, 64};
constexpr sInputSource MIXER_OUTPUTS = {0, 0, 56};
constexpr sInputSource FX_OUTPUTS = {8, 0, 128};

// How a source type is turned into a router address.
enum eRoute : UBYTE
{
    ROUTE_DIRECT,       // port, first element + n
    ROUTE_LOCAL_INPUT,  // the console's own sockets
    ROUTE_MIX_OUTPUT,   // a mix processor output, when the mix exists
    ROUTE_MIX_INSERT,   // a mix processor insert send, when the mix exists
    ROUTE_PAFL,         // monitor processor PAFL outputs below 4, else a PAFL bus
    ROUTE_FX_SEND,      // the mixer bus of an FX send
    ROUTE_IEM,          // monitor processor IEM legs
    ROUTE_VIRTUAL,      // the I/O module chosen by the virtual sound-check port
    ROUTE_SIGNAL_GEN,   // the source number alone
    ROUTE_MUTED,        // silence, number forced to 0
    ROUTE_SILENCE,      // silence
    ROUTE_NOT_YET,      // silence with a trace
    ROUTE_OLD_SIG_GEN,  // silence with a trace
};

struct sSourceRoute
{
    UBYTE mRoute;
    UBYTE mPort;
    UWORD mFirstElement;
    UWORD mCount;
    UWORD mGainBase; // 0: no gain of its own; else the input's pair is mGainBase + 2n
};

constexpr sSourceRoute kSourceRoutes[NUMBER_OF_AUDIO_SOURCE_TYPES] = {
    {ROUTE_LOCAL_INPUT, 5, 0, 14, 2},   // 0 local inputs
    {ROUTE_DIRECT, 6, 0, 128, 282},     // 1 I/O module 1
    {ROUTE_DIRECT, 7, 0, 128, 538},     // 2 I/O module 2
    {ROUTE_DIRECT, 9, 0, 128, 26},      // 3 PZ
    {ROUTE_DIRECT, 1, 896, 96, 0},      // 4 input direct out
    {ROUTE_DIRECT, 1, 0, 96, 0},        // 5 input insert send 1
    {ROUTE_DIRECT, 1, 256, 96, 0},      // 6 input insert send 2
    {ROUTE_DIRECT, 1, 640, 96, 0},      // 7 input tap
    {ROUTE_NOT_YET, 15, 0, 1, 0},       // 8
    {ROUTE_MIX_OUTPUT, 2, 384, 64, 0},  // 9 mono group
    {ROUTE_MIX_OUTPUT, 2, 384, 64, 0},  // 10 stereo group
    {ROUTE_MIX_OUTPUT, 2, 384, 64, 0},  // 11 mono aux
    {ROUTE_MIX_OUTPUT, 2, 384, 64, 0},  // 12 stereo aux
    {ROUTE_MIX_OUTPUT, 2, 384, 64, 0},  // 13 main
    {ROUTE_MIX_OUTPUT, 2, 384, 64, 0},  // 14 mono matrix
    {ROUTE_MIX_OUTPUT, 2, 384, 64, 0},  // 15 stereo matrix
    {ROUTE_PAFL, 2, 384, 64, 0},        // 16 PAFL
    {ROUTE_MUTED, 15, 0, 1, 0},         // 17 muted
    {ROUTE_MIX_INSERT, 2, 64, 64, 0},   // 18 .. 24 mix insert sends
    {ROUTE_MIX_INSERT, 2, 64, 64, 0},
    {ROUTE_MIX_INSERT, 2, 64, 64, 0},
    {ROUTE_MIX_INSERT, 2, 64, 64, 0},
    {ROUTE_MIX_INSERT, 2, 64, 64, 0},
    {ROUTE_MIX_INSERT, 2, 64, 64, 0},
    {ROUTE_MIX_INSERT, 2, 64, 64, 0},
    {ROUTE_DIRECT, 8, 0, 128, 0},       // 25 FX return
    {ROUTE_FX_SEND, 0, 0, 56, 0},       // 26 FX send
    {ROUTE_DIRECT, 10, 32, 8, 0},       // 27 wedge
    {ROUTE_SILENCE, 15, 0, 1, 0},       // 28
    {ROUTE_SILENCE, 15, 0, 1, 0},       // 29
    {ROUTE_IEM, 10, 40, 8, 0},          // 30 IEM
    {ROUTE_OLD_SIG_GEN, 15, 0, 1, 0},   // 31
    {ROUTE_DIRECT, 0, 0, 56, 0},        // 32 mix bus
    {ROUTE_DIRECT, 3, 0, 256, 0},       // 33 delay unit
    {ROUTE_VIRTUAL, 6, 0, 128, 0},      // 34 virtual sound check
    {ROUTE_DIRECT, 12, 0, 32, 0},       // 35 dynamics unit
    {ROUTE_SILENCE, 15, 0, 1, 0},       // 36 marks a virtual output's own input
    {ROUTE_DIRECT, 4, 0, 4, 0},         // 37 serial I/O
    {ROUTE_SIGNAL_GEN, 10, 0, 8, 0},    // 38 signal generator
    {ROUTE_DIRECT, 10, 8, 8, 0},        // 39 talkback
    {ROUTE_DIRECT, 14, 0, 256, 0},      // 40 mod-mini I/O port
    {ROUTE_PAFL, 2, 384, 64, 0},        // 41 PAFL bus (no monitor outputs)
};
} // namespace nChannelMapperTables
