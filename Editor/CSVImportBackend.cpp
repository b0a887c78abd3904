/*
 * Drives CSV import and export from a page's calls. loadFile and writeFile each reset the shared
 * import data manager and hand it to a new cConfigCSVFile, so both stop with an error trace until
 * CreateNetObject has made that manager. An import is applied only on acceptChanges, while an
 * export is wired to its completion at once. Either way fileComplete arrives in
 * ConfigFileComplete, which publishes the result, and close drops the file and clears completion.
 */
#include "Editor/CSVImportBackend.h"

#include "Common/CSVImport/ConfigCSVFile.h"
#include "Common/CSVImport/ImportDataManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <utility>

cCSVImportBackend::cCSVImportBackend(QObject* parent) : QObject(parent)
{
    const QUrl home = QUrl::fromLocalFile(QDir::homePath());
    mLastDirectory = QSettings().value(QLatin1String(kSettingsKey), home).toUrl();
}

cCSVImportBackend::~cCSVImportBackend()
{
    // The file object reaches the manager: it goes first.
    delete mFile.data();
    // The QPointer cleared itself when the file was destroyed, so the second delete in here acts
    // on null.
    DeleteNetObject();
}

void cCSVImportBackend::CreateNetObject(const std::string& stageBoxPrefix)
{
    // A second call keeps the existing manager and ignores its prefix.
    if (mManager != nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    mManager = new cImportDataManager(cImportDataManager::kName, stageBoxPrefix);
}

void cCSVImportBackend::DeleteNetObject()
{
    if (mManager == nullptr)
    {
        return;
    }
    delete mFile.data();
    cSyscallMessagesPollLocker pollLock;
    // The member is already null while the manager's destructor runs, so GetImportDataManager
    // never hands out a half-destroyed object.
    delete std::exchange(mManager, nullptr);
}

void cCSVImportBackend::SetComplete(bool complete)
{
    if (complete != mComplete)
    {
        mComplete = complete;
        emit completeChanged();
    }
}

void cCSVImportBackend::SetLastDirectory(const QUrl& folder)
{
    if (folder != mLastDirectory)
    {
        mLastDirectory = folder;
        emit lastDirectoryChanged(mLastDirectory);
    }
}

void cCSVImportBackend::loadFile(QUrl File)
{
    if (mManager == nullptr)
    {
        DEBUG_ERR_TRACE("No CSV import before the initial enquiry is complete");
        return;
    }
    mManager->Reset();
    const QString path = File.toLocalFile();
    mWritten = true;
    mFile = new cConfigCSVFile(this, path, mManager, true);
    // Views that hold the file see it go.
    connect(mFile.data(), &QObject::destroyed, this, &cCSVImportBackend::fileChanged);
    mLastDirectory = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    QSettings().setValue(QLatin1String(kSettingsKey), mLastDirectory);
    emit lastDirectoryChanged(mLastDirectory);
    emit fileChanged();
}

void cCSVImportBackend::acceptChanges()
{
    if (mFile == nullptr)
    {
        return;
    }
    // Connected before ApplyChanges so that a completion emitted during that call is not missed;
    // the unique connection keeps a repeated accept from reporting twice.
    connect(mFile.data(), &cConfigCSVFile::fileComplete, this, &cCSVImportBackend::ConfigFileComplete,
            Qt::UniqueConnection);
    mFile->ApplyChanges();
}

void cCSVImportBackend::writeFile(QUrl File)
{
    if (mManager == nullptr)
    {
        DEBUG_ERR_TRACE("No CSV export before the initial enquiry is complete");
        return;
    }
    mManager->Reset();
    mWritten = true;
    mFile = new cConfigCSVFile(this, File.toLocalFile(), mManager, false);
    connect(mFile.data(), &QObject::destroyed, this, &cCSVImportBackend::fileChanged);
    emit fileChanged();
    connect(mFile.data(), &cConfigCSVFile::fileComplete, this, &cCSVImportBackend::ConfigFileComplete);
}

void cCSVImportBackend::ConfigFileComplete(bool written)
{
    // Stored before the signal, because completeChanged also notifies the written property.
    mWritten = written;
    mComplete = true;
    emit completeChanged();
}

void cCSVImportBackend::close()
{
    if (mFile == nullptr)
    {
        return;
    }
    // Deletion waits for the event loop, so a handler still using the file can finish. GetFile
    // returns null at once, and fileChanged follows when the object is destroyed.
    mFile->deleteLater();
    mFile = nullptr;
    mComplete = false;
    emit completeChanged();
}

void cCSVImportBackend::openFileDialog(bool forImport)
{
    auto* dialog = new QFileDialog(nullptr, QLatin1String(forImport ? kImportTitle : kExportTitle));
    dialog->setObjectName(QStringLiteral("csvFileDialog"));
    // The dialog has no parent, so closing it is what frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(QLatin1String(kNameFilter));
    dialog->setDirectoryUrl(mLastDirectory);
    dialog->setFileMode(forImport ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setAcceptMode(forImport ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    connect(dialog, &QFileDialog::accepted, this, [this, dialog, forImport] {
        const QList<QUrl> chosen = dialog->selectedUrls();
        if (!chosen.isEmpty())
        {
            emit fileChosen(chosen.first(), forImport);
        }
    });
    // Returns at once; the choice arrives later through fileChosen.
    dialog->open();
}
