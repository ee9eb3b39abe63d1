#include "core/processing/resultados.h"

#include "core/shell/codigos.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Field offsets of the 114-byte record.
enum Desplazamiento : std::size_t {
  kEstacion = 0,
  kPunto = 5,
  kAngH = 10,
  kAngV = 18,
  kDistG = 26,
  kAlturaP = 34,
  kAlturaI = 42,
  kCodigo = 50,
  kDesorientacion = 60,
  kAzimut = 68,
  kDistRedu = 76,
  kX = 84,
  kY = 92,
  kZ = 100,
  kEsEstacion = 108,
  kNumRegistros = 110,
  kTipoDatos = 112,
};

}  // namespace

std::string CodificaRegRes(const RegRes& r) {
  BufferRegistro b(kLongitudRegRes);
  b.PonTexto(kEstacion, 5, r.Estacion);
  b.PonTexto(kPunto, 5, r.Punto);
  b.PonFijo4(kAngH, r.AngH);
  b.PonFijo4(kAngV, r.AngV);
  b.PonFijo4(kDistG, r.DistG);
  b.PonFijo4(kAlturaP, r.AlturaP);
  b.PonFijo4(kAlturaI, r.AlturaI);
  b.PonTexto(kCodigo, 10, r.Codigo);
  b.PonFijo4(kDesorientacion, r.Desorientacion);
  b.PonFijo4(kAzimut, r.Azimut);
  b.PonFijo4(kDistRedu, r.DistRedu);
  b.PonFijo4(kX, r.X);
  b.PonFijo4(kY, r.Y);
  b.PonFijo4(kZ, r.Z);
  b.PonEntero16(kEsEstacion, r.EsEstacion);
  b.PonEntero16(kNumRegistros, r.NumRegistros);
  b.PonEntero16(kTipoDatos, r.TipoDatos);
  return b.Bytes();
}

RegRes DecodificaRegRes(std::string_view bytes) {
  const BufferRegistro b{std::string(bytes)};
  RegRes r;
  r.Estacion = b.Texto(kEstacion, 5);
  r.Punto = b.Texto(kPunto, 5);
  r.AngH = b.LeeFijo4(kAngH);
  r.AngV = b.LeeFijo4(kAngV);
  r.DistG = b.LeeFijo4(kDistG);
  r.AlturaP = b.LeeFijo4(kAlturaP);
  r.AlturaI = b.LeeFijo4(kAlturaI);
  r.Codigo = b.Texto(kCodigo, 10);
  r.Desorientacion = b.LeeFijo4(kDesorientacion);
  r.Azimut = b.LeeFijo4(kAzimut);
  r.DistRedu = b.LeeFijo4(kDistRedu);
  r.X = b.LeeFijo4(kX);
  r.Y = b.LeeFijo4(kY);
  r.Z = b.LeeFijo4(kZ);
  r.EsEstacion = b.Entero16(kEsEstacion);
  r.NumRegistros = b.Entero16(kNumRegistros);
  r.TipoDatos = b.Entero16(kTipoDatos);
  return r;
}

CabeceraResultados FicheroResultados::LeeCabecera() const {
  const RegRes r = Lee(1);
  return {CuentaSegura(r.NumRegistros, RegistrosEnFichero()), r.TipoDatos == 0};
}

void FicheroResultados::EscribeCabecera(int numRegistros, bool datosAngulares) {
  RegRes r = Lee(1);
  r.NumRegistros = CuentaParaGuardar(numRegistros, Ruta());
  r.TipoDatos = datosAngulares ? 0 : 1;
  Escribe(1, r);
}

int BuscaPunto(const FicheroResultados& fichero, int numRegistros, std::string_view punto) {
  const std::string buscado = Recorta(punto);
  for (int n = 1; n <= numRegistros; ++n) {
    if (Recorta(fichero.Lee(n).Punto) == buscado) {
      return n;
    }
  }
  return 0;
}

void TraduceCodigos(FicheroResultados& fichero, int numRegistros, const TablaCodigos& tabla) {
  for (int n = 1; n <= numRegistros; ++n) {
    RegRes r = fichero.Lee(n);
    if (EstaEnBlanco(r.Codigo)) {
      continue;
    }
    if (const int fila = tabla.BuscaCodigo(r.Codigo); fila > 0) {
      r.Codigo = tabla.Fila(fila).Largo;
      fichero.Escribe(n, r);
    }
  }
}

}  // namespace velorin
