#pragma once

#include "appleappinfo.h"
#include "basewidget.h"
#include "desktopentries.h"

#include <QFrame>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <memory>

class ProgressCompenent;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

Q_DECLARE_METATYPE(AppData)

// Reads the desktop's application entries on the global thread pool; their icons are made on
// the window's thread once the entries are back. The task works on its own list and never
// touches this object: the result comes back through a watcher owned here, so an enumerator
// destroyed mid-run simply never reports.
class EnumApplication : public QObject
{
    Q_OBJECT

public:
    explicit EnumApplication(QObject* parent = nullptr);

    void startEnumAllApps();

signals:
    void sigEnumAppInfosFinished(const QList<AppData>& apps);
};

// One application tile: icon above name, gradient outline while hovered.
class ApplicationCompenent : public QFrame
{
    Q_OBJECT

public:
    explicit ApplicationCompenent(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const;
    void setIcon(const QPixmap& icon);
    QPixmap icon() const { return m_pixmap; }
    void setAppPath(const QString& path) { m_path = path; }
    QString appPath() const { return m_path; }
    void setSelectedStyle(bool selected);

signals:
    void sigPress(const AppData& app);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_name = nullptr;
    bool m_hover = false;
    QPixmap m_pixmap;
    QString m_path;
};

// Application tiles in a grid of four columns, in the order given.
class ApplicationList : public QWidget
{
    Q_OBJECT

public:
    explicit ApplicationList(QWidget* parent = nullptr);

    void addApplications(const QList<AppData>& apps);
    void clear();
    int count() const;
    ApplicationCompenent* tile(int index) const;

signals:
    void sigPress(const AppData& app);

private:
    QGridLayout* m_grid = nullptr;
};

// The search box of the picker.
class SearchCompenent : public QFrame
{
    Q_OBJECT

public:
    explicit SearchCompenent(QWidget* parent = nullptr);

    void reset();
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* clearButton() const { return m_clear; }

signals:
    void sigTextChanged(const QString& text);

public slots:
    void onClear();
    void onTextChanged(const QString& text);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setLineEditStyle(bool empty);

    QHBoxLayout* m_layout = nullptr;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_search = nullptr;
    QToolButton* m_clear = nullptr;
    bool m_empty = true;
};

// The picker page of linked-preset creation: installed applications as tiles, narrowed by a
// search text; a percent bar stands in while the list is gathered.
class ApplicationWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ApplicationWidget(QWidget* parent = nullptr);
    ~ApplicationWidget() override;

    void init();
    void reset();
    QString getDes() const override;

    QList<AppData> applications() const { return m_apps; }
    ApplicationList* fullList() const { return m_fullList; }
    ApplicationList* resultList() const { return m_resultList; }
    SearchCompenent* searchBox() const { return m_search; }
    ProgressCompenent* progress() const { return m_progress; }
    QFrame* frame() const { return m_frame; }

signals:
    void sigApplicationSelected(const AppData& app);

private slots:
    void onPress(const AppData& app);
    void onTextChanged(const QString& text);
    void onAppInfos(const QList<AppData>& apps);
    void onProgress();

private:
    void initScrollAreaSet();

    QFrame* m_frame = nullptr;
    SearchCompenent* m_search = nullptr;
    ProgressCompenent* m_progress = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_scrollContent = nullptr;
    ApplicationList* m_fullList = nullptr;
    ApplicationList* m_resultList = nullptr;
    QList<AppData> m_apps;
    std::unique_ptr<EnumApplication> m_enum;
    QTimer* m_timer = nullptr;
    int m_ticks = 0;
};
