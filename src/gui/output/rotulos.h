#pragma once

// Small labels blended straight into an RGB32 image from masks of their
// characters, each rendered once. Laying text out label by label costs far
// more when a plan holds tens of thousands of labels, all of them drawn.

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velorin::gui {

// The labels of one layer as character numbers of a `Rotulos`: label i is
// caracteres[inicio[i]] .. caracteres[inicio[i + 1] - 1].
struct CapaRotulos {
  std::vector<std::uint16_t> caracteres;
  std::vector<std::uint32_t> inicio{0};
};

class Rotulos {
 public:
  // Forgets every character; the labels are laid out in `letra`.
  void Reinicia(const QFont& letra);
  // Appends a label to `capa`.
  void Anade(const QString& texto, CapaRotulos& capa);
  // Blends label `i` of `capa` in `color` into `imagen` (RGB32), with its
  // top-left corner at `esquina` in the image's device-independent pixels.
  // What falls outside the image is left out.
  void Dibuja(QImage& imagen, const CapaRotulos& capa, std::size_t i, QPointF esquina, QRgb color);

 private:
  struct Pixel {
    std::int16_t dx;
    std::int16_t dy;
    std::uint8_t alfa;
  };
  struct Mascara {
    double avance = 0;  // device pixels
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::vector<Pixel> pixeles;
    std::vector<std::int32_t> desplazamientos;  // of each pixel in the image, for its row length
  };
  void PreparaMascaras(qreal escala);

  QFont letra_;
  std::vector<QChar> letras_;  // by character number
  std::unordered_map<char16_t, std::uint16_t> numeros_;
  std::vector<Mascara> mascaras_;  // rendered at escala_
  qreal escala_ = 0;
  qsizetype paso_ = 0;  // pixels in a row of the image the offsets are for
};

}  // namespace velorin::gui
