#pragma once

// The road design programs besides CLIP and LandXML (ISPOL, InRoads,
// HTrazado, Cartomap, MX-Road, MDW, MDT, Protopo): one registry entry each,
// with the kinds of data its GDM converter takes, the inputs of its ACU
// converter and the functions that read and convert them. The windows, the
// command line and the fuzz target walk the registry; a new program is one
// entry here plus its own files.
//
// A run reads every input first, then writes its files together at the end:
// a run that fails at any step leaves every earlier file as it was.

#include <string>
#include <string_view>
#include <vector>

#include "core/road/acu.h"
#include "core/road/conversion.h"

namespace velorin {

// The kinds of data a design program gives, as the "Tipo :" options of its
// GDM window name them.
enum class DatoCarretera { kPlanta, kAlzado, kSecciones, kPeraltes, kPlataformas };

// "Planta", "Alzado", "Secciones", "Peraltes", "Plataformas".
std::string_view TextoDatoCarretera(DatoCarretera dato);

// The files of one run, one path per kind (empty when not given). The
// platforms file of ISPOL comes with its sections listing.
struct EntradasPrograma {
  std::string Planta;
  std::string Alzado;
  std::string Secciones;
  std::string Peraltes;
  std::string Plataformas;
  std::string SeccionesPlataformas;

  // The path of one kind ("" when not given).
  const std::string& De(DatoCarretera dato) const;
};

// Every option a program's GDM window has; each program reads the ones its
// window shows.
struct OpcionesPrograma {
  bool Roadline3D = true;  // "¿Fichero para Roadline 3D?": Yes writes the plan to "#1"
  // "Desplazamiento Peralte :" with its "Izquierda :" and "Derecha :" values,
  // written as typed.
  bool DesplazamientoPeralte = false;
  std::string DesplazamientoIzquierda = "0.000";
  std::string DesplazamientoDerecha = "0.000";
  bool SinPendientes = false;  // "No incluir pendientes"
};

// The questions a conversion may have to ask the user: the window answers
// with a message box, the command line with its options, tests with a
// script.
class PreguntasCarretera {
 public:
  virtual ~PreguntasCarretera() = default;
  // "Secciones Cartomap:", "No se ha encontrado la Cota de Sección.",
  // "¿Desea utilizar la Cota del Terreno?": true converts the sections with
  // the terrain elevations, false leaves them out.
  virtual bool UsaCotaTerreno() = 0;
};

// The question of UsaCotaTerreno as one text, its lines separated by CR LF.
inline constexpr const char* kPreguntaCotaTerreno =
    "Secciones Cartomap:\r\nNo se ha encontrado la Cota de Sección.\r\n¿Desea utilizar la Cota del Terreno?";

// One output file of a GDM conversion, complete in memory, with the "Nº
// Regs." count of its conversion.
struct ArchivoGdm {
  std::string Ruta;
  std::string Texto;
  int Registros = 0;
};

struct ProgramaCarretera {
  std::string_view Clave;   // "ispol", as the command line names it
  std::string_view Nombre;  // "ISPOL", as the messages name it

  // The kinds its GDM window converts, in the order of its "Tipo :"
  // options; empty when it has no GDM window.
  std::vector<DatoCarretera> DatosGdm;
  // The inputs its ACU window takes; empty when it has no ACU window.
  std::vector<DatoCarretera> DatosAcu;

  // Options of its windows.
  bool PreguntaRoadline = false;       // the plan asks "¿Fichero para Roadline 3D?"
  bool DesplazamientoPeralte = false;  // "Desplazamiento Peralte :" (superelevation)
  bool SinPendientes = false;          // "No incluir pendientes"
  bool TaludesAcu = true;              // "Aplicar Taludes en elementos extremos"
  bool PreguntaCotaTerreno = false;    // the ACU sections may ask UsaCotaTerreno
  bool TrabajoDelTitulo = false;       // a new job is named from the ".DC" title (else "JOB1")

  // The design as the engine's model, for the geometry check before writing
  // (plan elements closing on their next point, profile chainages rising).
  // Reads the inputs of `entradas` that the program has; a part it cannot
  // check stays empty. Throws ErrorTrazado naming the file and line.
  ModeloCarretera (*Lee)(const EntradasPrograma& entradas) = nullptr;

  // The GDM files of one kind, named after `salida` as its window names
  // them. Throws ErrorTrazado naming the file and line of a fault.
  std::vector<ArchivoGdm> (*ConvierteGdm)(DatoCarretera dato, const EntradasPrograma& entradas,
                                          const std::string& salida, const OpcionesPrograma& opciones) = nullptr;

  // Every record of the road in an ACU job, from the road header ("28KI")
  // on. Throws ErrorTrazado naming the file and line of a fault, Error for a
  // refused run (a question answered "Cancelar" that ends it).
  std::vector<std::string> (*RegistrosAcu)(const EntradasPrograma& entradas, const OpcionesAcu& opciones,
                                           PreguntasCarretera& preguntas) = nullptr;
};

// Every program, in the order of the menu.
const std::vector<ProgramaCarretera>& ProgramasCarretera();

// The entry of a program by its key; nullptr when none.
const ProgramaCarretera* BuscaProgramaCarretera(std::string_view clave);

// The GDM name with the "#n" suffix put before the extension of the file
// name, the extension kept: "eje.txt" gives "eje#1.txt", "obra.2/eje" gives
// "obra.2/eje#1".
std::string NombreGdmConExtension(std::string_view ruta, FicheroGdm fichero);

// The geometry check of what the inputs hold (CompruebaCarretera over Lee).
std::vector<std::string> CompruebaPrograma(const ProgramaCarretera& programa, const EntradasPrograma& entradas);

// The GDM files of every kind given in `entradas` (in the order of
// DatosGdm), written together: nothing is written when a conversion fails or
// when an input is one of the outputs (Error kOrigenIgualDestino). Kinds the
// program does not convert to GDM are refused (Error).
std::vector<FicheroEscrito> EscribeProgramaGdm(const ProgramaCarretera& programa, const EntradasPrograma& entradas,
                                               const std::string& salida, const OpcionesPrograma& opciones);

// Writes the road of the program's inputs into the job file `trabajo`, as
// EscribeCarreteraAcu does for a model: a new job or, with Anadir, after the
// job's own records; refuses an input that is the job and a road name the
// job already holds. Returns the number of records of the road.
int EscribeProgramaAcu(const ProgramaCarretera& programa, const EntradasPrograma& entradas, const std::string& trabajo,
                       const OpcionesAcu& opciones, PreguntasCarretera& preguntas);

}  // namespace velorin
