#pragma once

// What every save-as writer takes: the processed job as records in memory and
// the choices of the "Guardar Fichero" dialog. Each writer turns them into the
// bytes of its file (cp1252, lines ended by CR LF); the registry puts the
// bytes on disk whole.

#include <string>
#include <string_view>
#include <vector>

#include "core/bases/bases.h"
#include "core/processing/resultados.h"
#include "core/shell/numeros.h"

namespace velorin {

// The job as the writers read it: result records 1..NumRegistros in file
// order (stations included) and bases records 1..NumBases.
struct TrabajoGuardar {
  std::vector<RegRes> registros;
  std::vector<RegBase> bases;
  bool angular = true;  // angles and distances; false for a coordinates job
};

// Reads a processed job: the result file and, beside it, its bases file (a
// missing bases file means no bases). Throws ErrorFichero when the result
// file cannot be read.
TrabajoGuardar LeeTrabajoGuardar(const std::string& rutaResultados);
// The job from its open files: records 1..numRegistros and, when there is a
// bases file, bases 1..numBases.
TrabajoGuardar TrabajoDeFicheros(const FicheroResultados& resultados, int numRegistros, bool angular,
                                 const FicheroBases* bases, int numBases);

// "Tipo:" of the dialog.
enum class TipoGuardar { kPuntos, kEstaciones, kEstYPtos };

// The columns of "Múltiple" and "Múltiple GDM", in the order of their
// drop-down.
enum class ColumnaMultiple {
  kPunto,
  kX,
  kY,
  kZ,
  kCodigo,
  kAngH,
  kAngV,
  kDistG,
  kDistRedu,
  kAlturaP,
  kAlturaI,
  kEstacion
};

struct OpcionesGuardar {
  TipoGuardar tipo = TipoGuardar::kPuntos;
  char separador = ' ';  // ' ' "Espacios", ',' "Comas"
  std::vector<ColumnaMultiple> columnas;
  bool codigos = false;  // "¿Desea guardar los códigos?" answered Yes
  bool soloXY = false;   // "Sólo  X, Y  (sin cota)"
  std::string fecha;     // dd/MM/yyyy, for SDR33
  std::string hora;      // HH:mm:ss, for SDR33
  std::string nombre;    // the chosen file's name without its folder
};

// The pieces most lines are made of.
// R(v, d, w) is FormatoNum(v, d, w) of the numbers module.
// T(v, d): FormatoNum of v with d decimals, without blanks around it.
std::string NumRecortado(Fijo4 v, int decimales);
// The text without the blanks around it, right-aligned in `ancho`.
std::string Derecha(std::string_view texto, std::size_t ancho);
// The text without the blanks around it.
std::string SinBlancos(std::string_view texto);
// A stored text field as it is on disk: cut or blank-filled to `ancho`.
std::string Almacenado(std::string_view texto, std::size_t ancho);
// The text followed by blanks up to `ancho` (a longer text is kept whole).
std::string RellenaHasta(std::string_view texto, std::size_t ancho);
// A file name up to its first point.
std::string HastaPrimerPunto(std::string_view nombre);

// Appends a line and its CR LF.
inline void Linea(std::string& salida, std::string_view linea) {
  salida += linea;
  salida += "\r\n";
}

}  // namespace velorin
