// The LandXML alignment reader and, behind it, the CLIP readers and GDM
// writers that convert what it gives. The first byte picks the alignment's
// name (none, or "E"); the rest is the file. Whatever the bytes, the reader
// either fails with an error that names the file, or gives point files that
// the CLIP readers read whole, one point per element line.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "comun.h"
#include "core/road/error_trazado.h"
#include "core/road/gdm.h"
#include "core/road/landxml.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const std::string nombre = (datos.ConsumeIntegral<std::uint8_t>() & 1) != 0 ? "E" : "";
  const std::string xml = datos.ConsumeRemainingBytesAsString();
  EjeLandXml eje;
  try {
    eje = LeeLandXml(xml, "eje", nombre);
  } catch (const ErrorTrazado& e) {
    EXIGE(std::string(e.what()).rfind("Error en eje", 0) == 0);
    return 0;
  }
  SalidaGdm salida;
  if (!eje.Planta.empty()) {
    const PlantaLeida planta = PlantaLandXml(eje, "eje");
    EXIGE(planta.Puntos.size() == eje.LineasPlanta.size());
    EscribePlantaGdm(planta, {}, salida);
  }
  if (!eje.Alzado.empty()) {
    const AlzadoLeido alzado = AlzadoLandXml(eje, "eje");
    EXIGE(alzado.Puntos.size() == eje.LineasAlzado.size());
    try {
      EscribeAlzadoGdm(alzado, salida);
    } catch (const ErrorTrazado& e) {
      // Two vertices at one chainage divide by zero.
      EXIGE(std::string(e.what()).rfind("Error en eje", 0) == 0);
    }
  }
  return 0;
}
