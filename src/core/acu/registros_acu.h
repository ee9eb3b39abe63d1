#pragma once

// The records of a Trimble ACU job file (".dc"): one record per line, a
// 4-character head (two characters of record type and two that complete it:
// "10NM", "E0NM", "D9F1", "69KI"), then fields of exactly 16 characters from
// column 5 on. Observation records ("D9") carry a status character in column
// 101 and three error fields after it; point records ("69") an origin code in
// columns 85-86.
//
// A job is kept as its records, each with the bytes of its line and of its
// line end, so that a job read and written back is the same file byte for
// byte, whatever record types it holds; only the records the program
// understands are ever interpreted.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

inline constexpr std::size_t kAnchoCampoAcu = 16;

// The first line of every job the program writes.
inline constexpr std::string_view kPrimeraLineaAcu = "00EDSC V10-70       0000                211121";

// The record head (columns 1-4; fewer characters on a shorter line) and the
// record type (its first two characters).
std::string_view CabezaAcu(std::string_view linea);
std::string_view TipoAcu(std::string_view linea);

// Field n (1 to 6) of a record: the 16 characters from column 5 + 16(n-1),
// fewer when the line ends first, empty past its end.
std::string_view CampoAcu(std::string_view linea, int n);

// Columns desde..hasta (1-based, inclusive) of a record, cut where the line
// ends.
std::string_view ColumnasAcu(std::string_view linea, std::size_t desde, std::size_t hasta);

// The status character of an observation (column 101); 0 when the line is
// shorter.
char EstadoObservacionAcu(std::string_view linea);

// Error field n (1 distance, 2 vertical, 3 horizontal) of an observation:
// columns 102-117, 118-133 and 134-149.
std::string_view ErrorObservacionAcu(std::string_view linea, int n);

// The origin code of a point record (columns 85-86): "11" keyed in or
// loaded, "12" a control point.
std::string_view OrigenPuntoAcu(std::string_view linea);

// The 16-character number field. Basic: a text without "." gets one, then
// "0"s up to 16 characters; a longer text is kept whole and the text is not
// trimmed. Full: the blanks around the text removed and a "0" put before a
// leading "." ("-." becomes "-0.") first. Comma: every "," read as "." before
// the full steps.
enum class FormaCampoAcu { kBasica, kCompleta, kComa };
std::string PosaFZeros(std::string_view texto, FormaCampoAcu forma = FormaCampoAcu::kBasica);

// A number as a field: its shortest text (".5", "-1.5", "0") in the given
// form: 12.5 gives "12.5000000000000", 0 gives "0.00000000000000".
std::string CampoNumeroAcu(double valor, FormaCampoAcu forma = FormaCampoAcu::kBasica);

// A text field: left-aligned and blank-filled to 16 characters, cut at 16.
std::string CampoTextoAcu(std::string_view texto);

// The second line of every job the program writes: "10NM", the job name in
// 16 characters and "122212".
std::string LineaTrabajoAcu(std::string_view nombre);

// One line of a job: its bytes and the line end that followed them (CR LF,
// LF, CR, or nothing on a last line without one).
struct RegistroAcu {
  std::string Texto;
  std::string Fin = "\r\n";
};

// A job file as its records.
class TrabajoAcu {
 public:
  // The records of a job's bytes; never fails.
  static TrabajoAcu DeBytes(std::string_view bytes);
  // Reads a job file; throws ErrorFichero when it cannot be read.
  static TrabajoAcu DeFichero(const std::string& ruta);

  // The job as bytes: each record's text followed by its own line end.
  std::string Bytes() const;

  // A new record ended by CR LF. A last record without a line end gets one
  // first, so the new record starts a line of its own.
  void Anade(std::string texto);

  const std::vector<RegistroAcu>& Registros() const { return registros_; }
  bool Vacio() const { return registros_.empty(); }

  // The job scale factor: the text in columns 102-117 of the first "64KI"
  // record with ">" in column 5, trimmed; nothing when there is none.
  std::optional<std::string> FactorEscala() const;

 private:
  std::vector<RegistroAcu> registros_;
};

// ---------------------------------------------------------------------------
// Point classes of the ACU import ("Propiedades")

// The classes, in the order of the dialog's check boxes.
enum class ClaseAcu {
  kNormal,
  kControl,
  kReplanteados,
  kComprobacion,
  kReferencia,
  kEliminados,
  kConstruccion,
  kAjustados,
  kMedios,
  kCargados,
};
inline constexpr std::size_t kNumClasesAcu = 10;

// The check box text of a class ("Normal", "Comprobación", "Cargados/Tecleados").
std::string_view NombreClaseAcu(ClaseAcu clase);

// The class of an observation's status character; nothing for a character
// outside the table.
std::optional<ClaseAcu> ClaseDeEstadoAcu(char estado);

// The class of a point record: "Cargados/Tecleados" for origin "11", else
// "Construcción" for "69IX", else nothing (a point of no class is taken).
std::optional<ClaseAcu> ClaseDePuntoAcu(std::string_view linea);

using ClasesAcu = std::array<bool, kNumClasesAcu>;

// The preset choice: every class ticked but "Replanteados", "Eliminados" and
// "Cargados/Tecleados".
ClasesAcu ClasesAcuPredeterminadas();

// What "Propiedades" hands over to the import.
struct PropiedadesImportacionAcu {
  ClasesAcu Clases = ClasesAcuPredeterminadas();
  bool AplicarFactor = false;
  double Factor = 1.0;
};

inline constexpr std::string_view kFactorPorDefectoAcu = "1.00000000000000";
// "Acu": the processing options have a message of the same text under the
// plain name, and the ACU import sees both.
inline constexpr std::string_view kFaltaFactorEscalaAcu = "Falta Factor de Escala";
inline constexpr std::string_view kFactorFueraDeRango = "El Factor de escala debe encontrarse entre 0.5 y 1.5";

// The check of "Aceptar" with the factor applied: the message to show, or
// nothing when the typed factor (a decimal comma allowed) is usable.
std::optional<std::string_view> CompruebaFactorEscalaAcu(std::string_view tecleado);

// ---------------------------------------------------------------------------
// Project data of the ACU road writers ("Datos Proyecto")

struct DatosProyectoAcu {
  std::string Trabajo = "JOB1";
  std::string Carretera = "ROAD";
  std::string Intervalo = "10.000";
};

inline constexpr std::size_t kMaxNombreCarretera = 8;
inline constexpr std::string_view kFaltanDatos = "Faltan Datos";

// True when none of the three texts is blank.
bool DatosProyectoCompletos(const DatosProyectoAcu& datos);

// The job name a job file's title suggests: the title without its last 3
// characters when it ends in ".DC" (any case); nothing otherwise.
std::optional<std::string> TrabajoDeTitulo(std::string_view titulo);

// ---------------------------------------------------------------------------
// A job's setups and observations in memory

// One station setup. Texts as the reader formats them.
struct ACU_Estacion {
  std::string NObs;           // setup number, right-aligned in 3
  std::string BaseEst;        // station, left-aligned in 16
  std::string AlturaInst;     // 3 decimals in 5
  std::string FactorEscala;   // the 16 characters as read
  std::string Referencia;     // backsight, left-aligned in 16
  std::string AcimutTeclado;  // 4 decimals in 8
  std::string HZAngCD;        // 4 decimals in 8
  std::string HZAngCI;        // 4 decimals in 8
  std::string AltMira;        // 3 decimals in 5
  std::string KPrisma;        // 3 decimals in 7
  std::string OffsetPrisma;   // the 16 characters as read
  int PTotal = 0;
};

// One observation, or one averaged observation.
struct ACU_Pto {
  std::string TipoObservacion;  // "F1" face left; anything else face right
  std::string BasePto;          // station, left-aligned in 16
  std::string Referencia;       // target, left-aligned in 16
  std::string DG;               // 4 decimals in 9
  std::string AngV;             // 5 decimals in 9 (4 in 8 for averages)
  std::string AngHz;            // 5 decimals in 9 (4 in 8 for averages)
  std::string Codigo;           // left-aligned in 16
  std::string ErrorDist;        // 4 decimals in 6
  std::string ErrorV;           // 5 decimals in 7
  std::string ErrorHz;          // 5 decimals in 7
  std::string NObs;             // setup number, right-aligned in 3
  bool ObsIni = false;          // first observation of its setup in file order
  std::string AltMira;          // target height of its setup
  std::string DR;               // reduced distance (averages only)
  int PTotal = 0;
};

}  // namespace velorin
