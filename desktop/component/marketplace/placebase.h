#pragma once

#include "placedata.h"

#include <QPixmap>
#include <QWidget>

class BadgeLabel;
class QLabel;
class TruncatedLabel;

// The upper part of a product card: the product's image with its update badge, and its type,
// name, author and description. Plug-in bodies show a small square icon beside the texts,
// profile and icon-pack bodies a wide banner above them.
class PlaceBase : public QWidget
{
    Q_OBJECT

public:
    // The body kinds carry the product type numbers; drawing tells plug-ins from all others.
    enum PlaceType { Plugin = 1, Profile = 2, IconPack = 4 };

    explicit PlaceBase(QWidget* parent = nullptr);

    virtual void install() {}

    void setContext(const PlaceData& data);
    // Replaces image by its rounded form at the icon label's size and shows it.
    void setIcon(PlaceType type, QPixmap& image);
    // The badge shows exactly while an update is available.
    void setState(InstallState state);

    // The image stretched to size and clipped: all four corners rounded for plug-ins, only the
    // top two for the others. A null image comes back unchanged.
    static QPixmap getRoundRectPixmap(PlaceType type, QPixmap image, const QSize& size, int radius);

    BadgeLabel* iconLabel() const { return m_icon; }
    QLabel* typeLabel() const { return m_type; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* authorLabel() const { return m_author; }
    TruncatedLabel* descriptionLabel() const { return m_description; }
    QString pluginUuid() const { return m_pluginUuid; }

protected:
    BadgeLabel* m_icon = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_author = nullptr;
    TruncatedLabel* m_description = nullptr;
    QString m_pluginUuid;
};

// A plug-in body: a 54 x 54 icon left of type, name and author, the description below.
class PlacePluginWidget : public PlaceBase
{
    Q_OBJECT

public:
    explicit PlacePluginWidget(QWidget* parent = nullptr);
};

// A profile body: a 232 x 115 banner above the texts.
class PlaceProfileWidget : public PlaceBase
{
    Q_OBJECT

public:
    explicit PlaceProfileWidget(QWidget* parent = nullptr);
};

// An icon-pack body: laid out as a profile body.
class PlaceIconWidget : public PlaceBase
{
    Q_OBJECT

public:
    explicit PlaceIconWidget(QWidget* parent = nullptr);
};

// The body for a product type (1 plug-in, 2 profile, 4 icon pack), without parent; null for any
// other type.
PlaceBase* createPlaceBase(int type);
