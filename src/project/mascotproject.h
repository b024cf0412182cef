#pragma once

#include <QString>
#include <array>
#include <memory>
#include <span>

// One expression picture: its name as offered in the pickers and its file.
struct GazouEntry
{
    QString gazouName;
    QString gazouSyozai;
    bool operator==(const GazouEntry &) const = default;
};

// One opening greeting with the expression shown while it is said.
struct AisatuEntry
{
    QString aisatu;
    QString gazouName;
    QString gazouSyozai;
    qint16 gazouBangou = 0;
    bool operator==(const AisatuEntry &) const = default;
};

// One menu question of a scenario, its reply and what follows the reply.
struct SinarioEntry
{
    QString toi;
    QString henzi;
    QString gazouName;
    QString gazouSyozai;
    qint16 gazouBangou = 0;
    QString action;
    QString actionMode;
    QString actionOperation;
    QString actionCode;
    qint16 nextSinarioNo = 0;
    bool operator==(const SinarioEntry &) const = default;
};

// Capacities of the model. The windows, the file writer and the generator
// each use a prefix of these (see listends.h).
namespace Slots {
constexpr int Images = 31;
constexpr int Titles = 31;
constexpr int WaitingMenu = 36;
constexpr int Greetings = 31;
constexpr int Scenarios = 121;
constexpr int Entries = 101;
// What the windows show and clearMascotLists() empties.
constexpr int Rows = 30;
}

using Sinario = std::array<SinarioEntry, Slots::Entries>;

// The 121 scenarios, each made when first written to. A full table is
// 2.4 MB of empty entries that a new or small mascot never touches, and
// filling it (and freeing it again) was a good share of the editor's start.
// Reading a scenario that was never written gives an empty one.
class ScenarioTable
{
public:
    ScenarioTable() = default;
    ScenarioTable(const ScenarioTable &) = delete;
    ScenarioTable &operator=(const ScenarioTable &) = delete;
    ScenarioTable(ScenarioTable &&) = default;
    ScenarioTable &operator=(ScenarioTable &&) = default;

    static constexpr std::size_t size() { return Slots::Scenarios; }
    const Sinario &operator[](std::size_t n) const
    {
        return m_scenarios[n] ? *m_scenarios[n] : empty();
    }
    Sinario &operator[](std::size_t n)
    {
        if (!m_scenarios[n])
            m_scenarios[n] = std::make_unique<Sinario>();
        return *m_scenarios[n];
    }
    // Whether scenario n was ever written to (a made one may still be empty).
    bool isMade(std::size_t n) const { return m_scenarios[n] != nullptr; }
    bool operator==(const ScenarioTable &other) const;

private:
    static const Sinario &empty();

    std::array<std::unique_ptr<Sinario>, Slots::Scenarios> m_scenarios;
};

// The whole mascot. There is one per running editor; every window edits it
// in place and the file reader, the writer and the generator use it directly.
class MascotProject
{
public:
    MascotProject();
    MascotProject(const MascotProject &) = delete;
    MascotProject &operator=(const MascotProject &) = delete;
    MascotProject(MascotProject &&) = default;
    MascotProject &operator=(MascotProject &&) = default;

    // Startup screen
    QString mascotKidouGamen;
    QString mascotHaikeiGamen;
    QString mascotBgm;
    qint16 mascotBgmCount = 0;
    QString mascotAcsessCounter;

    // Profile
    QString mascotName;
    QString mascotBunrui;
    QString mascotUrl;
    QString mascotDousa;
    QString mascotBaseUrl;
    QString mascotSeibetu;
    QString mascotNenrei;
    QString mascotSintyou;
    QString mascotBasuto;
    QString mascotUesuto;
    QString mascotHippu;
    QString mascotSyumi;
    QString mascotBirthMonth;
    QString mascotBirthDay;
    QString mascotKimezerifu;
    QString mascotTenmetu;
    QString mascotTokugi;
    QString mascotSakusya;
    QString mascotSaito;
    QString mascotMail;
    QString mascotHp;
    QString mascotHitokoto;

    // Lists
    std::array<GazouEntry, Slots::Images> mascotImage;
    std::array<QString, Slots::Titles> mascotTitle;
    std::array<QString, Slots::WaitingMenu> mascotMatiuke;
    std::array<AisatuEntry, Slots::Greetings> mascotAisatu;
    ScenarioTable mascotDictionary;

    // Design options (the mascot file's "Option-" keys without the prefix)
    QString strCmbNakamiColor;
    QString strCmbWakuColor;
    QString strTxtNakamiColor;
    QString strTxtWakuColor;
    qint16 intCmbBaloonFontSize = 0;
    QString strCmbBaloonBaseColor;
    QString strCmbBaloonFontColor;
    QString strTxtBaloonBaseColor;
    QString strTxtBaloonFontColor;
    qint16 intCmbMenuFontSize = 0;
    QString strCmbMenuFontColor;
    QString strTxtMenuFontColor;
    qint16 intCmbButtonFontSize = 0;
    QString strCmbButtonBaseColor;
    QString strCmbButtonFontColor;
    QString strTxtButtonBaseColor;
    QString strTxtButtonFontColor;
    QString varTxtMascotTop;
    QString varTxtMascotLeft;
    QString strTxtSyuuryouSerifu;

    // Run-time values, never saved
    bool defaultsLoaded = false;
    QString counterExample;

    // A scenario or entry number outside the lists would write over
    // another part of the project: callers check what the author typed.
    Sinario &scenario(int n)
    {
        Q_ASSERT(n >= 0 && n < Slots::Scenarios);
        return mascotDictionary[n];
    }
    const Sinario &scenario(int n) const
    {
        Q_ASSERT(n >= 0 && n < Slots::Scenarios);
        return mascotDictionary[n];
    }
    SinarioEntry &entry(int n, int k)
    {
        Q_ASSERT(k >= 0 && k < Slots::Entries);
        return scenario(n)[k];
    }
    const SinarioEntry &entry(int n, int k) const
    {
        Q_ASSERT(k >= 0 && k < Slots::Entries);
        return scenario(n)[k];
    }

    // Empties slots 0 to 29 of every list and entries 0 to 29 of scenarios
    // 0 to 100 before a mascot file is read over the project. Profile,
    // startup screen and options stay, and so do the slots beyond.
    void clearMascotLists();

    // Puts every field back to its value at program start.
    void reset();

    // Field-by-field comparison (the run-time values excluded).
    bool sameContent(const MascotProject &other) const;
};

// A scalar field of the project under its mascot-file key: either text or
// a number. The tables give the keys in the order the mascot file writes them.
struct ScalarField
{
    const char *key;
    QString MascotProject::*text = nullptr;
    qint16 MascotProject::*number = nullptr;
};

// The 27 profile and startup-screen keys, in file order.
std::span<const ScalarField> profileFields();
// The 20 design options, in file order, keys without their "Option-" prefix.
std::span<const ScalarField> optionFields();
