/*
 * Keeps the chosen folder only in QSettings: both getters read it afresh, so the object caches no
 * path of its own. A folder accepted in the chooser goes through setUSBLocation(), which stores
 * it, then hands it to the hot-plug manager, then emits currentDriveChanged(), so a listener that
 * reads back at once gets the new value.
 */
#include "Editor/USBDriveSelector.h"

#include "Editor/Application.h"
#include "JVNet/QT/USBHotPlugFileManager.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace
{
QUrl StoredUrl()
{
    return QSettings().value(QLatin1String(cUSBDriveSelector::kSettingsKey)).toUrl();
}

cUSBHotPlugFileManager* HotPlugManager()
{
    cApplication* const application = cApplication::Instance();
    return application != nullptr ? application->GetUSBHotPlugFileManager() : nullptr;
}
} // namespace

cUSBDriveSelector::cUSBDriveSelector(QObject* parent) : QObject(parent)
{
    // With no application or manager the selector works on the settings alone and hears no
    // hot-plug changes.
    if (cUSBHotPlugFileManager* const manager = HotPlugManager())
    {
        connect(manager, &cUSBHotPlugFileManager::USBHotplugChanged, this, &cUSBDriveSelector::currentDriveChanged);
    }
}

cUSBDriveSelector::~cUSBDriveSelector()
{
    // The chooser outlives no selector: a folder accepted after the application went has
    // nowhere to go.
    delete mChooser.data();
}

void cUSBDriveSelector::chooseDrive()
{
    // A chooser just closed is hidden and waits for its deletion: a new one is opened then.
    if (mChooser && mChooser->isVisible())
    {
        mChooser->raise();
        mChooser->activateWindow();
        return;
    }
    QFileDialog* const chooser = new QFileDialog(QApplication::activeWindow(), tr("Select your USB drive or directory"),
                                                 currentDrive().toLocalFile());
    chooser->setObjectName(QStringLiteral("usbDriveChooser"));
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    // Closing deletes the dialog; mChooser is a QPointer, so it turns null by itself.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QFileDialog::fileSelected, this,
            [this](const QString& folder) { setUSBLocation(QUrl::fromLocalFile(folder)); });
    mChooser = chooser;
    // open() returns at once. The result comes later through fileSelected, and a cancelled dialog
    // changes nothing.
    chooser->open();
}

void cUSBDriveSelector::setUSBLocation(const QUrl& url)
{
    QSettings().setValue(QLatin1String(kSettingsKey), url);
    if (cUSBHotPlugFileManager* const manager = HotPlugManager())
    {
        // A URL that is not a local file gives an empty path here, though it is stored whole.
        const QString path = url.toLocalFile();
        manager->SetUSBFileLocations(path, path);
    }
    emit currentDriveChanged();
}

QUrl cUSBDriveSelector::currentDrive() const
{
    const QUrl stored = StoredUrl();
    return stored.isValid() && !stored.isEmpty() ? stored : QUrl::fromLocalFile(QDir::homePath());
}

QString cUSBDriveSelector::currentDrivePath() const
{
    const QUrl stored = StoredUrl();
    const QString path = stored.isValid() ? stored.toLocalFile() : QString();
    if (!path.isEmpty() && QFileInfo::exists(path))
    {
        return path;
    }
    // With nothing stored the text is just " (Unplugged)": the home folder of currentDrive() is
    // not used here.
    return path + QStringLiteral(" (Unplugged)");
}
