#pragma once

#include "settingsmodel.h"
#include "settingspage.h"

class QLabel;
class SettingsCard;

// The Device tab: built from the current device's layout, kept while later devices share the
// layout id. Values reach the rows only through applyState; a refresh never leaves as an edit,
// because the page's signals are blocked for the length of every apply.
class DeviceSettingsPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit DeviceSettingsPage(QWidget *parent = nullptr);
    ~DeviceSettingsPage() override;

    void applyDeviceProfile(const DevicePageLayout &layout, const DeviceParams &params);
    void applyDeviceProfile(const DevicePageLayout &layout, const DeviceParams &params, const DeviceUiState &state);
    void applyState(const DeviceUiState &state);
    void applyStateToItems(const DeviceUiState &state);
    void refreshCardVisibility();
    void beginUpdate();
    void endUpdate();

    QString layoutId() const { return m_layoutId; }
    QList<SettingsCard *> cards() const { return m_cards; }
    // Says that no device is found while the page shows no card, as before any device is bound.
    QLabel *emptyNotice() const { return m_emptyNotice; }
    QSize sizeHint() const override;

signals:
    void deviceNameEdited(const QString &name);
    void standbyEdited(int value);
    void autoPowerOffEdited(bool on);
    void denoiseEdited(bool on);
    void denoiseLevelEdited(int level);
    void motorFeedbackEdited(bool on);
    void lightModeEdited(LightMode mode);
    void lightBrightnessEdited(int value);
    void screenBrightnessEdited(int value);
    void deckStandbyEdited(int value);
    void visionPopEdited(bool on);
    void knobPreviewEdited(bool on);
    void screenSaverRequested();
    void firmwareUpdateRequested(FirmwareTarget target);
    void deleteDeviceRequested();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateEmptyNotice();
    void applyLayoutAndParams(const DevicePageLayout &layout, const DeviceParams &params);
    void rebuild(const DevicePageLayout &layout, const DeviceParams &params);
    void clearContent();
    ItemSignalSink makeSink();

    QString m_layoutId;
    QList<SettingsCard *> m_cards;
    QList<SettingsItemInstance> m_items;
    int m_updateDepth = 0;
    // Outside the card stack, so that the page's cards stay its only content.
    QLabel *m_emptyNotice = nullptr;
};
