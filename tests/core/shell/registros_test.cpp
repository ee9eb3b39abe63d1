/*
 * Tests fixed-length record storage. BufferRegistro is a byte buffer with little-endian 16- and
 * 64-bit integer fields and blank-padded text fields of fixed width. FicheroRegistros numbers
 * records from 1: kCrear empties the file, kAbrir keeps it or creates it, and kLeer requires an
 * existing file and refuses writes. Reads past the end give zero bytes, writing past the end
 * leaves zero-filled records in the gap, and record numbers above kMaxRegistros are rejected.
 * CuentaSegura clamps a count into the range 0 to a maximum.
 */
#include "core/shell/registros.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

TEST(BufferRegistro, CamposEnLittleEndian) {
  BufferRegistro b(20);
  // -2 as a 16-bit field is stored low byte first as FE FF; the 64-bit value at offset 2 is stored
  // 08 down to 01.
  b.PonEntero16(0, -2);
  b.PonEntero64(2, 0x0102030405060708LL);
  b.PonTexto(10, 5, "AB");
  // Text is padded with blanks to the field width or cut to it: "abcdef" in 3 bytes keeps "abc".
  // Bytes never written stay zero.
  b.PonTexto(15, 3, "abcdef");
  EXPECT_EQ(b.Bytes(), std::string("\xFE\xFF\x08\x07\x06\x05\x04\x03\x02\x01"
                                   "AB   abc\0\0",
                                   20));
  EXPECT_EQ(b.Entero16(0), -2);
  EXPECT_EQ(b.Entero64(2), 0x0102030405060708LL);
  EXPECT_EQ(b.Texto(10, 5), "AB   ");
  EXPECT_EQ(b.Texto(17, 3), "c  ");  // unwritten bytes read as blanks
  b.PonEntero64(2, -1);
  // -1 as a 64-bit field fills all eight bytes with FF.
  EXPECT_EQ(b.Bytes().substr(2, 8), std::string(8, '\xFF'));
  EXPECT_EQ(b.Entero64(2), -1);
}

TEST(FicheroRegistros, UnRegistroMasAllaDelFinalSeLeeEnCeros) {
  CarpetaTemporal dir;
  FicheroRegistros f(dir.Fichero("a.dat"), 4, FicheroRegistros::Modo::kCrear);
  EXPECT_EQ(f.RegistrosEnFichero(), 0);
  // Reading past the end gives a record of zeros and does not grow the file.
  EXPECT_EQ(f.Lee(1), std::string(4, '\0'));
  f.Escribe(3, "CCCC");
  // Writing record 3 makes the file three records long.
  EXPECT_EQ(f.RegistrosEnFichero(), 3);
  // The skipped record 2 reads as zeros.
  EXPECT_EQ(f.Lee(2), std::string(4, '\0'));
  EXPECT_EQ(f.Lee(3), "CCCC");
  EXPECT_EQ(f.Lee(4), std::string(4, '\0'));
  f.Escribe(1, "AAAA");
  // 12 bytes on disk: record 1, a zero-filled record 2 and record 3.
  EXPECT_EQ(LeeBytes(dir.Fichero("a.dat")), std::string("AAAA\0\0\0\0CCCC", 12));
}

TEST(FicheroRegistros, UnRegistroIncompletoSeCompletaConCeros) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("a.dat"), "AAAABB");
  FicheroRegistros f(dir.Fichero("a.dat"), 4, FicheroRegistros::Modo::kAbrir);
  // Six bytes with a record length of 4 count as one whole record.
  EXPECT_EQ(f.RegistrosEnFichero(), 1);
  // The partial second record is padded with zeros to the full length.
  EXPECT_EQ(f.Lee(2), std::string("BB\0\0", 4));
}

TEST(FicheroRegistros, AbrirNoTruncaYCrearSi) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("a.dat");
  EscribeBytes(ruta, "AAAABBBB");
  {
    FicheroRegistros f(ruta, 4, FicheroRegistros::Modo::kAbrir);
    f.Escribe(1, "XXXX");
  }
  EXPECT_EQ(LeeBytes(ruta), "XXXXBBBB");
  { FicheroRegistros f(ruta, 4, FicheroRegistros::Modo::kCrear); }
  EXPECT_EQ(LeeBytes(ruta), "");
}

TEST(FicheroRegistros, AbrirCreaElFicheroQueFalta) {
  CarpetaTemporal dir;
  { FicheroRegistros f(dir.Fichero("nuevo.dat"), 4, FicheroRegistros::Modo::kAbrir); }
  EXPECT_TRUE(std::filesystem::exists(dir.Fichero("nuevo.dat")));
  // kLeer does not create a missing file, and no mode can open a file in a missing folder.
  EXPECT_THROW(FicheroRegistros(dir.Fichero("otro.dat"), 4, FicheroRegistros::Modo::kLeer), ErrorFichero);
  EXPECT_THROW(FicheroRegistros("/no/existe/a.dat", 4, FicheroRegistros::Modo::kAbrir), ErrorFichero);
}

TEST(FicheroRegistros, SoloLecturaNoEscribe) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("a.dat"), "AAAA");
  FicheroRegistros f(dir.Fichero("a.dat"), 4, FicheroRegistros::Modo::kLeer);
  EXPECT_EQ(f.Lee(1), "AAAA");
  EXPECT_THROW(f.Escribe(1, "BBBB"), ErrorFichero);
  EXPECT_EQ(LeeBytes(dir.Fichero("a.dat")), "AAAA");
}

TEST(FicheroRegistros, ElRegistro32768SeRechazaSinEscribir) {
  CarpetaTemporal dir;
  FicheroRegistros f(dir.Fichero("a.dat"), 2, FicheroRegistros::Modo::kCrear);
  // kMaxRegistros is accepted and makes the file 32767 records long.
  f.Escribe(kMaxRegistros, "ZZ");
  EXPECT_EQ(f.RegistrosEnFichero(), 32767);
  try {
    f.Escribe(kMaxRegistros + 1, "ZZ");
    FAIL();
  } catch (const ErrorLimiteRegistros& e) {
    EXPECT_STREQ(e.what(), "Se ha alcanzado el número máximo de registros (32767)");
  }
  // The rejected write leaves the record count unchanged.
  EXPECT_EQ(f.RegistrosEnFichero(), 32767);
}

TEST(FicheroRegistros, NumerosYLongitudesNoValidos) {
  CarpetaTemporal dir;
  FicheroRegistros f(dir.Fichero("a.dat"), 4, FicheroRegistros::Modo::kCrear);
  EXPECT_THROW(f.Lee(0), Error);
  EXPECT_THROW(f.Lee(-1), Error);
  EXPECT_THROW(f.Escribe(0, "AAAA"), Error);
  EXPECT_THROW(f.Escribe(1, "AAA"), Error);
  // The rejected writes, a record number of 0 and data one byte short, left the file empty.
  EXPECT_EQ(f.RegistrosEnFichero(), 0);
  f.Cierra();
  // After Cierra, any further access throws ErrorFichero.
  EXPECT_THROW(f.Lee(1), ErrorFichero);
}

TEST(CuentaSegura, NegativaEsCeroYNuncaMasDeLoQueHay) {
  // The first argument is clamped to 0 below and to the second argument above; a maximum of 0
  // always gives 0.
  EXPECT_EQ(CuentaSegura(5, 10), 5);
  EXPECT_EQ(CuentaSegura(-3, 10), 0);
  EXPECT_EQ(CuentaSegura(12, 10), 10);
  EXPECT_EQ(CuentaSegura(-32768, 0), 0);
  EXPECT_EQ(CuentaSegura(3, 0), 0);
}

}  // namespace
}  // namespace velorin
