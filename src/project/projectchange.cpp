/*
 * Turns a member of the project, or the address of one of its strings, back into its profile or
 * option key by searching the two scalar-field tables. It also gives each kind of change a name of
 * its own, so changes to different parts can be told apart.
 */
#include "projectchange.h"

namespace {

template <typename Match>
ProjectChange findField(Match match)
{
    // Profile keys are searched before option keys, and the first matching row wins.
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            if (match(f))
                return ProjectChange::field(QLatin1String(f.key));
        }
    }
    // Every field a window edits is in the tables: a miss is a fault of
    // the caller, and the whole project is the safe answer.
    Q_ASSERT_X(false, "ProjectChange", "a field outside the profile and option tables");
    return ProjectChange::everything();
}

} // namespace

ProjectChange ProjectChange::field(QString MascotProject::*member)
{
    return findField([member](const ScalarField &f) { return f.text == member; });
}

ProjectChange ProjectChange::field(qint16 MascotProject::*member)
{
    // Rows that hold text have a null number member, so only a real qint16 member can match here.
    return findField([member](const ScalarField &f) { return f.number == member; });
}

ProjectChange ProjectChange::fieldAt(const MascotProject &project, const QString *value)
{
    // This compares addresses, so it only finds a string that lives inside this very project
    // object. Rows for number fields are skipped by the null test before their text member would
    // be used.
    return findField([&](const ScalarField &f) { return f.text && &(project.*f.text) == value; });
}

QString ProjectChange::name() const
{
    switch (part) {
    case Part::Field:
        return key;
    case Part::Image:
        return QStringLiteral("image %1").arg(index);
    case Part::StartupLine:
        return QStringLiteral("title %1").arg(index);
    case Part::WaitingMenuLine:
        return QStringLiteral("waiting %1").arg(index);
    case Part::Greeting:
        return QStringLiteral("greeting %1").arg(index);
    case Part::Entry:
        // The scenario comes first and the entry second, so scenario 3, entry 5 and scenario 5,
        // entry 3 get different names.
        return QStringLiteral("entry %1 %2").arg(scenario).arg(index);
    case Part::Everything:
        // Everything leaves the switch and falls to the shared return below, as would any value
        // outside the enum.
        break;
    }
    return QStringLiteral("everything");
}
