#pragma once

#include <string>

namespace velorin::gui {

// Where the program keeps and finds its files.
struct CarpetasPrograma {
  std::string Datos;     // settings and working files
  std::string Personal;  // the user's home folder: the fallback for dialogs
  std::string Programa;  // the executable's folder
};

}  // namespace velorin::gui
