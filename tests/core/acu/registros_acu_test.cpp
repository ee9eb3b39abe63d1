/*
 * Tests the helpers that read and write fixed-column ACU records and whole jobs. A line's
 * four-character head comes first, and from column five the line splits into 16-character fields.
 * Numbers are written padded with zeros to fill 16 characters. A job is split into records on any
 * line end and written back byte for byte. Further cases cover scale factors, point classes by
 * state character, and project data.
 */
#include "core/acu/registros_acu.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

// The head is the first four characters, cut short if the line is shorter. Field n starts at index
// 4 + 16·(n−1). A field reaching past the line end is cut there, so in "D9F1ab" field 1 is just
// "ab".
TEST(RegistrosAcu, CamposDeDieciseisDesdeLaColumnaCinco) {
  const std::string linea = "E0NMST1             1.5200000000000 1.00000000000000";
  EXPECT_EQ(CabezaAcu(linea), "E0NM");
  EXPECT_EQ(TipoAcu(linea), "E0");
  EXPECT_EQ(CampoAcu(linea, 1), "ST1             ");
  EXPECT_EQ(CampoAcu(linea, 2), "1.5200000000000 ");
  // The last field is cut where the line ends; past it, nothing.
  EXPECT_EQ(CampoAcu(linea, 3), "1.00000000000000");
  EXPECT_EQ(CampoAcu(linea, 4), "");
  EXPECT_EQ(CampoAcu("D9", 1), "");
  EXPECT_EQ(CampoAcu("D9F1ab", 1), "ab");
  EXPECT_EQ(CabezaAcu("D9"), "D9");
}

TEST(RegistrosAcu, EstadoYErroresDeUnaObservacion) {
  // The state character sits at index 100, after the head and 96 blanks. Error n is the
  // 16-character field starting at 101 + 16·(n−1), cut short at the line end, as "0.5" shows. A
  // line too short to reach index 100 has no state and yields '\0'.
  std::string linea = "D9F1" + std::string(96, ' ') + ":" + CampoNumeroAcu(0.002) + CampoNumeroAcu(0.0003) + "0.5";
  EXPECT_EQ(EstadoObservacionAcu(linea), ':');
  EXPECT_EQ(ErrorObservacionAcu(linea, 1), ".002000000000000");
  EXPECT_EQ(ErrorObservacionAcu(linea, 2), ".000300000000000");
  EXPECT_EQ(ErrorObservacionAcu(linea, 3), "0.5");
  EXPECT_EQ(ErrorObservacionAcu(linea, 4), "");
  EXPECT_EQ(EstadoObservacionAcu("D9F1 corta"), '\0');
  EXPECT_EQ(ClaseDeEstadoAcu(':'), ClaseAcu::kEliminados);
}

struct CasoPosa {
  const char* texto;
  FormaCampoAcu forma;
  const char* esperado;
};

// Each text is padded with zeros up to 16 characters; "12.5" gets 12 zeros. An integer gets a
// point first: "7" becomes "7." plus 14 zeros. kBasica keeps a bare leading point. kCompleta
// inserts a 0 before it and drops blanks. kComa also reads a comma as the point.
TEST(RegistrosAcu, PosaFZerosEnSusTresFormas) {
  const CasoPosa casos[] = {
      {"12.5", FormaCampoAcu::kBasica, "12.5000000000000"},
      {"7", FormaCampoAcu::kBasica, "7.00000000000000"},
      {"0", FormaCampoAcu::kBasica, "0.00000000000000"},
      {"-1.5", FormaCampoAcu::kBasica, "-1.5000000000000"},
      {".5", FormaCampoAcu::kBasica, ".500000000000000"},
      {".5", FormaCampoAcu::kCompleta, "0.50000000000000"},
      {"-.25", FormaCampoAcu::kCompleta, "-0.2500000000000"},
      {"  12.5 ", FormaCampoAcu::kCompleta, "12.5000000000000"},
      {"12,5", FormaCampoAcu::kComa, "12.5000000000000"},
      {"-,25", FormaCampoAcu::kComa, "-0.2500000000000"},
      // Nothing is cut: a 16-character text with a point, or a longer one,
      // stays as it is.
      {"1234567.12345678", FormaCampoAcu::kBasica, "1234567.12345678"},
      {"1234567.123456789", FormaCampoAcu::kCompleta, "1234567.123456789"},
      {"12345678901234567", FormaCampoAcu::kBasica, "12345678901234567."},
  };
  for (const CasoPosa& c : casos) {
    EXPECT_EQ(PosaFZeros(c.texto, c.forma), c.esperado) << c.texto;
  }
  // CampoNumeroAcu uses the same padding; its default form writes 0.5 as ".5…", which is why
  // kCompleta is passed here.
  EXPECT_EQ(CampoNumeroAcu(0), "0.00000000000000");
  EXPECT_EQ(CampoNumeroAcu(-1.5), "-1.5000000000000");
  EXPECT_EQ(CampoNumeroAcu(0.5, FormaCampoAcu::kCompleta), "0.50000000000000");
}

TEST(RegistrosAcu, LineasDeCabecera) {
  EXPECT_EQ(kPrimeraLineaAcu, "00EDSC V10-70       0000                211121");
  // The job name is padded with blanks or cut to 16 characters, so "OBRA-DE-LA-AUTOVIA-A4" keeps
  // "OBRA-DE-LA-AUTOV".
  EXPECT_EQ(LineaTrabajoAcu("JOB1"), "10NMJOB1            122212");
  EXPECT_EQ(LineaTrabajoAcu("OBRA-DE-LA-AUTOVIA-A4"), "10NMOBRA-DE-LA-AUTOV122212");
}

TEST(RegistrosAcu, UnTrabajoLeidoYEscritoEsElMismoByteAByte) {
  // Unknown heads, a subtype digit before a field, trailing blanks, every
  // kind of line end and a last line without one.
  const std::string bytes =
      "00TMSC V10-70       0   01/02/2021 10:00113111\r\n"
      "10TMPRUEBA          122212\r\n"
      "C8TM4UTM                             30 North        \r\n"
      "69TMP1              4500000.00000000300000.000000000100.000000000000ctrl1           12\r\n"
      "78TM11\n"
      "D5TM    \r"
      "\r\n"
      "87TMctrl1               ";
  // CRLF, a lone LF and a lone CR each end a record, so the empty line counts and there are 8
  // records. Record text keeps trailing blanks and drops the line end. Bytes() writes back each
  // record's own ending, and nothing after the last line.
  const TrabajoAcu trabajo = TrabajoAcu::DeBytes(bytes);
  EXPECT_EQ(trabajo.Registros().size(), 8u);
  EXPECT_EQ(trabajo.Registros()[2].Texto, "C8TM4UTM                             30 North        ");
  EXPECT_EQ(trabajo.Bytes(), bytes);
  // In this record the origin "12" is field 6, after the 16-character control field.
  EXPECT_EQ(OrigenPuntoAcu(trabajo.Registros()[3].Texto), "12");
}

TEST(RegistrosAcu, UnRegistroNuevoEmpiezaSuPropiaLinea) {
  TrabajoAcu trabajo = TrabajoAcu::DeBytes("10NMJOB1            122212");
  // Appending to a job whose last line has no ending gives that line a CRLF first, and the new
  // record gets one too.
  trabajo.Anade("28KI        EJE1    1");
  EXPECT_EQ(trabajo.Bytes(), "10NMJOB1            122212\r\n28KI        EJE1    1\r\n");
}

TEST(RegistrosAcu, FactorDeEscalaDelTrabajo) {
  // "64KI1.0" is too short to hold a factor, so none is found.
  EXPECT_FALSE(TrabajoAcu::DeBytes("64KI1.0\r\n").FactorEscala());
  // The factor is read from index 101, after the '>' at index 4 and 96 blanks.
  const std::string registro = "64KI>" + std::string(96, ' ') + "0.99960000000000";
  EXPECT_EQ(TrabajoAcu::DeBytes("10NMX\r\n" + registro + "\r\n").FactorEscala(), "0.99960000000000");
}

TEST(RegistrosAcu, ClasesYSuEstadoPredeterminado) {
  const ClasesAcu p = ClasesAcuPredeterminadas();
  EXPECT_TRUE(p[static_cast<std::size_t>(ClaseAcu::kNormal)]);
  EXPECT_FALSE(p[static_cast<std::size_t>(ClaseAcu::kReplanteados)]);
  EXPECT_FALSE(p[static_cast<std::size_t>(ClaseAcu::kEliminados)]);
  EXPECT_FALSE(p[static_cast<std::size_t>(ClaseAcu::kCargados)]);
  EXPECT_TRUE(p[static_cast<std::size_t>(ClaseAcu::kMedios)]);
  // These states all map to kEliminados; ';', '<' and '=' between them map to other classes, and
  // 'A' maps to none.
  for (char c : std::string("6789:>?@")) {
    EXPECT_EQ(ClaseDeEstadoAcu(c), ClaseAcu::kEliminados) << c;
  }
  EXPECT_EQ(ClaseDeEstadoAcu(';'), ClaseAcu::kConstruccion);
  EXPECT_EQ(ClaseDeEstadoAcu('<'), ClaseAcu::kAjustados);
  EXPECT_EQ(ClaseDeEstadoAcu('='), ClaseAcu::kMedios);
  EXPECT_FALSE(ClaseDeEstadoAcu('A'));
  // The name is stored one byte per character, not as UTF-8.
  EXPECT_EQ(NombreClaseAcu(ClaseAcu::kComprobacion), "Comprobaci\xf3n");
}

TEST(RegistrosAcu, FactorDeEscalaTecleado) {
  // Blank input reports a missing factor. Accepted values run from 0.5 to 1.5 inclusive. "1e999"
  // overflows and is reported as out of range. A comma counts as the decimal point.
  EXPECT_EQ(CompruebaFactorEscalaAcu(""), kFaltaFactorEscalaAcu);
  EXPECT_EQ(CompruebaFactorEscalaAcu("  "), kFaltaFactorEscalaAcu);
  EXPECT_EQ(CompruebaFactorEscalaAcu("1.6"), kFactorFueraDeRango);
  EXPECT_EQ(CompruebaFactorEscalaAcu("0.4"), kFactorFueraDeRango);
  EXPECT_EQ(CompruebaFactorEscalaAcu("1e999"), kFactorFueraDeRango);
  EXPECT_FALSE(CompruebaFactorEscalaAcu("0,9996"));
  EXPECT_FALSE(CompruebaFactorEscalaAcu("1.5"));
  EXPECT_FALSE(CompruebaFactorEscalaAcu("0.5"));
}

TEST(RegistrosAcu, DatosDelProyecto) {
  DatosProyectoAcu d;
  // The default data already counts as complete; a road name of only blanks makes it incomplete.
  EXPECT_EQ(d.Trabajo, "JOB1");
  EXPECT_EQ(d.Carretera, "ROAD");
  EXPECT_EQ(d.Intervalo, "10.000");
  EXPECT_TRUE(DatosProyectoCompletos(d));
  d.Carretera = "  ";
  EXPECT_FALSE(DatosProyectoCompletos(d));
  // A ".dc" suffix is stripped in either case; any other name, including a bare "dc", yields no
  // job.
  EXPECT_EQ(TrabajoDeTitulo("Obra.dc"), "Obra");
  EXPECT_EQ(TrabajoDeTitulo("OBRA.DC"), "OBRA");
  EXPECT_FALSE(TrabajoDeTitulo("obra.txt"));
  EXPECT_FALSE(TrabajoDeTitulo("dc"));
}

}  // namespace
}  // namespace velorin
