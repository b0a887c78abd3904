import QtQuick 2.15
import QtTest 1.15

// The rack's unit list as a page reads it: its count bounds a unit number, its rows carry the
// unit, its name and its short return, and a short-return change reaches that row only.
TestCase {
    name: "FXRack"

    Repeater {
        id: rows
        model: fxRack.fxUnits
        delegate: Item {
            property string unitName: model.objectName
            property bool returnShort: IsFXReturnShort
            property var unit: qtObject
        }
    }

    function test_countBoundsTheUnitNumbers() {
        compare(fxRack.fxUnits.count, 12)
        compare(rows.count, 12)
        compare(rows.itemAt(0).unitName, "FX Unit 01")
        compare(rows.itemAt(11).unitName, "FX Unit 12")
        verify(rows.itemAt(11).unit === fxRack.fxUnits.get(11))
    }

    function test_shortReturnChangesOneRow() {
        verify(!rows.itemAt(4).returnShort)
        fxRack.fxUnits.get(4).NetworkFXReturnIsShort(true)
        verify(rows.itemAt(4).returnShort)
        verify(!rows.itemAt(3).returnShort)
        verify(!rows.itemAt(5).returnShort)
        fxRack.fxUnits.get(4).NetworkFXReturnIsShort(false)
        verify(!rows.itemAt(4).returnShort)
    }
}
