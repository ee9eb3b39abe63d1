/*
 * Implements the column-based reading and the field writing of ACU job records, the split of a
 * job's bytes into records that keep their own line ends, and the small checks of the import and
 * project dialogs. Every column accessor cuts a line with Medio, giving 1-based columns and a
 * length, so a short line yields a shorter or empty view rather than failing. TrabajoAcu::DeBytes
 * and Bytes are inverses: splitting and joining back gives the same bytes.
 */
#include "core/acu/registros_acu.h"

#include <cctype>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {

std::string_view CabezaAcu(std::string_view linea) { return Medio(linea, 1, 4); }

std::string_view TipoAcu(std::string_view linea) { return Medio(linea, 1, 2); }

// A start of 0 or a reversed range gives an empty view; otherwise the length is inclusive, so
// 85..86 takes 2 characters.
std::string_view ColumnasAcu(std::string_view linea, std::size_t desde, std::size_t hasta) {
  if (desde < 1 || hasta < desde) {
    return {};
  }
  return Medio(linea, desde, hasta - desde + 1);
}

std::string_view CampoAcu(std::string_view linea, int n) {
  if (n < 1) {
    return {};
  }
  // Field n starts at column 5 + 16(n-1): n = 2 starts at column 21. Only n below 1 is refused
  // here.
  return Medio(linea, 5 + kAnchoCampoAcu * static_cast<std::size_t>(n - 1), kAnchoCampoAcu);
}

// Column 101 is index 100, so the line needs at least 101 characters.
char EstadoObservacionAcu(std::string_view linea) { return linea.size() >= 101 ? linea[100] : '\0'; }

std::string_view ErrorObservacionAcu(std::string_view linea, int n) {
  if (n < 1 || n > 3) {
    return {};
  }
  // The three error fields follow the status column: n = 3 starts at 102 + 32 = column 134.
  return Medio(linea, 102 + kAnchoCampoAcu * static_cast<std::size_t>(n - 1), kAnchoCampoAcu);
}

std::string_view OrigenPuntoAcu(std::string_view linea) { return ColumnasAcu(linea, 85, 86); }

// The steps run in order: commas become points before the trim, and the point is added before the
// zero fill, so "12" becomes "12." and then "12.0000000000000". A text already 16 characters or
// longer gets no zeros.
std::string PosaFZeros(std::string_view texto, FormaCampoAcu forma) {
  std::string t(texto);
  if (forma == FormaCampoAcu::kComa) {
    t = PuntoDecimal(t);
  }
  if (forma != FormaCampoAcu::kBasica) {
    t = ConCeroDelante(Recorta(t));
  }
  if (t.find('.') == std::string::npos) {
    t += '.';
  }
  if (t.size() < kAnchoCampoAcu) {
    t.append(kAnchoCampoAcu - t.size(), '0');
  }
  return t;
}

std::string CampoNumeroAcu(double valor, FormaCampoAcu forma) { return PosaFZeros(TextoCorto(valor), forma); }

std::string CampoTextoAcu(std::string_view texto) { return CampoFijo(texto, kAnchoCampoAcu); }

std::string LineaTrabajoAcu(std::string_view nombre) { return "10NM" + CampoTextoAcu(nombre) + "122212"; }

TrabajoAcu TrabajoAcu::DeBytes(std::string_view bytes) {
  TrabajoAcu trabajo;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // A CR, an LF or a CR LF pair each ends a record, so "a\r\rb" gives "a" and "" each ended by
    // CR, then "b" with no end. Empty bytes give no records.
    const std::size_t fin = bytes.find_first_of("\r\n", i);
    RegistroAcu r;
    if (fin == std::string_view::npos) {
      r.Texto = std::string(bytes.substr(i));
      r.Fin.clear();
      i = bytes.size();
    } else {
      r.Texto = std::string(bytes.substr(i, fin - i));
      // The bound check keeps a CR that is the last byte from being read as the start of a pair.
      const bool crlf = bytes[fin] == '\r' && fin + 1 < bytes.size() && bytes[fin + 1] == '\n';
      r.Fin = std::string(bytes.substr(fin, crlf ? 2 : 1));
      i = fin + r.Fin.size();
    }
    trabajo.registros_.push_back(std::move(r));
  }
  return trabajo;
}

TrabajoAcu TrabajoAcu::DeFichero(const std::string& ruta) { return DeBytes(LeeFicheroEntero(ruta)); }

std::string TrabajoAcu::Bytes() const {
  std::string bytes;
  for (const RegistroAcu& r : registros_) {
    bytes += r.Texto;
    bytes += r.Fin;
  }
  return bytes;
}

void TrabajoAcu::Anade(std::string texto) {
  // Without this the new text would be joined onto the previous last line when the job is written
  // back.
  if (!registros_.empty() && registros_.back().Fin.empty()) {
    registros_.back().Fin = "\r\n";
  }
  registros_.push_back({std::move(texto), "\r\n"});
}

std::optional<std::string> TrabajoAcu::FactorEscala() const {
  for (const RegistroAcu& r : registros_) {
    // Only the first matching record counts; later "64KI" records are never looked at.
    if (CabezaAcu(r.Texto) == "64KI" && Medio(r.Texto, 5, 1) == ">") {
      return Recorta(ColumnasAcu(r.Texto, 102, 117));
    }
  }
  return std::nullopt;
}

std::string_view NombreClaseAcu(ClaseAcu clase) {
  switch (clase) {
    case ClaseAcu::kNormal:
      return "Normal";
    case ClaseAcu::kControl:
      return "Control";
    case ClaseAcu::kReplanteados:
      return "Replanteados";
    case ClaseAcu::kComprobacion:
      return "Comprobaci\xf3n";
    case ClaseAcu::kReferencia:
      return "Referencia";
    case ClaseAcu::kEliminados:
      return "Eliminados";
    case ClaseAcu::kConstruccion:
      return "Construcci\xf3n";
    case ClaseAcu::kAjustados:
      return "Ajustados";
    case ClaseAcu::kMedios:
      return "Medios";
    case ClaseAcu::kCargados:
      return "Cargados/Tecleados";
  }
  return {};
}

std::optional<ClaseAcu> ClaseDeEstadoAcu(char estado) {
  switch (estado) {
    case '1':
      return ClaseAcu::kNormal;
    case '2':
      return ClaseAcu::kControl;
    case '3':
      return ClaseAcu::kReplanteados;
    case '4':
      return ClaseAcu::kComprobacion;
    case '5':
      return ClaseAcu::kReferencia;
    case '6':
    case '7':
    case '8':
    case '9':
    case ':':
    // Characters '6' to '@' are consecutive in ASCII, except ';', '<' and '=', which have classes
    // of their own below.
    case '>':
    case '?':
    case '@':
      return ClaseAcu::kEliminados;
    case ';':
      return ClaseAcu::kConstruccion;
    case '<':
      return ClaseAcu::kAjustados;
    case '=':
      return ClaseAcu::kMedios;
    default:
      return std::nullopt;
  }
}

std::optional<ClaseAcu> ClaseDePuntoAcu(std::string_view linea) {
  // The origin is tested first, so a "69IX" record with origin "11" is Cargados/Tecleados, not
  // Construcción.
  if (OrigenPuntoAcu(linea) == "11") {
    return ClaseAcu::kCargados;
  }
  if (CabezaAcu(linea) == "69IX") {
    return ClaseAcu::kConstruccion;
  }
  return std::nullopt;
}

ClasesAcu ClasesAcuPredeterminadas() {
  ClasesAcu clases{};
  clases.fill(true);
  clases[static_cast<std::size_t>(ClaseAcu::kReplanteados)] = false;
  clases[static_cast<std::size_t>(ClaseAcu::kEliminados)] = false;
  clases[static_cast<std::size_t>(ClaseAcu::kCargados)] = false;
  return clases;
}

std::optional<std::string_view> CompruebaFactorEscalaAcu(std::string_view tecleado) {
  if (EstaEnBlanco(tecleado)) {
    return kFaltaFactorEscalaAcu;
  }
  double factor = 0;
  try {
    factor = LeeNumeroTecleado(tecleado);
  } catch (const ErrorNumero&) {
    return kFactorFueraDeRango;
  }
  // Both bounds are inclusive: 0.5 and 1.5 pass; a text that cannot be read gets the same range
  // message.
  if (factor > 1.5 || factor < 0.5) {
    return kFactorFueraDeRango;
  }
  return std::nullopt;
}

bool DatosProyectoCompletos(const DatosProyectoAcu& datos) {
  return !EstaEnBlanco(datos.Trabajo) && !EstaEnBlanco(datos.Carretera) && !EstaEnBlanco(datos.Intervalo);
}

std::optional<std::string> TrabajoDeTitulo(std::string_view titulo) {
  // A title of exactly ".dc" passes and yields an empty name; "job1.DC" yields "job1".
  if (titulo.size() < 3) {
    return std::nullopt;
  }
  const std::string_view fin = titulo.substr(titulo.size() - 3);
  if (fin[0] == '.' && std::toupper(static_cast<unsigned char>(fin[1])) == 'D' &&
      std::toupper(static_cast<unsigned char>(fin[2])) == 'C') {
    return std::string(titulo.substr(0, titulo.size() - 3));
  }
  return std::nullopt;
}

}  // namespace velorin
