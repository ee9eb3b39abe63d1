/*
 * Simulates an instrument at the other end of the serial line. Recibe either collects commands
 * ended by CR in command mode or gathers plain lines in the passive modes. Answers join a queue
 * that Emite releases in pieces, paced by the baud rate and the piece settings. Tiempo releases
 * delayed answers, the scheduled passive send, the Nikon silence save and further pieces, and
 * Plazo gives the caller the next time Tiempo has work. The configured fault changes the answers,
 * files are listed, sent and received in the configured folder, and each action adds a line to
 * salida.diario.
 */
#include "core/comm/instrumento_simulado.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::comm {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCrLf = "\r\n";
// At 9600 baud, 100 bytes add 1,000,000 units to siguiente_, which Techo turns into 105 ms.
constexpr std::int64_t kUnidadesPorByte = 10000;  // 10 bits at baudios bits a second, in 1/baudios ms
// Bytes past this limit are dropped until the next CR.
constexpr std::size_t kLargoMaximoOrden = 1024;   // a longer "command" is noise: the rest is dropped

// The extension of a file type letter's files.
std::optional<std::string_view> ExtensionDeTipo(char tipo) {
  // Only 'M', 'I' and 'U' have files; any other letter makes a command fall through to the
  // unknown-command answer.
  switch (tipo) {
    case 'M':
      return "job";
    case 'I':
      return "are";
    case 'U':
      return "uds";
    default:
      return std::nullopt;
  }
}

std::string Minusculas(std::string texto) {
  for (char& c : texto) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return texto;
}

// The files of one type in the folder: name (cp1252, as the instrument shows
// it) to path, sorted by name. The extension is matched ignoring case.
std::map<std::string, fs::path> FicherosDeTipo(const std::string& carpeta, std::string_view extension) {
  std::map<std::string, fs::path> ficheros;
  std::error_code ec;
  // A directory error ends the listing quietly, keeping whatever was found before it.
  for (fs::directory_iterator it(RutaNativa(carpeta), ec), fin; !ec && it != fin; it.increment(ec)) {
    if (!it->is_regular_file(ec)) {
      continue;
    }
    const fs::path& ruta = it->path();
    // Because the extension is lowercased first, "A.JOB" and "a.job" both match. Two files whose
    // stems are the same give one key, and emplace keeps the first one met.
    if (Minusculas(RutaUtf8(ruta.extension())) == "." + std::string(extension)) {
      ficheros.emplace(Utf8ACp1252(RutaUtf8(ruta.stem())), ruta);
    }
  }
  return ficheros;
}

// Every line of a file (any line end), each followed by CR LF; `ultima` gets
// the last line.
std::string LineasCrLf(std::string bytes, std::string& ultima) {
  std::string texto;
  // The extra room allows for the CR LF pairs added where the file had single line ends.
  texto.reserve(bytes.size() + bytes.size() / 8 + 2);
  LectorLineas lector = LectorLineas::DeTexto(std::move(bytes));
  std::string linea;
  ultima.clear();
  while (lector.Siguiente(linea)) {
    texto += linea;
    texto += kCrLf;
    ultima = linea;
  }
  return texto;
}

// A name the instrument may store: a plain file name, nothing that leaves the
// folder.
bool NombreValido(std::string_view nombre) {
  // Separators, ':' and NUL are refused, as are "." and "..", so a stored name stays inside the
  // folder.
  return !nombre.empty() && nombre != "." && nombre != ".." && nombre.find_first_of("/\\:") == std::string_view::npos &&
         nombre.find('\0') == std::string_view::npos;
}

// A message on one line, for the log.
std::string EnUnaLinea(std::string texto) {
  std::replace(texto.begin(), texto.end(), '\r', ' ');
  texto.erase(std::remove(texto.begin(), texto.end(), '\n'), texto.end());
  return texto;
}

std::string Bytes(std::size_t n) { return TextoEntero(static_cast<long long>(n)) + " bytes"; }

std::string SufijoFallo(Fallo fallo) {
  switch (fallo) {
    case Fallo::kMudo:
      return " (fallo: sin respuesta)";
    case Fallo::kSinPrompt:
      return " (fallo: sin marca final)";
    case Fallo::kRuido:
      return " (fallo: ruido delante)";
    case Fallo::kCorte:
      return " (fallo: línea cortada a medias)";
    case Fallo::kNinguno:
    case Fallo::kRehusa:
    case Fallo::kModoTardio:
      break;
  }
  return {};
}

// The first whole Ms at or after a time in 1/escala ms.
Ms Techo(std::int64_t unidades, std::int64_t escala) {
  // Units are never negative here, so a positive remainder means rounding up. For example, 10001
  // units at a scale of 9600 give 2.
  const std::int64_t cociente = unidades / escala;
  return cociente + ((unidades % escala) > 0 ? 1 : 0);
}

}  // namespace

// Types not in the table give nullopt.
std::optional<ModoInstrumento> ModoDeTipo(std::string_view tipoInstrumento) {
  static constexpr std::pair<std::string_view, ModoInstrumento> kModos[] = {
      {"GDM", ModoInstrumento::kOrdenes},          {"Trimble 3600", ModoInstrumento::kOrdenes},
      {"Trimble 5600", ModoInstrumento::kOrdenes}, {"GEODAT", ModoInstrumento::kOrdenes},
      {"Elta", ModoInstrumento::kPasivoFin},       {"Trimble 3300", ModoInstrumento::kPasivoFin},
      {"Dini", ModoInstrumento::kPasivoFin},       {"Trimble M3", ModoInstrumento::kPasivoPrompt},
      {"GDM54", ModoInstrumento::kPasivoPrompt},   {"NIKON", ModoInstrumento::kPasivoNikon},
  };
  for (const auto& [tipo, modo] : kModos) {
    if (tipo == tipoInstrumento) {
      return modo;
    }
  }
  return std::nullopt;
}

InstrumentoSimulado::InstrumentoSimulado(AjustesSimulado ajustes)
    : ajustes_(std::move(ajustes)), azar_(ajustes_.semilla) {}

// A baud rate of 0 or less uses 9600 as the scale.
std::int64_t InstrumentoSimulado::Escala() const { return ajustes_.baudios > 0 ? ajustes_.baudios : 9600; }

void InstrumentoSimulado::Empieza(Ms ahora, SalidaSimulado& salida) {
  // A passive mode with a file to send schedules it esperaEnvio after the start. The call to
  // Tiempo then handles anything that is already due.
  if (ajustes_.modo != ModoInstrumento::kOrdenes && ajustes_.envio) {
    envioPasivo_ = ahora + ajustes_.esperaEnvio;
  }
  Tiempo(ahora, salida);
}

void InstrumentoSimulado::Recibe(std::string_view bytes, Ms ahora, SalidaSimulado& salida) {
  // After a cut, every byte is ignored.
  if (colgado_) {
    return;
  }
  if (ajustes_.modo != ModoInstrumento::kOrdenes) {
    RecibePlano(bytes, ahora, salida);
    return;
  }
  while (!bytes.empty()) {
    // While an upload is arriving, bytes go to the label file up to ">", and the rest of the piece
    // is read as commands again.
    if (recibiendoEtiquetas_) {
      RecibeEtiquetas(bytes, salida);
      continue;
    }
    const char c = bytes.front();
    bytes.remove_prefix(1);
    // CR ends a command and LF is skipped, so CR LF and a bare CR both work. An empty command is
    // ignored and not counted.
    if (c == '\r') {
      const std::string orden = std::exchange(orden_, {});
      if (!orden.empty()) {
        Orden(orden, ahora, salida);
      }
    } else if (c != '\n' && orden_.size() < kLargoMaximoOrden) {
      orden_ += c;
    }
  }
}

void InstrumentoSimulado::Orden(std::string_view orden, Ms ahora, SalidaSimulado& salida) {
  ++ordenes_;
  // Every non-empty command counts. With mudoTras at 3, the fourth and each later command get only
  // a log line and no answer.
  if (ajustes_.mudoTras && ordenes_ > *ajustes_.mudoTras) {
    salida.diario.push_back("Orden " + Cp1252AUtf8(Cita(orden)) + ": sin respuesta (fallo: mudo tras " +
                            TextoEntero(*ajustes_.mudoTras) + " órdenes)");
    return;
  }
  if (OrdenPrisma(orden, ahora, salida)) {
    return;
  }
  // The second character is the file type letter: for example, "OM=OBRA" gives 'M', the extension
  // "job" and the name "OBRA", while "OMC" asks for the list of type M.
  const char tipo = orden.size() >= 2 ? orden[1] : '\0';
  const std::optional<std::string_view> extension = ExtensionDeTipo(tipo);
  const bool conNombre = extension && orden.size() >= 3 && orden[2] == '=';
  const std::string nombre = conNombre ? std::string(orden.substr(3)) : std::string();
  const std::string nombreUtf8 = Cp1252AUtf8(nombre);
  const std::string ref = std::string(1, tipo) + "=" + nombreUtf8;

  if (orden == "M") {
    Responde(ajustes_.memoria + std::string(kCrLf), ">", true, "Memoria: " + ajustes_.memoria, ahora, salida);
  } else if (orden.size() == 3 && orden[0] == 'O' && extension && orden[2] == 'C') {
    const auto ficheros = FicherosDeTipo(ajustes_.carpeta, *extension);
    std::string lista;
    for (const auto& fichero : ficheros) {
      // The map is sorted by name, so the list is too.
      lista += kEtiquetaDirectorio;
      lista += fichero.first;
      lista += kCrLf;
    }
    const std::string cuantos = TextoEntero(static_cast<long long>(ficheros.size()));
    Responde(std::move(lista), ">", true,
             "Directorio " + std::string(1, tipo) + ": " + cuantos + (ficheros.size() == 1 ? " fichero" : " ficheros"),
             ahora, salida);
  } else if (conNombre && orden[0] == 'O') {
    const auto ficheros = FicherosDeTipo(ajustes_.carpeta, *extension);
    const auto it = ficheros.find(nombre);
    std::string datos;
    std::string diario = "Volcado " + ref + ": no existe";
    if (it != ficheros.end()) {
      try {
        std::string ultima;
        // The file is sent as lines ended by CR LF, whatever line ends it has. A read failure
        // sends an empty body and logs the error.
        datos = LineasCrLf(LeeFicheroEntero(RutaUtf8(it->second)), ultima);
        diario = "Volcado " + ref + ": " + Bytes(datos.size());
      } catch (const ErrorFichero& e) {
        diario = "Volcado " + ref + ": " + EnUnaLinea(e.what());
      }
    }
    Responde(std::move(datos), ">", true, std::move(diario), ahora, salida);
  } else if (conNombre && orden[0] == 'K') {
    const auto ficheros = FicherosDeTipo(ajustes_.carpeta, *extension);
    const auto it = ficheros.find(nombre);
    std::string diario = "Borrado " + ref;
    std::error_code ec;
    if (it == ficheros.end()) {
      diario += ": no existe";
    } else if (!fs::remove(it->second, ec) || ec) {
      diario += ": no se ha podido borrar";
    }
    Responde({}, ">", true, std::move(diario), ahora, salida);
  } else if (conNombre && orden[0] == 'L') {
    AnunciaEnvio(tipo, nombre, ahora, salida);
  } else {
    // Unknown commands still get ">", so the PC's dialogue can end.
    Responde({}, ">", true, "Orden desconocida: " + Cp1252AUtf8(Cita(orden)), ahora, salida);
  }
}

void InstrumentoSimulado::AnunciaEnvio(char tipo, std::string_view nombre, Ms ahora, SalidaSimulado& salida) {
  const std::string ref = std::string(1, tipo) + "=" + Cp1252AUtf8(nombre);
  // A refusal answers "?" with no end mark, though the dialogue still counts as answered.
  if (ajustes_.fallo == Fallo::kRehusa || !NombreValido(nombre)) {
    Responde("?", {}, true, "Envío " + ref + ": rehusado", ahora, salida);
    return;
  }
  // Orden calls this only for letters that have an extension, so the dereference holds.
  const std::string_view extension = *ExtensionDeTipo(tipo);
  // A file of that name already held (its extension in any case) is replaced.
  const auto ficheros = FicherosDeTipo(ajustes_.carpeta, extension);
  const auto it = ficheros.find(std::string(nombre));
  rutaEtiquetas_ =
      it != ficheros.end()
          ? RutaUtf8(it->second)
          : RutaUtf8(RutaNativa(ajustes_.carpeta) / RutaNativa(Cp1252AUtf8(nombre) + "." + std::string(extension)));
  etiquetas_.clear();
  // Under kMudo the label file is not collected, so the bytes that follow are read as commands.
  recibiendoEtiquetas_ = ajustes_.fallo != Fallo::kMudo;
  // The announce is logged only when a fault spoils it; otherwise the saved file's line says it all.
  Responde("*", {}, false, ajustes_.fallo == Fallo::kNinguno ? std::string() : "Envío " + ref, ahora, salida);
}

void InstrumentoSimulado::RecibeEtiquetas(std::string_view& bytes, SalidaSimulado& salida) {
  // With no ">" in this piece, the whole piece is kept and more bytes are awaited.
  const std::size_t fin = bytes.find('>');
  etiquetas_ += bytes.substr(0, fin);
  if (fin == std::string_view::npos) {
    bytes = {};
    return;
  }
  bytes.remove_prefix(fin + 1);
  recibiendoEtiquetas_ = false;
  if (Guarda(rutaEtiquetas_, etiquetas_, salida)) {
    salida.diario.push_back("Recibido " + NombreFichero(rutaEtiquetas_) + ": " + Bytes(etiquetas_.size()));
  }
  etiquetas_.clear();
  // The dialogue completes whether or not the file was saved.
  completo_ = true;
}

void InstrumentoSimulado::RecibePlano(std::string_view bytes, Ms ahora, SalidaSimulado& salida) {
  if (bytes.empty()) {
    return;
  }
  // hayPlano_ and ultimoBytePlano_ drive the Nikon silence save in Tiempo and Plazo.
  hayPlano_ = true;
  ultimoBytePlano_ = ahora;
  for (const char c : bytes) {
    // An LF right after a CR is swallowed, so CR LF ends one line, while a bare CR or LF each end
    // a line of their own.
    if (c == '\n' && trasCr_) {
      trasCr_ = false;
      continue;
    }
    trasCr_ = c == '\r';
    if (c != '\r' && c != '\n') {
      lineaPlano_ += c;
      continue;
    }
    // Nikon transfers never end with "END"; only silence ends them. The "END" line is stored with
    // the rest.
    const bool fin = ajustes_.modo != ModoInstrumento::kPasivoNikon && Recorta(lineaPlano_) == "END";
    plano_ += lineaPlano_;
    plano_ += kCrLf;
    lineaPlano_.clear();
    if (fin) {
      GuardaPlano(salida);
    }
  }
}

void InstrumentoSimulado::GuardaPlano(SalidaSimulado& salida) {
  // After an "END" line lineaPlano_ is already empty; after a Nikon silence, the unfinished last
  // line is kept.
  if (!lineaPlano_.empty()) {
    plano_ += lineaPlano_;
    plano_ += kCrLf;
  }
  std::string nombre;
  std::error_code ec;
  // Takes the first recibido-N.txt that does not exist; an error checking a name counts as absent
  // and ends the search.
  for (long long n = 1;; ++n) {
    nombre = "recibido-" + TextoEntero(n) + ".txt";
    if (!fs::exists(RutaNativa(ajustes_.carpeta) / RutaNativa(nombre), ec)) {
      break;
    }
  }
  if (Guarda(RutaUtf8(RutaNativa(ajustes_.carpeta) / RutaNativa(nombre)), plano_, salida)) {
    salida.diario.push_back("Recibido " + nombre + ": " + Bytes(plano_.size()));
  }
  plano_.clear();
  lineaPlano_.clear();
  hayPlano_ = false;
  completo_ = true;
}

bool InstrumentoSimulado::Guarda(const std::string& ruta, std::string_view bytes, SalidaSimulado& salida) {
  try {
    FicheroSalida fichero(ruta);
    fichero.Escribe(bytes);
    fichero.Confirma();
  } catch (const ErrorFichero& e) {
    salida.diario.push_back(EnUnaLinea(e.what()));
    return false;
  }
  // Only files that were written and confirmed are listed.
  guardados_.push_back(NombreFichero(ruta));
  return true;
}

void InstrumentoSimulado::EnviaFichero(Ms ahora, SalidaSimulado& salida) {
  // Cleared first, so Tiempo does not send the file a second time.
  envioPasivo_.reset();
  const std::string& ruta = *ajustes_.envio;
  std::string datos;
  std::string ultima;
  try {
    datos = LineasCrLf(LeeFicheroEntero(ruta), ultima);
  } catch (const ErrorFichero& e) {
    salida.diario.push_back(EnUnaLinea(e.what()));
    // A read failure ends the dialogue without sending anything.
    completo_ = true;
    return;
  }
  std::string_view marca = ">";
  // kPasivoFin adds an "END" line unless the file already ends with one, while the other passive
  // modes end with ">".
  if (ajustes_.modo == ModoInstrumento::kPasivoFin) {
    marca = Recorta(ultima) == "END" ? "" : "END\r\n";
  }
  const std::size_t total = datos.size() + marca.size();
  Responde(std::move(datos), marca, true, "Envío de " + NombreFichero(ruta) + ": " + Bytes(total), ahora, salida);
}

void InstrumentoSimulado::Responde(std::string cuerpo, std::string_view marca, bool termina, std::string diario,
                                   Ms ahora, SalidaSimulado& salida) {
  // The fault suffix goes on every line logged through here.
  if (!diario.empty()) {
    salida.diario.push_back(std::move(diario) + SufijoFallo(ajustes_.fallo));
  }
  if (ajustes_.fallo == Fallo::kMudo) {
    return;  // nothing has been answered, so no dialogue ends: the PC is left to give up
  }
  // kSinPrompt drops the mark but keeps termina, so the dialogue still completes when the queue
  // empties.
  if (ajustes_.fallo != Fallo::kSinPrompt) {
    cuerpo += marca;
  }
  if (ajustes_.fallo == Fallo::kRuido) {
    cuerpo.insert(0, kRuidoSimulado);
  }
  // When the queue is fully sent it is reset, and the next answer starts no earlier than now; a
  // later siguiente_ from the previous pacing is kept.
  if (enviados_ == cola_.size()) {
    cola_.clear();
    enviados_ = 0;
    siguiente_ = std::max(siguiente_, ahora * Escala());
  }
  if (ajustes_.fallo == Fallo::kCorte) {
    // corte_ is an index into the whole queue, taken after the mark and noise are added. For
    // example, a 40-byte body added to an empty queue gives a corte_ of 20.
    corte_ = cola_.size() + cuerpo.size() / 2;
  }
  cola_ += cuerpo;
  // A request to end stays set until the queue empties.
  terminaAlVaciar_ = terminaAlVaciar_ || termina;
  Emite(ahora, salida);
}

std::size_t InstrumentoSimulado::TamanoTrozo() {
  if (ajustes_.trozo > 0) {
    return static_cast<std::size_t>(ajustes_.trozo);
  }
  if (ajustes_.trozo == -1) {
    return 1 + azar_() % 64;  // mt19937's numbers are the same everywhere; a distribution's are not
  }
  if (ajustes_.ritmoLinea) {
    // For example, at 9600 baud this gives 9 bytes a piece.
    return static_cast<std::size_t>(std::max<std::int64_t>(1, Escala() / 1000));  // 10 ms of line
  }
  // With no piece setting, the whole rest of the queue goes out at once.
  return cola_.size() - enviados_;
}

void InstrumentoSimulado::Emite(Ms ahora, SalidaSimulado& salida) {
  if (colgado_) {
    return;
  }
  // This catches a cut index already reached, for example when a body of 0 or 1 bytes puts corte_
  // at the current size.
  if (corte_ && enviados_ >= *corte_) {  // cut before its first byte
    salida.colgar = true;
    colgado_ = true;
    completo_ = true;
    return;
  }
  if (enviados_ == cola_.size()) {  // an empty answer (a fault left nothing)
    if (std::exchange(terminaAlVaciar_, false)) {
      completo_ = true;
    }
    return;
  }
  // Waits until the line time of the earlier pieces has passed.
  if (Techo(siguiente_, Escala()) > ahora) {
    return;
  }
  std::size_t n = std::min(TamanoTrozo(), cola_.size() - enviados_);
  if (corte_) {
    n = std::min(n, *corte_ - enviados_);
  }
  salida.envio.append(cola_, enviados_, n);
  enviados_ += n;
  // Without ritmoLinea only pausaTrozos paces the pieces; it is converted from ms to units.
  if (ajustes_.ritmoLinea) {
    siguiente_ += static_cast<std::int64_t>(n) * kUnidadesPorByte;
  }
  siguiente_ += ajustes_.pausaTrozos * Escala();
  // Reaching the cut tells the caller to hang up, and the dialogue counts as complete.
  if (corte_ && enviados_ == *corte_) {
    salida.colgar = true;
    colgado_ = true;
    completo_ = true;
  } else if (enviados_ == cola_.size()) {
    cola_.clear();
    enviados_ = 0;
    if (std::exchange(terminaAlVaciar_, false)) {
      completo_ = true;
    }
  }
}

bool InstrumentoSimulado::OrdenPrisma(std::string_view orden, Ms ahora, SalidaSimulado& salida) {
  const std::string texto = Cp1252AUtf8(Cita(orden));
  // Prism commands answer with a body, often empty, and then ">"; under kModoTardio the "PG,3="
  // answer is delayed by kRetrasoModoTardio.
  if (orden.starts_with("PG,3=")) {
    RespondeTras(ajustes_.fallo == Fallo::kModoTardio ? kRetrasoModoTardio : 0, {}, "Modo de medida: " + texto, ahora,
                 salida);
  } else if (orden.starts_with("WG,27=") || orden.starts_with("WG,26=")) {
    (orden[4] == '7' ? anguloH_ : anguloV_) = std::string(orden.substr(6));
    RespondeTras(0, {}, "Ángulo: " + texto, ahora, salida);
  } else if (orden.starts_with("WS=")) {
    RespondeTras(ajustes_.esperaGiro, {}, "Giro: " + texto, ahora, salida);
  } else if (orden == "TG") {
    if (!ajustes_.lecturas.empty()) {
      // The configured readings are used in turn, cycling back to the first; with none configured,
      // lectura_ is not changed here.
      lectura_ = ajustes_.lecturas[siguienteLectura_];
      siguienteLectura_ = (siguienteLectura_ + 1) % ajustes_.lecturas.size();
    }
    RespondeTras(ajustes_.esperaMedida, {}, "Medida: " + texto, ahora, salida);
  } else if (orden.starts_with("RG,")) {
    // The answer is "n=value" for the position of n in kEtiquetasLecturas. A label that is unknown
    // or cannot be read gives an empty body, followed only by ">".
    const auto etiqueta = LeeEntero(orden.substr(3));
    if (ajustes_.lecturas.empty()) {
      lectura_ = {anguloH_, anguloV_, "0.000", "0.000", "0.000", "0.000", "0.000"};
    }
    std::string cuerpo;
    for (std::size_t i = 0; etiqueta && i < kEtiquetasLecturas.size(); ++i) {
      if (kEtiquetasLecturas[i] == *etiqueta) {
        cuerpo = TextoEntero(*etiqueta) + "=" + lectura_[i] + std::string(kCrLf);
      }
    }
    RespondeTras(0, std::move(cuerpo), "Lectura: " + texto, ahora, salida);
  } else {
    return false;
  }
  return true;
}

void InstrumentoSimulado::RespondeTras(Ms retraso, std::string cuerpo, std::string diario, Ms ahora,
                                       SalidaSimulado& salida) {
  // A delay of 0 or less answers at once; otherwise the answer waits in diferidas_ for Tiempo.
  if (retraso <= 0) {
    Responde(std::move(cuerpo), ">", true, std::move(diario), ahora, salida);
    return;
  }
  diferidas_.push_back({ahora + retraso, std::move(cuerpo), std::move(diario)});
}

std::vector<LecturaSimulada> LeeLecturasSimuladas(std::string_view bytes, const std::string& ruta) {
  LectorLineas lineas = LectorLineas::DeTexto(std::string(bytes), ruta);
  std::vector<LecturaSimulada> lecturas;
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (EstaEnBlanco(linea)) {
      continue;
    }
    LecturaSimulada l;
    std::size_t i = 0;
    // Values are split at commas. A line with more values than a reading holds throws, and a line
    // with fewer leaves the rest as they were built.
    for (std::size_t desde = 0;; ++i) {
      if (i == l.size()) {
        throw Error("Error en " + ruta + ", línea " + TextoEntero(lineas.NumeroLinea()) +
                    ": más de siete valores (7, 8, 9, 38, 37, 39 y 5)");
      }
      const std::size_t coma = linea.find(',', desde);
      l[i] = linea.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
      if (coma == std::string::npos) {
        break;
      }
      desde = coma + 1;
    }
    lecturas.push_back(std::move(l));
  }
  return lecturas;
}

void InstrumentoSimulado::Tiempo(Ms ahora, SalidaSimulado& salida) {
  if (colgado_) {
    return;
  }
  // Answers that were waiting go out in the order they were due.
  std::stable_sort(diferidas_.begin(), diferidas_.end(),
                   [](const Diferida& a, const Diferida& b) { return a.cuando < b.cuando; });
  while (!diferidas_.empty() && diferidas_.front().cuando <= ahora) {
    Diferida d = std::move(diferidas_.front());
    diferidas_.erase(diferidas_.begin());
    Responde(std::move(d.cuerpo), ">", true, std::move(d.diario), ahora, salida);
  }
  if (envioPasivo_ && *envioPasivo_ <= ahora) {
    EnviaFichero(ahora, salida);
  }
  // A Nikon transfer is saved once kSilencioNikonMs have passed without a byte.
  if (ajustes_.modo == ModoInstrumento::kPasivoNikon && hayPlano_ && ahora - ultimoBytePlano_ >= kSilencioNikonMs) {
    GuardaPlano(salida);
  }
  // Emite runs last, so answers queued above can start going out at this same time when the line
  // is free.
  Emite(ahora, salida);
}

std::optional<Ms> InstrumentoSimulado::Plazo() const {
  if (colgado_) {
    return std::nullopt;
  }
  std::optional<Ms> plazo = envioPasivo_;
  const auto junta = [&plazo](Ms t) { plazo = plazo ? std::min(*plazo, t) : t; };
  // Pending bytes, or a cut that is due, add the next piece time. The result is the earliest of
  // all the sources, and nullopt means nothing is waiting.
  if (enviados_ < cola_.size() || (corte_ && enviados_ >= *corte_)) {
    junta(Techo(siguiente_, Escala()));
  }
  if (ajustes_.modo == ModoInstrumento::kPasivoNikon && hayPlano_) {
    junta(ultimoBytePlano_ + kSilencioNikonMs);
  }
  for (const Diferida& d : diferidas_) {
    junta(d.cuando);
  }
  return plazo;
}

// No method here clears completo_, so once set it stays set.
bool InstrumentoSimulado::DialogoCompleto() const { return completo_; }

const std::vector<std::string>& InstrumentoSimulado::Guardados() const { return guardados_; }

}  // namespace velorin::comm
