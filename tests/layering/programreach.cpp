#include "programreach.h"

#include "codetypes.h"
#include "codeunits.h"

#include <QRegularExpression>

#include <algorithm>

namespace programreach {

namespace {

using codetypes::CodeTypes;
using codeunits::ClassInfo;
using codeunits::Model;
using codeunits::Span;
using codeunits::Unit;
using codeunits::allCaps;
using codeunits::wordChar;

class Reacher : private CodeTypes
{
public:
    explicit Reacher(const Model &model) : CodeTypes(model)
    {
        for (int i = 0; i < m.units.size(); ++i)
            m_unitsOfFile[m.units.at(i).file] << i;
        static const QRegularExpression signalsLabel(QStringLiteral("^(signals|Q_SIGNALS)$"));
        static const QRegularExpression signalMember(QStringLiteral("\\bvoid\\s+(\\w+)\\s*\\("));
        for (int f = 0; f < m.paths.size(); ++f) {
            const QString &path = m.paths.at(f);
            if (path.endsWith(QLatin1String(".qml"))) {
                m_qmlFiles[path.section(u'/', -1).chopped(4)] << f;
                continue;
            }
            if (path.endsWith(QLatin1String(".ui")))
                continue;
            for (const codereading::ClassDecl &decl : codereading::classesIn(path, m.orig.at(f)))
                for (const QString &sig : codereading::sectionMembers(decl.body, signalsLabel, signalMember)) {
                    m_signals[decl.name].insert(sig);
                    m_signalNames.insert(sig);
                }
        }
    }

    void start(const QList<Program> &programs)
    {
        for (int f = 0; f < m.paths.size(); ++f)
            m_index.insert(m.paths.at(f), f);
        for (const Program &program : programs) {
            // A plug-in runs once a program loads it: its entry class, its exports and its files'
            // own statements wait until reached code names its file.
            bool plugin = false;
            for (const QString &path : program.files)
                for (int u : m_unitsOfFile.value(m_index.value(path, -1)))
                    plugin = plugin || (program.library && isEntryClass(u));
            if (plugin)
                m_plugins << program;
            else
                startProgram(program);
        }
    }

    void run()
    {
        for (;;) {
            while (!m_work.isEmpty())
                scan(m_work.takeLast());
            bool loaded = false;
            for (qsizetype i = 0; i < m_plugins.size();) {
                if (m_namedPlugins.contains(m_plugins.at(i).name)) {
                    startProgram(m_plugins.takeAt(i));
                    loaded = true;
                } else
                    ++i;
            }
            if (!loaded)
                break;
        }
    }

    Reach result() const
    {
        Reach r;
        r.made = m_made;
        r.called = m_called;
        r.constructed = m_constructed;
        r.staticallyUsed = m_staticallyUsed;
        r.shown = m_shown;
        r.emitted = m_emitted;
        QHash<int, QList<int>> reachedOfFile;
        for (int u : m_reached)
            reachedOfFile[m.units.at(u).file] << u;
        for (int f = 0; f < m.paths.size(); ++f) {
            const QString &orig = m.orig.at(f);
            const QString &path = m.paths.at(f);
            if (path.endsWith(QLatin1String(".ui"))) {
                r.code.insert(path, m_formFiles.contains(f) ? orig : blank(orig));
                continue;
            }
            if (path.endsWith(QLatin1String(".qml")))
                continue;
            QString out = blank(orig);
            auto keep = [&](const Span &s) {
                for (qsizetype k = s.first; k < s.second && k < orig.size(); ++k)
                    out[k] = orig.at(k);
            };
            for (const Span &s : m.classHeads.at(f))
                keep(s);
            for (int u : reachedOfFile.value(f)) {
                const Unit &unit = m.units.at(u);
                for (const Span &s : unit.spans)
                    keep(s);
                for (const Span &s : unit.macroSpans)
                    keep(s);
            }
            r.code.insert(path, out);
        }
        for (const QString &cls : m_made) {
            const ClassInfo &info = this->info(cls);
            for (auto it = info.members.cbegin(); it != info.members.cend(); ++it) {
                const QList<int> &units = it.value();
                if (m_signals.value(cls).contains(it.key())
                    || std::any_of(units.cbegin(), units.cend(), [this](int u) { return m_reached.contains(u); }))
                    continue;
                const Unit &first = m.units.at(units.first());
                r.unrunMembers << UnrunMember{cls, it.key(),
                                              QStringLiteral("%1:%2").arg(m.paths.at(first.file)).arg(codereading::lineAt(m.orig.at(first.file), first.at))};
            }
        }
        for (int u = 0; u < m.units.size(); ++u) {
            const Unit &unit = m.units.at(u);
            if (unit.fileLevel || unit.name.isEmpty() || !unit.owner.isEmpty() || unit.exported
                || unit.name == QLatin1String("main") || unit.name.startsWith(QLatin1String("operator")))
                continue;
            r.functions << FreeFunction{unit.name,
                                        QStringLiteral("%1:%2").arg(m.paths.at(unit.file)).arg(codereading::lineAt(m.orig.at(unit.file), unit.at)),
                                        m_reached.contains(u)};
        }
        return r;
    }

private:
    QHash<int, QList<int>> m_unitsOfFile;
    QHash<QString, int> m_index; // path -> file
    QSet<int> m_reached;
    QList<int> m_work;
    QSet<QString> m_made, m_called, m_constructed, m_staticallyUsed, m_shown, m_emitted;
    QHash<QString, QSet<QString>> m_signals; // class -> its signals
    QSet<QString> m_signalNames;
    QList<Program> m_plugins;      // plug-ins no reached code has loaded yet
    QSet<QString> m_namedPlugins;  // plug-ins whose file reached code names
    QHash<QString, QList<int>> m_fieldLambdas; // member -> the lambdas kept in it
    QSet<QString> m_usedNames;     // names reached code uses other than by assigning them
    QHash<QString, QList<int>> m_qmlFiles; // a QML file's type name -> the files
    QSet<int> m_qmlLoaded;
    QSet<QString> m_qmlPlaced;     // the type names loaded QML files place
    QHash<QString, QString> m_qmlTypes; // a registered QML type's name -> its class
    QHash<QString, QStringList> m_qmlFunctions; // a loaded QML file's function -> its bodies
    QSet<QString> m_qmlFunctionsRun, m_namesLookedUp;
    QHash<QString, bool> m_showingMembers; // "Class::member" -> whether it shows the window
    QHash<QString, QSet<QString>> m_pending;
    QSet<int> m_files, m_formFiles;
    QSet<QString> m_forms;

    static QString blank(const QString &text)
    {
        QString out(text.size(), u' ');
        for (qsizetype k = 0; k < text.size(); ++k)
            if (text.at(k) == u'\n')
                out[k] = u'\n';
        return out;
    }

    QString origText(int u) const { return codeunits::unitText(m, m.units.at(u), true); }

    bool isEntryClass(int u) const
    {
        const Unit &unit = m.units.at(u);
        return !unit.owner.isEmpty() && unit.name.isEmpty() && !unit.lambda && !unit.fileLevel && info(unit.owner).plugin;
    }

    void startProgram(const Program &program)
    {
        for (const QString &path : program.files) {
            const int f = m_index.value(path, -1);
            if (f < 0)
                continue;
            for (int u : m_unitsOfFile.value(f)) {
                const Unit &unit = m.units.at(u);
                if (unit.lambda)
                    continue;
                if (!program.library) {
                    // A program starts at main(), and at what it exports: the libraries it
                    // loads call those by name (the loader binds them to the program's own).
                    if ((unit.name == QLatin1String("main") && unit.owner.isEmpty()) || unit.exported)
                        reachUnit(u);
                    continue;
                }
                // A library starts at what it exports and at its files' own statements (the
                // macros that define exported functions); a plug-in at its entry class.
                if (unit.exported || unit.fileLevel || unit.name.startsWith(QLatin1String("obs_module_")))
                    reachUnit(u);
                if (isEntryClass(u)) {
                    m_constructed.insert(unit.owner);
                    make(unit.owner);
                }
            }
        }
    }

    bool isSignal(const QString &cls, const QString &name)
    {
        if (!m_signalNames.contains(name))
            return false;
        for (const QString &c : lineage(cls))
            if (m_signals.value(c).contains(name))
                return true;
        return false;
    }

    // An emission of name on an object of type cls ("?" where the code does not say).
    void noteEmitted(const QString &cls, const QString &name)
    {
        if (!m_signalNames.contains(name) || cls == QLatin1String("!") || cls.startsWith(QLatin1String("Ui::")))
            return;
        if (cls == QLatin1String("?"))
            m_emitted.insert(QStringLiteral("*::") + name);
        else if (isSignal(cls, name))
            m_emitted.insert(cls + QStringLiteral("::") + name);
    }

    // A lambda runs as the code it is written in uses it.
    void lambdaUsed(int l)
    {
        const Unit &lambda = m.units.at(l);
        Unit::Use use = lambda.use;
        if (use == Unit::Assigned)
            use = !lambda.owner.isEmpty() && !fieldOf(lambda.owner, lambda.keptIn).isEmpty() ? Unit::Field : Unit::Local;
        if (use == Unit::Run) {
            reachUnit(l);
        } else if (use == Unit::Field) {
            m_fieldLambdas[lambda.keptIn] << l;
            if (m_usedNames.contains(lambda.keptIn))
                reachUnit(l);
        } else {
            // A local that keeps it: used again in its function (called, handed on, stored).
            const QRegularExpression name(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(lambda.keptIn)));
            const QString &plain = m.plain.at(lambda.file);
            const qsizetype from = lambda.at, to = lambda.spans.last().second;
            int uses = 0;
            for (auto it = name.globalMatch(QStringView(plain).mid(lambda.function.first, lambda.function.second - lambda.function.first));
                 it.hasNext();) {
                const qsizetype at = lambda.function.first + it.next().capturedStart();
                if (at < from || at >= to)
                    ++uses;
            }
            if (uses >= 2)
                reachUnit(l);
        }
    }

    // The QML files of that type name, loaded: the registered types they place are made, the files
    // of the types they place are loaded, and the members they call run.
    void loadQml(const QString &type)
    {
        for (int f : m_qmlFiles.value(type)) {
            if (m_qmlLoaded.contains(f))
                continue;
            m_qmlLoaded.insert(f);
            static const QRegularExpression placed(QStringLiteral("(?<![\\w.])([A-Z]\\w*)\\s*\\{"));
            const QString &qml = m.orig.at(f);
            for (auto it = placed.globalMatch(qml); it.hasNext();) {
                const QString name = it.next().captured(1);
                if (m_qmlPlaced.contains(name))
                    continue;
                m_qmlPlaced.insert(name);
                if (m_qmlTypes.contains(name)) {
                    m_constructed.insert(m_qmlTypes.value(name));
                    make(m_qmlTypes.value(name));
                }
                loadQml(name);
            }
            // A function of the file runs where the file's own code calls it or the program
            // invokes it by name; the rest of the file runs as it is loaded.
            static const QRegularExpression function(QStringLiteral("\\bfunction\\s+(\\w+)\\s*\\([^)]*\\)\\s*\\{"));
            QString rest = qml;
            QList<std::pair<QString, QString>> functions;
            for (auto it = function.globalMatch(qml); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const qsizetype end = codereading::closing(qml, match.capturedEnd(), u'{', u'}');
                if (end < 0)
                    continue;
                functions.append({match.captured(1), qml.mid(match.capturedEnd(), end - match.capturedEnd())});
                for (qsizetype k = match.capturedStart(); k < end; ++k)
                    rest[k] = u' ';
            }
            for (const auto &[name, body] : std::as_const(functions)) {
                m_qmlFunctions[name] << body;
                if (m_namesLookedUp.contains(name))
                    runQmlFunction(name);
            }
            qmlCode(rest);
        }
    }

    void qmlCode(const QString &code)
    {
        static const QRegularExpression called(QStringLiteral("(\\.\\s*)?\\b(\\w+)\\s*\\("));
        for (auto it = called.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString name = match.captured(2);
            if (match.captured(1).isEmpty()) {
                runQmlFunction(name);
                continue;
            }
            for (const QString &cls : m.owners.value(name))
                mention(cls, name);
        }
    }

    void runQmlFunction(const QString &name)
    {
        if (m_qmlFunctionsRun.contains(name) || !m_qmlFunctions.contains(name))
            return;
        m_qmlFunctionsRun.insert(name);
        for (const QString &body : m_qmlFunctions.value(name))
            qmlCode(body);
    }

    void reachUnit(int u)
    {
        if (m_reached.contains(u))
            return;
        m_reached.insert(u);
        m_work << u;
        const int f = m.units.at(u).file;
        if (!m_files.contains(f)) {
            m_files.insert(f);
            if (m.fileParts.contains(f))
                reachUnit(m.fileParts.value(f));
        }
    }

    void make(const QString &name)
    {
        const QString cls = m.aliases.value(name, name);
        if (m_made.contains(cls) || !m.classes.contains(cls))
            return;
        m_made.insert(cls);
        const ClassInfo &info = this->info(cls);
        for (int p : info.parts)
            reachUnit(p);
        for (auto it = info.members.cbegin(); it != info.members.cend(); ++it)
            for (int u : it.value())
                if (m.units.at(u).framework)
                    reachUnit(u);
        for (const QString &member : m_pending.take(cls))
            reachMember(cls, member);
        for (const QString &base : info.bases)
            make(base);
    }

    void reachMember(const QString &cls, const QString &member)
    {
        for (int u : info(cls).members.value(member))
            reachUnit(u);
    }

    // A call of cls::member, or its address taken, in reached code.
    void mention(const QString &cls, const QString &member)
    {
        m_called.insert(cls + QStringLiteral("::") + member);
        const auto it = m.classes.constFind(cls);
        if (it == m.classes.cend() || !it->members.contains(member))
            return;
        if (it->statics.contains(member) || m_made.contains(cls) || !isObject(cls))
            reachMember(cls, member);
        else
            m_pending[cls].insert(member);
    }

    // A name that code looks up at run time ("onDone(int)", invokeMethod(o, "onDone")) or gives
    // to a macro: every class's member of that name, and a free function.
    void mentionByName(const QString &name, int file)
    {
        m_namesLookedUp.insert(name);
        runQmlFunction(name);
        for (const QString &cls : m.owners.value(name))
            mention(cls, name);
        reachFunction(name, file);
    }

    void reachFunction(const QString &name, int file)
    {
        for (int u : m.functions.value(name)) {
            const Unit &unit = m.units.at(u);
            if (!unit.local || unit.file == file)
                reachUnit(u);
        }
    }

    void reachForm(const QString &form)
    {
        if (m_forms.contains(form) || !m.forms.contains(form))
            return;
        m_forms.insert(form);
        m_formFiles.insert(m.formFiles.value(form));
        for (const QString &cls : m.forms.value(form)) {
            if (m.classes.contains(cls))
                m_constructed.insert(cls);
            make(cls);
        }
    }

    // ---- the shows of windows ----

    static bool showCall(const QString &name)
    {
        static const QSet<QString> names{
            QStringLiteral("show"), QStringLiteral("showNormal"), QStringLiteral("showMaximized"),
            QStringLiteral("showFullScreen"), QStringLiteral("exec"), QStringLiteral("open"), QStringLiteral("popup"),
            QStringLiteral("setVisible")};
        return names.contains(name);
    }

    // Whether the call whose name ends at nameEnd shows: setVisible(false) hides.
    static bool shows(const QString &t, const QString &name, qsizetype nameEnd)
    {
        if (name != QLatin1String("setVisible"))
            return true;
        static const QRegularExpression hiding(QStringLiteral("\\G\\s*\\(\\s*false\\b"));
        return !hiding.match(t, nameEnd).hasMatch();
    }

    // Whether a member of the class or of its bases by that name shows the window itself (an
    // unqualified showing call in its code).
    bool showingMember(const QString &cls, const QString &member)
    {
        const QString key = cls + QStringLiteral("::") + member;
        auto it = m_showingMembers.constFind(key);
        if (it != m_showingMembers.cend())
            return it.value();
        static const QRegularExpression showing(QStringLiteral(
            "(?:^|[^\\w.>:~])(?:this\\s*->\\s*)?(?:show|showNormal|showMaximized|showFullScreen|exec|open|popup|setVisible(?!\\s*\\(\\s*false\\b))\\s*\\("));
        bool found = false;
        for (const QString &c : lineage(cls))
            for (int unit : info(c).members.value(member)) {
                const QString code = text(unit);
                found = found || showing.match(code, m.units.at(unit).bodyAt).hasMatch();
            }
        m_showingMembers.insert(key, found);
        return found;
    }

    void noteShown(const QString &cls)
    {
        if (m.classes.contains(cls))
            m_shown.insert(cls);
    }

    // The class of the expression that ends just before at, or empty.
    QString classBefore(int u, const QString &t, qsizetype at)
    {
        const qsizetype start = receiverStart(t, at);
        if (start >= at)
            return {};
        const QString cls = classOf(chainType(u, start, at, 0));
        return m.classes.contains(cls) ? cls : QString();
    }

    // A window handed to a call that shows or runs it ("runModal(&dialog)", "ProfileDialogs::exec(dialog)").
    void showingArguments(int u, const QString &t, qsizetype open)
    {
        const qsizetype end = closeIn(t, open);
        if (end < 0)
            return;
        int depth = 0;
        qsizetype from = open + 1;
        for (qsizetype i = open + 1; i <= end; ++i) {
            const QChar c = t.at(i);
            if (c == u'(' || c == u'[' || c == u'{')
                ++depth;
            else if ((c == u')' || c == u']' || c == u'}') && depth > 0)
                --depth;
            else if ((c == u',' && depth == 0) || i == end) {
                qsizetype a = from;
                while (a < i && (t.at(a).isSpace() || t.at(a) == u'&' || t.at(a) == u'*'))
                    ++a;
                if (a < i) {
                    const QString cls = classOf(chainType(u, a, i, 0));
                    if (m.classes.contains(cls))
                        noteShown(cls);
                }
                from = i + 1;
            }
        }
    }

    void memberCall(int u, qsizetype sep, const QString &member, bool call)
    {
        const QString t = text(u);
        const qsizetype start = receiverStart(t, sep);
        const QString type = start < sep ? chainType(u, start, sep, 0) : QStringLiteral("?");
        const QString cls = classOf(type);
        if (m.classes.contains(cls) && showingMember(cls, member))
            noteShown(cls);
        // A call on an object of unspelled type emits only where the code says so: a getter of
        // another library's class may share a signal's name (a reply's error()).
        static const QRegularExpression emitted(QStringLiteral("\\b(?:emit|Q_EMIT)\\s*$"));
        if (call && (cls != QLatin1String("?") || emitted.match(QStringView(t).left(start)).hasMatch()))
            noteEmitted(cls, member);
        if (cls == QLatin1String("!") || cls.startsWith(QLatin1String("Ui::")))
            return;
        if (cls == QLatin1String("?")) {
            for (const QString &c : m.owners.value(member))
                mention(c, member);
            return;
        }
        for (const QString &c : related(cls, member))
            mention(c, member);
    }

    // Whether the name at p, followed by '(', is declared here ("Type name(", "Type *name(") rather
    // than called ("a && name(", "x * name(" in a function's code, "return name(").
    static bool declaredHere(const QString &t, qsizetype p, bool inFunction)
    {
        qsizetype k = p;
        while (k > 0 && t.at(k - 1).isSpace())
            --k;
        const qsizetype operatorEnd = k;
        while (k > 0 && (t.at(k - 1) == u'*' || t.at(k - 1) == u'&'))
            --k;
        const QStringView op = QStringView(t).mid(k, operatorEnd - k);
        if (op.contains(QLatin1String("&&")))
            return false;
        if (!op.isEmpty() && inFunction && operatorEnd < p && k > 0 && t.at(k - 1).isSpace())
            return false; // "a * name(": an expression
        while (k > 0 && t.at(k - 1).isSpace())
            --k;
        if (k == 0)
            return false;
        const QChar c = t.at(k - 1);
        if (c == u'>')
            return !(k >= 2 && t.at(k - 2) == u'-');
        if (!wordChar(c))
            return false;
        qsizetype w = k;
        while (w > 0 && wordChar(t.at(w - 1)))
            --w;
        if (t.at(w).isDigit())
            return false;
        static const QSet<QString> calling{
            QStringLiteral("return"), QStringLiteral("else"), QStringLiteral("do"), QStringLiteral("emit"),
            QStringLiteral("Q_EMIT"), QStringLiteral("throw"), QStringLiteral("case"), QStringLiteral("co_return"),
            QStringLiteral("co_await"), QStringLiteral("co_yield"), QStringLiteral("and"), QStringLiteral("or"),
            QStringLiteral("not"), QStringLiteral("new"), QStringLiteral("delete"), QStringLiteral("sizeof")};
        return !calling.contains(t.mid(w, k - w));
    }

    // Whether the '(' or ',' at i sits in the arguments of a macro ("INT1(setLevel, int)").
    static bool macroArgument(const QString &t, qsizetype i)
    {
        int depth = 0;
        for (qsizetype k = i; k >= 0 && i - k < 400; --k) {
            const QChar c = t.at(k);
            if (c == u')')
                ++depth;
            else if (c == u'(' && depth-- == 0) {
                qsizetype e = k;
                while (e > 0 && t.at(e - 1).isSpace())
                    --e;
                qsizetype w = e;
                while (w > 0 && wordChar(t.at(w - 1)))
                    --w;
                const QStringView word = QStringView(t).mid(w, e - w);
                return allCaps(word) || (word.size() == 1 && word.at(0).isUpper());
            } else if (c == u';' || c == u'{' || c == u'}')
                return false;
        }
        return false;
    }

    // The shows at the name t[i, j): a show on an object of a spelled type or by the class itself,
    // a window handed to a call that shows or runs it, a connection to a window's show slot.
    void windowShows(int u, const QString &t, qsizetype i, qsizetype j, const QString &id)
    {
        qsizetype k = j;
        while (k < t.size() && t.at(k).isSpace())
            ++k;
        const bool call = k < t.size() && t.at(k) == u'(';
        static const QRegularExpression running(QStringLiteral("show|exec|run|modal|open|present"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (call && running.match(id).hasMatch())
            showingArguments(u, t, k);
        if (!showCall(id))
            return;
        qsizetype p = i;
        while (p > 0 && t.at(p - 1).isSpace())
            --p;
        const QChar prev = p > 0 ? t.at(p - 1) : QChar();
        if (call) {
            if (!shows(t, id, j))
                return;
            if ((prev == u'.' && !(p >= 2 && t.at(p - 2) == u'.')) || (prev == u'>' && p >= 2 && t.at(p - 2) == u'-')) {
                const QString cls = classBefore(u, t, prev == u'.' ? p - 1 : p - 2);
                if (!cls.isEmpty())
                    noteShown(cls);
            } else if (prev != u':' && !m.units.at(u).owner.isEmpty() && !declaredHere(t, p, true))
                noteShown(m.units.at(u).owner);
            return;
        }
        // "&QDialog::show" as a connection's slot: its receiver, the argument before it, is shown.
        if (prev == u':' && p >= 2 && t.at(p - 2) == u':') {
            qsizetype q = p - 2;
            while (q > 0 && wordChar(t.at(q - 1)))
                --q;
            while (q > 0 && t.at(q - 1).isSpace())
                --q;
            if (q > 0 && t.at(q - 1) == u'&') {
                qsizetype c = q - 1;
                while (c > 0 && t.at(c - 1).isSpace())
                    --c;
                if (c > 0 && t.at(c - 1) == u',') {
                    const QString cls = classBefore(u, t, c - 1);
                    if (!cls.isEmpty())
                        noteShown(cls);
                }
            }
        }
    }

    void scan(int u)
    {
        const Unit &unit = m.units.at(u);
        const QString t = text(u);
        const QString owner = unit.owner;
        const int file = unit.file;
        for (const QString &name : codereading::constructedIn(t)) {
            const QString c = m.aliases.value(name, name);
            if (m.classes.contains(c))
                m_constructed.insert(c);
            make(c);
        }
        // A pointer type registered by name is made by the registry's newInstance() where the
        // class's constructor is invokable.
        static const QRegularExpression registered(QStringLiteral("\\bqRegisterMetaType\\s*<\\s*(?:\\w+::)*(\\w+)\\s*\\*\\s*>"));
        for (auto g = registered.globalMatch(t); g.hasNext();) {
            const QString cls = g.next().captured(1);
            if (info(cls).framework.contains(cls)) {
                m_constructed.insert(cls);
                make(cls);
            }
        }
        const QString orig = origText(u);
        // A type registered with QML is made where a QML file the program loads places it (by the
        // name it is registered under, the last string of the registration).
        static const QRegularExpression qml(QStringLiteral(
            "\\bqmlRegister\\w*\\s*<\\s*(?:\\w+::)*(\\w+)\\s*>\\s*\\((?:[^;]*\"(\\w+)\"\\s*\\))?"));
        for (auto g = qml.globalMatch(orig); g.hasNext();) {
            const QRegularExpressionMatch match = g.next();
            const QString cls = m.aliases.value(match.captured(1), match.captured(1));
            const QString name = match.captured(2).isEmpty() ? cls : match.captured(2);
            m_qmlTypes.insert(name, cls);
            if (m_qmlPlaced.contains(name)) {
                m_constructed.insert(cls);
                make(cls);
            }
        }
        static const QRegularExpression qmlFile(QStringLiteral("\"[^\"\\n]*?(\\w+)\\.qml\""));
        for (auto g = qmlFile.globalMatch(orig); g.hasNext();)
            loadQml(g.next().captured(1));
        // A plug-in is loaded where reached code names its file.
        for (const Program &plugin : std::as_const(m_plugins))
            if (!m_namedPlugins.contains(plugin.name) && orig.contains(plugin.name)) {
                const QRegularExpression literal(QStringLiteral("\"[^\"\\n]*%1[^\"\\n]*\"").arg(QRegularExpression::escape(plugin.name)));
                if (literal.match(orig).hasMatch())
                    m_namedPlugins.insert(plugin.name);
            }
        for (int l : m.lambdas.value(u))
            lambdaUsed(l);
        static const QRegularExpression globalStatic(QStringLiteral("\\bQ_GLOBAL_STATIC(?:_WITH_ARGS)?\\s*\\(\\s*(?:\\w+::)*(\\w+)"));
        for (auto g = globalStatic.globalMatch(t); g.hasNext();)
            make(g.next().captured(1));
        static const QRegularExpression form(QStringLiteral("\\bUi(?:::|_)(\\w+)"));
        for (auto f = form.globalMatch(t); f.hasNext();)
            reachForm(QStringLiteral("Ui::") + f.next().captured(1));
        // Names looked up at run time: a signature given to a call that connects, invokes or looks
        // up a method, or listed in a table of them; a method given to invokeMethod; SLOT() and
        // SIGNAL(). A name in any other string (a log line) calls nothing.
        static const QRegularExpression byName(QStringLiteral(
            "(\"[12]?(\\w+)\\s*\\()|\\binvokeMethod\\s*\\([^,;]*,\\s*\"(\\w+)\"|\\b(?:SLOT|SIGNAL)\\s*\\(\\s*(\\w+)"));
        for (auto b = byName.globalMatch(orig); b.hasNext();) {
            const QRegularExpressionMatch match = b.next();
            if (!match.captured(2).isEmpty()) {
                if (codereading::givenByName(orig, match.capturedStart(1)))
                    mentionByName(match.captured(2), file);
            } else if (!match.captured(3).isEmpty()) {
                mentionByName(match.captured(3), file);
                noteEmitted(QStringLiteral("?"), match.captured(3));
            } else
                mentionByName(match.captured(4), file);
        }
        const bool inFunction = (!unit.name.isEmpty() && !unit.fileLevel) || unit.lambda;
        const qsizetype n = t.size();
        for (qsizetype i = unit.bodyAt; i < n;) {
            const QChar c = t.at(i);
            if (!(c.isLetter() || c == u'_') || (i > 0 && wordChar(t.at(i - 1)))) {
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && wordChar(t.at(j)))
                ++j;
            const QString id = t.mid(i, j - i);
            if (!m_usedNames.contains(id)) {
                // A name called, handed on or copied; not one declared or assigned.
                qsizetype e = j, b = i;
                while (e < n && t.at(e).isSpace())
                    ++e;
                while (b > 0 && t.at(b - 1).isSpace())
                    --b;
                const QChar before = b > 0 ? t.at(b - 1) : QChar();
                const bool copied = before == u'=' && !(b >= 2 && QStringLiteral("=!<>").contains(t.at(b - 2)));
                if ((e < n && t.at(e) == u'(') || before == u'(' || before == u',' || copied
                    || (b >= 6 && QStringView(t).mid(b - 6, 6) == QLatin1String("return"))) {
                    m_usedNames.insert(id);
                    for (int l : m_fieldLambdas.value(id))
                        reachUnit(l);
                }
            }
            windowShows(u, t, i, j, id);
            const bool member = m.owners.contains(id);
            const bool function = m.functions.contains(id);
            if (!member && !function) {
                // "Texts::tr(": a class that serves as a translation context.
                if (id == QLatin1String("tr") && i >= 2 && t.at(i - 1) == u':' && t.at(i - 2) == u':') {
                    qsizetype w = i - 2;
                    while (w > 0 && wordChar(t.at(w - 1)))
                        --w;
                    if (m.classes.contains(t.mid(w, i - 2 - w)))
                        m_staticallyUsed.insert(t.mid(w, i - 2 - w));
                }
                i = j;
                continue;
            }
            qsizetype p = i;
            while (p > 0 && t.at(p - 1).isSpace())
                --p;
            const QChar prev = p > 0 ? t.at(p - 1) : QChar();
            qsizetype k = j;
            while (k < n && t.at(k).isSpace())
                ++k;
            bool call = k < n && t.at(k) == u'(';
            if (k < n && t.at(k) == u'<') {
                const qsizetype g = closeIn(t, k);
                qsizetype after = g < 0 ? n : g + 1;
                while (after < n && t.at(after).isSpace())
                    ++after;
                call = after < n && t.at(after) == u'(';
            }
            if ((prev == u'.' && !(p >= 2 && t.at(p - 2) == u'.')) || (prev == u'>' && p >= 2 && t.at(p - 2) == u'-')) {
                if (member)
                    memberCall(u, prev == u'.' ? p - 1 : p - 2, id, call);
            } else if (prev == u':' && p >= 2 && t.at(p - 2) == u':') {
                qsizetype q = p - 2;
                while (q > 0 && t.at(q - 1).isSpace())
                    --q;
                if (q > 0 && t.at(q - 1) == u'>') {
                    const qsizetype lt = openBack(t, q - 1);
                    if (lt > 0)
                        q = lt;
                }
                qsizetype w = q;
                while (w > 0 && wordChar(t.at(w - 1)))
                    --w;
                const QString written = t.mid(w, q - w);
                const QString qualifier = m.aliases.value(written, written);
                if (m.classes.contains(qualifier)) {
                    // A class that serves as a namespace ("Helper::compute(", "Texts::tr(").
                    qsizetype a = w;
                    while (a > 0 && t.at(a - 1).isSpace())
                        --a;
                    if (call && !(a > 0 && t.at(a - 1) == u'&') && !related(qualifier, id, false).isEmpty()) {
                        bool isStatic = false;
                        for (const QString &cls : related(qualifier, id, false))
                            isStatic = isStatic || info(cls).statics.contains(id);
                        if (isStatic)
                            m_staticallyUsed.insert(qualifier);
                    }
                    if (member) {
                        qsizetype a = w;
                        while (a > 0 && t.at(a - 1).isSpace())
                            --a;
                        const bool address = a > 0 && t.at(a - 1) == u'&';
                        if (call && !address)
                            noteEmitted(qualifier, id);
                        for (const QString &cls : related(qualifier, id, address))
                            mention(cls, id);
                    }
                } else if (function)
                    reachFunction(id, file);
            } else if (prev == u'~') {
            } else if ((prev == u'(' || prev == u',') && macroArgument(t, p - 1)) {
                mentionByName(id, file);
            } else if (call && declaredHere(t, p, inFunction)) {
            } else {
                bool own = false;
                // A call of the class's own member, or, in a function, its name handed on as a
                // callback (a property's accessor named in the class is no call).
                if (member && !owner.isEmpty() && (call || inFunction)) {
                    if (call && showingMember(owner, id))
                        noteShown(owner);
                    if (call)
                        noteEmitted(owner, id);
                    const QStringList targets = related(owner, id);
                    for (const QString &cls : targets)
                        mention(cls, id);
                    own = !targets.isEmpty();
                }
                if (!own && function)
                    reachFunction(id, file);
            }
            i = j;
        }
    }
};

} // namespace

Reach reach(const Sources &sources, const QList<Program> &programs)
{
    const Model m = codeunits::read(sources);
    Reacher reacher(m);
    reacher.start(programs);
    reacher.run();
    return reacher.result();
}

} // namespace programreach
