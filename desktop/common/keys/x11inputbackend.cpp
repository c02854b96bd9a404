#include "x11inputbackend.h"

#include <QDebug>
#include <QList>
#include <QMutexLocker>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cerrno>

#include <poll.h>
#include <sys/socket.h>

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

// Whether the server is still at the other end of the connection: one it closed reads as a
// hang-up or as its end.
bool connectionAlive(Display *display)
{
    pollfd watch{ConnectionNumber(display), POLLIN, 0};
    if (::poll(&watch, 1, 0) < 0)
        return false;
    if (watch.revents & (POLLHUP | POLLERR | POLLNVAL))
        return false;
    if (!(watch.revents & POLLIN))
        return true;
    char byte = 0;
    const ssize_t peeked = ::recv(watch.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

} // namespace

X11InputBackend::X11InputBackend() = default;

X11InputBackend::~X11InputBackend()
{
    if (!m_display)
        return;
    // Any request on a connection the server has closed enters Xlib's lost-connection path, which
    // ends the process; the process is ending or the session is gone, so the connection is left.
    if (!connectionAlive(m_display)) {
        qDebug() << "The X server of the input connection is gone; the connection is left as it is.";
        return;
    }
    // Give the borrowed keys back.
    for (unsigned char code : std::as_const(m_spareSymbols)) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(m_display, code, 2, none, 1);
    }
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
    else
        qInfo() << "Input goes to the X display" << DisplayString(m_display);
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

namespace {

// XF86 key symbols of the media keys.
unsigned long mediaKeySym(InputBackend::MediaKey key)
{
    switch (key) {
    case InputBackend::MediaKey::VolumeUp: return 0x1008FF13;    // XF86AudioRaiseVolume
    case InputBackend::MediaKey::VolumeDown: return 0x1008FF11;  // XF86AudioLowerVolume
    case InputBackend::MediaKey::Mute: return 0x1008FF12;        // XF86AudioMute
    case InputBackend::MediaKey::PlayPause: return 0x1008FF14;   // XF86AudioPlay
    case InputBackend::MediaKey::Next: return 0x1008FF17;        // XF86AudioNext
    case InputBackend::MediaKey::Previous: return 0x1008FF16;    // XF86AudioPrev
    case InputBackend::MediaKey::FastForward: return 0x1008FF97; // XF86AudioForward
    case InputBackend::MediaKey::Rewind: return 0x1008FF3E;      // XF86AudioRewind
    }
    return NoSymbol;
}

// Latin-1 characters are their own key symbols; every other character has 0x01000000 added.
unsigned long characterKeySym(char32_t codePoint)
{
    if ((codePoint >= 0x20 && codePoint <= 0x7E) || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return codePoint;
    return 0x01000000 | codePoint;
}

} // namespace

bool X11InputBackend::postMediaKey(MediaKey key, bool down)
{
    QMutexLocker lock(&m_mutex);
    if (!displayLocked())
        return false;
    return tapKeySymLocked(mediaKeySym(key), down, !down);
}

bool X11InputBackend::postCharacter(char32_t codePoint)
{
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint > 0x10FFFF
        || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        qDebug() << "Cannot type the control or surrogate code:" << quint32(codePoint);
        return false;
    }
    QMutexLocker lock(&m_mutex);
    if (!displayLocked())
        return false;
    return tapKeySymLocked(characterKeySym(codePoint), true, true);
}

bool X11InputBackend::tapKeySymLocked(unsigned long keySym, bool down, bool up)
{
    Display *display = m_display;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    KeySym *symbols = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    if (!symbols)
        return false;

    // A key of the first group that gives the symbol plainly or with Shift.
    unsigned char keyCode = 0;
    bool shifted = false;
    XkbStateRec state;
    const bool firstGroup = XkbGetState(display, XkbUseCoreKbd, &state) == Success && state.group == 0;
    for (int code = minCode; firstGroup && code <= maxCode && !keyCode; ++code) {
        const KeySym *row = symbols + (code - minCode) * perCode;
        for (int level = 0; level < qMin(perCode, 2); ++level) {
            if (row[level] == keySym) {
                keyCode = static_cast<unsigned char>(code);
                shifted = level == 1;
                break;
            }
        }
    }
    XFree(symbols);

    const unsigned char shiftCode = m_keyCodes.value(QByteArrayLiteral("LFSH"), 0);
    if (keyCode && shifted && !shiftCode)
        keyCode = 0;
    if (!keyCode) {
        // A spare key carries the symbol on both levels, so Shift and Caps Lock do not matter.
        keyCode = spareKeyCodeLocked(keySym);
        if (!keyCode) {
            qDebug() << "No spare key code for the key symbol:" << Qt::hex << keySym;
            return false;
        }
        shifted = false;
    }
    if (shifted && down)
        XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
    if (down)
        XTestFakeKeyEvent(display, keyCode, True, CurrentTime);
    if (up)
        XTestFakeKeyEvent(display, keyCode, False, CurrentTime);
    if (shifted && up)
        XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
    XSync(display, False);
    return true;
}

unsigned char X11InputBackend::spareKeyCodeLocked(unsigned long keySym)
{
    const auto known = m_spareSymbols.constFind(keySym);
    if (known != m_spareSymbols.cend())
        return known.value();
    if (m_spareCodes.isEmpty()) {
        int minCode = 0, maxCode = 0;
        XDisplayKeycodes(m_display, &minCode, &maxCode);
        int perCode = 0;
        KeySym *symbols = XGetKeyboardMapping(m_display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
        if (!symbols)
            return 0;
        for (int code = maxCode; code >= minCode; --code) {
            const KeySym *row = symbols + (code - minCode) * perCode;
            bool empty = true;
            for (int level = 0; level < perCode && empty; ++level)
                empty = row[level] == NoSymbol;
            if (empty)
                m_spareCodes.append(static_cast<unsigned char>(code));
        }
        XFree(symbols);
        if (m_spareCodes.isEmpty())
            return 0;
    }
    // Each symbol keeps its own spare key: a client reads the key map when it handles the change
    // notice, which may be after later changes, so a key is never given a second symbol while its
    // first may still be in flight. When all are lent, the clients get a pause to catch up and
    // all are lent anew.
    if (m_spareSymbols.size() >= m_spareCodes.size()) {
        QThread::msleep(400);
        m_spareSymbols.clear();
    }
    const unsigned char code = m_spareCodes.at(m_spareSymbols.size());
    KeySym pair[2] = {keySym, keySym};
    XChangeKeyboardMapping(m_display, code, 2, pair, 1);
    XSync(m_display, False);
    m_spareSymbols.insert(keySym, code);
    return code;
}

quint64 X11InputBackend::focusWindow()
{
    QMutexLocker lock(&m_mutex);
    Display *display = displayLocked();
    if (!display)
        return 0;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == None)
        return 0;
    if (focus != PointerRoot)
        return quint64(focus);
    // Focus follows the pointer: the top-level window under it, if any.
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                       &mask))
        return 0;
    return quint64(child);
}
