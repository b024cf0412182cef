#include "settingchain.h"

#include "frmohanasi.h"
#include "frmoption.h"

#include "project/mascotdocument.h"

#include <memory>

// Each setting window adds itself here; the chain opens only what it knows.
void addSettingWindows(SettingChain &chain)
{
    // The scenario last shown lives as long as the chain, across openings.
    auto talk = std::make_shared<TalkState>();
    chain.add(QStringLiteral("frmOhanasi"), [talk](MascotDocument &document, EditorServices &services,
                                                   SettingChain &chain) -> QWidget * {
        return new frmOhanasi(document, services, chain, *talk);
    });
    chain.add(QStringLiteral("frmOption"), [](MascotDocument &document, EditorServices &services,
                                              SettingChain &chain) -> QWidget * {
        return new frmOption(document, services, chain);
    });
    // A mascot file read without the options window open still gets the
    // fallbacks the window would put in, before its page is generated.
    MascotDocument &document = chain.document();
    QObject::connect(&document, &MascotDocument::loaded, &chain, [&document] {
        if (applyOptionFallbacks(document.project()))
            document.markChanged();
    });
}
