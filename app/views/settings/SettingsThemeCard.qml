pragma ComponentBehavior: Bound

// SettingsThemeCard: the colour-theme card: a hint and the list of built-in
// themes as swatches that flow left to right and wrap. Picking a swatch
// writes the theme to the view model, which applies and saves it.
//   viewModel   the SettingsViewModel
import QtQuick
import QtQuick.Layouts
import Quorvex

SettingsCard {
    id: root

    required property SettingsViewModel viewModel

    title: qsTr("Colour theme")
    spacing: Units.spacingL

    Hint {
        text: qsTr("Choose how the client looks. The new colours apply at once and are kept for the next start.")
        Layout.fillWidth: true
    }

    Flow {
        id: themeList
        objectName: "themeList"
        spacing: Units.spacingLx
        Layout.fillWidth: true

        Repeater {
            model: root.viewModel.Themes
            delegate: SettingsThemeSwatch {
                required property ColorTheme modelData
                objectName: "themeSwatch_" + modelData.Name
                theme: modelData
                selected: root.viewModel.SelectedTheme === modelData
                onClicked: root.viewModel.SelectedTheme = modelData
            }
        }
    }
}
