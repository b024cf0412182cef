#include "mascotcheck.h"

#include "project/actionplaceholders.h"
#include "project/cp932.h"
#include "project/listends.h"
#include "project/mascotfile.h"
#include "project/mascotlines.h"
#include "project/mascotproject.h"
#include "project/numberconv.h"

#include "pageexport.h"
#include "requiredfiles.h"

#include <QRegularExpression>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Severity = CheckFinding::Severity;

struct Report
{
    QList<CheckFinding> errors;
    QList<CheckFinding> warnings;

    CheckFinding &error(const QString &place, const QString &message)
    {
        errors.append({Severity::Error, place, message});
        return errors.last();
    }
    CheckFinding &warning(const QString &place, const QString &message)
    {
        warnings.append({Severity::Warning, place, message});
        return warnings.last();
    }
};

QString numberedPlace(const QString &noun, int i)
{
    return noun + u' ' + QString::number(i);
}

QString scenarioPlace(int s)
{
    return numberedPlace(QStringLiteral("scenario"), s);
}

QString entryPlace(int s, int k)
{
    return QStringLiteral("scenario %1 entry %2").arg(s).arg(k);
}

// The lists as the page takes them.
struct PageShape
{
    int scenarios = 0;
    std::vector<int> entries;  // per scenario in use
    int images = 0;
    int greetings = 0;

    explicit PageShape(const MascotProject &p)
        : scenarios(ListEnds::scenarios(p, ListEnds::PageScenarios))
        , images(ListEnds::imagesByFile(p))
        , greetings(ListEnds::greetings(p))
    {
        for (int s = 0; s < scenarios; ++s)
            entries.push_back(ListEnds::entries(p.scenario(s), ListEnds::PageEntries));
    }

    template <typename F>
    void forEachEntry(const MascotProject &p, F f) const
    {
        for (int s = 0; s < scenarios; ++s) {
            for (int k = 0; k < entries[s]; ++k)
                f(s, k, p.entry(s, k));
        }
    }
};

// Text fields of a slot under their field names; a slot that is one text
// has a null name.
using NamedTexts = QList<std::pair<const char *, QString>>;

// The text fields of a slot by their names, from the table the mascot file
// is read and written by.
template <typename Slot, std::size_t N>
NamedTexts namedTexts(const Slot &slot, const MascotLines::ListField<Slot> (&fields)[N])
{
    NamedTexts texts;
    for (const MascotLines::ListField<Slot> &field : fields) {
        if (field.text)
            texts.append({field.name, slot.*field.text});
    }
    return texts;
}

bool scenarioHoldsSomething(const Sinario &s)
{
    return std::any_of(s.begin(), s.end(), [](const SinarioEntry &e) { return e != SinarioEntry(); });
}

// --- errors ---------------------------------------------------------------

// A next scenario without a case in the page's menu and reply switches
// leaves the visitor with the old menu and replies.
void checkNextScenarios(const MascotProject &p, const PageShape &shape, Report &r)
{
    if (shape.scenarios == 0)
        r.error(scenarioPlace(0), QStringLiteral("has no entries, so the page shows no menu"));
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) {
        const int n = e.nextSinarioNo;
        if (n >= 0 && n < shape.scenarios)
            return;
        QString message;
        if (n < 0 || n >= Slots::Scenarios)
            message = QStringLiteral("next scenario %1 does not exist (scenarios are 0 to %2)")
                          .arg(n).arg(Slots::Scenarios - 1);
        else if (!scenarioHoldsSomething(p.scenario(n)))
            message = QStringLiteral("next scenario %1 has no entries").arg(n);
        else if (p.entry(n, 0).toi.isEmpty())
            message = QStringLiteral("next scenario %1 has no question in entry 0").arg(n);
        else
            message = QStringLiteral("next scenario %1 comes after scenario %2, which %3, "
                                     "so the page has no menu for it")
                          .arg(n)
                          .arg(shape.scenarios)
                          .arg(scenarioHoldsSomething(p.scenario(shape.scenarios))
                                   ? QStringLiteral("has no question in entry 0")
                                   : QStringLiteral("has no entries"));
        CheckFinding &f = r.error(entryPlace(s, k), message);
        f.topic = CheckFinding::Topic::BrokenLink;
        f.scenario = s;
        f.entry = k;
    });
}

void checkImageNumbers(const MascotProject &p, const PageShape &shape, Report &r)
{
    auto check = [&](const QString &place, int number) {
        if (number >= 0 && number < shape.images)
            return;
        if (shape.images == 0)
            r.error(place, QStringLiteral("image number %1, but the page preloads no image").arg(number));
        else
            r.error(place, QStringLiteral("image number %1 is not among the preloaded images 0 to %2")
                               .arg(number).arg(shape.images - 1));
    };
    for (int i = 0; i < shape.greetings; ++i)
        check(numberedPlace(QStringLiteral("greeting"), i), p.mascotAisatu[i].gazouBangou);
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) { check(entryPlace(s, k), e.gazouBangou); });
}

void checkRequiredFiles(const MascotProject &p, const CheckFolders &folders, Report &r)
{
    QStringList searched;
    for (const QString &folder : {folders.mascotFolder, folders.appFolder}) {
        if (!folder.isEmpty())
            searched.append(folder);
    }
    if (searched.isEmpty())
        return;
    QStringList names = requiredFileNames(p);
    names.removeDuplicates();  // the startup picture is often image 0 as well
    for (const QString &name : std::as_const(names)) {
        if (name.contains(QLatin1String("://")))
            continue;  // a picture on another server: nothing to upload
        if (PageExport::pathInside(searched.first(), name).isEmpty())
            r.error(QStringLiteral("file ") + name,
                    QStringLiteral("points outside the page's folder, so it is not copied beside the page"));
        else if (const PageExport::Location found = PageExport::locateRequiredFile(name, searched); found.leadsOutside)
            r.error(QStringLiteral("file ") + name,
                    QStringLiteral("is a link that leads out of its folder, so it is not copied beside the page"));
        else if (found.path.isEmpty())
            r.error(QStringLiteral("file ") + name,
                    QStringLiteral("not found beside the mascot file or in the application folder"));
    }
}

// The page adds the offsets to the mascot's layers; text that is no whole
// number counts as 0. An empty box means no offset and is fine.
void checkPositions(const MascotProject &p, Report &r)
{
    const std::pair<const char *, const QString *> options[] = {
        {"varTxtMascotTop", &p.varTxtMascotTop},
        {"varTxtMascotLeft", &p.varTxtMascotLeft},
    };
    for (const auto &[key, value] : options) {
        if (!wholeNumber(*value) && !value->trimmed().isEmpty())
            r.error(QStringLiteral("option ") + QLatin1String(key),
                    QStringLiteral("\"%1\" is not a whole number, so the page takes it as 0").arg(*value));
    }
}

// --- warnings -------------------------------------------------------------

void checkReachable(const MascotProject &p, const PageShape &shape, Report &r)
{
    if (shape.scenarios == 0)
        return;
    std::vector<bool> reached(shape.scenarios, false);
    std::vector<int> pending = {0};
    reached[0] = true;
    while (!pending.empty()) {
        const int s = pending.back();
        pending.pop_back();
        for (int k = 0; k < shape.entries[s]; ++k) {
            const int n = p.entry(s, k).nextSinarioNo;
            if (n >= 0 && n < shape.scenarios && !reached[n]) {
                reached[n] = true;
                pending.push_back(n);
            }
        }
    }
    for (int s = 1; s < shape.scenarios; ++s) {
        if (!reached[s]) {
            CheckFinding &f = r.warning(scenarioPlace(s), QStringLiteral("no next-scenario link reaches it from scenario 0"));
            f.topic = CheckFinding::Topic::Unreachable;
            f.scenario = s;
        }
    }
}

// How one reader of a list (the mascot file or the page) takes it: slots
// 0 up to `end`; `end` equals `limit` when no slot before the limit ends it.
struct ListUse
{
    int end = 0;
    int limit = 0;
    QString gap;  // what ends the list at a slot: "has no question"
};

struct ListOfSlots
{
    QString noun;  // "entry": slots are named "entry 3" in messages
    std::function<QString(int)> placeOf;  // where a finding is; "noun N" when not set
    int slots = 0;
    std::function<bool(int)> holdsSomething;
    std::function<NamedTexts(int)> texts;
    std::optional<ListUse> file;  // none: the list's owner is already lost to that reader
    std::optional<ListUse> page;
    // Scenarios and entries: where a hidden slot sits on the scenario map.
    std::function<void(CheckFinding &, int)> locate = nullptr;

    QString place(int i) const { return placeOf ? placeOf(i) : numberedPlace(noun, i); }
    bool kept(int i) const { return (file && i < file->end) || (page && i < page->end); }
};

QString lossReason(const ListOfSlots &list, const ListUse &use, int i)
{
    if (use.end == use.limit)
        return QStringLiteral("beyond %1 %2").arg(list.noun).arg(use.limit - 1);
    if (i == use.end)
        return QStringLiteral("it ") + use.gap;
    return QStringLiteral("%1 %2 %3").arg(list.noun).arg(use.end).arg(use.gap);
}

void reportHiddenSlots(const ListOfSlots &list, Report &r)
{
    auto hidden = [&](int i, const QString &message) {
        CheckFinding &f = r.warning(list.place(i), message);
        if (list.locate) {
            f.topic = CheckFinding::Topic::Hidden;
            list.locate(f, i);
        }
    };
    for (int i = 0; i < list.slots; ++i) {
        if (!list.holdsSomething(i))
            continue;
        const bool lostToFile = list.file && i >= list.file->end;
        const bool lostToPage = list.page && i >= list.page->end;
        const QString fileReason = lostToFile ? lossReason(list, *list.file, i) : QString();
        const QString pageReason = lostToPage ? lossReason(list, *list.page, i) : QString();
        if (lostToFile && lostToPage && fileReason == pageReason) {
            hidden(i, fileReason + QStringLiteral(", so it is never saved or shown"));
            continue;
        }
        if (lostToFile)
            hidden(i, fileReason + QStringLiteral(", so it is never saved"));
        if (lostToPage)
            hidden(i, pageReason + QStringLiteral(", so it is never shown"));
    }
}

template <typename Array>
ListOfSlots textList(const QString &noun, const Array &lines, ListUse file, ListUse page)
{
    return {noun, nullptr, int(lines.size()),
            [&lines](int i) { return !lines[i].isEmpty(); },
            [&lines](int i) { return NamedTexts{{nullptr, lines[i]}}; }, file, page};
}

// Every list of the project with what the mascot file and the page take of it.
std::vector<ListOfSlots> projectLists(const MascotProject &p)
{
    using namespace ListEnds;
    const QString empty = QStringLiteral("is empty");
    std::vector<ListOfSlots> lists;
    lists.push_back({QStringLiteral("image"), nullptr,
                     Slots::Images, [&p](int i) { return p.mascotImage[i] != GazouEntry(); },
                     [&p](int i) { return namedTexts(p.mascotImage[i], MascotLines::imageFields); },
                     ListUse{imagesByName(p), FileRows, QStringLiteral("has no name")},
                     ListUse{imagesByFile(p), FileRows, QStringLiteral("has no file")}});
    lists.push_back(textList(QStringLiteral("startup line"), p.mascotTitle,
                             {textLines(p.mascotTitle), FileRows, empty},
                             {textLines(p.mascotTitle, PageTitles), PageTitles, empty}));
    lists.push_back(textList(QStringLiteral("waiting menu line"), p.mascotMatiuke,
                             {textLines(p.mascotMatiuke), FileRows, empty},
                             {PageWaitingMenu, PageWaitingMenu, empty}));
    const ListUse greetingUse{greetings(p), FileRows, QStringLiteral("has no text")};
    lists.push_back({QStringLiteral("greeting"), nullptr,
                     Slots::Greetings, [&p](int i) { return p.mascotAisatu[i] != AisatuEntry(); },
                     [&p](int i) { return namedTexts(p.mascotAisatu[i], MascotLines::greetingFields); },
                     greetingUse, greetingUse});

    const ListOfSlots scenarioList{
        QStringLiteral("scenario"), scenarioPlace, Slots::Scenarios,
        [&p](int s) { return scenarioHoldsSomething(p.scenario(s)); },
        [](int) { return NamedTexts(); },  // their entries are lists of their own
        ListUse{scenarios(p, FileScenarios), FileScenarios, QStringLiteral("has no question in entry 0")},
        ListUse{scenarios(p, PageScenarios), PageScenarios, QStringLiteral("has no question in entry 0")},
        [](CheckFinding &f, int s) { f.scenario = s; }};
    lists.push_back(scenarioList);
    const QString noQuestion = QStringLiteral("has no question");
    for (int s = 0; s < Slots::Scenarios; ++s) {
        if (!scenarioList.kept(s) || !scenarioList.holdsSomething(s))
            continue;
        const Sinario &sc = p.scenario(s);
        ListOfSlots entryList{QStringLiteral("entry"), [s](int k) { return entryPlace(s, k); },
                              Slots::Entries, [&sc](int k) { return sc[k] != SinarioEntry(); },
                              [&sc](int k) { return namedTexts(sc[k], MascotLines::entryFields); },
                              std::nullopt, std::nullopt,
                              [s](CheckFinding &f, int k) {
                                  f.scenario = s;
                                  f.entry = k;
                              }};
        if (s < scenarioList.file->end)
            entryList.file = ListUse{entries(sc, FileEntries), FileEntries, noQuestion};
        if (s < scenarioList.page->end)
            entryList.page = ListUse{entries(sc, PageEntries), PageEntries, noQuestion};
        lists.push_back(entryList);
    }
    return lists;
}

void checkPlaceholders(const MascotProject &p, const PageShape &shape, Report &r)
{
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) {
        const std::pair<const char *, const QString *> boxes[] = {
            {"Mode", &e.actionMode}, {"Operation", &e.actionOperation}, {"Code", &e.actionCode}};
        for (const auto &[box, text] : boxes) {
            for (const QString &placeholder : actionPlaceholders()) {
                if (text->contains(placeholder)) {
                    r.warning(entryPlace(s, k), QStringLiteral("%1 still holds the template text \"%2\"")
                                                    .arg(QLatin1String(box), placeholder));
                    break;
                }
            }
        }
    });
}

void checkValuesKept(const MascotProject &p, Report &r)
{
    using Where = NotKeptValue::Where;
    for (const NotKeptValue &v : notKeptValues(p)) {
        QString place;
        bool named = false;  // the slot has several fields: name the one meant
        switch (v.where) {
        case Where::Profile: place = QStringLiteral("profile ") + v.field; break;
        case Where::Option: place = QStringLiteral("option ") + v.field; break;
        case Where::Image: place = numberedPlace(QStringLiteral("image"), v.index), named = true; break;
        case Where::StartupLine: place = numberedPlace(QStringLiteral("startup line"), v.index); break;
        case Where::WaitingMenuLine: place = numberedPlace(QStringLiteral("waiting menu line"), v.index); break;
        case Where::Greeting: place = numberedPlace(QStringLiteral("greeting"), v.index), named = true; break;
        case Where::Entry: place = entryPlace(v.scenario, v.index), named = true; break;
        }
        QStringList what;
        if (v.reasons & NotKeptValue::LineBreak)
            what << QStringLiteral("line breaks") + (named ? QStringLiteral(" in ") + v.field : QString())
                    + QStringLiteral(" are saved as blanks");
        if (v.reasons & NotKeptValue::Delimiter)
            what << (named ? v.field : QStringLiteral("the value"))
                    + QStringLiteral(" clashes with the mascot file's delimiters, so those characters are saved full-width");
        // Characters outside CP932 have a rule of their own, for the page as well.
        if (!what.isEmpty())
            r.warning(place, what.join(QLatin1String("; ")));
    }
}

void checkCodePage(const MascotProject &p, const std::vector<ListOfSlots> &lists, Report &r)
{
    auto check = [&](const QString &place, const char *field, const QString &text) {
        const QString lost = Cp932::unencodable(text);
        if (lost.isEmpty())
            return;
        const QString in = field ? QStringLiteral(" in %1").arg(QLatin1String(field)) : QString();
        r.warning(place, QStringLiteral("\"%1\"%2 is not in CP932 and becomes \"?\"").arg(lost, in));
    };
    for (const auto &[prefix, fields] : {std::pair{"profile ", profileFields()}, std::pair{"option ", optionFields()}}) {
        for (const ScalarField &f : fields) {
            if (f.text)
                check(QLatin1String(prefix) + QLatin1String(f.key), nullptr, p.*f.text);
        }
    }
    for (const ListOfSlots &list : lists) {
        for (int i = 0; i < list.slots; ++i) {
            if (!list.kept(i))
                continue;
            for (const auto &[field, text] : list.texts(i))
                check(list.place(i), field, text);
        }
    }
}

// The page takes an entry's Code as the body of a uniform function only when
// its Mode is exactly the uniform statement for that entry's own number;
// otherwise the Code runs as soon as the scenario opens.
void checkUniforms(const MascotProject &p, const PageShape &shape, Report &r)
{
    static const QRegularExpression uniformName(QStringLiteral("\"ChgUniform(\\d+)\""));
    static const QRegularExpression modeIndex(QStringLiteral("strMode\\s*\\[\\s*(-?\\d+)\\s*\\]"));
    struct Filled
    {
        QString place;
        QString code;
    };
    std::array<std::vector<Filled>, 3> filled;
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) {
        const QRegularExpressionMatch uniform = uniformName.match(e.actionMode);
        if (!uniform.hasMatch())
            return;
        const int u = uniform.captured(1).toInt();
        const QString runsEarly = e.actionCode.isEmpty()
            ? QString()
            : QStringLiteral(", and its Code runs when the scenario opens");
        if (u >= int(filled.size())) {
            r.warning(entryPlace(s, k),
                      QStringLiteral("the page has no uniform %1, so the action does nothing").arg(u) + runsEarly);
            return;
        }
        const QString expected = QStringLiteral("strMode[%1] = \"ChgUniform%2\";").arg(k).arg(u);
        if (e.actionMode == expected) {
            if (!e.actionCode.isEmpty())
                filled[u].push_back({entryPlace(s, k), e.actionCode});
            return;
        }
        const QRegularExpressionMatch index = modeIndex.match(e.actionMode);
        QString message = index.hasMatch() && index.captured(1).toInt() != k
            ? QStringLiteral("Mode names entry %1 instead of %2").arg(index.captured(1)).arg(k)
            : QStringLiteral("Mode is not exactly %1").arg(expected);
        if (!e.actionCode.isEmpty())
            message += QStringLiteral(", so its Code runs when the scenario opens instead of in ChgNowUniform%1").arg(u);
        r.warning(entryPlace(s, k), message);
    });
    // When several entries fill one uniform, the last one's Code wins.
    for (size_t u = 0; u < filled.size(); ++u) {
        for (size_t i = 0; i + 1 < filled[u].size(); ++i) {
            if (filled[u][i].code != filled[u].back().code)
                r.warning(filled[u][i].place, QStringLiteral("its Code for ChgNowUniform%1 is replaced by the one of %2")
                                                  .arg(u).arg(filled[u].back().place));
        }
    }
}

} // namespace

QList<CheckFinding> slotsNotSaved(const MascotProject &project)
{
    Report r;
    for (ListOfSlots &list : projectLists(project)) {
        list.page.reset();
        reportHiddenSlots(list, r);
    }
    return r.warnings;
}

QList<CheckFinding> checkMascot(const MascotProject &project, const CheckFolders &folders)
{
    const PageShape shape(project);
    Report r;
    checkNextScenarios(project, shape, r);
    checkImageNumbers(project, shape, r);
    checkRequiredFiles(project, folders, r);
    checkPositions(project, r);

    checkReachable(project, shape, r);
    const std::vector<ListOfSlots> lists = projectLists(project);
    for (const ListOfSlots &list : lists)
        reportHiddenSlots(list, r);
    checkPlaceholders(project, shape, r);
    checkValuesKept(project, r);
    checkCodePage(project, lists, r);
    checkUniforms(project, shape, r);
    return r.errors + r.warnings;
}
