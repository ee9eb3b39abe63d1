/*
 * Checks conversions between GDM tag files and column ASCII tables, and the handling of the tag
 * list kept in Eti.cfg. EtiquetasAAscii puts the values of chosen tags into 12-character columns
 * and starts a row at each start tag. The tachymetric form repeats each station's values on every
 * point row, and AsciiAEtiquetas turns columns back into tag lines. The list functions load, save
 * and check the tag names held in a folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/labels/etiquetas_ascii.h"
#include "core/labels/lista_etiquetas.h"
#include "crlf.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Columns of 12 characters, as the ASCII table holds them (values up to 12).
std::string Columnas(std::initializer_list<const char*> valores) {
  // resize pads to 12 with blanks and also cuts anything longer, which is why values must fit 12.
  std::string t;
  for (const char* v : valores) {
    std::string campo(v);
    campo.resize(12, ' ');
    t += campo;
  }
  return t;
}

// lista gives the tags in column order, inicio the tag that starts a row (it is trimmed, as " 5 "
// shows), and registros the number of rows expected.
struct CasoLibre {
  const char* nombre;
  std::vector<std::string> lista;
  const char* inicio;
  std::string gdm;
  std::string ascii;
  int registros;
};

TEST(EtiquetasAAscii, ListaLibre) {
  const CasoLibre casos[] = {
      {"el ejemplo 5/4/37/38/39",
       {"5", "4", "37", "38", "39"},
       "5",
       Crlf({"50=OBRA", "5=101", "4=RS", "37=100.0", "38=200.0", "39=10.0", "5=102", "37=101.0"}),
       Crlf(
           {Columnas({"101", "RS", "100.0", "200.0", "10.0"}).c_str(), Columnas({"102", "", "101.0", "", ""}).c_str()}),
       2},
      {"la etiqueta de inicio va a su propia columna",
       {"4", "5", "37"},
       "5",
       Crlf({"5=7", "4=C", "37=1.5", "5=8"}),
       Crlf({Columnas({"C", "7", "1.5"}).c_str(), Columnas({"", "8", ""}).c_str()}),
       2},
      {"una etiqueta de inicio que no aparece da una línea vacía",
       {"5", "4"},
       "5",
       Crlf({"4=X", "37=1"}),
       Crlf({std::string(24, ' ').c_str()}),
       1},
      {"la entrada 103 no casa con ninguna línea",
       {"5", "103"},
       "5",
       Crlf({"5=1", "103=9"}),
       Crlf({Columnas({"1", ""}).c_str()}),
       1},
      {"un valor de 13 caracteres entero y un blanco; uno de 12 sin blanco",
       {"5", "4", "6"},
       "5",
       Crlf({"5=1234567890123", "4=A", "6=1", "5=123456789012", "4=B"}),
       Crlf({("1234567890123 A" + std::string(11, ' ') + "1" + std::string(11, ' ')).c_str(),
             ("123456789012B" + std::string(11, ' ') + std::string(12, ' ')).c_str()}),
       2},
      {"370=5 no es la etiqueta 37; una etiqueta repetida se sobrescribe",
       {"5", "37", "4"},
       " 5 ",
       Crlf({"5=1", "370=5", "4=A", "4=B"}),
       Crlf({Columnas({"1", "", "B"}).c_str()}),
       1},
      {"las líneas antes del primer inicio se saltan",
       {"5", "4"},
       "5",
       Crlf({"4=ANTES", "5=1"}),
       Crlf({Columnas({"1", ""}).c_str()}),
       1},
  };
  for (const CasoLibre& c : casos) {
    SCOPED_TRACE(c.nombre);
    LectorLineas gdm = LectorLineas::DeTexto(c.gdm, "obra.raw");
    // Starting at -1 shows the function sets the count itself.
    int registros = -1;
    EXPECT_EQ(EtiquetasAAscii(gdm, c.lista, c.inicio, registros), c.ascii);
    EXPECT_EQ(registros, c.registros);
  }
}

TEST(EtiquetasAAscii, Taquimetrico) {
  LectorLineas gdm =
      LectorLineas::DeTexto(Crlf({"50=OBRA", "2=E1", "62=R1", "3=1.5", "21=0.0", "9=100", "5=P1", "7=10", "8=100",
                                  "9=50", "6=1.3", "4=C1", "5=P2", "7=20", "2=E2", "3=1.6", "620=X", "5=P3", "9=30"}),
                            "t.raw");
  int registros = 0;
  // Station rows carry seven columns (station, 62, 3, 21, an empty column, the station's 9, and an
  // empty column). Point rows carry eight: station, point, station height, 7, 8, 9, 6, 4. "620=X"
  // is not tag 62.
  EXPECT_EQ(EtiquetasAAsciiTaquimetrico(gdm, registros),
            Crlf({Columnas({"E1", "R1", "1.5", "0.0", "", "100", ""}).c_str(),
                  Columnas({"E1", "P1", "1.5", "10", "100", "50", "1.3", "C1"}).c_str(),
                  Columnas({"E1", "P2", "1.5", "20", "", "", "", ""}).c_str(),
                  // 62, 21 and the station's own 9 repeat; the points' 9= never reach it.
                  Columnas({"E2", "R1", "1.6", "0.0", "", "100", ""}).c_str(),
                  Columnas({"E2", "P3", "1.6", "", "", "30", "", ""}).c_str()}));
  EXPECT_EQ(registros, 5);
}

TEST(AsciiAEtiquetas, CadaColumnaConSuEtiqueta) {
  LectorLineas ascii = LectorLineas::DeTexto(Crlf({"101 100.5 200.25", "102", "", "  7\t8   9  10 11"}), "a.txt");
  int registros = 0;
  // Only blanks split columns, so "7\t8" stays one value. Tag names are trimmed, columns beyond
  // the tags ("11") are dropped, and "102" gives only its 5= line.
  EXPECT_EQ(AsciiAEtiquetas(ascii, {"5", " 37", "38 "}, registros),
            Crlf({"5=101", "37=100.5", "38=200.25", "5=102", "5=7\t8", "37=9", "38=10"}));
  EXPECT_EQ(registros, 4);
}

TEST(ListaEtiquetas, FicheroQueFaltaSeCreaVacio) {
  CarpetaTemporal carpeta;
  // A missing Eti.cfg gives an empty list and is created empty.
  EXPECT_EQ(CargaListaEtiquetas(carpeta.Ruta()), std::vector<std::string>{});
  EXPECT_EQ(LeeBytes(carpeta.Fichero("Eti.cfg")), "");
}

TEST(ListaEtiquetas, SeLeeRecortadaYSeGuardaSoloSiNoEstaVacia) {
  CarpetaTemporal carpeta;
  EscribeBytes(carpeta.Fichero("Eti.cfg"), " 5 \r\n37\n4");
  // Lines split on CRLF or LF and are trimmed.
  EXPECT_EQ(CargaListaEtiquetas(carpeta.Ruta()), (std::vector<std::string>{"5", "37", "4"}));
  // Saving an empty list leaves the file untouched; a non-empty list is written one name per
  // CRLF-ended line.
  GuardaListaEtiquetas(carpeta.Ruta(), {});
  EXPECT_EQ(LeeBytes(carpeta.Fichero("Eti.cfg")), " 5 \r\n37\n4");
  GuardaListaEtiquetas(carpeta.Ruta(), {"2", "62"});
  EXPECT_EQ(LeeBytes(carpeta.Fichero("Eti.cfg")), "2\r\n62\r\n");
}

TEST(ListaEtiquetas, ComprobacionesDeInsertarYModificar) {
  const std::vector<std::string> lista = {"5", "37"};
  // Names are trimmed before the duplicate check. The optional third argument is the entry being
  // edited, so typing it again passes while another existing name does not.
  EXPECT_EQ(CompruebaNombreEtiqueta(lista, " 5 "), "La etiqueta ya existe");
  EXPECT_EQ(CompruebaNombreEtiqueta(lista, "   "), "Falta nombre etiqueta");
  EXPECT_EQ(CompruebaNombreEtiqueta(lista, "38"), std::nullopt);
  EXPECT_EQ(CompruebaNombreEtiqueta(lista, "5", "5"), std::nullopt);  // the entry typed again
  EXPECT_EQ(CompruebaNombreEtiqueta(lista, "37", "5"), "La etiqueta ya existe");
  // Fourteen entries still allow an insertion; fifteen refuse it.
  EXPECT_EQ(CompruebaInsercion(std::vector<std::string>(14, "x")), std::nullopt);
  EXPECT_EQ(CompruebaInsercion(std::vector<std::string>(15, "x")), "No pueden insertarse más etiquetas");
}

}  // namespace
}  // namespace velorin
