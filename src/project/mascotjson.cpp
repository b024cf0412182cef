#include "mascotjson.h"

#include "mascotlines.h"
#include "mascotproject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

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

QString readText(const QJsonValue &v, const QString &path, QString &target)
{
    if (!v.isString())
        return wrongKind(path, "a text");
    target = v.toString();
    return {};
}

QString readNumber(const QJsonValue &v, const QString &path, qint16 &target)
{
    const double d = v.toDouble(NAN);
    if (!v.isDouble() || d != std::trunc(d) || d < -32768 || d > 32767)
        return wrongKind(path, "a whole number from -32768 to 32767");
    target = qint16(d);
    return {};
}

QString readArray(const QJsonValue &v, const QString &path, std::size_t capacity, QJsonArray &array)
{
    if (!v.isArray())
        return wrongKind(path, "an array");
    array = v.toArray();
    if (std::size_t(array.size()) > capacity)
        return QStringLiteral("\"%1\" holds at most %2 slots, not %3").arg(path).arg(capacity).arg(array.size());
    return {};
}

template <typename Slot, std::size_t N>
QString readSlot(const QJsonValue &v, const QString &path, const ListField<Slot> (&fields)[N], Slot &slot)
{
    if (!v.isObject())
        return wrongKind(path, "an object");
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const auto f = std::find_if(std::begin(fields), std::end(fields),
                                    [&](const ListField<Slot> &f) { return it.key() == QLatin1String(f.name); });
        const QString fieldPath = path + u'.' + it.key();
        if (f == std::end(fields))
            return QStringLiteral("unknown key \"%1\"").arg(fieldPath);
        const QString error = f->number ? readNumber(it.value(), fieldPath, slot.*f->number)
                                        : readText(it.value(), fieldPath, textOf(slot, *f));
        if (!error.isEmpty())
            return error;
    }
    return {};
}

template <typename Slot, std::size_t Size, std::size_t N>
QString readList(const QJsonValue &v, const QString &path, const ListField<Slot> (&fields)[N],
                 std::array<Slot, Size> &slots)
{
    QJsonArray array;
    QString error = readArray(v, path, Size, array);
    for (qsizetype i = 0; error.isEmpty() && i < array.size(); ++i)
        error = readSlot(array[i], QStringLiteral("%1[%2]").arg(path).arg(i), fields, slots[i]);
    return error;
}

template <std::size_t Size>
QString readTexts(const QJsonValue &v, const QString &path, std::array<QString, Size> &texts)
{
    QJsonArray array;
    QString error = readArray(v, path, Size, array);
    for (qsizetype i = 0; error.isEmpty() && i < array.size(); ++i)
        error = readText(array[i], QStringLiteral("%1[%2]").arg(path).arg(i), texts[i]);
    return error;
}

QString readDictionary(const QJsonValue &v, MascotProject &p)
{
    const QString path = QStringLiteral("mascotDictionary");
    QJsonArray scenarios;
    QString error = readArray(v, path, Slots::Scenarios, scenarios);
    for (qsizetype n = 0; error.isEmpty() && n < scenarios.size(); ++n)
        error = readList(scenarios[n], QStringLiteral("%1[%2]").arg(path).arg(n), entryFields, p.scenario(int(n)));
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
    const int used = usedSlots(*p.mascotDictionary, isEmptyScenario);
    for (int n = 0; n < used; ++n)
        scenarios.append(listJson(p.scenario(n), entryFields));
    o.insert(QStringLiteral("mascotDictionary"), scenarios);
    return o;
}

QByteArray toText(const MascotProject &project)
{
    return QJsonDocument(toJson(project)).toJson(QJsonDocument::Indented);
}

QString fromJson(const QJsonObject &object, MascotProject &p)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString &key = it.key();
        const QJsonValue v = it.value();
        QString error;
        if (const ScalarField *f = findScalar(key))
            error = f->text ? readText(v, key, p.*f->text) : readNumber(v, key, p.*f->number);
        else if (key == u"mascotImage")
            error = readList(v, key, imageFields, p.mascotImage);
        else if (key == u"mascotTitle")
            error = readTexts(v, key, p.mascotTitle);
        else if (key == u"mascotMatiuke")
            error = readTexts(v, key, p.mascotMatiuke);
        else if (key == u"mascotAisatu")
            error = readList(v, key, greetingFields, p.mascotAisatu);
        else if (key == u"mascotDictionary")
            error = readDictionary(v, p);
        else
            error = QStringLiteral("unknown key \"%1\"").arg(key);
        if (!error.isEmpty())
            return error;
    }
    return {};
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

QString fromText(const QByteArray &text, MascotProject &project)
{
    QJsonParseError parseError;
    const QByteArray json = keepMarksInStrings(text);
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(parseError.offset);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        return QStringLiteral("not valid JSON: %1 at line %2, column %3")
            .arg(parseError.errorString())
            .arg(before.count('\n') + 1)
            .arg(parseError.offset - lineStart + 1);
    }
    if (!doc.isObject())
        return QStringLiteral("the JSON must be one object holding the mascot");
    return fromJson(doc.object(), project);
}

} // namespace MascotJson
