#include "wiringscan.h"

#include "programreach.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace wiringscan {

using namespace codereading;
using programreach::Reach;

Facts factsOf(const Sources &sources)
{
    Facts facts;
    static const QRegularExpression call(QStringLiteral("\\bconnect\\s*\\("));
    static const QRegularExpression memberPointer(QStringLiteral("&\\s*(?:\\w+::)*(\\w+)\\s*::\\s*(\\w+)\\b(?!.*::)"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression anyMemberPointer(QStringLiteral("&\\s*(?:\\w+::)*(\\w+)::(\\w+)\\b"));
    static const QRegularExpression macro(QStringLiteral("^SIGNAL\\s*\\(\\s*(\\w+)\\s*\\("));
    static const QRegularExpression signature(QStringLiteral("\"[12]?(\\w+)\\([\\w<>:,\\s*&]*\\)\""));
    static const QRegularExpression setter(QStringLiteral("\\bset[A-Z]\\w*\\b"));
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
        // The receiving side of each connect: a member pointer there is a slot or a forwarded
        // signal, not a connected one.
        QList<std::pair<qsizetype, qsizetype>> receivers, connects;
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            const QStringList args = arguments(code, c.capturedEnd());
            connects.append({c.capturedStart(), closing(code, c.capturedEnd(), QLatin1Char('('), QLatin1Char(')'))});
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
            // A signal connected to a signal is emitted by the connection.
            if (args.size() >= 4 && args.at(3).startsWith(QLatin1Char('&')))
                if (const auto p = memberPointer.match(args.at(3)); p.hasMatch())
                    facts.emitted.insert(p.captured(1) + QStringLiteral("::") + p.captured(2));
            if (args.size() >= 4 && args.at(3).startsWith(QLatin1String("SIGNAL")))
                if (const auto n = macro.match(args.at(3)); n.hasMatch())
                    facts.emitted.insert(QStringLiteral("*::") + n.captured(1));
        }
        // A signal's member pointer handed to a helper that connects it ("connectUpgrade(&H::done,
        // ...)") is connected on that class as well; handed to a helper outside any connect, it may
        // be the one the helper emits ("post(path, &S::saved)") as well.
        for (auto m = anyMemberPointer.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch p = m.next();
            const auto within = [&p](const QList<std::pair<qsizetype, qsizetype>> &spans) {
                return std::any_of(spans.cbegin(), spans.cend(), [&p](const auto &span) {
                    return p.capturedStart() >= span.first && p.capturedStart() < span.second;
                });
            };
            if (!within(receivers))
                facts.connected.insert(p.captured(1) + QStringLiteral("::") + p.captured(2));
            if (!within(connects))
                facts.emitted.insert(p.captured(1) + QStringLiteral("::") + p.captured(2));
        }
        QSet<QString> names;
        for (auto m = setter.globalMatch(code); m.hasNext();)
            names.insert(m.next().captured());
        for (const QString &name : std::as_const(names))
            if (!facts.called.contains(name) && calls(code, name))
                facts.called.insert(name);
        for (const QString &name : constructedIn(code))
            facts.constructed.insert(name);
    }
    return facts;
}

QList<Finding> scan(const Sources &program, const Sources &tests, const QSet<QString> &checked,
                    const QList<programreach::Program> &programs)
{
    // Only what the programs reach counts as theirs.
    const Reach reached = programreach::reach(program, programs);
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
    const Facts inProgram = factsOf(reached.code);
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

    // A signal is emitted on its class where reached code emits it on an object of the class or of
    // a class derived from it (emit, a plain call, a connection from another signal, a helper it
    // is handed to), or by a name looked up at run time; another class's signal of the same name
    // does not count.
    QHash<QString, QStringList> emittedClasses; // signal -> classes it is emitted on
    for (const QSet<QString> &set : {reached.emitted, inProgram.emitted})
        for (const QString &e : set)
            emittedClasses[e.section(QStringLiteral("::"), 1)] << e.section(QStringLiteral("::"), 0, 0);
    auto emittedOn = [&](const QString &cls, const QString &sig) {
        for (const QString &on : emittedClasses.value(sig))
            if (on == QLatin1String("*") || derivesFrom(on, cls, 0))
                return true;
        return false;
    };
    // The classes the programs' sources construct anywhere, run or not: a class with such code is
    // meant to be made, and calling its statics does not stand for making it.
    QSet<QString> constructedAnywhere;
    for (auto it = program.cbegin(); it != program.cend(); ++it)
        if (!it.key().endsWith(QLatin1String(".qml")))
            for (const QString &name : constructedIn(it.value()))
                constructedAnywhere.insert(name);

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
        const QString own = ownBody(decl.body);
        const qsizetype bodyAt = code.indexOf(decl.body);
        auto lineOf = [&](const QString &member) {
            const qsizetype at = own.indexOf(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(member)));
            return at >= 0 && bodyAt >= 0 ? lineAt(code, bodyAt + at) : decl.line;
        };
        for (const QString &sig : sectionMembers(decl.body, signalsLabel, signalMember)) {
            const bool connected = connectedOn(decl.name, sig);
            const bool emitted = emittedOn(decl.name, sig);
            if (emitted && !connected)
                add(QStringLiteral("signal"), decl.name + QStringLiteral("::") + sig, decl.file, lineOf(sig));
            else if (connected && !emitted)
                add(QStringLiteral("unemitted"), decl.name + QStringLiteral("::") + sig, decl.file, lineOf(sig));
        }
        for (const QString &setter : sectionMembers(decl.body, publicLabel, setterMember)) {
            if ((inTests.called.contains(setter) || decl.file.startsWith(QLatin1String("desktop/tavelodeck/")))
                && !reached.called.contains(decl.name + QStringLiteral("::") + setter))
                add(QStringLiteral("setter"), decl.name + QStringLiteral("::") + setter, decl.file, lineOf(setter));
        }
        if (isWidget(decl.name, 0) || decl.body.contains(QRegularExpression(QStringLiteral("\\bQ_OBJECT\\b")))) {
            // A base is made with each class the program makes from it.
            // A class whose static functions the program calls, and that no code constructs, serves
            // as their namespace.
            if (!reached.made.contains(decl.name)
                && !(reached.staticallyUsed.contains(decl.name) && !constructedAnywhere.contains(decl.name)))
                add(QStringLiteral("class"), decl.name, decl.file, decl.line);
            else if (isWindow(decl.name, 0) && reached.constructed.contains(decl.name) && !reached.shown.contains(decl.name))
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
    // A free function that nothing the programs run calls. A hash or swap overload is found by the
    // library's templates, not by name.
    for (const programreach::FreeFunction &f : reached.functions) {
        if (f.reached || f.name == QLatin1String("qHash") || f.name == QLatin1String("swap")
            || !checked.contains(f.where.section(QLatin1Char(':'), 0, -2)))
            continue;
        add(QStringLiteral("function"), f.name, f.where.section(QLatin1Char(':'), 0, -2), f.where.section(QLatin1Char(':'), -1).toInt());
    }
    // A member of a class the programs make that nothing they run calls.
    for (const programreach::UnrunMember &u : reached.unrunMembers) {
        const QString file = u.where.section(QLatin1Char(':'), 0, -2);
        if (checked.contains(file))
            add(QStringLiteral("member"), u.cls + QStringLiteral("::") + u.name, file, u.where.section(QLatin1Char(':'), -1).toInt());
    }
    return findings;
}

} // namespace wiringscan
