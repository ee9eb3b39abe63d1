/*
 * Checks the transfer log file. Diario writes a text header and then TX, RX and EV records, each
 * with its time in ms since the start, its byte count and its raw bytes. LeeDiario parses such a
 * file, marks a last record that is shorter than its count as cut, and throws an Error that names
 * the file and line for anything else. RecuperaVolcado rebuilds the received data from the
 * records. Mueve moves the log to a new path, and later records go there.
 */
#include "core/comm/diario.h"

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "crlf.h"

namespace velorin::comm {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::LeeBytes;

DatosDiario Datos(ModoDiario modo = ModoDiario::kOrden) {
  return {"/dev/ttyUSB0", "9600,n,8,1", "GDM", "2026-12-13 09:15:02", modo};
}

TEST(Diario, FormatoDeCadaRegistro) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta.Fichero("a.obs.diario");
  {
    // Started at 5000, so the send at 5000 is logged at 0 and the reception at 5012 at 12.
    Diario diario(ruta, Datos(), 5000);
    diario.Envio(5000, "OM=A\r");
    diario.Recepcion(5012, "5=1\r\n>");
    diario.Evento(5020, "Datos Recibidos\r\nmás");
  }
  // Event text has its CR and LF turned into spaces and is written in a single-byte encoding,
  // where á is the byte 0xE1.
  EXPECT_EQ(LeeBytes(ruta), Crlf({"VELORIN-DIARIO 1", "# Puerto: /dev/ttyUSB0", "# Linea: 9600,n,8,1",
                                  "# Instrumento: GDM", "# Inicio: 2026-12-13 09:15:02", "# Modo: orden", "TX 0 5",
                                  "OM=A\r", "RX 12 6", "5=1\r\n>", "EV 20 Datos Recibidos  m\xE1s"}));
}

TEST(Diario, SeLeeLoQueSeEscribe) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta.Fichero("b.diario");
  {
    Diario diario(ruta, Datos(ModoDiario::kFin), 0);
    // The explicit length keeps the NUL byte, which must round-trip unchanged.
    diario.Recepcion(10, std::string("\0\r\n>END", 7));
    diario.Evento(20, kEventoCompleto);
  }
  const ContenidoDiario c = LeeDiario(LeeBytes(ruta), ruta);
  EXPECT_EQ(c.modo, ModoDiario::kFin);
  EXPECT_FALSE(c.cortado);
  ASSERT_EQ(c.registros.size(), 2u);
  EXPECT_EQ(c.registros[0].tipo, RegistroDiario::Tipo::kRecepcion);
  EXPECT_EQ(c.registros[0].ms, 10);
  EXPECT_EQ(c.registros[0].datos, std::string("\0\r\n>END", 7));
  EXPECT_EQ(c.registros[1].datos, "Completo");
  // MuestraDiario shows received bytes after "Estación -> ", with NUL, CR and LF written as <00>,
  // <CR> and <LF>.
  EXPECT_NE(MuestraDiario(c).find("Estación -> <00><CR><LF>>END"), std::string::npos);
}

TEST(Diario, UnRegistroCortadoConservaSusBytes) {
  // The RX record declares 100 bytes, but only 8 follow.
  const std::string bytes = Crlf({"VELORIN-DIARIO 1", "# Modo: orden", "TX 0 5", "OM=A\r", "RX 3 100"}) + "5=1\r\n2=E";
  const ContenidoDiario c = LeeDiario(bytes, "x.diario");
  EXPECT_TRUE(c.cortado);
  ASSERT_EQ(c.registros.size(), 2u);
  EXPECT_EQ(c.registros[1].datos, "5=1\r\n2=E");
  // Never completed: every line received, the cut one too.
  EXPECT_EQ(RecuperaVolcado(c), Crlf({"5=1", "2=E"}));
}

TEST(Diario, RecuperaComoSeGuardaUnVolcadoCompleto) {
  // Only the reception after the last TX counts, so "old" is dropped. The closing ">" is removed
  // and the lines end in CR LF.
  const std::string bytes = Crlf({"VELORIN-DIARIO 1", "# Modo: orden", "TX 0 5", "OM=A\r", "RX 3 3", "old", "TX 9 5",
                                  "OM=B\r", "RX 12 9", "5=1\r\n5=2>", "EV 400 Completo"});
  EXPECT_EQ(RecuperaVolcado(LeeDiario(bytes, "x.diario")), Crlf({"5=1", "5=2"}));
}

TEST(Diario, RecuperaUnaTransferenciaEndHastaSuLineaEnd) {
  const std::string bytes =
      Crlf({"VELORIN-DIARIO 1", "# Modo: fin", "RX 3 16", "a\r\nEND  \r\nbasura", "EV 5 Completo"});
  // In fin mode, recovery stops at the END line, trailing spaces kept, and drops the "basura"
  // after it.
  EXPECT_EQ(RecuperaVolcado(LeeDiario(bytes, "x.diario")), Crlf({"a", "END  "}));
}

TEST(Diario, LoQueNoEsUnDiarioDiceFicheroYLinea) {
  struct Caso {
    std::string bytes;
    std::string mensaje;
  };
  const Caso casos[] = {
      {"", "Error en x.diario, línea 1: no es un diario de transferencia"},
      {Crlf({"OTRA COSA"}), "Error en x.diario, línea 1: no es un diario"},
      {Crlf({"VELORIN-DIARIO 1", "ZZ 1 2"}), "Error en x.diario, línea 2: se esperaba un registro TX, RX o EV"},
      {Crlf({"VELORIN-DIARIO 1", "RX x 2"}), "Error en x.diario, línea 2: tiempo incorrecto"},
      {Crlf({"VELORIN-DIARIO 1", "RX 1 -2"}), "Error en x.diario, línea 2: longitud incorrecta"},
      {Crlf({"VELORIN-DIARIO 1", "RX 1 2", "abc"}), "Error en x.diario, línea 3: tras los datos"},
  };
  for (const Caso& caso : casos) {
    try {
      LeeDiario(caso.bytes, "x.diario");
      ADD_FAILURE() << caso.mensaje;
    } catch (const Error& e) {
      // Only the start of the message is compared, so any detail after it is allowed.
      EXPECT_EQ(std::string(e.what()).rfind(caso.mensaje, 0), 0u) << e.what();
    }
  }
}

TEST(Diario, SeMueveJuntoAlFicheroGuardado) {
  CarpetaTemporal carpeta;
  Diario diario(carpeta.Fichero("provisional.diario"), Datos(), 0);
  diario.Recepcion(1, "abc");
  // The move drops the provisional file; the record written afterwards goes to the new file.
  diario.Mueve(carpeta.Fichero("final.obs.diario"));
  diario.Recepcion(2, "def");
  diario.Cierra();
  EXPECT_EQ(ExisteFichero(carpeta.Fichero("provisional.diario")), 0u);
  const ContenidoDiario c = LeeDiario(LeeBytes(carpeta.Fichero("final.obs.diario")), "f");
  ASSERT_EQ(c.registros.size(), 2u);
  EXPECT_EQ(c.registros[1].datos, "def");
}

}  // namespace
}  // namespace velorin::comm
