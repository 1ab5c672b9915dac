#pragma once

#include "app/viewmodels/RecordListModelBase.h"
#include "app/viewmodels/RecordMetaTypes.h"
#include "app/viewmodels/RecordValues.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorvex {

namespace ObservableRecordListDetail {

template <class T> struct Pointee {
    using Type = T;
};
template <class U> struct Pointee<std::shared_ptr<U>> {
    using Type = std::remove_const_t<U>;
};

} // namespace ObservableRecordListDetail

// An observable list of described records (or of shared pointers to
// described configuration objects) for views. Its content is replaced by
// clearing it and appending the new items in order; the list object itself
// is never replaced. Many items go in as one insertion (Append, ReplaceAll),
// so that a view and the list's selection take in a whole reply at once
// instead of once per row.
//
// Roles, derived from the record's description:
// - Qt::UserRole + 1 + i: the i-th described data member, named as declared
//   (for JobSummary: JobKey, QueueName, User, ...), converted by ToVariant;
// - Qt::UserRole + 1 + the number of data members: "Record", the whole item.
template <class T> class ObservableRecordList final : public RecordListModelBase {
    using Record = typename ObservableRecordListDetail::Pointee<T>::Type;
    using Members = boost::describe::describe_members<Record, boost::describe::mod_public>;

public:
    // The role that carries the whole item.
    static constexpr int RecordRole = Qt::UserRole + 1 + static_cast<int>(boost::mp11::mp_size<Members>::value);

    explicit ObservableRecordList(QObject* parent = nullptr)
        : RecordListModelBase(parent)
    {
    }

    [[nodiscard]] const std::vector<T>& Items() const noexcept { return items_; }
    [[nodiscard]] std::size_t Size() const noexcept { return items_.size(); }
    [[nodiscard]] bool IsEmpty() const noexcept { return items_.empty(); }
    [[nodiscard]] const T& At(std::size_t index) const { return items_.at(index); }

    void Clear()
    {
        if (items_.empty()) {
            return;
        }
        beginRemoveRows({}, 0, static_cast<int>(items_.size()) - 1);
        items_.clear();
        endRemoveRows();
    }

    void Add(T item)
    {
        const auto row = static_cast<int>(items_.size());
        beginInsertRows({}, row, row);
        items_.push_back(std::move(item));
        endInsertRows();
    }

    // Adds the items at the end, in order, as one insertion. A vector passed
    // as an rvalue is taken over, not copied.
    template <class Range> void Append(Range&& items)
    {
        std::vector<T> added = TakeOrCopy(std::forward<Range>(items));
        if (added.empty()) {
            return;
        }
        const auto first = static_cast<int>(items_.size());
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        if (items_.empty()) {
            items_ = std::move(added);
        } else {
            items_.insert(items_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        }
        endInsertRows();
    }

    // Clear, then add every item in order (one removal, one insertion).
    template <class Range> void ReplaceAll(Range&& items)
    {
        std::vector<T> next = TakeOrCopy(std::forward<Range>(items));
        Clear();
        Append(std::move(next));
    }

    // Replaces one item in place, announcing the change of that row.
    void Set(std::size_t index, T item)
    {
        items_.at(index) = std::move(item);
        const auto modelIndex = this->index(static_cast<int>(index));
        Q_EMIT dataChanged(modelIndex, modelIndex);
    }

    void RemoveAt(std::size_t index)
    {
        if (index >= items_.size()) {
            return;
        }
        const auto row = static_cast<int>(index);
        beginRemoveRows({}, row, row);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        endRemoveRows();
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(items_.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(items_.size())) {
            return {};
        }
        const auto& item = items_[static_cast<std::size_t>(index.row())];
        if (role == RecordRole) {
            return QVariant::fromValue(item);
        }
        const Record* record = RecordOf(item);
        if (record == nullptr) {
            return {};
        }
        QVariant result;
        int memberRole = Qt::UserRole + 1;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (memberRole++ == role) {
                result = ToVariant(record->*member.pointer);
            }
        });
        return result;
    }

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        int memberRole = Qt::UserRole + 1;
        boost::mp11::mp_for_each<Members>([&](auto member) { names.insert(memberRole++, member.name); });
        names.insert(RecordRole, QByteArrayLiteral("Record"));
        return names;
    }

    [[nodiscard]] QVariant Get(int row) const override
    {
        if (row < 0 || row >= static_cast<int>(items_.size())) {
            return {};
        }
        return QVariant::fromValue(items_[static_cast<std::size_t>(row)]);
    }

private:
    template <class Range> static std::vector<T> TakeOrCopy(Range&& items)
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<Range>, std::vector<T>> &&
                      !std::is_lvalue_reference_v<Range>) {
            return std::move(items);
        } else {
            return std::vector<T>(std::begin(items), std::end(items));
        }
    }

    static const Record* RecordOf(const T& item)
    {
        if constexpr (std::is_same_v<T, Record>) {
            return &item;
        } else {
            return item.get();
        }
    }

    std::vector<T> items_;
};

} // namespace Quorvex
