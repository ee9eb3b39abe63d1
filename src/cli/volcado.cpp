/*
 * Prints one binary job file (results, bases, lines or prism points) as a text table: a header
 * with the path, type, record length and record count, then one row per record. The dump command
 * stores its typed arguments in ArgumentosVolcado. OpcionesDe turns them into OpcionesVolcado,
 * taking the type from --type or else from the file's extension. Vuelca checks that the path is a
 * regular file and hands off to one dumper per type. Each dumper opens its reader, writes the
 * shared header and a heading row, then one row per record.
 */
#include "cli/volcado.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/bases/bases.h"
#include "core/bases/prismas.h"
#include "core/output/lineas.h"
#include "core/processing/resultados.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// Only strings reach the stream: numbers are formatted by FormatoNum and
// TextoEntero, never by the stream's locale. Every column is one blank and a
// field of fixed width; the headings carry the record's field names.
std::string Num(Fijo4 v, int ancho) { return " " + FormatoNum(v.Valor(), 4, ancho); }

// Integers are right-aligned in the column width after one blank, like the numeric columns from
// Num.
std::string Ent(long long v, int ancho) { return " " + AlineaDer(TextoEntero(v), static_cast<std::size_t>(ancho)); }

// Padded while still cp1252, where one character is one byte.
std::string Txt(const std::string& bytes, int ancho) {
  // std::max keeps a value longer than the column whole instead of cutting it, so that row's later
  // columns shift right.
  return " " + Cp1252AUtf8(CampoFijo(bytes, std::max(bytes.size(), static_cast<std::size_t>(ancho))));
}

// Text columns take left-aligned headings and numeric columns right-aligned ones, matching how Txt
// and Num align the values beneath them.
std::string Titulo(std::string_view nombre, int ancho, bool izquierda = false) {
  const auto n = static_cast<std::size_t>(ancho);
  return " " + (izquierda ? CampoFijo(nombre, n) : AlineaDer(nombre, n));
}

// enFichero is the number of records the reader finds in the file, which can differ from the count
// stored in record 1.
void CabeceraComun(std::ostream& salida, const std::string& ruta, std::string_view tipo, std::size_t longitud,
                   int enFichero) {
  salida << "Fichero: " << ruta << "\n";
  salida << "Tipo: " << tipo << " (registros de " << TextoEntero(static_cast<long long>(longitud)) << " bytes)\n";
  salida << "Registros en el fichero: " << TextoEntero(enFichero) << "\n";
}

// Picks the last row to print. If record 1 counts 12 records and the file holds 20, 12 rows are
// printed, or 20 with --all.
int Ultimo(bool todos, int contados, int enFichero) { return todos ? enFichero : contados; }

void VuelcaResultados(const OpcionesVolcado& op, std::ostream& salida) {
  const FicheroResultados f = FicheroResultados::AbreLectura(op.Ruta);
  const int enFichero = f.RegistrosEnFichero();
  CabeceraComun(salida, op.Ruta, "resultados", kLongitudRegRes, enFichero);
  // Record 1 carries the file's count and data type and is also printed again as row 1 of the
  // table.
  const RegRes primero = f.Lee(1);
  salida << "NumRegistros (registro 1): " << TextoEntero(primero.NumRegistros) << "\n";
  // A data type of 0 means angles and distances; any other value is reported as coordinates.
  salida << "TipoDatos (registro 1): " << TextoEntero(primero.TipoDatos)
         << (primero.TipoDatos == 0 ? " (ángulos y distancias)" : " (coordenadas)") << "\n\n";
  salida << AlineaDer("N", 5) << Titulo("Estacion", 8, true) << Titulo("Punto", 5, true) << Titulo("AngH", 12)
         << Titulo("AngV", 10) << Titulo("DistG", 11) << Titulo("AlturaP", 8) << Titulo("AlturaI", 8)
         << Titulo("Codigo", 10, true) << Titulo("Desorientacion", 14) << Titulo("Azimut", 10) << Titulo("DistRedu", 11)
         << Titulo("X", 14) << Titulo("Y", 14) << Titulo("Z", 10) << Titulo("EsEstacion", 10) << "\n";
  const int ultimo = Ultimo(op.Todos, f.LeeCabecera().NumRegistros, enFichero);
  // Records are numbered from 1, and that number fills the first column.
  for (int n = 1; n <= ultimo; ++n) {
    const RegRes r = f.Lee(n);
    salida << AlineaDer(TextoEntero(n), 5) << Txt(r.Estacion, 8) << Txt(r.Punto, 5) << Num(r.AngH, 12)
           << Num(r.AngV, 10) << Num(r.DistG, 11) << Num(r.AlturaP, 8) << Num(r.AlturaI, 8) << Txt(r.Codigo, 10)
           << Num(r.Desorientacion, 14) << Num(r.Azimut, 10) << Num(r.DistRedu, 11) << Num(r.X, 14) << Num(r.Y, 14)
           << Num(r.Z, 10) << Ent(r.EsEstacion, 10) << "\n";
  }
}

void VuelcaBases(const OpcionesVolcado& op, std::ostream& salida) {
  const FicheroBases f = FicheroBases::AbreLectura(op.Ruta);
  const int enFichero = f.RegistrosEnFichero();
  CabeceraComun(salida, op.Ruta, "bases", kLongitudRegBase, enFichero);
  salida << "NumBases (registro 1): " << TextoEntero(f.Lee(1).NumBases) << "\n\n";
  salida << AlineaDer("N", 5) << Titulo("Nombre", 6, true) << Titulo("Codigo", 10, true) << Titulo("X", 14)
         << Titulo("Y", 14) << Titulo("Z", 10) << Titulo("Desorientacion", 14) << Titulo("AlturaInst", 10)
         << Titulo("NumBases", 8) << "\n";
  // For bases the count comes from LeeNumBases rather than from a header record.
  const int ultimo = Ultimo(op.Todos, f.LeeNumBases(), enFichero);
  for (int n = 1; n <= ultimo; ++n) {
    const RegBase r = f.Lee(n);
    salida << AlineaDer(TextoEntero(n), 5) << Txt(r.Nombre, 6) << Txt(r.Codigo, 10) << Num(r.X, 14) << Num(r.Y, 14)
           << Num(r.Z, 10) << Num(r.Desorientacion, 14) << Num(r.AlturaInst, 10) << Ent(r.NumBases, 8) << "\n";
  }
}

void VuelcaLineas(const OpcionesVolcado& op, std::ostream& salida) {
  const FicheroLineas f = FicheroLineas::AbreLectura(op.Ruta);
  const int enFichero = f.RegistrosEnFichero();
  CabeceraComun(salida, op.Ruta, "líneas", kLongitudRegLinea, enFichero);
  salida << "NumLineas (registro 1): " << TextoEntero(f.Lee(1).NumLineas) << "\n\n";
  salida << AlineaDer("N", 5) << Titulo("PuntoA", 6, true) << Titulo("XA", 14) << Titulo("YA", 14)
         << Titulo("PuntoB", 6, true) << Titulo("XB", 14) << Titulo("YB", 14) << Titulo("ColorLinea", 10)
         << Titulo("FinPolilinea", 12) << "\n";
  const int ultimo = Ultimo(op.Todos, f.LeeNumLineas(), enFichero);
  for (int n = 1; n <= ultimo; ++n) {
    const RegLinea r = f.Lee(n);
    salida << AlineaDer(TextoEntero(n), 5) << Txt(r.PuntoA, 6) << Num(r.XA, 14) << Num(r.YA, 14) << Txt(r.PuntoB, 6)
           << Num(r.XB, 14) << Num(r.YB, 14) << Ent(r.ColorLinea, 10) << Ent(r.FinPolilinea, 12) << "\n";
  }
}

// A points file has no header: every record is a point.
void VuelcaPrismas(const OpcionesVolcado& op, std::ostream& salida) {
  // The whole points file is read into memory, so its record count is simply the size of the
  // vector.
  const std::vector<RegPrisma> puntos = LeeFicheroPrismas(op.Ruta);
  CabeceraComun(salida, op.Ruta, "puntos de prisma", kLongitudRegPrisma, static_cast<int>(puntos.size()));
  salida << "\n";
  salida << AlineaDer("N", 5) << Titulo("Numero", 6) << Titulo("X", 14) << Titulo("Y", 14) << Titulo("Z", 10)
         << Titulo("AHz", 10) << Titulo("AV", 10) << Titulo("Dg", 11) << "\n";
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    const RegPrisma& r = puntos[i];
    // Rows are numbered from 1 (i + 1), as in the other dumps.
    salida << AlineaDer(TextoEntero(static_cast<long long>(i + 1)), 5) << Ent(r.Numero, 6) << Num(r.X, 14)
           << Num(r.Y, 14) << Num(r.Z, 10) << Num(r.AHz, 10) << Num(r.AV, 10) << Num(r.Dg, 11) << "\n";
  }
}

// The command line of dump as typed.
struct ArgumentosVolcado {
  std::optional<std::string> tipo;  // --type
  bool todos = false;               // --all
  std::optional<std::string> ruta;
};

// Matching ignores case, so "RES" and "res" both give kResultados; any other name gives nothing.
std::optional<TipoVolcado> TipoDeNombre(const std::string& texto) {
  const std::string nombre = Minusculas(texto);
  if (nombre == "res") {
    return TipoVolcado::kResultados;
  }
  if (nombre == "bss") {
    return TipoVolcado::kBases;
  }
  if (nombre == "lin") {
    return TipoVolcado::kLineas;
  }
  if (nombre == "pnt") {
    return TipoVolcado::kPrismas;
  }
  return std::nullopt;
}

// What to dump: the type from --type, or else from the file's extension.
OpcionesVolcado OpcionesDe(const ArgumentosVolcado& a) {
  std::optional<TipoVolcado> tipo;
  // An unknown --type is a usage error even when the file's extension would have been recognised.
  if (a.tipo) {
    tipo = TipoDeNombre(*a.tipo);
    if (!tipo) {
      throw ErrorDeUso("tipo de fichero desconocido: " + *a.tipo + " (res, bss, lin o pnt)");
    }
  }
  if (!a.ruta) {
    throw ErrorDeUso("falta el fichero que mostrar");
  }
  if (!tipo) {
    // The extension is taken after the last dot of the file name alone, so dots in directory names
    // don't count. For example, "obra.v2.BSS" gives "BSS", which is kBases. A name without a dot
    // is a usage error.
    const std::string nombre = NombreFichero(*a.ruta);
    const auto punto = nombre.rfind('.');
    tipo = punto == std::string::npos ? std::nullopt : TipoDeNombre(nombre.substr(punto + 1));
    if (!tipo) {
      throw ErrorDeUso("no se reconoce el tipo de " + *a.ruta + " (indíquelo con --type res, bss, lin o pnt)");
    }
  }
  OpcionesVolcado op;
  op.Ruta = *a.ruta;
  op.Tipo = *tipo;
  op.Todos = a.todos;
  return op;
}

}  // namespace

void Vuelca(const OpcionesVolcado& opciones, std::ostream& salida) {
  // The error_code keeps the check from throwing, so a path whose status cannot be read counts as
  // not a regular file.
  std::error_code ec;
  // Missing paths and directories are reported as ErrorFichero here, before any reader is opened.
  if (!std::filesystem::is_regular_file(RutaNativa(opciones.Ruta), ec)) {
    throw ErrorFichero(MensajeNoAbierto(opciones.Ruta), opciones.Ruta);
  }
  switch (opciones.Tipo) {
    case TipoVolcado::kResultados:
      VuelcaResultados(opciones, salida);
      break;
    case TipoVolcado::kBases:
      VuelcaBases(opciones, salida);
      break;
    case TipoVolcado::kLineas:
      VuelcaLineas(opciones, salida);
      break;
    case TipoVolcado::kPrismas:
      VuelcaPrismas(opciones, salida);
      break;
  }
}

Accion RegistraVolcado(CLI::App& orden) {
  // The parsed arguments live in a shared_ptr held by both the option bindings and the returned
  // action, so the values survive until the action runs.
  auto a = std::make_shared<ArgumentosVolcado>();
  Argumento(orden, "FICHERO", a->ruta,
            "fichero de resultados (.res), de bases (.bss), de líneas (.lin) o de puntos de prisma (.pnt)");
  OpcionConValor(orden, "--type", a->tipo, "res|bss|lin|pnt", "tipo del fichero cuando su extensión no lo dice");
  orden.add_flag("--all", a->todos, "todos los registros del fichero, no solo los contados en el registro 1");
  orden.footer(
      "Muestra la cuenta y el tipo de datos del registro 1 y una fila por registro, con los nombres\n"
      "de los campos del registro en las cabeceras.");
  return [a](std::ostream& salida, std::ostream&) {
    // OpcionesDe runs inside the action, after parsing, so its usage errors are raised when the
    // command executes. The second stream is not used.
    Vuelca(OpcionesDe(*a), salida);
    // The output is flushed before success is reported.
    salida.flush();
    return kExito;
  };
}

}  // namespace velorin::cli
