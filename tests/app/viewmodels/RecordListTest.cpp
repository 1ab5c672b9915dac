// The list model over described records: roles from the description, the
// whole record in its own role, and content replaced by clear and append.

#include "app/viewmodels/ObservableRecordList.h"
#include "core/model/JobSummary.h"
#include "core/model/Profile.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace Quorvex {
namespace {

// Only the key and the page count vary, so two jobs are equal exactly when those two match. The
// title is left absent for the check on missing texts.
Core::JobSummary Job(const char* key, int pages)
{
    return Core::JobSummary {key, "QUEUE1", "alice", std::nullopt, pages,
                             2,   1,        1,       "Done",       Core::MakeDateTime(2024, 3, 9, 14, 5, 7)};
}

// roleNames() maps numbers to names, so finding a number by name means walking the entries. Gives
// -1 when no role has the name.
int RoleOf(const QAbstractItemModel& model, const char* name)
{
    const auto names = model.roleNames();
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it.value() == name) {
            return it.key();
        }
    }
    return -1;
}

TEST(RecordListTest, RolesFollowTheRecordsFieldsThenTheWholeRecord)
{
    // Stays empty: the roles come from the record type and must be there before the first row.
    ObservableRecordList<Core::JobSummary> list;
    const auto names = list.roleNames();
    const QByteArray expected[] = {"JobKey",     "QueueName",     "User",           "Title",
                                   "TotalPages", "DocumentCount", "DeliveredCount", "FailedCount",
                                   "Status",     "ProcessedAt",   "Record"};
    // The size check catches a surplus role, which the loop over the expected names would pass by.
    ASSERT_EQ(names.size(), static_cast<qsizetype>(std::size(expected)));
    // Roles count up from Qt::UserRole + 1 in field order: JobKey is +1, ProcessedAt +10, and the
    // whole record follows the ten fields at +11.
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        EXPECT_EQ(names.value(Qt::UserRole + 1 + i), expected[i]);
    }
    EXPECT_EQ(ObservableRecordList<Core::JobSummary>::RecordRole, Qt::UserRole + 11);
}

TEST(RecordListTest, FieldValuesReachViewsAsQtValues)
{
    ObservableRecordList<Core::JobSummary> list;
    list.Add(Job("job-1", 12));
    const auto row = list.index(0);

    EXPECT_EQ(list.data(row, RoleOf(list, "JobKey")).toString(), "job-1");
    EXPECT_EQ(list.data(row, RoleOf(list, "TotalPages")).toInt(), 12);
    EXPECT_FALSE(list.data(row, RoleOf(list, "Title")).isValid()) << "an absent text stays absent";
    EXPECT_EQ(list.data(row, RoleOf(list, "ProcessedAt")).toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));
    // The record comes back out of the QVariant as its own type and is compared by value with a
    // newly built one.
    EXPECT_EQ(list.data(row, ObservableRecordList<Core::JobSummary>::RecordRole).value<Core::JobSummary>(),
              Job("job-1", 12));
    EXPECT_EQ(list.Get(0).value<Core::JobSummary>(), Job("job-1", 12));
    // The list has one row, so row 1 is just past the end: the result is an invalid value, not a
    // failure.
    EXPECT_FALSE(list.Get(1).isValid());
    EXPECT_FALSE(list.data(list.index(5), RoleOf(list, "JobKey")).isValid());
}

TEST(RecordListTest, ContentIsReplacedByClearingAndAppendingInOrder)
{
    ObservableRecordList<Core::JobSummary> list;
    // Added before the signals are connected, so the counters below start from the replacement
    // alone.
    list.Add(Job("old", 1));
    int removed = 0;
    int inserted = 0;
    int reset = 0;
    int count = 0;
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&list, &QAbstractItemModel::modelReset, [&] { ++reset; });
    QObject::connect(&list, &RecordListModelBase::CountChanged, [&] { ++count; });

    list.ReplaceAll(std::vector {Job("a", 1), Job("b", 2), Job("c", 3)});

    EXPECT_EQ(removed, 1);
    EXPECT_EQ(inserted, 1) << "the new rows go in as one insertion";
    EXPECT_EQ(reset, 0) << "the list object and its views stay";
    // One change for the clearing (1 row to 0) and one for the append (0 to 3), not one for each
    // row.
    EXPECT_EQ(count, 2);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0).JobKey, "a");
    EXPECT_EQ(list.At(2).JobKey, "c");

    // Appended rows follow the last, as one insertion.
    list.Append(std::vector {Job("d", 4), Job("e", 5)});
    EXPECT_EQ(inserted, 2);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.At(3).JobKey, "d");
    EXPECT_EQ(list.At(4).JobKey, "e");
    list.Append(std::vector<Core::JobSummary> {}); // nothing to add: no signal
    EXPECT_EQ(inserted, 2);

    list.Clear();
    list.Clear(); // nothing left to remove: no signal
    // One removal came from ReplaceAll and one from the first Clear().
    EXPECT_EQ(removed, 2);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(RecordListTest, SharedConfigurationObjectsAreListedThroughTheirPointer)
{
    // The element is a pointer, yet the roles are those of the object it points to.
    ObservableRecordList<std::shared_ptr<Core::Profile>> list;
    auto profile = std::make_shared<Core::Profile>();
    profile->Name = "Invoices";
    list.Add(profile);

    EXPECT_EQ(list.data(list.index(0), RoleOf(list, "Name")).toString(), "Invoices");
    // Comparing shared pointers compares addresses, so an equal copy of the profile would not
    // pass.
    EXPECT_EQ(list.Get(0).value<std::shared_ptr<Core::Profile>>(), profile) << "the same object, not a copy";
}

} // namespace
} // namespace Quorvex
