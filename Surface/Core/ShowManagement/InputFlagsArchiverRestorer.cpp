/*
 * Holds one flag per input as linked parameters and moves them between memory and a text file. The
 * links made in the constructor keep mFlags current through EntrypointMessage, so Archive writes
 * what is held without asking the engine. Restore goes the other way: it fills mFlags from the
 * file and informs each parameter, and the links carry the flags to the engine.
 */
#include "Surface/Core/ShowManagement/InputFlagsArchiverRestorer.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QTextStream>

// member is kept by reference and must outlive this object.
cInputFlagsArchiverRestorer::cInputFlagsArchiverRestorer(const sMember& member, const QString& enginePrefix)
    : cLinkedArchiverRestorer(member.mName, kNumberOfInputs), mMember(member)
{
    CreateAssignments(enginePrefix);
}

void cInputFlagsArchiverRestorer::CreateAssignments(const QString& enginePrefix)
{
    for (int i = 0; i < kNumberOfInputs; ++i)
    {
        const UWORD own = UWORD(kFirstMethod + i);
        if (mMember.mObjectPerInput)
        {
            // For i = 9 the object name is formatted with 10, and its parameter 4096 is linked to
            // this object's 4105.
            Link(enginePrefix + QString::asprintf(mMember.mEngineObject, i + 1), kFirstMethod, own);
        }
        else
        {
            Link(enginePrefix + mMember.mEngineObject, own, own);
        }
    }
}

void cInputFlagsArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < kFirstMethod || message.mMethod >= kFirstMethod + kNumberOfInputs)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (HasBytes(message, 1))
    {
        mFlags[size_t(message.mMethod - kFirstMethod)] = UBYTEToBool(message.GetDataBufferUBYTE(0));
    }
}

void cInputFlagsArchiverRestorer::Archive(QDir showFolder)
{
    nShowFileWriter::cPendingFile file;
    if (!nLinkedFile::OpenForWritingTraced(showFolder, mMember.mSubFolder, mMember.mFileName, file))
    {
        return;
    }
    // Destroyed before file, the stream flushes into it before the file is handed over for
    // writing.
    QTextStream stream(&file);
    stream << 1 << "\n";
    for (bool flag : mFlags)
    {
        stream << nLinkedFile::FlagText(flag) << "\n";
    }
}

bool cInputFlagsArchiverRestorer::ReadFile(QTextStream& stream, const char* versionTrace, tFlags& flags)
{
    // Only the low byte counts, so 257 passes as version 1.
    if ((nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFF) != 1)
    {
        DEBUG_ERR_TRACE("%s", versionTrace);
        return false;
    }
    for (bool& flag : flags)
    {
        flag = nLinkedFile::Flag(nLinkedFile::NextLine(stream));
    }
    return true;
}

void cInputFlagsArchiverRestorer::Restore(QDir showFolder, UBYTE /*showVersion*/)
{
    cShowFolderFile file(nLinkedFile::FilePath(showFolder, mMember.mSubFolder, mMember.mFileName));
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not read from file %s", qPrintable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    // Read into a local array, so that a refused version leaves the held flags as they were.
    tFlags flags{};
    if (!ReadFile(stream, mMember.mVersionTrace, flags))
    {
        return;
    }
    mFlags = flags;
    for (int i = 0; i < kNumberOfInputs; ++i)
    {
        InformOtherObjectsOfNewFlag(BoolToUBYTE(mFlags[size_t(i)]), UWORD(kFirstMethod + i));
    }
}

void cInputFlagsArchiverRestorer::InformOtherObjectsOfNewFlag(UBYTE value, UWORD method)
{
    InformByte(method, value);
}
