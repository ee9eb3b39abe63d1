/*
 * Draws label text by blending per-character coverage masks straight into an RGB32 image, without
 * QPainter. Anade maps each character to an index in a glyph table shared by all layers and
 * records where each label ends. Masks are rendered when an image's pixel ratio differs from the
 * one they were built for. Each mask's pixel offsets are rebuilt when the image's row length
 * changes. Dibuja walks a label's glyphs: it skips any glyph wholly outside the image, uses the
 * stored offsets when a glyph is wholly inside, and checks each pixel when it is only partly
 * inside.
 */
#include "gui/output/rotulos.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace velorin::gui {
namespace {

constexpr int kMargen = 3;  // room for a glyph that overhangs its advance

// Blends `color` over `destino` with coverage `alfa` (0..255), the red and
// blue channels in one multiplication and green in another.
inline void Mezcla(QRgb& destino, std::uint32_t rb, std::uint32_t g, std::uint32_t alfa) {
  if (alfa == 255) {
    // Full coverage writes the colour as it is, skipping the blend.
    destino = 0xFF000000u | rb | g;
    return;
  }
  // Maps 0..255 onto 0..256, so that 255 would mean full weight. For example, 128 becomes 129.
  const std::uint32_t a = alfa + (alfa >> 7);  // 0..256
  const std::uint32_t d = destino;
  // Red and blue sit 16 bits apart, and each weighted sum is at most 255*256 = 65280, so the two
  // channels never spill into each other.
  const std::uint32_t mezclaRb = ((rb * a + (d & 0xFF00FFu) * (256 - a)) >> 8) & 0xFF00FFu;
  const std::uint32_t mezclaG = ((g * a + (d & 0x00FF00u) * (256 - a)) >> 8) & 0x00FF00u;
  destino = 0xFF000000u | mezclaRb | mezclaG;
}

}  // namespace

void Rotulos::Reinicia(const QFont& letra) {
  letra_ = letra;
  letras_.clear();
  numeros_.clear();
  mascaras_.clear();
  // A scale of 0 matches no real pixel ratio, so the next Dibuja renders the masks again.
  escala_ = 0;
}

void Rotulos::Anade(const QString& texto, CapaRotulos& capa) {
  for (const QChar c : texto) {
    // try_emplace keeps the first index for a character; repeats reuse it and add no glyph.
    auto [donde, nuevo] = numeros_.try_emplace(c.unicode(), static_cast<std::uint16_t>(letras_.size()));
    if (nuevo) {
      letras_.push_back(c);
      // A new glyph has no mask yet, so the next Dibuja rebuilds them all.
      escala_ = 0;  // a mask to render
    }
    capa.caracteres.push_back(donde->second);
  }
  // Records the end of the label; Dibuja reads label i's characters from inicio[i] to inicio[i+1].
  capa.inicio.push_back(static_cast<std::uint32_t>(capa.caracteres.size()));
}

void Rotulos::PreparaMascaras(qreal escala) {
  const QFontMetricsF medidas(letra_);
  mascaras_.resize(letras_.size());
  for (std::size_t n = 0; n < letras_.size(); ++n) {
    Mascara& m = mascaras_[n];
    const QString letra(letras_[n]);
    m.avance = medidas.horizontalAdvance(letra) * escala;
    m.pixeles.clear();
    // The mask is the advance rounded up, plus kMargen on each side.
    const int ancho = static_cast<int>(std::ceil(m.avance)) + 2 * kMargen;
    const int alto = static_cast<int>(std::ceil(medidas.height() * escala)) + 2 * kMargen;
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    imagen.setDevicePixelRatio(escala);
    {
      QPainter p(&imagen);
      p.setFont(letra_);
      p.setPen(Qt::white);
      // The image carries the ratio, so the position is given in logical units. The baseline is at
      // the ascent, which puts the glyph's top at the margin.
      p.drawText(QPointF(kMargen / escala, kMargen / escala + medidas.ascent()), letra);
    }
    for (int y = 0; y < alto; ++y) {
      const auto* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
      for (int x = 0; x < ancho; ++x) {
        if (const int alfa = qAlpha(fila[x]); alfa > 0) {
          // Offsets are relative to the glyph's top-left corner, with the margin taken off; they
          // can be negative for overhanging glyphs.
          const auto dx = static_cast<std::int16_t>(x - kMargen);
          const auto dy = static_cast<std::int16_t>(y - kMargen);
          if (m.pixeles.empty()) {
            // The first covered pixel sets the bounds, which the lines below then widen.
            m.minX = m.maxX = dx;
            m.minY = m.maxY = dy;
          }
          m.minX = std::min<int>(m.minX, dx);
          m.maxX = std::max<int>(m.maxX, dx);
          m.minY = std::min<int>(m.minY, dy);
          m.maxY = std::max<int>(m.maxY, dy);
          m.pixeles.push_back({dx, dy, static_cast<std::uint8_t>(alfa)});
        }
      }
    }
  }
  escala_ = escala;
  // A row length of 0 matches no image, so Dibuja rebuilds the offsets for the new masks.
  paso_ = 0;  // the offsets follow
}

void Rotulos::Dibuja(QImage& imagen, const CapaRotulos& capa, std::size_t i, QPointF esquina, QRgb color) {
  const qreal escala = imagen.devicePixelRatio();
  if (escala != escala_) {
    // Masks are built for the image's device pixel ratio and rebuilt when it changes.
    PreparaMascaras(escala);
  }
  auto* bits = reinterpret_cast<QRgb*>(imagen.bits());
  const qsizetype paso = imagen.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  const int ancho = imagen.width();
  const int alto = imagen.height();
  if (paso != paso_) {
    for (Mascara& m : mascaras_) {
      m.desplazamientos.clear();
      for (const Pixel& p : m.pixeles) {
        // The offset is dy rows plus dx pixels. For example, with a row of 800 pixels, pixel
        // (2,-3) gives -2398.
        m.desplazamientos.push_back(static_cast<std::int32_t>(p.dy * paso + p.dx));
      }
    }
    paso_ = paso;
  }
  const std::uint32_t rb = color & 0xFF00FFu;
  const std::uint32_t g = color & 0x00FF00u;
  // x stays a double, so the advances add up without rounding drift; only each glyph's start is
  // rounded.
  double x = esquina.x() * escala;
  // floor(v + 0.5) rounds halves upward, for negative values too.
  const auto redondea = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
  const int y = redondea(esquina.y() * escala);
  for (std::uint32_t k = capa.inicio[i]; k < capa.inicio[i + 1]; ++k) {
    const Mascara& m = mascaras_[capa.caracteres[k]];
    const int x0 = redondea(x);
    x += m.avance;
    // A glyph with no covered pixels, or one wholly outside the image, only advances x.
    if (m.pixeles.empty() || x0 + m.maxX < 0 || x0 + m.minX >= ancho || y + m.maxY < 0 || y + m.minY >= alto) {
      continue;
    }
    // When the whole glyph is inside, the stored offsets from its origin pixel are used with no
    // bounds checks.
    if (x0 + m.minX >= 0 && x0 + m.maxX < ancho && y + m.minY >= 0 && y + m.maxY < alto) {
      QRgb* origen = bits + y * paso + x0;
      for (std::size_t n = 0; n < m.pixeles.size(); ++n) {
        Mezcla(origen[m.desplazamientos[n]], rb, g, m.pixeles[n].alfa);
      }
      continue;
    }
    // A glyph only partly inside is checked pixel by pixel.
    for (const Pixel& p : m.pixeles) {
      const int px = x0 + p.dx;
      const int py = y + p.dy;
      if (px >= 0 && px < ancho && py >= 0 && py < alto) {
        Mezcla(bits[py * paso + px], rb, g, p.alfa);
      }
    }
  }
}

}  // namespace velorin::gui
