/*
 * Checks a mascot project against what the mascot file saves and what the generated page shows,
 * and lists the findings. Errors cover broken next-scenario links, image numbers outside the
 * preloaded images, required files, and positions. Warnings cover unreachable scenarios, colours,
 * slots one reader drops, template text, values changed on saving, characters outside CP932, and
 * uniform actions. PageShape holds the page's list lengths once for the checks that need them.
 * projectLists describes every list with its file and page ends, for the hidden-slot and code-page
 * checks. Each finding carries an English message and author-facing words.
 */
#include "mascotcheck.h"

#include "project/actionplaceholders.h"
#include "project/cp932.h"
#include "project/fieldplaces.h"
#include "project/listends.h"
#include "project/mascotfile.h"
#include "project/mascotlines.h"
#include "project/mascotproject.h"
#include "project/numberconv.h"

#include "pageexport.h"
#include "requiredfiles.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Severity = CheckFinding::Severity;

// Where a finding is, for both readers: the place and the part of the
// project, and within a slot the field.
struct At
{
    // The readable place, as "scenario 2 entry 5" or "option strTxtBackColor".
    QString place;
    ProjectChange part;
    // Must point to text that outlives the At; Report::add copies it into a QString.
    const char *field = nullptr;
};

// Errors and warnings are kept apart so checkMascot can return all errors before all warnings,
// whatever order the checks run in.
struct Report
{
    QList<CheckFinding> errors;
    QList<CheckFinding> warnings;

    // `message` for kurumi-cli's report, `words` for the editor's list.
    CheckFinding &error(const At &at, const QString &message, const QString &words)
    {
        return add(errors, Severity::Error, at, message, words);
    }
    CheckFinding &warning(const At &at, const QString &message, const QString &words)
    {
        return add(warnings, Severity::Warning, at, message, words);
    }

private:
    // Returns the stored finding so callers can set topic, scenario and entry on it; they do so at
    // once, since a later append may move the list's storage.
    static CheckFinding &add(QList<CheckFinding> &list, Severity severity, const At &at, const QString &message,
                             const QString &words)
    {
        CheckFinding f;
        f.severity = severity;
        f.place = at.place;
        f.message = message;
        f.part = at.part;
        // A null field leaves the finding's field a null QString, which marks a slot that is one
        // text or no particular field.
        f.field = at.field ? QLatin1String(at.field) : QString();
        f.words = words;
        list.append(f);
        return list.last();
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
    // Example: s = 2, k = 5 gives "scenario 2 entry 5".
    return QStringLiteral("scenario %1 entry %2").arg(s).arg(k);
}

At scenarioAt(int s)
{
    return {scenarioPlace(s), ProjectChange::entry(s, -1)};
}

At entryAt(int s, int k, const char *field = nullptr)
{
    return {entryPlace(s, k), ProjectChange::entry(s, k), field};
}

At fieldAt(const char *prefix, const char *key)
{
    // Example: prefix "option " and key "varTxtMascotTop" give the place "option varTxtMascotTop"
    // and a change of that field.
    return {QLatin1String(prefix) + QLatin1String(key), ProjectChange::field(QLatin1String(key))};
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
        // entries has one count per page scenario, so entries[s] is valid only for s below
        // scenarios.
        for (int s = 0; s < scenarios; ++s)
            entries.push_back(ListEnds::entries(p.scenario(s), ListEnds::PageEntries));
    }

    template <typename F>
    void forEachEntry(const MascotProject &p, F f) const
    {
        for (int s = 0; s < scenarios; ++s) {
            // Visits scenarios in order and, within each, only the entries the page writes.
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
        // Fields without a text member are skipped, so a slot's numbers never reach the text
        // checks.
        if (field.text)
            texts.append({field.name, slot.*field.text});
    }
    return texts;
}

bool scenarioHoldsSomething(const Sinario &s)
{
    // Any entry that differs from a default-made one counts.
    return std::any_of(s.begin(), s.end(), [](const SinarioEntry &e) { return e != SinarioEntry(); });
}

// --- errors ---------------------------------------------------------------

// A next scenario without a case in the page's menu and reply switches
// leaves the visitor with the old menu and replies.
void checkNextScenarios(const MascotProject &p, const PageShape &shape, Report &r)
{
    // With no page scenario forEachEntry visits nothing, so this is the only finding here.
    if (shape.scenarios == 0)
        r.error(scenarioAt(0), QStringLiteral("has no entries, so the page shows no menu"),
                QStringLiteral("0行目に問いがないため、ページに会話メニューが出ません"));
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) {
        const int n = e.nextSinarioNo;
        // A link into a scenario the page has a case for works.
        if (n >= 0 && n < shape.scenarios)
            return;
        QString message;
        QString words;
        // The number is outside every scenario slot, for example -1 or Slots::Scenarios.
        if (n < 0 || n >= Slots::Scenarios) {
            message = QStringLiteral("next scenario %1 does not exist (scenarios are 0 to %2)")
                          .arg(n).arg(Slots::Scenarios - 1);
            words = QStringLiteral("シナリオ%1はありません（シナリオは0～%2）").arg(n).arg(Slots::Scenarios - 1);
        } else if (!scenarioHoldsSomething(p.scenario(n))) {
            message = QStringLiteral("next scenario %1 has no entries").arg(n);
            words = QStringLiteral("シナリオ%1は空です").arg(n);
        } else if (p.entry(n, 0).toi.isEmpty()) {
            message = QStringLiteral("next scenario %1 has no question in entry 0").arg(n);
            words = QStringLiteral("シナリオ%1の0行目に問いがないため、ページにそのメニューがありません").arg(n);
        } else {
            // The page's list stops at shape.scenarios, which lies below n and inside the slots,
            // so it can be read. Example: scenarios 0 to 2 in use, scenario 3 empty, a link to 5
            // gives "comes after scenario 3, which has no entries".
            const bool gapHolds = scenarioHoldsSomething(p.scenario(shape.scenarios));
            message = QStringLiteral("next scenario %1 comes after scenario %2, which %3, "
                                     "so the page has no menu for it")
                          .arg(n)
                          .arg(shape.scenarios)
                          .arg(gapHolds ? QStringLiteral("has no question in entry 0")
                                        : QStringLiteral("has no entries"));
            words = QStringLiteral("シナリオ%1は、%3シナリオ%2より後にあるため、ページにそのメニューがありません")
                        .arg(n)
                        .arg(shape.scenarios)
                        .arg(gapHolds ? QStringLiteral("0行目に問いがない") : QStringLiteral("空の"));
        }
        // The finding is marked as a broken link and carries the linking entry, not the target.
        CheckFinding &f = r.error(entryAt(s, k, "nextSinarioNo"), message, words);
        f.topic = CheckFinding::Topic::BrokenLink;
        f.scenario = s;
        f.entry = k;
    });
}

void checkImageNumbers(const MascotProject &p, const PageShape &shape, Report &r)
{
    auto check = [&](const At &at, int number) {
        // Numbers 0 to images - 1 are preloaded.
        if (number >= 0 && number < shape.images)
            return;
        // With no preloaded image the range message would read "0 to -1", so this case has its own
        // text.
        if (shape.images == 0)
            r.error(at, QStringLiteral("image number %1, but the page preloads no image").arg(number),
                    QStringLiteral("画像番号%1の画像がありません（マスコットの画像設定に所在のある画像がありません）").arg(number));
        else
            r.error(at, QStringLiteral("image number %1 is not among the preloaded images 0 to %2")
                               .arg(number).arg(shape.images - 1),
                    QStringLiteral("画像番号%1の画像がありません（ページが読み込む画像は0～%2）").arg(number).arg(shape.images - 1));
    };
    // Only greetings the page writes are checked.
    for (int i = 0; i < shape.greetings; ++i)
        check({numberedPlace(QStringLiteral("greeting"), i), ProjectChange::greeting(i), "gazouBangou"},
              p.mascotAisatu[i].gazouBangou);
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) { check(entryAt(s, k, "gazouBangou"), e.gazouBangou); });
}

// A required file by the first field that names it.
At fileAt(const MascotProject &p, const QString &name)
{
    // Used when no field names the file: the place still names it and the change covers the whole
    // project.
    const At at{QStringLiteral("file ") + name, ProjectChange::everything()};
    // The three picture and sound fields are tried in this order, then the images; the first match
    // decides where the finding points.
    for (const auto &[key, value] : {std::pair{"mascotKidouGamen", &p.mascotKidouGamen},
                                     std::pair{"mascotHaikeiGamen", &p.mascotHaikeiGamen},
                                     std::pair{"mascotBgm", &p.mascotBgm}}) {
        if (*value == name)
            return {at.place, ProjectChange::field(QLatin1String(key))};
    }
    for (int i = 0; i < Slots::Images; ++i) {
        if (p.mascotImage[i].gazouSyozai == name)
            return {at.place, ProjectChange::image(i), "gazouSyozai"};
    }
    return at;
}

void checkRequiredFiles(const MascotProject &p, const CheckFolders &folders, Report &r)
{
    // The mascot file's folder comes first, so it is the one paths are checked against; empty
    // folders are left out.
    QStringList searched;
    for (const QString &folder : {folders.mascotFolder, folders.appFolder}) {
        if (!folder.isEmpty())
            searched.append(folder);
    }
    // Without a known folder no file can be looked for or placed, so the file checks are skipped.
    if (searched.isEmpty())
        return;
    QStringList names = requiredFileNames(p);
    names.removeDuplicates();  // the startup picture is often image 0 as well
    for (const QString &name : std::as_const(names)) {
        if (name.contains(QLatin1String("://")))
            continue;  // a picture on another server: nothing to upload
        // An empty result from pathInside for the first folder counts as the name pointing outside
        // it.
        if (PageExport::pathInside(searched.first(), name).isEmpty())
            r.error(fileAt(p, name),
                    QStringLiteral("points outside the page's folder, so it is not copied beside the page"),
                    QStringLiteral("「%1」はページのフォルダーの外を指すため、ページの隣にコピーされません").arg(name));
        else if (const PageExport::Location found = PageExport::locateRequiredFile(name, searched); found.leadsOutside)
            r.error(fileAt(p, name),
                    QStringLiteral("is a link that leads out of its folder, so it is not copied beside the page"),
                    QStringLiteral("「%1」はフォルダーの外へ向かうリンクのため、ページの隣にコピーされません").arg(name));
        else if (found.path.isEmpty())
            r.error(fileAt(p, name),
                    QStringLiteral("not found beside the mascot file or in the application folder"),
                    QStringLiteral("「%1」がマスコットファイルの隣にもアプリケーションフォルダーにも見つかりません").arg(name));
    }
}

// The page adds the offsets to the mascot's layers; text that is no whole
// number counts as 0. An empty box means no offset and is fine.
void checkPositions(const MascotProject &p, Report &r)
{
    // The two layer offsets, each under the key used in findings.
    const std::pair<const char *, const QString *> options[] = {
        {"varTxtMascotTop", &p.varTxtMascotTop},
        {"varTxtMascotLeft", &p.varTxtMascotLeft},
    };
    for (const auto &[key, value] : options) {
        // Text that is blank after trimming counts as empty; only other text that is no whole
        // number is an error.
        if (!wholeNumber(*value) && !value->trimmed().isEmpty())
            r.error(fieldAt("option ", key),
                    QStringLiteral("\"%1\" is not a whole number, so the page takes it as 0").arg(*value),
                    QStringLiteral("「%1」は整数として読めない（文字や範囲外の数）ため、ページは0とします").arg(*value));
    }
}

// --- warnings -------------------------------------------------------------

// A colour as browsers take it in an attribute and in a style: "#rgb",
// "#rrggbb" or one of the named colours. Anything else is dropped, and the
// page shows the browser's own colour there.
bool browserColour(const QString &text)
{
    // Example: "#fff" and "#FFCC00" match; "#ffcc" and "fff" do not.
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    // Built once on first use, as a function-local static.
    static const QSet<QString> named = [] {
        QSet<QString> set;
        for (const char *name : {
        "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black",
        "blanchedalmond", "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse", "chocolate",
        "coral", "cornflowerblue", "cornsilk", "crimson", "cyan", "darkblue", "darkcyan", "darkgoldenrod",
        "darkgray", "darkgreen", "darkgrey", "darkkhaki", "darkmagenta", "darkolivegreen", "darkorange",
        "darkorchid", "darkred", "darksalmon", "darkseagreen", "darkslateblue", "darkslategray",
        "darkslategrey", "darkturquoise", "darkviolet", "deeppink", "deepskyblue", "dimgray", "dimgrey",
        "dodgerblue", "firebrick", "floralwhite", "forestgreen", "fuchsia", "gainsboro", "ghostwhite", "gold",
        "goldenrod", "gray", "green", "greenyellow", "grey", "honeydew", "hotpink", "indianred", "indigo",
        "ivory", "khaki", "lavender", "lavenderblush", "lawngreen", "lemonchiffon", "lightblue", "lightcoral",
        "lightcyan", "lightgoldenrodyellow", "lightgray", "lightgreen", "lightgrey", "lightpink",
        "lightsalmon", "lightseagreen", "lightskyblue", "lightslategray", "lightslategrey", "lightsteelblue",
        "lightyellow", "lime", "limegreen", "linen", "magenta", "maroon", "mediumaquamarine", "mediumblue",
        "mediumorchid", "mediumpurple", "mediumseagreen", "mediumslateblue", "mediumspringgreen",
        "mediumturquoise", "mediumvioletred", "midnightblue", "mintcream", "mistyrose", "moccasin",
        "navajowhite", "navy", "oldlace", "olive", "olivedrab", "orange", "orangered", "orchid",
        "palegoldenrod", "palegreen", "paleturquoise", "palevioletred", "papayawhip", "peachpuff", "peru",
        "pink", "plum", "powderblue", "purple", "rebeccapurple", "red", "rosybrown", "royalblue",
        "saddlebrown", "salmon", "sandybrown", "seagreen", "seashell", "sienna", "silver", "skyblue",
        "slateblue", "slategray", "slategrey", "snow", "springgreen", "steelblue", "tan", "teal", "thistle",
        "tomato", "turquoise", "violet", "wheat", "white", "whitesmoke", "yellow", "yellowgreen",
             })
            set.insert(QLatin1String(name));
        return set;
    }();
    // Names are compared lowercased, so "Red" counts; hex digits match in either case.
    return hex.match(text).hasMatch() || named.contains(text.toLower());
}

void checkColours(const MascotProject &p, Report &r)
{
    // Only text options whose key starts with strTxt and ends with Color are taken as colours.
    for (const ScalarField &f : optionFields()) {
        const QLatin1String key(f.key);
        if (!f.text || !key.startsWith(QLatin1String("strTxt")) || !key.endsWith(QLatin1String("Color")))
            continue;
        const QString &value = p.*f.text;
        // An empty colour is allowed.
        if (!value.isEmpty() && !browserColour(value))
            r.warning(fieldAt("option ", f.key),
                      QStringLiteral("\"%1\" is not a colour (#rrggbb or a colour name), so browsers ignore it").arg(value),
                      QStringLiteral("「%1」は色として読めないため、ブラウザはこの色を使いません（#rrggbb か色の名前）").arg(value));
    }
}

void checkReachable(const MascotProject &p, const PageShape &shape, Report &r)
{
    // With no page scenario there is nothing to start from.
    if (shape.scenarios == 0)
        return;
    // A depth-first walk over the next-scenario links, kept on an explicit stack.
    std::vector<bool> reached(shape.scenarios, false);
    std::vector<int> pending = {0};
    reached[0] = true;
    while (!pending.empty()) {
        const int s = pending.back();
        pending.pop_back();
        for (int k = 0; k < shape.entries[s]; ++k) {
            const int n = p.entry(s, k).nextSinarioNo;
            // Links outside the page's scenarios are left to checkNextScenarios; each scenario is
            // pushed once.
            if (n >= 0 && n < shape.scenarios && !reached[n]) {
                reached[n] = true;
                pending.push_back(n);
            }
        }
    }
    // Scenario 0 is where the walk starts, so it is never reported.
    for (int s = 1; s < shape.scenarios; ++s) {
        if (!reached[s]) {
            CheckFinding &f = r.warning(scenarioAt(s), QStringLiteral("no next-scenario link reaches it from scenario 0"),
                                        QStringLiteral("シナリオ0からどの「次のシナリオ番号」をたどっても着きません"));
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
    QString gap;       // what ends the list at a slot: "has no question"
    QString gapWords;  // the same for the author: "問いがない"
};

struct ListOfSlots
{
    QString noun;  // "entry": slots are named "entry 3" in messages
    std::function<At(int)> atOf;  // where a finding is
    QString slotWords;  // a slot within its list for the author: "%1行目"
    int slots = 0;
    std::function<bool(int)> holdsSomething;
    std::function<NamedTexts(int)> texts;
    std::optional<ListUse> file;  // none: the list's owner is already lost to that reader
    std::optional<ListUse> page;
    // Scenarios and entries: where a hidden slot sits on the scenario map.
    std::function<void(CheckFinding &, int)> locate = nullptr;

    At at(int i) const { return atOf(i); }
    // A slot counts as kept when either reader takes it, so a slot only one reader drops still
    // gets its other checks.
    bool kept(int i) const { return (file && i < file->end) || (page && i < page->end); }
};

// Example with end 3 and limit 10: slot 3 gives "it has no question" and slot 5 gives "entry 3 has
// no question". With end 10 and limit 10, "beyond entry 9".
QString lossReason(const ListOfSlots &list, const ListUse &use, int i)
{
    if (use.end == use.limit)
        return QStringLiteral("beyond %1 %2").arg(list.noun).arg(use.limit - 1);
    if (i == use.end)
        return QStringLiteral("it ") + use.gap;
    return QStringLiteral("%1 %2 %3").arg(list.noun).arg(use.end).arg(use.gap);
}

// The author's text, built on the same three cases as lossReason.
QString lossWords(const ListOfSlots &list, const ListUse &use, int i)
{
    if (use.end == use.limit)
        return list.slotWords.arg(use.limit - 1) + QStringLiteral("より後にあるため");
    if (i == use.end)
        return use.gapWords + QStringLiteral("ため");
    return list.slotWords.arg(use.end) + QStringLiteral("に") + use.gapWords + QStringLiteral("ため");
}

void reportHiddenSlots(const ListOfSlots &list, Report &r)
{
    auto hidden = [&](int i, const QString &message, const QString &words) {
        CheckFinding &f = r.warning(list.at(i), message, words);
        // Only scenarios and entries set locate, so only their findings get the Hidden topic and a
        // place on the scenario map.
        if (list.locate) {
            f.topic = CheckFinding::Topic::Hidden;
            list.locate(f, i);
        }
    };
    for (int i = 0; i < list.slots; ++i) {
        // An empty slot loses nothing, so only slots that hold something are reported.
        if (!list.holdsSomething(i))
            continue;
        const bool lostToFile = list.file && i >= list.file->end;
        const bool lostToPage = list.page && i >= list.page->end;
        const QString fileReason = lostToFile ? lossReason(list, *list.file, i) : QString();
        const QString pageReason = lostToPage ? lossReason(list, *list.page, i) : QString();
        // When both readers drop the slot for the same reason, one finding says so instead of two.
        if (lostToFile && lostToPage && fileReason == pageReason) {
            hidden(i, fileReason + QStringLiteral(", so it is never saved or shown"),
                   lossWords(list, *list.file, i) + QStringLiteral("、保存もページへの表示もされません"));
            continue;
        }
        // Otherwise each reader that drops the slot gives its own finding, so one slot can give
        // two.
        if (lostToFile)
            hidden(i, fileReason + QStringLiteral(", so it is never saved"),
                   lossWords(list, *list.file, i) + QStringLiteral("、保存されません"));
        if (lostToPage)
            hidden(i, pageReason + QStringLiteral(", so it is never shown"),
                   lossWords(list, *list.page, i) + QStringLiteral("、ページに出ません"));
    }
}

template <typename Array>
ListOfSlots textList(const QString &noun, ProjectChange (*part)(int), const Array &lines, ListUse file, ListUse page)
{
    // The lambdas keep a reference to the project's array, so the list must not outlive the
    // project it was made from.
    return {noun, [noun, part](int i) { return At{numberedPlace(noun, i), part(i)}; },
            QStringLiteral("%1行目"), int(lines.size()),
            [&lines](int i) { return !lines[i].isEmpty(); },
            [&lines](int i) { return NamedTexts{{nullptr, lines[i]}}; }, file, page};
}

// Every list of the project with what the mascot file and the page take of it.
std::vector<ListOfSlots> projectLists(const MascotProject &p)
{
    using namespace ListEnds;
    const QString empty = QStringLiteral("is empty");
    const QString emptyWords = QStringLiteral("何もない");
    std::vector<ListOfSlots> lists;
    // Nouns are string literals, so keeping the pointer in the lambda stays valid.
    auto slotAt = [](const char *noun, ProjectChange (*part)(int)) {
        return [noun, part](int i) { return At{numberedPlace(QLatin1String(noun), i), part(i)}; };
    };
    // The file stops the images at the first one without a name, the page at the first one without
    // a file; both readers are limited to FileRows.
    lists.push_back({QStringLiteral("image"), slotAt("image", &ProjectChange::image), QStringLiteral("画像%1"),
                     Slots::Images, [&p](int i) { return p.mascotImage[i] != GazouEntry(); },
                     [&p](int i) { return namedTexts(p.mascotImage[i], MascotLines::imageFields); },
                     ListUse{imagesByName(p), FileRows, QStringLiteral("has no name"), QStringLiteral("画像の名前がない")},
                     ListUse{imagesByFile(p), FileRows, QStringLiteral("has no file"), QStringLiteral("画像の所在がない")}});
    // The page takes at most PageTitles startup lines, the file up to FileRows.
    lists.push_back(textList(QStringLiteral("startup line"), &ProjectChange::startupLine, p.mascotTitle,
                             {textLines(p.mascotTitle), FileRows, empty, emptyWords},
                             {textLines(p.mascotTitle, PageTitles), PageTitles, empty, emptyWords}));
    lists.push_back(textList(QStringLiteral("waiting menu line"), &ProjectChange::waitingMenuLine, p.mascotMatiuke,
                             {textLines(p.mascotMatiuke), FileRows, empty, emptyWords},
                             {PageWaitingMenu, PageWaitingMenu, empty, emptyWords}));
    // Both readers use the same end, so a hidden greeting always gets the single "never saved or
    // shown" finding.
    const ListUse greetingUse{greetings(p), FileRows, QStringLiteral("has no text"), QStringLiteral("台詞がない")};
    lists.push_back({QStringLiteral("greeting"), slotAt("greeting", &ProjectChange::greeting), QStringLiteral("挨拶%1"),
                     Slots::Greetings, [&p](int i) { return p.mascotAisatu[i] != AisatuEntry(); },
                     [&p](int i) { return namedTexts(p.mascotAisatu[i], MascotLines::greetingFields); },
                     greetingUse, greetingUse});

    const QString noFirstQuestion = QStringLiteral("has no question in entry 0");
    const QString noFirstQuestionWords = QStringLiteral("0行目の問いがない");
    const ListOfSlots scenarioList{
        QStringLiteral("scenario"), scenarioAt, QStringLiteral("シナリオ%1"), Slots::Scenarios,
        [&p](int s) { return scenarioHoldsSomething(p.scenario(s)); },
        [](int) { return NamedTexts(); },  // their entries are lists of their own
        ListUse{scenarios(p, FileScenarios), FileScenarios, noFirstQuestion, noFirstQuestionWords},
        ListUse{scenarios(p, PageScenarios), PageScenarios, noFirstQuestion, noFirstQuestionWords},
        [](CheckFinding &f, int s) { f.scenario = s; }};
    lists.push_back(scenarioList);
    const QString noQuestion = QStringLiteral("has no question");
    const QString noQuestionWords = QStringLiteral("問いがない");
    for (int s = 0; s < Slots::Scenarios; ++s) {
        // Entries are checked only in scenarios that some reader keeps and that hold something; a
        // lost scenario is reported once, as a scenario.
        if (!scenarioList.kept(s) || !scenarioList.holdsSomething(s))
            continue;
        const Sinario &sc = p.scenario(s);
        ListOfSlots entryList{QStringLiteral("entry"), [s](int k) { return entryAt(s, k); },
                              QStringLiteral("%1行目"), Slots::Entries, [&sc](int k) { return sc[k] != SinarioEntry(); },
                              [&sc](int k) { return namedTexts(sc[k], MascotLines::entryFields); },
                              std::nullopt, std::nullopt,
                              [s](CheckFinding &f, int k) {
                                  f.scenario = s;
                                  f.entry = k;
                              }};
        // A reader that already drops the scenario gets no use here and stays std::nullopt, so its
        // entries are not reported again.
        if (s < scenarioList.file->end)
            entryList.file = ListUse{entries(sc, FileEntries), FileEntries, noQuestion, noQuestionWords};
        if (s < scenarioList.page->end)
            entryList.page = ListUse{entries(sc, PageEntries), PageEntries, noQuestion, noQuestionWords};
        lists.push_back(entryList);
    }
    return lists;
}

void checkPlaceholders(const MascotProject &p, const PageShape &shape, Report &r)
{
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) {
        const std::tuple<const char *, const char *, const QString *> boxes[] = {
            {"Mode", "actionMode", &e.actionMode},
            {"Operation", "actionOperation", &e.actionOperation},
            {"Code", "actionCode", &e.actionCode}};
        for (const auto &[box, field, text] : boxes) {
            for (const QString &placeholder : actionPlaceholders()) {
                // One warning per box: the first placeholder found ends the search in that box.
                if (text->contains(placeholder)) {
                    r.warning(entryAt(s, k, field), QStringLiteral("%1 still holds the template text \"%2\"")
                                                    .arg(QLatin1String(box), placeholder),
                              QStringLiteral("ひな形の「%1」が残っています").arg(placeholder));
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
        At at;
        bool named = false;  // the slot has several fields: name the one meant
        // Kept alive for this iteration, since at.field points into it until the warning copies
        // it.
        const QByteArray field = v.field.toLatin1();
        switch (v.where) {
        case Where::Profile: at = {QStringLiteral("profile ") + v.field, ProjectChange::field(v.field)}; break;
        case Where::Option: at = {QStringLiteral("option ") + v.field, ProjectChange::field(v.field)}; break;
        // Images, greetings and entries have several fields, so the field is named in both the
        // place and the message.
        case Where::Image: at = {numberedPlace(QStringLiteral("image"), v.index), ProjectChange::image(v.index)}, named = true; break;
        case Where::StartupLine: at = {numberedPlace(QStringLiteral("startup line"), v.index), ProjectChange::startupLine(v.index)}; break;
        case Where::WaitingMenuLine: at = {numberedPlace(QStringLiteral("waiting menu line"), v.index), ProjectChange::waitingMenuLine(v.index)}; break;
        case Where::Greeting: at = {numberedPlace(QStringLiteral("greeting"), v.index), ProjectChange::greeting(v.index)}, named = true; break;
        case Where::Entry: at = entryAt(v.scenario, v.index), named = true; break;
        }
        if (named)
            at.field = field.constData();
        QStringList what;
        if (v.reasons & NotKeptValue::LineBreak)
            what << QStringLiteral("line breaks") + (named ? QStringLiteral(" in ") + v.field : QString())
                    + QStringLiteral(" are saved as blanks");
        if (v.reasons & NotKeptValue::Delimiter)
            what << (named ? v.field : QStringLiteral("the value"))
                    + QStringLiteral(" clashes with the mascot file's delimiters, so those characters are saved full-width");
        // Characters outside CP932 have a rule of their own, for the page as well.
        QStringList words;
        if (v.reasons & NotKeptValue::LineBreak)
            words << QStringLiteral("改行は空白として保存されます");
        if (v.reasons & NotKeptValue::Delimiter)
            words << QStringLiteral("マスコットファイルの区切りと同じ文字は全角で保存されます");
        // A value whose reasons are neither line breaks nor delimiters gives no warning here.
        if (!what.isEmpty())
            r.warning(at, what.join(QLatin1String("; ")), words.join(QStringLiteral("。")));
    }
}

void checkCodePage(const MascotProject &p, const std::vector<ListOfSlots> &lists, Report &r)
{
    // at is taken by value, so setting its field does not touch the caller's At.
    auto check = [&](At at, const char *field, const QString &text) {
        const QString lost = Cp932::unencodable(text);
        // unencodable gives the characters that cannot be written; empty means everything can.
        if (lost.isEmpty())
            return;
        const QString in = field ? QStringLiteral(" in %1").arg(QLatin1String(field)) : QString();
        at.field = field;
        r.warning(at, QStringLiteral("\"%1\"%2 is not in CP932 and becomes \"?\"").arg(lost, in),
                  QStringLiteral("「%1」はShift_JISにない文字のため、ページでもマスコットファイルでも「?」になります").arg(lost));
    };
    // The profile and option fields are plain values, with no list to be hidden from.
    for (const auto &[prefix, fields] : {std::pair{"profile ", profileFields()}, std::pair{"option ", optionFields()}}) {
        for (const ScalarField &f : fields) {
            if (f.text)
                check(fieldAt(prefix, f.key), nullptr, p.*f.text);
        }
    }
    for (const ListOfSlots &list : lists) {
        for (int i = 0; i < list.slots; ++i) {
            // A slot no reader keeps already has its hidden-slot warning, so its text is not
            // checked again.
            if (!list.kept(i))
                continue;
            for (const auto &[field, text] : list.texts(i))
                check(list.at(i), field, text);
        }
    }
}

// The page takes an entry's Code as the body of a uniform function only when
// its Mode is exactly the uniform statement for that entry's own number;
// otherwise the Code runs as soon as the scenario opens.
void checkUniforms(const MascotProject &p, const PageShape &shape, Report &r)
{
    // Matches a quoted ChgUniform name with its number, for example "ChgUniform1".
    static const QRegularExpression uniformName(QStringLiteral("\"ChgUniform(\\d+)\""));
    // Matches the entry index in strMode[…], allowing blanks and a minus sign, as in strMode[ -1
    // ].
    static const QRegularExpression modeIndex(QStringLiteral("strMode\\s*\\[\\s*(-?\\d+)\\s*\\]"));
    struct Filled
    {
        int scenario;
        int entry;
        QString code;
    };
    // One list per uniform the page has, 0 to 2, of entries that fill it.
    std::array<std::vector<Filled>, 3> filled;
    shape.forEachEntry(p, [&](int s, int k, const SinarioEntry &e) {
        const QRegularExpressionMatch uniform = uniformName.match(e.actionMode);
        if (!uniform.hasMatch())
            return;
        const int u = uniform.captured(1).toInt();
        const QString runsEarly = e.actionCode.isEmpty()
            ? QString()
            : QStringLiteral(", and its Code runs when the scenario opens");
        const QString runsEarlyWords = e.actionCode.isEmpty()
            ? QString()
            : QStringLiteral("。Codeはシナリオを開いた時に動きます");
        // A number past the page's uniforms does nothing, whatever the Mode's form.
        if (u >= int(filled.size())) {
            r.warning(entryAt(s, k, "actionMode"),
                      QStringLiteral("the page has no uniform %1, so the action does nothing").arg(u) + runsEarly,
                      QStringLiteral("ページにパターン(%1)の着替えがないため、アクションは何もしません").arg(u) + runsEarlyWords);
            return;
        }
        // Example: entry 4 with uniform 1 expects strMode[4] = "ChgUniform1"; exactly.
        const QString expected = QStringLiteral("strMode[%1] = \"ChgUniform%2\";").arg(k).arg(u);
        if (e.actionMode == expected) {
            // An exact Mode with empty Code fills nothing, so it is not recorded.
            if (!e.actionCode.isEmpty())
                filled[u].push_back({s, k, e.actionCode});
            return;
        }
        const QRegularExpressionMatch index = modeIndex.match(e.actionMode);
        // True only when the Mode has a readable index that is not this entry's own; any other
        // mismatch is reported against the whole expected text.
        const bool otherEntry = index.hasMatch() && index.captured(1).toInt() != k;
        QString message = otherEntry ? QStringLiteral("Mode names entry %1 instead of %2").arg(index.captured(1)).arg(k)
                                     : QStringLiteral("Mode is not exactly %1").arg(expected);
        QString words = otherEntry ? QStringLiteral("Modeが%2行目でなく%1行目を指しています").arg(index.captured(1)).arg(k)
                                   : QStringLiteral("Modeが「%1」と違います").arg(expected);
        // Non-empty Code is what makes the wrong Mode matter at run time, so only then does the
        // message say when it runs.
        if (!e.actionCode.isEmpty()) {
            message += QStringLiteral(", so its Code runs when the scenario opens instead of in ChgNowUniform%1").arg(u);
            words += QStringLiteral("。そのためCodeは着替えの時でなく、シナリオを開いた時に動きます");
        }
        r.warning(entryAt(s, k, "actionMode"), message, words);
    });
    // When several entries fill one uniform, the last one's Code wins.
    for (size_t u = 0; u < filled.size(); ++u) {
        // Written as i + 1 < size so that an empty list, with size_t indices, makes no pass.
        for (size_t i = 0; i + 1 < filled[u].size(); ++i) {
            const Filled &mine = filled[u][i];
            const Filled &last = filled[u].back();
            // Earlier entries whose Code equals the last one's lose nothing, so they are not
            // reported.
            if (mine.code != last.code)
                r.warning(entryAt(mine.scenario, mine.entry, "actionCode"),
                          QStringLiteral("its Code for ChgNowUniform%1 is replaced by the one of %2")
                              .arg(u).arg(entryPlace(last.scenario, last.entry)),
                          QStringLiteral("このパターン(%1)の着替えのCodeは、%2のCodeで置き換えられ、使われません")
                              .arg(u).arg(FieldPlaces::entryName(last.scenario, last.entry)));
        }
    }
}

} // namespace

QString findingPlace(const CheckFinding &finding)
{
    const QString place = FieldPlaces::partName(finding.part, finding.field);
    return place.isEmpty() ? QStringLiteral("必要なファイル") : place;  // a file no field names
}

QString findingText(const CheckFinding &finding)
{
    // The place and the author's words, joined by a full-width colon.
    return findingPlace(finding) + QStringLiteral("：") + finding.words;
}

QList<CheckFinding> slotsNotSaved(const MascotProject &project)
{
    Report r;
    for (ListOfSlots &list : projectLists(project)) {
        // Dropping the page use leaves only what the file loses, so every finding is of the "never
        // saved" kind.
        list.page.reset();
        reportHiddenSlots(list, r);
    }
    return r.warnings;
}

QList<CheckFinding> checkMascot(const MascotProject &project, const CheckFolders &folders)
{
    // Measured once, so every check sees the same list ends.
    const PageShape shape(project);
    Report r;
    checkNextScenarios(project, shape, r);
    checkImageNumbers(project, shape, r);
    checkRequiredFiles(project, folders, r);
    checkPositions(project, r);

    checkReachable(project, shape, r);
    checkColours(project, r);
    // Built once and shared, so the hidden-slot and code-page checks agree on which slots are
    // kept.
    const std::vector<ListOfSlots> lists = projectLists(project);
    for (const ListOfSlots &list : lists)
        reportHiddenSlots(list, r);
    checkPlaceholders(project, shape, r);
    checkValuesKept(project, r);
    checkCodePage(project, lists, r);
    checkUniforms(project, shape, r);
    return r.errors + r.warnings;
}
