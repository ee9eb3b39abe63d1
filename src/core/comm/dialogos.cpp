/*
 * Runs the serial dialogues as state machines that only react to calls: the Dialogo base holds the
 * end state, every byte received and the next deadline. DialogoOrden sends a command and waits for
 * the prompt. DialogoPasivoFin and DialogoPasivoPrompt only listen. The two uploads pace their
 * lines through Cadencia, a model of an output buffer draining at baud/10 bytes a second. Each
 * Recibe first runs Tiempo, so a deadline that passed before the bytes arrived is judged first.
 * Uploads send through EnviaLineaDebida, which sets plazo_ to the moment the waiting line may go,
 * and Termina clears plazo_ so an ended dialogue asks for no more calls.
 */
#include "core/comm/dialogos.h"

#include <algorithm>
#include <cmath>

#include "core/comm/ficheros_volcado.h"
#include "core/shell/texto.h"

namespace velorin::comm {

namespace {

constexpr std::string_view kEstacionPreparada = "Estación Preparada";
constexpr std::string_view kEnviando = "Enviando...";
constexpr std::string_view kEnvioRealizado = "Envío Realizado";
constexpr std::string_view kEnvioCancelado = "Envío Cancelado";
constexpr std::string_view kVolcadoFinalizado = "Volcado Finalizado";
constexpr std::string_view kVolcadoCancelado = "Volcado Cancelado";

bool FinDeLinea(char c) { return c == '\r' || c == '\n'; }

bool AcabaEnPrompt(std::string_view b) { return !b.empty() && b.back() == '>'; }

// The bytes without the prompt that ended them, then CR LF.
std::string SinPrompt(std::string_view b) {
  // Only one final '>' is removed; bytes that do not end in the prompt are kept whole and still
  // get CR LF.
  if (AcabaEnPrompt(b)) {
    b.remove_suffix(1);
  }
  std::string datos(b);
  datos += "\r\n";
  return datos;
}

// Sends the next line of an upload when its turn has come, and says when the
// one after it may go. True when every line has gone.
bool EnviaLineaDebida(const std::vector<std::string>& lineas, std::size_t& siguiente, Cadencia& cadencia, Ms ahora,
                      Salida& salida, std::optional<Ms>& plazo) {
  // Several lines can go in one call when their time has already passed; the size passed to
  // Enviada adds 2 for the CR LF.
  while (siguiente < lineas.size() && ahora >= cadencia.CuandoEnviar(lineas[siguiente].size(), ahora)) {
    const std::string& linea = lineas[siguiente++];
    salida.envio += linea;
    salida.envio += "\r\n";
    cadencia.Enviada(linea.size() + 2, ahora);
  }
  // An empty list counts as sent at once.
  if (siguiente == lineas.size()) {
    return true;
  }
  // CuandoEnviar keeps its first answer until Enviada, so this deadline does not move between
  // calls.
  plazo = cadencia.CuandoEnviar(lineas[siguiente].size(), ahora);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- Dialogo

void Dialogo::LineaPerdida() {
  // No status is pushed here because there is no Salida; the driver reads Mensaje().
  if (!Terminado()) {
    Termina(Fin::kFallo, std::string(kSinComunicacion));
  }
}

void Dialogo::Termina(Fin fin, std::string mensaje) {
  fin_ = fin;
  mensaje_ = std::move(mensaje);
  plazo_.reset();
}

void Dialogo::Termina(Salida& salida, std::string_view estado, Fin fin, std::string mensaje) {
  salida.estados.emplace_back(estado);
  Termina(fin, std::move(mensaje));
}

bool Dialogo::Recoge(std::string_view bytes, Ms ahora, Salida& salida) {
  // Time is seen to first: with a 10000 ms limit and bytes arriving at 10200, Tiempo fails the
  // dialogue and the bytes are dropped.
  Tiempo(ahora, salida);
  if (Terminado() || bytes.empty()) {
    return false;
  }
  recibido_ += bytes;
  ultimoByte_ = ahora;
  salida.estados.emplace_back(kRecibiendo);
  return true;
}

bool RespuestaCompleta(std::string_view b, Ms silencioMs) {
  if (!AcabaEnPrompt(b)) {
    return false;
  }
  // ">" alone or "abc\r\n>" is complete at once; "abc>" is complete only after 150 ms without a
  // further byte.
  if (b.size() == 1 || FinDeLinea(b[b.size() - 2])) {
    return true;
  }
  return silencioMs >= kAsientoMs;
}

// ---------------------------------------------------------------- commands

std::string OrdenDirectorio(char tipo) { return std::string("O") + tipo + "C"; }

std::string OrdenVolcado(char tipo, std::string_view nombre) {
  return std::string("O") + tipo + "=" + std::string(nombre);
}

std::string OrdenBorrado(char tipo, std::string_view nombre) {
  return std::string("K") + tipo + "=" + std::string(nombre);
}

std::string OrdenMemoria() { return "M"; }

DialogoOrden::DialogoOrden(std::string orden, Espera espera) : orden_(std::move(orden)), espera_(espera) {}

// Both clocks restart here, so the wait is counted from the command and not from construction.
void DialogoOrden::Empieza(Ms ahora, Salida& salida) {
  inicio_ = ahora;
  ultimoByte_ = ahora;
  recibido_.clear();
  salida.envio += orden_;
  salida.envio += '\r';
  salida.estados.emplace_back(kComunicando);
  plazo_ = inicio_ + kEsperaMs;
}

void DialogoOrden::Recibe(std::string_view bytes, Ms ahora, Salida& salida) {
  if (!Recoge(bytes, ahora, salida)) {
    return;
  }
  // A silence of 0 accepts only the cases that complete at once.
  if (RespuestaCompleta(recibido_, 0)) {
    Termina(Fin::kHecho);
    return;
  }
  // Example with kDesdeEnvio, start 0, and "x>" arriving at 9950: the limit is 10000 and settling
  // is 10100, so the deadline is 10000.
  const Ms limite = espera_ == Espera::kSilencio ? ultimoByte_ + kEsperaMs : inicio_ + kEsperaMs;
  plazo_ = AcabaEnPrompt(recibido_) ? std::min(limite, ultimoByte_ + kAsientoMs) : limite;
}

void DialogoOrden::Tiempo(Ms ahora, Salida& salida) {
  if (Terminado()) {
    return;
  }
  const Ms limite = espera_ == Espera::kSilencio ? ultimoByte_ + kEsperaMs : inicio_ + kEsperaMs;
  // A prompt after data settles unless the time allowed runs out first.
  const Ms asentado = ultimoByte_ + kAsientoMs;
  // Settling must come before the limit: in the example, at 10000 asentado is not below limite and
  // the dialogue fails.
  if (AcabaEnPrompt(recibido_) && asentado < limite && RespuestaCompleta(recibido_, ahora - ultimoByte_)) {
    Termina(Fin::kHecho);
  } else if (ahora >= limite) {
    // The empty status clears the status text.
    Termina(salida, "", Fin::kFallo, std::string(kSinComunicacion));
  }
}

void DialogoOrden::Cancela(Ms, Salida&) {}

std::string DialogoOrden::Respuesta() const { return SinPrompt(recibido_); }

// --------------------------------------------------------- passive "END"

void DialogoPasivoFin::Empieza(Ms, Salida& salida) { salida.estados.emplace_back(kEsperandoDatos); }

void DialogoPasivoFin::Recibe(std::string_view bytes, Ms ahora, Salida& salida) {
  if (!Recoge(bytes, ahora, salida)) {
    return;
  }
  Busca(salida);
}

// Looks at the bytes not yet seen for the end of a line that begins with
// "END"; a last line that begins so, still open, ends after kAsientoMs.
void DialogoPasivoFin::Busca(Salida& salida) {
  // Any line starting with "END" matches, "ENDFILE" too; at the end of the buffer the compare sees
  // fewer than 3 bytes and fails.
  const auto esMarca = [this](std::size_t desde) { return recibido_.compare(desde, 3, "END") == 0; };
  // revisado_ and inicioLinea_ persist across calls, so each byte is looked at once and a line
  // split over pieces is still one line.
  for (; revisado_ < recibido_.size(); ++revisado_) {
    if (!FinDeLinea(recibido_[revisado_])) {
      continue;
    }
    if (esMarca(inicioLinea_)) {
      // finMarca_ points at the CR or LF, so Datos keeps the whole "END" line without its own line
      // end and adds CR LF.
      finMarca_ = revisado_;
      Termina(salida, kVolcadoFinalizado, Fin::kHecho);
      return;
    }
    inicioLinea_ = revisado_ + 1;
  }
  // Only an open line already starting with "END" gets a deadline; otherwise nothing but bytes or
  // Cancelar moves it on.
  if (esMarca(inicioLinea_)) {
    plazo_ = ultimoByte_ + kAsientoMs;
  } else {
    plazo_.reset();
  }
}

void DialogoPasivoFin::Tiempo(Ms ahora, Salida& salida) {
  if (Terminado() || !plazo_ || ahora < *plazo_) {
    return;
  }
  // Ended by silence, the open "END" line is the last data, so everything received is kept.
  finMarca_ = recibido_.size();
  Termina(salida, kVolcadoFinalizado, Fin::kHecho);
}

void DialogoPasivoFin::Cancela(Ms ahora, Salida& salida) {
  // A settle already due wins over the cancel.
  Tiempo(ahora, salida);
  if (Terminado()) {
    return;
  }
  // finMarca_ stays npos here, so Datos returns every byte received.
  if (recibido_.empty()) {
    Termina(salida, kVolcadoCancelado, Fin::kCancelado);
  } else {
    Termina(salida, kVolcadoFinalizado, Fin::kHecho);
  }
}

std::string DialogoPasivoFin::Datos() const {
  if (finMarca_ == std::string::npos) {
    return recibido_;
  }
  return recibido_.substr(0, finMarca_) + "\r\n";
}

// ---------------------------------------------------------- passive ">"

void DialogoPasivoPrompt::Empieza(Ms, Salida& salida) { salida.estados.emplace_back(kEsperandoDatos); }

void DialogoPasivoPrompt::Recibe(std::string_view bytes, Ms ahora, Salida& salida) {
  if (!Recoge(bytes, ahora, salida)) {
    return;
  }
  if (RespuestaCompleta(recibido_, 0)) {
    porPrompt_ = true;
    Termina(salida, kVolcadoFinalizado, Fin::kHecho);
    return;
  }
  // A ">" after data settles in 150 ms; otherwise the deadline is 5000 ms of silence from the last
  // byte.
  plazo_ = ultimoByte_ + (AcabaEnPrompt(recibido_) ? kAsientoMs : kSilencioPromptMs);
}

void DialogoPasivoPrompt::Tiempo(Ms ahora, Salida& salida) {
  // With nothing received there is no time-out.
  if (Terminado() || recibido_.empty()) {
    return;
  }
  // A settled prompt ends it with porPrompt_; otherwise only 5000 ms of silence ends it, keeping
  // the bytes as received.
  if (RespuestaCompleta(recibido_, ahora - ultimoByte_)) {
    porPrompt_ = true;
  } else if (ahora - ultimoByte_ < kSilencioPromptMs) {
    return;
  }
  Termina(salida, kVolcadoFinalizado, Fin::kHecho);
}

void DialogoPasivoPrompt::Cancela(Ms ahora, Salida& salida) {
  Tiempo(ahora, salida);
  if (Terminado()) {
    return;
  }
  Termina(salida, kVolcadoCancelado, Fin::kCancelado);
}

std::string DialogoPasivoPrompt::Datos() const { return porPrompt_ ? SinPrompt(recibido_) : recibido_; }

// ---------------------------------------------------------------- Cadencia

namespace {
// A line setting that makes no sense still paces: as at 9600 baud.
constexpr int kBaudiosPorDefecto = 9600;
}  // namespace

// Zero or negative baud rates pace as 9600.
Cadencia::Cadencia(int baudios, Ms pausa) : baudios_(baudios > 0 ? baudios : kBaudiosPorDefecto), pausa_(pausa) {}

std::size_t Cadencia::Pendientes(Ms ahora) const {
  // baud/10000 bytes drain per ms: at 9600 baud, 100 ms drain 96 bytes. A clock behind ultimo_
  // drains nothing.
  const double vaciados = static_cast<double>(std::max<Ms>(ahora - ultimo_, 0)) * baudios_ / 10000.0;
  const double quedan = pendientes_ - vaciados;
  // Rounded up, so a partly drained byte still counts as pending.
  return quedan > 0 ? static_cast<std::size_t>(std::ceil(quedan)) : 0;
}

Ms Cadencia::CuandoEnviar(std::size_t longitud, Ms ahora) {
  if (!hueco_) {
    // Bytes the buffer may still hold when the line goes in (none when the
    // line alone does not fit).
    const std::size_t necesario = longitud + kMargenBufferSalida;
    // A 40-byte line needs 65, so 447 bytes may remain. A 500-byte line needs 525, more than 512,
    // so the buffer must empty.
    const double admitidos = necesario <= kBufferSalida ? static_cast<double>(kBufferSalida - necesario) : 0.0;
    Ms cuando = ahora;
    if (Pendientes(ahora) > admitidos) {
      // Counted from ultimo_ on pendientes_: 500 pending, 447 admitted at 9600 baud gives 53 ×
      // 10000 / 9600 ≈ 55.2, so 56 ms after ultimo_.
      const double ms = (pendientes_ - admitidos) * 10000.0 / baudios_;
      cuando = std::max(ahora, ultimo_ + static_cast<Ms>(std::ceil(ms)));
    }
    // Cached so the answer stays fixed until Enviada, even as ahora advances.
    hueco_ = cuando;
  }
  // With an empty buffer the first line still waits the pause: hueco is ahora, so the line goes at
  // ahora + pausa.
  return *hueco_ + pausa_;
}

void Cadencia::Enviada(std::size_t bytes, Ms ahora) {
  // The rounded-up remainder at ahora plus the new bytes becomes the level measured from ahora.
  pendientes_ = static_cast<double>(Pendientes(ahora)) + static_cast<double>(bytes);
  ultimo_ = ahora;
  hueco_.reset();
}

// ------------------------------------------------------------- uploads

DialogoEnvioEtiquetas::DialogoEnvioEtiquetas(TipoFicheroEtiquetas tipo, std::string nombre, std::string_view fichero,
                                             int baudios)
    : nombre_(std::move(nombre)),
      letra_(tipo.letra),
      lineas_(Lineas(fichero)),
      cadencia_(baudios, kPausaEnvioEtiquetasMs) {
  for (std::string& linea : lineas_) {
    if (linea.starts_with(tipo.prefijo)) {
      // The whole line is replaced, so anything after the prefix is dropped.
      linea = std::string(tipo.prefijo) + nombre_;
    }
  }
}

void DialogoEnvioEtiquetas::Empieza(Ms ahora, Salida& salida) {
  inicio_ = ahora;
  recibido_.clear();
  const std::string anuncio = std::string("L") + letra_ + "=" + nombre_ + "\r";
  salida.envio += anuncio;
  // Counting the announce in the buffer makes the first line wait for it to drain.
  cadencia_.Enviada(anuncio.size(), ahora);
  salida.estados.emplace_back(kComunicando);
  plazo_ = inicio_ + kEsperaMs;
}

void DialogoEnvioEtiquetas::Recibe(std::string_view bytes, Ms ahora, Salida& salida) {
  Tiempo(ahora, salida);
  if (Terminado() || bytes.empty()) {
    return;
  }
  recibido_ += bytes;
  // Once sending has begun, received bytes are only stored and change nothing.
  if (fase_ != Fase::kAnuncio) {
    return;  // only the first byte after the announce counts
  }
  salida.estados.emplace_back(kRecibiendo);
  // Only the first byte of the first piece received decides.
  if (bytes.front() != '*') {
    Termina(salida, kEstacionNoPreparada, Fin::kRehusado);
    return;
  }
  salida.estados.emplace_back(kEstacionPreparada);
  salida.estados.emplace_back(kEnviando);
  fase_ = Fase::kEnviando;
  // Tiempo then sends the lines already due and sets plazo_ for the next.
  plazo_.reset();
  Tiempo(ahora, salida);
}

void DialogoEnvioEtiquetas::Tiempo(Ms ahora, Salida& salida) {
  if (Terminado()) {
    return;
  }
  if (fase_ == Fase::kAnuncio) {
    if (ahora >= inicio_ + kEsperaMs) {
      Termina(salida, "", Fin::kFallo, std::string(kSinComunicacion));
    }
    return;
  }
  if (EnviaLineaDebida(lineas_, siguiente_, cadencia_, ahora, salida, plazo_)) {
    // The closing '>' bypasses the pacing and goes straight after the last line.
    salida.envio += '>';
    Termina(salida, kEnvioRealizado, Fin::kHecho);
  }
}

void DialogoEnvioEtiquetas::Cancela(Ms, Salida&) {}

DialogoEnvioPlano::DialogoEnvioPlano(std::string_view fichero, bool nikon, int baudios)
    : lineas_(Lineas(fichero)), cadencia_(baudios, kPausaEnvioPlanoMs) {
  // The trimmed comparison also accepts an "END" line with blanks around it as already present.
  if (!nikon && (lineas_.empty() || Recorta(lineas_.back()) != "END")) {
    lineas_.emplace_back("END");
  }
}

void DialogoEnvioPlano::Empieza(Ms ahora, Salida& salida) {
  salida.estados.emplace_back(kEnviando);
  // Tiempo queues nothing at once: it only sets plazo_ to the first line's time, at least the 200
  // ms pause away.
  Tiempo(ahora, salida);
}

void DialogoEnvioPlano::Recibe(std::string_view bytes, Ms ahora, Salida& salida) {
  // Bytes are stored without Recoge: no status, no time check first, and they still accumulate
  // after the end.
  recibido_ += bytes;
  Tiempo(ahora, salida);
}

void DialogoEnvioPlano::Tiempo(Ms ahora, Salida& salida) {
  if (Terminado()) {
    return;
  }
  if (EnviaLineaDebida(lineas_, siguiente_, cadencia_, ahora, salida, plazo_)) {
    Termina(salida, kEnvioRealizado, Fin::kHecho);
  }
}

void DialogoEnvioPlano::Cancela(Ms ahora, Salida& salida) {
  // Lines due by now still go first; if that finishes the list, the upload ends as done, not
  // cancelled.
  Tiempo(ahora, salida);
  if (Terminado()) {
    return;
  }
  Termina(salida, kEnvioCancelado, Fin::kCancelado);
}

}  // namespace velorin::comm
