/*
 * Builds the fixed list of instruction texts once and returns it by reference. The entries are
 * compared or shown by the callers, and this file only supplies the list.
 */
#include "actionplaceholders.h"

const QStringList &actionPlaceholders()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // reference returned never dangles. It holds twenty-one texts, each a full-width Japanese
    // instruction.
    static const QStringList texts = {
        QStringLiteral("ここに点滅させたい文字を書きます"),
        QStringLiteral("ここに変更後の決め台詞を書きます"),
        QStringLiteral("ここに話しが終了した後の画像番号を半角数字で書きます"),
        QStringLiteral("ここに後半続けて話す台詞を書きます"),
        QStringLiteral("ここに後半の表情の画像番号を半角数字で書きます"),
        QStringLiteral("ここにスクロールさせる数を半角数字で書きます"),
        QStringLiteral("ここに単位ミリ秒で設定します（１以上の半角数字）"),
        QStringLiteral("ここにリンク先のＵＲＬを書きます"),
        QStringLiteral("ここにＣＧの所在（ＵＲＬ）を書きます"),
        QStringLiteral("ここにマスコットのＵＲＬを書きます"),
        QStringLiteral("ここに変更後の画像ファイル所在を書きます"),
        QStringLiteral("ここに検索したい文字を書きます"),
        QStringLiteral("ここにメールアドレスを書きます"),
        QStringLiteral("ここにメールのタイトルを書きます"),
        QStringLiteral("ここにダウンロードするＷＡＶファイル名を書きます"),
        QStringLiteral("ここにダウンロードするＭＩＤＩファイル名を書きます"),
        QStringLiteral("ここにダウンロードするファイル名を書きます"),
        QStringLiteral("ここに記入した文字がウインドウに表示されます"),
        QStringLiteral("ここに記入した文字がブラウザーのステータスに表示されます"),
        QStringLiteral("ここに変更後のテキスト色を書きます"),
        QStringLiteral("ここに変更後の背景色を書きます"),
    };
    return texts;
}
