#pragma once

// The one-way 32-bit hash in which passwords are kept and compared: the 16
// bytes of a blank-padded password become four 48-bit values whose residues
// modulo five coprime moduli are multiplied field by field and then mixed.
// Every unit must use the same constants, or no login matches. No state: any
// thread.
#include "JVNet/Core/Types.h"

class QString;

class cEncryption
{
public:
    // A 48-bit value as three 16-bit words, most significant first.
    struct sSextet
    {
        UWORD mMostSignificant;
        UWORD mMiddle;
        UWORD mLeastSignificant;
    };

    // One residue field of a residue word, packed from bit 0 upwards.
    struct sResidueField
    {
        unsigned mShift;
        unsigned mWidth;
        unsigned mModulus;
    };

    static constexpr int kPasswordLength = 16;
    static constexpr int kNumberOfFields = 5;
    // Pairwise coprime and odd: the least significant word of every sextet
    // is 0, so an even modulus would see only zeros.
    static constexpr sResidueField kFields[kNumberOfFields] = {
        {0, 2, 3}, {2, 3, 7}, {5, 5, 31}, {10, 10, 509}, {20, 12, 4093},
    };
    // The top bit of the 10-bit field, never part of a residue.
    static constexpr unsigned kSpareBit = 19;

    cEncryption() {}
    ~cEncryption() {}

    // Reads exactly kPasswordLength bytes at password; callers pad shorter
    // passwords with blanks first. Null gives 0 and a trace.
    static ULONG EncryptPassword(const char* password);
    // A password as typed: its bytes in the local 8-bit encoding, padded with
    // blanks to kPasswordLength, hashed. Above kPasswordLength bytes it is
    // refused, never cut to the hash of its first bytes: false, the trace
    // "Password is too long!" and hash untouched.
    static bool EncryptPassword(const QString& password, ULONG& hash);
    // The hash of sixteen blanks, computed once, carried by every new profile.
    static ULONG BlankPasswordHash();
    // Equality of two hashes in a time that does not tell where they differ.
    static bool HashesMatch(ULONG first, ULONG second);

    static unsigned Encryption(sSextet sextet);
    // A modulus of 0 gives 0 and a trace.
    static unsigned SingleEncryptionStage(sSextet sextet, unsigned modulus);
    static unsigned Multiply(unsigned first, unsigned second);
    // Disentangle undoes Entangle for every word whose spare bit is clear,
    // which every residue word is.
    static unsigned Entangle(unsigned word);
    static unsigned Disentangle(unsigned word);
};
