#pragma once

// The net object "Input to Matrix Proxy": the sends of the 96 inputs to the
// matrices, whose parameters do not fit among the input mixer's. It stores
// every value in the input mixer's records and has the mixer recompute; the
// mixer's matrix informs go out from here. Owned and deleted by the input
// mixer; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cInputMixer;
struct sPanXFade;

class cInputToMatrixProxy : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 21504;
    // Blocks of 56 per input: method = block + 56n + m.
    static constexpr UWORD MATRIX_ON = 0x1000;
    static constexpr UWORD MATRIX_PRE = 0x2500;
    static constexpr UWORD MATRIX_GAIN = 0x3A00;
    static constexpr UWORD MATRIX_PAN = 0x4F00;
    static constexpr UWORD END_OF_PARAMETERS = 0x6400;

    cInputToMatrixProxy(const char* name, cInputMixer* inputMixer);
    ~cInputToMatrixProxy() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool SetMatrixOnSwitch(const cJVNetMessage& message);
    bool SetMatrixPreSwitch(const cJVNetMessage& message);
    bool SetMatrixGain(const cJVNetMessage& message);
    // False when refused under follow pan.
    bool SetMatrixPan(const cJVNetMessage& message);

    void InformObjectsOfNewMatrixOnSetting(UBYTE channel, UBYTE mix, bool on);
    void InformObjectsOfNewMatrixPreSetting(UBYTE channel, UBYTE mix, bool pre);
    void InformObjectsOfNewMatrixGainSetting(UBYTE channel, UBYTE mix, SWORD gain);
    void InformObjectsOfNewMatrixPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames);
    // Informs a parameter with a byte or a word.
    using cNetObject::InformParameterUBYTE;
    using cNetObject::InformParameterUWORD;

private:
    bool HasPayload(const cJVNetMessage& message, UWORD needed) const;
    // Reads input and bus from a method of a block.
    static void Split(UWORD method, UWORD block, UBYTE& input, UBYTE& bus);

    cInputMixer* mInputMixer;
};
