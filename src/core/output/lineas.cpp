#include "core/output/lineas.h"

namespace velorin {
namespace {

enum Desplazamiento : std::size_t {
  kPuntoA = 0,
  kXA = 5,
  kYA = 13,
  kPuntoB = 21,
  kXB = 26,
  kYB = 34,
  // 42: 8 bytes and 50: 10 bytes reserved, never written
  kNumLineas = 60,
  kColorLinea = 62,
  kFinPolilinea = 66,
};

}  // namespace

std::string CodificaRegLinea(const RegLinea& r) {
  BufferRegistro b(kLongitudRegLinea);
  b.PonTexto(kPuntoA, 5, r.PuntoA);
  b.PonFijo4(kXA, r.XA);
  b.PonFijo4(kYA, r.YA);
  b.PonTexto(kPuntoB, 5, r.PuntoB);
  b.PonFijo4(kXB, r.XB);
  b.PonFijo4(kYB, r.YB);
  b.PonEntero16(kNumLineas, r.NumLineas);
  b.PonEntero32(kColorLinea, r.ColorLinea);
  b.PonEntero16(kFinPolilinea, r.FinPolilinea);
  return b.Bytes();
}

RegLinea DecodificaRegLinea(std::string_view bytes) {
  const BufferRegistro b{std::string(bytes)};
  RegLinea r;
  r.PuntoA = b.Texto(kPuntoA, 5);
  r.XA = b.LeeFijo4(kXA);
  r.YA = b.LeeFijo4(kYA);
  r.PuntoB = b.Texto(kPuntoB, 5);
  r.XB = b.LeeFijo4(kXB);
  r.YB = b.LeeFijo4(kYB);
  r.NumLineas = b.Entero16(kNumLineas);
  r.ColorLinea = b.Entero32(kColorLinea);
  r.FinPolilinea = b.Entero16(kFinPolilinea);
  return r;
}

int FicheroLineas::LeeNumLineas() const { return CuentaSegura(Lee(1).NumLineas, RegistrosEnFichero()); }

void FicheroLineas::EscribeNumLineas(int numLineas) {
  RegLinea r = Lee(1);
  r.NumLineas = CuentaParaGuardar(numLineas, Ruta());
  Escribe(1, r);
}

}  // namespace velorin
