#pragma once

// A road conversion that cannot go on: a malformed input line, an input that
// ends in the middle of a record, a step that would divide by zero. The
// message names the file and, where there is one, the line:
// "Error en " + file + ", línea " + n + ": " + reason.

#include <string>
#include <string_view>

#include <vector>

#include "core/road/geometria.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"

namespace velorin {

class ErrorTrazado : public Error {
 public:
  // `linea` 0 when the failure belongs to no line (the message then leaves
  // the line out).
  ErrorTrazado(std::string fichero, int linea, std::string motivo);

  const std::string& Fichero() const { return fichero_; }
  int Linea() const { return linea_; }
  const std::string& Motivo() const { return motivo_; }

 private:
  std::string fichero_;
  int linea_;
  std::string motivo_;
};

// "Error en " + file + ", línea " + n + ": " + reason (", línea n" left out
// when `linea` is 0).
std::string MensajeErrorEn(std::string_view fichero, int linea, std::string_view motivo);

// A chainage for a message: the number of the text with three decimals (a
// text beyond the range of numbers as it stands, cut short).
std::string TextoPkMensaje(std::string_view pk);

// Runs the work of one input line: a number out of range there becomes the
// ErrorTrazado of that line.
template <class F>
void EnLineaDeFichero(const std::string& fichero, int linea, F&& trabajo) {
  try {
    trabajo();
  } catch (const ErrorNumero& e) {
    throw ErrorTrazado(fichero, linea, e.what());
  }
}

// Runs `trabajo` for the objects read from the lines `lineas` of `fichero`:
// a geometry step that fails becomes an ErrorTrazado naming the line of the
// object it failed on, a number that cannot be read one naming the line when
// there is only one.
template <class F>
auto EnFichero(const std::string& fichero, const std::vector<int>& lineas, F&& trabajo) {
  try {
    return trabajo();
  } catch (const ErrorGeometria& e) {
    const int linea = e.Indice() < lineas.size() ? lineas[e.Indice()] : 0;
    throw ErrorTrazado(fichero, linea, e.what());
  } catch (const ErrorNumero& e) {
    throw ErrorTrazado(fichero, lineas.size() == 1 ? lineas.front() : 0, e.what());
  }
}

}  // namespace velorin
