// SettingsPasswordField: a masked text field: every character shows as a
// bullet (U+2022); the real text is the field's text, its value bound to the
// view model.
//   wholeText, placeholderText, onTextEdited: as in TextField
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex

TextField {
    echoMode: TextInput.Password
    passwordCharacter: "\u2022"
    passwordMaskDelay: 0
    inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
}
