import QtQuick 2.15
import UIManager 1.0
import "qrc:/Forms/Setup"

// The Utility screen's memory page: the "Show Manager" and "Library Manager" tabs, each page
// loaded (and its back end built) only while its tab is shown.
TabbedForm {
    id: memory
    objectName: "memoryForm"
    namePrefix: "memory"
    pages: ({
        0: { url: "qrc:/Forms/Setup/Memory/ShowManagerForm.qml", prop: "showManagerFormBackend",
             extra: { sceneClient: UI.sceneManager } },
        1: { url: "qrc:/Forms/Setup/Memory/LibraryManagerForm.qml", prop: "libraryManagerFormBackend" }
    })
}
