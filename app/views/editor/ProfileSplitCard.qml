pragma ComponentBehavior: Bound
// ProfileSplitCard: whether the job is split into documents and, when it
// is, the split rule: where the document key stands, what becomes of pages
// without one, and the marker of pages to pass over. The rule is the view
// model's own copy, replaced as a whole, so the inputs re-read it then.
//   viewModel   the ProfileEditorViewModel
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

EditorCard {
    id: root

    // The split rule's member as text ("" for none), re-read whenever the
    // rule is replaced.
    function ruleText(rule, member) {
        if (!rule)
            return "";
        const value = root.viewModel.SplitRuleMember(member);
        return value === undefined || value === null ? "" : String(value);
    }
    function ruleNumber(rule, member) {
        if (!rule)
            return -1;
        const value = root.viewModel.SplitRuleMember(member);
        return typeof value === "number" ? value : -1;
    }

    WrappingRow {
        leadMinimum: splitTitle.implicitWidth
        SectionTitle {
            id: splitTitle
            text: qsTr("Document split")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        CheckBox {
            objectName: "splitBox"
            text: qsTr("Split the job into documents")
            checked: root.viewModel.SplitEnabled
            onToggled: root.viewModel.SplitEnabled = checked
        }
    }
    UniformFieldGrid {
        objectName: "splitFields"
        visible: root.viewModel.SplitEnabled
        columns: 4
        Field {
            label: qsTr("Key line")
            rightGap: Units.spacingL
            EditorNumberField {
                objectName: "splitLineField"
                wholeText: root.ruleText(root.viewModel.SplitRule, "Line")
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetSplitRuleMember("Line", parseInt(text, 10))
            }
        }
        Field {
            label: qsTr("Start column")
            rightGap: Units.spacingL
            EditorNumberField {
                objectName: "splitStartField"
                wholeText: root.ruleText(root.viewModel.SplitRule, "StartColumn")
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetSplitRuleMember("StartColumn", parseInt(text, 10))
            }
        }
        Field {
            label: qsTr("End column")
            rightGap: Units.spacingL
            EditorNumberField {
                objectName: "splitEndField"
                wholeText: root.ruleText(root.viewModel.SplitRule, "EndColumn")
                onTextEdited: if (acceptableInput)
                                  root.viewModel.SetSplitRuleMember("EndColumn", parseInt(text, 10))
            }
        }
        Field {
            label: qsTr("Pages without a key")
            EditorChoiceBox {
                objectName: "splitModeBox"
                model: root.viewModel.SplitModeOptions
                currentIndex: root.ruleNumber(root.viewModel.SplitRule, "Mode")
                onActivated: (index) => root.viewModel.SetSplitRuleMember("Mode", index)
            }
        }
    }
    Field {
        objectName: "skipMarker"
        label: qsTr("Skip marker")
        visible: root.viewModel.SplitEnabled
        EditorTextField {
            objectName: "skipMarkerField"
            placeholderText: qsTr("Pages with a line containing this text are passed over")
            wholeText: root.ruleText(root.viewModel.SplitRule, "SkipMarker")
            onTextEdited: root.viewModel.SetSplitRuleMember("SkipMarker", text)
        }
    }
}
