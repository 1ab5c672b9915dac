// DatePicker: a date field with a drop-down calendar. The field shows the
// date as yyyy-MM-dd; typing a date and leaving the field (or Enter) picks
// it, emptying the field picks none, text that is no date is marked and
// then replaced by the current date again. The calendar button opens a
// month view in which a click picks a day.
//   selectedDate      the shown date (a Date; an invalid Date or undefined: none)
//   placeholderText   shown while the field is empty
//   picked(date)      the user chose a date, or none (an invalid Date):
//                     write it back (onPicked: (date) => viewModel.FromDate = date)
//   accepted()        Enter in the field, after the typed date was picked
//   accessibleName    what a screen reader calls the field (the placeholder
//                     unless set)
// Escape closes the calendar.
//   textField, popup  the parts (for tests)
// Not bound to its creation context: the month grid sets a context property
// on every day cell it makes, which a bound delegate's context refuses (with
// a warning per cell).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

Item {
    id: root

    property var selectedDate
    property string placeholderText
    property string accessibleName: placeholderText
    readonly property string displayFormat: "yyyy-MM-dd"
    readonly property alias textField: field
    readonly property alias popup: calendar
    signal picked(var date)
    signal accepted()

    // The month arrows of the calendar.
    component MonthButton: ToolButton {
        id: arrow
        focusPolicy: Qt.NoFocus
        Accessible.role: Accessible.Button
        contentItem: Text {
            text: arrow.text
            font.pixelSize: Units.fontSizeHeading
            color: Theme.TextPrimaryBrush
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Units.radiusM
            color: arrow.hovered ? Qt.rgba(Theme.TextPrimaryBrush.r, Theme.TextPrimaryBrush.g,
                                           Theme.TextPrimaryBrush.b, 0.08)
                                 : "transparent"
        }
    }

    implicitWidth: 170
    implicitHeight: field.implicitHeight

    function isDate(value) {
        return value instanceof Date && !isNaN(value.getTime());
    }

    function textOf(value) {
        return isDate(value) ? Qt.formatDate(value, displayFormat) : "";
    }

    // The local day that text names, or null when it names none.
    function parse(text) {
        const match = /^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$/.exec(text);
        if (!match)
            return null;
        const year = Number(match[1]), month = Number(match[2]) - 1, day = Number(match[3]);
        const date = new Date(year, month, day);
        if (date.getFullYear() !== year || date.getMonth() !== month || date.getDate() !== day)
            return null;
        return date;
    }

    function sameDay(a, b) {
        if (!isDate(a) || !isDate(b))
            return isDate(a) === isDate(b);
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth()
                && a.getDate() === b.getDate();
    }

    function choose(date) {
        if (!sameDay(date, selectedDate))
            root.picked(date);
        // The view model may keep its value (or normalise it): show what it holds.
        showSelected();
    }

    function commitText() {
        if (field.text.trim().length === 0) {
            choose(new Date(NaN));
            return;
        }
        const date = parse(field.text);
        if (date !== null)
            choose(date);
        else
            showSelected();
    }

    function showSelected() {
        const text = textOf(selectedDate);
        if (field.text !== text)
            field.text = text;
    }

    onSelectedDateChanged: showSelected()
    Component.onCompleted: showSelected()

    TextField {
        id: field
        objectName: "dateText"
        anchors.fill: parent
        placeholderText: root.placeholderText
        rightPadding: openButton.width + 4
        font.pixelSize: Units.fontSizeBody
        readonly property bool invalid: text.trim().length > 0 && root.parse(text) === null
        color: invalid ? Theme.ErrorForegroundBrush : palette.text
        Accessible.name: root.accessibleName
        onEditingFinished: root.commitText()
        onAccepted: {
            root.commitText();
            root.accepted();
        }

        ToolButton {
            id: openButton
            objectName: "calendarButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: height
            height: parent.height - 4
            focusPolicy: Qt.NoFocus
            text: "\u25BE"
            Accessible.name: qsTr("Open the calendar")
            onClicked: {
                const shown = root.isDate(root.selectedDate) ? root.selectedDate : new Date();
                grid.year = shown.getFullYear();
                grid.month = shown.getMonth();
                calendar.open();
            }
        }
    }

    Popup {
        id: calendar
        objectName: "calendarPopup"
        y: root.height + 4
        padding: Units.spacingMl
        modal: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        // Opaque: the card brush of dark themes lets the page show through.
        background: Rectangle {
            radius: Units.radiusXl
            color: Theme.WindowBackgroundBrush
            BrushRectangle {
                anchors.fill: parent
                radius: Units.radiusXl
                fill: Theme.CardBackgroundBrush
                border: Theme.CardBorderBrush
                borderWidth: 1.2
            }
        }

        contentItem: ColumnLayout {
            spacing: Units.spacingS

            RowLayout {
                Layout.fillWidth: true
                MonthButton {
                    objectName: "previousMonth"
                    text: "\u2039"
                    Accessible.name: qsTr("Previous month")
                    onClicked: {
                        if (grid.month === 0) { grid.month = 11; grid.year -= 1; }
                        else grid.month -= 1;
                    }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Qt.locale().standaloneMonthName(grid.month) + " " + grid.year
                    font.pixelSize: Units.fontSizeBody
                    font.weight: Font.DemiBold
                    color: Theme.TextPrimaryBrush
                }
                MonthButton {
                    objectName: "nextMonth"
                    text: "\u203A"
                    Accessible.name: qsTr("Next month")
                    onClicked: {
                        if (grid.month === 11) { grid.month = 0; grid.year += 1; }
                        else grid.month += 1;
                    }
                }
            }

            DayOfWeekRow {
                locale: grid.locale
                Layout.fillWidth: true
                delegate: Text {
                    required property string shortName
                    text: shortName
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Units.fontSizeSmall
                    color: Theme.TextMutedBrush
                }
            }

            MonthGrid {
                id: grid
                objectName: "monthGrid"
                // Its days are picked with the pointer; the keyboard types
                // the date into the field.
                activeFocusOnTab: false
                Accessible.name: Qt.locale().standaloneMonthName(grid.month) + " " + grid.year
                Layout.fillWidth: true
                implicitWidth: 7 * 32
                delegate: Rectangle {
                    id: cell
                    required property int day
                    required property int month
                    required property int year
                    required property bool today
                    readonly property bool chosen: root.isDate(root.selectedDate)
                                                   && root.selectedDate.getFullYear() === year
                                                   && root.selectedDate.getMonth() === month
                                                   && root.selectedDate.getDate() === day
                    objectName: month === grid.month ? "day" + day : ""
                    implicitWidth: 32
                    implicitHeight: 28
                    radius: Units.radiusM
                    color: chosen ? Theme.AccentBrush
                                  : dayArea.containsMouse ? Qt.rgba(Theme.TextPrimaryBrush.r, Theme.TextPrimaryBrush.g,
                                                                    Theme.TextPrimaryBrush.b, 0.08)
                                                          : "transparent"
                    border.width: today && !chosen ? 1 : 0
                    border.color: Theme.AccentBrush
                    Accessible.role: Accessible.Button
                    Accessible.name: Qt.formatDate(new Date(year, month, day), root.displayFormat)

                    Text {
                        anchors.centerIn: parent
                        text: cell.day
                        font.pixelSize: Units.fontSizeBody
                        color: cell.chosen ? Theme.OnAccentBrush : Theme.TextPrimaryBrush
                        opacity: cell.month === grid.month ? 1.0 : 0.4
                    }
                    MouseArea {
                        id: dayArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            calendar.close();
                            root.choose(new Date(cell.year, cell.month, cell.day));
                        }
                    }
                }
            }
        }
    }
}
