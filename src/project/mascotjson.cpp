#include "mascotjson.h"

#include "mascotlines.h"
#include "mascotproject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <functional>

using namespace MascotLines;

namespace {

// ---- project to JSON

QJsonValue scalarJson(const MascotProject &p, const ScalarField &f)
{
    return f.text ? QJsonValue(p.*f.text) : QJsonValue(int(p.*f.number));
}

template <typename Slot, std::size_t N>
bool isEmptySlot(const Slot &slot, const ListField<Slot> (&fields)[N])
{
    for (const ListField<Slot> &f : fields) {
        if (f.number ? slot.*f.number != 0 : !textOf(slot, f).isEmpty())
            return false;
    }
    return true;
}

bool isEmptyScenario(const Sinario &s)
{
    return std::all_of(s.begin(), s.end(), [](const SinarioEntry &e) { return isEmptySlot(e, entryFields); });
}

// Slots up to, and including, the last one that holds anything.
template <typename Array, typename IsEmpty>
int usedSlots(const Array &slots, IsEmpty isEmpty)
{
    int used = int(slots.size());
    while (used > 0 && isEmpty(slots[used - 1]))
        --used;
    return used;
}

template <typename Slot, std::size_t N>
QJsonObject slotJson(const Slot &slot, const ListField<Slot> (&fields)[N])
{
    QJsonObject o;
    for (const ListField<Slot> &f : fields)
        o.insert(QLatin1String(f.name), f.number ? QJsonValue(int(slot.*f.number)) : QJsonValue(textOf(slot, f)));
    return o;
}

template <typename Slot, std::size_t Size, std::size_t N>
QJsonArray listJson(const std::array<Slot, Size> &slots, const ListField<Slot> (&fields)[N])
{
    QJsonArray a;
    const int used = usedSlots(slots, [&](const Slot &s) { return isEmptySlot(s, fields); });
    for (int i = 0; i < used; ++i)
        a.append(slotJson(slots[i], fields));
    return a;
}

template <std::size_t Size>
QJsonArray textsJson(const std::array<QString, Size> &texts)
{
    QJsonArray a;
    const int used = usedSlots(texts, [](const QString &s) { return s.isEmpty(); });
    for (int i = 0; i < used; ++i)
        a.append(texts[i]);
    return a;
}

// ---- JSON to project

QString wrongKind(const QString &path, const char *expected)
{
    return QStringLiteral("\"%1\" must be %2").arg(path, QLatin1String(expected));
}

// Where a value sits ("mascotDictionary[3][5].henzi"), made only for an
// error: a full project has tens of thousands of values.
using PathOf = std::function<QString()>;

// Each reader returns the kind the value should have had, null when it was
// read.
const char *readText(const QJsonValue &v, QString &target)
{
    if (!v.isString())
        return "a text";
    target = v.toString();
    return nullptr;
}

const char *readNumber(const QJsonValue &v, qint16 &target)
{
    const double d = v.toDouble(NAN);
    if (!v.isDouble() || d != std::trunc(d) || d < -32768 || d > 32767)
        return "a whole number from -32768 to 32767";
    target = qint16(d);
    return nullptr;
}

QString readArray(const QJsonValue &v, const PathOf &path, std::size_t capacity, QJsonArray &array)
{
    if (!v.isArray())
        return wrongKind(path(), "an array");
    array = v.toArray();
    if (std::size_t(array.size()) > capacity)
        return QStringLiteral("\"%1\" holds at most %2 slots, not %3").arg(path()).arg(capacity).arg(array.size());
    return {};
}

template <typename Slot, std::size_t N>
QString readSlot(const QJsonValue &v, const PathOf &path, const ListField<Slot> (&fields)[N], Slot &slot)
{
    if (!v.isObject())
        return wrongKind(path(), "an object");
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const auto f = std::find_if(std::begin(fields), std::end(fields),
                                    [&](const ListField<Slot> &f) { return key == QLatin1String(f.name); });
        if (f == std::end(fields))
            return QStringLiteral("unknown key \"%1\"").arg(path() + u'.' + key);
        const char *kind = f->number ? readNumber(it.value(), slot.*f->number) : readText(it.value(), textOf(slot, *f));
        if (kind)
            return wrongKind(path() + u'.' + key, kind);
    }
    return {};
}

// The path of slot i of the list at `path`.
PathOf slotPath(const PathOf &path, qsizetype i)
{
    return [&path, i] { return QStringLiteral("%1[%2]").arg(path()).arg(i); };
}

template <typename Slot, std::size_t Size, std::size_t N>
QString readList(const QJsonValue &v, const PathOf &path, const ListField<Slot> (&fields)[N],
                 std::array<Slot, Size> &slots)
{
    QJsonArray array;
    QString error = readArray(v, path, Size, array);
    for (qsizetype i = 0; error.isEmpty() && i < array.size(); ++i)
        error = readSlot(array[i], slotPath(path, i), fields, slots[i]);
    return error;
}

template <std::size_t Size>
QString readTexts(const QJsonValue &v, const PathOf &path, std::array<QString, Size> &texts)
{
    QJsonArray array;
    QString error = readArray(v, path, Size, array);
    for (qsizetype i = 0; error.isEmpty() && i < array.size(); ++i) {
        if (const char *kind = readText(array[i], texts[i]))
            error = wrongKind(slotPath(path, i)(), kind);
    }
    return error;
}

QString readDictionary(const QJsonValue &v, MascotProject &p)
{
    const PathOf path = [] { return QStringLiteral("mascotDictionary"); };
    QJsonArray scenarios;
    QString error = readArray(v, path, Slots::Scenarios, scenarios);
    for (qsizetype n = 0; error.isEmpty() && n < scenarios.size(); ++n)
        error = readList(scenarios[n], slotPath(path, n), entryFields, p.scenario(int(n)));
    return error;
}

const ScalarField *findScalar(const QString &key)
{
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            if (key == QLatin1String(f.key))
                return &f;
        }
    }
    return nullptr;
}

} // namespace

namespace MascotJson {

QJsonObject toJson(const MascotProject &p)
{
    QJsonObject o;
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields)
            o.insert(QLatin1String(f.key), scalarJson(p, f));
    }
    o.insert(QStringLiteral("mascotImage"), listJson(p.mascotImage, imageFields));
    o.insert(QStringLiteral("mascotTitle"), textsJson(p.mascotTitle));
    o.insert(QStringLiteral("mascotMatiuke"), textsJson(p.mascotMatiuke));
    o.insert(QStringLiteral("mascotAisatu"), listJson(p.mascotAisatu, greetingFields));
    QJsonArray scenarios;
    const int used = usedSlots(p.mascotDictionary, isEmptyScenario);
    for (int n = 0; n < used; ++n)
        scenarios.append(listJson(p.scenario(n), entryFields));
    o.insert(QStringLiteral("mascotDictionary"), scenarios);
    return o;
}

QByteArray toText(const MascotProject &project)
{
    return QJsonDocument(toJson(project)).toJson(QJsonDocument::Indented);
}

namespace {

// What is wrong with the object, empty when all is well.
QString problemInObject(const QJsonObject &object, MascotProject &p)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        const PathOf path = [&key] { return key; };
        QString error;
        if (const ScalarField *f = findScalar(key)) {
            if (const char *kind = f->text ? readText(v, p.*f->text) : readNumber(v, p.*f->number))
                error = wrongKind(key, kind);
        } else if (key == u"mascotImage") {
            error = readList(v, path, imageFields, p.mascotImage);
        } else if (key == u"mascotTitle") {
            error = readTexts(v, path, p.mascotTitle);
        } else if (key == u"mascotMatiuke") {
            error = readTexts(v, path, p.mascotMatiuke);
        } else if (key == u"mascotAisatu") {
            error = readList(v, path, greetingFields, p.mascotAisatu);
        } else if (key == u"mascotDictionary") {
            error = readDictionary(v, p);
        } else {
            error = QStringLiteral("unknown key \"%1\"").arg(key);
        }
        if (!error.isEmpty())
            return error;
    }
    return {};
}

} // namespace

bool fromJson(const QJsonObject &object, MascotProject &project, QString *error)
{
    const QString problem = problemInObject(object, project);
    if (error)
        *error = problem;
    return problem.isEmpty();
}

// Qt's parser drops a byte-order mark that opens a string, so a value that
// begins with one (or is nothing else: a greeting that would then end its
// list) would change without a word. As the escape it is kept, like the
// mark the author wrote as "\ufeff", and the save reports both alike. The
// mark that may open the whole text is the text's own and stays as it is.
QByteArray keepMarksInStrings(const QByteArray &text)
{
    static const QByteArray rawMark("\"\xEF\xBB\xBF");
    if (!text.contains(rawMark))
        return text;
    QByteArray out = text;
    return out.replace(rawMark, QByteArray("\"\\ufeff"));
}

bool fromText(const QByteArray &text, MascotProject &project, QString *error)
{
    QJsonParseError parseError;
    const QByteArray json = keepMarksInStrings(text);
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(parseError.offset);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        if (error)
            *error = QStringLiteral("not valid JSON: %1 at line %2, column %3")
                         .arg(parseError.errorString())
                         .arg(before.count('\n') + 1)
                         .arg(parseError.offset - lineStart + 1);
        return false;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("the JSON must be one object holding the mascot");
        return false;
    }
    return fromJson(doc.object(), project, error);
}

} // namespace MascotJson
