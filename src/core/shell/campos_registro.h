#pragma once

// The layout of a binary record as one table of fields (name, offset, width,
// kind, and the struct member it holds). The same table encodes and decodes
// the record, so the two can never disagree, and a compile-time check makes
// sure the fields follow one another without gaps or overlaps and fill the
// record exactly.
//
//   inline constexpr std::array kCamposRegX = {
//       CampoTexto<RegX>("Nombre", 0, 5, &RegX::Nombre),
//       CampoFijo4<RegX>("X", 5, &RegX::X),
//       CampoReservado<RegX>(13, 8),
//   };
//   static_assert(TablaCompleta(kCamposRegX, 21));

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/shell/numeros.h"
#include "core/shell/registros.h"

namespace velorin {

enum class TipoCampo {
  kTexto,      // cp1252 bytes, blank-padded; zero bytes read as blanks
  kEntero16,   // signed 16-bit, little-endian
  kEntero32,   // signed 32-bit, little-endian
  kFijo4,      // value × 10 000 as a signed 64-bit integer, little-endian
  kReservado,  // never written (zero), never read
};

template <typename R>
struct CampoRegistro {
  std::string_view nombre;
  std::size_t desde = 0;
  std::size_t ancho = 0;
  TipoCampo tipo = TipoCampo::kReservado;
  std::string R::*texto = nullptr;
  Fijo4 R::*fijo4 = nullptr;
  std::int16_t R::*entero16 = nullptr;
  std::int32_t R::*entero32 = nullptr;
};

template <typename R>
constexpr CampoRegistro<R> CampoTexto(std::string_view nombre, std::size_t desde, std::size_t ancho,
                                      std::string R::*miembro) {
  CampoRegistro<R> c{nombre, desde, ancho, TipoCampo::kTexto};
  c.texto = miembro;
  return c;
}

template <typename R>
constexpr CampoRegistro<R> CampoFijo4(std::string_view nombre, std::size_t desde, Fijo4 R::*miembro) {
  CampoRegistro<R> c{nombre, desde, 8, TipoCampo::kFijo4};
  c.fijo4 = miembro;
  return c;
}

template <typename R>
constexpr CampoRegistro<R> CampoEntero16(std::string_view nombre, std::size_t desde, std::int16_t R::*miembro) {
  CampoRegistro<R> c{nombre, desde, 2, TipoCampo::kEntero16};
  c.entero16 = miembro;
  return c;
}

template <typename R>
constexpr CampoRegistro<R> CampoEntero32(std::string_view nombre, std::size_t desde, std::int32_t R::*miembro) {
  CampoRegistro<R> c{nombre, desde, 4, TipoCampo::kEntero32};
  c.entero32 = miembro;
  return c;
}

template <typename R>
constexpr CampoRegistro<R> CampoReservado(std::size_t desde, std::size_t ancho) {
  return CampoRegistro<R>{"reservado", desde, ancho, TipoCampo::kReservado};
}

// True when each field starts where the one before it ends, the first at 0,
// the last ending at `longitud`, and each field's width and member agree with
// its kind.
template <typename R, std::size_t N>
constexpr bool TablaCompleta(const std::array<CampoRegistro<R>, N>& campos, std::size_t longitud) {
  std::size_t siguiente = 0;
  for (const CampoRegistro<R>& c : campos) {
    if (c.desde != siguiente || c.ancho == 0) {
      return false;
    }
    bool bien = false;
    switch (c.tipo) {
      case TipoCampo::kTexto:
        bien = c.texto != nullptr;
        break;
      case TipoCampo::kEntero16:
        bien = c.ancho == 2 && c.entero16 != nullptr;
        break;
      case TipoCampo::kEntero32:
        bien = c.ancho == 4 && c.entero32 != nullptr;
        break;
      case TipoCampo::kFijo4:
        bien = c.ancho == 8 && c.fijo4 != nullptr;
        break;
      case TipoCampo::kReservado:
        bien = true;
        break;
    }
    if (!bien) {
      return false;
    }
    siguiente = c.desde + c.ancho;
  }
  return siguiente == longitud;
}

// The record's bytes, field by field; reserved fields stay zero.
template <typename R, std::size_t N>
std::string CodificaConTabla(const std::array<CampoRegistro<R>, N>& campos, std::size_t longitud, const R& r) {
  BufferRegistro b(longitud);
  for (const CampoRegistro<R>& c : campos) {
    switch (c.tipo) {
      case TipoCampo::kTexto:
        b.PonTexto(c.desde, c.ancho, r.*c.texto);
        break;
      case TipoCampo::kEntero16:
        b.PonEntero16(c.desde, r.*c.entero16);
        break;
      case TipoCampo::kEntero32:
        b.PonEntero32(c.desde, r.*c.entero32);
        break;
      case TipoCampo::kFijo4:
        b.PonFijo4(c.desde, r.*c.fijo4);
        break;
      case TipoCampo::kReservado:
        break;
    }
  }
  return b.Bytes();
}

// The record held by `bytes` (one record long).
template <typename R, std::size_t N>
R DecodificaConTabla(const std::array<CampoRegistro<R>, N>& campos, std::string_view bytes) {
  const BufferRegistro b{std::string(bytes)};
  R r;
  for (const CampoRegistro<R>& c : campos) {
    switch (c.tipo) {
      case TipoCampo::kTexto:
        r.*c.texto = b.Texto(c.desde, c.ancho);
        break;
      case TipoCampo::kEntero16:
        r.*c.entero16 = b.Entero16(c.desde);
        break;
      case TipoCampo::kEntero32:
        r.*c.entero32 = b.Entero32(c.desde);
        break;
      case TipoCampo::kFijo4:
        r.*c.fijo4 = b.LeeFijo4(c.desde);
        break;
      case TipoCampo::kReservado:
        break;
    }
  }
  return r;
}

// A codec for FicheroTipado made from a field table.
template <typename R, std::size_t Longitud, const auto& Campos>
struct CodecTabla {
  static_assert(TablaCompleta(Campos, Longitud), "the fields must fill the record exactly");
  using Registro = R;
  static constexpr std::size_t kLongitud = Longitud;
  static std::string Codifica(const R& r) { return CodificaConTabla(Campos, Longitud, r); }
  static R Decodifica(std::string_view bytes) { return DecodificaConTabla<R>(Campos, bytes); }
};

}  // namespace velorin
