#pragma once

// The input files of one design program run, written into a fresh folder,
// and a scripted answer to the questions a run may ask.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "carpeta_temporal.h"
#include "core/road/error_de.h"
#include "core/road/programas.h"

namespace velorin::prueba {

struct FicherosPrograma {
  CarpetaTemporal carpeta;
  EntradasPrograma entradas;

  // Each text given is written to eje.pla, eje.alz and eje.sec.
  FicherosPrograma(const char* planta, const char* alzado, const char* secciones) {
    const auto pon = [&](const char* texto, const char* nombre, std::string& ruta) {
      if (texto) {
        ruta = carpeta.Fichero(nombre);
        EscribeBytes(ruta, texto);
      }
    };
    pon(planta, "eje.pla", entradas.Planta);
    pon(alzado, "eje.alz", entradas.Alzado);
    pon(secciones, "eje.sec", entradas.Secciones);
  }
};

// Answers the terrain question with a script; a question not expected fails
// the test.
class Respuestas : public PreguntasCarretera {
 public:
  explicit Respuestas(std::optional<bool> respuesta) : respuesta_(respuesta) {}
  bool UsaCotaTerreno() override {
    ++veces;
    if (!respuesta_) {
      ADD_FAILURE() << "pregunta inesperada";
    }
    return respuesta_.value_or(false);
  }
  int veces = 0;

 private:
  std::optional<bool> respuesta_;
};

// One faulty input of a GDM conversion and the part of the message that
// names its file, line and reason. The first input given is converted.
struct ErrorDePrograma {
  const char* planta;
  const char* alzado;
  const char* secciones;
  const char* mensaje;
};

inline void CompruebaErroresGdm(const ProgramaCarretera& programa, std::initializer_list<ErrorDePrograma> casos) {
  for (const ErrorDePrograma& c : casos) {
    SCOPED_TRACE(c.mensaje);
    FicherosPrograma f(c.planta, c.alzado, c.secciones);
    const DatoCarretera dato =
        c.planta ? DatoCarretera::kPlanta : (c.alzado ? DatoCarretera::kAlzado : DatoCarretera::kSecciones);
    const std::string m =
        ErrorDe([&] { programa.ConvierteGdm(dato, f.entradas, "/obra/eje.txt", OpcionesPrograma{}); });
    EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
  }
}

}  // namespace velorin::prueba
