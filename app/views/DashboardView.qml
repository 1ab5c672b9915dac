pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

// The first page: service summary, pause/resume and refresh, warnings and
// errors, four counters and the most recent jobs.
ScrollingStack {
    id: root

    required property DashboardViewModel viewModel

    // Queue, user, title, pages, documents, status, time; 0 takes the rest.
    readonly property var columnWidths: [140, 120, 0, 90, 90, 170, 70]
    readonly property string timeFormat: "{0:HH:mm}"

    // The counter values of the tiles.
    component BigNumber: Text {
        font.pixelSize: Units.fontSizeDisplay
        font.weight: Font.Bold
        color: Theme.TextPrimaryBrush
    }

    component CounterTile: Tile {
        id: tile
        required property string caption
        required property int value
        property color valueColor: Theme.TextPrimaryBrush
        readonly property alias valueItem: number
        default property alias extra: column.data
        padding: Units.spacingXxl
        width: Math.max(210, implicitWidth)

        ColumnLayout {
            id: column
            spacing: Units.spacingS
            Hint {
                text: tile.caption
                wrapMode: Text.NoWrap
            }
            BigNumber {
                id: number
                objectName: "value"
                text: tile.value
                color: tile.valueColor
            }
        }
    }

    component CellText: Text {
        font.pixelSize: Units.fontSizeBody
        color: Theme.TextPrimaryBrush
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    // What the last load gave is shown marked while the server fails.
    readonly property bool stale: root.viewModel.Load.IsStale

    PageHeader {
        objectName: "header"
        title: qsTr("Dashboard")
        hint: root.viewModel.SummaryText
        busy: root.viewModel.Load.IsLoading || root.viewModel.IsBusy
        busyText: qsTr("Loading...")

        IconButton {
            objectName: "pauseButton"
            text: root.viewModel.PauseButtonText
            iconName: root.viewModel.PauseButtonIcon
            // Pause or resume follows the state the last load found: after
            // a failed load that state is not known.
            enabled: !root.viewModel.TogglePauseCommand.IsRunning && !root.viewModel.IsBusy
                     && root.viewModel.Load.IsLoaded && !root.viewModel.Load.IsLoading
            onClicked: root.viewModel.TogglePauseCommand.Execute()
        }
        AccentButton {
            objectName: "refreshButton"
            text: qsTr("Refresh")
            iconName: "refresh"
            enabled: !root.viewModel.RefreshStatusCommand.IsRunning
            onClicked: root.viewModel.RefreshStatusCommand.Execute()
        }
    }

    ErrorBox {
        objectName: "warningBox"
        visible: root.viewModel.HasWarnings
        // A warning of the last good load is marked as such, like its figures.
        opacity: root.stale ? 0.45 : 1
        text: qsTr("The server reports warnings. Check its log and its settings.")
        Layout.fillWidth: true
    }

    StatusBoxes {
        objectName: "statusBoxes"
        viewModel: root.viewModel
        showSuccess: false
    }

    LoadNotice {
        objectName: "staleNotice"
        loadState: root.viewModel.Load
        // The error box above says why.
        failedText: ""
        staleText: root.viewModel.HasWarnings
                   ? qsTr("The warning, the figures and the jobs shown are those of the last good load, at %1.")
                   : qsTr("The figures and jobs below are those of the last good load, at %1.")
    }

    Flow {
        objectName: "tiles"
        opacity: root.stale ? 0.45 : 1
        spacing: Units.spacingXlx
        bottomPadding: Units.spacingXlx
        Layout.fillWidth: true

        CounterTile {
            objectName: "jobsTodayTile"
            caption: qsTr("Jobs today")
            value: root.viewModel.JobsToday
        }
        CounterTile {
            objectName: "documentsSentTile"
            caption: qsTr("Documents sent")
            value: root.viewModel.DocumentsSent
        }
        CounterTile {
            objectName: "errorsTodayTile"
            caption: qsTr("Errors today")
            value: root.viewModel.ErrorsToday
        }
        CounterTile {
            id: unmatchedTile
            objectName: "unmatchedTile"
            caption: qsTr("Jobs without a route")
            value: root.viewModel.UnmatchedJobCount
            valueColor: Theme.ErrorForegroundBrush

            // The attention edge, drawn over the card's own edge.
            Rectangle {
                objectName: "attentionBorder"
                parent: unmatchedTile.background
                anchors.fill: parent
                radius: Units.radiusCard
                color: "transparent"
                border.width: 1.2
                border.color: Theme.AttentionBorderBrush
            }
        }
    }

    ListCard {
        id: recentJobs
        objectName: "recentJobsCard"
        padding: 0
        fillHeight: false
        opacity: root.stale ? 0.45 : 1
        Layout.fillWidth: true
        model: root.viewModel.RecentJobs
        selection: root.viewModel.JobSelection
        // A pick opens the job on the jobs page: the keys only move to a
        // row, Enter or Space opens it.
        keysPick: false
        accessibleName: qsTr("Recent jobs")

        headings: [
            { text: qsTr("Queue"), width: root.columnWidths[0] },
            { text: qsTr("User"), width: root.columnWidths[1] },
            { text: qsTr("Title"), width: root.columnWidths[2] },
            { text: qsTr("Pages"), width: root.columnWidths[3] },
            { text: qsTr("Documents"), width: root.columnWidths[4] },
            { text: qsTr("Status"), width: root.columnWidths[5] },
            { text: qsTr("Time"), width: root.columnWidths[6] }
        ]
        headingsLeftMargin: 32
        headingsRightMargin: Units.spacingXxl
        headingsBottomMargin: Units.spacingM
        listLeftMargin: Units.spacingL
        listRightMargin: Units.spacingL
        listBottomMargin: Units.spacingL

        SectionTitle {
            text: qsTr("Recent jobs")
            Layout.fillWidth: true
            Layout.leftMargin: Units.spacingXxl
            Layout.topMargin: Units.spacingXlx
            Layout.rightMargin: Units.spacingXxl
            Layout.bottomMargin: Units.spacingXs
        }
        Hint {
            text: qsTr("The latest jobs the server processed. Pick one to open it on the jobs page.")
            Layout.fillWidth: true
            Layout.leftMargin: Units.spacingXxl
            Layout.rightMargin: Units.spacingXxl
            Layout.bottomMargin: Units.spacingL
        }

        footer: [
            Hint {
                objectName: "noRecentJobs"
                text: qsTr("No jobs have been processed yet.")
                visible: root.viewModel.NoRecentJobs
                Layout.fillWidth: true
                Layout.leftMargin: Units.spacingXxl
                Layout.rightMargin: Units.spacingXxl
                Layout.bottomMargin: Units.spacingXxl
            }
        ]

        delegate: RecordRow {
            id: row
            // The row's roles (named as the record's fields).
            required property var model

            objectName: "jobRow"
            leftPadding: Units.spacingXxl
            rightPadding: Units.spacingM

            contentItem: CellRow {
                widths: recentJobs.columnWidths
                MonospaceText {
                    objectName: "queueCell"
                    text: row.model.QueueName ?? ""
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                MonospaceText {
                    text: row.model.User ?? ""
                    elide: Text.ElideRight
                }
                CellText {
                    objectName: "titleCell"
                    text: row.model.Title ?? ""
                }
                CellText {
                    text: row.model.TotalPages
                }
                CellText {
                    text: row.model.DocumentCount
                }
                CellText {
                    text: row.model.Status ?? ""
                }
                DateTimeText {
                    objectName: "timeCell"
                    value: row.model.ProcessedAt
                    format: root.timeFormat
                    color: Theme.TextMutedBrush
                }
            }
        }
    }
}
