#pragma once

#include "baseeditor.h"

#include <QHash>
#include <QSharedPointer>
#include <QTimer>

class CustomComboBox;
class FaviconFetcher;
class ItemBeanProfile;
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

    // The site's icon is looked up once the typing has paused this long, or at once when the
    // field is left: one lookup for an address typed key by key.
    static constexpr int kIconLookupDelayMs = 500;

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
    // The address the icon is looked up at for the text typed into the field.
    static QString iconAddress(const QString& text);
    void startIconLookup();
    void onFaviconFetched(const QString& actionId, const QString& address, const QImage& image);

    QLabel* m_label = nullptr;
    QLineEdit* m_filePath = nullptr;
    QLabel* m_browserLabel = nullptr;
    CustomComboBox* m_comboBox = nullptr;
    QString m_browserPath;
    QString m_browserName;
    QTimer m_iconLookup;
    QWeakPointer<ItemBeanProfile> m_lookupItem;  // the item whose address waits for its lookup

    static QHash<QString, QSharedPointer<FaviconFetcher>> m_faciconFetchers;
};
