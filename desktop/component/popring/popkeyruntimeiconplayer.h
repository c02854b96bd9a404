#pragma once

#include "popkeyicon.h"

#include <QObject>

// Plays one slot icon of the pop ring: a still image is held, a GIF is decoded from memory and
// played. The same GIF handed over again keeps playing instead of restarting.
class PopKeyRuntimeIconPlayer : public QObject
{
    Q_OBJECT

public:
    explicit PopKeyRuntimeIconPlayer(QObject* parent = nullptr);
    ~PopKeyRuntimeIconPlayer() override;

    void apply(const PopKeyRuntimeIconData& data);
    void clear();
    bool isAnimated() const;
    QImage currentImage() const;

signals:
    void sigFrameChanged();

private:
    QImage m_image;
    QByteArray m_gifHash;
    QSharedPointer<QMovie> m_movie;
};
