#pragma once

// The transfer journal: every download writes its own dialogue with the
// instrument (the command sent and every byte received, with their times) to
// a journal file, flushed after every piece. When a field day's download
// fails half way, or the PC or the line dies, what arrived can be recovered
// from the journal instead of downloading again.
//
// Format (bytes; every line ends with CR LF; texts are Windows-1252):
//
//   VELORIN-DIARIO 1
//   # Puerto: /dev/ttyS0            lines beginning "#": what the transfer was
//   # Linea: 9600,n,8,1
//   # Instrumento: GDM
//   # Inicio: 2026-12-13 09:15:02
//   # Modo: orden                   orden | fin | prompt (how the answer ends)
//   TX <ms> <n>                     n bytes sent, then the bytes and CR LF
//   RX <ms> <n>                     n bytes received, then the bytes and CR LF
//   EV <ms> <texto>                 an event on one line: a status text, or
//                                   "Completo" when the download ended well
//
// <ms> counts milliseconds since the journal began.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/comm/dialogos.h"

namespace velorin::comm {

inline constexpr std::string_view kCabeceraDiario = "VELORIN-DIARIO 1";
inline constexpr std::string_view kExtensionDiario = ".diario";
inline constexpr std::string_view kEventoCompleto = "Completo";

// How the answer of the journalled download ends.
enum class ModoDiario { kOrden, kFin, kPrompt };

struct DatosDiario {
  std::string puerto;       // UTF-8
  std::string linea;        // "9600,n,8,1"
  std::string instrumento;  // the instrument type text
  std::string inicio;       // the start time, for people
  ModoDiario modo = ModoDiario::kOrden;
};

// Writes a journal. The file is created (replacing an older one) when the
// object is made; each record is flushed at once. Writing errors are
// remembered, never thrown in the middle of a transfer: Fallo() says so.
class Diario {
 public:
  // Throws ErrorFichero when the file cannot be created.
  Diario(std::string ruta, const DatosDiario& datos, Ms inicio);
  Diario(const Diario&) = delete;
  Diario& operator=(const Diario&) = delete;
  ~Diario();

  void Envio(Ms ahora, std::string_view bytes);
  void Recepcion(Ms ahora, std::string_view bytes);
  void Evento(Ms ahora, std::string_view texto);  // UTF-8; stored as cp1252, one line

  // Moves the journal to `destino` (replacing a file there). Throws
  // ErrorFichero when it cannot.
  void Mueve(const std::string& destino);
  // Closes the file (writing no more).
  void Cierra();

  const std::string& Ruta() const { return ruta_; }
  bool RecibioDatos() const { return recibido_; }
  bool Fallo() const { return fallo_; }

 private:
  void Registro(std::string_view tipo, Ms ahora, std::string_view bytes);
  void Escribe(std::string_view bytes);

  std::string ruta_;
  std::FILE* fichero_ = nullptr;
  Ms inicio_ = 0;
  bool recibido_ = false;
  bool fallo_ = false;
};

struct RegistroDiario {
  enum class Tipo { kEnvio, kRecepcion, kEvento };
  Tipo tipo;
  Ms ms = 0;
  std::string datos;  // the bytes, or the event's text (cp1252)
};

struct ContenidoDiario {
  std::vector<std::string> comentarios;  // the "#" lines without "# " (cp1252)
  std::optional<ModoDiario> modo;
  std::vector<RegistroDiario> registros;
  bool cortado = false;  // the file ends in the middle of a record
};

// Reads a journal. A record cut short at the end of the file (the PC died
// while writing) keeps the bytes that are there and sets `cortado`. Anything
// else that is not the format throws Error naming the file and line.
ContenidoDiario LeeDiario(std::string_view bytes, const std::string& ruta);

// The journal for people: the "#" lines, then one line per record with its
// time, "PC -> ", "Estación -> " or "Suceso: " and the bytes shown with
// <CR>, <LF> and <xx> for other control bytes. UTF-8.
std::string MuestraDiario(const ContenidoDiario& diario);

// The last download of a journal rebuilt from the bytes received: as the
// completed download was saved when the journal says it completed (replaying
// the bytes through the same dialogue at their times); otherwise every line
// received, the cut last one too, each with CR LF. Received bytes before the
// last command sent count for nothing.
std::string RecuperaVolcado(const ContenidoDiario& diario);

}  // namespace velorin::comm
