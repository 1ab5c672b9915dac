// SettingsNumberField: a plain text field for a 32-bit integer setting. It
// shows `value` (bind it to the view model's integer) and raises
// `valueEdited` only for text that is a whole number in range; other text
// stays in the field, marked as invalid, and the setting keeps its value.
//   value                   the integer shown
//   valueEdited(int value)  the user typed a valid whole number
//   valid                   (read-only) whether the text is a valid number
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex

TextField {
    id: root

    property int value
    signal valueEdited(int value)
    readonly property bool valid: parseWhole(text) !== null

    // The integer the text stands for, or null: optional sign, digits only,
    // within the range of a 32-bit signed integer.
    function parseWhole(candidate) {
        const trimmed = candidate.trim();
        if (!/^[+-]?[0-9]+$/.test(trimmed))
            return null;
        const number = Number(trimmed);
        if (number < -2147483648 || number > 2147483647)
            return null;
        return number;
    }

    text: String(value)
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    onTextEdited: {
        const number = parseWhole(text);
        if (number !== null)
            root.valueEdited(number);
    }
    // A value that comes back from the view model replaces text that was
    // left invalid, as the field then shows the setting again.
    onValueChanged: {
        if (parseWhole(text) !== value)
            text = String(value);
    }

    Rectangle {
        objectName: "invalidMark"
        anchors.fill: parent
        visible: !root.valid
        color: "transparent"
        radius: Units.radiusL
        border.width: 1.5
        border.color: Theme.ErrorForegroundBrush
    }
}
