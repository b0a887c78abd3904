#pragma once

// One configuration CSV file in one direction. An import reads and validates
// the file line by line into line objects at construction and applies them on
// request through the import data manager; an export collects the system's
// names, colours, patches and preamp values, waits until the preamp values
// are fetched and writes the file. Made and deleted (later) by the CSV import
// back end, one per operation; lives on the GUI thread. The import data
// manager is not owned and must outlive it.
#include "Common/CSVImport/CSVDataLineBase.h"
#include "Common/CSVImport/CSVImportDefines.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "TouchScreen/Core/CharSetValidator.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTextStream;
class cChannelLine;
class cImportDataManager;

// Keeps the rows a user must look at: those whose status is not OK.
struct sCSVLineNotOK
{
    bool operator()(const cCSVDataLineBase& line) const { return line.GetStatus() > 0; }
};
typedef cSimpleFilterModelObjectImpl<cCSVDataLineBase, sCSVLineNotOK> tCSVLineFilterModel;

class cConfigCSVFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* parsedData READ GetParsedDataObject CONSTANT)
    Q_PROPERTY(QObject* filteredData READ GetFilteredDataObject CONSTANT)
public:
    static constexpr int kPollMilliseconds = 500;

    cConfigCSVFile(QObject* parent, QString path, cImportDataManager* manager, bool import);
    ~cConfigCSVFile() override;

    void ParseFile();
    void ApplyChanges();
    // False, with a trace, when the file cannot be written.
    bool WriteFile();

    QQmlObjectListModel<cCSVDataLineBase>* GetParsedData() { return &mParsedData; }
    tCSVLineFilterModel* GetFilteredData() { return mFilteredData.get(); }
    QObject* GetParsedDataObject() { return &mParsedData; }
    QObject* GetFilteredDataObject() { return mFilteredData.get(); }
    const QString& Path() const { return mPath; }
    bool IsImport() const { return mImport; }
    // Whether the last export reached its file; true for an import.
    bool Written() const { return mWritten; }

    // Writes lines in list order: the version line, a header at each change of section, each line's
    // fields, all padded to the field count. Nothing for no lines. False when the file cannot be opened.
    static bool WriteLines(const QString& path, const QList<const cCSVDataLineBase*>& lines);

public slots:
    Q_INVOKABLE void PollNetObject();

signals:
    // written: the export reached its file (always true for an import).
    void fileComplete(bool written);

private:
    void ParseLine(const QString& line, nCSVImportDefines::eCSVLineStatus& status);
    bool ValidateSetVersion(const QStringList& fields, nCSVImportDefines::eCSVLineStatus& status);
    bool IsTextField(int column) const;
    void ValidateSetChannelLine(const QStringList& fields, nCSVImportDefines::eCSVLineStatus& status);
    void ValidateSetOuputPatchLine(const QStringList& fields, nCSVImportDefines::eCSVLineStatus& status);
    void ValidateSetVirtualSoundCheck(const QStringList& fields, nCSVImportDefines::eCSVLineStatus& status);
    void ValidateSetSourceData(const QStringList& fields, int firstColumn, int sourceIndex, cChannelLine* line,
                               nCSVImportDefines::eCSVLineStatus& status);
    void ReadPreampData(const QStringList& fields, int firstColumn, cSocket::eSocketLocation location, UWORD socket,
                        nCSVImportDefines::eCSVLineStatus& status);
    // The source number of column firstColumn + 1 (and its leg), as v counted from 1; 0 when unread.
    unsigned ReadSourceNumber(const QStringList& fields, int firstColumn, UBYTE sourceType, int offset,
                              nCSVImportDefines::eCSVLineStatus& status, nCSVImportDefines::eCSVLineStatus level);
    int SourcePoints(UBYTE sourceType) const;
    int TargetPoints(UBYTE targetType) const;

    QString mPath;
    bool mImport;
    int mFieldCount = 0;
    QQmlObjectListModel<cCSVDataLineBase> mParsedData;
    std::unique_ptr<tCSVLineFilterModel> mFilteredData;
    cImportDataManager* mManager;
    int mLineCounter = 0;
    eCSVSections mCurrentSection = CSV_SECTION_NONE;
    std::unique_ptr<cCharSetValidator> mNameValidator;
    bool mWritten = true;
};
