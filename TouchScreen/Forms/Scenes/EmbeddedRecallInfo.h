#pragma once

// One embedded recall of the page's host scene: the target unit's name, the
// target scene's name and the delay (1/256 s, shown as delayMS). It also
// keeps which of the scene's embedded recall records it is, which a delete
// names. GUI thread; made without a parent, owned by the list model.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

class cEmbeddedRecallInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString unitName MEMBER mUnitName)
    Q_PROPERTY(QString sceneName MEMBER mSceneName)
    Q_PROPERTY(int delayMS READ GetDelay WRITE SetDelay)
public:
    cEmbeddedRecallInfo(const QString& unitName, const QString& sceneName, UWORD delay, int recordIndex)
        : mUnitName(unitName), mSceneName(sceneName), mDelay(delay), mRecordIndex(recordIndex)
    {
    }

    const QString& GetUnitName() const { return mUnitName; }
    const QString& GetSceneName() const { return mSceneName; }
    int GetDelay() const { return mDelay; }
    void SetDelay(int delay) { mDelay = UWORD(delay); }
    // Its index among all the scene's "Embedded Scene Recall" records.
    int GetRecordIndex() const { return mRecordIndex; }

private:
    QString mUnitName;
    QString mSceneName;
    UWORD mDelay;
    int mRecordIndex;
};
