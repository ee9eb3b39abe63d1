/*
 * Builds the six edit commands on one registrar. Registra binds RESULTADOS and a list of
 * positional fields into a shared ArgumentosEdicion. Its action checks and converts the fields to
 * cp1252, opens the job and passes everything to an Operacion. Each Operacion is a captureless
 * lambda that calls one core edit function and maps its ResultadoEdicion through Termina: silent
 * kExito on success, or the message and kFallo on refusal. Single-point operations first resolve
 * the typed point to a record with PuntoDeLista. to-station also answers the dialog's name
 * question from --name through NombreDeOpcion.
 */
#include "cli/edit.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "cli/trabajo.h"
#include "core/output/edicion_puntos.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line of an edit command: the result file, then the typed
// fields in the order of `nombres`.
struct ArgumentosEdicion {
  std::optional<std::string> resultados;
  std::vector<std::optional<std::string>> campos;
  std::optional<std::string> nombre;  // --name (to-station)
};

// The typed fields as cp1252 bytes, as the dialog's entry fields hold them.
std::vector<std::string> Campos(const ArgumentosEdicion& a, const char* uso) {
  // Any missing argument, the result file or any field, gives the same message with the full usage
  // string.
  if (!a.resultados) {
    throw ErrorDeUso(std::string("faltan argumentos: ") + uso);
  }
  std::vector<std::string> campos;
  for (const auto& c : a.campos) {
    if (!c) {
      throw ErrorDeUso(std::string("faltan argumentos: ") + uso);
    }
    // The order is kept, so c[0], c[1]… in each Operacion match the order of the field pairs given
    // to Registra.
    campos.push_back(Utf8ACp1252(*c));
  }
  return campos;
}

int Termina(const ResultadoEdicion& r, std::ostream& errores) {
  if (r.Hecho()) {
    return kExito;
  }
  // ParaTerminal turns the message box's CR LF into LF before printing.
  errores << ParaTerminal(r.mensaje) << "\n";
  return kFallo;
}

// The record of a point chosen in the dialog's list (a point record, never
// a station); nullopt after saying that it does not exist.
std::optional<int> PuntoDeLista(const Trabajo& trabajo, const std::string& punto, std::ostream& errores) {
  const int n = BuscaPuntoDeLista(trabajo, punto);
  // BuscaPuntoDeLista returns 0 for a point that is not in the list, so 0 is never a valid record
  // here.
  if (n == 0) {
    errores << MensajePuntoNoExiste(punto) << "\n";
    return std::nullopt;
  }
  return n;
}

using Operacion = int (*)(Trabajo& trabajo, const std::vector<std::string>& campos, const ArgumentosEdicion& a,
                          std::ostream& errores);

// Declares RESULTADOS and the fields, and returns the action that opens the
// job and runs `operacion` on it.
Accion Registra(CLI::App& orden, std::initializer_list<std::pair<const char*, const char*>> campos, const char* uso,
                Operacion operacion, const char* pie, bool conNombre = false) {
  auto a = std::make_shared<ArgumentosEdicion>();
  // The vector is sized once, before any field is bound, so the elements given to Argumento are
  // never moved by later growth.
  a->campos.resize(campos.size());
  Argumento(orden, "RESULTADOS", a->resultados, "fichero de resultados del trabajo (.res)");
  std::size_t i = 0;
  for (const auto& [nombre, ayuda] : campos) {
    Argumento(orden, nombre, a->campos[i++], ayuda);
  }
  if (conNombre) {
    // --name is declared only for the command that asks the station-name question.
    OpcionConValor(orden, "--name", a->nombre, "NOMBRE", "nombre de la estación cuando el del punto ya es una base");
  }
  orden.footer(std::string(pie) +
               "\nLos números se escriben como en el diálogo (la coma vale como punto decimal).\n"
               "Si todo va bien no muestra nada; si la operación se rechaza, los ficheros quedan como estaban.");
  // uso is a string literal and operacion a function pointer, so capturing both by value keeps
  // them valid for the action's lifetime.
  return [a, uso, operacion](std::ostream&, std::ostream& errores) {
    const std::vector<std::string> valores = Campos(*a, uso);
    Trabajo trabajo = AbreTrabajo(*a->resultados);
    return operacion(trabajo, valores, *a, errores);
  };
}

// The --name answer to "Nuevo Nombre Estación:", given once; without it, or
// when it is refused, the dialog's message is what the command says.
class NombreDeOpcion : public PreguntaNombreEstacion {
 public:
  explicit NombreDeOpcion(std::optional<std::string> nombre) : nombre_(std::move(nombre)) {}

  // The --name value is handed out only once, because std::exchange clears it. If the dialog
  // refuses that name and asks again, the answer is nullopt, which cancels.
  std::optional<std::string> NuevoNombre(const std::string& aviso) override {
    if (nombre_) {
      return std::exchange(nombre_, std::nullopt);
    }
    // Only the first question's text is kept, so a later question does not replace it. Avisa, by
    // contrast, always overwrites.
    if (mensaje.empty()) {
      mensaje = aviso;
    }
    return std::nullopt;
  }
  void Avisa(const std::string& m) override { mensaje = m; }

  // The to-station action reads this after a cancellation, to say why nothing was done.
  std::string mensaje;

 private:
  std::optional<std::string> nombre_;
};

}  // namespace

Accion RegistraEdicionCodigo(CLI::App& orden) {
  return Registra(
      orden, {{"PUNTO", "número del punto"}, {"CODIGO", "código nuevo (vacío lo borra)"}}, "RESULTADOS PUNTO CODIGO",
      [](Trabajo& t, const std::vector<std::string>& c, const ArgumentosEdicion&, std::ostream& errores) {
        return Termina(CambiaCodigo(t, c[0], c[1]), errores);
      },
      "«Cambiar Código»: el primer registro del punto toma el código (cortado a 10 caracteres).");
}

Accion RegistraEdicionRenumerar(CLI::App& orden) {
  return Registra(
      orden, {{"PRIMERO", "punto inicial"}, {"ULTIMO", "punto final"}, {"NUEVO", "nuevo número del punto inicial"}},
      "RESULTADOS PRIMERO ULTIMO NUEVO",
      [](Trabajo& t, const std::vector<std::string>& c, const ArgumentosEdicion&, std::ostream& errores) {
        return Termina(Renumera(t, c[0], c[1], c[2]), errores);
      },
      "«Renumerar»: los puntos de PRIMERO a ULTIMO toman NUEVO tal como se escribe, y después\n"
      "NUEVO + 1, + 2...; las estaciones conservan su número.");
}

Accion RegistraEdicionEliminar(CLI::App& orden) {
  return Registra(
      orden, {{"DESDE", "primer punto que borrar"}, {"HASTA", "último punto que borrar"}}, "RESULTADOS DESDE HASTA",
      [](Trabajo& t, const std::vector<std::string>& c, const ArgumentosEdicion&, std::ostream& errores) {
        return Termina(EliminaEntrePuntos(t, c[0], c[1]), errores);
      },
      "«Eliminar entre 2 puntos»: borra los registros de DESDE a HASTA (con las estaciones entre ellos)\n"
      "y las líneas del fichero de líneas que acaban en ellos.");
}

Accion RegistraEdicionCoordenadas(CLI::App& orden) {
  return Registra(
      orden, {{"PUNTO", "número del punto"}, {"X", "X nueva"}, {"Y", "Y nueva"}, {"Z", "Z nueva"}},
      "RESULTADOS PUNTO X Y Z",
      [](Trabajo& t, const std::vector<std::string>& c, const ArgumentosEdicion&, std::ostream& errores) {
        const std::optional<int> n = PuntoDeLista(t, c[0], errores);
        // When the point is missing, PuntoDeLista has already printed the message, so only the
        // exit code is returned here.
        return n ? Termina(ModificaCoordenadas(t, *n, c[1], c[2], c[3]), errores) : kFallo;
      },
      "«Modificar Coordenadas»: cambia X, Y y Z del punto; nada más del registro cambia.");
}

Accion RegistraEdicionAlturaMira(CLI::App& orden) {
  return Registra(
      orden, {{"PUNTO", "número del punto"}, {"ALTURA", "altura de mira nueva"}}, "RESULTADOS PUNTO ALTURA",
      [](Trabajo& t, const std::vector<std::string>& c, const ArgumentosEdicion&, std::ostream& errores) {
        const std::optional<int> n = PuntoDeLista(t, c[0], errores);
        return n ? Termina(ModificaAlturaMira(t, *n, c[1]), errores) : kFallo;
      },
      "«Mod. Altura de Mira»: la Z del punto se recalcula desde su estación en el fichero de bases.");
}

Accion RegistraEdicionAEstacion(CLI::App& orden) {
  Accion accion = Registra(
      orden, {{"PUNTO", "número del punto"}}, "RESULTADOS PUNTO",
      [](Trabajo& t, const std::vector<std::string>& c, const ArgumentosEdicion& a, std::ostream& errores) {
        const std::optional<int> n = PuntoDeLista(t, c[0], errores);
        if (!n) {
          return kFallo;
        }
        // The new bases file is named from the result file's name with .bss. NumBases is reset to
        // 0 so the count matches the empty file.
        if (!t.Bases) {
          // A job without its bases file gets an empty one.
          t.Bases.emplace(FicheroBases::Crea(NombreDerivado(t.nomfpunt, ".bss")));
          t.NumBases = 0;
        }
        // The name is converted to cp1252 like the positional fields, because the core compares it
        // with names held in cp1252.
        NombreDeOpcion pregunta(a.nombre ? std::optional(Utf8ACp1252(*a.nombre)) : std::nullopt);
        const ResultadoEdicion r = PasaAEstacion(t, *n, pregunta);
        // A cancellation's explanation is in pregunta.mensaje, not in r.mensaje, so it is handled
        // here before Termina.
        if (r.estado == ResultadoEdicion::Estado::kCancelado) {
          errores << ParaTerminal(pregunta.mensaje) << "\n";
          return kFallo;
        }
        return Termina(r, errores);
      },
      "«Pasar a Estación»: añade el punto al fichero de bases como estación nueva con su número\n"
      "por nombre; --name da el «Nuevo Nombre Estación:» cuando ese número ya es una base.",
      true);
  return accion;
}

}  // namespace velorin::cli
