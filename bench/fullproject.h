#pragma once

#include "project/mascotproject.h"

#include <QString>

// A project filled the way an author could fill it in the windows: every
// profile and option text, 30 slots of every list, and `scenarios`
// scenarios of `entries` entries whose replies are `replyLength` letters.
// Every entry carries an action, so every field of a scenario entry is used.
namespace FullProject {

inline QString text(int seed, int length)
{
    static const QString letters = QStringLiteral(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        "アイウエオカキクケコ・・・ＭｉｍｉｒｕLumipal漢字会話返事（＾＾");
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i)
        s += letters[(seed * 7 + i) % letters.size()];
    return s;
}

inline void fill(MascotProject &p, int scenarios = 100, int entries = 30, int replyLength = 200)
{
    for (const auto &fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            if (f.text)
                p.*f.text = text(int(f.key[6]), 24);
            else
                p.*f.number = 11;
        }
    }
    for (int i = 0; i < Slots::Rows; ++i) {
        p.mascotImage[i] = {text(i, 8), QStringLiteral("mascot_%1.jpg").arg(i)};
        p.mascotTitle[i] = text(i + 1, 40);
        p.mascotMatiuke[i] = text(i + 2, 30);
        p.mascotAisatu[i] = {text(i + 3, 120), p.mascotImage[i].gazouName, p.mascotImage[i].gazouSyozai, qint16(i)};
    }
    for (int n = 0; n < scenarios; ++n) {
        for (int k = 0; k < entries; ++k) {
            SinarioEntry &e = p.entry(n, k);
            const int image = (n + k) % Slots::Rows;
            e.toi = text(n * 31 + k, 20);
            e.henzi = text(n + k * 3, replyLength);
            e.gazouName = p.mascotImage[image].gazouName;
            e.gazouSyozai = p.mascotImage[image].gazouSyozai;
            e.gazouBangou = qint16(image);
            e.action = QStringLiteral("指定したＵＲＬへジャンプします");
            e.actionMode = QStringLiteral("strMode[%1] = \"url\";").arg(k);
            e.actionOperation = QStringLiteral("strAction[%1] = \"http://www.example.jp/%2/%1.htm\";").arg(k).arg(n);
            e.actionCode = QStringLiteral("strOption[%1] = %2;").arg(k).arg(image);
            e.nextSinarioNo = qint16((n + 1) % scenarios);
        }
    }
}

} // namespace FullProject
