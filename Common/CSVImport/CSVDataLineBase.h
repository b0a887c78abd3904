#pragma once

// One line of a configuration CSV file: its section, its status and its line
// number. Made by the file object while it reads a file, or by the import data
// manager for an export; a child of the file object, which owns it. It
// describes itself for the import page, writes its fields and applies itself
// through the import data manager. GUI thread only.
#include "Common/CSVImport/CSVImportDefines.h"

#include <QObject>
#include <QString>
#include <QStringList>

class cImportDataManager;

class cCSVDataLineBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int status READ GetStatus WRITE SetStatus NOTIFY dataStatusChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY dataStatusChanged)
public:
    cCSVDataLineBase(QObject* parent, eCSVSections section, nCSVImportDefines::eCSVLineStatus status, int lineIndex);

    virtual void ApplyData(cImportDataManager* manager) = 0;
    virtual QString summary() const = 0;
    virtual void GetLineAsList(QStringList& list) const = 0;

    QString DataTypeAsQString() const;
    QString StatusAsQString() const;
    void IncreaseDataStatusLevel(nCSVImportDefines::eCSVLineStatus level);

    int GetStatus() const { return mStatus; }
    void SetStatus(int status);
    nCSVImportDefines::eCSVLineStatus Status() const { return mStatus; }
    eCSVSections Section() const { return mSection; }
    int LineIndex() const { return mLineIndex; }

    static QString StatusText(int status);
    static QString SectionText(int section);

signals:
    void dataStatusChanged();

protected:
    // "Line: n " with the line counted from 1.
    QString LinePrefix() const;

private:
    eCSVSections mSection;
    nCSVImportDefines::eCSVLineStatus mStatus;
    int mLineIndex;
};
