/*
 * Checks the byte layout of a line record and EdicionGrafica, which edits the drawn lines of a job
 * opened on a result file. The fixture writes three points at (0,0), (10,0) and (10,10) and reads
 * them back, so the records passed in carry the padding the file stores. EdicionGrafica inserts
 * lines and points, keeps them in an undo and redo history, and writes the lines to the .lin file
 * beside the .res file. Record 1 of that file holds the line count.
 */
#include "core/output/edicion_grafica.h"

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "core/processing/proceso.h"
#include "hex.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::DesdeHex;
using prueba::LeeBytes;

TEST(RegLinea, BytesExactos) {
  RegLinea l;
  l.PuntoA = "1";
  l.XA = Fijo4(1.5);
  l.YA = Fijo4(-2.0);
  l.PuntoB = "2";
  l.XB = Fijo4(3.0);
  l.YB = Fijo4(4.0);
  l.NumLineas = 1;
  l.ColorLinea = 4210816;
  l.FinPolilinea = -1;
  const std::string esperado = DesdeHex(
      "3120202020 983a000000000000 e0b1ffffffffffff"  // PuntoA, XA, YA
      "3220202020 3075000000000000 409c000000000000"  // PuntoB, XB, YB
      "0000000000000000 00000000000000000000"         // reserved
      "0100 80404000 ffff");                          // NumLineas, ColorLinea, FinPolilinea
  // The ASSERT stops the test if the expected bytes do not add up to kLongitudRegLinea, before any
  // encoding is compared.
  ASSERT_EQ(esperado.size(), kLongitudRegLinea);
  EXPECT_EQ(CodificaRegLinea(l), esperado);
  RegLinea leido = DecodificaRegLinea(esperado);
  // Decoding keeps the name's padding, so "1" reads back followed by four blanks.
  EXPECT_EQ(leido.PuntoA, "1    ");
  EXPECT_EQ(leido.ColorLinea, 4210816);
  EXPECT_EQ(leido.FinPolilinea, -1);
}

class Edicion : public ::testing::Test {
 protected:
  void SetUp() override {
    trabajo_.nomfitxer = obra_.Fichero("OBRA.res");
    trabajo_.Resultados.emplace(FicheroResultados::Crea(obra_.Fichero("OBRA.res")));
    const double coordenadas[3][2] = {{0, 0}, {10, 0}, {10, 10}};
    for (int i = 0; i < 3; ++i) {
      RegRes r;
      r.Punto = std::to_string(i + 1);
      r.X = Fijo4(coordenadas[i][0]);
      r.Y = Fijo4(coordenadas[i][1]);
      trabajo_.Resultados->Escribe(i + 1, r);
      // Points read back from the file are what the editor will be given.
      puntos_.push_back(trabajo_.Resultados->Lee(i + 1));
    }
    // The header counts three records and marks the data as not angular.
    trabajo_.Resultados->EscribeCabecera(3, false);
    trabajo_.NumRegistros = 3;
  }
  CarpetaTemporal obra_;
  Trabajo trabajo_;
  std::vector<RegRes> puntos_;
};

TEST_F(Edicion, LineaRepetidaSegunSentidoYColor) {
  EdicionGrafica e(trabajo_);
  // A line in the same direction is refused whatever its color. A line in the opposite direction
  // is refused only when its color is the same.
  EXPECT_TRUE(e.InsertaLinea(puntos_[0], puntos_[1], 255));
  EXPECT_FALSE(e.InsertaLinea(puntos_[1], puntos_[0], 255));       // back again, same type: one line
  EXPECT_TRUE(e.InsertaLinea(puntos_[1], puntos_[0], 49152));      // another type: a second line
  EXPECT_FALSE(e.InsertaLinea(puntos_[0], puntos_[1], 16711680));  // 1 to 2 again, any type: nothing
  EXPECT_EQ(e.NumLineas(), 2);
  // TerminaPolilinea marks the last line: the earlier record holds FinPolilinea 0, the last holds
  // -1, and record 1 holds the count 2.
  e.TerminaPolilinea();
  // The lines file takes the result file's name with .lin.
  const std::string bytes = LeeBytes(obra_.Fichero("OBRA.lin"));
  ASSERT_EQ(bytes.size(), 2 * kLongitudRegLinea);
  const RegLinea primera = DecodificaRegLinea(bytes.substr(0, kLongitudRegLinea));
  const RegLinea segunda = DecodificaRegLinea(bytes.substr(kLongitudRegLinea));
  EXPECT_EQ(primera.NumLineas, 2);
  EXPECT_EQ(primera.PuntoA, "1    ");
  EXPECT_EQ(primera.XB, Fijo4(10.0));
  EXPECT_EQ(primera.ColorLinea, 255);
  EXPECT_EQ(primera.FinPolilinea, 0);
  EXPECT_EQ(segunda.ColorLinea, 49152);
  EXPECT_EQ(segunda.FinPolilinea, -1);
}

TEST_F(Edicion, DeshacerYRehacerEnOrden) {
  EdicionGrafica e(trabajo_);
  e.InsertaLinea(puntos_[0], puntos_[1], 255);
  e.InsertaLinea(puntos_[1], puntos_[2], 255);
  // Inserting a point is an action in the same history as the lines. It writes a fourth record and
  // updates both the job's count and the header.
  e.InsertaPunto(" 4 ", Fijo4(5.0), Fijo4(5.0), Fijo4(1.0), "NUEVO");
  EXPECT_EQ(trabajo_.NumRegistros, 4);
  EXPECT_EQ(trabajo_.Resultados->LeeCabecera().NumRegistros, 4);
  EXPECT_FALSE(trabajo_.Resultados->LeeCabecera().DatosAngulares);  // the kind of data is kept
  EXPECT_EQ(trabajo_.Resultados->Lee(4).Punto, "4    ");

  // Undo takes actions back newest first.
  e.Deshacer();  // the point first
  EXPECT_EQ(trabajo_.NumRegistros, 3);
  EXPECT_EQ(e.NumLineas(), 2);
  e.Deshacer();
  e.Deshacer();
  EXPECT_EQ(e.NumLineas(), 0);
  EXPECT_FALSE(e.PuedeDeshacer());
  EXPECT_TRUE(e.PuedeRehacer());

  // Redo replays actions oldest first, so the first redo brings back the 1-2 line.
  e.Rehacer();
  EXPECT_EQ(e.NumLineas(), 1);
  EXPECT_EQ(e.Linea(1).PuntoB, "2    ");
  e.Rehacer();
  e.Rehacer();
  EXPECT_EQ(e.NumLineas(), 2);
  EXPECT_EQ(trabajo_.NumRegistros, 4);
  EXPECT_EQ(trabajo_.Resultados->Lee(4).Codigo, "NUEVO     ");
  EXPECT_FALSE(e.PuedeRehacer());

  // A new action drops what had been taken back.
  e.Deshacer();
  // After one undo the point insertion could be redone; inserting a line clears that.
  e.InsertaLinea(puntos_[2], puntos_[0], 255);
  EXPECT_FALSE(e.PuedeRehacer());
}

// Record 1's kind of data is kept as stored (writers store 1 or -1 for
// coordinates, 0 for angles): inserting, undoing and redoing a point only
// change the count.
TEST_F(Edicion, TipoDatosSeConservaAlInsertarYDeshacer) {
  // Record 1 and the job count are set back to 3 on each pass, so every pass starts from three
  // records and writes over the point added before.
  for (const std::int16_t tipo : {std::int16_t{-1}, std::int16_t{1}, std::int16_t{0}}) {
    RegRes primero = trabajo_.Resultados->Lee(1);
    primero.TipoDatos = tipo;
    primero.NumRegistros = 3;
    trabajo_.Resultados->Escribe(1, primero);
    trabajo_.NumRegistros = 3;
    EdicionGrafica e(trabajo_);
    e.InsertaPunto("4", Fijo4(5.0), Fijo4(5.0), Fijo4(), "");
    // Only NumRegistros in record 1 changes: 4 after inserting, 3 after undo and 4 after redo.
    EXPECT_EQ(trabajo_.Resultados->Lee(1).TipoDatos, tipo);
    EXPECT_EQ(trabajo_.Resultados->Lee(1).NumRegistros, 4);
    e.Deshacer();
    EXPECT_EQ(trabajo_.Resultados->Lee(1).TipoDatos, tipo);
    EXPECT_EQ(trabajo_.Resultados->Lee(1).NumRegistros, 3);
    e.Rehacer();
    EXPECT_EQ(trabajo_.Resultados->Lee(1).TipoDatos, tipo);
    EXPECT_EQ(trabajo_.Resultados->Lee(1).NumRegistros, 4);
  }
}

TEST_F(Edicion, EliminarLineasNoDejaNadaQueDeshacer) {
  EdicionGrafica e(trabajo_);
  e.InsertaPunto("4", Fijo4(5.0), Fijo4(5.0), Fijo4(), "");
  e.InsertaLinea(puntos_[0], puntos_[1], 255);
  // EliminaLineas empties the lines file to zero bytes and clears the whole history, the point
  // insertion included, without taking the point back.
  e.EliminaLineas();
  EXPECT_EQ(e.NumLineas(), 0);
  EXPECT_FALSE(e.PuedeDeshacer());
  EXPECT_FALSE(e.PuedeRehacer());
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")), "");
  EXPECT_EQ(trabajo_.NumRegistros, 4);  // the inserted point stays

  EdicionGrafica otra(trabajo_);  // reopened: the count comes from record 1
  EXPECT_EQ(otra.NumLineas(), 0);
}

}  // namespace
}  // namespace velorin
