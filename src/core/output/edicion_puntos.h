#pragma once

// Editing single results of a processed job without processing again: the
// operations of "Edición de puntos". Each works on the job's open result file
// (and its bases and lines files) and writes its change at once. Every check
// runs before the first write, so an operation that is refused leaves every
// file exactly as it was.
//
// Texts that go into records (point numbers, codes, station names) are cp1252
// bytes; numbers typed by the user are texts read with a comma as decimal
// point; messages are UTF-8, ready to show.

#include <optional>
#include <string>
#include <vector>

#include "core/processing/trabajo.h"

namespace velorin {

inline constexpr const char* kMensajeDatosIncorrectos = "Datos Incorrectos";
inline constexpr const char* kMensajeFaltanDatos = "Faltan Datos";
inline constexpr const char* kMensajeOrdenInverso = "El punto inicial está después del punto final";
inline constexpr const char* kMensajeTrabajoCoordenadas = "Función no disponible en un trabajo de coordenadas";
inline constexpr const char* kMensajeFaltaNombreEstacion = "Falta Nombre de Estación";

// What an operation did. `mensaje` is the text to show when it did nothing.
struct ResultadoEdicion {
  enum class Estado {
    kHecho,
    kRechazado,     // a check failed ("Datos Incorrectos", "Faltan Datos", ...)
    kNoEncontrado,  // a typed point is not in the file
    kOrdenInverso,  // the first point lies after the last one
    kCancelado,     // the user cancelled a question
  };
  Estado estado = Estado::kHecho;
  std::string mensaje;
  int registro = 0;  // the record changed (the one to show), when done

  bool Hecho() const { return estado == Estado::kHecho; }
};

// A station record: its Punto, without the blanks around it, is "0".
bool EsRegistroEstacion(const RegRes& r);

// Point numbers of the point records 1..NumRegistros, as stored (5 bytes),
// in record order: the dialog's point list.
std::vector<std::string> ListaPuntos(const Trabajo& trabajo);

// The first point record whose Punto without blanks is `punto` without
// blanks; 0 when none. Station records are never found.
int BuscaPuntoDeLista(const Trabajo& trabajo, std::string_view punto);

// "El Punto " + the typed number in number-to-text form + " no existe".
std::string MensajePuntoNoExiste(std::string_view tecleado);

// Dv = DistRedu / tan(AngV in gon), as computed; nullopt when the tangent is
// zero (zenith 0 or 200) or the quotient is not finite. The dialog shows it
// rounded once to its three decimals.
std::optional<double> Desnivel(const RegRes& r);

// Desnivel rounded to four decimals, as the new prism height uses it.
std::optional<double> DesnivelDeRegistro(const RegRes& r);

// "Cambiar Código": the code of the point typed in `punto` becomes `codigo`
// (cut to 10 bytes; empty clears it).
ResultadoEdicion CambiaCodigo(Trabajo& trabajo, std::string_view punto, std::string_view codigo);

// "Renumerar": the point records from the point `primero` to the point
// `ultimo` get the numbers `nuevoInicio` (as typed), then its value + 1, + 2
// ... Station records in the range keep theirs. Refused ("Datos Incorrectos")
// when a number reads as zero, the start is not a whole number, or a new
// number would not fit in 5 characters or would read as zero.
ResultadoEdicion Renumera(Trabajo& trabajo, std::string_view primero, std::string_view ultimo,
                          std::string_view nuevoInicio);

// "Eliminar entre 2 puntos": removes the records from the point `desde` to
// the point `hasta` (both included, stations among them too) and every line
// of the lines file that ends at one of them. The file keeps its length: the
// records after the range move up and its last ones are blanked. Record 1
// gets the new count and keeps its kind of data. The dialog shows nothing
// when a point is missing or the first lies after the last (kNoEncontrado,
// kOrdenInverso); the command line says why.
ResultadoEdicion EliminaEntrePuntos(Trabajo& trabajo, std::string_view desde, std::string_view hasta);

// Removes from the job's lines file every line with an end-point named as a
// result record among primero..ultimo. Nothing happens when the job has no
// lines file.
void EliminaLineasDePuntos(Trabajo& trabajo, int primero, int ultimo);

// "Modificar Coordenadas": X, Y and Z of record `registro` from the typed
// texts ("Faltan Datos" when one is blank). Nothing else changes.
ResultadoEdicion ModificaCoordenadas(Trabajo& trabajo, int registro, std::string_view x, std::string_view y,
                                     std::string_view z);

// "Mod. Altura de Mira": the prism height of record `registro` becomes the
// typed `altura` and its Z is worked out again from its station in the bases
// file: Z = station Z + Dv + AlturaI - altura.
ResultadoEdicion ModificaAlturaMira(Trabajo& trabajo, int registro, std::string_view altura);

// The questions "Pasar a Estación" asks when the point's number is already
// a base or station: the window answers them with `avisest`, the command
// line with its option.
class PreguntaNombreEstacion {
 public:
  virtual ~PreguntaNombreEstacion() = default;
  // Shows `aviso` and asks for "Nuevo Nombre Estación:"; nullopt = Cancelar.
  virtual std::optional<std::string> NuevoNombre(const std::string& aviso) = 0;
  // A message box over the dialog ("Falta Nombre de Estación").
  virtual void Avisa(const std::string& mensaje) = 0;
};

// "Pasar a Estación": appends record `registro` to the bases file as a new
// station named after its point number (or the name the question gives),
// with its X, Y, Z, its prism height as instrument height, no code and
// orientation 0. The job's bases file must be open.
ResultadoEdicion PasaAEstacion(Trabajo& trabajo, int registro, PreguntaNombreEstacion& pregunta);

}  // namespace velorin
