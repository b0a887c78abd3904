#pragma once

// The touch screen's one receiver of the engine's bulk metering: linked to the
// stage box's "Metering Sources", it hands each metering block to one of its
// four lookups, which apply the ballistics and peak hold to every meter, and
// gives QML meters a light driver per meter over those lookups. Made and
// deleted on the GUI thread under the message-poll lock (CreateInstance,
// DestroyInstance); its messages arrive on the syscall thread.
#include "Common/MeteringUtility.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cJVNetMessage;
class cMeterHubDriver;
class cMeterHubLookup;

class cMeterHub : public cNetObject
{
public:
    static constexpr const char* kName = "Touch Screen MeterHub";
    static constexpr const char* kSourcesName = "Metering Sources";
    static constexpr UWORD kNumberOfParameters = 10;
    static constexpr int kNumberOfLookups = 4;

    // One metering block: the parameter that carries it and the number of its meters.
    struct sBlock
    {
        UWORD mMethod;
        int mMeters;
    };
    static constexpr std::array<sBlock, kNumberOfLookups> kBlocks = {{
        {0x1001, 480},
        {0x1002, 384},
        {0x1003, 504},
        {0x1007, 64},
    }};
    // Blocks of the sources that no lookup serves.
    static constexpr std::array<UWORD, 4> kIgnoredMethods = {{0x1005, 0x1006, 0x1008, 0x1009}};

    // Where a meter sits: its lookup and index; a lookup of -1 when no lookup serves the meter.
    struct sPlace
    {
        int mLookup;
        int mIndex;
    };

    // GUI thread, outside the message-poll lock, which they take.
    static void CreateInstance();
    static void DestroyInstance();
    static cMeterHub* Instance();

    cMeterHub();
    ~cMeterHub() override;

    // Queue the links to the sources, or their removal.
    void Link();
    void Unlink();
    void CreateRemoveAssignments(bool remove);

    // GUI thread: a new driver for the meter, owned by the caller, or null (with a trace) for a meter
    // no lookup serves.
    cMeterHubDriver* GetHubDriver(eMeterType type, int number, GAIN bottom, GAIN top, bool signalOnChange,
                                  bool signalAlways);
    cMeterHubDriver* GetHubDriver(sMeterPoint point, GAIN bottom, GAIN top, bool signalOnChange, bool signalAlways);

    // The lookup and index of a meter; {-1, -1} for a type no lookup serves or a number beyond its block.
    static sPlace PlaceOf(eMeterType type, int number);
    cMeterHubLookup* GetLookup(int lookup) const;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

private:
    std::array<cMeterHubLookup*, kNumberOfLookups> mLookups{};
};
