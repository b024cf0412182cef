#include "settingchain.h"

#include "frmaisatu.h"
#include "frmgazou.h"
#include "frmkidougamen.h"
#include "frmmascot.h"
#include "frmohanasi.h"
#include "frmoption.h"
#include "frmsinariomap.h"

#include "project/mascotdocument.h"

namespace {

template <typename Window>
SettingChain::Factory factory()
{
    return [](MascotDocument &document, EditorServices &services, SettingChain &chain) -> QWidget * {
        return new Window(document, services, chain);
    };
}

} // namespace

// Each setting window adds itself here; the chain opens only what it knows.
void addSettingWindows(SettingChain &chain)
{
    chain.add(QStringLiteral("frmKidouGamen"), factory<frmKidouGamen>());
    chain.add(QStringLiteral("frmMascot"), factory<frmMascot>());
    chain.add(QStringLiteral("frmGazou"), factory<frmGazou>());
    chain.add(QStringLiteral("frmAisatu"), factory<frmAisatu>());
    chain.add(QStringLiteral("frmOhanasi"), factory<frmOhanasi>());
    // The window made by that factory is the one the map's entries open.
    chain.setEntryEditor({QStringLiteral("frmOhanasi"), frmOhanasi::Scenarios, frmOhanasi::Rows,
                          [](QWidget *window, int scenario, int entry) {
                              static_cast<frmOhanasi *>(window)->showScenarioEntry(scenario, entry);
                          }});
    chain.add(QStringLiteral("frmOption"), factory<frmOption>());
    // Not a step of the chain: it opens beside the others and writes nothing.
    chain.add(QStringLiteral("frmSinarioMap"), factory<frmSinarioMap>());
    // A mascot file read without the options window open still gets the
    // fallbacks the window would put in, before its page is generated.
    MascotDocument &document = chain.document();
    QObject::connect(&document, &MascotDocument::loaded, &chain, [&document] {
        if (applyOptionFallbacks(document.project()))
            document.markChanged();
    });
}
