/*
 * Turns a GDM label file or the road points of an ACU job into the text of a ".ter" file. For GDM,
 * MenTerPlus builds one PuntoTerGdm per "80" label, fills it from the lines that follow it, and
 * places each finished point with InsertaPuntoGdm. For ACU, PerfilesAcuATer reads each D9/A1/A7
 * group into a PtoPerfil, keeps the list sorted with InsertaPunto, and writes each section with
 * GuardaPerfil. Both paths group consecutive entries that share the same chainage text into one
 * section. The Convierte functions check the paths first, then build the whole text, and only then
 * write it.
 */
#include "core/road/perfiles_ter.h"

#include <algorithm>
#include <cmath>

#include "core/acu/registros_acu.h"
#include "core/road/conversion.h"
#include "core/road/error_trazado.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {

namespace {

// The first line of every non-empty output.
constexpr std::string_view kCabeceraTer = "*TER";

// Chainages a rounding step apart are within the tolerance: a difference of
// 1.0000000000000142 between 99.3 and 100.3 counts as 1.
constexpr double kHolgura = 1e-9;

// kHolgura absorbs rounding noise: with tolerance 1, a difference of 1.0000000000000142 still
// counts as within. A negative difference is always within.
bool DentroDe(double diferencia, double tolerancia) { return diferencia <= tolerancia + kHolgura; }

// Runs one line's work; a number that cannot be read there becomes the error
// of that line.
template <class F>
void EnLinea(const std::string& fichero, int linea, F&& trabajo) {
  // Only ErrorNumero is turned into a line error; any other exception passes through unchanged.
  try {
    trabajo();
  } catch (const ErrorNumero& e) {
    throw ErrorTrazado(fichero, linea, e.what());
  }
}

// A section header's chainage from a GDM file: rounded to whole metres, three
// decimals, no blanks.
std::string PkCabeceraGdm(double pk) { return Recorta(FormatoNum(Redondea(pk, 0), 3, 10)); }

std::string LeeEntrada(const std::string& ruta) { return std::string(LectorLineas::DeFichero(ruta).Bytes()); }

void GuardaTer(const std::string& ruta, std::string_view bytes) {
  FicheroSalida salida(ruta);
  salida.Escribe(bytes);
  salida.Confirma();
}

// Checks run in order: missing input, then missing TER, then the two paths naming the same file.
// Only the first failure is reported.
std::optional<std::string> CompruebaFicheros(const std::string& entrada, const std::string& ter,
                                             const char* faltaEntrada) {
  if (entrada.empty()) {
    return faltaEntrada;
  }
  if (ter.empty()) {
    return kFaltaFicheroTer;
  }
  if (MismoFichero(entrada, ter)) {
    return kOrigenIgualDestino;
  }
  return std::nullopt;
}

void ExigeFicheros(const std::string& entrada, const std::string& ter, const char* faltaEntrada) {
  if (auto m = CompruebaFicheros(entrada, ter, faltaEntrada)) {
    throw Error(*m);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// From a GDM label file

double ToleranciaPkGdm(std::string_view tecleado) { return Redondea(LeeNumeroTecleado(tecleado), 4); }

// The difference is the entry minus the point. Entries lower by more than the tolerance are passed
// over. Once the point adopts an entry's chainage, later comparisons use that chainage. Example
// with tolerance 0.5 and entries 100/-3 and 100/5: a point at 100.3 with offset 2 adopts 100,
// passes -3, and goes before 5.
const PuntoTerGdm& InsertaPuntoGdm(std::vector<PuntoTerGdm>& tabla, PuntoTerGdm punto, double tolerancia) {
  for (auto i = tabla.begin(); i != tabla.end(); ++i) {
    const double diferencia = i->ValorPk - punto.ValorPk;
    if (!DentroDe(diferencia, tolerancia)) {
      return *tabla.insert(i, std::move(punto));
    }
    if (DentroDe(std::fabs(diferencia), tolerancia)) {
      punto.Pk = i->Pk;
      punto.ValorPk = i->ValorPk;
      if (i->ValorDistEje > punto.ValorDistEje) {
        return *tabla.insert(i, std::move(punto));
      }
    }
  }
  // The returned reference is only valid until the table's next insertion.
  return tabla.emplace_back(std::move(punto));
}

std::string MenTerPlus(std::string_view gdm, double tolerancia, const std::string& fichero) {
  std::vector<PuntoTerGdm> tabla;
  std::optional<PuntoTerGdm> actual;
  bool sinCotas = false;  // after a station ("2="), until the next point
  int numero = 0;
  CadaLinea(gdm, [&](std::string_view linea) {
    ++numero;
    // Each line is split at fixed columns into a two-character label and its value.
    const std::string_view etiqueta = Medio(linea, 1, 2);
    const std::string_view valor = Medio(linea, 4);
    EnLinea(fichero, numero, [&] {
      if (etiqueta == "80") {
        PuntoTerGdm nuevo;
        nuevo.ValorPk = LeeNumero(valor);
        nuevo.Pk = TextoCorto(nuevo.ValorPk);
        PkCabeceraGdm(nuevo.ValorPk);  // a chainage too large to round fails on its own line
        // Blank fields of fixed width, so a point without an "83" or "39" still writes aligned
        // columns.
        nuevo.DistEje = std::string(8, ' ');
        nuevo.Cota = std::string(9, ' ');
        if (actual) {
          // The chainage of the finished point as the table left it (an entry
          // within the tolerance lends it its own).
          const PuntoTerGdm& anterior = InsertaPuntoGdm(tabla, *actual, tolerancia);
          // A new point close to the one just placed shares its chainage text, so it falls into
          // the same section. With tolerance 0.5, a placed 100 and a new 100.2 both become 100.
          if (DentroDe(std::fabs(nuevo.ValorPk - anterior.ValorPk), tolerancia)) {
            nuevo.Pk = anterior.Pk;
            nuevo.ValorPk = anterior.ValorPk;
          }
        }
        actual = std::move(nuevo);
        sinCotas = false;
      } else if (etiqueta == "2=") {
        sinCotas = true;
      } else if (!actual) {
        // Lines before the first "80" are ignored.
        return;
      } else if (etiqueta == "83") {
        // The number is kept for sorting; the text is right-aligned to 8 characters for output.
        actual->ValorDistEje = LeeNumero(valor);
        actual->DistEje = AlineaDer(valor, 8);
      } else if (etiqueta == "39" && !sinCotas) {
        actual->Cota = AlineaDer(valor, 9);
      }
    });
  });
  // The last point has no following "80" to place it, so it is inserted here.
  if (actual) {
    InsertaPuntoGdm(tabla, *actual, tolerancia);
  }

  std::string ter(kCabeceraTer);
  ter += "\r\n";
  // Each run of entries with identical chainage text becomes one section. Its header has the
  // rounded chainage with three decimals, then the point count, then " , 0 , 0". For example,
  // three entries at 100.4 give "100.000 , 3 , 0 , 0".
  for (std::size_t i = 0; i < tabla.size();) {
    std::size_t fin = i + 1;
    while (fin < tabla.size() && tabla[fin].Pk == tabla[i].Pk) {
      ++fin;
    }
    ter += PkCabeceraGdm(tabla[i].ValorPk) + " , " + TextoEntero(static_cast<long long>(fin - i)) + " , 0 , 0\r\n";
    for (; i < fin; ++i) {
      ter += tabla[i].DistEje + " ," + tabla[i].Cota + "\r\n";
    }
  }
  return ter;
}

std::optional<std::string> CompruebaPerfilesGdm(const std::string& gdm, const std::string& ter) {
  return CompruebaFicheros(gdm, ter, kFaltaFicheroGdm);
}

void ConviertePerfilesGdm(const std::string& gdm, const std::string& ter, double tolerancia) {
  ExigeFicheros(gdm, ter, kFaltaFicheroGdm);
  GuardaTer(ter, MenTerPlus(LeeEntrada(gdm), tolerancia, gdm));
}

// ---------------------------------------------------------------------------
// From an ACU job

std::string MinusculasCp1252(std::string_view texto) {
  std::string r(texto);
  for (char& c : r) {
    const auto u = static_cast<unsigned char>(c);
    // Plain A-Z and À-Þ, except × (0xD7), move up by 0x20; for example É (0xC9) becomes é (0xE9).
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
      c = static_cast<char>(u + 0x20);
    } else if (u == 0x8A || u == 0x8C || u == 0x8E) {  // Š Œ Ž
      c = static_cast<char>(u + 0x10);
    } else if (u == 0x9F) {  // Ÿ
      c = static_cast<char>(0xFF);
    }
  }
  return r;
}

LecturaOpcionesAcu LeeOpcionesPerfilesAcu(const CasillasPerfilesAcu& casillas) {
  LecturaOpcionesAcu r;
  // Only the first ticked option with a blank box is reported, and then no option is read.
  if (casillas.AplicarMarca && EstaEnBlanco(casillas.Marca)) {
    r.Mensaje = kFaltaMarcaCarretera;
  } else if (casillas.AplicarTolerancia && EstaEnBlanco(casillas.Tolerancia)) {
    r.Mensaje = kFaltaTolerancia;
  } else if (casillas.AplicarPuntos && EstaEnBlanco(casillas.Puntos)) {
    r.Mensaje = kFaltaPuntosMinimos;
  }
  if (r.Mensaje) {
    return r;
  }
  if (casillas.AplicarMarca) {
    r.Opciones.Marca = MinusculasCp1252(Recorta(casillas.Marca));
  }
  if (casillas.AplicarTolerancia) {
    r.Opciones.Tolerancia = LeeNumeroTecleado(casillas.Tolerancia);
  }
  if (casillas.AplicarPuntos) {
    // Beyond any count of points: as good as "every section too small".
    const double n = std::clamp(Redondea(LeeNumeroTecleado(casillas.Puntos), 0), -1e18, 1e18);
    r.Opciones.PuntosMinimos = static_cast<long long>(n);
  }
  return r;
}

void InsertaPunto(std::vector<PtoPerfil>& lista, PtoPerfil punto) {
  // The list is always in order of chainage, then offset: the first point
  // greater than the new one is where it goes, after its equals.
  const auto donde = std::upper_bound(lista.begin(), lista.end(), punto, [](const PtoPerfil& a, const PtoPerfil& b) {
    return a.ValorPk < b.ValorPk || (a.ValorPk == b.ValorPk && a.DistEje < b.DistEje);
  });
  lista.insert(donde, std::move(punto));
}

std::string GuardaPerfil(const std::vector<PtoPerfil>& lista, std::size_t primero, std::size_t ultimo,
                         const std::optional<std::string>& marca) {
  // Each mark is a 1-based position within the section, at most two. Marked 2nd and 5th points
  // give ",2,5"; a single marked point gives ",2" alone.
  std::string marcas;
  int marcados = 0;
  if (marca) {
    for (std::size_t i = primero; i <= ultimo && marcados < 2; ++i) {
      if (lista[i].Codigo == *marca) {
        marcas += "," + TextoEntero(static_cast<long long>(i - primero + 1));
        ++marcados;
      }
    }
  }
  if (marcados == 0) {
    marcas = ",0,0";
  }
  std::string r = Recorta(FormatoNum(lista[primero].PkDiseno, 3, 11)) + "," +
                  TextoEntero(static_cast<long long>(ultimo - primero + 1)) + marcas + "\r\n";
  for (std::size_t i = primero; i <= ultimo; ++i) {
    // The offset keeps its width-8 padding, while the elevation is trimmed.
    r += FormatoNum(lista[i].DistEje, 3, 8) + ",  " + Recorta(FormatoNum(lista[i].Cota, 3, 10)) + "\r\n";
  }
  return r;
}

ResultadoPerfilesAcu PerfilesAcuATer(std::string_view trabajo, const OpcionesPerfilesAcu& opciones,
                                     const std::string& fichero) {
  std::vector<std::string_view> lineas;
  // All lines are held so that a D9 can look ahead at its records.
  CadaLinea(trabajo, [&](std::string_view linea) { lineas.push_back(linea); });

  ResultadoPerfilesAcu r;
  std::vector<PtoPerfil> lista;
  std::size_t i = 0;
  const std::size_t n = lineas.size();
  while (i < n) {
    if (TipoAcu(lineas[i]) != "D9") {
      ++i;
      continue;
    }
    // D9, A1, one record skipped, A7, one record skipped. A point whose
    // records stop short is left out; the record found instead of an "A1" or
    // an "A7" may begin the next point.
    const std::size_t d9 = i;
    // When the record after D9 is not A1, the search resumes right after the D9. When A7 is
    // missing, the search resumes at the line found in its place.
    if (d9 + 1 >= n || TipoAcu(lineas[d9 + 1]) != "A1") {
      i = d9 + 1;
      continue;
    }
    if (d9 + 3 >= n || TipoAcu(lineas[d9 + 3]) != "A7") {
      i = d9 + 3;
      continue;
    }
    // The record after A7 must exist; a job that ends before it stops the scan.
    if (d9 + 4 >= n) {
      break;
    }
    i = d9 + 5;

    const std::string_view a1 = lineas[d9 + 1];
    const std::string_view a7 = lineas[d9 + 3];
    PtoPerfil p;
    // The code is lowered the same way as the mark, so the comparison in GuardaPerfil ignores
    // case.
    p.Codigo = MinusculasCp1252(Recorta(ColumnasAcu(lineas[d9], 85, 100)));
    p.PkDiseno = ColumnasAcu(a1, 22, 37);
    p.DistEjeHz = ColumnasAcu(a1, 38, 53);
    p.ElevacionDiseno = ColumnasAcu(a1, 54, 69);
    p.PkIncremento = ColumnasAcu(a7, 5, 20);
    p.DisEjeIncremento = ColumnasAcu(a7, 21, 36);
    p.ElevacionIncremento = ColumnasAcu(a7, 37, 52);
    double incremento = 0;
    // Line numbers are 1-based: d9 + 2 is the A1 line and d9 + 4 is the A7 line.
    EnLinea(fichero, static_cast<int>(d9 + 2), [&] {
      p.ValorPk = LeeNumero(p.PkDiseno);
      FormatoNum(p.PkDiseno, 3, 11);  // a chainage too large to write fails on its own line
    });
    EnLinea(fichero, static_cast<int>(d9 + 4), [&] {
      incremento = LeeNumero(p.PkIncremento);
      p.DistEje = Redondea(LeeNumero(p.DistEjeHz) - LeeNumero(p.DisEjeIncremento), 3);
      p.Cota = Redondea(LeeNumero(p.ElevacionDiseno) - LeeNumero(p.ElevacionIncremento), 3);
    });
    // The tolerance is applied after the numbers are read, so a bad number throws even in a point
    // that would be discarded. With tolerance 0.05, an increment of -0.08 discards the point.
    if (opciones.Tolerancia && std::fabs(incremento) > *opciones.Tolerancia) {
      ++r.Descartados;
      continue;
    }
    ++r.Procesados;
    InsertaPunto(lista, std::move(p));
  }

  // With no accepted point the text stays empty, without "*TER", and an empty file is what gets
  // written.
  if (lista.empty()) {
    return r;
  }
  r.Ter = std::string(kCabeceraTer) + "\r\n";
  for (std::size_t primero = 0; primero < lista.size();) {
    std::size_t fin = primero + 1;
    while (fin < lista.size() && lista[fin].PkDiseno == lista[primero].PkDiseno) {
      ++fin;
    }
    const auto puntos = static_cast<long long>(fin - primero);
    // A section that is too small moves its points from processed to discarded. With a minimum of
    // 5, a section of 3 subtracts 3 from processed and adds 3 to discarded.
    if (opciones.PuntosMinimos && puntos < *opciones.PuntosMinimos) {
      r.Procesados -= puntos;
      r.Descartados += puntos;
    } else {
      r.Ter += GuardaPerfil(lista, primero, fin - 1, opciones.Marca);
    }
    primero = fin;
  }
  return r;
}

std::optional<std::string> CompruebaPerfilesAcu(const std::string& trabajo, const std::string& ter) {
  return CompruebaFicheros(trabajo, ter, kFaltaFicheroAcu);
}

ResultadoPerfilesAcu ConviertePerfilesAcu(const std::string& trabajo, const std::string& ter,
                                          const OpcionesPerfilesAcu& opciones) {
  // The whole text is built before GuardaTer, so a failed check or a read error leaves the TER
  // file unwritten.
  ExigeFicheros(trabajo, ter, kFaltaFicheroAcu);
  ResultadoPerfilesAcu r = PerfilesAcuATer(LeeEntrada(trabajo), opciones, trabajo);
  GuardaTer(ter, r.Ter);
  return r;
}

std::string MensajePerfilesAcu(const ResultadoPerfilesAcu& resultado) {
  return std::string(kConversionFinalizada) + "\r\nPuntos procesados: " + TextoEntero(resultado.Procesados) +
         "\r\nPuntos descartados: " + TextoEntero(resultado.Descartados);
}

}  // namespace velorin
