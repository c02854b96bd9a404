#include "diymqttitemwidget.h"

#include "applink.h"
#include "editortext.h"
#include "iconlabel.h"
#include "itemtextlabel.h"
#include "linklabel.h"
#include "savebutton.h"
#include "tvcombobox.h"
#include "validatedinput.h"

#include <tikoralocale.h>

#include <QGridLayout>

DiyMqttItemWidget::DiyMqttItemWidget(QWidget* parent) : AppBaseItemWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    m_addrInput = addRow(grid, 0, "MQTT 地址", "请输入MQTT 地址", QStringLiteral("mqttAddress"));
    m_portInput = addRow(grid, 1, "MQTT 端口", "请输入MQTT 端口", QStringLiteral("mqttPort"));
    m_userInput = addRow(grid, 2, "用户名", "可选", QStringLiteral("mqttUser"));
    m_passwordInput = addRow(grid, 3, "密码", "可选", QStringLiteral("mqttPassword"));
    m_passwordInput->m_lineEdit->setEchoMode(QLineEdit::Password);
    m_prefixInput = addRow(grid, 4, "MQTT 前缀", "请输入MQTT 前缀", QStringLiteral("mqttPrefix"));

    grid->addWidget(new ItemDesTextLabel(tikoraText("HA 自动发现"), this), 5, 0);
    m_haDiscoverBox = new TvComboBox(this);
    m_haDiscoverBox->setObjectName(QStringLiteral("mqttHaDiscovery"));
    m_haDiscoverBox->setFixedSize(320, 32);
    m_haDiscoverBox->addItems({tikoraText("开"), tikoraText("关")});
    m_haDiscoverBox->setCurrentIndex(1);
    grid->addWidget(m_haDiscoverBox, 5, 1);

    auto* link = new LinkLabel(this);
    link->setLink(TikoraNameSpace::getAppLink(AppDiyMqtt, TikoraLocale::instance()->m_locale),
                  tikoraText("如何使用？"));
    grid->addWidget(link, 6, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_saveButton = new ValidatedSaveButton(this);
    grid->addWidget(m_saveButton, 7, 1, Qt::AlignLeft | Qt::AlignVCenter);

    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &DiyMqttItemWidget::saveData);
    for (ValidatedInput* input : {m_addrInput, m_portInput, m_userInput, m_passwordInput, m_prefixInput})
        connect(input->m_lineEdit, &QLineEdit::textChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    connect(m_haDiscoverBox, &TvComboBox::currentTextChanged, m_saveButton,
            &ValidatedSaveButton::resetValidatedLabel);
}

ValidatedInput* DiyMqttItemWidget::addRow(QGridLayout* grid, int row, const char* label, const char* placeholder,
                                          const QString& name)
{
    grid->addWidget(new ItemDesTextLabel(tikoraText(label), this), row, 0);
    auto* input = new ValidatedInput(this);
    input->m_lineEdit->setObjectName(name);
    input->m_lineEdit->setPlaceholderText(tikoraText(placeholder));
    grid->addWidget(input, row, 1);
    return input;
}

void DiyMqttItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    AppBaseItemWidget::setData(sn, app);
    auto* mqtt = dynamic_cast<DiyMqttData*>(m_data.get());
    if (!mqtt)
        return;
    m_addrInput->m_lineEdit->setText(mqtt->addr);
    m_portInput->m_lineEdit->setText(mqtt->port);
    m_userInput->m_lineEdit->setText(mqtt->user);
    m_passwordInput->m_lineEdit->setText(mqtt->password);
    m_prefixInput->m_lineEdit->setText(mqtt->prefix);
    m_haDiscoverBox->setCurrentIndex(mqtt->enableHaDiscover ? 0 : 1);
}

void DiyMqttItemWidget::saveData()
{
    auto* mqtt = dynamic_cast<DiyMqttData*>(m_data.get());
    if (!mqtt)
        return;
    mqtt->addr = m_addrInput->m_lineEdit->text();
    mqtt->port = m_portInput->m_lineEdit->text();
    mqtt->user = m_userInput->m_lineEdit->text();
    mqtt->password = m_passwordInput->m_lineEdit->text();
    mqtt->prefix = m_prefixInput->m_lineEdit->text();
    mqtt->enableHaDiscover = m_haDiscoverBox->getCurrentIndex() == 0;
    updateData(MsgSaved);
}

void DiyMqttItemWidget::onSaveToDeviceResult(bool ok, const QString& message)
{
    if (ok)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
