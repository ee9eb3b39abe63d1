/*
 * Checks the writer of the "lumeda" format. NombresLumeda derives the .pun, .nes, .trz and .cfg
 * paths from one name, and EscribeLumeda turns a TrabajoGuardar into the bytes of those four
 * files. GuardaFormato, reached through the format registry, writes them to disk. Lector reads
 * fixed-length little-endian records out of the returned byte strings, counting records from 1,
 * and Registro and Trabajo build a job of two stations with one point each. Earlier .trz and .cfg
 * contents passed to EscribeLumeda are patched in place, while the .pun and .nes files are always
 * built anew.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "carpeta_temporal.h"
#include "core/output/formatos/lumeda.h"
#include "core/output/formatos/registro_formatos.h"
#include "core/shell/ficheros.h"

namespace velorin {
namespace {

// Little-endian fields of record n (from 1) of a file's bytes.
struct Lector {
  // Held by reference, so a Lector must not outlive the string it reads.
  const std::string& bytes;
  // Record length in bytes: 103 for .pun, 18 for .nes and 70 for .cfg in these tests.
  std::size_t longitud;

  // A field starts at byte (n - 1) * longitud + desde; for example, .pun record 4, field 11 is
  // byte 320.
  std::string Texto(std::size_t n, std::size_t desde, std::size_t ancho) const {
    return bytes.substr((n - 1) * longitud + desde, ancho);
  }
  // Builds an unsigned value from ancho bytes (at most 8), with the first byte the least
  // significant.
  std::uint64_t Crudo(std::size_t n, std::size_t desde, std::size_t ancho) const {
    std::uint64_t v = 0;
    // Walks from the last byte down to the first, so each earlier byte is shifted in below the
    // later ones; bytes 03 00 give 3.
    for (std::size_t i = ancho; i-- > 0;) {
      v = (v << 8) | static_cast<unsigned char>(bytes[(n - 1) * longitud + desde + i]);
    }
    return v;
  }
  int Entero16(std::size_t n, std::size_t desde) const {
    // Narrowing to uint16_t and then to int16_t sign-extends the value, so bytes FF FF read as -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(Crudo(n, desde, 2)));
  }
  float Simple(std::size_t n, std::size_t desde) const {
    // The raw 32 bits are reinterpreted as a float, not converted numerically; Doble does the same
    // with 64 bits.
    return std::bit_cast<float>(static_cast<std::uint32_t>(Crudo(n, desde, 4)));
  }
  double Doble(std::size_t n, std::size_t desde) const { return std::bit_cast<double>(Crudo(n, desde, 8)); }
};

// Every angle, distance, height, Y and Z is fixed, so the tests can look for the same numbers in
// any record; only names, X, code and station flag vary.
RegRes Registro(const char* est, const char* punto, double x, const char* codigo, bool estacion) {
  RegRes r;
  r.Estacion = est;
  r.Punto = punto;
  r.Azimut = Fijo4(150.5);
  r.AngV = Fijo4(99.25);
  r.DistG = Fijo4(25.5);
  r.AlturaI = Fijo4(1.5);
  r.AlturaP = Fijo4(1.25);
  r.DistRedu = Fijo4(25.25);
  r.X = Fijo4(x);
  r.Y = Fijo4(2000.125);
  r.Z = Fijo4(100.5);
  r.Codigo = codigo;
  // A station is marked by -1, and any other record by 0.
  r.EsEstacion = estacion ? -1 : 0;
  return r;
}

// Two stations, each with a point; the second station's code ends in ".".
TrabajoGuardar Trabajo(bool angular) {
  TrabajoGuardar t;
  t.angular = angular;
  // The job's order is station E1, point 12, station E2, point 13; the station records carry point
  // name " 0".
  t.registros = {Registro("E1", " 0", 500, "", true), Registro("E1", "12", 1000.5, "PINO", false),
                 Registro("E2", " 0", 600, "BASE.", true), Registro("E2", "13", 1001, "", false)};
  return t;
}

// Only a final extension after the last separator is replaced. The "." in "o.2" is part of a
// directory, and a bare "a" just gains the suffix.
TEST(Lumeda, NombresDeLosCuatroFicheros) {
  const RutasLumeda a = NombresLumeda("/obras/o.2/campo");
  EXPECT_EQ(a.pun, "/obras/o.2/campo.pun");
  EXPECT_EQ(a.nes, "/obras/o.2/campo.nes");
  EXPECT_EQ(a.trz, "/obras/o.2/campo.trz");
  EXPECT_EQ(a.cfg, "/obras/o.2/campo.cfg");
  // Backslashes count as separators. The .pun path keeps the given upper-case name, while the
  // other three get lower-case extensions.
  const RutasLumeda b = NombresLumeda("C:\\x\\AB.PUN");
  EXPECT_EQ(b.pun, "C:\\x\\AB.PUN");
  EXPECT_EQ(b.cfg, "C:\\x\\AB.cfg");
  EXPECT_EQ(NombresLumeda("a").nes, "a.nes");
}

TEST(Lumeda, PuntosEnFicheroNuevo) {
  const FicherosLumeda f = EscribeLumeda(Trabajo(true), {}, {});
  // Two header records plus four result records make 6 records of 103 bytes; the file is padded to
  // 10.
  ASSERT_EQ(f.pun.size(), 10u * 103);  // records 1 to 10 are cleared even past the 6 written
  const Lector pun{f.pun, 103};
  // Header: 9, n + 2, 0, 2 (angles job), m stations, then zeros.
  EXPECT_EQ(pun.Texto(1, 0, 11), std::string(11, ' '));
  // With n = 4 result records, the second field is 4 + 2 = 6.
  EXPECT_EQ(pun.Simple(1, 11), 9.0f);
  EXPECT_EQ(pun.Simple(1, 15), 6.0f);
  EXPECT_EQ(pun.Simple(1, 19), 0.0f);
  EXPECT_EQ(pun.Simple(1, 23), 2.0f);
  EXPECT_EQ(pun.Simple(1, 27), 2.0f);
  EXPECT_EQ(pun.Crudo(1, 31, 8), 0u);
  // The last 32 bytes of a record: 15 blanks, "nivel 0" padded to 15, a 0x01 byte and a zero byte.
  EXPECT_EQ(pun.Texto(1, 71, 32), std::string(15, ' ') + "nivel 0        \x01" + std::string(1, '\0'));
  // Record 2 repeats record 1's name and tail, with the 60 bytes of numbers in between zeroed.
  EXPECT_EQ(f.pun.substr(103, 103), f.pun.substr(0, 11) + std::string(60, '\0') + f.pun.substr(71, 32));
  // Record 4 holds result record 2.
  EXPECT_EQ(pun.Texto(4, 0, 11), "E1   12    ");
  EXPECT_EQ(pun.Simple(4, 11), 150.5f);
  EXPECT_EQ(pun.Simple(4, 15), 99.25f);
  EXPECT_EQ(pun.Simple(4, 19), 25.5f);
  EXPECT_EQ(pun.Simple(4, 23), 1.5f);
  EXPECT_EQ(pun.Simple(4, 27), 1.25f);
  // Bytes 31 to 38 stay zero between the last single and the first double.
  EXPECT_EQ(pun.Crudo(4, 31, 8), 0u);
  // Four doubles from byte 39: the reduced distance, then X, Y and Z.
  EXPECT_EQ(pun.Doble(4, 39), 25.25);
  EXPECT_EQ(pun.Doble(4, 47), 1000.5);
  EXPECT_EQ(pun.Doble(4, 55), 2000.125);
  EXPECT_EQ(pun.Doble(4, 63), 100.5);
  EXPECT_EQ(pun.Texto(4, 71, 32), "PINO           nivel 0        \x01" + std::string(1, '\0'));
  // Records 7 to 10: cleared.
  EXPECT_EQ(f.pun.substr(6 * 103, 103), f.pun.substr(9 * 103, 103));
  EXPECT_EQ(pun.Texto(10, 0, 11), std::string(11, ' '));
  EXPECT_EQ(pun.Crudo(10, 101, 2), 0u);
}

TEST(Lumeda, TrabajoDeCoordenadasSinEstaciones) {
  TrabajoGuardar t = Trabajo(false);
  // The two erasures remove both station records: after the first, the E2 station has moved to
  // position 1.
  t.registros.erase(t.registros.begin());
  t.registros.erase(t.registros.begin() + 1);
  const FicherosLumeda f = EscribeLumeda(t, {}, {});
  const Lector pun{f.pun, 103};
  // A coordinates job puts 4 where an angles job puts 2, and here counts no stations.
  EXPECT_EQ(pun.Simple(1, 23), 4.0f);
  EXPECT_EQ(pun.Simple(1, 27), 0.0f);
  EXPECT_EQ(pun.Texto(3, 0, 11), "1    12    ");
  // Bytes 11 to 42, covering all singles and the first half of the double at 39, are zero in a
  // coordinates job, while X is still written.
  for (std::size_t campo : {11, 15, 19, 23, 27, 31, 35, 39}) {
    EXPECT_EQ(pun.Crudo(3, campo, 4), 0u) << campo;
  }
  EXPECT_EQ(pun.Doble(3, 47), 1000.5);
  // No station: the station file is only cleared, its names zero.
  ASSERT_EQ(f.nes.size(), 100u * 18);
  // A cleared .nes record is 7 zero bytes followed by 11 blanks.
  EXPECT_EQ(f.nes.substr(0, 18), std::string(7, '\0') + std::string(11, ' '));
}

TEST(Lumeda, Estaciones) {
  const FicherosLumeda f = EscribeLumeda(Trabajo(true), {}, {});
  const Lector nes{f.nes, 18};
  ASSERT_EQ(f.nes.size(), 100u * 18);
  // Each station record holds a 5-character name, a 16-bit number at byte 5 and an 11-byte text at
  // byte 7.
  EXPECT_EQ(nes.Texto(1, 0, 5), "E1   ");
  EXPECT_EQ(nes.Entero16(1, 5), 3);
  EXPECT_EQ(nes.Texto(1, 7, 11), "2          ");  // the count of stations, as digits
  EXPECT_EQ(nes.Texto(2, 0, 5), "BASE ");         // the code without its final "."
  EXPECT_EQ(nes.Entero16(2, 5), 5);
  EXPECT_EQ(nes.Texto(2, 7, 11), "      E2   ");
  // Records from the third on are cleared, since the job has only two stations.
  EXPECT_EQ(f.nes.substr(2 * 18, 18), std::string(7, '\0') + std::string(11, ' '));
}

TEST(Lumeda, ConfiguracionYTrazadoSobreFicherosMayores) {
  // Earlier files larger than the written area, filled with 0xAA, show which bytes are rewritten
  // and which are kept.
  const std::string trzAnterior(20 * 161, '\xAA');
  const std::string cfgAnterior(200 * 70, '\xAA');
  const FicherosLumeda f = EscribeLumeda(Trabajo(true), trzAnterior, cfgAnterior);
  // .trz keeps the earlier size; only its first 10 records of 161 bytes are overwritten, each with
  // 15 blanks, 100 zeros and 46 blanks.
  ASSERT_EQ(f.trz.size(), trzAnterior.size());
  const std::string trzVacio = std::string(15, ' ') + std::string(100, '\0') + std::string(46, ' ');
  for (std::size_t n = 0; n < 10; ++n) {
    EXPECT_EQ(f.trz.substr(n * 161, 161), trzVacio) << n + 1;
  }
  EXPECT_EQ(f.trz.substr(10 * 161), trzAnterior.substr(10 * 161));

  ASSERT_EQ(f.cfg.size(), cfgAnterior.size());
  const Lector cfg{f.cfg, 70};
  // .cfg records 1 to 39 and everything from record 151 on keep the earlier bytes; records 40 to
  // 150 are written.
  EXPECT_EQ(f.cfg.substr(0, 39 * 70), cfgAnterior.substr(0, 39 * 70));
  EXPECT_EQ(f.cfg.substr(150 * 70), cfgAnterior.substr(150 * 70));
  // A record outside the table: name blank, 2, zeros; fields 9 to 14 kept.
  EXPECT_EQ(cfg.Texto(45, 0, 15), std::string(15, ' '));
  EXPECT_EQ(cfg.Entero16(45, 15), 2);
  EXPECT_EQ(cfg.Crudo(45, 17, 8), 0u);
  EXPECT_EQ(cfg.Texto(45, 25, 16), std::string(16, '\0'));
  EXPECT_EQ(cfg.Texto(45, 41, 29), std::string(29, '\xAA'));
  // Record 44 keeps its fields 9 to 14.
  EXPECT_EQ(cfg.Texto(44, 0, 15), "panlonin       ");
  EXPECT_EQ(cfg.Doble(44, 17), 84544143.0);
  EXPECT_EQ(cfg.Entero16(44, 25), 1);
  EXPECT_EQ(cfg.Texto(44, 41, 29), std::string(29, '\xAA'));
  // Record 51 sets its font; field 9 is never written.
  EXPECT_EQ(cfg.Texto(51, 0, 15), "n\xFAmero de punto");
  EXPECT_EQ(cfg.Doble(51, 17), 3.0);
  EXPECT_EQ(cfg.Texto(51, 41, 1), "\xAA");
  // Record 51 has a zero 16-bit value at byte 42, a 20-byte font name, the number 6 at byte 64 and
  // four zero bytes.
  EXPECT_EQ(cfg.Entero16(51, 42), 0);
  EXPECT_EQ(cfg.Texto(51, 44, 20), "Small Fonts         ");
  EXPECT_EQ(cfg.Entero16(51, 64), 6);
  EXPECT_EQ(cfg.Crudo(51, 66, 4), 0u);
  // Record 55: singles 5, 0, 1000; record 60: field 10 = 1, font kept.
  EXPECT_EQ(cfg.Simple(55, 29), 5.0f);
  EXPECT_EQ(cfg.Simple(55, 37), 1000.0f);
  // Record 60 gets 1 in field 10 but keeps the earlier 26 font bytes.
  EXPECT_EQ(cfg.Entero16(60, 42), 1);
  EXPECT_EQ(cfg.Texto(60, 44, 26), std::string(26, '\xAA'));
}

TEST(Lumeda, FicherosNuevosSonCerosDondeNadaSeEscribe) {
  const FicherosLumeda f = EscribeLumeda(Trabajo(true), {}, {});
  // With no earlier contents, .trz has 10 records and .cfg has 150.
  ASSERT_EQ(f.trz.size(), 10u * 161);
  ASSERT_EQ(f.cfg.size(), 150u * 70);
  EXPECT_EQ(f.cfg.substr(0, 39 * 70), std::string(39 * 70, '\0'));
  const Lector cfg{f.cfg, 70};
  // Fields that are kept from an earlier file come out as zeros when there is none.
  EXPECT_EQ(cfg.Texto(45, 41, 29), std::string(29, '\0'));
  EXPECT_EQ(cfg.Texto(42, 0, 15), "cuadricula     ");
  EXPECT_EQ(cfg.Simple(42, 29), 100.0f);
}

// Through the registry: earlier ".pun" and ".nes" files longer than the new
// ones are replaced, not patched.
TEST(Lumeda, GuardaSobreUnProyectoAnterior) {
  prueba::CarpetaTemporal carpeta;
  const RutasLumeda rutas = NombresLumeda(carpeta.Fichero("plano"));
  // The earlier .pun has 50 records and the .nes has 300, both more than the new files; the
  // 10-byte .cfg is shorter than one record.
  prueba::EscribeBytes(rutas.pun, std::string(50 * 103, '\x55'));
  prueba::EscribeBytes(rutas.nes, std::string(300 * 18, '\x55'));
  prueba::EscribeBytes(rutas.cfg, std::string(10, '\x55'));
  const std::vector<std::string> escritas =
      GuardaFormato(*BuscaFormato("lumeda"), Trabajo(true), {}, carpeta.Fichero("plano"));
  // GuardaFormato returns the paths it wrote, in the order pun, nes, trz, cfg.
  EXPECT_EQ(escritas, (std::vector<std::string>{rutas.pun, rutas.nes, rutas.trz, rutas.cfg}));
  // The expected bytes are built directly with no earlier .trz and the same 10 earlier .cfg bytes,
  // since only .cfg is patched from disk.
  const FicherosLumeda nuevo = EscribeLumeda(Trabajo(true), {}, std::string(10, '\x55'));
  EXPECT_EQ(prueba::LeeBytes(rutas.pun), nuevo.pun);
  EXPECT_EQ(prueba::LeeBytes(rutas.nes), nuevo.nes);
  EXPECT_EQ(prueba::LeeBytes(rutas.trz), nuevo.trz);
  EXPECT_EQ(prueba::LeeBytes(rutas.cfg), nuevo.cfg);
  EXPECT_EQ(nuevo.cfg.substr(0, 10), std::string(10, '\x55'));
  // Past the 10 earlier bytes, the short .cfg is extended with zeros through record 39.
  EXPECT_EQ(nuevo.cfg.substr(10, 39 * 70 - 10), std::string(39 * 70 - 10, '\0'));
}

}  // namespace
}  // namespace velorin
