#pragma once

// The touch screen's copy of the four custom meter views that the surface's
// "Custom Metering Manager Name" keeps: net object "Custom Metering Manager
// Client Name", linked one way to the manager's four view parameters, which
// send their value when linked and on every change. A view received on the
// message thread is only parsed there and handed to the GUI thread through
// a queued signal; the views, their rows and strips are touched on the GUI
// thread alone, so there is no lock. apply() sends a view's edited rows back
// to the manager, which informs them back. Created by the UI manager holder
// on the GUI thread under the message-poll lock; released with DestroyDrivers.
#include "Common/TouchScreen/UIManagers/CustomMeterConfig.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <string>

class cJVNetMessage;

Q_DECLARE_METATYPE(tCustomMeterStrips)

class cCustomMeteringManagerClient : public QObject, public cSeekObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* userMeterStrips READ GetViewsObject CONSTANT)
public:
    static constexpr const char* kName = "Custom Metering Manager Client Name";
    static constexpr const char* kManagerName = "Custom Metering Manager Name";
    static constexpr UWORD kNumberOfParameters = 4;
    static constexpr UBYTE kNumberOfViews = 4;
    static constexpr UWORD kFirstViewMethod = 0x1000;
    static constexpr UWORD kFirstSetMethod = 0x100;

    // channelOf: the touch-screen channel of a key; by default the holder's channel manager's.
    explicit cCustomMeteringManagerClient(QObject* parent, tChannelOfKey channelOf = {});
    ~cCustomMeteringManagerClient() override;

    // surfacePrefix: the surface discovery object's prefix; the other form reads it from the discovery.
    void CreateAssignments();
    void CreateAssignments(const std::string& surfacePrefix);
    void DestroyDrivers();

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void GetCustomMetersFromMessage(const cJVNetMessage& message, UBYTE index);

    // The payload of a view: rows, then per row its strip count and per strip type and number. A payload
    // whose counts run past its length is refused (false); strips is then unchanged.
    static bool ReadCustomMeters(const UBYTE* data, UWORD length, tCustomMeterStrips& strips);
    // False, with nothing added, for a view whose counts do not fit one byte each.
    static bool AddCustomeMetersToMessage(const tCustomMeterStrips& strips, cJVNetMessage& message);

    // GUI thread.
    cCustomMeterConfig* GetView(int index) const { return mViews->at(index); }
    QQmlObjectListModel<cCustomMeterConfig>* GetViews() const { return mViews; }
    QObject* GetViewsObject() const { return mViews; }
    UWORD GetManagerConnectionId() const { return mManagerConnectionId; }
    UWORD GetManagerHandle() const { return mManagerHandle; }

signals:
    void CustomMeteringChanged(cCustomMeterConfig* view, UBYTE index);
    void PrivateCustomMeteringSet(tCustomMeterStrips strips, UBYTE index);

public slots:
    void apply(int index);
    void SetCustomMetering(tCustomMeterStrips strips, UBYTE index);
    void NewCustomMeteringSet(tCustomMeterStrips strips, UBYTE index);

private:
    QQmlObjectListModel<cCustomMeterConfig>* mViews;
    UWORD mManagerConnectionId = 0xFFFF;
    UWORD mManagerHandle = 0xFFFF;
};
