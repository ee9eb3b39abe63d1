#pragma once

#include <string_view>

namespace velorin {

inline constexpr std::string_view kVersion = "1.5.6";
// The main window's caption and the About box's text.
inline constexpr std::string_view kNombreYVersion = "Velorin v1.5.6";

}  // namespace velorin
