#include "deviceinfoitems.h"

#include "settingsiconbutton.h"
#include "settingsline.h"
#include "settingslog.h"
#include "settingsrow.h"
#include "settingsstrings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// The value-text rule of the information rows.
QString reportedText(const DeviceUiState &state, const QString &value)
{
    if (!state.known)
        return SettingsStrings::unknownValue();
    return state.online ? value : SettingsStrings::notDetected();
}

struct NameMemory
{
    QString lastName;
    QString lastSerial;
};

} // namespace

SettingsItemFactory deviceNameItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        auto *edit = new QLineEdit;
        edit->setFixedSize(200, 32);
        auto *line = new SettingsLine(SettingsStrings::deviceNameTitle(), QString());
        line->addControl(edit);
        auto *row = new SettingsRow(line);
        auto memory = std::make_shared<NameMemory>();

        QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, memory, sink] {
            if (!edit->isEnabled())
                return;
            const QString text = edit->text();
            if (text == memory->lastName)
                return;
            // A device without a name cannot be told apart in the lists: a blank name is never
            // sent, and the row shows the last name again.
            if (text.trimmed().isEmpty()) {
                qCInfo(lcSettings) << "Blank device name ignored; keeping" << memory->lastName;
                edit->setText(memory->lastName);
                return;
            }
            memory->lastName = text;
            callIfSet(sink.deviceNameEdited, text);
        });

        SettingsItemInstance instance;
        instance.row = row;
        instance.applyState = [edit, memory](const DeviceUiState &state) {
            const bool deviceChanged = state.serial != memory->lastSerial;
            memory->lastSerial = state.serial;
            if (deviceChanged || !state.nameEditable) {
                memory->lastName = state.name;
                edit->setText(state.name);
                if (edit->hasFocus())
                    edit->clearFocus();
                edit->setEnabled(state.nameEditable);
                return;
            }
            edit->setEnabled(true);
            if (!edit->hasFocus()) {
                if (edit->text() != state.name)
                    edit->setText(state.name);
                memory->lastName = state.name;
            }
        };
        return instance;
    };
}

SettingsItemFactory deviceModelItem()
{
    return [](const DeviceParams &, const ItemSignalSink &) {
        QLabel *value = makeSettingsValue(QString());
        auto *line = new SettingsLine(SettingsStrings::deviceModelTitle(), QString());
        line->addControl(value);
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [value](const DeviceUiState &state) { value->setText(reportedText(state, state.model)); };
        return instance;
    };
}

SettingsItemFactory makeSerialItem(const QString &title, SerialSource source)
{
    return [title, source](const DeviceParams &, const ItemSignalSink &) {
        QLabel *value = makeSettingsValue(QString());
        auto *copy = new SettingsIconButton;
        copy->setToolTip(SettingsStrings::copyButtonTooltip());
        auto *line = new SettingsLine(title, QString());
        line->addControl(value)->addControl(copy);
        auto *row = new SettingsRow(line);
        auto copied = std::make_shared<bool>(false);

        QObject::connect(copy, &QToolButton::clicked, copy, [copy, value, copied] {
            if (*copied)
                return;
            *copied = true;
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(value->text(), QClipboard::Clipboard);
            copy->setIcon(QIcon(QStringLiteral(":/TaveloDeck/settings/assets/check.svg")));
            copy->setCursor(Qt::ArrowCursor);
            QTimer::singleShot(2000, copy, [copy, copied] {
                *copied = false;
                copy->setIcon(QIcon(QStringLiteral(":/TaveloDeck/settings/assets/copy.svg")));
                copy->setCursor(Qt::PointingHandCursor);
            });
        });

        SettingsItemInstance instance;
        instance.row = row;
        instance.applyState = [row, value, copy, source](const DeviceUiState &state) {
            if (source == SerialSource::Receiver && !state.viaReceiver) {
                row->hide();
                return;
            }
            row->show();
            if (!state.known) {
                value->setText(SettingsStrings::unknownValue());
                copy->hide();
                return;
            }
            if (state.online) {
                switch (source) {
                case SerialSource::Device:
                    value->setText(state.deviceSerial);
                    break;
                case SerialSource::Receiver:
                    value->setText(state.receiverSerial);
                    break;
                case SerialSource::SecondTransmitter:
                    value->setText(state.tx2Serial);
                    break;
                }
            } else {
                value->setText(SettingsStrings::notDetected());
            }
            copy->setVisible(state.online);
        };
        return instance;
    };
}

SettingsItemFactory serialNumberItem()
{
    return makeSerialItem(SettingsStrings::serialNumberTitle(), SerialSource::Device);
}

SettingsItemFactory txSerialNumberItem()
{
    return makeSerialItem(SettingsStrings::txSerialNumberTitle(), SerialSource::Device);
}

SettingsItemFactory tx1SerialNumberItem()
{
    return makeSerialItem(SettingsStrings::tx1SerialNumberTitle(), SerialSource::Device);
}

SettingsItemFactory tx2SerialNumberItem()
{
    return makeSerialItem(SettingsStrings::tx2SerialNumberTitle(), SerialSource::SecondTransmitter);
}

SettingsItemFactory rxSerialNumberItem()
{
    return makeSerialItem(SettingsStrings::rxSerialNumberTitle(), SerialSource::Receiver);
}

SettingsItemFactory makeFirmwareItem(FirmwareTarget target, const QString &title, const QString &buttonText,
                                     const QString &buttonVariant, bool withButton)
{
    return [=](const DeviceParams &, const ItemSignalSink &sink) {
        QLabel *value = makeSettingsValue(SettingsStrings::notDetected());
        auto *line = new SettingsLine(title, QString());
        line->addControl(value);
        QPushButton *button = nullptr;
        if (withButton) {
            button = makeSettingsButton(buttonText, buttonVariant);
            button->hide();
            line->addControl(button);
            QObject::connect(button, &QPushButton::clicked, button,
                             [sink, target] { callIfSet(sink.firmwareUpdateRequested, target); });
        }
        auto *row = new SettingsRow(line);

        SettingsItemInstance instance;
        instance.row = row;
        instance.applyState = [row, line, value, button, target](const DeviceUiState &state) {
            if (target == FirmwareTarget::Receiver && !state.viaReceiver) {
                row->hide();
                return;
            }
            row->show();
            QString version;
            bool versionKnown = false;
            bool checked = false;
            bool update = false;
            switch (target) {
            case FirmwareTarget::Device:
                version = state.firmwareVersion;
                versionKnown = state.firmwareVersionKnown;
                checked = state.firmwareChecked;
                update = state.firmwareUpdateAvailable;
                break;
            case FirmwareTarget::Transmitter:
                version = state.txFirmwareVersion;
                versionKnown = state.txFirmwareVersionKnown;
                checked = state.txFirmwareChecked;
                update = state.txFirmwareUpdateAvailable;
                break;
            case FirmwareTarget::Receiver:
                version = state.rxFirmwareVersion;
                versionKnown = state.rxFirmwareVersionKnown;
                checked = state.rxFirmwareChecked;
                update = state.rxFirmwareUpdateAvailable;
                break;
            }
            if (state.known && state.online) {
                line->setSubtitle(versionKnown && !version.isEmpty() ? version : SettingsStrings::unknownValue());
                value->hide();
                if (button)
                    button->setVisible(checked && update);
                return;
            }
            line->setSubtitle(QString());
            value->setText(state.known ? SettingsStrings::notDetected() : SettingsStrings::unknownValue());
            value->show();
            if (button)
                button->hide();
        };
        return instance;
    };
}

SettingsItemFactory firmwareItem(FirmwareTarget target)
{
    return makeFirmwareItem(target,
                            target == FirmwareTarget::Device ? SettingsStrings::firmwareVersionTitle() : QString(),
                            SettingsStrings::updateAvailableButton(), QStringLiteral("accent"), true);
}

SettingsItemFactory txFirmwareItem()
{
    return makeFirmwareItem(FirmwareTarget::Transmitter, SettingsStrings::txFirmwareTitle(),
                            SettingsStrings::updateAvailableButton(), QStringLiteral("accent"), true);
}

SettingsItemFactory rxFirmwareItem()
{
    return makeFirmwareItem(FirmwareTarget::Receiver, SettingsStrings::rxFirmwareTitle(),
                            SettingsStrings::firmwareUpgradeButton(), QString(), false);
}

SettingsItemFactory firmwareVersionDisplayItem()
{
    return [](const DeviceParams &, const ItemSignalSink &) {
        QLabel *value = makeSettingsValue(SettingsStrings::notDetected());
        auto *line = new SettingsLine(SettingsStrings::firmwareVersionTitle(), QString());
        line->addControl(value);
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [line, value](const DeviceUiState &state) {
            if (state.known && state.online) {
                line->setSubtitle(state.firmwareVersionKnown ? state.firmwareVersion : SettingsStrings::unknownValue());
                value->hide();
                return;
            }
            line->setSubtitle(QString());
            value->setText(state.known ? SettingsStrings::notDetected() : SettingsStrings::unknownValue());
            value->show();
        };
        return instance;
    };
}

SettingsItemFactory hardwareVersionItem()
{
    return [](const DeviceParams &, const ItemSignalSink &) {
        QLabel *value = makeSettingsValue(SettingsStrings::unknownValue());
        auto *line = new SettingsLine(SettingsStrings::hardwareVersionTitle(), QString());
        line->addControl(value);
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [value](const DeviceUiState &state) {
            if (state.known && state.online)
                value->setText(state.hardwareVersionKnown ? state.hardwareVersion : SettingsStrings::unknownValue());
            else
                value->setText(reportedText(state, QString()));
        };
        return instance;
    };
}

SettingsItemFactory deleteDeviceItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        QPushButton *button = makeSettingsButton(SettingsStrings::deleteDeviceButton(), QStringLiteral("danger"));
        auto *line = new SettingsLine(SettingsStrings::deviceManagementTitle(), QString());
        line->addControl(button);
        QObject::connect(button, &QPushButton::clicked, button, [sink] { callIfSet(sink.deleteDeviceRequested); });
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [button](const DeviceUiState &state) { button->setEnabled(state.deletable); };
        return instance;
    };
}
