/*
 * Gives the scenario table a shared empty scenario and a slot-by-slot equality, and gives the
 * project its list clearing, reset, content comparison and two scalar field tables. Each table
 * entry pairs a field's name with a member pointer to its text or its number, so sameContent
 * compares every listed field and a field added to a table needs no other change.
 */
#include "mascotproject.h"

// A function-local static, built on first call and returned by reference to every caller.
const Sinario &ScenarioTable::empty()
{
    static const Sinario none{};
    return none;
}

bool ScenarioTable::operator==(const ScenarioTable &other) const
{
    // Stored entries are checked first; only where they differ are the subscripted values
    // compared, and the tables are unequal only when both checks fail.
    for (std::size_t n = 0; n < size(); ++n) {
        if (m_scenarios[n] != other.m_scenarios[n] && (*this)[n] != other[n])
            return false;
    }
    return true;
}

MascotProject::MascotProject() = default;

void MascotProject::clearMascotLists()
{
    for (int i = 0; i < Slots::Rows; ++i) {
        mascotTitle[i].clear();
        mascotMatiuke[i].clear();
        mascotAisatu[i] = AisatuEntry();
        mascotImage[i] = GazouEntry();
    }
    // Scenarios 0 through 100 inclusive, 101 in all.
    for (int n = 0; n <= 100; ++n) {
        if (!mascotDictionary.isMade(n))
            continue; // still empty: clearing it would only make it
        for (int k = 0; k < Slots::Rows; ++k)
            entry(n, k) = SinarioEntry();
    }
}

// Assigning a freshly constructed project returns every member, lists included, to its default.
void MascotProject::reset()
{
    *this = MascotProject();
}

bool MascotProject::sameContent(const MascotProject &o) const
{
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            // The macros set one pointer per field, so a set text pointer means the text is
            // compared, otherwise the number.
            if (f.text ? this->*f.text != o.*f.text : this->*f.number != o.*f.number)
                return false;
        }
    }
    return mascotImage == o.mascotImage && mascotTitle == o.mascotTitle
        && mascotMatiuke == o.mascotMatiuke && mascotAisatu == o.mascotAisatu
        && mascotDictionary == o.mascotDictionary;
}

// #name makes the member's own identifier the field's name, so names cannot drift from members.
#define TEXT(name) ScalarField{#name, &MascotProject::name, nullptr}
#define NUMBER(name) ScalarField{#name, nullptr, &MascotProject::name}

std::span<const ScalarField> profileFields()
{
    static const ScalarField fields[] = {
        TEXT(mascotName), TEXT(mascotBunrui), TEXT(mascotUrl), TEXT(mascotDousa),
        TEXT(mascotBaseUrl), TEXT(mascotSeibetu), TEXT(mascotNenrei), TEXT(mascotSintyou),
        TEXT(mascotBasuto), TEXT(mascotUesuto), TEXT(mascotHippu), TEXT(mascotSyumi),
        TEXT(mascotBirthMonth), TEXT(mascotBirthDay), TEXT(mascotKimezerifu),
        TEXT(mascotTenmetu), TEXT(mascotTokugi), TEXT(mascotSakusya), TEXT(mascotSaito),
        TEXT(mascotMail), TEXT(mascotHp), TEXT(mascotHitokoto), TEXT(mascotKidouGamen),
        TEXT(mascotHaikeiGamen), TEXT(mascotBgm), NUMBER(mascotBgmCount),
        TEXT(mascotAcsessCounter),
    };
    return fields;
}

std::span<const ScalarField> optionFields()
{
    static const ScalarField fields[] = {
        TEXT(strCmbNakamiColor), TEXT(strCmbWakuColor), TEXT(strTxtNakamiColor),
        TEXT(strTxtWakuColor), NUMBER(intCmbBaloonFontSize), TEXT(strCmbBaloonBaseColor),
        TEXT(strCmbBaloonFontColor), TEXT(strTxtBaloonBaseColor), TEXT(strTxtBaloonFontColor),
        NUMBER(intCmbMenuFontSize), TEXT(strCmbMenuFontColor), TEXT(strTxtMenuFontColor),
        NUMBER(intCmbButtonFontSize), TEXT(strCmbButtonBaseColor), TEXT(strCmbButtonFontColor),
        TEXT(strTxtButtonBaseColor), TEXT(strTxtButtonFontColor), TEXT(varTxtMascotTop),
        TEXT(varTxtMascotLeft), TEXT(strTxtSyuuryouSerifu),
    };
    return fields;
}
