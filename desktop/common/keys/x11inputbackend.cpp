#include "x11inputbackend.h"

#include <QDebug>
#include <QList>
#include <QMutexLocker>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// The XKB position name of each macOS virtual key code on an ANSI keyboard; the ISO section key
// is the extra key beside the left Shift, the JIS Eisu and Kana keys flank the space bar. Fn and
// keypad Clear have no counterpart.
const QHash<quint16, const char *> &positionNames()
{
    static const QHash<quint16, const char *> names = {
        {0, "AC01"},   {1, "AC02"},   {2, "AC03"},   {3, "AC04"},   {4, "AC06"},   {5, "AC05"},
        {6, "AB01"},   {7, "AB02"},   {8, "AB03"},   {9, "AB04"},   {10, "LSGT"},  {11, "AB05"},
        {12, "AD01"},  {13, "AD02"},  {14, "AD03"},  {15, "AD04"},  {16, "AD06"},  {17, "AD05"},
        {18, "AE01"},  {19, "AE02"},  {20, "AE03"},  {21, "AE04"},  {22, "AE06"},  {23, "AE05"},
        {24, "AE12"},  {25, "AE09"},  {26, "AE07"},  {27, "AE11"},  {28, "AE08"},  {29, "AE10"},
        {30, "AD12"},  {31, "AD09"},  {32, "AD07"},  {33, "AD11"},  {34, "AD08"},  {35, "AD10"},
        {36, "RTRN"},  {37, "AC09"},  {38, "AC07"},  {39, "AC11"},  {40, "AC08"},  {41, "AC10"},
        {42, "BKSL"},  {43, "AB08"},  {44, "AB10"},  {45, "AB06"},  {46, "AB07"},  {47, "AB09"},
        {48, "TAB"},   {49, "SPCE"},  {50, "TLDE"},  {51, "BKSP"},  {53, "ESC"},   {54, "RWIN"},
        {55, "LWIN"},  {56, "LFSH"},  {57, "CAPS"},  {58, "LALT"},  {59, "LCTL"},  {60, "RTSH"},
        {61, "RALT"},  {62, "RCTL"},  {64, "FK17"},  {65, "KPDL"},  {67, "KPMU"},  {69, "KPAD"},
        {72, "VOL+"},  {73, "VOL-"},  {74, "MUTE"},  {75, "KPDV"},  {76, "KPEN"},  {78, "KPSU"},
        {79, "FK18"},  {80, "FK19"},  {81, "KPEQ"},  {82, "KP0"},   {83, "KP1"},   {84, "KP2"},
        {85, "KP3"},   {86, "KP4"},   {87, "KP5"},   {88, "KP6"},   {89, "KP7"},   {90, "FK20"},
        {91, "KP8"},   {92, "KP9"},   {93, "AE13"},  {94, "AB11"},  {96, "FK05"},  {97, "FK06"},
        {98, "FK07"},  {99, "FK03"},  {100, "FK08"}, {101, "FK09"}, {102, "MUHE"}, {103, "FK11"},
        {104, "HENK"}, {105, "FK13"}, {106, "FK16"}, {107, "FK14"}, {109, "FK10"}, {111, "FK12"},
        {113, "FK15"}, {114, "INS"},  {115, "HOME"}, {116, "PGUP"}, {117, "DELE"}, {118, "FK04"},
        {119, "END"},  {120, "FK02"}, {121, "PGDN"}, {122, "FK01"}, {123, "LEFT"}, {124, "RGHT"},
        {125, "DOWN"}, {126, "UP"},
    };
    return names;
}

QByteArray keyName(const char name[XkbKeyNameLength])
{
    return QByteArray(name, int(qstrnlen(name, XkbKeyNameLength)));
}

unsigned int buttonNumber(InputBackend::MouseButton button)
{
    switch (button) {
    case InputBackend::MouseButton::Left:
        return 1;
    case InputBackend::MouseButton::Middle:
        return 2;
    case InputBackend::MouseButton::Right:
        return 3;
    case InputBackend::MouseButton::SideBack:
        return 8;
    case InputBackend::MouseButton::SideForward:
        return 9;
    }
    return 1;
}

// The layout of the active group from the rules the server was set up with ("us", "de,us").
QString layoutOfGroup(Display *display, int group)
{
    const Atom property = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (property == None)
        return QString();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QString layout;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING,
                           &type, &format, &count, &remaining, &data)
            == Success
        && data && format == 8) {
        // rules, model, layouts, variants, options: strings ended by NUL
        const QList<QByteArray> fields = QByteArray(reinterpret_cast<const char *>(data), int(count)).split('\0');
        if (fields.size() > 2)
            layout = QString::fromLatin1(fields.at(2).split(',').value(group)).trimmed();
    }
    if (data)
        XFree(data);
    return layout;
}

} // namespace

X11InputBackend::X11InputBackend() = default;

X11InputBackend::~X11InputBackend()
{
    if (m_display)
        XCloseDisplay(m_display);
}

const char *X11InputBackend::xkbKeyName(quint16 code)
{
    return positionNames().value(code, nullptr);
}

Display *X11InputBackend::displayLocked()
{
    if (m_display)
        return m_display;
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        qDebug() << "Event source is null. Cannot open the X display for input.";
        return nullptr;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor))
        qDebug() << "The X display has no XTEST extension; input cannot be posted.";
    loadKeyNamesLocked();
    return m_display;
}

void X11InputBackend::loadKeyNamesLocked()
{
    m_keyCodes.clear();
    XkbDescPtr keyboard = XkbGetMap(m_display, 0, XkbUseCoreKbd);
    if (!keyboard)
        return;
    if (XkbGetNames(m_display, XkbKeyNamesMask | XkbKeyAliasesMask, keyboard) == Success && keyboard->names) {
        for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
            const QByteArray name = keyName(keyboard->names->keys[code].name);
            if (!name.isEmpty() && !m_keyCodes.contains(name))
                m_keyCodes.insert(name, static_cast<unsigned char>(code));
        }
        // Aliases such as <LMTA> for <LWIN>; a real name always wins.
        for (int i = 0; i < keyboard->names->num_key_aliases; ++i) {
            const XkbKeyAliasRec &alias = keyboard->names->key_aliases[i];
            const QByteArray real = keyName(alias.real);
            if (m_keyCodes.contains(real) && !m_keyCodes.contains(keyName(alias.alias)))
                m_keyCodes.insert(keyName(alias.alias), m_keyCodes.value(real));
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
}

bool X11InputBackend::postKeyboardEvent(quint16 code, bool keyDown, quint64 flags)
{
    Q_UNUSED(flags)
    QMutexLocker lock(&m_mutex);
    Display *display = displayLocked();
    if (!display)
        return false;
    const char *name = xkbKeyName(code);
    const unsigned char keyCode = name ? m_keyCodes.value(QByteArray(name), 0) : 0;
    if (!keyCode) {
        qDebug() << "Failed to create keyboard event for key:" << code;
        return false;
    }
    XTestFakeKeyEvent(display, keyCode, keyDown ? True : False, CurrentTime);
    XFlush(display);
    return true;
}

bool X11InputBackend::postMouseButton(MouseButton button, bool down, const QPoint &position)
{
    QMutexLocker lock(&m_mutex);
    Display *display = displayLocked();
    if (!display)
        return false;
    if (cursorPositionLocked() != position)
        XTestFakeMotionEvent(display, -1, position.x(), position.y(), CurrentTime);
    XTestFakeButtonEvent(display, buttonNumber(button), down ? True : False, CurrentTime);
    XFlush(display);
    return true;
}

bool X11InputBackend::postScrollWheel(int lines)
{
    QMutexLocker lock(&m_mutex);
    Display *display = displayLocked();
    if (!display)
        return false;
    // One click of button 4 (up) or 5 (down) per line.
    const unsigned int button = lines > 0 ? 4 : 5;
    for (int i = 0; i < qAbs(lines); ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XFlush(display);
    return true;
}

QPoint X11InputBackend::cursorPosition()
{
    QMutexLocker lock(&m_mutex);
    if (!displayLocked())
        return QPoint();
    return cursorPositionLocked();
}

QPoint X11InputBackend::cursorPositionLocked()
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &windowX,
                       &windowY, &mask))
        return QPoint();
    return QPoint(rootX, rootY);
}

QString X11InputBackend::currentKeyboardLayout()
{
    QMutexLocker lock(&m_mutex);
    Display *display = displayLocked();
    if (!display)
        return QString();
    XkbStateRec state;
    const int group = XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    const QString layout = layoutOfGroup(display, group);
    if (!layout.isEmpty())
        return layout;

    // Without the rules property: the group's own name ("English (US)", "German").
    QString name;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (keyboard && XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success && keyboard->names
        && keyboard->names->groups[group] != None) {
        char *atomName = XGetAtomName(display, keyboard->names->groups[group]);
        name = QString::fromUtf8(atomName);
        XFree(atomName);
    }
    if (keyboard)
        XkbFreeKeyboard(keyboard, 0, True);
    return name;
}
