pragma ComponentBehavior: Bound
// ProfileDeliveryCard: where each document's recipients come from (with the
// fixed list or the key lookup that source needs), and the fallback and copy
// addresses that apply to every source.
//   viewModel   the ProfileEditorViewModel
import QtQuick
import QtQuick.Layouts
import Quorvex

EditorCard {
    id: root

    SectionTitle {
        text: qsTr("Mail delivery")
        Layout.fillWidth: true
    }
    Field {
        label: qsTr("Recipient source")
        EditorChoiceBox {
            objectName: "recipientSourceBox"
            model: root.viewModel.RecipientSourceOptions
            currentIndex: root.viewModel.RecipientSource
            onActivated: (index) => root.viewModel.RecipientSource = index
            Layout.fillWidth: false
            Layout.minimumWidth: 260
        }
        Hint {
            text: qsTr("Where each document's own addresses come from. Fallback and copy addresses apply to every source.")
            Layout.fillWidth: true
            Layout.topMargin: Units.spacingS
        }
    }
    Field {
        objectName: "fixedAddresses"
        label: qsTr("Fixed addresses")
        visible: root.viewModel.UsesFixedAddresses
        EditorTextField {
            objectName: "fixedAddressesField"
            wholeText: root.profileText(root.viewModel.EditedProfile, "Delivery.FixedAddresses")
            onTextEdited: root.viewModel.SetProfileValue("Delivery.FixedAddresses", text)
        }
    }
    Field {
        objectName: "keyLookup"
        label: qsTr("Addresses by document key (one key and its addresses per line)")
        visible: root.viewModel.UsesKeyLookup
        EditorTextArea {
            objectName: "keyLookupField"
            font.family: AppStyle.MonospaceFamily
            wholeText: root.profileText(root.viewModel.EditedProfile, "Delivery.ResolverSetting1")
            onTextEdited: root.viewModel.SetProfileValue("Delivery.ResolverSetting1", text)
        }
    }
    UniformFieldGrid {
        columns: 2
        Field {
            label: qsTr("Fallback addresses")
            rightGap: Units.spacingL
            EditorTextField {
                objectName: "fallbackAddressesField"
                placeholderText: qsTr("Used when a document has no address")
                wholeText: root.profileText(root.viewModel.EditedProfile, "Delivery.FallbackAddresses")
                onTextEdited: root.viewModel.SetProfileValue("Delivery.FallbackAddresses", text)
            }
        }
        Field {
            label: qsTr("Copy (CC) addresses")
            EditorTextField {
                objectName: "ccAddressesField"
                wholeText: root.profileText(root.viewModel.EditedProfile, "Delivery.CcAddresses")
                onTextEdited: root.viewModel.SetProfileValue("Delivery.CcAddresses", text)
            }
        }
    }
}
