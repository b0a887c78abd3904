#pragma once

// A custom-controller client as a runner or sync client writes it: the proofs
// of the salted login, a chunked upload, and the document put back together
// from reply chunks. Pure functions over bytes, so one process's test and a
// client over TCP use the same ones.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <string>
#include <vector>

namespace nCustomControllerClient
{
// The unit's digest: Keccak-512 with the submission's padding, as the server checks it.
inline QByteArray Hash(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Keccak_512);
}

inline QByteArray SaltHash(const QByteArray& data, const QByteArray& salt)
{
    QByteArray salted = data;
    for (int i = 0; i < salted.size() && i < salt.size(); ++i)
    {
        salted[i] = char(salted.at(i) ^ salt.at(i));
    }
    return Hash(salted);
}

// The payload of the second login step for a user, given the server's answer to the first.
inline QByteArray LoginProofs(const std::string& name, const std::string& password, const QByteArray& saltAnswer)
{
    const QByteArray salt = QByteArray::fromBase64(saltAnswer.left(saltAnswer.indexOf('\0')));
    QByteArray proofs = SaltHash(Hash(QByteArray::fromStdString(name)), salt).toBase64();
    proofs += '\0';
    proofs += SaltHash(Hash(QByteArray::fromStdString(password)), salt).toBase64();
    proofs += '\0';
    return proofs;
}

inline UWORD WordAt(const QByteArray& data, int offset)
{
    return UWORD((UBYTE(data.at(offset)) << 8) | UBYTE(data.at(offset + 1)));
}

// An upload's chunks: sequence, last sequence, then at most chunkSize file bytes each.
inline QByteArray WordBytes(UWORD value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

inline std::vector<QByteArray> UploadChunks(const QByteArray& file, int chunkSize)
{
    const int count = file.isEmpty() ? 1 : (file.size() + chunkSize - 1) / chunkSize;
    std::vector<QByteArray> chunks;
    for (int i = 0; i < count; ++i)
    {
        chunks.push_back(WordBytes(UWORD(i)) + WordBytes(UWORD(count - 1)) + file.mid(i * chunkSize, chunkSize));
    }
    return chunks;
}

// A reply put back together: false until its chunks run in order from 0 to the last index they name.
inline bool Reassemble(const std::vector<QByteArray>& chunks, QByteArray& document)
{
    document.clear();
    if (chunks.empty())
    {
        return false;
    }
    int expected = 0;
    for (const QByteArray& chunk : chunks)
    {
        if (chunk.size() < 4 || WordAt(chunk, 0) != expected || WordAt(chunk, 2) != WordAt(chunks.front(), 2))
        {
            return false;
        }
        document += chunk.mid(4);
        ++expected;
    }
    return expected == WordAt(chunks.front(), 2) + 1;
}
} // namespace nCustomControllerClient
