#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTime>

#include <optional>
#include <variant>

// One key's description as a page manifest or a key icon package gives it.
struct KeyAction
{
    struct ViewParam
    {
        // Key-title font; absent when the view uses the deck-wide default.
        struct FontInfo
        {
            QString align;
            QString fontName;
            int color = 0;
            int size = 0;
            int weight = 0;
            bool showTitle = true;
        };

        QString name;
        QString icon;
        QString text;
        std::optional<FontInfo> font;
    };

    int id = 0;       // tile id: column + 5 * row; 13 is the small window
    int state = 0;    // index of the view to show; -1 is an empty key
    QList<ViewParam> viewParams;
    QString path;     // action path, empty when there is none
};

struct SmallWindowMessage
{
    int page = 0;
    int cpu = 0;
    int ram = 0;
    QTime time;
    int gpu = 0;
    int timeFormat = 0; // 0 "24H", 1 "12H"
};

struct BrightnessMessage
{
    int percent = 0;
};

struct UpdateSelfMessage
{
    QString path;
};

struct RunResultMessage
{
    int page = 1;
    int id = 0;
    int state = 0;
    int progress = 100;
    int keyType = 1;
};

// What the device worker reports to the user interface. Passed by value through queued signals.
class HostEvent
{
    Q_GADGET
public:
    enum Type {
        None = 0,
        Unused = 1, // kept so the numbers that follow stay stable
        ScreenOff = 2,
        ScreenOn = 3,
        SmallWindowUpdate = 4,
        KeyUpdate = 5,
        BrightnessUpdate = 6,
        FontUpdate = 7,
        SelfUpdate = 8,
        HostStateChange = 9,
        RunResultUpdate = 10,
    };
    Q_ENUM(Type)

    using Payload = std::variant<std::monostate, SmallWindowMessage, KeyAction, BrightnessMessage,
                                 KeyAction::ViewParam::FontInfo, UpdateSelfMessage, RunResultMessage, int>;

    HostEvent() = default;
    explicit HostEvent(Type type) : m_type(type) {}
    HostEvent(Type type, Payload payload) : m_type(type), m_payload(std::move(payload)) {}

    static HostEvent KeyActionUpdate(const KeyAction &key) { return HostEvent(KeyUpdate, key); }
    static HostEvent UpdateFont(const KeyAction::ViewParam::FontInfo &font) { return HostEvent(FontUpdate, font); }

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    const Payload &payload() const { return m_payload; }

    // The payload when it is of kind T, else null; a reader ignores an event whose payload does not match.
    template<typename T>
    const T *get() const { return std::get_if<T>(&m_payload); }

private:
    Type m_type = None;
    Payload m_payload;
};

Q_DECLARE_METATYPE(HostEvent)
