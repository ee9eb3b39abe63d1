#pragma once

// Texts inside files and binary records are Windows-1252 bytes. Core keeps
// them as bytes (a 5-character field is 5 bytes) and converts to UTF-8 only
// for messages and at the user-interface boundary.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// Windows-1252 bytes to UTF-8. Every byte maps to one character; the five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control characters of the same number, so every byte round-trips.
std::string Cp1252AUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes. A character outside the code page, and each
// byte of a malformed sequence, becomes "?".
std::string Utf8ACp1252(std::string_view utf8);

bool EsUtf8Valido(std::string_view texto);

// The text cut or padded with blanks on the right to exactly `ancho` bytes.
std::string CampoFijo(std::string_view texto, std::size_t ancho);

// The text without blanks (0x20) at either end.
std::string Recorta(std::string_view texto);

// True when the text holds nothing but blanks.
bool EstaEnBlanco(std::string_view texto);
// True when a line holds nothing but blanks and tabs: a blank line.
bool LineaEnBlanco(std::string_view linea);

// The text with every blank removed, then blanks added on the right up to
// `ancho` (a longer text is not cut).
std::string RellenaDer(std::string_view texto, std::size_t ancho);

// The text without the blanks around it, then blanks added on the left up to
// `ancho` (a longer text is not cut).
std::string AlineaDer(std::string_view texto, std::size_t ancho);

// `longitud` bytes from byte `desde` (counted from 1) as far as the text
// reaches: columns beyond a short line give the characters that exist, maybe
// none.
std::string_view Medio(std::string_view texto, std::size_t desde, std::size_t longitud = std::string_view::npos);

// The fields of a text between its commas: "a,,b" gives "a", "" and "b"; a
// text without a comma is one field.
std::vector<std::string_view> PartePorComas(std::string_view texto);

// A value from a file quoted in a message: its first kLongitudCita bytes
// (cp1252 characters), followed by "..." when it was longer, so that a huge
// value never makes a huge message.
inline constexpr std::size_t kLongitudCita = 40;
std::string Cita(std::string_view texto);

// The main window's captions are kept scrambled: each byte at position i
// (from 1) is stored raised by i + kDesplazamientoTexto, modulo 256. So the
// program's name, description and version cannot be found, or changed, by
// searching the executable for plain text. It hides nothing secret.
inline constexpr int kDesplazamientoTexto = 0;
std::string DesdeTexto(std::string_view codificado);
std::string HaciaTexto(std::string_view claro);

}  // namespace velorin
