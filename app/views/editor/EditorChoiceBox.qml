pragma ComponentBehavior: Bound
// EditorChoiceBox: a choice among a fixed set in the profile editor, never
// narrower than its longest choice.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ComboBox {
    font.pixelSize: 13
    implicitContentWidthPolicy: ComboBox.WidestText
    Layout.minimumWidth: implicitWidth
    Layout.fillWidth: true
}
