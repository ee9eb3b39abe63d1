#include "core/output/informes.h"

#include <algorithm>
#include <span>

#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr FuenteInforme kFuenteCabecera{LetraInforme::kArial, 10, true};
constexpr FuenteInforme kFuenteTitulo{LetraInforme::kArial, 12, true};
constexpr FuenteInforme kFuenteColumnas{LetraInforme::kArial, 8, true};
constexpr FuenteInforme kFuenteDatos = kFuenteDatosInforme;

// Every text and line of a page sits at a fixed place.
constexpr double kMargen = 250;      // left edge of the header, titles and data lines
constexpr double kYCabecera = 750;   // "Fichero: " and "Pag. "
constexpr double kXPagina = 10500;   // "Pag. "
constexpr double kYRaya = 1000;      // the line under the header
constexpr double kFinRaya = 11500;   // and where it ends
constexpr double kYBanda = 1580;     // the grey band's top
constexpr double kYFinBanda = 1800;  // and bottom
constexpr double kYColumnas = 1600;  // the column titles
constexpr int kLineasDeReserva = 5;  // a page breaks when fewer than this many data lines still fit

struct Columna {
  const char* titulo;
  double x;
};

struct Lista {
  const char* titulo;
  double yTitulo;
  double finBanda;
  std::span<const Columna> columnas;
};

constexpr Columna kColumnasCoordenadas[] = {
    {"Punto", 300}, {"X", 1570}, {"Y", 2900}, {"Z", 3950}, {"Código", 4500},
};
constexpr Columna kColumnasObservaciones[] = {
    {"Punto", 300},  {"Hz", 1200}, {"V", 2200}, {"DG", 3200}, {"DR", 4150},    {"Azimut", 4950},  {"Mira", 5825},
    {"Inst.", 6500}, {"X", 7500},  {"Y", 8700}, {"Z", 9575},  {"Est.", 10150}, {"Código", 10700},
};
constexpr Columna kColumnasBases[] = {
    {"Est", 250}, {"X", 1520}, {"Y", 2750}, {"Z", 3750}, {"Código", 4350},
};

constexpr Lista kListaCoordenadas{"FICHERO DE OBSERVACIONES", 1250, 5500, kColumnasCoordenadas};
constexpr Lista kListaObservaciones{"FICHERO DE OBSERVACIONES", 1200, 11500, kColumnasObservaciones};
constexpr Lista kListaBases{"FICHERO DE BASES", 1250, 5500, kColumnasBases};

std::string Num(Fijo4 v, int decimales, int ancho) { return FormatoNum(v, decimales, ancho); }

// The pages as they fill, with the position where the next data line goes.
class Maqueta {
 public:
  Maqueta(const std::string& ruta, const MedidasInforme& medidas) : ruta_(ruta), medidas_(medidas) {
    if (!(medidas.altoLinea > 0)) {
      throw Error("La altura de línea de la impresora no es válida");
    }
  }

  // A report of one list; "Completo (Punt+Est)" goes on with a second one on
  // a new page.
  void EmpiezaLista(const Lista& lista) {
    NuevaPagina();
    Texto(kMargen, lista.yTitulo, lista.titulo, kFuenteTitulo);
    Columnas(lista);
  }

  void Linea(std::string texto) {
    Texto(kMargen, y_, std::move(texto), kFuenteDatos);
    y_ += medidas_.altoLinea;
    ++lineasEnPagina_;
  }

  // Fewer than five more data lines fit below the current position: the
  // list goes on on a new page under the header, band and column titles
  // again. A page that holds no data line yet is never left.
  void SaltaSiLlena(const Lista& lista) {
    if (lineasEnPagina_ > 0 && y_ + kLineasDeReserva * medidas_.altoLinea > medidas_.altoImprimible) {
      NuevaPagina();
      Columnas(lista);
    }
  }

  std::vector<PaginaInforme> Paginas() && { return std::move(paginas_); }

 private:
  void NuevaPagina() {
    paginas_.emplace_back();
    Texto(kMargen, kYCabecera, "Fichero: " + ruta_, kFuenteCabecera);
    Texto(kXPagina, kYCabecera, "Pag. " + TextoNumero(static_cast<double>(paginas_.size())), kFuenteCabecera);
    paginas_.back().push_back({ElementoInforme::Tipo::kLinea, kMargen, kYRaya, kFinRaya, kYRaya, {}, {}});
    lineasEnPagina_ = 0;
  }

  // The band and the column titles; data lines start one line below them.
  void Columnas(const Lista& lista) {
    paginas_.back().push_back({ElementoInforme::Tipo::kBanda, kMargen, kYBanda, lista.finBanda, kYFinBanda, {}, {}});
    for (const Columna& c : lista.columnas) {
      Texto(c.x, kYColumnas, c.titulo, kFuenteColumnas);
    }
    y_ = kYColumnas + medidas_.altoLinea;
  }

  void Texto(double x, double y, std::string texto, FuenteInforme fuente) {
    paginas_.back().push_back({ElementoInforme::Tipo::kTexto, x, y, 0, 0, std::move(texto), fuente});
  }

  const std::string& ruta_;
  MedidasInforme medidas_;
  std::vector<PaginaInforme> paginas_;
  double y_ = 0;
  int lineasEnPagina_ = 0;
};

// One list. The page breaks between two data lines of a list (after a
// result line, before a base line: the same place), never before its first.
template <typename Registro, typename Formato>
void ImprimeLista(Maqueta& maqueta, const Lista& lista, const std::vector<Registro>& registros, Formato formato) {
  maqueta.EmpiezaLista(lista);
  for (const Registro& r : registros) {
    maqueta.SaltaSiLlena(lista);
    maqueta.Linea(formato(r));
  }
}

void ListaResultados(Maqueta& maqueta, const std::vector<RegRes>& registros, bool observaciones) {
  if (observaciones) {
    ImprimeLista(maqueta, kListaObservaciones, registros, LineaInformeObservaciones);
  } else {
    ImprimeLista(maqueta, kListaCoordenadas, registros, LineaInformeCoordenadas);
  }
}

}  // namespace

bool ListadoDisponible(ListadoInforme listado, bool datosAngulares) {
  return datosAngulares || listado != ListadoInforme::kCompleto;
}

DatosInforme LeeDatosInforme(std::string rutaTrabajo, const FicheroResultados& resultados, int numRegistros,
                             const FicheroBases* bases, int numBases) {
  DatosInforme datos;
  datos.rutaTrabajo = std::move(rutaTrabajo);
  datos.datosAngulares = resultados.LeeCabecera().DatosAngulares;
  datos.registros.reserve(static_cast<std::size_t>(std::max(numRegistros, 0)));
  for (int n = 1; n <= numRegistros; ++n) {
    datos.registros.push_back(resultados.Lee(n));
  }
  if (bases != nullptr) {
    for (int n = 1; n <= numBases; ++n) {
      datos.bases.push_back(bases->Lee(n));
    }
  }
  return datos;
}

std::string LineaInformeCoordenadas(const RegRes& r) {
  return Cp1252AUtf8(AlineaDer(r.Punto, 5) + " " + Num(r.X, 3, 12) + " " + Num(r.Y, 3, 13) + " " + Num(r.Z, 3, 10) +
                     "  " + CampoFijo(r.Codigo, 10));
}

std::string LineaInformeObservaciones(const RegRes& r) {
  return Cp1252AUtf8(AlineaDer(r.Punto, 5) + Num(r.AngH, 4, 10) + Num(r.AngV, 4, 10) + Num(r.DistG, 3, 10) +
                     Num(r.DistRedu, 3, 10) + Num(r.Azimut, 4, 10) + Num(r.AlturaP, 3, 7) + Num(r.AlturaI, 3, 7) +
                     Num(r.X, 3, 11) + Num(r.Y, 3, 12) + Num(r.Z, 3, 9) + "  " + CampoFijo(r.Estacion, 5) + " " +
                     CampoFijo(r.Codigo, 10));
}

std::string LineaInformeBases(const RegBase& r) {
  return Cp1252AUtf8(CampoFijo(r.Nombre, 5) + Num(r.X, 3, 12) + Num(r.Y, 3, 13) + Num(r.Z, 3, 10) + "  " +
                     CampoFijo(r.Codigo, 10));
}

std::vector<PaginaInforme> MaquetaInforme(const DatosInforme& datos, ListadoInforme listado,
                                          const MedidasInforme& medidas) {
  if (!ListadoDisponible(listado, datos.datosAngulares)) {
    throw Error(kMensajeCompletoSinAngulos);
  }
  Maqueta maqueta(datos.rutaTrabajo, medidas);
  switch (listado) {
    case ListadoInforme::kCompletoPuntEst:
      ListaResultados(maqueta, datos.registros, datos.datosAngulares);
      ImprimeLista(maqueta, kListaBases, datos.bases, LineaInformeBases);
      break;
    case ListadoInforme::kEstaciones:
      ImprimeLista(maqueta, kListaBases, datos.bases, LineaInformeBases);
      break;
    case ListadoInforme::kCompleto:
      ListaResultados(maqueta, datos.registros, true);
      break;
    case ListadoInforme::kCoordenadas:
      ListaResultados(maqueta, datos.registros, false);
      break;
  }
  return std::move(maqueta).Paginas();
}

}  // namespace velorin
