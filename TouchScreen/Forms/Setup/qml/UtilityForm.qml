import QtQuick 2.15
import QtQuick.Controls 2.15

// The Utility screen: "Status", "Memory", "Utilities" and "MIDI". The status and event-log pages
// are the program's own, given by URL; the utilities and memory tabs are tab containers.
TabbedForm {
    id: utility
    objectName: "utilityForm"
    readonly property string helpTag: "UtilitySetup"
    property string statusPageUrl: ""
    property var statusBackend: null
    property string eventLogPageUrl: ""
    namePrefix: "utility"
    pages: {
        var map = {
            1: { url: "qrc:/Forms/Setup/Memory/MemoryForm.qml", prop: "memoryFormBackend" },
            2: { url: "qrc:/Forms/Setup/TabbedForm.qml", prop: "utilitiesFormBackend",
                 extra: { namePrefix: "utilities",
                          pages: {
                              0: { url: eventLogPageUrl !== "" ? eventLogPageUrl : "qrc:/Forms/Setup/Utility/EventLogScreen.qml",
                                   prop: "eventLogFormBackend" },
                              1: { url: "qrc:/Forms/Setup/Utility/DateTimeScreen.qml", prop: "dateTimeFormBackend" },
                              2: { url: "qrc:/Forms/Setup/Utility/CalibrateScreen.qml", prop: "calibrateFormBackend" },
                              3: { url: "qrc:/Forms/Setup/Utility/FirmwareScreen.qml", prop: "firmwareFormBackend" }
                          } } },
            3: { url: "qrc:/Forms/Setup/Control/MidiScreen.qml", prop: "midiFormBackend" }
        }
        if (statusPageUrl !== "")
            map[0] = { url: statusPageUrl, extra: { backend: statusBackend } }
        return map
    }
}
