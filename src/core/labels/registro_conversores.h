#pragma once

// The one table of the label and format converters: for each, the window's
// title and texts, its two files (button, filter, kind of dialog, message
// when missing) in the order they are checked, the run button, the counter's
// caption and the function that converts. The converter dialog and the
// command line take everything from here; a new converter is an entry plus
// its own files.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/labels/conversion.h"
#include "core/labels/lowrance.h"
#include "core/labels/modifica_gdm.h"
#include "core/road/conversion.h"  // kConversionFinalizada, kOrigenIgualDestino
#include "core/shell/ficheros.h"

namespace velorin {

inline constexpr std::string_view kFiltroTodos = "Todos los Archivos (*.*)|*.*";

enum class IdConversor {
  kEtiquetasAAscii,
  kAsciiAEtiquetas,
  kRenumerarGdm,
  kModificarGdm,
  kFiltrarGdm,
  kAsciiADini,
  kDiniAAscii,
  kGdmASdr,
  kLowrance,
};

enum class DialogoFichero {
  kAbrir,            // open dialog
  kGuardar,          // save dialog, asking before overwriting
  kGuardarSinAviso,  // save-style dialog without the question
};

struct FicheroConversor {
  std::string_view boton;   // "Fichero GDM"
  std::string_view filtro;  // "Todos los Archivos (*.*)|*.*"
  DialogoFichero dialogo;
  std::string_view falta;  // "Falta Fichero GDM"
};

// Everything a run may need; each converter reads its own part.
struct OpcionesConversion {
  std::vector<std::string> etiquetas;  // the label list (labels to and from ASCII)
  std::string etiquetaInicio;          // the start label of the free list
  bool taquimetrico = false;           // "Etiquetas Taquimétrico (Est. + Puntos)"
  long long primerPunto = 1;           // "Nº Punto Inicio:"
  OpcionesModificacion modificacion;
  OpcionesLowrance lowrance;
};

struct Conversor {
  IdConversor id;
  std::string_view ventana;  // the window's name ("FrmDini")
  std::string_view titulo;   // the window's title
  FicheroConversor origen;
  FicheroConversor destino;
  bool destinoPrimero;        // the target's file is checked before the source's
  std::string_view ejecutar;  // "Convertir", "Procesar"
  std::string_view contador;  // "NºRegs:" (empty: the window has none)
  std::string_view cerrar;    // "Aceptar", "Salir"
  // Reads the source and returns the files to write (nothing written yet).
  ResultadoConversion (*convierte)(LectorLineas& origen, const std::string& rutaOrigen, const std::string& rutaDestino,
                                   const OpcionesConversion& opciones);
};

std::span<const Conversor> Conversores();
const Conversor& BuscaConversor(IdConversor id);

// The checks of the run button, in the window's order: each file chosen
// (its "Falta ..." message), then source and target not the same file
// ("El origen y el destino no pueden coincidir"). `antesDeIdentidad`, when
// given, is checked between the two (the range boxes of "Modificar"). The
// first failing message, or nothing.
std::optional<std::string> CompruebaFicheros(const Conversor& c, std::string_view origen, std::string_view destino,
                                             const std::optional<std::string>& antesDeIdentidad = std::nullopt);

// Runs a converter: reads the source, converts in memory and puts every file
// in place together. Returns the count for the window's counter. Throws
// Error (ErrorConversion, ErrorFichero...) with nothing written.
int EjecutaConversor(const Conversor& c, const std::string& origen, const std::string& destino,
                     const OpcionesConversion& opciones);

}  // namespace velorin
