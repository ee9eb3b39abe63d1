/*
 * Builds a new job from stations, observations or coordinate points typed by hand or read from a
 * field-book text. Each typed text is checked against its field's range (a blank required field
 * gives "Faltan Datos", a bad value gives that field's message), then kept rounded in the lists of
 * EntradaAngulos or EntradaCoordenadas, which also give their display lines. GeneraRes writes
 * those lists to result and bases files under temporary names through FicherosNuevos, computing
 * coordinates of observations with Calcoor, and only at the end puts the files in place as the
 * job's through ActivaTrabajo. GeneraAre writes points as "key=value" text lines, and the
 * field-book readers feed each line through the same insert methods as the window.
 */
#include "core/output/entrada_manual.h"

#include <cmath>
#include <utility>

#include "core/bases/bases.h"
#include "core/processing/calculo.h"
#include "core/processing/resultados.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/registros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Given both for a blank required field and for an index outside a list.
constexpr const char* kFaltanDatos = "Faltan Datos";

// The accepted interval of a field, the decimals its value is rounded to and shown with, and the
// message for a text that is unreadable or outside the interval.
struct Rango {
  double minimo;
  double maximo;
  bool maximoIncluido;  // "to" (true) or "below" (false)
  int decimales;
  const char* mensaje;
};

// Example: kAlturaMira accepts 0 <= v < 10 and keeps 3 decimals, while kHz accepts 0 <= v <= 400
// and keeps 4.
Rango RangoDe(CampoManual campo) {
  switch (campo) {
    case CampoManual::kHz:
      return {0, 400, true, 4, "Valor Hz Incorrecto"};
    case CampoManual::kV:
      return {0, 400, true, 4, "Valor V Incorrecto"};
    case CampoManual::kDg:
      return {0, 100000, true, 3, "Valor DG Incorrecto"};
    case CampoManual::kAlturaMira:
      return {0, 10, false, 3, "Altura Mira Incorrecta"};
    case CampoManual::kX:
      return {-1000000, 1000000, false, 3, "Valor X Incorrecto"};
    case CampoManual::kY:
      return {-10000000, 10000000, false, 3, "Valor Y Incorrecto"};
    case CampoManual::kZ:
      return {-10000, 10000, false, 3, "Valor Z Incorrecto"};
    case CampoManual::kAlturaInst:
      return {0, 10, false, 3, "Altura Instrumento Incorrecta"};
    case CampoManual::kDesorientacion:
      return {0, 400, true, 3, "Desorientación Incorrecta"};
  }
  // Reached only for a value outside the listed enumerators; its interval admits only 0.
  return {0, 0, true, 3, "Faltan Datos"};
}

// Holds a reference to the typed text, so it lives only inside the initializer list of one
// PrimerFallo call.
struct CampoTecleado {
  CampoManual campo;
  const std::string& texto;
};

// The first field (in the order given) whose text is blank or out of range:
// "Faltan Datos" for a blank one among the required, the range message
// otherwise.
std::optional<std::string> PrimerFallo(std::initializer_list<const std::string*> requeridos,
                                       std::initializer_list<CampoTecleado> campos) {
  // Every required field is tested for blanks before any range check, so with X = "abc" and Y
  // blank the answer is "Faltan Datos", not the X message.
  for (const std::string* t : requeridos) {
    if (EstaEnBlanco(*t)) {
      return std::string(kFaltanDatos);
    }
  }
  // CompruebaCampoManual lets blank texts pass, so an optional field left blank is never a range
  // error.
  for (const CampoTecleado& c : campos) {
    if (auto m = CompruebaCampoManual(c.campo, c.texto)) {
      return m;
    }
  }
  return std::nullopt;
}

// The width checks of a name and a code (already in the form they are kept).
std::optional<std::string> CompruebaAnchos(const std::string& nombre, const std::string& codigo) {
  // Sizes are in bytes of the kept form, so callers pass the trimmed text where the kept form is
  // trimmed.
  if (nombre.size() > kLongitudNombreManual) {
    return std::string(kMensajeNombreLargo);
  }
  if (codigo.size() > kLongitudCodigoManual) {
    return std::string(kMensajeCodigoLargo);
  }
  return std::nullopt;
}

// A list line's number columns.
std::string Columna(double valor, CampoManual campo, int ancho) {
  // Padded to `ancho` with the field's own decimals, so list columns match the rounding of the
  // kept values.
  return FormatoNum(valor, RangoDe(campo).decimales, ancho);
}

// The trimmed text of a number as its column shows it.
std::string TextoColumna(double valor, CampoManual campo) {
  // Width 0 gives the bare number, then any blanks are cut off.
  return Recorta(FormatoNum(valor, RangoDe(campo).decimales, 0));
}

// Meant for texts that CompruebaEstacion accepted; each number is rounded to its field's decimals,
// so the kept value equals the one shown.
EstacionManual EstacionDe(const TextosEstacion& t) {
  EstacionManual e;
  e.Nombre = Recorta(t.Nombre);
  e.X = ValorCampoManual(CampoManual::kX, t.X);
  e.Y = ValorCampoManual(CampoManual::kY, t.Y);
  e.Z = ValorCampoManual(CampoManual::kZ, t.Z);
  e.AlturaInst = ValorCampoManual(CampoManual::kAlturaInst, t.AlturaInst);
  e.Desorientacion = ValorCampoManual(CampoManual::kDesorientacion, t.Desorientacion);
  e.Codigo = Recorta(t.Codigo);
  return e;
}

std::optional<std::string> CompruebaEstacion(const TextosEstacion& t, bool desorientacionRequerida) {
  // When the orientation is optional its slot repeats &t.Nombre, already in the list, so the call
  // keeps one shape; the name is always required.
  auto fallo =
      PrimerFallo({&t.Nombre, &t.X, &t.Y, &t.Z, &t.AlturaInst, desorientacionRequerida ? &t.Desorientacion : &t.Nombre},
                  {{CampoManual::kX, t.X},
                   {CampoManual::kY, t.Y},
                   {CampoManual::kZ, t.Z},
                   {CampoManual::kAlturaInst, t.AlturaInst},
                   {CampoManual::kDesorientacion, t.Desorientacion}});
  if (fallo) {
    return fallo;
  }
  // Only after every field passes are the trimmed name and code measured.
  return CompruebaAnchos(Recorta(t.Nombre), Recorta(t.Codigo));
}

ObservacionManual ObservacionDe(const TextosObservacion& t) {
  ObservacionManual o;
  o.Punto = Recorta(t.Punto);
  o.HZ = ValorCampoManual(CampoManual::kHz, t.HZ);
  o.V = ValorCampoManual(CampoManual::kV, t.V);
  o.DG = ValorCampoManual(CampoManual::kDg, t.DG);
  o.AlturaMira = ValorCampoManual(CampoManual::kAlturaMira, t.AlturaMira);
  o.AlturaInst = ValorCampoManual(CampoManual::kAlturaInst, t.AlturaInst);
  o.Estacion = Recorta(t.Estacion);
  o.Codigo = Recorta(t.Codigo);
  return o;
}

PuntoManual PuntoDe(const TextosPunto& t) {
  PuntoManual p;
  p.Punto = Recorta(t.Punto);
  p.X = ValorCampoManual(CampoManual::kX, t.X);
  p.Y = ValorCampoManual(CampoManual::kY, t.Y);
  p.Z = ValorCampoManual(CampoManual::kZ, t.Z);
  // The point's code is kept as typed, not trimmed, and its width at CompruebaPunto is measured on
  // that same untrimmed text.
  p.Codigo = t.Codigo;
  return p;
}

std::optional<std::string> CompruebaPunto(const TextosPunto& t, bool codigoRequerido) {
  // Modifying requires a code, inserting does not; the optional slot repeats &t.Punto, as in
  // CompruebaEstacion.
  auto fallo = PrimerFallo({&t.Punto, &t.X, &t.Y, &t.Z, codigoRequerido ? &t.Codigo : &t.Punto},
                           {{CampoManual::kX, t.X}, {CampoManual::kY, t.Y}, {CampoManual::kZ, t.Z}});
  if (fallo) {
    return fallo;
  }
  return CompruebaAnchos(Recorta(t.Punto), t.Codigo);
}

// False for a negative index or one at or past the end, so callers never index outside the list.
bool Valido(int indice, std::size_t tamano) { return indice >= 0 && static_cast<std::size_t>(indice) < tamano; }

// The result and bases files of a new job, written under temporary names
// beside the final ones. Put in place by Confirma; destroyed unconfirmed they
// are removed and nothing on disk has changed.
class FicherosNuevos {
 public:
  // lineas_ opens the lines file at once and it is never written, so confirming it leaves the new
  // job with no lines. If creating either temporary file throws, Descarta removes whatever was
  // already created before the error goes on.
  explicit FicherosNuevos(const NombresTrabajo& nombres) : nombres_(nombres), lineas_(nombres.Lineas) {
    try {
      rutaResultados_ = RutaTemporalJunto(nombres_.Resultados);
      resultados_.emplace(FicheroResultados::Crea(rutaResultados_));
      rutaBases_ = RutaTemporalJunto(nombres_.Bases);
      bases_.emplace(FicheroBases::Crea(rutaBases_));
    } catch (...) {
      Descarta();
      throw;
    }
    // Both files stay in retained mode while they are temporary; Confirma turns it off only after
    // every rename has succeeded.
    resultados_->RetieneEscrituras(true);
    bases_->RetieneEscrituras(true);
  }
  // Any exception between construction and Confirma, for example from Calcoor or a write, ends
  // here and removes both temporary files.
  ~FicherosNuevos() {
    if (!confirmados_) {
      Descarta();
    }
  }
  FicherosNuevos(const FicherosNuevos&) = delete;
  FicherosNuevos& operator=(const FicherosNuevos&) = delete;

  FicheroResultados& Resultados() { return *resultados_; }
  FicheroBases& Bases() { return *bases_; }

  // Every file in its place and open as the job's; the job's earlier files
  // closed. When a file cannot be put in place the job gets its earlier files
  // back.
  void Confirma(Trabajo& t) {
    // Flushed before the job's files are closed and the renames start, so the files put in place
    // hold every record.
    resultados_->Vuelca();
    bases_->Vuelca();
    // Some systems cannot replace a file that is open.
    const std::optional<std::string> anteriorResultados =
        t.Resultados ? std::optional<std::string>(t.Resultados->Ruta()) : std::nullopt;
    const std::optional<std::string> anteriorBases =
        t.Bases ? std::optional<std::string>(t.Bases->Ruta()) : std::nullopt;
    t.Resultados.reset();
    t.Bases.reset();
    try {
      // Order: the lines file first, then the result file, then the bases file.
      lineas_.Confirma();
      resultados_->Renombra(nombres_.Resultados);
      bases_->Renombra(nombres_.Bases);
    } catch (...) {
      if (anteriorResultados) {
        t.Resultados.emplace(FicheroResultados::Abre(*anteriorResultados));
      }
      if (anteriorBases) {
        t.Bases.emplace(FicheroBases::Abre(*anteriorBases));
      }
      throw;
    }
    // Retention is turned off and ownership moved into the job; confirmados_ is set last, so a
    // throw above still leaves the destructor to discard.
    resultados_->RetieneEscrituras(false);
    bases_->RetieneEscrituras(false);
    t.Resultados = std::move(resultados_);
    t.Bases = std::move(bases_);
    confirmados_ = true;
  }

 private:
  // The files are closed before they are deleted, and a path is deleted only if it was actually
  // chosen (empty until then).
  void Descarta() noexcept {
    resultados_.reset();
    bases_.reset();
    if (!rutaResultados_.empty()) {
      BorraFichero(rutaResultados_);
    }
    if (!rutaBases_.empty()) {
      BorraFichero(rutaBases_);
    }
  }

  NombresTrabajo nombres_;
  FicheroSalida lineas_;  // a new job has no drawn lines
  std::string rutaResultados_;
  std::string rutaBases_;
  std::optional<FicheroResultados> resultados_;
  std::optional<FicheroBases> bases_;
  bool confirmados_ = false;
};

// The names of the new job's files, after the checks made before anything
// is written: some data, at most 32 767 records and bases, and none of the
// files the chosen file itself other than as its result file.
NombresTrabajo NombresNuevos(const std::string& ruta, std::size_t registros, std::size_t bases) {
  // All these checks throw before FicherosNuevos creates any file, so a refused save leaves the
  // disk untouched.
  if (registros == 0) {
    throw Error(kMensajeSinDatosQueGuardar);
  }
  // 32767 is the limit checked for each of the record count and the base count.
  if (registros > 32767 || bases > 32767) {
    throw ErrorLimiteRegistros();
  }
  const NombresTrabajo nombres = NombresDeTrabajo(ruta);
  if (!MismoFichero(ruta, nombres.Resultados) && FicheroDerivadoEsElMismo(ruta)) {
    throw Error(kMensajeFicheroDerivado);
  }
  return nombres;
}

// The job in its place: counts, kind and file names as opening its result
// file would leave them.
void ActivaTrabajo(Trabajo& t, FicherosNuevos& ficheros, const NombresTrabajo& nombres, int registros, int bases,
                   bool angulares) {
  // Header and base count are written before Confirma, so the files are complete when they take
  // their final names.
  ficheros.Resultados().EscribeCabecera(registros, angulares);
  ficheros.Bases().EscribeNumBases(bases);
  ficheros.Confirma(t);
  // The job's counts and names change only after Confirma returns; when it throws, the job keeps
  // its earlier values. nomfitxer and nomfpunt both get the result file's path.
  t.NumRegistros = registros;
  t.NumBases = bases;
  t.DatosAngulares = angulares;
  t.BasesAceptadas = false;
  t.nomfitxer = nombres.Resultados;
  t.nomfpunt = nombres.Resultados;
}

// The text without blanks and tabs at either end.
std::string_view SinBlancos(std::string_view t) {
  // A text of only blanks and tabs gives an empty view.
  const std::size_t desde = t.find_first_not_of(" \t");
  if (desde == std::string_view::npos) {
    return {};
  }
  // Example: "  ab \t" gives desde = 2 and last = 3, so the length is 3 - 2 + 1 = 2 and the result
  // is "ab".
  return t.substr(desde, t.find_last_not_of(" \t") - desde + 1);
}

// The fields of a field-book line, split at ";" and trimmed.
std::vector<std::string> Campos(std::string_view linea) {
  // Example: "a; ;b;" gives ["a", "", "b", ""]; there is always at least one field, so c[0] exists
  // for every line.
  std::vector<std::string> campos;
  std::size_t desde = 0;
  while (true) {
    const std::size_t hasta = linea.find(';', desde);
    campos.emplace_back(SinBlancos(linea.substr(desde, hasta == std::string_view::npos ? linea.npos : hasta - desde)));
    if (hasta == std::string_view::npos) {
      return campos;
    }
    desde = hasta + 1;
  }
}

// Reads the field book's lines (blank and "#" lines skipped), handing each
// one's fields to `lee`, which returns the refusal of that line.
template <typename Lee>
void LeeLibreta(std::string_view bytes, const std::string& nombre, Lee lee) {
  // The reader counts lines itself, so the number in a refusal is the file's line, blank and
  // comment lines included.
  LectorLineas lector = LectorLineas::DeTexto(std::string(bytes), nombre);
  std::string linea;
  while (lector.Siguiente(linea)) {
    const std::string_view recortada = SinBlancos(linea);
    // A "#" after leading blanks also makes a comment line.
    if (recortada.empty() || recortada.front() == '#') {
      continue;
    }
    // The first refused line throws, so the caller never gets the partly filled entry.
    if (std::optional<std::string> fallo = lee(Campos(recortada))) {
      throw Error("Error en " + nombre + ", línea " + TextoEntero(lector.NumeroLinea()) + ": " + *fallo);
    }
  }
}

// Field i of a line, or an empty text when the line is shorter.
const std::string& Campo(const std::vector<std::string>& campos, std::size_t i) {
  // A static empty text, so the reference returned stays valid after the call.
  static const std::string vacio;
  return i < campos.size() ? campos[i] : vacio;
}

// A line with more fields than its kind takes.
std::string MensajeDemasiadosCampos(std::size_t maximo) {
  return "Demasiados campos (como mucho " + TextoEntero(static_cast<long long>(maximo)) + ")";
}

}  // namespace

// Blank passes here; whether a field may be blank is decided by PrimerFallo's required list.
std::optional<std::string> CompruebaCampoManual(CampoManual campo, std::string_view tecleado) {
  if (EstaEnBlanco(tecleado)) {
    return std::nullopt;
  }
  const Rango r = RangoDe(campo);
  double v = 0;
  try {
    v = LeeNumeroTecleado(tecleado);
  } catch (const ErrorNumero&) {
    return std::string(r.mensaje);
  }
  // With maximoIncluido, V = 400 is accepted; AlturaMira = 10 is refused because its maximum is
  // excluded.
  const bool dentro = v >= r.minimo && (r.maximoIncluido ? v <= r.maximo : v < r.maximo);
  if (!dentro) {
    return std::string(r.mensaje);
  }
  return std::nullopt;
}

double ValorCampoManual(CampoManual campo, std::string_view tecleado) {
  // Example: Hz 123.45678 is kept as 123.4568 (4 decimals), DG 12.34567 as 12.346 (3 decimals).
  return Redondea(LeeNumeroTecleado(tecleado), RangoDe(campo).decimales);
}

std::string LineaEstacionManual(const EstacionManual& e) {
  // Columns: name right-aligned in 5, then X 10, Y 12, Z 10, instrument height 7 and orientation 9
  // wide, then two blanks and the code.
  return AlineaDer(e.Nombre, 5) + Columna(e.X, CampoManual::kX, 10) + Columna(e.Y, CampoManual::kY, 12) +
         Columna(e.Z, CampoManual::kZ, 10) + Columna(e.AlturaInst, CampoManual::kAlturaInst, 7) +
         Columna(e.Desorientacion, CampoManual::kDesorientacion, 9) + "  " + Recorta(e.Codigo);
}

std::string LineaObservacionManual(const ObservacionManual& o) {
  return AlineaDer(o.Punto, 5) + Columna(o.HZ, CampoManual::kHz, 9) + Columna(o.V, CampoManual::kV, 9) +
         Columna(o.DG, CampoManual::kDg, 9) + Columna(o.AlturaMira, CampoManual::kAlturaMira, 7) +
         Columna(o.AlturaInst, CampoManual::kAlturaInst, 7) + AlineaDer(o.Estacion, 6) + "  " + Recorta(o.Codigo);
}

std::string LineaPuntoManual(const PuntoManual& p) {
  return AlineaDer(p.Punto, 5) + Columna(p.X, CampoManual::kX, 10) + Columna(p.Y, CampoManual::kY, 12) +
         Columna(p.Z, CampoManual::kZ, 10) + "  " + p.Codigo;
}

// Example: "12" gives "13"; "0", a negative number or an unreadable text gives an empty text.
std::string SiguientePuntoManual(std::string_view punto) {
  double v = 0;
  try {
    v = LeeNumero(punto);
  } catch (const ErrorNumero&) {
    return {};
  }
  // Written as !(v > 0) so that a NaN also gives an empty text.
  if (!(v > 0)) {
    return {};
  }
  try {
    return TextoNumeroSinBlanco(v + 1);
  } catch (const ErrorNumero&) {
    return {};
  }
}

// ---------------------------------------------------------------- EntradaAngulos

std::optional<std::string> EntradaAngulos::InsertaEstacion(const TextosEstacion& t) {
  // A new station need not have an orientation; a name already listed (compared trimmed) is
  // refused.
  if (auto fallo = CompruebaEstacion(t, false)) {
    return fallo;
  }
  if (Estacion(t.Nombre) != nullptr) {
    return std::string(kMensajeYaExisteEstacion);
  }
  estaciones_.push_back(EstacionDe(t));
  return std::nullopt;
}

std::optional<std::string> EntradaAngulos::ModificaEstacion(int indice, const TextosEstacion& t) {
  // An index outside the list is answered with "Faltan Datos".
  if (!Valido(indice, estaciones_.size())) {
    return std::string(kFaltanDatos);
  }
  EstacionManual& actual = estaciones_[static_cast<std::size_t>(indice)];
  TextosEstacion conNombre = t;
  // Observations point to their station by name, so keeping the name keeps them attached and no
  // duplicate-name check is needed; here the orientation is required.
  conNombre.Nombre = actual.Nombre;  // the station keeps its name
  if (auto fallo = CompruebaEstacion(conNombre, true)) {
    return fallo;
  }
  actual = EstacionDe(conNombre);
  return std::nullopt;
}

namespace {

std::optional<std::string> CompruebaObservacion(const EntradaAngulos& entrada, const TextosObservacion& t) {
  // The instrument height is the display of the chosen station's, never out
  // of range in the window; it is checked last all the same.
  auto fallo = PrimerFallo({&t.Punto, &t.HZ, &t.V, &t.DG, &t.AlturaMira}, {{CampoManual::kHz, t.HZ},
                                                                           {CampoManual::kV, t.V},
                                                                           {CampoManual::kDg, t.DG},
                                                                           {CampoManual::kAlturaMira, t.AlturaMira},
                                                                           {CampoManual::kAlturaInst, t.AlturaInst}});
  // Widths are checked only after every field passes, and the station's existence last.
  if (!fallo) {
    fallo = CompruebaAnchos(Recorta(t.Punto), Recorta(t.Codigo));
  }
  if (!fallo && entrada.Estacion(t.Estacion) == nullptr) {
    fallo = kMensajeFaltaEstacion;
  }
  return fallo;
}

}  // namespace

std::optional<std::string> EntradaAngulos::InsertaObservacion(const TextosObservacion& t) {
  // Without stations no observation can have one, so this is answered before any field is checked.
  if (estaciones_.empty()) {
    return std::string(kMensajeSinEstaciones);
  }
  if (auto fallo = CompruebaObservacion(*this, t)) {
    return fallo;
  }
  observaciones_.push_back(ObservacionDe(t));
  return std::nullopt;
}

std::optional<std::string> EntradaAngulos::ModificaObservacion(int indice, const TextosObservacion& t) {
  if (!Valido(indice, observaciones_.size())) {
    return std::string(kFaltanDatos);
  }
  if (auto fallo = CompruebaObservacion(*this, t)) {
    return fallo;
  }
  observaciones_[static_cast<std::size_t>(indice)] = ObservacionDe(t);
  return std::nullopt;
}

// Tells whether EliminaEstacion would also remove observations: any observation whose station name
// equals this one counts.
bool EntradaAngulos::EstacionConObservaciones(int indice) const {
  if (!Valido(indice, estaciones_.size())) {
    return false;
  }
  const std::string& nombre = estaciones_[static_cast<std::size_t>(indice)].Nombre;
  for (const ObservacionManual& o : observaciones_) {
    if (o.Estacion == nombre) {
      return true;
    }
  }
  return false;
}

void EntradaAngulos::EliminaEstacion(int indice) {
  if (!Valido(indice, estaciones_.size())) {
    return;
  }
  const std::string nombre = estaciones_[static_cast<std::size_t>(indice)].Nombre;
  // The observations of the station go first, matched by its name, then the station itself.
  std::erase_if(observaciones_, [&](const ObservacionManual& o) { return o.Estacion == nombre; });
  estaciones_.erase(estaciones_.begin() + indice);
}

void EntradaAngulos::EliminaObservacion(int indice) {
  if (Valido(indice, observaciones_.size())) {
    observaciones_.erase(observaciones_.begin() + indice);
  }
}

// The asked name is trimmed, as kept names are, and the first station with that name is returned.
const EstacionManual* EntradaAngulos::Estacion(std::string_view nombre) const {
  const std::string buscado = Recorta(nombre);
  for (const EstacionManual& e : estaciones_) {
    if (e.Nombre == buscado) {
      return &e;
    }
  }
  return nullptr;
}

// An empty text when no station has that name; the field book uses it to fill an observation's
// instrument height.
std::string EntradaAngulos::AlturaInstTexto(std::string_view nombre) const {
  const EstacionManual* e = Estacion(nombre);
  return e == nullptr ? std::string() : TextoColumna(e->AlturaInst, CampoManual::kAlturaInst);
}

std::vector<std::string> EntradaAngulos::LineasEstaciones() const {
  std::vector<std::string> lineas;
  for (const EstacionManual& e : estaciones_) {
    lineas.push_back(LineaEstacionManual(e));
  }
  return lineas;
}

std::vector<std::string> EntradaAngulos::LineasObservaciones() const {
  std::vector<std::string> lineas;
  for (const ObservacionManual& o : observaciones_) {
    lineas.push_back(LineaObservacionManual(o));
  }
  return lineas;
}

// ---------------------------------------------------------------- EntradaCoordenadas

std::optional<std::string> EntradaCoordenadas::InsertaPunto(const TextosPunto& t) {
  if (auto fallo = CompruebaPunto(t, false)) {
    return fallo;
  }
  puntos_.push_back(PuntoDe(t));
  return std::nullopt;
}

std::optional<std::string> EntradaCoordenadas::ModificaPunto(int indice, const TextosPunto& t) {
  if (!Valido(indice, puntos_.size())) {
    return std::string(kFaltanDatos);
  }
  if (auto fallo = CompruebaPunto(t, true)) {
    return fallo;
  }
  puntos_[static_cast<std::size_t>(indice)] = PuntoDe(t);
  return std::nullopt;
}

void EntradaCoordenadas::EliminaPunto(int indice) {
  if (Valido(indice, puntos_.size())) {
    puntos_.erase(puntos_.begin() + indice);
  }
}

std::vector<std::string> EntradaCoordenadas::LineasPuntos() const {
  std::vector<std::string> lineas;
  for (const PuntoManual& p : puntos_) {
    lineas.push_back(LineaPuntoManual(p));
  }
  return lineas;
}

// ---------------------------------------------------------------- the job

ResultadoEntradaManual GeneraRes(Trabajo& trabajo, const EntradaAngulos& entrada, const std::string& ruta) {
  // Counts and names are checked before FicherosNuevos creates any file.
  const NombresTrabajo nombres = NombresNuevos(ruta, entrada.Observaciones().size(), entrada.Estaciones().size());
  ResultadoEntradaManual resultado;
  resultado.resultados = nombres.Resultados;

  FicherosNuevos ficheros(nombres);
  int numBases = 0;
  for (const EstacionManual& e : entrada.Estaciones()) {
    RegBase b;
    b.Nombre = e.Nombre;
    b.Codigo = e.Codigo;
    b.X = Fijo4(e.X);
    b.Y = Fijo4(e.Y);
    b.Z = Fijo4(e.Z);
    b.AlturaInst = Fijo4(e.AlturaInst);
    b.Desorientacion = Fijo4(e.Desorientacion);
    // Bases are numbered from 1 in list order; numBases ends as the count written to the file.
    ficheros.Bases().Escribe(++numBases, b);
  }
  int numRegistros = 0;
  for (const ObservacionManual& o : entrada.Observaciones()) {
    const EstacionManual* e = entrada.Estacion(o.Estacion);
    if (e == nullptr) {
      // The lists never hold such a line; a caller that built one is refused.
      throw Error(std::string(kMensajeFaltaEstacion) + ": " + o.Estacion);
    }
    RegRes r;
    r.Punto = o.Punto;
    r.Estacion = o.Estacion;
    r.Codigo = o.Codigo;
    r.AngH = Fijo4(o.HZ);
    r.AngV = Fijo4(o.V);
    r.DistG = Fijo4(o.DG);
    r.AlturaP = Fijo4(o.AlturaMira);
    r.AlturaI = Fijo4(o.AlturaInst);
    // The orientation comes from the station, not from the observation, and is stored in each
    // record.
    r.Desorientacion = Fijo4(e->Desorientacion);
    const Observacion datos{r.AngH,           r.AngV,      r.DistG,     r.AlturaP,  r.AlturaI,
                            r.Desorientacion, Fijo4(e->X), Fijo4(e->Y), Fijo4(e->Z)};
    // Calcoor gets the station's X, Y, Z rounded to 4 decimals like every stored value.
    if (const std::optional<PuntoCalculado> p = Calcoor(datos, true, std::nullopt)) {
      r.Azimut = p->Azimut;
      r.DistRedu = p->DistRedu;
      r.X = p->X;
      r.Y = p->Y;
      r.Z = p->Z;
    } else {
      // A zenith angle of 0: no height difference, so no coordinates (they
      // stay 0); the azimuth is kept and the reduced distance is 0.
      r.Azimut = NormalizaAzimut(SumaFijo4(r.AngH, r.Desorientacion));
      // sinAltura lists the points whose coordinates were left at 0, so the caller can name them.
      resultado.sinAltura.push_back(o.Punto);
    }
    ficheros.Resultados().Escribe(++numRegistros, r);
  }
  ActivaTrabajo(trabajo, ficheros, nombres, numRegistros, numBases, true);
  return resultado;
}

ResultadoEntradaManual GeneraRes(Trabajo& trabajo, const EntradaCoordenadas& entrada, const std::string& ruta) {
  // A coordinates job also gets a bases file, with zero bases.
  const NombresTrabajo nombres = NombresNuevos(ruta, entrada.Puntos().size(), 0);
  ResultadoEntradaManual resultado;
  resultado.resultados = nombres.Resultados;

  FicherosNuevos ficheros(nombres);
  int numRegistros = 0;
  for (const PuntoManual& p : entrada.Puntos()) {
    RegRes r;
    r.Punto = p.Punto;
    r.Codigo = p.Codigo;
    r.X = Fijo4(p.X);
    r.Y = Fijo4(p.Y);
    r.Z = Fijo4(p.Z);
    ficheros.Resultados().Escribe(++numRegistros, r);
  }
  // Marked as not angular.
  ActivaTrabajo(trabajo, ficheros, nombres, numRegistros, 0, false);
  return resultado;
}

void GeneraAre(const EntradaCoordenadas& entrada, const std::string& ruta) {
  if (entrada.Puntos().empty()) {
    throw Error(kMensajeSinDatosQueGuardar);
  }
  FicheroSalida salida(ruta);
  // The first line carries the file's own name converted to cp1252; then each point gives five
  // lines, with its trimmed number and code and coordinates in column form.
  salida.EscribeLinea("15=" + Utf8ACp1252(NombreFichero(ruta)));
  for (const PuntoManual& p : entrada.Puntos()) {
    salida.EscribeLinea("5=" + Recorta(p.Punto));
    salida.EscribeLinea("38=" + TextoColumna(p.X, CampoManual::kX));
    salida.EscribeLinea("37=" + TextoColumna(p.Y, CampoManual::kY));
    salida.EscribeLinea("39=" + TextoColumna(p.Z, CampoManual::kZ));
    salida.EscribeLinea("4=" + Recorta(p.Codigo));
  }
  salida.Confirma();
}

// ---------------------------------------------------------------- field book

EntradaAngulos LeeLibretaAngulos(std::string_view bytes, const std::string& nombre) {
  EntradaAngulos entrada;
  LeeLibreta(bytes, nombre, [&](const std::vector<std::string>& c) -> std::optional<std::string> {
    // Missing fields at the end are blank: the window's checks name them.
    if (c.size() > 8) {
      return MensajeDemasiadosCampos(8);
    }
    const std::string& tipo = c[0];
    if (tipo == "E" || tipo == "e") {
      return entrada.InsertaEstacion(
          {Campo(c, 1), Campo(c, 2), Campo(c, 3), Campo(c, 4), Campo(c, 5), Campo(c, 6), Campo(c, 7)});
    }
    if (tipo == "P" || tipo == "p") {
      // The instrument height is the one of the station named in field 6, as in the window, so the
      // station must come on an earlier "E" line; an unknown one gives "Falta Estación"-type
      // refusal from CompruebaObservacion.
      return entrada.InsertaObservacion({Campo(c, 1), Campo(c, 2), Campo(c, 3), Campo(c, 4), Campo(c, 5),
                                         entrada.AlturaInstTexto(Campo(c, 6)), Campo(c, 6), Campo(c, 7)});
    }
    return "Tipo de línea desconocido (E o P): " + tipo;
  });
  return entrada;
}

EntradaCoordenadas LeeLibretaCoordenadas(std::string_view bytes, const std::string& nombre) {
  EntradaCoordenadas entrada;
  LeeLibreta(bytes, nombre, [&](const std::vector<std::string>& c) -> std::optional<std::string> {
    // Coordinate lines have no kind field: up to 5 fields, passed straight to InsertaPunto.
    if (c.size() > 5) {
      return MensajeDemasiadosCampos(5);
    }
    return entrada.InsertaPunto({Campo(c, 0), Campo(c, 1), Campo(c, 2), Campo(c, 3), Campo(c, 4)});
  });
  return entrada;
}

}  // namespace velorin
