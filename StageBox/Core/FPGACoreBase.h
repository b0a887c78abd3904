#pragma once

// Base of the FPGA cores (the FX DSPs, the FX router, the FPGA system
// controls) that an SPI slave driver serves in its USB transport's start
// cycles: the core says whether it has transfers waiting and performs the
// next one. Called inside the USB manager's start cycles, under its lock;
// owned by whoever builds the core, never by its SPI slave.
class cFPGACoreBase
{
public:
    cFPGACoreBase() = default;
    virtual ~cFPGACoreBase() = default;

    cFPGACoreBase(const cFPGACoreBase&) = delete;
    cFPGACoreBase& operator=(const cFPGACoreBase&) = delete;

    // kicked: the transport's polling period has elapsed.
    virtual bool TransactionsPending(bool kicked) = 0;
    // True when it sent something.
    virtual bool DoNextTransaction() = 0;
};
