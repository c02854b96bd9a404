/*
 * Shows a picture in a fixed 288 by 288 preview and, on the save button, emits its unchanged path
 * and closes as accepted. setImage() stores the path and setGifProcessing() the busy flag; both
 * re-derive whether the button is enabled, and save() checks the same two values again before it
 * emits.
 */
#include "customicondialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

PlainIconDialog::PlainIconDialog(QWidget* parent) : CustomIconDialog(parent)
{
    setObjectName(QStringLiteral("PlainIconDialog"));
    auto* layout = new QVBoxLayout(this);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(288, 288);
    m_preview->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(cancel);
    m_save = new QPushButton(tr("保存"), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setEnabled(false);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &PlainIconDialog::save);
}

void PlainIconDialog::setImage(const QString& path)
{
    m_path = path;
    const QPixmap picture(path);
    // Scaling keeps the proportions inside the 288 square, so a 576 by 144 picture is shown at 288
    // by 72; an unreadable one clears the preview.
    m_preview->setPixmap(picture.isNull() ? QPixmap()
                                          : picture.scaled(m_preview->size(), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
    m_save->setEnabled(!m_busy && !picture.isNull());
}

void PlainIconDialog::setGifProcessing(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy && !m_path.isEmpty());
}

void PlainIconDialog::save()
{
    // Nothing to save without a picture: an icon never becomes empty through this dialog.
    if (m_busy || m_path.isEmpty())
        return;
    // Emitted before accept(), so directly connected receivers have the path before exec()
    // returns.
    emit sigSaveImage(m_path);
    accept();
}
