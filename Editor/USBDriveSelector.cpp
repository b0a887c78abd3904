#include "Editor/USBDriveSelector.h"

#include "Editor/Application.h"
#include "JVNet/QT/USBHotPlugFileManager.h"

#include <QDir>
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
    if (cUSBHotPlugFileManager* const manager = HotPlugManager())
    {
        connect(manager, &cUSBHotPlugFileManager::USBHotplugChanged, this, &cUSBDriveSelector::currentDriveChanged);
    }
}

void cUSBDriveSelector::setUSBLocation(const QUrl& url)
{
    QSettings().setValue(QLatin1String(kSettingsKey), url);
    if (cUSBHotPlugFileManager* const manager = HotPlugManager())
    {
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
    return path + QStringLiteral(" (Unplugged)");
}
