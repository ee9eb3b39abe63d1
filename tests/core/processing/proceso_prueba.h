#pragma once

// The frame of the tests of processing runs: a field file written to a
// temporary job folder, processed with scripted answers, its result and
// bases files read back.

#include <gtest/gtest.h>

#include <string>

#include "carpeta_temporal.h"
#include "core/bases/conjunto_bases.h"
#include "core/processing/preguntas_guionadas.h"
#include "core/processing/proceso.h"

namespace velorin::prueba {

class ProcesoPrueba : public ::testing::Test {
 protected:
  CarpetaTemporal datos_;
  CarpetaTemporal obra_;
  Trabajo trabajo_;
  PreguntasGuionadas preguntas_;

  // OBRA.obs with `contenido` processed as the family of `tipo` reads it.
  ResultadoProceso ProcesaComo(const std::string& contenido, const char* tipo, bool angulares) {
    EscribeBytes(obra_.Fichero("OBRA.obs"), contenido);
    trabajo_.nomfitxer = obra_.Fichero("OBRA.obs");
    trabajo_.DatosAngulares = angulares;
    const ResultadoProceso r = Procesar(trabajo_, tipo, datos_.Ruta(), preguntas_);
    trabajo_.CierraFicheros();
    return r;
  }
  RegRes Res(int n) const { return FicheroResultados::Abre(obra_.Fichero("OBRA.res")).Lee(n); }
  RegBase Base(int n) const { return FicheroBases::Abre(obra_.Fichero("OBRA.bss")).Lee(n); }
  // A base inserted in the working set, which the next run takes.
  void ConBase(const char* nombre, double x, double y, double z) {
    if (!trabajo_.Bases) {
      PreparaBasesTrabajo(trabajo_, datos_.Ruta());
    }
    RegBase b;
    b.Nombre = nombre;
    b.X = Fijo4(x);
    b.Y = Fijo4(y);
    b.Z = Fijo4(z);
    InsertaBase(trabajo_, b);
    trabajo_.BasesAceptadas = true;
  }
};

// A record with its station, point and coordinates; every other field zero.
inline RegRes Registro(const char* estacion, const char* punto, double x, double y, double z) {
  RegRes r;
  r.Estacion = estacion;
  r.Punto = punto;
  r.X = Fijo4(x);
  r.Y = Fijo4(y);
  r.Z = Fijo4(z);
  return r;
}

}  // namespace velorin::prueba
