// The scene client's cue-list half: the cue array, the cue list model the
// editor page edits, the saved cue-list names and their messages.
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"

#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <algorithm>

bool cSceneManagerIntermediateClient::IsValidCueListName(const QString& name)
{
    for (const QChar c : name)
    {
        // Latin-1 only: the name travels and is stored as 8-bit text.
        if (c.unicode() > 0xFF)
        {
            return false;
        }
    }
    const QByteArray bytes = name.toLatin1().left(kCueListNameBytes);
    if (bytes.isEmpty() || bytes == "." || bytes == "..")
    {
        return false;
    }
    for (const char byte : bytes)
    {
        const UBYTE c = UBYTE(byte);
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == '/' || c == '\\' || c == ':')
        {
            return false;
        }
    }
    return true;
}

QByteArray cSceneManagerIntermediateClient::CueListNameField(const QString& name)
{
    QByteArray field = name.toLatin1().left(kCueListNameBytes);
    field.append(QByteArray(kCueListNameField - field.size(), '\0'));
    return field;
}

void cSceneManagerIntermediateClient::SendCueListName(UWORD method, const QString& name)
{
    if (!IsValidCueListName(name))
    {
        // The name is shown escaped: it may hold the control characters it is refused for.
        DEBUG_ERR_TRACE("%s: cue-list name \"%s\" refused for method %d", GetName(),
                        name.toUtf8().toPercentEncoding(" ").constData(), int(method));
        return;
    }
    Send(method, CueListNameField(name));
}

void cSceneManagerIntermediateClient::openCueList(QString name)
{
    SendCueListName(M_OPEN_CUE_LIST, name);
}

void cSceneManagerIntermediateClient::saveCueList(QString name)
{
    SendCueListName(M_SAVE_CUE_LIST, name);
}

void cSceneManagerIntermediateClient::deleteCueList(QString name)
{
    SendCueListName(M_DELETE_CUE_LIST, name);
}

bool cSceneManagerIntermediateClient::cueListExists(QString name) const
{
    return mCueListNames->Contains(name);
}

void cSceneManagerIntermediateClient::SetCuelist(const UWORD* scenes)
{
    QByteArray payload;
    payload.reserve(2 * kNumberOfScenes);
    for (UWORD entry = 0; entry < kNumberOfScenes; ++entry)
    {
        payload.append(char(scenes[entry] >> 8)).append(char(scenes[entry] & 0xFF));
    }
    Send(M_SET_CUE_LIST, payload);
}

UWORD cSceneManagerIntermediateClient::SceneIndexToNumber(UWORD index) const
{
    if (index >= kNumberOfScenes)
    {
        return kNoScene;
    }
    QMutexLocker lock(&mStateMutex);
    return mCueListSelected ? mCueArray[index] : index;
}

void cSceneManagerIntermediateClient::setCueListSelected(bool selected)
{
    {
        QMutexLocker lock(&mStateMutex);
        if (selected == mCueListSelected)
        {
            return;
        }
        mCueListSelected = selected;
    }
    cJVNetMessage message;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = P_CUE_LIST_SELECTED;
    message.AppendDataBufferUBYTE(BoolToUBYTE(selected));
    {
        cSyscallMessagesPollLocker pollLock;
        InformOtherObjects(message);
    }
    emit cueListSelectedChanged(selected);
}

void cSceneManagerIntermediateClient::flushCueListModelToManager()
{
    UWORD scenes[kNumberOfScenes];
    for (UWORD entry = 0; entry < kNumberOfScenes; ++entry)
    {
        scenes[entry] = kNoScene;
    }
    const int count = mCueList->count();
    if (count > kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("%s: cue list of %d scenes, the first %d sent", GetName(), count, int(kNumberOfScenes));
    }
    for (int entry = 0; entry < count && entry < kNumberOfScenes; ++entry)
    {
        scenes[entry] = mCueList->at(entry)->GetSceneNumber();
    }
    {
        QMutexLocker lock(&mStateMutex);
        if (mPeerHandle != 0xFFFF)
        {
            ++mFlushesUnanswered;
            std::copy(scenes, scenes + kNumberOfScenes, mLastFlushed.begin());
        }
    }
    SetCuelist(scenes);
}

void cSceneManagerIntermediateClient::UpdateCueListModel()
{
    const std::array<UWORD, kNumberOfScenes> cues = GetCueArray();
    QList<cSceneInfo*> items;
    items.reserve(kNumberOfScenes);
    for (const UWORD scene : cues)
    {
        if (scene < kNumberOfScenes)
        {
            items.append(mAllScenes->at(scene));
        }
    }
    // The intermediate answers every flush with the list just sent: a model that already holds it
    // is left alone, so that the views showing it keep their place.
    const bool wasDirty = mCueListDirty;
    if (items != mCueList->toList())
    {
        mCueList->clear();
        mCueList->appendRows(items);
    }
    // The rebuild's own rows are no edit. The flag goes back to what it was rather than clear: the
    // intermediate tells a dirty list only once, so an edit after the first would otherwise read
    // as saved, and opening another list would lose it unasked.
    if (mCueListDirty != wasDirty)
    {
        mCueListDirty = wasDirty;
        emit lastLoadedCueListIsDirtyChanged(wasDirty);
    }
}

void cSceneManagerIntermediateClient::WatchCueList()
{
    connect(mCueList, &QAbstractItemModel::rowsInserted, this, &cSceneManagerIntermediateClient::CueListEdited);
    connect(mCueList, &QAbstractItemModel::rowsRemoved, this, &cSceneManagerIntermediateClient::CueListEdited);
    connect(mCueList, &QAbstractItemModel::rowsMoved, this, &cSceneManagerIntermediateClient::CueListEdited);
    // Rows past the 500th are taken back after the insertion has been told to every view.
    connect(mCueList, &QAbstractItemModel::rowsInserted, this,
            [this]
            {
                if (mCueList->count() > kNumberOfScenes && !mTrimQueued)
                {
                    mTrimQueued = true;
                    QMetaObject::invokeMethod(this, [this] { TrimCueList(); }, Qt::QueuedConnection);
                }
            });
}

void cSceneManagerIntermediateClient::CueListEdited()
{
    if (!mCueListDirty)
    {
        mCueListDirty = true;
        emit lastLoadedCueListIsDirtyChanged(true);
    }
}

void cSceneManagerIntermediateClient::TrimCueList()
{
    mTrimQueued = false;
    const int refused = mCueList->count() - kNumberOfScenes;
    if (refused <= 0)
    {
        return;
    }
    while (mCueList->count() > kNumberOfScenes)
    {
        mCueList->remove(mCueList->count() - 1);
    }
    Popup(tr("Cue list full: %1 scenes at most").arg(int(kNumberOfScenes)));
    emit CueListFullRefused(refused);
}

void cSceneManagerIntermediateClient::ClearingCueFileList()
{
    mCueListNames->Clear();
}

void cSceneManagerIntermediateClient::AddingCueFileName(QString name)
{
    mCueListNames->Append(name);
}

void cSceneManagerIntermediateClient::DeletingCueFileName(QString name)
{
    mCueListNames->RemoveAll(name);
}

void cSceneManagerIntermediateClient::CueFileNameLoaded(QString name)
{
    if (name != mLastLoadedCueListName)
    {
        mLastLoadedCueListName = name;
        emit lastLoadedCueListNameChanged(name);
    }
}

void cSceneManagerIntermediateClient::CueFileNowDirtyChanged(bool dirty)
{
    if (dirty != mCueListDirty)
    {
        mCueListDirty = dirty;
        emit lastLoadedCueListIsDirtyChanged(dirty);
    }
}
