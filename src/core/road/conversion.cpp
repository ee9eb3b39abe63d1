#include "core/road/conversion.h"

#include <memory>
#include <optional>

#include "core/road/clip.h"
#include "core/road/landxml.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace {

// One output file of the set, filled in memory.
struct Salida {
  std::string Ruta;
  SalidaGdm Lineas;
  int Registros = 0;
};

class JuegoGdm {
 public:
  JuegoGdm(const ModeloCarretera& modelo, const std::string& ruta, const OpcionesGdm& opciones) {
    if (modelo.Planta) {
      Anade(opciones.Roadline3D ? NombreGdm(ruta, FicheroGdm::kPlanta) : ruta);
    }
    if (modelo.Alzado) {
      Anade(NombreGdm(ruta, FicheroGdm::kAlzado));
    }
    if (modelo.Secciones) {
      Anade(NombreGdm(ruta, FicheroGdm::kPlantillas));
      Anade(NombreGdm(ruta, FicheroGdm::kAsignacionDerecha));
      Anade(NombreGdm(ruta, FicheroGdm::kAsignacionIzquierda));
    }
    if (modelo.Peraltes) {
      Anade(NombreGdm(ruta, FicheroGdm::kPeralteDerecho));
      Anade(NombreGdm(ruta, FicheroGdm::kPeralteIzquierdo));
    }
  }

  std::vector<Salida>& Salidas() { return salidas_; }

  std::vector<std::string> Nombres() const {
    std::vector<std::string> nombres;
    for (const Salida& s : salidas_) {
      nombres.push_back(s.Ruta);
    }
    return nombres;
  }

 private:
  void Anade(std::string ruta) { salidas_.push_back({std::move(ruta), {}, 0}); }

  std::vector<Salida> salidas_;
};

std::vector<std::string> Entradas(const ModeloCarretera& m) {
  std::vector<std::string> r;
  if (m.Planta) {
    r.push_back(m.Planta->Fichero);
  }
  if (m.Alzado) {
    r.push_back(m.Alzado->Fichero);
  }
  if (m.Peraltes) {
    r.push_back(m.Peraltes->Fichero);
  }
  if (m.Secciones) {
    r.push_back(m.Secciones->Fichero);
  }
  return r;
}

}  // namespace

ModeloCarretera LeeCarreteraClip(const EntradasClip& entradas) {
  ModeloCarretera modelo;
  if (!entradas.Planta.empty()) {
    modelo.Planta = LeePlantaClip(entradas.Planta);
  }
  if (!entradas.Alzado.empty()) {
    modelo.Alzado = LeeAlzadoClip(entradas.Alzado);
  }
  if (!entradas.Peraltes.empty()) {
    modelo.Peraltes = LeePeraltesClip(entradas.Peraltes);
  }
  if (!entradas.Secciones.empty()) {
    modelo.Secciones = LeeSeccionesClip(entradas.Secciones);
  }
  return modelo;
}

ModeloCarretera LeeCarreteraLandXml(const EntradasLandXml& entradas) {
  ModeloCarretera modelo;
  std::optional<EjeLandXml> eje;
  std::string leido;
  for (const std::string* ruta : {&entradas.Planta, &entradas.Alzado}) {
    if (!ruta->empty() && (!eje || leido != *ruta)) {
      eje = LeeLandXml(*ruta, entradas.Eje);
      leido = *ruta;
    }
    if (!ruta->empty() && ruta == &entradas.Planta) {
      modelo.Planta = PlantaLandXml(*eje, *ruta);
    } else if (!ruta->empty()) {
      modelo.Alzado = AlzadoLandXml(*eje, *ruta);
    }
  }
  return modelo;
}

std::vector<std::string> NombresSalidaGdm(const ModeloCarretera& modelo, const std::string& salida,
                                          const OpcionesGdm& opciones) {
  return JuegoGdm(modelo, salida, opciones).Nombres();
}

std::vector<FicheroEscrito> EscribeCarreteraGdm(const ModeloCarretera& modelo, const std::string& salida,
                                                const OpcionesGdm& opciones) {
  JuegoGdm juego(modelo, salida, opciones);
  auto& s = juego.Salidas();
  for (const std::string& entrada : Entradas(modelo)) {
    if (MismoFichero(entrada, salida)) {
      throw Error(kOrigenIgualDestino);
    }
    for (const Salida& o : s) {
      if (MismoFichero(entrada, o.Ruta)) {
        throw Error(kOrigenIgualDestino);
      }
    }
  }
  std::size_t i = 0;
  if (modelo.Planta) {
    s[i].Registros = EscribePlantaGdm(*modelo.Planta, {opciones.PksRepetidos}, s[i].Lineas);
    ++i;
  }
  if (modelo.Alzado) {
    s[i].Registros = EscribeAlzadoGdm(*modelo.Alzado, s[i].Lineas);
    ++i;
  }
  if (modelo.Secciones) {
    const int n = EscribeSeccionesGdm(*modelo.Secciones, s[i].Lineas, s[i + 1].Lineas, s[i + 2].Lineas);
    s[i].Registros = s[i + 1].Registros = s[i + 2].Registros = n;
    i += 3;
  }
  if (modelo.Peraltes) {
    const int n = EscribePeraltesGdm(*modelo.Peraltes, s[i].Lineas, s[i + 1].Lineas);
    s[i].Registros = s[i + 1].Registros = n;
    i += 2;
  }

  // Every file complete in a temporary beside its target; then all put in
  // place.
  std::vector<std::unique_ptr<FicheroSalida>> ficheros;
  for (const Salida& o : s) {
    ficheros.push_back(std::make_unique<FicheroSalida>(o.Ruta));
    ficheros.back()->Escribe(o.Lineas.Texto());
  }
  std::vector<FicheroEscrito> escritos;
  for (std::size_t j = 0; j < s.size(); ++j) {
    ficheros[j]->Confirma();
    escritos.push_back({s[j].Ruta, s[j].Registros});
  }
  return escritos;
}

std::vector<FicheroEscrito> ConvierteClipAGdm(const EntradasClip& entradas, const std::string& salida,
                                              const OpcionesGdm& opciones) {
  return EscribeCarreteraGdm(LeeCarreteraClip(entradas), salida, opciones);
}

std::vector<FicheroEscrito> ConvierteLandXmlAGdm(const EntradasLandXml& entradas, const std::string& salida,
                                                 const OpcionesGdm& opciones) {
  return EscribeCarreteraGdm(LeeCarreteraLandXml(entradas), salida, opciones);
}

}  // namespace velorin
