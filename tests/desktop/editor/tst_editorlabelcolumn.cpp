// The label column of every built-in action editor: the frame's title label and the editor's
// own labels end at one line, in each interface language, as the main window shows an editor.

#include "actioneditors.h"
#include "editortestfixture.h"

#include <QDir>
#include <QLabel>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>

namespace {
using Factory = std::function<BaseEditor*(QWidget*)>;

// One editor to check. Several entries share an action key and differ only in the editor class, as
// "hotkey" and "knob hotkey" do.
struct Kind
{
    // Goes into the row's tag and, with dashes for spaces, into the picture's file name: "knob
    // hotkey" in English is saved as en-knob-hotkey.png.
    const char* name;
    const char* action;
    // Returns a new editor that belongs to the widget passed in, so nobody deletes it by hand.
    Factory make;
};

const QList<Kind>& kinds()
{
    // Built on the first call and kept, so the indexes stored in the data rows and references into
    // the list stay valid. The lambdas even out the constructors, two of which take an argument
    // before the parent.
    static const QList<Kind> list{
        {"open", "com.tavelo.tavelodeck.system.open", [](QWidget* p) { return new SystemOpenEditor(p); }},
        {"close", "com.tavelo.tavelodeck.system.close", [](QWidget* p) { return new SystemCloseEditor(p); }},
        {"website", "com.tavelo.tavelodeck.system.website", [](QWidget* p) { return new SystemWebSiteEditor(p); }},
        {"text", "com.tavelo.tavelodeck.system.text", [](QWidget* p) { return new SystemTextEditor(p); }},
        {"hotkey", "com.tavelo.tavelodeck.system.hotkey", [](QWidget* p) { return new SystemHotkeyEditor(p); }},
        {"knob hotkey", "com.tavelo.tavelodeck.system.hotkey", [](QWidget* p) { return new SystemKnobHotkeyEditor(p); }},
        {"media", "com.tavelo.tavelodeck.system.multimedia", [](QWidget* p) { return new SystemMultiMediaEditor(p); }},
        {"knob media", "com.tavelo.tavelodeck.system.multimedia", [](QWidget* p) { return new SystemKnobMediaEditor(p); }},
        {"hotkey switch", "com.tavelo.tavelodeck.system.switchhotkey", [](QWidget* p) { return new SystemHotkeySwitchEditor(p); }},
        {"sound", "com.tavelo.tavelodeck.sound.play", [](QWidget* p) { return new SoundPlayEditor(p); }},
        {"go to page", "com.tavelo.tavelodeck.page.goto", [](QWidget* p) { return new NaviGotoEditor(6, p); }},
        {"switch profile", "com.tavelo.tavelodeck.page.switch",
         [](QWidget* p) { return new NaviSwitchEditor({{QStringLiteral("p1"), QStringLiteral("Default")}}, p); }},
        {"delay", "com.tavelo.tavelodeck.multiactions.delay", [](QWidget* p) { return new ActionDelayEditor(p); }},
        {"dial hotkey", "com.tavelo.dial.system.hotkey", [](QWidget* p) { return new DialSystemHotkeyEditor(p); }},
        {"dial combo", "com.tavelo.dial.system.combo", [](QWidget* p) { return new SystemDialComboEditor(p); }},
    };
    return list;
}
} // namespace

class tst_EditorLabelColumn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void labelsEndAtTheTitleColumn_data();
    void labelsEndAtTheTitleColumn();

private:
    EditorFixture m_fixture;
    // A member and not a local, so that cleanup() can still remove it when a failed check leaves
    // the test function early.
    std::unique_ptr<QTranslator> m_translator;
};

void tst_EditorLabelColumn::initTestCase()
{
    m_fixture.setUp();
    for (const Kind& kind : kinds())
        m_fixture.tree.actions.insert(QString::fromLatin1(kind.action), {});
}

// Runs after every row, failed ones included, so no language leaks into the next row. The Chinese
// rows install no translator, hence the null check.
void tst_EditorLabelColumn::cleanup()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}

// Three languages by fifteen editors give 45 rows. A row carries the index into kinds(), as in "en
// sound" with 9.
void tst_EditorLabelColumn::labelsEndAtTheTitleColumn_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    for (const char* language : {"zh", "en", "de"}) {
        for (int i = 0; i < kinds().size(); ++i)
            QTest::addRow("%s %s", language, kinds().at(i).name) << QString::fromLatin1(language) << i;
    }
}

void tst_EditorLabelColumn::labelsEndAtTheTitleColumn()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    // Chinese is the language of the source texts and needs no translator. For the others it is
    // installed before the editor is made, so texts set during construction are translated too.
    if (language != QLatin1String("zh")) {
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(QStringLiteral(":/TaveloDeck/translator/mac/lang_%1.qm").arg(language)));
        QCoreApplication::installTranslator(m_translator.get());
    }
    const Kind& k = kinds().at(kind);

    // As the main window opens an editor: made with the window as parent, bound, shown, then
    // put into the editor area's layout.
    QWidget window;
    window.resize(1280, 768);
    auto* area = new QWidget(&window);
    // The editor area under the board, as wide as at the window's minimum width.
    area->setGeometry(0, 380, 940, 388);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BaseEditor* editor = k.make(&window);
    editor->SetActionName(QStringLiteral("Group"), QStringLiteral("Name"));
    editor->setProfile(m_fixture.place(QString::fromLatin1(k.action)));
    editor->setVisible(true);
    layout->addWidget(editor);
    layout->addStretch();

    // The layout is applied by the event loop, so the width is awaited. Without margins the editor
    // ends up as wide as the area, 940 pixels.
    QTRY_COMPARE(editor->width(), area->width());
    auto* title = editor->findChild<QLabel*>(QStringLiteral("title_label"));
    QVERIFY(title);
    auto* panel = editor->findChild<QWidget*>(QStringLiteral("sub_editor_panel"));
    QVERIFY(panel);
    // The editor's row labels: right-aligned texts in its own form.
    QList<QLabel*> labels;
    // isVisibleTo() leaves out labels that are hidden within the editor, such as those of a form
    // page not in use.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->isVisibleTo(editor) && !label->text().isEmpty() && (label->alignment() & Qt::AlignRight))
            labels.append(label);
    }
    QVERIFY2(!labels.isEmpty(), "the editor has no row label");
    // The labels sit in different parent widgets, so their edges are mapped to the editor's
    // coordinates before they are compared.
    const auto rightEdge = [editor](QWidget* w) { return w->mapTo(editor, QPoint(w->width(), 0)).x(); };
    // A label's own text width (its size hint also counts the minimum width the column gave it).
    const auto textWidth = [](QLabel* label) {
        const QMargins m = label->contentsMargins();
        return label->fontMetrics().horizontalAdvance(label->text()) + m.left() + m.right() + 2 * label->margin();
    };
    // Every text of the column counts, a left-aligned one too.
    int wanted = 0;
    // A label belongs to the column when its left edge equals that of the first row label. This is
    // worked out anew on each call, as positions may still shift.
    const auto columnWanted = [&] {
        const int columnLeft = labels.first()->mapTo(editor, QPoint(0, 0)).x();
        wanted = textWidth(title);
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            if (label->isVisibleTo(editor) && label->mapTo(editor, QPoint(0, 0)).x() == columnLeft)
                wanted = std::max(wanted, textWidth(label));
        }
    };
    // Every row label ends where "Title:" ends, and the column is no wider than its widest text.
    const auto aligned = [&] {
        columnWanted();
        for (QLabel* label : labels) {
            // One pixel of difference between the edges is tolerated.
            if (qAbs(rightEdge(label) - rightEdge(title)) > 1)
                return false;
        }
        // Keeps the column from being aligned but needlessly wide: if the widest text wants 70
        // pixels, a title of 74 passes and one of 75 does not.
        return title->width() <= wanted + 4;
    };
    // Repeats the check until it holds or five seconds are over. Each try also refreshes wanted,
    // so the failure text below shows the last measured value.
    const bool ok = QTest::qWaitFor(aligned, 5000);
    // A picture is saved on failure, or for every row when the environment variable is set to a
    // non-empty value.
    if (!ok || !qEnvironmentVariableIsEmpty("TAVELO_KEEP_GRABS")) {
        const QString folder = QStringLiteral(TAVELO_BUILD_DIR "/editorlabelcolumn");
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/%1-%2.png").arg(language, QString::fromLatin1(k.name).replace(' ', '-'));
        editor->grab().save(path);
        qInfo().noquote() << "editor grab:" << path;
    }
    if (!ok) {
        // Lists the title and every row label with its right edge, so one failure message shows
        // which label is out of line.
        QStringList found{QStringLiteral("\"%1\" ends at %2 (%3 px wide, wants %4)")
                              .arg(title->text())
                              .arg(rightEdge(title))
                              .arg(title->width())
                              .arg(wanted)};
        for (QLabel* label : labels)
            found << QStringLiteral("\"%1\" ends at %2").arg(label->text()).arg(rightEdge(label));
        QFAIL(qPrintable(found.join(QStringLiteral("; "))));
    }
}

QTEST_MAIN(tst_EditorLabelColumn)
#include "tst_editorlabelcolumn.moc"
