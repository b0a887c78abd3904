#pragma once

// Which of the 48 input pairs are stereo: flag p joins inputs 2p (left) and
// 2p+1 (right), counted from 0. Plain values with no lock and no owner; the
// engine holds the current one and its objects take copies on the syscall
// thread, the touch screen keeps the copy its discovery object received.
#include "JVNet/Core/Types.h"

class cJVNetMessage;
class QTextStream;

// The flags as the engine objects hold them.
struct sIPStereoConfigurationData
{
    static constexpr int kNumberOfInputPairs = 48;

    // Every pair mono.
    sIPStereoConfigurationData();
    sIPStereoConfigurationData(const sIPStereoConfigurationData& other) = default;
    sIPStereoConfigurationData& operator=(const sIPStereoConfigurationData& other) = default;

    bool operator!=(const sIPStereoConfigurationData& other) const;

    bool mIsStereo[kNumberOfInputPairs];
};

// The same flags with their wire and text forms. Derived so that an engine
// object copies the engine's configuration straight into its own data.
struct sInputConfigurationSettings : public sIPStereoConfigurationData
{
    static constexpr UWORD kJVNetMessageLength = kNumberOfInputPairs;
    static constexpr int kTextVersion = 1;

    bool operator==(const sInputConfigurationSettings& other) const;
    bool operator!=(const sInputConfigurationSettings& other) const { return !(*this == other); }

    static UWORD GetJVNetMessageLength() { return kJVNetMessageLength; }
    // Writes into the message's existing data; returns the offset after the flags.
    UWORD PackJVNetMessage(cJVNetMessage& message, UWORD offset) const;
    // Data too short to hold every flag is reported and changes nothing.
    UWORD UnpackJVNetMessage(const cJVNetMessage& message, UWORD offset);
};

static_assert(sizeof(sIPStereoConfigurationData) == 48, "one byte per input pair");
static_assert(sizeof(sInputConfigurationSettings) == 48, "one byte per input pair");

// The text form: a line "1", then one line "0" or "1" for each pair.
QTextStream& operator<<(QTextStream& stream, const sInputConfigurationSettings& settings);
// Another version changes nothing; text that ends early keeps the flags it did
// not reach. Both are traced and leave the stream's status not Ok.
QTextStream& operator>>(QTextStream& stream, sInputConfigurationSettings& settings);
