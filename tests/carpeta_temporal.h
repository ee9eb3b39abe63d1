#pragma once

#include <string>

namespace velorin::prueba {

// A fresh folder for one test, removed with everything in it at the end.
class CarpetaTemporal {
 public:
  CarpetaTemporal();
  ~CarpetaTemporal();
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  const std::string& Ruta() const { return ruta_; }
  // The path of a file inside the folder.
  std::string Fichero(const std::string& nombre) const;

 private:
  std::string ruta_;
};

// Writes bytes to a file as they stand.
void EscribeBytes(const std::string& ruta, const std::string& bytes);
std::string LeeBytes(const std::string& ruta);

}  // namespace velorin::prueba
