/*
 * Turns a job's result records, bases and drawn lines into the text of a DXF ENTITIES section.
 * LeeNumerosDxf checks the typed scale and text height. GeneraDxf and EscribeDxf both call
 * DibujaDxf and differ only in where its blocks go: a string in memory or an output file.
 * DibujaDxf drives one Dibujo per drawing, which converts real-world metres to drawing units and
 * formats every group code, while Simbolo and Textos choose what each record shows.
 */
#include "core/output/dxf.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/bases/conjunto_bases.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Layer names for each kind of entity; OpcionesDxf::CapasNumericas picks which of the two sets
// below a Dibujo copies.
struct CapasDxf {
  const char* signo;
  const char* cota;
  const char* codigo;
  const char* punto;
  const char* enlace;
};

constexpr CapasDxf kCapasAlfanumericas = {"signo", "cota", "codigo", "N_PUNTO", "Est_ENLACE"};
// The same five layers named by number instead of by word, in the same order.
constexpr CapasDxf kCapasNumericas = {"1", "2", "3", "4", "7"};

// A position in real-world metres.
struct Punto2 {
  double x;
  double y;
};

// Writes the entities into a block of text that goes to `destino` whenever
// it grows past a megabyte, and at the end: a large job never holds its whole
// drawing in memory.
class Dibujo {
 public:
  // h_ is the text height in real-world metres, because symbols are offset in metres: 1.4 mm at
  // scale 1000 gives 1.4 m. tamano_ and radio_ stay in paper millimetres and are formatted once;
  // 1.4 gives a radius of 0.28.
  Dibujo(const OpcionesDxf& o, std::function<void(std::string_view)> destino)
      : o_(o),
        capas_(o.CapasNumericas ? kCapasNumericas : kCapasAlfanumericas),
        h_(o.TamanoTexto * o.Escala / 1000),
        tamano_(Decimales3(o.TamanoTexto)),
        radio_(Decimales3(o.TamanoTexto / 5)),
        destino_(std::move(destino)) {
    // The quarter margin leaves room for one record's entities written past kBloque before Vacia
    // is next called.
    texto_.reserve(kBloque + kBloque / 4);
  }

  // Hands the text written so far on once the block is full.
  void Vacia(bool todo) {
    // Called with false after each record or line and with true once at the end, so every block
    // handed on except the last is at least a megabyte.
    if (todo || texto_.size() >= kBloque) {
      destino_(texto_);
      texto_.clear();
    }
  }

  double h() const { return h_; }
  const CapasDxf& Capas() const { return capas_; }

  // A group code on its own line, with a blank on each side.
  void Codigo(int codigo) {
    texto_ += ' ';
    texto_ += TextoEntero(codigo);
    texto_ += " \r\n";
  }
  void Linea(std::string_view linea) {
    texto_ += linea;
    texto_ += "\r\n";
  }
  void Par(int codigo, std::string_view valor) {
    Codigo(codigo);
    Linea(valor);
  }

  void Point(const char* capa, Punto2 p, const std::string& z) {
    Entidad("POINT", capa);
    Posicion(10, p, z);
  }
  void Circle(const char* capa, Punto2 p, const std::string& z) {
    Entidad("CIRCLE", capa);
    Posicion(10, p, z);
    Par(40, radio_);
  }
  void Line(const char* capa, Punto2 a, Punto2 b, const std::string& z) {
    Entidad("LINE", capa);
    Posicion(10, a, z);
    Posicion(11, b, z);
  }
  void Text(const char* capa, Punto2 p, const std::string& z, std::string_view texto) {
    Entidad("TEXT", capa);
    Posicion(10, p, z);
    Par(40, tamano_);
    Codigo(1);
    // Control characters become blanks, so a code or point text cannot break the
    // one-value-per-line layout.
    for (const char c : texto) {
      texto_ += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    texto_ += "\r\n";
    // The DXF text defaults follow: rotation 0 (50), width factor 1 (41), oblique angle 0 (51),
    // style STANDARD (7), and generation flags and horizontal alignment 0 (71, 72).
    Codigo(50);
    Codigo(0);
    Codigo(41);
    Codigo(1);
    Codigo(51);
    Codigo(0);
    Par(7, "STANDARD");
    Codigo(71);
    Codigo(0);
    Codigo(72);
    Codigo(0);
  }

  // A height as written: Z with the chosen decimals.
  std::string Altura(Fijo4 z) const { return Recorta(FormatoNum(z.Valor(), o_.DecimalesCota, 0)); }

 private:
  static std::string Decimales3(double v) { return Recorta(FormatoNum(v, 3, 0)); }
  // A position in real-world metres as drawing units.
  std::string Coordenada(double metros) const { return Decimales3(metros * 1000 / o_.Escala); }

  void Entidad(const char* tipo, const char* capa) {
    Par(0, tipo);
    Par(8, capa);
  }

  // X goes under the code, Y under code + 10 and Z under code + 20: 10 gives 10, 20, 30 and 11
  // gives 11, 21, 31 for a line's end.
  void Posicion(int codigo, Punto2 p, const std::string& z) {
    Par(codigo, Coordenada(p.x));
    Par(codigo + 10, Coordenada(p.y));
    // Z is written only in 3D drawings; otherwise the z text is ignored here even when it holds
    // the height.
    if (o_.TresDimensiones) {
      Par(codigo + 20, z);
    }
  }

  const OpcionesDxf& o_;
  CapasDxf capas_;
  double h_;
  std::string tamano_;
  std::string radio_;
  std::function<void(std::string_view)> destino_;
  std::string texto_;
  static constexpr std::size_t kBloque = 1 << 20;
};

// Draws the record's symbol on the symbol layer; every size follows h, the text height in metres.
void Simbolo(Dibujo& d, const RegRes& r, const std::string& z, OpcionesDxf::Simbolo simbolo) {
  const double x = r.X.Valor();
  const double y = r.Y.Valor();
  const double h = d.h();
  const char* capa = d.Capas().signo;
  // Station records always get a diagonal cross reaching h/3 each way, whatever symbol was chosen.
  if (r.EsEstacion != 0) {
    d.Line(capa, {x - h / 3, y - h / 3}, {x + h / 3, y + h / 3}, z);
    d.Line(capa, {x - h / 3, y + h / 3}, {x + h / 3, y - h / 3}, z);
    return;
  }
  switch (simbolo) {
    case OpcionesDxf::Simbolo::kPunto:
      d.Point(capa, {x, y}, z);
      break;
    case OpcionesDxf::Simbolo::kCirculo:
      d.Point(capa, {x, y}, z);
      d.Circle(capa, {x, y}, z);
      break;
    case OpcionesDxf::Simbolo::kAspa: {
      d.Point(capa, {x, y}, z);
      // Four ticks with a gap round the point: with h at 1.4 each runs from 0.175 to about 0.642
      // metres from the centre.
      const double cerca = h / 8;
      const double lejos = h / 3 + h / 8;
      d.Line(capa, {x - lejos, y}, {x - cerca, y}, z);
      d.Line(capa, {x + cerca, y}, {x + lejos, y}, z);
      d.Line(capa, {x, y - lejos}, {x, y - cerca}, z);
      d.Line(capa, {x, y + cerca}, {x, y + lejos}, z);
      break;
    }
  }
}

// The point number text of a record: at a station with "Nº de estación" the
// name of the first base at its coordinates (empty when none).
std::string NumeroDePunto(const RegRes& r, std::span<const RegBase> bases, bool nombreDeEstacion) {
  if (r.EsEstacion == 0 || !nombreDeEstacion) {
    return Recorta(r.Punto);
  }
  for (const RegBase& b : bases) {
    // Stored coordinates are compared exactly; the first matching base wins.
    if (b.X == r.X && b.Y == r.Y) {
      return Recorta(b.Nombre);
    }
  }
  return {};
}

// Places each chosen text around the point: code below, link station below and to the left, height
// above, point number to the right just below.
void Textos(Dibujo& d, const RegRes& r, const std::string& z, std::span<const RegBase> bases, const OpcionesDxf& o) {
  const double x = r.X.Valor();
  const double y = r.Y.Valor();
  const double h = d.h();
  if (o.Codigo) {
    d.Text(d.Capas().codigo, {x, y - 2.2 * h}, z, CampoFijo(r.Codigo, 10) + " ");
  }
  if (o.EstacionEnlace) {
    d.Text(d.Capas().enlace, {x - 2.2 * h, y - 2.2 * h}, z, Recorta(r.Punto) + " ");
  }
  if (o.Cota) {
    d.Text(d.Capas().cota, {x, y + h / 2}, z, z);
  }
  if (o.NumPunto) {
    d.Text(d.Capas().punto, {x + h / 6, y - 1.2 * h}, z, NumeroDePunto(r, bases, o.NombreDeEstacion));
  }
}

// The error_code overload does not throw: a path that cannot be checked counts as no file.
bool EsFichero(const std::string& ruta) {
  std::error_code ec;
  return std::filesystem::is_regular_file(RutaNativa(ruta), ec);
}

// A typed number greater than zero; nothing when it reads as zero or less, or
// as no number at all, or is too large to hold.
std::optional<double> Positivo(std::string_view tecleado) {
  // Only ErrorNumero is caught; any other exception from LeeNumeroTecleado passes on.
  try {
    const double v = LeeNumeroTecleado(tecleado);
    return v > 0 ? std::optional<double>(v) : std::nullopt;
  } catch (const ErrorNumero&) {
    return std::nullopt;
  }
}

}  // namespace

NumerosDxf LeeNumerosDxf(std::string_view escala, std::string_view tamanoTexto) {
  NumerosDxf r;
  // An empty scale has its own message and is checked before anything is read.
  if (escala.empty()) {
    r.mensaje = kDxfSinEscala;
    return r;
  }
  const std::optional<double> s = Positivo(escala);
  const std::optional<double> t = Positivo(tamanoTexto);
  // A bad scale is reported before a bad text height, and both values are set only when both are
  // valid.
  if (!s) {
    r.mensaje = kDxfEscalaIncorrecta;
  } else if (!t) {
    r.mensaje = kDxfTextoIncorrecto;
  } else {
    r.escala = s;
    r.tamanoTexto = t;
  }
  return r;
}

namespace {

void DibujaDxf(std::span<const RegRes> registros, std::span<const RegBase> bases, std::span<const RegLinea> lineas,
               const OpcionesDxf& opciones, const std::function<void(int)>& avance,
               std::function<void(std::string_view)> destino) {
  Dibujo d(opciones, std::move(destino));
  d.Par(0, "SECTION");
  d.Par(2, "ENTITIES");
  int n = 0;
  for (const RegRes& r : registros) {
    // avance hears 1 for the first record, 2 for the second and so on.
    if (avance) {
      avance(++n);
    }
    // The height text serves every entity of the record and its height text.
    const std::string z = opciones.Cota || opciones.TresDimensiones ? d.Altura(r.Z) : std::string();
    Simbolo(d, r, z, opciones.Simbolos);
    Textos(d, r, z, bases, opciones);
    d.Vacia(false);
  }
  // Drawn lines are flat: both ends get zero in the height format, written only in 3D.
  const std::string ceroZ = d.Altura(Fijo4());
  for (const RegLinea& l : lineas) {
    d.Line(d.Capas().signo, {l.XA.Valor(), l.YA.Valor()}, {l.XB.Valor(), l.YB.Valor()}, ceroZ);
    d.Vacia(false);
  }
  // The end markers are written as plain lines, without the blank padding of Codigo.
  d.Linea("0");
  d.Linea("ENDSEC");
  d.Linea("0");
  d.Linea("EOF");
  // Hands on the rest even when it is under a block, or empty.
  d.Vacia(true);
}

}  // namespace

std::string GeneraDxf(std::span<const RegRes> registros, std::span<const RegBase> bases,
                      std::span<const RegLinea> lineas, const OpcionesDxf& opciones,
                      const std::function<void(int)>& avance) {
  std::string bytes;
  // Every block is appended, so here the whole drawing does end up in memory.
  DibujaDxf(registros, bases, lineas, opciones, avance, [&bytes](std::string_view bloque) { bytes += bloque; });
  return bytes;
}

bool SinLineasDibujadas(const Trabajo& trabajo) {
  if (trabajo.nomfitxer.empty()) {
    return true;
  }
  const std::string ruta = NombreLin(trabajo.nomfitxer);
  // A missing lines file gives false; only an existing file with a zero count gives true.
  return EsFichero(ruta) && FicheroLineas::AbreLectura(ruta).LeeNumLineas() == 0;
}

void EscribeDxf(const std::string& ruta, const Trabajo& trabajo, const OpcionesDxf& opciones,
                const std::function<void(int)>& avance) {
  std::vector<RegRes> registros;
  // Without an open results file the drawing has no records; a negative NumRegistros reserves and
  // reads nothing.
  if (trabajo.Resultados) {
    registros.reserve(static_cast<std::size_t>(std::max(trabajo.NumRegistros, 0)));
    for (int i = 1; i <= trabajo.NumRegistros; ++i) {
      registros.push_back(trabajo.Resultados->Lee(i));
    }
  }
  std::vector<RegLinea> lineas;
  const std::string rutaLineas = trabajo.nomfitxer.empty() ? std::string() : NombreLin(trabajo.nomfitxer);
  // Lines are read only when asked for, when the job has an active file and when its lines file
  // exists.
  if (opciones.Lineas && !rutaLineas.empty() && EsFichero(rutaLineas)) {
    const FicheroLineas f = FicheroLineas::AbreLectura(rutaLineas);
    const int numLineas = f.LeeNumLineas();
    for (int i = 1; i <= numLineas; ++i) {
      lineas.push_back(f.Lee(i));
    }
  }
  // Blocks go to salida as they fill; Confirma runs only after DibujaDxf returns, so an exception
  // while drawing skips it.
  FicheroSalida salida(ruta);
  DibujaDxf(registros, BasesActuales(trabajo), lineas, opciones, avance,
            [&salida](std::string_view bloque) { salida.Escribe(bloque); });
  salida.Confirma();
}

}  // namespace velorin
