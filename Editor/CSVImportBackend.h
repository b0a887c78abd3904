#pragma once

// The back end of the CSV import and export page: at most one configuration
// CSV file object at a time, made for an import or an export and released by
// close(); completion; the folder the file dialog opens in ("Setup/CSVDirectory");
// and the import data manager, made once the initial enquiry is complete.
// Created by the application object as its child; GUI thread only. Only the
// manager's creation and deletion take the message-poll lock.
#include "Common/CSVImport/ConfigCSVFile.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <string>

class cImportDataManager;

class cCSVImportBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cConfigCSVFile* file READ GetFile NOTIFY fileChanged)
    Q_PROPERTY(bool complete READ IsComplete WRITE SetComplete NOTIFY completeChanged)
    Q_PROPERTY(QUrl lastDirectory READ GetLastDirectory WRITE SetLastDirectory NOTIFY lastDirectoryChanged)
    // Whether the last export reached its file; the page shows a failure.
    Q_PROPERTY(bool written READ IsWritten NOTIFY completeChanged)
public:
    static constexpr const char* kSettingsKey = "Setup/CSVDirectory";

    explicit cCSVImportBackend(QObject* parent);
    ~cCSVImportBackend() override;

    // Under the message-poll lock it takes itself; stageBoxPrefix names the engine's objects.
    void CreateNetObject(const std::string& stageBoxPrefix = std::string());
    void DeleteNetObject();
    cImportDataManager* GetImportDataManager() const { return mManager; }

    cConfigCSVFile* GetFile() const { return mFile; }
    bool IsComplete() const { return mComplete; }
    void SetComplete(bool complete);
    QUrl GetLastDirectory() const { return mLastDirectory; }
    void SetLastDirectory(const QUrl& folder);
    bool IsWritten() const { return mWritten; }

    Q_INVOKABLE void loadFile(QUrl File);
    Q_INVOKABLE void acceptChanges();
    Q_INVOKABLE void close();
    Q_INVOKABLE void writeFile(QUrl File);
    // The page's file dialog on the last folder; accepting it emits fileChosen.
    Q_INVOKABLE void openFileDialog(bool forImport);

    static constexpr const char* kNameFilter = "CSV files (*.csv)";
    static constexpr const char* kImportTitle = "Select your CSV file for import";
    static constexpr const char* kExportTitle = "Set your CSV file for export";

signals:
    void fileChanged();
    void completeChanged();
    void lastDirectoryChanged(QUrl folder);
    void fileChosen(QUrl file, bool forImport);

public slots:
    void ConfigFileComplete(bool written);

private:
    QPointer<cConfigCSVFile> mFile;
    cImportDataManager* mManager = nullptr;
    bool mComplete = false;
    bool mWritten = true;
    QUrl mLastDirectory;
};
