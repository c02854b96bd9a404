#pragma once

#include "baseeditor.h"

#include <QHash>
#include <QSharedPointer>

class CustomComboBox;
class FaviconFetcher;
class QLabel;
class QLineEdit;

// Editor of the action that opens a web address, in the default browser or a chosen one. The
// site's icon becomes the key's image unless the user chose an image of their own.
class SystemWebSiteEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemWebSiteEditor(QWidget* parent = nullptr);

    void UpdateInfos() override;
    int AlignTitleWidth(int width) override;

    // The favicon fetcher last started for an action, by its ActionID; shared by every editor so
    // that a later address of the same action cuts the earlier lookup off.
    static QSharedPointer<FaviconFetcher> faviconFetcher(const QString& actionId)
    {
        return m_faciconFetchers.value(actionId);
    }

public slots:
    void urlChanged(const QString& text);
    void onShowPopupSig();
    void onCurrentIndexChanged(int index);

private:
    void addBrowserItem(const QString& name, const QString& path);
    void insertInvalidBrowserItem(int index, const QString& name, const QString& path);
    static QString getAppPathFromExePath(const QString& path);
    void onFaviconFetched(const QString& actionId, const QImage& image);

    QLabel* m_label = nullptr;
    QLineEdit* m_filePath = nullptr;
    QLabel* m_browserLabel = nullptr;
    CustomComboBox* m_comboBox = nullptr;
    QString m_browserPath;
    QString m_browserName;

    static QHash<QString, QSharedPointer<FaviconFetcher>> m_faciconFetchers;
};
