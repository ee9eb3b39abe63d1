// The record files: results (.res), bases (.bss) and lines (.lin). The first
// byte chooses the kind, the second a count to store; the rest is the file.
// Every record decodes, encodes back to what decodes the same, and the count
// of record 1 is made safe, as the readers promise.

#include "comun.h"
#include "core/bases/bases.h"
#include "core/output/lineas.h"
#include "core/processing/resultados.h"
#include "core/shell/codigos.h"

using namespace velorin;

namespace {

// Reads every record the file holds and checks the codec on it; returns the
// number of records.
template <typename Fichero, typename Codec>
int LeeTodos(const Fichero& f) {
  const int registros = f.RegistrosEnFichero();
  EXIGE(registros >= 0 && registros <= kMaxRegistros + 1);
  for (int i = 1; i <= registros + 1; ++i) {
    const typename Codec::Registro r = f.Lee(i);
    const std::string bytes = Codec::Codifica(r);
    EXIGE(bytes.size() == Codec::kLongitud);
    EXIGE(Codec::Decodifica(bytes) == r);
  }
  return registros;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n < 2) {
    return 0;
  }
  const std::string ruta = fuzz::Ruta("registros");
  fuzz::EscribeFichero(ruta, fuzz::Bytes(datos + 2, n - 2));
  const int elegida = datos[1];
  switch (datos[0] % 3) {
    case 0: {
      FicheroResultados f = FicheroResultados::Abre(ruta);
      const int registros = LeeTodos<FicheroResultados, CodecRegRes>(f);
      const CabeceraResultados cab = f.LeeCabecera();
      EXIGE(cab.NumRegistros >= 0 && cab.NumRegistros <= registros);
      EXIGE(BuscaPunto(f, cab.NumRegistros, "1") <= cab.NumRegistros);
      TablaCodigos codigos;
      codigos.Anade("A", "ARBOL");
      TraduceCodigos(f, cab.NumRegistros, codigos);
      const int cuenta = elegida % (registros + 1);
      f.EscribeCabecera(cuenta, !cab.DatosAngulares);
      EXIGE(f.LeeCabecera().NumRegistros == cuenta);
      EXIGE(f.LeeCabecera().DatosAngulares == !cab.DatosAngulares);
      break;
    }
    case 1: {
      FicheroBases f = FicheroBases::Abre(ruta);
      const int registros = LeeTodos<FicheroBases, CodecRegBase>(f);
      const int numBases = f.LeeNumBases();
      EXIGE(numBases >= 0 && numBases <= registros);
      EXIGE(BuscaBase(f, numBases, "E1") <= numBases);
      const int cuenta = elegida % (registros + 1);
      f.EscribeNumBases(cuenta);
      EXIGE(f.LeeNumBases() == cuenta);
      break;
    }
    default: {
      FicheroLineas f = FicheroLineas::Abre(ruta);
      const int registros = LeeTodos<FicheroLineas, CodecRegLinea>(f);
      const int numLineas = f.LeeNumLineas();
      EXIGE(numLineas >= 0 && numLineas <= registros);
      const int cuenta = elegida % (registros + 1);
      f.EscribeNumLineas(cuenta);
      EXIGE(f.LeeNumLineas() == cuenta);
      break;
    }
  }
  return 0;
}
