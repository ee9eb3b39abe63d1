#include "core/bases/bases.h"

#include <algorithm>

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

FicheroBases::FicheroBases(FicheroRegistros fichero) : FicheroTipado(std::move(fichero)) {
  const int registros = RegistrosEnFichero();
  for (int n = 1; n <= registros; ++n) {
    Indexa(n, Lee(n).Nombre);
  }
}

void FicheroBases::Indexa(int n, const std::string& nombre) {
  const auto i = static_cast<std::size_t>(n - 1);
  // Records skipped by a write beyond the end read as zeros: blank names.
  while (nombres_.size() < i) {
    nombres_.push_back(CampoFijo("", 5));
    indice_[nombres_.back()].insert(static_cast<int>(nombres_.size()));
  }
  if (i < nombres_.size()) {
    indice_[nombres_[i]].erase(n);
    nombres_[i] = nombre;
  } else {
    nombres_.push_back(nombre);
  }
  indice_[nombre].insert(n);
}

void FicheroBases::Escribe(int n, const RegBase& r) {
  FicheroTipado::Escribe(n, r);
  // The name as it reads back: cut or padded to its 5 bytes, a zero byte
  // read as a blank.
  std::string nombre = CampoFijo(r.Nombre, 5);
  std::replace(nombre.begin(), nombre.end(), '\0', ' ');
  Indexa(n, nombre);
}

int FicheroBases::Busca(const std::string& nombre, int hasta) const {
  const auto it = indice_.find(nombre);
  if (it == indice_.end() || it->second.empty() || *it->second.begin() > hasta) {
    return 0;
  }
  return *it->second.begin();
}

int BuscaBase(const FicheroBases& fichero, int numBases, std::string_view nombre) {
  return fichero.Busca(CampoFijo(nombre, 5), numBases);
}

}  // namespace velorin
