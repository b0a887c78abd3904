// The cue lists of the scene manager intermediate: the working list and the
// named lists in the scenes folder, the allowed list under the current role,
// and what the touch screen and the show files ask of them.
#include "Common/Misc/FileUtilities.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"

#include <QFile>

#include <cstring>

QByteArray cSceneManagerIntermediate::GetLastLoadedName() const
{
    const tStoredName& stored = mStored.Get<0>();
    return QByteArray(stored, int(qstrnlen(stored, sizeof(stored))));
}

bool cSceneManagerIntermediate::IsCueListDirty() const
{
    return mStored.Get<1>() != 0;
}

void cSceneManagerIntermediate::SetLastLoaded(const QByteArray& name)
{
    tStoredName& stored = mStored.Get<0>();
    std::memset(stored, 0, sizeof(stored));
    std::memcpy(stored, name.constData(), size_t(qMin(name.size(), nCuelist::kNameMaximum)));
    Inform(LAST_LOADED_NAME, nCuelist::NameField(GetLastLoadedName()));
}

void cSceneManagerIntermediate::SetDirty(bool dirty)
{
    mStored.Get<1>() = dirty ? 1 : 0;
    Inform(CUE_LIST_DIRTY, QByteArray(1, char(dirty)));
}

// ---------------------------------------------------------------- the working list

void cSceneManagerIntermediate::ReadWorkingCueList()
{
    nCuelist::tList list;
    if (mFolder.Read(mFolder.WorkingPath(), list) == cCuelistFolder::UNREADABLE)
    {
        return;
    }
    mWorkingCueList = list;
    CueListChanged();
}

bool cSceneManagerIntermediate::WriteWorkingCueList(const nCuelist::tList& list)
{
    return mFolder.Write(mFolder.WorkingPath(), list);
}

void cSceneManagerIntermediate::CueListChanged()
{
    nCuelist::tList allowed = nCuelist::EmptyList();
    size_t next = 0;
    for (UWORD entry : mWorkingCueList)
    {
        if (IsSceneAllowed(entry))
        {
            allowed[next++] = entry;
        }
    }
    mAllowedCueList = allowed;
    Inform(ALLOWED_CUE_LIST, nCuelist::ToWireBytes(mAllowedCueList));
    if (mCueListSelected)
    {
        const UWORD index = next == 0 ? kNoIndex : 0;
        SetCurrentAndGoSceneIndex(index, index, true);
    }
}

bool cSceneManagerIntermediate::IsAcceptableList(const nCuelist::tList& list) const
{
    for (UWORD entry : list)
    {
        if (entry > nCuelist::kLargestEntry && entry != nCuelist::kEmpty)
        {
            DEBUG_ERR_TRACE("Received invalid scene number %d", int(entry));
            return false;
        }
    }
    return true;
}

void cSceneManagerIntermediate::SetWorkingCueList(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, nCuelist::kListBytes, GetName()))
    {
        return;
    }
    const nCuelist::tList list = nCuelist::FromWireBytes(message.GetDataBuffer());
    // A list that cannot be kept is not taken: the touch screen still shows what is kept.
    if (!IsAcceptableList(list) || !WriteWorkingCueList(list))
    {
        return;
    }
    mWorkingCueList = list;
    CueListChanged();
    CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, nCuelist::kWorkingFile);
    if (!IsCueListDirty())
    {
        SetDirty(true);
    }
}

// ---------------------------------------------------------------- the named lists

void cSceneManagerIntermediate::BuildCueFileList()
{
    mCueFileNames = mFolder.Names();
    ReSyncCueFileList();
}

void cSceneManagerIntermediate::ReSyncCueFileList()
{
    Inform(CUE_FILES_CLEARED);
    for (const QByteArray& name : mCueFileNames)
    {
        Inform(CUE_FILE_ADDED, nCuelist::NameField(name));
    }
}

cSceneManagerIntermediate::eLoad cSceneManagerIntermediate::LoadCuelistFile(const QByteArray& name)
{
    const QString path = mFolder.NamedPath(name);
    if (path.isEmpty())
    {
        return LOAD_REFUSED;
    }
    nCuelist::tList list;
    if (mFolder.Read(path, list) != cCuelistFolder::READ)
    {
        return LOAD_NOTHING;
    }
    // The working file is written from the list read, never removed first: a failed write keeps it.
    if (!WriteWorkingCueList(list))
    {
        return LOAD_REFUSED;
    }
    mWorkingCueList = list;
    CueListChanged();
    SetLastLoaded(name);
    SetDirty(false);
    return LOAD_DONE;
}

void cSceneManagerIntermediate::SaveCuelistFile(const QByteArray& name)
{
    const QString path = mFolder.NamedPath(name);
    if (path.isEmpty())
    {
        return;
    }
    const bool existed = QFile::exists(path);
    if (!mFolder.Write(path, mWorkingCueList))
    {
        return;
    }
    SetLastLoaded(name);
    SetDirty(false);
    if (existed)
    {
        CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, name);
        return;
    }
    if (!mCueFileNames.contains(name))
    {
        mCueFileNames.append(name);
    }
    Inform(CUE_FILE_ADDED, nCuelist::NameField(name));
    CueListFileStatusChanged(CUE_FILE_ADDED_ACTION, name);
}

bool cSceneManagerIntermediate::DeleteCuelistFile(const QByteArray& name)
{
    const QString path = mFolder.NamedPath(name);
    if (path.isEmpty())
    {
        return false;
    }
    mFolder.Remove(path);
    if (name == GetLastLoadedName())
    {
        SetLastLoaded(QByteArray());
        SetDirty(false);
    }
    mCueFileNames.removeAll(name);
    SyncFS();
    Inform(CUE_FILE_DELETED, nCuelist::NameField(name));
    return true;
}

// ---------------------------------------------------------------- reporting and the show files

void cSceneManagerIntermediate::CueListFileStatusChanged(eCueFileAction action, const QByteArray& name)
{
    if (mRemoteFound && (action == CUE_FILE_ADDED_ACTION || action == CUE_FILE_CHANGED_ACTION))
    {
        QueueSync(name, SYNC_SEND);
        if (!mSyncing)
        {
            mSyncing = true;
            SyncRemoteCueFileLists(nullptr);
        }
        return;
    }
    if (action > CUE_FILE_LOADED_ACTION)
    {
        DEBUG_ERR_TRACE("Unhandled  eCueFileAction %d", int(action));
        return;
    }
    Inform(CUE_FILE_STATUS, QByteArray(1, char(action)) + nCuelist::NameField(name) + QByteArray(1, '\0'));
}

void cSceneManagerIntermediate::CuelistFilesRestored(const char* name, bool dirty)
{
    ReadWorkingCueList();
    CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, nCuelist::kWorkingFile);
    BuildCueFileList();
    for (const QByteArray& file : QList<QByteArray>(mCueFileNames))
    {
        CueListFileStatusChanged(CUE_FILE_CHANGED_ACTION, file);
    }
    SetLastLoaded(name != nullptr ? QByteArray(name, int(qstrnlen(name, nCuelist::kNameMaximum))) : QByteArray());
    SetDirty(dirty);
}
