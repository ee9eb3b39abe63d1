/*
 * Reads CLIP or LandXML inputs into a ModeloCarretera, writes the GDM file set from it, and runs
 * the geometry check on point-form inputs. JuegoGdm fixes the output paths in a set order (plan,
 * profile, templates with right and left assignment, right and left superelevation), and
 * EscribeCarreteraGdm fills them by walking an index through that same order, so the two must add
 * parts in step. All output text is built in memory first, and GuardaJuntos puts the files in
 * place only at the end. The check converts read text to numbers and completes the profile
 * geometry before handing plain structures to CompruebaPlanta and CompruebaAlzado.
 */
#include "core/road/conversion.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/road/clip.h"
#include "core/road/comprobacion.h"
#include "core/road/error_trazado.h"
#include "core/road/geometria.h"
#include "core/road/landxml.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// One output file of the set, filled in memory.
struct Salida {
  std::string Ruta;
  SalidaGdm Lineas;
  // Record count reported for this file; the files of one part share their part's count.
  int Registros = 0;
};

// The output files a model produces, created empty in the order EscribeCarreteraGdm fills them.
class JuegoGdm {
 public:
  JuegoGdm(const ModeloCarretera& modelo, const std::string& ruta, const OpcionesGdm& opciones) {
    if (modelo.Planta) {
      // With Roadline3D the plan goes to the derived kPlanta name; otherwise it is written to the
      // chosen path itself.
      Anade(opciones.Roadline3D ? NombreGdm(ruta, FicheroGdm::kPlanta) : ruta);
    }
    if (modelo.Alzado) {
      Anade(NombreGdm(ruta, FicheroGdm::kAlzado));
    }
    // Three files per sections part; EscribeCarreteraGdm fills them as s[i], s[i+1], s[i+2] in
    // exactly this order.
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

// Input paths of the parts present, used to refuse any run whose output would overwrite an input.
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
  // Plan path first, then profile path; a file is parsed again only when its path differs from the
  // one last read, so a shared file is read once. Any non-empty path has set `eje` before it is
  // dereferenced.
  for (const std::string* ruta : {&entradas.Planta, &entradas.Alzado}) {
    if (!ruta->empty() && (!eje || leido != *ruta)) {
      eje = LeeLandXml(*ruta, entradas.Eje);
      leido = *ruta;
    }
    // Pointer comparison tells the plan pass from the profile pass, so equal paths still fill both
    // parts.
    if (!ruta->empty() && ruta == &entradas.Planta) {
      modelo.Planta = PlantaLandXml(*eje, *ruta);
    } else if (!ruta->empty()) {
      modelo.Alzado = AlzadoLandXml(*eje, *ruta);
    }
  }
  return modelo;
}

ModeloCarretera LeeEjeLandXml(const std::string& ruta, const std::string& eje) {
  const EjeLandXml leido = LeeLandXml(ruta, eje);
  ModeloCarretera modelo;
  modelo.Planta = PlantaLandXml(leido, ruta);
  // The plan is always taken; the profile only when the alignment has vertices.
  if (!leido.Alzado.empty()) {
    modelo.Alzado = AlzadoLandXml(leido, ruta);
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
    // The chosen path is checked as well as every output name, since the plan may be renamed away
    // from it.
    if (MismoFichero(entrada, salida)) {
      throw Error(kOrigenIgualDestino);
    }
    for (const Salida& o : s) {
      if (MismoFichero(entrada, o.Ruta)) {
        throw Error(kOrigenIgualDestino);
      }
    }
  }
  // `i` advances by exactly the number of files the constructor added for each part present.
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
  std::vector<SalidaDelGrupo> grupo;
  std::vector<FicheroEscrito> escritos;
  for (const Salida& o : s) {
    // Nothing touches disk before this point, so any earlier exception leaves every file
    // unchanged.
    grupo.push_back({o.Ruta, o.Lineas.Texto()});
    escritos.push_back({o.Ruta, o.Registros});
  }
  GuardaJuntos(grupo);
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

namespace {

std::vector<std::string> CompruebaPlantaLeida(const PlantaLeida& planta) {
  std::vector<PuntoPlantaComprobacion> puntos;
  puntos.reserve(planta.Puntos.size());
  for (const Planta& p : planta.Puntos) {
    PuntoPlantaComprobacion c;
    c.linea = p.Linea;
    c.pk = LeeNumero(p.Pkpto);
    c.x = LeeNumero(p.Xpto);
    c.y = LeeNumero(p.Ypto);
    // The azimuth stays empty when the field is blank, letting CompruebaPlanta derive it from the
    // chord.
    c.azimut = LeeNumeroSiHay(p.Azimut);
    c.radio = LeeNumero(p.Radio);
    c.parametro = LeeNumero(p.Parametro);
    puntos.push_back(c);
  }
  return CompruebaPlanta(planta.Fichero, puntos);
}

std::vector<std::string> CompruebaAlzadoLeido(const AlzadoLeido& alzado) {
  std::vector<ObjetoAlzado> objetos = ObjetosAlzado(alzado);
  std::vector<VerticeAlzadoComprobacion> vertices;
  try {
    objetos = CompletaAlzado(std::move(objetos));
  } catch (const ErrorGeometria& error) {
    // The geometry error's index may lie past the last point, so it is clamped; CompruebaCarretera
    // calls this only with points present, so size() - 1 does not wrap.
    const std::size_t i = std::min(error.Indice(), alzado.Puntos.size() - 1);
    return {MensajeErrorEn(alzado.Fichero, alzado.Puntos[i].Linea, error.what())};
  }
  for (std::size_t i = 0; i < objetos.size(); ++i) {
    // Each completed object takes the line of the read point at the same index.
    vertices.push_back({alzado.Puntos[i].Linea, objetos[i].pk, objetos[i].cota, objetos[i].longitud});
  }
  return CompruebaAlzado(alzado.Fichero, vertices);
}

}  // namespace

std::vector<ObjetoAlzado> ObjetosAlzado(const AlzadoLeido& alzado) {
  std::vector<ObjetoAlzado> objetos;
  objetos.reserve(alzado.Puntos.size());
  for (const Alzado& a : alzado.Puntos) {
    ObjetoAlzado o;
    o.pk = LeeNumero(a.Pkpto);
    // Elevation when given; otherwise the grade arriving at the vertex.
    if (!Recorta(a.CotaPto).empty()) {
      o.cota = LeeNumero(a.CotaPto);
    } else {
      o.pendienteDada = LeeNumeroSiHay(a.PendienteIn);
    }
    // Only the first curve value present is kept, in order tangent, sagitta, length, Kv; a Kv of 0
    // counts as none.
    if (!Recorta(a.Tangente).empty()) {
      o.tangente = LeeNumero(a.Tangente);
    } else if (!Recorta(a.Flecha).empty()) {
      o.flecha = LeeNumero(a.Flecha);
    } else if (!Recorta(a.Longitud).empty()) {
      o.longitudDada = LeeNumero(a.Longitud);
    } else if (const auto kv = LeeNumeroSiHay(a.KvPto); kv && *kv != 0) {
      o.kv = kv;
    }
    objetos.push_back(o);
  }
  return objetos;
}

std::vector<std::string> CompruebaCarretera(const ModeloCarretera& modelo) {
  // A printed listing repeats chainages and rounds its values for people:
  // the check is for point files, whose values are the design's own.
  std::vector<std::string> hallazgos;
  // Only point files are checked; plan findings come first, then profile findings.
  if (modelo.Planta && modelo.Planta->Forma == FormaEntrada::kPuntos && !modelo.Planta->Puntos.empty()) {
    hallazgos = CompruebaPlantaLeida(*modelo.Planta);
  }
  if (modelo.Alzado && modelo.Alzado->Forma == FormaEntrada::kPuntos && !modelo.Alzado->Puntos.empty()) {
    for (std::string& h : CompruebaAlzadoLeido(*modelo.Alzado))
      hallazgos.push_back(std::move(h));
  }
  return hallazgos;
}

}  // namespace velorin
