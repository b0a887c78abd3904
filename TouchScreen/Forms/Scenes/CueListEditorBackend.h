#pragma once

// The back end of the Scenes page's "Cue List Editor" tab: every edit of the
// scene client's cue list model (a scene copied in, a cue moved, removed, the
// list cleared), each checked and then sent to the surface's intermediate, and
// the named cue lists opened, saved and deleted, with the question asked
// before opening one would lose unsaved edits. A refused ask leaves the list as
// it was and says why in refusal, as does an edit the intermediate answers
// with the list from before it (the cues the role hides would take it past
// 500). One per Scenes page back end, its Qt child;
// GUI thread only, no lock of its own; the client is the holder's, not owned.
#include <QList>
#include <QObject>
#include <QString>

class cSceneInfo;
class cSceneManagerIntermediateClient;

class cCueListEditorBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* allScenes READ GetAllScenesObject CONSTANT)
    Q_PROPERTY(QObject* cueList READ GetCueListObject CONSTANT)
    Q_PROPERTY(QObject* cueListNames READ GetCueListNamesObject CONSTANT)
    Q_PROPERTY(QString loadedName READ GetLoadedName NOTIFY loadedNameChanged)
    Q_PROPERTY(bool dirty READ GetDirty NOTIFY dirtyChanged)
    Q_PROPERTY(QString refusal READ GetRefusal NOTIFY refusalChanged)
    Q_PROPERTY(QString question READ GetQuestion NOTIFY questionChanged)
    Q_PROPERTY(int maximumCues READ GetMaximumCues CONSTANT)
    Q_PROPERTY(int maximumNameLength READ GetMaximumNameLength CONSTANT)
public:
    explicit cCueListEditorBackend(cSceneManagerIntermediateClient* client, QObject* parent = nullptr);

    QObject* GetAllScenesObject() const;
    QObject* GetCueListObject() const;
    QObject* GetCueListNamesObject() const;
    QString GetLoadedName() const;
    bool GetDirty() const;
    QString GetRefusal() const { return mRefusal; }
    QString GetQuestion() const { return mQuestion; }
    static int GetMaximumCues();
    static int GetMaximumNameLength();

    // The refusal texts, one place each, for the page and the tests.
    static QString EmptyNameText();
    static QString LongNameText();
    static QString NameTakenText(const QString& name);
    static QString BadNameText();
    static QString NoSuchListText(const QString& name);
    static QString ListFullText();
    static QString NoSuchSceneText(int sceneNumberAsInt);
    static QString NotAllowedText(int sceneNumberAsInt);
    static QString NoSuchCueText(int cuePosition);
    static QString NotSavedText();
    static QString HiddenCuesFullText();
    static QString LoseChangesText(const QString& loaded, const QString& wanted);

    // Each returns whether the ask was taken; sceneNumber is 0-based, row a position in the cue
    // list (-1 or the count: at the end), to the position the cue takes after the move.
    Q_INVOKABLE bool addScene(int sceneNumber, int row = -1);
    Q_INVOKABLE bool moveCue(int from, int to);
    Q_INVOKABLE bool removeCue(int row);
    Q_INVOKABLE bool clearCues();
    // Saves the cue list under a new name.
    Q_INVOKABLE bool saveAs(const QString& name);
    // Saves it again under the name it was last opened or saved as.
    Q_INVOKABLE bool save();
    // Opens a saved cue list; with unsaved edits the question is asked first and the opening waits
    // for answerQuestion.
    Q_INVOKABLE bool open(const QString& name);
    Q_INVOKABLE bool deleteList(const QString& name);
    Q_INVOKABLE void answerQuestion(bool yes);

signals:
    void loadedNameChanged();
    void dirtyChanged();
    void refusalChanged();
    void questionChanged();

private:
    bool Refuse(const QString& text);
    void Accept();
    // Why name cannot be a new cue list's, or empty.
    QString NameFault(const QString& name) const;
    // A saved cue list of that name is there: taken, the last refusal cleared; else refused,
    // saying why.
    bool AcceptSavedList(const QString& name);
    void Flush();
    // The cue list the intermediate told, after the client's model has taken it.
    void CueListTold();
    void SetQuestion(const QString& question);

    cSceneManagerIntermediateClient* const mClient;
    QString mRefusal;
    QString mQuestion;
    // The cue list opened once the question is answered yes.
    QString mWantedList;
    // What the last flush sent and the list last told before it, while its answer is awaited: an
    // answer of the kept list is a refusal.
    QList<cSceneInfo*> mSent;
    QList<cSceneInfo*> mKept;
    bool mAwaitingAnswer = false;
};
