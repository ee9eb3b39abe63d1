#pragma once

#include <string>

#include "core/road/error_trazado.h"

namespace velorin::prueba {

// The message of the ErrorTrazado a piece of work throws, or "" when it
// runs through.
template <class F>
std::string ErrorDe(F&& trabajo) {
  try {
    trabajo();
  } catch (const ErrorTrazado& e) {
    return e.what();
  }
  return "";
}

}  // namespace velorin::prueba
