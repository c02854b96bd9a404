#pragma once

// Records the parser's handler calls as text lines, "name(arg, arg, ...)".

#include "Message/messagehandler.h"

#include <QStringList>

class RecordingDelegate : public halvex::MessageHandlerDelegate
{
public:
    QStringList calls;

    template <typename... Args>
    void record(const char* name, Args... args)
    {
        QStringList parts;
        (parts << ... << text(args));
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), parts.join(QStringLiteral(", ")));
    }
    static QString text(int64_t v) { return QString::number(v); }
    static QString text(uint32_t v) { return QString::number(v); }
    static QString text(int v) { return QString::number(v); }
    static QString text(uint16_t v) { return QString::number(v); }
    static QString text(int16_t v) { return QString::number(v); }
    static QString text(uint8_t v) { return QString::number(v); }
    static QString text(const QByteArray& v) { return QString::fromLatin1(v.toHex()); }
    static QString text(const QList<int>& v)
    {
        QStringList parts;
        for (int i : v)
            parts << QString::number(i);
        return QStringLiteral("[%1]").arg(parts.join(QLatin1Char(' ')));
    }

    void onMessageDeviceBattery(int64_t a, uint16_t b, uint16_t v, uint8_t c, uint8_t f, uint8_t l, uint8_t p) override { record("battery", a, b, v, c, f, l, p); }
    void onMessageDeviceStandbyStatus(int64_t a, uint8_t s) override { record("standby", a, s); }
    void onMessageDeviceSleepTime(int64_t a, uint32_t t) override { record("sleepTime", a, t); }
    void onMessageDeviceSupportCursorFunction(int64_t a, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7) override
    {
        record("supportCursor", a, b0, b1, b2, b3, b4, b5, b6, b7);
    }
    void onMessageDeviceButtonFunc(int64_t a, uint8_t m, uint8_t k, uint32_t v) override { record("buttonFunc", a, m, k, v); }
    void onMessageDeviceIndicatorLightCurrentMode(int64_t a, uint8_t m) override { record("ledMode", a, m); }
    void onMessageDeviceIndicatorLightAllOnModeBrightnessLevel(int64_t a, uint8_t l) override { record("ledAllOn", a, l); }
    void onMessageDeviceIndicatorLightWorkModeTime(int64_t a, uint8_t i, uint8_t v) override { record("ledTime", a, i, v); }
    void onMessageDongleAuth(int64_t a, uint32_t c) override { record("auth", a, c); }
    void onMessageDeviceWheelEvent(int64_t a, const QList<int>& e) override { record("wheel", a, e); }
    void onMessageDeviceMouseEvent(int64_t a, uint16_t b, uint8_t s, uint16_t x, uint16_t y, uint8_t v, uint8_t h) override { record("mouseButton", a, b, s, x, y, v, h); }
    void onMessageDeviceDpi(int64_t a, uint8_t m, uint8_t c, uint16_t v) override { record("dpi", a, m, c, v); }
    void onMessageDeviceAllDpi(int64_t a, uint8_t m, uint8_t c, const QList<int>& v) override { record("allDpi", a, m, c, v); }
    void onMessageDeviceSN(int64_t a, uint8_t o, const QByteArray& d, uint8_t l) override { record("sn", a, o, d, l); }
    void onMessageDongleSN(int64_t a, const QByteArray& d, uint8_t l) override { record("dongleSn", a, d, l); }
    void onMessageDeviceShortcutFunction(int64_t a, uint8_t i, uint8_t t, uint8_t n, const QList<int>& v, const QList<int>& p, const QList<int>& s) override
    {
        record("shortcut", a, i, t, n, v, p, s);
    }
    void onMessageDeviceKeyEvent(int64_t a, uint8_t i, uint8_t s, uint8_t p) override { record("key", a, i, s, p); }
    void onMessageDeviceAudio(int64_t a, const QByteArray& d) override { record("audio", a, int(d.size())); }
    void onMessageDeviceUpgradeReceivePackageNum(const QByteArray&, uint32_t sum) override { record("packageNum", sum); }
};
