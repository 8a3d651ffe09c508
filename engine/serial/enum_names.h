// Opt-in saved names of an enum's values (enums are saved as integers otherwise).
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::serial {

// Specialise to save an enum by name:
//   template <> struct EnumNames<Mode> {
//       static constexpr std::pair<Mode, std::string_view> values[] = {{Mode::Full, "Full"}, {Mode::Half,
//       "Half"}};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

}  // namespace engine::serial
