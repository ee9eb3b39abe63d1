/*
 * Drives the prism measurements over the serial line. It builds the instrument commands ("PG,3=",
 * "WG,27=", "WG,26=", "RG,n"), takes a label's value out of an answer and runs two dialogues.
 * DialogoRonda, for every repetition, takes each point through fixed phases: the mode once at the
 * start, then both angles, a pause, the turn, the measurement, a pause and one read per label,
 * with the measurement phases repeated `mediciones` times. Each measurement is reported through
 * AvisosRonda. MedirPrisma chains DialogoPaso steps for a single measurement and passes each value
 * read to its avisos. Ronda and MedirPrisma are the Operacion wrappers, and LogRonda writes the
 * round's log.
 */
#include "core/comm/prismas.h"

#include <algorithm>
#include <limits>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin::comm {
namespace {

// Indexed by the ModoMedida value, so both arrays and the enum must keep the same order: "TRK"
// sends "PG,3=1", "Fast Estandard" "PG,3=3".
constexpr std::array<const char*, 4> kNombresModos = {"Estandard", "D", "TRK", "Fast Estandard"};
constexpr std::array<const char*, 4> kCodigosModos = {"0", "4", "1", "3"};

// The status shown while each label of kEtiquetasRonda is read.
constexpr std::array<std::string_view, 7> kEstadosLectura = {
    "Leyendo Angulo HZ",    "Leyendo Angulo V",     "Leyendo Distancia Geométrica", "Leyendo Coordenada X",
    "Leyendo Coordenada Y", "Leyendo Coordenada Z", "Leyendo Nº de Punto"};

// Added to the status after each command step whose answer came in time.
constexpr std::string_view kLecturaCorrecta = "Lectura correcta";
// A read that times out says so in the status field (without accents, as
// the instrument window always has).
constexpr std::string_view kSinComunicacionLectura = "No hay comunicacion con estacion";

// The phases of a point and of a measurement (see DialogoRonda).
constexpr int kFaseModo = -1;
// Phase numbers: -1 mode, 0 horizontal angle, 1 vertical angle, 2 pause, 3 turn, 4 measurement, 5
// pause, then one read phase per label of kEtiquetasRonda, in order.
constexpr int kFaseGiro = 3;
constexpr int kFaseMedida = 4;
constexpr int kFasePrimeraLectura = 6;
// kEstadosLectura needs one text per label, because the read phases index both arrays alike.
constexpr int kFaseUltimaLectura = kFasePrimeraLectura + static_cast<int>(kEtiquetasRonda.size()) - 1;

// Only the last byte counts: "7=1.2>" qualifies, "7=1.2>\r\n" does not.
bool AcabaEnPrompt(std::string_view b) { return !b.empty() && b.back() == '>'; }

// An empty value and the error mark both count as not given.
bool Dado(const std::string& valor) { return !valor.empty() && valor != kValorError; }

}  // namespace

std::span<const char* const> NombresModosMedida() { return kNombresModos; }

// Exact, case-sensitive match against the shown names. The position found becomes the ModoMedida
// value, and an unknown name gives none.
std::optional<ModoMedida> ModoMedidaDeNombre(std::string_view nombre) {
  for (std::size_t i = 0; i < kNombresModos.size(); ++i) {
    if (nombre == kNombresModos[i]) {
      return static_cast<ModoMedida>(i);
    }
  }
  return std::nullopt;
}

// No range check: `modo` must be one of the four values.
const char* NombreModoMedida(ModoMedida modo) { return kNombresModos[static_cast<std::size_t>(modo)]; }
const char* CodigoModoMedida(ModoMedida modo) { return kCodigosModos[static_cast<std::size_t>(modo)]; }

std::string OrdenModo(ModoMedida modo) { return std::string("PG,3=") + CodigoModoMedida(modo); }
std::string OrdenAnguloH(Fijo4 angulo) { return "WG,27=" + TextoNumero(angulo.Valor()); }
std::string OrdenAnguloV(Fijo4 angulo) { return "WG,26=" + TextoNumero(angulo.Valor()); }
std::string OrdenLectura(int etiqueta) { return "RG," + TextoEntero(etiqueta); }

// Splits the answer at every CR or LF and returns the rest of the first piece that starts with
// "n=". A CR LF pair leaves an empty piece between them, which never matches. For label 7,
// "7=12.3456\r\n>" gives "12.3456" and "7=1.5>" gives "1.5". An answer without the label gives an
// empty string.
std::string ValorEtiquetaRespuesta(std::string_view respuesta, int etiqueta) {
  const std::string marca = TextoEntero(etiqueta) + "=";
  for (std::size_t inicio = 0; inicio < respuesta.size();) {
    std::size_t fin = respuesta.find_first_of("\r\n", inicio);
    if (fin == std::string_view::npos) {
      fin = respuesta.size();
    }
    std::string_view linea = respuesta.substr(inicio, fin - inicio);
    if (fin == respuesta.size() && linea.ends_with('>')) {
      linea.remove_suffix(1);  // the prompt right after the value
    }
    // starts_with on "n=" keeps label 7 from matching a "37=" line.
    if (linea.starts_with(marca)) {
      return std::string(linea.substr(marca.size()));
    }
    inicio = fin + 1;
  }
  return {};
}

// Only the error mark makes a measurement incomplete. Empty values still count as complete.
bool MedidaPrisma::Completa() const {
  return std::all_of(Valores.begin(), Valores.end(), [](const std::string& v) { return v != kValorError; });
}

DialogoRonda::DialogoRonda(std::vector<RegPrisma> puntos, AjustesRonda ajustes, AvisosRonda& avisos)
    : puntos_(std::move(puntos)), ajustes_(ajustes), avisos_(avisos) {
  // Zero or negative settings still run one repetition and one measurement.
  ajustes_.repeticiones = std::max(ajustes_.repeticiones, 1);
  ajustes_.mediciones = std::max(ajustes_.mediciones, 1);
}

// Each Paso carries the command, the time allowed, whether a time-out stops the round, and the
// status to show. The mode step is not obligatory, so an unanswered "PG,3=" does not stop the
// round.
DialogoRonda::Paso DialogoRonda::PasoActual() const {
  if (fase_ == kFaseModo) {
    return {OrdenModo(ajustes_.modo), kEsperaModoMs, false,
            std::string("Modo Medición ") + NombreModoMedida(ajustes_.modo)};
  }
  const RegPrisma& p = puntos_[punto_];
  switch (fase_) {
    case 0:
      return {OrdenAnguloH(p.AHz), kEsperaHzMs, true, {}};
    case 1:
      return {OrdenAnguloV(p.AV), kEsperaVMs, true, {}};
    case 2:
      // Phases 2 and 5 send nothing. Tiempo ends them as done once their duration has passed.
      return {{}, kPausaGiroMs, true, {}};
    case kFaseGiro:
      return {std::string(kOrdenGiro), kEsperaGiroMs, true, "Moviendo Estación..."};
    case kFaseMedida:
      return {std::string(kOrdenMedida), kEsperaMedidaMs, true, {}};
    case kFaseMedida + 1:
      return {{}, kPausaMedidaMs, true, "Midiendo..."};
    default:
      break;
  }
  // Read phases map to label index 0 onward, and the status text uses the same index.
  const auto i = static_cast<std::size_t>(fase_ - kFasePrimeraLectura);
  return {OrdenLectura(kEtiquetasRonda[i]), kEsperaLecturaMs, true, std::string(kEstadosLectura[i])};
}

void DialogoRonda::Empieza(Ms ahora, Salida& salida) {
  fase_ = kFaseModo;
  Inicia(ahora, salida);
}

// Every step starts with an empty answer buffer and its deadline set from `ahora`.
void DialogoRonda::Inicia(Ms ahora, Salida& salida) {
  const Paso p = PasoActual();
  inicioPaso_ = ahora;
  ultimoByte_ = ahora;
  recibido_.clear();
  // Each "TG" starts a fresh record holding the current repetition, measurement and point number.
  // The reads that follow fill its Valores.
  if (fase_ == kFaseMedida) {
    medida_ = MedidaPrisma{};
    medida_.Repeticion = repeticion_;
    medida_.Medicion = medicion_;
    medida_.Numero = puntos_[punto_].Numero;
    avisos_.Medicion(repeticion_, medicion_);
  }
  if (!p.estado.empty()) {
    salida.estados.push_back(p.estado);
  }
  if (!p.orden.empty()) {
    salida.envio += p.orden;
    salida.envio += '\r';
    avisos_.Orden(p.orden);
  }
  plazo_ = ahora + p.duracion;
}

void DialogoRonda::Recibe(std::string_view bytes, Ms ahora, Salida& salida) {
  if (!Recoge(bytes, ahora, salida) || PasoActual().orden.empty()) {
    return;  // bytes during a pause are forgotten at the next command
  }
  // A complete answer ends the step at once. Otherwise the deadline is the step's limit, or
  // earlier, kAsientoMs after the last byte, while the buffer ends in '>'.
  if (RespuestaCompleta(recibido_, 0)) {
    Acaba(true, ahora, salida);
    return;
  }
  const Ms limite = inicioPaso_ + PasoActual().duracion;
  plazo_ = AcabaEnPrompt(recibido_) ? std::min(limite, ultimoByte_ + kAsientoMs) : limite;
}

void DialogoRonda::Tiempo(Ms ahora, Salida& salida) {
  if (Terminado()) {
    return;
  }
  // A prompt settles the step only if settling would come before the limit. Once the limit is
  // reached, an unfinished answer is a time-out.
  const Paso p = PasoActual();
  const Ms limite = inicioPaso_ + p.duracion;
  if (p.orden.empty()) {
    if (ahora >= limite) {
      Acaba(true, ahora, salida);
    }
    return;
  }
  // A prompt after data settles unless the time allowed runs out first.
  const Ms asentado = ultimoByte_ + kAsientoMs;
  if (AcabaEnPrompt(recibido_) && asentado < limite && RespuestaCompleta(recibido_, ahora - ultimoByte_)) {
    Acaba(true, ahora, salida);
  } else if (ahora >= limite) {
    Acaba(false, ahora, salida);
  } else {
    plazo_ = AcabaEnPrompt(recibido_) ? std::min(limite, asentado) : limite;
  }
}

// Only marks the stop: nothing is sent and the step under way runs to its end.
void DialogoRonda::Cancela(Ms, Salida&) { parar_ = true; }

// A read that times out stores kValorError. A timed-out obligatory step shows the no-communication
// status on reads, emits what was measured and fails the round, unless a stop was asked for.
void DialogoRonda::Acaba(bool aTiempo, Ms ahora, Salida& salida) {
  const Paso p = PasoActual();
  const bool lectura = fase_ >= kFasePrimeraLectura;
  if (lectura) {
    medida_.Valores[static_cast<std::size_t>(fase_ - kFasePrimeraLectura)] =
        aTiempo ? Recorta(ValorEtiquetaRespuesta(
                      recibido_, kEtiquetasRonda[static_cast<std::size_t>(fase_ - kFasePrimeraLectura)]))
                : std::string(kValorError);
  }
  if (!p.orden.empty() && aTiempo) {
    salida.estados.emplace_back(kLecturaCorrecta);
  }
  const bool fallo = !aTiempo && p.obligatoria;
  if (fallo && lectura) {
    salida.estados.emplace_back(kSinComunicacionLectura);
    EmiteMedida();  // what was read; its differences stay blank
  } else if (lectura && fase_ == kFaseUltimaLectura) {
    EmiteMedida();
  } else if (fase_ == kFaseGiro && aTiempo) {
    avisos_.Punto(repeticion_, puntos_[punto_]);
  }
  // The user's stop is looked at once the step has ended, and wins over a
  // time-out.
  if (parar_) {
    Termina(Fin::kCancelado, std::string(kProcesoCancelado));
    return;
  }
  if (fallo) {
    Termina(salida, kErrorComunicacion, Fin::kFallo, std::string(kSinComunicacionEstacion));
    return;
  }
  if (!Avanza()) {
    Termina(Fin::kHecho, std::string(kMedicionesRealizadas));
    return;
  }
  Inicia(ahora, salida);
}

// Advances phase by phase, then repeats the measurement from phase 4, then moves to the next point
// at phase 0, then to the next repetition. With 2 points, 2 measurements and 1 repetition, the run
// is point 0 twice, point 1 twice, and then it is done.
bool DialogoRonda::Avanza() {
  if (fase_ < kFaseUltimaLectura) {
    ++fase_;
    return true;
  }
  if (medicion_ < ajustes_.mediciones) {
    ++medicion_;
    fase_ = kFaseMedida;
    return true;
  }
  medicion_ = 1;
  fase_ = 0;
  if (++punto_ < puntos_.size()) {
    return true;
  }
  punto_ = 0;
  return ++repeticion_ <= ajustes_.repeticiones;
}

// Differences are shown only when X, Y and Z (values 3 to 5) are all given and parse as numbers.
// They are absolute, in metres with three decimals.
void DialogoRonda::EmiteMedida() {
  const RegPrisma& p = puntos_[punto_];
  const std::array<Fijo4, 3> teoricas = {p.X, p.Y, p.Z};
  bool todas = true;
  for (std::size_t i = 0; i < 3; ++i) {
    todas = todas && Dado(medida_.Valores[3 + i]);
  }
  std::array<std::string, 3> diferencias;
  bool fuera = false;
  try {
    for (std::size_t i = 0; todas && i < 3; ++i) {
      // In ten-thousandths, exactly: the value as it would be stored against
      // the stored theoretical one.
      const std::int64_t medida = LeeFijo4(medida_.Valores[3 + i]);
      const std::int64_t teorica = teoricas[i].Crudo();
      constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
      constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
      // Refuses any pair whose subtraction would overflow, or whose result would be the minimum,
      // which cannot be negated.
      if ((teorica >= 0 && medida <= kMin + teorica) || (teorica < 0 && medida > kMax + teorica)) {
        todas = false;  // no difference that fits
        break;
      }
      const std::int64_t d = medida - teorica;
      // Example: theoretical 100.0000 and measured 100.0150 give a raw 150, shown as "0.015",
      // about 15 mm against the tolerance.
      diferencias[i] = Recorta(FormatoNum(Fijo4::DesdeCrudo(d < 0 ? -d : d), 3, 0));
      // The difference as shown, in millimetres, against the tolerance.
      fuera = fuera || LeeNumero(diferencias[i]) * 1000.0 > ajustes_.toleranciaMm;
    }
  } catch (const ErrorNumero&) {
    todas = false;  // a value no number can hold: no difference to show
  }
  // When a difference cannot be made, the measurement goes out with blank differences and no
  // tolerance flag set here.
  if (todas) {
    medida_.Diferencias = diferencias;
    medida_.FueraDeTolerancia = fuera;
  }
  avisos_.Medida(medida_);
}

std::vector<std::string> CabeceraLogRonda(const std::string& fecha, const std::string& hora) {
  return {"Fichero de Log " + fecha, "Hora Inicio : " + hora, "Repeticion, Medicion, Prisma, Hz, V, Dg,X ,Y ,Z"};
}

// Repetition, measurement and point number, then only values 0 to 5. Label 5's value is not
// written.
std::string LineaLogRonda(const MedidaPrisma& m) {
  std::string linea = TextoEntero(m.Repeticion) + "," + TextoEntero(m.Medicion) + "," + TextoEntero(m.Numero);
  for (std::size_t i = 0; i < 6; ++i) {
    linea += "," + m.Valores[i];
  }
  return linea;
}

std::string FinLogRonda(const std::string& hora) { return "Hora Fin : " + hora; }

namespace {

// Runs one DialogoRonda. When it ends, its state and message become the result and are announced,
// flagged as an error only on kFallo.
class Ronda : public Operacion {
 public:
  Ronda(std::vector<RegPrisma> puntos, AjustesRonda ajustes, AvisosRonda& avisos)
      : puntos_(std::move(puntos)), ajustes_(ajustes), avisos_(avisos) {}

  std::unique_ptr<Dialogo> Siguiente(Dialogo* anterior, AvisosTransferencia& avisos, Ms) override {
    if (anterior == nullptr) {
      return std::make_unique<DialogoRonda>(puntos_, ajustes_, avisos_);
    }
    resultado_.fin = anterior->Estado();
    resultado_.mensaje = anterior->Mensaje();
    avisos.Mensaje(anterior->Mensaje(), anterior->Estado() == Fin::kFallo);
    return nullptr;
  }

  void Aborta(const std::string& mensaje, AvisosTransferencia& avisos, Ms) override {
    resultado_.fin = Fin::kFallo;
    resultado_.mensaje = mensaje;
    avisos.Mensaje(mensaje, true);
  }

 private:
  std::vector<RegPrisma> puntos_;
  AjustesRonda ajustes_;
  AvisosRonda& avisos_;
};

}  // namespace

// One exchange of "Medir Prisma": a command and its answer within 10 s of
// it, or a pause. Shows `estado` when it begins.
class DialogoPaso : public Dialogo {
 public:
  DialogoPaso(std::string orden, Ms duracion, std::string estado)
      : orden_(std::move(orden)), duracion_(duracion), estado_(std::move(estado)) {}

  // The command is sent with a CR and also shown in the status.
  void Empieza(Ms ahora, Salida& salida) override {
    inicio_ = ahora;
    ultimoByte_ = ahora;
    if (!estado_.empty()) {
      salida.estados.push_back(estado_);
    }
    if (!orden_.empty()) {
      salida.envio += orden_ + "\r";
      salida.estados.push_back(orden_);
    }
    plazo_ = ahora + duracion_;
  }
  void Recibe(std::string_view bytes, Ms ahora, Salida& salida) override {
    // Same settling rule as DialogoRonda::Recibe: a complete answer ends the step as done.
    if (!Recoge(bytes, ahora, salida) || orden_.empty()) {
      return;
    }
    if (RespuestaCompleta(recibido_, 0)) {
      Termina(salida, kLecturaCorrecta, Fin::kHecho);
      return;
    }
    plazo_ = AcabaEnPrompt(recibido_) ? std::min(inicio_ + duracion_, ultimoByte_ + kAsientoMs) : inicio_ + duracion_;
  }
  void Tiempo(Ms ahora, Salida& salida) override {
    if (Terminado()) {
      return;
    }
    // Pauses end as done. A command step that reaches its limit without a complete answer fails
    // with the no-communication message.
    const Ms limite = inicio_ + duracion_;
    if (orden_.empty()) {
      if (ahora >= limite) {
        Termina(Fin::kHecho);
      }
      return;
    }
    const Ms asentado = ultimoByte_ + kAsientoMs;
    if (AcabaEnPrompt(recibido_) && asentado < limite && RespuestaCompleta(recibido_, ahora - ultimoByte_)) {
      Termina(salida, kLecturaCorrecta, Fin::kHecho);
    } else if (ahora >= limite) {
      Termina(salida, kErrorComunicacion, Fin::kFallo, std::string(kSinComunicacionEstacion));
    } else {
      plazo_ = AcabaEnPrompt(recibido_) ? std::min(limite, asentado) : limite;
    }
  }
  // This step cannot be cancelled, and a cancel request is ignored.
  void Cancela(Ms, Salida&) override {}
  bool Cancelable() const override { return false; }

 private:
  std::string orden_;
  Ms duracion_;
  std::string estado_;
  Ms inicio_ = 0;
};

class MedirPrisma : public Operacion {
 public:
  explicit MedirPrisma(AvisosMedirPrisma& avisos) : avisos_(avisos) {}

  // Steps: 1 "TG", 2 the measuring pause, then for label i step 3+2i is the pause kPausas[i] and
  // step 4+2i its read. Any step that did not end as done aborts the operation with its message.
  std::unique_ptr<Dialogo> Siguiente(Dialogo* anterior, AvisosTransferencia& avisos, Ms) override {
    if (anterior != nullptr) {
      if (anterior->Estado() != Fin::kHecho) {
        Aborta(anterior->Mensaje(), avisos, 0);
        return nullptr;
      }
      // Looks at the step just finished: for step 4, (4-3)/2 gives label index 0.
      if (paso_ >= 3 && (paso_ - 3) % 2 == 1) {  // a read has been answered
        const int etiqueta = kEtiquetasMedirPrisma[static_cast<std::size_t>((paso_ - 3) / 2)];
        avisos_.Valor(etiqueta, ValorEtiquetaRespuesta(anterior->Recibido(), etiqueta));
      }
    }
    ++paso_;
    // Steps: 1 "TG", 2 the 5 s pause, then for each label its pause and its
    // read.
    constexpr std::array<Ms, 6> kPausas = {0, 1000, 500, 500, 500, 500};
    constexpr std::array<const char*, 6> kEstados = {"Leyendo Hz", "Leyendo V", "Leyendo Do",
                                                     "Leyendo X",  "Leyendo Y", "Leyendo Z"};
    if (paso_ == 1) {
      return std::make_unique<DialogoPaso>(std::string(kOrdenMedida), kEsperaLecturaMs, std::string());
    }
    if (paso_ == 2) {
      return std::make_unique<DialogoPaso>(std::string(), kPausaMedidaMs, "Midiendo...");
    }
    const int lectura = (paso_ - 3) / 2;
    // After the read of the last label of kEtiquetasMedirPrisma there is no further step, and the
    // operation ends.
    if (lectura >= static_cast<int>(kEtiquetasMedirPrisma.size())) {
      return nullptr;
    }
    const auto i = static_cast<std::size_t>(lectura);
    if ((paso_ - 3) % 2 == 0) {
      return std::make_unique<DialogoPaso>(std::string(), kPausas[i], std::string());
    }
    return std::make_unique<DialogoPaso>(OrdenLectura(kEtiquetasMedirPrisma[i]), kEsperaLecturaMs, kEstados[i]);
  }

  void Aborta(const std::string& mensaje, AvisosTransferencia& avisos, Ms) override {
    resultado_.fin = Fin::kFallo;
    resultado_.mensaje = mensaje;
    avisos.Mensaje(mensaje, true);
  }

 private:
  AvisosMedirPrisma& avisos_;
  int paso_ = 0;
};

std::unique_ptr<Operacion> OperacionMedirPrisma(AvisosMedirPrisma& avisos) {
  return std::make_unique<MedirPrisma>(avisos);
}

std::unique_ptr<Operacion> OperacionRonda(std::vector<RegPrisma> puntos, AjustesRonda ajustes, AvisosRonda& avisos) {
  return std::make_unique<Ronda>(std::move(puntos), ajustes, avisos);
}

// Creates or truncates the file and writes the three header lines at once. If it cannot be opened,
// ErrorFichero names the path.
LogRonda::LogRonda(const std::string& ruta, const std::string& fecha, const std::string& hora) : ruta_(ruta) {
  fichero_ = AbreFicheroC(ruta, "wb");
  if (fichero_ == nullptr) {
    throw ErrorFichero(MensajeNoGuardado(ruta), ruta);
  }
  for (const std::string& linea : CabeceraLogRonda(fecha, hora)) {
    Linea(linea);
  }
}

LogRonda::~LogRonda() {
  if (fichero_ != nullptr) {
    std::fclose(fichero_);
  }
}

// A measurement holding any error mark is left out of the log.
void LogRonda::Medida(const MedidaPrisma& m) {
  if (m.Completa()) {
    Linea(LineaLogRonda(m));
  }
}

void LogRonda::Fin(const std::string& hora) { Linea(FinLogRonda(hora)); }

// Each line is converted to CP1252, ends in CR LF and is flushed at once, so a failed write throws
// at that line.
void LogRonda::Linea(const std::string& linea) {
  const std::string bytes = Utf8ACp1252(linea) + "\r\n";
  if (std::fwrite(bytes.data(), 1, bytes.size(), fichero_) != bytes.size() || std::fflush(fichero_) != 0) {
    throw ErrorFichero(MensajeNoGuardado(ruta_), ruta_);
  }
}

}  // namespace velorin::comm
