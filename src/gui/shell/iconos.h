#pragma once

// The program's own pictures, drawn in code: the toolbar icons (one per image
// key of the toolbar table) and the emblem of the splash window, the main
// window's picture area and the About box.

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QString>

namespace velorin::gui {

// The icon of a toolbar image key ("volcar", "envio", "puntos", ...); a null
// icon for an unknown key.
QIcon IconoBarra(const QString& imagen);

// The emblem: a total station on its tripod sighting a prism, `lado` pixels
// square, on a transparent background.
QPixmap Emblema(int lado);
// The emblem drawn on any painter whose area is 32 units square (the desktop
// icons are made from it, as pictures and as SVG).
void DibujaEmblema(QPainter& p);

// The picture of an instrument family in the processing settings: 0 Trimble
// (M3, 3300, 3600 and 5600 share it), 1 Geodimeter, 2 Elta, 3 Nikon.
QPixmap ImagenFamilia(int familia, int lado);

}  // namespace velorin::gui
