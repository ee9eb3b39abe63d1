/*
 * Edits a job's result file record by record: codes, point numbers, coordinates, target height,
 * deletion of a range, and turning a point into a base. Each public edit returns a
 * ResultadoEdicion with a state, a message and the record to show, and checks its typed input
 * before writing anything. A typed point number that reads as zero is refused, since a Punto of
 * "0" marks a station record. Points are found with BuscaPunto over records 1..NumRegistros, and a
 * missing results file throws Error through Resultados.
 */
#include "core/output/edicion_puntos.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/output/lineas.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr double kPi = 3.14159265358979;
// A zenith angle of 0 or 200 gon, as stored: its tangent is zero.
constexpr std::int64_t kMedioCirculoFijo4 = 200LL * 10000;

using Estado = ResultadoEdicion::Estado;

ResultadoEdicion Hecho(int registro) { return {Estado::kHecho, "", registro}; }
ResultadoEdicion No(Estado estado, std::string mensaje) { return {estado, std::move(mensaje), 0}; }
ResultadoEdicion DatosIncorrectos() { return No(Estado::kRechazado, kMensajeDatosIncorrectos); }

// A template so one check serves const and non-const jobs, returning a reference of matching
// constness.
template <typename T>
auto& Resultados(T& trabajo) {
  if (!trabajo.Resultados) {
    throw Error("No hay ningún fichero de resultados abierto");
  }
  return *trabajo.Resultados;
}

void CompruebaRegistro(const Trabajo& trabajo, int registro) {
  // Valid records run from 1 to NumRegistros; anything else throws instead of returning a state.
  if (registro < 1 || registro > trabajo.NumRegistros) {
    throw Error("El registro " + TextoEntero(registro) + " no está en el fichero de resultados");
  }
}

// A typed point number that reads as the number zero is never a point.
bool LeeComoCero(std::string_view tecleado) { return LeeNumeroTecleado(tecleado) == 0.0; }

// The records of two typed points: 0 in `desde` or `hasta` with the
// message of the first one missing.
struct Rango {
  int desde = 0;
  int hasta = 0;
  std::optional<ResultadoEdicion> fallo;
};

Rango BuscaRango(const Trabajo& trabajo, std::string_view primero, std::string_view ultimo) {
  Rango r;
  r.desde = BuscaPunto(Resultados(trabajo), trabajo.NumRegistros, primero);
  r.hasta = BuscaPunto(Resultados(trabajo), trabajo.NumRegistros, ultimo);
  // Both ends are looked up first; a missing first point is reported before a missing last one,
  // then an inverted range.
  if (r.desde == 0) {
    r.fallo = No(Estado::kNoEncontrado, MensajePuntoNoExiste(primero));
  } else if (r.hasta == 0) {
    r.fallo = No(Estado::kNoEncontrado, MensajePuntoNoExiste(ultimo));
  } else if (r.desde > r.hasta) {
    r.fallo = No(Estado::kOrdenInverso, kMensajeOrdenInverso);
  }
  return r;
}

bool EnBlanco(std::string_view tecleado) { return Recorta(tecleado).empty(); }

Fijo4 Tecleado(std::string_view texto) { return Fijo4::DesdeCrudo(LeeFijo4(PuntoDecimal(texto))); }

}  // namespace

bool EsRegistroEstacion(const RegRes& r) { return Recorta(r.Punto) == "0"; }

std::vector<std::string> ListaPuntos(const Trabajo& trabajo) {
  std::vector<std::string> lista;
  for (int n = 1; n <= trabajo.NumRegistros; ++n) {
    const RegRes r = Resultados(trabajo).Lee(n);
    // Stations are left out of the list.
    if (!EsRegistroEstacion(r)) {
      lista.push_back(CampoFijo(r.Punto, 5));
    }
  }
  return lista;
}

int BuscaPuntoDeLista(const Trabajo& trabajo, std::string_view punto) {
  const std::string buscado = Recorta(punto);
  for (int n = 1; n <= trabajo.NumRegistros; ++n) {
    const RegRes r = Resultados(trabajo).Lee(n);
    // The first non-station record whose trimmed number matches; 0 when none does.
    if (!EsRegistroEstacion(r) && Recorta(r.Punto) == buscado) {
      return n;
    }
  }
  return 0;
}

std::string MensajePuntoNoExiste(std::string_view tecleado) {
  return "El Punto " + TextoNumero(LeeNumeroTecleado(tecleado)) + " no existe";
}

std::optional<double> Desnivel(const RegRes& r) {
  // Raw multiples of 2000000 are 0, 200, 400... gon, whose tangent is zero; they are turned away
  // before dividing.
  if (r.AngV.Crudo() % kMedioCirculoFijo4 == 0) {
    return std::nullopt;
  }
  // Gon times 0.9 is degrees. The height difference is the reduced distance over the tangent of
  // the zenith angle: 10 m at 50 gon (45 degrees) gives about 10 m.
  const double tangente = std::tan(r.AngV.Valor() * 0.9 * kPi / 180.0);
  if (tangente == 0.0 || !std::isfinite(tangente)) {
    return std::nullopt;
  }
  const double dv = r.DistRedu.Valor() / tangente;
  if (!std::isfinite(dv)) {
    return std::nullopt;
  }
  return dv;
}

std::optional<double> DesnivelDeRegistro(const RegRes& r) {
  const std::optional<double> dv = Desnivel(r);
  if (!dv) {
    return std::nullopt;
  }
  return Redondea(*dv, 4);
}

ResultadoEdicion CambiaCodigo(Trabajo& trabajo, std::string_view punto, std::string_view codigo) {
  if (LeeComoCero(punto)) {
    return DatosIncorrectos();
  }
  const int n = BuscaPunto(Resultados(trabajo), trabajo.NumRegistros, punto);
  if (n == 0) {
    return No(Estado::kNoEncontrado, MensajePuntoNoExiste(punto));
  }
  RegRes r = Resultados(trabajo).Lee(n);
  r.Codigo = CampoFijo(codigo, 10);
  Resultados(trabajo).Escribe(n, r);
  return Hecho(n);
}

ResultadoEdicion Renumera(Trabajo& trabajo, std::string_view primero, std::string_view ultimo,
                          std::string_view nuevoInicio) {
  const std::optional<long long> inicio = LeeEntero(nuevoInicio);
  // nuevoInicio must read as a non-zero integer, and neither end of the range may read as zero.
  if (LeeComoCero(primero) || LeeComoCero(ultimo) || !inicio || *inicio == 0) {
    return DatosIncorrectos();
  }
  const Rango rango = BuscaRango(trabajo, primero, ultimo);
  if (rango.fallo) {
    return *rango.fallo;
  }
  FicheroResultados& fichero = Resultados(trabajo);
  std::vector<int> puntos;
  for (int n = rango.desde; n <= rango.hasta; ++n) {
    if (!EsRegistroEstacion(fichero.Lee(n))) {
      puntos.push_back(n);
    }
  }
  // Every new number is made and checked before the first is written: one
  // cut to 5 characters would duplicate another point, one that reads as
  // zero would turn a point into a station.
  std::vector<std::string> numeros;
  // The first number is the typed text trimmed, not re-formatted: " 007" stays "007", and the next
  // points get 8, 9 and so on.
  numeros.push_back(Recorta(nuevoInicio));
  for (std::size_t k = 1; k < puntos.size(); ++k) {
    numeros.push_back(TextoEntero(*inicio + static_cast<long long>(k)));
  }
  for (const std::string& numero : numeros) {
    // With inicio 99998 and three points the last number is 100000, six characters, so nothing is
    // written. With no points the typed start is still checked.
    if (numero.size() > 5 || LeeNumero(numero) == 0.0) {
      return DatosIncorrectos();
    }
  }
  for (std::size_t k = 0; k < puntos.size(); ++k) {
    RegRes r = fichero.Lee(puntos[k]);
    r.Punto = numeros[k];
    fichero.Escribe(puntos[k], r);
  }
  return Hecho(rango.desde);
}

// Removes every line touching a point of records primero..ultimo; it reads the points by record
// number, so it must run before those records move.
void EliminaLineasDePuntos(Trabajo& trabajo, int primero, int ultimo) {
  const std::string ruta = NombreLin(trabajo.nomfitxer);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(RutaNativa(ruta), ec)) {
    return;
  }
  FicheroLineas lineas = FicheroLineas::Abre(ruta);
  const int antes = lineas.LeeNumLineas();
  int m = antes;
  for (int i = primero; i <= ultimo; ++i) {
    const std::string punto = CampoFijo(Resultados(trabajo).Lee(i).Punto, 5);
    // Scanning from the last line down means every line shifted into slot j has already been
    // checked.
    for (int j = m; j >= 1; --j) {
      const RegLinea l = lineas.Lee(j);
      if (CampoFijo(l.PuntoA, 5) != punto && CampoFijo(l.PuntoB, 5) != punto) {
        continue;
      }
      // Closes the gap by moving each later line down one; m is the live count.
      for (int k = j; k <= m; ++k) {
        lineas.Escribe(k, lineas.Lee(k + 1));
      }
      --m;
    }
  }
  if (m != antes) {
    lineas.EscribeNumLineas(m);
  }
  lineas.Cierra();
}

ResultadoEdicion EliminaEntrePuntos(Trabajo& trabajo, std::string_view desde, std::string_view hasta) {
  if (LeeComoCero(desde) || LeeComoCero(hasta)) {
    return DatosIncorrectos();
  }
  const Rango rango = BuscaRango(trabajo, desde, hasta);
  if (rango.fallo) {
    return *rango.fallo;
  }
  FicheroResultados& fichero = Resultados(trabajo);
  const int n = trabajo.NumRegistros;
  const int borrados = rango.hasta - rango.desde + 1;
  // Saved before the shift, because record 1 itself is overwritten when the range starts at 1.
  const std::int16_t tipoDatos = fichero.Lee(1).TipoDatos;

  // Lines go first, while the records still hold the deleted points.
  EliminaLineasDePuntos(trabajo, rango.desde, rango.hasta);
  // Example: 10 records, deleting 3..5 gives borrados 3; records 6..10 move to 3..7 and 8..10 are
  // blanked, leaving 7.
  for (int i = rango.desde; i <= n - borrados; ++i) {
    fichero.Escribe(i, fichero.Lee(i + borrados));
  }
  for (int i = n - borrados + 1; i <= n; ++i) {
    fichero.Escribe(i, RegRes{});
  }
  // Record 1 may have been replaced: its count is the new one and its kind
  // of data the job's, whatever record moved into it.
  RegRes cabecera = fichero.Lee(1);
  cabecera.NumRegistros = CuentaParaGuardar(n - borrados, fichero.Ruta());
  cabecera.TipoDatos = tipoDatos;
  fichero.Escribe(1, cabecera);
  trabajo.NumRegistros = n - borrados;
  return Hecho(rango.desde);
}

ResultadoEdicion ModificaCoordenadas(Trabajo& trabajo, int registro, std::string_view x, std::string_view y,
                                     std::string_view z) {
  CompruebaRegistro(trabajo, registro);
  if (EnBlanco(x) || EnBlanco(y) || EnBlanco(z)) {
    return No(Estado::kRechazado, kMensajeFaltanDatos);
  }
  RegRes r = Resultados(trabajo).Lee(registro);
  r.X = Tecleado(x);
  r.Y = Tecleado(y);
  r.Z = Tecleado(z);
  Resultados(trabajo).Escribe(registro, r);
  return Hecho(registro);
}

ResultadoEdicion ModificaAlturaMira(Trabajo& trabajo, int registro, std::string_view altura) {
  CompruebaRegistro(trabajo, registro);
  FicheroResultados& fichero = Resultados(trabajo);
  // Only angular jobs carry the distance and angles the new height needs.
  if (!fichero.LeeCabecera().DatosAngulares) {
    return No(Estado::kRechazado, kMensajeTrabajoCoordenadas);
  }
  if (EnBlanco(altura)) {
    return No(Estado::kRechazado, kMensajeFaltanDatos);
  }
  const Fijo4 h = Tecleado(altura);
  RegRes r = fichero.Lee(registro);
  const std::optional<double> dv = DesnivelDeRegistro(r);
  // The station is looked up by the record's Estacion among the bases; no bases file counts as not
  // found.
  const int estacion = trabajo.Bases ? BuscaBase(*trabajo.Bases, trabajo.NumBases, r.Estacion) : 0;
  if (!dv || estacion == 0) {
    return DatosIncorrectos();
  }
  // Summed as stored integers: exact, and an overflow is caught.
  std::int64_t z = 0;
  // New Z = station Z + height difference + instrument height - target height: 100 + 2.5 + 1.5 -
  // 1.7 gives 102.3.
  if (__builtin_add_overflow(trabajo.Bases->Lee(estacion).Z.Crudo(), CodificaFijo4(*dv), &z) ||
      __builtin_add_overflow(z, r.AlturaI.Crudo(), &z) || __builtin_sub_overflow(z, h.Crudo(), &z)) {
    return DatosIncorrectos();
  }
  r.Z = Fijo4::DesdeCrudo(z);
  r.AlturaP = h;
  fichero.Escribe(registro, r);
  return Hecho(registro);
}

ResultadoEdicion PasaAEstacion(Trabajo& trabajo, int registro, PreguntaNombreEstacion& pregunta) {
  CompruebaRegistro(trabajo, registro);
  if (!trabajo.Bases) {
    throw Error("No hay ningún fichero de bases abierto");
  }
  FicheroBases& bases = *trabajo.Bases;
  if (trabajo.NumBases >= kMaxRegistros) {
    return No(Estado::kRechazado, ErrorLimiteRegistros().what());
  }
  const RegRes r = Resultados(trabajo).Lee(registro);
  // The point number becomes the base name unless a base already has it.
  std::string nombre = Recorta(r.Punto);
  if (BuscaBase(bases, trabajo.NumBases, nombre) > 0) {
    std::string aviso = "Ya existe la estación " + Cp1252AUtf8(nombre) + " con este nombre!!!";
    while (true) {
      const std::optional<std::string> tecleado = pregunta.NuevoNombre(aviso);
      if (!tecleado) {
        // Cancelling returns the last warning shown, with nothing written.
        return No(Estado::kCancelado, aviso);
      }
      if (EnBlanco(*tecleado)) {
        // A blank name only warns and asks again, keeping the same warning.
        pregunta.Avisa(kMensajeFaltaNombreEstacion);
        continue;
      }
      if (BuscaBase(bases, trabajo.NumBases, Recorta(*tecleado)) > 0) {
        // The dialog's second form has no blank before "con".
        aviso = "Ya existe la estación " + Cp1252AUtf8(*tecleado) + "con este nombre!!!";
        continue;
      }
      nombre = Recorta(*tecleado);
      break;
    }
  }
  // The base takes the point's position, with its target height as instrument height, and is
  // appended after the last base.
  RegBase b;
  b.Nombre = nombre;
  b.X = r.X;
  b.Y = r.Y;
  b.Z = r.Z;
  b.AlturaInst = r.AlturaP;
  const int n = trabajo.NumBases + 1;
  bases.Escribe(n, b);
  bases.EscribeNumBases(n);
  trabajo.NumBases = n;
  return Hecho(registro);
}

}  // namespace velorin
