/*
 * Writes the journal of a transfer while it runs, and reads one back later. Diario creates the
 * file, writes a header of "#" lines, then appends TX, RX and EV records, flushing each one at
 * once; their times count from the start time given to the constructor. A failed write only sets a
 * flag, so the journal never stops a transfer. LeeDiario parses the bytes back into comments, mode
 * and records, and it accepts a record cut short at the end of the file. MuestraDiario renders
 * that content for people, and RecuperaVolcado replays the records after the last TX through a new
 * dialogue of the journalled mode to rebuild the saved download.
 */
#include "core/comm/diario.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/comm/ficheros_volcado.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::comm {

namespace {

// Every journal line ends with this pair, the header's too. The reader splits on exactly this
// pair, so a bare LF inside a text line does not end it.
constexpr std::string_view kFinLinea = "\r\n";

// Gives the text written after "# Modo: ". The three texts must stay distinct for ModoDeTexto to
// map them back, and the return after the switch covers a value outside the enum.
std::string_view TextoModo(ModoDiario modo) {
  switch (modo) {
    case ModoDiario::kOrden:
      return "orden";
    case ModoDiario::kFin:
      return "fin";
    case ModoDiario::kPrompt:
      return "prompt";
  }
  return "orden";
}

// The inverse of TextoModo. An unknown text gives nullopt, which leaves ContenidoDiario::modo
// empty, and RecuperaVolcado then replays as kOrden.
std::optional<ModoDiario> ModoDeTexto(std::string_view texto) {
  for (ModoDiario modo : {ModoDiario::kOrden, ModoDiario::kFin, ModoDiario::kPrompt}) {
    if (texto == TextoModo(modo))
      return modo;
  }
  return std::nullopt;
}

// An event or comment stays on its one line.
std::string UnaLinea(std::string_view utf8) {
  // The text is converted to cp1252 first, because journal texts are Windows-1252. CR and LF then
  // become blanks, so a multi-line text cannot start a false record line; for example, "a\r\nb"
  // becomes "a  b".
  std::string texto = Utf8ACp1252(utf8);
  for (char& c : texto) {
    if (c == '\r' || c == '\n')
      c = ' ';
  }
  return texto;
}

}  // namespace

// Mode "wb" truncates any older file at the path. Only a failure to open throws; the header goes
// through Escribe, so a failure to write it only sets fallo_.
Diario::Diario(std::string ruta, const DatosDiario& datos, Ms inicio) : ruta_(std::move(ruta)), inicio_(inicio) {
  fichero_ = AbreFicheroC(ruta_, "wb");
  if (fichero_ == nullptr)
    throw ErrorFichero(MensajeNoGuardado(ruta_), ruta_);
  std::string cabecera(kCabeceraDiario);
  cabecera += kFinLinea;
  // Every header value passes through UnaLinea, so a port or instrument text holding a line end
  // cannot break the "#" line format.
  const auto comentario = [&cabecera](std::string_view clave, std::string_view valor) {
    cabecera += "# ";
    cabecera += clave;
    cabecera += ": ";
    cabecera += UnaLinea(valor);
    cabecera += kFinLinea;
  };
  comentario("Puerto", datos.puerto);
  comentario("Linea", datos.linea);
  comentario("Instrumento", datos.instrumento);
  comentario("Inicio", datos.inicio);
  comentario("Modo", TextoModo(datos.modo));
  Escribe(cabecera);
}

Diario::~Diario() { Cierra(); }

void Diario::Escribe(std::string_view bytes) {
  // Nothing is written once fichero_ is null (after Cierra) or once a write has failed, so no
  // later record follows a piece that may be partial.
  if (fichero_ == nullptr || fallo_)
    return;
  // Flushing after every piece puts the received bytes in the file as they arrive. Either a short
  // fwrite or a failed fflush marks the journal as failed.
  if (std::fwrite(bytes.data(), 1, bytes.size(), fichero_) != bytes.size() || std::fflush(fichero_) != 0) {
    fallo_ = true;
  }
}

// For example, with inicio_ at 1000, Registro("TX", 2500, "abc") writes "TX 1500 3\r\nabc\r\n".
// The length lets the reader take the bytes raw, whatever line ends they hold, before the closing
// CR LF.
void Diario::Registro(std::string_view tipo, Ms ahora, std::string_view bytes) {
  std::string registro(tipo);
  registro += ' ';
  registro += TextoEntero(ahora - inicio_);
  registro += ' ';
  registro += TextoEntero(static_cast<long long>(bytes.size()));
  registro += kFinLinea;
  registro += bytes;
  registro += kFinLinea;
  Escribe(registro);
}

void Diario::Envio(Ms ahora, std::string_view bytes) { Registro("TX", ahora, bytes); }

void Diario::Recepcion(Ms ahora, std::string_view bytes) {
  // Only a non-empty piece counts for RecibioDatos, but an empty piece is still journalled as a
  // record of length 0.
  if (!bytes.empty())
    recibido_ = true;
  Registro("RX", ahora, bytes);
}

// EV records carry no length: the text sits on the record line itself, which is why it goes
// through UnaLinea.
void Diario::Evento(Ms ahora, std::string_view texto) {
  std::string linea = "EV ";
  linea += TextoEntero(ahora - inicio_);
  linea += ' ';
  linea += UnaLinea(texto);
  linea += kFinLinea;
  Escribe(linea);
}

// A second call, such as the destructor's after an explicit Cierra, does nothing because fichero_
// is already null. A failing fclose also marks the journal as failed.
void Diario::Cierra() {
  if (fichero_ == nullptr)
    return;
  if (std::fclose(fichero_) != 0)
    fallo_ = true;
  fichero_ = nullptr;
}

void Diario::Mueve(const std::string& destino) {
  // Remembers whether the file was open, so the journal is reopened after the move only when it
  // was being written. A closed journal stays closed at its new path.
  const bool abierto = fichero_ != nullptr;
  Cierra();
  std::error_code error;
  std::filesystem::rename(RutaNativa(ruta_), RutaNativa(destino), error);
  if (error) {
    // Another file system: copy, then remove the old one.
    std::filesystem::copy_file(RutaNativa(ruta_), RutaNativa(destino),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
      throw ErrorFichero(MensajeNoGuardado(destino, error.message()), destino);
    // An error removing the old file is ignored, because the copy already exists at destino.
    std::filesystem::remove(RutaNativa(ruta_), error);
  }
  // ruta_ changes only once the file is at destino; a throw above leaves it naming the old path.
  ruta_ = destino;
  if (abierto) {
    // Append mode lets later records follow what was moved. A failure to reopen is only remembered
    // in fallo_, never thrown.
    fichero_ = AbreFicheroC(ruta_, "ab");
    if (fichero_ == nullptr)
      fallo_ = true;
  }
}

namespace {

// A cursor over the journal bytes that counts lines for error messages. It keeps a view of the
// bytes and a reference to the path, so both must outlive it, as they do inside LeeDiario.
class LectorDiario {
 public:
  LectorDiario(std::string_view bytes, const std::string& ruta) : bytes_(bytes), ruta_(ruta) {}

  bool Fin() const { return posicion_ >= bytes_.size(); }

  // The next line without its CR LF (a last line without one too).
  std::string_view Linea() {
    // numero_ counts the lines taken so far, so it is 1 once the header has been read.
    ++numero_;
    const std::size_t fin = bytes_.find(kFinLinea, posicion_);
    std::string_view linea;
    if (fin == std::string_view::npos) {
      linea = bytes_.substr(posicion_);
      posicion_ = bytes_.size();
    } else {
      linea = bytes_.substr(posicion_, fin - posicion_);
      posicion_ = fin + kFinLinea.size();
    }
    return linea;
  }

  // `n` raw bytes and the CR LF after them; false when the file ends first
  // (what there is goes to `datos`).
  bool Bytes(std::size_t n, std::string& datos) {
    // posicion_ never passes bytes_.size(), so quedan cannot wrap. For example, asking for 5 bytes
    // when 3 remain puts those 3 in datos and returns false, which LeeDiario records as cortado.
    const std::size_t quedan = bytes_.size() - posicion_;
    if (quedan < n) {
      datos.assign(bytes_.substr(posicion_));
      posicion_ = bytes_.size();
      return false;
    }
    datos.assign(bytes_.substr(posicion_, n));
    posicion_ += n;
    // The bytes begin a line and may hold line ends of their own: count them
    // for the messages.
    ++numero_;
    for (char c : datos) {
      if (c == '\n')
        ++numero_;
    }
    const std::string_view resto = bytes_.substr(posicion_);
    // Data that ends exactly at the end of the file, or is followed only by the CR of its CR LF,
    // counts as a record cut while it was being written, not as an error.
    if (resto.empty() || resto == "\r") {
      posicion_ = bytes_.size();
      return false;
    }
    // Any other byte after the data means the stated length does not match the bytes, and reading
    // throws.
    if (resto.substr(0, 2) != kFinLinea)
      Falla("tras los datos del registro falta el fin de línea");
    posicion_ += kFinLinea.size();
    return true;
  }

  [[noreturn]] void Falla(const std::string& motivo) const {
    throw Error("Error en " + ruta_ + ", línea " + TextoEntero(std::max<long long>(numero_, 1)) + ": " + motivo);
  }

 private:
  std::string_view bytes_;
  const std::string& ruta_;
  std::size_t posicion_ = 0;
  long long numero_ = 0;
};

// The whole text must be a decimal number, and empty text gives nullopt. from_chars accepts a
// leading '-', so a negative value passes here and the length check in LeeDiario rejects it.
std::optional<long long> Entero(std::string_view texto) {
  long long valor = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (error != std::errc() || fin != texto.data() + texto.size() || texto.empty())
    return std::nullopt;
  return valor;
}

}  // namespace

ContenidoDiario LeeDiario(std::string_view bytes, const std::string& ruta) {
  LectorDiario lector(bytes, ruta);
  ContenidoDiario diario;
  // An empty file throws, and so does any first line other than the header exactly, version number
  // included.
  if (lector.Fin() || lector.Linea() != kCabeceraDiario) {
    lector.Falla("no es un diario de transferencia (falta \"" + std::string(kCabeceraDiario) + "\")");
  }
  while (!lector.Fin()) {
    const std::string_view linea = lector.Linea();
    if (linea.empty())
      continue;
    if (linea.front() == '#') {
      // Both "# Modo: x" and "#Modo: x" are accepted; only one blank after "#" is removed.
      std::string_view texto = linea.substr(1);
      if (!texto.empty() && texto.front() == ' ')
        texto.remove_prefix(1);
      diario.comentarios.emplace_back(texto);
      // Each comment that begins with "Modo: " sets the mode again, so the last one wins, and an
      // unknown value resets the mode to nullopt.
      if (texto.substr(0, 6) == "Modo: ")
        diario.modo = ModoDeTexto(Recorta(texto.substr(6)));
      continue;
    }
    // The three bytes include the blank, so "TX" alone or "TXX 1 2" fails. The time runs from byte
    // 3 to the next blank, and with no blank at all resto is empty.
    const std::string_view tipo = linea.substr(0, 3);
    const std::size_t blanco = linea.find(' ', 3);
    if (tipo != "TX " && tipo != "RX " && tipo != "EV ") {
      lector.Falla("se esperaba un registro TX, RX o EV: \"" + Cp1252AUtf8(Cita(linea)) + "\"");
    }
    // For example, "RX 250 17" gives blanco 6, the time "250" and resto "17".
    const auto ms = Entero(linea.substr(3, blanco == std::string_view::npos ? std::string_view::npos : blanco - 3));
    if (!ms)
      lector.Falla("tiempo incorrecto: \"" + Cp1252AUtf8(Cita(linea)) + "\"");
    const std::string_view resto = blanco == std::string_view::npos ? std::string_view{} : linea.substr(blanco + 1);
    // The record starts as an event; TX and RX records set their type below.
    RegistroDiario registro{RegistroDiario::Tipo::kEvento, *ms, {}};
    if (tipo == "EV ") {
      registro.datos.assign(resto);
      diario.registros.push_back(std::move(registro));
      continue;
    }
    // TX and RX records need a length of 0 or more, while an EV line's text is never checked.
    const auto n = Entero(resto);
    if (!n || *n < 0)
      lector.Falla("longitud incorrecta: \"" + Cp1252AUtf8(Cita(linea)) + "\"");
    registro.tipo = tipo == "TX " ? RegistroDiario::Tipo::kEnvio : RegistroDiario::Tipo::kRecepcion;
    // A cut record is still kept with its partial bytes, and reading then stops, because nothing
    // can follow it in the file.
    const bool entero = lector.Bytes(static_cast<std::size_t>(*n), registro.datos);
    diario.registros.push_back(std::move(registro));
    if (!entero) {
      diario.cortado = true;
      break;
    }
  }
  return diario;
}

namespace {

// CR and LF are named; other C0 controls and DEL become two hex digits, so byte 0x03 shows as
// "<03>". Bytes from 0x80 up are kept and converted from cp1252 at the end, together with
// everything else.
std::string Visible(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string texto;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') {
      texto += "<CR>";
    } else if (c == '\n') {
      texto += "<LF>";
    } else if (u < 0x20 || u == 0x7F) {
      texto += '<';
      texto += kHex[u >> 4];
      texto += kHex[u & 0x0F];
      texto += '>';
    } else {
      texto += c;
    }
  }
  return Cp1252AUtf8(texto);
}

std::string Milisegundos(Ms ms) {
  std::string texto = TextoEntero(ms);
  // Right-aligns the time in 8 columns, so 1500 becomes "    1500"; longer numbers are not cut.
  return std::string(texto.size() < 8 ? 8 - texto.size() : 0, ' ') + texto;
}

}  // namespace

std::string MuestraDiario(const ContenidoDiario& diario) {
  std::string texto;
  for (const std::string& comentario : diario.comentarios)
    texto += Cp1252AUtf8(comentario) + "\n";
  for (const RegistroDiario& registro : diario.registros) {
    texto += Milisegundos(registro.ms) + " ms  ";
    switch (registro.tipo) {
      case RegistroDiario::Tipo::kEnvio:
        texto += "PC -> " + Visible(registro.datos);
        break;
      case RegistroDiario::Tipo::kRecepcion:
        texto += "Estación -> " + Visible(registro.datos);
        break;
      case RegistroDiario::Tipo::kEvento:
        texto += "Suceso: " + Cp1252AUtf8(registro.datos);
        break;
    }
    texto += '\n';
  }
  if (diario.cortado)
    texto += "(el diario termina en medio de un registro)\n";
  return texto;
}

namespace {

// Any mode other than kFin or kPrompt gets a command dialogue with an empty command text that
// waits by silence.
std::unique_ptr<Dialogo> DialogoDeModo(ModoDiario modo) {
  switch (modo) {
    case ModoDiario::kFin:
      return std::make_unique<DialogoPasivoFin>();
    case ModoDiario::kPrompt:
      return std::make_unique<DialogoPasivoPrompt>();
    case ModoDiario::kOrden:
      break;
  }
  return std::make_unique<DialogoOrden>("", Espera::kSilencio);
}

}  // namespace

std::string RecuperaVolcado(const ContenidoDiario& diario) {
  // A journal with no recognised Modo line replays as kOrden.
  const ModoDiario modo = diario.modo.value_or(ModoDiario::kOrden);
  // The last download begins with the last command sent.
  std::size_t desde = 0;
  // desde ends one past the last TX, so only records after it can remain, and those are RX and EV.
  // With no TX at all it stays 0. For example, records RX, TX, RX, EV give desde 2.
  for (std::size_t i = 0; i < diario.registros.size(); ++i) {
    if (diario.registros[i].tipo == RegistroDiario::Tipo::kEnvio)
      desde = i + 1;
  }
  std::string recibido;
  bool completo = false;
  std::unique_ptr<Dialogo> dialogo = DialogoDeModo(modo);
  Salida salida;
  bool empezado = false;
  for (std::size_t i = desde; i < diario.registros.size(); ++i) {
    const RegistroDiario& registro = diario.registros[i];
    // The dialogue starts at the time of the first record after the last TX. With no such record
    // it never starts, and the plain copy below is returned.
    if (!empezado) {
      dialogo->Empieza(registro.ms, salida);
      empezado = true;
    }
    if (registro.tipo == RegistroDiario::Tipo::kEvento) {
      // Only the "Completo" event counts; any other event text is skipped.
      if (registro.datos == kEventoCompleto)
        completo = true;
      continue;
    }
    recibido += registro.datos;
    if (!dialogo->Terminado()) {
      // Time-outs are not replayed: the journal says whether it completed.
      dialogo->Recibe(registro.datos, registro.ms, salida);
    }
  }
  // Both conditions are needed, because a dialogue that never started has nothing to settle.
  if (completo && empezado) {
    // A ">" that followed data settles by silence, which a replay never sees.
    if (!dialogo->Terminado() && dialogo->Plazo())
      dialogo->Tiempo(*dialogo->Plazo(), salida);
    // A dialogue that did not end as kHecho falls through to the plain copy below.
    if (dialogo->Estado() == Fin::kHecho) {
      if (auto* orden = dynamic_cast<DialogoOrden*>(dialogo.get()))
        return CopiaObs(orden->Respuesta());
      if (auto* fin = dynamic_cast<DialogoPasivoFin*>(dialogo.get()))
        return CopiaP54(fin->Datos());
      if (auto* prompt = dynamic_cast<DialogoPasivoPrompt*>(dialogo.get())) {
        // When the prompt ended the answer, CopiaObs drops the empty line the prompt leaves; a
        // silence end keeps every line.
        return prompt->PorPrompt() ? CopiaObs(prompt->Datos()) : CopiaP54(prompt->Datos());
      }
    }
  }
  // The fallback is every received line with CR LF, including a cut last one.
  return CopiaP54(recibido);
}

}  // namespace velorin::comm
