#include "profilemainwidget.h"

#include "devicemanager.h"
#include "profilecreatedialog.h"
#include "profilelistwidget.h"
#include "profileuilog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {
const char kArrowStyle[] = "background-color: transparent; margin-bottom: 18px;";
const char kLeftOn[] = ":/profileui/images/leftArrow.svg";
const char kLeftOff[] = ":/profileui/images/leftArrow_2.svg";
const char kRightOn[] = ":/profileui/images/rightArrow.svg";
const char kRightOff[] = ":/profileui/images/rightArrow_2.svg";
} // namespace

ProfileMainWidget::ProfileMainWidget(QWidget* parent) : QWidget(parent)
{
    ensureProfileUiResources();
    m_createDialog = std::make_unique<ProfileCreateDialog>(this);
    setFixedHeight(54);
    m_layout = std::make_unique<QHBoxLayout>(this);
    m_layout->setContentsMargins(20, 12, 20, 0);
    m_layout->setSpacing(0);

    m_scrollArea = std::make_unique<QScrollArea>(this);
    m_list = std::make_unique<ProfileListWidget>();
    m_scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setStyleSheet(QStringLiteral("background-color: transparent; "));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidget(m_list.get());

    auto makeButton = [this](const char* icon, QSize iconSize) {
        auto button = std::make_unique<QPushButton>(this);
        button->setFixedSize(24, 42);
        button->setIconSize(iconSize);
        button->setStyleSheet(QString::fromLatin1(kArrowStyle));
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        return button;
    };
    m_left = makeButton(kLeftOn, QSize(20, 20));
    m_right = makeButton(kRightOn, QSize(20, 20));
    m_add = makeButton(":/profileui/images/add.svg", QSize(24, 24));

    m_layout->addWidget(m_left.get());
    m_layout->addWidget(m_scrollArea.get(), 1);
    m_layout->addWidget(m_right.get(), 0, Qt::AlignRight);
    m_layout->addWidget(m_add.get(), 0, Qt::AlignRight);

    m_timer = std::make_unique<QTimer>(this);
    connect(m_left.get(), &QPushButton::clicked, this, &ProfileMainWidget::onLeftClicked);
    connect(m_right.get(), &QPushButton::clicked, this, &ProfileMainWidget::onRightClicked);
    connect(m_add.get(), &QPushButton::clicked, this, &ProfileMainWidget::onAddClicked);
    m_add->setEnabled(false);  // until a device is shown
    connect(m_timer.get(), &QTimer::timeout, this, &ProfileMainWidget::onAutoScroll);
    connect(m_list.get(), &ProfileListWidget::sigClicked, this, &ProfileMainWidget::onClicked);
    connect(m_list.get(), &ProfileListWidget::sigUpdateSort, this, &ProfileMainWidget::onUpdateSort);
}

ProfileMainWidget::~ProfileMainWidget() = default;

std::pair<QString, ModelType> ProfileMainWidget::modelOf(const QString& model)
{
    static const QList<std::tuple<QString, QString, ModelType>> table = {
        {QStringLiteral("Q310"), QStringLiteral(":/profileui/images/Q310.png"), ModelQ310},
        {QStringLiteral("Q310H"), QStringLiteral(":/profileui/images/Q310.png"), ModelQ310H},
        {QStringLiteral("Q310X"), QStringLiteral(":/profileui/images/Q310X.png"), ModelQ310X},
        {QStringLiteral("Dial"), QStringLiteral(":/profileui/images/Dial.png"), ModelDial},
        {QStringLiteral("Q150N"), QStringLiteral(":/turnlet/images/turnlet_device.png"), ModelTurnlet},
        {QStringLiteral("NQ705"), QStringLiteral(":/images/kevrakey.png"), ModelKevraKey},
        {QStringLiteral("NQ705-X"), QStringLiteral(":/images/kevrakey_x.png"), ModelKevraKey},
        {QStringLiteral("NQ705-B"), QStringLiteral(":/images/kevrakey_b.png"), ModelKevraKey},
        {QStringLiteral("NQ704"), QStringLiteral(":/images/kevratalk.png"), ModelKevraTalk},
        {QStringLiteral("NQ703"), QStringLiteral(":/images/kevraring_device.png"), ModelKevraRing},
    };
    for (const auto& [text, picture, type] : table) {
        if (text == model)
            return {picture, type};
    }
    return {QString(), ModelOther};
}

void ProfileMainWidget::update(const QString& device)
{
    const DeviceInfo info = DeviceManager::instance().deviceInfo(device);
    const QString current = DeviceManager::instance().currentProfile(device);
    const auto [picture, model] = modelOf(info.model);
    m_device = device;
    m_deviceName = info.name;
    m_add->setEnabled(!device.isEmpty());
    m_picturePath = picture;
    qCDebug(lcProfileUi) << "ProfileMainWidget::update" << device << info.name << picture;
    m_createDialog->setDes(info.name);
    m_createDialog->setProduct(device);
    m_createDialog->setProductIconPath(picture);
    m_createDialog->setModel(model);

    m_list->clear();
    m_list->update(device, current);
    qCDebug(lcProfileUi) << "ProfileMainWidget::update tiles" << m_list->count() << m_list->maximumWidth()
                         << m_scrollArea->maximumWidth() << m_scrollArea->viewport()->maximumWidth();
    int index = m_list->setSelected(current);
    if (index < 0 && m_list->count() > 0) {
        // The current profile is unknown here (never set, or deleted since): the first tile
        // stands in, so the device view still makes exactly one switch request.
        index = 0;
        m_list->setSelected(0);
    }
    ensureButtonVisibleDelay(index, 1);
}

void ProfileMainWidget::setCurrent(const QString& name)
{
    const int index = m_list->setSelected(name);
    if (index >= 0)
        ensureButtonVisibleDelay(index, 1);
}

void ProfileMainWidget::setCurrent(int index)
{
    if (index < 0 || index > m_list->count() || !m_list->tile(index))
        return;
    m_list->setSelected(index);
    ensureButtonVisibleDelay(index, 1);
}

void ProfileMainWidget::addProfile(const QString& name, const QString& iconPath, const QString& device, bool select)
{
    if (device != m_device)
        return;
    m_list->addProfileCompenent(name, iconPath);
    updateLeftRightButtton();
    if (select) {
        const int index = m_list->setSelected(name);
        ensureButtonVisibleDelay(index >= 0 ? index : m_list->getProfiles().indexOf(name), 1);
    }
}

void ProfileMainWidget::addProfiles(const QList<ProfileInfo>& profiles)
{
    if (profiles.isEmpty())
        return;
    for (const ProfileInfo& info : profiles) {
        if (info.device == m_device)
            m_list->addProfileCompenent(info.name, info.iconPath);
    }
    updateLeftRightButtton();
    const int index = m_list->setSelected(profiles.last().name);
    ensureButtonVisibleDelay(index, 1);
}

void ProfileMainWidget::renameProfile(const QString& device, const QString& oldName, const QString& newName)
{
    if (device == m_device)
        m_list->renameProfile(oldName, newName);
}

void ProfileMainWidget::removeProfile(const QString& device, const QList<QString>& names)
{
    if (device != m_device)
        return;
    for (const QString& name : names)
        m_list->deleteProfileCompenent(name);
    updateLeftRightButtton();
    if (m_list->count() == 0)
        return;
    const int selected = m_list->isSetSelected();
    if (selected == 0) {
        ensureButtonVisibleDelay(0, 1);
    } else if (selected > 0) {
        ensureButtonVisibleDelay(0, selected, 1);
    } else {
        m_list->setSelected(0);
        ensureButtonVisibleDelay(0, 1);
    }
}

int ProfileMainWidget::profileCount() const
{
    return m_list->count();
}

bool ProfileMainWidget::autoScrolling() const
{
    return m_timer->isActive();
}

void ProfileMainWidget::ensureButtonVisible(int index)
{
    qCDebug(lcProfileUi) << "ProfileMainWidget::ensureButtonVisible: " << index;
    ProfileCompenent* tile = m_list->tile(index);
    if (!tile)
        return;
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    const int x = tile->x();
    const int w = tile->width();
    const int value = bar->value();
    const int viewport = m_scrollArea->viewport()->width();
    if (x < value)
        bar->setValue(x);
    else if (value + viewport < x + w)
        bar->setValue(x + w - viewport);
    updateLeftRightButtton();
}

void ProfileMainWidget::ensureButtonVisibleDelay(int index, int delay)
{
    QTimer::singleShot(delay, this, [this, index] { ensureButtonVisible(index); });
}

void ProfileMainWidget::ensureButtonVisibleDelay(int first, int second, int delay)
{
    QTimer::singleShot(delay, this, [this, first, second] {
        ensureButtonVisible(first);
        ensureButtonVisible(second);
    });
}

void ProfileMainWidget::startAutoScroll(int direction)
{
    m_autoScrollStep = direction * m_scrollStep;
    if (!m_timer->isActive())
        m_timer->start(250);
}

void ProfileMainWidget::stopAutoScroll()
{
    m_timer->stop();
    m_autoScrollStep = 0;
}

void ProfileMainWidget::onAutoScroll()
{
    if (m_autoScrollStep == 0)
        return;
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    const int value = std::clamp(bar->value() + m_autoScrollStep, bar->minimum(), bar->maximum());
    bar->setValue(value);
    if (value == bar->minimum() || value == bar->maximum())
        stopAutoScroll();
    updateLeftRightButtton();
}

void ProfileMainWidget::updateSort()
{
    ProfileManager::instance()->updateSort(m_device, m_list->getProfiles());
}

void ProfileMainWidget::onUpdateSort()
{
    updateSort();
}

void ProfileMainWidget::onAddClicked()
{
    // Without a device a preset would be written for no one, under "Add preset for " with no name.
    if (m_device.isEmpty()) {
        qCInfo(lcProfileUi) << "ProfileMainWidget::onAddClicked: no device is shown, no preset to add";
        return;
    }
    if (m_createDialog->isVisible()) {
        m_createDialog->raise();
        m_createDialog->activateWindow();
        return;
    }
    if (QWidget* top = window(); top && top != this) {
        m_createDialog->show();
        const QRect frame = top->frameGeometry();
        m_createDialog->move(frame.center() - QPoint(m_createDialog->width() / 2, m_createDialog->height() / 2));
    }
    m_createDialog->exec();
}

void ProfileMainWidget::onLeftClicked()
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(bar->value() - m_scrollStep);
    updateLeftRightButtton();
}

void ProfileMainWidget::onRightClicked()
{
    QScrollBar* bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(bar->value() + m_scrollStep);
    updateLeftRightButtton();
}

void ProfileMainWidget::onClicked(const QString& name)
{
    qCDebug(lcProfileUi) << "ProfileMainWidget::onClicked: 1" << name;
    emit sigClicked(name, m_device);
    qCDebug(lcProfileUi) << "ProfileMainWidget::onClicked: 2" << name;
}

void ProfileMainWidget::resizeEvent(QResizeEvent* event)
{
    updateLeftRightButtton();
    QWidget::resizeEvent(event);
}

void ProfileMainWidget::updateLeftRightButtton()
{
    if (!m_list || m_list->count() == 0) {
        setButtonState(m_left, false);
        setButtonState(m_right, false);
        return;
    }
    auto hidden = [](QWidget* tile) {
        const QRect visible = tile->visibleRegion().boundingRect();
        return visible.width() < tile->width() || visible.height() != tile->height();
    };
    setButtonState(m_left, hidden(m_list->tile(0)));
    setButtonState(m_right, hidden(m_list->tile(m_list->count() - 1)));
}

void ProfileMainWidget::setButtonState(std::unique_ptr<QPushButton>& button, bool enabled)
{
    if (!button)
        return;
    button->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    if (&button == &m_left)
        button->setIcon(QIcon(QString::fromLatin1(enabled ? kLeftOn : kLeftOff)));
    else if (&button == &m_right)
        button->setIcon(QIcon(QString::fromLatin1(enabled ? kRightOn : kRightOff)));
}
