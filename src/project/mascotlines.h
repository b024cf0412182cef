#pragma once

#include "mascotproject.h"

#include <QLatin1String>
#include <QtGlobal>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>

// The line forms of the mascot file that hold one list slot each: the
// fields of the slot, each closed by its doubled delimiter, after
// "key[index]=". The writer and the reader share these tables, so a field
// is always read back from where it was written.
namespace MascotLines {

// One field of a slot: where it ends on its line, the label that names it
// to the author, its name (the model's and the JSON form's) and where it
// lives in the slot.
template <typename Slot>
struct ListField
{
    const char *closer;
    const char *label;
    const char *name;
    QString Slot::*text = nullptr; // for a slot that is a bare text: both null
    qint16 Slot::*number = nullptr;
    bool scriptText = false;       // the page puts it into a script string
};

#define KURUMI_TEXT(Slot, name) #name, &Slot::name, nullptr
#define KURUMI_NUMBER(Slot, name) #name, nullptr, &Slot::name

inline const ListField<GazouEntry> imageFields[] = {
    {"@@", "画像の名前", KURUMI_TEXT(GazouEntry, gazouName)},
    {"$$", "画像の所在", KURUMI_TEXT(GazouEntry, gazouSyozai)},
};

inline const ListField<QString> waitingMenuFields[] = {
    {"$$", "台詞設定", "text"},
};

inline const ListField<AisatuEntry> greetingFields[] = {
    {"##", "台詞設定", KURUMI_TEXT(AisatuEntry, aisatu), true},
    {"@@", "画像変更", KURUMI_TEXT(AisatuEntry, gazouName)},
    {"%%", "画像の所在", KURUMI_TEXT(AisatuEntry, gazouSyozai)},
    {"$$", "画像番号", KURUMI_NUMBER(AisatuEntry, gazouBangou)},
};

inline const ListField<SinarioEntry> entryFields[] = {
    {"##", "問い", KURUMI_TEXT(SinarioEntry, toi)},
    {"@@", "返事", KURUMI_TEXT(SinarioEntry, henzi), true},
    {"%%", "表示画像", KURUMI_TEXT(SinarioEntry, gazouName)},
    {"\\\\", "画像所在", KURUMI_TEXT(SinarioEntry, gazouSyozai)},
    {"&&", "画像番号", KURUMI_NUMBER(SinarioEntry, gazouBangou)},
    {"**", "返事後のアクション", KURUMI_TEXT(SinarioEntry, action)},
    {"{{", "Mode", KURUMI_TEXT(SinarioEntry, actionMode)},
    {"}}", "Operation", KURUMI_TEXT(SinarioEntry, actionOperation)},
    {"$$", "Code", KURUMI_TEXT(SinarioEntry, actionCode)},
    {"^^", "次のシナリオ番号", KURUMI_NUMBER(SinarioEntry, nextSinarioNo)},
};

#undef KURUMI_TEXT
#undef KURUMI_NUMBER

template <typename Slot>
QString &textOf(Slot &slot, const ListField<Slot> &field)
{
    if constexpr (std::is_same_v<Slot, QString>) {
        return slot;
    } else {
        // A number field read or written as text would land nowhere.
        Q_ASSERT(field.text);
        return slot.*field.text;
    }
}

template <typename Slot>
const QString &textOf(const Slot &slot, const ListField<Slot> &field)
{
    if constexpr (std::is_same_v<Slot, QString>) {
        return slot;
    } else {
        // A number field read or written as text would land nowhere.
        Q_ASSERT(field.text);
        return slot.*field.text;
    }
}

// The field as the line holds it: text as it is, numbers in decimal.
template <typename Slot>
QString valueOf(const Slot &slot, const ListField<Slot> &field)
{
    return field.number ? QString::number(slot.*field.number) : textOf(slot, field);
}

// The slot number between the first "[" and the first "]", through the
// integer conversion. False when either bracket is missing, they are out of
// order or the text is not a number.
bool indexInBrackets(QStringView line, int &index);

// The fields of a list line. The first field starts after the first "=";
// each closing delimiter is searched from the end of the one before it, so
// a value may hold single delimiter characters (the "@" of a mail address,
// a "#", the one backslash of a script escape) and the fields after it are
// still found. A field whose opening or closing delimiter cannot be found in
// order stays unknown (nullopt) and the search goes on from the last
// delimiter found. Only the first field differs: with its closing delimiter
// missing it is empty text.
//
// A value that holds the doubled delimiter closing it ("##" inside a
// question) or ends in that delimiter's character ends the field early:
// nothing on the line tells such a value from a field boundary. The writer
// therefore writes those characters full-width and reports the value
// (valuesNotKept), so no other field is read from the wrong place.
// Where the closer first stands in the line from `from` on, -1 where it
// does not. Every closer is one character twice: the character is searched
// for (a fast scan) and the one after it checked, which finds what
// indexOf(closer) finds at a fraction of its cost over a long reply.
inline qsizetype indexOfCloser(QStringView line, QLatin1String closer, qsizetype from)
{
    if (closer.size() != 2 || closer[0] != closer[1])
        return line.indexOf(closer, from);
    const QChar c = closer[0];
    for (qsizetype at = line.indexOf(c, from); at >= 0; at = line.indexOf(c, at + 1)) {
        if (at + 1 < line.size() && line[at + 1] == c)
            return at;
    }
    return -1;
}

template <typename Slot, std::size_t N>
std::array<std::optional<QStringView>, N> splitFields(QStringView line, const ListField<Slot> (&fields)[N])
{
    std::array<std::optional<QStringView>, N> out;
    const qsizetype equals = line.indexOf(u'=');
    qsizetype from = equals < 0 ? 0 : equals + 1;
    bool opened = equals >= 0;
    for (std::size_t i = 0; i < N; ++i) {
        const QLatin1String closer(fields[i].closer);
        const qsizetype at = indexOfCloser(line, closer, from);
        if (at >= 0) {
            if (opened)
                out[i] = line.sliced(from, at - from);
            from = at + closer.size();
            opened = true;
        } else {
            if (i == 0 && opened)
                out[i] = QStringView();
            opened = false;
        }
    }
    return out;
}

} // namespace MascotLines
