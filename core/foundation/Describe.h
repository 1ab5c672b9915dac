#pragma once

#include <boost/describe.hpp>

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Describes a record or configuration class for the generic JSON codec, hash
// and text form. Must stand right after the type, in the type's own
// namespace: described anywhere else, the description would not be found by
// argument-dependent lookup and the codec would silently skip the type, so
// that mistake is made a compile error here.
//
// Members: the data members in declaration order; a record may add computed
// members (const member functions taking no argument), which are written to
// JSON but never read.
#define QUORVEX_DESCRIBE(Type, Members)                                                                                \
    BOOST_DESCRIBE_STRUCT(Type, (), Members)                                                                           \
    static_assert(::boost::describe::has_describe_members<Type>::value,                                                \
                  #Type " must be described in its own namespace");

// Describes an enumeration; its JSON form is the member name.
#define QUORVEX_DESCRIBE_ENUM(Type, ...)                                                                               \
    BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)                                                                             \
    static_assert(::boost::describe::has_describe_enumerators<Type>::value,                                            \
                  #Type " must be described in its own namespace");

namespace Quorvex::Core {

// Hooks for a class whose constructor makes defaults that a JSON read would
// mostly replace (a fresh random identifier). The reader builds such a class
// with `T(JsonReadStart{})`, which leaves those members empty, and after the
// read calls `value.CompleteJsonRead(members)`, which fills in the ones the
// JSON did not carry.
struct JsonReadStart final { };

namespace DescribeDetail {
template <class P> struct HasPointerType {
    template <class D> using fn = std::is_same<std::remove_cv_t<decltype(D::pointer)>, P>;
};
} // namespace DescribeDetail

// Which described members of T a JSON read found.
template <class T> class JsonMembersRead final {
public:
    explicit JsonMembersRead(std::uint64_t found) noexcept
        : found_(found)
    {
    }

    template <class M> [[nodiscard]] bool Has(M T::*member) const noexcept
    {
        static_assert(boost::mp11::mp_any_of_q<boost::describe::describe_members<T, boost::describe::mod_public>,
                                               DescribeDetail::HasPointerType<M T::*>>::value,
                      "not a described member");
        bool has = false;
        std::size_t index = 0;
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto d) {
            if constexpr (std::is_same_v<std::remove_cv_t<decltype(d.pointer)>, M T::*>) {
                if (d.pointer == member) {
                    has = (found_ >> index & 1U) != 0;
                }
            }
            ++index;
        });
        return has;
    }

private:
    std::uint64_t found_;
};

} // namespace Quorvex::Core
