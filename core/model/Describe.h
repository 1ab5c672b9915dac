#pragma once

#include <boost/describe.hpp>

// Describes a record or configuration class for the generic JSON codec, hash
// and text form. Must stand right after the type, in the type's own
// namespace: described anywhere else, the description would not be found by
// argument-dependent lookup and the codec would silently skip the type, so
// that mistake is made a compile error here.
//
// Members: the data members in declaration order; a record may add computed
// members (const member functions taking no argument), which are written to
// JSON but never read.
#define QUORVEX_DESCRIBE(Type, Members)                                       \
    BOOST_DESCRIBE_STRUCT(Type, (), Members)                                  \
    static_assert(::boost::describe::has_describe_members<Type>::value,       \
                  #Type " must be described in its own namespace");

// Describes an enumeration; its JSON form is the member name.
#define QUORVEX_DESCRIBE_ENUM(Type, ...)                                      \
    BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)                                    \
    static_assert(::boost::describe::has_describe_enumerators<Type>::value,   \
                  #Type " must be described in its own namespace");
