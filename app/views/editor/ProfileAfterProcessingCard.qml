pragma ComponentBehavior: Bound
// ProfileAfterProcessingCard: what becomes of the job on the print host
// once the profile has processed it: the action, its target and a note.
//   viewModel   the ProfileEditorViewModel
import QtQuick
import QtQuick.Layouts
import Quorvex

EditorCard {
    id: root

    SectionTitle {
        text: qsTr("After processing")
        Layout.fillWidth: true
    }
    UniformFieldGrid {
        columns: 3
        Field {
            label: qsTr("Action")
            rightGap: Units.spacingL
            EditorChoiceBox {
                objectName: "afterActionBox"
                model: root.viewModel.AfterProcessingActionOptions
                currentIndex: root.profileNumber(root.viewModel.EditedProfile, "AfterProcessing.Action")
                onActivated: (index) => root.viewModel.SetProfileValue("AfterProcessing.Action", index)
            }
        }
        Field {
            label: qsTr("Target")
            rightGap: Units.spacingL
            EditorMonoField {
                objectName: "afterTargetField"
                wholeText: root.profileText(root.viewModel.EditedProfile, "AfterProcessing.Target")
                onTextEdited: root.viewModel.SetProfileValue("AfterProcessing.Target", text)
            }
        }
        Field {
            label: qsTr("Note")
            EditorTextField {
                objectName: "afterNoteField"
                wholeText: root.profileText(root.viewModel.EditedProfile, "AfterProcessing.Note")
                onTextEdited: root.viewModel.SetProfileValue("AfterProcessing.Note", text)
            }
        }
    }
    Hint {
        text: qsTr("Runs only after a successful run outside test mode. A blank target leaves the job where it is.")
        Layout.fillWidth: true
    }
}
