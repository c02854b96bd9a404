#include "status_widget.h"

#include <QFont>
#include <QPixmap>

const QString StatusWidget::kWebsitePicture = QStringLiteral(":/resource/icon/website.png");

namespace {
const QString kStatus[] = {
    QStringLiteral("请输入语音"),
    QStringLiteral("请等待结果"),
    StatusWidget::kWebsitePicture,
};
}

StatusWidget::StatusWidget(QWidget *parent)
    : QWidget(parent)
{
    m_label = new QLabel(this);
    // The picture is as wide as the whole key, wider than the page inside the key's margins: what
    // does not fit is cut evenly from both sides.
    m_label->setAlignment(Qt::AlignCenter);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_label, 0, Qt::AlignHCenter | Qt::AlignVCenter);
}

void StatusWidget::setStatus(int status)
{
    if (status < 0 || status > 2)
        return;
    m_status = status;
    if (status == 2) {
        QPixmap picture(kStatus[2]);
        if (picture.isNull())
            m_label->clear();
        else
            m_label->setPixmap(picture);
        return;
    }
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(25);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("color: #ffffff"));
    m_label->setText(kStatus[status]);
}
