/*
 * Edits the client's cue list model in place and sends the whole list on after each edit. An edit
 * runs in a fixed order: check the arguments, change the model, then Flush, which records what was
 * sent. The answer arrives later through CueListTold, which compares it with that record and with
 * the list last told. Saving sends the list the same way before asking for the save, while opening
 * over unsaved edits is parked behind a question until answerQuestion. The latest refusal is kept
 * as text until an accepted ask clears it.
 */
#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"

#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "JVNet/Core/Trace.h"

cCueListEditorBackend::cCueListEditorBackend(cSceneManagerIntermediateClient* client, QObject* parent)
    : QObject(parent), mClient(client)
{
    setObjectName(QStringLiteral("CueListEditor"));
    if (mClient != nullptr)
    {
        connect(mClient, &cSceneManagerIntermediateClient::lastLoadedCueListNameChanged, this,
                &cCueListEditorBackend::loadedNameChanged);
        connect(mClient, &cSceneManagerIntermediateClient::lastLoadedCueListIsDirtyChanged, this,
                &cCueListEditorBackend::dirtyChanged);
        // Queued like the client's own rebuild, which was connected first and so runs first.
        connect(mClient, &cSceneManagerIntermediateClient::CuelistChanged, this, &cCueListEditorBackend::CueListTold,
                Qt::QueuedConnection);
        // Gives the first flush a list to compare its answer with, before the intermediate has
        // told one.
        mKept = mClient->GetCueList()->toList();
    }
}

QObject* cCueListEditorBackend::GetAllScenesObject() const
{
    return mClient != nullptr ? mClient->GetAllScenesObject() : nullptr;
}

QObject* cCueListEditorBackend::GetCueListObject() const
{
    return mClient != nullptr ? mClient->GetCueListObject() : nullptr;
}

QObject* cCueListEditorBackend::GetCueListNamesObject() const
{
    return mClient != nullptr ? mClient->GetCueListNamesObject() : nullptr;
}

QString cCueListEditorBackend::GetLoadedName() const
{
    return mClient != nullptr ? mClient->GetLastLoadedCueListName() : QString();
}

bool cCueListEditorBackend::GetDirty() const
{
    return mClient != nullptr && mClient->GetLastLoadedCueListIsDirty();
}

// Also the bound for scene numbers in addScene, as the cue list may hold as many cues as there are
// scenes.
int cCueListEditorBackend::GetMaximumCues()
{
    return cSceneManagerIntermediateClient::kNumberOfScenes;
}

int cCueListEditorBackend::GetMaximumNameLength()
{
    return cSceneManagerIntermediateClient::kCueListNameBytes;
}

QString cCueListEditorBackend::EmptyNameText()
{
    return tr("Enter a name for the cue list");
}

QString cCueListEditorBackend::LongNameText()
{
    return tr("A cue list name has at most %1 characters").arg(GetMaximumNameLength());
}

QString cCueListEditorBackend::NameTakenText(const QString& name)
{
    return tr("A cue list named \"%1\" already exists").arg(name);
}

QString cCueListEditorBackend::BadNameText()
{
    return tr("A cue list name cannot hold / \\ : or control characters");
}

QString cCueListEditorBackend::NoSuchListText(const QString& name)
{
    return tr("There is no cue list named \"%1\"").arg(name);
}

QString cCueListEditorBackend::ListFullText()
{
    return tr("Cue list full: %1 scenes at most").arg(GetMaximumCues());
}

// Takes the one-based number the user sees: callers with a 0-based number add 1, so scene 0 is
// reported as "Scene 1". NotAllowedText and NoSuchCueText follow the same rule.
QString cCueListEditorBackend::NoSuchSceneText(int sceneNumberAsInt)
{
    return tr("Scene %1 is not in the scene list").arg(sceneNumberAsInt);
}

QString cCueListEditorBackend::NotAllowedText(int sceneNumberAsInt)
{
    return tr("Scene %1 is not allowed for the current role").arg(sceneNumberAsInt);
}

QString cCueListEditorBackend::NoSuchCueText(int cuePosition)
{
    return tr("There is no cue %1 in the cue list").arg(cuePosition);
}

QString cCueListEditorBackend::NotSavedText()
{
    return tr("The cue list has not been saved under a name: use Save As");
}

QString cCueListEditorBackend::HiddenCuesFullText()
{
    return tr("Cue list not changed: with the cues the current role hides it would hold more than %1")
        .arg(GetMaximumCues());
}

QString cCueListEditorBackend::LoseChangesText(const QString& loaded, const QString& wanted)
{
    const QString current = loaded.isEmpty() ? tr("The cue list") : tr("The cue list \"%1\"").arg(loaded);
    // Both texts go in by one arg call, which fills the places in a single pass. With chained
    // calls a loaded list whose name contains "%2" would have that part replaced by the wanted
    // name.
    return tr("%1 has changes that are not saved.\nOpen \"%2\" and lose them?").arg(current, wanted);
}

// Always returns false, so a caller can refuse and leave in one statement. The trace is written
// each time, but the signal goes out only when the text changes.
bool cCueListEditorBackend::Refuse(const QString& text)
{
    DEBUG_ERR_TRACE("Cue list editor: %s", text.toUtf8().constData());
    if (text != mRefusal)
    {
        mRefusal = text;
        emit refusalChanged();
    }
    return false;
}

void cCueListEditorBackend::Accept()
{
    if (!mRefusal.isEmpty())
    {
        mRefusal.clear();
        emit refusalChanged();
    }
}

// Expects a non-null client and a model that already holds the edit. It also drops the last
// refusal, since reaching this point means the ask was accepted.
void cCueListEditorBackend::Flush()
{
    Accept();
    // The list kept is the one last told, from before the edits since.
    mClient->flushCueListModelToManager();
    mSent = mClient->GetCueList()->toList();
    // If the list sent equals the one last told, as in a save without new edits, an answer with
    // that list would look like a refusal, so none is awaited.
    mAwaitingAnswer = mSent != mKept;
}

// With [A] kept and [A, B] sent, an answer of [A] is a refusal and [A, B] is acceptance. If C is
// added before the answer comes, mSent is [A, B, C] while mKept is still [A]; the earlier answer
// [A, B] matches neither, and the wait ends without a refusal. Runs only with a client, as it is
// connected only then.
void cCueListEditorBackend::CueListTold()
{
    const QList<cSceneInfo*> told = mClient->GetCueList()->toList();
    // The first list told after a flush answers it: the list sent, taken; the list kept before it,
    // refused; any other (an earlier answer, another screen's edit) leaves the answer unknown, and
    // no refusal is said that was not seen.
    const bool refused = mAwaitingAnswer && told != mSent && told == mKept;
    mAwaitingAnswer = false;
    // Whatever was told becomes the base for the next flush, refused or not.
    mKept = told;
    if (refused)
    {
        Refuse(HiddenCuesFullText());
    }
}

// Nothing looks for the scene in the list already, so one scene may stand at several cues.
bool cCueListEditorBackend::addScene(int sceneNumber, int row)
{
    if (mClient == nullptr)
    {
        return false;
    }
    // Comes before the cast to UWORD below, which could turn a negative number into a
    // valid-looking one.
    if (sceneNumber < 0 || sceneNumber >= GetMaximumCues())
    {
        return Refuse(NoSuchSceneText(sceneNumber + 1));
    }
    // The surface sends back only the cues the role allows: one it does not would vanish unsaid.
    if (!mClient->GetSceneIsAllowed(UWORD(sceneNumber)))
    {
        return Refuse(NotAllowedText(sceneNumber + 1));
    }
    cSceneManagerIntermediateClient::tSceneList* const cues = mClient->GetCueList();
    if (cues->count() >= GetMaximumCues())
    {
        return Refuse(ListFullText());
    }
    // With 3 cues, rows 0 to 2 insert before that cue, -1 and 3 append, and 4 is refused as cue 5.
    if (row < -1 || row > cues->count())
    {
        return Refuse(NoSuchCueText(row + 1));
    }
    // The scene number is used directly as the row, so the full scene list must hold its scenes in
    // number order without gaps.
    cSceneInfo* const scene = mClient->GetAllScenes()->at(sceneNumber);
    if (row == -1 || row == cues->count())
    {
        cues->append(scene);
    }
    else
    {
        cues->insert(row, scene);
    }
    Flush();
    return true;
}

// In A B C D, moving 0 to 2 calls move(0, 3) and gives B C A D, as the row counts before A is
// taken out. Moving 3 to 1 calls move(3, 1) and gives A D B C, with no correction needed upwards.
bool cCueListEditorBackend::moveCue(int from, int to)
{
    if (mClient == nullptr)
    {
        return false;
    }
    cSceneManagerIntermediateClient::tSceneList* const cues = mClient->GetCueList();
    if (from < 0 || from >= cues->count())
    {
        return Refuse(NoSuchCueText(from + 1));
    }
    if (to < 0 || to >= cues->count())
    {
        return Refuse(NoSuchCueText(to + 1));
    }
    // Nothing would change, so nothing is sent and the list does not become dirty, yet the ask
    // counts as taken and clears an old refusal.
    if (from == to)
    {
        Accept();
        return true;
    }
    // The model's move takes the row the cue goes before.
    cues->move(from, to > from ? to + 1 : to);
    Flush();
    return true;
}

// Takes out one cue by its position; other cues of the same scene stay.
bool cCueListEditorBackend::removeCue(int row)
{
    if (mClient == nullptr)
    {
        return false;
    }
    cSceneManagerIntermediateClient::tSceneList* const cues = mClient->GetCueList();
    if (row < 0 || row >= cues->count())
    {
        return Refuse(NoSuchCueText(row + 1));
    }
    cues->remove(row);
    Flush();
    return true;
}

bool cCueListEditorBackend::clearCues()
{
    if (mClient == nullptr)
    {
        return false;
    }
    cSceneManagerIntermediateClient::tSceneList* const cues = mClient->GetCueList();
    // Leaves before the dirty flag is touched: clearing an empty list is no edit.
    if (cues->count() == 0)
    {
        Accept();
        return true;
    }
    // A clear is a reset of the model, which the dirty flag's watch does not hear: marked here.
    cues->clear();
    if (!mClient->GetLastLoadedCueListIsDirty())
    {
        mClient->CueFileNowDirtyChanged(true);
    }
    Flush();
    return true;
}

// The first rule broken decides the text. Whether the name is already in use is not asked here;
// saveAs does that separately.
QString cCueListEditorBackend::NameFault(const QString& name) const
{
    if (name.isEmpty())
    {
        return EmptyNameText();
    }
    if (name.size() > GetMaximumNameLength())
    {
        return LongNameText();
    }
    if (!cSceneManagerIntermediateClient::IsValidCueListName(name))
    {
        return BadNameText();
    }
    return QString();
}

// A true result also means mClient is not null, and open, deleteList and answerQuestion use the
// client without a test of their own on the strength of it.
bool cCueListEditorBackend::AcceptSavedList(const QString& name)
{
    if (mClient == nullptr)
    {
        return false;
    }
    if (name.isEmpty())
    {
        return Refuse(EmptyNameText());
    }
    if (!mClient->cueListExists(name))
    {
        return Refuse(NoSuchListText(name));
    }
    Accept();
    return true;
}

// Never replaces an existing list: a name in use is refused, and only save writes to a list that
// is already there.
bool cCueListEditorBackend::saveAs(const QString& name)
{
    if (mClient == nullptr)
    {
        return false;
    }
    const QString fault = NameFault(name);
    if (!fault.isEmpty())
    {
        return Refuse(fault);
    }
    if (mClient->cueListExists(name))
    {
        return Refuse(NameTakenText(name));
    }
    // The intermediate saves its working list: it gets the model's first, on the same connection.
    Flush();
    mClient->saveCueList(name);
    return true;
}

bool cCueListEditorBackend::save()
{
    if (mClient == nullptr)
    {
        return false;
    }
    const QString name = mClient->GetLastLoadedCueListName();
    // The loaded name alone is not enough, since that list may have been deleted after it was
    // opened; saving then needs a new name.
    if (name.isEmpty() || !mClient->cueListExists(name))
    {
        return Refuse(NotSavedText());
    }
    // Sent before the save for the same reason as in saveAs: otherwise the latest edits could be
    // missing from what is saved.
    Flush();
    mClient->saveCueList(name);
    return true;
}

// True means the ask was taken, not that the list is open: with unsaved edits it only puts the
// question. A second open while one is pending replaces the wanted list.
bool cCueListEditorBackend::open(const QString& name)
{
    if (!AcceptSavedList(name))
    {
        return false;
    }
    if (mClient->GetLastLoadedCueListIsDirty())
    {
        mWantedList = name;
        SetQuestion(LoseChangesText(mClient->GetLastLoadedCueListName(), name));
        return true;
    }
    mClient->openCueList(name);
    return true;
}

// Deletes at once, without a question, even when the list is the one loaded.
bool cCueListEditorBackend::deleteList(const QString& name)
{
    if (!AcceptSavedList(name))
    {
        return false;
    }
    mClient->deleteCueList(name);
    return true;
}

void cCueListEditorBackend::answerQuestion(bool yes)
{
    // The wanted name is copied and cleared before anything else happens, so a second answer finds
    // it empty and opens nothing, and a handler of questionChanged sees the old request finished.
    const QString wanted = mWantedList;
    mWantedList.clear();
    SetQuestion(QString());
    // The list may have gone while the question was open.
    if (yes && !wanted.isEmpty() && AcceptSavedList(wanted))
    {
        mClient->openCueList(wanted);
    }
}

// An empty text means no question is pending.
void cCueListEditorBackend::SetQuestion(const QString& question)
{
    if (question != mQuestion)
    {
        mQuestion = question;
        emit questionChanged();
    }
}
