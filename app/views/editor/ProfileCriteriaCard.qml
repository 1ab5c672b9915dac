pragma ComponentBehavior: Bound
// ProfileCriteriaCard: the edited profile's name, priority, on/off and test
// mode, the patterns that decide which jobs it takes, and its test
// recipients.
//   viewModel   the ProfileEditorViewModel
//   nameField   the name's text box
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

EditorCard {
    id: root

    readonly property alias nameField: nameInput
    readonly property string criteriaPlaceholder: qsTr("* matches every job")

    // The check boxes go under the title when the card is narrow.
    WrappingRow {
        trailingCount: 2
        leadMinimum: profileTitle.implicitWidth
        SectionTitle {
            id: profileTitle
            text: qsTr("Profile and match criteria")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        CheckBox {
            objectName: "enabledBox"
            text: qsTr("Enabled")
            checked: root.profileFlag(root.viewModel.EditedProfile, "Enabled")
            onToggled: root.viewModel.SetProfileValue("Enabled", checked)
            Layout.rightMargin: Units.spacingXl
        }
        CheckBox {
            objectName: "testModeBox"
            text: qsTr("Test mode")
            checked: root.profileFlag(root.viewModel.EditedProfile, "TestMode")
            onToggled: root.viewModel.SetProfileValue("TestMode", checked)
        }
    }
    // Name and priority share the width 2 : 1.
    UniformFieldGrid {
        columns: 3
        Field {
            label: qsTr("Name")
            rightGap: Units.spacingL
            Layout.columnSpan: 2
            EditorTextField {
                id: nameInput
                objectName: "nameField"
                wholeText: root.profileText(root.viewModel.EditedProfile, "Name")
                onTextEdited: root.viewModel.SetProfileValue("Name", text)
            }
        }
        Field {
            label: qsTr("Priority")
            EditorNumberField {
                objectName: "priorityField"
                wholeText: root.profileText(root.viewModel.EditedProfile, "Priority")
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetProfileValue("Priority", parseInt(text, 10))
            }
        }
    }
    UniformFieldGrid {
        columns: 3
        Field {
            label: qsTr("Machine pattern")
            rightGap: Units.spacingL
            Layout.bottomMargin: Units.spacingM
            EditorMonoField {
                objectName: "machinePatternField"
                placeholderText: root.criteriaPlaceholder
                wholeText: root.profileText(root.viewModel.EditedProfile, "Criteria.MachinePattern")
                onTextEdited: root.viewModel.SetProfileValue("Criteria.MachinePattern", text)
            }
        }
        Field {
            label: qsTr("Queue pattern")
            rightGap: Units.spacingL
            Layout.bottomMargin: Units.spacingM
            EditorMonoField {
                objectName: "queuePatternField"
                placeholderText: qsTr("e.g. INVOICE*")
                wholeText: root.profileText(root.viewModel.EditedProfile, "Criteria.QueuePattern")
                onTextEdited: root.viewModel.SetProfileValue("Criteria.QueuePattern", text)
            }
        }
        Field {
            label: qsTr("User pattern")
            Layout.bottomMargin: Units.spacingM
            EditorMonoField {
                objectName: "userPatternField"
                placeholderText: root.criteriaPlaceholder
                wholeText: root.profileText(root.viewModel.EditedProfile, "Criteria.UserPattern")
                onTextEdited: root.viewModel.SetProfileValue("Criteria.UserPattern", text)
            }
        }
        Field {
            label: qsTr("Title pattern")
            rightGap: Units.spacingL
            EditorMonoField {
                objectName: "titlePatternField"
                placeholderText: root.criteriaPlaceholder
                wholeText: root.profileText(root.viewModel.EditedProfile, "Criteria.TitlePattern")
                onTextEdited: root.viewModel.SetProfileValue("Criteria.TitlePattern", text)
            }
        }
        Field {
            label: qsTr("Data type pattern")
            rightGap: Units.spacingL
            EditorMonoField {
                objectName: "dataTypePatternField"
                placeholderText: root.criteriaPlaceholder
                wholeText: root.profileText(root.viewModel.EditedProfile, "Criteria.DataTypePattern")
                onTextEdited: root.viewModel.SetProfileValue("Criteria.DataTypePattern", text)
            }
        }
        Field {
            label: qsTr("Test recipients")
            EditorTextField {
                objectName: "testRecipientsField"
                placeholderText: qsTr("The server's default test addresses")
                wholeText: root.profileText(root.viewModel.EditedProfile, "TestRecipients")
                onTextEdited: root.viewModel.SetProfileValue("TestRecipients", text)
            }
        }
    }
}
