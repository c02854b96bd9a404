#include "fonteditor.h"

#include "fonteditorform.h"
#include "widgetkitlog.h"

#include <QColorDialog>
#include <QIcon>
#include <QStringListModel>

FontEditor::FontEditor(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_FontEditorClass)
{
    ensureWidgetKitResources();
    m_ui->setupUi(this);
    connect(m_ui->color, &QToolButton::clicked, this, &FontEditor::ShowColorPanel);
    connect(m_ui->bottom, &QPushButton::clicked, this, &FontEditor::AlignBottom);
    connect(m_ui->top, &QPushButton::clicked, this, &FontEditor::AlignTop);
    connect(m_ui->center, &QPushButton::clicked, this, &FontEditor::AlignCenter);
    connect(m_ui->show_title, &QCheckBox::clicked, this, &FontEditor::OnShowTitle);
    connect(m_ui->font, &QFontComboBox::currentFontChanged, this, &FontEditor::OnFontChanged);
    connect(m_ui->font_size, &QSpinBox::valueChanged, this, &FontEditor::OnSizeChanged);

    const QString alignStyle = QStringLiteral("QPushButton{ background-color: transparent; border: none; }"
                                              "QPushButton::checked{ color: #FFFFFF; background-color: #0078FF; }");
    const QList<QPair<QPushButton *, QString>> buttons = {
        {m_ui->bottom, QStringLiteral(":/TaveloDeck/resource/alignBottom.png")},
        {m_ui->center, QStringLiteral(":/TaveloDeck/resource/alignMiddle.png")},
        {m_ui->top, QStringLiteral(":/TaveloDeck/resource/alignTop.png")}};
    for (const auto &[button, path] : buttons) {
        QIcon icon;
        const QPixmap image(path);
        icon.addPixmap(image, QIcon::Normal);
        icon.addPixmap(image, QIcon::Active);
        icon.addPixmap(image, QIcon::Selected);
        button->setIcon(icon);
        button->setFixedSize(24, 24);
        button->setStyleSheet(alignStyle);
    }

    // Only the families the application carries; the system's fonts are not offered.
    m_ui->font->setModel(new QStringListModel(
        {QStringLiteral("Source Han Sans SC"), QStringLiteral("FZShuSong-Z01"), QStringLiteral("DejaVu Sans"),
         QStringLiteral("Bareona"), QStringLiteral("Crimson Text"), QStringLiteral("Magiera"),
         QStringLiteral("Syke"), QStringLiteral("Roboto")},
        m_ui->font));
    m_ui->font->hide();
}

FontEditor::~FontEditor()
{
    delete m_ui;
}

void FontEditor::SetFontObject(QJsonObject object)
{
    const bool wasBlocked = blockSignals(true);
    QFont font(object.value(QStringLiteral("FontName")).toString());
    m_ui->font->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background-color: #ffffff; }QScrollBar::groove:vertical { background-color: "
        "#ffffff; border: none; }QFontComboBox {font-size: 12px;}"));
    m_ui->font->setCurrentFont(font);
    m_ui->font_size->setValue(object.value(QStringLiteral("Size")).toInt(0));
    m_ui->show_title->setChecked(object.value(QStringLiteral("ShowTitle")).toBool(true));
    const QString align = object.value(QStringLiteral("Align")).toString();
    m_color = QColor::fromRgba(static_cast<QRgb>(object.value(QStringLiteral("Color")).toInteger(0)));
    m_weight = object.value(QStringLiteral("Weight")).toInt(80);
    styleColorButton();
    selectAlign(align == QLatin1String("top") || align == QLatin1String("center") ? align
                                                                                  : QStringLiteral("bottom"));
    blockSignals(wasBlocked);
}

void FontEditor::styleColorButton()
{
    QColor opaque = m_color;
    opaque.setAlpha(255);
    m_ui->color->setStyleSheet(QStringLiteral("background-color: #%1").arg(opaque.rgba(), 8, 16, QLatin1Char('0')));
}

void FontEditor::selectAlign(const QString &align)
{
    m_ui->bottom->setChecked(align == QLatin1String("bottom"));
    m_ui->center->setChecked(align == QLatin1String("center"));
    m_ui->top->setChecked(align == QLatin1String("top"));
}

QString FontEditor::alignText() const
{
    if (m_ui->bottom->isChecked())
        return QStringLiteral("bottom");
    if (m_ui->center->isChecked())
        return QStringLiteral("center");
    return QStringLiteral("top");
}

QJsonObject FontEditor::GetFontObject()
{
    QJsonObject object;
    object.insert(QStringLiteral("FontName"), m_ui->font->currentFont().family());
    object.insert(QStringLiteral("Size"), m_ui->font_size->value());
    object.insert(QStringLiteral("Color"), qint64(m_color.rgb() & 0xFFFFFF));
    object.insert(QStringLiteral("Align"), alignText());
    object.insert(QStringLiteral("ShowTitle"), m_ui->show_title->isChecked());
    object.insert(QStringLiteral("Weight"), m_weight);
    return object;
}

FontSettings FontEditor::GetFontSettings()
{
    FontSettings settings;
    settings.fontName = m_ui->font->currentFont().family();
    settings.size = m_ui->font_size->value();
    settings.color = m_color.name(QColor::HexRgb);
    settings.align = alignText();
    settings.showTitle = m_ui->show_title->isChecked();
    settings.weight = m_weight;
    settings.feedbackType = m_feedbackType;
    return settings;
}

void FontEditor::setFeedbackType(bool feedback)
{
    m_feedbackType = feedback;
    if (!feedback)
        return;
    m_ui->gridLayout->removeWidget(m_ui->font_size);
    m_ui->gridLayout->removeWidget(m_ui->groupBox);
    m_ui->gridLayout->removeWidget(m_ui->font);
    m_ui->font_size->hide();
    m_ui->groupBox->hide();
    m_ui->gridLayout->setHorizontalSpacing(20);
    m_ui->gridLayout->removeWidget(m_ui->show_title);
    m_ui->gridLayout->removeWidget(m_ui->color);
    m_ui->gridLayout->addWidget(m_ui->show_title, 0, 0, 1, 1);
    m_ui->gridLayout->addWidget(m_ui->color, 0, 1, 1, 1);
}

void FontEditor::AlignTop()
{
    selectAlign(QStringLiteral("top"));
    emit OnAlignChanged(QStringLiteral("top"));
}

void FontEditor::AlignCenter()
{
    selectAlign(QStringLiteral("center"));
    emit OnAlignChanged(QStringLiteral("center"));
}

void FontEditor::AlignBottom()
{
    selectAlign(QStringLiteral("bottom"));
    emit OnAlignChanged(QStringLiteral("bottom"));
}

void FontEditor::ShowColorPanel()
{
    QColorDialog dialog(m_color, this);
    dialog.setStyleSheet(QStringLiteral("QColorDialog {    background-color:#282828;    color: #E6E6E6;}"
                                        "QColorDialog QWidget {    background-color:#282828;    color: #E6E6E6;}"));
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    m_color = dialog.selectedColor();
    styleColorButton();
    if (isWindow())
        show();
    emit OnColorChanged(m_color);
}
