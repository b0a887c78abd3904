/*
 * Holds one mode value and moves it between a linked engine object and a small text file in the
 * show folder. An incoming mode message just updates mMode, Archive writes that value out, and
 * Restore replaces it and then sends it on.
 */
#include "Surface/Core/ShowManagement/VirtualSoundCheckArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QTextStream>

cVirtualSoundCheckArchiverRestorer::cVirtualSoundCheckArchiverRestorer(const QString& enginePrefix)
    : cLinkedArchiverRestorer(kName, 1)
{
    CreateAssignments(enginePrefix);
}

void cVirtualSoundCheckArchiverRestorer::CreateAssignments(const QString& enginePrefix)
{
    Link(enginePrefix + kEngineObjectName, kEngineMethod, kModeMethod);
}

void cVirtualSoundCheckArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kModeMethod)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The data byte is read after the length check has passed; a message without one leaves the
    // mode as it was.
    if (HasBytes(message, 1))
    {
        mMode = message.GetDataBufferUBYTE(0);
    }
}

void cVirtualSoundCheckArchiverRestorer::Archive(QDir showFolder)
{
    nShowFileWriter::cPendingFile file;
    if (!nLinkedFile::OpenForWritingTraced(showFolder, VIRTUAL_SOUNDCHECK_SUBDIRECTORY, VIRTUAL_SOUNDCHECK_FILE_NAME,
                                           file))
    {
        return;
    }
    QTextStream stream(&file);
    // Two lines of text, the version and then the mode in decimal. ReadFile depends on this order.
    stream << 1 << "\n" << mMode << "\n";
}

bool cVirtualSoundCheckArchiverRestorer::ReadFile(QTextStream& stream, SLONG& mode)
{
    // The low byte of the version alone counts: 1 passes, 2 does not. On a refusal the mode line
    // is not read and the caller's variable stays untouched.
    if ((nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFF) != 1)
    {
        DEBUG_ERR_TRACE("Invalid Virtual SoundCheck Version");
        return false;
    }
    mode = nLinkedFile::Number(nLinkedFile::NextLine(stream));
    return true;
}

void cVirtualSoundCheckArchiverRestorer::Restore(QDir showFolder, UBYTE /*showVersion*/)
{
    cShowFolderFile file(nLinkedFile::FilePath(showFolder, VIRTUAL_SOUNDCHECK_SUBDIRECTORY, VIRTUAL_SOUNDCHECK_FILE_NAME));
    if (!file.exists())
    {
        // A show from before virtual sound check existed: it was off.
        mMode = 0;
        InformOtherObjectsOfNewState();
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not read from file %s", qPrintable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    SLONG mode = 0;
    if (!ReadFile(stream, mode))
    {
        return;
    }
    // Reached once the version has been accepted. A file that cannot be opened or has another
    // version leaves the old mode in place and sends nothing.
    mMode = mode;
    InformOtherObjectsOfNewState();
}

void cVirtualSoundCheckArchiverRestorer::InformOtherObjectsOfNewState()
{
    InformByte(kModeMethod, UBYTE(mMode & 0xFF));
}
