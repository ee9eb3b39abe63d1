#pragma once

#include <string>

#include "core/shell/error.h"

namespace velorin::prueba {

// The message of the Error a piece of work throws, or "" when it runs
// through.
template <class F>
std::string MensajeDeError(F&& trabajo) {
  try {
    trabajo();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

}  // namespace velorin::prueba
