/*
 * Finds the names of the touch controllers' raw HID devices by chaining three directory listings:
 * a touch link leads to an input entry, that entry to a device path, and the path to a hidraw
 * entry. DetectHidraw gathers the listings and stores the outcome; ParseHidrawListings works on
 * text alone and needs no device.
 */
#include "TouchScreen/Forms/Setup/Utility/TouchScreenCalibration.h"

#include "Common/Misc/FileUtilities.h"
#include "JVNet/Core/Trace.h"

#include <QRegularExpression>

namespace
{
constexpr int kNoSlot = 0;
constexpr const char* kLinkArrow = " -> ";

QStringList Lines(const QString& text)
{
    // A run of breaks counts as one and blank lines are dropped: "a\r\n\nb" gives "a" and "b".
    static const QRegularExpression breaks(QStringLiteral("[\\n\\r\\f]+"));
    return text.split(breaks, Qt::SkipEmptyParts);
}

bool List(const char* command, QString& output)
{
    int exitCode = 0;
    QString errors;
    if (!RunShellCommand(QString::fromLatin1(command), &exitCode, &output, &errors, true, kNoSlot))
    {
        DEBUG_ERR_TRACE("Touch screen detection: \"%s\" failed: %s", command, errors.toUtf8().constData());
        return false;
    }
    return true;
}
} // namespace

cTouchScreenCalibration::cTouchScreenCalibration(QObject* parent) : QObject(parent) {}

QString cTouchScreenCalibration::GetWorkingDirectory(int task)
{
    switch (task)
    {
    case CALIBRATE:
        return QString::fromLatin1(kCalibrateDirectory);
    case TEST:
        return QString::fromLatin1(kTestDirectory);
    default:
        return QString();
    }
}

void cTouchScreenCalibration::RunTouchScreenCalibration(int)
{
    // The console's tools are not here: nothing is detected, started or reported.
}

bool cTouchScreenCalibration::IsHidrawName(const QString& name)
{
    // The anchors hold the whole text, and \z also refuses a trailing line break, which $ would
    // let pass. "hidraw0" and "hidraw1234" match; "hidraw" and "hidraw12345" do not.
    static const QRegularExpression hidraw(QStringLiteral("\\Ahidraw[0-9]{1,4}\\z"));
    return hidraw.match(name).hasMatch();
}

void cTouchScreenCalibration::DetectHidraw()
{
    // Cleared first, so that a failed listing cannot leave the devices of an earlier detection in
    // place.
    mDevices.clear();
    mDetected = false;
    QString touchLinks;
    QString inputs;
    QString hidraws;
    if (!List("ls -l /dev/input/ts_*", touchLinks) || !List("ls -l /sys/class/input/", inputs) ||
        !List("ls -l /sys/class/hidraw/", hidraws))
    {
        return;
    }
    mDevices = ParseHidrawListings(touchLinks, inputs, hidraws);
    // Tells that the listings were read, not that a device was found: the list may still be empty.
    mDetected = true;
}

QStringList cTouchScreenCalibration::ParseHidrawListings(const QString& touchLinks, const QString& inputs,
                                                         const QString& hidraws)
{
    const QString arrow = QString::fromLatin1(kLinkArrow);
    const QString inputPart = QStringLiteral("/input/");
    const QString hidrawPart = QStringLiteral("/hidraw/");
    QStringList paths;
    for (const QString& line : Lines(touchLinks))
    {
        const int at = line.indexOf(arrow);
        if (at < 0)
        {
            continue;
        }
        // A link to "event3" gives " event3 -> ". The space and the arrow make it match a whole
        // name, so "event30" is not taken.
        const QString pattern = QStringLiteral(" %1 -> ").arg(line.mid(at + arrow.size()));
        for (const QString& input : Lines(inputs))
        {
            const int found = input.indexOf(pattern);
            if (found < 0)
            {
                continue;
            }
            const QString rest = input.mid(found + pattern.size());
            const int cut = rest.indexOf(inputPart);
            // A target "../../devices/x/input/input7/event3" leaves the path "../../devices/x". An
            // empty path is refused, because it would be found in every hidraw line below.
            if (cut > 0)
            {
                paths.append(rest.left(cut));
            }
        }
    }
    QStringList devices;
    for (const QString& path : paths)
    {
        for (const QString& line : Lines(hidraws))
        {
            const int found = line.indexOf(path);
            if (found < 0)
            {
                continue;
            }
            const QString rest = line.mid(found + path.size());
            const int cut = rest.indexOf(hidrawPart);
            // Zero is the normal case here: after the path, "/hidraw/hidraw2" follows at once, and
            // the name is what stands behind that part.
            if (cut < 0)
            {
                continue;
            }
            const QString name = rest.mid(cut + hidrawPart.size());
            // The name becomes a device path for a program run as the superuser.
            if (!IsHidrawName(name))
            {
                DEBUG_ERR_TRACE("Touch screen detection: \"%s\" is not a raw HID device, left out",
                                name.toUtf8().constData());
                continue;
            }
            DEBUG_TRACE("HidrawToken: %s", name.toUtf8().constData());
            devices.append(name);
        }
    }
    return devices;
}
