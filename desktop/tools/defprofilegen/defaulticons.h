#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the default profiles: flat glyphs on a dark key face, drawn here so that the
// bundle ships no image it did not make itself.
namespace DefaultIcons {
// Names the descriptions may use ("play_pause", "volume_up", ...).
QStringList names();
// The picture of name at size x size pixels; a null image for an unknown name.
QImage draw(const QString& name, int size = 144);
}
