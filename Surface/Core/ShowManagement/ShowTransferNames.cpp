/*
 * Takes the file name out of a transfer's first message and decides which show name it may be
 * listed under. The header length the message states is checked against the bytes present before
 * the name is read. An empty result from either function means refusal.
 */
#include "Surface/Core/ShowManagement/ShowTransferNames.h"

#include "Common/ArchiveManager.h"
#include "JVNet/Core/JVNetFileTransfer.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <cstring>

namespace
{
constexpr UWORD kNameOffset = cJVNetFileTransfer::kFixedHeaderLength;
} // namespace

QString FileNameInFirstTransferMessage(const UBYTE* data, UWORD length)
{
    if (data == nullptr || length <= kNameOffset + 1)
    {
        return QString();
    }
    // The length is sent high byte first: 0x01 0x02 reads as 258.
    const UWORD headerLength = UWORD((data[0] << 8) | data[1]);
    if (headerLength <= kNameOffset + 1 || headerLength > length)
    {
        return QString();
    }
    const char* name = reinterpret_cast<const char*>(data + kNameOffset);
    // With a room of 12 the first NUL must be at index 11; an earlier one, or none, refuses the
    // message.
    const size_t room = size_t(headerLength - kNameOffset);
    // The name and its NUL fill the header exactly.
    if (std::memchr(name, 0, room) != name + room - 1)
    {
        return QString();
    }
    return QString::fromUtf8(name, int(room - 1));
}

QString ReceivedShowName(const QString& fileName)
{
    const QString suffix = QStringLiteral(".") + cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP);
    if (!cJVNetFileTransfer::IsBareFileName(fileName) || !fileName.endsWith(suffix) || fileName.size() == suffix.size())
    {
        return QString();
    }
    // "Gig.tar.gz" becomes "Gig". A name of 16 bytes still passes the length test below, one of 17
    // does not.
    const QString showName = fileName.left(fileName.size() - suffix.size());
    // A listed show is named by its key: a name the key would cut could never be found again.
    if (!IsPlainShowName(showName) || showName.toLocal8Bit().size() >= sShowKey::kNameFieldLength ||
        showName == QLatin1String(sShowKey::kInvalidName))
    {
        return QString();
    }
    return showName;
}
