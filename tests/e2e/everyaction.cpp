// Writes the sample mascot with one entry for each action the conversation
// editor offers, in the editor's order, each filled as the editor fills it
// when the author picks the action and then its worked example ("記入例");
// the clock keeps its template, which has no example. A page menu shows 30
// entries and there are 31 actions, so they fill scenario 0 with the first
// 16 and scenario 1 with the rest; every reply goes back to its own
// scenario, so the browser tests can pick the entries one after another.

#include "project/actionstatements.h"
#include "project/mascotdocument.h"
#include "wizard/actiontemplates.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: kurumi-e2e-every-action OUT.mct\n";
        return 2;
    }

    using namespace ActionTemplates;
    MascotDocument document;
    document.loadSample();
    MascotProject &project = document.project();
    constexpr int PerScenario = 16;
    const SinarioEntry face = project.entry(0, 0);
    for (int n = 0; n < 2; ++n)
        project.scenario(n).fill(SinarioEntry());
    int i = 0;
    for (const Action &action : actions()) {
        const int n = i / PerScenario;
        const int k = i % PerScenario;
        SinarioEntry &e = project.entry(n, k);
        e.action = QString::fromUtf8(action.caption);
        e.toi = e.action;
        e.henzi = QStringLiteral("はい、どうぞ。");
        e.gazouName = face.gazouName;
        e.gazouSyozai = face.gazouSyozai;
        e.gazouBangou = face.gazouBangou;
        e.nextSinarioNo = qint16(n);
        if (action.kind == Kind::Statement) {
            const Texts t = texts(action, k, true, project);
            e.actionMode = t.mode;
            e.actionOperation = t.operation;
            e.actionCode = t.code;
        } else if (action.kind == Kind::Clock) {
            e.toi = clockQuestion();
            e.henzi = ActionStatements::clockReply();
        }
        ++i;
    }

    QString error;
    if (!document.save(args.at(1), &error)) {
        QTextStream(stderr) << "kurumi-e2e-every-action: " << error << '\n';
        return 1;
    }
    return 0;
}
