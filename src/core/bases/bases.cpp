#include "core/bases/bases.h"

#include "core/shell/texto.h"

namespace velorin {
namespace {

// Field offsets of the 57-byte record.
enum Desplazamiento : std::size_t {
  kNombre = 0,
  kCodigo = 5,
  kX = 15,
  kY = 23,
  kZ = 31,
  kDesorientacion = 39,
  kAlturaInst = 47,
  kNumBases = 55,
};

}  // namespace

std::string CodificaRegBase(const RegBase& r) {
  BufferRegistro b(kLongitudRegBase);
  b.PonTexto(kNombre, 5, r.Nombre);
  b.PonTexto(kCodigo, 10, r.Codigo);
  b.PonFijo4(kX, r.X);
  b.PonFijo4(kY, r.Y);
  b.PonFijo4(kZ, r.Z);
  b.PonFijo4(kDesorientacion, r.Desorientacion);
  b.PonFijo4(kAlturaInst, r.AlturaInst);
  b.PonEntero16(kNumBases, r.NumBases);
  return b.Bytes();
}

RegBase DecodificaRegBase(std::string_view bytes) {
  const BufferRegistro b{std::string(bytes)};
  RegBase r;
  r.Nombre = b.Texto(kNombre, 5);
  r.Codigo = b.Texto(kCodigo, 10);
  r.X = b.LeeFijo4(kX);
  r.Y = b.LeeFijo4(kY);
  r.Z = b.LeeFijo4(kZ);
  r.Desorientacion = b.LeeFijo4(kDesorientacion);
  r.AlturaInst = b.LeeFijo4(kAlturaInst);
  r.NumBases = b.Entero16(kNumBases);
  return r;
}

int FicheroBases::LeeNumBases() const { return CuentaSegura(Lee(1).NumBases, RegistrosEnFichero()); }

void FicheroBases::EscribeNumBases(int numBases) {
  RegBase r = Lee(1);
  r.NumBases = CuentaParaGuardar(numBases, Ruta());
  Escribe(1, r);
}

int BuscaBase(const FicheroBases& fichero, int numBases, std::string_view nombre) {
  const std::string buscado = CampoFijo(nombre, 5);
  for (int n = 1; n <= numBases; ++n) {
    if (fichero.Lee(n).Nombre == buscado) {
      return n;
    }
  }
  return 0;
}

}  // namespace velorin
