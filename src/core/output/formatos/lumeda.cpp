/*
 * Builds the four Lumeda files as byte strings of fixed-length records held by Registros. Pun and
 * Nes start empty; Trz and Cfg start from the earlier bytes and overwrite only chosen records or
 * fields, so everything else carries over. Each record is filled in a BufferRegistro and then
 * written back whole. Records are numbered from 1, and a record is never written without first
 * being read or made at full length.
 */
#include "core/output/formatos/lumeda.h"

#include <bit>
#include <cstdint>

#include "core/shell/registros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::size_t kPun = 103;
constexpr std::size_t kNes = 18;
constexpr std::size_t kTrz = 161;
constexpr std::size_t kCfg = 70;

// The records of one file held in memory; reading or writing past its end
// grows it with zeros.
class Registros {
 public:
  // Record n occupies bytes (n-1)*longitud to n*longitud; for example, .pun record 3 starts at
  // byte 206.
  Registros(std::string bytes, std::size_t longitud) : bytes_(std::move(bytes)), longitud_(longitud) {}

  // Returns a copy, so a change reaches the file only through Escribe.
  BufferRegistro Lee(std::size_t n) {
    Asegura(n);
    return BufferRegistro(bytes_.substr((n - 1) * longitud_, longitud_));
  }
  void Escribe(std::size_t n, const BufferRegistro& r) {
    Asegura(n);
    // Replaces exactly one record's span with the buffer's bytes; the buffer must be one record
    // long, or every later record would shift.
    bytes_.replace((n - 1) * longitud_, longitud_, r.Bytes());
  }
  // Moves the bytes out, so it is called last, on std::move of the object.
  std::string Bytes() && { return std::move(bytes_); }

 private:
  // Grows the file to hold n whole records; it never shrinks.
  void Asegura(std::size_t n) {
    if (bytes_.size() < n * longitud_) {
      bytes_.resize(n * longitud_, '\0');
    }
  }
  std::string bytes_;
  std::size_t longitud_;
};

// The value is narrowed to float and its bit pattern stored as a 32-bit integer; PonDoble stores
// the double's 64 bits unchanged.
void PonSimple(BufferRegistro& r, std::size_t desde, double v) {
  r.PonEntero32(desde, std::bit_cast<std::int32_t>(static_cast<float>(v)));
}
void PonDoble(BufferRegistro& r, std::size_t desde, double v) { r.PonEntero64(desde, std::bit_cast<std::int64_t>(v)); }

// ".pun": station 0/5, point 5/6, singles at 11, 15, 19, 23, 27, 31, 35,
// doubles at 39, 47, 55, 63, code 71/15, layer 86/15, 16-bit at 101.
constexpr std::size_t kPunSimple[] = {11, 15, 19, 23, 27, 31, 35};  // fields 3 to 9
// Byte offsets of the reduced distance and of the X, Y and Z doubles.
constexpr std::size_t kPunDistRedu = 39, kPunX = 47, kPunY = 55, kPunZ = 63;

// A record with its four text fields written blank; its other bytes stay as BufferRegistro makes
// them.
BufferRegistro PunVacio() {
  BufferRegistro r(kPun);
  r.PonTexto(0, 5, "");
  r.PonTexto(5, 6, "");
  r.PonTexto(71, 15, "");
  r.PonTexto(86, 15, "");
  return r;
}

// Every .pun record written, the header included, carries the layer text and the 16-bit value 1.
void Capa(BufferRegistro& r) {
  r.PonTexto(86, 15, "nivel 0");
  r.PonEntero16(101, 1);
}

// Records 1 to 10 are written blank first, so the file is never shorter than ten records; the
// job's records go to 3 onwards. With 5 records they fill records 3 to 7 and the file keeps 10;
// with 12 they fill records 3 to 14.
std::string Pun(const TrabajoGuardar& t) {
  Registros pun({}, kPun);
  for (std::size_t n = 1; n <= 10; ++n) {
    pun.Escribe(n, PunVacio());
  }
  const std::size_t n = t.registros.size();
  // Stations are the records with EsEstacion equal to -1.
  int estaciones = 0;
  for (const RegRes& r : t.registros) {
    estaciones += r.EsEstacion == -1 ? 1 : 0;
  }
  BufferRegistro cabecera = PunVacio();
  PonSimple(cabecera, kPunSimple[0], 9);
  // Field 4 of the header holds the number of the last point record, n+2.
  PonSimple(cabecera, kPunSimple[1], static_cast<double>(n + 2));
  PonSimple(cabecera, kPunSimple[3], t.angular ? 2 : 4);
  PonSimple(cabecera, kPunSimple[4], estaciones);
  Capa(cabecera);
  pun.Escribe(1, cabecera);
  BufferRegistro segundo = PunVacio();
  Capa(segundo);
  pun.Escribe(2, segundo);
  for (std::size_t k = 0; k < n; ++k) {
    const RegRes& r = t.registros[k];
    BufferRegistro b = PunVacio();
    // With no station records every point is given station "1"; otherwise each record's own
    // station text.
    b.PonTexto(0, 5, estaciones == 0 ? std::string("1") : r.Estacion);
    b.PonTexto(5, 6, r.Punto);
    // Observations are written only for angular jobs; field 3 takes the azimuth, not the
    // horizontal angle, and a coordinates job leaves those fields zero.
    if (t.angular) {
      PonSimple(b, kPunSimple[0], r.Azimut.Valor());
      PonSimple(b, kPunSimple[1], r.AngV.Valor());
      PonSimple(b, kPunSimple[2], r.DistG.Valor());
      PonSimple(b, kPunSimple[3], r.AlturaI.Valor());
      PonSimple(b, kPunSimple[4], r.AlturaP.Valor());
      PonDoble(b, kPunDistRedu, r.DistRedu.Valor());
    }
    PonDoble(b, kPunX, r.X.Valor());
    PonDoble(b, kPunY, r.Y.Valor());
    PonDoble(b, kPunZ, r.Z.Valor());
    b.PonTexto(71, 15, r.Codigo);
    Capa(b);
    pun.Escribe(k + 3, b);
  }
  return std::move(pun).Bytes();
}

// ".nes": name 0/5, 16-bit at 5, text 7/6, text 13/5. Field 1 of a cleared
// record is left as it was: zero in a new file.
std::string Nes(const TrabajoGuardar& t) {
  // The first 100 records are cleared whatever the station count; the a-th station then overwrites
  // record a.
  Registros nes({}, kNes);
  for (std::size_t n = 1; n <= 100; ++n) {
    BufferRegistro r = nes.Lee(n);
    r.PonEntero16(5, 0);
    r.PonTexto(7, 6, "");
    r.PonTexto(13, 5, "");
    nes.Escribe(n, r);
  }
  std::size_t a = 0;
  for (std::size_t j = 1; j <= t.registros.size(); ++j) {
    const RegRes& est = t.registros[j - 1];
    if (est.EsEstacion != -1) {
      continue;
    }
    ++a;
    BufferRegistro r = nes.Lee(a);
    // Holds the station's .pun record number: job record j, counted from 1, is written at .pun
    // record j+2, so a station third in the job points to record 5.
    r.PonEntero16(5, static_cast<std::int16_t>(j + 2));
    // The first station keeps its name at byte 0 and "1" at byte 7; later ones put the station at
    // byte 13 and, at byte 0, the trimmed code without one trailing dot ("A12." gives "A12").
    if (a == 1) {
      r.PonTexto(7, 6, "1");
      r.PonTexto(0, 5, est.Estacion);
    } else {
      r.PonTexto(13, 5, est.Estacion);
      std::string codigo = Recorta(est.Codigo);
      if (!codigo.empty() && codigo.back() == '.') {
        codigo.pop_back();
      }
      r.PonTexto(0, 5, codigo);
    }
    nes.Escribe(a, r);
    // Record 1's field at 7 is rewritten after each station, so it ends holding the station count;
    // with no stations it stays blank.
    BufferRegistro primero = nes.Lee(1);
    primero.PonTexto(7, 6, TextoEntero(static_cast<long long>(a)));
    nes.Escribe(1, primero);
  }
  return std::move(nes).Bytes();
}

// ".trz": records 1 to 10 cleared (texts blank, numbers zero).
std::string Trz(std::string_view anterior) {
  // Records past 10 in the earlier bytes are kept; a shorter or empty earlier file is grown with
  // zeros.
  Registros trz(std::string(anterior), kTrz);
  for (std::size_t n = 1; n <= 10; ++n) {
    BufferRegistro r(kTrz);
    r.PonTexto(0, 15, "");
    r.PonTexto(115, 1, "");
    r.PonTexto(116, 25, "");
    r.PonTexto(141, 20, "");
    trz.Escribe(n, r);
  }
  return std::move(trz).Bytes();
}

// ".cfg": name 0/15, 16-bit at 15, double at 17, 16-bit at 25 and 27,
// singles at 29, 33 and 37, text 41/1 (never written), 16-bit at 42, font
// name 44/20, 16-bit at 64, 66 and 68.
struct FilaCfg {
  // The .cfg record number the row rewrites.
  std::size_t registro;
  const char* nombre;  // cp1252
  // f2 to f8 go to the fields at 15, 17, 25, 27, 29, 33 and 37 through FilaBasica.
  std::int16_t f2;
  double f3;
  std::int16_t f4, f5;
  double f6, f7, f8;
  int f10;     // -1: kept
  bool letra;  // fields 11 to 14 written
};

// Rows cover records 40 to 44 and 50 to 60; records 45 to 49 and 61 to 150 keep only the reset Cfg
// gives them.
constexpr FilaCfg kFilasCfg[] = {
    {40, "panext", 0, 8454016, 0, 1, 0, 0, 0, -1, false},
    {41, "panint", 0, 16777215, 0, 1, 0, 0, 0, -1, false},
    {42, "cuadricula", 1, 0, 1, 1, 100, 0, 0, -1, false},
    {43, "panlonsu", 1, 16777215, 1, 1, 0, 0, 0, -1, false},
    {44, "panlonin", 1, 84544143, 1, 1, 0, 0, 0, -1, false},
    {50, "indicador punto", 1, 16744448, 0, 1, 0, 0, 0, -1, false},
    {51, "n\xFAmero de punto", 1, 3, 0, 0, 0, 0, 0, 0, true},
    {52, "cota", 0, 3, 0, 0, 0, 0, 0, 0, true},
    {53,
     "c\xF3"
     "digo",
     1, 3, 0, 0, 0, 0, 0, -1, false},
    {54, "triangulaci\xF3n", 1, 3, 0, 0, 0, 0, 0, -1, false},
    {55, "curvas maestras", 0, 3, 0, 0, 5, 0, 1000, -1, false},
    {56, "curvas normales", 0, 3, 0, 0, 1, 0, 1000, -1, false},
    {57,
     "texto c\xF3"
     "digo",
     0, 3, 0, 0, 0, 0, 0, 0, true},
    {58, "texto curvas", 1, 3, 0, 0, 0, 0, 0, 0, true},
    {59, "nivel 0", 1, 3, 0, 0, 1, 0, 0, -1, false},
    {60, "uniones", 1, 3, 1, 0, 1, 0, 0, 1, false},
};

// Writes bytes 0 to 40 only, so the fields from 41 on keep what the record held.
void FilaBasica(BufferRegistro& r, const char* nombre, std::int16_t f2, double f3, std::int16_t f4, std::int16_t f5,
                double f6, double f7, double f8) {
  r.PonTexto(0, 15, nombre);
  r.PonEntero16(15, f2);
  PonDoble(r, 17, f3);
  r.PonEntero16(25, f4);
  r.PonEntero16(27, f5);
  PonSimple(r, 29, f6);
  PonSimple(r, 33, f7);
  PonSimple(r, 37, f8);
}

// Reading record 150 first grows any shorter file to 150 records; records below 40 and above 150
// are left as they were.
std::string Cfg(std::string_view anterior) {
  Registros cfg(std::string(anterior), kCfg);
  for (std::size_t n = 40; n <= 150; ++n) {
    BufferRegistro r = cfg.Lee(n);
    // The reset writes 2 at 15 and zero in the other numbers up to byte 40; bytes from 41 on keep
    // the earlier file's values.
    FilaBasica(r, "", 2, 0, 0, 0, 0, 0, 0);
    cfg.Escribe(n, r);
  }
  for (const FilaCfg& f : kFilasCfg) {
    BufferRegistro r = cfg.Lee(f.registro);
    FilaBasica(r, f.nombre, f.f2, f.f3, f.f4, f.f5, f.f6, f.f7, f.f8);
    // A row with f10 of -1 keeps byte 42 as the earlier file had it, since the reset does not
    // touch it.
    if (f.f10 >= 0) {
      r.PonEntero16(42, static_cast<std::int16_t>(f.f10));
    }
    if (f.letra) {
      r.PonTexto(44, 20, "Small Fonts");
      r.PonEntero16(64, 6);
      r.PonEntero16(66, 0);
      r.PonEntero16(68, 0);
    }
    cfg.Escribe(f.registro, r);
  }
  return std::move(cfg).Bytes();
}

// Compares the last four characters ignoring case of ASCII letters only, so "OBRA.PUN" matches.
bool TerminaEnPun(std::string_view nombre) {
  if (nombre.size() < 4) {
    return false;
  }
  std::string cola(nombre.substr(nombre.size() - 4));
  for (char& c : cola) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return cola == ".pun";
}

}  // namespace

// "obra" gives "obra.pun", and its base "obra." gives "obra.nes", "obra.trz" and "obra.cfg";
// "obra.PUN" keeps its case and gives "obra.nes".
RutasLumeda NombresLumeda(std::string_view elegido) {
  RutasLumeda r;
  r.pun = std::string(elegido);
  if (!TerminaEnPun(r.pun)) {
    r.pun += ".pun";
  }
  const std::string base = r.pun.substr(0, r.pun.size() - 3);
  r.nes = base + "nes";
  r.trz = base + "trz";
  r.cfg = base + "cfg";
  return r;
}

// The four files are built independently; none reads another's result.
FicherosLumeda EscribeLumeda(const TrabajoGuardar& t, std::string_view trzAnterior, std::string_view cfgAnterior) {
  return {Pun(t), Nes(t), Trz(trzAnterior), Cfg(cfgAnterior)};
}

}  // namespace velorin
