// One keystroke in a setting window with a full project open (100
// scenarios of 30 entries) in the conversation editor, the profile, the
// greeting window and the scenario map: what it costs to record the edit,
// tell the other windows and, where the map's content changed, lay the map
// out again (done at once here instead of after the typing pause).
#include "fullproject.h"

#include "common/shell.h"
#include "editor/editorservices.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "widgets/dialogs.h"
#include "wizard/frmmascot.h"
#include "wizard/frmohanasi.h"
#include "wizard/frmsinariomap.h"
#include "wizard/settingchain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class NoShell : public Shell
{
public:
    int open(const QString &, const QString &) override { return 42; }
};

struct OpenWindows
{
    QtDialogs dialogs;
    NoShell shell;
    EditorServices services{dialogs, shell};
    MascotDocument document;
    SettingChain chain{document, services};
    frmOhanasi *talk = nullptr;
    frmMascot *profile = nullptr;
    frmSinarioMap *map = nullptr;

    OpenWindows()
    {
        FullProject::fill(document.project());
        document.project().defaultsLoaded = true;
        addSettingWindows(chain);
        profile = qobject_cast<frmMascot *>(chain.open(QStringLiteral("frmMascot")));
        chain.open(QStringLiteral("frmAisatu"));
        talk = qobject_cast<frmOhanasi *>(chain.open(QStringLiteral("frmOhanasi")));
        map = qobject_cast<frmSinarioMap *>(chain.open(QStringLiteral("frmSinarioMap")));
        QApplication::processEvents();
    }

    // The events a keystroke leaves behind, and the map's pause cut short.
    int settle()
    {
        QApplication::processEvents();
        chain.steps().flush();
        if (!map->rebuildPending())
            return 0;
        map->rebuild();
        return 1;
    }
};

// Types one letter per iteration with `type` and counts the map layouts
// the letters cause.
template <typename Type>
void typeLetters(benchmark::State &state, Type type)
{
    OpenWindows w;
    w.talk->showScenarioEntry(50, 10);
    int relayouts = 0;
    for (auto _ : state) {
        type(w);
        relayouts += w.settle();
    }
    state.counters["relayouts"] = benchmark::Counter(relayouts, benchmark::Counter::kAvgIterations);
}

// A letter typed into a reply: nothing the map shows.
void BM_KeystrokeInAReply(benchmark::State &state)
{
    typeLetters(state, [](OpenWindows &w) { w.talk->txtHenzi->insertPlainText(QStringLiteral("あ")); });
}
BENCHMARK(BM_KeystrokeInAReply)->Unit(benchmark::kMillisecond);

// A letter typed into a profile field.
void BM_KeystrokeInTheProfile(benchmark::State &state)
{
    typeLetters(state, [](OpenWindows &w) {
        w.profile->findChild<QLineEdit *>(QStringLiteral("txtHitokoto"))->insert(QStringLiteral("あ"));
    });
}
BENCHMARK(BM_KeystrokeInTheProfile)->Unit(benchmark::kMillisecond);

// A letter typed into a question: the map shows questions, so it follows.
void BM_KeystrokeInAQuestion(benchmark::State &state)
{
    typeLetters(state, [](OpenWindows &w) { w.talk->txtToi->insert(QStringLiteral("あ")); });
}
BENCHMARK(BM_KeystrokeInAQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
