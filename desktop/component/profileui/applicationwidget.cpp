#include "applicationwidget.h"

#include "profileuilog.h"
#include "progresscompenent.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr int kColumns = 4;

} // namespace

EnumApplication::EnumApplication(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<QList<AppData>>("QList<AppData>");
}

void EnumApplication::startEnumAllApps()
{
    auto* watcher = new QFutureWatcher<QList<DesktopEntry>>(this);
    connect(watcher, &QFutureWatcher<QList<DesktopEntry>>::finished, this, [this, watcher] {
        const QList<DesktopEntry> entries = watcher->result();
        watcher->deleteLater();
        QList<AppData> apps;
        for (const DesktopEntry& entry : entries)
            apps.append(AppInfo::getAppData(entry));
        emit sigEnumAppInfosFinished(apps);
    });
    watcher->setFuture(QtConcurrent::run(&DesktopEntries::applications));
}

ApplicationCompenent::ApplicationCompenent(QWidget* parent) : QFrame(parent)
{
    ensureProfileUiResources();
    setFixedSize(179, 144);
    setCursor(Qt::PointingHandCursor);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(40, 40);
    m_icon->setScaledContents(true);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    m_name = new QLabel(this);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setWordWrap(true);
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_name->setStyleSheet(QStringLiteral("font-weight: 400; font-size: 16px; line-height: 24px; letter-spacing: 0px;"
                                         "color: #FFFFFF; background: transparent; border: none; margin: 0px;"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(10, 24, 10, 20);
    m_layout->setSpacing(12);
    m_layout->addWidget(m_icon, 0, Qt::AlignCenter);
    m_layout->addWidget(m_name, 0, Qt::AlignCenter);
    setIcon(QPixmap(QStringLiteral(":/profileui/images/defaultProfile.png")));
    setName(QStringLiteral("defaultApp"));
    setSelectedStyle(false);
}

void ApplicationCompenent::setName(const QString& name)
{
    m_name->setText(name);
}

QString ApplicationCompenent::name() const
{
    return m_name->text();
}

void ApplicationCompenent::setIcon(const QPixmap& icon)
{
    m_pixmap = icon;
    m_icon->setPixmap(icon);
}

void ApplicationCompenent::setSelectedStyle(bool selected)
{
    setStyleSheet(selected ? QStringLiteral("ApplicationCompenent{background: #1E1F22; border: 2px solid rgba(255, 255, 255, 52);"
                                            "border-radius: 12px;}")
                           : QStringLiteral("ApplicationCompenent{background: #2B2D31; border: 1px solid rgba(255, 255, 255, 52);"
                                            "border-radius: 12px;}"));
}

void ApplicationCompenent::mousePressEvent(QMouseEvent* event)
{
    emit sigPress(AppData{m_name->text(), m_path, m_pixmap});
    QFrame::mousePressEvent(event);
}

void ApplicationCompenent::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    setSelectedStyle(true);
    update();
    QFrame::enterEvent(event);
}

void ApplicationCompenent::leaveEvent(QEvent* event)
{
    m_hover = false;
    setSelectedStyle(false);
    update();
    QFrame::leaveEvent(event);
}

void ApplicationCompenent::paintEvent(QPaintEvent*)
{
    if (!m_hover)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width() - 1, height() - 1);
    gradient.setColorAt(0.0079, QColor(QStringLiteral("#418DFF")));
    gradient.setColorAt(0.4262, QColor(QStringLiteral("#CE81FF")));
    gradient.setColorAt(0.7101, QColor(QStringLiteral("#E9C470")));
    painter.setPen(QPen(QBrush(gradient), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 12, 12, Qt::AbsoluteSize);
}

ApplicationList::ApplicationList(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background: transparent; border: 0px;background: rgba(43, 45, 49, 0.3);"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
}

void ApplicationList::addApplications(const QList<AppData>& apps)
{
    int i = m_grid->count();
    for (const AppData& app : apps) {
        auto* tile = new ApplicationCompenent(this);
        tile->setName(app.name);
        tile->setIcon(app.icon);
        tile->setAppPath(app.path);
        m_grid->addWidget(tile, i / kColumns, i % kColumns);
        connect(tile, &ApplicationCompenent::sigPress, this, &ApplicationList::sigPress);
        ++i;
    }
}

void ApplicationList::clear()
{
    while (m_grid->count() > 0) {
        QLayoutItem* item = m_grid->takeAt(m_grid->count() - 1);
        delete item->widget();
        delete item;
    }
}

int ApplicationList::count() const
{
    return m_grid->count();
}

ApplicationCompenent* ApplicationList::tile(int index) const
{
    QLayoutItem* item = m_grid->itemAtPosition(index / kColumns, index % kColumns);
    return item ? qobject_cast<ApplicationCompenent*>(item->widget()) : nullptr;
}

SearchCompenent::SearchCompenent(QWidget* parent) : QFrame(parent)
{
    ensureProfileUiResources();
    setFixedSize(752, 48);
    setStyleSheet(QStringLiteral("background: #1E1F22; border: 1px solid #393A3C; border-radius: 12px;"));
    m_search = new QToolButton(this);
    m_search->setIcon(QIcon(QStringLiteral(":/profileui/images/search.svg")));
    m_search->setIconSize(QSize(24, 24));
    m_search->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_search->setStyleSheet(QStringLiteral("border: 0px;background: transparent;"));
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(tr("搜索应用程序"));
    m_clear = new QToolButton(this);
    m_clear->setIcon(QIcon(QStringLiteral(":/profileui/images/clear.svg")));
    m_clear->setIconSize(QSize(24, 24));
    m_clear->setStyleSheet(QStringLiteral("border: 0px;background: transparent;"));
    m_clear->hide();
    // The buttons are their icons: within the field's border the row has the icons' height.
    m_search->setFixedSize(24, 24);
    m_clear->setFixedSize(24, 24);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(12, 11, 12, 11);
    m_layout->setSpacing(6);
    m_layout->addWidget(m_search);
    m_layout->addWidget(m_edit, 1);
    m_layout->addWidget(m_clear);
    setLineEditStyle(true);
    connect(m_clear, &QToolButton::clicked, this, &SearchCompenent::onClear);
    connect(m_edit, &QLineEdit::textChanged, this, &SearchCompenent::onTextChanged);
}

void SearchCompenent::reset()
{
    m_edit->clear();
}

void SearchCompenent::onClear()
{
    m_edit->setText(QString());
}

void SearchCompenent::onTextChanged(const QString& text)
{
    m_clear->setVisible(!text.isEmpty());
    m_empty = text.isEmpty();
    setLineEditStyle(m_empty);
    emit sigTextChanged(text);
}

void SearchCompenent::setLineEditStyle(bool empty)
{
    m_edit->setStyleSheet(empty ? QStringLiteral("font-weight: 400; font-size: 14px; line-height: 22px; letter-spacing: 0px;"
                                                 "color: rgba(255, 255, 255, 102); background: transparent; border: none;")
                                : QStringLiteral("font-weight: 500; font-size: 14px; line-height: 22px; letter-spacing: 0px;"
                                                 "color: #FFFFFF; background: transparent; border: none;"));
}

void SearchCompenent::enterEvent(QEnterEvent* event)
{
    setStyleSheet(QStringLiteral("SearchCompenent{background: #1E1F22; border: 1px solid #00FFE6; border-radius: 12px;}"));
    QFrame::enterEvent(event);
}

void SearchCompenent::leaveEvent(QEvent* event)
{
    setStyleSheet(QStringLiteral("SearchCompenent{background: #1E1F22; border: 1px solid #393A3C; border-radius: 12px;}"));
    QFrame::leaveEvent(event);
}

ApplicationWidget::ApplicationWidget(QWidget* parent) : BaseWidget(parent)
{
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("m_frame"));
    m_frame->setStyleSheet(QStringLiteral(
        "QFrame#m_frame{background: rgba(43, 45, 49, 76); border: 1px solid #727376; border-bottom: none;"
        "border-top-left-radius: 20px; border-top-right-radius: 20px; border-bottom-left-radius: 0px;"
        "border-bottom-right-radius: 0px;}"));
    m_search = new SearchCompenent(m_frame);
    m_progress = new ProgressCompenent(this);
    m_fullList = new ApplicationList;
    m_resultList = new ApplicationList;
    m_resultList->hide();
    initScrollAreaSet();

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(24, 16, 24, 16);
    searchRow->addWidget(m_search);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addLayout(searchRow);
    frameLayout->addWidget(m_scrollArea, 1);

    auto* pageRow = new QHBoxLayout;
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addStretch();
    pageRow->addWidget(m_frame);
    pageRow->addWidget(m_progress, 1, Qt::AlignCenter);
    pageRow->addStretch();
    m_mainLayout->addSpacing(12);
    m_mainLayout->addLayout(pageRow, 1);

    m_enum = std::make_unique<EnumApplication>();
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);

    connect(m_fullList, &ApplicationList::sigPress, this, &ApplicationWidget::onPress);
    connect(m_resultList, &ApplicationList::sigPress, this, &ApplicationWidget::onPress);
    connect(m_search, &SearchCompenent::sigTextChanged, this, &ApplicationWidget::onTextChanged);
    connect(m_enum.get(), &EnumApplication::sigEnumAppInfosFinished, this, &ApplicationWidget::onAppInfos);
    connect(m_timer, &QTimer::timeout, this, &ApplicationWidget::onProgress);

    m_progress->setProgress(10);
    m_frame->hide();
    setDes(QString());
}

ApplicationWidget::~ApplicationWidget() = default;

void ApplicationWidget::initScrollAreaSet()
{
    m_scrollArea = new QScrollArea(m_frame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{background: transparent; border: none; border-radius: 0px;}"
        "QScrollBar:vertical{width: 10px; margin: 0px 0px 4px 0px; margin-right: 4px; border: none;"
        "background: transparent;}"
        "QScrollBar::handle:vertical{width: 6px; height: 240px; margin: 0px; border-radius: 3px;"
        "background: #111214; border: 1px solid rgba(255, 255, 255, 64);}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height: 0px; border: none; background: none;}"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical, QScrollBar::add-page:vertical,"
        "QScrollBar::sub-page:vertical{border: none; background: none; color: none;}"));
    m_scrollContent = new QWidget;
    m_scrollContent->setStyleSheet(QStringLiteral("background-color: transparent; border: 0px;border-radius: 0px;"));
    auto* lists = new QVBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    lists->addWidget(m_fullList);
    lists->addWidget(m_resultList);
    lists->addStretch(1);
    auto* row = new QHBoxLayout(m_scrollContent);
    row->setContentsMargins(24, 0, 0, 0);
    row->addLayout(lists);
    row->addStretch();
    m_scrollArea->setWidget(m_scrollContent);
}

void ApplicationWidget::init()
{
    m_enum->startEnumAllApps();
    m_ticks = 0;
    m_timer->start();
}

void ApplicationWidget::reset()
{
    m_search->lineEdit()->clear();
    onTextChanged(QString());
}

QString ApplicationWidget::getDes() const
{
    return tr("选择应用程序");
}

void ApplicationWidget::onPress(const AppData& app)
{
    emit sigApplicationSelected(app);
}

void ApplicationWidget::onTextChanged(const QString& text)
{
    if (text.isEmpty()) {
        m_fullList->show();
        m_resultList->hide();
        m_resultList->clear();
        return;
    }
    m_fullList->hide();
    m_resultList->show();
    QList<AppData> found;
    for (const AppData& app : std::as_const(m_apps)) {
        if (app.name.contains(text, Qt::CaseInsensitive))
            found.append(app);
    }
    m_resultList->clear();
    m_resultList->addApplications(found);
}

void ApplicationWidget::onAppInfos(const QList<AppData>& apps)
{
    if (m_timer->isActive())
        m_timer->stop();
    m_progress->setProgress(100);
    QTimer::singleShot(250, this, [this, apps] {
        m_progress->hide();
        m_frame->show();
        m_apps = apps;
        m_fullList->clear();
        m_fullList->addApplications(apps);
    });
}

void ApplicationWidget::onProgress()
{
    const int n = m_ticks++;
    if (n > 7)
        m_timer->stop();
    m_progress->setProgress((n + 1) * 10);
}
