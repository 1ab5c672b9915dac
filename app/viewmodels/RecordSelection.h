#pragma once

#include "app/viewmodels/ObservableRecordList.h"
#include "app/viewmodels/RecordValues.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Quorvex {

// The part of a record selection that views see.
//
// A list page's selection is one thing: the row its list highlights, the
// heading and edit panel that name the record, and the record its commands
// act on. The view model holds the selected record; this object ties it to
// the record list: it gives the row of the selected record (the list binds
// its current row to it and writes a person's pick back through it) and the
// record's members for headings and labels, and it keeps the selection to
// what the list shows: when the list is cleared or refilled without the
// selected record, the selection becomes none.
class RecordSelectionBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a page view model")
    // The row of the selected record in its list, -1 for none. Writing a row
    // (a click or a key in the list) selects that row's record through the
    // view model; -1 or a row outside the list selects none.
    Q_PROPERTY(int Index READ Index WRITE SetIndex NOTIFY IndexChanged FINAL)
    // The selected record's members by name, as the list's rows have them;
    // empty when nothing is selected.
    Q_PROPERTY(QVariantMap Fields READ Fields NOTIFY FieldsChanged FINAL)

public:
    explicit RecordSelectionBase(QObject* parent = nullptr);
    ~RecordSelectionBase() override;

    [[nodiscard]] int Index() const noexcept { return index_; }
    void SetIndex(int row) { Pick(row); }
    [[nodiscard]] const QVariantMap& Fields() const noexcept { return fields_; }

Q_SIGNALS:
    // Also raised when the row stayed the same but the list changed around
    // it, so that a list view that moved its current row while it took in
    // the change is put back on the selection.
    void IndexChanged();
    void FieldsChanged();

protected:
    virtual void Pick(int row) = 0;
    void PublishIndex(int index);
    void PublishFields(QVariantMap fields);

private:
    int index_ = -1;
    QVariantMap fields_;
};

namespace RecordSelectionDetail {

// How a view model holds a selected record: an optional record, or a shared
// pointer (null for none) for configuration objects.
template <class T> struct Holder {
    using Value = std::optional<T>;
    static bool Has(const Value& value) { return value.has_value(); }
    static const T& Get(const Value& value) { return *value; }
    static const T* Record(const T& item) { return &item; }
    static QVariant ToVariant(const Value& value) { return value ? QVariant::fromValue(*value) : QVariant(); }
    static Value FromVariant(const QVariant& value)
    {
        return value.metaType() == QMetaType::fromType<T>() ? Value(value.value<T>()) : Value {};
    }
};
template <class U> struct Holder<std::shared_ptr<U>> {
    using Value = std::shared_ptr<U>;
    static bool Has(const Value& value) { return value != nullptr; }
    static const Value& Get(const Value& value) { return value; }
    static const U* Record(const Value& item) { return item.get(); }
    static QVariant ToVariant(const Value& value) { return value ? QVariant::fromValue(value) : QVariant(); }
    static Value FromVariant(const QVariant& value)
    {
        return value.metaType() == QMetaType::fromType<Value>() ? value.value<Value>() : Value {};
    }
};

} // namespace RecordSelectionDetail

// The selection of one record list of a page view model. The view model
// keeps its selected-record property (with its change hook and
// notifications); the selection reads it through the getter, writes it only
// through the setter, and follows it by its change signal.
template <class T> class RecordSelection final : public RecordSelectionBase {
    using Holder = RecordSelectionDetail::Holder<T>;

public:
    using Value = typename Holder::Value;
    using Getter = std::function<const Value&()>;
    using Setter = std::function<void(const Value&)>;
    // Whether two records are the same record (by key) across a refill.
    using SameRecord = std::function<bool(const T&, const T&)>;

    template <class Owner>
    RecordSelection(Owner* owner, ObservableRecordList<T>& list, Getter get, Setter set, void (Owner::*changed)())
        : RecordSelectionBase(owner)
        , list_(list)
        , get_(std::move(get))
        , set_(std::move(set))
    {
        QObject::connect(owner, changed, this, [this] { Follow(); });
        // Connected before any view's: the selection is settled before a view
        // takes in the change.
        QObject::connect(&list_, &QAbstractItemModel::rowsRemoved, this, [this] { Reconcile(); });
        QObject::connect(&list_, &QAbstractItemModel::modelReset, this, [this] { Reconcile(); });
        QObject::connect(&list_, &QAbstractItemModel::dataChanged, this, [this] { Reconcile(); });
        QObject::connect(&list_, &QAbstractItemModel::rowsInserted, this, [this] { Relocate(); });
        QObject::connect(&list_, &QAbstractItemModel::rowsMoved, this, [this] { Relocate(); });
    }

    // The same over the owner's stored selection and its setter.
    template <class Owner>
    RecordSelection(Owner* owner, ObservableRecordList<T>& list, Value Owner::*selected,
                    void (Owner::*setSelected)(const Value&), void (Owner::*changed)())
        : RecordSelection(
              owner, list, [owner, selected]() -> const Value& { return owner->*selected; },
              [owner, setSelected](const Value& value) { (owner->*setSelected)(value); }, changed)
    {
    }

    // The selected record for a QML property: an empty variant for none.
    [[nodiscard]] QVariant SelectedVariant() const { return Holder::ToVariant(get_()); }
    // Selects what QML wrote: a record of the list's type; anything else
    // (an empty variant, another type) selects none.
    void SelectVariant(const QVariant& value) { set_(Holder::FromVariant(value)); }

    // Replaces the list's content. The selection stays on the same record
    // when the new content holds it (an equal record, or with sameRecord one
    // with the same key, which then becomes the selection); otherwise it
    // becomes none. The list never passes through a cleared selection, so
    // a record that is still listed raises nothing.
    template <class Range> void Refill(Range&& items, const SameRecord& sameRecord = {})
    {
        const Value previous = get_();
        refilling_ = true;
        list_.ReplaceAll(std::forward<Range>(items));
        refilling_ = false;
        Value next {};
        if (Holder::Has(previous)) {
            for (const auto& item : list_.Items()) {
                if (sameRecord ? sameRecord(item, Holder::Get(previous)) : item == Holder::Get(previous)) {
                    next = item;
                    break;
                }
            }
        }
        set_(next);
        Relocate();
    }

    // The row of the selected record, -1 when none is selected or it is not
    // listed.
    [[nodiscard]] int RowOfSelection() const
    {
        const Value& selected = get_();
        if (!Holder::Has(selected)) {
            return -1;
        }
        const auto& items = list_.Items();
        for (std::size_t row = 0; row < items.size(); ++row) {
            if (items[row] == Holder::Get(selected)) {
                return static_cast<int>(row);
            }
        }
        return -1;
    }

protected:
    void Pick(int row) override
    {
        if (row >= 0 && static_cast<std::size_t>(row) < list_.Size()) {
            set_(list_.At(static_cast<std::size_t>(row)));
        } else {
            set_(Value {});
        }
        // A pick of the row already selected changes nothing in the view
        // model, but the view is told again where the selection is.
        PublishIndex(RowOfSelection());
    }

private:
    // The selection changed in the view model.
    void Follow()
    {
        PublishFields(FieldsOf(get_()));
        Relocate();
    }

    // Rows went or changed: a selected record that is no longer listed is
    // no longer selected.
    void Reconcile()
    {
        if (refilling_) {
            return;
        }
        if (Holder::Has(get_()) && RowOfSelection() < 0) {
            set_(Value {});
        }
        Relocate();
    }

    void Relocate()
    {
        if (!refilling_) {
            PublishIndex(RowOfSelection());
        }
    }

    static QVariantMap FieldsOf(const Value& value)
    {
        QVariantMap fields;
        if (!Holder::Has(value)) {
            return fields;
        }
        const auto* record = Holder::Record(Holder::Get(value));
        using Record = std::remove_cv_t<std::remove_pointer_t<decltype(record)>>;
        using Members = boost::describe::describe_members<Record, boost::describe::mod_public>;
        boost::mp11::mp_for_each<Members>(
            [&](auto member) { fields.insert(QString::fromLatin1(member.name), ToVariant(record->*member.pointer)); });
        return fields;
    }

    ObservableRecordList<T>& list_;
    Getter get_;
    Setter set_;
    bool refilling_ = false;
};

} // namespace Quorvex
