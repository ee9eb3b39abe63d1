#pragma once

// The automatic prism measurement with a motorised Geodimeter: for every
// point of the list, pass after pass, the instrument is turned to the stored
// angles, measures, and the angles, distance and coordinates are read back
// and compared with the point's theoretical coordinates. One dialogue over a
// port opened once (sans-IO, as every dialogue in dialogos.h): the driver
// feeds it bytes, time and the user's stop; the display and the log learn of
// each step through AvisosRonda.

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bases/prismas.h"
#include "core/comm/dialogos.h"
#include "core/comm/transferencia.h"

namespace velorin::comm {

// The measuring modes of "Modo Medida:", in the list's order.
enum class ModoMedida { kEstandard, kD, kTrk, kFastEstandard };
std::span<const char* const> NombresModosMedida();  // "Estandard", "D", "TRK", "Fast Estandard"
std::optional<ModoMedida> ModoMedidaDeNombre(std::string_view nombre);
const char* NombreModoMedida(ModoMedida modo);
const char* CodigoModoMedida(ModoMedida modo);  // "0", "4", "1", "3"

// How long each step may take or lasts, from its command.
inline constexpr Ms kEsperaModoMs = 2000;  // the mode's answer, awaited without failing
inline constexpr Ms kEsperaHzMs = 10000;
inline constexpr Ms kEsperaVMs = 30000;
inline constexpr Ms kPausaGiroMs = 1000;
inline constexpr Ms kEsperaGiroMs = 30000;
inline constexpr Ms kEsperaMedidaMs = 15000;
inline constexpr Ms kPausaMedidaMs = 5000;
inline constexpr Ms kEsperaLecturaMs = 10000;

// The labels read after each measurement, in order: horizontal angle,
// vertical angle, slope distance, X, Y, Z, point number.
inline constexpr std::array<int, 7> kEtiquetasRonda = {7, 8, 9, 38, 37, 39, 5};

inline constexpr std::string_view kMedicionesRealizadas = "Mediciones Realizadas";
inline constexpr std::string_view kProcesoCancelado = "Proceso Cancelado";
inline constexpr std::string_view kSinComunicacionEstacion = "No hay comunicación con Estación";
inline constexpr std::string_view kErrorComunicacion = "Error Comunicación";
inline constexpr std::string_view kNoHayPuntosDefinidos = "No hay Puntos Definidos";
// What a read that timed out gives.
inline constexpr std::string_view kValorError = "Error";

// The commands (without their CR).
std::string OrdenModo(ModoMedida modo);  // "PG,3=" + code
std::string OrdenAnguloH(Fijo4 angulo);  // "WG,27=" + number-to-text form
std::string OrdenAnguloV(Fijo4 angulo);  // "WG,26=" + number-to-text form
inline constexpr std::string_view kOrdenGiro = "WS=PH01V01";
inline constexpr std::string_view kOrdenMedida = "TG";
std::string OrdenLectura(int etiqueta);  // "RG," + n

// The value of label n in an answer: the rest of the line that begins with
// "n=" (up to CR, LF or the end), empty when there is no such line.
std::string ValorEtiquetaRespuesta(std::string_view respuesta, int etiqueta);

// One measurement of a point.
struct MedidaPrisma {
  int Repeticion = 0;
  int Medicion = 0;
  std::int16_t Numero = 0;  // the list's point number (label 5 is read and not used)
  // Labels 7, 8, 9, 38, 37, 39 and 5 as received, blanks around them
  // removed; "Error" for a read that timed out, empty for one not made.
  std::array<std::string, 7> Valores;
  // |measured - theoretical| of X, Y, Z with three decimals; blank when a
  // value is missing or "Error".
  std::array<std::string, 3> Diferencias;
  bool FueraDeTolerancia = false;  // a difference above the tolerance
  // Every value read: the measurement goes to the log.
  bool Completa() const;
};

struct AjustesRonda {
  ModoMedida modo = ModoMedida::kEstandard;
  int repeticiones = 1;
  int mediciones = 1;
  double toleranciaMm = 10;
};

class AvisosRonda {
 public:
  virtual ~AvisosRonda() = default;
  // The instrument has turned to a point: its number and theoretical X, Y, Z.
  virtual void Punto(int repeticion, const RegPrisma& punto) = 0;
  // A measurement begins: the measured and difference fields are cleared.
  virtual void Medicion(int repeticion, int medicion) = 0;
  // A command has been sent (the field of the last command).
  virtual void Orden(const std::string& orden) = 0;
  // A measurement has been read (also the one a time-out cut short).
  virtual void Medida(const MedidaPrisma& medida) = 0;
};

// The run: the mode, then for each pass and point the pointing (horizontal
// and vertical angle, 1 s, the turn) and each measurement ("TG", 5 s, the
// seven reads). Before every command the bytes received are forgotten. Ends
// with Fin::kHecho ("Mediciones Realizadas"), Fin::kCancelado after the
// user's stop (checked after every wait and pause; it wins over a time-out)
// or Fin::kFallo ("No hay comunicación con Estación", status "Error
// Comunicación") when an answer does not come in time; after a read times
// out the remaining reads are skipped. `puntos` must not be empty.
class DialogoRonda : public Dialogo {
 public:
  DialogoRonda(std::vector<RegPrisma> puntos, AjustesRonda ajustes, AvisosRonda& avisos);
  void Empieza(Ms ahora, Salida& salida) override;
  void Recibe(std::string_view bytes, Ms ahora, Salida& salida) override;
  void Tiempo(Ms ahora, Salida& salida) override;
  void Cancela(Ms ahora, Salida& salida) override;
  bool Cancelable() const override { return true; }

 private:
  // The step at hand: a command and its wait, or a pause.
  struct Paso {
    std::string orden;  // empty for a pause
    Ms duracion = 0;    // the wait or the pause
    bool obligatoria = true;
    std::string estado;  // shown when the step begins (may be empty)
  };
  Paso PasoActual() const;
  void Inicia(Ms ahora, Salida& salida);
  // The step at hand has ended (`aTiempo`: answered, or a pause over).
  void Acaba(bool aTiempo, Ms ahora, Salida& salida);
  bool Avanza();  // false when the run is over
  void EmiteMedida();

  std::vector<RegPrisma> puntos_;
  AjustesRonda ajustes_;
  AvisosRonda& avisos_;
  // Where the run is: the mode first (fase_ -1), then per pass and point the
  // phases 0 (horizontal), 1 (vertical), 2 (pause), 3 (turn), and per
  // measurement 4 ("TG"), 5 (pause), 6.. (the reads).
  int repeticion_ = 1;
  std::size_t punto_ = 0;
  int fase_ = -1;
  int medicion_ = 1;
  Ms inicioPaso_ = 0;
  bool parar_ = false;
  MedidaPrisma medida_;
};

// The run as an operation of a transfer (the port opened once for it): its
// end told through `avisos` as the window tells it: "Mediciones Realizadas"
// and "Proceso Cancelado" (information), "No hay comunicación con Estación"
// (error).
std::unique_ptr<Operacion> OperacionRonda(std::vector<RegPrisma> puntos, AjustesRonda ajustes, AvisosRonda& avisos);

// "Medir Prisma" of the point definition: "TG" (10 s), 5 s ("Midiendo..."),
// then labels 7, 8, 9, 38, 37, 39 read one by one ("Leyendo Hz", "Leyendo V",
// "Leyendo Do", "Leyendo X", "Leyendo Y", "Leyendo Z") after pauses of 0, 1,
// 0.5, 0.5, 0.5 and 0.5 s. Each exchange is a dialogue of its own, so the
// port is opened (its pending input thrown away) and closed around each read.
// A missing answer stops it: status "Error Comunicación" and the box "No hay
// comunicación con Estación"; the values already read stay.
class AvisosMedirPrisma {
 public:
  virtual ~AvisosMedirPrisma() = default;
  // The value of a label, exactly as received.
  virtual void Valor(int etiqueta, const std::string& valor) = 0;
};
inline constexpr std::array<int, 6> kEtiquetasMedirPrisma = {7, 8, 9, 38, 37, 39};
std::unique_ptr<Operacion> OperacionMedirPrisma(AvisosMedirPrisma& avisos);

// The lines of the log.
std::vector<std::string> CabeceraLogRonda(const std::string& fecha, const std::string& hora);
std::string LineaLogRonda(const MedidaPrisma& m);  // r,m,Numero,Hz,V,Dg,X,Y,Z
std::string FinLogRonda(const std::string& hora);  // "Hora Fin : " + hora

// The log file of a run, written and flushed line by line as the run goes
// (a log, not an export: what was measured stays even when the run stops).
// Lines end with CR LF. Throws ErrorFichero when it cannot be created.
class LogRonda {
 public:
  LogRonda(const std::string& ruta, const std::string& fecha, const std::string& hora);
  ~LogRonda();
  LogRonda(const LogRonda&) = delete;
  LogRonda& operator=(const LogRonda&) = delete;
  // A complete measurement's line; an incomplete one writes nothing.
  void Medida(const MedidaPrisma& m);
  void Fin(const std::string& hora);

 private:
  void Linea(const std::string& linea);
  std::string ruta_;
  std::FILE* fichero_ = nullptr;
};

}  // namespace velorin::comm
