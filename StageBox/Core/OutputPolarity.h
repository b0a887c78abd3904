#pragma once

// "Output Socket Polarity": the polarity (normal or inverted) of every
// physical output the engine can patch - 16 local sockets, 128 outputs of the
// PZ expander port and 128 on each of the two port-B slots - kept in
// non-volatile storage, with a recall filter and a change marker per output.
// The channel mapper creates it, reads its arrays when it configures an
// output and is told, through cOutputPolarityListener, whenever a polarity
// changes. Syscall thread only (the listener is called synchronously); no
// lock. Owned by the channel mapper; it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"

#include <array>

class cNonVolatileStorageManager;

// What the output polarity tells its owner: one output's polarity changed and its router entry is to be
// configured again from the arrays.
class cOutputPolarityListener
{
public:
    virtual ~cOutputPolarityListener() = default;
    virtual void NewLocalOutputPolarity(UBYTE output) = 0;
    virtual void NewPZPolarity(UBYTE output) = 0;
    virtual void NewKessrinPortBPolarity(UBYTE slot, UBYTE output) = 0;
};

class cOutputPolarity : public cNetObject
{
public:
    static constexpr const char* kName = "Output Socket Polarity";
    static constexpr UWORD kNumberOfLocalOutputs = 16;
    static constexpr UWORD kNumberOfPZOutputs = 128;
    static constexpr UWORD kNumberOfPortBOutputs = 128;
    static constexpr UWORD kNumberOfItems = kNumberOfLocalOutputs + kNumberOfPZOutputs + 2 * kNumberOfPortBOutputs;
    static constexpr UWORD kNumberOfParameters = kNumberOfItems;
    // Item i is parameter 0x1000 + i and status byte 1 + i: local, PZ, port-B slot 0, port-B slot 1.
    static constexpr UWORD kFirstLocalItem = 0;
    static constexpr UWORD kFirstPZItem = kNumberOfLocalOutputs;
    static constexpr UWORD kFirstPortBItem = kFirstPZItem + kNumberOfPZOutputs;
    static constexpr UBYTE OUTPUT_POLARITY_VERSION1 = 1;
    static constexpr UWORD kStatusLength = 1 + kNumberOfItems;
    static constexpr UWORD SENTINEL_BEGINNING = 14117;
    static constexpr UWORD SENTINEL_END = 28604;

    using tItems = std::array<UBYTE, kNumberOfItems>;

    // listener may be null (nobody to tell).
    cOutputPolarity(cNonVolatileStorageManager& storage, cOutputPolarityListener* listener);
    ~cOutputPolarity() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // true = inverted; false for an output beyond its array.
    bool GetLocalOutputPolarity(UBYTE output) const;
    bool GetPZPolarity(UBYTE output) const;
    bool GetKessrinPortBPolarity(UBYTE slot, UBYTE output) const;
    // Sets one output, marks it changed and tells the listener.
    void NewLocalOutputPolarity(UBYTE output, bool inverted);
    void NewPZPolarity(UBYTE output, bool inverted);
    void NewKessrinPortBPolarity(UBYTE slot, UBYTE output, bool inverted);
    // Every recall-filter byte to filtered.
    void SetRecallFilter(bool filtered);
    void Reset();
    // Any changed marker set.
    bool GetDirty() const;
    bool IsTrackingChanges() const { return mTrackingChanges; }

private:
    UBYTE GetItem(UWORD item) const;
    void StoreItem(UWORD item, UBYTE inverted);
    void TellListener(UWORD item);
    void InformItem(UWORD item, UBYTE value);
    tItems CopyItems() const;

    void SetItem(const cJVNetMessage& message, UWORD item);
    void GetStatus(const cJVNetMessage& request, const tItems& items, UWORD method);
    // Applies a status to target, or to the stored items when target is null; filtered items are skipped
    // unless ignoreFilters, and noAction changes the target only (no marker, listener or inform).
    void SetStatus(const cJVNetMessage& message, tItems* target, const tItems& filters, bool noAction,
                   bool ignoreFilters);
    void UpdateCurrentStore(const cJVNetMessage& request);
    void SetTrackingChanges(const cJVNetMessage& message);

    cOutputPolarityListener* mListener;
    tItems mRecallFilters{};
    tItems mChanged{};
    bool mTrackingChanges = false;
    cGuardedStorageBlock<std::array<UBYTE, kNumberOfLocalOutputs>, std::array<UBYTE, kNumberOfPZOutputs>,
                         std::array<UBYTE, kNumberOfPortBOutputs>, std::array<UBYTE, kNumberOfPortBOutputs>>
        mStored;
};
