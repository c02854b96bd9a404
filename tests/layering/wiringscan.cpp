#include "wiringscan.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace wiringscan {

using namespace codereading;

namespace {

// Whether the program shows a window class it makes: the class shows itself (an unqualified show(),
// exec(), open() or setVisible() in its own files), or a variable of the class, in the folder
// that declares it, is shown, handed to a call that shows or runs it ("runModal(dialog)") or made
// the receiver of a connection to its show slot, or the new window is shown at once.
bool shown(const Sources &program, const ClassDecl &decl)
{
    static const QString showing = QStringLiteral("(?:show\\w*|exec|open|setVisible|popup)");
    static const QRegularExpression itself(QStringLiteral("(?:^|[^\\w.>:])(?:this\\s*->\\s*)?%1\\s*\\(").arg(showing));
    const QString own = decl.file.left(decl.file.lastIndexOf(QLatin1Char('.')));
    for (const QString &file : {own + QStringLiteral(".cpp"), own + QStringLiteral(".h"), own + QStringLiteral(".mm")})
        if (itself.match(program.value(file)).hasMatch())
            return true;
    const QString name = QRegularExpression::escape(decl.name);
    const QRegularExpression atOnce(QStringLiteral("\\bnew\\s+%1\\s*\\([^;]*\\)\\s*\\)?\\s*->\\s*%2\\s*\\(").arg(name, showing));
    const QRegularExpression variable(QStringLiteral(
        "\\b%1\\s*>?\\s*[*&]?\\s*(\\w+)\\s*[=;,)({]|\\bauto\\s*[*&]?\\s*(\\w+)\\s*=\\s*(?:new\\s+|std::make_unique\\s*<\\s*)%1\\b").arg(name));
    QHash<QString, QStringList> byFolder; // folder -> variables of the class declared there
    for (auto it = program.cbegin(); it != program.cend(); ++it) {
        if (atOnce.match(it.value()).hasMatch())
            return true;
        for (auto m = variable.globalMatch(it.value()); m.hasNext();) {
            const QRegularExpressionMatch v = m.next();
            byFolder[it.key().left(it.key().lastIndexOf(QLatin1Char('/')))] << (v.captured(1).isEmpty() ? v.captured(2) : v.captured(1));
        }
    }
    for (auto it = program.cbegin(); it != program.cend(); ++it) {
        const QStringList names = byFolder.value(it.key().left(it.key().lastIndexOf(QLatin1Char('/'))));
        for (const QString &v : names) {
            const QString var = QRegularExpression::escape(v);
            const QRegularExpression use(QStringLiteral(
                "\\b%1\\s*(?:\\.\\s*get\\s*\\(\\s*\\))?\\s*(?:\\.|->)\\s*%2\\s*\\("
                "|\\b\\w*(?:[Ss]how|[Ee]xec|[Rr]un|[Oo]pen|[Mm]odal|[Pp]resent)\\w*\\s*\\([^;]*\\b%1\\b"
                "|\\b%1\\s*,\\s*&\\s*\\w+::%2\\s*\\)").arg(var, showing));
            if (use.match(it.value()).hasMatch())
                return true;
        }
    }
    return false;
}

} // namespace

Facts factsOf(const Sources &sources)
{
    Facts facts;
    static const QRegularExpression call(QStringLiteral("\\bconnect\\s*\\("));
    static const QRegularExpression lastName(QStringLiteral("::\\s*(\\w+)\\b(?!.*::)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression memberPointer(QStringLiteral("&\\s*(?:\\w+::)*(\\w+)\\s*::\\s*(\\w+)\\b(?!.*::)"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression anyMemberPointer(QStringLiteral("&\\s*(?:\\w+::)*(\\w+)::(\\w+)\\b"));
    static const QRegularExpression macro(QStringLiteral("^SIGNAL\\s*\\(\\s*(\\w+)\\s*\\("));
    static const QRegularExpression signature(QStringLiteral("\"[12]?(\\w+)\\([\\w<>:,\\s*&]*\\)\""));
    static const QRegularExpression emission(
        QStringLiteral("\\b(?:emit|Q_EMIT)\\s+(?:[\\w\\[\\]()]+\\s*(?:\\.|->)\\s*)*(\\w+)\\s*\\("));
    static const QRegularExpression setter(QStringLiteral("\\bset[A-Z]\\w*\\b"));
    static const QRegularExpression made(QStringLiteral(
        "\\bnew\\s+(?:\\w+::)*(\\w+)|\\b(?:make_unique|make_shared|place|create\\w*|make\\w*|add[A-Z]\\w*|register[A-Z]\\w*)\\s*<\\s*(?:\\w+::)*(\\w+)\\s*>\\s*\\(|<class>(\\w+)</class>"
        "|(?:^|[^\\w:<*&])(?:\\w+::)*([A-Z]\\w*)\\s+\\w+\\s*(?:[;({=]|\\[)|(?:[=(,{]|\\breturn)\\s*([A-Z]\\w*)\\s*[({][^)}]"),
                                         QRegularExpression::MultilineOption);
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        const QString &code = it.value();
        // A connection by a signature looked up at run time on a sender whose class the code
        // does not spell holds for each class with that signal: a signature given to a call that
        // connects ("connectByName(w, \"done(int)\", ...)") or heading an entry of a table of
        // such pairs ({"done(int)", "onDone(int)"}); one in a log line connects nothing.
        for (auto m = signature.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch sig = m.next();
            if (givenToConnect(code, sig.capturedStart()))
                facts.connected.insert(QStringLiteral("*::") + sig.captured(1));
        }
        for (auto m = emission.globalMatch(code); m.hasNext();)
            facts.emitted.insert(m.next().captured(1));
        // The receiving side of each connect: a member pointer there is a slot or a forwarded
        // signal, not a connected one.
        QList<std::pair<qsizetype, qsizetype>> receivers;
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            const QStringList args = arguments(code, c.capturedEnd());
            if (args.size() >= 3)
                receivers.append({code.indexOf(args.at(2), c.capturedEnd()),
                                  closing(code, c.capturedEnd(), QLatin1Char('('), QLatin1Char(')'))});
            if (args.size() < 2)
                continue;
            if (const auto p = memberPointer.match(args.at(1)); p.hasMatch())
                facts.connected.insert(p.captured(1) + QStringLiteral("::") + p.captured(2));
            else if (const auto s = macro.match(args.at(1)); s.hasMatch()) {
                const QString type = senderType(sources, it.key(), c.capturedStart(), args.at(0));
                facts.connected.insert((type.isEmpty() ? QStringLiteral("*") : type) + QStringLiteral("::") + s.captured(1));
            }
            if (args.size() >= 4 && (args.at(3).startsWith(QLatin1Char('&')) || args.at(3).startsWith(QLatin1String("SIGNAL"))))
                if (const auto n = lastName.match(args.at(3)); n.hasMatch())
                    facts.emitted.insert(n.captured(1));
            if (args.size() >= 4 && args.at(3).startsWith(QLatin1String("SIGNAL")))
                if (const auto n = macro.match(args.at(3)); n.hasMatch())
                    facts.emitted.insert(n.captured(1));
        }
        // A signal's member pointer handed to a helper that connects it ("connectUpgrade(&H::done,
        // ...)") is connected on that class as well.
        for (auto m = anyMemberPointer.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch p = m.next();
            const bool received = std::any_of(receivers.cbegin(), receivers.cend(), [&p](const auto &span) {
                return p.capturedStart() >= span.first && p.capturedStart() < span.second;
            });
            if (!received)
                facts.connected.insert(p.captured(1) + QStringLiteral("::") + p.captured(2));
        }
        QSet<QString> names;
        for (auto m = setter.globalMatch(code); m.hasNext();)
            names.insert(m.next().captured());
        for (const QString &name : std::as_const(names))
            if (!facts.called.contains(name) && calls(code, name))
                facts.called.insert(name);
        for (auto m = made.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            for (int i = 1; i <= 5; ++i)
                if (!found.captured(i).isEmpty()) {
                    // "C::C(" defines the class's own constructor.
                    if (!found.captured().contains(found.captured(i) + QStringLiteral("::")))
                        facts.constructed.insert(found.captured(i));
                    break;
                }
        }
    }
    return facts;
}

QList<Finding> scan(const Sources &program, const Sources &tests, const QSet<QString> &checked)
{
    // Every class of the program with its bases, to tell widgets and ports.
    QHash<QString, QStringList> basesOf;
    QList<ClassDecl> checkedClasses;
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        for (const ClassDecl &decl : classesIn(it.key(), it.value())) {
            basesOf[decl.name] += decl.bases;
            if (checked.contains(it.key()))
                checkedClasses << decl;
        }
    static const QRegularExpression widgetBase(QStringLiteral(
        "^Q(Widget|Dialog|Frame|Label|AbstractButton|PushButton|ToolButton|LineEdit|TextEdit|PlainTextEdit"
        "|ComboBox|CheckBox|RadioButton|ListWidget|TreeWidget|TableWidget|ListView|TreeView|TableView"
        "|ScrollArea|AbstractScrollArea|StackedWidget|TabWidget|TabBar|Menu|MainWindow|ProgressBar|Slider"
        "|SpinBox|GraphicsView|Splitter|GroupBox|MenuBar|StatusBar|ToolBar|AbstractSlider|AbstractSpinBox)$"));
    std::function<bool(const QString &, int)> isWidget = [&](const QString &name, int depth) {
        if (depth > 12)
            return false;
        for (const QString &base : basesOf.value(name))
            if (widgetBase.match(base).hasMatch() || isWidget(base, depth + 1))
                return true;
        return false;
    };
    std::function<bool(const QString &, int)> isPort = [&](const QString &name, int depth) {
        if (name.endsWith(QLatin1String("Port")) || name.endsWith(QLatin1String("Ports"))
            || name.endsWith(QLatin1String("Presenter")))
            return true;
        if (depth > 12)
            return false;
        for (const QString &base : basesOf.value(name))
            if (isPort(base, depth + 1))
                return true;
        return false;
    };
    std::function<bool(const QString &, int)> isWindow = [&](const QString &name, int depth) {
        if (depth > 12)
            return false;
        for (const QString &base : basesOf.value(name))
            if (base == QLatin1String("QDialog") || base == QLatin1String("QMainWindow") || isWindow(base, depth + 1))
                return true;
        return false;
    };
    const Facts inProgram = factsOf(program);
    const Facts inTests = factsOf(tests);
    // A signal of a class is connected through a member pointer of the class or of a class
    // derived from it; a signal of the same name on another class does not count.
    std::function<bool(const QString &, const QString &, int)> derivesFrom = [&](const QString &name, const QString &base, int depth) {
        if (name == base)
            return true;
        if (depth > 12)
            return false;
        for (const QString &b : basesOf.value(name))
            if (derivesFrom(b, base, depth + 1))
                return true;
        return false;
    };
    QHash<QString, QStringList> connectedClasses; // signal -> classes it is connected on
    for (const QString &c : inProgram.connected)
        connectedClasses[c.section(QStringLiteral("::"), 1)] << c.section(QStringLiteral("::"), 0, 0);
    auto connectedOn = [&](const QString &cls, const QString &sig) {
        for (const QString &on : connectedClasses.value(sig))
            if (on == QLatin1String("*") || derivesFrom(on, cls, 0))
                return true;
        return false;
    };

    QList<Finding> findings;
    QSet<QString> seen;
    auto add = [&](const QString &kind, const QString &name, const QString &file, int line) {
        if (seen.contains(kind + name))
            return;
        seen.insert(kind + name);
        findings << Finding{kind, name, QStringLiteral("%1:%2").arg(file).arg(line)};
    };
    static const QRegularExpression signalsLabel(QStringLiteral("^(signals|Q_SIGNALS)$"));
    static const QRegularExpression publicLabel(QStringLiteral("^public"));
    static const QRegularExpression signalMember(QStringLiteral("\\bvoid\\s+(\\w+)\\s*\\("));
    static const QRegularExpression setterMember(QStringLiteral("\\b(set[A-Z]\\w*)\\s*\\("));
    for (const ClassDecl &decl : std::as_const(checkedClasses)) {
        const QString &code = program.value(decl.file);
        auto lineOf = [&](const QString &member) {
            const qsizetype at = code.indexOf(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(member)),
                                              code.indexOf(decl.body));
            return at >= 0 ? lineAt(code, at) : decl.line;
        };
        for (const QString &sig : sectionMembers(decl.body, signalsLabel, signalMember)) {
            if (inProgram.emitted.contains(sig) && !connectedOn(decl.name, sig))
                add(QStringLiteral("signal"), decl.name + QStringLiteral("::") + sig, decl.file, lineOf(sig));
        }
        for (const QString &setter : sectionMembers(decl.body, publicLabel, setterMember)) {
            if ((inTests.called.contains(setter) || decl.file.startsWith(QLatin1String("desktop/tavelodeck/"))) && !inProgram.called.contains(setter))
                add(QStringLiteral("setter"), decl.name + QStringLiteral("::") + setter, decl.file, lineOf(setter));
        }
        if (isWidget(decl.name, 0) || decl.body.contains(QRegularExpression(QStringLiteral("\\bQ_OBJECT\\b")))) {
            // A base is built with each class the program makes from it.
            std::function<bool(const QString &, int)> made = [&](const QString &name, int depth) {
                if (inProgram.constructed.contains(name))
                    return true;
                if (depth > 12)
                    return false;
                for (auto it = basesOf.cbegin(); it != basesOf.cend(); ++it)
                    if (it.value().contains(name) && it.key() != name && made(it.key(), depth + 1))
                        return true;
                return false;
            };
            if (inTests.constructed.contains(decl.name) && !made(decl.name, 0))
                add(QStringLiteral("class"), decl.name, decl.file, decl.line);
            else if (isWindow(decl.name, 0) && inProgram.constructed.contains(decl.name) && !shown(program, decl))
                add(QStringLiteral("hidden"), decl.name, decl.file, decl.line);
        }
        if (isPort(decl.name, 0)) {
            // Inline bodies in the class: "name(...) [const] [override] {}".
            static const QRegularExpression inlineEmpty(QStringLiteral(
                "\\b(\\w+)\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?(?:override\\s*)?(?:final\\s*)?\\{(?:\\s*Q_UNUSED\\s*\\(\\s*\\w+\\s*\\);?)*\\s*\\}"));
            const qsizetype bodyAt = code.indexOf(decl.body);
            for (auto it = inlineEmpty.globalMatch(decl.body); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString member = m.captured(1);
                if (member == decl.name || m.captured().contains(QLatin1Char('~')))
                    continue;
                add(QStringLiteral("empty"), decl.name + QStringLiteral("::") + member, decl.file,
                    lineAt(code, bodyAt + m.capturedStart()));
            }
        }
    }
    // Out-of-line empty bodies of port and presenter members: "Class::name(...) [const] {}".
    static const QRegularExpression outOfLine(QStringLiteral(
        "\\b(\\w+)::(\\w+)\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?\\{(?:\\s*Q_UNUSED\\s*\\(\\s*\\w+\\s*\\);?)*\\s*\\}"));
    for (const QString &file : checked) {
        const QString &code = program.value(file);
        for (auto it = outOfLine.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1) == m.captured(2) || !isPort(m.captured(1), 0))
                continue;
            if (code.mid(qMax<qsizetype>(0, m.capturedStart() - 1), 1) == QLatin1String("~"))
                continue;
            add(QStringLiteral("empty"), m.captured(1) + QStringLiteral("::") + m.captured(2), file,
                lineAt(code, m.capturedStart()));
        }
    }
    return findings;
}

} // namespace wiringscan
