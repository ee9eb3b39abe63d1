#include "core/bases/bases.h"

#include "core/shell/texto.h"

namespace velorin {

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
  // The name as the record reads back (cut or padded, zero bytes as blanks):
  // the codec decides that, not a second copy of its rules here.
  Indexa(n, Lee(n).Nombre);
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
